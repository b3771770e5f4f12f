/*
 * A list box that draws its own rows, each with a colour swatch and a text. Texts and colours live
 * in two parallel vectors, which are brought to equal length before use, with white filling the
 * gaps. The window's list is a copy that Default rebuilds from those vectors, so items can be set
 * before the window exists. Item positions in the class start at 1, while list box messages and
 * the vectors start at 0, hence the steps of one between them.
 */
#include "tools/tlbxcolor.h"

#include "controls/tlbxcheck.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/messages.h"
#include "window/drawing.h"

namespace tools {
namespace {

// Measured from the row's left edge, the swatch runs from 3 to 23 and the text starts at 28,
// leaving a gap of 5 pixels.
constexpr int kSwatchLeft = 3;
constexpr int kSwatchWidth = 20;
constexpr int kSwatchInset = 3;
constexpr int kColorTextLeft = 28;
constexpr COLORREF kNoColour = RGB(255, 255, 255);

}  // namespace

bool TLbxColor::IsKindOf(std::string_view cClass) const {
  return cClass == "TLBXCOLOR" || TListBox::IsKindOf(cClass);
}

std::shared_ptr<TLbxColor> TLbxColor::New(int nTop, int nLeft, int nWidth, int nHeight,
                                          window::TWindow* oWnd, int nItemHeight,
                                          std::vector<std::string> aItems,
                                          std::vector<COLORREF> aColors, ColorAction bAction) {
  auto o = std::make_shared<TLbxColor>();
  o->nHItem = nItemHeight;
  o->aItems = std::move(aItems);
  o->aColors = std::move(aColors);
  // Pads or cuts the colours to match the items: three items with one colour get two whites.
  o->aColors.resize(o->aItems.size(), kNoColour);
  // A default action is stored when the caller gives none, so LButtonUp has something to call.
  o->bAction = bAction ? std::move(bAction) : [](TLbxColor&) { return true; };
  o->SetColor(0, 0xFFFFFF);
  controls::CreateOwnerDrawnList(*o, oWnd, nTop, nLeft, nWidth, nHeight);
  if (o->hWnd) o->Default();
  return o;
}

void TLbxColor::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd) Default();
}

// Clears the window's list before filling it, so it can run again after each change of the
// vectors, as SetItems does. The first row becomes the selected one, replacing an earlier
// selection.
void TLbxColor::Default() {
  if (!hWnd) return;
  aColors.resize(aItems.size(), kNoColour);
  SendMessageA(hWnd, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : aItems) {
    SendMessageA(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (Len() > 0) SendMessageA(hWnd, LB_SETCURSEL, 0, 0);
  SetHeightItem(nHItem);
}

window::Answer TLbxColor::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit::KM_DRAWITEM:
      return DrawItem(static_cast<int>(nWParam), reinterpret_cast<DRAWITEMSTRUCT*>(nLParam));
    case WM_HSCROLL:
    case WM_VSCROLL:
      return window::Answer::Pass();  // the list box scrolls itself
    default:
      return TListBox::HandleEvent(nMsg, nWParam, nLParam);
  }
}

// Position n starts at 1; passing 0 would make GetColor use the current item instead. In a row
// from 0 to 20 the swatch spans 3 to 17. The black frame lies on the swatch's own edge, so it has
// to follow the fill.
void TLbxColor::PaintColor(HDC hDC, const RECT& aRect, int n) {
  const RECT swatch{aRect.left + kSwatchLeft, aRect.top + kSwatchInset,
                    aRect.left + kSwatchLeft + kSwatchWidth, aRect.bottom - kSwatchInset};
  window::FillRectOpaque(hDC, swatch, GetColor(n));
  const kit::OwnedBrush frame(CreateSolidBrush(RGB(0, 0, 0)));
  FrameRect(hDC, &swatch, frame);
}

window::Answer TLbxColor::DrawItem(int, DRAWITEMSTRUCT* p) {
  if (p == nullptr) return window::Answer::Pass();
  const HDC hDC = p->hDC;
  const RECT r = p->rcItem;
  // An empty list can ask for drawing with itemID -1, for its focus mark. That is tested before
  // the id is used as an index.
  const bool hasItem = p->itemID != static_cast<UINT>(-1) && static_cast<int>(p->itemID) < Len();
  const bool selected = hasItem && (p->itemState & ODS_SELECTED);
  window::FillRectOpaque(hDC, r, selected ? GetSysColor(COLOR_HIGHLIGHT) : nClrPane);
  // The background is already filled, so a request without an item still clears its area. The
  // answer 1 reports the drawing as done.
  if (!hasItem) return window::Answer::Number(1);
  const int n = static_cast<int>(p->itemID) + 1;
  PaintColor(hDC, r, n);
  {
    const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : nClrText);
    RECT text{r.left + kColorTextLeft, r.top, r.right, r.bottom};
    const std::string& item = aItems[static_cast<size_t>(n) - 1];
    // DT_NOPREFIX shows an & in the text as it is, not as an underline.
    DrawTextA(hDC, item.c_str(), static_cast<int>(item.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  if (p->itemState & ODS_FOCUS) DrawFocusRect(hDC, &r);
  return window::Answer::Number(1);
}

window::Answer TLbxColor::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  const window::Answer answer = TListBox::LButtonUp(nRow, nCol, nKeyFlags);
  // The action runs after the base has handled the release, and only if the mouse is over the
  // current item. A release on the blank area below the last row, or with nothing selected, does
  // not trigger it.
  if (GetPos() > 0 && GetItemRect(GetPos()).Contains(nRow, nCol) && bAction) bAction(*this);
  return answer;
}

// nAfter counts the items that stay in front: with three items, 0 puts the new one first and 1
// puts it second. A negative or too large value appends. The new item becomes the selected one
// when there is a window.
void TLbxColor::Add(const std::string& cText, COLORREF nColor, int nAfter) {
  int at = Len();
  if (nAfter >= 0 && nAfter < Len()) at = nAfter;
  // Evens out the colours before inserting, since begin() + at must lie within both vectors.
  aColors.resize(aItems.size(), kNoColour);
  aItems.insert(aItems.begin() + at, cText);
  aColors.insert(aColors.begin() + at, nColor);
  if (!hWnd) return;
  SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(at),
               reinterpret_cast<LPARAM>(cText.c_str()));
  SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// Position 0 means the current item. A position out of range gives white, which cannot be told
// apart from an item that really is white.
COLORREF TLbxColor::GetColor(int n) const {
  if (n == 0) n = GetPos();
  if (n < 1 || static_cast<size_t>(n) > aColors.size()) return kNoColour;
  return aColors[static_cast<size_t>(n) - 1];
}

void TLbxColor::SetItemColor(COLORREF nColor, int n) {
  if (n == 0) n = GetPos();
  if (n < 1 || n > Len()) return;
  aColors.resize(aItems.size(), kNoColour);
  aColors[static_cast<size_t>(n) - 1] = nColor;
  if (!hWnd) return;
  const RECT r = GetItemRect(n).ToRECT();
  // Just this row is redrawn, without erasing, because DrawItem fills the row's whole background
  // itself.
  InvalidateRect(hWnd, &r, FALSE);
}

// The height is remembered even without a window, and Default applies it once there is one.
void TLbxColor::SetHeightItem(int n) {
  nHItem = n;
  if (hWnd) SendMessageA(hWnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(n, 0));
}

kit::TRect TLbxColor::GetItemRect(int n) const { return controls::LBXITEMRECT(hWnd, n); }

std::vector<std::pair<std::string, COLORREF>> TLbxColor::aSaveInfo() const {
  std::vector<std::pair<std::string, COLORREF>> info;
  for (int i = 1; i <= Len(); ++i) info.emplace_back(GetItem(i), GetColor(i));
  return info;
}

// Colours are matched to the new items by position. With no window Default returns at once, and
// the vectors wait until it runs again.
void TLbxColor::SetItems(const std::vector<std::string>& aNewItems,
                         const std::vector<COLORREF>& aNewColors) {
  aItems = aNewItems;
  aColors = aNewColors;
  aColors.resize(aItems.size(), kNoColour);
  Default();
}

void TLbxColor::Reset() {
  aItems.clear();
  aColors.clear();
  if (hWnd) SendMessageA(hWnd, LB_RESETCONTENT, 0, 0);
}

}  // namespace tools
