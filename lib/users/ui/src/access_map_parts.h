// What the two access map dialogs share: the dialog of the user's default font with its tree
// list (the user's line style and colours, the focused row in the system's highlight colours)
// and navy title, the font, save, close and help buttons, and the selected leaf's code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/named_fields.h"
#include "users_ui/access_map_dialogs.h"

namespace controls {
class TSay;
class TWBrowse;
}  // namespace controls
namespace kit {
class TFont;
}
namespace stock {
class TButton;
}
namespace window {
class TDialog;
}

namespace users_ui {

class AccessMapDialog {
 public:
  // `with_save`: the dialog has the save button (the menu map writes at once and has none).
  AccessMapDialog(int resource, const std::string& caption, const std::string& header,
                  const std::string& title, const AccessTree& tree, bool with_save = true);
  AccessMapDialog(const AccessMapDialog&) = delete;
  AccessMapDialog& operator=(const AccessMapDialog&) = delete;
  ~AccessMapDialog();

  // Binds a button of the dialog to an action.
  void Bind(int id, std::function<void()> action);
  // The code the selected tree item carries; "" for an item that carries none.
  std::string SelectedCode() const;
  // A leaf's picture changed: the list is painted again.
  void Refresh();
  // Runs the dialog; true when it was closed by saving. The list forgets its alias afterwards.
  bool Run();

 private:
  const AccessTree& tree_;
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TWBrowse> list_;
  std::shared_ptr<kit::TFont> title_font_;
  std::shared_ptr<controls::TSay> title_;
  std::vector<std::shared_ptr<stock::TButton>> buttons_;
  bool save_ = false;
};
// Two codes or texts alike once trimmed, case ignored.
bool SameMapText(std::string_view a, std::string_view b);
// An expression of the tables (VISIBLE, PRODUCTOS): empty holds; otherwise its value must be a
// logical true.
bool MapExpressionHolds(const std::string& text);

// The caller control refreshed and given the focus when a map closes.
void BackToCaller(window::TWindow* caller);

// Whether a stop box had to refuse the Supervisor (user "00"): " Acceso denegado".
bool RefusedSupervisor(const std::string& user);

}  // namespace users_ui
