/*
 * Measures and paints owner-drawn menu items, and holds the drawing helpers they share. A measure
 * or draw record is matched to its registered item, and the look then decides the route: the
 * classic painter works with system colours, while PaintItem serves both the black painter and the
 * earlier one. PaintItem lays down background, highlight, check mark, bitmap and text in that
 * order, each over the one before. Sizes and drawing must agree, so both take their font from
 * GETFONTMENU and split or strip the prompt with the helpers here. The fast-paint switch LSPEED
 * chooses between gradients and flat colours.
 */
#include "menus/menu_paint.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "base/program_hooks.h"
#include "controls/tbitmap_paint.h"
#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menu_registry.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "window/colour_maths.h"
#include "window/drawing.h"
#include "window/twindow.h"

namespace menus {
namespace {

constexpr COLORREF kWhite = 16777215;
constexpr COLORREF kSeparatorLine = 8421504;
// A COLORREF keeps red in its lowest byte: 12775167 is 0xC2EEFF, which reads backwards as
// 255,238,194.
constexpr COLORREF kHighlight = 12775167;      // RGB 255,238,194
constexpr COLORREF kHighlightFrame = 6956042;  // RGB 10,36,106
constexpr COLORREF kCheckFill = 4096254;       // RGB 254,128,62
constexpr COLORREF kCheckFrame = 7293771;      // RGB 75,75,111
constexpr COLORREF kBarHighlight = 16750899;   // RGB 51,153,255
// 0xD2BDB6, that is RGB 182,189,210.
constexpr COLORREF kEarlierBarHighlight = 13811126;
constexpr WORD kObmCheck = 32760;  // the system check mark (OBM_CHECK)

// Which painter: MENUDRAWITEMBLACK, or the earlier one in the 2007 look (gutter from hDegrada).
enum class Painter { Black, Earlier };

// Strips blanks only, not tabs; a text of nothing but blanks becomes empty. With "  Save " first
// is 2 and last is 5, so four characters are kept.
std::string Trim(const std::string& cText) {
  const size_t first = cText.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = cText.find_last_not_of(' ');
  return cText.substr(first, last - first + 1);
}

window::Colour GutterColour() {
  // The current scheme is asked for on each call, so a change shows at the next paint; the
  // fallback is built once, when first needed.
  if (const auto scheme = controls::OCOLOR()) return scheme->nClrTPane2();
  static const auto fallback = controls::TColors::New();
  return fallback->nClrTPane2();
}

void FillSolid(HDC hDC, const kit::TRect& r, COLORREF colour) {
  window::FillRectOpaque(hDC, RECT{r.nLeft, r.nTop, r.nRight, r.nBottom}, colour);
}

void Frame(HDC hDC, const kit::TRect& r, COLORREF colour) {
  const kit::OwnedBrush brush(CreateSolidBrush(colour));
  const RECT rect{r.nLeft, r.nTop, r.nRight, r.nBottom};
  // FrameRect draws only the border and leaves the inside alone, so a fill has to come before the
  // frame.
  FrameRect(hDC, &rect, brush);
}

// The gutter: the gradient (or, for a separator with fast paint off, the flat mid colour).
void PaintGutter(HDC hDC, const kit::TRect& r, int h, bool lSeparator, const TMenu* menu,
                 Painter painter) {
  const COLORREF d1 = menu ? menu->nClrD1 : kWhite;
  const COLORREF d2 = menu ? menu->nClrD2 : kWhite;
  if (painter == Painter::Earlier) {
    if (LSPEED() && menu && menu->hDegrada) {
      const kit::MemoryDC source(hDC, menu->hDegrada);
      // The source is an h by h square; the width stays h and only the height is stretched to the
      // item's.
      StretchBlt(hDC, r.nLeft, r.nTop, h, r.nBottom - r.nTop, source.hdc(), 0, 0, h, h, SRCCOPY);
    } else {
      FillSolid(hDC, {r.nTop, r.nLeft, r.nBottom, r.nLeft + h}, window::COLORMEDIO(d1, d2));
    }
    return;
  }
  if (lSeparator && !LSPEED()) {
    // Starts a row above the item and may end below it; the clip set by PaintItem trims both.
    FillSolid(hDC, {r.nTop - 1, r.nLeft, r.nTop + 6, r.nLeft + h + 3}, window::COLORMEDIO(d1, d2));
  } else {
    // The height follows h, not the item. For an item 22 high without a menu h is 44, so the fill
    // covers 45 rows and the clip cuts it to 22.
    window::HGRADIENTFILL(hDC, {r.nTop, r.nLeft, r.nTop + h + 1, r.nLeft + h}, kWhite,
                          GutterColour(), 20);
  }
}

SIZE BitmapSize(HBITMAP hBitmap) {
  BITMAP info{};
  // A null handle, or one that is not a bitmap, gives 0 x 0, which DrawInLeftSquare takes as
  // nothing to draw.
  if (!hBitmap || !GetObjectA(hBitmap, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The bitmap drawn masked, centred in the square of the item's height at its left.
void DrawInLeftSquare(HDC hDC, HBITMAP hBitmap, const kit::TRect& r) {
  const SIZE size = BitmapSize(hBitmap);
  if (size.cx == 0) return;
  const int side = r.nBottom - r.nTop;
  // In an item 22 high a 16 x 16 bitmap is inset by (22 - 16) / 2 = 3 on each side. A bitmap
  // larger than the square gets a negative inset and is cut by the clip.
  controls::DrawMasked(hDC, hBitmap, r.nLeft + (side - size.cx) / 2, r.nTop + (side - size.cy) / 2);
}

// Measures with the font selected in hDC, so the menu font must be selected first. Ampersands
// count as ordinary characters here.
int TextWidth(HDC hDC, const std::string& cText) {
  SIZE size{};
  GetTextExtentPoint32A(hDC, cText.c_str(), static_cast<int>(cText.size()), &size);
  return size.cx;
}

// The answer tells how far the painting went: Pass when no item is registered for the record, the
// number 0 after a separator, false after a focus change that redraws only the bitmap, and true
// after a full paint.
kit::Answer PaintItem(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt, HBITMAP hBitmap,
                      Painter painter) {
  const window::DrawItemInfo info = window::GETDRAWISR(pDrawItem);
  const auto item = RegisteredItem(info.nItemData, info.nItemId);
  if (!item) return kit::Answer::Pass();
  const TMenu* menu = LiveMenu(reinterpret_cast<HMENU>(info.hWndItem));
  // For a menu the record's window field holds the menu handle. When that handle belongs to no
  // live menu, the item's own menu supplies the colours and sizes.
  if (!menu) menu = item->oMenu;
  const HDC hDC = info.hDC;
  const kit::TRect r = info.rect;
  // h is the gutter width, and in drop-down menus the text starts from it too; without a menu it
  // is twice the item's height.
  const int h = menu ? menu->nHItem() : 2 * (r.nBottom - r.nTop);
  const bool lBar = item->nLevel == 1;
  const bool dark = window::LBLACKLOOK();
  const PromptParts parts = SplitPrompt(cPrompt);

  const COLORREF pane = lBar && menu ? menu->nClrPane : kWhite;
  const COLORREF barText = lBar && menu ? menu->nClrText : 0;

  const kit::SavedDC saved(hDC);
  // The gutter and oversized bitmaps can reach past the item, so drawing is confined to its
  // rectangle before anything is painted.
  IntersectClipRect(hDC, r.nLeft, r.nTop, r.nRight, r.nBottom);

  if (item->lSeparator) {
    FillSolid(hDC, r, pane);
    {
      const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, kSeparatorLine));
      const kit::SelectedObject selected(hDC, pen);
      MoveToEx(hDC, h + 6, r.nTop + 2, nullptr);
      LineTo(hDC, r.nRight, r.nTop + 2);
    }
    PaintGutter(hDC, r, h, true, menu, painter);
    return kit::Answer::Number(0);
  }

  // Tested for equality: a record that combines focus with another action still gets the full
  // paint below.
  if (info.nItemAction == ODA_FOCUS) {
    DrawInLeftSquare(hDC, hBitmap, r);
    return kit::Answer::Logical(false);
  }

  const UINT state = info.nItemState;
  const bool hot = (state & (ODS_HOTLIGHT | ODS_FOCUS)) != 0;
  const bool grayed = (state & ODS_GRAYED) != 0;
  COLORREF textColour = lBar ? barText : 0;

  if (!lBar) {
    FillSolid(hDC, r, pane);
    PaintGutter(hDC, r, h, false, menu, painter);
  } else if (dark && menu && menu->lShowAllBtns) {
    // With lShowAllBtns each bar item looks like a button even when it is not hot; otherwise the
    // button appears only under the highlight below.
    BOTON(hDC, r, hot);
  } else {
    FillSolid(hDC, r, pane);
  }

  // A grayed item gets no highlight, even when the pointer or the keyboard is on it.
  if ((hot || (state & ODS_SELECTED)) && !grayed) {
    textColour = lBar ? kWhite : 0;
    if (!lBar) {
      // Fills the whole item, gutter included. An inactive item that is not grayed keeps the plain
      // pane and gets only the frame.
      FillSolid(hDC, r, item->lActive ? kHighlight : pane);
      Frame(hDC, r, kHighlightFrame);
    } else if (dark) {
      BOTON(hDC, r, true);
    } else {
      FillSolid(hDC, r, painter == Painter::Earlier ? kEarlierBarHighlight : kBarHighlight);
    }
  }

  if ((state & ODS_CHECKED) && !lBar) {
    // A square one pixel inside the item's left end: for an item 22 high at 0,0 it runs from 1 to
    // 21 both ways. It is painted after the highlight, which would otherwise cover it.
    const kit::TRect square{r.nTop + 1, r.nLeft + 1, r.nBottom - 1,
                            r.nLeft + (r.nBottom - r.nTop) - 1};
    FillSolid(hDC, square, kCheckFill);
    Frame(hDC, square, kCheckFrame);
    // The system check mark stands in only when the item has no bitmap; a bitmap is drawn over the
    // check square further down.
    if (!hBitmap) {
      const kit::OwnedBitmap check(LoadBitmapA(nullptr, MAKEINTRESOURCEA(kObmCheck)));
      DrawInLeftSquare(hDC, check, r);
    }
  }

  SetBkMode(hDC, TRANSPARENT);
  int shift = 0;  // B: the width of a dark-look bitmap drawn before the text, + 5
  // A bitmap passed in wins over the item's named one. The named one is loaded afresh at each
  // paint, and only in the dark look.
  if (hBitmap) {
    DrawInLeftSquare(hDC, hBitmap, r);
  } else if (dark && !item->cBitmap.empty()) {
    if (const kit::OwnedBitmap loaded{LOADIMAGEEX(item->cBitmap)}) {
      const SIZE size = BitmapSize(loaded);
      controls::DrawMasked(hDC, loaded, r.nLeft + 5, r.nTop + (r.nBottom - r.nTop - size.cy) / 2);
      shift = size.cx + 5;
    }
  }

  const kit::OwnedFont font(GETFONTMENU());
  {
    const kit::SelectedObject selectedFont(hDC, font);
    // Only bar items make room for the named bitmap: one 16 wide gives shift 21, so the text
    // starts at 26 instead of 10. Drop-down text starts 8 past the gutter either way.
    const int x = lBar ? r.nLeft + shift + (shift > 0 ? 5 : 10) : r.nLeft + h + 8;
    if (!item->lActive || grayed) {
      // DrawState places text by its top left corner and does not centre it vertically, hence the
      // fixed offset from the top.
      const int y = r.nTop + (shift > 0 ? 3 : 4);
      HBRUSH brush = GetSysColorBrush(COLOR_MENU);
      DRAWSTATESTRING(hDC, brush, parts.cLabel, x, y, 0, 0, DST_PREFIXTEXT | DSS_DISABLED);
      if (!parts.cShortcut.empty()) {
        const int w = TextWidth(hDC, parts.cShortcut);
        // Placed by its measured width: with nRight 200 and a shortcut 40 wide it starts at 200 -
        // 35 - 40 = 125.
        DRAWSTATESTRING(hDC, brush, parts.cShortcut, r.nRight - 35 - w, y, w, r.nBottom - r.nTop,
                        DST_PREFIXTEXT | DSS_DISABLED | DSS_RIGHT);
      }
    } else {
      SetTextColor(hDC, textColour);
      RECT label{x, r.nTop, r.nRight, r.nBottom};
      // DT_VCENTER works only together with DT_SINGLELINE. Without DT_NOPREFIX an ampersand
      // underlines the next character instead of being shown.
      DrawTextA(hDC, parts.cLabel.c_str(), static_cast<int>(parts.cLabel.size()), &label,
                DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
      if (!parts.cShortcut.empty()) {
        RECT shortcut{x, r.nTop, r.nRight - 10, r.nBottom};
        DrawTextA(hDC, parts.cShortcut.c_str(), static_cast<int>(parts.cShortcut.size()), &shortcut,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
      }
    }
  }
  return kit::Answer::Logical(true);
}

// The classic look of the earlier painter: system colours, a 17-pixel bitmap box, the image
// from the bitmap strip.
kit::Answer PaintClassic(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt) {
  const window::DrawItemInfo info = window::GETDRAWISR(pDrawItem);
  const auto item = RegisteredItem(info.nItemData, info.nItemId);
  if (!item) return kit::Answer::Pass();
  const HDC hDC = info.hDC;
  const kit::TRect r = info.rect;
  const UINT state = info.nItemState;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool checked = (state & ODS_CHECKED) != 0;
  const kit::SavedDC saved(hDC);
  FillSolid(hDC, r, GetSysColor(COLOR_MENU));
  if (item->lSeparator) {
    // In the classic look separators are measured 22 high like other items, so the line falls 11
    // rows down.
    const int y = (r.nTop + r.nBottom) / 2;
    kit::TRect line{y, r.nLeft, y + 1, r.nRight};
    FillSolid(hDC, line, GetSysColor(COLOR_BTNSHADOW));
    return kit::Answer::Number(0);
  }
  SetTextColor(hDC, GetSysColor(COLOR_MENUTEXT));
  if (selected) {
    // Starts at 19, just past the bitmap box that ends at 18, so the box keeps the menu colour
    // behind it.
    FillSolid(hDC, {r.nTop, r.nLeft + 19, r.nBottom, r.nRight}, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Centres the 17-pixel box: in an item 22 high it starts (22 - 17) / 2 = 2 rows down.
  const int boxTop = r.nTop + (r.nBottom - r.nTop - 17) / 2;
  RECT box{r.nLeft + 1, boxTop, r.nLeft + 18, boxTop + 17};
  if (selected) {
    DrawEdge(hDC, &box, BDR_RAISEDINNER, BF_RECT);
  } else if (checked) {
    DrawEdge(hDC, &box, BDR_SUNKENOUTER, BF_RECT);
  }
  // This lookup goes through the items of the live menus by command id, so an item not yet added
  // to a live menu is drawn without an image. Slot 0 counts as no image.
  const auto owner = BUSCAITEM(static_cast<int>(info.nItemId));
  if (owner && owner->nBitmap > 0 && Registry().hStrip) {
    // The item's 16 x 16 image from the strip, drawn masked (grayed when checked, not selected).
    const kit::WindowDC screen(nullptr);
    const kit::OwnedBitmap image(CreateCompatibleBitmap(screen.hdc(), 16, 16));
    {
      // The inner scope releases the image from its memory DC before it is drawn below: a bitmap
      // can be selected into only one DC at a time.
      const kit::MemoryDC target(screen.hdc(), image);
      const kit::MemoryDC source(screen.hdc(), Registry().hStrip);
      // Images lie side by side in the strip, 16 pixels each, so slot 3 is copied from x = 48.
      BitBlt(target.hdc(), 0, 0, 16, 16, source.hdc(), owner->nBitmap * 16, 0, SRCCOPY);
    }
    if (checked && !selected) {
      DrawStateA(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(image.get()), 0, box.left + 1,
                 box.top + 1, 16, 16, DST_BITMAP | DSS_DISABLED);
    } else {
      controls::DrawMasked(hDC, image, box.left + 1, box.top + 1);
    }
  }
  SetBkMode(hDC, TRANSPARENT);
  const PromptParts parts = SplitPrompt(cPrompt);
  std::string text = parts.cLabel;
  // One call draws both parts; DT_EXPANDTABS turns the two tabs into the gap between them.
  if (!parts.cShortcut.empty()) text += "\t\t" + parts.cShortcut;
  RECT area{r.nLeft + 25, r.nTop, r.nRight, r.nBottom};
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
  return kit::Answer::Logical(true);
}

}  // namespace

// Cuts the prompt at the first "ALT-" in any letter case. "&Save  Alt-S" gives the label "&Save"
// and the shortcut "Alt-S": the search runs on an upper-case copy of equal length, so the position
// also fits the original. A prompt without it comes back whole as the label, blanks included.
PromptParts SplitPrompt(const std::string& cPrompt) {
  std::string upper = cPrompt;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const size_t at = upper.find("ALT-");
  if (at == std::string::npos) return {cPrompt, ""};
  std::string label = cPrompt.substr(0, at);
  // For a label of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole
  // label is erased.
  label.erase(label.find_last_not_of(' ') + 1);
  return {label, Trim(cPrompt.substr(at))};
}

std::string StripAmpersands(const std::string& cPrompt) {
  std::string out;
  out.reserve(cPrompt.size());
  for (char c : cPrompt) {
    if (c != '&') out += c;
  }
  return out;
}

kit::Answer MENUDRAWITEMBLACK(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt, bool,
                              HBITMAP hBitmap) {
  if (!pDrawItem) return kit::Answer::Pass();
  return PaintItem(pDrawItem, cPrompt, hBitmap, Painter::Black);
}

kit::Answer MENUDRAWITEM(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt, bool,
                         HBITMAP hBitmap) {
  if (!pDrawItem) return kit::Answer::Pass();
  // The classic painter takes no bitmap argument; it finds its image through the item's strip
  // slot.
  if (!base::LLOOK07()) return PaintClassic(pDrawItem, cPrompt);
  return PaintItem(pDrawItem, cPrompt, hBitmap, Painter::Earlier);
}

// The classic look takes the caller's width and a fixed height, while the 2007 look ignores nWidth
// and measures the prompt itself. A record with no registered item is left as it came.
void MENUMEASUREITEM(MEASUREITEMSTRUCT* pMeasureItem, int nWidth) {
  if (!pMeasureItem) return;
  if (!base::LLOOK07()) {
    // Clamped before the cast, since a negative width would turn into a huge unsigned one.
    window::CHGMENUMEA(pMeasureItem, static_cast<UINT>(std::max(nWidth, 0)), 22);
    return;
  }
  const window::MeasureItemInfo info = window::GETMEAUSUR(pMeasureItem);
  const auto item = RegisteredItem(info.nItemData, info.nItemId);
  if (!item) return;
  const kit::OwnedFont font(GETFONTMENU());
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  int width = 0;
  {
    const kit::WindowDC dc(nullptr);
    const HDC screen = dc.hdc();
    const kit::SelectedObject selectedFont(screen, font);
    const bool dark = window::LBLACKLOOK();
    const std::string trimmed = Trim(item->cPrompt);
    if (item->nLevel == 1 && !trimmed.empty()) {
      // Dark look, text 40 wide, bitmap 16 wide, screen 1080 high: 40 + 5 + 16 + 5 = 66.
      width = TextWidth(screen, trimmed) + (dark ? 5 : 0);
      const int gap = GetSystemMetrics(SM_CYSCREEN) <= 1024 ? 2 : 5;
      const kit::OwnedBitmap resource(
          dark && !item->cBitmap.empty()
              ? LoadBitmapA(GetModuleHandleA(nullptr), item->cBitmap.c_str())
              : nullptr);
      if (resource) {
        width += BitmapSize(resource).cx + gap;
      } else {
        width += gap;
      }
    } else if (!item->cPrompt.empty()) {
      // Ampersands are removed first because they are not drawn as characters; the 40 leaves room
      // beside the text.
      width = TextWidth(screen, StripAmpersands(item->cPrompt)) + 40;
    }
    if (item->oMenu && item->oMenu->nLevel > 1) width += 32;
  }
  // lfHeight is negative when it states a character height, so its absolute value counts: -12
  // gives an item 24 high.
  const int height = item->lSeparator ? 6 : 2 * std::abs(static_cast<int>(lf.lfHeight));
  window::CHGMENUMEA(pMeasureItem, static_cast<UINT>(width), static_cast<UINT>(height));
}

namespace {

// A glass button's gradients (upper and lower half) and its rounded frames, outside in.
struct GlassLook {
  COLORREF upperFrom, upperTo, lowerFrom, lowerTo;
  COLORREF outer;
  // A value of 0 is a black frame, while an empty optional draws no frame.
  std::optional<COLORREF> oneIn, twoIn;
};

constexpr GlassLook kGlassPlain{7697781, 5197647, 3026478, 5197647, 6052956, 0, 10329501};
constexpr GlassLook kGlassHot{14925214, 8417638, 4337181, 14517510, 6052956, 0, 10329501};
constexpr GlassLook kGlassPressed{8421504, 3487029, 2171169, 5520436, 4861993, 11179669, {}};

}  // namespace

int PaintGlassButton(HDC hDC, const kit::TRect& r, GlassButton look, bool lArrow) {
  const GlassLook& g = look == GlassButton::kPressed ? kGlassPressed
                       : look == GlassButton::kHot   ? kGlassHot
                                                     : kGlassPlain;
  // The two gradients meet at half the height, inset so that the frames drawn afterwards have the
  // edge to themselves.
  const int h = (r.nBottom - r.nTop) / 2;
  window::VERTICALGRADIENT(hDC, {r.nTop + 2, r.nLeft + 3, r.nTop + h + 1, r.nRight - 3},
                           g.upperFrom, g.upperTo);
  // Starts one row above the end of the upper half, because VERTICALGRADIENT leaves its top row
  // unpainted. At height 24 the upper half ends at 13 and this one starts at 12; starting at 13
  // would leave a gap.
  window::VERTICALGRADIENT(hDC, {r.nTop + h, r.nLeft + 3, r.nBottom - 3, r.nRight - 3}, g.lowerFrom,
                           g.lowerTo);
  ROUNDRECTEX(hDC, r.nTop, r.nLeft, r.nBottom, r.nRight, 5, 5, g.outer);
  if (g.oneIn) {
    ROUNDRECTEX(hDC, r.nTop + 1, r.nLeft + 1, r.nBottom - 1, r.nRight - 1, 5, 5, *g.oneIn);
  }
  if (g.twoIn) {
    ROUNDRECTEX(hDC, r.nTop + 2, r.nLeft + 2, r.nBottom - 2, r.nRight - 2, 5, 5, *g.twoIn);
  }
  if (lArrow) {
    // If the arrow resource does not load, the button is simply left without one.
    if (const kit::OwnedBitmap arrow{LoadBitmapA(GetModuleHandleA(nullptr), "ARROWW")}) {
      controls::DrawMasked(hDC, arrow, r.nRight - 16, r.nTop + h - 2);
    }
  }
  return 0;
}

int BOTON(HDC hDC, const kit::TRect& r, bool lHot, bool lArrow) {
  return PaintGlassButton(hDC, r, lHot ? GlassButton::kHot : GlassButton::kPlain, lArrow);
}

// Makes a new font on each call, which the caller must delete; the callers here hold it in an
// OwnedFont.
HFONT GETFONTMENU() {
  NONCLIENTMETRICSA metrics{};
  // The call fails unless the structure's size is filled in first.
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return CreateFontIndirectA(&metrics.lfMenuFont);
}

// nFlags must name a text type such as DST_PREFIXTEXT, since the data passed on is a string
// pointer.
bool DRAWSTATESTRING(HDC hDC, HBRUSH hBrush, const std::string& cText, int nLeft, int nTop,
                     int nWidth, int nHeight, UINT nFlags) {
  return DrawStateA(hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(cText.c_str()),
                    static_cast<WPARAM>(cText.size()), nLeft, nTop, nWidth, nHeight,
                    nFlags) != FALSE;
}

void ROUNDRECTEX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, int nWidth, int nHeight,
                 std::optional<COLORREF> nRGB) {
  const kit::OwnedPen pen(nRGB ? CreatePen(PS_SOLID, 1, *nRGB) : nullptr);
  const kit::SelectedObject selectedPen(hDC, pen);
  // The hollow brush leaves the inside untouched, so a frame can go over a gradient already
  // painted.
  const kit::SelectedObject brush(hDC, GetStockObject(HOLLOW_BRUSH));
  RoundRect(hDC, nLeft, nTop, nRight, nBottom, nWidth, nHeight);
}

bool DELETEMENU(HMENU hMenu, UINT nId, UINT nFlags) {
  return DeleteMenu(hMenu, nId, nFlags) != FALSE;
}

// Called with a value it sets the switch and returns the new setting; called with an empty
// optional it only reports. It starts switched on.
bool LSPEED(std::optional<bool> lOn) {
  static bool speed = true;
  if (lOn) speed = *lOn;
  return speed;
}

void BarGradient(HDC hDC, const kit::TRect& aRect, COLORREF nFrom, COLORREF nTo) {
  if (LSPEED()) {
    // VERTICALGRADIENT leaves its top row unpainted: started a row higher, it fills the whole
    // rectangle.
    window::VERTICALGRADIENT(hDC, {aRect.nTop - 1, aRect.nLeft, aRect.nBottom, aRect.nRight}, nFrom,
                             nTo);
  } else {
    window::FILLSOLIDRECT(hDC, aRect, window::COLORMEDIO(nFrom, nTo));
  }
}

// Looks among the program's own resources first and then takes the name as a file path, so a
// resource hides a file of the same name. The caller owns the bitmap; null means neither was
// found.
HBITMAP LOADIMAGEEX(const std::string& cName) {
  if (cName.empty()) return nullptr;
  if (HANDLE resource = LoadImageA(GetModuleHandleA(nullptr), cName.c_str(), IMAGE_BITMAP, 0, 0,
                                   LR_DEFAULTCOLOR)) {
    return static_cast<HBITMAP>(resource);
  }
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, cName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

}  // namespace menus
