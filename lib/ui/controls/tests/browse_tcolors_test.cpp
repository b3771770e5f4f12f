// The colour scheme: colours by product from the base colour, the holder that starts empty, and
// the readers that treat an empty holder as a scheme not by product.
#include <gtest/gtest.h>

#include "controls/tcolors.h"
#include "window/colour_maths.h"

namespace {

using controls::TColors;

class ColourSchemeTest : public ::testing::Test {
 protected:
  ColourSchemeTest() { controls::ResetColorScheme(); }
  ~ColourSchemeTest() override { controls::ResetColorScheme(); }
};

TEST_F(ColourSchemeTest, ByProductEachColourIsAShareOfTheBaseOverWhite) {
  const auto scheme = TColors::New();
  EXPECT_TRUE(scheme->lPorProducto);
  EXPECT_EQ(scheme->nColorBase, RGB(0, 132, 105));
  const struct {
    COLORREF actual;
    int percent;
  } cases[] = {{scheme->nClrTPane1(), 52}, {scheme->nClrTPane2(), 93}, {scheme->nClrAccP1(), 14},
               {scheme->nClrAccP2(), 38},  {scheme->nClrGroup(), 19},  {scheme->nClrSep(), 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, window::COLORPORCIENTO(0xFFFFFF, RGB(0, 132, 105), c.percent)) << c.percent;
  }
  EXPECT_EQ(scheme->nClrSep(), RGB(0, 132, 105));  // the base itself
  EXPECT_EQ(scheme->nClrBorde(), scheme->nClrSep());
  EXPECT_EQ(scheme->nClrSplitter(), scheme->nClrGroup());
  EXPECT_EQ(scheme->nClrGrip2(), scheme->nClrTPane2());
}

TEST_F(ColourSchemeTest, TheHolderStartsEmptyAndActivateReplacesTheScheme) {
  EXPECT_EQ(controls::OCOLOR(), nullptr);
  EXPECT_FALSE(controls::SchemeByProduct());  // no scheme: not by product, nothing read
  const auto dark = controls::ACTIVATECOLOR(0x353535);
  EXPECT_EQ(controls::OCOLOR(), dark);
  EXPECT_TRUE(controls::SchemeByProduct());
  EXPECT_EQ(dark->nClrSep(), 0x353535u);
  const auto next = controls::ACTIVATECOLOR(6915072);
  EXPECT_NE(next, dark);  // replaced, not changed
  EXPECT_EQ(dark->nColorBase, 0x353535u);
  next->SetStyle(0);
  EXPECT_TRUE(controls::SchemeByProduct()) << "a style changes nothing";
  next->lPorProducto = false;
  EXPECT_FALSE(controls::SchemeByProduct());
  EXPECT_EQ(next->nClrAccP1(), 0xFFFFFFu);
}

}  // namespace
