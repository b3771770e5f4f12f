// The CDX page codecs byte by byte (key encodings, tag header, compact leaf, interior node), and
// the B-tree over pages in memory against a sorted model (inserts, erases, bottom-up builds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cdx_test_pages.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "indexes/cdx_sort.h"
#include "xbase/cdx_tree.h"
#include "xbase/collation.h"

namespace xb {
namespace {

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(CdxKeyEncoding, NumbersAsOrderPreservingDoubles) {
  const std::pair<double, const char*> cases[] = {
      {-19.5, "3FCC7FFFFFFFFFFF"}, {-9, "3FDDFFFFFFFFFFFF"},   {1.5, "BFF8000000000000"},
      {12, "C028000000000000"},    {22.5, "C036800000000000"}, {33, "C040800000000000"},
      {0, "8000000000000000"},     {-0.0, "8000000000000000"}};
  for (const auto& [number, hex] : cases) {
    EXPECT_EQ(Hex(CdxNumberKey(number)), hex) << number;
    EXPECT_EQ(CdxNumberFromKey(CdxNumberKey(number)), number);
  }
  // Byte order is numeric order.
  const double ordered[] = {-1e300, -33.25, -1, -0.001, 0, 0.001, 1, 2.5, 1e300};
  for (size_t i = 1; i < std::size(ordered); ++i) {
    EXPECT_LT(CdxNumberKey(ordered[i - 1]), CdxNumberKey(ordered[i])) << ordered[i];
  }
  // Dates: the day number; the empty date keys as 0, before every date.
  EXPECT_EQ(CdxDateKey(Date()), CdxNumberKey(0));
  EXPECT_EQ(CdxDateKey(Date::FromDayNumber(2451545)), CdxNumberKey(2451545));
  EXPECT_LT(CdxDateKey(Date()), CdxDateKey(Date::FromDayNumber(1)));
  EXPECT_LT(CdxLogicalKey(false), CdxLogicalKey(true));
}

uint16_t Le16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

TEST(CdxTagHeaderCodec, LayoutOfATagWithAndWithoutFor) {
  CdxTagHeader h;
  h.root = 0x1400;
  h.counter = 7;
  h.key_length = 40;
  h.descending = true;
  h.options |= kCdxUnique;
  h.key_text = "UPPER(NOMBRE)";
  h.for_text = ".NOT. DELETED()";
  std::array<uint8_t, kCdxHeaderSize> b;
  ASSERT_TRUE(EncodeCdxTagHeader(h, b));
  EXPECT_EQ(b[0], 0x00);
  EXPECT_EQ(b[1], 0x14);
  EXPECT_EQ(b[8], 7);
  EXPECT_EQ(Le16At(&b[12]), 40);
  EXPECT_EQ(b[14], 0x69);  // compact + compound + FOR + unique
  EXPECT_EQ(b[15], 1);
  EXPECT_EQ(Le16At(&b[502]), 1);
  EXPECT_EQ(Le16At(&b[504]), 14);  // FOR text after the key text and its zero
  EXPECT_EQ(Le16At(&b[506]), 16);
  EXPECT_EQ(Le16At(&b[508]), 0);
  EXPECT_EQ(Le16At(&b[510]), 14);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[512])), "UPPER(NOMBRE)");
  EXPECT_EQ(b[512 + 13], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[512 + 14])), ".NOT. DELETED()");
  CdxTagHeader back;
  std::string fault;
  ASSERT_TRUE(DecodeCdxTagHeader(b, &back, &fault)) << fault;
  EXPECT_EQ(back.root, 0x1400u);
  EXPECT_EQ(back.key_length, 40);
  EXPECT_TRUE(back.descending);
  EXPECT_EQ(back.key_text, "UPPER(NOMBRE)");
  EXPECT_EQ(back.for_text, ".NOT. DELETED()");

  h.for_text.clear();
  h.options = kCdxCompact | kCdxCompound;
  h.descending = false;
  ASSERT_TRUE(EncodeCdxTagHeader(h, b));
  EXPECT_EQ(b[14], 0x60);
  EXPECT_EQ(Le16At(&b[502]), 0);
  EXPECT_EQ(Le16At(&b[506]), 1);
  ASSERT_TRUE(DecodeCdxTagHeader(b, &back, &fault));
  EXPECT_EQ(back.for_text, "");

  // Texts that do not fit the pool, and headers out of range.
  h.key_text = std::string(600, 'X');
  EXPECT_FALSE(EncodeCdxTagHeader(h, b));
  b.fill(0);
  EXPECT_FALSE(DecodeCdxTagHeader(b, &back, &fault));
}

TEST(CdxNodeCodec, CompactLeafBytes) {
  CdxNode node;
  node.entries = {{"ABC       ", 1, 0}, {"ABD       ", 2, 0}, {"B         ", 3, 0}};
  CdxPage page;
  ASSERT_TRUE(EncodeCdxNode(node, {10, ' '}, page));
  // Header: root+leaf, 3 keys, no siblings.
  EXPECT_EQ(Le16At(&page[0]), 3);
  EXPECT_EQ(Le16At(&page[2]), 3);
  EXPECT_EQ(Hex({reinterpret_cast<const char*>(&page[4]), 8}), "FFFFFFFFFFFFFFFF");
  // Free bytes: 512 - 24 - 3 entries of 2 bytes - 5 key bytes.
  EXPECT_EQ(Le16At(&page[12]), 477);
  // Masks and widths: record 8 bits, duplicate and trailing counts 4 bits each, 2 bytes.
  EXPECT_EQ(Hex({reinterpret_cast<const char*>(&page[14]), 10}), "FF0000000F0F08040402");
  // Entries: record in the low bits, then duplicates, then trailing blanks.
  EXPECT_EQ(Hex({reinterpret_cast<const char*>(&page[24]), 6}), "017002720390");
  // Key bytes from the end backwards: "ABC", then "D", then "B".
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&page[507]), 5), "BDABC");

  CdxNode back;
  std::string fault;
  ASSERT_TRUE(DecodeCdxNode(page, {10, ' '}, &back, &fault)) << fault;
  ASSERT_EQ(back.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.entries[i].key, node.entries[i].key);
    EXPECT_EQ(back.entries[i].recno, node.entries[i].recno);
  }
}

// The compression counts (bytes shared with the previous key, trailing fill bytes), taken eight
// bytes at a time, against a count byte by byte: differences at every place of a word and across
// word edges, keys of every length up to 240, fills of blank and zero, keys made only of fill.
TEST(CdxNodeCodec, CompressionCountsAgreeWithAByteByByteCount) {
  auto by_bytes = [](std::string_view key, std::string_view previous, char fill) {
    CdxCompression c;
    while (c.trailing < key.size() && key[key.size() - 1 - c.trailing] == fill) ++c.trailing;
    const size_t limit = std::min(previous.size(), key.size() - c.trailing);
    while (c.duplicate < limit && key[c.duplicate] == previous[c.duplicate]) ++c.duplicate;
    return c;
  };
  std::mt19937 rng(20);
  for (const char fill : {' ', '\0'}) {
    for (size_t length = 1; length <= kCdxMaxKeyLength; length += (length < 40 ? 1 : 23)) {
      for (int round = 0; round < 60; ++round) {
        std::string previous(length, fill);
        for (char& c : previous) c = rng() % 4 == 0 ? fill : static_cast<char>('a' + rng() % 3);
        std::string key = previous;
        // Change one byte (or none), then fill an end of some length.
        if (rng() % 5 != 0) key[rng() % length] = static_cast<char>('a' + rng() % 4);
        const size_t filled = rng() % 3 == 0 ? 0 : rng() % (length + 1);
        std::fill(key.end() - static_cast<std::ptrdiff_t>(filled), key.end(), fill);
        const std::string_view before = round % 7 == 0 ? std::string_view() : previous;
        const CdxCompression expected = by_bytes(key, before, fill);
        const CdxCompression got = CdxCompress(key, before, fill);
        ASSERT_EQ(got.duplicate, expected.duplicate) << length << " " << key << "|" << previous;
        ASSERT_EQ(got.trailing, expected.trailing) << length << " " << key;
      }
    }
  }
}

TEST(CdxNodeCodec, ReaderTakesWidthsFromThePage) {
  // A leaf another engine might write: 3 bytes per entry, record 16 bits, counts 4 bits each,
  // numeric keys with zero fill.
  CdxPage page{};
  page[0] = 2;  // leaf
  page[2] = 2;
  std::memset(&page[4], 0xFF, 8);
  page[14] = 0xFF;
  page[15] = 0xFF;
  page[18] = 0x0F;
  page[19] = 0x0F;
  page[20] = 16;
  page[21] = 4;
  page[22] = 4;
  page[23] = 3;
  const std::string k1 = CdxNumberKey(12);    // C028 then six zeros
  const std::string k2 = CdxNumberKey(22.5);  // C036 8 then five zeros
  // Entry 1: record 300, no duplicates, 6 trailing zeros; entry 2: record 7, 1 duplicate, 5
  // trailing.
  const uint32_t e1 = 300 | (0 << 16) | (6 << 20);
  const uint32_t e2 = 7 | (1 << 16) | (5 << 20);
  for (int i = 0; i < 3; ++i) {
    page[24 + i] = static_cast<uint8_t>(e1 >> (8 * i));
    page[27 + i] = static_cast<uint8_t>(e2 >> (8 * i));
  }
  std::memcpy(&page[510], k1.data(), 2);
  std::memcpy(&page[508], k2.data() + 1, 2);
  CdxNode node;
  std::string fault;
  ASSERT_TRUE(DecodeCdxNode(page, {8, '\0'}, &node, &fault)) << fault;
  ASSERT_EQ(node.entries.size(), 2u);
  EXPECT_EQ(node.entries[0].key, k1);
  EXPECT_EQ(node.entries[0].recno, 300u);
  EXPECT_EQ(node.entries[1].key, k2);
  EXPECT_EQ(node.entries[1].recno, 7u);
  EXPECT_TRUE(node.leaf());
  EXPECT_EQ(node.attributes & kCdxRootNode, 0);
}

TEST(CdxNodeCodec, InteriorBytesAndDamagedPages) {
  CdxNode node;
  node.attributes = kCdxRootNode;
  node.entries = {{"AB", 0x01020304, 0x00000600}, {"ZZ", 5, 0x00000800}};
  CdxPage page;
  ASSERT_TRUE(EncodeCdxNode(node, {2, ' '}, page));
  EXPECT_EQ(Hex({reinterpret_cast<const char*>(&page[0]), 4}), "01000200");
  EXPECT_EQ(Hex({reinterpret_cast<const char*>(&page[12]), 20}),
            "414201020304000006005A5A0000000500000800");
  CdxNode back;
  std::string fault;
  ASSERT_TRUE(DecodeCdxNode(page, {2, ' '}, &back, &fault));
  EXPECT_EQ(back.entries[1].child, 0x800u);
  EXPECT_EQ(back.entries[0].recno, 0x01020304u);

  struct Damage {
    size_t at;
    uint8_t value;
  };
  CdxNode leaf;
  leaf.entries = {{"ABC       ", 1, 0}};
  CdxPage good;
  ASSERT_TRUE(EncodeCdxNode(leaf, {10, ' '}, good));
  for (Damage d : {Damage{2, 250}, Damage{20, 40}, Damage{23, 9}, Damage{25, 0xFF}, Damage{0, 7}}) {
    CdxPage bad = good;
    bad[d.at] = d.value;
    EXPECT_FALSE(DecodeCdxNode(bad, {10, ' '}, &back, &fault)) << d.at;
  }
  // A leaf of keys that cannot fit is refused by the writer.
  leaf.entries.assign(3, {std::string(240, 'x'), 1, 0});
  leaf.entries[1].key[0] = 'a';
  leaf.entries[2].key[0] = 'b';
  EXPECT_FALSE(EncodeCdxNode(leaf, {240, ' '}, page));
}

// The flat reader of the cursor gives a leaf's entries exactly as the node reader does (keys
// with leading bytes shared, trailing fill dropped, long keys, an empty leaf), puts an interior
// page's entries in the node, and refuses every damaged page the node reader refuses.
TEST(CdxNodeCodec, FlatReaderAgreesWithTheNodeReader) {
  std::mt19937 rng(3);
  struct Case {
    const char* what;
    CdxKeyShape shape;
    CdxNode node;
  };
  std::vector<Case> cases;
  for (const size_t length : {size_t{1}, size_t{10}, size_t{40}, size_t{240}}) {
    CdxNode leaf;
    std::string key(length, 'A');
    for (uint32_t r = 1; r < 200; ++r) {
      // Runs of keys that share a prefix, some with trailing blanks.
      key[std::min<size_t>(length - 1, rng() % 6)] = static_cast<char>('A' + rng() % 26);
      std::string stored = key;
      if (r % 3 == 0)
        std::fill(stored.begin() + static_cast<std::ptrdiff_t>(length / 2), stored.end(), ' ');
      leaf.entries.push_back({stored, r * 977u % 100000u, 0});
      CdxPage page;
      if (!EncodeCdxNode(leaf, {length, ' '}, page)) {
        leaf.entries.pop_back();
        break;
      }
    }
    cases.push_back({"leaf", {length, ' '}, leaf});
  }
  cases.push_back({"empty leaf", {8, '\0'}, CdxNode{}});
  CdxNode interior;
  interior.attributes = kCdxRootNode;
  interior.entries = {{"AB", 3, 0x600}, {"ZZ", 5, 0x800}};
  cases.push_back({"interior", {2, ' '}, interior});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.shape.length));
    CdxPage page;
    ASSERT_TRUE(EncodeCdxNode(c.node, c.shape, page));
    CdxNode node, header;
    CdxFlatLeaf flat;
    std::string fault;
    ASSERT_TRUE(DecodeCdxNode(page, c.shape, &node, &fault)) << fault;
    ASSERT_TRUE(DecodeCdxPage(page, c.shape, &header, &flat, &fault)) << fault;
    EXPECT_EQ(header.attributes, node.attributes);
    EXPECT_EQ(header.left, node.left);
    EXPECT_EQ(header.right, node.right);
    if (!node.leaf()) {
      EXPECT_EQ(flat.size(), 0u);
      ASSERT_EQ(header.entries.size(), node.entries.size());
      for (size_t i = 0; i < node.entries.size(); ++i) {
        EXPECT_EQ(header.entries[i].key, node.entries[i].key);
        EXPECT_EQ(header.entries[i].child, node.entries[i].child);
      }
      continue;
    }
    EXPECT_TRUE(header.entries.empty());
    ASSERT_EQ(flat.size(), node.entries.size());
    ASSERT_EQ(node.entries.size(), c.node.entries.size());
    for (size_t i = 0; i < flat.size(); ++i) {
      EXPECT_EQ(flat.Key(i, c.shape.length), node.entries[i].key) << i;
      EXPECT_EQ(node.entries[i].key, c.node.entries[i].key) << i;
      EXPECT_EQ(flat.recnos[i], node.entries[i].recno) << i;
    }
    // Every single-byte damage of the header and first entries: both refuse it or both read it.
    for (size_t at = 0; at < 40; ++at) {
      for (const uint8_t value : {uint8_t{0}, uint8_t{9}, uint8_t{0x7F}, uint8_t{0xFF}}) {
        CdxPage bad = page;
        bad[at] = value;
        const bool by_node = DecodeCdxNode(bad, c.shape, &node, &fault);
        EXPECT_EQ(DecodeCdxPage(bad, c.shape, &header, &flat, &fault), by_node) << at;
      }
    }
  }
}

// A change made in a leaf page itself writes the bytes the leaf encoded anew has, whatever the
// key length, fill, compression and record widths; it declines only when the entries no longer
// fit, their record widths change, or none would be left.
TEST(CdxNodeCodec, ChangeInPlaceWritesTheLeafEncodedAnew) {
  std::mt19937 rng(11);
  const CdxKeyShape shapes[] = {{1, ' '}, {8, '\0'}, {10, ' '}, {40, ' '}, {240, ' '}};
  for (const CdxKeyShape shape : shapes) {
    SCOPED_TRACE(shape.length);
    CdxFlatLeaf flat;
    CdxPage page;
    ASSERT_TRUE(EncodeCdxLeaf(flat, shape, kCdxLeafNode, 0x400, kCdxNoPage, page));
    size_t in_place = 0;
    uint32_t top = 200;  // records grow past 8, 16 and 24 bits
    for (int step = 0; step < 3000; ++step) {
      if (step % 750 == 749) top = top < 70000 ? 70000 : 20000000;
      CdxLeafChange change;
      change.erase = flat.size() > 0 && rng() % 3 == 0;
      change.insert = !change.erase || rng() % 2 == 0;
      change.at = rng() % (flat.size() + (change.erase ? 0 : 1));
      const std::string key = cdx_test::RunKey(rng, shape.length, shape.fill);
      if (change.insert) {
        change.key = key;
        change.recno = 1 + rng() % top;
      }
      CdxFlatLeaf after = flat;
      const size_t kl = shape.length;
      if (change.erase) {
        after.keys.erase(change.at * kl, kl);
        after.recnos.erase(after.recnos.begin() + static_cast<std::ptrdiff_t>(change.at));
      }
      if (change.insert) {
        after.keys.insert(change.at * kl, key);
        after.recnos.insert(after.recnos.begin() + static_cast<std::ptrdiff_t>(change.at),
                            change.recno);
      }
      CdxPage anew;
      const bool fits = EncodeCdxLeaf(after, shape, kCdxLeafNode, 0x400, kCdxNoPage, anew);
      uint32_t before_max = 0, after_max = 0;
      for (uint32_t r : flat.recnos) before_max = std::max(before_max, r);
      for (uint32_t r : after.recnos) after_max = std::max(after_max, r);
      const bool same_widths =
          CdxLeafEntryBytes(before_max, kl) == CdxLeafEntryBytes(after_max, kl);
      CdxPage changed = page;
      if (CdxChangeLeafInPlace(changed, flat, shape, change)) {
        ++in_place;
        ASSERT_TRUE(fits) << step;
        ASSERT_EQ(changed, anew) << step;
      } else {
        ASSERT_EQ(changed, page) << step;
        ASSERT_TRUE(!fits || !same_widths || after.size() == 0) << step;
      }
      if (!fits) continue;  // too full: a split's business
      flat = std::move(after);
      page = anew;
    }
    EXPECT_GT(in_place, 1000u);
  }
}

// The tree over memory pages against a std::set model.
class CdxTreeModel : public ::testing::Test {
 protected:
  using Model =
      std::set<std::pair<std::string, uint32_t>, bool (*)(const std::pair<std::string, uint32_t>&,
                                                          const std::pair<std::string, uint32_t>&)>;
  static bool Less(const std::pair<std::string, uint32_t>& a,
                   const std::pair<std::string, uint32_t>& b) {
    const int c = CollationTable::Of(Collation::Eswin).Compare(a.first, b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  }
  static std::string RandomKey(std::mt19937& rng, size_t length) {
    static const std::string letters = "aAbBnN\xF1\xD1\xE1\xC1zZ 0";  // ñ Ñ á Á
    std::string key(rng() % (length + 1), ' ');
    for (char& c : key) c = letters[rng() % letters.size()];
    key.resize(length, ' ');
    return key;
  }
  using Entries = std::vector<std::pair<std::string, uint32_t>>;
  void ExpectSame(CdxTree& tree, const Model& model) {
    std::vector<std::pair<std::string, uint32_t>> walked;
    for (bool ok = tree.First(); ok; ok = tree.Next()) {
      walked.emplace_back(tree.Current().key, tree.Current().recno);
    }
    ASSERT_EQ(tree.fault(), "");
    const Entries expected(model.begin(), model.end());
    ASSERT_EQ(walked, expected);
    std::vector<std::pair<std::string, uint32_t>> backwards;
    for (bool ok = tree.Last(); ok; ok = tree.Previous()) {
      backwards.emplace_back(tree.Current().key, tree.Current().recno);
    }
    std::reverse(backwards.begin(), backwards.end());
    ASSERT_EQ(backwards, walked);
  }
  CdxMemoryPages pages_;
  CdxKeyOrder order_{{12, ' '}, true};
};

TEST_F(CdxTreeModel, InsertsAndErasesKeepTheOrder) {
  std::mt19937 rng(42);
  std::string fault;
  const uint32_t root = cdx_test::TreeFrom(
      pages_, order_, 5000, [](CdxEntry&) { return false; }, &fault);
  ASSERT_NE(root, 0u);
  CdxTree tree(pages_, root, order_);
  Model model(&Less);
  for (int step = 0; step < 6000; ++step) {
    if (model.empty() || rng() % 3 != 0) {
      const std::string key = RandomKey(rng, 12);
      const uint32_t recno = 1 + rng() % 5000;
      if (model.insert({key, recno}).second) {
        ASSERT_TRUE(tree.Insert(key, recno)) << tree.fault();
      }
    } else {
      auto it = model.begin();
      std::advance(it, static_cast<long>(rng() % model.size()));
      ASSERT_TRUE(tree.Erase(it->first, it->second)) << tree.fault();
      model.erase(it);
    }
    if (step % 1000 == 999) ExpectSame(tree, model);
  }
  ExpectSame(tree, model);
  // Seeks: first and last of a prefix.
  const std::string prefix = model.begin()->first.substr(0, 1);
  ASSERT_TRUE(tree.SeekFirst(prefix));
  EXPECT_EQ(tree.Current().key, model.begin()->first);
  // Everything erased: an empty root again.
  while (!model.empty()) {
    ASSERT_TRUE(tree.Erase(model.begin()->first, model.begin()->second));
    model.erase(model.begin());
  }
  EXPECT_FALSE(tree.First());
  EXPECT_EQ(tree.fault(), "");
}

// A tree that keeps its leaf between changes (changed in place) and trees made anew for each
// change (every leaf decoded and encoded whole) write the same pages, byte for byte.
TEST_F(CdxTreeModel, LeavesKeptBetweenChangesWriteTheSameBytes) {
  std::mt19937 rng(5);
  std::string fault;
  const auto empty = [](CdxEntry&) { return false; };
  CdxMemoryPages fresh_pages;
  const uint32_t root = cdx_test::TreeFrom(pages_, order_, 5000, empty, &fault);
  ASSERT_EQ(cdx_test::TreeFrom(fresh_pages, order_, 5000, empty, &fault), root);
  CdxTree kept(pages_, root, order_);
  Model model(&Less);
  for (int step = 0; step < 4000; ++step) {
    CdxTree fresh(fresh_pages, root, order_);
    // Keys and records mostly rising, as appends give them, and some anywhere.
    if (model.empty() || rng() % 4 != 0) {
      const std::string key = step % 2 == 0 ? RandomKey(rng, 12) : model.rbegin()->first;
      const uint32_t recno = static_cast<uint32_t>(step + 1) * (rng() % 3 == 0 ? 70u : 1u);
      if (!model.insert({key, recno}).second) continue;
      ASSERT_TRUE(kept.Insert(key, recno)) << kept.fault();
      ASSERT_TRUE(fresh.Insert(key, recno)) << fresh.fault();
    } else {
      auto it = model.begin();
      std::advance(it, static_cast<long>(rng() % model.size()));
      ASSERT_TRUE(kept.Erase(it->first, it->second)) << kept.fault();
      ASSERT_TRUE(fresh.Erase(it->first, it->second)) << fresh.fault();
      model.erase(it);
    }
    if (step % 500 == 499) {
      ASSERT_EQ(pages_.bytes(), fresh_pages.bytes()) << step;
    }
  }
  ASSERT_EQ(pages_.bytes(), fresh_pages.bytes());
  ExpectSame(kept, model);
}

TEST_F(CdxTreeModel, BottomUpBuildThroughSpilledRunsEqualsTheModel) {
  std::mt19937 rng(7);
  Model model(&Less);
  CdxKeySorter sorter(order_, 4096);  // a tiny memory bound: many runs
  for (uint32_t r = 1; r <= 20000; ++r) {
    const std::string key = RandomKey(rng, 12);
    model.insert({key, r});
    ASSERT_TRUE(sorter.Add(key, r));
  }
  ASSERT_TRUE(sorter.Finish());
  EXPECT_GT(sorter.runs(), 1u);
  std::string fault;
  const uint32_t root = cdx_test::TreeFrom(
      pages_, order_, 20000, [&](CdxEntry& e) { return sorter.Next(&e.key, &e.recno); }, &fault);
  ASSERT_NE(root, 0u) << fault;
  CdxTree tree(pages_, root, order_);
  ExpectSame(tree, model);
  // Still a good tree for changes after the build.
  for (int i = 0; i < 500; ++i) {
    auto it = model.begin();
    std::advance(it, static_cast<long>(rng() % model.size()));
    ASSERT_TRUE(tree.Erase(it->first, it->second));
    model.erase(it);
    const std::string key = RandomKey(rng, 12);
    model.insert({key, 30000u + static_cast<uint32_t>(i)});
    ASSERT_TRUE(tree.Insert(key, 30000u + static_cast<uint32_t>(i)));
  }
  ExpectSame(tree, model);
}

}  // namespace
}  // namespace xb
