/*
 * Implements a list box whose strings are kept twice, in aItems and in the window, at matching
 * positions. Positions are 1-based in this class and 0-based in the Win32 messages, so each
 * message sends nAt - 1, and 0 stands for no choice. The bound value may hold the chosen position
 * or the chosen text: ShowValue brings it to the window, and WriteValue writes it back after a
 * user's change or Select. Methods that change the items update both copies, or call Fill to
 * rebuild the window.
 */
#include "stock/tlistbox.h"

#include <algorithm>

#include "stock/child_placement.h"

namespace stock {

bool TListBox::IsKindOf(std::string_view cClass) const {
  return cClass == "TLISTBOX" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TListBox> TListBox::New(const ListBoxArgs& a) {
  auto o = std::make_shared<TListBox>();
  o->bSetGet = a.bSetGet;
  o->aItems = a.aItems;
  o->bChange = a.bChange;
  o->bValid = a.bValid;
  o->bWhen = a.bWhen;
  o->bLDblClick = a.bLDblClicked;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->lDesign = a.lDesign;
  // Given before the control exists: set on its window now, or when its dialog links it.
  o->oFont = a.oFont;
  // LBS_NOTIFY makes the window tell its parent about selection changes and double clicks.
  DWORD style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  if (a.lSort) style |= LBS_SORT;
  // An owner-drawn box stores strings only with LBS_HASSTRINGS; without it LB_GETTEXT could not
  // read them back.
  if (a.lOwnerDraw) style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  CreateChild(*o, a.oWnd, "LISTBOX", style,
              {.nRow = a.nRow,
               .nCol = a.nCol,
               .nWidth = a.nWidth,
               .nHeight = a.nHeight,
               .lPixel = a.lPixel,
               .nCellHeight = kStockCellHeight,
               .nCellWidth = kStockCellWidth});
  if (o->hWnd) o->Fill();
  return o;
}

std::shared_ptr<TListBox> TListBox::ReDefine(int nId, window::SetGetBlock bSetGet,
                                             window::TWindow* oWnd, const ListBoxRedefineArgs& a) {
  auto o = std::make_shared<TListBox>();
  o->bSetGet = std::move(bSetGet);
  o->aItems = a.aItems;
  o->bChange = a.bChange;
  o->bValid = a.bValid;
  o->bWhen = a.bWhen;
  o->bLDblClick = a.bLDblClicked;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TListBox::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd) Fill();
}

// Needs an existing window, so callers test hWnd first. Refilling drops the selection, which
// ShowValue then sets again from the bound value.
void TListBox::Fill() {
  SendMessageA(hWnd, LB_RESETCONTENT, 0, 0);
  // The style is read from the window because a box from a dialog resource may be sorted without
  // New having set it.
  const bool sorted = (GetWindowLongPtrA(hWnd, GWL_STYLE) & LBS_SORT) != 0;
  for (const std::string& item : aItems) {
    SendMessageA(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (sorted) {
    // The window keeps its own order: read it back so that positions agree.
    std::vector<std::string> ordered;
    for (int i = 0; i < Len(); ++i) {
      const LRESULT length = SendMessageA(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      // LB_GETTEXT also writes a terminating null, hence the extra byte, which the resize below
      // drops. A failed length of -1 is raised to 0.
      std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
      SendMessageA(hWnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
      ordered.push_back(std::move(text));
    }
    aItems = std::move(ordered);
  }
  ShowValue();
}

void TListBox::ShowValue() {
  if (!bSetGet) return;
  const xb::Value value = VarGet();
  int nAt = 0;
  if (value.IsNumber()) {
    nAt = static_cast<int>(value.AsNumber());
  } else if (value.IsText()) {
    // Text is matched exactly, and the first of equal items wins. With "Red" and "Green", the
    // value "Green" gives 2 and index 1 is sent.
    const auto found = std::find(aItems.begin(), aItems.end(), value.AsText());
    if (found != aItems.end()) nAt = static_cast<int>(found - aItems.begin()) + 1;
  }
  // An nAt of 0, from text that is not found or a value of another type, sends -1, which clears
  // the selection.
  if (hWnd) SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(nAt - 1), 0);
}

void TListBox::WriteValue() {
  if (!bSetGet) return;
  const xb::Value current = VarGet();
  // The type the value holds now decides what is written: a number gets the position, anything
  // else, NIL included, gets the text.
  if (current.IsNumber()) {
    VarPut(GetPos());
  } else {
    VarPut(GetSelText());
  }
}

// The value is written first so that bChange already sees the new choice.
Answer TListBox::Change() {
  WriteValue();
  if (bChange) bChange(std::nullopt, std::nullopt, this);
  return Answer::Pass();
}

void TListBox::Add(const std::string& cItem, int nAt) {
  // A position outside the list, such as 0, means append.
  if (nAt >= 1 && nAt <= Len()) {
    Insert(cItem, nAt);
    return;
  }
  aItems.push_back(cItem);
  if (!hWnd) return;
  if (GetWindowLongPtrA(hWnd, GWL_STYLE) & LBS_SORT) {
    Fill();  // the window places it in its order; the items follow
  } else {
    SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(cItem.c_str()));
  }
}

void TListBox::Insert(const std::string& cItem, int nAt) {
  // Out-of-range positions move to the nearest end: with 3 items, 0 becomes 1 and 9 becomes 4,
  // which is after the last.
  nAt = std::clamp(nAt, 1, Len() + 1);
  aItems.insert(aItems.begin() + (nAt - 1), cItem);
  if (hWnd)
    SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nAt - 1),
                 reinterpret_cast<LPARAM>(cItem.c_str()));
}

void TListBox::Del(int nAt) {
  // 0 stands for the chosen item; with nothing chosen it stays 0 and the next line returns.
  if (nAt == 0) nAt = GetPos();
  if (nAt < 1 || nAt > Len()) return;
  aItems.erase(aItems.begin() + (nAt - 1));
  if (hWnd) SendMessageA(hWnd, LB_DELETESTRING, static_cast<WPARAM>(nAt - 1), 0);
}

void TListBox::Modify(const std::string& cItem, int nAt) {
  if (nAt == 0) nAt = GetPos();
  if (nAt < 1 || nAt > Len()) return;
  // Win32 has no message to change a string, so it is deleted and inserted again. Deleting the
  // chosen string loses the selection, so the position is noted now and set back afterwards.
  const int chosen = GetPos();
  aItems[static_cast<size_t>(nAt) - 1] = cItem;
  if (hWnd) {
    SendMessageA(hWnd, LB_DELETESTRING, static_cast<WPARAM>(nAt - 1), 0);
    SendMessageA(hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nAt - 1),
                 reinterpret_cast<LPARAM>(cItem.c_str()));
    if (chosen) SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(chosen - 1), 0);
  }
}

void TListBox::Reset() {
  aItems.clear();
  if (hWnd) SendMessageA(hWnd, LB_RESETCONTENT, 0, 0);
}

void TListBox::SetItems(const std::vector<std::string>& aNewItems) {
  aItems = aNewItems;
  if (hWnd) Fill();
}

std::string TListBox::GetItem(int nAt) const {
  return nAt >= 1 && nAt <= Len() ? aItems[static_cast<size_t>(nAt) - 1] : std::string();
}

int TListBox::GetPos() const {
  if (!hWnd) return 0;
  const LRESULT at = SendMessageA(hWnd, LB_GETCURSEL, 0, 0);
  return at == LB_ERR ? 0 : static_cast<int>(at) + 1;
}

// LB_SETCURSEL sends no change notification to the parent, so the value is written here and
// bChange does not run.
void TListBox::Select(int nAt) {
  if (hWnd) SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(nAt - 1), 0);
  WriteValue();
}

bool TListBox::Set(const std::string& cItem) {
  const auto found = std::find(aItems.begin(), aItems.end(), cItem);
  if (found == aItems.end()) return false;
  Select(static_cast<int>(found - aItems.begin()) + 1);
  return true;
}

std::string TListBox::GetSelText() const { return GetItem(GetPos()); }

// Returns the bare names, without a path, of the files that match a wildcard pattern, in lower
// case and sorted. An empty pattern or no match gives an empty list.
std::vector<std::string> ListFiles(const std::string& cFileSpec) {
  std::vector<std::string> names;
  if (cFileSpec.empty()) return names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(cFileSpec.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // In a do-while loop continue jumps to the condition, so the search still moves on to the next
    // entry.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = found.cFileName;
    CharLowerBuffA(name.data(), static_cast<DWORD>(name.size()));
    names.push_back(std::move(name));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // Sorting comes after the lower-casing, so case does not affect the order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace stock
