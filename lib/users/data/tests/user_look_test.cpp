// The per-user look: the values of a program nobody logged in to, a loaded user's values, and
// the accessors' store-and-answer rule.
#include <gtest/gtest.h>

#include <functional>

#include "kit/font.h"
#include "users/user_look.h"

namespace {

using namespace users;

// Exercises the look values kept for the current user: accessors read them, accessors called with
// an argument store them, LoadUserLook fills them from a record and ClearUserLook empties them.
// Because that state is shared by the whole process, it is cleared before and after each test. An
// accessor whose value is not set answers a fallback or an empty result, and some answers depend
// on LCLASSIC as well.
class UserLookTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearUserLook(); }
  void TearDown() override { ClearUserLook(); }
};

TEST_F(UserLookTest, WithoutALoggedInUserEveryAccessorAnswersItsUnsetValue) {
  // Colours, styles and flags are widened to int64_t so one table can hold them; flags are read as
  // 1 or 0.
  struct Case {
    const char* name;
    std::function<int64_t()> read;
    int64_t unset;
  };
  const Case cases[] = {
      {"NCLRTITULO", [] { return NCLRTITULO(); }, 0},
      {"NCLRLINEA", [] { return NCLRLINEA(); }, 0},
      {"NCLRSTOTAL", [] { return NCLRSTOTAL(); }, 0},
      {"NCLRTOTAL", [] { return NCLRTOTAL(); }, 0},
      {"NLINESTYLE", [] { return NLINESTYLE(); }, 5},
      {"NXCLRLINE", [] { return NXCLRLINE(); }, 0},
      {"NCLRFHDR", [] { return NCLRFHDR(); }, 0},
      {"NCLRBHDR", [] { return NCLRBHDR(); }, 13292503},
      {"NCLRTEXT", [] { return NCLRTEXT(); }, 0},
      {"NCLRPANE", [] { return NCLRPANE(); }, 15396845},
      {"NCLRTROW1", [] { return NCLRTROW1(); }, 0},
      {"NCLRPROW1", [] { return NCLRPROW1(); }, 16777215},
      {"NCLRTROW2", [] { return NCLRTROW2(); }, 0},
      {"NCLRPROW2", [] { return NCLRPROW2(); }, 15396845},
      {"LALTERCLR", [] { return LALTERCLR() ? 1 : 0; }, 1},
      {"NHLINE", [] { return NHLINE(); }, 5},
      {"NCLRBACKFOCUS", [] { return NCLRBACKFOCUS(); }, 8750724},
      {"NCLRFOREFOCUS", [] { return NCLRFOREFOCUS(); }, 16777215},
      {"LCLASSIC", [] { return LCLASSIC() ? 1 : 0; }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.unset) << c.name;
  // For the optional answers, such as NCLRDESKTOP and NFONTTOTAL, false means that nothing is
  // stored, whereas a stored 0 would count as true.
  EXPECT_FALSE(NCLRDESKTOP());
  EXPECT_FALSE(NCLRENA1());
  EXPECT_FALSE(NCLRENA2());
  EXPECT_FALSE(NCLRDISA1());
  EXPECT_FALSE(NCLRDISA2());
  EXPECT_FALSE(NCLRSAY());
  EXPECT_FALSE(NFONTTITULO());
  EXPECT_FALSE(NFONTLINEA());
  EXPECT_FALSE(NFONTSTOTAL());
  EXPECT_FALSE(NFONTTOTAL());
  EXPECT_FALSE(OUSERFONT());
}

TEST_F(UserLookTest, ThePaneFollowsTheClassicLookUntilAUserSetsIt) {
  EXPECT_EQ(NCLRPANE(), 15396845u);
  // With no pane colour stored, the classic look changes the fallback from 15396845 to 12632256.
  // Once 0x123456 is stored, switching the classic look off no longer matters.
  EXPECT_TRUE(LCLASSIC(true));
  EXPECT_EQ(NCLRPANE(), 12632256u);
  EXPECT_EQ(NCLRPANE(0x123456), 0x123456u);
  EXPECT_EQ(NCLRPANE(), 0x123456u);
  EXPECT_FALSE(LCLASSIC(false));
  EXPECT_EQ(NCLRPANE(), 0x123456u);
}

TEST_F(UserLookTest, ALoadedUserIsReadAndLogoutBringsTheUnsetValuesBack) {
  UserLook look;
  look.nClrSay = 0x0000FF;
  // Zero is a real style here and must not be taken for unset, which would read back as 5.
  look.nLineStyle = 0;
  look.nClrBackFocus = 0x112233;
  look.lAlterClr = false;
  look.oUserFont = UserFont{"Tahoma", 0, -13, true, false};
  LoadUserLook(look);
  EXPECT_EQ(NCLRSAY(), 0x0000FFu);
  EXPECT_EQ(NLINESTYLE(), 0);
  EXPECT_EQ(NCLRBACKFOCUS(), 0x112233u);
  EXPECT_FALSE(LALTERCLR());
  EXPECT_EQ(OUSERFONT(), (UserFont{"Tahoma", 0, -13, true, false}));
  EXPECT_EQ(NCLRFOREFOCUS(), 16777215u);  // not in the record: still the unset value

  ClearUserLook();
  EXPECT_FALSE(NCLRSAY());
  EXPECT_EQ(NLINESTYLE(), 5);
  EXPECT_TRUE(LALTERCLR());
}

TEST_F(UserLookTest, AnAccessorCalledWithAValueStoresItAndAnswersTheNewValue) {
  EXPECT_EQ(NHLINE(12), 12);
  EXPECT_EQ(NHLINE(), 12);
  EXPECT_EQ(NCLRDESKTOP(0xC0C0C0), std::optional<Colour>(0xC0C0C0));
  EXPECT_EQ(NFONTTOTAL(3), std::optional<int>(3));
  // The accessor and CurrentUserLook see the same stored value.
  EXPECT_EQ(CurrentUserLook().nHLine, std::optional<int>(12));
}

TEST_F(UserLookTest, ColorBrwStoresItsFlagButAnswersTheClassicLook) {
  // The argument goes to StoredColorBrw and the answer comes from LCLASSIC, which is false after
  // SetUp. The second half turns both round: classic is on, false is stored, and the answer is
  // true.
  EXPECT_FALSE(LCOLORBRW(true));
  EXPECT_TRUE(StoredColorBrw());
  LCLASSIC(true);
  EXPECT_TRUE(LCOLORBRW(false));
  EXPECT_FALSE(StoredColorBrw());
}

// The font-making form: the font stored when given; a new font of the user's list font, width
// and height made positive only when both are negative; nothing without create or a font.
TEST_F(UserLookTest, UserFontMadeIntoAFont) {
  EXPECT_EQ(OUSERFONT(std::nullopt, true), nullptr) << "no list font yet";
  // The first font has both sizes negative, so -7 and -13 become 7 and 13. In the second the width
  // is 0, which is not negative, so -16 stays.
  const struct {
    UserFont font;
    int width, height;
  } cases[] = {
      {{"Tahoma", -7, -13, true, false}, 7, 13},
      {{"Arial", 0, -16, false, true}, 0, -16},
      {{"Verdana", 6, 14, false, false}, 6, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font.cFaceName);
    const auto made = OUSERFONT(c.font, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(OUSERFONT(), c.font) << "stored";
    const kit::FontSpec spec = kit::DescribeFont(made->hFont());
    EXPECT_EQ(spec.cFaceName, c.font.cFaceName);
    EXPECT_EQ(spec.nWidth, c.width);
    EXPECT_EQ(spec.nHeight, c.height);
    EXPECT_EQ(spec.lBold, c.font.lBold);
    EXPECT_EQ(spec.lItalic, c.font.lItalic);
  }
  // Null because create is false, yet the font is stored, and the call without a font below builds
  // Courier New from it.
  EXPECT_EQ(OUSERFONT(UserFont{"Courier New", 0, -12, false, false}, false), nullptr);
  EXPECT_EQ(OUSERFONT(), (UserFont{"Courier New", 0, -12, false, false}));
  const auto again = OUSERFONT(std::nullopt, true);
  ASSERT_TRUE(again);
  EXPECT_EQ(kit::DescribeFont(again->hFont()).cFaceName, "Courier New");
}

}  // namespace
