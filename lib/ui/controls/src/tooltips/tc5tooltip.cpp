// The rich tooltip window: shape, size, painting, showing and hiding.
#include "controls/tc5tooltip.h"

#include <algorithm>

#include "controls/browse_bitmaps.h"
#include "controls/tbitmap_paint.h"
#include "controls/tooltip_dialogs.h"
#include "kit/dc_scopes.h"
#include "kit/dialogs.h"
#include "kit/gdi_object.h"
#include "kit/message_loop.h"
#include "window/drawing.h"
#include "window/window_persistence.h"
#include "xbase/registry.h"

namespace controls {
namespace {

// Painting uses these two bands, while GetSize adds 31 and 30 with its own literals; keep them in
// step when changing either.
constexpr int kHeaderBand = 25;
constexpr int kFooterBand = 30;
constexpr int kTableRow = 20;
constexpr COLORREF kDarkFrom = 15132390, kDarkTo = 12040119, kTipDarkFrame = 14474460;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \r\n\t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \r\n\t") - first + 1);
}

SIZE TextSize(HDC hDC, HFONT hFont, const std::string& text) {
  const kit::SelectedObject font(hDC, hFont);
  SIZE size{};
  GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// Draws the named bitmap masked with its top-left x and vertically centred in [top, bottom)
// (not above minTop); its width, 0 when nothing loads.
int TooltipBandBitmap(HDC hDC, const std::string& name, int x, int top, int bottom, int minTop) {
  if (name.empty()) return 0;
  const kit::OwnedBitmap hBmp(window::LoadBitmapByName(name));
  if (!hBmp) return 0;
  const SIZE size = BitmapSize(hBmp);
  // minTop wins over the centring. In the header, a bitmap 16 high gives (25 - 16) / 2 = 4 and is
  // moved to 5; in a footer from 100 to 130, one 40 high gives 95 and is held at 100.
  const int y = std::max(minTop, top + (bottom - top - static_cast<int>(size.cy)) / 2);
  DrawMaskedBitmap(hDC, hBmp, x, y);
  return size.cx;
}

// Out of the tool-window list through SACARDEMAIN by name, so that a program's own replaces
// the library's; the library's directly when the name is not registered.
void LeaveToolList(TC5Tooltip& tip) {
  const xb::Function* byName = xb::Functions().Find("SACARDEMAIN");
  // Null when no shared_ptr owns the tip; a script value cannot be made from it then, and the
  // library's function takes the raw pointer.
  const auto self = tip.weak_from_this().lock();
  if (byName == nullptr || !self) {
    SACARDEMAIN(&tip);
    return;
  }
  const xb::Value arg = window::WindowValue(self);
  (*byName)(std::span<const xb::Value>(&arg, 1));
}

}  // namespace

// The list shares no ownership. Show and ShowDesign add the tip; Hide, Destroy and a refused
// ShowDesign take it out.
std::vector<window::TWindow*>& ToolWindows() {
  static std::vector<window::TWindow*> tools;
  return tools;
}

void SACARDEMAIN(window::TWindow* oTool) {
  auto& tools = ToolWindows();
  tools.erase(std::remove(tools.begin(), tools.end(), oTool), tools.end());
}

// Returns a hidden tip, or null when the window could not be created. The fonts are set before
// anything can measure or paint, as those methods use them untested.
std::shared_ptr<TC5Tooltip> TC5Tooltip::New(const TooltipArgs& a) {
  auto tip = std::make_shared<TC5Tooltip>();
  tip->nTop = a.nTop;
  tip->nLeft = a.nLeft;
  tip->nBottom = a.nTop + a.nHeight;
  tip->nRight = a.nLeft + a.nWidth;
  tip->oWnd = a.oWnd;
  tip->lDisenio = a.lDisenio;
  tip->nClrPane = a.nClrPane;
  tip->nClrPane2 = a.nClrPane2.value_or(a.nClrPane);
  tip->nClrText = a.nClrText;
  tip->nWRadio = a.nWRadio;
  tip->nHRadio = a.nHRadio;
  tip->oFontHdr_ = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11, .lBold = true});
  tip->oFontHdr2_ = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11});
  tip->oFontBody_ = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11});
  tip->Register(CS_VREDRAW | CS_HREDRAW);
  tip->hWnd =
      CreateWindowExA(WS_EX_TOOLWINDOW, tip->ClassName().c_str(), "Undefined", WS_POPUP, tip->nLeft,
                      tip->nTop, a.nWidth + 1, a.nHeight + 1, a.oWnd ? a.oWnd->hWnd : nullptr,
                      nullptr, GetModuleHandleA(nullptr), nullptr);
  if (tip->hWnd == nullptr) return nullptr;
  tip->Link();
  tip->Default();
  return tip;
}

// Reads the current window size, so it has to follow a resize and not precede it. Create, Show,
// ShowDesign and ReSize call it for that reason, since a region keeps its old size when the window
// grows.
void TC5Tooltip::Default() {
  if (hWnd == nullptr) return;
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  // A rounded-rectangle region ends one pixel before its right and bottom coordinates.
  kit::OwnedRegion region(
      CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, nWRadio, nHRadio));
  // The window owns the region once it took it; a refused one is ours to delete.
  if (region && SetWindowRgn(hWnd, region, TRUE) != 0) region.release();
}

// Settles the width before the height, because the body is wrapped to the final width. Two fixed
// dimensions skip the measuring; one alone has no effect here.
std::pair<int, int> TC5Tooltip::GetSize() {
  if (nFixWidth && nFixHeight) return {*nFixWidth, *nFixHeight};
  const kit::WindowDC dc(hWnd);
  HDC hDC = dc.hdc();
  int w = 227, h = 0;
  const bool header = !cHeader.empty(), foot = !cFoot.empty();
  if (header) h += 31;
  // The body bitmap is only measured.
  SIZE bitmap{};
  if (const kit::OwnedBitmap hBmp = BodyBitmap()) {
    bitmap = BitmapSize(hBmp);
    // Room for the picture is added to the base width: one 32 wide gives 227 + 14 + 32 = 273.
    w += 14 + bitmap.cx;
  }
  const std::string body = Trim(cBody);
  if (!header && !foot) {
    // Replaces the base width when the body stands alone. Text of 100 gives 139, or 184 beside a
    // picture 32 wide; longer results are cut to 227 below and the text wraps.
    w = 13 + (bitmap.cx ? bitmap.cx + 13 : 0) + TextSize(hDC, oFontBody_->hFont(), body).cx + 26;
  }
  if (foot) h += 30;
  // Header and footer can only widen the tip, as they are painted on a single line: a header 300
  // wide raises the width to 316.
  if (header) w = std::max<int>(w, TextSize(hDC, oFontHdr_->hFont(), cHeader).cx + 16);
  if (foot) w = std::max<int>(w, TextSize(hDC, oFontHdr_->hFont(), cFoot).cx + 22);
  if (!header && !foot) w = std::min(w, 227);
  if (!aTabla.empty()) {
    h += kTableRow * static_cast<int>(aTabla.size());
  } else if (!body.empty()) {
    // With DT_CALCRECT nothing is drawn; r.bottom moves to the end of the wrapped text. The left
    // edge leaves out the picture's width.
    RECT r{34 + bitmap.cx, 0, w, 0};
    {
      const kit::SelectedObject font(hDC, oFontBody_->hFont());
      DrawTextA(hDC, body.c_str(), static_cast<int>(body.size()), &r, DT_WORDBREAK | DT_CALCRECT);
    }
    h += r.bottom - r.top + 8;
  }
  // Few lines of text must not make the tip lower than its picture.
  h = std::max<int>(h, bitmap.cy);
  return {w, h};
}

// Tries the named bitmap first and the closure if there is no name or it does not load. The caller
// owns the result, which is empty when neither gives one; GetSize and PaintBody each load their
// own.
kit::OwnedBitmap TC5Tooltip::BodyBitmap() {
  if (!cBmpLeft.empty()) {
    if (kit::OwnedBitmap hBmp{window::LoadBitmapByName(cBmpLeft)}) return hBmp;
  }
  if (bBmpLeft) {
    // The closure's bitmap stays the closure's: a copy is handed out.
    if (HBITMAP given = bBmpLeft(*this)) {
      // Zero width and height keep the original size. Without the copy the returned OwnedBitmap
      // would delete a bitmap that the closure still holds.
      return kit::OwnedBitmap(static_cast<HBITMAP>(CopyImage(given, IMAGE_BITMAP, 0, 0, 0)));
    }
  }
  return {};
}

// Changes the size alone, leaving position, stacking order and focus. The rounded shape is not
// renewed here; Create calls Default straight after.
void TC5Tooltip::SetSize(int nNewWidth, int nNewHeight) {
  if (hWnd == nullptr) return;
  SetWindowPos(hWnd, nullptr, 0, 0, nNewWidth, nNewHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hWnd, nullptr, TRUE);
}

bool TC5Tooltip::IsShown() const { return hWnd != nullptr && IsWindowVisible(hWnd); }

// Takes one of three ways: a dialog resource named by cResName goes to ShowDesign, a name without
// such a resource gets the fixed or default size, and a tip with no name keeps its present size.
// False means that nothing was shown.
bool TC5Tooltip::Show(std::optional<int> nNewTop, std::optional<int> nNewLeft) {
  if (hWnd == nullptr) return false;
  if (nNewTop) nTop = *nNewTop;
  if (nNewLeft) nLeft = *nNewLeft;
  const bool design = !cResName.empty() &&
                      FindResourceA(kit::GETRESOURCES(), cResName.c_str(), RT_DIALOG) != nullptr;
  if (design) return ShowDesign(nTop, nLeft);
  UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE;
  int width = 0, height = 0;
  if (!cResName.empty()) {
    auto& tools = ToolWindows();
    if (std::find(tools.begin(), tools.end(), this) == tools.end()) tools.push_back(this);
    width = nFixWidth.value_or(300) + 3;
    height = nFixHeight.value_or(200) + 3;
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // With a screen height of 1080 the limit is 1050: a tip 203 high at top 900 would end at 1103
    // and is moved to 850.
    if (nTop + height > screen - 30) nTop = screen - 30 - height + 3;
    // Without this the width and height worked out above would be ignored.
    flags &= ~static_cast<UINT>(SWP_NOSIZE);
  }
  SetWindowPos(hWnd, HWND_TOPMOST, nLeft, nTop, width, height, flags);
  if (!cResName.empty()) Default();
  InvalidateRect(hWnd, nullptr, TRUE);
  return true;
}

// Hosts the dialog inside the tip window, then sizes the tip around it. The keyboard focus is
// noted before activation and given back, since a tooltip must not take it from the user's
// control.
bool TC5Tooltip::ShowDesign(int nNewTop, int nNewLeft) {
  auto& tools = ToolWindows();
  if (std::find(tools.begin(), tools.end(), this) == tools.end()) tools.push_back(this);
  // A dialog from an earlier showing is ended before its successor is built.
  if (oDlg) EndDesignDialog(oDlg);
  auto dialog = TDialogTransp::New({.cResName = cResName, .oWnd = this});
  // The closure may alter the dialog before it opens, or refuse it by returning false. The refusal
  // undoes the list entry made above and puts the focus on the owner.
  if (bRedefine && !bRedefine(*dialog)) {
    SACARDEMAIN(this);
    if (oWnd && oWnd->hWnd) ::SetFocus(oWnd->hWnd);
    return false;
  }
  const HWND focus = GetFocus();
  // The handle is captured by value because the closure is stored in the dialog. IsWindow guards
  // against a control that was destroyed in the meantime.
  dialog->bInitEx = [focus](window::TDialog& d) {
    STATICSTOBOLD(d);
    if (d.hWnd)
      SetWindowPos(d.hWnd, nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (focus && IsWindow(focus)) ::SetFocus(focus);
    return false;  // the focus stays where it was
  };
  // Modeless, so the call returns with the dialog still open and it can be adopted below.
  dialog->Activate({.lModal = false});
  if (dialog->hWnd) AdoptChildDialog(dialog->hWnd, hWnd, 1, 1);
  oDlg = dialog;
  // Stays zero when the dialog has no window, which makes dw and dh 0.
  RECT placed{};
  if (dialog->hWnd) GetWindowRect(dialog->hWnd, &placed);
  const int dw = placed.right - placed.left, dh = placed.bottom - placed.top;
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  // Keeps clear of the lowest 30 pixels: at screen height 1080, a dialog 200 high at top 900 gives
  // 1103, beyond 1050, and the top becomes 853.
  if (nNewTop + dh + 3 > screen - 30) nNewTop = screen - 30 - dh + 3;
  nTop = nNewTop;
  nLeft = nNewLeft;
  // The dialog sits at 1, 1, so the 3 extra pixels leave one above and to the left and two below
  // and to the right for the frame.
  SetWindowPos(hWnd, HWND_TOPMOST, nLeft, nTop, dw + 3, dh + 3, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Default();
  if (focus && IsWindow(focus) && GetFocus() != focus) ::SetFocus(focus);
  return true;
}

void TC5Tooltip::Hide() {
  // Done before the visibility test, so that the dialog ends even when the tip itself is already
  // hidden.
  if (oDlg) {
    EndDesignDialog(oDlg);
    oDlg.reset();
  }
  if (!IsShown()) return;
  LeaveToolList(*this);
  kit::SYSREFRESH();
  // The registered function and SYSREFRESH have run since the first test, so the handle is checked
  // once more.
  if (hWnd != nullptr) ShowWindow(hWnd, SW_HIDE);
}

// Keeps the order of the calls. A single row is enough for GetSize and PaintBody to leave cBody
// out.
void TC5Tooltip::AddLine(const std::string& cLabel, const std::string& cValue) {
  aTabla.emplace_back(cLabel, cValue);
}

window::Answer TC5Tooltip::ReSize(int nSizeType, int nWidth, int nHeight) {
  Default();
  InvalidateRect(hWnd, nullptr, TRUE);
  return TWindow::ReSize(nSizeType, nWidth, nHeight);
}

// Ends the dialog and drops the raw list entry while the tip's window still exists, then lets the
// base class finish.
void TC5Tooltip::Destroy() {
  if (oDlg) {
    EndDesignDialog(oDlg);
    oDlg.reset();
  }
  SACARDEMAIN(this);
  TWindow::Destroy();
}

// Paints into a memory DC and copies the result at once, which avoids flicker. The frame comes
// after the bands so that they cannot cover it.
window::Answer TC5Tooltip::Paint() {
  RECT client{};
  GetClientRect(hWnd, &client);
  const HDC hDC = cPS.hdc;
  const kit::MemoryDC mem(hDC, client.right, client.bottom);
  HDC hMem = mem.hdc();
  const bool dark = window::LBLACKLOOK();
  const COLORREF from = dark ? kDarkFrom : nClrPane;
  const COLORREF to = dark ? kDarkTo : nClrPane2;
  const COLORREF frame = dark ? kTipDarkFrame : nClrBorder;
  window::FillRectOpaque(hMem, client, from);
  // kit::TRect is ordered top, left, bottom, right, unlike RECT.
  window::VERTICALGRADIENT(hMem, kit::TRect{-1, 0, client.bottom - 1, client.right - 1}, from, to);
  PaintBands(hMem, client);
  // The region ends one pixel short of its right and bottom, so 1 is added to match the shape set
  // in Default.
  const kit::OwnedRegion shape(
      CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, nWRadio, nHRadio));
  const kit::OwnedBrush frameBrush(CreateSolidBrush(frame));
  FrameRgn(hMem, shape, frameBrush, 1, 1);
  BitBlt(hDC, 0, 0, client.right, client.bottom, hMem, 0, 0, SRCCOPY);
  return window::Answer::Number(0);
}

void TC5Tooltip::PaintBands(HDC hDC, const RECT& client) {
  SetBkMode(hDC, TRANSPARENT);
  // The closure replaces all three bands and the band rectangles are not updated; the gradient
  // behind and the frame around still come from Paint.
  if (bOwnerDraw) {
    bOwnerDraw(hDC);
    return;
  }
  // PaintBody reads aHeader and aFoot, so it has to come last.
  PaintHdr(hDC, client);
  PaintFoot(hDC, client);
  PaintBody(hDC, client);
}

void TC5Tooltip::PaintHdr(HDC hDC, const RECT& client) {
  if (cHeader.empty()) {
    // An empty header still records a band of height 0, so that the body starts at the top and not
    // at a bottom edge left from an earlier painting.
    aHeader = kit::TRect{0, 0, 0, static_cast<int>(client.right)};
    return;
  }
  aHeader = kit::TRect{0, 0, kHeaderBand, static_cast<int>(client.right)};
  const int bitmap = TooltipBandBitmap(hDC, cBmpHeader, 5, 0, kHeaderBand, 5);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrTextHeader.value_or(nClrText));
  const kit::SelectedObject font(hDC, oFontHdr_->hFont());
  RECT r{10 + bitmap, 0, client.right - 10, kHeaderBand};
  DrawTextA(hDC, cHeader.c_str(), static_cast<int>(cHeader.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TC5Tooltip::PaintFoot(HDC hDC, const RECT& client) {
  // With no footer the band starts at client.bottom: the body gets the full height, and the two
  // separator lines fall outside the client area.
  const int top = cFoot.empty() ? client.bottom : client.bottom - kFooterBand;
  aFoot = kit::TRect{top, 0, static_cast<int>(client.bottom), static_cast<int>(client.right)};
  window::FillRectOpaque(hDC, RECT{5, top, client.right - 5, top + 1}, nClrSepara1);
  window::FillRectOpaque(hDC, RECT{5, top + 1, client.right - 5, top + 2}, nClrSepara2);
  if (cFoot.empty()) return;
  const int bitmap = TooltipBandBitmap(hDC, cBmpFoot, 5, top, client.bottom, top);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrTextFoot.value_or(nClrText));
  const kit::SelectedObject font(hDC, oFontHdr_->hFont());
  RECT r{10 + bitmap, top, client.right - 10, client.bottom};
  DrawTextA(hDC, cFoot.c_str(), static_cast<int>(cFoot.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Fills the span between aHeader.nBottom and aFoot.nTop with the table if there are rows, else
// with the picture and the wrapped text.
void TC5Tooltip::PaintBody(HDC hDC, const RECT& client) {
  const int top = aHeader.nBottom, bottom = aFoot.nTop;
  aBody = kit::TRect{top, 0, bottom, static_cast<int>(client.right)};
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrText);
  if (!aTabla.empty()) {
    int labelWidth = 0, valueWidth = 0;
    for (const auto& [label, value] : aTabla) {
      // Labels are measured in the header font and values in the body font, the same fonts that
      // draw them below.
      labelWidth = std::max<int>(labelWidth, TextSize(hDC, oFontHdr_->hFont(), label).cx);
      valueWidth = std::max<int>(valueWidth, TextSize(hDC, oFontBody_->hFont(), value).cx);
    }
    int y = top;
    for (const auto& [label, value] : aTabla) {
      RECT l{10, y, 10 + labelWidth, y + kTableRow};
      // The widest label and value set the columns for all rows: with 60 and 80, values run from
      // 90 to 170.
      RECT v{10 + labelWidth + 20, y, 10 + labelWidth + 20 + valueWidth, y + kTableRow};
      {
        const kit::SelectedObject font(hDC, oFontHdr_->hFont());
        DrawTextA(hDC, label.c_str(), static_cast<int>(label.size()), &l,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      {
        const kit::SelectedObject font(hDC, oFontBody_->hFont());
        DrawTextA(hDC, value.c_str(), static_cast<int>(value.size()), &v,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      y += kTableRow;
    }
    return;
  }
  int leftWidth = lLeft ? static_cast<int>(client.right) / 3 : 0;
  const kit::OwnedBitmap hBmp = BodyBitmap();
  // A picture overrides the third kept by lLeft. In a client 300 wide the column would be 100, but
  // a picture 32 wide makes it 12 + 32 + 12 = 56, and the text starts at 76.
  if (hBmp) leftWidth = 12 + static_cast<int>(BitmapSize(hBmp).cx) + 12;
  aLeft = kit::TRect{top, 0, bottom, leftWidth};
  const std::string body = Trim(cBody);
  RECT r{leftWidth + 20, top + 3, client.right - 10, bottom - 3};
  {
    const kit::SelectedObject font(hDC, oFontBody_->hFont());
    DrawTextA(hDC, body.c_str(), static_cast<int>(body.size()), &r,
              DT_WORDBREAK | DT_NOPREFIX | (lRightAlignBody ? DT_RIGHT : DT_LEFT));
  }
  if (hBmp) DrawMaskedBitmap(hDC, hBmp, 12, top + 5);
}

// Works from aHeader.nBottom, so PaintHdr must have run. lSplitHdr gives the second band its
// height and its text, while lLineHeader draws the separators on its own, even with a band of
// height 0.
void TC5Tooltip::PaintHdr2(HDC hDC, const RECT& client) {
  const int top = aHeader.nBottom;
  aHeader2 =
      kit::TRect{top, 0, top + (lSplitHdr ? kHeaderBand : 0), static_cast<int>(client.right)};
  if (lLineHeader) {
    window::FillRectOpaque(hDC, RECT{5, top, client.right - 5, top + 1}, nClrSepara1);
    window::FillRectOpaque(hDC, RECT{5, top + 1, client.right - 5, top + 2}, nClrSepara2);
  }
  const std::string text = Trim(cHeader2);
  if (!lSplitHdr || text.empty()) return;
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrText);
  const kit::SelectedObject font(hDC, oFontHdr2_->hFont());
  RECT r{20, top, client.right - 10, aHeader2.nBottom};
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace controls
