// What an item of a vertical option menu (TVItem) asks of its menu: the looks, the image list,
// the items and the current and hovered item, and the menu's re-layout and repaint. The vertical
// menu control implements it; tests implement it over a plain window.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window {
class TWindow;
}

namespace controls {

class TVItem;

// The menu's looks, as its items read them (the items change only nImgMargin).
struct VMenuLook {
  int nWidth = 0;
  bool lBorder = false;
  int nTitleHeight = 0;   // 0: no title band
  int nLeftMargin = 0;    // where captions start
  int nImgMargin = 0;     // added to the caption's left when the item has an image
  int nItemHeight = 0;    // the least item height
  HFONT hFont = nullptr;  // nullptr: the default GUI font
  UINT nTextAlign = DT_SINGLELINE | DT_VCENTER;
  // Hover and selection styles: selection type 1..8 (see TVItem::PaintSel), mode 1 or 4.
  int nSelType = 0, nSelMode = 0;
  COLORREF nClrPane = RGB(255, 255, 255), nClrText = 0;
  COLORREF nClrTOver = 0, nClrTSel = 0;  // text under the mouse, text of the current option
  COLORREF nClrOver1 = 0, nClrSel1 = 0;  // the hover and the selection pairs
  std::optional<COLORREF> nClrOver2, nClrSel2;
  std::optional<COLORREF> nClrBox;  // the frame of selection type 4 (else the text colour)
  bool lSelVGrad = false, lSelMirGrad = false;  // the current option's gradient (mode 4)
  int nRoundCorner = 0;           // the radius of a rounded hover and selection (0: square corners)
  HBITMAP hBackground = nullptr;  // drawn behind items without colours of their own
};

// An image the menu's image list answers for a name: an index in the list (1 and up), or 0 with
// a bitmap of the item's own (which the item then deletes).
struct VMenuImage {
  int nIndex = -1;
  HBITMAP hBmp = nullptr;
  int nWidth = 0, nHeight = 0;
};

class VerticalMenu {
 public:
  virtual ~VerticalMenu() = default;
  virtual VMenuLook& Look() = 0;
  // The menu's window; nullptr before it is created (items are then not measured).
  virtual window::TWindow* MenuWindow() = 0;
  // The index of the image of that name in the list; -1 when it is not there.
  virtual int ImageIndex(const std::string& cName) = 0;
  // Puts the image (an icon with lIcon) in the list and answers where it went.
  virtual VMenuImage AddImage(const std::string& cName, bool lIcon) = 0;
  virtual SIZE ImageSize(int nIndex) = 0;
  virtual void DrawImage(HDC hDC, int nIndex, int nX, int nY) = 0;
  // The items in menu order (child items too).
  virtual std::vector<std::shared_ptr<TVItem>>& Items() = 0;
  // The menu's current option and the item under the mouse; nullptr when none.
  virtual TVItem* CurrentItem() = 0;
  virtual TVItem* HoveredItem() = 0;
  virtual void Relayout() = 0;
  virtual void Repaint() = 0;
};

}  // namespace controls
