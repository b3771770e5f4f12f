// The painter on a memory DC per look and state, read as pixels: the drop-down highlight and its
// frame, the check square, the separator line and the gutter, the menu-bar highlight of the
// classic and 2007 looks, the dark look's glass button, the "ALT-" shortcut on the right, and
// the answers for separators and focus-only requests.
#include <gtest/gtest.h>

#include "menus/menu_paint.h"
#include "window/colour_maths.h"
#include "menus_test_support.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace {

using namespace menus;
using menus_test::DrawRecord;
using menus_test::Look;
using menus_test::MenusTest;
using window::testing::DibCanvas;

constexpr int kWidth = 220;

class PaintTest : public MenusTest {
 protected:
  void SetUp() override {
    bar = MENUBEGIN();
    MENUADDITEM({.cPrompt = "&Fichero"});
    sub = MENUBEGIN();
    MENUADDITEM({.cPrompt = "&Abrir"});
    MENUADDITEM();
    MENUADDITEM({.cPrompt = "&Salir  Alt-F4"});
    MENUADDITEM({.cPrompt = "&Inactivo", .lActive = false});
    MENUEND();
    MENUADDITEM({.cPrompt = "&Ver"});
    MENUEND();
    h = sub->nHItem();
  }
  void TearDown() override { bar->End(); }

  // Paints the item at a position on a fresh canvas; answers the painter's answer.
  kit::Answer Paint(DibCanvas& canvas, const TMenu& menu, int nPos, UINT nState = 0,
                    UINT nAction = ODA_DRAWENTIRE) {
    DRAWITEMSTRUCT record = DrawRecord(
        menu, nPos, canvas.hDC, RECT{0, 0, canvas.width(), canvas.height()}, nState, nAction);
    const auto& item = menu.aItems.at(static_cast<size_t>(nPos));
    return MENUDRAWITEMBLACK(&record, item->cPrompt, item->lPadre, item->hBitmap);
  }
  // Dark pixels (text) in the columns [left, right) of the canvas.
  static int DarkPixels(const DibCanvas& canvas, int left, int right) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = left; x < right; ++x) {
        const COLORREF c = canvas.At(x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++n;
      }
    }
    return n;
  }

  window::testing::HostWindow host;
  std::shared_ptr<TMenu> bar, sub;
  int h = 0;
};

TEST_F(PaintTest, ADropDownItemIsHighlightedAndFramedWhenSelectedInEveryLook) {
  for (Look look : {Look::Classic, Look::Y2007, Look::Dark}) {
    menus_test::ScopedLook scoped(look, *host.get());
    DibCanvas plain(kWidth, h, 0x00FF00);
    EXPECT_EQ(Paint(plain, *sub, 0), kit::Answer::Logical(true)) << LookName(look);
    EXPECT_EQ(plain.At(kWidth - 3, h / 2), 0xFFFFFFu) << LookName(look);  // the white pane
    // The gutter: white at its left edge, the scheme's colour towards its right.
    EXPECT_NE(plain.At(h - 2, h / 2), 0xFFFFFFu) << LookName(look);
    EXPECT_GT(DarkPixels(plain, h + 8, kWidth), 0) << LookName(look);  // black text

    DibCanvas selected(kWidth, h, 0x00FF00);
    Paint(selected, *sub, 0, ODS_SELECTED);
    EXPECT_EQ(selected.At(kWidth - 3, h / 2), 12775167u) << LookName(look);
    EXPECT_EQ(selected.At(h - 2, h / 2), 12775167u) << "the highlight covers the gutter";
    EXPECT_EQ(selected.At(0, 0), 6956042u) << LookName(look);
    EXPECT_EQ(selected.At(kWidth - 1, h - 1), 6956042u) << LookName(look);
  }
}

TEST_F(PaintTest, ACheckedItemGetsTheCheckSquare) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  DibCanvas canvas(kWidth, h, 0x00FF00);
  Paint(canvas, *sub, 0, ODS_CHECKED);
  EXPECT_EQ(canvas.At(1, 1), 7293771u);           // the frame
  EXPECT_EQ(canvas.At(h - 2, h - 2), 7293771u);   // its far corner
  EXPECT_EQ(canvas.At(3, h - 4), 4096254u);       // the fill beside the check mark
  EXPECT_EQ(canvas.At(h + 2, h / 2), 0xFFFFFFu);  // the pane right of the square
}

TEST_F(PaintTest, SeparatorsDrawTheirLineAndAnswerZero) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  DibCanvas canvas(kWidth, 6, 0x00FF00);
  EXPECT_EQ(Paint(canvas, *sub, 1), kit::Answer::Number(0));
  EXPECT_EQ(canvas.At(h + 10, 2), 8421504u);
  EXPECT_EQ(canvas.At(kWidth - 1, 2), 8421504u);
  EXPECT_EQ(canvas.At(h + 10, 4), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(h + 4, 2), 0xFFFFFFu);  // the line starts at H + 6
  EXPECT_NE(canvas.At(h - 2, 3), 0xFFFFFFu);  // the gutter
  // Fast paint off: the separator's gutter is the flat mid colour of the two gutter colours.
  LSPEED(false);
  DibCanvas flat(kWidth, 6, 0x00FF00);
  Paint(flat, *sub, 1);
  LSPEED(true);
  EXPECT_EQ(flat.At(2, 3), window::COLORMEDIO(sub->nClrD1, sub->nClrD2));
  EXPECT_EQ(flat.At(h + 2, 3), window::COLORMEDIO(sub->nClrD1, sub->nClrD2));
}

TEST_F(PaintTest, AFocusOnlyRequestAnswersFalseAndLeavesTheRow) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  DibCanvas canvas(kWidth, h, 0x00FF00);
  EXPECT_EQ(Paint(canvas, *sub, 0, ODS_FOCUS, ODA_FOCUS), kit::Answer::Logical(false));
  EXPECT_EQ(canvas.Count(0, h, 0x00FF00), kWidth * h);
}

TEST_F(PaintTest, TheShortcutAfterAltIsRightAligned) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  DibCanvas with(kWidth, h, 0xFFFFFF);
  Paint(with, *sub, 2);
  DibCanvas without(kWidth, h, 0xFFFFFF);
  Paint(without, *sub, 0);
  const int shortcut = menus_test::MenuTextWidth("Alt-F4");
  EXPECT_GT(DarkPixels(with, kWidth - 10 - shortcut, kWidth - 10), 0);
  EXPECT_EQ(DarkPixels(with, kWidth - 10, kWidth), 0);
  EXPECT_EQ(DarkPixels(without, kWidth - 10 - shortcut, kWidth), 0);
}

TEST_F(PaintTest, SplittingAPromptAtAlt) {
  const struct {
    const char* prompt;
    const char* label;
    const char* shortcut;
  } cases[] = {
      {"&Salir  ALT-F4", "&Salir", "ALT-F4"},
      {"&Salir alt-x ", "&Salir", "alt-x"},
      {"&Imprimir", "&Imprimir", ""},
      {"Alt-F2", "", "Alt-F2"},
      {"&Salta ALT-A ALT-B", "&Salta", "ALT-A ALT-B"},
  };
  for (const auto& c : cases) {
    const PromptParts parts = SplitPrompt(c.prompt);
    EXPECT_EQ(parts.cLabel, c.label) << c.prompt;
    EXPECT_EQ(parts.cShortcut, c.shortcut) << c.prompt;
  }
}

TEST_F(PaintTest, AnInactiveItemIsNotHighlightedAndIsDrawnEngraved) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  DibCanvas canvas(kWidth, h, 0x00FF00);
  Paint(canvas, *sub, 3, ODS_SELECTED | ODS_GRAYED);
  EXPECT_EQ(canvas.At(kWidth - 3, h / 2), 0xFFFFFFu);
  // The disabled state draws the text in the shadow and highlight colours, not black.
  EXPECT_EQ(canvas.Count(0, h, 0x000000), 0);
  EXPECT_GT(canvas.Count(0, h, GetSysColor(COLOR_BTNSHADOW)), 0);
}

TEST_F(PaintTest, MenuBarItemsInTheClassicAnd2007Looks) {
  for (Look look : {Look::Classic, Look::Y2007}) {
    menus_test::ScopedLook scoped(look, *host.get());
    bar->SetColors(0x000000, 0xFFFFFF);
    DibCanvas plain(80, 20, 0x00FF00);
    Paint(plain, *bar, 0);
    EXPECT_EQ(plain.At(2, 2), 0xFFFFFFu) << LookName(look);  // the bar's pane, no gutter
    DibCanvas selected(80, 20, 0x00FF00);
    Paint(selected, *bar, 0, ODS_SELECTED);
    EXPECT_EQ(selected.At(2, 2), 16750899u) << LookName(look);
    EXPECT_EQ(selected.Count(0, 20, 0x000000), 0) << "white text on the highlight";
  }
}

TEST_F(PaintTest, TheDarkLookPaintsMenuBarItemsAsGlassButtons) {
  menus_test::ScopedLook scoped(Look::Dark, *host.get());
  bar->SetColors(0xFFFFFF, 0x353535);
  const int height = 32;
  DibCanvas plain(80, height, 0x00FF00);
  Paint(plain, *bar, 0);
  EXPECT_EQ(plain.At(40, 4), 0x353535u);  // only the dark pane while not hot
  for (bool hot : {true, false}) {
    DibCanvas canvas(80, height, 0x00FF00);
    if (hot) {
      Paint(canvas, *bar, 0, ODS_HOTLIGHT);
    } else {
      bar->lShowAllBtns = true;
      Paint(canvas, *bar, 0);
      bar->lShowAllBtns = false;
    }
    // The upper band's first row and the lower band's last row, then the three outlines.
    EXPECT_EQ(canvas.At(40, 3), hot ? 14925214u : 7697781u) << hot;
    EXPECT_EQ(canvas.At(40, height - 4), hot ? 14517510u : 5197647u) << hot;
    EXPECT_EQ(canvas.At(40, 0), 6052956u) << hot;
    EXPECT_EQ(canvas.At(40, 1), 0u) << hot;
    EXPECT_EQ(canvas.At(40, 2), 10329501u) << hot;
  }
}

TEST_F(PaintTest, AContextMenuPaintsItsFirstItemAsADropDownItem) {
  menus_test::ScopedLook scoped(Look::Y2007, *host.get());
  const auto popup = MENUBEGIN(true);
  MENUADDITEM({.cPrompt = "&Primero"});
  MENUEND();
  DibCanvas canvas(kWidth, h, 0x00FF00);
  Paint(canvas, *popup, 0, ODS_SELECTED);
  EXPECT_EQ(canvas.At(kWidth - 3, h / 2), 12775167u);
  EXPECT_EQ(canvas.At(0, 0), 6956042u);
  popup->End();
}

TEST_F(PaintTest, AnItemNoMenuKnowsIsNotPainted) {
  DibCanvas canvas(kWidth, h, 0x00FF00);
  DRAWITEMSTRUCT record{};
  record.CtlType = ODT_MENU;
  record.itemID = 3;
  record.hDC = canvas.hDC;
  record.rcItem = RECT{0, 0, kWidth, h};
  EXPECT_TRUE(MENUDRAWITEMBLACK(&record, "&Nada", false, nullptr).IsPass());
  EXPECT_EQ(canvas.Count(0, h, 0x00FF00), kWidth * h);
}

}  // namespace

namespace {

TEST_F(PaintTest, TheEarlierPainterUsesSystemColoursAndTheStripInTheClassicLook) {
  menus_test::ScopedLook scoped(Look::Classic, *host.get());
  const auto popup = MENUBEGIN(true);
  const auto item = MENUADDITEM({.cPrompt = "&Abrir", .cResName = "BMPSIACT"});
  MENUEND();
  ASSERT_GT(popup->LoadBmp(*item), 0);
  const int height = 22;
  DibCanvas plain(kWidth, height, 0x00FF00);
  DRAWITEMSTRUCT record = DrawRecord(*popup, 0, plain.hDC, RECT{0, 0, kWidth, height});
  EXPECT_EQ(MENUDRAWITEM(&record, item->cPrompt, false, item->hBitmap), kit::Answer::Logical(true));
  EXPECT_EQ(plain.At(kWidth - 3, 2), GetSysColor(COLOR_MENU));
  // The strip's image of the item: the green disc of its bitmap in the box at the left.
  EXPECT_GT(plain.Count(0, height, RGB(0, 132, 105)), 10);
  DibCanvas selected(kWidth, height, 0x00FF00);
  record = DrawRecord(*popup, 0, selected.hDC, RECT{0, 0, kWidth, height}, ODS_SELECTED);
  MENUDRAWITEM(&record, item->cPrompt, false, item->hBitmap);
  EXPECT_EQ(selected.At(kWidth - 3, 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(selected.At(19, 2), GetSysColor(COLOR_HIGHLIGHT));  // from 19 pixels in
  EXPECT_NE(selected.At(18, 2), GetSysColor(COLOR_HIGHLIGHT));
  popup->End();
}

}  // namespace

// The bars' fill covers exactly its rectangle: the gradient from the first colour on its top row
// to the second on its bottom row while fast paint is on, the flat mid colour while it is off.
TEST(BarGradientTest, FillsExactlyItsRectangleInBothSpeeds) {
  constexpr COLORREF kOutside = RGB(1, 2, 3);
  constexpr COLORREF kFrom = RGB(250, 200, 10), kTo = RGB(10, 40, 240);
  const kit::TRect rect{3, 2, 23, 12};  // rows 3..22, columns 2..11
  const bool speed = LSPEED();
  for (const bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast paint" : "flat paint");
    LSPEED(fast);
    DibCanvas canvas(16, 28, kOutside);
    BarGradient(canvas.hDC, rect, kFrom, kTo);
    for (int x = 0; x < canvas.width(); ++x) {
      EXPECT_EQ(canvas.At(x, rect.nTop - 1), kOutside) << "the row above, column " << x;
      EXPECT_EQ(canvas.At(x, rect.nBottom), kOutside) << "the row below, column " << x;
    }
    for (int y = rect.nTop; y < rect.nBottom; ++y) {
      EXPECT_EQ(canvas.At(rect.nLeft - 1, y), kOutside) << "left of row " << y;
      EXPECT_EQ(canvas.At(rect.nRight, y), kOutside) << "right of row " << y;
      EXPECT_EQ(canvas.At(rect.nLeft, y), canvas.At(rect.nRight - 1, y)) << "row " << y;
    }
    if (fast) {
      EXPECT_EQ(canvas.At(rect.nLeft, rect.nTop), kFrom) << "the top row";
      EXPECT_EQ(canvas.At(rect.nLeft, rect.nBottom - 1), kTo) << "the bottom row";
      for (int y = rect.nTop + 1; y < rect.nBottom; ++y) {
        EXPECT_LE(GetRValue(canvas.At(rect.nLeft, y)), GetRValue(canvas.At(rect.nLeft, y - 1)))
            << "red fades row by row, row " << y;
        EXPECT_GE(GetBValue(canvas.At(rect.nLeft, y)), GetBValue(canvas.At(rect.nLeft, y - 1)))
            << "blue grows row by row, row " << y;
      }
    } else {
      const COLORREF mid = window::COLORMEDIO(kFrom, kTo);
      EXPECT_EQ(canvas.Count(rect.nTop, rect.nBottom, mid), rect.nWidth() * rect.nHeight());
    }
  }
  LSPEED(speed);
}
