// The exit question, the backup-copies dialog and the closing hook.
#include "users_ui/exit_dialogs.h"

#include <windows.h>

#include <memory>
#include <span>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "outside_calls.h"
#include "kit/processes.h"
#include "stock/tbutton.h"
#include "stock/tcheckbox.h"
#include "users/login_state.h"
#include "users/logout.h"
#include "window/tdialog.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace users_ui {
namespace {

// Asks whether to end the program, offers the backup-copies choice and acts on that choice at
// closing. LTERMINAR leads to DLGCOPIAS after a yes, which stores the answer through
// users::CopiesRequested. CIERRE reads it later to decide whether to start the copies program, so
// the dialog has to come before the closing hook. RegisterExitFunctions makes the functions
// callable by name.
constexpr int kExitHelpId = 999001002;
constexpr int kExitText = 90;
constexpr int kYes = 552;
constexpr int kNo = 553;
constexpr int kNoCopiesCheck = 102;
constexpr int kMakeCopies = 550;
constexpr int kNoCopies = 560;
constexpr const char* kCopiesProgram = "DunveskW.exe";

// Calls a method of an object value; nothing for any other value.
void CallMethod(const xb::Value& target, std::string_view method) {
  if (target.IsObject() && target.AsObject()) target.AsObject()->CallMethod(method, {});
}

}  // namespace

bool LTERMINAR(bool ask) {
  bool yes = true;
  if (ask) {
    // Both resources need the same control ids, as the bindings below do not depend on which one
    // was chosen.
    auto dialog = window::TDialog::New(
        {.cResName = users::LISTACTIL() ? 20075 : 20074, .nHelpId = kExitHelpId});
    window::TDialog* raw = dialog.get();
    auto yes_button = stock::TButton::ReDefine(
        kYes, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDOK); }});
    auto no_button = stock::TButton::ReDefine(
        kNo, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true});
    dialog->Activate({.lCentered = true, .bInit = [](window::TDialog& d) -> window::Answer {
                        SetDlgItemTextA(d.hWnd, kExitText, " ¿ Desea finalizar la ejecución ? ");
                        ShowProductLogo(d.hWnd, 600);
                        return window::Answer::Pass();
                      }});
    // The pointer form of any_cast gives null when the result holds no int, so a dialog that ends
    // without one counts as a no.
    const int* result = std::any_cast<int>(&dialog->nResult);
    yes = result && *result == IDOK;
    if (yes) {
      CallIfThere("CERRARTODASWND");
      // Reached only through a confirmed question: LTERMINAR(false) returns true without closing
      // the windows or offering copies.
      if (users::LMOSTRARCOPIAS() && users::MOSTRARDLGCOPIAS()) DLGCOPIAS();
    }
  }
  if (yes) CallIfThere("TRAZMEN_GLOBAL_LOGOUT");
  return yes;
}

void DLGCOPIAS() {
  xb::Value no_copies(users::StoredNoCopies().value_or(false));
  auto dialog = window::TDialog::New({.cResName = 20300});
  window::TDialog* raw = dialog.get();
  // One function serves as getter and setter: called with a value it stores it, and in both cases
  // it returns the current one. It refers to a local, so the dialog must be closed before
  // DLGCOPIAS returns.
  auto check = stock::TCheckBox::ReDefine(
      kNoCopiesCheck,
      [&no_copies](std::optional<xb::Value> v) {
        if (v) no_copies = *v;
        return no_copies;
      },
      raw);
  // Both buttons store their choice and pass on the check box state before ending the dialog.
  // Closing it any other way does neither.
  auto finish = [raw, &no_copies](bool copies) {
    users::CopiesRequested(copies);
    users::CHEQUEAFILES(no_copies.IsTrue());
    raw->End(IDOK);
  };
  auto make = stock::TButton::ReDefine(kMakeCopies, raw,
                                       {.bAction = [&](stock::TButton&) { finish(true); }});
  auto none = stock::TButton::ReDefine(kNoCopies, raw,
                                       {.bAction = [&](stock::TButton&) { finish(false); }});
  dialog->Activate({.lCentered = true});
}

bool CIERRE() {
  CallMethod(CallIfThere("IMPRESORA"), "End");
  if (!users::CopiesRequested()) return false;
  const std::string program = base::CPATHEXE() + kCopiesProgram;
  if (!xb::FileExists(program)) return false;
  // The quotes keep a path with spaces in one piece. The program name is appended directly, so
  // CPATHEXE must end with a separator. For process 1234 the command ends in /PROC=1234.
  const std::string command = "\"" + program + "\" /PROC=" + std::to_string(GetCurrentProcessId());
  return kit::Seam<kit::ProcessLauncher>::Get().Start(command, SW_SHOWNORMAL, 0);
}

void TERMINAR() { CallMethod(base::OWND(), "End"); }

void RegisterExitFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LTERMINAR", [](std::span<const xb::Value> args) {
    // A missing or non-logical first argument counts as true, so only an explicit false skips the
    // question.
    return xb::Value(LTERMINAR(args.empty() || !args[0].IsLogical() || args[0].AsLogical()));
  });
  registry.Register("DLGCOPIAS", [](std::span<const xb::Value>) {
    DLGCOPIAS();
    return xb::Value();
  });
  registry.Add("CIERRE", &CIERRE);
  registry.Register("TERMINAR", [](std::span<const xb::Value>) {
    TERMINAR();
    return xb::Value();
  });
}

}  // namespace users_ui
