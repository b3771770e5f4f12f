// TExplorerBar: the dashboard control of up to four panels (TPanelBar), laid out in one of eight
// arrangements, each showing a child window: a page of the maker's dashboard site, a panel built
// by an expression of the catalogue table "dashbrd", or an empty placeholder. The arrangement
// and the panel keys come from the table "confdsh"; both live in the start folder.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gdi_object.h"
#include "kit/rect.h"
#include "kit/seam.h"
#include "window/colour_maths.h"
#include "window/tcontrol.h"

namespace menus {
class TMenu;
}

namespace desktop {

class TExplorerBar;
class TPanelBar;

// The network and the embedded browser as the bar sees them. The production link asks WinINet
// and shows pages through the desktop host's WEBPAGE.
class ExplorerWebLink {
 public:
  virtual ~ExplorerWebLink() = default;
  // The connection flags of InternetGetConnectedState; unset when there is no connection or
  // WinINet cannot be asked.
  virtual std::optional<DWORD> ConnectionFlags();
  // Whether the address can be opened (INTERNETOPENURL).
  virtual bool OpenUrl(const std::string& cUrl);
  // The window showing the address inside the bar (WEBPAGE at -10, -10, -10, -10); one
  // without a window of its own when no browser can be embedded.
  virtual std::shared_ptr<window::TWindow> ShowPage(TExplorerBar& oBar, const std::string& cUrl);
  static ExplorerWebLink& Production();
};

class TItemPanelBar {
 public:
  TItemPanelBar(TPanelBar* oOwner, std::string cNewText = "Item");
  TItemPanelBar(const TItemPanelBar&) = delete;
  TItemPanelBar& operator=(const TItemPanelBar&) = delete;

  void Paint(HDC hDC, bool lOver);
  // The height of the text in the panel's width (one line unless lMultiline).
  int CalcHeight(HDC hDC, int nWidth) const;
  bool IsOver(int nRow, int nCol) const;
  void SetText(const std::string& cNewText) { cText = cNewText; }
  // Design mode: a bitmap file chosen by the user becomes the item's image.
  void SelImage();

  TPanelBar* oPanel = nullptr;
  std::string cText;
  // Runs when the item is clicked (outside design mode, when enabled).
  std::function<void(TItemPanelBar&)> bAction;
  bool lEnable = true;
  std::string cImage;  // a bitmap file or resource drawn left of the text
  kit::TRect aRect{-10, -10, -10, -10};
  bool lMultiline = true;
  kit::OwnedRegion hRegion;  // the text's region, for hit testing
};

class TPanelBar {
 public:
  TPanelBar(TExplorerBar* oBar, std::string cNewTitle = "", std::string cNewImage = "");
  ~TPanelBar();
  TPanelBar(const TPanelBar&) = delete;
  TPanelBar& operator=(const TPanelBar&) = delete;

  TItemPanelBar& AddItem(const std::string& cText = "Item");
  void Paint(HDC hDC);
  void PaintTitle(HDC hDC);
  int GetHeightTitle() const { return nHTitle; }
  // The title band: the top nHTitle pixels of aRect.
  kit::TRect rcTitle() const;
  // The body under the title, inside the frame.
  kit::TRect GetClientRect() const;
  // Places the panel (and its child) at the rectangle.
  void Move(const kit::TRect& aNewRect);
  // Lays the child window out over the body.
  void Resize();
  void Hide();
  void Show();
  void HideRefreshBtn();
  void SetText(const std::string& cText) { cTitle = cText; }
  // The title button under the point: 1 maximise/restore, 2 reload, 3 configure; 0 none.
  int ButtonAt(int nRow, int nCol) const;
  // The item under the point (1-based); 0 when none.
  int ItemAt(int nRow, int nCol) const;
  // The mouse over the panel: the item under it is shown underlined; true when that changed.
  bool MouseMove(int nRow, int nCol);
  // Design mode: a bitmap file chosen by the user becomes the panel's image.
  void SelImage();

  inline static int nInitId = 100;
  bool lHide = false;
  std::vector<std::unique_ptr<TItemPanelBar>> aItems;
  kit::TRect aRect{-10, -10, -10, -10};
  std::string cImage, cTitle;
  bool lFixHeight = false, lMain = false, lOpen = true;
  window::Colour nClrPane = 16244694, nClrTTitle = 16777215;
  int nFixHeight = 127, nHItem = 16, nHTitle = 26, nID = 0;
  int nMargen = 9, nMargen2 = 35, nMargenChild = 0, nOption = 0, nOver = -1;
  TExplorerBar* oWnd = nullptr;
  kit::TRect rcButton, rcButtonLeft, rcButtonConfigurable;
  window::Colour nClrCaption = 0, nClrCaption2 = 0, nClrBorder = 0;
  std::function<void(int, const std::string&)> bBtnAction;
  std::shared_ptr<window::TWindow> oChild;
  std::string cClave;
  int nPanel = 0;
  bool lConfigurable = false;
  std::function<void(int, const std::string&, bool)> bConfig;
  bool lAutoConfig = false;
};

// The rectangles of the panels of an arrangement (1-8; anything else counts as 1) in a client
// area of nWidth x nHeight less the margins {top, left, bottom, right}: one per panel the
// arrangement needs, empty when fewer than that are present.
std::vector<kit::TRect> ExplorerLayout(int nStyle, int nWidth, int nHeight,
                                       const std::array<int, 4>& aMargins, int nPresent);
// The number of panels an arrangement uses.
int ExplorerPanelCount(int nStyle);

class TExplorerBar : public window::TControl {
 public:
  TExplorerBar();
  ~TExplorerBar() override;
  std::string ClassName() const override { return "TEXPLORERBAR"; }
  bool IsKindOf(std::string_view cClass) const override;

  // On a parent window that exists the bar is created at once and runs Default.
  static std::shared_ptr<TExplorerBar> New(int nTop, int nLeft, int nWidth, int nHeight,
                                           window::TWindow* oWnd, bool lSimulacion = false,
                                           bool lVisible = true);
  // The bar as the control nId of a dialog resource; Default runs when the dialog starts.
  static std::shared_ptr<TExplorerBar> Redefine(int nId, window::TWindow* oWnd);
  void Initiate(HWND hDlg) override;

  // ---- Tables ----
  // Makes sure dashbrd has the user-favourites panel, then Load unless in simulation.
  void Default();
  // Reads confdsh and loads the panels of its arrangement.
  void Load();
  // Loads panel nPanel (1-4) with the catalogue entry cKey; only with full access to
  // "ReloadDsh".
  void LoadPanel(int nPanel, const std::string& cKey, bool lConfig = false);
  int LoadConfig() { return 0; }
  void ShowURL(const std::string& cUrl);

  // ---- Panels ----
  TPanelBar& AddPanel(const std::string& cTitle = "", const std::string& cImage = "",
                      std::optional<bool> lMain = {});
  void DelPanel(int n);
  void Maximize(int n);
  void Restaurar();
  // The active panel (the last one clicked, or added in design mode); nullptr when none.
  TPanelBar* oC5GetActive() const;
  int nMaxNumPaneles() const { return 4; }

  // ---- Design mode ----
  // The watermark from a chosen bitmap file; the two pane colours from the colour dialog.
  void SelImage();
  void SelBackColor1();
  void SelBackColor2();
  // The design menu of the point: of an item, of a panel, or of the bar; nullptr outside
  // design mode.
  std::shared_ptr<menus::TMenu> DesignMenu(int nRow, int nCol);

  // ---- Events ----
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer VScroll(WPARAM nWParam, LPARAM nLParam) override;
  // Lays the panels out in the client area (the bar's ReSize).
  void LayOut();
  // The alternative layout: margins 10 smaller, every panel inset by 10 on each side.
  void ReSize2();
  // The tooltip of a title button (1 maximise/restore, 2 reload, 3 configure) of a panel.
  std::string ButtonTip(const TPanelBar& oPanel, int nButton) const;

  // ---- Data ----
  bool lDesignTime = false;
  int nSeparacion = 10;
  std::vector<std::unique_ptr<TPanelBar>> aItems;
  std::string cWaterMark;
  window::Colour nClrPane2 = 15051147;
  int nOffsetY = 0, nVscStep = 0, nOldPos = 0, nLastHeight = 0;
  int nPanelActive = 0;
  bool lDesignMode = false, lSaveToBmp = false;
  std::string cBmpFile;
  int nItemOver = 0, nBtnOver = 0;
  HBITMAP oLogoProducto = nullptr;  // not owned
  int nDashStyle = 1;
  bool lSimulacion = false;
  std::array<int, 4> aMargins{32, 30, 30, 31};
  int nMaximizado = 0;
  int nActRow = 0, nActCol = 0;
  int nCurPanels = 0;
};

// ---- The module's helpers ----

// A plain window whose client is a white area 4000 x 4000 (the empty panel).
std::shared_ptr<window::TWindow> PANELVACIO();
// Gives the window such a client.
void CLIENTEVACIO(window::TWindow& oWnd);
// Appends the text of every connection flag set, each followed by CR LF; true when connected.
bool LINTERNETCONNECTION(std::string& cText);
// The text of the connection flags, as LINTERNETCONNECTION appends them.
std::string ConnectionFlagsText(DWORD nFlags);
// InternetGetConnectedState through Wininet.dll loaded for the call; false when the DLL or the
// entry is missing, or there is no connection.
bool INTERNETSTATUS(DWORD& nFlags);
// Whether WinINet opens the address within a time-out: every failure counts as off line.
bool INTERNETOPENURL(const std::string& cUrl);
// A 12-pixel "Segoe UI" on "XP" and "Vista", else "Ms Sans Serif"; the caller deletes it.
HFONT OSYSTEMFONTEX();
// The Windows version name of the version numbers (platform 2 NT, 1 9x).
std::string WinVersionName(DWORD nPlatform, DWORD nMajor, DWORD nMinor);
// The running Windows's version name.
std::string CWINVERSIONEX();
int DUMMY();
// True while the bar loads its panels.
bool LISLOADINGPANEL();
// A left-to-right gradient over the rectangle.
void HORIZONTALGRADIENT(HDC hDC, const kit::TRect& aRect, window::Colour nClrFrom,
                        window::Colour nClrTo);
// Draws the bitmap at the rectangle with the constant alpha, the transparent colour left out.
// A failure says which step failed in a box titled "Atencion" and answers false.
bool DRAWALPHATRANSPARENTBITMAP(HDC hDC, HBITMAP hBmp, const kit::TRect& aRect, int nAlpha,
                                COLORREF nClrTransparent);
// Path and region wrappers.
inline bool BEGINPATH(HDC hDC) { return BeginPath(hDC) != FALSE; }
inline bool ENDPATH(HDC hDC) { return EndPath(hDC) != FALSE; }
inline HRGN PATHTOREGION(HDC hDC) { return PathToRegion(hDC); }
inline bool PTINREGION(HRGN hRgn, int nX, int nY) { return PtInRegion(hRgn, nX, nY) != FALSE; }
inline int C5SELECTCLIPRGN(HDC hDC, HRGN hRgn) { return SelectClipRgn(hDC, hRgn); }
// The region's bounding box as {top, left, bottom, right}.
kit::TRect GETRGNBOX(HRGN hRgn);
HRGN C5CREATERECTRGN(int nTop, int nLeft, int nBottom, int nRight);

// The dashboard settings beside the executables.
// The host of the maker's dashboard site ("" : the information page is the offline one).
std::string DashboardHost();
// The maker's product name of a product code for the information page ("" when none).
std::string DashboardProductName(const std::string& cProductCode);

}  // namespace desktop
