// Tamblor.exe: the revision update of this installation's companies.
#include <windows.h>

#include <string>
#include <vector>

#include "tamblor/tamblor_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  tamblor::MAIN(arguments);
  return 0;
}
