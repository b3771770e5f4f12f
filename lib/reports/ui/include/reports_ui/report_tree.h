// The report tree: the window from which the user runs and maintains the stored reports, grouped
// by category and subcategory (ActivateArbol), and how it is built (ConstruyeArbol). Runs go to
// RunGenInforme; the maintenance actions go through the designer's and the dictionary
// maintenance's seams (report_tree_links.h).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/seam.h"

namespace controls {
class TQZTreeView;
}
namespace reports {
class TInforme;
}

namespace reports_ui {

class RunningTree;

// The kind of a tree node; its code is CATEGORIA, CATEGORIA + SUBCAT (the category padded to its
// width of 5) or INFORME.
enum class ReportNodeKind { kCategory = 1, kSubcategory = 2, kReport = 3 };

struct ReportTreeNode {
  std::string text;
  std::string code;
  ReportNodeKind kind = ReportNodeKind::kCategory;
  std::string category;     // trimmed
  std::string subcategory;  // trimmed; "" for a category and a report outside subcategories
};

// ConstruyeArbol: the categories with INFDOC "I" (tag InfDoc) that TENGOACCESOACATEGORIAINFORME
// allows and whose visibility condition holds; under each its reports without subcategory, then
// each visible subcategory (TENGOACCESOASUBCATEGORIAINFORME) with its reports, reports in
// description order (tag SubCat), each allowed by TENGOACCESOAINFORME and its visibility
// condition. Every tree item carries the position of its node in `nodes` (size_t). The tables'
// positions are kept. Without categories says "No existen categorías." and answers false.
bool ConstruyeArbol(controls::TQZTreeView& tree, reports::TInforme& informe,
                    std::vector<ReportTreeNode>& nodes);

// ActivateArbol: the report tree (resource 20147, title "Informes") over the object's dictionary,
// opened when it is not. The access to the menu option "Informes" is read once (full-access mode:
// "2"); the main window is disabled while the tree is open. Returns when the tree closes, which
// is refused while a report started from it runs; then the object is ended and the main window
// enabled and focused again.
void ActivateArbol(reports::TInforme& informe);

// The choice in a popup menu of the trees (the right button's menu and the add menu): the chosen
// item's id, 0 for none. The production choice tracks the menu at the mouse; tests answer as
// scripted.
class TreeMenuChoice {
 public:
  virtual ~TreeMenuChoice() = default;
  virtual int Choose(HMENU menu, HWND owner);
  static TreeMenuChoice& Production();
};

// The hand-over of a run from the trees and the entry points: RunGenInforme and RunDirectInforme
// (report_tree_links.h). Tests record instead.
class ReportRunHandOver {
 public:
  virtual ~ReportRunHandOver() = default;
  virtual void RunFromTree(reports::TInforme& informe, std::string_view code, RunningTree* tree);
  virtual bool RunDirect(reports::TInforme& informe, std::string_view code, int view,
                         std::string_view alias, std::string_view title);
  static ReportRunHandOver& Production();
};

}  // namespace reports_ui
