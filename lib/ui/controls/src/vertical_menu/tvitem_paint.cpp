// TVItem's painting: background, hover and selection, image, caption, separator, popup arrow.
#include <algorithm>
#include <optional>

#include "controls/tvitem.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "tvitem_font.h"
#include "window/drawing.h"
#include "window/tdialog.h"

namespace controls {

namespace {

// Paints one menu item into a device context, layer by layer. Paint resolves each colour and
// alignment from the item first and the menu's VMenuLook second, then lays down the background,
// the selection, the hover mark, the image, the caption, the separator and the popup arrow, so
// later layers cover earlier ones. PaintFondo and PaintSel supply the two highlight layers, and
// ItemGradient does the filling for both as well as for a two-colour background. The helpers leave
// the text colour changed; Paint puts it back at its end.
constexpr COLORREF kVItemEmbossLight = RGB(255, 255, 255);
constexpr COLORREF kVItemEmbossGrey = 12632256;  // RGB 192,192,192
constexpr int kVItemArrowRoom = 14;              // taken from the right by a popup arrow

// The drawing helpers take top, left, bottom, right, so the members of the RECT are reordered by
// hand here and at the other calls.
void VItemFill(HDC hDC, const RECT& rect, COLORREF nColour) {
  window::FILLSOLIDRECT(hDC, {rect.top, rect.left, rect.bottom, rect.right}, nColour);
}

void VItemText(HDC hDC, const std::string& cText, RECT rect, UINT nFormat, COLORREF nColour) {
  SetTextColor(hDC, nColour);
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &rect, nFormat);
}

// Keeps what is painted meanwhile inside the rectangle with rounded corners (radius 0: square).
class VItemRoundClip {
 public:
  // The ellipse is given by its full width and height, hence twice the radius: 5 gives a 10 by 10
  // ellipse at each corner. With no radius nothing is saved and the clipping stays as it was.
  VItemRoundClip(HDC hDC, const RECT& rect, int nRadius) {
    if (nRadius <= 0) return;
    saved_.emplace(hDC);
    if (const kit::OwnedRegion round{CreateRoundRectRgn(rect.left, rect.top, rect.right,
                                                        rect.bottom, 2 * nRadius, 2 * nRadius)}) {
      // RGN_AND intersects with the clipping already in force, so rounding can narrow the painted
      // area but not widen it. The device context takes a copy of the region, which may therefore
      // be deleted at the end of this block.
      ExtSelectClipRgn(hDC, round, RGN_AND);
    }
  }
  VItemRoundClip(const VItemRoundClip&) = delete;
  VItemRoundClip& operator=(const VItemRoundClip&) = delete;

 private:
  std::optional<kit::SavedDC> saved_;
};

}  // namespace

void TVItem::ItemGradient(HDC hDC, const RECT& rect, COLORREF c1, std::optional<COLORREF> c2,
                          bool lVertical, bool lMirror) {
  // No second colour means a plain fill; the direction and mirror flags then have no effect.
  if (!c2) {
    VItemFill(hDC, rect, c1);
    return;
  }
  if (!lMirror) {
    window::DEGRADASO(hDC, {rect.top, rect.left, rect.bottom, rect.right}, c1, *c2, lVertical);
    return;
  }
  // Two halves: to the second colour and back to the first.
  if (lVertical) {
    // Both halves share this edge, so no row is left out when the height is odd: 10 to 31 splits
    // into 10 to 20 and 20 to 31.
    const int middle = static_cast<int>(rect.top + (rect.bottom - rect.top) / 2);
    window::DEGRADASO(hDC, {rect.top, rect.left, middle, rect.right}, c1, *c2, true);
    window::DEGRADASO(hDC, {middle, rect.left, rect.bottom, rect.right}, *c2, c1, true);
  } else {
    const int middle = static_cast<int>(rect.left + (rect.right - rect.left) / 2);
    window::DEGRADASO(hDC, {rect.top, rect.left, rect.bottom, middle}, c1, *c2, false);
    window::DEGRADASO(hDC, {rect.top, middle, rect.bottom, rect.right}, *c2, c1, false);
  }
}

void TVItem::Paint(HDC hDC, bool lOver) {
  if (!lVisible || nWidth() == 0 || !oParent) return;
  // Comes before the drawing and is repeated on later paints for as long as lDlgAct stays false.
  if (oDlgChild && !lDlgAct) ActDlg();
  const VMenuLook& look = oParent->Look();
  RECT rect = xGetRect();
  const bool lOverIt = lOver || oParent->HoveredItem() == this;
  const bool lPlain = lNoHilite || lGroup || lDisable;  // never underlined as a link

  // Font.
  const bool lHoverUnder = lOverIt && (look.nSelType == 1 || look.nSelType == 5) && !lPlain;
  // An item's own underline and the hover underline are both dropped for plain items; a hovered
  // item in selection type 1 or 5 is underlined even without lUnder.
  const bool lUnderline = (lUnder && !lPlain) || lHoverUnder;
  // Must be declared before selectedFont: locals are destroyed in reverse order, so a derived font
  // is deselected before it is deleted.
  const VItemFont font(look.hFont, lUnderline, lSetBold || lGroup);
  const kit::SelectedObject selectedFont(hDC, font.get());
  // The old mode and text colour are restored by hand at the end, so a return added between here
  // and there would leak them to the caller.
  const int oldMode = SetBkMode(hDC, TRANSPARENT);
  const COLORREF oldText = GetTextColor(hDC);

  // Background.
  const COLORREF pane = nClrPane.value_or(look.nClrPane);
  // A second colour on the item beats the menu's bitmap, but the bitmap beats an item that has
  // only nClrPane.
  if (nClrPane2) {
    ItemGradient(hDC, rect, pane, nClrPane2, lVGrad, lMirGrad);
  } else if (look.hBackground) {
    window::PALBMPDRAW(hDC, rect.top, rect.left, look.hBackground, nullptr, rect.right - rect.left,
                       rect.bottom - rect.top);
  } else {
    VItemFill(hDC, rect, pane);
  }
  const bool lOptionNow = lOption();
  // Groups, separators and lNoHilite items get neither highlight. The selected fill goes first, so
  // a hover gradient covers it while a hover frame or edge leaves it visible.
  if (!lGroup && nSeparator == kNoSeparator && !lNoHilite) {
    if (look.nSelMode == 4 && lOptionNow) PaintFondo(hDC, rect, lOverIt);
    if (lOverIt) PaintSel(hDC, rect, true);
  }

  // Text colour.
  COLORREF text = nClrText.value_or(look.nClrText);
  if ((lOptionNow || lOverIt) && !lNoHilite && (look.nSelType == 3 || look.nSelType == 5)) {
    // Hover wins over selection: an item both selected and hovered takes nClrTOver, one merely
    // selected takes its own nClrTSel or else the menu's.
    text = lOverIt ? look.nClrTOver : nClrTSel.value_or(look.nClrTSel);
  }

  // Image.
  int captionLeft = rect.left + CaptionLeft();
  int captionRight = rect.right - (oPopup ? kVItemArrowRoom : 0);
  const UINT format = nTextAlign ? nTextAlign : look.nTextAlign;
  if (nImage > 0 && look.nWidth >= 20) {
    const SIZE size = oParent->ImageSize(nImage);
    // Multi-line captions start at the top, so the image does too; otherwise it is centred. With
    // top 40, height 30 and an image 16 high, y is 40 + 14 / 2 = 47.
    const int y = format == kMultiLine ? static_cast<int>(rect.top)
                                       : static_cast<int>(rect.top + (nHeight() - size.cy) / 2);
    // CaptionLeft counts the image margin already: the image goes where the caption would be
    // without it.
    const int plainLeft = captionLeft - look.nImgMargin;
    if (nImgAlign == 0) {
      oParent->DrawImage(hDC, nImage, nLeftImg.value_or(plainLeft), y);
    } else {
      oParent->DrawImage(hDC, nImage, nLeftImg.value_or(rect.right - look.nImgMargin), y);
      // With the image on the right, the caption gets back the margin on the left and gives it up
      // on the right, so its width is unchanged. The separator below also starts at this
      // captionLeft.
      captionLeft = plainLeft;
      captionRight -= look.nImgMargin;
    }
  }

  // Caption.
  if (!cCaption.empty() && look.nWidth >= 20) {
    RECT box{captionLeft, rect.top, captionRight, rect.bottom};
    if (nTString) OffsetRect(&box, 0, *nTString);
    if (lDisable) {
      // The light copy, one pixel up and left, must be drawn before the grey one, which covers it
      // except for a thin edge. The text colour chosen above is not used for a disabled caption.
      RECT raised = box;
      OffsetRect(&raised, -1, -1);
      VItemText(hDC, cCaption, raised, format, kVItemEmbossLight);
      VItemText(hDC, cCaption, box, format, kVItemEmbossGrey);
    } else {
      VItemText(hDC, cCaption, box, format, text);
    }
  }

  // Separator across the middle.
  const int middle = static_cast<int>(rect.top + nHeight() / 2);
  switch (nSeparator) {
    case kLine:
      VItemFill(hDC, {captionLeft, middle, static_cast<int>(rect.right), middle + 1}, nColorSep);
      break;
    case kDotDot:
      // Every second pixel: from 10 to 15 it sets 10, 12 and 14.
      for (int x = captionLeft; x < rect.right; x += 2) SetPixel(hDC, x, middle, nColorSep);
      break;
    case kInset: {
      // The etched edge is two pixels thick and lies inside the rectangle, so it takes the rows
      // middle - 1 and middle.
      RECT edge{captionLeft, rect.top, rect.right, middle + 1};
      DrawEdge(hDC, &edge, EDGE_ETCHED, BF_BOTTOM);
      break;
    }
    default:
      break;
  }

  // The arrow follows the caption's final colour, including the hover or selection colour.
  if (oPopup) ArrowPopup(hDC, rect, text);

  SetTextColor(hDC, oldText);
  SetBkMode(hDC, oldMode);
}

void TVItem::PaintSel(HDC hDC, const RECT& rect, bool lOver) {
  if (!oParent) return;
  const VMenuLook& look = oParent->Look();
  const COLORREF c1 = lOver ? look.nClrOver1 : look.nClrSel1;
  const std::optional<COLORREF> c2 = lOver ? look.nClrOver2 : look.nClrSel2;
  RECT inner = rect;
  InflateRect(&inner, -1, -1);
  // Needs a name: a temporary would end its clipping before the switch draws anything.
  const VItemRoundClip round(hDC, rect, look.nRoundCorner);
  switch (look.nSelType) {
    case 3:
    case 5:
      // The direction comes from the item's own flags, whereas PaintFondo uses the menu's
      // lSelVGrad and lSelMirGrad.
      ItemGradient(hDC, rect, c1, c2, lVGrad, lMirGrad);
      break;
    case 4: {
      const COLORREF box = look.nClrBox.value_or(look.nClrText);
      window::BOXEX(hDC, {rect.top, rect.left, rect.bottom, rect.right}, box);
      break;
    }
    case 2:
      DrawEdge(hDC, &inner, BDR_RAISEDINNER, BF_RECT);
      break;
    case 6:
      DrawEdge(hDC, &inner, EDGE_BUMP, BF_RECT);
      break;
    case 7:
      DrawEdge(hDC, &inner, EDGE_ETCHED, BF_RECT);
      break;
    case 8:
      DrawEdge(hDC, &inner, EDGE_RAISED, BF_RECT);
      break;
    // Type 1 ends here with nothing drawn: Paint shows its hover by underlining the caption.
    default:
      break;
  }
}

void TVItem::PaintFondo(HDC hDC, const RECT& rect, bool lOver) {
  if (!oParent) return;
  const VMenuLook& look = oParent->Look();
  if (look.nSelMode != 4) return;
  const COLORREF c1 = lOver ? look.nClrOver1 : look.nClrSel1;
  const std::optional<COLORREF> c2 = lOver ? look.nClrOver2 : look.nClrSel2;
  const VItemRoundClip round(hDC, rect, look.nRoundCorner);
  ItemGradient(hDC, rect, c1, c2, look.lSelVGrad, look.lSelMirGrad);
}

void TVItem::ArrowPopup(HDC hDC, const RECT& rect, COLORREF nColour) {
  // The triangle is 6 high around the middle: for a rectangle from 0 to 20, top is 7, the base
  // runs from 7 to 13 and the tip is at 10.
  const int top = static_cast<int>(rect.top + (rect.bottom - rect.top) / 2) - 3;
  POINT points[3];
  if (lLPopup) {
    const int x = rect.left + 12;  // the tip, the base 3 to its right
    points[0] = {x + 3, top};
    points[1] = {x + 3, top + 6};
    points[2] = {x, top + 3};
  } else {
    const int x = rect.right - 12;  // the base, the tip 3 to its right
    points[0] = {x, top};
    points[1] = {x, top + 6};
    points[2] = {x + 3, top + 3};
  }
  FillTriangle(hDC, points, nColour);
}

void TVItem::FillTriangle(HDC hDC, const POINT (&points)[3], COLORREF nColour) {
  const kit::OwnedBrush brush(CreateSolidBrush(nColour));
  // The outline is drawn with the pen, so it takes the fill's colour too. Pen and brush are
  // declared before their selections and so are deleted after being deselected.
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, nColour));
  const kit::SelectedObject selectedBrush(hDC, brush);
  const kit::SelectedObject selectedPen(hDC, pen);
  Polygon(hDC, points, 3);
}

}  // namespace controls
