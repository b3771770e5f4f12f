// The listing access map.
#include "users_ui/access_map_dialogs.h"

#include "access_map_parts.h"

#include <algorithm>

#include "base/process_state.h"
#include "base/views.h"
#include "controls/browse_bitmaps.h"
#include "controls/tlink_list.h"
#include "kit/message_boxes.h"
#include "outside_calls.h"
#include "reports/report_access.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Lets a user's access to each listing be granted or denied in a tree. USRLISTADOS reads the
// rights into a map in memory, and BuildListingMapTree turns the table into categories,
// subcategories and leaves and notes the code behind each leaf. The buttons change the map and the
// leaves are repainted from it; the table is written only when the dialog is confirmed, and before
// the view is closed.
constexpr int kListingMapDialog = 20047;
constexpr int kGrantAll = 400, kDenyAll = 401, kGrantOne = 402, kDenyOne = 403;

const char* ListingLeafBitmap(bool allowed) { return allowed ? "BmpEnable" : "BmpDisable"; }

bool ListingMapAllows(const std::vector<users::ListingMapEntry>& map, const std::string& code) {
  const auto entry = std::find_if(map.begin(), map.end(), [&](const users::ListingMapEntry& e) {
    return SameMapText(e.code, code);
  });
  // A listing without an entry counts as denied.
  return entry != map.end() && entry->allowed;
}

}  // namespace

// The tree is left null for a closed table or when no row is accepted. The area selected before is
// selected again at the end, but the listings stay on the order "Niveles".
AccessTree BuildListingMapTree(xb::WorkArea& listings,
                               const std::vector<users::ListingMapEntry>& map) {
  AccessTree built;
  if (!listings.Used()) return built;
  const int selected = xb::Areas().CurrentArea();
  xb::Areas().Select(listings.number());
  // Nodes are opened when a level changes from one row to the next, so the rows of a category must
  // come together.
  xb::OrderSetFocus(listings, "Niveles");
  built.tree = controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
  std::string category, subcategory;
  int depth = 0;  // sub-trees begun below the root: 1 the category's, 2 the subcategory's
  bool has_category = false;
  listings.GoTop();
  while (!listings.Eof()) {
    const std::string code = base::FieldTrimmed(listings, "CODIGO");
    // A row that fails either test is passed over before the levels are compared, so a category
    // with no accepted row gets no node.
    if (YesUnlessRefused("TENGOACCESOALISTADO", {xb::Value(code)}) &&
        MapExpressionHolds(base::FieldTrimmed(listings, "VISIBLE"))) {
      const std::string level1 = base::FieldTrimmed(listings, "NIVEL1");
      const std::string level2 = base::FieldTrimmed(listings, "NIVEL2");
      // The flag covers a first row with an empty NIVEL1, which would otherwise match the empty
      // starting category and get no node.
      if (!has_category || !SameMapText(level1, category)) {
        for (; depth > 0; --depth) controls::TREEEND();
        controls::_TREEITEM(level1, "TI_Abierto", "TI_Cerrado");
        category = level1;
        subcategory.clear();
        has_category = true;
      }
      if (!level2.empty() && !SameMapText(level2, subcategory)) {
        if (depth == 2) {
          controls::TREEEND();
          depth = 1;
        }
        if (depth == 0) {
          controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
          depth = 1;
        }
        controls::_TREEITEM(level2, "TI_Abierto", "TI_Cerrado");
        subcategory = level2;
      }
      // Traced: a first row A without NIVEL2 opens one sub-tree, depth 1. A row A, X adds item X
      // and opens its sub-tree, depth 2. A row A, Y closes that one and opens another. A row B
      // closes both.
      const int wanted = subcategory.empty() ? 1 : 2;
      while (depth < wanted) {
        controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
        ++depth;
      }
      const auto leaf = controls::_TREEITEM(base::FieldTrimmed(listings, "TITULO"),
                                            ListingLeafBitmap(ListingMapAllows(map, code)));
      // The key is the item's address, so codes is of use only while the tree lives.
      if (leaf) built.codes[leaf.get()] = code;
    }
    listings.Skip(1);
  }
  for (; depth > 0; --depth) controls::TREEEND();
  // Closes the root begun before the loop, which depth does not count.
  controls::TREEEND();
  if (!built.tree || !built.tree->oFirst) built.tree.reset();
  xb::Areas().Select(selected);
  return built;
}

// False only when the supervisor check refuses the user; a view that does not open or a table
// without listings still answers true.
bool USRLISTADOS(window::TWindow* caller, std::string_view user_alias, const std::string& table,
                 const std::string& title) {
  std::string user;
  if (xb::WorkArea* area = xb::AreaOf(user_alias)) {
    user = base::FieldTrimmed(*area, "CCODIGO");
  }
  if (RefusedSupervisor(user)) return false;
  if (user.empty()) return true;  // no user record: no rights to write
  base::VIEWBEGIN();
  std::string alias;
  base::VIEWADD(table, alias, {.mode = "EXCLUSIVE", .chained = true, .folder = base::CPATHSTART()});
  const int view = base::NOPENVIEW();
  if (view == 0) return true;
  xb::WorkArea& listings = xb::OpenAreaOf(alias);
  xb::OrderSetFocus(listings, 1);
  // The rights are asked for the user being edited, whose code goes into the call.
  std::vector<users::ListingMapEntry> map = users::ReadListingMap(
      listings, [&](xb::WorkArea&) { return reports::CACCESOLISTADO(alias, {}, false, user); });
  AccessTree built = BuildListingMapTree(listings, map);
  if (!built.tree) {
    kit::ShowBox(kit::BoxKind::Stop, "No existen listados.", std::string(" Atención"));
    base::RESTOREVIEW(view);
    return true;
  }

  AccessMapDialog dialog(kListingMapDialog, title, "Arbol desglose de listados", title, built);
  const xb::Value enabled = controls::XLOADBITMAP(nullptr, xb::Value(ListingLeafBitmap(true)));
  const xb::Value disabled = controls::XLOADBITMAP(nullptr, xb::Value(ListingLeafBitmap(false)));
  auto repaint_leaves = [&] {
    for (const auto& [item, code] : built.codes) {
      // The map is keyed by pointers to const items; only the pictures change, so the keys stay
      // valid.
      auto* leaf = const_cast<controls::TTreeItem*>(item);
      leaf->hBmpOpen = leaf->hBmpClose = ListingMapAllows(map, code) ? enabled : disabled;
    }
    dialog.Refresh();
  };
  auto set_every = [&](bool allowed) {
    users::SetEveryListing(map, allowed);
    repaint_leaves();
  };
  auto set_one = [&](bool allowed) {
    // When SetListing answers false, the tree is not repainted.
    if (users::SetListing(map, dialog.SelectedCode(), allowed)) repaint_leaves();
  };
  dialog.Bind(kGrantAll, [&] { set_every(true); });
  dialog.Bind(kDenyAll, [&] { set_every(false); });
  dialog.Bind(kGrantOne, [&] { set_one(true); });
  dialog.Bind(kDenyOne, [&] { set_one(false); });
  const bool save = dialog.Run();

  // The listings area belongs to the view, so the rights are written before RESTOREVIEW closes it.
  if (save) users::SaveListingMap(listings, map, user);
  base::RESTOREVIEW(view);
  built.tree->End();
  BackToCaller(caller);
  return true;
}

}  // namespace users_ui
