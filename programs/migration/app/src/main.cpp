// Brelko.exe: the migration of last year's installation into this one.
#include <windows.h>

#include <string>
#include <vector>

#include "brelko/brelko_main.h"
#include "migration/command_line.h"

int main() {
  // The line as typed: a folder quoted with its trailing "\" keeps it (see SplitCommandLine).
  brelko::MAIN(migration::SplitCommandLine(GetCommandLineA()));
  return 0;
}
