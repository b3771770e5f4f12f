// The tree each bag keeps for the changes of its tags: a write changes the keys of tags of two
// bags in turn, and the trees follow a bag's file when a reindex puts a compacted file in its
// place and a tag's root when the tag is made again.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"

namespace xb::table_test {
namespace {

class CdxChangeTreesTest : public TableTest {};

struct BagRow {
  std::string codigo;  // 4 characters: "K" and three digits
  std::string nombre;  // 10 characters: "N" and nine digits
};

// The records of a tag in key order, then by record number; one per key (the lowest) when
// unique; reversed when descending. The keys hold capital letters and digits only, whose order
// is the same by bytes and by the collation.
std::vector<uint32_t> ExpectedOrder(const std::vector<BagRow>& rows, const std::string& tag) {
  std::vector<std::pair<std::string, uint32_t>> keys;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BagRow& r = rows[i];
    const std::string key = tag == "CODIGO"   ? r.codigo
                            : tag == "NOMBRE" ? r.nombre
                                              : r.nombre + r.codigo;
    keys.emplace_back(key, static_cast<uint32_t>(i + 1));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<uint32_t> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (tag == "CODIGO" && i > 0 && keys[i].first == keys[i - 1].first) continue;
    out.push_back(keys[i].second);
  }
  if (tag == "NOMBRE") std::reverse(out.begin(), out.end());
  return out;
}

TEST_F(CdxChangeTreesTest, WritesKeepTheTagsOfTwoBagsThroughReindexAndTagsMadeAgain) {
  WorkArea& a = MakeClientes();
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO", {.unique = true}));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.descending = true}));
  ASSERT_TRUE(OrderCreate(a, "MIXTO", "NOMBRE+CODIGO", {.bag = "EXTRAS"}));
  const std::vector<std::string> tags = {"CODIGO", "NOMBRE", "MIXTO"};
  std::mt19937 rng(77);
  auto random_row = [&] {
    return BagRow{"K" + std::to_string(100 + rng() % 90),
                  "N" + std::to_string(100000000 + rng() % 400)};
  };
  auto put = [&](const BagRow& r) {
    ASSERT_TRUE(a.FieldPut(1, Value(r.codigo)));
    ASSERT_TRUE(a.FieldPut(2, Value(r.nombre)));
  };
  std::vector<BagRow> rows;
  for (int round = 0; round < 4; ++round) {
    // Enough keys for the trees to split their leaves, then replaces of records anywhere.
    for (int i = 0; i < 150; ++i) {
      ASSERT_TRUE(a.AppendBlank());
      rows.push_back(random_row());
      put(rows.back());
    }
    for (int i = 0; i < 60; ++i) {
      const uint32_t recno = 1 + rng() % static_cast<uint32_t>(rows.size());
      a.GoTo(recno);
      rows[recno - 1] = random_row();
      put(rows[recno - 1]);
    }
    ASSERT_TRUE(a.Flush());
    for (const std::string& tag : tags) {
      ASSERT_TRUE(OrderSetFocus(a, tag));
      ASSERT_EQ(OrderRecords(a), ExpectedOrder(rows, tag)) << "round " << round << " tag " << tag;
    }
    ASSERT_TRUE(OrderSetFocus(a, 0));
    // Each bag rebuilt into a new file that takes the old one's place.
    if (round == 0) {
      ASSERT_TRUE(OrderReindex(a, {}));
    }
    // A tag made again over another root, in the bag of the other tags.
    if (round == 1) {
      ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.descending = true}));
    }
    if (round == 2) {
      ASSERT_TRUE(OrderCreate(a, "MIXTO", "NOMBRE+CODIGO", {.bag = "EXTRAS"}));
    }
    ASSERT_TRUE(OrderSetFocus(a, 0));
  }
  EXPECT_TRUE(OrderDamaged(a).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
