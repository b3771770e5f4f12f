/*
 * Connects the menu module to the rest of the program at start-up. It installs the edit controls'
 * context menu, the clean-up of the shared bitmaps, the bar links, the persistence classes and the
 * working date dialog.
 */
#include "menus/menus_start.h"

#include <optional>

#include "kit/seam.h"
#include "menus/bar_links.h"
#include "menus/button_images.h"
#include "menus/menu_builder.h"
#include "menus/menu_paint.h"
#include "menus/menu_persistence.h"
#include "menus/working_date_dialog.h"
#include "window/edit_menu.h"
#include "window/tdialog.h"
#include "window/window_table.h"

namespace menus {
namespace {

// The edit controls' context menu, built with the builder and shown with TMenu::Activate.
class BuiltEditPopup final : public window::EditPopupMenu {
 public:
  std::optional<window::EditCommand> Open(
      HWND hOwner, int nRow, int nCol, const std::vector<window::EditMenuItem>& aItems) override {
    const auto owner = window::OWNDFROMHWND(hOwner);
    if (!owner) return std::nullopt;
    std::optional<window::EditCommand> chosen;
    MENUBEGIN(true);
    for (const auto& entry : aItems) {
      if (entry.IsSeparator()) {
        // An entry without arguments serves as the separator.
        MENUADDITEM();
        continue;
      }
      MenuItemArgs args{.cPrompt = entry.cPrompt, .lActive = entry.lEnabled};
      if (entry.nCommand) {
        // Captures chosen by reference, so the action must run before Open returns; the result is
        // read right after Activate.
        args.bAction = [&chosen, command = *entry.nCommand](TMenuItem&) { chosen = command; };
      }
      MENUADDITEM(args);
    }
    // The returned pointer keeps the menu alive until Activate is done.
    MENUEND()->Activate(nRow, nCol, owner.get());
    return chosen;
  }
};

}  // namespace

void InstallMenus() {
  static bool installed = false;
  // Later calls do nothing, so no clean-up handler is registered twice.
  if (installed) return;
  installed = true;
  static BuiltEditPopup popup;
  kit::Seam<window::EditPopupMenu>::Install(&popup);
  window::OnXResAllFree(DELBMPMNU);
  window::OnXResAllFree(DELBMPBTN);
  InstallBarLinks();
  RegisterMenuClassesForPersistence();
  InstallWorkingDateDialog();
}

}  // namespace menus
