/*
 * Turns lists of texts into single strings and back. JoinedItems and ARRAY2XML first pass their
 * list through SpoolItems, so a lone comma-separated item counts as several. ARRAY2STRING pads or
 * cuts the result of JoinedItems, while STRING2ARRAY splits a text again but undoes neither the
 * quotes nor the padding. No state is kept between calls.
 */
#include "services/spool_lists.h"

#include <map>

#include "xbase/text_functions.h"

namespace services {
namespace {

// The items as the helpers take them: one item holding "," stands for the list it separates.
std::vector<std::string> SpoolItems(const std::vector<std::string>& aItems) {
  // The size test must come first, since front() on an empty vector is undefined.
  if (aItems.size() != 1 || aItems.front().find(',') == std::string::npos) return aItems;
  std::vector<std::string> split;
  const std::string& text = aItems.front();
  size_t start = 0;
  // The loop ends only through the break, after the last piece is stored: "a,b," gives "a", "b"
  // and "".
  for (size_t comma = text.find(',');; comma = text.find(',', start)) {
    split.push_back(
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return split;
}

}  // namespace

std::string JoinedItems(const std::vector<std::string>& aItems, std::string_view cSep) {
  std::string joined;
  bool first = true;
  for (const std::string& item : SpoolItems(aItems)) {
    std::string trimmed = xb::AllTrim(item);
    // Quoting follows the trim, so only inner blanks bring quotes.
    if (trimmed.find(' ') != std::string::npos) trimmed = "\"" + trimmed + "\"";
    if (!first) joined += cSep;
    joined += trimmed;
    first = false;
  }
  // Removes blanks a separator leaves at the ends: {"a", ""} with ", " gives "a,".
  return xb::AllTrim(joined);
}

std::string ARRAY2STRING(const std::vector<std::string>& aItems, size_t nWidth,
                         std::string_view cSep) {
  if (aItems.empty()) return "";
  std::string text = JoinedItems(aItems, cSep);
  // Pads and cuts alike, counting bytes.
  text.resize(nWidth, ' ');
  return text;
}

std::vector<std::string> STRING2ARRAY(std::string_view cText, std::string_view cSep) {
  std::vector<std::string> tokens;
  if (cSep.empty()) cSep = " ";
  size_t start = 0;
  // A closing separator leaves start equal to the size, still valid for substr: "a;b;" stops there
  // on an empty token.
  while (start <= cText.size()) {
    const size_t end = cText.find(cSep, start);
    const std::string_view token =
        cText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (token.empty()) break;
    tokens.emplace_back(token);
    if (end == std::string_view::npos) break;
    start = end + cSep.size();
  }
  return tokens;
}

std::string ARRAY2XML(const std::vector<std::string>& aFiles) {
  if (aFiles.empty()) return "";
  std::vector<std::string> folders;  // in order of first appearance
  std::map<std::string, std::string> names;
  for (const std::string& file : SpoolItems(aFiles)) {
    const std::string path = xb::AllTrim(file);
    const size_t slash = path.find_last_of('\\');
    // The folder keeps its last backslash; a bare name goes under the empty folder.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // try_emplace leaves an existing entry untouched, so the name is appended below.
    auto [at, added] = names.try_emplace(folder, name);
    if (added) {
      folders.push_back(folder);
    } else {
      at->second += ";" + name;
    }
  }
  std::string xml;
  // Walks the vector because the map would give the folders in sorted order.
  for (const std::string& folder : folders)
    xml += "<DIR " + folder + ">" + names[folder] + "</DIR>";
  return xml;
}

}  // namespace services
