// Stands for the maker's zip program Qelb.Zip.exe: records its command line (after the program
// name) in "Qelb.Zip.record" beside it and exits with 0.
#include <string>

#include "double_files.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  doubles::Record(nullptr, "Qelb.Zip", arguments ? arguments : "");
  return 0;
}
