// TDTReport: the plain listing (the browses' print option, the dictionary browses, the direct
// lists). The kit's report base with the system's devices: a direct printer, a recording printer
// for the preview, a text file; progress dialogs 20100 (screen) and 20102 (printer) with a cancel
// button and the page number; "Listado QZ" when no name is given.
#pragma once

#include <memory>
#include <string>

#include "kit/report.h"
#include "printing/printer.h"

namespace window {
class TDialog;
}

namespace printing {

struct ListReportArgs : kit::ReportArgs {
  std::string cRptFile;
  std::string cResName;
  bool lPrinter = false;
  bool lScreen = false;
  std::string cFile;                      // a text file (TQZRFile) when neither printer nor screen
  std::shared_ptr<kit::Printer> oDevice;  // given: its recording flag decides screen or printer
  std::string cName;
};

// The device a listing or report prints on, in the order of the arguments; screen is true when
// the pages are recorded.
struct ReportDevice {
  std::shared_ptr<kit::Printer> oDevice;
  bool lScreen = false;
};
ReportDevice ChooseReportDevice(const std::shared_ptr<kit::Printer>& oDevice, bool lPrinter,
                                bool lScreen, const std::string& cFile, const std::string& cName);

class TDTReport : public kit::TReport {
 public:
  explicit TDTReport(const ListReportArgs& args);
  TDTReport(const ListReportArgs& args, ReportDevice device);

  // The closures not set yet; layout (landscape once); the progress dialog running the pages;
  // for the screen the preview closure afterwards.
  void Activate(const kit::ReportClosures& closures = {}) override;

  std::shared_ptr<window::TDialog> oDlg;
  // The dialog's resources; a test may run the pages without it.
  bool lProgressDialog = true;
};

// The production preview closure: a recording printer's pages in the preview, HTML pages to
// their destination; others nothing.
void ReportPreview(kit::Printer& oDevice, kit::TReport& oReport);

// Installs the browse's print option (its plain listing to the preview) for the process.
void InstallBrowseReport();

}  // namespace printing
