// What the update tells its dialog: the two meters (companies, tables), the company browse and
// the pump that lets window messages run during long loops. The dialog implements Progress; the
// engine keeps the meters' state in Meters and shows it through the Progress it was given.
#pragma once

#include <string>

namespace revision {

struct Meter {
  std::string text;
  double position = 0;
  double total = 100;
};

class Progress {
 public:
  virtual ~Progress() = default;
  // Lets pending window messages run.
  virtual void Pump() {}
  // Shows both meters as they are now.
  virtual void ShowMeters(const Meter& companies, const Meter& tables) {
    (void)companies, (void)tables;
  }
  // The company browse: refreshed after the company list changed; disabled while the run goes.
  virtual void RefreshBrowse() {}
  virtual void EnableBrowse(bool enabled) { (void)enabled; }
  // The hourglass cursor.
  virtual void Hourglass() {}
};

// The meters' state of one run and the progress they are shown on (none: nothing shown).
class Meters {
 public:
  explicit Meters(Progress* progress = nullptr) : progress_(progress) {}

  Meter companies{.text = "ACTUALIZANDO EMPRESAS"};
  Meter tables;

  void Show() const;
  void Pump() const;
  Progress& progress() const;

 private:
  Progress* progress_;
};

}  // namespace revision
