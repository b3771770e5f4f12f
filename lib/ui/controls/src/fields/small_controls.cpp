/*
 * Three small dialog controls: a text drawn on a transparent background, a filled line and a group
 * box. The first two paint themselves, their Display going through DisplayThroughPaint to Paint,
 * while the group box is a system BUTTON window whose text is kept in step with cCaption. The
 * redefining factories fill in the object's fields first and call RedefineChild last, so that
 * Initiate finds the caption already there when it runs.
 */
#include "controls/small_controls.h"

#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_crackers.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"

namespace controls {

namespace {

constexpr int kGroupCellHeight = 14;
constexpr int kGroupCellWidth = 7;

}  // namespace

bool RegisterSmallControlClass(const std::string& cClassName) {
  kit::WindowClassSpec spec;
  spec.cClassName = cClassName;
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = nullptr;  // the dialog shows through
  return kit::EnsureWindowClass(spec);
}

// ---- TSayTranspEx ----

bool TSayTranspEx::IsKindOf(std::string_view cClass) const {
  return cClass == "TSAYTRANSPEX" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TSayTranspEx> TSayTranspEx::Redefine(window::TWindow* oDlg, int nId,
                                                     const SayTranspArgs& a) {
  auto o = std::make_shared<TSayTranspEx>();
  o->oWnd = oDlg;
  o->cCaption = a.cCaption;
  o->nClrText = a.nClrText;
  o->oFont = a.oFont;
  o->lRight = a.lRight;
  o->nAlign = a.nAlign;
  window::RedefineChild(*o, nId, oDlg);
  return o;
}

void TSayTranspEx::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  // A caption given in code wins; an empty one is taken from the window's own text.
  if (cCaption.empty()) cCaption = GetText();
}

Answer TSayTranspEx::Display() { return DisplayThroughPaint(*this); }

UINT TSayTranspEx::Format() const {
  // nAlign is tested for presence, not value, so a given 0 (DT_LEFT) still overrides lRight.
  if (nAlign) return *nAlign;
  return lRight ? DT_RIGHT : DT_WORDBREAK;
}

Answer TSayTranspEx::Paint() {
  // With a bGet block the caption is fetched anew at each paint, so the text follows its source
  // and a caption set earlier is overwritten.
  if (bGet) cCaption = bGet(*this);
  RECT client;
  GetClientRect(hWnd, &client);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrText);
  const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(hDC, cCaption.c_str(), static_cast<int>(cCaption.size()), &client, Format());
  return Answer::Number(0);
}

// ---- THLine ----

bool THLine::IsKindOf(std::string_view cClass) const {
  return cClass == "THLINE" || TControl::IsKindOf(cClass);
}

std::shared_ptr<THLine> THLine::Redefine(window::TWindow* oDlg, int nId, COLORREF nColor) {
  auto o = std::make_shared<THLine>();
  o->oWnd = oDlg;
  o->nColor = nColor;
  window::RedefineChild(*o, nId, oDlg);
  return o;
}

Answer THLine::Display() { return DisplayThroughPaint(*this); }

Answer THLine::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  // The fill starts at 1,1, leaving the first pixel column and row of the window unpainted.
  client.left = 1;
  client.top = 1;
  kit::FillSolid(hDC, client, nColor);
  return Answer::Number(0);
}

// ---- TGroup ----

bool TGroup::IsKindOf(std::string_view cClass) const {
  return cClass == "TGROUP" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TGroup> TGroup::New(const GroupArgs& a) {
  auto o = std::make_shared<TGroup>();
  o->cCaption = a.cCaption;
  o->lDesign = a.lDesign;
  // The text colour counts only together with a background colour; nClrFore alone changes nothing.
  // When only the background is given, the text colour comes from the owner, or from the system
  // without one.
  if (a.nClrBack) {
    o->SetColor(a.nClrFore.value_or(a.oWnd ? a.oWnd->nClrText : GetSysColor(COLOR_BTNTEXT)),
                *a.nClrBack);
  }
  const int cellH = a.lPixel ? 1 : kGroupCellHeight;
  const int cellW = a.lPixel ? 1 : kGroupCellWidth;
  DWORD style = WS_VISIBLE | BS_GROUPBOX;
  if (a.lDesign) style |= WS_TABSTOP | WS_CLIPSIBLINGS;
  // The cells are turned into pixels here, hence lPixel is true whatever the caller chose. With
  // nTop 2 and nBottom 5 in cells, the row is 2 * 14 = 28 and the height 3 * 14 = 42; with
  // a.lPixel the factors are 1.
  stock::CreateChild(*o, a.oWnd, "BUTTON", style,
                     {.nRow = a.nTop * cellH,
                      .nCol = a.nLeft * cellW,
                      .nWidth = (a.nRight - a.nLeft) * cellW,
                      .nHeight = (a.nBottom - a.nTop) * cellH,
                      .lPixel = true});
  if (o->hWnd) o->SetText(a.cCaption);
  return o;
}

std::shared_ptr<TGroup> TGroup::ReDefine(int nId, window::TWindow* oWnd,
                                         const std::string& cCaption,
                                         std::optional<COLORREF> nClrFore,
                                         std::optional<COLORREF> nClrBack) {
  auto o = std::make_shared<TGroup>();
  o->oWnd = oWnd;
  o->cCaption = cCaption;
  if (nClrBack) {
    o->SetColor(nClrFore.value_or(oWnd ? oWnd->nClrText : GetSysColor(COLOR_BTNTEXT)), *nClrBack);
  }
  // An id of 0 means none was given, and a new one is taken.
  window::RedefineChild(*o, nId ? nId : GetNewId(), oWnd);
  return o;
}

void TGroup::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  // The text goes one way or the other: an empty caption is read from the window, a given one is
  // written to it.
  if (cCaption.empty()) {
    cCaption = GetText();
  } else {
    SetWindowTextA(hWnd, cCaption.c_str());
  }
}

Answer TGroup::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // A group box answers "transparent" to the hit test; in design mode it must take the mouse to
  // be dragged.
  if (nMsg == WM_NCHITTEST && lDesign) {
    return Answer::Number(DefWindowProcA(hWnd, nMsg, nWParam, nLParam));
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

void TGroup::Refresh(bool lErase) {
  // The window text is renewed before the base class refreshes, so that the repaint shows the new
  // caption.
  if (bGet && hWnd) {
    cCaption = bGet(*this);
    SetWindowTextA(hWnd, cCaption.c_str());
  }
  TControl::Refresh(lErase);
}

}  // namespace controls
