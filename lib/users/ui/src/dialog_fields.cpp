// The bound edit fields of the users' dialogs.
#include "dialog_fields.h"

#include <cmath>
#include <string>

#include "base/process_state.h"
#include "kit/font.h"
#include "kit/screen_metrics.h"
#include "outside_calls.h"
#include "users/colour_record.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"

namespace users_ui {

// Edit controls that report their focus to the form and run an optional check on leaving for a
// sibling field. DialogFields creates each one, keeps it alive in its vector and binds it to a
// resource id. The field holds a plain reference back, so the DialogFields object must outlive the
// controls' messages. A refused check puts the focus back by hand.
class TypedField final : public window::TControl {
 public:
  explicit TypedField(DialogFields& form) : form_(form) {}
  std::string ClassName() const override { return "TTYPEDFIELD"; }
  void Register(UINT) override {}

  window::Answer GotFocus(HWND hPrevious) override {
    form_.NoteFocus(hWnd);
    return TControl::GotFocus(hPrevious);
  }
  window::Answer KitLostFocus(HWND hNext) override {
    window::TWindow* owner = oWnd;
    // Back in the field already (a refusal of Accept put it there), or gone to a button.
    if (!bValid || !owner || owner->lValidating || !hWnd || GetFocus() == hWnd ||
        !form_.IsField(hNext)) {
      return window::Answer::Pass();
    }
    // Keeps this control alive to the end of the handler, whatever the check releases.
    const std::shared_ptr<window::TWindow> keep = shared_from_this();
    // The flag sits on the owner, so focus changes caused by the check or by SetFocus below return
    // early in every field of the dialog instead of starting another check.
    owner->lValidating = true;
    if (!lValid()) ::SetFocus(hWnd);
    owner->lValidating = false;
    return window::Answer::Number(0);
  }

 private:
  DialogFields& form_;
};

DialogFields::DialogFields() = default;
DialogFields::~DialogFields() = default;

TypedField& DialogFields::Add(std::function<bool()> check) {
  auto field = std::make_shared<TypedField>(*this);
  field->SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
  if (check) field->bValid = [check = std::move(check)](window::TWindow&) { return check(); };
  fields_.push_back(field);
  return *field;
}

window::TWindow& DialogFields::Bind(int nId, window::TDialog* dialog, std::function<bool()> check) {
  TypedField& field = Add(std::move(check));
  field.Redefine(nId, dialog);
  return field;
}

void DialogFields::BindPassword(int nId, window::TDialog* dialog, std::function<bool()> check) {
  TypedField& field = Add(std::move(check));
  field.oFont = PasswordFont();
  field.Redefine(nId, dialog);
}

std::shared_ptr<kit::TFont> PasswordFont() {
  const double points = users::NSIZE(base::NFONTHSIZE()) + 1;
  // There are 72 points to an inch, and a negative height asks Windows for character height, not
  // cell height. For example, 9 points at 96 pixels per inch give -12.
  const int height = -static_cast<int>(std::lround(points * kit::ScreenLogPixelsY() / 72.0));
  return kit::TFont::New({.cFaceName = "Tahoma", .nHeight = height});
}

bool DialogFields::IsField(HWND window) const {
  // Without this test a null handle would match a field whose own hWnd is null.
  if (!window) return false;
  for (const auto& field : fields_) {
    if (field->hWnd == window) return true;
  }
  return false;
}

void DialogFields::ShowKeyboard(HWND dialog) const {
  // The stored handle is not cleared when its window is destroyed, hence the IsWindow test before
  // using it.
  const HWND target = last_ && IsWindow(last_) ? last_ : GetFocus();
  CallIfThere("SHOWTECLADO", {HandleValue(target), HandleValue(dialog)});
}

}  // namespace users_ui
