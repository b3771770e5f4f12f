// The login's small helpers: the drive of a path and of the current folder, the underlined copy
// of a font, a font's text metrics, and the names stored expressions call.
#include <gtest/gtest.h>

#include <cctype>
#include <span>

#include "base/process_state.h"
#include "kit/font.h"
#include "users_ui/login_helpers.h"
#include "users_ui/users_ui_functions.h"
#include "users_ui_test_support.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace users_ui {
namespace {

using testing::UsersScreenTest;

class LoginHelpersTest : public UsersScreenTest {};

TEST_F(LoginHelpersTest, DriveLetterOfAPath) {
  const struct {
    const char* path;
    const char* drive;
  } cases[] = {
      {"c:\\datos\\empresa", "C"}, {"D:\\", "D"}, {"z:", "Z"},   {"\\\\servidor\\datos", ""},
      {"datos\\c:", ""},           {"", ""},      {"1:\\x", ""}, {"é:\\x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DriveLetterOf(c.path), c.drive);
  }
}

// The current folder's drive, also by name; the product line number by name.
TEST_F(LoginHelpersTest, CurrentDriveAndProductLineByName) {
  const std::string previous = xb::CurrentFolder();
  ASSERT_TRUE(xb::SetCurrentFolder(folder_.Folder()));
  const std::string drive = QZCURDRIVE();
  ASSERT_TRUE(xb::SetCurrentFolder(previous));
  ASSERT_EQ(drive.size(), 1u);
  EXPECT_EQ(drive, DriveLetterOf(folder_.Folder()));
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(drive[0])));

  xb::FunctionRegistry registry;
  RegisterUsersUiFunctions(registry);
  EXPECT_EQ(registry.Call("QZCURDRIVE", std::span<const xb::Value>()).AsText(), QZCURDRIVE());
  EXPECT_EQ(registry.Call("NLINEAFROMDBF", std::span<const xb::Value>()).AsNumber(), 3);
}

// The underlined copy keeps face, height, weight and slant of the given font (the default dialog
// font when none is given) and the original stays as it was.
TEST_F(LoginHelpersTest, UnderlinedCopyOfAFont) {
  const auto original =
      kit::TFont::New({.cFaceName = "Arial", .nHeight = -20, .lBold = true, .lItalic = true});
  ASSERT_TRUE(original);
  const auto copy = OCREATEFONTUNDERLINE(original.get());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->hFont(), original->hFont());
  const kit::FontSpec made = kit::DescribeFont(copy->hFont());
  EXPECT_EQ(made.cFaceName, "Arial");
  EXPECT_EQ(made.nHeight, -20);
  EXPECT_TRUE(made.lBold);
  EXPECT_TRUE(made.lItalic);
  EXPECT_TRUE(made.lUnderline);
  EXPECT_FALSE(kit::DescribeFont(original->hFont()).lUnderline);

  const auto plain = OCREATEFONTUNDERLINE();
  ASSERT_TRUE(plain);
  const kit::FontSpec standard = kit::DescribeFont(plain->hFont());
  EXPECT_EQ(standard.cFaceName, base::CFONTNAME());
  EXPECT_EQ(standard.nHeight, base::NFONTHSIZE());
  EXPECT_TRUE(standard.lUnderline);
  EXPECT_FALSE(standard.lBold);
}

// The text height and descent of a font as the device context measures it; a larger font
// measures larger; the device context keeps its own font.
TEST_F(LoginHelpersTest, TextMetricsOfAFont) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  const auto small = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  const auto large = kit::TFont::New({.cFaceName = "Arial", .nHeight = -28});
  const HGDIOBJ own = GetCurrentObject(dc, OBJ_FONT);
  const auto [small_height, small_descent] = BASETEXT(dc, small->hFont());
  const auto [large_height, large_descent] = BASETEXT(dc, large->hFont());
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), own);

  SelectObject(dc, large->hFont());
  TEXTMETRICA expected{};
  GetTextMetricsA(dc, &expected);
  SelectObject(dc, own);
  DeleteDC(dc);
  EXPECT_EQ(large_height, expected.tmHeight);
  EXPECT_EQ(large_descent, expected.tmDescent);
  EXPECT_GE(small_height, 12);
  EXPECT_GT(small_descent, 0);
  EXPECT_LT(small_descent, small_height);
  EXPECT_GT(large_height, small_height);
  EXPECT_GT(large_descent, small_descent);
}

}  // namespace
}  // namespace users_ui
