// Splitting texts into lists, counting separators, trimmed numbers and the caption hook.
#include "base/text_lists.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"

namespace base {
namespace {

using Pieces = std::vector<std::string>;

// Checks the list functions on literal texts, without tables or a fixture. ASPLIT trims its pieces
// and drops a blank rest, so a trailing comma adds nothing, while ASTR2ARRAY keeps blanks and
// turns that comma into a last empty piece. A text without the separator leaves ASPLIT untrimmed.
TEST(TextListTest, SplitTrimsPiecesAndStopsAtABlankRest) {
  struct Case {
    const char* text;
    const char* separator;
    Pieces pieces;
  };
  const Case cases[] = {
      {" a , b ,c", ",", {"a", "b", "c"}},
      {"a,b,", ",", {"a", "b"}},
      {",a", ",", {"", "a"}},
      {"a,b,   ", ",", {"a", "b"}},
      {"  sin separador  ", ",", {"  sin separador  "}},
      {"uno::dos", "::", {"uno", "dos"}},
      {"a,,b", ",", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ASPLIT(c.text, c.separator), c.pieces) << c.text;
}

TEST(TextListTest, ArrayKeepsEveryPieceUntrimmed) {
  EXPECT_EQ(ASTR2ARRAY("a,,b"), (Pieces{"a", "", "b"}));
  EXPECT_EQ(ASTR2ARRAY(" a ,b,"), (Pieces{" a ", "b", ""}));
  EXPECT_EQ(ASTR2ARRAY(""), (Pieces{""}));
  EXPECT_EQ(ASTR2ARRAY("a;b", ';'), (Pieces{"a", "b"}));
}

TEST(TextListTest, CountsNonOverlappingOccurrences) {
  // Counting goes on behind a match: aaaa holds aa at 0 and 2, and the one at 1 is not counted.
  EXPECT_EQ(STRCOUNT("aaaa", "aa"), 2);
  EXPECT_EQ(STRCOUNT("aaa", "aa"), 1);
  EXPECT_EQ(STRCOUNT("a,b,c", ","), 2);
  EXPECT_EQ(STRCOUNT("abc", ""), 0);
  EXPECT_EQ(STRCOUNT("", ","), 0);
}

TEST(TextListTest, TrimmedNumbersAndCaptions) {
  testing::EnsureBaseFunctions();
  EXPECT_EQ(STRTRIM(42), "42");
  // The value carries width 10 and two decimals, hence the final zero; the padding on the left is
  // trimmed.
  EXPECT_EQ(xb::Functions().Call("STRTRIM", {xb::Value::Number(3.5, 10, 2)}).AsText(), "3.50");
  EXPECT_EQ(TRADUCE("Cliente"), "Cliente");
  EXPECT_EQ(xb::Functions().Call("EVALTEXTOMENU", {"Menú"}).AsText(), "Menú");
}

}  // namespace
}  // namespace base
