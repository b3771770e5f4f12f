/*
 * Looks up display names, reads the release from a constant marker and works out the main
 * executable's path. Results come from the arguments and constants alone; no file is opened or
 * checked for existence.
 */
#include "services/product_identity.h"

#include <array>
#include <cctype>
#include <utility>

namespace services {
namespace {

// Order decides when a name holds several codes: "TPV KERVA" gives "Kastiv", as KERVA comes
// earlier here. Codes must be upper case, since the name is upper-cased before the search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kProductLines{{
    {"ZOLTE", "Zelmar"},
    {"WIRDA", "Wendric"},
    {"KERVA", "Kastiv"},
    {"TPV", "Jorvel"},
    {"FELDR", "Feldra"},
    {"VELKA", "Velkaro"},
}};

// Kept in the program's data, where it can be found in the file.
constexpr char kReleaseMarker[] = "_RELEASE_01_RELEASE_";

std::string UpperIdentityText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string_view TrimmedIdentityText(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string CPRODUCTOSINLINEA(std::string_view name) {
  const std::string upper = UpperIdentityText(name);
  for (const auto& [code, display] : kProductLines) {
    if (upper.find(code) != std::string::npos) return std::string(display);
  }
  return {};
}

std::string GETLRELEASEINFO() { return kReleaseMarker; }

// The leading "_RELEASE_" takes 9 characters, so zero-based offset 9 starts the "01"; another
// prefix length would need another offset.
std::string ReleaseOfBuild() { return GETLRELEASEINFO().substr(9, 2); }

std::string MainExePath(std::string_view runningFile, std::string_view mainExeName) {
  const size_t slash = runningFile.find_last_of("\\/");
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view{} : runningFile.substr(0, slash);
  const std::string_view file =
      slash == std::string_view::npos ? runningFile : runningFile.substr(slash + 1);
  const std::string_view main = TrimmedIdentityText(mainExeName);
  // A match returns the path just as passed in; otherwise "C:\App\tool.exe" with the main name
  // "Main.exe" gives "C:\App\Main.exe".
  if (UpperIdentityText(TrimmedIdentityText(file)) == UpperIdentityText(main)) {
    return std::string(runningFile);
  }
  return std::string(folder) + "\\" + std::string(main);
}

}  // namespace services
