// TWindow: geometry, colours, fonts, text and the small window helpers.
#include <windows.h>

#include <cstdlib>

#include "kit/dc_scopes.h"
#include "window/colour_maths.h"
#include "window/dialog_items.h"
#include "window/twindow.h"

namespace window {

// Places and sizes a TWindow and keeps its colours, font, icon and text in step with the Win32
// window behind hWnd. Apart from SetCoors, the methods that move or size the window finish with
// CoorsUpdate, which reads the resulting rectangle back into the coordinate fields. Until hWnd
// exists, width and height come from those fields with both edges counted: left 10 and right 109
// give 100. GetDC and ReleaseDC share one device context through a counter, so their calls must
// pair up.
int TWindow::nWidth() {
  if (!hWnd) return nRight - nLeft + 1;
  return GetRect().nWidth();
}

int TWindow::nHeight() {
  if (!hWnd) return nBottom - nTop + 1;
  return GetRect().nHeight();
}

// The current height is passed along because SetWindowPos takes both sizes at once; SWP_NOMOVE
// makes it ignore the zero position.
void TWindow::SetWidth(int nNewWidth) {
  SetWindowPos(hWnd, nullptr, 0, 0, nNewWidth, nHeight(), SWP_NOMOVE | SWP_NOZORDER);
  CoorsUpdate();
}

void TWindow::SetHeight(int nNewHeight) {
  SetWindowPos(hWnd, nullptr, 0, 0, nWidth(), nNewHeight, SWP_NOMOVE | SWP_NOZORDER);
  CoorsUpdate();
}

void TWindow::CoorsUpdate() {
  if (!hWnd) return;
  RECT r{};
  GetWindowRect(hWnd, &r);
  // A child's coordinates are its owner's client coordinates.
  if (HWND parent = GetParent(hWnd); parent && (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD)) {
    // GetParent also returns the owner of a popup, hence the WS_CHILD test: popups keep screen
    // coordinates. The rectangle is mapped as two points, so a left edge at screen 150 becomes 50
    // when the parent's client area starts at 100.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  nTop = r.top;
  nLeft = r.left;
  nBottom = r.bottom;
  nRight = r.right;
}

void TWindow::SetCoors(const kit::TRect& oRect) {
  SetWindowPos(hWnd, nullptr, oRect.nLeft, oRect.nTop, oRect.nWidth(), oRect.nHeight(),
               SWP_NOZORDER);
  // The fields take the rectangle as given, without reading it back, so they are set even when no
  // window exists yet.
  nTop = oRect.nTop;
  nLeft = oRect.nLeft;
  nBottom = oRect.nBottom;
  nRight = oRect.nRight;
}

void TWindow::Move(int nNewTop, int nNewLeft, std::optional<int> nNewWidth,
                   std::optional<int> nNewHeight, bool lRepaint) {
  MoveWindow(hWnd, nNewLeft, nNewTop, nNewWidth.value_or(nWidth()), nNewHeight.value_or(nHeight()),
             lRepaint ? TRUE : FALSE);
  CoorsUpdate();
}

void TWindow::SetColor(COLORREF nText, COLORREF nPane, std::shared_ptr<kit::TBrush> oNewBrush) {
  nClrText = nText;
  nClrPane = nPane;
  // Without a brush the background takes the pane colour, so it matches the cells behind the text.
  oBrush = oNewBrush ? std::move(oNewBrush) : kit::TBrush::Solid(nPane);
}

void TWindow::SetColor(const std::string& cPair, std::shared_ptr<kit::TBrush> oNewBrush) {
  const std::optional<ColourPair> pair = ColourPairFromText(cPair);
  if (!pair) return;
  SetColor(pair->nFore, pair->nBack, std::move(oNewBrush));
}

void TWindow::SetFont(std::shared_ptr<kit::TFont> oNewFont) {
  // The old font goes when its last user lets it go.
  oFont = std::move(oNewFont);
  if (hWnd && oFont) SendMessageA(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(oFont->hFont()), 1);
}

std::shared_ptr<kit::TFont> TWindow::GetFont() {
  if (!oFont) {
    if (oWnd && oWnd->oFont) {
      // Goes through SetFont so that the window is also told of the font it takes from its owner.
      SetFont(oWnd->oFont);
    } else if (HFONT hFont =
                   hWnd ? reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0)) : nullptr) {
      oFont = kit::TFont::Wrap(hFont);
    } else {
      oFont = kit::TFont::New({.cFaceName = "System", .nHeight = -12});
    }
  }
  if (oFont && oFont->hFont()) {
    TEXTMETRICA tm{};
    SIZE b{};
    {
      const kit::WindowDC screen(nullptr);
      const kit::SelectedObject font(screen.hdc(), oFont->hFont());
      GetTextMetricsA(screen.hdc(), &tm);
      GetTextExtentPoint32A(screen.hdc(), "B", 1, &b);
    }
    // The sign is dropped, so a height of -12 counts as 12 pixels per row; for height 0 the
    // measured height is used.
    nChrHeight = oFont->nHeight() ? std::abs(oFont->nHeight()) : tm.tmHeight;
    nChrWidth = b.cx;
  }
  return oFont;
}

void TWindow::SetText(const std::string& cText) {
  cCaption = cText;
  if (hWnd) SetWindowTextA(hWnd, cText.c_str());
}

std::string TWindow::GetText() const { return hWnd ? WindowText(hWnd) : cCaption; }

void TWindow::SetMsg(const std::string& cText) {
  if (oMsgBar) oMsgBar->SetMsg(cText);
}

void TWindow::Center() {
  const kit::TRect own = GetRect();
  // TRect lists top, left, bottom, right, which is why the screen height comes before the width.
  kit::TRect area{0, 0, GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CXSCREEN)};
  if (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) {
    area = kit::ClientRect(GetParent(hWnd));  // a child is placed in its parent's client area
  } else if (HWND owner = oWnd && oWnd->hWnd ? oWnd->hWnd : GetWindow(hWnd, GW_OWNER)) {
    area = kit::WindowRect(owner);
  }
  // Half the spare room goes on each side: an area 800 wide starting at 100 puts a window 300 wide
  // at 350. A window larger than the area gets a negative offset.
  SetWindowPos(hWnd, nullptr, area.nLeft + (area.nWidth() - own.nWidth()) / 2,
               area.nTop + (area.nHeight() - own.nHeight()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CoorsUpdate();
}

void TWindow::SetSize(int nNewWidth, int nNewHeight) {
  SetWindowPos(hWnd, nullptr, 0, 0, nNewWidth, nNewHeight, SWP_NOMOVE | SWP_NOZORDER);
  CoorsUpdate();
}

void TWindow::SetBrush(std::shared_ptr<kit::TBrush> oNewBrush) {
  oBrush = std::move(oNewBrush);
  Refresh();
}

void TWindow::SetIcon(std::shared_ptr<kit::TIcon> oNewIcon) {
  oIcon = std::move(oNewIcon);
  if (hWnd && oIcon) {
    SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(oIcon->hIcon()));
  }
}

void TWindow::Refresh(bool lErase) { InvalidateRect(hWnd, nullptr, lErase ? TRUE : FALSE); }
void TWindow::Show() { ShowWindow(hWnd, SW_SHOWNA); }
void TWindow::Hide() { ShowWindow(hWnd, SW_HIDE); }

// lActive follows the enabled state here, not which window has the focus.
void TWindow::Enable() {
  EnableWindow(hWnd, TRUE);
  lActive = true;
}

void TWindow::Disable() {
  EnableWindow(hWnd, FALSE);
  lActive = false;
}

LRESULT TWindow::SendMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  return SendMessageA(hWnd, nMsg, nWParam, nLParam);
}

bool TWindow::PostMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  return PostMessageA(hWnd, nMsg, nWParam, nLParam) != FALSE;
}

HDC TWindow::GetDC() {
  // Only the outermost call fetches a context; nested calls get the same one, with whatever is
  // selected into it.
  if (nPaintCount++ == 0) hDC = ::GetDC(hWnd);
  return hDC;
}

void TWindow::ReleaseDC() {
  // A surplus release is ignored, which keeps the counter from going below zero.
  if (nPaintCount == 0) return;
  if (--nPaintCount == 0 && hDC) {
    ::ReleaseDC(hWnd, hDC);
    hDC = nullptr;
  }
}

void TWindow::ToolWindow() {
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, 55);
}

void TWindow::ClientEdge() {
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Refresh();
}

}  // namespace window
