// Brelko.exe: the migration of last year's installation into this one.
#include <windows.h>

#include <string>
#include <vector>

#include "brelko/brelko_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  brelko::MAIN(arguments);
  return 0;
}
