// The rich tooltip window: shape, size, painting, showing and hiding.
#include "controls/tc5tooltip.h"

#include <algorithm>

#include "kit/message_loop.h"
#include "window/drawing.h"
#include "window/window_persistence.h"
#include "xbase/registry.h"

namespace controls {
namespace {

// The two bands serve the painting only. GetSize adds 31 for a header and 30 for a footer with its
// own literals, so a change here has to be matched there. The row height is shared by both.
constexpr int kHeaderBand = 25;
constexpr int kFooterBand = 30;
constexpr int kTableRow = 20;
// Under LBLACKLOOK() these replace nClrPane, nClrPane2 and nClrBorder in Paint. The text colours
// do not switch with them.
constexpr COLORREF kDarkFrom = 15132390, kDarkTo = 12040119, kTipDarkFrame = 14474460;

// Text made of blanks alone comes back empty, which lets GetSize treat such a body as no body. For
// "  ab " the first kept index is 2 and the last 3, so 3 - 2 + 1 = 2 characters remain.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \r\n\t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \r\n\t") - first + 1);
}

// Measures the text as one line, without wrapping. The former font is put back because the caller
// goes on using the same DC; size stays 0 x 0 if the measuring fails.
SIZE TextSize(HDC hDC, HFONT hFont, const std::string& text) {
  HGDIOBJ old = SelectObject(hDC, hFont);
  SIZE size{};
  GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(hDC, old);
  return size;
}

// Out of the tool-window list through SACARDEMAIN by name, so that a program's own replaces
// the library's; the library's directly when the name is not registered.
void LeaveToolList(TC5Tooltip& tip) {
  const xb::Function* byName = xb::Functions().Find("SACARDEMAIN");
  // The lock is null when no shared_ptr owns the tip. There is then nothing to wrap in a script
  // value, and the raw pointer goes to the library's function.
  const auto self = tip.weak_from_this().lock();
  if (byName == nullptr || !self) {
    SACARDEMAIN(&tip);
    return;
  }
  const xb::Value arg = window::WindowValue(self);
  (*byName)(std::span<const xb::Value>(&arg, 1));
}

}  // namespace

// One list for the whole program, handed out by reference. Its raw pointers keep no window alive,
// so a window has to leave the list before its object dies.
std::vector<window::TWindow*>& ToolWindows() {
  static std::vector<window::TWindow*> tools;
  return tools;
}

// A window that is not in the list is no error, so Hide and Destroy can both call this for the
// same tip.
void SACARDEMAIN(window::TWindow* oTool) {
  auto& tools = ToolWindows();
  tools.erase(std::remove(tools.begin(), tools.end(), oTool), tools.end());
}

// Creates the tip hidden, since WS_POPUP comes without WS_VISIBLE; Show makes it appear. The
// result is null when Windows refuses the window, so callers must test it.
std::shared_ptr<TC5Tooltip> TC5Tooltip::New(const TooltipArgs& a) {
  auto tip = std::make_shared<TC5Tooltip>();
  tip->nTop = a.nTop;
  tip->nLeft = a.nLeft;
  tip->nBottom = a.nTop + a.nHeight;
  tip->nRight = a.nLeft + a.nWidth;
  tip->oWnd = a.oWnd;
  tip->lDisenio = a.lDisenio;
  tip->nClrPane = a.nClrPane;
  // Without a second colour both ends of the gradient are equal and the pane is painted flat.
  tip->nClrPane2 = a.nClrPane2.value_or(a.nClrPane);
  tip->nClrText = a.nClrText;
  tip->nWRadio = a.nWRadio;
  tip->nHRadio = a.nHRadio;
  // GetSize and PaintBands use both fonts without a null test, so they are made here, before
  // anyone can hold the tip.
  tip->oFontHdr_ = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11, .lBold = true});
  tip->oFontBody_ = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11});
  // The class has to be registered before CreateWindowExA can name it. The two styles repaint the
  // whole window when its size changes.
  tip->Register(CS_VREDRAW | CS_HREDRAW);
  tip->hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, tip->ClassName().c_str(), "Undefined", WS_POPUP,
                              tip->nLeft, tip->nTop, a.nWidth + 1, a.nHeight + 1,
                              a.oWnd ? a.oWnd->hWnd : nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (tip->hWnd == nullptr) return nullptr;
  tip->Link();
  tip->Default();
  return tip;
}

// Clips the window to a rounded rectangle. Regions are relative to the window's own corner, so the
// size is used and not the screen position: a window from x 100 to 300 gives 200. A region does
// not grow with its window, hence the call after each change of size.
void TC5Tooltip::Default() {
  if (hWnd == nullptr) return;
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  HRGN region = CreateRoundRectRgn(0, 0, rc.right - rc.left, rc.bottom - rc.top, nWRadio, nHRadio);
  // The window owns the region once it took it; a refused one is ours to delete.
  if (region != nullptr && SetWindowRgn(hWnd, region, TRUE) == 0) DeleteObject(region);
}

// Two fixed dimensions win outright; one alone is ignored here. Otherwise the width is settled
// first, because the height of the wrapped body depends on it.
std::pair<int, int> TC5Tooltip::GetSize() {
  if (nFixWidth && nFixHeight) return {*nFixWidth, *nFixHeight};
  HDC hDC = ::GetDC(hWnd);
  int w = 227, h = 0;
  const bool header = !cHeader.empty(), foot = !cFoot.empty();
  if (header) {
    h += 31;
    w = std::max<int>(w, TextSize(hDC, oFontHdr_->hFont(), cHeader).cx + 16);
  }
  const std::string body = Trim(cBody);
  // A tip with a body alone shrinks to its text, up to the cap of 227 below: text 100 wide gives
  // 13 + 100 + 26 = 139, while 300 gives 339 and is cut to 227, so the text wraps.
  if (!header && !foot) w = 13 + TextSize(hDC, oFontBody_->hFont(), body).cx + 26;
  if (foot) {
    h += 30;
    w = std::max<int>(w, TextSize(hDC, oFontHdr_->hFont(), cFoot).cx + 22);
  }
  if (!header && !foot) w = std::min(w, 227);
  // Table rows take the place of the body, as they do in PaintBands; the two are not added
  // together.
  if (!aTabla.empty()) {
    h += kTableRow * static_cast<int>(aTabla.size());
  } else if (!body.empty()) {
    // DT_CALCRECT draws nothing and moves the bottom of r to fit the wrapped text. With w at 227
    // the lines wrap within 227 - 34 = 193 pixels.
    RECT r{34, 0, w, 0};
    HGDIOBJ old = SelectObject(hDC, oFontBody_->hFont());
    DrawTextA(hDC, body.c_str(), static_cast<int>(body.size()), &r, DT_WORDBREAK | DT_CALCRECT);
    SelectObject(hDC, old);
    h += r.bottom - r.top + 8;
  }
  ::ReleaseDC(hWnd, hDC);
  return {w, h};
}

bool TC5Tooltip::IsShown() const { return hWnd != nullptr && IsWindowVisible(hWnd); }

// A coordinate left out keeps the last one. SWP_NOACTIVATE leaves the focus with the window the
// user is working in.
void TC5Tooltip::Show(std::optional<int> nNewTop, std::optional<int> nNewLeft) {
  if (hWnd == nullptr) return;
  if (nNewTop) nTop = *nNewTop;
  if (nNewLeft) nLeft = *nNewLeft;
  UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE;
  int width = 0, height = 0;
  if (!cResName.empty()) {
    auto& tools = ToolWindows();
    // Showing a visible tip again must not list it twice.
    if (std::find(tools.begin(), tools.end(), this) == tools.end()) tools.push_back(this);
    width = nFixWidth.value_or(300) + 3;
    height = nFixHeight.value_or(200) + 3;
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // Lifts a tip that would reach into the lowest 30 pixels of the screen: at screen height 1080,
    // a tip of 203 at top 900 would end at 1103, beyond 1050, and moves to 850.
    if (nTop + height > screen - 30) nTop = screen - 30 - height + 3;
    flags &= ~static_cast<UINT>(SWP_NOSIZE);
  }
  SetWindowPos(hWnd, HWND_TOPMOST, nLeft, nTop, width, height, flags);
  // Runs after SetWindowPos because it reads the size from the window itself.
  if (!cResName.empty()) Default();
  InvalidateRect(hWnd, nullptr, TRUE);
}

void TC5Tooltip::Hide() {
  if (!IsShown()) return;
  LeaveToolList(*this);
  kit::SYSREFRESH();
  // The handle is tested again because the registered function and SYSREFRESH ran since IsShown
  // looked at it.
  if (hWnd != nullptr) ShowWindow(hWnd, SW_HIDE);
}

// Rows are painted in the order they are added, and the first one makes the table replace cBody.
void TC5Tooltip::AddLine(const std::string& cLabel, const std::string& cValue) {
  aTabla.emplace_back(cLabel, cValue);
}

window::Answer TC5Tooltip::ReSize(int nSizeType, int nWidth, int nHeight) {
  Default();
  InvalidateRect(hWnd, nullptr, TRUE);
  return TWindow::ReSize(nSizeType, nWidth, nHeight);
}

void TC5Tooltip::Destroy() {
  // The list holds a raw pointer, so the entry goes before the window does.
  SACARDEMAIN(this);
  TWindow::Destroy();
}

// Composes the tip in a memory bitmap and copies it over in one step, so that no half-painted
// state shows. cPS.hdc must already hold the paint DC.
window::Answer TC5Tooltip::Paint() {
  RECT client{};
  GetClientRect(hWnd, &client);
  const HDC hDC = cPS.hdc;
  HDC hMem = CreateCompatibleDC(hDC);
  // Made from hDC and not hMem, because a new memory DC holds a monochrome bitmap and would yield
  // another. Each side is kept at 1 or more for an empty client area.
  HBITMAP hBmp = CreateCompatibleBitmap(hDC, std::max<int>(client.right, 1),
                                        std::max<int>(client.bottom, 1));
  HGDIOBJ old = SelectObject(hMem, hBmp);
  const bool dark = window::LBLACKLOOK();
  const COLORREF from = dark ? kDarkFrom : nClrPane;
  const COLORREF to = dark ? kDarkTo : nClrPane2;
  const COLORREF frame = dark ? kTipDarkFrame : nClrBorder;
  window::FillRectOpaque(hMem, client, from);
  // kit::TRect takes top, left, bottom, right, unlike the left, top, right, bottom of RECT.
  window::VERTICALGRADIENT(hMem, kit::TRect{-1, 0, client.bottom - 1, client.right - 1}, from, to);
  PaintBands(hMem, client);
  HRGN shape = CreateRoundRectRgn(0, 0, client.right, client.bottom, nWRadio, nHRadio);
  HBRUSH frameBrush = CreateSolidBrush(frame);
  FrameRgn(hMem, shape, frameBrush, 1, 1);
  DeleteObject(frameBrush);
  DeleteObject(shape);
  BitBlt(hDC, 0, 0, client.right, client.bottom, hMem, 0, 0, SRCCOPY);
  // The bitmap must be out of the DC before it can be deleted.
  SelectObject(hMem, old);
  DeleteObject(hBmp);
  DeleteDC(hMem);
  return window::Answer::Number(0);
}

// Header and footer narrow the span from top to bottom, and the table or body then uses what is
// left, so their order matters.
void TC5Tooltip::PaintBands(HDC hDC, const RECT& client) {
  SetBkMode(hDC, TRANSPARENT);
  int top = 0, bottom = client.bottom;
  if (!cHeader.empty()) {
    SetTextColor(hDC, nClrTextHeader.value_or(nClrText));
    HGDIOBJ old = SelectObject(hDC, oFontHdr_->hFont());
    RECT r{10, 0, client.right - 10, kHeaderBand};
    DrawTextA(hDC, cHeader.c_str(), static_cast<int>(cHeader.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hDC, old);
    top = kHeaderBand;
  }
  if (!cFoot.empty()) {
    bottom = client.bottom - kFooterBand;
    window::FillRectOpaque(hDC, RECT{5, bottom, client.right - 5, bottom + 1}, nClrSepara1);
    window::FillRectOpaque(hDC, RECT{5, bottom + 1, client.right - 5, bottom + 2}, nClrSepara2);
    SetTextColor(hDC, nClrTextFoot.value_or(nClrText));
    HGDIOBJ old = SelectObject(hDC, oFontHdr_->hFont());
    RECT r{10, bottom, client.right - 10, client.bottom};
    DrawTextA(hDC, cFoot.c_str(), static_cast<int>(cFoot.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hDC, old);
  }
  SetTextColor(hDC, nClrText);
  if (!aTabla.empty()) {
    int labelWidth = 0;
    // The widest label fixes the column for all rows: at 60 pixels the values start at 10 + 60 +
    // 20 = 90.
    for (const auto& [label, value] : aTabla) {
      labelWidth = std::max<int>(labelWidth, TextSize(hDC, oFontHdr_->hFont(), label).cx);
    }
    int y = top;
    for (const auto& [label, value] : aTabla) {
      HGDIOBJ old = SelectObject(hDC, oFontHdr_->hFont());
      RECT l{10, y, 10 + labelWidth, y + kTableRow};
      DrawTextA(hDC, label.c_str(), static_cast<int>(label.size()), &l,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SelectObject(hDC, oFontBody_->hFont());
      RECT v{10 + labelWidth + 20, y, client.right - 10, y + kTableRow};
      DrawTextA(hDC, value.c_str(), static_cast<int>(value.size()), &v,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      // old is the font from before the label, so this one call undoes both selections of the row.
      SelectObject(hDC, old);
      y += kTableRow;
    }
    return;
  }
  const std::string body = Trim(cBody);
  HGDIOBJ old = SelectObject(hDC, oFontBody_->hFont());
  RECT r{20, top + 3, client.right - 10, bottom - 3};
  DrawTextA(hDC, body.c_str(), static_cast<int>(body.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(hDC, old);
}

}  // namespace controls
