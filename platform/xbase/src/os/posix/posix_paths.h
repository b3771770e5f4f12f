// POSIX helpers of the file layer: Windows-style names on a case-sensitive file system, and
// errno turned into the OS codes of file_error.h.
#pragma once

#include <string>
#include <string_view>

namespace xb::os {

// The path as this file system spells it: "\" becomes "/", and each component that does not
// exist under its own spelling is looked up without regard to case in its folder ("EMPRESA.DBF"
// finds "Empresa.dbf"; the exact spelling wins when both exist; among several case variants the
// first in byte order). From the first component found under neither spelling on, the rest is
// kept as given, so that a new file is created under the name asked for.
std::string ResolvePath(std::string_view path);

// The OS code for errno after an operation on native_path (a resolved path): ENOENT is 2 when
// the path's folder exists and 3 when it does not; EEXIST is 183 (opens that create map it
// to 80 themselves).
int CodeFromErrno(int error, const std::string& native_path);

}  // namespace xb::os
