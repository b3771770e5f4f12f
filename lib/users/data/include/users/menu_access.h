// The menu access strings of users and groups (ACCESOS1 to ACCESOS4 of Usuarios and GrpUser):
// position n holds the access to row n of the menu table, "2" full, "1" read only, "0" none; and
// the tree of the access map built from the menu table, each item carrying its menu record
// number so that two options of the same caption are told apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {
class WorkArea;
}

namespace users {

inline constexpr size_t kAccessStringWidth = 255;

// The access field of a permission set (1 to 4; another number counts as 1): "ACCESOS1" ...
std::string AccessField(int permission_set);
// The string with the character at position `pos` (from 1) set, padded with "0" to the full
// width; a position outside 1 to 255 leaves it as it was.
std::string WithAccessAt(std::string_view access, int pos, char level);
// The full width of one character: what "all" writes, at rows that are not options as well.
std::string EveryAccess(char level);
// Writes one position, or the whole string, of the current record's field (locked within 1
// second); false when not locked.
bool WriteAccessAt(xb::WorkArea& area, std::string_view field, int pos, char level);
bool WriteEveryAccess(xb::WorkArea& area, std::string_view field, char level);

// An item of the access map tree.
struct MenuTreeItem {
  uint32_t recno = 0;   // the menu row, the position in the access string
  std::string text;     // the prompt without "&"
  int depth = 0;        // 0 for the top level
  bool branch = false;  // a submenu
  char access = '0';    // an option's character ("0" when the string has none)
};

// The access map tree: walks the menu table (fields ITEM and TIPOMENU) in record order asking
// `offered` for each row. A submenu (type 0) that is offered is a branch and opens a level; an
// option (type 1 or 9) that is offered is a leaf with its character of `access`; a row of type
// 3 or 4 closes the submenu opened last, whose level ends when its branch was offered. `names`
// gets each row's text (types 0, 1, 9 when offered, else "") at its record number (index 0
// unused).
std::vector<MenuTreeItem> ReadMenuTree(xb::WorkArea& menu, std::string_view access,
                                       const std::function<bool(xb::WorkArea&)>& offered,
                                       std::vector<std::string>* names = nullptr);

}  // namespace users
