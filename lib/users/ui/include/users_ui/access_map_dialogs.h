// The listing and report access maps: the administrator grants or denies a user each fixed
// listing, or gives the user full, read-only or no access to each report, on a tree of
// categories and subcategories, and saves the user's rights.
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

// A map's tree, the codes its items carry and, in the report map, what each item is.
struct AccessTree {
  std::shared_ptr<controls::TLinkList> tree;
  std::map<const controls::TTreeItem*, std::string> codes;
  std::map<const controls::TTreeItem*, users::ReportItem> kinds;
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

// The report map's tree: the categories of reports (INFDOC "I") in order "InfDoc" that the
// program shows (TENGOACCESOACATEGORIAINFORME by name) and whose PRODUCTOS holds; under each its
// reports without subcategory (TENGOACCESOAINFORME), then its subcategories
// (TENGOACCESOASUBCATEGORIAINFORME, PRODUCTOS) with their reports. A report's PRODUCTOS empty,
// ".F." or true shows it. Leaves show "BmpEnable", "BmpReadOnly" or "BmpDisable" by the map.
AccessTree BuildReportMapTree(xb::WorkArea& reports, xb::WorkArea& categories,
                              xb::WorkArea& subcategories,
                              const std::vector<users::ReportMapEntry>& map);

// USRINFORMES: the report map of the user at the user alias's current record, over Informes,
// Categor and SubCat of the report folder; false for the Supervisor, else true.
bool USRINFORMES(window::TWindow* caller, std::string_view user_alias);

}  // namespace users_ui
