// The designer's source listing of a window with a button bar: the bar line with its size, 3-D
// and side, then one DEFINE BUTTON line per button with the clauses it needs, texts quoted so
// the listing stays valid; a free bitmap button lists its place.
#include <gtest/gtest.h>

#include <cstdio>

#include "bar_test_support.h"
#include "window/designer_output.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using menus::TBar;
using menus::TBtnBmp;

TEST_F(BarsTest, SourceListingOfABarAndItsButtons) {
  auto wnd = MakeWindow("Ventana", 500, 300);
  auto bar = TBar::New(
      {.oWnd = wnd.get(), .nBtnWidth = 33, .nBtnHeight = 31, .l3D = true, .cMode = "BOTTOM"});
  TBtnBmp::NewBar({.cResName1 = "NUEVO",
                   .cResName2 = "NUEVO2",
                   .cMsg = "Alta de un cliente",
                   .oBar = bar.get(),
                   .cToolTip = "Añadir",
                   .cAction = "Alta()"});
  TBtnBmp::NewBar({.cBmpFile1 = "c:\\img\\x.bmp",
                   .lGroup = true,
                   .oBar = bar.get(),
                   .cToolTip = "Dice \"hola\"",
                   .cPrompt = "Ver"});
  TBtnBmp::NewBar({.oBar = bar.get()});
  const std::string expected =
      "\r\n DEFINE BUTTONBAR oBar SIZE 33, 31 OF oWnd 3D BOTTOM\r\n"
      "\r\n DEFINE BUTTON OF oBar RESOURCE \"NUEVO\", \"NUEVO2\" MESSAGE \"Alta de un cliente\""
      " TOOLTIP \"&Añadir\" ACTION Alta()\r\n"
      "\r\n DEFINE BUTTON OF oBar FILENAME \"c:\\img\\x.bmp\" PROMPT \"Ver\" GROUP"
      " TOOLTIP 'Dice \"hola\"' ACTION MsgInfo( \"Not defined yet!\" )\r\n"
      "\r\n DEFINE BUTTON OF oBar ACTION MsgInfo( \"Not defined yet!\" )\r\n";
  EXPECT_EQ(bar->cGenPrg(), expected);
  // The window's listing takes the bar's lines in its place among the controls.
  const std::string listing = window::cGenPrg(*wnd);
  EXPECT_NE(listing.find(expected + "\r\n ACTIVATE WINDOW oWnd\r\n"), std::string::npos) << listing;

  struct Case {
    const char* mode;
    bool l3D;
    const char* tail;
  } sides[] = {{"TOP", false, " OF oWnd TOP\r\n"},
               {"RIGHT", true, " OF oWnd 3D RIGHT\r\n"},
               {"FLOAT", false, " OF oWnd FLOATING\r\n"}};
  for (const Case& c : sides) {
    SCOPED_TRACE(c.mode);
    auto other = MakeWindow("Otra", 400, 200);
    auto side = TBar::New({.oWnd = other.get(), .l3D = c.l3D, .cMode = c.mode});
    char size[64];
    std::snprintf(size, sizeof size, "\r\n DEFINE BUTTONBAR oBar SIZE %d, %d", side->nBtnWidth,
                  side->nBtnHeight);
    EXPECT_EQ(side->cGenPrg(), size + std::string(c.tail));
  }
}

TEST_F(BarsTest, SourceListingOfAFreeBitmapButton) {
  auto wnd = MakeWindow("Ventana", 400, 200);
  auto btn = TBtnBmp::New({.nTop = 10,
                           .nLeft = 20,
                           .nWidth = 40,
                           .nHeight = 30,
                           .cResName1 = "ABRIR",
                           .oWnd = wnd.get(),
                           .cMsg = " "});
  EXPECT_EQ(btn->cGenPrg(),
            "\r\n @ 10, 20 BTNBMP SIZE 40, 30 PIXEL OF oWnd RESOURCE \"ABRIR\""
            " ACTION MsgInfo( \"Not defined yet!\" )\r\n");
}

}  // namespace
