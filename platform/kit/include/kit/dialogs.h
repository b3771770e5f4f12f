// Dialogs from resources (by name or numeric id) and from in-memory templates, modal and
// modeless, run by the kit's dialog procedure, which hands every message to the dialog's object.
//
// The dialog procedure: before WM_INITDIALOG it answers FALSE. At WM_INITDIALOG it binds the
// object to the window (the binding holds the object alive until WM_NCDESTROY) and hands it
// WM_INITDIALOG(hFocus, hDialog): the dialog's handle as lParam, not Windows' creation
// parameter. Every later message goes to the object too, the colour messages as KM_CTLCOLOR.
// The object's Answer maps to the procedure's result:
//   Number(n): returned as it is for the messages whose result Windows takes straight from a
//              dialog procedure (WM_CTLCOLOR*, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM,
//              WM_QUERYDRAGICON, WM_INITDIALOG); for every other message n becomes the
//              DWLP_MSGRESULT and the procedure returns TRUE.
//   Logical(b): returned as TRUE or FALSE.
//   Pass: FALSE (the dialog manager's default processing runs).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <variant>

#include "kit/dialog_template.h"
#include "kit/event_target.h"

namespace kit {

// A resource is named by a text or by a numeric id.
using ResourceName = std::variant<std::string, int>;

// The module that holds the program's resources: the program itself.
HINSTANCE GETRESOURCES();

// Modal dialogs: run the dialog's own message loop until it ends; answer its end code, or -1
// when the dialog could not be created.
INT_PTR DIALOGBOX(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
                  std::shared_ptr<EventTarget> dialog);
INT_PTR DIALOGBOXINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                          std::shared_ptr<EventTarget> dialog);

// Modeless dialogs: answer the dialog's handle, or nullptr when it could not be created.
HWND CREATEDLG(HINSTANCE hResources, const ResourceName& name, HWND hOwner,
               std::shared_ptr<EventTarget> dialog);
HWND CREATEDLGINDIRECT(HINSTANCE hInstance, const DialogTemplate& dialogTemplate, HWND hOwner,
                       std::shared_ptr<EventTarget> dialog);

// The object bound to a dialog window by the kit's dialog procedure; nullptr for any other window.
std::shared_ptr<EventTarget> DialogObject(HWND hDlg);

// The kit's dialog procedure, for callers that create dialogs themselves with the object as
// the creation parameter (a pointer to a std::shared_ptr<EventTarget> that outlives WM_INITDIALOG).
INT_PTR CALLBACK KitDialogProc(HWND hDlg, UINT nMsg, WPARAM nWParam, LPARAM nLParam);

}  // namespace kit
