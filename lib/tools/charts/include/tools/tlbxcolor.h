// TLbxColor: an owner-drawn list box whose every item is drawn as a swatch of its colour beside
// its text (the chart's legend colours). aColors holds one colour per item, in step with aItems.
// Items are numbered from 1.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/rect.h"
#include "stock/tlistbox.h"

namespace tools {

class TLbxColor : public stock::TListBox {
 public:
  // Run when an item is clicked; the default always answers true.
  using ColorAction = std::function<bool(TLbxColor&)>;

  std::string ClassName() const override { return "TLBXCOLOR"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A list (single selection, scroll bars, notify) at a pixel position of the owner, with the
  // items and their colours (a missing colour is white).
  static std::shared_ptr<TLbxColor> New(int nTop, int nLeft, int nWidth, int nHeight,
                                        window::TWindow* oWnd, int nItemHeight = 22,
                                        std::vector<std::string> aItems = {},
                                        std::vector<COLORREF> aColors = {},
                                        ColorAction bAction = {});

  void Initiate(HWND hDlg) override;
  // Fills the window from aItems and aColors and selects the first item.
  void Default();
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  // The swatch of item n's colour inside aRect (the item's rectangle).
  void PaintColor(HDC hDC, const RECT& aRect, int n);

  void AddItem(const std::string& cText, COLORREF nColor) { Add(cText, nColor, Len()); }
  void InsertItem(const std::string& cText, COLORREF nColor, int nAfter) {
    Add(cText, nColor, nAfter);
  }
  // Appends (nAfter = number of items) or inserts after position nAfter; it becomes current.
  void Add(const std::string& cText, COLORREF nColor, int nAfter);
  // Item n's colour (the current item's by default); white when out of range.
  COLORREF GetColor(int n = 0) const;
  // Gives item n (the current one by default) a new colour and repaints it.
  void SetItemColor(COLORREF nColor, int n = 0);
  void SetHeightItem(int n);
  kit::TRect GetItemRect(int n) const;
  // {text, colour} of every item, in list order.
  std::vector<std::pair<std::string, COLORREF>> aSaveInfo() const;
  void SetItems(const std::vector<std::string>& aNewItems, const std::vector<COLORREF>& aNewColors);
  void Reset();

  std::vector<COLORREF> aColors;
  int nHItem = 22;
  ColorAction bAction;
};

}  // namespace tools
