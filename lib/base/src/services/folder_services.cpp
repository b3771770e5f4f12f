// The current folder through Kernel32, short paths and MSGDEBUG.
#include "base/folder_services.h"

#include <windows.h>

#include "kit/dll_function.h"
#include "kit/message_boxes.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {

// Returns nullopt when the call could not be made, and "" when Windows reports a failure or a path
// that does not fit.
std::optional<std::string> GETCURRENTDIRECTORY() {
  static const kit::DllFunction<uint32_t(uint32_t, char*)> get_folder("Kernel32",
                                                                      "GetCurrentDirectoryA");
  char buffer[MAX_PATH + 1] = {};
  const std::optional<uint32_t> length = get_folder(MAX_PATH, buffer);
  if (!length) return std::nullopt;
  // On success the length excludes the terminator. When the buffer is too small, Windows returns
  // the size it needs instead, which is above MAX_PATH, so nothing is read from the buffer then.
  return std::string(buffer, *length <= MAX_PATH ? *length : 0);
}

std::optional<bool> SETCURRENTDIRECTORY(const std::string& folder) {
  static const kit::DllFunction<bool(std::string)> set_folder("Kernel32", "SetCurrentDirectoryA");
  return set_folder(folder);
}

// Gives "" when the path does not exist or its short form does not fit, not the path as given.
std::string PATHCORTO(const std::string& path) {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
  return std::string(buffer, length < MAX_PATH ? length : 0);
}

std::string GETPATHSHORT(const std::string& path) { return xb::AllTrim(PATHCORTO(path)); }

void MSGDEBUG(std::optional<std::string> text, std::optional<std::string> title) {
  // Only a missing text is replaced by "."; an empty one is shown as it is.
  kit::ShowBox(kit::BoxKind::Info, text.value_or("."), title.value_or("."));
}

void RegisterFolderServiceFunctions(xb::FunctionRegistry& registry) {
  registry.Register("SETCURRENTDIRECTORY", [](std::span<const xb::Value> args) {
    if (args.empty() || !args[0].IsText())
      return xb::RaiseArgumentError("SETCURRENTDIRECTORY", args);
    const std::optional<bool> done = SETCURRENTDIRECTORY(args[0].AsText());
    // NIL tells the caller that the function could not be called, as distinct from false, when
    // Windows refused the folder.
    return done ? xb::Value(*done) : xb::Value();
  });
  registry.Add("PATHCORTO", &PATHCORTO);
  registry.Add("GETPATHSHORT", &GETPATHSHORT);
  registry.Register("MSGDEBUG", [](std::span<const xb::Value> args) {
    auto text = [&args](size_t i) -> std::optional<std::string> {
      if (i < args.size() && args[i].IsText()) return args[i].AsText();
      return std::nullopt;
    };
    MSGDEBUG(text(0), text(1));
    return xb::Value();
  });
}

}  // namespace base
