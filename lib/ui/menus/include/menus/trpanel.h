// TRPanel: a window's side panel "Más opciones" on its right side, made by the first side-panel
// button (NEWBAR2010 with lRPanel): expanded (215 pixels) with a title band, a pin button and the
// buttons one below the other (image, bold caption, comment line), or contracted to a 32-pixel
// strip with a vertical title whose click shows the list in a pop-up beside it. Its buttons
// (TBtnBmpRPanel) have no window and join the bar's aBotones. GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/bar_menus.h"
#include "menus/tbtnbmp.h"
#include "window/tcontrol.h"

namespace menus {

class TRPanel;

class TBtnBmpRPanel : public BarEntry, public std::enable_shared_from_this<TBtnBmpRPanel> {
 public:
  // A button of the bar's side panel; the first of a window makes the panel (expanded on screens
  // wider than 1024 pixels, else contracted).
  static std::shared_ptr<TBtnBmpRPanel> New(TBar& oBar, const BtnBarArgs& args);

  bool HasWindow() const override { return false; }
  bool IsVisible() const override { return true; }
  bool IsEnabled() const override { return lEnable; }
  std::function<bool()> When() const override { return bWhen; }
  std::function<void()> Action() const override;
  std::string Caption() const override { return cToolTip; }
  std::string Message() const override { return cMsg; }
  std::string ResBitmap() const override { return cResName1; }
  bool StartsGroup() const override { return lGroup; }
  void Click() override { ClickButton(); }

  // The caption's and comment's wrapped heights; answers the button's height.
  int CalcHeight();
  void Paint(HDC hDC, bool lOver);
  bool IsOver(int nRow, int nCol) const;
  void Enable() { lEnable = true; }
  void Disable() { lEnable = false; }
  // A false bWhen sounds and answers false; otherwise the action runs; true.
  bool ClickButton();
  void Refresh();
  // Out of the panel (re-sized and repainted) and out of the bar's aBotones.
  void End();

  TBar* oBar = nullptr;
  std::string cPrompt, cResName1, cResName2, cResName3, cBmpFile1, cBmpFile2, cBmpFile3, cMsg,
      cToolTip, cComentario;
  BtnAction bAction;
  std::function<bool()> bWhen;
  bool lGroup = false, lAdjust = false, lPressed = false, lEnable = true;
  std::shared_ptr<TMenu> oPopup;
  TRPanel* oWnd = nullptr;  // the panel
  int nHeight1 = 0, nHeight2 = 0;
  RECT aRect{0, 0, 0, 0};
  int nID = 0;
  inline static int nInitID = 20000;
  // What the action is handed: a windowless bar button with the side button's texts.
  std::shared_ptr<TBtnBmp> oProxy;
};

class TRPanel : public window::TControl {
 public:
  std::string ClassName() const override { return "TRPANEL"; }
  bool IsKindOf(std::string_view cClass) const override;

  struct Args {
    window::TWindow* oWnd = nullptr;
    COLORREF nClrText = 0, nClrPane = 16777215;
    int nSide = 0;
    std::shared_ptr<kit::TFont> oFont;  // unset: the default GUI font
    int nWidthExpand = 215;
  };
  static std::shared_ptr<TRPanel> New(const Args& args);
  ~TRPanel() override;

  static constexpr COLORREF kFrame = 13153201;  // RGB 177,179,200
  static constexpr int kContracted = 32;

  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseLeave() override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer VScroll(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  void AdjRight() override;

  // Paints the panel (or, with lPopup, the pop-up's list) on hDC of that client size.
  void PaintOn(HDC hDC, int nWidth, int nHeight, bool lPopup);
  void PaintPin(HDC hDC, int nRight);
  void PaintVTitle(HDC hDC);
  // The item (1 and up) under the client point; 0 for none.
  int GetOverItem(int nRow, int nCol) const;
  void Expand();
  void Contract();
  // Every item's enabled state from its bWhen.
  void AEvalWhen();
  // Places the items from nFirst while they fit; answers the height the whole list needs.
  int Adjust();
  int nHHeader() const { return 20; }
  // The list in a pop-up beside the strip.
  void ShowInPopup();
  void ClosePopup();
  // The width the items are measured and placed in.
  int ItemWidth() const;

  std::vector<std::shared_ptr<TBtnBmpRPanel>> aItems;
  std::string cComment, cTitle = "Más opciones";
  bool lOverPin = false, lOverWnd = false, lClosed = true;
  int nOverItem = 0, nSide = 0, nMargen = 50, nMargen2 = 9, nWidthExpand = 215, nFirst = 0,
      nCaben = 0;
  RECT aBtn{0, 0, 0, 0}, aHeader{0, 0, 0, 0};
  COLORREF nClrPOver = 14483455, nClrPOver2 = 6013175;
  std::shared_ptr<window::TWindow> oTool;
  bool lInPopup = false;  // painting or measuring for the pop-up

 private:
  void ClickAt(int nRow, int nCol, bool lPopup);
  void Resize(int nWidth);
  bool lTracking_ = false;
};

// Screens wider than this start their panels expanded.
inline constexpr int kRPanelScreenThreshold = 1024;

}  // namespace menus
