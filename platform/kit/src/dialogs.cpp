/*
 * Runs modal and modeless Windows dialogs whose messages are handled by an EventTarget object. A
 * creation function passes the address of a Creation to WM_INITDIALOG, where DialogEvent stores a
 * heap-allocated Binding in DWLP_USER. Later messages reach the object through that binding, and
 * ToDialogResult turns its Answer into what Windows expects. WM_NCDESTROY is the last message: the
 * binding is released after it. An error pending from a handler is thrown again once the Windows
 * call has returned.
 */
#include "kit/dialogs.h"

#include <cstring>
#include <vector>

#include "kit/messages.h"
#include "kit/modeless_dialogs.h"
#include "kit/procedure_guard.h"
#include "kit/timers.h"

namespace kit {
namespace {

// What DWLP_USER of a kit dialog holds from WM_INITDIALOG to WM_NCDESTROY.
struct Binding {
  // This reference keeps the object alive as long as the window, even if the creator drops its
  // own.
  std::shared_ptr<EventTarget> target;
  bool modal = false;
};

// What the creation call hands to WM_INITDIALOG.
struct Creation {
  std::shared_ptr<EventTarget> target;
  bool modal = false;
};

// Null before WM_INITDIALOG, after ReleaseDialog and for a dialog created without an object.
Binding* BindingOf(HWND hDlg) {
  return reinterpret_cast<Binding*>(GetWindowLongPtrA(hDlg, DWLP_USER));
}

// Messages whose result Windows takes straight from the dialog procedure.
bool ResultIsReturned(UINT nMsg) {
  return IsColourMessage(nMsg) || nMsg == WM_COMPAREITEM || nMsg == WM_VKEYTOITEM ||
         nMsg == WM_CHARTOITEM || nMsg == WM_QUERYDRAGICON || nMsg == WM_INITDIALOG;
}

// For most messages a dialog procedure returns just handled or not, and the real result goes
// through DWLP_MSGRESULT. A Number of 0 therefore still returns TRUE, except for the messages in
// ResultIsReturned, where the number itself is returned, such as the brush for a colour message.
INT_PTR ToDialogResult(HWND hDlg, UINT nMsg, const Answer& answer) {
  switch (answer.kind()) {
    case Answer::Kind::Number:
      if (ResultIsReturned(nMsg)) return answer.number();
      SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, answer.number());
      return TRUE;
    case Answer::Kind::Logical:
      return answer.logical() ? TRUE : FALSE;
    case Answer::Kind::Pass:
      break;
  }
  // Passing WM_INITDIALOG on means the default: Windows sets the focus to the first control.
  return nMsg == WM_INITDIALOG ? TRUE : FALSE;
}

// A number travels inside the pointer itself. For a text the pointer is into name, which must
// outlive its use.
const char* ResourceId(const ResourceName& name) {
  if (const int* id = std::get_if<int>(&name)) return MAKEINTRESOURCEA(*id);
  return std::get<std::string>(name).c_str();
}

HINSTANCE ProgramOr(HINSTANCE instance) { return instance ? instance : GETRESOURCES(); }

// The template copied to DWORD-aligned memory, as Windows requires.
class AlignedTemplate {
 public:
  // The size is rounded up to whole DWORDs: 30 bytes take (30 + 3) / 4 = 8 words, and the last two
  // bytes stay zero.
  explicit AlignedTemplate(const DialogTemplate& dialogTemplate)
      : words_((dialogTemplate.size() + sizeof(DWORD) - 1) / sizeof(DWORD), 0) {
    std::memcpy(words_.data(), dialogTemplate.data(), dialogTemplate.size());
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<DWORD> words_;
};

LPARAM CreationParameter(Creation& creation) { return reinterpret_cast<LPARAM>(&creation); }

INT_PTR DialogEvent(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_INITDIALOG) {
    const auto* given = reinterpret_cast<const Creation*>(nLParam);
    // A dialog without an object gets no binding, so its later messages return FALSE and Windows
    // handles them.
    if (!given || !given->target) return TRUE;
    // The Creation is a local of the creating function, which a modeless dialog outlives, so the
    // binding holds its own reference.
    auto* binding = new Binding{given->target, given->modal};
    SetWindowLongPtrA(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(binding));
    // Copied because the handler may destroy the dialog, which deletes the binding during the
    // call. The handler gets the window in nLParam instead of the Creation's address.
    const std::shared_ptr<EventTarget> target = binding->target;
    return ToDialogResult(
        hDlg, nMsg, target->HandleEvent(WM_INITDIALOG, nWParam, reinterpret_cast<LPARAM>(hDlg)));
  }
  Binding* binding = BindingOf(hDlg);
  if (!binding) return FALSE;  // before WM_INITDIALOG
  // The copy keeps the object alive even when its handler ends the dialog.
  const std::shared_ptr<EventTarget> target = binding->target;
  const Answer answer = target->HandleEvent(ToKitMessage(nMsg), nWParam, nLParam);
  return ToDialogResult(hDlg, nMsg, answer);
}

// The end of a dialog's life: its binding, timers and modeless registration go with it.
void ReleaseDialog(HWND hDlg) {
  Binding* binding = BindingOf(hDlg);
  if (!binding) return;
  // Cleared before the delete, which may run the object's destructor: a message sent from there
  // then finds no binding.
  SetWindowLongPtrA(hDlg, DWLP_USER, 0);
  delete binding;
  StopTimers(hDlg);
  DEREGDIALOG(hDlg);
}

// A modal dialog whose handler failed with nobody to take the error ends, so that DIALOGBOX
// can throw the error in its caller.
void EndAfterPendingError(HWND hDlg) {
  const Binding* binding = BindingOf(hDlg);
  // EndDialog is for modal dialogs; a modeless one stays open.
  if (binding && binding->modal) EndDialog(hDlg, -1);
}

}  // namespace

// Null asks for the module of the process's executable, even when the calling code is in a DLL.
HINSTANCE GETRESOURCES() { return GetModuleHandleA(nullptr); }

INT_PTR CALLBACK KitDialogProc(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  const INT_PTR result = GuardProcedure<INT_PTR>(
      nMsg == WM_INITDIALOG ? TRUE : FALSE,
      [&] { return DialogEvent(hDlg, nMsg, nWParam, nLParam); },
      [hDlg] { EndAfterPendingError(hDlg); });
  // Released after the event, so that the object still receives WM_NCDESTROY.
  if (nMsg == WM_NCDESTROY) ReleaseDialog(hDlg);
  return result;
}

std::shared_ptr<EventTarget> DialogObject(HWND hDlg) {
  // DWLP_USER holds a Binding in kit dialogs alone, so the dialog procedure is compared before the
  // value is read as one.
  if (!IsWindow(hDlg) ||
      reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC)) != KitDialogProc) {
    return nullptr;
  }
  const Binding* binding = BindingOf(hDlg);
  return binding ? binding->target : nullptr;
}

INT_PTR DIALOGBOX(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
                  std::shared_ptr<EventTarget> dialog) {
  // WM_INITDIALOG arrives before the Windows call below returns, so a local is enough.
  Creation creation{std::move(dialog), true};
  const INT_PTR result = DialogBoxParamA(ProgramOr(hResources), ResourceId(name), hOwner,
                                         KitDialogProc, CreationParameter(creation));
  // Thrown here because a C++ exception must not pass through the Windows code that calls the
  // dialog procedure.
  RethrowPendingError();
  return result;
}

INT_PTR DIALOGBOXINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                          std::shared_ptr<EventTarget> dialog) {
  Creation creation{std::move(dialog), true};
  // The temporary AlignedTemplate lives to the end of this statement, and so for as long as the
  // dialog is open.
  const INT_PTR result =
      DialogBoxIndirectParamA(ProgramOr(hInstance), AlignedTemplate(dialogTemplate).get(), hOwner,
                              KitDialogProc, CreationParameter(creation));
  RethrowPendingError();
  return result;
}

HWND CREATEDLG(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
               std::shared_ptr<EventTarget> dialog) {
  Creation creation{std::move(dialog), false};
  const HWND hDlg = CreateDialogParamA(ProgramOr(hResources), ResourceId(name), hOwner,
                                       KitDialogProc, CreationParameter(creation));
  RethrowPendingError();
  return hDlg;
}

HWND CREATEDLGINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                       std::shared_ptr<EventTarget> dialog) {
  Creation creation{std::move(dialog), false};
  // Windows reads the template while creating the dialog, so the aligned copy may go when this
  // statement ends.
  const HWND hDlg =
      CreateDialogIndirectParamA(ProgramOr(hInstance), AlignedTemplate(dialogTemplate).get(),
                                 hOwner, KitDialogProc, CreationParameter(creation));
  RethrowPendingError();
  return hDlg;
}

}  // namespace kit
