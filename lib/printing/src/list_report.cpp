// The plain listing on the system's devices, its progress dialogs and the browse's print option.
#include "printing/list_report.h"

#include "controls/browse_links.h"
#include "kit/message_loop.h"
#include "kit/seam.h"
#include "printing/preview.h"
#include "printing/qz_report.h"
#include "printing/text_file_printer.h"
#include "printing/web_printer.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"

namespace printing {

namespace {

// Dialog resources for the two progress dialogs, and the id of the control in either of them that
// receives the page text.
constexpr int kListProgressScreen = 20100;
constexpr int kListProgressPrinter = 20102;
constexpr int kListProgressPage = 101;

std::shared_ptr<kit::Printer> ListReportDirectPrinter(const std::string& cName) {
  return std::make_shared<TPrinter>(
      PrinterOptions{.cDocument = cName.empty() ? "Listado QZ" : cName});
}

}  // namespace

// Settles the device in a fixed order: a device already given wins over every flag, then the
// printer, the screen, and last the file. With both lPrinter and lScreen set the listing goes to
// paper, and with nothing set it does too. The second value becomes the report's lScreen, so a
// given device counts as screen output when it says it is recording.
ReportDevice ChooseReportDevice(const std::shared_ptr<kit::Printer>& oDevice, bool lPrinter,
                                bool lScreen, const std::string& cFile, const std::string& cName) {
  if (oDevice) return {oDevice, oDevice->IsRecording()};
  if (lPrinter) return {ListReportDirectPrinter(cName), false};
  if (lScreen) {
    return {std::make_shared<TPrinter>(PrinterOptions{
                .cDocument = cName.empty() ? "Listado QZ" : cName, .lPreview = true}),
            true};
  }
  if (!cFile.empty()) return {std::make_shared<TQZRFile>(cFile), false};
  return {ListReportDirectPrinter(cName), false};
}

// Delegates so that the device is chosen once and the base receives the device and its screen flag
// from the same choice.
TDTReport::TDTReport(const ListReportArgs& args)
    : TDTReport(args, ChooseReportDevice(args.oDevice, args.lPrinter, args.lScreen, args.cFile,
                                         args.cName)) {}

TDTReport::TDTReport(const ListReportArgs& args, ReportDevice device)
    : kit::TReport(args, device.oDevice, device.lScreen, args.cName) {
  // The base was handed the caller's name, which may be empty; the progress dialog uses cName as
  // its caption, so the default is filled in here.
  if (cName.empty()) cName = "Listado QZ";
  bPreview = ReportPreview;
}

void TDTReport::Activate(const kit::ReportClosures& given) {
  if (!lProgressDialog) {
    kit::TReport::Activate(given);
    return;
  }
  // The base runs Play inside the dialog: its first paint starts the pages.
  auto dialog = window::TDialog::New(
      {.cCaption = cName, .cResName = lScreen ? kListProgressScreen : kListProgressPrinter});
  // The report shares the dialog so that the cancel button and the progress callback can reach it
  // while the pages run.
  oDlg = dialog;
  std::shared_ptr<stock::TButton> cancel =
      stock::TButton::ReDefine(IDCANCEL, dialog.get(), {.bAction = [this](stock::TButton&) {
                                 // The flag goes up before the dialog is closed, so the report is
                                 // already marked as broken off when End takes effect.
                                 lBreak = true;
                                 if (oDlg) oDlg->End(IDCANCEL);
                               }});
  int shown_page = 0;
  // Holds a reference to the local shown_page, so it must not outlive this call. The text is
  // written only when the page number has changed, while messages are pumped on every call;
  // without that pumping a click on Cancel would not be handled during the run.
  bProgress = [this, &shown_page] {
    if (oDlg && oDlg->hWnd && nPage != shown_page) {
      shown_page = nPage;
      SetDlgItemTextA(oDlg->hWnd, kListProgressPage, ("Página: " + std::to_string(nPage)).c_str());
    }
    kit::SYSREFRESH();
  };
  // Taken out of the report before the base runs, so that the preview opens from here after the
  // dialog has gone, not from within it.
  auto preview = std::move(bPreview);
  bool played = false;
  dialog->bStart = [&] {
    if (lNoCancel && cancel) cancel->Disable();
    // Set before the run, not after it, because it records that the dialog came up; a cancelled
    // listing still counts as played.
    played = true;
    kit::TReport::Activate(given);
    // Cancel may have closed the dialog already, hence the test for a live window.
    if (oDlg && oDlg->hWnd) oDlg->End(IDOK);
  };
  dialog->Activate({.lCentered = true});
  oDlg.reset();
  // Cleared before shown_page goes out of scope.
  bProgress = nullptr;
  if (!played) {
    // The dialog did not run (no resources): the report ends without output.
    lBreak = true;
    if (!lCreated || !lStable) kit::TReport::End();
  }
  if (played && lScreen && lCreated && lStable && preview) preview(*oDevice, *this);
}

void ReportPreview(kit::Printer& oDevice, kit::TReport& oReport) {
  // HTML pages: written where the user says, the work removed.
  if (auto* pages = dynamic_cast<TQZWebPr*>(&oDevice)) {
    FinishHtmlReport(*pages, oReport.lIsNarrow);
    return;
  }
  auto* printer = dynamic_cast<TPrinter*>(&oDevice);
  if (printer == nullptr || !printer->lMeta) return;
  // A non-modal preview outlives the report: it keeps the device until it has ended it.
  static std::vector<std::shared_ptr<kit::Printer>> kept;
  // Devices whose hDC is gone have been ended by their preview, so they are dropped the next time
  // a report is previewed.
  std::erase_if(kept, [](const std::shared_ptr<kit::Printer>& device) {
    auto* held = dynamic_cast<TPrinter*>(device.get());
    return held == nullptr || held->hDC == nullptr;
  });
  // Only the report's own device can be kept, since only then is there a shared pointer to hold it
  // by.
  if (oReport.oDevice.get() == &oDevice) kept.push_back(oReport.oDevice);
  // The engine's dialog hides while a modal preview runs.
  auto* engine = dynamic_cast<TQZReport*>(&oReport);
  // A report that is not a TQZReport passes no window, and the preview then has none to hide or
  // restore.
  QZ_RPREVIEW(*printer, engine ? engine->oDlg : nullptr);
}

namespace {

// Turns a browse's print request into a TDTReport: texts and columns are copied into closures, and
// the browse's own skip and while blocks drive the rows.
class ListReportBrowseLink final : public controls::ReportLink {
 public:
  bool Run(const controls::BrowseReport& report) override {
    ListReportArgs args;
    args.aTitle = {[title = report.cTitle] { return title; }};
    args.aHead = {[head = report.cHeaderLine] { return head; }};
    args.lScreen = report.lPreview;
    args.lPrinter = !report.lPreview;
    args.cName = report.cName;
    auto listing = std::make_shared<TDTReport>(args);
    if (!listing->lCreated) return false;
    // The footer belongs to the listing, so its closure takes a plain pointer; a shared one would
    // make the listing own itself and it would never be freed.
    TDTReport* raw = listing.get();
    listing->oFooter = std::make_unique<kit::TRLine>(
        std::vector<kit::ReportText>{[raw, footer = report.cFooterText] {
          std::string page = std::to_string(raw->nPage);
          // Pads the number to ten places on the left: page 12 gets eight spaces before it.
          if (page.size() < 10) page.insert(0, 10 - page.size(), ' ');
          return footer + page;
        }},
        kit::RPT_LEFT);
    for (const controls::ReportColumn& column : report.aColumns) {
      listing->AddColumn(
          {.aTitle = {[h = column.cHeader] { return h; }},
           .aData = {[text = column.bText] { return xb::Value(text ? text() : ""); }},
           .nSize = column.nWidth});
    }
    // One row counter shared by both closures: the while block sees 0 before the first row and 1
    // after the first skip.
    auto printed = std::make_shared<int64_t>(0);
    if (report.bGoTop) report.bGoTop();
    kit::ReportClosures closures;
    // Without a while block of the browse's own this condition stays true.
    closures.bWhile = [printed, bWhile = report.bWhile] { return !bWhile || bWhile(*printed); };
    closures.bSkip = [printed, bSkip = report.bSkip] {
      ++*printed;
      if (bSkip) bSkip();
    };
    listing->Activate(closures);
    return listing->lStable;
  }
};

}  // namespace

void InstallBrowseReport() {
  // Static because its address is handed to the seam, which may use it long after this function
  // returns.
  static ListReportBrowseLink link;
  kit::Seam<controls::ReportLink>::Install(&link);
}

}  // namespace printing
