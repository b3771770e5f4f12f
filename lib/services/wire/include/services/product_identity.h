// What the product's identity shows without windows: the product-line display names, the
// release marker of the build and the main executable's path.
#pragma once

#include <string>
#include <string_view>

namespace services {

// CPRODUCTOSINLINEA: the display name of the first product code (in the table's order) contained
// in the upper-cased name; "" when none is.
std::string CPRODUCTOSINLINEA(std::string_view name);

// GETLRELEASEINFO: the release marker kept in the program's data ("_RELEASE_01_RELEASE_").
std::string GETLRELEASEINFO();
// Characters 10 and 11 of the marker: the release of the build ("01").
std::string ReleaseOfBuild();

// The product's main executable: the running file itself when its name is the main name
// (trimmed, without regard to case), else the main name in the running file's folder.
std::string MainExePath(std::string_view runningFile, std::string_view mainExeName);

}  // namespace services
