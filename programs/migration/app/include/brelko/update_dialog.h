// The update dialog: "DLGINS" (or "RINDEX" for a "VACIO" run) with the title, the two folders,
// the company list and the two meters; its start callback runs the migration after the first
// painting, and it cannot be closed while the run goes on. It is the run's view and progress
// sink while it is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "migration/progress.h"
#include "migration/run.h"

namespace window {
class TDialog;
}
namespace controls {
class TMeter;
class TWBrowse;
}

namespace brelko {

struct UpdateDialogTexts {
  std::string title;        // control 200
  std::string product;      // control 210
  std::string destination;  // control 100, as typed
  std::string origin;       // control 101, as typed or chosen
};

class UpdateDialog final : public migration::RunView, public migration::ProgressSink {
 public:
  UpdateDialog(UpdateDialogTexts texts, bool vacio, bool lBorrarDestino);
  ~UpdateDialog() override;

  // Builds the dialog and runs it modally until the run has closed it.
  void Run();
  // The update dialog being run, nullptr when none.
  static UpdateDialog* Open();

  // The dialog while it is open (OWND); nullptr before and after.
  window::TDialog* dialog() const { return dialog_.get(); }
  controls::TMeter* companies_meter() const { return companies_.get(); }
  controls::TMeter* tables_meter() const { return tables_.get(); }
  controls::TWBrowse* browse() const { return browse_.get(); }
  bool running() const { return running_; }

  // RunView
  void Disable() override;
  void Refresh() override;
  void Close() override;
  // ProgressSink: an empty text keeps the meter's text.
  void Pump() override;
  void StepTables() override;
  void SetTables(double position, double total, const std::string& text) override;
  void SetCompanies(double position, double total, const std::string& text) override;

 private:
  void Build();

  UpdateDialogTexts texts_;
  bool vacio_;
  bool lBorrarDestino_;
  bool running_ = false;
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TWBrowse> browse_;
  std::shared_ptr<controls::TMeter> companies_, tables_;
  std::vector<std::shared_ptr<void>> keep_;  // the labels, buttons and fonts of the dialog
  std::function<void()> init_;               // hides the buttons, then INICIODLG
};

}  // namespace brelko
