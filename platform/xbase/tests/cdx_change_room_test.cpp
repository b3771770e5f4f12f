// The room a change works in, kept by the page source from one change to the next and shared by
// every tree of the source: changes made through it, by trees of different key lengths in turn
// and over interior pages whose kept decodings go at each write, write the same pages as trees
// of their own made anew for each change, and keep every entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cdx_test_pages.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

// Pages in memory that keep a change room and the decodings offered to them, as the index file
// does: a page written or freed loses its decoding. `stamped`: as the index file's cache, each
// decoding kept is stamped and a tree may write one into the room the source keeps it in (a
// change then goes on from its own copy of an interior page while the stamp holds).
class RoomKeepingPages : public CdxMemoryPages {
 public:
  explicit RoomKeepingPages(bool stamped = false) : stamped_(stamped) {}
  bool WritePage(uint32_t offset, const CdxPage& page) override {
    decoded_.erase(offset);
    return CdxMemoryPages::WritePage(offset, page);
  }
  void FreePage(uint32_t offset) override {
    decoded_.erase(offset);
    CdxMemoryPages::FreePage(offset);
  }
  const CdxDecodedPage* FindDecoded(uint32_t offset) override {
    const auto it = decoded_.find(offset);
    return it == decoded_.end() ? nullptr : &it->second;
  }
  void KeepDecoded(uint32_t offset, const CdxDecodedPage& decoded) override {
    CdxDecodedPage& kept = decoded_[offset];
    kept = decoded;
    if (stamped_) kept.stamp = ++stamps_;
  }
  CdxDecodedPage* DecodedRoom(uint32_t offset) override {
    if (!stamped_) return nullptr;
    CdxDecodedPage& kept = decoded_[offset];
    kept.stamp = ++stamps_;
    return &kept;
  }
  CdxChangeRoom* ChangeRoom() override { return &room_; }
  size_t kept() const { return decoded_.size(); }

 private:
  std::map<uint32_t, CdxDecodedPage> decoded_;
  CdxChangeRoom room_;
  bool stamped_;
  uint64_t stamps_ = 0;
};

using RoomEntry = std::pair<std::string, uint32_t>;

// Keys whose leading bytes differ early (little prefix compression), so that long keys leave a
// leaf two entries and an interior page two: every few inserts split or share out pages up to
// the root.
std::string RoomKeyOf(std::mt19937& rng, size_t length) {
  std::string key(length, ' ');
  for (size_t i = 0; i < length; ++i) key[i] = static_cast<char>('A' + rng() % 26);
  return key;
}

std::vector<RoomEntry> WalkRoomTree(CdxTree& tree) {
  std::vector<RoomEntry> walked;
  for (bool ok = tree.First(); ok; ok = tree.Next()) {
    walked.emplace_back(std::string(tree.CurrentKey()), tree.CurrentRecno());
  }
  EXPECT_EQ(tree.fault(), "");
  return walked;
}

// Inserts and erases at random in three orders of one source (of long, short and middling keys)
// in turn, through trees working in the source's room, beside the same changes through trees of
// their own over pages that keep nothing: the same bytes at every thousandth change.
void ChangeThroughTheSourcesRoom(bool stamped) {
  const std::vector<CdxKeyOrder> orders = {
      {{240, ' '}, false}, {{10, ' '}, false}, {{40, ' '}, false}};
  RoomKeepingPages shared(stamped);
  CdxMemoryPages fresh;
  std::vector<uint32_t> roots;
  std::string fault;
  for (const CdxKeyOrder& order : orders) {
    const auto none = [](CdxEntry&) { return false; };
    const uint32_t root = cdx_test::TreeFrom(shared, order, 100000, none, &fault);
    ASSERT_NE(root, 0u) << fault;
    ASSERT_EQ(cdx_test::TreeFrom(fresh, order, 100000, none, &fault), root);
    roots.push_back(root);
  }
  // Trees that live through all the changes (as a cursor does), beside trees made for one change
  // (as key upkeep makes them): all of them work in the source's room.
  std::vector<CdxTree> lasting;
  for (size_t t = 0; t < orders.size(); ++t) lasting.emplace_back(shared, roots[t], orders[t]);
  std::vector<std::set<RoomEntry>> models(orders.size());
  std::mt19937 rng(11);
  uint32_t recno = 0;
  for (int step = 0; step < 20000; ++step) {
    const size_t t = rng() % orders.size();
    std::set<RoomEntry>& model = models[t];
    CdxTree one(shared, roots[t], orders[t]);
    CdxTree& tree = step % 2 == 0 ? lasting[t] : one;
    CdxTree reference(fresh, roots[t], orders[t]);
    if (model.size() < 40 || rng() % 4 != 0) {
      const RoomEntry e{RoomKeyOf(rng, orders[t].shape.length), ++recno};
      model.insert(e);
      ASSERT_TRUE(tree.Insert(e.first, e.second)) << step << ": " << tree.fault();
      ASSERT_TRUE(reference.Insert(e.first, e.second)) << reference.fault();
    } else {
      // Erases run from the front at times, emptying leaves and the interior pages above them.
      auto it = model.begin();
      if (rng() % 2 == 0) std::advance(it, static_cast<long>(rng() % model.size()));
      ASSERT_TRUE(tree.Erase(it->first, it->second)) << step << ": " << tree.fault();
      ASSERT_TRUE(reference.Erase(it->first, it->second)) << reference.fault();
      model.erase(it);
    }
    if (step % 1000 == 999) {
      ASSERT_EQ(shared.bytes(), fresh.bytes()) << step;
    }
  }
  ASSERT_EQ(shared.bytes(), fresh.bytes());
  EXPECT_GT(shared.kept(), 0u);  // interior pages were read from kept decodings
  for (size_t t = 0; t < orders.size(); ++t) {
    CdxTree tree(shared, roots[t], orders[t]);
    EXPECT_EQ(WalkRoomTree(tree), std::vector<RoomEntry>(models[t].begin(), models[t].end())) << t;
    EXPECT_GT(tree.depth(), 2u) << t;  // the changes went through interior pages
  }
}

TEST(CdxChangeRoom, TreesSharingTheSourcesRoomWriteWhatFreshTreesWrite) {
  ChangeThroughTheSourcesRoom(false);
}

// Interior pages kept as written, and the path's copies of them used again while their stamps
// hold: the same bytes.
TEST(CdxChangeRoom, ChangesGoingOnFromStampedCopiesWriteWhatFreshTreesWrite) {
  ChangeThroughTheSourcesRoom(true);
}

}  // namespace
}  // namespace xb
