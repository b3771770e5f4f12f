/*
 * Creates, measures and changes the entries of a vertical menu, which can hold child entries,
 * pictures, a popup and a dialog. New accepts three kinds of parent: a plain list, another item or
 * the menu. With a menu at hand it loads the picture, measures the item and places it below the
 * last one; with a plain list that is left for later. Sizes and margins come from the look shared
 * by the whole menu, and setting a picture writes to that look too. Opening, closing and bold
 * change flags first and then have the menu lay itself out again.
 */
#include "controls/tvitem.h"
#include "tvitem_font.h"

#include <algorithm>
#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_objects.h"
#include "window/tdialog.h"
#include "window/twindow.h"
#include "xbase/collation.h"

namespace controls {

namespace {

// The value a keyword names (compared in capitals), else the fallback.
template <typename T, size_t N>
T VItemKeyword(const std::string& cWord, const std::pair<const char*, T> (&table)[N], T fallback) {
  const std::string word = xb::Upper(cWord);
  for (const auto& [name, value] : table) {
    if (word == name) return value;
  }
  return fallback;
}

// The names in these tables must be in capitals, since VItemKeyword converts just the word it is
// given. An empty or unknown word yields the fallback.
constexpr std::pair<const char*, int> kVItemSeparators[] = {{"SEPARADOR", TVItem::kSeparador},
                                                            {"LINE", TVItem::kLine},
                                                            {"INSET", TVItem::kInset},
                                                            {"DOTDOT", TVItem::kDotDot}};
constexpr std::pair<const char*, UINT> kVItemFormats[] = {{"CENTER", TVItem::kAlignCenter},
                                                          {"RIGHT", TVItem::kAlignRight},
                                                          {"MULTILINE", TVItem::kMultiLine}};
constexpr std::pair<const char*, int> kVItemImageAligns[] = {{"IMAGECENTER", 1}, {"IMAGERIGHT", 2}};

}  // namespace

// Returns an item even when the parent is null; it is then not attached to that parent, and no
// picture or size is set.
std::shared_ptr<TVItem> TVItem::New(VItemParent oParent, const VItemArgs& a) {
  std::shared_ptr<TVItem> o(new TVItem());
  o->nItemId = GetNewId();
  o->cCaption = a.cCaption;
  o->cToolTip = a.cToolTip;
  o->lGroup = a.lGroup;
  o->nClrText = a.nClrText;
  o->nClrPane = a.nClrPane;
  o->nClrPane2 = a.nClrPane2;
  o->nTextAlign = VItemKeyword(a.cTextAlign, kVItemFormats, kAlignLeft);
  o->nImgAlign = VItemKeyword(a.cImgAlign, kVItemImageAligns, 0);
  o->nLString = a.nLString;
  o->nSeparator = VItemKeyword(a.cSeparator, kVItemSeparators, static_cast<int>(kNoSeparator));
  o->nWString = a.nWString;
  o->lUnder = a.lUnder;
  o->nLeftImg = a.nLeftImg;
  o->lVGrad = a.lVGrad;
  o->bAction = a.bAction;
  o->oPopup = a.oPopup;
  o->nClrPSel = a.nClrPSel;
  o->nClrTSel = a.nClrTSel;
  o->lMirGrad = a.lMirGrad;
  o->nSteps = a.nSteps;
  o->nColorSep = a.nColorSep;
  o->lIcon = a.lIcon;
  o->nTString = a.nTString;
  o->bWhen = a.bWhen;
  o->nClrPSel2 = a.nClrPSel2;
  o->lOpen = a.lOpen;
  o->cSmallImage = a.cSmallImage;
  o->lNoHilite = a.lNoHilite;

  if (auto* list = std::get_if<VItemList*>(&oParent)) {
    // The menu that adopts it later loads the image and measures; a fixed height stays fixed.
    o->cImage = a.cImage;
    o->lIcon = a.lIcon;
    if (a.nHeight) {
      o->aSize[1] = *a.nHeight;
      o->lFixHeight = true;
    }
    if (*list) (*list)->push_back(o);
    return o;
  }
  if (auto* item = std::get_if<TVItem*>(&oParent)) {
    TVItem* parentItem = *item;
    if (!parentItem) return o;
    o->oParent = parentItem->oParent;
    o->oItemParent = parentItem;
    // A child starts hidden when its parent item is closed. It goes into two lists: the parent's
    // aItems, used for opening and closing, and the menu's flat list, used for placing.
    o->lVisible = parentItem->lOpen;
    parentItem->aItems.push_back(o);
  } else {
    o->oParent = std::get<VerticalMenu*>(oParent);
  }
  VerticalMenu* menu = o->oParent;
  if (!menu) return o;
  if (!o->nClrPane) o->nClrPane = menu->Look().nClrPane;
  if (!a.cImage.empty()) o->SetImage(a.cImage, a.lIcon);
  // Must come before lFixHeight is set, because nCalcSize returns at once for a fixed height. This
  // way the caption height and the width are still measured, and just the height is then
  // overruled.
  o->nCalcSize();
  if (a.nHeight) {
    o->aSize[1] = *a.nHeight;
    o->lFixHeight = true;
  }
  VItemList& items = menu->Items();
  if (items.empty()) {
    const int title = menu->Look().nTitleHeight;
    // Leaves one pixel below the title: a title 24 high puts the first item at 25.
    o->aPos[0] = title > 0 ? title + 1 : 0;
  } else {
    // A hidden item waits at the top of the one before it until the menu lays it out again.
    const TVItem& last = *items.back();
    // After an item at 45 that is 20 high, a visible item starts at 65 and a hidden one at 45.
    o->aPos[0] = last.nTop() + (o->lVisible ? last.nHeight() : 0);
  }
  items.push_back(o);
  return o;
}

// Adds a bar that is 20 high, or 5 with neither caption nor picture. lOpen makes children added to
// it visible from the start. With lSeparator a line item 10 high follows in the same parent, but
// the bar is what is returned.
std::shared_ptr<TVItem> TVItem::NewBar(VItemParent oParent, const VItemBarArgs& a) {
  const std::string image = !a.cImage.empty() ? a.cImage : a.cImageAlt;
  const int height = a.cCaption.empty() && image.empty() ? 5 : 20;
  auto item = New(oParent, {.cCaption = a.cCaption,
                            .cImage = image,
                            .nHeight = height,
                            .nLString = 10,
                            .nLeftImg = 6,
                            .bAction = a.bAction,
                            .oPopup = a.oPopup,
                            .cToolTip = a.cToolTip,
                            .bWhen = a.bWhen,
                            .lOpen = true});
  if (a.lSeparator) {
    New(oParent, {.lGroup = true, .nHeight = 10, .cSeparator = "LINE"});
  }
  return item;
}

TVItem::~TVItem() {
  // A bitmap taken over from another item has lReused set and is left for its owner to delete.
  if (hBmp && !lReused) DeleteObject(hBmp);
}

// A border takes one pixel on each side: in a menu 200 wide, an item at offset 0 starts at 1 and
// nWidth gives 198.
int TVItem::nLeft() const { return aPos[1] + (oParent && oParent->Look().lBorder ? 1 : 0); }

int TVItem::nWidth() const {
  if (!oParent) return aSize[0];
  const VMenuLook& look = oParent->Look();
  return look.nWidth - (look.lBorder ? 2 : 0);
}

int TVItem::CaptionLeft() const {
  if (!oParent) return nLString;
  const VMenuLook& look = oParent->Look();
  // The item's own offset wins over the menu's margin unless it is 0. With an offset of 10 and a
  // picture margin of 22 the caption starts at 32; a negative nImage means no picture and adds
  // nothing.
  return (nLString ? nLString : look.nLeftMargin) + (nImage >= 0 ? look.nImgMargin : 0);
}

// Index 0 stands for a bitmap held by the item itself, and higher ones for pictures kept by the
// menu.
int TVItem::ImageHeight() const {
  if (nImage == 0) return nHBmp;
  if (nImage > 0 && oParent) return static_cast<int>(oParent->ImageSize(nImage).cy);
  return 0;
}

// Does nothing for a fixed height or before the menu has its window, as measuring needs a device
// context.
void TVItem::nCalcSize() {
  if (lFixHeight || !oParent || !oParent->MenuWindow() || !oParent->MenuWindow()->hWnd) return;
  const VMenuLook& look = oParent->Look();
  // Items with a popup keep 14 pixels free on the right, which can make a caption wrap sooner.
  const int width = look.nWidth - (oPopup ? 14 : 0);
  const int left = CaptionLeft();
  const VItemFont font(look.hFont, false, lSetBold);
  RECT rect{left, 0, width, 10};
  {
    const kit::WindowDC dc(oParent->MenuWindow()->hWnd);
    const kit::SelectedObject selected(dc.hdc(), font.get());
    // DT_CALCRECT sizes the rectangle without drawing. The selected font takes bold into account,
    // and group captions are measured as left-aligned.
    DrawTextA(dc.hdc(), cCaption.c_str(), static_cast<int>(cCaption.size()), &rect,
              (lGroup ? kAlignLeft : nTextAlign) | DT_CALCRECT);
  }
  nHString = cCaption.empty() ? 0 : static_cast<int>(rect.bottom - rect.top);
  aSize[0] = nWidth();
  // The tallest part decides: a caption of 13, an item height of 20 and a picture of 32 give 32.
  aSize[1] = std::max({nHString, look.nItemHeight, ImageHeight()});
}

// Shares the picture of another item. A bitmap at index 0 still belongs to oItem, so oItem must
// live as long as this item uses it. One that this item owned is deleted first.
void TVItem::SetImage(const TVItem& oItem) {
  nImage = oItem.nImage;
  if (nImage == 0) {
    if (hBmp && !lReused) DeleteObject(hBmp);
    hBmp = oItem.hBmp;
    nWBmp = oItem.nWBmp;
    nHBmp = oItem.nHBmp;
    lReused = true;
  }
  if (nImage > 0 && oParent) {
    // The margin belongs to the whole menu, so it moves the captions of the other items with
    // pictures too; a picture 16 wide makes it 22.
    oParent->Look().nImgMargin = static_cast<int>(oParent->ImageSize(nImage).cx) + 6;
  }
}

// Without a menu just the name is stored. A picture the menu already knows is reused by its index;
// otherwise it is added, as an icon if asked for or if the name contains ".ico" in any case.
void TVItem::SetImage(const std::string& cName, bool lAsIcon) {
  cImage = cName;
  if (cName.empty() || !oParent) return;
  lIcon = lAsIcon;
  const int known = oParent->ImageIndex(cName);
  if (known >= 0) {
    nImage = known;
  } else {
    const bool icon = lAsIcon || xb::Upper(cName).find(".ICO") != std::string::npos;
    const VMenuImage added = oParent->AddImage(cName, icon);
    nImage = added.nIndex;
    // Index 0 with a handle means that the item gets the bitmap and must delete it later, hence
    // lReused is cleared.
    if (added.nIndex == 0 && added.hBmp) {
      if (hBmp && !lReused) DeleteObject(hBmp);
      hBmp = added.hBmp;
      nWBmp = added.nWidth;
      nHBmp = added.nHeight;
      lReused = false;
    }
  }
  if (nImage > 0) {
    oParent->Look().nImgMargin = static_cast<int>(oParent->ImageSize(nImage).cx) + 6;
  }
}

bool TVItem::lOption() const { return oParent && oParent->CurrentItem() == this; }

bool TVItem::SetBold(bool lOn) {
  lSetBold = lOn;
  if (oParent) {
    // Bold text measures differently, so the layout is redone before painting.
    oParent->Relayout();
    oParent->Repaint();
  }
  return lSetBold;
}

// Returns the disabled state, the opposite of what bWhen answers. The menu is repainted only if
// the state changed and lNoRefresh is not set; without a bWhen the item is enabled and no repaint
// is asked for.
bool TVItem::EvalWhen(bool lNoRefresh) {
  if (!bWhen) {
    lDisable = false;
    return lDisable;
  }
  const bool before = lDisable;
  lDisable = !bWhen(*this);
  if (lDisable != before && !lNoRefresh && oParent) oParent->Repaint();
  return lDisable;
}

// Prepares the dialog without showing it; ActDlg does that. Its background follows the item's
// colour, then the menu's, then white.
void TVItem::SetDialog(const std::string& cResName) {
  window::TWindow* owner = oParent ? oParent->MenuWindow() : nullptr;
  const COLORREF pane = nClrPane.value_or(oParent ? oParent->Look().nClrPane : RGB(255, 255, 255));
  oDlgChild = window::TDialog::New(
      {.cResName = cResName, .oBrush = kit::TBrush::Solid(pane), .oWnd = owner});
  lDlgAct = false;
}

void TVItem::ActDlg() {
  if (!oDlgChild) return;
  lDlgAct = true;
  window::DialogActivateArgs args;
  args.lModal = false;
  args.bValid = [](window::TWindow&) { return false; };  // it goes with the menu only
  // Copied into the bInit block, which places the dialog at the left edge, level with the item as
  // it stood at activation.
  const int top = nTop();
  args.bInit = [top](window::TDialog& dlg) {
    SetWindowPos(dlg.hWnd, nullptr, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  oDlgChild->Activate(args);
}

// Marks the direct children as hidden; their places change when the menu lays itself out.
void TVItem::CloseItems() {
  lOpen = false;
  for (const auto& child : aItems) child->lVisible = false;
  if (oParent) oParent->Relayout();
}

void TVItem::OpenItems() {
  lOpen = true;
  for (const auto& child : aItems) child->lVisible = true;
  if (oParent) oParent->Relayout();
}

}  // namespace controls
