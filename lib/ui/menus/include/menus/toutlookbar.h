// TOutlookBar: a stack of large shortcut rows under a drag grip, and a last row of small icons
// for the shortcuts that do not fit with a "»" button for its menu. Dragging the grip shows a row
// more or less; a selection sets the owner's caption and runs the item's action, its select
// closure and bChange. The user's shortcut list is reached through ShortcutStore. GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/tlbxcheck.h"
#include "menus/shortcut_store.h"
#include "window/tcontrol.h"

namespace window {
class TDialog;
}
namespace stock {
class TButton;
}

namespace menus {

struct OutlookItem {
  std::string cText;
  std::string cImgGreat, cImgSmall;  // bitmap resources
  std::function<void(int)> bAction;  // with the item's number
  RECT rect{0, 0, 0, 0};             // where it was laid out; empty when not shown
  std::function<void(int)> bSelect;
};

struct OutlookArgs {
  int nTop = 0, nLeft = 0, nWidth = 200, nHeight = 200;
  window::TWindow* oWnd = nullptr;
  COLORREF nClrPane = 15524577, nClrPane2 = 11637653;  // RGB 225,226,236 / 149,147,177
  COLORREF nClrGrip = 12560296, nClrGrip2 = 9926263;   // RGB 168,167,191 / 119,118,151
  std::shared_ptr<kit::TFont> oFont;                   // "Tahoma" bold 12 when unset
};

class TOutlookBar : public window::TControl {
 public:
  std::string ClassName() const override { return "TOUTLOOKBAR"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TOutlookBar> New(const OutlookArgs& args);

  // The hover codes of nOver besides an item's number.
  static constexpr int kOverGrip = -1, kOverArrow = 1000;

  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseLeave() override;

  void AddItem(const std::string& cText, const std::string& cImgGreat, const std::string& cImgSmall,
               std::function<void(int)> bAction = {}, std::function<void(int)> bSelect = {});
  // Empties the items.
  void Reset();
  int nOption() const { return nxOption; }
  void SetnOption(int n);
  // Large rows that fit: (client height - grip - row) / row, at most the item count.
  int nVisibles() const;
  // Grip and a row per item and the last row.
  int nMaxHeight() const;
  // The bar's height becomes n large rows and the last row, its bottom kept (0 <= n <= items).
  void ShowItems(int n);
  // A bar higher than all its items need shrinks to them.
  void AdjustToVisibles();
  // The first item whose trimmed caption is cText, without regard to case, becomes the
  // selection (its closures do not run); the owner's caption follows and bChange runs.
  void SetOption(const std::string& cText);
  std::string GetText() const;
  // The tooltip: the caption of the last row's icon under the mouse; "" elsewhere.
  std::string LastRowTip() const;
  // Runs the selected item's select closure.
  window::Answer Click() override;
  // The grip, an item (its number) or "»" at the client point; 0 for none.
  int nOverItem(int nRow, int nCol);
  RECT rcGrip() const;
  RECT rcLast() const;
  // Lays the items out (their rectangles, rcArrow) for the client size.
  void PlaceItems();
  void MenuContextual();
  // The dialog "Opciones del panel de exploración"; true when accepted.
  bool OpcionesPanel();

  std::vector<OutlookItem> aItems;
  int nxOption = 0, nHItem = 32, nHGrip = 6, nOver = 0;
  RECT rcArrow{0, 0, 0, 0};
  COLORREF nClrGrip = 12560296, nClrGrip2 = 9926263, nClrPane2 = 11637653, nClrPSel = 9758459,
           nClrPSel2 = 1414638, nClrPOver = 14483455, nClrPOver2 = 6013175, nClrBorder = 9731196;
  bool lRedimensionando = false;
  std::function<void(const std::string&)> bChange;

  // The options dialog's pieces while it is open (tests drive it through them).
  struct Options {
    std::shared_ptr<window::TDialog> oDlg;
    std::shared_ptr<controls::TLbxCheck> oList;
    std::shared_ptr<stock::TButton> oUp, oDown, oReset, oOk, oCancel;
  };
  static Options* ActiveOptions();

 private:
  // The selection of item n from the mouse: caption, closures, bChange.
  void Select(int n, bool lRunClosures);
  // Moves the top edge by nDelta (the bottom stays) and lets the owner lay out again.
  void MoveTop(int nDelta);
  void PaintRow(HDC hDC, const RECT& rect, int n, bool lLarge);
  void StateColours(int n, COLORREF& c1, COLORREF& c2) const;
  bool lTracking_ = false;
};

// Empties the check list and adds {text, checked} pairs, then goes to its top.
void ADDITEMS(controls::TLbxCheck& oList, const std::vector<std::pair<std::string, bool>>& aItems);
// The main window's shortcut bar (ShortcutStore::OAccesos) takes the option of that caption;
// answers 0.
int OACCESOSOPTION(const std::string& cText);

}  // namespace menus
