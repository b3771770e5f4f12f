// TSay: the text label.
#include "controls/tsay.h"

#include <cstdio>
#include <cstdlib>

#include "kit/message_crackers.h"
#include "stock/child_placement.h"
#include "users/user_look.h"
#include "xbase/conversions.h"
#include "xbase/picture.h"

namespace controls {

bool TSay::IsKindOf(std::string_view cClass) const {
  return cClass == "TSAY" || TControl::IsKindOf(cClass);
}

// An empty picture means the plain text of the value. Creation, SetText, Refresh and VarPut all
// format through here, so the label's picture shapes later values too.
std::string TSay::ValueText(const xb::Value& uValue, std::string_view cPicture) {
  return cPicture.empty() ? xb::CValToChar(uValue) : xb::TransformValue(uValue, cPicture);
}

// Text colour: the one given, else the owner's, else the system's. Pane: the one given, else the
// owner's, except that outside the classic look a TDIALOG owner lends none and the label is left
// without a brush.
void TSay::Colours(std::optional<COLORREF> nText, std::optional<COLORREF> nBack) {
  lClassic = users::LCLASSIC();
  const COLORREF text = nText.value_or(oWnd ? oWnd->nClrText : GetSysColor(COLOR_WINDOWTEXT));
  std::optional<COLORREF> pane = nBack;
  if (!pane && oWnd && (lClassic || !window::IsKindOf(oWnd, "TDIALOG"))) pane = oWnd->nClrPane;
  if (pane) {
    SetColor(text, *pane);
  } else if (lClassic) {
    SetColor(text, GetSysColor(COLOR_BTNFACE));
  } else {
    nClrText = text;  // no pane of its own: the dialog shows through
    oBrush.reset();
  }
}

std::shared_ptr<TSay> TSay::New(const SayNewArgs& a) {
  auto o = std::make_shared<TSay>();
  o->InitSay(a);
  return o;
}

// Kept apart from New so that a derived label can run the same creation on its own object, as
// TSayRef::New does.
void TSay::InitSay(const SayNewArgs& a) {
  TSay* const o = this;
  o->oWnd = a.oWnd;
  o->cPicture = a.cPicture;
  o->lUpdate = a.lUpdate;
  o->lDesign = a.lDesign;
  o->oFont = a.oFont;
  // With several flags set the first match wins: shaded, then box, then raised.
  o->n3DFrame = a.lShaded   ? SayFrame::Shaded
                : a.lBox    ? SayFrame::Box
                : a.lRaised ? SayFrame::Raised
                            : SayFrame::None;
  // Must come before the size is worked out, because the default width counts the caption's
  // characters.
  o->cCaption = a.bText ? ValueText(a.bText(), a.cPicture) : std::string();
  o->Colours(a.nClrText, a.nClrBack);

  const int fontHeight = a.oFont ? std::abs(a.oFont->nHeight()) : 0;
  const int fontWidth = a.oFont ? std::abs(a.oFont->nWidth()) : 0;
  const int cellHeight = fontHeight ? fontHeight : 15;
  const int cellWidth = fontWidth ? fontWidth : 6;
  // Without lPixel the position is in character cells: with the default 15 by 6 cell, row 3 and
  // column 10 give top 3 * 15 + 2 = 47 and left 60.
  const int top = a.lPixel ? a.nRow : a.nRow * cellHeight + 2;
  const int left = a.lPixel ? a.nCol : a.nCol * cellWidth;
  const int height = a.nHeight.value_or(cellHeight);
  // A caption of 5 characters in 6-pixel cells gives a default width of 6 * 5 - 4 = 26.
  const int width = a.nWidth.value_or(cellWidth * static_cast<int>(o->cCaption.size()) - 4);

  DWORD style = WS_VISIBLE;
  if (a.lDesign) style |= WS_CLIPSIBLINGS | WS_TABSTOP;
  // A framed label is the system's shaded, grey or raised rectangle (no text to align).
  switch (o->n3DFrame) {
    case SayFrame::Shaded:
      style |= SS_BLACKRECT;
      break;
    case SayFrame::Box:
      style |= SS_GRAYRECT;
      break;
    case SayFrame::Raised:
      style |= SS_WHITERECT;
      break;
    case SayFrame::None:
      if (a.lCentered) style |= SS_CENTER;
      if (a.lRight) style |= SS_RIGHT;
      break;
  }
  if (a.lBorder) style |= WS_BORDER;
  // An owner with a live window gets the child at once; otherwise the label is only described
  // here, and Initiate finishes it when the dialog has its window.
  if (a.oWnd && a.oWnd->hWnd) {
    stock::CreateChild(
        *o, a.oWnd, "STATIC", style,
        {.nRow = top, .nCol = left, .nWidth = width, .nHeight = height, .lPixel = true});
    if (o->hWnd) {
      o->Default();
      if (o->n3DFrame != SayFrame::None) o->Set3D(true);
    }
  } else {
    o->nTop = top;
    o->nLeft = left;
    // The edges are inclusive: top 47 and height 15 give bottom 61.
    o->nBottom = top + height - 1;
    o->nRight = left + width - 1;
    o->nStyle = style | WS_CHILD;
    o->cWinClass = "STATIC";  // its item of the owner dialog's in-memory template
    o->Redefine(0, a.oWnd);
  }
}

std::shared_ptr<TSay> TSay::ReDefine(int nId, window::TWindow* oWnd, const SayRedefineArgs& a) {
  auto o = std::make_shared<TSay>();
  o->RedefineSay(nId, oWnd, a);
  return o;
}

void TSay::RedefineSay(int nId, window::TWindow* oWnd, const SayRedefineArgs& a) {
  TSay* const o = this;
  o->oWnd = oWnd;
  o->cPicture = a.cPicture;
  o->lUpdate = a.lUpdate;
  o->oFont = a.oFont;
  // Without bText the caption stays empty, which makes Initiate keep the text the dialog item
  // already has.
  if (a.bText) o->cCaption = ValueText(a.bText(), a.cPicture);
  o->Colours(a.nClrText, a.nClrBack);
  window::RedefineChild(*o, nId, oWnd);
}

void TSay::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  CoorsUpdate();
  if (!cCaption.empty()) {
    SetWindowTextA(hWnd, cCaption.c_str());
  } else {
    cCaption = GetText();
  }
}

void TSay::Default() {
  if (oFont) {
    SetFont(oFont);
  } else if (oWnd && oWnd->oFont) {
    SetFont(oWnd->oFont);
  }
}

Answer TSay::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case WM_LBUTTONDOWN:
      return LButtonDown(kit::PointRow(nLParam), kit::PointCol(nLParam), nWParam);
    case WM_NCHITTEST:
      // A static answers "transparent" and the click goes to the owner; a label that wants the
      // mouse answers as a plain window does.
      if (lDrag || lWantClick) return Answer::Number(DefWindowProcA(hWnd, nMsg, nWParam, nLParam));
      break;
    default:
      break;
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

// Makes the parent erase and repaint the area behind the label. Without its own background the
// label would otherwise draw new text over the old.
void TSay::InvalidateUnder() {
  if (!hWnd) return;
  HWND hParent = GetParent(hWnd);
  RECT r{};
  GetWindowRect(hWnd, &r);
  if (r.right - r.left <= 0 || !hParent) return;
  // From screen to parent coordinates; the count of 2 treats the rectangle as its two corner
  // points.
  MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&r), 2);
  InvalidateRect(hParent, &r, TRUE);
}

// Before the window exists only cCaption changes, and Initiate writes it to the control later.
void TSay::SetText(const xb::Value& uValue) {
  if (hWnd) SetWindowTextA(hWnd, "");
  cCaption = ValueText(uValue, cPicture);
  if (!lFondo) InvalidateUnder();
  if (hWnd) SetWindowTextA(hWnd, cCaption.c_str());
}

void TSay::Refresh() {
  if (!hWnd) return;
  if (bGet) cCaption = ValueText(bGet(), cPicture);
  if (!lFondo) InvalidateUnder();
  SetWindowTextA(hWnd, cCaption.c_str());
}

// Formats the value now and makes bGet return that fixed text, replacing any earlier block. The
// screen changes only at the next Refresh.
void TSay::VarPut(const xb::Value& uValue) {
  bGet = [text = ValueText(uValue, cPicture)] { return xb::Value(text); };
}

// Builds a source line for the label: nTop 10 and nLeft 20 start it with " @  10,  20 SAY ", the
// numbers padded to three places.
std::string TSay::cGenPrg() {
  if (hWnd) CoorsUpdate();
  char place[64];
  std::snprintf(place, sizeof place, " @ %3d, %3d SAY ", nTop, nLeft);
  char size[64];
  std::snprintf(size, sizeof size, " SIZE %3d, %3d PIXEL OF oWnd", nRight - nLeft, nBottom - nTop);
  return "\r\n" + std::string(place) + "\"" + cCaption + "\"" + size + "\r\n";
}

}  // namespace controls
