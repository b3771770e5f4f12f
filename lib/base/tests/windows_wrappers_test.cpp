// The Windows wrappers.
#include "base/windows_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/testing/base_test.h"
#include "kit/screen_metrics.h"
#include "kit/testing/fixed_screen.h"

namespace base {
namespace {

class WindowsWrapperTest : public testing::BaseTest {};

TEST_F(WindowsWrapperTest, SystemSizeComesFromTheMetrics) {
  kit::testing::FixedScreenMetrics metrics({8, 16});
  metrics.Set(SM_CYCAPTION, 23).Set(SM_CXSCREEN, 1024);
  kit::ScopedOverride<kit::ScreenMetrics> installed(metrics);
  EXPECT_EQ(NSYSSIZE(SM_CYCAPTION), 23);
  EXPECT_EQ(xb::Functions().Call("NSYSSIZE", {xb::Value(double{SM_CXSCREEN})}).NumberOr(0), 1024);
}

TEST_F(WindowsWrapperTest, LocaleInformationIsWrittenInPlace) {
  char expected[8] = {};
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, expected, sizeof expected), 0);
  std::string separator = "  ";
  GETLOCALEINFO(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 2);
  ASSERT_EQ(separator.size(), 2u);
  EXPECT_EQ(separator[0], expected[0]);
  EXPECT_EQ(separator[1], '\0');  // the terminating zero fits in the second place
  // A size of 1 leaves room only for the zero; a text never grows.
  std::string tiny = "x";
  GETLOCALEINFO(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, tiny, 1);
  EXPECT_EQ(tiny.size(), 1u);
}

TEST_F(WindowsWrapperTest, PointsConvertBetweenDeviceAndLogicalCoordinates) {
  HDC screen = GetDC(nullptr);
  HDC hdc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(hdc, nullptr);
  SetMapMode(hdc, MM_TEXT);
  SetViewportOrgEx(hdc, 10, 20, nullptr);
  const auto dc = reinterpret_cast<intptr_t>(hdc);

  xb::Array point = {xb::Value(15.0), xb::Value(25.0)};
  EXPECT_TRUE(DPTOLP(dc, point));
  EXPECT_EQ(point[0].NumberOr(-1), 5);
  EXPECT_EQ(point[1].NumberOr(-1), 5);
  EXPECT_TRUE(LPTODP(dc, point));
  EXPECT_EQ(point[0].NumberOr(-1), 15);
  EXPECT_EQ(point[1].NumberOr(-1), 25);

  // By name the list given is changed in place.
  const xb::Value list = xb::Value::ArrayOf({xb::Value(0.0), xb::Value(0.0)});
  const xb::Value converted =
      xb::Functions().Call("LPTODP", {xb::Value(static_cast<double>(dc)), list});
  EXPECT_TRUE(converted.AsLogical());
  EXPECT_EQ((*list.AsArray())[0].NumberOr(-1), 10);
  EXPECT_EQ((*list.AsArray())[1].NumberOr(-1), 20);
  // A list without two elements is not converted.
  xb::Array short_point = {xb::Value(1.0)};
  EXPECT_FALSE(DPTOLP(dc, short_point));
  DeleteDC(hdc);
}

}  // namespace
}  // namespace base
