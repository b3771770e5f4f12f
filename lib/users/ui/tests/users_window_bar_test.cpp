// The users window's bar: which buttons stand and which are enabled, by access and Config.dbf.
#include "users_ui/users_window_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace users_ui {
namespace {

TEST(UsersWindowBarTest, ButtonsStandAndAreEnabledByAccessAndConfig) {
  struct Case {
    bool full;
    bool config;
    std::vector<int> numbers;
    std::vector<int> enabled;
  };
  // Button 7 stands only with the config table and button 8 only with full access. Without full
  // access the others stay on the bar, but just 4, 6, 15 and 16 are enabled.
  const std::vector<Case> cases{
      {true,
       true,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16}},
      {true,
       false,
       {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 15, 16},
       {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 15, 16}},
      {false, true, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16}, {4, 6, 15, 16}},
      {false, false, {1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16}, {4, 6, 15, 16}},
  };
  for (const Case& c : cases) {
    // Names the failing case by its two flags, "10" being full access without config.
    SCOPED_TRACE(std::to_string(c.full) + std::to_string(c.config));
    std::vector<int> numbers, enabled;
    for (const UsersBarButton& b : UsersBarButtons(c.full, c.config)) {
      numbers.push_back(b.number);
      if (b.enabled) enabled.push_back(b.number);
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(enabled, c.enabled);
  }
  const std::vector<UsersBarButton> bar = UsersBarButtons(true, true);
  std::string hot;
  // Takes the letter after each '&', one per button in bar order, so this string also fixes the
  // order of the 14 buttons.
  for (const UsersBarButton& b : bar) hot += b.caption.substr(b.caption.find('&') + 1, 1);
  EXPECT_EQ(hot, "AMEZrLCopIdGFS");
  // Index 6 is button 7, as numbers 1 to 7 stand without a gap here.
  EXPECT_EQ(bar[6].tooltip, "(C)onfigurar");
  EXPECT_EQ(bar.back().tooltip, "(S)alir y cerrar ventana de usuarios");
}

}  // namespace
}  // namespace users_ui
