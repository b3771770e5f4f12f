// TDialog's events: initialisation of the dialog and its controls, painting with the start
// closure, colours of the children, commands, Esc, context help and the in-memory template.
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "window/links.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "control_support.h"

namespace window {
namespace {

// A width of 300 becomes 349, the fraction being cut off.
constexpr double kWiden = 1.164609;  // resource dialogs are widened by this factor

// Window classes are reported in mixed case, such as "Static", so they are compared in upper case.
// The cast to unsigned char is needed because toupper is undefined for negative values.
std::string UpperClass(HWND hWnd) {
  char name[64]{};
  GetClassNameA(hWnd, name, sizeof name);
  std::string text = name;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string TextOf(HWND hWnd) {
  char text[512]{};
  GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

intptr_t Handle(HBRUSH hBrush) { return reinterpret_cast<intptr_t>(hBrush); }

// The children of the dialog: the first child, then its siblings while their parent is hDlg.
template <typename F>
void ForEachChild(HWND hDlg, F f) {
  // The next sibling is read after f has run, so f must neither destroy the child nor change its
  // place in the Z order.
  for (HWND child = GetWindow(hDlg, GW_CHILD); child && GetParent(child) == hDlg;
       child = GetWindow(child, GW_HWNDNEXT)) {
    f(child);
  }
}

}  // namespace

Answer TDialog::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_COPYDATA) return TWindow::HandleEvent(nMsg, nWParam, nLParam);
  return mdHandleEvent(nMsg, nWParam, nLParam);
}

// WM_INITDIALOG is expected with the dialog's own handle in nLParam, and a nonzero nWParam on
// WM_CLOSE is the result to close with; zero counts as a cancel.
Answer TDialog::mdHandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case WM_INITDIALOG:
      return Initiate(reinterpret_cast<HWND>(nWParam), reinterpret_cast<HWND>(nLParam));
    case WM_PAINT:
      return Display();
    case WM_CLOSE:
      return Close(nWParam ? static_cast<int>(nWParam) : IDCANCEL);
    default:
      return TWindow::HandleEvent(nMsg, nWParam, nLParam);
  }
}

// The order matters: the handle is set first because all later steps use it, the font is settled
// before the controls start, and bInit runs when the controls, size, position and title are ready,
// so it can change any of them.
Answer TDialog::Initiate(HWND /*hWndFocus*/, HWND hDlg) {
  if (hDlg) hWnd = hDlg;
  if (!lModal) Link(false);  // the dialog procedure already brings its messages
  if (lVbx &&
      !VBXINITDIALOG(hWnd, kit::GETRESOURCES(),
                     std::holds_alternative<std::string>(cResName) ? std::get<std::string>(cResName)
                                                                   : std::string())) {
    kit::ShowBox(kit::BoxKind::Alert, "Error on VBX's initialization");
  }
  if (!oFont) {
    GetFont();
  } else {
    SetFont(oFont);
  }
  // Ctrl with the middle mouse button opens the inspector on this dialog.
  bMButtonDown = [this](int, int, WPARAM) {
    if (GetKeyState(VK_CONTROL) < 0) Linked<InspectorLink>().Open(*this);
  };
  if (!lClassic) GETFONDO(*this);
  // A copy: a control's Initiate may end up changing the list.
  const std::vector<std::shared_ptr<TWindow>> controls = aControls;
  for (auto& control : ChildrenOf<TControl>(controls)) control.Initiate(hWnd);
  // Widening comes before centring, which needs the final width: on a screen 1920 wide, a dialog
  // of 400 goes to 760.
  if (lResize16 && HasResource()) Widen16();
  if (lCentered) {
    RECT r{};
    GetWindowRect(hWnd, &r);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (!HasResource()) {
    // A dialog built in memory is put at its own coordinates; one from a resource stays where
    // Windows placed it.
    SetWindowPos(hWnd, nullptr, nLeft, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (cTitleText) SetWindowTextA(hWnd, cTitleText->c_str());
  bool answer = true;
  if (bInit) {
    const Answer init = bInit(*this);
    // Only a logical false from bInit changes the answer; an answer of another kind leaves it
    // true. To Windows, true means it may set the default focus, and false that the focus has been
    // set already.
    if (init.IsLogical() && !init.logical()) answer = false;
  }
  Help95();
  if (oIcon) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(oIcon->hIcon()));
  return Answer::Logical(answer);
}

// Only horizontal measures are scaled; tops and heights stay. Child positions are relative to the
// client area, so scaling them keeps the layout in proportion.
void TDialog::Widen16() {
  RECT r{};
  GetWindowRect(hWnd, &r);
  SetWindowPos(hWnd, nullptr, 0, 0, static_cast<int>((r.right - r.left) * kWiden), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ForEachChild(hWnd, [](HWND child) {
    const RECT c = detail::RectInParent(child);
    SetWindowPos(child, nullptr, static_cast<int>(c.left * kWiden), c.top,
                 static_cast<int>((c.right - c.left) * kWiden), c.bottom - c.top,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  });
}

Answer TDialog::Display() {
  const std::shared_ptr<TWindow> keep = shared_from_this();  // bStart may end the dialog
  mHandleEvent(WM_PAINT, 0, 0);                              // BeginPaint, Paint, EndPaint
  if (bStart) {
    // The closure is moved out and cleared before it runs, since it may handle messages and cause
    // another paint, which would start it a second time. It runs after the first painting, when
    // the dialog's content is visible.
    const std::function<void()> start = std::move(bStart);
    bStart = nullptr;
    start();
  }
  return Answer::Logical(false);
}

Answer TDialog::Paint() {
  if (bPainted) return bPainted(hDC, &cPS, this);
  return Answer::Pass();
}

Answer TDialog::EraseBkGnd(HDC hEraseDC) {
  // Answering 1 tells Windows the background is done; without a brush the message is passed on and
  // the default erasing applies.
  if (!oBrush) return Answer::Pass();
  RECT client{};
  GetClientRect(hWnd, &client);
  FillRect(hEraseDC, &client, BrushHandle());
  return Answer::Number(1);
}

// Chooses colours for a child and answers the brush for its background. The cases go from special
// to general: transparent children, labels and buttons with an object, those without one, then
// other controls that have a brush of their own.
Answer TDialog::CtlColor(HWND hWndCtl, HDC hCtlDC) {
  const std::string cls = UpperClass(hWndCtl);
  const int id = GetDlgCtrlID(hWndCtl);
  std::shared_ptr<TWindow> obj;
  for (const auto& ctrl : aControls) {
    if (ctrl && ctrl->hWnd == hWndCtl) obj = ctrl;  // the last match
  }
  const auto* control = dynamic_cast<const TControl*>(obj.get());
  const bool labelOrButton = cls == "STATIC" || cls == "BUTTON";
  const HBRUSH dialogBrush = BrushHandle();

  // Ids outside 0 to 65500, such as the -1 commonly given to fixed labels, are treated like
  // transparent controls. The null brush paints nothing, so what lies behind the child remains
  // visible.
  if (id < 0 || id > 65500 || (control && control->lTransparente)) {
    if (cls == "BUTTON") {
      SetBkMode(hCtlDC, OPAQUE);
      SetBkColor(hCtlDC, nClrPane);
    } else {
      SetBkMode(hCtlDC, TRANSPARENT);
    }
    SetTextColor(hCtlDC, obj ? obj->nClrText : nClrText);
    return Answer::Number(Handle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  }
  if (labelOrButton && obj) {
    SetTextColor(hCtlDC, obj->nClrText);
    if (IsKindOf(obj.get(), "TSAY")) {
      // A TSAY whose window is a button takes the dialog's text colour instead of its own, set
      // just above, and its area is filled at once with the dialog's brush.
      if (cls == "BUTTON") {
        SetBkMode(hCtlDC, OPAQUE);
        SetBkColor(hCtlDC, nClrPane);
        SetTextColor(hCtlDC, nClrText);
        RECT client{};
        GetClientRect(hWndCtl, &client);
        FillRect(hCtlDC, &client, dialogBrush);
        return Answer::Number(Handle(dialogBrush));
      }
      // A label shows its own background only when it has both a brush and lBackColor; otherwise
      // the dialog's brush is used.
      if (control && !control->lTransparente && obj->oBrush && control->lBackColor) {
        SetBkMode(hCtlDC, OPAQUE);
        SetBkColor(hCtlDC, obj->nClrPane);
        return Answer::Number(Handle(obj->oBrush->hBrush()));
      }
      SetBkMode(hCtlDC, TRANSPARENT);
      SetBkColor(hCtlDC, nClrPane);
      return Answer::Number(Handle(dialogBrush));
    }
    SetBkMode(hCtlDC, cls == "BUTTON" ? OPAQUE : TRANSPARENT);
    SetBkColor(hCtlDC, nClrPane);
    return Answer::Number(Handle(dialogBrush));
  }
  if (labelOrButton) {
    SetBkMode(hCtlDC, TRANSPARENT);
    SetBkColor(hCtlDC, nClrPane);
    SetTextColor(hCtlDC, nClrText);
    return Answer::Number(Handle(dialogBrush));
  }
  if (obj && obj->oBrush) {
    SetBkMode(hCtlDC, OPAQUE);
    SetBkColor(hCtlDC, obj->nClrPane);
    SetTextColor(hCtlDC, obj->nClrText);
    return Answer::Number(Handle(obj->oBrush->hBrush()));
  }
  // No brush is chosen, for instance for an edit control without an object.
  return Answer::Number(0);
}

Answer TDialog::Command(WPARAM nWParam, LPARAM nLParam) {
  const int code = kit::HiWord(nWParam);
  const int id = kit::LoWord(nWParam);
  const HWND hCtl = reinterpret_cast<HWND>(nLParam);
  if (oPopup) return TWindow::Command(nWParam, nLParam);
  // A dialog with a menu bar: the menu's own entries run, and everything else (Esc's IDCANCEL,
  // the close box's, Enter's IDOK) is the dialog's as without a menu.
  if (!hCtl && oMenu && oMenu->Command(id)) return Answer::Pass();
  // For a control, a nonzero code is a notification other than a plain click; those and id 0 go to
  // the base class.
  if (id == 0 || code != 0) return TWindow::Command(nWParam, nLParam);
  // A click, a validation or End below may release the dialog, so it is held until the method
  // returns.
  const std::shared_ptr<TWindow> keep = shared_from_this();
  auto controlWithId = [this](int nCtlId) -> std::shared_ptr<TWindow> {
    for (const auto& ctrl : aControls) {
      if (ctrl && ctrl->nId == nCtlId && ctrl->hWnd) return ctrl;
    }
    return nullptr;
  };
  if (hCtl && id != IDCANCEL) {
    // nResult can hold values of several types; the cast gives null unless it holds a control just
    // now. The pointer is copied because LostFocus or lValid may replace nResult.
    if (const auto* held = std::any_cast<std::shared_ptr<TWindow>>(&nResult)) {
      const std::shared_ptr<TWindow> focused = *held;
      if (focused) {
        // If the clicked button did not take the focus, the control has not had its LostFocus yet,
        // so it is called here before the value is validated.
        if (focused->hWnd && GetFocus() == focused->hWnd) focused->LostFocus(hCtl);
        // An invalid value drops the click, except on a button marked lCancel, so the user can
        // leave without correcting it. Clicking the held control itself needs no validation.
        if (focused->nId != id && !focused->lValid()) {
          const auto clicked = detail::ObjectOf(hCtl);
          if (!clicked || !clicked->lCancel) return Answer::Number(0);
        }
      }
    }
    if (const auto target = controlWithId(id)) {
      SendMessageA(target->hWnd, kit::KM_CLICK, 0, 0);
    } else if (id == IDOK) {
      End(IDOK);
    }
    return Answer::Number(0);
  }
  // IDOK gets here only without a control handle, as from Enter: it moves to the next control and
  // does not close the dialog.
  if (id == IDOK) {
    GoNextCtrl(GetFocus());
    return Answer::Number(0);
  }
  if (id == IDCANCEL) {
    // Esc: noted by the focused control, or, when the focus is on the dialog itself or on a
    // child without an object, seen as the key held down while the dialog manager sends this.
    const bool fromEsc = lEscPending || GetKeyState(VK_ESCAPE) < 0;
    // The note serves once; if it stayed, a later click on Cancel would be taken for Esc.
    lEscPending = false;
    if (fromEsc && lValidEsc) return Answer::Number(0);
  }
  // A cancel control is clicked rather than bypassed, so that its own action runs; only without
  // one does the dialog end directly.
  if (const auto cancel = controlWithId(IDCANCEL)) {
    SendMessageA(cancel->hWnd, kit::KM_CLICK, 0, 0);
  } else {
    End(IDCANCEL);
  }
  return Answer::Number(0);
}

// With lValidEsc set, Esc is swallowed. Otherwise it ends a dialog that has no owner or is owned
// by a dialog or an MDI window; under other owners the base class decides.
Answer TDialog::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey != VK_ESCAPE) return TWindow::KeyChar(nKey, nFlags);
  lEscPending = false;
  if (lValidEsc) return Answer::Number(0);
  if (!oWnd || IsKindOf(oWnd, "TMDICHILD") || IsKindOf(oWnd, "TDIALOG") ||
      IsKindOf(oWnd, "TMDIFRAME")) {
    End();
    return Answer::Number(0);
  }
  return TWindow::KeyChar(nKey, nFlags);
}

Answer TDialog::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  // lHelpIcon has three states: unset, true and false. The cursor is set only for false, so the
  // question mark cursor of the help mode is not overwritten while it is true.
  if (lHelpIcon && !*lHelpIcon) {
    SetCursor(oCursor ? oCursor->hCursor() : LoadCursor(nullptr, IDC_ARROW));
  }
  SetMsg(cMsg);
  CheckToolTip();
  if (bMMoved) return bMMoved(nRow, nCol, nKeyFlags);
  return Answer::Number(0);
}

Answer TDialog::SysCommand(WPARAM nType, int nLoWord, int nHiWord) {
  if (nType == SC_CONTEXTHELP) {
    lHelpIcon = true;
    return Answer::Logical(false);
  }
  return TWindow::SysCommand(nType, nLoWord, nHiWord);
}

Answer TDialog::Help(WPARAM, LPARAM nLParam) {
  lHelpIcon = false;
  const auto* info = reinterpret_cast<const HELPINFO*>(nLParam);
  const HWND asked = info ? static_cast<HWND>(info->hItemHandle) : nullptr;
  std::shared_ptr<TWindow> ctrl;
  // The asked control is found by its window handle; a child without an object here falls back to
  // the dialog's own topic.
  for (const auto& c : aControls) {
    if (c && asked && c->hWnd == asked) ctrl = c;
  }
  if (ctrl) {
    ctrl->HelpTopic();
  } else {
    HelpTopic();
  }
  return Answer::Number(1);
}

Answer TDialog::GotFocus(HWND) {
  lFocused = true;
  if (bGotFocus) bGotFocus(nullptr);
  return Answer::Pass();  // the dialog manager gives the focus back to its control
}

Answer TDialog::LostFocus(HWND) {
  lFocused = false;
  if (bLostFocus) bLostFocus(nullptr);
  return Answer::Pass();
}

Answer TDialog::QueryEndSession() { return Answer::Logical(!End()); }

void TDialog::SetControl(const std::shared_ptr<TWindow>& oCtrl) {
  oClient = oCtrl;
  const kit::TRect client = GetCliRect();
  // Resizing to the present size makes the new client control take its place at once, without
  // waiting for a real change of size.
  ReSize(SIZE_RESTORED, client.nWidth(), client.nHeight());
}

// Posted, so the focus changes only after the current message has been handled.
void TDialog::ChangeFocus() { PostMessageA(hWnd, kit::KM_CHANGEFOCUS, 0, 0); }

// Finds the child whose text has the letter after its first ampersand, ignoring case. A label
// cannot take the focus, so the next sibling that is not a label is answered: for "&Name" followed
// by an edit control, n gives the edit. The first match settles the search, even when nothing
// follows the label. Disabled children and hExcept, the control asking, are passed over.
HWND TDialog::GetHotPos(int nChar, HWND hExcept) const {
  const char wanted = static_cast<char>(std::tolower(nChar & 0xFF));
  for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == hExcept || GetParent(child) != hWnd || !IsWindowEnabled(child)) continue;
    const std::string text = TextOf(child);
    const size_t amp = text.find('&');
    if (amp == std::string::npos || amp + 1 >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[amp + 1])) != wanted) {
      continue;
    }
    if (UpperClass(child) != "STATIC") return child;
    for (HWND after = GetWindow(child, GW_HWNDNEXT); after; after = GetWindow(after, GW_HWNDNEXT)) {
      if (UpperClass(after) != "STATIC") return after;
    }
    return nullptr;
  }
  return nullptr;
}

void TDialog::SetFont(std::shared_ptr<kit::TFont> oNewFont) {
  const bool hadFont = oFont != nullptr;
  TWindow::SetFont(std::move(oNewFont));
  // The children are told only when one font replaces another. The first font, as set in Initiate,
  // comes before the controls are started.
  if (!hadFont || !hWnd || !oFont) return;
  const WPARAM font = reinterpret_cast<WPARAM>(oFont->hFont());
  ForEachChild(hWnd, [font](HWND child) { SendMessageA(child, WM_SETFONT, font, 1); });
}

void TDialog::AdjTop() {
  if (!oWnd || !hWnd) return;
  RECT client{};
  GetClientRect(oWnd->hWnd, &client);
  RECT r{};
  GetWindowRect(hWnd, &r);
  // Stretches the dialog over the top of its owner at its present height; a client rectangle
  // starts at 0, so its right edge is the width.
  Move(0, 0, client.right, r.bottom - r.top, true);
}

kit::DialogTemplate TDialog::cToChar(HWND hWndOwner) {
  std::vector<TControl*> controls;
  for (auto& control : Controls<TControl>()) controls.push_back(&control);
  kit::DialogHeader header;
  header.cCaption = cCaption;
  header.nStyle = nStyle;
  header.rect = kit::TRect{nTop, nLeft, nBottom, nRight};
  header.hOwner = hWndOwner;
  // The header's count must match the items appended below, so the controls are gathered once and
  // that list is used for both.
  header.nControls = static_cast<int>(controls.size());
  kit::DialogTemplate result = kit::CDLG2CHR(header);
  for (TControl* control : controls) result += control->cToChar();
  return result;
}

void TDialog::Help95() {
  // This tests whether a choice was made, not its value: unset becomes true, while an explicit
  // false stays and leaves the help button out.
  if (!lHelpIcon) lHelpIcon = true;
  if (*lHelpIcon && hWnd) {
    const LONG_PTR ex = GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    // The new style is added to the existing ones, which a plain assignment would wipe out.
    SetWindowLongPtrA(hWnd, GWL_EXSTYLE, ex | WS_EX_CONTEXTHELP);
  }
}

}  // namespace window
