/*
 * Lets dialogs and their labels show what lies behind them, and supplies helpers for child
 * windows, regions and pictures. TDialogTransp and TSayTransp answer the erase message themselves
 * so that no background is painted, and the dialog gives its labels a hollow brush to match. The
 * child-window helpers walk the direct children of a window and compare class names in lower case.
 * The functions that create regions hand them over to the caller, who has to free them or pass
 * them on.
 */
#include "controls/tooltip_dialogs.h"

#include <shellapi.h>

#include "kit/dc_scopes.h"
#include "kit/dll_function.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"

namespace controls {
namespace {

// A label whose id is -1 may report it as -1 or as 65535; masking with 0xFFFF, as STATICSTOBOLD
// does, brings both to this value.
constexpr int kUnnamedLabel = 65535;

std::string TipDialogsLower(std::string text) {
  if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// A class name longer than 63 characters is cut, and a failed call gives an empty string because
// the buffer starts zeroed.
std::string TipDialogsClassOf(HWND hWnd) {
  char name[64] = {};
  GetClassNameA(hWnd, name, sizeof(name));
  return name;
}

// Built on first use and then kept for the rest of the program. WM_SETFONT passes just a handle,
// so the font has to outlive the labels that use it.
const std::shared_ptr<kit::TFont>& BoldLabelFont() {
  static const auto font = [] {
    LOGFONTA face{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
    return kit::TFont::New({.cFaceName = face.lfFaceName, .nHeight = face.lfHeight, .lBold = true});
  }();
  return font;
}

}  // namespace

std::shared_ptr<TDialogTransp> TDialogTransp::New(const window::DialogArgs& args) {
  auto o = std::make_shared<TDialogTransp>();
  o->Init(args);
  return o;
}

window::Answer TDialogTransp::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // A nonzero answer tells Windows that the background is done, which leaves the pixels already
  // there.
  if (nMsg == WM_ERASEBKGND) return window::Answer::Number(1);
  return TDialog::HandleEvent(nMsg, nWParam, nLParam);
}

// The class name is lowered first since the system registers its label as "Static". Transparent
// text mode and the hollow brush are both needed: the first keeps the letters from getting a
// filled box, the second keeps the label's area from being filled. A stock brush must not be
// deleted by its user.
window::Answer TDialogTransp::CtlColor(HWND hWndCtl, HDC hDC) {
  const std::string cls = TipDialogsLower(TipDialogsClassOf(hWndCtl));
  if (cls == "static" || cls == "tsay") {
    SetBkMode(hDC, TRANSPARENT);
    return window::Answer::Number(reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH)));
  }
  return TDialog::CtlColor(hWndCtl, hDC);
}

window::Answer TDialogTransp::Initiate(HWND hWndFocus, HWND hDlg) {
  const window::Answer answer = TDialog::Initiate(hWndFocus, hDlg);
  // The hook runs after the base class has set the dialog up. If it returns false, that replaces
  // the base answer.
  if (bInitEx && !bInitEx(*this)) return window::Answer::Logical(false);
  return answer;
}

window::Answer TSayTransp::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_ERASEBKGND) return window::Answer::Number(1);
  return TSay::HandleEvent(nMsg, nWParam, nLParam);
}

// The result is an empty array whether or not labels were found. Labels nested inside other
// children are not reached.
xb::Value STATICSTOBOLD(window::TDialog& oDlg) {
  if (!oDlg.hWnd) return xb::Value::NewArray();
  for (HWND child = GetWindow(oDlg.hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetDlgCtrlID(child) & 0xFFFF) == kUnnamedLabel) {
      SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(BoldLabelFont()->hFont()), TRUE);
    }
  }
  return xb::Value::NewArray();
}

void EndDesignDialog(const std::shared_ptr<window::TDialog>& oDlg) {
  if (!oDlg) return;
  // Some dialogs carry a validation that refuses, such as the one TVItem::ActDlg passes, so it is
  // swapped for one that agrees before End is called.
  oDlg->bValid = [](window::TWindow&) { return true; };
  if (oDlg->hWnd) {
    ShowWindow(oDlg->hWnd, SW_HIDE);
    oDlg->End();
  }
}

// Turns a top-level dialog into a child of hParent and places it at nLeft, nTop. A dialog that
// already has WS_CHILD keeps its parent and frame, and is just given the extended style and moved.
void AdoptChildDialog(HWND hDlg, HWND hParent, int nTop, int nLeft) {
  if (!hDlg) return;
  const LONG_PTR style = GetWindowLongPtrA(hDlg, GWL_STYLE);
  UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (!(style & WS_CHILD)) {
    const LONG_PTR frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
    // The popup and frame bits must go and WS_CHILD must be set before SetParent, which does not
    // change styles itself. SWP_FRAMECHANGED then makes Windows apply the new frame.
    SetWindowLongPtrA(hDlg, GWL_STYLE, (style & ~frame) | WS_CHILD);
    SetParent(hDlg, hParent);
    flags |= SWP_FRAMECHANGED;
  }
  // WS_EX_CONTROLPARENT lets the Tab key of the outer dialog move into the controls of this one.
  SetWindowLongPtrA(hDlg, GWL_EXSTYLE, GetWindowLongPtrA(hDlg, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  SetWindowPos(hDlg, nullptr, nLeft, nTop, 0, 0, flags);
}

void LINE(HDC hDC, int nTop, int nLeft, int, int nRight, COLORREF nColour, int nWidth) {
  const kit::OwnedPen pen(CreatePen(PS_SOLID, nWidth, nColour));
  const kit::SelectedObject selected(hDC, pen);
  MoveToEx(hDC, nLeft, nTop, nullptr);
  LineTo(hDC, nRight, nTop);
}

// An empty class name accepts every direct child; the handles come in z-order, topmost first.
std::vector<HWND> AGETCHILDS(const window::TWindow* oWnd, const std::string& cClass) {
  std::vector<HWND> children;
  if (!oWnd || !oWnd->hWnd) return children;
  const std::string wanted = TipDialogsLower(cClass);
  for (HWND child = GetWindow(oWnd->hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (wanted.empty() || TipDialogsLower(TipDialogsClassOf(child)) == wanted) {
      children.push_back(child);
    }
  }
  return children;
}

// Tries a bitmap, then an icon resource, then the first icon of a file with that name. The result
// is true for an icon and false both for a bitmap and for nothing found, so callers must also look
// at hImage.
bool LOADIMAGEEX2(const std::string& cName, HANDLE& hImage) {
  hImage = window::LoadBitmapByName(cName);
  if (hImage) return false;
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), cName.c_str());
  if (!icon) {
    icon = ExtractIconA(GetModuleHandleA(nullptr), cName.c_str(), 0);
    if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;  // not a file with icons
  }
  hImage = icon;
  return icon != nullptr;
}

HRGN CREATEROUNDRECTRGN(int nLeft, int nTop, int nRight, int nBottom, int nWidth, int nHeight) {
  return CreateRoundRectRgn(nLeft, nTop, nRight, nBottom, nWidth, nHeight);
}

// Once this succeeds the system owns hRgn, and the caller must neither use nor delete it again.
bool SETWINDOWRGN(HWND hWnd, HRGN hRgn, bool lRedraw) {
  return SetWindowRgn(hWnd, hRgn, lRedraw ? TRUE : FALSE) != 0;
}

bool FRAMERGN(HDC hDC, HRGN hRgn, HBRUSH hBrush, int nWidth, int nHeight) {
  return FrameRgn(hDC, hRgn, hBrush, nWidth, nHeight) != FALSE;
}

int GETDLGCTRLID(HWND hWnd) { return GetDlgCtrlID(hWnd); }

HRGN CREATERECTRGN(int nLeft, int nTop, int nRight, int nBottom) {
  return CreateRectRgn(nLeft, nTop, nRight, nBottom);
}

HRGN CREATEELLIPTICRGN(int nLeft, int nTop, int nRight, int nBottom) {
  return CreateEllipticRgn(nLeft, nTop, nRight, nBottom);
}

// Expects an array of {x, y} pairs. One malformed entry rejects the whole polygon, as do fewer
// than three points, and the casts drop fractions.
HRGN CREATEPOLYGONRGN(const xb::Value& aPoints, int nFillMode) {
  if (!aPoints.IsArray()) return nullptr;
  std::vector<POINT> points;
  for (const xb::Value& entry : *aPoints.AsArray()) {
    if (!entry.IsArray() || entry.AsArray()->size() != 2) return nullptr;
    const xb::Value& x = (*entry.AsArray())[0];
    const xb::Value& y = (*entry.AsArray())[1];
    if (!x.IsNumber() || !y.IsNumber()) return nullptr;
    points.push_back(POINT{static_cast<LONG>(x.AsNumber()), static_cast<LONG>(y.AsNumber())});
  }
  if (points.size() < 3) return nullptr;
  return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), nFillMode);
}

HRGN COMBINERGN(HRGN hRgn1, HRGN hRgn2, int nMode) {
  // CombineRgn needs an existing region to write into, hence the empty one. release hands it to
  // the caller, while hRgn1 and hRgn2 stay with their owner.
  kit::OwnedRegion combined(CreateRectRgn(0, 0, 0, 0));
  if (CombineRgn(combined, hRgn1, hRgn2, nMode) == ERROR) return nullptr;
  return combined.release();
}

// The function is looked up at run time, and the result is false when the call cannot be made. The
// window needs WS_EX_LAYERED for it to take effect.
bool SETLAYEREDWINDOWATTRIBUTES(HWND hWnd, COLORREF nKey, BYTE nAlpha, DWORD nFlags) {
  const kit::DllFunction<bool(HWND, uint32_t, uint32_t, uint32_t)> set(
      "user32.dll", "SetLayeredWindowAttributes", kit::DllFailure::Silent);
  return set(hWnd, nKey, nAlpha, nFlags).value_or(false);
}

}  // namespace controls
