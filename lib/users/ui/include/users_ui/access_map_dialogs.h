// The listing access map: the administrator grants or denies a user each fixed listing on a tree
// of the listing table's categories and subcategories, and saves the user's groups.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "users/access_maps.h"

namespace controls {
class TLinkList;
class TTreeItem;
}  // namespace controls
namespace window {
class TWindow;
}
namespace xb {
class WorkArea;
}

namespace users_ui {

// A map's tree and the codes its leaves carry.
struct AccessTree {
  std::shared_ptr<controls::TLinkList> tree;
  std::map<const controls::TTreeItem*, std::string> codes;
};

// The listing map's tree over the table in order "Niveles": the rows whose listing the program
// shows (TENGOACCESOALISTADO by name; absent: shown) and whose VISIBLE is empty or true; a node
// per category (NIVEL1, trimmed, case ignored), under it one per subcategory (NIVEL2), and a leaf
// per listing with "BmpEnable" or "BmpDisable" by the map. Sub-trees open with their first child.
// An empty tree when no row is shown.
AccessTree BuildListingMapTree(xb::WorkArea& listings,
                               const std::vector<users::ListingMapEntry>& map);

// USRLISTADOS: the listing map of the user at the user alias's current record; false for the
// Supervisor (who cannot be configured), else true. Nothing is stored unless "save" is pressed.
bool USRLISTADOS(window::TWindow* caller, std::string_view user_alias,
                 const std::string& table = "Listados", const std::string& title = "");

}  // namespace users_ui
