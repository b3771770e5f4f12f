#include "users/colour_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen_metrics.h"
#include "users/login_state.h"
#include "users/testing/users_tables_test.h"

namespace users {
namespace {

// Screen metrics with a fixed vertical resolution.
struct FixedResolution final : kit::ScreenMetrics {
  explicit FixedResolution(int pixels) : pixels(pixels) {}
  int SystemMetric(int) override { return 0; }
  kit::DialogBaseUnits BaseUnits() override { return {8, 16}; }
  int LogPixelsY() override { return pixels; }
  int pixels;
};

class ColourRecordTest : public testing::UsersTablesTest {
 protected:
  ColourRecordTest() {
    MakeFonts({{1, "Arial", false, false, 0, -13, 0},
               {2, "Courier New", true, false, 0, -11, 255},
               {3, "Arial", false, false, 0, -13, 65280}});
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    ClearUserLook();
  }
  ~ColourRecordTest() override {
    ClearUserLook();
    base::CCODUSER("00");
  }

  // The colours and fonts tables opened shared, as the colours dialog's view has them.
  struct Tables {
    xb::WorkArea& colours;
    xb::WorkArea& fonts;
  };
  Tables OpenBoth() {
    EXPECT_TRUE(xb::Areas().Use(folder_ / "ColorW.dbf", true, {.alias = "ColorW", .shared = true}));
    xb::WorkArea& colours = xb::Areas().Current();
    EXPECT_TRUE(xb::Areas().Use(folder_ / "Fonts.dbf", true, {.alias = "Fonts", .shared = true}));
    return {colours, xb::Areas().Current()};
  }
};

// A user without a record gets the default one at login, and its values become the look.
TEST_F(ColourRecordTest, DefaultRecordWrittenAndLoaded) {
  base::CCODUSER("05");
  ASSERT_TRUE(CARGACOLORES());
  EXPECT_EQ(Records("ColorW"), 2u);
  EXPECT_EQ(Field("ColorW", 2, "CCODIGO").AsText(), "05");
  EXPECT_EQ(NCLRDESKTOP(), 12632256u);
  EXPECT_EQ(NCLRENA2(), 16777215u);
  EXPECT_EQ(NFONTTITULO(), 1);
  EXPECT_EQ(NCLRTITULO(), 0u);
  EXPECT_EQ(NXCLRLINE(), 6842472u);
  EXPECT_EQ(NCLRPANE(), 16777215u);
  EXPECT_EQ(NCLRPROW2(), 15396845u);
  EXPECT_EQ(NCLRBACKFOCUS(), 8750724u);
  EXPECT_TRUE(LALTERCLR());
  ASSERT_TRUE(OUSERFONT());
  EXPECT_EQ(OUSERFONT()->cFaceName, base::CFONTNAME());
  EXPECT_EQ(OUSERFONT()->nHeight, -std::abs(base::NFONTHSIZE()));
  // A second login reads the same record.
  ASSERT_TRUE(CARGACOLORES());
  EXPECT_EQ(Records("ColorW"), 2u);
}

// A working copy written and read back: every colour, the list font and look; the listing fonts
// become fonts of their face in the chosen colours, reusing an existing one (face in any case and
// colour alike) and appending one record for a new combination.
TEST_F(ColourRecordTest, WorkingCopySavedAndLoaded) {
  base::CCODUSER("00");
  ASSERT_TRUE(CARGACOLORES());
  UserLook look = CurrentUserLook();
  look.nClrDesktop = 111;
  look.nClrEna1 = 1;
  look.nClrEna2 = 2;
  look.nClrDisa1 = 3;
  look.nClrDisa2 = 4;
  look.nClrSay = 5;
  look.nFontTitulo = 1;
  look.nClrTitulo = 65280;  // Arial in green exists: font 3
  look.nFontLinea = 2;
  look.nClrLinea = 255;  // font 2 as it is
  look.nFontSTotal = 1;
  look.nClrSTotal = 16711680;  // Arial in blue is new: font 4
  look.nFontTotal = 1;
  look.nClrTotal = 16711680;  // the same combination again: font 4, no other record
  look.oUserFont = UserFont{"Tahoma", 0, -15, true, true};
  look.nLineStyle = 4;
  look.lColorBrw = true;
  look.nXClrLine = 7;
  look.nClrFHdr = 8;
  look.nClrBHdr = 9;
  look.nClrText = 10;
  look.nClrPane = 11;
  look.nClrTRow1 = 12;
  look.nClrPRow1 = 13;
  look.nClrTRow2 = 14;
  look.nClrPRow2 = 15;
  look.lAlterClr = false;
  look.nHLine = 9;
  look.nClrBackFocus = 16;
  look.nClrForeFocus = 17;
  look.lClassic = false;
  {
    Tables tables = OpenBoth();
    ASSERT_TRUE(SAVECOLORS(tables.colours, tables.fonts, look));
  }
  xb::Areas().CloseAll();
  EXPECT_EQ(Records("Fonts"), 4u);
  EXPECT_EQ(Field("Fonts", 4, "NFONT").AsNumber(), 4);
  EXPECT_EQ(xb::RTrim(Field("Fonts", 4, "CFACENAME").AsText()), "Arial");
  EXPECT_EQ(Field("Fonts", 4, "NCOLOR").AsNumber(), 16711680);
  EXPECT_EQ(Field("ColorW", 1, "TITULO").AsNumber(), 3);
  EXPECT_EQ(Field("ColorW", 1, "LINEA").AsNumber(), 2);
  EXPECT_EQ(Field("ColorW", 1, "STOTAL").AsNumber(), 4);
  EXPECT_EQ(Field("ColorW", 1, "TOTAL").AsNumber(), 4);

  ClearUserLook();
  ASSERT_TRUE(CARGACOLORES());
  UserLook expected = look;
  expected.nFontTitulo = 3;
  expected.nFontSTotal = 4;
  expected.nFontTotal = 4;
  expected.oUserFont = UserFont{"Tahoma", 0, -15, true, true};
  const UserLook& loaded = CurrentUserLook();
  EXPECT_EQ(loaded.nClrDesktop, expected.nClrDesktop);
  EXPECT_EQ(loaded.nClrSay, expected.nClrSay);
  EXPECT_EQ(loaded.nFontTitulo, expected.nFontTitulo);
  EXPECT_EQ(loaded.nClrTitulo, expected.nClrTitulo);
  EXPECT_EQ(loaded.nFontLinea, expected.nFontLinea);
  EXPECT_EQ(loaded.nClrLinea, expected.nClrLinea);
  EXPECT_EQ(loaded.nFontSTotal, expected.nFontSTotal);
  EXPECT_EQ(loaded.nClrSTotal, expected.nClrSTotal);
  EXPECT_EQ(loaded.nFontTotal, expected.nFontTotal);
  EXPECT_EQ(loaded.oUserFont, expected.oUserFont);
  EXPECT_EQ(loaded.nLineStyle, 4);
  EXPECT_EQ(loaded.lColorBrw, true);
  EXPECT_EQ(loaded.nXClrLine, 7u);
  EXPECT_EQ(loaded.nClrFHdr, 8u);
  EXPECT_EQ(loaded.nClrBHdr, 9u);
  EXPECT_EQ(loaded.nClrText, 10u);
  EXPECT_EQ(loaded.nClrPane, 11u);
  EXPECT_EQ(loaded.nClrTRow1, 12u);
  EXPECT_EQ(loaded.nClrPRow1, 13u);
  EXPECT_EQ(loaded.nClrTRow2, 14u);
  EXPECT_EQ(loaded.nClrPRow2, 15u);
  EXPECT_EQ(loaded.lAlterClr, false);
  EXPECT_EQ(loaded.nHLine, 9);
  EXPECT_EQ(loaded.nClrBackFocus, 16u);
  EXPECT_EQ(loaded.nClrForeFocus, 17u);
  EXPECT_EQ(loaded.lClassic, false);
}

// The font helpers: a colour by number (0 for none), the next number, the same font found by
// face in any case, colour, style and size, and an unknown number left as it is.
TEST_F(ColourRecordTest, FontHelpers) {
  Tables tables = OpenBoth();
  xb::WorkArea& fonts = tables.fonts;
  EXPECT_EQ(NGETCOLORFONT(fonts, 2), 255u);
  EXPECT_EQ(NGETCOLORFONT(fonts, 9), 0u);
  EXPECT_EQ(NextFontNumber(fonts), 4);
  EXPECT_EQ(FindSameFont(fonts, {0, "courier new", true, false, 0, 11, 255}), 2);
  EXPECT_EQ(FindSameFont(fonts, {0, "Courier New", false, false, 0, -11, 255}), std::nullopt);
  EXPECT_EQ(USETCOLORFONT(fonts, 9, 255), 9);
  EXPECT_EQ(USETCOLORFONT(fonts, 2, 255), 2);
  EXPECT_EQ(USETCOLORFONT(fonts, 3, 0), 1);
  const std::optional<int> added = AppendFont(fonts, {0, "Verdana", false, true, 0, -16, 42});
  EXPECT_EQ(added, 4);
  EXPECT_EQ(FindSameFont(fonts, {0, "VERDANA", false, true, 0, 16, 42}), 4);
}

// The point size of a logical height: .25 cut off, any other fraction raised by .25; the list
// font's title with it.
TEST_F(ColourRecordTest, PointSizeAndFontTitle) {
  FixedResolution resolution(96);
  const kit::ScopedOverride<kit::ScreenMetrics> scope(resolution);
  struct Row {
    int height;
    double size;
  };
  for (const Row& row : std::vector<Row>{
           {-13, 10}, {-11, 8}, {-16, 12}, {16, 12}, {-14, 10.75}, {-15, 11}, {0, 0}}) {
    EXPECT_EQ(NSIZE(row.height), row.size) << row.height;
  }
  resolution.pixels = 120;
  EXPECT_EQ(NSIZE(-20), 12);
  resolution.pixels = 96;
  EXPECT_EQ(CFONTTITLE({"Tahoma", 0, -13, true, true}), "Tahoma, 10\n\rNegrita Cursiva");
  EXPECT_EQ(CFONTTITLE({"Arial", 0, -14, false, true}), "Arial, 10.75\n\rCursiva");
  EXPECT_EQ(CFONTTITLE({"Arial", 0, -11, false, false}), "Arial, 8\n\r");
  OUSERFONT(UserFont{"Verdana", 0, -16, true, false});
  EXPECT_EQ(xb::Functions().Call("CFONTTITLE", {}).AsText(), "Verdana, 12\n\rNegrita ");
}

// A user's record deleted under its lock; one that is not there is not.
TEST_F(ColourRecordTest, DeleteUsersRecord) {
  Tables tables = OpenBoth();
  EXPECT_FALSE(DELCOLORES(tables.colours, "07"));
  EXPECT_TRUE(DELCOLORES(tables.colours, "00"));
  tables.colours.GoTo(1);
  EXPECT_TRUE(tables.colours.Deleted());
}

}  // namespace
}  // namespace users
