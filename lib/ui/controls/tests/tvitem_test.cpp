// TVItem over a fake vertical menu (a plain window with an image list of solid squares): layout
// under the title, child items, the button-bar way, images and their margin; and in pixels the
// caption's alignment, the disabled (embossed) and selected looks, separators, the popup arrow
// and the gradients; the child dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "controls/tvitem.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"
#include "window/window_parts.h"

namespace {

using controls::TVItem;
using controls::VItemArgs;
using window::testing::DibCanvas;

constexpr COLORREF kVPane = RGB(255, 255, 255);
constexpr COLORREF kVText = RGB(0, 0, 160);

// A vertical menu as its items see it: the looks, an image list of solid squares by name
// (indexes from 1; "PROPIA" answers a bitmap of the item's own), counters of the menu's work.
class FakeVMenu final : public controls::VerticalMenu {
 public:
  // The expected numbers in the tests rest on these values: captions run from 8 to 200, and a
  // plain item is at least 18 high.
  FakeVMenu() {
    look.nWidth = 200;
    look.nItemHeight = 18;
    look.nLeftMargin = 8;
    look.nClrPane = kVPane;
    look.nClrText = kVText;
  }
  controls::VMenuLook& Look() override { return look; }
  // Without a window the items have nothing to measure their text with; the tests switch lWindow
  // off to get that case.
  window::TWindow* MenuWindow() override { return lWindow ? host.get() : nullptr; }
  // The answer -1 means the name is not in the list yet, and the item then asks for AddImage.
  int ImageIndex(const std::string& cName) override {
    const auto at = index.find(cName);
    return at == index.end() ? -1 : at->second;
  }
  // Each call is recorded, so `added` shows how often and in which form the items asked. "PROPIA"
  // returns index 0 with a bitmap and leaves the list alone, so it uses up no index.
  controls::VMenuImage AddImage(const std::string& cName, bool lIcon) override {
    added.push_back(cName + (lIcon ? " icon" : ""));
    if (cName == "PROPIA") {
      HDC screen = GetDC(nullptr);
      // The fake keeps no copy of this handle and doesn't delete it; the item that receives it
      // holds it from here on.
      HBITMAP own = CreateCompatibleBitmap(screen, 12, 30);
      ReleaseDC(nullptr, screen);
      return {0, own, 12, 30};
    }
    // The number is taken before the push, so the first image gets 1 and the second 2, and
    // ImageSize subtracts 1 to find it again.
    const int n = static_cast<int>(images.size()) + 1;
    images.push_back(cName == "GRANDE" ? SIZE{24, 26} : SIZE{16, 16});
    index[cName] = n;
    return {n, nullptr, 0, 0};
  }
  // at() throws for index 0 or one past the list, so an item that asks for the size of an image it
  // doesn't have fails the test at once.
  SIZE ImageSize(int n) override { return images.at(static_cast<size_t>(n - 1)); }
  void DrawImage(HDC hDC, int n, int x, int y) override {
    const SIZE s = ImageSize(n);
    // FillRect leaves out the right and bottom edges, so the square covers exactly cx by cy pixels
    // and the tests can count them.
    RECT r{x, y, x + s.cx, y + s.cy};
    HBRUSH b = CreateSolidBrush(kImageColour);
    FillRect(hDC, &r, b);
    DeleteObject(b);
  }
  controls::VItemList& Items() override { return items; }
  TVItem* CurrentItem() override { return current; }
  TVItem* HoveredItem() override { return hovered; }
  // Counts the request and moves nothing, so a test can tell how many times the items asked for a
  // new layout.
  void Relayout() override { ++relayouts; }
  void Repaint() override { ++repaints; }

  static constexpr COLORREF kImageColour = RGB(0, 170, 0);
  controls::VMenuLook look;
  window::testing::HostWindow host{{.nBottom = 300, .nRight = 300}};
  bool lWindow = true;
  std::map<std::string, int> index;
  std::vector<SIZE> images;
  std::vector<std::string> added;
  controls::VItemList items;
  // Plain pointers that own nothing: a test sets them to an item it holds and has to clear them
  // before that item goes.
  TVItem* current = nullptr;
  TVItem* hovered = nullptr;
  int relayouts = 0, repaints = 0;
};

// A popup menu that is never shown (the items only draw its arrow).
struct NoMenu final : window::WindowMenu {
  // The items get a popup object but no menu handle, which is enough as long as nothing opens the
  // menu.
  HMENU hMenu() const override { return nullptr; }
  bool Command(int) override { return false; }
  bool Initiate(HMENU) override { return false; }
  kit::Answer DrawItem(DRAWITEMSTRUCT*) override { return kit::Answer::Pass(); }
  kit::Answer MeasureItem(MEASUREITEMSTRUCT*) override { return kit::Answer::Pass(); }
  kit::Answer MenuChar(int, HMENU) override { return kit::Answer::Pass(); }
  std::string ItemMessage(int) override { return ""; }
};

// The height DrawText gives one line in the default GUI font (bold when asked).
int LineHeight(bool lBold = false) {
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  // Bold needs a font of its own, so one is created from the stock font's description in both
  // cases and deleted at the end.
  if (lBold) lf.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectA(&lf);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 100, 10};
  // DT_CALCRECT draws nothing and writes the measured size back into the rectangle, so the
  // starting 100 by 10 has no say in the height returned.
  DrawTextA(dc, "Ag", 2, &r, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
  // The font has to leave the device context before DeleteObject, because GDI doesn't delete an
  // object that is still selected.
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return r.bottom - r.top;
}

// How far a line of text advances in the default GUI font.
int TextAdvance(const std::string& cText) {
  // The advance includes the blank space at the sides of the letters, so it may differ from the
  // width of the ink that Find reports. The stock font is not deleted, as it belongs to the
  // system.
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, cText.c_str(), static_cast<int>(cText.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The columns and rows of the canvas (within a rectangle) that hold the colour.
struct Extent {
  // Starts inside out so that the first match sets all four sides. When nothing matches, count is
  // 0 and the sides stay at these values, so a test should look at count first.
  int left = 100000, right = -1, top = 100000, bottom = -1, count = 0;
};
// Colours are compared exactly, so smoothed or blended pixels don't count. The rectangle excludes
// its right and bottom edges, but the result includes its last column and row: a square of 16
// drawn at y 10 gives top 10 and bottom 25.
Extent Find(const DibCanvas& canvas, const RECT& in, COLORREF colour) {
  Extent e;
  for (int y = in.top; y < in.bottom; ++y) {
    for (int x = in.left; x < in.right; ++x) {
      if (canvas.At(x, y) != colour) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
      ++e.count;
    }
  }
  return e;
}

// Each channel is compared on its own. With the default of 12, RGB(120, 0, 135) is near RGB(128,
// 0, 128), while RGB(128, 0, 141) is not, because blue is off by 13.
bool Near(COLORREF a, COLORREF b, int tolerance = 12) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class VItemTest : public window::testing::WindowsTest {};

TEST_F(VItemTest, ItemsStackUnderTheTitleWithTheirMeasuredHeights) {
  FakeVMenu menu;
  menu.look.nTitleHeight = 30;
  const int line = LineHeight();
  // The id counter is static and goes on from one test to the next, so the expected ids are
  // counted from its present value.
  const int first = TVItem::nLastId + 1;
  const auto a = TVItem::New(&menu, {.cCaption = "Clientes"});
  const auto b = TVItem::New(&menu, {.cCaption = "Grande", .cImage = "GRANDE"});
  const auto c = TVItem::New(&menu, {.cCaption = "Fijo", .nHeight = 40});
  const auto g = TVItem::New(&menu, {.cCaption = "Ventas", .lGroup = true});
  const auto hidden = TVItem::New(g.get(), {.cCaption = "Facturas"});
  const auto after = TVItem::New(&menu, {.cCaption = "Proveedores"});
  // Narrowed just before the last item, so that this caption has to wrap while the items above
  // were measured at the full width.
  menu.look.nWidth = 60;
  const auto tall = TVItem::New(
      &menu, {.cCaption = "Un texto bastante largo en varias líneas", .cTextAlign = "MULTILINE"});

  // If a text line is 13 high, h is 18 and the tops run 31, 49 (plus 26 for the big image), 75
  // (plus the fixed 40), 115 for the group and 133 for the item after it.
  const int h = std::max(18, line);
  EXPECT_EQ(a->nTop(), 31);
  EXPECT_EQ(a->nHeight(), h);
  EXPECT_EQ(b->nTop(), 31 + h);
  EXPECT_EQ(b->nHeight(), 26);
  EXPECT_EQ(c->nTop(), 31 + h + 26);
  EXPECT_EQ(c->nHeight(), 40);
  EXPECT_TRUE(c->lFixHeight);
  EXPECT_EQ(g->nTop(), 31 + h + 26 + 40);
  // A child of a closed group takes no height: it reports the group's own top, and the next item
  // is placed as if it weren't there.
  EXPECT_EQ(hidden->nTop(), g->nTop());
  EXPECT_FALSE(hidden->lVisible);
  EXPECT_EQ(hidden->oItemParent, g.get());
  EXPECT_EQ(hidden->oParent, &menu);
  EXPECT_EQ(g->aItems, controls::VItemList{hidden});
  EXPECT_EQ(after->nTop(), g->nTop() + h) << "right under the group, where its child waits";
  EXPECT_GE(tall->nHeight(), 2 * line);

  // The menu's list is flat: the child stands in it right after its group, as well as in the
  // group's aItems.
  EXPECT_EQ(menu.items, (controls::VItemList{a, b, c, g, hidden, after, tall}));
  // The widest image sets the margin for the whole menu, here 24 wide plus 6.
  EXPECT_EQ(menu.look.nImgMargin, 24 + 6);
  EXPECT_EQ(a->nItemId, first);
  // Hidden or not, each item made takes one id, so the seventh is six above the first.
  EXPECT_EQ(tall->nItemId, first + 6);
  EXPECT_EQ(a->nClrPane, kVPane) << "the menu's pane";
}

TEST_F(VItemTest, PlacesWithoutTitleBorderWindowOrMenu) {
  FakeVMenu menu;
  menu.look.lBorder = true;
  const auto a = TVItem::New(&menu, {.cCaption = "Uno"});
  // With no title the first item starts at 0; the extra pixel seen under a title of 30 (31) is not
  // added here.
  EXPECT_EQ(a->nTop(), 0);
  // The border takes one pixel on each side: 200 wide leaves 198, from 1 to 199.
  EXPECT_EQ(a->nLeft(), 1);
  EXPECT_EQ(a->nWidth(), 198);
  EXPECT_EQ(a->nRight(), 199);
  const RECT r = a->xGetRect();
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{1, 0, 199, a->nHeight()}));

  FakeVMenu unmade;
  unmade.lWindow = false;
  const auto n = TVItem::New(&unmade, {.cCaption = "Sin ventana"});
  EXPECT_EQ(n->nHeight(), 0) << "nothing is measured without the menu's window";
  const auto fixed = TVItem::New(&unmade, {.cCaption = "Fija", .nHeight = 12});
  EXPECT_EQ(fixed->nHeight(), 12);

  controls::VItemList collected;
  // Items can also be gathered in a bare list. There is no menu then, so no image list to look in
  // and nothing to measure with: the image stays at -1 and the height at 0.
  const auto loose = TVItem::New(&collected, {.cCaption = "Suelta", .cImage = "GRANDE"});
  EXPECT_EQ(collected, controls::VItemList{loose});
  EXPECT_EQ(loose->oParent, nullptr);
  EXPECT_EQ(loose->nImage, -1);
  EXPECT_EQ(loose->nHeight(), 0);
}

TEST_F(VItemTest, ButtonBarItemsAndTheirSeparator) {
  FakeVMenu menu;
  int runs = 0;
  const auto empty = TVItem::NewBar(&menu, {});
  const auto named = TVItem::NewBar(&menu, {.cImageAlt = "ALTERNA",
                                            .bAction = [&](TVItem&) { ++runs; },
                                            .lSeparator = true,
                                            .cCaption = "Con barra"});
  ASSERT_EQ(menu.items.size(), 3u);
  // A reference into the menu's list, valid while no further item is added. The size is asserted
  // first so that index 2 exists.
  const auto& line = menu.items[2];
  EXPECT_EQ(empty->nHeight(), 5);
  EXPECT_EQ(named->nHeight(), 20);
  EXPECT_EQ(named->nLString, 10);
  EXPECT_EQ(named->nLeftImg, 6);
  EXPECT_TRUE(named->lOpen);
  // No cImage was given, so the alternative one is taken and is the one the menu is asked to add.
  EXPECT_EQ(named->cImage, "ALTERNA");
  EXPECT_EQ(menu.added, std::vector<std::string>{"ALTERNA"});
  EXPECT_TRUE(line->lGroup);
  EXPECT_EQ(line->nHeight(), 10);
  EXPECT_EQ(line->nSeparator, TVItem::kLine);
  // The separator is an item of its own, placed right below the button it was asked for with.
  EXPECT_EQ(line->nTop(), named->nTop() + 20);
  named->bAction(*named);
  EXPECT_EQ(runs, 1);
}

TEST_F(VItemTest, ImagesComeFromTheListOnceOrFromAnotherItem) {
  FakeVMenu menu;
  const auto a = TVItem::New(&menu, {.cCaption = "A", .cImage = "ROJO"});
  const auto b = TVItem::New(&menu, {.cCaption = "B", .cImage = "ROJO"});
  const auto c = TVItem::New(&menu, {.cCaption = "C", .cImage = "logo.ico"});
  const auto own = TVItem::New(&menu, {.cCaption = "D", .cImage = "PROPIA"});
  // "ROJO" is asked for once though two items use it, and the name ending in .ico is asked for as
  // an icon.
  EXPECT_EQ(menu.added, (std::vector<std::string>{"ROJO", "logo.ico icon", "PROPIA"}));
  EXPECT_EQ(a->nImage, 1);
  EXPECT_EQ(b->nImage, 1);
  EXPECT_EQ(c->nImage, 2);
  EXPECT_EQ(menu.look.nImgMargin, 16 + 6);
  EXPECT_EQ(own->nImage, 0);
  EXPECT_EQ(own->nWBmp, 12);
  EXPECT_EQ(own->nHBmp, 30);
  // The bitmap's 30 beats the menu's item height of 18.
  EXPECT_EQ(own->nHeight(), 30);
  EXPECT_FALSE(own->lReused);

  auto copy = TVItem::New(&menu, {.cCaption = "E"});
  copy->SetImage(*own);
  EXPECT_EQ(copy->hBmp, own->hBmp);
  EXPECT_TRUE(copy->lReused);
  const HBITMAP shared = own->hBmp;
  // The copy is the last in the menu's list. Dropping it there and in the local pointer destroys
  // it, while `own` still uses the bitmap, so deleting it with the copy would break the other
  // item.
  menu.items.pop_back();
  copy.reset();
  EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_BITMAP)) << "a reused bitmap stays";
}

// Paints one item of the menu on a canvas as wide as the menu.
struct Painted {
  // Items paint at their place in the menu, not at 0, so the canvas has to reach down to the
  // item's bottom; 4 rows more are left below it.
  explicit Painted(FakeVMenu& menu, TVItem& item, bool lOver = false, COLORREF ground = kVPane)
      : canvas(menu.look.nWidth, item.nBottom() + 4, ground) {
    item.Paint(canvas.hDC, lOver);
    rect = item.xGetRect();
  }
  DibCanvas canvas;
  RECT rect{};
};

TEST_F(VItemTest, CaptionAlignmentAndImagePlaces) {
  FakeVMenu menu;
  struct Case {
    const char* what;
    VItemArgs args;
  };
  // The order matters: the spans further down refer to these cases by index, and the cases without
  // an image are painted before the first image sets the menu's margin.
  const Case cases[] = {
      {"left", {.cCaption = "MMMM"}},
      {"centred", {.cCaption = "MMMM", .cTextAlign = "CENTER"}},
      {"right", {.cCaption = "MMMM", .cTextAlign = "RIGHT"}},
      {"right, room for a popup arrow", {.cCaption = "MMMM", .cTextAlign = "RIGHT"}},
      {"left after an image", {.cCaption = "MMMM", .cImage = "ROJO"}},
      {"right before a right image",
       {.cCaption = "MMMM", .cImage = "ROJO", .cTextAlign = "RIGHT", .cImgAlign = "IMAGERIGHT"}},
  };
  std::vector<Extent> text, image;
  for (const Case& c : cases) {
    VItemArgs args = c.args;
    // The description decides which case gets a popup, so rewording it changes what is tested.
    if (std::string(c.what).find("popup") != std::string::npos) {
      args.oPopup = std::make_shared<NoMenu>();
    }
    const auto item = TVItem::New(&menu, args);
    Painted p(menu, *item);
    RECT captionArea = p.rect;
    if (args.oPopup) captionArea.right -= 14;  // the arrow is drawn in the text colour too
    text.push_back(Find(p.canvas, captionArea, kVText));
    image.push_back(Find(p.canvas, p.rect, FakeVMenu::kImageColour));
    ASSERT_GT(text.back().count, 0) << c.what;
  }
  const int margin = menu.look.nImgMargin;  // 16 + 6
  ASSERT_EQ(margin, 22);
  // Where DrawText puts the ink: the text advances `advance` from where it starts, its ink
  // starting `bearing` in from there.
  const int advance = TextAdvance("MMMM");
  const int bearing = text[0].left - 8;
  EXPECT_LE(std::abs(bearing), 2) << "left: from the menu's margin";
  // The ink's width is the same wherever the caption stands, so the left case serves as the
  // measure for the others.
  const int ink = text[0].right - text[0].left;
  struct Span {
    const char* what;
    int index, boxLeft, boxRight;
    bool centred;
  };
  const Span spans[] = {
      {"centred between the margin and the edge", 1, 8, 200, true},
      {"right: at the item's right edge", 2, 8, 200, false},
      {"right: short of the popup arrow", 3, 8, 200 - 14, false},
      {"right, before the right image", 5, 8, 200 - margin, false},
  };
  for (const Span& s : spans) {
    // With an advance of 40 the expected starts are 84 centred (8 + 152 / 2), 160 at the right
    // edge, 146 short of the arrow and 138 before the right image.
    const int start =
        s.centred ? s.boxLeft + (s.boxRight - s.boxLeft - advance) / 2 : s.boxRight - advance;
    // One pixel is allowed for rounding in the position, none in the width: a narrower ink would
    // mean a clipped caption.
    EXPECT_LE(std::abs(text[static_cast<size_t>(s.index)].left - (start + bearing)), 1) << s.what;
    EXPECT_EQ(text[static_cast<size_t>(s.index)].right - text[static_cast<size_t>(s.index)].left,
              ink)
        << s.what;
  }
  EXPECT_EQ(image[4].left, 8) << "the image where the caption would start";
  // The image takes the caption's place at 8 and pushes the caption to 30, plus the bearing.
  EXPECT_EQ(text[4].left, 8 + margin + bearing) << "the caption after the image";
  EXPECT_EQ(image[5].left, 200 - margin) << "the right image at the edge less the margin";
  EXPECT_EQ(image[4].bottom - image[4].top + 1, 16);
}

TEST_F(VItemTest, DisabledCaptionIsEmbossedWhiteAndGrey) {
  FakeVMenu menu;
  constexpr COLORREF dark = RGB(40, 60, 40);
  // On the usual white pane the white half of the embossing couldn't be told from the background.
  menu.look.nClrPane = dark;
  const auto item = TVItem::New(&menu, {.cCaption = "Desactivado"});
  item->bWhen = [](TVItem&) { return false; };
  // The result is the disabled state, not the condition's: bWhen answers false and EvalWhen
  // returns true.
  EXPECT_TRUE(item->EvalWhen());
  EXPECT_EQ(menu.repaints, 1);
  EXPECT_TRUE(item->EvalWhen());
  EXPECT_EQ(menu.repaints, 1) << "no change, no repaint";

  Painted off(menu, *item, false, dark);
  const Extent grey = Find(off.canvas, off.rect, 12632256);
  const Extent white = Find(off.canvas, off.rect, RGB(255, 255, 255));
  EXPECT_GT(grey.count, 10);
  EXPECT_GT(white.count, 0);
  // The white copy sits one pixel up and to the left of the grey one, which gives the embossed
  // look.
  EXPECT_EQ(white.left, grey.left - 1);
  EXPECT_EQ(white.top, grey.top - 1);
  // Not one pixel in the normal text colour: the two copies replace the ordinary caption and are
  // not added to it.
  EXPECT_EQ(Find(off.canvas, off.rect, kVText).count, 0);

  item->bWhen = [](TVItem&) { return true; };
  // The state does change here, from disabled to enabled, so the unchanged count comes from the
  // argument and not from a lack of change.
  EXPECT_FALSE(item->EvalWhen(true));
  EXPECT_EQ(menu.repaints, 1) << "told not to refresh";
  item->bWhen = nullptr;
  EXPECT_FALSE(item->EvalWhen()) << "no condition: enabled";
  Painted on(menu, *item, false, dark);
  EXPECT_EQ(Find(on.canvas, on.rect, 12632256).count, 0);
  EXPECT_GT(Find(on.canvas, on.rect, kVText).count, 10);
}

TEST_F(VItemTest, HoverAndSelectionLooks) {
  constexpr COLORREF over1 = RGB(255, 200, 0), over2 = RGB(0, 0, 255);
  constexpr COLORREF sel1 = RGB(200, 0, 0), sel2 = RGB(0, 200, 0);
  constexpr COLORREF tOver = RGB(120, 0, 120), tSel = RGB(0, 120, 120), box = RGB(10, 20, 30);
  struct Case {
    const char* what;
    int selType, selMode;
    bool lOver, lCurrent;
    // Without a second colour the hover background is solid, so both sides expect the same colour;
    // with one it runs from over1 to over2.
    std::optional<COLORREF> second;
    COLORREF cornerLeft, cornerRight;  // at the middle row, 2 in from each side
    COLORREF text;
  };
  const Case cases[] = {
      {"type 3 hover, solid", 3, 1, true, false, std::nullopt, over1, over1, tOver},
      {"type 5 hover, gradient across", 5, 1, true, false, over2, over1, over2, tOver},
      {"type 3, the current option in mode 1: no background", 3, 1, false, true, std::nullopt,
       kVPane, kVPane, tSel},
      {"type 3, the current option in mode 4", 3, 4, false, true, std::nullopt, sel1, sel1, tSel},
      {"type 2, hovering: no fill, the text as ever", 2, 1, true, false, std::nullopt, kVPane,
       kVPane, kVText},
      {"not hovered", 3, 1, false, false, std::nullopt, kVPane, kVPane, kVText},
  };
  for (const Case& c : cases) {
    // A new menu for each case puts the item at top 0, so row 12 is its middle, and keeps the
    // looks of one case out of the next.
    FakeVMenu menu;
    menu.look.nSelType = c.selType;
    menu.look.nSelMode = c.selMode;
    menu.look.nClrOver1 = over1;
    menu.look.nClrOver2 = c.second;
    menu.look.nClrSel1 = sel1;
    menu.look.nClrTOver = tOver;
    menu.look.nClrTSel = tSel;
    const auto item = TVItem::New(&menu, {.cCaption = "Opción", .nHeight = 24});
    if (c.lCurrent) menu.current = item.get();
    EXPECT_EQ(item->lOption(), c.lCurrent) << c.what;
    Painted p(menu, *item, c.lOver);
    // Columns 2 and 197 lie outside the caption, which starts at 8, and close to the two ends of a
    // gradient.
    EXPECT_TRUE(Near(p.canvas.At(2, 12), c.cornerLeft)) << c.what;
    EXPECT_TRUE(Near(p.canvas.At(197, 12), c.cornerRight)) << c.what;
    EXPECT_GT(Find(p.canvas, p.rect, c.text).count, 5) << c.what;
  }

  // Mode 4's gradient runs down the item with the selection's vertical flag.
  FakeVMenu menu;
  menu.look.nSelMode = 4;
  menu.look.nClrSel1 = sel1;
  menu.look.nClrSel2 = sel2;
  menu.look.lSelVGrad = true;
  // The empty caption leaves no ink at the sampled points.
  const auto item = TVItem::New(&menu, {.cCaption = "", .nHeight = 30});
  menu.current = item.get();
  Painted p(menu, *item);
  EXPECT_TRUE(Near(p.canvas.At(100, 0), sel1));
  EXPECT_TRUE(Near(p.canvas.At(100, 29), sel2, 16));

  // A frame in the box colour (type 4); etched and raised edges (types 7, 8) one pixel in.
  menu.current = nullptr;
  menu.look.nSelType = 4;
  menu.look.nClrBox = box;
  Painted framed(menu, *item, true);
  EXPECT_EQ(framed.canvas.At(0, 15), box);
  EXPECT_EQ(framed.canvas.At(100, 0), box);
  // The row below the frame is the pane again: the frame is one pixel thick and hovering in this
  // type fills nothing.
  EXPECT_EQ(framed.canvas.At(100, 1), kVPane);
  for (const int type : {7, 8}) {
    menu.look.nSelType = type;
    Painted edged(menu, *item, true);
    EXPECT_EQ(edged.canvas.At(0, 15), kVPane) << type;
    EXPECT_NE(edged.canvas.At(1, 15), kVPane) << type;
  }

  // Never highlighted: no hover background; a group neither.
  menu.look.nSelType = 3;
  menu.look.nClrOver2.reset();
  for (const VItemArgs& args : {VItemArgs{.cCaption = "Nunca", .nHeight = 24, .lNoHilite = true},
                                VItemArgs{.cCaption = "Grupo", .lGroup = true, .nHeight = 24}}) {
    const auto plain = TVItem::New(&menu, args);
    Painted q(menu, *plain, true);
    // These items are added below the earlier ones, so the row is counted from each one's own top;
    // 12 is half of their height.
    EXPECT_EQ(q.canvas.At(2, plain->nTop() + 12), kVPane) << args.cCaption;
  }
}

TEST_F(VItemTest, HoverUnderlinesInTypesOneAndFive) {
  FakeVMenu menu;
  menu.look.nSelType = 1;
  const auto item = TVItem::New(&menu, {.cCaption = "Enlace", .nHeight = 24});
  // The temporary lives until the end of the whole expression, so its canvas is still there while
  // Find reads it.
  const int plain = Find(Painted(menu, *item).canvas, item->xGetRect(), kVText).count;
  Painted hovered(menu, *item, true);
  const Extent under = Find(hovered.canvas, hovered.rect, kVText);
  EXPECT_GT(under.count, plain + 10) << "an underline adds a row of ink";
  menu.hovered = item.get();  // the menu's hovered item counts as the mouse over it
  EXPECT_EQ(Find(Painted(menu, *item).canvas, item->xGetRect(), kVText).count, under.count);
  menu.hovered = nullptr;
  menu.look.nSelType = 2;
  // Type 2 gives exactly the plain count even with the mouse over, so the extra ink above belongs
  // to the look and not to hovering as such.
  EXPECT_EQ(Find(Painted(menu, *item, true).canvas, item->xGetRect(), kVText).count, plain);
}

TEST_F(VItemTest, SeparatorsAcrossTheMiddle) {
  constexpr COLORREF sep = RGB(200, 0, 100);
  FakeVMenu menu;
  for (const char* kind : {"LINE", "DOTDOT", "INSET", "SEPARADOR"}) {
    const auto item =
        TVItem::New(&menu, {.lGroup = true, .nHeight = 10, .cSeparator = kind, .nColorSep = sep});
    Painted p(menu, *item);
    // Each kind is added below the last one, so the middle row moves with the item: 5 down in a
    // height of 10.
    const int middle = item->nTop() + 5;
    // Made a string so that == compares the text; between two char pointers it would compare
    // addresses.
    const std::string k = kind;
    const Extent all = Find(p.canvas, p.rect, sep);
    if (k == "LINE") {
      // From the left margin of 8 to the edge at 200 that is 192 pixels; the dotted line inks
      // every other one, 96, beginning at 8.
      EXPECT_EQ(all.count, 200 - 8) << kind;
      EXPECT_EQ(all.top, middle);
      EXPECT_EQ(all.bottom, middle);
      EXPECT_EQ(all.left, 8);
    } else if (k == "DOTDOT") {
      EXPECT_EQ(all.count, (200 - 8) / 2) << kind;
      EXPECT_EQ(p.canvas.At(8, middle), sep);
      EXPECT_EQ(p.canvas.At(9, middle), kVPane);
    } else if (k == "INSET") {
      EXPECT_EQ(all.count, 0);
      EXPECT_EQ(p.canvas.At(50, middle), GetSysColor(COLOR_BTNHIGHLIGHT)) << kind;
      // The inset is two lines in system colours, the shadow right above the highlight, so
      // nColorSep doesn't appear at all.
      EXPECT_EQ(p.canvas.At(50, middle - 1), GetSysColor(COLOR_BTNSHADOW)) << kind;
      EXPECT_EQ(p.canvas.At(4, middle), kVPane) << "from the caption's left";
    } else {
      // This kind draws nothing: each row of the item must be 200 pixels of bare pane.
      for (int y = item->nTop(); y < item->nBottom(); ++y) {
        EXPECT_EQ(Find(p.canvas, {0, y, 200, y + 1}, kVPane).count, 200) << kind << " " << y;
      }
    }
  }
}

TEST_F(VItemTest, PopupArrowPointsOutOfTheItem) {
  FakeVMenu menu;
  const std::shared_ptr<window::WindowMenu> popup = std::make_shared<NoMenu>();
  // With no caption, the arrow is the only thing drawn in the text colour, so Find measures the
  // arrow alone.
  const auto right = TVItem::New(&menu, {.nHeight = 21, .oPopup = popup});
  const auto left = TVItem::New(&menu, {.nHeight = 21, .oPopup = popup});
  left->lLPopup = true;
  struct Case {
    TVItem& item;
    int base, tip;
  };
  // The right arrow has its base at 188 and its tip at 191; the left one is turned round, base at
  // 15 and tip at 12, which is why the sides below go through min and max.
  for (const Case& c : {Case{*right, 200 - 12, 200 - 9}, Case{*left, 15, 12}}) {
    Painted p(menu, c.item);
    // The arrow is 7 rows high around the middle: in the first item 21 / 2 - 3 is 7, so the base
    // fills rows 7 to 13 and the tip is at row 10.
    const int top = c.item.nTop() + 21 / 2 - 3;
    const Extent arrow = Find(p.canvas, p.rect, kVText);
    EXPECT_EQ(arrow.top, top);
    EXPECT_EQ(arrow.bottom, top + 6);
    EXPECT_EQ(arrow.left, std::min(c.base, c.tip));
    EXPECT_EQ(arrow.right, std::max(c.base, c.tip));
    for (int y = top; y <= top + 6; ++y) EXPECT_EQ(p.canvas.At(c.base, y), kVText) << y;
    EXPECT_EQ(p.canvas.At(c.tip, top + 3), kVText);
    // The tip's column is inked at the middle row but not at the top one, which tells a triangle
    // from a block.
    EXPECT_NE(p.canvas.At(c.tip, top), kVText);
  }
}

TEST_F(VItemTest, PaneGradientsAndHiddenItems) {
  constexpr COLORREF from = RGB(255, 0, 0), to = RGB(0, 0, 255);
  FakeVMenu menu;
  struct Case {
    const char* what;
    bool lVGrad, lMirGrad;
    POINT start, middle, end;
    COLORREF atMiddle;
  };
  const Case cases[] = {
      // One band a pixel, at most 150: across 200 pixels the last colour is reached at 150.
      {"across", false, false, {0, 20}, {75, 20}, {199, 20}, RGB(128, 0, 128)},
      {"down", true, false, {100, 0}, {100, 20}, {100, 39}, RGB(128, 0, 128)},
      {"across and back", false, true, {0, 20}, {100, 20}, {199, 20}, to},
  };
  for (const Case& c : cases) {
    const auto item = TVItem::New(&menu, {.nClrPane = from,
                                          .nHeight = 40,
                                          .nClrPane2 = to,
                                          .lVGrad = c.lVGrad,
                                          .lMirGrad = c.lMirGrad});
    // The items stack at 0, 40 and 80, and the points in the table are relative to the item, so
    // its top is added to each.
    const int top = item->nTop();
    Painted p(menu, *item);
    EXPECT_TRUE(Near(p.canvas.At(c.start.x, top + c.start.y), from, 16)) << c.what;
    EXPECT_TRUE(Near(p.canvas.At(c.middle.x, top + c.middle.y), c.atMiddle, 16))
        << c.what << " " << std::hex << p.canvas.At(c.middle.x, top + c.middle.y);
    // A mirrored gradient reaches the second colour halfway and is back at the first at the far
    // edge.
    EXPECT_TRUE(Near(p.canvas.At(c.end.x, top + c.end.y), c.lMirGrad ? from : to, 16)) << c.what;
  }
  const auto hidden = TVItem::New(&menu, {.cCaption = "Oculto", .nClrPane = from, .nHeight = 20});
  hidden->lVisible = false;
  Painted p(menu, *hidden);
  // The whole canvas is searched, not just the item's rectangle, so paint in any other place would
  // be caught as well.
  EXPECT_EQ(Find(p.canvas, {0, 0, 200, p.canvas.height()}, from).count, 0);
}

TEST_F(VItemTest, ChildItemsOpenCloseAndBoldReLayTheMenu) {
  FakeVMenu menu;
  const auto group = TVItem::New(&menu, {.cCaption = "Compras", .lGroup = true, .lOpen = true});
  const auto child1 = TVItem::New(group.get(), {.cCaption = "Pedidos"});
  const auto child2 = TVItem::New(group.get(), {.cCaption = "Albaranes"});
  // The group was made open, so a child added to it shows from the start and takes its place in
  // the stack.
  EXPECT_TRUE(child1->lVisible);
  EXPECT_EQ(child2->nTop(), child1->nBottom());
  group->CloseItems();
  EXPECT_FALSE(group->lOpen);
  EXPECT_FALSE(child1->lVisible || child2->lVisible);
  // One new layout for the whole group, however many children it hides.
  EXPECT_EQ(menu.relayouts, 1);
  group->OpenItems();
  EXPECT_TRUE(child1->lVisible && child2->lVisible);
  EXPECT_EQ(menu.relayouts, 2);
  // SetBold returns the state it has just set and asks for a new layout each time, because a bold
  // caption may measure differently.
  EXPECT_TRUE(child1->SetBold());
  EXPECT_FALSE(child1->SetBold(false));
  EXPECT_EQ(menu.relayouts, 4);
  EXPECT_EQ(menu.repaints, 2);

  // Bold measures bold: a bold caption is at least as high.
  child1->lSetBold = true;
  // Setting the field directly doesn't measure anything, so the size has to be worked out by hand
  // before the height is read.
  child1->nCalcSize();
  EXPECT_GE(child1->nHeight(), std::max(18, LineHeight(true)));
}

TEST_F(VItemTest, ChildDialogShowsUnderTheItemOnFirstPaintAndStays) {
  FakeVMenu menu;
  menu.look.nTitleHeight = 30;
  const auto item = TVItem::New(&menu, {.cCaption = "Con diálogo", .nClrPane = RGB(0, 90, 0)});
  item->SetDialog("VMENUHIJO");
  ASSERT_TRUE(item->oDlgChild);
  // SetDialog prepares the dialog object and leaves it inactive; the first paint is what activates
  // it.
  EXPECT_FALSE(item->lDlgAct);
  { Painted first(menu, *item); }
  EXPECT_TRUE(item->lDlgAct);
  // The handle is kept so that the checks after End and after the second paint can tell the same
  // window from a new one.
  const HWND hDlg = item->oDlgChild->hWnd;
  ASSERT_TRUE(hDlg && IsWindow(hDlg));
  EXPECT_EQ(GetParent(hDlg), menu.host->hWnd);
  RECT r{};
  GetWindowRect(hDlg, &r);
  MapWindowPoints(nullptr, menu.host->hWnd, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  // This is the item's own top under a title of 30, in the host's coordinates.
  EXPECT_EQ(r.top, 31);
  item->oDlgChild->End();
  EXPECT_TRUE(IsWindow(hDlg)) << "the child dialog goes with the menu only";
  { Painted again(menu, *item); }
  EXPECT_EQ(item->oDlgChild->hWnd, hDlg) << "activated once";
}

}  // namespace
