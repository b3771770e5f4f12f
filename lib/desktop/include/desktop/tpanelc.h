// TPanelC: the main window's collapsible left panel on the kit's TPanel. Pinned it shows its
// aligned controls (title on top, the option menu's scrolling panel, the shortcut bar at the
// bottom); collapsed it is a strip with the rotated title and a pin; a click on the strip shows
// the title and the option menu in a pop-up window beside it until the pop-up loses the focus.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stock/tpanel.h"

namespace desktop {

struct PanelCArgs {
  int nTop = 0, nLeft = 0, nBottom = 100, nRight = 100;
  window::TWindow* oWnd = nullptr;
  COLORREF nClrPane = RGB(255, 255, 255);
  bool lVScroll = false;
};

class TPanelC : public stock::TPanel {
 public:
  std::string ClassName() const override { return "TPANELC"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TPanelC> New(const PanelCArgs& args);
  // The registered "WM_RESETPOS" message.
  static UINT WM_RESETPOS();

  window::Answer Paint() override;
  window::Answer VScroll(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer MouseWheel(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  // Moves every control by a tenth of what overflows when one reaches within 20 pixels of the
  // bottom (Down) or lies above the top (Up).
  void Up();
  void Down();
  void SetControl(const std::shared_ptr<window::TWindow>& o);
  // The bottom control: a combo box whose cargo is "tab" never takes the place.
  void SetBottom(const std::shared_ptr<window::TWindow>& o);
  // NewTab: a "tab" combo box (cargo "tab") on the first button bar inside the panel, else on the
  // panel, at row 5 and column width - 170, 160 wide; on a bar it is the bar's oCombo, outside its
  // control list.
  std::shared_ptr<window::TWindow> NewTab(const std::vector<std::string>& aItems = {""},
                                          std::function<void(const std::string&)> bChange = {},
                                          int nItem = 1);
  void Disable();
  void Enable();
  void Plegar();
  void DesPlegar();
  void ShowInPopup();
  void Dockear();
  std::string GetText() const { return cCaption; }

  bool lClosed = false;
  bool lVScroll = false;
  COLORREF nVClrText = 6579300, nClrVPane = 15524577, nClrVPane2 = 11637653;
  COLORREF nClrPOver = 14483455, nClrPOver2 = 6013175;
  bool lOverClosed = false, lOverBtnClose = false;
  kit::TRect aBtn{0, 0, 0, 0};  // the pin on the strip
  std::function<void(TPanelC&)> bLock;
  std::shared_ptr<window::TWindow> oTool;      // the pop-up
  std::shared_ptr<window::TWindow> oWndChild;  // an empty bitmap control, hidden
  // What the pop-up and the docking do to the title: the option menu floats, the title's
  // unlock button hides or shows, and the title's pinning closure; set by the left panel.
  std::function<void(bool lFloating)> bFloating;
  std::function<void()> bDocked;

 private:
  // The pin on the strip: the visual style's explorer-bar pin when styles are on, else the
  // pin glyphs.
  void PaintPin();
  void ScrollTo(int nPos);
  int nScrollPos_ = 0;
};

}  // namespace desktop
