// The update dialog both update programs show: "DLGINS" (or a copy of it) with the title, the
// product name, the two installations, the company list with its done/pending column, five
// buttons hidden when it opens, and the companies and tables meters. Its start callback runs the
// program's work once after the first painting, and it cannot be closed while that work runs.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace window {
class TDialog;
}
namespace controls {
class TMeter;
class TWBrowse;
}  // namespace controls

namespace services {

struct UpdateDialogSpec {
  std::string resource = "DLGINS";
  std::string title;        // control 200
  std::string product;      // control 210
  std::string destination;  // control 100
  std::string origin;       // control 101
  std::vector<int> hidden;  // controls hidden when the dialog opens, besides the five buttons
  std::string company_alias = "Empresa";
  // The company list's bitmap column: true shows "BMPSIACT" (done), false "BMPNOACT".
  std::function<bool(const std::string& code)> company_done;
  std::function<void()> on_init;   // when the dialog opens (after the buttons are hidden)
  std::function<void()> on_start;  // once, after the first painting: the program's work
  // When the user or the program asks to close, once the work is over: true lets it close.
  std::function<bool()> on_close;
};

class UpdateDialog {
 public:
  explicit UpdateDialog(UpdateDialogSpec spec);
  ~UpdateDialog();
  UpdateDialog(const UpdateDialog&) = delete;
  UpdateDialog& operator=(const UpdateDialog&) = delete;

  // Builds the dialog and runs it modally until it is closed.
  void Run();
  // The dialog being run, nullptr when none.
  static UpdateDialog* Open();
  // The dialog's window handle as a number (the programs' OWND), NIL-like 0 when none is open.
  static intptr_t OpenWindowHandle();

  // Ends the work: the dialog closes (through on_close).
  void Close();
  bool running() const { return running_; }

  void DisableBrowse();
  void EnableBrowse();
  // Repaints the list with the company list's current record in view on its own row.
  void RefreshBrowse();
  void GoTopBrowse();
  // The meters: an empty text keeps the meter's text.
  void SetTables(double position, double total, const std::string& text);
  void StepTables();  // one more table, with the hourglass
  void SetCompanies(double position, double total, const std::string& text);
  // Both meters at their end (the work is over), before the closing box.
  void EndMeters();
  void Pump();  // lets pending window messages run

  window::TDialog* dialog() const { return dialog_.get(); }
  controls::TMeter* companies_meter() const { return companies_.get(); }
  controls::TMeter* tables_meter() const { return tables_.get(); }
  controls::TWBrowse* browse() const { return browse_.get(); }

 private:
  void Build();

  UpdateDialogSpec spec_;
  bool running_ = false;
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TWBrowse> browse_;
  std::shared_ptr<controls::TMeter> companies_, tables_;
  std::vector<std::shared_ptr<void>> keep_;  // the labels, buttons and fonts of the dialog
  std::function<void()> init_;
};

}  // namespace services
