/*
 * Packs and unpacks archives by running an external zip program in a hidden window. A request is
 * first turned into a command line, or into nothing when an argument cannot be quoted, and one
 * shared runner then executes it or reports the refusal. Building and running are separate steps,
 * so a command line can be obtained without starting the program. The same functions are
 * registered for callers that pass untyped values, next to a small helper that takes the file name
 * from a path.
 */
#include "base/zip_service.h"

#include <windows.h>

#include "process/call_args.h"
#include "kit/processes.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

std::optional<std::string> Command(const char* action, const std::string& archive,
                                   const std::string& target, const std::string& password) {
  // Each value is placed between double quotes, so a quote inside it would end the argument early
  // and shift the rest; such a request gets no command.
  for (const std::string* value : {&archive, &target, &password}) {
    if (value->find('"') != std::string::npos) return std::nullopt;
  }
  std::string command =
      std::string("Qelb.Zip.exe ") + action + " -F\"" + archive + "\" \"" + target + "\"";
  // The switch is left out for an empty password. Packing b.txt with password x gives:
  // Qelb.Zip.exe -C -F"a.zip" "b.txt" -P"x".
  if (!password.empty()) command += " -P\"" + password + "\"";
  return command;
}

// Returns -1 when there was no command to run. 0 means that the command was handed to WAITRUN and
// says nothing about the archive.
int RunHidden(const std::optional<std::string>& command) {
  if (!command) return -1;
  kit::WAITRUN(*command, SW_HIDE);
  return 0;
}

}  // namespace

std::optional<std::string> ZipCommand(const std::string& archive, const std::string& files,
                                      const std::string& password) {
  return Command("-C", archive, xb::AllTrim(files), password);
}

std::optional<std::string> UnzipCommand(const std::string& archive, const std::string& folder,
                                        const std::string& password) {
  return Command("-U", archive, folder, password);
}

int _ZIPFILES(const std::string& archive, const std::string& files, const std::string& password) {
  return RunHidden(ZipCommand(archive, files, password));
}

int _UNZIPFILES(const std::string& archive, const std::string& folder,
                const std::string& password) {
  return RunHidden(UnzipCommand(archive, folder, password));
}

std::string CFILENOPATHEX(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  // Requires something after the last backslash. A path without one is cut after its first colon,
  // so "C:b.txt" gives "b.txt".
  if (slash != std::string::npos && slash + 1 < path.size()) return path.substr(slash + 1);
  const size_t colon = path.find(':');
  if (colon != std::string::npos) return path.substr(colon + 1);
  return path;
}

void RegisterZipServiceFunctions(xb::FunctionRegistry& registry) {
  registry.Register("_ZIPFILES", [](std::span<const xb::Value> args) -> xb::Value {
    return _ZIPFILES(TextArgCopy(args, 0), TextArgCopy(args, 1), TextArgCopy(args, 2));
  });
  registry.Register("_UNZIPFILES", [](std::span<const xb::Value> args) -> xb::Value {
    return _UNZIPFILES(TextArgCopy(args, 0), TextArgCopy(args, 1), TextArgCopy(args, 2));
  });
  registry.Register("CFILENOPATHEX", [](std::span<const xb::Value> args) -> xb::Value {
    return CFILENOPATHEX(TextArgCopy(args, 0));
  });
}

}  // namespace base
