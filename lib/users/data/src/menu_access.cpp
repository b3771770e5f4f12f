// The menu access strings and the access map tree.
#include "users/menu_access.h"

#include "base/table_access.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Stores one access string in the area's current record. It answers false, with nothing written,
// when the table lacks the field, the area stands at end of file or the record lock is refused.
bool WriteAccessString(xb::WorkArea& area, std::string_view field, const std::string& text) {
  const int pos = area.FieldPos(field);
  if (pos == 0 || area.Eof()) return false;
  {
    // LNETRECLOCK is given no area, so the target has to be the selected one while it locks. The
    // block ends before the write, which names its area itself, and the caller's selection is back
    // by then.
    xb::AreaGuard keep;
    xb::Areas().Select(area.number());
    if (!base::LNETRECLOCK(1)) return false;
  }
  const bool stored = area.FieldPut(pos, xb::Value(text));
  area.Commit();
  area.Unlock(area.RecNo());
  return stored;
}

std::string MenuPromptWithoutHotLetter(std::string_view prompt) {
  std::string text;
  for (char c : xb::AllTrim(prompt)) {
    if (c != '&') text += c;
  }
  return text;
}

}  // namespace

std::string AccessField(int permission_set) {
  // A set outside 1 to 4 counts as 1: 3 gives ACCESOS3, while 0 and 7 both give ACCESOS1.
  const int set = permission_set >= 1 && permission_set <= 4 ? permission_set : 1;
  return "ACCESOS" + std::to_string(set);
}

std::string WithAccessAt(std::string_view access, int pos, char level) {
  std::string text(access);
  // A short string is filled up with '0' so that the 1-based position exists in it. A position out
  // of range changes no character.
  if (text.size() < kAccessStringWidth) text.append(kAccessStringWidth - text.size(), '0');
  if (pos >= 1 && static_cast<size_t>(pos) <= kAccessStringWidth) {
    text[static_cast<size_t>(pos - 1)] = level;
  }
  return text;
}

std::string EveryAccess(char level) { return std::string(kAccessStringWidth, level); }

bool WriteAccessAt(xb::WorkArea& area, std::string_view field, int pos, char level) {
  // Checked here because WithAccessAt lets a bad position pass: the string would be rewritten
  // unchanged or padded, and the caller told that the level was stored.
  if (pos < 1 || static_cast<size_t>(pos) > kAccessStringWidth) return false;
  return WriteAccessString(area, field, WithAccessAt(FieldText(area, field), pos, level));
}

bool WriteEveryAccess(xb::WorkArea& area, std::string_view field, char level) {
  return WriteAccessString(area, field, EveryAccess(level));
}

// Goes through the menu by record number, since record n belongs to character n of the access
// string. Type 0 opens a submenu, 3 and 4 close one, 1 and 9 are entries. Without an offered
// function no item is listed.
std::vector<MenuTreeItem> ReadMenuTree(xb::WorkArea& menu, std::string_view access,
                                       const std::function<bool(xb::WorkArea&)>& offered,
                                       std::vector<std::string>* names) {
  std::vector<MenuTreeItem> items;
  std::vector<bool> open;  // the submenus opened, whether each one's branch was offered
  int depth = 0;
  // Slot 0 is a filler, so that names can be indexed directly by record number.
  if (names) names->assign(1, "");
  const uint32_t count = menu.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    menu.GoTo(recno);
    const int type = static_cast<int>(FieldNumber(menu, "TIPOMENU"));
    const bool shown = (type == 0 || type == 1 || type == 9) && offered && offered(menu);
    const std::string text = shown ? MenuPromptWithoutHotLetter(FieldText(menu, "ITEM")) : "";
    if (names) names->push_back(type == 0 || type == 1 || type == 9 ? text : "");
    if (type == 0) {
      if (shown) items.push_back({recno, text, depth++, true, '0'});
      // Refused submenus are pushed too, so that their closing record pops their own mark. With a
      // refused submenu inside a shown one, open is {true, false} and depth 1: the first close
      // leaves depth at 1, the second takes it to 0.
      open.push_back(shown);
    } else if (type == 1 || type == 9) {
      if (!shown) continue;
      const char level = recno <= access.size() ? access[recno - 1] : '0';
      items.push_back({recno, text, depth, false, level == '1' || level == '2' ? level : '0'});
    } else if (type == 3 || type == 4) {
      if (open.empty()) continue;
      if (open.back() && depth > 0) --depth;
      open.pop_back();
    }
  }
  return items;
}

}  // namespace users
