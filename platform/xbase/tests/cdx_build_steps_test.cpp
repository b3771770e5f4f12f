// The steps of a tag build each checked against the plain way of doing it: a key made straight
// into a buffer is the key MakeKey makes and touches no byte past its length; the
// sorter, which holds character keys as their weights, gives back each key's own bytes in the
// tree's order, in memory and through spilled runs, whichever bytes of a word need a weight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "indexes/cdx_sort.h"
#include "xbase/cdx_tree.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "tables/record_keys.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

class CdxBuildStepsTable : public table_test::TableTest {};

TEST_F(CdxBuildStepsTable, AKeyMadeIntoABufferIsMakeKeysAndStaysInItsLength) {
  const std::string path = Path("PLAN.DBF");
  ASSERT_TRUE(DbfTable::Create(
      path, {{"CODIGO", 'C', 6, 0}, {"NOMBRE", 'C', 12, 0}, {"FECHA", 'D', 8, 0}}));
  ASSERT_TRUE(Areas().Use(path, true, {.alias = "PL", .shared = false}));
  WorkArea& a = Areas().Current();
  const struct {
    const char* codigo;
    const char* nombre;
    Date fecha;
  } rows[] = {{"A1", "ñandú", MakeDate(2024, 2, 29)},
              {"", "", Date()},
              {"ÑÑÑÑÑÑ", "Ángel Núñez", MakeDate(1999, 12, 31)}};
  for (const auto& row : rows) {
    ASSERT_TRUE(a.AppendBlank());
    ASSERT_TRUE(a.FieldPut(1, Value(row.codigo)));
    ASSERT_TRUE(a.FieldPut(2, Value(row.nombre)));
    ASSERT_TRUE(a.FieldPut(3, Value(row.fecha)));
  }
  ASSERT_TRUE(a.Commit());
  DbfTable& table = *a.table();
  std::vector<uint8_t> record(table.RecordLength());
  for (const char* text :
       {"CODIGO", "NOMBRE", "UPPER(NOMBRE)+CODIGO", "DTOS(FECHA)+CODIGO", "CODIGO+DTOS(FECHA)"}) {
    const std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of(text, table, Functions());
    ASSERT_TRUE(plan) << text;
    // Lengths that cut every part, the whole key and a padded one.
    for (size_t length = 1; length <= 30; ++length) {
      for (uint32_t r = 1; r <= table.RecordCount(); ++r) {
        SCOPED_TRACE(std::string(text) + " length " + std::to_string(length) + " record " +
                     std::to_string(r));
        ASSERT_TRUE(table.ReadRecord(r, record));
        std::string expected;
        plan->MakeKey(record, length, &expected);
        ASSERT_EQ(expected.size(), length);
        std::string buffer(length + 8, '\x7E');
        plan->MakeKeyInto(record, length, buffer.data());
        EXPECT_EQ(buffer.substr(0, length), expected);
        EXPECT_EQ(buffer.substr(length), std::string(8, '\x7E'));
      }
    }
  }
  a.Close();
}

// Keys of bytes the weights leave alone (digits, blanks) and of bytes they change, at every place
// of a word and in the bytes past the last whole word, added both ways, in memory and through
// runs: each pair comes back with its own key bytes, in the tree's order.
TEST(CdxBuildSteps, TheSorterGivesBackEachKeysOwnBytesInTheTreesOrder) {
  CdxMemoryPages pages;
  for (const size_t length : {3, 8, 9, 10, 17, 40}) {
    for (const size_t limit : {size_t{1} << 20, size_t{2048}}) {
      for (const bool accents : {false, true}) {
        SCOPED_TRACE(std::to_string(length) + (limit < 4096 ? " spilled" : "") +
                     (accents ? " accents" : " digits"));
        const CdxKeyOrder order{{length, ' '}, true};
        std::mt19937 rng(static_cast<uint32_t>(length));
        std::vector<std::pair<std::string, uint32_t>> pairs;
        for (uint32_t r = 1; r <= 3000; ++r) {
          std::string key(length, ' ');
          for (char& b : key) b = static_cast<char>('0' + rng() % 3);
          if (accents)
            key[rng() % length] =
                "a\xE1"
                "A\xC1\xD1z"[rng() % 6];
          if (rng() % 4 == 0) key.resize(rng() % length);  // padded by the sorter
          pairs.emplace_back(std::move(key), 1 + rng() % 5000);
        }
        CdxKeySorter sorter(order, limit);
        for (size_t i = 0; i < pairs.size(); ++i) {
          const std::string& key = pairs[i].first;
          if (i % 2 == 0) {
            ASSERT_TRUE(sorter.Add(key, pairs[i].second));
          } else {
            ASSERT_TRUE(sorter.AddMade(pairs[i].second, [&](char* out) {
              std::fill(out, out + length, ' ');
              std::copy(key.begin(), key.end(), out);
            }));
          }
        }
        ASSERT_TRUE(sorter.Finish());
        EXPECT_EQ(sorter.runs() > 1, limit < 4096);
        const CdxTree tree(pages, 0, order);
        for (auto& p : pairs) p.first.resize(length, ' ');
        std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
          const int k = tree.Compare(x.first, y.first);
          return k != 0 ? k < 0 : x.second < y.second;
        });
        std::string_view key;
        uint32_t recno = 0;
        size_t i = 0;
        while (sorter.Next(&key, &recno)) {
          ASSERT_LT(i, pairs.size());
          ASSERT_EQ(key, pairs[i].first) << i;
          ASSERT_EQ(recno, pairs[i].second) << i;
          ++i;
        }
        EXPECT_EQ(i, pairs.size());
        EXPECT_FALSE(sorter.failed());
      }
    }
  }
}

}  // namespace
}  // namespace xb
