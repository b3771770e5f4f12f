// The writing side of a tag build: a leaf laid out an entry at a time, its room weighed for wider
// records than its own, is the page EncodeCdxNode writes for the same entries (page after page,
// the writer's room reused); the writer's note of entries in order agrees with the collation's
// comparison; the tree builder notes the pages of a tree in order only when every entry followed
// the one before it, and stops on a key of another length; and a run of records read at once is
// what reading them one by one gives, unwritten records of the window among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cdx_test_pages.h"
#include "dbf_table_test_support.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"

namespace xb {
namespace {

const CollationTable& Eswin() { return CollationTable::Of(Collation::Eswin); }

// Sorted keys by the "ESWIN" weights (the order a build gives them in).
std::vector<std::string> SortedKeys(size_t length, char fill, size_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) keys.push_back(cdx_test::RunKey(rng, length, fill));
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return Eswin().Compare(a, b) < 0;
  });
  return keys;
}

TEST(CdxLeafWriter, PagesWeighedForWiderRecordsAreThePagesOfTheirOwnEntries) {
  struct Case {
    size_t length;
    char fill;
    uint32_t room_recno;  // the records the room is weighed for
    uint32_t own_recno;   // the greatest record the pages hold
  };
  const Case cases[] = {
      {1, ' ', 9, 9},          {6, ' ', 1000000, 300}, {10, ' ', 1000000, 1000000},
      {8, '\0', 1u << 30, 70}, {40, ' ', 5000, 5000},  {240, ' ', 1u << 24, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const CdxKeyShape shape{c.length, c.fill};
    const std::vector<std::string> keys = SortedKeys(c.length, c.fill, 1500, 11);
    CdxLeafWriter writer(shape, c.room_recno, &Eswin());
    CdxFlatLeaf leaf;
    size_t pages = 0;
    auto check_page = [&] {
      CdxPage written;
      writer.Finish(kCdxLeafNode, 1024, 2048, written);
      CdxNode entries{kCdxLeafNode, 1024, 2048, {}};
      for (size_t e = 0; e < leaf.size(); ++e) {
        entries.entries.push_back({leaf.keys.substr(e * c.length, c.length), leaf.recnos[e]});
      }
      CdxPage expected;
      ASSERT_TRUE(EncodeCdxNode(entries, shape, expected));
      EXPECT_EQ(written, expected) << "page " << pages;
      CdxNode node;
      CdxFlatLeaf read;
      std::string fault;
      ASSERT_TRUE(DecodeCdxPage(written, shape, &node, &read, &fault)) << fault;
      EXPECT_EQ(read.keys, leaf.keys);
      EXPECT_EQ(read.recnos, leaf.recnos);
      leaf.Clear();
      ++pages;
    };
    for (size_t i = 0; i < keys.size(); ++i) {
      const uint32_t recno = 1 + static_cast<uint32_t>(i * 7919 % c.own_recno);
      if (!writer.Add(keys[i], recno)) {
        ASSERT_GT(writer.size(), 0u);
        check_page();
        ASSERT_TRUE(writer.Add(keys[i], recno));  // the first entry of the next page
      }
      leaf.keys += keys[i];
      leaf.recnos.push_back(recno);
      EXPECT_EQ(writer.LastKey(), keys[i]);
    }
    check_page();
    EXPECT_GT(pages, 2u);
    // A key of another length is refused, and nothing is added.
    EXPECT_FALSE(writer.Add(std::string(c.length + 1, 'A'), 1));
    EXPECT_EQ(writer.size(), 0u);
  }
}

TEST(CdxLeafWriter, NotesEntriesInOrderAsTheCollationComparesThem) {
  struct Case {
    const char* first;
    uint32_t first_recno;
    const char* second;
    uint32_t second_recno;
  };
  // Pairs differing in their first bytes, after shared ones, only in the fill at their end, or
  // not at all (the records decide); letters whose weights and bytes order differently.
  const Case cases[] = {
      {"ABCD", 1, "ABCE", 2},    {"ABCE", 1, "ABCD", 2},          {"AB  ", 1, "AB C", 2},
      {"AB C", 1, "AB  ", 2},    {"AB  ", 4, "AB  ", 5},          {"AB  ", 5, "AB  ", 4},
      {"a   ", 1, "B   ", 2},    {"B   ", 1, "a   ", 2},          {"\xC1   ", 1, "B   ", 2},
      {"Z   ", 1, "\xC1   ", 2}, {"\xD1\x41  ", 1, "N\x41  ", 2}, {"ABCDEFGH", 1, "ABCDEFGI", 0}};
  for (const Case& c : cases) {
    const std::string first = c.first;
    const std::string second = c.second;
    SCOPED_TRACE(first + " / " + second);
    CdxLeafWriter writer(CdxKeyShape{first.size(), ' '}, 100, &Eswin());
    ASSERT_TRUE(writer.Add(first, c.first_recno));
    ASSERT_TRUE(writer.Add(second, c.second_recno));
    const int by_weights = Eswin().Compare(second, first);
    const bool follows = by_weights != 0 ? by_weights > 0 : c.second_recno > c.first_recno;
    EXPECT_EQ(writer.in_order(), follows);
  }
}

// Memory pages that remember which pages were noted in order.
class NotedPages : public CdxMemoryPages {
 public:
  void NoteInOrder(uint32_t offset, const CdxKeyOrder&) override { noted.push_back(offset); }
  std::vector<uint32_t> noted;
};

TEST(CdxTreeBuilder, NotesATreeInOrderOnlyWhenEveryEntryFollowedAndStopsOnAKeyOfAnotherLength) {
  const CdxKeyOrder order{{12, ' '}, true};
  const std::vector<std::string> keys = SortedKeys(12, ' ', 6000, 5);
  struct Case {
    size_t swapped;  // entries i and i + 1 given the other way round (keys.size(): none)
    bool in_order;
  };
  // Keys alike are not out of order when swapped: their records are.
  const Case cases[] = {{keys.size(), true}, {3001, false}, {0, false}, {keys.size() - 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swapped);
    std::vector<uint32_t> recnos(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) recnos[i] = static_cast<uint32_t>(i + 1);
    std::vector<std::string> given = keys;
    if (c.swapped < keys.size()) {
      std::swap(given[c.swapped], given[c.swapped + 1]);
      std::swap(recnos[c.swapped], recnos[c.swapped + 1]);
    }
    NotedPages pages;
    CdxTreeBuilder builder(pages, order, static_cast<uint32_t>(keys.size()));
    for (size_t i = 0; i < given.size(); ++i) ASSERT_TRUE(builder.Add(given[i], recnos[i]));
    const uint32_t root = builder.Finish();
    ASSERT_NE(root, 0u) << builder.fault();
    const size_t page_count = (pages.bytes().size() - kCdxHeaderSize) / kCdxPageSize;
    EXPECT_GT(page_count, 2u);
    EXPECT_EQ(pages.noted.size(), c.in_order ? page_count : 0u);
    if (!c.in_order) continue;  // a walk stops at the first entry out of order
    CdxTree tree(pages, root, order);
    size_t n = 0;
    for (bool ok = tree.First(); ok; ok = tree.Next(), ++n) {
      ASSERT_LT(n, given.size());
      EXPECT_EQ(tree.CurrentKey(), given[n]);
      EXPECT_EQ(tree.CurrentRecno(), recnos[n]);
    }
    EXPECT_EQ(n, given.size());
    EXPECT_TRUE(tree.fault().empty()) << tree.fault();
  }
  NotedPages pages;
  CdxTreeBuilder builder(pages, order, 10);
  ASSERT_TRUE(builder.Add(keys[0], 1));
  EXPECT_FALSE(builder.Add("SHORT", 2));
  EXPECT_FALSE(builder.Add(keys[1], 3));
  EXPECT_EQ(builder.Finish(), 0u);
  EXPECT_EQ(builder.fault(), "a page could not be written");
}

class DbfRecordRuns : public table_test::TableTest {};

TEST_F(DbfRecordRuns, ARunReadAtOnceIsTheRecordsReadOneByOne) {
  const std::string path = Path("RUNS.DBF");
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 10, 0}, {"NOMBRE", 'C', 17, 0}}));
  struct Case {
    bool shared;
    bool read_only;
  };
  const Case cases[] = {{false, false}, {true, false}, {true, true}};
  uint32_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shared ? (c.read_only ? "shared, read-only" : "shared") : "exclusive");
    std::unique_ptr<DbfTable> table =
        DbfTable::Open(path, {.shared = c.shared, .read_only = c.read_only});
    ASSERT_NE(table, nullptr);
    const size_t length = table->RecordLength();
    std::vector<uint8_t> record(length);
    if (!c.read_only) {
      // Records appended and one changed: with the table open exclusively, the last of them are
      // still in its window, not in the file.
      for (int i = 0; i < 700; ++i) {
        table->BlankRecord(record);
        const std::string text = std::to_string(count * 31 + 7) + "-" + std::to_string(i);
        std::copy(text.begin(), text.end(), record.begin() + 1);
        ASSERT_EQ(table->AppendRecord(record), ++count);
      }
      ASSERT_TRUE(table->ReadRecord(count / 2, record));
      record[3] = 'X';
      ASSERT_TRUE(table->WriteRecord(count / 2, record));
    }
    ASSERT_EQ(table->RecordCount(), count);
    for (const uint32_t first : {1u, 2u, count / 2, count - 40}) {
      const uint32_t n = count - first + 1;
      std::vector<uint8_t> run(n * length);
      ASSERT_TRUE(table->ReadRecords(first, n, run));
      for (uint32_t i = 0; i < n; ++i) {
        ASSERT_TRUE(table->ReadRecord(first + i, record));
        ASSERT_TRUE(std::equal(record.begin(), record.end(), run.begin() + i * length))
            << "record " << first + i;
      }
    }
    EXPECT_TRUE(TakeErrors().empty());
    // None, past the end, from record 0, into too little room.
    std::vector<uint8_t> run(2 * length);
    EXPECT_TRUE(table->ReadRecords(5, 0, run));
    EXPECT_FALSE(table->ReadRecords(count, 2, run));
    EXPECT_FALSE(table->ReadRecords(0, 1, run));
    EXPECT_FALSE(table->ReadRecords(1, 3, run));
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>(3, GenCode::Read));
    ASSERT_TRUE(table->Close());
  }
}

}  // namespace
}  // namespace xb
