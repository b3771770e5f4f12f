// GETTOKENS: plain pieces and tokens between "#", the piece before the first "#", unclosed
// tokens, and what gives an empty list.
#include "base/text_tokens.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(TextTokenTest, PiecesAndTokens) {
  struct Case {
    const char* text;
    std::vector<TextPiece> pieces;
  };
  const Case cases[] = {
      {"Hola #NOMBRE#, adiós",
       {{"Hola ", false}, {"", false}, {"NOMBRE", true}, {", adiós", false}}},
      {"#A##B#", {{"", false}, {"A", true}, {"", false}, {"B", true}}},
      {"#A#x", {{"", false}, {"A", true}, {"x", false}}},
      {"sin fichas", {{"sin fichas", false}}},
      {"abre #sin cerrar", {{"abre ", false}, {"", false}, {"sin cerrar", false}}},
      {"#", {{"", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTokens(c.text), c.pieces) << c.text;

  const xb::ArrayPtr stored = GETTOKENS(xb::Value("a#B#"));
  ASSERT_EQ(stored->size(), 3u);
  EXPECT_EQ((*(*stored)[2].AsArray())[0].AsText(), "B");
  EXPECT_TRUE((*(*stored)[2].AsArray())[1].AsLogical());
  EXPECT_TRUE(GETTOKENS(xb::Value("")).get()->empty());
  EXPECT_TRUE(GETTOKENS(xb::Value(5.0))->empty());
}

}  // namespace
}  // namespace base
