// Test double started by the process tests: exits with the code given as its first argument.
// With a second argument, first writes the arguments after it, one a line, to that file.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 99;
  if (argc >= 3) {
    if (std::FILE* out = std::fopen(argv[2], "wb")) {
      for (int i = 3; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
      std::fclose(out);
    }
  }
  return std::atoi(argv[1]);
}
