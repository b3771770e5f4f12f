#include "kit/dialogs.h"

#include <cstring>
#include <vector>

#include "kit/messages.h"
#include "kit/modeless_dialogs.h"
#include "kit/timers.h"

namespace kit {
namespace {

// What DWLP_USER of a kit dialog holds from WM_INITDIALOG to WM_NCDESTROY.
struct Binding {
  std::shared_ptr<EventTarget> target;
};

Binding* BindingOf(HWND hDlg) {
  return reinterpret_cast<Binding*>(GetWindowLongPtrA(hDlg, DWLP_USER));
}

// Messages whose result Windows takes straight from the dialog procedure.
bool ResultIsReturned(UINT nMsg) {
  return IsColourMessage(nMsg) || nMsg == WM_COMPAREITEM || nMsg == WM_VKEYTOITEM ||
         nMsg == WM_CHARTOITEM || nMsg == WM_QUERYDRAGICON || nMsg == WM_INITDIALOG;
}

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

const char* ResourceId(const ResourceName& name) {
  if (const int* id = std::get_if<int>(&name)) return MAKEINTRESOURCEA(*id);
  return std::get<std::string>(name).c_str();
}

HINSTANCE ProgramOr(HINSTANCE instance) { return instance ? instance : GETRESOURCES(); }

// The template copied to DWORD-aligned memory, as Windows requires.
class AlignedTemplate {
 public:
  explicit AlignedTemplate(const DialogTemplate& dialogTemplate)
      : words_((dialogTemplate.size() + sizeof(DWORD) - 1) / sizeof(DWORD), 0) {
    std::memcpy(words_.data(), dialogTemplate.data(), dialogTemplate.size());
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<DWORD> words_;
};

LPARAM CreationParameter(std::shared_ptr<EventTarget>& dialog) {
  return reinterpret_cast<LPARAM>(&dialog);
}

}  // namespace

HINSTANCE GETRESOURCES() { return GetModuleHandleA(nullptr); }

INT_PTR CALLBACK KitDialogProc(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_INITDIALOG) {
    const auto* given = reinterpret_cast<const std::shared_ptr<EventTarget>*>(nLParam);
    if (!given || !*given) return TRUE;
    auto* binding = new Binding{*given};
    SetWindowLongPtrA(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(binding));
    const std::shared_ptr<EventTarget> target = binding->target;
    return ToDialogResult(
        hDlg, nMsg, target->HandleEvent(WM_INITDIALOG, nWParam, reinterpret_cast<LPARAM>(hDlg)));
  }
  Binding* binding = BindingOf(hDlg);
  if (!binding) return FALSE;  // before WM_INITDIALOG
  // The copy keeps the object alive even when its handler ends the dialog.
  const std::shared_ptr<EventTarget> target = binding->target;
  const Answer answer = target->HandleEvent(ToKitMessage(nMsg), nWParam, nLParam);
  if (nMsg == WM_NCDESTROY) {
    SetWindowLongPtrA(hDlg, DWLP_USER, 0);
    delete binding;
    StopTimers(hDlg);
    DEREGDIALOG(hDlg);
  }
  return ToDialogResult(hDlg, nMsg, answer);
}

std::shared_ptr<EventTarget> DialogObject(HWND hDlg) {
  if (!IsWindow(hDlg) ||
      reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC)) != KitDialogProc) {
    return nullptr;
  }
  const Binding* binding = BindingOf(hDlg);
  return binding ? binding->target : nullptr;
}

INT_PTR DIALOGBOX(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
                  std::shared_ptr<EventTarget> dialog) {
  return DialogBoxParamA(ProgramOr(hResources), ResourceId(name), hOwner, KitDialogProc,
                         CreationParameter(dialog));
}

INT_PTR DIALOGBOXINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                          std::shared_ptr<EventTarget> dialog) {
  return DialogBoxIndirectParamA(ProgramOr(hInstance), AlignedTemplate(dialogTemplate).get(),
                                 hOwner, KitDialogProc, CreationParameter(dialog));
}

HWND CREATEDLG(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
               std::shared_ptr<EventTarget> dialog) {
  return CreateDialogParamA(ProgramOr(hResources), ResourceId(name), hOwner, KitDialogProc,
                            CreationParameter(dialog));
}

HWND CREATEDLGINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                       std::shared_ptr<EventTarget> dialog) {
  return CreateDialogIndirectParamA(ProgramOr(hInstance), AlignedTemplate(dialogTemplate).get(),
                                    hOwner, KitDialogProc, CreationParameter(dialog));
}

}  // namespace kit
