// TLbxCheck: the check list's items and states, its keys and clicks, and its painting.
#include "controls/tlbxcheck.h"

#include <algorithm>

#include "controls/off_screen.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/messages.h"
#include "kit/paint_scope.h"
#include "stock/child_placement.h"
#include "window/drawing.h"
#include "window/themes.h"

namespace controls {
namespace {

constexpr int kCheckZone = 20;      // a click left of this toggles the item
constexpr int kCheckTextLeft = 25;  // the item's text starts here
constexpr int kCheckBox = 13;
constexpr int kThemeCheckBox = 3, kThemeChecked = 5, kThemeUnchecked = 1;

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string LbxTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string LbxLower(std::string text) {
  if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

// Takes a 1-based item number. Without a window, or for an item the list does not know, the result
// is a default rectangle.
kit::TRect LBXITEMRECT(HWND hWnd, int n) {
  RECT r{};
  if (hWnd == nullptr || n < 1 ||
      SendMessageA(hWnd, LB_GETITEMRECT, static_cast<WPARAM>(n - 1),
                   reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
    return {};
  }
  return kit::TRect::FromRECT(r);
}

void CreateOwnerDrawnList(window::TControl& oCtrl, window::TWindow* oWnd, int nTop, int nLeft,
                          int nWidth, int nHeight) {
  // LBS_HASSTRINGS keeps the texts in the list box although the items are owner-drawn, and
  // LBS_OWNERDRAWFIXED gives them all one height, which SetHeightItem sets through index 0.
  const DWORD style = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VISIBLE | WS_BORDER |
                      WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
  stock::CreateChild(
      oCtrl, oWnd, "LISTBOX", style,
      {.nRow = nTop, .nCol = nLeft, .nWidth = nWidth, .nHeight = nHeight, .lPixel = true});
}

bool TLbxCheck::IsKindOf(std::string_view cClass) const {
  return cClass == "TLBXCHECK" || TListBox::IsKindOf(cClass);
}

std::shared_ptr<TLbxCheck> TLbxCheck::New(int nTop, int nLeft, int nWidth, int nHeight,
                                          window::TWindow* oWnd, int nItemHeight) {
  auto o = std::make_shared<TLbxCheck>();
  o->nHItem = nItemHeight;
  o->SetColor(0, 0xFFFFFF);
  CreateOwnerDrawnList(*o, oWnd, nTop, nLeft, nWidth, nHeight);
  // The items are filled in only once the window exists; Default reads nHItem, set above.
  if (o->hWnd) o->Default();
  return o;
}

void TLbxCheck::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd) Default();
}

// Loads the window from aItems and aChecks, then selects the item the variable names. From here on
// the check state lives in each item's data (1 or 0), which lChecked reads; aChecks serves while
// there is no window.
void TLbxCheck::Default() {
  if (!hWnd) return;
  // Read first, before the list is emptied below.
  xb::Value value = bSetGet ? VarGet() : xb::Value();
  if (value.IsNil()) value = xb::Value("");
  bool sorted = (GetWindowLongPtrA(hWnd, GWL_STYLE) & LBS_SORT) != 0;
  if (!cFileSpec.empty()) {
    // The matching files are added, then all the items sorted.
    for (std::string& name : stock::ListFiles(cFileSpec)) aItems.push_back(std::move(name));
    sorted = true;
  }
  // Items added without a state, such as the files just listed, start unchecked.
  aChecks.resize(aItems.size(), false);
  if (sorted) {
    // The states go with their texts.
    std::vector<std::pair<std::string, bool>> both;
    for (size_t i = 0; i < aItems.size(); ++i) both.emplace_back(aItems[i], aChecks[i]);
    std::stable_sort(both.begin(), both.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < both.size(); ++i) aItems[i] = both[i].first, aChecks[i] = both[i].second;
  }
  SendMessageA(hWnd, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < aItems.size(); ++i) {
    const LRESULT at =
        SendMessageA(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(aItems[i].c_str()));
    // The state goes to the index the list box returned, because with LBS_SORT an item may land
    // elsewhere than at i.
    if (at >= 0) SendMessageA(hWnd, LB_SETITEMDATA, static_cast<WPARAM>(at), aChecks[i] ? 1 : 0);
  }
  int chosen = 1;
  if (value.IsNumber()) {
    chosen = static_cast<int>(value.AsNumber());
  } else if (value.IsText()) {
    // Case and surrounding spaces do not count, and the first matching item wins.
    const std::string wanted = LbxLower(LbxTrim(value.AsText()));
    for (size_t i = 0; i < aItems.size(); ++i) {
      if (LbxLower(LbxTrim(aItems[i])) == wanted) {
        chosen = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  // A position outside the list, such as 0 or 9 among 3 items, falls back to the first item.
  if (chosen < 1 || chosen > Len()) chosen = 1;
  if (Len() > 0) SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(chosen - 1), 0);
  SetHeightItem(nHItem);
}

void TLbxCheck::Add(const std::string& cText, int nAfter, bool lCheck) {
  int at = Len();  // 0-based place of the new item
  // nAfter counts the items that stay in front: 0 puts the new item first, 1 after the first item.
  // A negative value, or one not below Len(), appends.
  if (nAfter >= 0 && nAfter < Len()) at = nAfter;
  aItems.insert(aItems.begin() + at, cText);
  if (!hWnd) {
    // aItems has already grown by one, so the states are brought to the old count first; the
    // insertion then makes both lists equally long.
    aChecks.resize(aItems.size() - 1, false);
    aChecks.insert(aChecks.begin() + at, lCheck);
    return;
  }
  SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(at),
               reinterpret_cast<LPARAM>(cText.c_str()));
  SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  SetCheck(at + 1, lCheck);
}

// Item numbers are 1-based, and one outside the list is ignored. With a window the state goes into
// the item data and only that item is repainted.
void TLbxCheck::SetCheck(int n, bool lCheck) {
  if (n < 1 || n > Len()) return;
  if (!hWnd) {
    aChecks.resize(aItems.size(), false);
    aChecks[static_cast<size_t>(n) - 1] = lCheck;
    return;
  }
  SendMessageA(hWnd, LB_SETITEMDATA, static_cast<WPARAM>(n - 1), lCheck ? 1 : 0);
  const RECT r = GetItemRect(n).ToRECT();
  InvalidateRect(hWnd, &r, FALSE);
}

bool TLbxCheck::lChecked(int n) const {
  // 0 stands for the current item. Without a selection the range test below answers false.
  if (n == 0) n = GetPos();
  if (n < 1 || n > Len()) return false;
  // aChecks may be shorter than aItems before Default has run; an item beyond its end counts as
  // unchecked.
  if (!hWnd) return static_cast<size_t>(n) <= aChecks.size() && aChecks[static_cast<size_t>(n) - 1];
  return SendMessageA(hWnd, LB_GETITEMDATA, static_cast<WPARAM>(n - 1), 0) == 1;
}

void TLbxCheck::SetHeightItem(int n) {
  nHItem = n;
  if (hWnd) SendMessageA(hWnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(n, 0));
}

kit::TRect TLbxCheck::GetItemRect(int n) const { return LBXITEMRECT(hWnd, n); }

std::vector<std::pair<std::string, bool>> TLbxCheck::aSaveInfo() const {
  std::vector<std::pair<std::string, bool>> info;
  for (int i = 1; i <= Len(); ++i) info.emplace_back(LbxTrim(GetItem(i)), lChecked(i));
  return info;
}

// Moves an item to a neighbouring place; SwapUp and SwapDown check the range. The window's item is
// deleted and inserted again: from A B C, Swap(2, 3) first leaves A C, then inserts B at index 2,
// giving A C B.
void TLbxCheck::Swap(int nFrom, int nTo) {
  // State and text are read before the deletion, which discards the item's data and its selection;
  // both are set again at the new place.
  const bool state = lChecked(nFrom);
  const std::string text = aItems[static_cast<size_t>(nFrom) - 1];
  std::swap(aItems[static_cast<size_t>(nFrom) - 1], aItems[static_cast<size_t>(nTo) - 1]);
  SendMessageA(hWnd, LB_DELETESTRING, static_cast<WPARAM>(nFrom - 1), 0);
  SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nTo - 1),
               reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nTo - 1), state ? 1 : 0);
  SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(nTo - 1), 0);
  Change();
}

void TLbxCheck::SwapUp() {
  const int n = GetPos();
  if (n > 1) Swap(n, n - 1);
}

void TLbxCheck::SwapDown() {
  const int n = GetPos();
  if (n >= 1 && n < Len()) Swap(n, n + 1);
}

void TLbxCheck::Toggle() {
  const int n = GetPos();
  // Nothing is selected, so there is nothing to toggle.
  if (n < 1) return;
  const LRESULT state = SendMessageA(hWnd, LB_GETITEMDATA, static_cast<WPARAM>(n - 1), 0);
  SetCheck(n, state == 0);
}

window::Answer TLbxCheck::KeyDown(int nKey, LPARAM nFlags) {
  // The space bar toggles first and then still goes to the base class like other keys.
  if (nKey == VK_SPACE) Toggle();
  return TListBox::KeyDown(nKey, nFlags);
}

window::Answer TLbxCheck::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  const kit::TRect item = GetItemRect(GetPos());
  // The click must fall inside the current item's rectangle, so one in the blank area below the
  // last item toggles nothing.
  if (nCol < kCheckZone && item.Contains(nRow, nCol)) Toggle();
  return TListBox::LButtonUp(nRow, nCol, nKeyFlags);
}

window::Answer TLbxCheck::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit::KM_DRAWITEM:
      return DrawItem(static_cast<int>(nWParam), reinterpret_cast<DRAWITEMSTRUCT*>(nLParam));
    case WM_ERASEBKGND:
      // Reports the background as erased, since PaintBuffered fills the whole client area itself;
      // erasing first would flicker.
      return window::Answer::Number(1);
    case WM_PAINT:
      PaintBuffered();
      return window::Answer::Number(0);
    default:
      return TListBox::HandleEvent(nMsg, nWParam, nLParam);
  }
}

void TLbxCheck::PaintBuffered() {
  const kit::PaintScope paint(hWnd);
  RECT client{};
  GetClientRect(hWnd, &client);
  PaintOffScreen(paint.hdc(), client.right, client.bottom, [this, client](HDC hMem) {
    window::FillRectOpaque(hMem, client, nClrPane);
    // The list box's own painting (its items through DrawItem) into the memory bitmap.
    SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMem), PRF_CLIENT);
  });
}

window::Answer TLbxCheck::DrawItem(int, DRAWITEMSTRUCT* p) {
  if (p == nullptr) return window::Answer::Pass();
  const HDC hDC = p->hDC;
  RECT r = p->rcItem;
  const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hDC, TRANSPARENT);
  window::FillRectOpaque(hDC, r, nClrPane);
  // Windows sends item -1 for an empty list that has the focus; then only the background is
  // filled.
  const bool hasItems = Len() > 0 && p->itemID != static_cast<UINT>(-1);
  COLORREF textColour = 0;
  // The highlight follows the focus, not the selection: a selected item in a list without the
  // focus is drawn plain.
  if ((p->itemState & ODS_FOCUS) && hasItems) {
    // One pixel wider than the item, so that the frame's right edge falls just outside it.
    const RECT wider{r.left, r.top, r.right + 1, r.bottom};
    window::FillRectOpaque(hDC, wider, GetSysColor(COLOR_HIGHLIGHT));
    const kit::OwnedBrush frame(CreateSolidBrush(nClrPane));
    FrameRect(hDC, &wider, frame);
    textColour = nClrPane;
  }
  if (hasItems) {
    const int n = static_cast<int>(p->itemID) + 1;
    const std::string text = GetItem(n);
    SetTextColor(hDC, textColour);
    RECT t{r.left + kCheckTextLeft, r.top, r.right, r.bottom};
    DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &t,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    PaintCheck(hDC, r, n);
  }
  return window::Answer::Number(1);
}

void TLbxCheck::PaintCheck(HDC hDC, const RECT& aRect, int n) {
  // The box is centred in height. For an item from 20 to 40 at left 0, the centre is 30 and the
  // box spans 24 to 37 down and 5 to 18 across, within the click zone of 20 and clear of the text
  // at 25.
  const int centre = (aRect.top + aRect.bottom) / 2;
  const kit::TRect box{centre - 6, aRect.left + 5, centre - 6 + kCheckBox,
                       aRect.left + 5 + kCheckBox};
  const bool checked = lChecked(n);
  if (window::VisualStyleLook()) {
    // If no theme can be opened, the classic check box below is drawn instead. An opened theme is
    // closed again before returning.
    if (const auto theme = window::C5_OPENTHEMEDATA(hWnd, "BUTTON"); theme && *theme) {
      window::C5_DRAWTHEMEBACKGROUND(*theme, hDC, kThemeCheckBox,
                                     checked ? kThemeChecked : kThemeUnchecked, box);
      window::C5_CLOSETHEMEDATA(*theme);
      return;
    }
  }
  RECT rc = box.ToRECT();
  DrawFrameControl(hDC, &rc, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
}

}  // namespace controls
