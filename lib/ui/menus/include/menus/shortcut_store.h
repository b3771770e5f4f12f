// What the shortcut bar asks of the main window's per-user shortcut list: the list, showing or
// hiding one, the delivered order, reloading in a new order, and reopening a closed desktop. The
// production link has no shortcuts and does nothing until the main-window desktop installs its
// own with kit::Seam<ShortcutStore>::Install.
#pragma once

#include <string>
#include <vector>

#include "kit/seam.h"

namespace menus {

class TOutlookBar;

struct Shortcut {
  std::string cCaption;
  bool lVisible = true;
  std::string cBitmap;
  bool operator==(const Shortcut&) const = default;
};

class ShortcutStore {
 public:
  virtual ~ShortcutStore() = default;
  // The user's shortcuts in their order.
  virtual std::vector<Shortcut> AGetMenuAccesos() { return {}; }
  // Shows (lVisible) or hides the shortcut of that caption.
  virtual void HideShowAcceso(const std::string& /*cCaption*/, bool /*lVisible*/) {}
  // The shortcuts in the order the installation delivered.
  virtual std::vector<Shortcut> GetOriginalOrden() { return {}; }
  // Reloads the shortcuts in that order and visibility.
  virtual void LoadAccesos(const std::vector<Shortcut>& /*aOrder*/) {}
  // A main-window desktop whose window was closed opens again.
  virtual void ReopenDesktop() {}
  // The main window's shortcut bar; nullptr without one.
  virtual TOutlookBar* OAccesos() { return nullptr; }
  static ShortcutStore& Production();
};

}  // namespace menus
