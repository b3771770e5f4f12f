/*
 * Lets a browse switch its owner's button bar off and on: InstallBarLinks registers one link
 * object in the ButtonBarLink seam, and both of its calls end in SetBarEnabled, which sets the bar
 * window, has its controls repainted and then treats the combo box.
 */
#include "menus/bar_links.h"

#include "controls/browse_links.h"
#include "menus/tbar.h"

namespace menus {
namespace {

// Disables or enables the owner's button bar with a browse: the bar, its controls repainted, its
// combo box.
class TBarButtonBarLink final : public controls::ButtonBarLink {
 public:
  void DisableBar(window::TWindow& owner) override { SetBarEnabled(owner, false); }
  void EnableBar(window::TWindow& owner) override { SetBarEnabled(owner, true); }

 private:
  static void SetBarEnabled(window::TWindow& owner, bool lOn) {
    if (!owner.oBar) return;
    window::TWindow* bar = owner.oBar->Window();
    if (!bar || !bar->hWnd) return;
    EnableWindow(bar->hWnd, lOn ? TRUE : FALSE);
    for (const auto& ctrl : bar->aControls) {
      if (ctrl->hWnd) InvalidateRect(ctrl->hWnd, nullptr, FALSE);
    }
    // Disabling a parent window leaves the enabled state of its children as it was, so the combo
    // box is switched by a call of its own.
    if (auto* tbar = dynamic_cast<TBar*>(bar); tbar && tbar->oCombo && tbar->oCombo->hWnd) {
      EnableWindow(tbar->oCombo->hWnd, lOn ? TRUE : FALSE);
      InvalidateRect(tbar->oCombo->hWnd, nullptr, FALSE);
    }
    if (lOn) InvalidateRect(bar->hWnd, nullptr, FALSE);
  }
};

}  // namespace

void InstallBarLinks() {
  static TBarButtonBarLink link;
  kit::Seam<controls::ButtonBarLink>::Install(&link);
}

}  // namespace menus
