// Deleting, copying and relating reports, and the Supervisor's restore of one report from the
// delivered copies.
#include <windows.h>

#include <algorithm>
#include <any>
#include <tuple>

#include "base/delete_record.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "controls/message_box.h"
#include "controls/tqztreeview.h"
#include "designer_dialog_support.h"
#include "report_tree_parts.h"
#include "reports/designer_family.h"
#include "reports/designer_report.h"
#include "reports/designer_restore.h"
#include "reports/designer_rows.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_access.h"
#include "reports_ui/designer_screens.h"
#include "stock/timage_list.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Deletes, copies, relates and restores reports. Delete, copy and relate take the DesignTables of
// the given report and work from its informes table; the restore reopens the report in another
// mode and reads the delivered copies. Each entry point checks a right or a family head first and
// returns false after a message when it fails. The dialogs share one pattern: buttons are bound to
// lambdas that capture locals by reference, RunDesignDialog runs the dialog, and the caller reads
// those locals once it has ended.
constexpr int kCopyDialog = 20145, kCopySource = 101, kCopyCode = 102, kCopyCategory = 103,
              kCopyDescription = 104, kCopyTitle = 105;
constexpr int kFamilyDialog = 20164, kFamilyOutside = 101, kFamilyInside = 102, kFamilyIn = 103,
              kFamilyOut = 104;
constexpr int kRestoreTree = 100, kRestoreButton = 102;
constexpr int kRestoreDialog = 20170, kRestoreCode = 101, kRestoreDescription = 102,
              kRestoreCategory = 103;

constexpr std::string_view kNoDeleteAccessText = "No dispone de acceso para eliminar este informe.";
constexpr std::string_view kNoCopyAccessText = "No dispone de acceso para duplicar este informe.";

// Takes the code from the record the informes area stands on, so the caller must already be on the
// right report.
std::string CurrentCode(const reports::DesignTables& tables) {
  return reports::ReportText(reports::ReadReportFields(tables.informes), "INFORME");
}

// Keeps the order of the rows, so a position chosen in the list box is also the position in the
// vector; the family dialog relies on this.
std::vector<std::string> Descriptions(
    const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<std::string> texts;
  for (const auto& row : rows) texts.push_back(row.second);
  return texts;
}

// The restore dialog of one delivered report; the category chosen ("" when the delivered one is
// kept). False when cancelled.
bool AskRestore(reports::DefinitionAreas& view, const reports::DeliveredReport& report,
                std::string& category) {
  // Decided once, and used twice: it enables the category field and makes accept check what was
  // typed there.
  const bool missing = reports::DeliveredCategoryMissing(view, report.code);
  auto dialog = window::TDialog::New({.cResName = kRestoreDialog});
  window::TDialog* raw = dialog.get();
  DesignButtons buttons(raw);
  buttons.BindEnd([&] {
    const std::string chosen =
        xb::Upper(xb::AllTrim(window::DialogItemText(raw->hWnd, kRestoreCategory)));
    // Returning without End keeps the dialog open, so the user can correct the category.
    if (missing && !reports::LVALIDCATEGORIA(view.Live(reports::kDCategor).alias(), chosen)) {
      controls::MSGALERT("Categoría no existe, o no es válida", std::string("Atención"));
      return;
    }
    // The empty text is the signal for keeping the delivered category, even though the disabled
    // field shows that category.
    category = missing ? chosen : std::string();
    raw->End(IDOK);
  });
  return RunDesignDialog(*dialog, [&](HWND h) {
    window::SetDialogItemText(h, kRestoreCode, report.code);
    window::SetDialogItemText(h, kRestoreDescription, report.description);
    window::SetDialogItemText(h, kRestoreCategory, report.category);
    FormEnable(h, kRestoreCategory, missing);
  });
}

// The tree "Restauración" of the delivered reports, by category (categories as parent nodes);
// "Restaura informe original" or a double click on a report restores it after the restore
// dialog; a double click on a category only opens or closes it.
void ChooseDeliveredReport(reports::DefinitionView& view) {
  std::vector<reports::DeliveredReport> delivered = reports::DeliveredReports(view);
  // Sorting by category and then description brings the reports of one category together, so one
  // pass can build the tree. It must come before the filling, because the items store positions in
  // this vector.
  std::stable_sort(delivered.begin(), delivered.end(), [](const auto& a, const auto& b) {
    return std::tie(a.category, a.description) < std::tie(b.category, b.description);
  });
  auto dialog = window::TDialog::New({.cResName = std::string("DESIGNER_RESTAURACION")});
  window::TDialog* raw = dialog.get();
  const std::shared_ptr<controls::TQZTreeView> tree =
      controls::TQZTreeView::ReDefine(kRestoreTree, raw);
  std::shared_ptr<stock::TImageList> images;
  // The delivered report of the item (its position in `delivered` is the item's cargo).
  const auto report_of = [&](const std::shared_ptr<controls::TTVItemQZ>& item) {
    // The pointer form of any_cast gives null when the cargo holds no size_t. Category nodes get
    // no cargo here, so they end up as "no report", just like a null item.
    const size_t* at = item ? std::any_cast<size_t>(&item->Cargo) : nullptr;
    return at != nullptr && *at < delivered.size() ? &delivered[*at] : nullptr;
  };
  const auto restore = [&](const reports::DeliveredReport& report) {
    std::string category;
    if (AskRestore(view, report, category)) reports::TI_RECUPERAINF(view, report.code, category);
  };
  tree->bLDblClick = [&](int row, int col, WPARAM) -> kit::Answer {
    std::shared_ptr<controls::TTVItemQZ> item = tree->HitTest(row, col);
    // A double click that hits no item falls back on the selected one.
    if (item == nullptr) item = tree->GetSelected();
    const reports::DeliveredReport* report = report_of(item);
    if (report == nullptr) return kit::Answer::Pass();  // a category opens or closes
    restore(*report);
    return kit::Answer::Number(0);
  };
  DesignButtons buttons(raw);
  // With a category or nothing selected the button does nothing. A restore does not end this
  // dialog, so several reports can be restored in one visit.
  buttons.Bind(kRestoreButton, [&] {
    if (const reports::DeliveredReport* report = report_of(tree->GetSelected())) restore(*report);
  });
  buttons.Bind(IDCANCEL, [raw] { raw->End(IDCANCEL); });
  RunDesignDialog(*dialog, [&](HWND) {
    images = tree_parts::SetTreePictures(*tree);
    std::shared_ptr<controls::TTVItemQZ> node;
    std::string category;
    for (size_t i = 0; i < delivered.size(); ++i) {
      // The null test opens the first node even when the first category is empty, which would
      // otherwise equal the initial empty text. With STOCK, VENTAS, VENTAS, the first two rows
      // each open a node and the third only adds a leaf under VENTAS.
      if (node == nullptr || xb::Upper(delivered[i].category) != xb::Upper(category)) {
        category = delivered[i].category;
        node = tree->Add(reports::DeliveredCategoryText(view, category), tree_parts::kClosedImage,
                         tree_parts::kOpenImage, tree_parts::kOpenImage);
        if (node == nullptr) return;
      }
      if (auto leaf = node->Add(delivered[i].description, tree_parts::kLeafImage,
                                tree_parts::kLeafImage, tree_parts::kLeafImage))
        leaf->Cargo = i;
    }
    tree->SetFocus();
  });
  // The pictures are released only after the dialog has ended, since the tree shows them; the
  // pointer is still null if the opening step did not run.
  if (images) images->End();
}

}  // namespace

bool DelInforme(reports::TInforme& informe) {
  const reports::DesignTables tables = reports::DesignTables::Of(informe);
  if (reports::CACCESOINFORME(tables.informes) != "2") {
    controls::MSGALERT(std::string(kNoDeleteAccessText), std::string(" Acceso denegado"));
    return false;
  }
  // Read before the record is deleted, because the code is needed afterwards to find the report's
  // other rows. An empty code stops here, before anything is deleted.
  const std::string code = CurrentCode(tables);
  if (code.empty()) return false;
  {
    // LDELRECORD takes no area argument, so the informes area has to be the selected one while it
    // runs; the block limits the selection to that call.
    const xb::AreaGuard selected(xb::Areas().AreaOfAlias(tables.informes));
    if (!base::LDELRECORD()) return false;
  }
  // Reached only once the report's own record is deleted, so a refused deletion leaves the related
  // rows in place.
  reports::DeleteReportRows(tables, code);
  return true;
}

bool DuplicateInforme(reports::TInforme& informe, std::string_view code, bool from_tree) {
  const reports::DesignTables tables = reports::DesignTables::Of(informe);
  const std::string source = xb::Upper(xb::AllTrim(code));
  // Full access to the source, the one given or the one typed instead.
  const auto may_copy = [&](const std::string& from) {
    if (reports::CACCESOINFORME(tables.informes, from, true) == "2") return true;
    controls::MSGALERT(std::string(kNoCopyAccessText), std::string(" Acceso denegado"));
    return false;
  };
  if (!may_copy(source)) return false;
  // Stays empty when the source code is not found; the dialog still opens, and CopyReport judges
  // the source on accept.
  reports::ReportFields record;
  {
    // The seek moves the area to the source, so the position is kept for this block only, and
    // order 1 is set before seeking with the code key.
    xb::WorkArea& informes = xb::OpenAreaOf(tables.informes);
    const base::KeptPosition place(informes);
    xb::OrderSetFocus(informes, 1);
    if (informes.Seek(xb::Value(reports::CodeKey(source))))
      record = reports::ReadReportFields(tables.informes);
  }
  auto dialog = window::TDialog::New({.cResName = kCopyDialog});
  window::TDialog* raw = dialog.get();
  bool copied = false;
  DesignButtons buttons(raw);
  buttons.BindEnd([&] {
    HWND h = raw->hWnd;
    const reports::ReportCopy copy{
        .source = xb::Upper(xb::AllTrim(window::DialogItemText(h, kCopySource))),
        .code = xb::Upper(xb::AllTrim(window::DialogItemText(h, kCopyCode))),
        .category = xb::Upper(xb::AllTrim(window::DialogItemText(h, kCopyCategory))),
        .description = window::DialogItemText(h, kCopyDescription),
        .title = window::DialogItemText(h, kCopyTitle),
        .full_access = reports::TDictQZ::lDebug};
    if (copy.code.empty()) return;
    // The access checked at the start covers only the original source. If the dialog opened for A1
    // and B2 is typed, an existing B2 gets its own access check; an unknown B2 skips it and is
    // left to CopyReport, whose kNoSource result has its own message.
    if (copy.source != source && reports::DesignReportExists(tables.informes, copy.source) &&
        !may_copy(copy.source))
      return;
    // Only kCopied ends the dialog and makes the function return true; the other results leave it
    // open with the typed values.
    switch (reports::CopyReport(tables, copy)) {
      case reports::CopyResult::kNoSource:
        controls::MSGALERT(std::string(reports::kNoSourceReportText));
        return;
      case reports::CopyResult::kCodeUsed:
        controls::MSGALERT(std::string(reports::kDuplicateCodeText));
        return;
      case reports::CopyResult::kFailed:
        return;
      case reports::CopyResult::kCopied:
        copied = true;
        raw->End(IDOK);
    }
  });
  RunDesignDialog(*dialog, [&](HWND h) {
    window::SetDialogItemText(h, kCopySource, source);
    // A copy started from the tree has its source fixed; elsewhere another source can be typed.
    FormEnable(h, kCopySource, !from_tree);
    window::SetDialogItemText(h, kCopyCategory, reports::ReportText(record, "CATEGORIA"));
    window::SetDialogItemText(h, kCopyDescription, reports::ReportText(record, "DESCRIPC"));
    window::SetDialogItemText(h, kCopyTitle, reports::ReportText(record, "TITULO"));
  });
  return copied;
}

bool RelInforme(reports::TInforme& informe, std::string_view code) {
  const reports::DesignTables tables = reports::DesignTables::Of(informe);
  const std::optional<std::string> head = reports::FamilyHead(tables.informes, code);
  if (!head) {
    controls::MSGALERT(std::string(reports::kNoFamilyHeadText), std::string(" Atención"));
    return false;
  }
  reports::FamilyLists lists =
      reports::FamilyMembers(tables.informes, *head, reports::TDictQZ::lDebug);
  // Taken before the user moves anything, since lists.inside changes with each move; SaveFamily
  // receives both the former and the new codes.
  std::vector<std::string> former;
  for (const auto& member : lists.inside) former.push_back(member.first);
  auto dialog = window::TDialog::New({.cResName = kFamilyDialog});
  window::TDialog* raw = dialog.get();
  const auto show = [&] {
    FormSetItems(raw->hWnd, kFamilyOutside, Descriptions(lists.outside), false);
    FormSetItems(raw->hWnd, kFamilyInside, Descriptions(lists.inside), false);
  };
  const auto move = [&](std::vector<std::pair<std::string, std::string>>& from,
                        std::vector<std::pair<std::string, std::string>>& to, int list) {
    const int at = FormChosen(raw->hWnd, list, false);
    if (at < 0 || static_cast<size_t>(at) >= from.size()) return;
    // Comparing addresses tells which way the move goes: only a move out of the family can be
    // refused, and only for its head.
    if (&from == &lists.inside && xb::Upper(from[at].first) == xb::Upper(*head))
      return;  // the head stays
    // The row is copied before it is erased. With H, A, B inside and position 1 chosen, A goes to
    // the end of the outside list and H, B remain; show then refills both lists so positions match
    // again.
    to.push_back(from[at]);
    from.erase(from.begin() + at);
    show();
  };
  DesignButtons buttons(raw);
  buttons.Bind(kFamilyIn, [&] { move(lists.outside, lists.inside, kFamilyOutside); });
  buttons.Bind(kFamilyOut, [&] { move(lists.inside, lists.outside, kFamilyInside); });
  bool saved = false;
  // The dialog ends whether or not the family was saved; the outcome reaches the caller through
  // saved, which stays false on cancel.
  buttons.BindEnd([&] {
    std::vector<std::string> members;
    for (const auto& member : lists.inside) members.push_back(member.first);
    saved = reports::SaveFamily(tables.informes, *head, former, members);
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog, [&](HWND) { show(); });
  return saved;
}

bool RESTOREINF(reports::TInforme& informe) {
  if (xb::AllTrim(base::CCODUSER()) != reports::kSupervisor) {
    controls::MSGALERT(std::string(reports::kSupervisorOnlyText));
    return false;
  }
  // The restore needs the report tables reopened in this mode; lAbierto tells whether that worked.
  // Both ways out after this call run the plain Activate() to return to normal use.
  informe.Activate(false, true);
  if (!informe.lAbierto) {
    controls::MSGALERT(std::string(reports::kExclusiveInformesText), std::string(" Atención"));
    informe.Activate();
    return false;
  }
  {
    // The inner block destroys the view of the delivered copies before the report is activated
    // again.
    std::unique_ptr<reports::DefinitionView> view = reports::OpenDeliveredCopies(informe);
    if (view != nullptr) ChooseDeliveredReport(*view);
  }
  informe.Activate();
  // True means the tables could be reopened for the restore, not that a report was restored.
  return true;
}

}  // namespace reports_ui
