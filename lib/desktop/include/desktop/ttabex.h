// TTabEx: the strip of window tabs along the bottom of the MDI area in the 2007 look, one tab
// per open MDI child (TTabItem) after the desktop tab "Escritorio Qelb". It paints itself into
// a memory DC, scrolls with two arrows when the tabs pass its width - 50, closes the window of
// the hovered tab through its close box, and offers a context menu that arranges or closes the
// windows. What it needs of the MDI frame and the desktop host comes through TabsFrameLink.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/rect.h"
#include "kit/seam.h"
#include "window/colour_maths.h"
#include "window/tcontrol.h"

namespace desktop {

// The MDI frame and the desktop host as the tab strip sees them. The production link does
// nothing and answers "absent" until the frame installs its own (kit::Seam<TabsFrameLink>).
class TabsFrameLink {
 public:
  virtual ~TabsFrameLink() = default;
  // A desktop program is hosted (the main window's oDashBoard).
  virtual bool HasDashboard() { return false; }
  // Shows the hosted desktop (GODASHBOARD) / hides it.
  virtual void GoDashboard() {}
  virtual void HideDashboard() {}
  // The splitter's left position; unset while there is no splitter.
  virtual std::optional<int> SplitterLeft() { return std::nullopt; }
  virtual void MoveSplitter(int /*nLeft*/) {}
  // Lays the frame out again (its ReSize).
  virtual void ResizeFrame() {}
  // The frame tiles its children (lMosaico).
  virtual bool Tiles() { return false; }
  // The MDI client; nullptr while there is none.
  virtual window::TWindow* MdiClient() { return nullptr; }
  // The window picker's cover flow is showing.
  virtual bool CoverFlowShown() { return false; }
  static TabsFrameLink& Production();
};

class TTabEx;

// One tab: the strip, the MDI child it stands for, where it was painted.
class TTabItem {
 public:
  TTabItem(TTabEx* oStrip, std::weak_ptr<window::TWindow> oWindow, std::string cText);

  // Paints the tab at aRect (nothing when the rectangle is empty).
  void Paint(HDC hDC, bool lOver, window::Colour nClrClose, window::Colour nClrInner,
             bool lSelected);
  bool IsOver(int nRow, int nCol) const;
  // The window of the tab when it still exists and is enabled.
  bool WindowEnabled() const;

  TTabEx* oWnd = nullptr;
  std::weak_ptr<window::TWindow> oAsociada;
  kit::TRect aRect;  // all zero when not shown
  std::string cPrompt;
  bool lDisable = false;
  bool lShowBtn = true;
};

// The arguments of TTabEx::New, with their defaults.
struct TabExArgs {
  int nTop = 0, nLeft = 0;
  std::function<void(TTabEx&)> bAction;  // set: selecting a tab activates its window
  window::TWindow* oWnd = nullptr;       // nullptr: the default window
  int nOption = 1;
  std::optional<COLORREF> nClrFore;  // unset: the parent's text colour
  std::optional<COLORREF> nClrBack;  // unset: the system button face
  bool lDesign = false;
  int nWidth = 200, nHeight = 26;
  std::string cMsg;
};

class TTabEx : public window::TControl {
 public:
  inline static const std::string kDeskPrompt = "Escritorio Qelb";

  TTabEx();
  std::string ClassName() const override { return "TTABEX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TTabEx> New(const TabExArgs& args = {});

  // ---- Tabs ----
  // Appends a tab for the window, clears lSelDash, refreshes.
  void AddItem(const std::string& cPrompt, window::TWindow* oWindow);
  // Removes tab n (default the selected one), ending its window first when lEnd (pressing its
  // oBtnClose when lBtn and it has one). A window that refuses to end keeps its tab: false.
  // Not re-entered while a removal runs (the closing child asks to remove its tab again).
  bool DelItem(std::optional<int> n = {}, bool lEnd = true, bool lBtn = true);
  int cDelItem() { return 0; }
  // The trimmed prompt of tab n (default the selected one); "" out of range.
  std::string GetText(std::optional<int> n = {}) const;
  std::vector<std::string> aPrompts() const;
  // The selected tab's window; nullptr when none.
  window::TWindow* oWndAsociadaActive() const;
  // The first tab whose rectangle holds the point; 0 when none.
  int GetOver(int nRow, int nCol) const;

  // ---- Selection ----
  void SetOption(int n);
  // Select the first tab whose prompt matches the text (trimmed, any case).
  int cSetOption(const std::string& cPrompt);
  bool lSetOption(const std::string& cPrompt);
  // The tab of that window becomes the selected one.
  void SetActive(window::TWindow* oWindow);
  void DisableItem(const std::string& cPrompt);
  void EnableItem(const std::string& cPrompt);
  void HideBtn(const std::string& cPrompt);
  void AddToZoom(const std::string& cTitle);

  // ---- Arrangements ----
  // MOSAICO07 / TABLERO07 by name; refused (0) while a window is inactive or the cover flow
  // shows.
  int Mosaico(bool lMosaico = true, std::optional<bool> lHorizontal = {});
  int Tablero();
  // Closes the tool windows and every tabbed window; a window that refuses to close stops it
  // and keeps its tab and the tabs after it. True when every window closed: then the strip
  // hides and the hosted desktop shows.
  bool CerrarTodasWnd();
  // Folds the left panel away (splitter at 15) / puts it back.
  void Zoom();
  void Restore();
  void MenuContextual(int nRow, int nCol);
  virtual void GoRight() {}
  virtual void GoLeft() {}

  // ---- Events ----
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseLeave() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }

  // ---- Data ----
  std::vector<std::shared_ptr<TTabItem>> aItems;
  kit::TRect aBotonClose, aBtnLeft, aBtnRight, aSplit;
  window::Colour nClrBorder = 8421504;
  bool lProcesando = false;
  std::function<void(TTabEx&)> bAction;
  int nOption = 0;
  int nMargen = 4;
  int nOver = -1;
  int nFirst = 1;
  int nLast = 0;
  int nAlmacen = -1;
  std::function<void(TTabEx&)> bSelect;
  std::vector<std::string> aZooms;
  std::shared_ptr<TTabItem> oDash;
  int nxRow = 0, nxCol = 0;
  bool lSelDash = false;

  // The tab of that window (1-based; 0: none).
  int FindWindowTab(const window::TWindow* oWindow) const;

 private:
  // Places every tab, the desktop tab and the arrows for a strip nWidth x nHeight; false when
  // nothing is to be painted (nFirst past the tabs).
  bool LayOut(HDC hDC, int nWidth, int nHeight);
  void PaintArrows(HDC hDC, int nWidth, bool lHidden);
  bool ArrangementRefused() const;
  // The first tab whose trimmed prompt is the trimmed text (case kept) takes the flag.
  void MarkDisabled(const std::string& cPrompt, bool lDisabled);
  void ShowSelectedWindow(int n);

  bool lActivating_ = false;  // SetOption is activating a window in the MDI client
};

// True when the window of the tab refuses: it still exists after being asked to end.
bool TabWindowOpen(const window::TWindow& oWindow);
// The tab text of a window title: trimmed, a leading digit 1-9 dropped, trimmed again.
std::string TabTitle(std::string_view cTitle);

}  // namespace desktop
