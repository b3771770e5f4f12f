// Folder helpers and small services of the start-up module: the current folder through Kernel32
// bound at each call (a DLL that cannot be loaded is reported and gives no result), short paths
// and the debug box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace base {

// GETCURRENTDIRECTORY: the current folder (GetCurrentDirectoryA); unset when Kernel32 cannot be
// loaded.
std::optional<std::string> GETCURRENTDIRECTORY();
// SETCURRENTDIRECTORY: SetCurrentDirectoryA's result; unset when Kernel32 cannot be loaded.
std::optional<bool> SETCURRENTDIRECTORY(const std::string& folder);
// PATHCORTO: the short (8.3) form of a path; GETPATHSHORT: the same, trimmed.
std::string PATHCORTO(const std::string& path);
std::string GETPATHSHORT(const std::string& path);
// MSGDEBUG: an information box; "." stands for a missing text or title.
void MSGDEBUG(std::optional<std::string> text = {}, std::optional<std::string> title = {});

void RegisterFolderServiceFunctions(xb::FunctionRegistry& registry);

}  // namespace base
