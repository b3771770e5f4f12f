// The edit fields of the users' resource dialogs bound as controls. Each notes itself as the
// form's last field when it takes the focus, so that the on-screen keyboard goes to the field the
// user was typing in also after its button took the focus; a field may carry a check that runs
// when the focus leaves it for another field of the form (a refusal keeps the focus in it).
// Leaving for a button checks nothing: the form's Accept runs every check itself.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class TFont;
}
namespace window {
class TDialog;
class TWindow;
}  // namespace window

namespace users_ui {

class TypedField;

// The password fields' font: "Tahoma" one point larger than the default dialog font.
std::shared_ptr<kit::TFont> PasswordFont();

class DialogFields {
 public:
  DialogFields();
  ~DialogFields();
  DialogFields(const DialogFields&) = delete;
  DialogFields& operator=(const DialogFields&) = delete;

  // Binds the edit nId of the dialog's resource (before the dialog is activated); `check` runs
  // when the focus leaves the field for another bound one. The field's object (its keys may be
  // hooked).
  window::TWindow& Bind(int nId, window::TDialog* dialog, std::function<bool()> check = {});
  // Binds a password field: as Bind, shown in the password font.
  void BindPassword(int nId, window::TDialog* dialog, std::function<bool()> check = {});
  // Whether the window is one of the bound fields.
  bool IsField(HWND window) const;
  // The field the user typed in last (nullptr before any took the focus).
  HWND LastField() const { return last_; }
  void NoteFocus(HWND field) { last_ = field; }
  // SHOWTECLADO (by name) for the last field, or the focused window when none was focused yet.
  void ShowKeyboard(HWND dialog) const;

 private:
  // A new field object with the check, kept by the form.
  TypedField& Add(std::function<bool()> check);

  std::vector<std::shared_ptr<TypedField>> fields_;
  HWND last_ = nullptr;
};

}  // namespace users_ui
