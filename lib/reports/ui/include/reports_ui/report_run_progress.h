// The progress of a report run (dialog 20167, "Espere por favor..."): modeless, with the
// information picture, the five stages "Abriendo ficheros", "Recogiendo información", "Ordenando
// informe", "Realizando cálculos" and "Generando página" each with a state picture (to do, done),
// a label for the page being generated, a meter over the rows read and a cancel button. Cancel
// or closing the dialog asks the run to stop at the next row; the report engine takes the dialog
// over for the pages (its button then breaks the printing) and ends it.
#pragma once

#include <memory>
#include <string>

#include "reports/report_run_ports.h"

namespace window {
class TDialog;
}
namespace printing {
struct QZProgressWindow;
}

namespace reports_ui {

// The state pictures of a stage: still to do, done.
inline constexpr const char* kStageToDo = "BMPNOACT";
inline constexpr const char* kStageDone = "BMPSIACT";

class RunProgress {
 public:
  RunProgress();
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // Opens the dialog (a previous one ended first) with the meter's total.
  void Begin(int rows);
  void StageDone(reports::RunStage stage);
  // One row more on the meter; waiting messages run.
  void Step();
  bool Cancelled() const { return cancelled_; }
  // The page label: "Página " and the number.
  void ShowPage(int page);
  // Ends the dialog (nothing when none is open).
  void End();

  // The dialog, its button and meter as the engine takes them; empty when none is open.
  printing::QZProgressWindow EngineWindow() const;
  window::TDialog* dialog() const;
  // Whether the stage's picture shows it done (tests).
  bool IsDone(reports::RunStage stage) const;

 private:
  struct Controls;
  std::unique_ptr<Controls> controls_;
  bool cancelled_ = false;
  int steps_ = 0;
};

}  // namespace reports_ui
