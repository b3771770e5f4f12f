// Building the report tree from the categories, subcategories and reports of the dictionary.
#include <optional>

#include "base/kept_position.h"
#include "controls/tqztreeview.h"
#include "kit/message_boxes.h"
#include "report_tree_parts.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_family.h"
#include "reports_ui/report_tree.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Width of a category and of a subcategory code inside a longer key.
constexpr size_t kReportTreeCodeWidth = 5;

// The fixed width lets keys be joined: "ab" and "01" become "AB", three blanks, "01", three
// blanks. A longer code is cut to five characters.
std::string ReportTreeKey(std::string_view code) {
  return xb::Upper(xb::PadR(std::string(code), kReportTreeCodeWidth));
}

// Ignores case and outer blanks, so a row still matches when its code is stored in another case
// than the one looked for. The loops below use it to see where their group of rows ends.
bool SameReportTreeCode(std::string_view a, std::string_view b) {
  return xb::Upper(xb::AllTrim(a)) == xb::Upper(xb::AllTrim(b));
}

// Adds the node under `holder` (the tree for a root) and answers its item.
std::shared_ptr<controls::TTVItemQZ> AddReportTreeNode(controls::TQZTreeView& tree,
                                                       controls::TTVItemQZ* holder,
                                                       ReportTreeNode node,
                                                       std::vector<ReportTreeNode>& nodes) {
  // A report cannot be opened, so it shows the same picture in both states; the other kinds switch
  // between the closed and the open one.
  const bool leaf = node.kind == ReportNodeKind::kReport;
  const int image = leaf ? tree_parts::kLeafImage : tree_parts::kClosedImage;
  const int open = leaf ? tree_parts::kLeafImage : tree_parts::kOpenImage;
  auto item =
      holder ? holder->Add(node.text, image, open, open) : tree.Add(node.text, image, open, open);
  // Nothing is recorded for a node the tree refused, so items and entries of `nodes` stay matched
  // one to one.
  if (!item) return nullptr;
  // The item carries the index its node is about to get: with two nodes present it stores 2, and
  // the push_back below fills position 2. Removing or reordering entries of `nodes` later would
  // make items point at the wrong node.
  item->Cargo = nodes.size();
  nodes.push_back(std::move(node));
  return item;
}

// The reports of a category and subcategory (tag SubCat), in description order, as leaves.
void AddReportLeaves(controls::TQZTreeView& tree, controls::TTVItemQZ& holder,
                     xb::WorkArea& reports, const std::string& category,
                     const std::string& subcategory, bool full_access,
                     std::vector<ReportTreeNode>& nodes) {
  xb::OrderSetFocus(reports, "SubCat");
  // An empty subcategory becomes five blanks, which finds the reports that hang directly from the
  // category. The seek is soft, so without a match it may stop on a row of another group.
  reports.Seek(xb::Value(ReportTreeKey(category) + ReportTreeKey(subcategory)), true);
  for (; !reports.Eof(); reports.Skip(1)) {
    // The order keeps a group's rows together, so the first row that differs ends the list. This
    // also catches a soft seek that landed elsewhere.
    if (!SameReportTreeCode(base::FieldTrimmed(reports, "CATEGORIA"), category) ||
        !SameReportTreeCode(base::FieldTrimmed(reports, "SUBCAT"), subcategory)) {
      break;
    }
    const std::string code = base::FieldTrimmed(reports, "INFORME");
    // A report that may not be seen is skipped, not taken as the end, because allowed ones can
    // follow it.
    if (!tree_parts::ItemAllowed("TENGOACCESOAINFORME", code) ||
        !reports::VisibleRow(base::FieldTrimmed(reports, "PRODUCTOS"), full_access)) {
      continue;
    }
    AddReportTreeNode(tree, &holder,
                      {.text = base::FieldTrimmed(reports, "DESCRIPC"),
                       .code = code,
                       .kind = ReportNodeKind::kReport,
                       .category = category,
                       .subcategory = subcategory},
                      nodes);
  }
}

}  // namespace

// Fills the tree in one pass over the categories. Each visible category becomes a root, followed
// by its own reports and then its visible subcategories with theirs. `nodes` grows in step with
// the tree and is what an item's Cargo indexes. The result says whether a category row exists, not
// whether a node was added.
bool ConstruyeArbol(controls::TQZTreeView& tree, reports::TInforme& informe,
                    std::vector<ReportTreeNode>& nodes) {
  xb::WorkArea* categories = informe.SlotArea(reports::kVCategor);
  xb::WorkArea* subcategories = informe.SlotArea(reports::kVSubCat);
  xb::WorkArea* reports_area = informe.SlotArea(reports::kVInformes);
  bool any = false;
  if (categories != nullptr && subcategories != nullptr && reports_area != nullptr) {
    // The three areas belong to the report object and are moved by the loops below, so their
    // positions are kept and put back at the end of this block.
    const base::KeptPosition kept_categories(*categories);
    const base::KeptPosition kept_subcategories(*subcategories);
    const base::KeptPosition kept_reports(*reports_area);
    const bool full_access = reports::TDictQZ::lDebug;
    xb::OrderSetFocus(*categories, "InfDoc");
    categories->Seek(xb::Value("I"), true);
    for (; !categories->Eof() && base::FieldTrimmed(*categories, "INFDOC") == "I";
         categories->Skip(1)) {
      // Set before the access check, so the message below is not shown when categories exist but
      // are all hidden from this user.
      any = true;
      const std::string category = base::FieldTrimmed(*categories, "CATEGORIA");
      if (!tree_parts::ItemAllowed("TENGOACCESOACATEGORIAINFORME", category) ||
          !reports::VisibleRow(base::FieldTrimmed(*categories, "PRODUCTOS"), full_access)) {
        // Skipping here also leaves out the category's subcategories and reports, even those
        // allowed by themselves.
        continue;
      }
      const auto node = AddReportTreeNode(tree, nullptr,
                                          {.text = base::FieldTrimmed(*categories, "DESCRIPC"),
                                           .code = category,
                                           .kind = ReportNodeKind::kCategory,
                                           .category = category},
                                          nodes);
      if (!node) continue;
      AddReportLeaves(tree, *node, *reports_area, category, "", full_access, nodes);
      // Only the subcategory and report areas move inside this loop, so the Skip of the outer loop
      // still continues from the current category.
      xb::OrderSetFocus(*subcategories, "Categoria");
      subcategories->Seek(xb::Value(ReportTreeKey(category)), true);
      for (; !subcategories->Eof() &&
             SameReportTreeCode(base::FieldTrimmed(*subcategories, "CATEGORIA"), category);
           subcategories->Skip(1)) {
        const std::string subcategory = base::FieldTrimmed(*subcategories, "SUBCAT");
        if (!tree_parts::ItemAllowed("TENGOACCESOASUBCATEGORIAINFORME", subcategory) ||
            !reports::VisibleRow(base::FieldTrimmed(*subcategories, "PRODUCTOS"), full_access)) {
          continue;
        }
        // The node's code joins both parts, the category padded to five: "AB" and "01" give "AB",
        // three blanks, "01". Its first five characters are therefore always the category.
        const auto sub_node =
            AddReportTreeNode(tree, node.get(),
                              {.text = base::FieldTrimmed(*subcategories, "DESCRIPC"),
                               .code = xb::PadR(category, kReportTreeCodeWidth) + subcategory,
                               .kind = ReportNodeKind::kSubcategory,
                               .category = category,
                               .subcategory = subcategory},
                              nodes);
        if (sub_node)
          AddReportLeaves(tree, *sub_node, *reports_area, category, subcategory, full_access,
                          nodes);
      }
    }
  }
  // Also shown when one of the three areas is not available, as the whole block above is then
  // passed over.
  if (!any) kit::ShowBox(kit::BoxKind::Alert, "No existen categorías.", std::string("Atención"));
  return any;
}

}  // namespace reports_ui
