// TVMenu: the vertical option menu: an optional title band (text, icon or image, an open/close
// button, a lock button) over a list of TVItem items (groups, separators, sub-items that open and
// close, popup items, child dialogs), hover and selection painting, keyboard and wheel, an
// optional watermark. Its images live in a TC5ImgList of 32 x 32 cells. It is the vertical menu
// its items read (controls::VerticalMenu). GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/tvitem.h"
#include "controls/vertical_menu.h"
#include "kit/gdi_object.h"
#include "menus/tc5imglist.h"
#include "window/tcontrol.h"

namespace menus {

class TVMenu;
using VMenuAction = std::function<void(TVMenu&)>;

// The arguments of TVMenu::New, with their defaults. Unset colours follow the text or pane.
struct VMenuArgs {
  int nTop = 0, nLeft = 0, nWidth = 150, nHeight = 200;
  window::TWindow* oWnd = nullptr;
  VMenuAction bAction;           // the default action (items without action or sub-items)
  COLORREF nClrText = 10236160;  // RGB 0,49,156
  COLORREF nClrPane = 16774127;  // RGB 239,243,255
  std::shared_ptr<kit::TFont> oFont;
  bool lBorder = true;
  COLORREF nClrBorder = 9934743;  // RGB 151,151,151
  int nHItem = 0;
  std::string cTextAlign;  // "CENTER", "RIGHT", "MULTILINE", else left
  std::string cTipoSel;    // "UNDERLINE", "INSET", "SOLID", "XBOX", "SOLIDUNDERLINE", "BUMP",
                           // "ETCHED", "RAISED"
  int nLeftMargen = 5;
  std::optional<COLORREF> nClrPSel;  // the selected pane
  int nSpeed = 1;
  std::string cModeSel;  // "NONE", "LFILLED", "RFILLED", "FILLED", "LFOLDER", "RFOLDER"
  VMenuAction bChange;   // the selection changed
  std::optional<COLORREF> nClrTSel, nClrTOver, nClrPOver, nClrPOver2, nClrPSel2;
  bool lVGradSel = false, lMGradSel = false;
  std::optional<COLORREF> nClrPane2;
  bool lNoClipChildren = false;
};

// The title band of SetTitle.
struct VMenuTitle {
  std::string cTitle;
  std::string cIcon;        // an icon file or resource
  std::string cImage;       // a bitmap file or resource
  bool lOpenClose = false;  // the open/close button
  int nHTitle = 0;          // 0: measured
  COLORREF nClrTextT = RGB(255, 255, 255);
  COLORREF nClrPaneT = RGB(49, 106, 197);
  std::optional<COLORREF> nClrPT2;
  VMenuAction bLock, bUnLock;  // with either, the lock button
};

class TVMenu : public window::TControl, public controls::VerticalMenu {
 public:
  std::string ClassName() const override { return "TVMENU"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TVMenu> New(const VMenuArgs& args);
  // The same menu bound to the child nId of a dialog (its place and size are the child's; the
  // geometry of args is not used). Its window exists once the dialog initiates it.
  static std::shared_ptr<TVMenu> Redefine(int nId, window::TWindow* oWnd, const VMenuArgs& args);
  ~TVMenu() override;
  void Initiate(HWND hDlg) override;

  // The registered message sent to the owner after SetItems (wParam 0, lParam 0).
  static UINT WM_RESETPOS();
  // Selection type and mode of the style words (0 / 1 for anything else).
  static int TipoSel(const std::string& cWord);
  static int ModeSel(const std::string& cWord);

  // ---- controls::VerticalMenu ----
  controls::VMenuLook& Look() override;
  window::TWindow* MenuWindow() override { return this; }
  int ImageIndex(const std::string& cName) override;
  controls::VMenuImage AddImage(const std::string& cName, bool lIcon) override;
  SIZE ImageSize(int nIndex) override;
  void DrawImage(HDC hDC, int nIndex, int nX, int nY) override;
  controls::VItemList& Items() override { return aItems; }
  controls::TVItem* CurrentItem() override;
  controls::TVItem* HoveredItem() override;
  void Relayout() override { ResizeItems(false); }
  void Repaint() override { Refresh(false); }

  // ---- Events ----
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  // On the title band (not its buttons) opens or closes the list, as the open/close button does.
  window::Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseLeave() override;
  window::Answer MouseWheel(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer GetDlgCode(int) override { return window::Answer::Number(DLGC_WANTARROWS); }

  // ---- The menu ----
  void SetTitle(const VMenuTitle& title);
  bool lTitle() const;
  // The title's text (the window's text too); a measured title band is measured again.
  void SetText(const std::string& cText);
  std::string GetText() const { return cTitle; }
  // The title's text alignment: "CENTER", "RIGHT", anything else left.
  void SetTitleAlign(const std::string& cAlign);
  // New text colours (selected and hovered text follow the text when unset); the items' own
  // text colours are dropped so that every item takes the menu's.
  void ResetColorsTxt(COLORREF nText, std::optional<COLORREF> nTSel = std::nullopt,
                      std::optional<COLORREF> nTOver = std::nullopt);
  // New pane colours (a second pane: the vertical gradient of the background; the selected pane
  // follows the pane when unset); every item takes the menu's pane, the background is rebuilt.
  void ResetColorsPane(COLORREF nPane, std::optional<COLORREF> nPane2 = std::nullopt,
                       std::optional<COLORREF> nPSel = std::nullopt,
                       std::optional<COLORREF> nPSel2 = std::nullopt);
  // Builds the cached background (hFondo): the pane, or its gradient to nClrPane2, at the
  // client's size. Paint builds it when missing or of another size.
  void MakeFondo();
  // The title band's height (0 without title).
  int nTitleHeight() const { return lTitle() ? nHTitle : 0; }
  // The visible item at the client point (1 and up); 0 on the title, a gap or outside.
  int GetOption(int nRow, int nCol) const;
  // Whether item n (1 and up) can be the selection: visible, enabled, not a group or separator.
  bool lSelectable(int n);
  // Makes item n the selection: repaints the previous one and runs bChange when it changed.
  void SetOption(int n);
  void NextItem();
  void PrevItem();
  // Runs the current item: its popup, its sub-items, its action or the menu's action.
  void EvalAction();
  // The bottom of the last visible item (the title's when none).
  int nGetLastBottom() const;
  // Places the visible items one under the other under the title; with lSize the menu takes
  // their height + 1 as its real and big height.
  void ResizeItems(bool lSize = true);
  // The title's open/close button: toggles between the title only and the whole list.
  void Switch();
  // Closes the list in four steps.
  void Collapse();
  // The menu below this one follows its bottom (nDifH pixels apart).
  void SetAttach(TVMenu* oMenu, int nDifH = 0);
  void AdjustAttach();
  // Ends the items (their popups, child dialogs and bitmaps) and shrinks to the title.
  void Reset();
  // Takes the items as its own, re-sizes, tells the owner (WM_RESETPOS) and repaints.
  void SetItems(const controls::VItemList& aNewItems);
  int nLenaItems() const { return static_cast<int>(aItems.size()); }
  void Lockear();
  void UnLockear();
  // The title's button rectangles, {top, left, bottom, right}; empty without them.
  RECT GetaBtn() const { return aBtn; }
  RECT GetaBtnLock() const { return aBtnLock; }

  // The hover and the selection painted as rectangles with corners rounded by nRadSqr.
  bool lRndSquare() const { return lxRndSquare; }
  void lRndSquare(bool lOn) {
    lxRndSquare = lOn;
    Refresh();
  }

  controls::VItemList aItems;
  VMenuAction bAction, bChange;
  std::string cTitle, cWaterMark;
  kit::OwnedBitmap hWater, hImageTitle, hFondo;
  HICON hIconTitle = nullptr;
  bool lBorder = true, lOpenClose = false, lOpened = true, lVGradSel = false, lMGradSel = false,
       lSizeando = false, lEvaluando = false, lBtnUnLock = false, lBloqueada = true,
       lFlotando = false;
  // With lSizeable the bottom edge (kSizeGrip pixels) of the open list drags its height.
  bool lSizeable = false;
  bool lxRndSquare = false;
  int nRadSqr = 2;
  static constexpr int kSizeGrip = 4;
  UINT nTAlign = DT_LEFT;  // the title text's alignment
  VMenuAction bLock, bUnLock;
  COLORREF nClrBorder = 9934743, nClrTextT = RGB(255, 255, 255), nClrPaneT = RGB(49, 106, 197);
  std::optional<COLORREF> nClrPT2, nClrPane2;
  int nMRow = 0;  // the drag's start row while resizing
  int nHBig = 0, nHSmall = 0, nRealHeight = 0, nHBtn = 17, nHItem = 0, nHTitle = 0, nLeftMargen = 5,
      nMargenGroup = 20, nOption = 0, nOverOption = 0, nTipoSel = 0, nModeSel = 1, nDifH = 0;
  double nSpeed = 0.01;
  TC5ImgList oImageList{32, 32};
  TVMenu* oAttach = nullptr;

 private:
  void PaintTitle(HDC hDC, int nWidth);
  // The title's open/close and lock buttons at the right of the band.
  void PlaceButtons(int nWidth);
  // Tells the owner to lay out its panels again.
  void ResizeOwner();
  void SetMenuHeight(int nHeight);
  // The arguments every constructor takes.
  void Setup(const VMenuArgs& args);
  // The title band's height: the fixed one, else measured from the text, image and buttons.
  int MeasureTitle() const;
  // Whether the client point is on the resize grip of a sizeable, open menu.
  bool lOnSizeGrip(int nRow) const;
  void DropFondo();

  controls::VMenuLook look_;
  RECT aBtn{0, 0, 0, 0}, aBtnLock{0, 0, 0, 0};
  bool lTracking_ = false;
  int nHTitleFixed_ = 0;  // SetTitle's height; 0: measured
  int nImageTitleHeight_ = 0;
};

}  // namespace menus
