// The report access map.
#include "access_map_parts.h"
#include "users_ui/access_map_dialogs.h"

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

// Builds and edits the tree of reports a user may see, grouped by category and subcategory.
// USRINFORMES opens the three tables in one view, reads the user's rights into a map in memory and
// has BuildReportMapTree make the nodes, whose codes and kinds are filed under the same node
// pointers. The buttons change the map and the leaf pictures, and the table is written after the
// dialog ends with a request to save. The view must stay open until then, since the map is saved
// through its reports area.
constexpr int kReportMapDialog = 20046;
constexpr size_t kReportCategoryWidth = 5;
constexpr const char* kReportOpen = "TI_Abierto";
constexpr const char* kReportClosed = "TI_Cerrado";

const char* ReportLeafBitmap(char access) {
  return access == '2' ? "BmpEnable" : access == '1' ? "BmpReadOnly" : "BmpDisable";
}

// A report without an entry in the map counts as '0', so it gets the same picture as one set to no
// access.
char ReportMapAccess(const std::vector<users::ReportMapEntry>& map, const std::string& code) {
  const auto entry = std::find_if(map.begin(), map.end(), [&](const users::ReportMapEntry& e) {
    return SameMapText(e.code, code);
  });
  return entry != map.end() ? entry->access : '0';
}

// A report's PRODUCTOS: empty, the text ".F." or an expression that holds.
bool ReportProductsHold(const std::string& text) {
  return SameMapText(text, ".F.") || MapExpressionHolds(text);
}

// Begins the sub-tree of the node just added when it gets its first child.
void OpenLevel(bool& open) {
  // The flag makes repeated calls harmless: the level begins with the first child, and CloseLevel
  // ends it only if it was begun. A node that gets no child has no empty sub-tree under it.
  if (open) return;
  controls::TREEBEGIN(kReportOpen, kReportClosed);
  open = true;
}
void CloseLevel(bool open) {
  if (open) controls::TREEEND();
}

// The reports of the order "SubCat" from the key on, while `same` holds, as leaves.
template <class Same, class Shown>
void AddReportLeaves(xb::WorkArea& reports, const std::string& key, Same same, Shown shown,
                     const std::vector<users::ReportMapEntry>& map, bool& open, AccessTree& built) {
  xb::OrderSetFocus(reports, "SubCat");
  // The soft seek stops at the next higher key when there is no exact one, so `same` must check
  // the record before it is used.
  reports.Seek(xb::Value(xb::Upper(key)), true);
  while (!reports.Eof() && same()) {
    const std::string code = base::FieldTrimmed(reports, "INFORME");
    if (shown(code) && ReportProductsHold(base::FieldTrimmed(reports, "PRODUCTOS"))) {
      OpenLevel(open);
      const auto leaf = controls::_TREEITEM(base::FieldTrimmed(reports, "DESCRIPC"),
                                            ReportLeafBitmap(ReportMapAccess(map, code)));
      if (leaf) {
        built.codes[leaf.get()] = code;
        built.kinds[leaf.get()] = users::ReportItem::kReport;
      }
    }
    reports.Skip(1);
  }
}

}  // namespace

// Adds, for each category admitted, the reports directly under it and then its subcategories with
// their reports. If one of the tables is not in use, the result has no tree and the selected area
// is untouched.
AccessTree BuildReportMapTree(xb::WorkArea& reports, xb::WorkArea& categories,
                              xb::WorkArea& subcategories,
                              const std::vector<users::ReportMapEntry>& map) {
  AccessTree built;
  if (!reports.Used() || !categories.Used() || !subcategories.Used()) return built;
  const int selected = xb::Areas().CurrentArea();
  built.tree = controls::TREEBEGIN(kReportOpen, kReportClosed);
  xb::OrderSetFocus(categories, "InfDoc");
  // The categories with INFDOC "I" lie together in this order, so the loop ends at the first other
  // value.
  categories.Seek(xb::Value("I"), true);
  for (; !categories.Eof() && base::FieldTrimmed(categories, "INFDOC") == "I"; categories.Skip(1)) {
    const std::string category = base::FieldTrimmed(categories, "CATEGORIA");
    if (!YesUnlessRefused("TENGOACCESOACATEGORIAINFORME", {xb::Value(category)}) ||
        !MapExpressionHolds(base::FieldTrimmed(categories, "PRODUCTOS"))) {
      continue;
    }
    const auto node =
        controls::_TREEITEM(base::FieldTrimmed(categories, "DESCRIPC"), kReportOpen, kReportClosed);
    if (!node) continue;
    built.codes[node.get()] = category;
    built.kinds[node.get()] = users::ReportItem::kCategory;
    // Padding to the fixed width makes the keys line up: category "AB" with subcategory "X" gives
    // "AB", three spaces, "X" and four spaces.
    const std::string category_key = xb::PadR(category, kReportCategoryWidth);
    // Shared by the direct reports and the subcategories, so whichever comes first begins the
    // category's level and the other joins it.
    bool category_open = false;
    AddReportLeaves(
        reports, category_key,
        [&] {
          // The walk ends at the first report that has a subcategory; those directly under the
          // category must therefore come first in the order.
          return SameMapText(base::FieldTrimmed(reports, "CATEGORIA"), category) &&
                 base::FieldTrimmed(reports, "SUBCAT").empty();
        },
        [](const std::string& code) {
          return YesUnlessRefused("TENGOACCESOAINFORME", {xb::Value(code)});
        },
        map, category_open, built);
    xb::OrderSetFocus(subcategories, "Categoria");
    subcategories.Seek(xb::Value(xb::Upper(category_key)), true);
    for (; !subcategories.Eof() &&
           SameMapText(base::FieldTrimmed(subcategories, "CATEGORIA"), category);
         subcategories.Skip(1)) {
      const std::string subcategory = base::FieldTrimmed(subcategories, "SUBCAT");
      if (!YesUnlessRefused("TENGOACCESOASUBCATEGORIAINFORME", {xb::Value(subcategory)}) ||
          !MapExpressionHolds(base::FieldTrimmed(subcategories, "PRODUCTOS"))) {
        continue;
      }
      // Must come before the node is added, or the subcategory would land beside its category
      // instead of under it.
      OpenLevel(category_open);
      const auto sub_node = controls::_TREEITEM(base::FieldTrimmed(subcategories, "DESCRIPC"),
                                                kReportOpen, kReportClosed);
      if (!sub_node) continue;
      // The category is part of the code, which keeps equal subcategory codes of two categories
      // apart.
      built.codes[sub_node.get()] = category_key + subcategory;
      built.kinds[sub_node.get()] = users::ReportItem::kSubcategory;
      bool sub_open = false;
      AddReportLeaves(
          reports, category_key + xb::PadR(subcategory, kReportCategoryWidth),
          [&] {
            return SameMapText(base::FieldTrimmed(reports, "CATEGORIA"), category) &&
                   SameMapText(base::FieldTrimmed(reports, "SUBCAT"), subcategory);
          },
          [](const std::string&) { return true; }, map, sub_open, built);
      CloseLevel(sub_open);
    }
    CloseLevel(category_open);
  }
  controls::TREEEND();
  if (!built.tree || !built.tree->oFirst) built.tree.reset();
  // The seeks and order changes above may leave another area selected; the caller gets its own
  // back.
  xb::Areas().Select(selected);
  return built;
}

// Returns false only when RefusedSupervisor refuses the user. True does not mean that rights were
// written: it also comes back without a user, without an open view, without categories and after
// leaving the dialog unsaved.
bool USRINFORMES(window::TWindow* caller, std::string_view user_alias) {
  std::string user;
  if (xb::WorkArea* area = xb::AreaOf(user_alias)) {
    user = base::FieldTrimmed(*area, "CCODIGO");
  }
  if (RefusedSupervisor(user)) return false;
  if (user.empty()) return true;  // no user record: no rights to write
  reports::ConfiguredReportUser(user);
  base::VIEWBEGIN();
  std::string informes, categor, subcat;
  base::VIEWADD("Informes", informes, {.mode = "EXCLUSIVE", .folder = base::CPATHINFORME()});
  base::VIEWADD("Categor", categor, {.mode = "EXCLUSIVE", .folder = base::CPATHINFORME()});
  base::VIEWADD("SubCat", subcat, {.mode = "EXCLUSIVE", .folder = base::CPATHINFORME()});
  const int view = base::NOPENVIEW();
  // There is no view to restore here; the exits below must call RESTOREVIEW.
  if (view == 0) return true;
  xb::WorkArea& reports = xb::OpenAreaOf(informes);
  std::vector<users::ReportMapEntry> map = users::ReadReportMap(reports, [&](xb::WorkArea&) {
    // The first character of the answer is the level, and an empty answer counts as '0'.
    const std::string access = reports::CACCESOINFORME(informes, {}, false, user);
    return access.empty() ? '0' : access[0];
  });
  AccessTree built =
      BuildReportMapTree(reports, xb::OpenAreaOf(categor), xb::OpenAreaOf(subcat), map);
  if (!built.tree) {
    kit::ShowBox(kit::BoxKind::Stop, "No existen categorías.", std::string(" Atención"));
    base::RESTOREVIEW(view);
    return true;
  }

  AccessMapDialog dialog(kReportMapDialog, "", "Arbol desglose de listados e informes",
                         "Listados e informes", built);
  const xb::Value pictures[3] = {controls::XLOADBITMAP(nullptr, xb::Value(ReportLeafBitmap('0'))),
                                 controls::XLOADBITMAP(nullptr, xb::Value(ReportLeafBitmap('1'))),
                                 controls::XLOADBITMAP(nullptr, xb::Value(ReportLeafBitmap('2')))};
  // The buttons act only with a tree item selected; the selected-report ones only on a report.
  auto set = [&](users::ReportScope scope, char access) {
    const std::string code = dialog.SelectedCode();
    if (code.empty()) return;
    const controls::TTreeItem* item = nullptr;
    // The dialog gives the code, but the kinds are filed by node, so the node is looked up from
    // its code.
    for (const auto& [node, node_code] : built.codes) {
      if (node_code == code) item = node;
    }
    const users::ReportItem kind = built.kinds[item];
    // Every means the reports in the tree: they are set one by one, and reports left out of it are
    // not touched.
    if (scope == users::ReportScope::kEvery) {
      for (const auto& [node, node_code] : built.codes) {
        if (built.kinds[node] == users::ReportItem::kReport) {
          users::SetReportAccess(map, users::ReportScope::kSingle, users::ReportItem::kReport,
                                 node_code, access);
        }
      }
    } else {
      users::SetReportAccess(map, scope, kind, code, access);
    }
    // One press can change many reports, so the leaves are all redrawn from the map.
    for (const auto& [node, node_code] : built.codes) {
      if (built.kinds[node] != users::ReportItem::kReport) continue;
      auto* leaf = const_cast<controls::TTreeItem*>(node);
      // The level is the index, '2' giving pictures[2]; it must lie between '0' and '2'.
      leaf->hBmpOpen = leaf->hBmpClose = pictures[ReportMapAccess(map, node_code) - '0'];
    }
    dialog.Refresh();
  };
  const users::ReportScope scopes[3] = {users::ReportScope::kEvery, users::ReportScope::kBranch,
                                        users::ReportScope::kSingle};
  for (int group = 0; group < 3; ++group) {
    for (int step = 0; step < 3; ++step) {
      const char access = static_cast<char>('2' - step);
      // Three buttons per scope, from full down to none: group 1 with step 2 is button 405, which
      // sets the branch to '0'. Scope and access are captured by value because the loops change
      // them.
      dialog.Bind(400 + group * 3 + step,
                  [&set, scope = scopes[group], access] { set(scope, access); });
    }
  }
  const bool save = dialog.Run();
  // Must come before RESTOREVIEW, while the reports area is still open.
  if (save) users::SaveReportMap(reports, map, user);
  base::RESTOREVIEW(view);
  built.tree->End();
  BackToCaller(caller);
  return true;
}

}  // namespace users_ui
