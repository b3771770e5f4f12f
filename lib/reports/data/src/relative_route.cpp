// A folder written relative to another, and the fields' visible mark.
#include <optional>
#include <string>
#include <vector>

#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "xbase/collation.h"

namespace reports {
namespace {

// Works out the steps that lead from one folder to another on the same drive, and separately flips
// the VISIBLE mark of a field's row. RelativeRoute must test both paths with HasDriveLetter before
// calling RouteParts, which drops the first two characters unchecked.
bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && xb::IsAsciiLetter(path[0]);
}

std::vector<std::string> RouteParts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path.substr(2)) {
    // Both slashes separate and empty parts are dropped, so a doubled or trailing slash changes
    // nothing.
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

std::optional<std::string> RelativeRoute(std::string_view from, std::string_view target,
                                         std::string* refusal) {
  if (!HasDriveLetter(from) || !HasDriveLetter(target) ||
      xb::AsciiUpper(from[0]) != xb::AsciiUpper(target[0])) {
    if (refusal != nullptr) *refusal = std::string(kNoRelativeRoute);
    return std::nullopt;
  }
  const std::vector<std::string> base = RouteParts(from);
  const std::vector<std::string> wanted = RouteParts(target);
  size_t common = 0;
  while (common < base.size() && common < wanted.size() &&
         xb::Upper(base[common]) == xb::Upper(wanted[common]))
    ++common;
  std::string route;
  for (size_t i = common; i < base.size(); ++i) route += "..\\";
  for (size_t i = common; i < wanted.size(); ++i) route += wanted[i] + "\\";
  return route;
}

bool ToggleFieldVisible(const DictAlias& alias) {
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  if (campos == nullptr || campos->Eof()) return false;
  // Any value other than S, a blank included, becomes S.
  const bool visible = DictName(*campos, "VISIBLE") == "S";
  return RewriteDictRow(*campos, {{"VISIBLE", visible ? "N" : "S"}});
}

}  // namespace reports
