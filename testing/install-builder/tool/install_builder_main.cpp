// install-builder: writes a named synthetic installation into a folder, lists the names, or
// lists what an installation holds.
//   install-builder --list
//   install-builder NAME FOLDER
//   install-builder --check FOLDER
#include <cstdio>
#include <exception>
#include <string>

#include "install_builder/builder.h"
#include "install_builder/checker.h"

namespace {

int Usage() {
  std::fputs("usage: install-builder --list | NAME FOLDER | --check FOLDER\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && std::string(argv[1]) == "--list") {
      for (const std::string& name : install_builder::InstallationNames())
        std::printf("%s\n", name.c_str());
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--check") {
      std::fputs(install_builder::FormatSummary(install_builder::ReadInstallation(argv[2])).c_str(),
                 stdout);
      return 0;
    }
    if (argc != 3) return Usage();
    install_builder::Build(install_builder::NamedInstallation(argv[1]), argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "install-builder: %s\n", e.what());
    return 1;
  }
}
