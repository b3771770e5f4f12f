// A small program for the flag-file tests: in the folder given, as user "07", either asks the
// selected printer's name and ends ("query"), or opens the printer set-up dialog ("setup") and
// waits in it until the test kills it.
#include <direct.h>

#include <cstring>

#include "printing/flag_file.h"
#include "printing/selection.h"

int main(int argc, char** argv) {
  if (argc < 3 || _chdir(argv[1]) != 0) return 2;
  printing::SETUSER("07");
  if (strcmp(argv[2], "query") == 0) return printing::PRNGETNAME().empty() ? 1 : 0;
  printing::PRINTERSETUP(nullptr);
  return 0;
}
