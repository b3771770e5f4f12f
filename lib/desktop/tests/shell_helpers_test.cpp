// The shell and registry helpers (extensions, names, the icon and program of a file type
// registered in the prefix's HKCR), the favourites' rounded button on a DIB canvas, and the age
// stamp under a fixed clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "desktop/boton.h"
#include "desktop/favourites_panel.h"
#include "desktop/shell_helpers.h"
#include "window/drawing.h"
#include "window/testing/dib_canvas.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace {

// The extension is what follows the last dot, trimmed: "copia.tar.gz" gives "gz", and the dot in
// the folder "a.b" plays no part. A name without a dot, or with nothing after it, gives an empty
// string.
TEST(ShellHelpersTest, ExtensionsNamesAndZeroBytes) {
  struct Case {
    const char* file;
    const char* ext;
  };
  const Case cases[] = {{"factura.pdf", "pdf"},    {"C:\\a.b\\copia.tar.gz", "gz"},
                        {"sin extension", ""},     {"punto.", ""},
                        {"espacios. doc ", "doc"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(desktop::CFILEEXTEX(c.file), c.ext);
  }
  EXPECT_EQ(desktop::CAPITALIZE("fACTURAS"), "Facturas");
  EXPECT_EQ(desktop::CAPITALIZE(""), "");
  // The length 4 must be given, since a plain C string would end at the first zero byte. Each zero
  // byte becomes a blank, so the length stays the same.
  EXPECT_EQ(desktop::REMOVE0(std::string("a\0b\0", 4)), "a b ");
}

// A private file type in the prefix's HKCR, removed at the end.
class ShellTypesTest : public ::testing::Test {
 protected:
  // Writes the unnamed default value of a key, which is where Windows keeps a file type's links.
  // RegCreateKeyA also creates missing parent keys, so the nested paths need no separate steps.
  static void SetDefault(const std::string& key, const std::string& value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, key.c_str(), &h), ERROR_SUCCESS) << key;
    // An empty value name addresses the default value. The size counts the terminating zero, as
    // REG_SZ data requires.
    RegSetValueExA(h, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(h);
  }
  // An extension names a type, and the type holds the icon and the open command. The three
  // extensions break that chain at different points: .wfavq is complete, .wfavr has no icon, and
  // .wfavs names no type at all.
  void SetUp() override {
    SetDefault(".wfavq", "WendricFavQ.Doc");
    SetDefault("WendricFavQ.Doc\\DefaultIcon", "C:\\Prog Q\\visor.exe,1");
    SetDefault("WendricFavQ.Doc\\shell\\open\\command", "\"C:\\Prog Q\\visor.exe\" \"%1\"");
    SetDefault(".wfavr", "WendricFavR.Doc");
    SetDefault("WendricFavR.Doc\\shell\\open\\command", "C:\\R\\abre.exe %1");
    SetDefault(".wfavs", "");
  }
  void TearDown() override {
    // The types have nested subkeys, so the whole tree has to go. A key that was never made only
    // returns an error, which is ignored.
    for (const char* key : {".wfavq", ".wfavr", ".wfavs", "WendricFavQ.Doc", "WendricFavR.Doc"}) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    }
  }
};

TEST_F(ShellTypesTest, IconAndProgramOfAFileType) {
  struct Case {
    const char* ext;
    const char* icon;
    const char* app;
  };
  // The extension works with or without its dot. The program is the command without its argument:
  // the quotes around a path with blanks stay, and the trailing %1 goes, quoted or not. A missing
  // link anywhere gives an empty string rather than an error.
  const Case cases[] = {{"wfavq", "C:\\Prog Q\\visor.exe,1", "\"C:\\Prog Q\\visor.exe\""},
                        {".wfavq", "C:\\Prog Q\\visor.exe,1", "\"C:\\Prog Q\\visor.exe\""},
                        {"wfavr", "", "C:\\R\\abre.exe"},
                        {"wfavs", "", ""},
                        {"wfavnone", "", ""},
                        {"", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    EXPECT_EQ(desktop::ICON4EXT(c.ext), c.icon);
    EXPECT_EQ(desktop::APP4EXT(c.ext), c.app);
  }
}

// The reference: the same gradient painted alone.
COLORREF GradientAt(COLORREF from, COLORREF to, const kit::TRect& rect, int x, int y) {
  window::testing::DibCanvas reference(60, 40);
  window::VERTICALGRADIENT(reference.hDC, rect, from, to);
  return reference.At(x, y);
}

TEST(BotonTest, PlainArrowAndPressedLooks) {
  struct Case {
    bool pressed, arrow;
    COLORREF upperFrom, upperTo, lowerFrom, lowerTo, outer, oneIn;
    bool innerFrame;
  };
  // Pressed wins over arrow: the last two rows expect the same look. The arrow changes only the
  // gradients of a button that is not pressed.
  const Case cases[] = {
      {false, false, 7697781, 5197647, 3026478, 5197647, 6052956, 0, true},
      {false, true, 14925214, 8417638, 4337181, 14517510, 6052956, 0, true},
      {true, false, 8421504, 3487029, 2171169, 5520436, 4861993, 11179669, false},
      {true, true, 8421504, 3487029, 2171169, 5520436, 4861993, 11179669, false},
  };
  // The rectangle is given as top, left, bottom, right, so it covers the canvas of 60 wide by 40
  // high, while At takes x before y.
  const kit::TRect rect{0, 0, 40, 60};
  // The two halves overlap, the upper ending at 21 and the lower starting at 20. The rows sampled
  // below, up to 19 and from 22, stay clear of that overlap and of the frame lines.
  const kit::TRect upper{2, 3, 21, 57}, lower{20, 3, 37, 57};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " arrow " << c.arrow);
    window::testing::DibCanvas canvas(60, 40);
    EXPECT_EQ(desktop::BOTON(canvas.hDC, rect, c.pressed, c.arrow), 0);
    EXPECT_EQ(canvas.At(30, 0), c.outer);
    EXPECT_EQ(canvas.At(30, 1), c.oneIn);
    if (c.innerFrame) {
      EXPECT_EQ(canvas.At(30, 2), 10329501u);
    } else {
      EXPECT_EQ(canvas.At(30, 2), RGB(255, 255, 255)) << "no inner frame";
    }
    for (int y : {4, 10, 19}) {
      EXPECT_EQ(canvas.At(30, y), GradientAt(c.upperFrom, c.upperTo, upper, 30, y)) << y;
    }
    for (int y : {22, 30, 35}) {
      EXPECT_EQ(canvas.At(30, y), GradientAt(c.lowerFrom, c.lowerTo, lower, 30, y)) << y;
    }
  }
}

xb::LocalTime FavClockAt(int y, int m, int d, int hh, int mm, int ss) {
  return {xb::MakeDate(y, m, d), hh, mm, ss, 0};
}

// The stamp is days since 1 January 2000 times 86400, plus the seconds of the day, plus the item
// count. For 15 December 2026 at 10:30:05 with 3 items that is 9845 days, 37805 seconds and 3.
TEST(FavouriteAgeStampTest, SecondsSinceTwoThousandPlusTheItemCount) {
  struct Case {
    xb::LocalTime at;
    int items;
    int64_t stamp;
  };
  const Case cases[] = {
      {FavClockAt(2000, 1, 1, 0, 0, 0), 0, 0},
      {FavClockAt(2000, 1, 2, 0, 0, 1), 0, 86401},
      {FavClockAt(2026, 12, 15, 10, 30, 5), 3, 9845LL * 86400 + 37805 + 3},
      {FavClockAt(2026, 12, 14, 23, 59, 59), 0, 9844LL * 86400 + 86399},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    // The fixed clock lasts for one pass of the loop, and the time is copied into it.
    xb::ScopedClock clock([at = c.at] { return at; });
    EXPECT_EQ(desktop::FavouriteAgeStamp(c.items), c.stamp);
  }
  // Late yesterday sorts before early today, and a stamp of the earlier form
  // (20261215 + seconds) is older than both.
  int64_t late = 0, early = 0;
  {
    // The inner blocks end one fixed clock before the next is installed.
    xb::ScopedClock clock([] { return FavClockAt(2026, 12, 14, 23, 59, 0); });
    late = desktop::FavouriteAgeStamp(0);
  }
  {
    xb::ScopedClock clock([] { return FavClockAt(2026, 12, 15, 0, 1, 0); });
    early = desktop::FavouriteAgeStamp(0);
  }
  // The two times are 120 seconds apart across midnight, and the stamps differ by just that: 9844
  // * 86400 + 86340 against 9845 * 86400 + 60.
  EXPECT_LT(late, early);
  // The largest value of the earlier form here is 20347614, far below a stamp of about 850
  // million, so old entries still sort as the oldest.
  EXPECT_LT(20261215 + 86399, late);
}

}  // namespace
