// TBar: the button bar. A child control docked at one side of its window (mode 1 top, 2 left,
// 3 right, 4 bottom, 5 floating) that lays out its TBtnBmp buttons, draws group separators and a
// background in the current look, and keeps the buttons usable when the window is too narrow:
// the 2007 top bar of an MDI child shows the window title and hides the buttons that do not fit,
// offering them in its "»" menu; the mode-2 bar scrolls its buttons under its header bitmap. It
// is its window's oBar (window::ButtonBar) and the menus' list of its buttons (BarEntries).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/font.h"
#include "kit/gdi_object.h"
#include "menus/bar_menus.h"
#include "window/tcontrol.h"

namespace menus {

using window::Answer;

class TBtnBmp;

// The arguments of TBar::New, with their defaults.
struct BarArgs {
  window::TWindow* oWnd = nullptr;
  int nBtnWidth = 29, nBtnHeight = 29;
  bool l3D = false;
  std::string cMode = "TOP";  // "TOP", "LEFT", "RIGHT", "BOTTOM", "FLOAT"
  std::shared_ptr<kit::TCursor> oCursor;
  std::string cBmpHeader;    // a file when it holds ".", else a resource
  std::optional<int> nMode;  // overrides what cMode, the owner and the look give
  bool lHidden = false;
};

// The arguments of TBar::NewAt, with their defaults.
struct BarAtArgs {
  int nTop = 0, nLeft = 0, nWidth = 29, nHeight = 29;
  int nBtnWidth = 29, nBtnHeight = 29;
  window::TWindow* oWnd = nullptr;
  bool l3D = false;
  std::string cMode = "TOP";
  std::shared_ptr<kit::TCursor> oCursor;
  int nLineStyle = 0;
};

// The special titles (a window title trimmed equal to one, or holding the first or the last).
bool IsSpecialTitle(const std::string& cTitle);
// The ledger titles among them (and any title holding "Gestión de asientos").
bool IsLedgerTitle(const std::string& cTitle);
// The title shown in the top bar's band: without a leading digit.
std::string BarTitleText(const std::string& cTitle);

class TBar : public window::TControl, public window::ButtonBar, public BarEntries {
 public:
  std::string ClassName() const override { return "TBAR"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TBar> New(const BarArgs& args);
  // A bar at a given place: pane COLOR_BTNFACE when 3-D, else 8421504; line style 0 makes it the
  // mode-2 bar with 80-pixel buttons and an inert right click.
  static std::shared_ptr<TBar> NewAt(const BarAtArgs& args);

  // ---- Controls ----
  // Appends (or inserts before the control at nAt, 1-based) into aControls and aOrgControls.
  void Add(const std::shared_ptr<window::TWindow>& oCtrl, std::optional<int> nAt = {});
  void AddGroup(int nAt);
  void DelGroup(int nAt);
  void Del(int nAt);
  // The bar's buttons among its controls, in order.
  std::vector<std::shared_ptr<TBtnBmp>> Buttons() const;

  // ---- Layout ----
  int GetBtnTop(bool lGroup);
  int GetBtnLeft(bool lGroup, std::optional<int> nAt = {});
  void BtnAdjust();
  void BtnAdjustFF();
  void AdjustWndBtn();
  void ResizeLFF2();
  void HideTitle();
  void ShowTitle();
  void Up();
  void Down();
  void GoTop();
  void GoLeft();
  void GoRight();
  void GoDown();
  // Mode 5: the bar leaves its window for a small floating window of its own (owned by that
  // window, its buttons in two columns); a docking move or closing that window brings it back.
  void Float();
  // The floating window while the bar floats; nullptr otherwise.
  window::TWindow* FloatingWindow() const { return oFloatWnd.get(); }
  // Folds the 2007 top bar to 30 pixels (every control but combo boxes hidden) or unfolds it.
  void Fold(bool lFold);
  // The context menu of the hidden buttons (only while some are hidden).
  void MenuContextual(int nRow, int nCol);
  void RefreshHermanos();
  // The bar and its buttons in the kit's command syntax (the designer's source listing).
  std::string cGenPrg() override;
  // Writes the bar into the INI file (nothing for a bar without controls).
  void SaveIni(const std::string& cName, const std::string& cIniFile);

  // ---- window::ButtonBar ----
  window::TWindow* Window() override { return this; }
  int BarMode() const override { return nMode; }
  void Adjust() override;
  void Show() override { TWindow::Show(); }
  void Hide() override { TWindow::Hide(); }
  void Refresh() override { TWindow::Refresh(); }

  // ---- BarEntries ----
  std::vector<BarEntry*> Entries() override;

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer Display() override;
  Answer Paint() override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  // The positioning menu ("&Top", "&Left", "&Right", "&Bottom", "&Float") unless bRClicked
  // answers true (as New sets it).
  Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  bool End() override;

  // ---- Painters ----
  void PaintLFF2(HDC hDC);
  void PaintLFF(HDC hDC);
  void PaintQZ(HDC hDC);
  void PaintClassic(HDC hDC);

  // ---- Data ----
  int nGroups = 0;
  int nMode = 1;
  int nBtnWidth = 29, nBtnHeight = 29;
  bool l3DBar = false;
  std::string cBmpHeader;
  kit::OwnedBitmap hBmpHeader;  // the mode-2 bar's header picture
  int nHBmpHeader = 0;
  COLORREF nClrBar1 = 0, nClrBar2 = 0;
  std::vector<std::shared_ptr<window::TWindow>> aOrgControls;
  int nLineStyle = -1;
  bool lTop = true, lBottom = true;
  kit::TRect rcArrowTop, rcArrowBottom;  // nT1.. and nT2..
  bool lPrimera = true, lSuperior = false;
  std::shared_ptr<window::TWindow> oCombo;
  int nLastRes = 0;
  COLORREF nClrBorder = 0;
  bool lHideBtns = false;
  int nHideBtns = 0;
  kit::TRect rcArrow{0, 0, 0, 0};
  std::shared_ptr<kit::TFont> oFontLast;
  bool lOverArrow = false, lArrowDown = false;
  bool lCaptionBtns = false, lTieneCombo = false;
  int nRealH = 0;
  bool lPlegar = true;
  SIZE aResScreen{0, 0};
  bool lTitle = true;
  bool lSpecial = false;
  std::vector<std::shared_ptr<BarEntry>> aBotones;
  bool lPlegado = false;
  bool lFloatClosing = false;  // the floating window's own close is running
  std::weak_ptr<window::TWindow> oLastVisible;

 private:
  // Marks or unmarks the control at nAt as a group start, shifting it and the rest by 8.
  void SetGroupStart(int nAt, bool lOn);
  // Stacks the buttons of a vertical bar from below the header down, 8 more per group.
  void StackButtons();
  bool IsTopBar2007() const;
  bool FullScreen() const;
  // The combo box (oCombo, when it is a control) at the bar's right edge, 5 pixels down.
  void PlaceCombo();
  // Mode 5: the buttons in a two-column grid and the bar and its window sized to it.
  void LayFloatingGrid();
  // Back into the owner window from the floating window (nothing when not floating).
  void DockFloating();
  void EndFloatingWindow();
  std::shared_ptr<window::TWindow> oFloatWnd, oFloatClosed;
};

// Places the bar window in its parent's client area by its mode.
void BARADJUST(HWND hWnd, int nMode, bool lMsgBar, int nMsgBarHeight);
// The grip (5 x 17, red key), the same laid horizontally, and the separator (4 x 18, red key),
// each the caller's.
kit::OwnedBitmap CREATEGRIP(COLORREF nColor);
kit::OwnedBitmap CREATEHGRIP(COLORREF nColor);
kit::OwnedBitmap CREATESEPARATOR(COLORREF nColor);
// Rebuilds the main window's bar through the program's CARGARBOTONERA; answers 0.
int RELOADMAINBUTTONBAR();
// Sets the hand cursor on every TBtnBmp or TButton among the controls (removes it with lRemove);
// true.
bool OCURSORHAND(const std::vector<std::shared_ptr<window::TWindow>>& aControls,
                 bool lRemove = false);
// The 2010-look flag (on at start): read, or set.
bool LLOOK10(std::optional<bool> lOn = std::nullopt);
// The screen's width and height through the screen-metrics seam.
SIZE BarScreenSize();

}  // namespace menus
