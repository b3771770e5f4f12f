// The menu access map of a user or group.
#include "users_ui/user_dialogs.h"

#include <string>
#include <vector>

#include "access_map_parts.h"
#include "administration_parts.h"
#include "base/process_state.h"
#include "controls/browse_bitmaps.h"
#include "controls/tlink_list.h"
#include "users/menu_access.h"
#include "users/user_records.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Edits the access characters that a user's or group's record holds, one per menu row. MAPUSER
// reads the record's field into a list of items, OGETMENUTREE turns the list into tree nodes coded
// by list index, and the dialog's buttons write a level through SetItemAccess or SetEveryAccess,
// which change the record and the list together. CHGBMP then redraws the leaves from the list, so
// the list must outlive the dialog and keep its order. A level is written as its button is
// pressed, whatever way the dialog ends.
constexpr int kMenuMapDialog = 20045;
constexpr int kItemFull = 110, kItemReadOnly = 125, kItemNone = 120;
constexpr int kEveryFull = 130, kEveryReadOnly = 135, kEveryNone = 140;

const char* MenuLeafBitmap(char access) {
  return access == '2' ? "BmpEnable" : access == '1' ? "BmpReadOnly" : "BmpDisable";
}

// OGETMENUTREE's picture: the tree of the items, a node per item at its depth (branches open),
// each carrying its index among the items as its code.
AccessTree OGETMENUTREE(const std::vector<users::MenuTreeItem>& items) {
  AccessTree built;
  built.tree = controls::TREEBEGIN("BmpOpen", "BmpClose");
  int depth = 0;
  for (size_t n = 0; n < items.size(); ++n) {
    const users::MenuTreeItem& item = items[n];
    // Steps to the item's depth before adding it: going from depth 0 to 2 begins two sub-trees,
    // and going from 2 back to 1 ends one.
    for (; depth < item.depth; ++depth) controls::TREEBEGIN("BmpOpen", "BmpClose");
    for (; depth > item.depth; --depth) controls::TREEEND();
    const auto node = item.branch
                          ? controls::_TREEITEM(item.text, "BmpOpen", "BmpClose", "", "", true)
                          : controls::_TREEITEM(item.text, MenuLeafBitmap(item.access));
    // The list index is the code, so items with equal texts stay distinct and the handlers find
    // theirs with std::stoul.
    if (node) built.codes[node.get()] = std::to_string(n);
  }
  // Ends the levels the last item left open; the call after the loop ends the root.
  for (; depth > 0; --depth) controls::TREEEND();
  controls::TREEEND();
  // A tree without a first item is dropped, which makes MAPUSER return true without showing a
  // dialog.
  if (!built.tree || !built.tree->oFirst) {
    built.tree.reset();
  } else {
    built.tree->OpenAll();
  }
  return built;
}

// CHGBMP: a leaf's picture for its access character.
void CHGBMP(AccessTree& built, const std::vector<users::MenuTreeItem>& items) {
  for (const auto& [node, code] : built.codes) {
    const users::MenuTreeItem& item = items[std::stoul(code)];
    if (item.branch) continue;
    auto* leaf = const_cast<controls::TTreeItem*>(node);
    leaf->hBmpOpen = leaf->hBmpClose =
        controls::XLOADBITMAP(nullptr, xb::Value(MenuLeafBitmap(item.access)));
  }
}

}  // namespace

bool MAPUSER(const UsersView& view, int kind, int permission_set) {
  xb::WorkArea* area = kind == 2 ? view.groups : view.users;
  if (!area || !view.menu || !view.users || area->Eof()) return false;
  const std::string code = xb::AllTrim(base::FieldText(*area, kind == 2 ? "CODIGO" : "CCODIGO"));
  if (!MayMapAccess(kind, code)) return false;
  const std::string field = users::AccessField(permission_set);
  // Kept from before the dialog, because the buttons change the field while it runs.
  const std::string before = base::FieldText(*area, field);
  // The menu offers a row when the acting user may reach it.
  const std::string acting = ReadActingUser(*view.users, permission_set).access;
  auto offered = [&acting](xb::WorkArea& menu) {
    const uint32_t row = menu.RecNo();
    // Record numbers count from 1 and the string from 0: row 3 is judged by acting[2]. A row
    // beyond the string's end is not offered.
    return row >= 1 && row <= acting.size() && acting[row - 1] != '0' && acting[row - 1] != ' ';
  };
  std::vector<users::MenuTreeItem> items = users::ReadMenuTree(*view.menu, before, offered);
  AccessTree built = OGETMENUTREE(items);
  if (!built.tree) return true;
  const std::string name = xb::AllTrim(base::FieldText(*area, kind == 2 ? "DESCRIPC" : "CNOMBRE"));

  AccessMapDialog dialog(kMenuMapDialog, " Mapa de accesos", "Arbol desglose de opciones de Menú",
                         name, built, false);
  // SETACCESS: the selected option (its own menu row) or every position.
  auto set_one = [&](char level) {
    const std::string selected = dialog.SelectedCode();
    if (selected.empty()) return;
    if (SetItemAccess(*area, permission_set, items[std::stoul(selected)], level)) {
      CHGBMP(built, items);
      dialog.Refresh();
    }
  };
  auto set_every = [&](char level) {
    if (SetEveryAccess(*area, permission_set, items, level)) {
      CHGBMP(built, items);
      dialog.Refresh();
    }
  };
  dialog.Bind(kItemFull, [&] { set_one('2'); });
  dialog.Bind(kItemReadOnly, [&] { set_one('1'); });
  dialog.Bind(kItemNone, [&] { set_one('0'); });
  dialog.Bind(kEveryFull, [&] { set_every('2'); });
  dialog.Bind(kEveryReadOnly, [&] { set_every('1'); });
  dialog.Bind(kEveryNone, [&] { set_every('0'); });
  dialog.Run();
  built.tree->End();
  // Comparing the whole field means that levels changed and then put back bring no question about
  // the members.
  if (kind == 2 && base::FieldText(*area, field) != before)
    OfferGroupMapToMembers(view, permission_set);
  return true;
}

}  // namespace users_ui
