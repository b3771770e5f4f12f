// Packing and unpacking archives with the maker's zip program (Qelb.Zip.exe), run hidden and
// waited for. Every value of its command line is quoted; a value holding a double quote could
// change the command, so it is refused: nothing runs and the answer is -1.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace base {

// The command lines, or nullopt when a value holds a double quote.
std::optional<std::string> ZipCommand(const std::string& archive, const std::string& files,
                                      const std::string& password);
std::optional<std::string> UnzipCommand(const std::string& archive, const std::string& folder,
                                        const std::string& password);

// 0 once the program has run (its outcome is not examined); -1 when refused.
int _ZIPFILES(const std::string& archive, const std::string& files, const std::string& password);
int _UNZIPFILES(const std::string& archive, const std::string& folder, const std::string& password);

// The part after the last backslash when one stands before the last character; else, with a
// colon, the part after the first colon; else the path unchanged.
std::string CFILENOPATHEX(const std::string& path);

void RegisterZipServiceFunctions(xb::FunctionRegistry& registry);

}  // namespace base
