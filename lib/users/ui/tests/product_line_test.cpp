// The product name and line painted in the login dialog's control 200: both texts in the text
// colour, the line in the smaller font after the name on the same baseline.
#include <gtest/gtest.h>

#include "kit/testing/capture.h"
#include "users_ui/login.h"
#include "users_ui/tproduct_line.h"
#include "users_ui_test_support.h"
#include "window/tdialog.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

class ProductLineTest : public UsersScreenTest {};

// Columns of the control that hold a pixel of the colour, and the lowest such row.
struct Ink {
  int first_column = -1, last_column = -1, lowest_row = -1, pixels = 0;
};
Ink InkOf(const kit::testing::Pixels& pixels, COLORREF colour, int from_column = 0,
          int to_column = 1 << 30) {
  Ink ink;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = from_column; x < pixels.width && x < to_column; ++x) {
      if (pixels.At(x, y) != colour) continue;
      ++ink.pixels;
      if (ink.first_column < 0 || x < ink.first_column) ink.first_column = x;
      ink.last_column = std::max(ink.last_column, x);
      ink.lowest_row = std::max(ink.lowest_row, y);
    }
  }
  return ink;
}

TEST_F(ProductLineTest, NameThenLineOnOneBaseline) {
  constexpr COLORREF kColour = 6915072;
  auto dialog = window::TDialog::New({.cResName = 20041});
  auto shown =
      TProductLine::Redefine(dialog.get(), kLoginProduct, "WENDRIC", "Pro", -28, -20, kColour);
  kit::testing::Pixels pixels;
  int name_width = 0;
  Script script;
  script.WaitForDialog(" Identificación de usuario")
      .Do("read",
          [&] {
            HWND control = GetDlgItem(script.Target(), kLoginProduct);
            pixels = kit::testing::CaptureClient(control);
            HDC dc = GetDC(control);
            HGDIOBJ previous = SelectObject(dc, shown->oFontProducto);
            SIZE extent{};
            GetTextExtentPoint32A(dc, "WENDRIC ", 8, &extent);
            SelectObject(dc, previous);
            ReleaseDC(control, dc);
            name_width = extent.cx;
          })
      .Do("end", [&] { dialog->End(IDCANCEL); });
  script.Start();
  dialog->Activate({});
  ASSERT_TRUE(script.Finished());
  ASSERT_FALSE(pixels.empty());
  const Ink name = InkOf(pixels, kColour, 0, name_width);
  const Ink line = InkOf(pixels, kColour, name_width);
  EXPECT_GT(name.pixels, 50);
  EXPECT_GT(line.pixels, 10);
  EXPECT_GE(line.first_column, name_width - 2);
  // Capitals of both fonts stand on one baseline (no descenders in "WENDRIC" or "Pro").
  EXPECT_NEAR(line.lowest_row, name.lowest_row, 1);
}

}  // namespace
}  // namespace users_ui
