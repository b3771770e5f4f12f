// The spools' list texts and the request ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/request_ids.h"
#include "services/spool_lists.h"

namespace services {
namespace {

using Items = std::vector<std::string>;

// Covers quoting, the split of a lone item, trimming, and a separator longer than one character.
TEST(SpoolLists, Array2StringJoinsQuotesAndPads) {
  const struct {
    Items items;
    size_t width;
    std::string sep, joined;
  } cases[] = {
      {{"a b", "c"}, 512, ";", "\"a b\";c"},
      {{"uno@x.es,dos@y.es"}, 512, ";", "uno@x.es;dos@y.es"},
      {{" uno@x.es , dos@y.es "}, 512, ";", "uno@x.es;dos@y.es"},
      {{"  pepe@x.es  "}, 40, ";", "pepe@x.es"},
      {{"a,b", "c"}, 20, ";", "a,b;c"},  // only a lone item is split
      {{"a", "b"}, 10, ", ", "a, b"},
  };
  for (const auto& c : cases) {
    const std::string text = ARRAY2STRING(c.items, c.width, c.sep);
    ASSERT_EQ(text.size(), c.width) << c.joined;
    // The subtraction is unsigned, so each row's joined text must be no longer than its width.
    EXPECT_EQ(text, c.joined + std::string(c.width - c.joined.size(), ' '));
    EXPECT_EQ(JoinedItems(c.items, c.sep), c.joined);
  }
  // No items give no padding either.
  EXPECT_EQ(ARRAY2STRING({}), "");
  EXPECT_EQ(ARRAY2STRING({"abcdef", "ghij"}, 5), "abcde");  // cut to the width
}

// "a;;c" loses its "c", while "a;b;" loses nothing. An empty separator means a blank.
TEST(SpoolLists, String2ArrayStopsAtTheFirstEmptyToken) {
  const struct {
    std::string text, sep;
    Items tokens;
  } cases[] = {
      {"a;b;c", ";", {"a", "b", "c"}}, {"a;;c", ";", {"a"}},
      {"a;b;", ";", {"a", "b"}},       {"", ";", {}},
      {"uno dos", "", {"uno", "dos"}}, {"x<>y", "<>", {"x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(STRING2ARRAY(c.text, c.sep), c.tokens) << c.text;
}

TEST(SpoolLists, Array2XmlGroupsFilesByFolderInFirstAppearanceOrder) {
  EXPECT_EQ(ARRAY2XML({}), "");
  // The third file returns to the first folder and joins its group, with its outer blanks gone.
  EXPECT_EQ(ARRAY2XML({"C:\\A\\uno.pdf", "D:\\B\\dos.pdf", " C:\\A\\tres.pdf "}),
            "<DIR C:\\A\\>uno.pdf;tres.pdf</DIR><DIR D:\\B\\>dos.pdf</DIR>");
  EXPECT_EQ(ARRAY2XML({"C:\\A\\uno.pdf,C:\\A\\dos.pdf"}), "<DIR C:\\A\\>uno.pdf;dos.pdf</DIR>");
}

TEST(RequestIds, TheTickCountUnlessItHasNotMovedPastTheLastId) {
  // One object serves all steps, so their order matters: each id depends on the one before.
  RequestIds ids;
  const struct {
    uint32_t ticks;
    int32_t id;
  } steps[] = {
      {1000, 1000}, {1000, 1001}, {1000, 1002},
      {1001, 1003}, {1010, 1010}, {900, 1011},  // a counter read back in time still gives a new id
  };
  // After 1002 a tick of 1001 is behind, giving 1003; 1010 is ahead and is taken itself.
  for (const auto& s : steps) EXPECT_EQ(ids.Next(s.ticks), s.id) << s.ticks;

  // Ids are the ticks read as signed: 0xFFFFFFFE is -2. The tick 0xFFFFFFFF equals the last id,
  // -1, so the next is 0.
  RequestIds wrapping;  // across the counter's wrap
  const struct {
    uint32_t ticks;
    int32_t id;
  } wrap[] = {{0xFFFFFFFEu, -2}, {0xFFFFFFFEu, -1}, {0xFFFFFFFFu, 0}, {3, 3}};
  for (const auto& s : wrap) EXPECT_EQ(wrapping.Next(s.ticks), s.id) << s.ticks;
}

}  // namespace
}  // namespace services
