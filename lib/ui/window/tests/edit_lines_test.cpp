// Memo line arithmetic and the memo's context menu items, without a window.
#include <gtest/gtest.h>

#include "window/edit_lines.h"
#include "window/edit_menu.h"

namespace {

using window::EditCommand;

// A lone CR, a lone LF and a CRLF pair each end one line. A line end at the close of the text adds
// no empty line, an empty line between two others is kept, and an empty text has no lines at all.
TEST(EditLinesTest, LinesEndAtEveryKindOfLineEnd) {
  EXPECT_EQ(window::MemoLines("uno\r\ndos\r\n"), (std::vector<std::string>{"uno", "dos"}));
  EXPECT_EQ(window::MemoLines("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(window::MemoLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(window::MemoLines("").empty());
}

TEST(EditLinesTest, PrintPagesHoldSixtyLines) {
  EXPECT_EQ(window::PrintPages(130), (std::vector<size_t>{60, 60, 10}));
  // An exact multiple of sixty gives no empty last page.
  EXPECT_EQ(window::PrintPages(120), (std::vector<size_t>{60, 60}));
  // No lines still give one page, holding zero lines, rather than no pages.
  EXPECT_EQ(window::PrintPages(0), (std::vector<size_t>{0}));
}

// The enabled commands of the menu, in order.
std::vector<EditCommand> Enabled(const window::EditMenuState& state) {
  std::vector<EditCommand> enabled;
  for (const window::EditMenuItem& item : window::MemoMenuItems(state)) {
    // The second test keeps the dereference off items that have no command.
    if (item.lEnabled && item.nCommand) enabled.push_back(*item.nCommand);
  }
  return enabled;
}

TEST(EditLinesTest, MenuOfReadOnlyMemoOffersOnlyCopyAndSelectAll) {
  const auto items = window::MemoMenuItems({});
  // This must be an ASSERT: the checks below index up to 7. The eight entries include the
  // separators.
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0].cPrompt, "&Deshacer");
  EXPECT_TRUE(items[1].IsSeparator());
  EXPECT_EQ(items[5].cPrompt, "&Eliminar");
  EXPECT_EQ(items[7].cPrompt, "Seleccionar to&do");

  // Text waits on the clipboard, yet Paste is missing because the memo is not writable. Cut and
  // Del drop out for the same reason.
  EXPECT_EQ(Enabled({.lCanUndo = false,
                     .lHasSelection = true,
                     .lWritable = false,
                     .lClipboardHasText = true}),
            (std::vector<EditCommand>{EditCommand::Copy, EditCommand::SelectAll}));
  // Without a selection Cut, Copy and Del drop out, even in a writable memo.
  EXPECT_EQ(
      Enabled(
          {.lCanUndo = true, .lHasSelection = false, .lWritable = true, .lClipboardHasText = true}),
      (std::vector<EditCommand>{EditCommand::UnDo, EditCommand::Paste, EditCommand::SelectAll}));
  EXPECT_EQ(Enabled({.lCanUndo = false,
                     .lHasSelection = true,
                     .lWritable = true,
                     .lClipboardHasText = false}),
            (std::vector<EditCommand>{EditCommand::Cut, EditCommand::Copy, EditCommand::Del,
                                      EditCommand::SelectAll}));
}

}  // namespace
