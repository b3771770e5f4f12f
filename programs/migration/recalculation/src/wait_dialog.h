// The wait dialog "ESPERAR" of a recalculation: its controls over the resource dialog, and the
// meter the walks show their progress in.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "type_walk.h"

namespace window {
class TDialog;
}
namespace controls {
class TMeter;
}

namespace migration::recalculation {

// The controls of "ESPERAR": bitmap 600 "BMP_INFORMACION", labels 110 "Recalculando totales" and
// 130 "de documentos", meter 150 (total 100, no text, the system's colours). They stay while the
// object lives.
class WaitDialogControls {
 public:
  explicit WaitDialogControls(window::TDialog* dialog);
  controls::TMeter* meter() const { return meter_.get(); }

 private:
  std::shared_ptr<controls::TMeter> meter_;
  std::vector<std::shared_ptr<void>> keep_;
};

// A walk's meter in a dialog's TMeter (either may be nullptr): the text, total and position,
// then the waiting messages run (positions at most every 20 ms); Show makes a hidden dialog
// visible.
class DialogMeter : public WalkMeter {
 public:
  DialogMeter(controls::TMeter* meter, window::TDialog* dialog) : meter_(meter), dialog_(dialog) {}
  void Set(double position, double total, const std::string& text) override;
  void Show() override;

 private:
  using Clock = std::chrono::steady_clock;
  controls::TMeter* meter_;
  window::TDialog* dialog_;
  Clock::time_point last_shown_{};
};

// Paints a shown dialog whole at once, its controls with it, so that no picture of it shows
// without its picture and texts while the work starts.
void PaintWhole(window::TDialog* dialog);

}  // namespace migration::recalculation
