// TLbxCheck: a list box with a check box in front of every item. The list box holds each item's
// state as its item data (1 checked, 0 not); states given before the window exists wait in
// aChecks. Space, or a click in the first 20 pixels of the current item, flips its state. The
// list paints double-buffered, its check boxes themed ("BUTTON" part 3) or flat. Items are
// numbered from 1.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/rect.h"
#include "stock/tlistbox.h"

namespace controls {

class TLbxCheck : public stock::TListBox {
 public:
  std::string ClassName() const override { return "TLBXCHECK"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A list at a pixel position, created at once when the owner's window exists, else with it.
  static std::shared_ptr<TLbxCheck> New(int nTop, int nLeft, int nWidth, int nHeight,
                                        window::TWindow* oWnd, int nItemHeight = 22);

  void Initiate(HWND hDlg) override;
  // Fills the window from aItems and aChecks, selects the value's item (else the first).
  void Default();
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  void PaintCheck(HDC hDC, const RECT& aRect, int n);

  void AddItem(const std::string& cText, bool lChecked = false) { Add(cText, Len(), lChecked); }
  void InsertItem(const std::string& cText, int nAfter, bool lChecked = false) {
    Add(cText, nAfter, lChecked);
  }
  // Appends (nAfter = number of items) or inserts after position nAfter; the new item becomes the
  // current one.
  void Add(const std::string& cText, int nAfter, bool lChecked);
  void SetCheck(int n, bool lChecked);
  // Item n's state (the current item by default).
  bool lChecked(int n = 0) const;
  void SetHeightItem(int n);
  // {top, left, bottom, right} of item n.
  kit::TRect GetItemRect(int n) const;
  // {trimmed text, checked} of every item, in list order.
  std::vector<std::pair<std::string, bool>> aSaveInfo() const;
  void SwapUp();
  void SwapDown();

  int nHItem = 22;
  std::vector<bool> aChecks;

 private:
  void Toggle();
  void Swap(int nFrom, int nTo);
  void PaintBuffered();
};

// The window of an owner-drawn list box (fixed item height, with strings, notify, border, both
// scroll bars, tab stop) for the control at a pixel position of the owner.
void CreateOwnerDrawnList(window::TControl& oCtrl, window::TWindow* oWnd, int nTop, int nLeft,
                          int nWidth, int nHeight);

// LBXITEMRECT: {top, left, bottom, right} of list-box item n (1-based).
kit::TRect LBXITEMRECT(HWND hWnd, int n);

}  // namespace controls
