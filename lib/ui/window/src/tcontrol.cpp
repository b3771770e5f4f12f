// TControl: binding to a dialog's child, the kit's control messages, focus and the validation
// chain, the edited value and the control's end.
#include "window/tcontrol.h"

#include <algorithm>
#include <cstdio>

#include "kit/dialogs.h"
#include "kit/kit_error.h"
#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "control_support.h"

namespace window {
using detail::IsNavigationKey;
using detail::ObjectOf;

const std::vector<std::string> TControl::aProperties = {"cTitle",   "cVarName", "l3D",   "nClrText",
                                                        "nClrPane", "nAlign",   "nTop",  "nLeft",
                                                        "nWidth",   "nHeight",  "oFont", "Cargo"};

// Controls answer through their virtual IsKindOf, where a class can also accept its bases. Other
// windows match their exact class name, "TWINDOW", or "TDIALOG" when they derive from TDialog. A
// null pointer is of no kind.
bool IsKindOf(const TWindow* oWnd, std::string_view cClass) {
  if (!oWnd) return false;
  if (const auto* ctrl = dynamic_cast<const TControl*>(oWnd)) return ctrl->IsKindOf(cClass);
  return oWnd->ClassName() == cClass || cClass == "TWINDOW" ||
         (cClass == "TDIALOG" && dynamic_cast<const TDialog*>(oWnd));
}

std::shared_ptr<TWindow> ObjectOfKind(HWND hWnd, std::string_view cClass) {
  auto obj = ObjectOf(hWnd);
  return IsKindOf(obj.get(), cClass) ? obj : nullptr;
}

TControl::TControl() = default;
TControl::~TControl() = default;

bool TControl::IsKindOf(std::string_view cClass) const {
  return cClass == ClassName() || cClass == "TCONTROL" || cClass == "TWINDOW";
}

TDialog* TControl::OwnerDialog() const { return dynamic_cast<TDialog*>(oWnd); }

// The control sits on a page dialog, and that page's owner is the folder, hence the two steps up
// through oWnd.
bool TControl::OnFolderPage() const {
  return oWnd &&
         (window::IsKindOf(oWnd->oWnd, "TFOLDER") || window::IsKindOf(oWnd->oWnd, "TPAGES"));
}

bool TControl::OnFolder() const { return oWnd && window::IsKindOf(oWnd->oWnd, "TFOLDER"); }

int TControl::GetNewId() { return ++nInitID; }

// Links a control to its owner before any window handle is known; Initiate binds the handle later.
// It calls shared_from_this, so the object must already be held by a shared_ptr and this cannot
// run in a constructor.
void TControl::Redefine(int nNewId, TWindow* oOwner) {
  nId = nNewId;
  oWnd = oOwner;
  lValidating = false;
  Register();
  auto self = std::static_pointer_cast<TControl>(shared_from_this());
  if (auto* dialog = OwnerDialog()) {
    dialog->DefControl(self);
  } else if (oOwner) {
    oOwner->AddControl(self);
  }
}

void RedefineChild(TControl& oCtrl, int nId, TWindow* oWnd) {
  oCtrl.Redefine(nId, oWnd);
  // An owner whose window already exists is bound to at once, unless the control has a handle
  // already.
  if (oWnd && oWnd->hWnd && !oCtrl.hWnd) oCtrl.Initiate(oWnd->hWnd);
}

// With a living owner window the child is created now; a dialog without a window records the
// control through DefControl; another owner just adds it to its list. An id or style of 0 counts
// as unset and gets a default.
void TControl::CreateOnOwner(TWindow* oOwner, const std::string& cClass) {
  oWnd = oOwner;
  cWinClass = cClass;
  if (nId == 0) nId = GetNewId();
  if (nStyle == 0) nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  auto self = std::static_pointer_cast<TControl>(shared_from_this());
  if (oOwner && oOwner->hWnd) {
    if (cWinClass.empty()) Register();
    Create(cWinClass);
    // A control whose window could not be created is not added to the owner.
    if (!hWnd) return;
    oOwner->AddControl(self);
    if (oFont) {
      SetFont(oFont);
    } else {
      GetFont();
    }
  } else if (auto* dialog = OwnerDialog()) {
    if (cWinClass.empty()) Register();
    dialog->DefControl(self);
  } else if (oOwner) {
    oOwner->AddControl(self);
  }
}

void TControl::Initiate(HWND hDlg) {
  hWnd = GetDlgItem(hDlg, nId);
  if (!hWnd) {
    // Sixteen bytes are exactly enough for the longest number: 4 for the prefix, 11 for
    // -2147483648 and 1 for the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "No: %6d", nId);
    kit::RaiseKitError(1, text);
    return;
  }
  EnableWindow(hWnd, lActive ? TRUE : FALSE);
  Link();
  if (oFont) {
    SetFont(oFont);
  } else {
    GetFont();
  }
}

Answer TControl::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit::KM_CLICK:
      return Click();
    case kit::KM_CTLCOLOR:
      return CtlColor(reinterpret_cast<HWND>(nLParam), reinterpret_cast<HDC>(nWParam));
    case WM_HELP:
      HelpTopic();
      return Answer::Number(1);
    case WM_KILLFOCUS:
      return KillFocus(reinterpret_cast<HWND>(nWParam));
    case WM_PAINT:
      return Display();
    case kit::KM_CHANGE:
      return Change();
    case kit::KM_COLORS:
      return Colors(reinterpret_cast<HDC>(nWParam));
    case kit::KM_LOSTFOCUS:
      return KitLostFocus(reinterpret_cast<HWND>(nWParam));
    case WM_SYSCOMMAND:
      return SysCommand(nWParam, kit::LoWord(nLParam), kit::HiWord(nLParam));
    default:
      return TWindow::HandleEvent(nMsg, nWParam, nLParam);
  }
}

Answer TControl::Click() {
  if (oWnd) oWnd->AEvalWhen();
  return Answer::Pass();
}

// Without a brush, the first call adopts the colours already in the DC and makes a brush from
// them; later calls reuse it. The brush handle is returned because Windows expects it as the
// answer to a colour message.
Answer TControl::Colors(HDC hDC) {
  if (!oBrush) {
    nClrText = GetTextColor(hDC);
    nClrPane = GetBkColor(hDC);
    oBrush = kit::TBrush::Solid(nClrPane);
  }
  SetTextColor(hDC, nClrText);
  SetBkColor(hDC, nClrPane);
  return Answer::Number(reinterpret_cast<intptr_t>(BrushHandle()));
}

Answer TControl::EraseBkGnd(HDC hDC) {
  if (!oBrush) return Answer::Pass();
  RECT client{};
  GetClientRect(hWnd, &client);
  FillRect(hDC, &client, BrushHandle());
  return Answer::Number(1);
}

// ---- Focus and validation ----

Answer TControl::GotFocus(HWND hPrevious) {
  // The owner records the focused control here; End clears oCtlFocus again when the control goes.
  lFocused = true;
  if (oWnd) {
    auto self = shared_from_this();
    oWnd->nResult = self;
    oWnd->oCtlFocus = self;
    oWnd->hCtlFocus = hWnd;
  }
  SetMsg(cMsg);
  if (lDrag) ShowDots();
  return bGotFocus ? bGotFocus(hPrevious) : Answer::Pass();
}

Answer TControl::LostFocus(HWND hNext) {
  SetMsg("");
  return TWindow::LostFocus(hNext);
}

void TControl::SetFocus() {
  if (lWhen()) {
    ::SetFocus(hWnd);
    return;
  }
  // After the last child there is no next window: the owner's first child takes the focus, as
  // it does when the next window belongs to another parent.
  HWND next = GetWindow(hWnd, GW_HWNDNEXT);
  // GetParent is compared because the next window in Z order may belong elsewhere.
  if (oWnd && oWnd->hWnd && (!next || GetParent(next) != oWnd->hWnd)) {
    next = GetWindow(oWnd->hWnd, GW_CHILD);
  }
  if (next) ::SetFocus(next);
}

// Posted, so the change happens after the message now being handled.
void TControl::ChangeFocus() { PostMessageA(hWnd, kit::KM_CHANGEFOCUS, 0, 0); }

// Decides, while the focus is leaving, whether the field will be validated. The validation itself
// is posted as KM_LOSTFOCUS and handled by KitLostFocus, since moving the focus inside
// WM_KILLFOCUS would disturb the change in progress.
Answer TControl::KillFocus(HWND hNext) {
  TWindow* owner = oWnd;
  const auto next = ObjectOf(hNext);
  const bool toCancel =
      next && next->lCancel &&
      (window::IsKindOf(next.get(), "TBUTTON") || window::IsKindOf(next.get(), "TBTNBMP")) &&
      WNDPARENTS(hNext, hWnd);
  if (toCancel && bValid && owner && !IsNavigationKey(owner->nLastKey)) {
    // Leaving for a Cancel button: the field is not validated.
    owner->lValidating = true;
    owner->nLastKey = 0;
    lKeepFocusAway_ = true;  // the focus is on its way to the button
    ForWhen();
    lKeepFocusAway_ = false;
    owner->lValidating = false;
    LostFocus(hNext);
    return Answer::Pass();
  }
  // Forgets the last key so that the ForWhen that follows does not take it for a move to another
  // control.
  if (owner && next && window::IsKindOf(next.get(), "TBTNBMP")) owner->nLastKey = 0;
  // Nothing is posted while the owner is already validating, which keeps focus moves made by a
  // validation from starting another.
  if (hNext && owner && !owner->lValidating && IsWindowVisible(owner->hWnd) &&
      WNDPARENTS(hNext, hWnd)) {
    PostMessageA(hWnd, kit::KM_LOSTFOCUS, reinterpret_cast<WPARAM>(hNext), 0);
  }
  return LostFocus(hNext);
}

// Validates the field once the focus has moved. The flag lValidating is raised on the owner, and
// on the next control's parent when that is a different window, and each way out lowers what was
// raised.
Answer TControl::KitLostFocus(HWND hNext) {
  TWindow* owner = oWnd;
  if (!owner || owner->lValidating) return Answer::Pass();
  const std::shared_ptr<TWindow> keep = shared_from_this();  // bValid may end the dialog
  owner->lValidating = true;
  std::shared_ptr<TWindow> other;
  if (hNext && IsWindow(hNext)) {
    const HWND nextParent = GetParent(hNext);
    if (nextParent && nextParent != owner->hWnd) other = ObjectOf(nextParent);
  }
  if (other) {
    // The other window is validating already, so this call withdraws and undoes its own flag
    // alone.
    if (other->lValidating) {
      owner->lValidating = false;
      return Answer::Pass();
    }
    other->lValidating = true;
  }
  // The focus returns to the refused field while lValidating is still set, so the control losing
  // it does not start a validation of its own. The same holds for the moves ForWhen makes.
  if (!lValid()) {
    ::SetFocus(hWnd);
  } else if (!IsKindOf("TFOLDER") && !IsKindOf("TPAGES")) {
    ForWhen();
  }
  owner->lValidating = false;
  if (other) other->lValidating = false;
  return Answer::Number(0);
}

// Chooses where the focus goes after a field is accepted. A pending oJump wins over the keyboard
// and is used once; otherwise the owner's last key decides, for example VK_TAB goes forward, or
// back with Shift held.
void TControl::ForWhen() {
  TWindow* owner = oWnd;
  if (!owner) return;
  owner->AEvalWhen();
  lCaptured = false;
  if (auto jump = oJump.lock()) {
    oJump.reset();
    jump->SetFocus();
  } else {
    const int key = owner->nLastKey;
    const bool shiftTab = key == VK_TAB && GetKeyState(VK_SHIFT) < 0;
    if (key == VK_UP || shiftTab) {
      owner->GoPrevCtrl(hWnd);
    } else if (key == VK_DOWN || key == VK_RETURN || key == VK_TAB) {
      owner->GoNextCtrl(hWnd);
    } else if (!GetFocus() && !lKeepFocusAway_) {
      ::SetFocus(hWnd);
    }
  }
  // Cleared so that a later focus change by mouse does not repeat this key's move.
  owner->nLastKey = 0;
}

// ---- Value ----

xb::Value TControl::VarGet() { return bSetGet ? bSetGet(std::nullopt) : xb::Value(); }

// The same block reads and writes: an empty optional asks for the value, a filled one stores it.
// Without a block both give an empty value.
xb::Value TControl::VarPut(const xb::Value& uValue) {
  return bSetGet ? bSetGet(uValue) : xb::Value();
}

// ---- Lifetime ----

bool TControl::End() {
  if (TWindow* owner = oWnd) {
    const HWND mine = hWnd;
    // The handle is compared only when it is not null; otherwise ending an unbound control would
    // drop the other unbound ones from the list too.
    std::erase_if(owner->aControls, [&](const std::shared_ptr<TWindow>& c) {
      return c.get() == this || (mine && c && c->hWnd == mine);
    });
    if (owner->oCtlFocus.lock().get() == this) owner->oCtlFocus.reset();
  }
  return TWindow::End();
}

void TControl::Default() {
  lDrag = false;
  lCaptured = false;
}

void TControl::Set3D(bool lOn) { l3DLook = lOn; }

std::vector<std::string> TControl::Inspect(const std::string& cProperty) const {
  if (cProperty == "nAlign") return {"None", "Top", "Left", "Bottom", "Right", "Client"};
  return {};
}

}  // namespace window
