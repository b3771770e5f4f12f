// The password rules' dialogs over their resources.
#include "users_ui/login_dialogs.h"

#include <memory>
#include <vector>

#include "base/help_service.h"
#include "dialog_fields.h"
#include "outside_calls.h"
#include "kit/message_boxes.h"
#include "stock/tbutton.h"
#include "users/password_scrambler.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/text_functions.h"

namespace users_ui {
namespace {

// The control question's dialog: the question shown (110) or typed (130), the answer typed (120).
constexpr int kQuestionLabel = 110;
constexpr int kTypedAnswer = 120;
constexpr int kTypedQuestion = 130;
constexpr int kPasswordLength = 20;
constexpr int kAnswerLength = 200;

// EM_LIMITTEXT restricts what the user types, not text set by the program, so a longer stored
// question would still be shown whole.
void Limit(HWND dialog, int id, int length) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}
void Clear(HWND dialog, int id) { SetDlgItemTextA(dialog, id, ""); }
// A control missing from the resource is skipped; SetFocus with a null handle would take the
// keyboard focus away from the dialog.
void FocusOn(HWND dialog, int id) {
  if (HWND field = GetDlgItem(dialog, id)) ::SetFocus(field);
}
void ShowItem(HWND dialog, int id, bool show) {
  if (HWND item = GetDlgItem(dialog, id)) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

// A dialog of the resource with its buttons bound; the actions get the dialog.
struct ResourceDialog {
  ResourceDialog(int resource, window::TWindow* owner, std::optional<std::string> caption = {}) {
    dialog = window::TDialog::New({.cCaption = std::move(caption),
                                   .cResName = resource,
                                   .oWnd = owner,
                                   .nHelpId = kLoginHelpId});
  }
  // Binds an action to a button of the resource and has to be called before Run. The action
  // reaches the dialog through a plain pointer, while the button object is kept in buttons for as
  // long as this struct lives.
  void Button(int id, std::function<void(window::TDialog&)> action, bool cancel = false) {
    window::TDialog* raw = dialog.get();
    buttons.push_back(stock::TButton::ReDefine(
        id, raw, {.bAction = [raw, action](stock::TButton&) { action(*raw); }, .lCancel = cancel}));
  }
  bool Run(std::function<void(HWND)> init) {
    dialog->Activate({.lCentered = true, .bInit = [init](window::TDialog& d) -> window::Answer {
                        init(d.hWnd);
                        return window::Answer::Pass();
                      }});
    // The pointer form of any_cast gives null instead of throwing when the result is not an int,
    // and that counts as not accepted. The three dialogs below ignore this answer and return what
    // their accept action stored.
    const int* result = std::any_cast<int>(&dialog->nResult);
    return result && *result == IDOK;
  }
  std::shared_ptr<window::TDialog> dialog;
  // Declared after dialog, so the buttons are released before it on destruction.
  std::vector<std::shared_ptr<stock::TButton>> buttons;
};

// The unused parameter is there to fit the action type that Button expects.
void LoginHelp(window::TDialog&) { base::HELPTOPIC(xb::Value(kLoginHelpId)); }

constexpr int kDefPassFields[] = {kOldPassword, kNewPassword, kConfirmation, kQuestion, kAnswer};

// The typed values of the password-definition form (the fields the request shows).
users::PasswordValues TypedPasswordValues(HWND dialog, const users::PasswordRequest& request) {
  using window::DialogItemText;
  // Fields the request leaves out are passed as empty text instead of being read, so the checks
  // receive the same five values in the same order for each form.
  return {request.ask_old ? DialogItemText(dialog, kOldPassword) : "",
          DialogItemText(dialog, kNewPassword), DialogItemText(dialog, kConfirmation),
          request.with_question ? DialogItemText(dialog, kQuestion) : "",
          request.with_question ? DialogItemText(dialog, kAnswer) : ""};
}

// A refused password is typed again: its field is emptied and takes the focus.
void RefusePasswordField(HWND dialog, int id) {
  // The question and the answer keep their text, so the user can correct them instead of typing
  // them again.
  if (id == kNewPassword || id == kConfirmation || id == kOldPassword) Clear(dialog, id);
  FocusOn(dialog, id);
}

}  // namespace

// Shows the form the request calls for and returns the typed values once checks.accept has no
// objection. Cancelling leaves accepted empty, which the caller sees as nullopt.
std::optional<users::PasswordValues> LoginDialogs::DefinePassword(
    const users::PasswordRequest& request, const users::PasswordChecks& checks) {
  // Two choices pick one of four resources: a touch form with the question is 20222, a standard
  // form without it 20217. The mode changes only the caption.
  const int resource = request.with_question ? (touch_ ? 20222 : 20218) : (touch_ ? 20221 : 20217);
  ResourceDialog form(resource, owner_,
                      request.mode == 1 ? "Definir nueva contraseña" : "Cambiar contraseña");
  std::optional<users::PasswordValues> accepted;
  form.Button(kAccept, [&](window::TDialog& d) {
    users::PasswordValues values = TypedPasswordValues(d.hWnd, request);
    // The value returned is the control id of the field to correct. The form stays open, and
    // accepted is filled only after this test has passed.
    if (const std::optional<int> wrong = checks.accept(values)) {
      RefusePasswordField(d.hWnd, *wrong);
      return;
    }
    accepted = std::move(values);
    d.End(IDOK);
  });
  form.Button(
      kCancel, [](window::TDialog& d) { d.End(IDCANCEL); }, true);
  form.Button(kHelp, &LoginHelp);
  // The standard form checks each field as the focus leaves it; the touch form only on accept.
  DialogFields fields;
  window::TDialog* raw = form.dialog.get();
  const bool old_shown = request.ask_old;
  for (const int id : kDefPassFields) {
    // A field the form does not show gets no binding, so no check runs for it.
    if (id == kOldPassword && !old_shown) continue;
    if ((id == kQuestion || id == kAnswer) && !request.with_question) continue;
    std::function<bool()> check;
    if (!touch_) {
      // request and checks are captured by reference, which holds because both outlive the Run
      // call below. The whole form is read, not just the field being left, so a check can compare
      // fields, such as a password with its confirmation.
      check = [raw, id, &request, &checks] {
        if (checks.leaving(TypedPasswordValues(raw->hWnd, request), id)) return true;
        if (id != kQuestion && id != kAnswer) Clear(raw->hWnd, id);
        return false;
      };
    }
    // On the touch form check is still empty at this point, so the fields are bound without a test
    // on leaving.
    if (id == kQuestion || id == kAnswer) {
      fields.Bind(id, raw, std::move(check));
    } else {
      fields.BindPassword(id, raw, std::move(check));
    }
  }
  if (touch_)
    form.Button(kKeyboard, [&fields](window::TDialog& d) { fields.ShowKeyboard(d.hWnd); });
  form.Run([&](HWND d) {
    for (int id : {kOldPassword, kNewPassword, kConfirmation}) Limit(d, id, kPasswordLength);
    if (request.with_question) {
      Limit(d, kQuestion, kAnswerLength);
      Limit(d, kAnswer, kAnswerLength);
      // Trailing padding is cut, or it would use up part of the 200 characters the field accepts.
      SetDlgItemTextA(d, kQuestion, xb::RTrim(request.question).c_str());
    }
    ShowItem(d, kOldPassword, old_shown);
    ShowItem(d, kOldPasswordLabel, old_shown);
    // The focus goes to the first password field shown, as the old password may have just been
    // hidden.
    FocusOn(d, old_shown ? kOldPassword : kNewPassword);
  });
  return accepted;
}

// Asks the question until right accepts the answer or the user cancels. A wrong answer is reported
// and the field emptied, with no limit on attempts kept here.
bool LoginDialogs::AnswerControlQuestion(const std::string& question,
                                         const std::function<bool(const std::string&)>& right) {
  // The standard resource 20219 also serves DefineControlQuestion, so each of the two hides the
  // item that belongs to the other.
  ResourceDialog form(touch_ ? 20220 : 20219, owner_, "¿Olvidó su contraseña?");
  bool answered = false;
  form.Button(kAccept, [&](window::TDialog& d) {
    if (right(window::DialogItemText(d.hWnd, kTypedAnswer))) {
      answered = true;
      d.End(IDOK);
      return;
    }
    kit::ShowBox(kit::BoxKind::Stop, "La respuesta no es correcta, vuélvalo a intentar.",
                 std::string("Acceso denegado"));
    Clear(d.hWnd, kTypedAnswer);
    FocusOn(d.hWnd, kTypedAnswer);
  });
  form.Button(
      kCancel, [](window::TDialog& d) { d.End(IDCANCEL); }, true);
  form.Button(kHelp, &LoginHelp);
  DialogFields fields;
  fields.Bind(kTypedAnswer, form.dialog.get());
  if (touch_)
    form.Button(kKeyboard, [&fields](window::TDialog& d) { fields.ShowKeyboard(d.hWnd); });
  form.Run([&](HWND d) {
    SetDlgItemTextA(d, kQuestionLabel, question.c_str());
    // The question is only shown here, in the label, so the field for typing one is hidden.
    ShowItem(d, kTypedQuestion, false);
    Limit(d, kTypedAnswer, kAnswerLength);
    FocusOn(d, kTypedAnswer);
  });
  return answered;
}

// Returns the question and answer as typed, or nullopt when the user cancels.
std::optional<std::pair<std::string, std::string>> LoginDialogs::DefineControlQuestion() {
  ResourceDialog form(touch_ ? 20223 : 20219, owner_, "Definición pregunta control");
  std::optional<std::pair<std::string, std::string>> defined;
  form.Button(kAccept, [&](window::TDialog& d) {
    std::string question = window::DialogItemText(d.hWnd, kTypedQuestion);
    std::string answer = window::DialogItemText(d.hWnd, kTypedAnswer);
    // Trimming serves the test only: an entry of blanks is refused, but outer spaces around real
    // text are returned with it.
    if (xb::AllTrim(question).empty() || xb::AllTrim(answer).empty()) {
      kit::ShowBox(kit::BoxKind::Alert, "Debe rellenar la pregunta y la respuesta",
                   std::string("Atención"));
      // With both fields blank the question takes the focus, being tested first.
      FocusOn(d.hWnd, xb::AllTrim(question).empty() ? kTypedQuestion : kTypedAnswer);
      return;
    }
    // The strings are moved out only here, after the last use of their text.
    defined.emplace(std::move(question), std::move(answer));
    d.End(IDOK);
  });
  form.Button(
      kCancel, [](window::TDialog& d) { d.End(IDCANCEL); }, true);
  form.Button(kHelp, &LoginHelp);
  DialogFields fields;
  fields.Bind(kTypedQuestion, form.dialog.get());
  fields.Bind(kTypedAnswer, form.dialog.get());
  if (touch_)
    form.Button(kKeyboard, [&fields](window::TDialog& d) { fields.ShowKeyboard(d.hWnd); });
  form.Run([&](HWND d) {
    // The reverse of AnswerControlQuestion: the label gives way to the field where the question is
    // typed.
    ShowItem(d, kQuestionLabel, false);
    ShowItem(d, kTypedQuestion, true);
    Limit(d, kTypedQuestion, kAnswerLength);
    Limit(d, kTypedAnswer, kAnswerLength);
    FocusOn(d, kTypedQuestion);
  });
  return defined;
}

}  // namespace users_ui
