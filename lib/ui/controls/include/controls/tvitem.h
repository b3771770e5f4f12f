// TVItem: one item of a vertical option menu: a caption with an optional image, its colours and
// gradients, alignment, a separator, a popup arrow and an optional child dialog. Items are laid
// out one under the other below the menu's title; an item may hold child items that open and
// close with it. Items read their menu through controls::VerticalMenu. GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "controls/vertical_menu.h"

namespace window {
class TDialog;
class WindowMenu;
}  // namespace window

namespace controls {

class TVItem;
using VItemAction = std::function<void(TVItem&)>;
using VItemWhen = std::function<bool(TVItem&)>;
using VItemList = std::vector<std::shared_ptr<TVItem>>;
// Where a new item goes: a menu, an item (a child item) or a list that merely collects it.
using VItemParent = std::variant<VerticalMenu*, TVItem*, VItemList*>;

// The arguments of TVItem::New, with their defaults. Unset colours are the menu's.
struct VItemArgs {
  std::string cCaption;
  std::string cImage;  // a name in the menu's image list ("" none; ".ico" names are icons)
  bool lGroup = false;
  std::optional<COLORREF> nClrText, nClrPane;
  std::string cTextAlign;      // "CENTER", "RIGHT", "MULTILINE", else left
  std::string cImgAlign;       // "IMAGECENTER", "IMAGERIGHT", else left
  std::optional<int> nHeight;  // a fixed height
  int nLString = 0;            // the caption's left; 0: the menu's margin
  std::string cSeparator;      // "SEPARADOR", "LINE", "INSET", "DOTDOT"
  int nWString = 0;
  bool lUnder = false;
  std::optional<int> nLeftImg;
  std::optional<COLORREF> nClrPane2;
  bool lVGrad = false;
  VItemAction bAction;
  std::shared_ptr<window::WindowMenu> oPopup;
  std::optional<COLORREF> nClrPSel, nClrTSel;
  bool lMirGrad = false;
  int nSteps = 50;
  std::string cToolTip;
  COLORREF nColorSep = 0;
  bool lIcon = false;
  std::optional<int> nTString;
  VItemWhen bWhen;
  std::optional<COLORREF> nClrPSel2;
  bool lOpen = false;
  std::string cSmallImage;
  bool lNoHilite = false;
};

// The button-bar way of making an item (TVItem::NewBar).
struct VItemBarArgs {
  std::string cImage, cImageAlt;  // the image: cImage, else cImageAlt
  VItemAction bAction;
  bool lSeparator = false;  // a 10-pixel group item with a line follows
  VItemWhen bWhen;
  std::string cToolTip;
  std::string cCaption;
  std::shared_ptr<window::WindowMenu> oPopup;
};

class TVItem {
 public:
  // Separator kinds.
  enum Separator { kNoSeparator = 0, kSeparador = 1, kLine = 2, kInset = 3, kDotDot = 4 };
  // Caption formats (DrawText): left, centred, right, multi-line.
  static constexpr UINT kAlignLeft = 36, kAlignCenter = 37, kAlignRight = 38, kMultiLine = 20;

  // A new item placed in its menu (see the layout above); its id is the next of the counter.
  static std::shared_ptr<TVItem> New(VItemParent oParent, const VItemArgs& args = {});
  static std::shared_ptr<TVItem> NewBar(VItemParent oParent, const VItemBarArgs& args);
  ~TVItem();
  TVItem(const TVItem&) = delete;
  TVItem& operator=(const TVItem&) = delete;

  int nTop() const { return aPos[0]; }
  int nLeft() const;  // one in from a border
  int nBottom() const { return nTop() + nHeight(); }
  int nRight() const { return nLeft() + nWidth(); }
  int nHeight() const { return aSize[1]; }
  int nWidth() const;  // the menu's width, less the border
  RECT xGetRect() const { return {nLeft(), nTop(), nRight(), nBottom()}; }

  // Measures the caption (not a fixed height) and sets the size.
  void nCalcSize();
  // Paints the item on the menu's DC (lOver: the mouse is over it).
  void Paint(HDC hDC, bool lOver = false);
  // The hover (lOver) or selection background by the menu's selection type.
  void PaintSel(HDC hDC, const RECT& rect, bool lOver);
  // The current option's background by the menu's selection mode.
  void PaintFondo(HDC hDC, const RECT& rect, bool lOver);
  // The popup arrow: a filled triangle 3 pixels deep, vertically centred in the rectangle.
  void ArrowPopup(HDC hDC, const RECT& rect, COLORREF nColour);
  // A triangle filled and outlined in the colour (the arrow, the menu's folder notches).
  static void FillTriangle(HDC hDC, const POINT (&points)[3], COLORREF nColour);
  // Whether the item is the menu's current option.
  bool lOption() const;
  bool SetBold(bool lOn = true);
  // Takes the image of the list by name, or another item's image.
  void SetImage(const std::string& cImage, bool lIcon = false);
  void SetImage(const TVItem& oItem);
  // Re-evaluates bWhen into lDisable (repainting the menu when it changed unless lNoRefresh);
  // answers lDisable.
  bool EvalWhen(bool lNoRefresh = false);
  // A child dialog from the resource, owned by the menu's window, on the item's pane colour.
  void SetDialog(const std::string& cResName);
  // Shows the child dialog, modeless and not closable, at the item's top.
  void ActDlg();
  void CloseItems();
  void OpenItems();
  static int GetNewId() { return ++nLastId; }

  VerticalMenu* oParent = nullptr;
  std::vector<int> aPos{0, 0};   // {top, left}
  VItemList aItems;              // child items
  std::vector<int> aSize{0, 0};  // {width, height}
  VItemAction bAction;
  VItemWhen bWhen;
  std::string cCaption, cToolTip, cImage;
  HBITMAP hBmp = nullptr;
  bool lDisable = false, lFixHeight = false, lGroup = false, lIcon = false, lLPopup = false,
       lMirGrad = false, lReused = false, lSetBold = false, lUnder = false, lVGrad = false;
  TVItem* oItemParent = nullptr;
  bool lOpen = false, lVisible = true;
  std::optional<COLORREF> nClrPSel, nClrPSel2, nClrPane, nClrPane2, nClrTSel, nClrText;
  COLORREF nColorSep = 0;
  int nHBmp = 0, nHString = 0;
  int nImage = -1;  // -1 none, 0 a bitmap of its own, else the menu's image list
  int nImageOver = 0;
  int nImgAlign = 0;  // 0 left, 1 centre, 2 right
  int nLString = 0;
  std::optional<int> nLeftImg;
  int nSeparator = kNoSeparator;
  int nSteps = 50;
  std::optional<int> nTString;
  UINT nTextAlign = kAlignLeft;
  int nWBmp = 0, nWString = 0;
  std::shared_ptr<window::WindowMenu> oPopup;
  std::shared_ptr<window::TDialog> oDlgChild;
  bool lDlgAct = false;
  int nItemId = 0;
  std::string cSmallImage;
  bool lNoHilite = false;

  // The last id handed out (the first item takes 101).
  inline static int nLastId = 100;

 private:
  TVItem() = default;
  // The caption's left edge: nLString or the menu's margin, plus the image margin with an image.
  int CaptionLeft() const;
  // The image's height (0 without one).
  int ImageHeight() const;
  // Fills the rectangle from c1 to c2 (vertical, mirrored), or solid without c2.
  static void ItemGradient(HDC hDC, const RECT& rect, COLORREF c1, std::optional<COLORREF> c2,
                           bool lVertical, bool lMirror);
};

}  // namespace controls
