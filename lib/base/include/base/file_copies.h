// Copies of documents under free generated names, and reading a whole file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace base {

// CFILE2RELPATH: copies the file into the folder (default: the company's document folder,
// CPATHGESTDOC called by name) under the first free name prefix + five digits from 00000 +
// "." + the file's extension, and answers that name without folder; "" when the copy failed.
std::string CFILE2RELPATH(std::string_view file, std::string_view prefix = "FILE",
                          std::optional<std::string> folder = {});
// CFILE2RELPATHCONRUTAREL: the same (the name is the prefix), answering folder + name, the folder
// with a trailing backslash; "" when the copy failed.
std::string CFILE2RELPATHCONRUTAREL(std::string_view file, std::string_view prefix = "FILE",
                                    std::optional<std::string> folder = {});
// MEMOREADEX: the whole file as text; "" for an empty or missing file.
std::string MEMOREADEX(std::string_view file);

// QZCOPYFILE: copies the file over any existing target (never leaving a half copy under the
// target's name); true on success.
bool QZCOPYFILE(std::string_view source, std::string_view target);

void RegisterFileCopyFunctions(xb::FunctionRegistry& registry);

}  // namespace base
