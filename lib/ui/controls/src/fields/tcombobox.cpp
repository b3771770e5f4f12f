// TComboBox: values, selection and items.
#include "controls/tcombobox.h"

#include <any>

#include "kit/messages.h"

#include "stock/child_placement.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

constexpr int kCellHeight = 14;
constexpr int kCellWidth = 8;
constexpr DWORD kComboStyleBit = 4096;

// The form in which item texts are compared: " Red " and "RED" give the same key.
std::string Key(std::string_view text) { return xb::Upper(xb::AllTrim(text)); }

// What New and ReDefine take alike from their arguments.
template <typename Args>
std::shared_ptr<TComboBox> Made(window::TWindow* oWnd, window::SetGetBlock bSetGet, const Args& a) {
  auto o = std::make_shared<TComboBox>();
  o->oWnd = oWnd;
  o->bSetGet = std::move(bSetGet);
  o->aItems = a.aItems;
  o->nHelpId = a.nHelpId;
  o->bChange = a.bChange;
  o->bValid = a.bValid;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->bWhen = a.bWhen;
  return o;
}

}  // namespace

void DELBMPCBX() {}

// Kept because the edit is attached later, when the combo box window exists: AttachEdit reads the
// picture, block and colours, and Initiate the style.
template <typename Args>
void TComboBox::KeepEditArgs(const Args& a) {
  nComboStyle_ = a.nStyle;
  cEditPicture_ = a.cPicture;
  bEditChange_ = a.bEditChange;
  nEditFore_ = a.nClrFore;
  nEditBack_ = a.nClrBack;
}

bool TComboBox::IsKindOf(std::string_view cClass) const {
  return cClass == "TCOMBOBOX" || TControl::IsKindOf(cClass);
}

void TComboBox::Colours(std::optional<COLORREF> nFore, std::optional<COLORREF> nBack) {
  const COLORREF fore = nFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
  // A background colour counts only when a text colour is given too; otherwise the window colour
  // is used.
  const COLORREF back =
      nFore ? nBack.value_or(GetSysColor(COLOR_WINDOW)) : GetSysColor(COLOR_WINDOW);
  SetColor(fore, back);
}

std::shared_ptr<TComboBox> TComboBox::New(const ComboArgs& a) {
  auto o = Made(a.oWnd, a.bSetGet, a);
  o->KeepEditArgs(a);
  o->lDesign = a.lDesign;
  o->Colours(a.nClrFore, a.nClrBack);
  // Styles other than CBS_DROPDOWN (2) get bit 1 set: CBS_DROPDOWNLIST (3) and CBS_SIMPLE (1) stay
  // as they are, and 0 becomes 1.
  DWORD style = static_cast<DWORD>(a.nStyle) | (a.nStyle != CBS_DROPDOWN ? 1 : 0) | WS_TABSTOP |
                kComboStyleBit | WS_VISIBLE | WS_BORDER | WS_VSCROLL;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  // Owner-drawn items keep their texts in the list too, so that the list can search them.
  if (!a.aBitmaps.empty()) style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  stock::CreateChild(*o, a.oWnd, "COMBOBOX", style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = kCellHeight,
                      .nCellWidth = kCellWidth});
  if (!o->hWnd) return o;
  if (a.oFont) o->SetFont(a.oFont);
  if (!a.aBitmaps.empty()) o->SetBitmaps(a.aBitmaps);
  o->Default();
  // Only CBS_DROPDOWN gets a TGet here. Default has filled the list and set the value by now.
  if (a.nStyle == CBS_DROPDOWN) o->AttachEdit();
  return o;
}

std::shared_ptr<TComboBox> TComboBox::ReDefine(int nId, window::SetGetBlock bSetGet,
                                               window::TWindow* oWnd, const ComboRedefineArgs& a) {
  auto o = Made(oWnd, std::move(bSetGet), a);
  o->KeepEditArgs(a);
  o->Colours(a.nClrFore, a.nClrBack);
  if (!a.aBitmaps.empty()) {
    // Loaded when the window exists (Initiate).
    o->lOwnerDraw = true;
    o->bmpNames_ = a.aBitmaps;
  }
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TComboBox::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  if (!bmpNames_.empty()) SetBitmaps(bmpNames_);
  Default();
  // CBS_DROPDOWNLIST (3) contains this bit as well, but such a combo box has no Edit child, so
  // AttachEdit returns without doing anything.
  if (nComboStyle_ & CBS_DROPDOWN) AttachEdit();
}

Answer TComboBox::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit::KM_CLOSEUP:
      CloseUp();
      return Answer::Number(0);
    case kit::KM_DRAWITEM:
      return DrawItem(static_cast<int>(nWParam), reinterpret_cast<DRAWITEMSTRUCT*>(nLParam));
    default:
      return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
}

// Brings variable, list and selection into line. A nil variable first receives the first item, or
// "" when there are no items; the window's list is then rebuilt from aItems, and Set makes the
// selection last, since CB_RESETCONTENT drops it.
void TComboBox::Default() {
  xb::Value value = bSetGet ? bSetGet(std::nullopt) : xb::Value();
  if (value.IsNil()) {
    value = aItems.empty() ? xb::Value("") : xb::Value(aItems.front());
    if (bSetGet) bSetGet(value);
  }
  if (hWnd) {
    SendMessageA(hWnd, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : aItems) {
      SendMessageA(hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
  }
  // A number is taken as the 1-based position, a text is looked up. Anything not found gives 0,
  // raised to 1 on the next line; Set then clears the window's selection for an unmatched text but
  // leaves nAt at 1.
  nAt = value.IsNumber() ? static_cast<int>(value.AsNumber())
        : value.IsText() ? MatchingItem(value.AsText())
                         : 0;
  nAt = std::max(nAt, 1);
  Set(value);
}

// Returns a 1-based position, 0 for no match. Of items with equal keys the first wins.
int TComboBox::MatchingItem(const std::string& cText) const {
  const std::string key = Key(cText);
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (Key(aItems[i]) == key) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool TComboBox::IsTab() const {
  // The pointer form of any_cast gives null, not an exception, when Cargo is empty or holds
  // another type.
  const auto* cargo = std::any_cast<std::string>(&Cargo);
  return cargo && *cargo == "tab";
}

// The variable's present type decides what is stored. For items "A" and "B", position 2 stores 2
// in a numeric variable and "B" in any other. Position 0 is stored as a number, but leaves a
// non-numeric variable untouched.
void TComboBox::StoreChoice(int nPos) {
  if (!bSetGet) return;
  if (bSetGet(std::nullopt).IsNumber()) {
    bSetGet(xb::Value(nPos));
  } else if (nPos >= 1 && nPos <= static_cast<int>(aItems.size())) {
    bSetGet(xb::Value(aItems[static_cast<size_t>(nPos) - 1]));
  }
}

// A number or a matching text only moves the selection, without writing the variable. A text that
// matches no item is written to the variable and shown as typed text.
void TComboBox::Set(const xb::Value& uValue) {
  if (uValue.IsNumber()) {
    Select(std::max(static_cast<int>(uValue.AsNumber()), 1));
    return;
  }
  const std::string text = uValue.IsText() ? uValue.AsText() : xb::CValToChar(uValue);
  if (const int pos = MatchingItem(text)) {
    Select(pos);
    return;
  }
  if (bSetGet) bSetGet(xb::Value(text));
  if (hWnd) {
    // Clearing the selection also clears the edit, so the text must be set after it.
    SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(hWnd, text.c_str());
  }
}

void TComboBox::Select(int n) {
  nAt = n;
  // Positions are 1-based here and 0-based in the window; n = 0 sends -1, which removes the
  // selection.
  if (hWnd) SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
}

int TComboBox::nOption(std::optional<int> n) {
  if (n) Select(*n);
  return nAt;
}

std::string TComboBox::VarGet() {
  // The window's selection is preferred and brings nAt up to date; without a window nAt itself is
  // used. With nothing selected the result is the control's text.
  const int selected = hWnd ? static_cast<int>(SendMessageA(hWnd, CB_GETCURSEL, 0, 0)) : nAt - 1;
  if (selected >= 0 && selected < static_cast<int>(aItems.size())) {
    nAt = selected + 1;
    return aItems[static_cast<size_t>(selected)];
  }
  return GetText();
}

Answer TComboBox::Change() {
  // Read before StoreChoice and the edit's Refresh run, because bChange receives this text.
  const std::string cPrevious = GetText();
  const int pos = static_cast<int>(SendMessageA(hWnd, CB_GETCURSEL, 0, 0)) + 1;
  const bool lEmpty = !bSetGet || xb::Empty(bSetGet(std::nullopt));
  // The same position counts as no change only if the variable already holds something. With an
  // empty variable the choice is still stored, for instance when the user picks item 1 while nAt
  // is already 1.
  if (pos == nAt && !lEmpty) return Answer::Pass();
  nAt = pos;
  StoreChoice(pos);
  if (oGet) oGet->Refresh();
  if (bChange) bChange(*this, IsTab() ? xb::Value(pos) : xb::Value(cPrevious));
  return Answer::Pass();
}

Answer TComboBox::LostFocus(HWND hNext) {
  const int selected = hWnd ? static_cast<int>(SendMessageA(hWnd, CB_GETCURSEL, 0, 0)) : -1;
  // A selected item is stored according to the variable's type; without a selection the typed text
  // is stored. This happens before the base class handles the loss of focus.
  if (selected >= 0) {
    nAt = selected + 1;
    StoreChoice(nAt);
  } else if (bSetGet) {
    bSetGet(xb::Value(GetText()));
  }
  return TControl::LostFocus(hNext);
}

bool TComboBox::lValid() {
  if (!bValid) return true;
  // With an attached edit, the block receives the TGet instead of the combo box.
  if (oGet) return bValid(*oGet);
  return bValid(*this);
}

void TComboBox::Add(const std::string& cItem, int nPos) {
  // Position 0, a negative one or one past the end appends; otherwise the item goes in before the
  // one at nPos.
  if (nPos <= 0 || nPos > static_cast<int>(aItems.size())) {
    aItems.push_back(cItem);
    if (hWnd) SendMessageA(hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cItem.c_str()));
    return;
  }
  Insert(cItem, nPos);
}

void TComboBox::Insert(const std::string& cItem, int nPos) {
  if (nPos <= 0) return;
  // Clamped to the end: nPos 9 in a list of 3 gives index 3, the place after the last item.
  const size_t at = std::min(static_cast<size_t>(nPos) - 1, aItems.size());
  aItems.insert(aItems.begin() + static_cast<std::ptrdiff_t>(at), cItem);
  if (hWnd) {
    SendMessageA(hWnd, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(cItem.c_str()));
  }
}

void TComboBox::Modify(const std::string& cItem, int nPos) {
  if (nPos <= 0 || nPos > static_cast<int>(aItems.size())) return;
  aItems[static_cast<size_t>(nPos) - 1] = cItem;
  if (!hWnd) return;
  // A list item cannot be changed in place, so it is deleted and inserted again. Deleting the
  // selected item drops the selection, which is why it is noted first and put back only if it was
  // this item.
  const LRESULT selected = SendMessageA(hWnd, CB_GETCURSEL, 0, 0);
  SendMessageA(hWnd, CB_DELETESTRING, static_cast<WPARAM>(nPos - 1), 0);
  SendMessageA(hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nPos - 1),
               reinterpret_cast<LPARAM>(cItem.c_str()));
  if (selected == nPos - 1) SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void TComboBox::Del(int nPos) {
  if (nPos <= 0 || nPos > static_cast<int>(aItems.size())) return;
  aItems.erase(aItems.begin() + (nPos - 1));
  if (hWnd) SendMessageA(hWnd, CB_DELETESTRING, static_cast<WPARAM>(nPos - 1), 0);
}

void TComboBox::Reset() {
  if (bSetGet) {
    // The variable is emptied but keeps its kind, as StoreChoice and Default go by whether it is a
    // number.
    bSetGet(bSetGet(std::nullopt).IsNumber() ? xb::Value(0) : xb::Value(""));
  }
  nAt = 0;
  aItems.clear();
  if (hWnd) {
    SendMessageA(hWnd, CB_RESETCONTENT, 0, 0);
    // With the list empty, pos is 0 and equals nAt, but the variable is empty too, so Change
    // carries on and runs bChange.
    Change();
  }
}

void TComboBox::SetItems(const std::vector<std::string>& aNewItems) {
  Reset();
  aItems = aNewItems;
  // The variable is 0 or "" by now. A numeric one makes Default select item 1; a text one selects
  // nothing unless some item is blank.
  Default();
}

// Finds an item by its beginning, ignoring case, and returns its 1-based position or 0. The search
// starts after item nFrom: with nFrom 2 the third item is tried first, both in the window and in
// the loop below. The window's search wraps round to the top, the loop stops at the end.
int TComboBox::FindString(const std::string& cText, int nFrom) {
  if (hWnd) {
    const LRESULT at = SendMessageA(hWnd, CB_FINDSTRING, static_cast<WPARAM>(nFrom - 1),
                                    reinterpret_cast<LPARAM>(cText.c_str()));
    return at == CB_ERR ? 0 : static_cast<int>(at) + 1;
  }
  const std::string key = xb::Upper(cText);
  for (size_t i = static_cast<size_t>(std::max(nFrom, 0)); i < aItems.size(); ++i) {
    if (xb::Upper(aItems[i]).starts_with(key)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void TComboBox::Open() {
  if (hWnd) SendMessageA(hWnd, CB_SHOWDROPDOWN, TRUE, 0);
}

Answer TComboBox::CtlColor(HWND, HDC hDC) {
  SetTextColor(hDC, nClrText);
  SetBkColor(hDC, nClrPane);
  return Answer::Number(reinterpret_cast<intptr_t>(GetStockObject(WHITE_BRUSH)));
}

}  // namespace controls
