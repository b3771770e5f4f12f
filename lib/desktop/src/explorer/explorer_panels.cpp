// The explorer bar's panels and items, and the eight arrangements of the panels.
#include <algorithm>

#include "base/file_dialogs.h"
#include "controls/tcolors.h"
#include "desktop/explorer_bar.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"

namespace desktop {
namespace {

// A bitmap of another size does not change this: Move places the title buttons 16 pixels square
// and never measures their pictures.
constexpr int kPanelButtonSize = 16;  // a title button whose bitmap is missing

struct PanelSchemeColours {
  window::Colour pane1, pane2;
};

// Falls back to the system's caption gradient pair when no colour scheme is set. PaintTitle and
// Paint ask again on each call, so they follow a scheme that changes after the panel was built.
PanelSchemeColours PanelColours() {
  if (const auto scheme = controls::OCOLOR()) return {scheme->nClrTPane1(), scheme->nClrTPane2()};
  return {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION)};
}

// Inverted rectangles count as empty too, and so does the {-10, -10, -10, -10} that Move gives the
// items of a panel without a place.
bool PanelRectEmpty(const kit::TRect& r) { return r.nRight <= r.nLeft || r.nBottom <= r.nTop; }

// One panel's place as the arrangement table gives it: top, left, width, height.
struct ExplorerCell {
  int top, left, width, height;
};

}  // namespace

// ---- Arrangements ----

int ExplorerPanelCount(int nStyle) {
  // These counts must equal the number of cells ExplorerLayout builds for the same style. An
  // unknown style gives 1 because ExplorerLayout treats it as style 1.
  switch (nStyle) {
    case 2:
      return 4;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
    case 7:
    case 8:
      return 3;
    default:
      return 1;
  }
}

// Gives the panels' rectangles in panel order, as top, left, bottom, right. With fewer panels than
// the style needs the result is empty, so a caller must check its size before indexing; panels
// beyond the style's count get no rectangle. aMargins runs top, left, bottom, right.
std::vector<kit::TRect> ExplorerLayout(int nStyle, int nWidth, int nHeight,
                                       const std::array<int, 4>& aMargins, int nPresent) {
  if (nStyle < 1 || nStyle > 8) nStyle = 1;
  if (nPresent < ExplorerPanelCount(nStyle)) return {};
  const int top = aMargins[0], left = aMargins[1];
  // A bar smaller than 294 by 226 is laid out as if it had that size, so its panels run past the
  // edge instead of collapsing. A further 60 pixels stay free at the bottom.
  const int bottom = std::max(nHeight, 226) - aMargins[2] - 60;
  const int right = std::max(nWidth, 294) - aMargins[3];
  const int W = right - left, H = bottom - top, w2 = W / 2, h2 = H / 2;
  std::vector<ExplorerCell> cells;
  switch (nStyle) {
    case 1:
      cells = {{0, 0, W, H}};
      break;
    // The halves leave a gap of 15 pixels. With no margins and a bar of 800 by 660, W is 800, H
    // 600, w2 400 and h2 300: the first cell ends at column 393 and row 293, the second starts at
    // column 408 and the third at row 308.
    case 2:
      cells = {{0, 0, w2 - 7, h2 - 7},
               {0, w2 + 8, w2 - 8, h2 - 7},
               {h2 + 8, 0, w2 - 7, h2 - 8},
               {h2 + 8, w2 + 7, w2 - 8, h2 - 8}};
      break;
    case 3:
      cells = {{0, 0, W, h2 - 7}, {h2 + 8, 0, W, h2 - 8}};
      break;
    case 4:
      cells = {{0, 0, w2 - 7, H}, {0, w2 + 8, w2 - 8, H}};
      break;
    case 5:
      cells = {{0, 0, w2 - 7, h2 - 7}, {0, w2 + 8, w2 - 8, H}, {h2 + 8, 0, w2 - 7, h2 - 8}};
      break;
    case 6:
      cells = {{0, 0, w2 - 7, H}, {0, w2 + 8, w2 - 8, h2 - 7}, {h2 + 8, w2 + 7, w2 - 8, h2 - 8}};
      break;
    case 7:
      cells = {{0, 0, W, h2 - 7}, {h2 + 8, 0, w2 - 7, h2 - 8}, {h2 + 8, w2 + 7, w2 - 8, h2 - 8}};
      break;
    // This is style 8, since every number out of range became 1 above.
    default:
      cells = {{0, 0, w2 - 7, h2 - 7}, {0, w2 + 8, w2 - 8, h2 - 7}, {h2 + 8, 0, W, h2 - 8}};
      break;
  }
  std::vector<kit::TRect> rects;
  for (const ExplorerCell& c : cells) {
    // Cells are relative to the corner inside the margins, while a rectangle holds far edges, so
    // the origin is added and the sizes become bottom and right.
    rects.push_back({top + c.top, left + c.left, top + c.top + c.height, left + c.left + c.width});
  }
  return rects;
}

// ---- TItemPanelBar ----

TItemPanelBar::TItemPanelBar(TPanelBar* oOwner, std::string cNewText)
    : oPanel(oOwner), cText(std::move(cNewText)) {}

// DT_CALCRECT measures without drawing, using the font selected in hDC, so the caller must select
// the right one first. The box starts at 0, which makes its bottom the height; nWidth matters for
// wrapping only when lMultiline is set.
int TItemPanelBar::CalcHeight(HDC hDC, int nWidth) const {
  RECT box{0, 0, nWidth, 0};
  const UINT flags = DT_CALCRECT | (lMultiline ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &box, flags);
  return box.bottom;
}

// Before the first paint there is no region and the rectangle decides. Paint creates the region
// and Move drops it, so a moved item is not hit at its old place. PtInRegion wants x first, hence
// the column before the row.
bool TItemPanelBar::IsOver(int nRow, int nCol) const {
  if (hRegion) return PtInRegion(hRegion, nCol, nRow) != FALSE;
  return aRect.Contains(nRow, nCol);
}

void TItemPanelBar::Paint(HDC hDC, bool lOver) {
  if (PanelRectEmpty(aRect)) return;
  LOGFONTA face{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfUnderline = lOver ? TRUE : FALSE;
  // The font is declared before its selection and so outlives it; GDI should not be asked to
  // delete a font still selected in a DC.
  const kit::OwnedFont font(CreateFontIndirectA(&face));
  {
    const kit::SelectedObject selected(hDC, font);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, lEnable ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
    RECT box = aRect.ToRECT();
    // The item's image at its left, magenta transparent; the text after it.
    if (!cImage.empty()) {
      if (const kit::OwnedBitmap image{window::LoadBitmapByName(cImage)}) {
        BITMAP size{};
        GetObjectA(image, sizeof size, &size);
        window::PALBMPDRAW(hDC, aRect.nTop, aRect.nLeft, image, nullptr, 0, 0, RGB(255, 0, 255));
        // With an item at column 10 and a bitmap 16 wide the text starts at column 30. If the
        // bitmap can't be loaded the text stays at the item's left edge.
        box.left += size.bmWidth + 4;
      }
    }
    DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &box,
              lMultiline ? DT_WORDBREAK : DT_SINGLELINE);
    hRegion.reset(C5CREATERECTRGN(aRect.nTop, aRect.nLeft, aRect.nBottom, aRect.nRight));
  }
}

// ---- TPanelBar ----

TPanelBar::TPanelBar(TExplorerBar* oBar, std::string cNewTitle, std::string cNewImage)
    : cImage(std::move(cNewImage)), cTitle(std::move(cNewTitle)), oWnd(oBar) {
  nID = ++nInitId;
  const PanelSchemeColours colours = PanelColours();
  nClrCaption = colours.pane1;
  nClrCaption2 = colours.pane2;
  nClrBorder = colours.pane2;
}

// The child's window goes with the panel. The handle is tested because the child object can exist
// without a window.
TPanelBar::~TPanelBar() {
  if (oChild && oChild->hWnd) DestroyWindow(oChild->hWnd);
}

// Items are held by pointer, so the returned reference stays good when later additions make the
// vector grow. Move has to run afterwards to give the item its place.
TItemPanelBar& TPanelBar::AddItem(const std::string& cText) {
  aItems.push_back(std::make_unique<TItemPanelBar>(this, cText));
  return *aItems.back();
}

kit::TRect TPanelBar::rcTitle() const {
  return {aRect.nTop, aRect.nLeft, aRect.nTop + nHTitle, aRect.nRight};
}

// Leaves out the one-pixel frame at the left, right and bottom, so that the child window does not
// cover those lines drawn by Paint.
kit::TRect TPanelBar::GetClientRect() const {
  return {aRect.nTop + nHTitle, aRect.nLeft + 1, aRect.nBottom - 1, aRect.nRight - 1};
}

// Sets the panel's place and derives from it those of the title buttons, the items and the child
// window. It must run again after a change to the items, the title, lConfigurable or the bar's
// nDashStyle. A right edge of 0 or less means the panel has no place: its buttons are cleared and
// its items go off screen.
void TPanelBar::Move(const kit::TRect& aNewRect) {
  aRect = aNewRect;
  // The title buttons from the right, 8 pixels in and 8 below the top.
  rcButton = rcButtonLeft = rcButtonConfigurable = {};
  if (aRect.nRight > 0) {
    int x = aRect.nRight - 8;
    const auto place = [&](kit::TRect& button) {
      // For a panel with top 100 and right 400 the first button takes rows 104 to 120 and columns
      // 376 to 392, the next columns 357 to 373. A button that is not wanted leaves no gap,
      // because x moves only when one is placed.
      button = {aRect.nTop + 8 - 4, x - kPanelButtonSize, aRect.nTop + 4 + kPanelButtonSize, x};
      x -= kPanelButtonSize + 3;
    };
    if (cTitle == "Favoritos de usuario") place(rcButton);
    if (oWnd && oWnd->nDashStyle != 1) place(rcButtonLeft);
    if (lConfigurable) place(rcButtonConfigurable);
  }
  // The items one under another below the title.
  int top = aRect.nTop + nHTitle + nMargen;
  for (const auto& item : aItems) {
    item->aRect = aRect.nRight > 0
                      ? kit::TRect{top, aRect.nLeft + nMargen, top + nHItem, aRect.nRight - nMargen}
                      : kit::TRect{-10, -10, -10, -10};
    item->hRegion.reset();
    top += nHItem + 2;
  }
  Resize();
}

// The answer counts from 1 so that 0 can mean no item. Where items overlap the first one wins.
int TPanelBar::ItemAt(int nRow, int nCol) const {
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (aItems[i]->IsOver(nRow, nCol)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Keeps -1 rather than 0 for no item; Paint compares nOver with numbers from 1, so nothing is
// underlined then. True means the hovered item changed and the caller should repaint.
bool TPanelBar::MouseMove(int nRow, int nCol) {
  const int over = ItemAt(nRow, nCol);
  const int now = over ? over : -1;
  if (now == nOver) return false;
  nOver = now;
  return true;
}

void TPanelBar::SelImage() {
  const std::string file = base::CGETFILEEX({.filter = "*.bmp", .title = "Select a image"});
  // An empty answer from the dialog keeps the present image.
  if (!file.empty()) cImage = file;
  if (oWnd) oWnd->Refresh(false);
}

void TItemPanelBar::SelImage() {
  const std::string file = base::CGETFILEEX({.filter = "*.bmp", .title = "Select a image"});
  if (!file.empty()) cImage = file;
  if (oPanel && oPanel->oWnd) oPanel->oWnd->Refresh(false);
}

void TPanelBar::Resize() {
  if (!oChild || !oChild->hWnd) return;
  // A panel lower than its title gives a negative body height, which is raised to 0 before it
  // reaches MoveWindow.
  const kit::TRect body = GetClientRect();
  MoveWindow(oChild->hWnd, body.nLeft, body.nTop, std::max(body.nWidth(), 0),
             std::max(body.nHeight(), 0), TRUE);
}

void TPanelBar::Hide() {
  lHide = true;
  if (oChild && oChild->hWnd) ShowWindow(oChild->hWnd, SW_HIDE);
}

void TPanelBar::Show() {
  lHide = false;
  // SW_SHOWNA shows the child without activating it, so the active window stays as it was.
  if (oChild && oChild->hWnd) ShowWindow(oChild->hWnd, SW_SHOWNA);
}

void TPanelBar::HideRefreshBtn() {
  // The empty rectangle keeps PaintTitle from drawing the button. A later Move puts it back if the
  // title still asks for it.
  rcButton = {};
  if (oWnd) oWnd->Refresh(false);
}

// Codes for the caller: 1 maximise or restore, 2 refresh, 3 the configurable button, 0 none.
int TPanelBar::ButtonAt(int nRow, int nCol) const {
  if (rcButtonLeft.Contains(nRow, nCol)) return 1;
  if (rcButton.Contains(nRow, nCol)) return 2;
  if (rcButtonConfigurable.Contains(nRow, nCol)) return 3;
  return 0;
}

void TPanelBar::PaintTitle(HDC hDC) {
  const kit::TRect title = rcTitle();
  const PanelSchemeColours colours = PanelColours();
  window::VGRADIENTFILL(hDC, title, colours.pane1, colours.pane2, 20);
  window::BOX(hDC, {title.nTop, title.nLeft, title.nBottom - 1, title.nRight - 1}, colours.pane2);
  const kit::OwnedFont font(CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Segoe UI"));
  {
    const kit::SelectedObject selected(hDC, font);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, nClrTTitle);
    // The text stops 60 pixels before the right edge and ends in an ellipsis there, to leave room
    // for the buttons; two of them reach 43 pixels in.
    RECT box{title.nLeft + 9, title.nTop, title.nRight - 60, title.nBottom};
    DrawTextA(hDC, cTitle.c_str(), static_cast<int>(cTitle.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  const auto button = [&](const kit::TRect& at, const char* cName) {
    if (PanelRectEmpty(at)) return;
    if (const kit::OwnedBitmap bitmap{window::LoadBitmapByName(cName)}) {
      window::PALBMPDRAW(hDC, at.nTop, at.nLeft, bitmap, nullptr, 0, 0, RGB(255, 0, 255));
    }
  };
  button(rcButton, "refdsh");
  // The test of nPanel keeps a panel numbered 0 from passing for the maximised one when
  // nMaximizado is 0 as well.
  button(rcButtonLeft, oWnd && oWnd->nMaximizado == nPanel && nPanel ? "restadsh" : "maxdsh");
  button(rcButtonConfigurable, "propdsh");
}

void TPanelBar::Paint(HDC hDC) {
  if (lHide || PanelRectEmpty(aRect) || aRect.nTop < 0) return;
  const PanelSchemeColours colours = PanelColours();
  // Unlike GetClientRect this spans the full width, because the frame is drawn on its outer
  // pixels.
  const kit::TRect body{aRect.nTop + nHTitle, aRect.nLeft, aRect.nBottom, aRect.nRight};
  window::FILLSOLIDRECT(hDC, body, RGB(255, 255, 255));
  window::BOX(hDC, {body.nTop, body.nLeft, body.nBottom - 1, body.nRight - 1}, colours.pane2);
  PaintTitle(hDC);
  if (!oChild) {
    const kit::OwnedFont font(OSYSTEMFONTEX());
    const kit::SelectedObject selected(hDC, font);
    SetTextColor(hDC, RGB(0, 0, 0));
    RECT box = body.ToRECT();
    DrawTextA(hDC, "Panel no disponible", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  for (size_t i = 0; i < aItems.size(); ++i)
    aItems[i]->Paint(hDC, static_cast<int>(i) + 1 == nOver);
}

}  // namespace desktop
