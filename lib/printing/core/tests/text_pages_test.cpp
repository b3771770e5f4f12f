// The text-file printer's pages: where Say puts a text in a row, and the bytes each page leaves in
// the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "printing/hours_text.h"
#include "printing/text_pages.h"

namespace printing {
namespace {

// Binary mode keeps each "\r\n" as written; text mode on Windows would turn it into "\n" and the
// comparisons would fail.
std::string ReadTextPagesFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The running test's name is part of the path, so tests of this fixture do not overwrite each
// other's file. TearDown deletes it, by which time the TextPages objects, local to each test, have
// closed it.
struct TextPagesFile : ::testing::Test {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("text_pages_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
  void TearDown() override { std::filesystem::remove(path); }
};

struct SayCase {
  const char* what;
  std::string before;  // the row's text before
  int nRow;
  int nCol;
  std::string cText;
  int nWidth;
  std::string after;  // row 1's text after
};

// Rows count from 0 and columns from 1. A width of -1 stands for the text's own length, and row 64
// is the first one outside the default page.
TEST_F(TextPagesFile, SayPlacesPadsCutsAndKeepsTheTail) {
  const SayCase cases[] = {
      {"empty row, column 5", "", 0, 5, "ABC", -1, "    ABC"},
      {"column 0 writes as column 1", "", 0, 0, "ABC", -1, "ABC"},
      {"column 1", "", 0, 1, "ABC", -1, "ABC"},
      {"middle of ten digits keeps the tail", "0123456789", 0, 3, "AB", -1, "01AB456789"},
      {"padded to the width", "0123456789", 0, 2, "X", 4, "0X   56789"},
      {"cut to the width", "0123456789", 0, 2, "ABCDEF", 3, "0ABC456789"},
      {"past the end pads the gap", "012", 0, 7, "Z", -1, "012   Z"},
      {"over the end replaces the rest", "0123", 0, 3, "ABCD", -1, "01ABCD"},
      {"row outside the page ignored", "0123", 64, 1, "X", -1, "0123"},
      {"negative row ignored", "0123", -1, 1, "X", -1, "0123"},
      {"second row leaves the first alone", "0123", 1, 1, "X", -1, "0123"},
      {"code page 1252 bytes kept", "", 0, 2, "P\xE1gina", -1, " P\xE1gina"},
  };
  for (const SayCase& c : cases) {
    TextPages pages(path.string());
    pages.StartPage();
    pages.Say(0, 1, c.before);
    pages.Say(c.nRow, c.nCol, c.cText, c.nWidth);
    EXPECT_EQ(pages.Rows()[0], c.after) << c.what;
  }
}

TEST_F(TextPagesFile, PagesAreRowsWithCrLfAndNothingElse) {
  {
    // The inner block destroys the printer before the file is read back.
    TextPages pages(path.string());
    ASSERT_TRUE(pages.Ok());
    pages.StartPage();
    pages.EndPage();  // untouched: 64 empty lines
    pages.StartPage();
    pages.Say(0, 1, "uno");
    pages.Say(63, 3, "fin");
    pages.Say(64, 1, "fuera");
    pages.EndPage();
    pages.SetSize(120, 3);  // a new empty page of three rows
    pages.Say(1, 1, std::string(100, 'x'));
    pages.EndPage();
    // Three pages were written but two counted: SetSize blanks the rows without counting a page,
    // as StartPage does.
    EXPECT_EQ(pages.nPage, 2);
    pages.End();
  }
  std::string expected;
  for (int i = 0; i < 64; ++i) expected += "\r\n";
  expected += "uno\r\n";
  for (int i = 1; i < 63; ++i) expected += "\r\n";
  expected += "  fin\r\n";
  expected += "\r\n" + std::string(100, 'x') + "\r\n\r\n";
  EXPECT_EQ(ReadTextPagesFile(path), expected);
}

// With a width of 4, "abcd" just fits and gets no control text, while "abcde" is one too long and
// puts cPrnComp before its page. Each page ends in a form feed.
TEST_F(TextPagesFile, PrintedFileHasControlTextBeforeWidePagesAndFormFeeds) {
  {
    TextPages pages(path.string());
    pages.lPrint = true;
    // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
    // the \x escape.
    pages.cPrnComp =
        "\x1B"
        "C";
    pages.SetSize(4, 1);
    pages.Say(0, 1, "abcd");
    pages.EndPage();
    pages.StartPage();
    pages.Say(0, 1, "abcde");
    pages.EndPage();
    pages.End();
  }
  EXPECT_EQ(ReadTextPagesFile(path),
            "abcd\r\n\f\x1B"
            "Cabcde\r\n\f");
}

// The parent folder does not exist, so opening fails; EndPage and End must then return without
// touching the null file.
TEST(TextPagesCreate, AFileThatCannotBeCreatedWritesNothing) {
  TextPages pages((std::filesystem::temp_directory_path() / "no_such_folder" / "x.txt").string());
  EXPECT_FALSE(pages.Ok());
  pages.StartPage();
  pages.Say(0, 1, "x");
  pages.EndPage();
  pages.End();
}

struct HoursCase {
  double nMinutes;
  int nSize;
  std::string expected;
};

// The size is the room offered: "0 h,  0'" takes 8 characters, so 7 gives an empty text. Minutes
// fill two positions and fractions are dropped: 125.9 is 2 hours and 5 minutes.
TEST(TransHoras, MinutesAsHours) {
  const HoursCase cases[] = {
      {125, 10, "2 h,  5'"},
      {-90, 10, "- 1 h, 30'"},
      {0, 8, "0 h,  0'"},
      {0, 7, ""},
      {600, 3, ""},
      {59, 9, "0 h, 59'"},
      {-5, 12, "- 0 h,  5'"},
      {6000, 8, "100 h,  0'"},  // hours wider than their one position keep every digit
      {125.9, 10, "2 h,  5'"},
  };
  for (const HoursCase& c : cases) {
    EXPECT_EQ(TransHoras(c.nMinutes, c.nSize), c.expected) << c.nMinutes << " " << c.nSize;
  }
  EXPECT_EQ(TransHoras(std::string("125"), 10), "2 h,  5'");
  // Text that is not a number counts as 0 minutes.
  EXPECT_EQ(TransHoras(std::string("abc"), 10), "0 h,  0'");
}

}  // namespace
}  // namespace printing
