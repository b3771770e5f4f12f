// Index tags of the converted tables: INDEXDATA creates one tag in the current work area's
// compound index; TagSpec lists a table's tags for the table steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migration {

struct TagSpec {
  std::string name;
  std::string key;       // key expression text
  std::string for_text;  // FOR condition text, "" for none
  bool unique = false;
};

// INDEXDATA: creates (or replaces) the tag on the key text in the current work area's structural
// compound index, over every record, unique when asked; the pump runs while it is built. False
// when no table is open in the current area or the tag could not be created.
bool INDEXDATA(std::string_view tag, std::string_view key, bool unique = false);

// Creates the tags in the current work area in the listed order; false at the first failure.
bool CreateTags(const std::vector<TagSpec>& tags);

}  // namespace migration
