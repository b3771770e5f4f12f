// Brelko's update dialog: the shared update dialog ("DLGINS", or "RINDEX" for a "VACIO" run) as
// the migration's view and progress sink while it is open; its start callback runs the
// migration after the first painting.
#pragma once

#include <string>

#include "migration/progress.h"
#include "migration/run.h"
#include "services/update_dialog.h"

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

  window::TDialog* dialog() const { return shared_.dialog(); }
  controls::TMeter* companies_meter() const { return shared_.companies_meter(); }
  controls::TMeter* tables_meter() const { return shared_.tables_meter(); }
  controls::TWBrowse* browse() const { return shared_.browse(); }
  bool running() const { return shared_.running(); }

  // RunView
  void Disable() override { shared_.DisableBrowse(); }
  void Refresh() override { shared_.RefreshBrowse(); }
  void Close() override { shared_.Close(); }
  // ProgressSink: an empty text keeps the meter's text.
  void Pump() override { shared_.Pump(); }
  void StepTables() override { shared_.StepTables(); }
  void SetTables(double position, double total, const std::string& text) override {
    shared_.SetTables(position, total, text);
  }
  void SetCompanies(double position, double total, const std::string& text) override {
    shared_.SetCompanies(position, total, text);
  }
  void StartTables(double total, const std::string& text) override;
  void EndTables() override;

 private:
  services::UpdateDialog shared_;
};

}  // namespace brelko
