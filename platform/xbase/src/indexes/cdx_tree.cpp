// CdxTree: cursor, changes and bottom-up build of one B-tree of a compound index.
#include "xbase/cdx_tree.h"

#include <algorithm>
#include <set>

#include "checks.h"
#include "tables/dbf_byte_copy.h"
#include "xbase/collation.h"

namespace xb {
namespace {

// The name the tree's invariant checks (checks.h) give a broken one.
constexpr const char* kTree = "CdxTree";

// Whether the pages of one level, written at `offsets`, each link to the pages beside them, the
// outer ones to `outer_left` and `outer_right`.
bool LinkedInLine(const std::vector<CdxNode>& parts, const std::vector<uint32_t>& offsets,
                  uint32_t outer_left, uint32_t outer_right) {
  // The two lists run side by side: page i was written at offsets[i]. A missing or spare offset
  // already breaks the level.
  if (parts.size() != offsets.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    // For pages at offsets A, B, C, the middle one must have A on its left and C on its right. The
    // first must have `outer_left` on its left and the last `outer_right` on its right.
    if (parts[i].left != (i == 0 ? outer_left : offsets[i - 1]) ||
        parts[i].right != (i + 1 == parts.size() ? outer_right : offsets[i + 1])) {
      return false;
    }
  }
  return true;
}

// Whether `total` entries were shared out whole among `parts`, each holding some and an interior
// page no more than `cap`.
bool CountedOut(const std::vector<std::vector<CdxEntry>>& parts, size_t total, bool leaf,
                size_t cap) {
  size_t sum = 0;
  for (const std::vector<CdxEntry>& part : parts) {
    // A leaf is not held to `cap`: its limit is in bytes, since compressed entries differ in size.
    if (part.empty() || (!leaf && part.size() > cap)) return false;
    sum += part.size();
  }
  return sum == total;
}

// Leaf bytes an entry takes after `previous` in the same page.
size_t LeafCost(std::string_view key, std::string_view previous, CdxKeyShape shape, size_t bpe) {
  // With 3 bytes per entry, a key length of 10, 4 leading bytes repeated from `previous` and 2
  // trailing fill bytes, the entry costs 3 + 10 - 4 - 2 = 7. An empty `previous` shares nothing,
  // which is how the first entry of a page is priced.
  const CdxCompression c = CdxCompress(key, previous, shape.fill);
  return bpe + shape.length - c.duplicate - c.trailing;
}

// Splits entries into runs that each fill at most one page: the runs' sizes, in order, into
// `sizes` (`group` is room for the work). Interior runs are balanced, and never part the entries
// [keep_from, keep_to) (the pages of a child just split): with long keys an interior page holds
// only two entries, and a split that parted them would leave a chain of one-entry pages down the
// path of every split, the tree growing a level at each.
void PartitionSizes(const std::vector<CdxEntry>& entries, bool leaf, CdxKeyShape shape,
                    size_t keep_from, size_t keep_to, std::vector<size_t>& sizes,
                    std::vector<size_t>& group) {
  sizes.clear();
  const size_t n = entries.size();
  if (!leaf) {
    // Pages needed, rounded up, and entry i goes to page i * groups / n. Five entries at two a
    // page give 3 pages and the places 0, 0, 1, 1, 2, so sizes of 2, 2 and 1. No page gets more
    // than n / groups rounded up, which is at most `cap`.
    const size_t cap = CdxInteriorCapacity(shape.length);
    const size_t groups = (n + cap - 1) / cap;
    group.resize(n);
    for (size_t i = 0; i < n; ++i) group[i] = i * groups / n;
    // A boundary inside the kept run moves before it, or else after it, when the pages fit.
    if (keep_from < keep_to && keep_to <= n && group[keep_from] != group[keep_to - 1]) {
      // The group of the run's last entry is tried first, then that of its first. With three
      // entries at two a page the groups are 0, 0, 1; keeping [1, 3) together gives group 1 both
      // entries, so the sizes become 1 and 2. When neither choice fits the capacity, the balanced
      // split stands and the run is parted.
      for (const size_t target : {group[keep_to - 1], group[keep_from]}) {
        sizes.assign(groups, 0);
        for (size_t i = 0; i < n; ++i) ++sizes[i >= keep_from && i < keep_to ? target : group[i]];
        if (std::all_of(sizes.begin(), sizes.end(), [&](size_t k) { return k <= cap; })) {
          for (size_t j = keep_from; j < keep_to; ++j) group[j] = target;
          break;
        }
      }
    }
    sizes.assign(groups, 0);
    for (size_t i = 0; i < n; ++i) ++sizes[group[i]];
    // Moving a kept run that spanned several groups can leave one with no entries. Callers take
    // each size as a page with a last entry, so empty ones must go.
    std::erase(sizes, size_t{0});
    return;
  }
  // Leaves: two halves by bytes when they fit, more pages when the keys are long.
  uint32_t max_recno = 0;
  // The entry width follows from the greatest record number of the whole node, so one width prices
  // every part of the split.
  for (const CdxEntry& e : entries) max_recno = std::max(max_recno, e.recno);
  const size_t bpe = CdxLeafEntryBytes(max_recno, shape.length);
  // What entry i takes after the one before it (the first of a page keeps its whole key).
  auto cost = [&](size_t i, bool first) {
    return LeafCost(entries[i].key, first ? std::string_view() : entries[i - 1].key, shape, bpe);
  };
  size_t total = 0;
  for (size_t i = 0; i < n; ++i) total += cost(i, i == 0);
  const size_t room = kCdxPageSize - kCdxLeafStart;
  // The first page is closed at about half the bytes: a total of 400 gives a target of 201. The
  // page's own room caps it when the keys are long.
  const size_t target = std::min(room, total / 2 + 1);
  size_t used = 0;
  sizes.push_back(0);
  for (size_t i = 0; i < n; ++i) {
    const size_t c = cost(i, sizes.back() == 0);
    // A page is closed only once it holds an entry, so an entry larger than the room still gets
    // placed and the loop moves on. Only the first page stops at the half; the later ones fill up
    // to the room.
    if (sizes.back() != 0 && (used + c > room || (sizes.size() == 1 && used >= target))) {
      sizes.push_back(0);
      used = 0;
      // The same entry is taken again on the new page, where it costs more because its key is
      // stored whole. Stepping back cannot go below zero, since the page just closed held at least
      // one entry.
      --i;
      continue;
    }
    used += c;
    ++sizes.back();
  }
}

// The runs of PartitionSizes, the entries moved into them.
std::vector<std::vector<CdxEntry>> Partition(std::vector<CdxEntry> entries, bool leaf,
                                             CdxKeyShape shape) {
  std::vector<size_t> sizes;
  std::vector<size_t> group;
  // An empty range (0, 0) asks for no entries to be kept together: a build has no page that was
  // just split.
  PartitionSizes(entries, leaf, shape, 0, 0, sizes, group);
  std::vector<std::vector<CdxEntry>> chunks(sizes.size());
  auto next = entries.begin();
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto end = next + static_cast<std::ptrdiff_t>(sizes[i]);
    // The key strings are moved, not copied; `entries` is this function's own and is dropped at
    // the end.
    chunks[i].assign(std::make_move_iterator(next), std::make_move_iterator(end));
    next = end;
  }
  return chunks;
}

// The first index in [lo, hi) whose entry stops(i) holds for (hi when none): by halving when the
// entries are in order, else one by one.
template <typename Stops>
size_t CdxTreeFirstStop(size_t lo, size_t hi, bool ordered, Stops stops) {
  // Halving needs every entry after a stopping one to stop too. Without order that does not hold,
  // so the entries are tried from the front.
  if (!ordered) {
    while (lo < hi && !stops(lo)) ++lo;
    return lo;
  }
  // Everything below `lo` does not stop and everything from `hi` on does. With five entries
  // stopping from index 3: mid 2 moves `lo` to 3, mid 4 moves `hi` to 4, mid 3 moves `hi` to 3,
  // and 3 is the answer.
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (stops(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

const CollationTable& CdxTree::WeightsOf(const CdxKeyOrder& order) {
  return CollationTable::Of(order.collate ? Collation::Eswin : Collation::Bytes);
}

int CdxTree::Compare(std::string_view a, std::string_view b) const {
  return weights_->Compare(a, b);
}

int CdxTree::ComparePrefix(std::string_view key, std::string_view sought) const {
  // Both are cut to the shorter length, so a sought "AB" equals the key "ABC". The seeks by part
  // of a key rest on this.
  const size_t n = std::min(key.size(), sought.size());
  return weights_->Compare({key.data(), n}, {sought.data(), n});
}

// The record number settles equal keys, so entries with the same key still have one definite order
// and a given pair can be found among them.
int CdxTree::CompareEntry(std::string_view a, uint32_t a_recno, std::string_view key,
                          uint32_t recno) const {
  const int c = Compare(a, key);
  if (c != 0) return c;
  // Compared rather than subtracted: record numbers are unsigned, and a difference would wrap.
  return a_recno < recno ? -1 : (a_recno > recno ? 1 : 0);
}

int CdxTree::CompareEntry(const CdxEntry& e, std::string_view key, uint32_t recno) const {
  return CompareEntry(e.key, e.recno, key, recno);
}

// The answer lies in `current_`, which the next call overwrites, so a caller that needs the entry
// longer must copy it. With no entry at the cursor it is an empty one.
const CdxEntry& CdxTree::Current() const {
  if (index_ < leaf_.size()) {
    current_.key.assign(leaf_.Key(index_, order_.shape.length));
    current_.recno = leaf_.recnos[index_];
  } else {
    current_ = CdxEntry();
  }
  return current_;
}

// Answers false so that a caller can record the fault and fail in one statement. The position is
// dropped too, and Next and Previous then refuse to go on from a damaged page.
bool CdxTree::Faulted(std::string text) {
  fault_ = std::move(text);
  positioned_ = false;
  return false;
}

bool CdxTree::Ordered(const CdxNode& node) const {
  for (size_t i = 1; i < node.entries.size(); ++i) {
    const CdxEntry& e = node.entries[i - 1];
    // Strict: the same key and record number twice counts as out of order.
    if (CompareEntry(node.entries[i], e.key, e.recno) <= 0) return false;
  }
  return true;
}

bool CdxTree::Ordered(const CdxFlatLeaf& leaf) const {
  const size_t kl = order_.shape.length;
  for (size_t i = 1; i < leaf.size(); ++i) {
    if (CompareEntry(leaf.Key(i, kl), leaf.recnos[i], leaf.Key(i - 1, kl), leaf.recnos[i - 1]) <=
        0) {
      return false;
    }
  }
  return true;
}

bool CdxTree::Ordered(const CdxInteriorView& view) const {
  for (size_t i = 1; i < view.count; ++i) {
    if (CompareEntry(view.Key(i), view.Recno(i), view.Key(i - 1), view.Recno(i - 1)) <= 0) {
      return false;
    }
  }
  return true;
}

// Looser than Ordered: equal neighbours pass. Inserting a pair the tree already holds leaves such
// neighbours, and the page is still written.
bool CdxTree::NotDescending(const std::vector<CdxEntry>& entries) const {
  for (size_t i = 1; i < entries.size(); ++i) {
    if (CompareEntry(entries[i], entries[i - 1].key, entries[i - 1].recno) < 0) return false;
  }
  return true;
}

bool CdxTree::LeafPageOrdered(const CdxPage& page, size_t count) const {
  CdxLeafReader reader;
  CdxFlatLeaf flat;
  std::string why;
  // Decodes the whole page into its own buffers, so the cursor's leaf and reader are not disturbed
  // by the check.
  return reader.Start(page, count, order_.shape, &flat, &why) &&
         reader.ReadTo(page, &flat, count, &why) && Ordered(flat);
}

bool CdxTree::OnEntry() const {
  // A leaf read in part already has its full size, but only the entries below read() have been
  // reached. An index past them is not yet an entry to stand on.
  return index_ < leaf_.size() && (!leaf_partial_ || index_ < leaf_reader_.read());
}

// Key strings cut off here are put aside, up to kSpareKeys, and handed out again when a list
// grows, which saves allocating them anew. An entry added this way may still hold an old key's
// bytes, so the caller must write its key.
void CdxTree::ResizeEntries(std::vector<CdxEntry>& entries, size_t count) {
  std::vector<std::string>& spare = Room().spare_keys;
  while (entries.size() > count) {
    if (spare.size() < kSpareKeys) spare.push_back(std::move(entries.back().key));
    entries.pop_back();
  }
  if (count > entries.capacity()) entries.reserve(count);
  while (entries.size() < count) {
    entries.emplace_back();
    if (!spare.empty()) {
      entries.back().key = std::move(spare.back());
      spare.pop_back();
    }
  }
}

// Writes over the strings `to` already has, so copying nodes of similar size over and over needs
// little new memory.
void CdxTree::CopyNode(const CdxNode& from, CdxNode& to) {
  to.attributes = from.attributes;
  to.left = from.left;
  to.right = from.right;
  ResizeEntries(to.entries, from.entries.size());
  for (size_t i = 0; i < from.entries.size(); ++i) {
    CdxEntry& e = to.entries[i];
    const std::string& key = from.entries[i].key;
    // Keys are of one length: the room is there after the first copy, and the bytes are copied
    // inline.
    if (e.key.size() != key.size()) e.key.resize(key.size());
    CopyBytes(e.key.data(), key.data(), key.size());
    e.recno = from.entries[i].recno;
    e.child = from.entries[i].child;
  }
}

bool CdxTree::ReadKept(uint32_t offset, CdxNode& node, bool* ordered) {
  const CdxDecodedPage* kept = pages_.FindDecoded(offset);
  // False here means only that no usable decoding is kept. No fault is set, and ReadNode goes on
  // to the page itself.
  if (!kept || !kept->Fits(order_)) return false;
  Invariant(kTree, "a page kept as in order is in order",
            [&] { return !kept->ordered || Ordered(kept->node); });
  // The caller gets its own copy, since it may change the node while the kept decoding must go on
  // matching the page.
  CopyNode(kept->node, node);
  if (ordered) *ordered = kept->ordered;
  return true;
}

bool CdxTree::ReadRaw(uint32_t offset, CdxPage& page) {
  pages_.Prefetch(offset, true);
  if (pages_.ReadPage(offset, page)) return true;
  return Faulted("page " + std::to_string(offset) + " is outside the file or unreadable");
}

bool CdxTree::ReadNode(uint32_t offset, CdxNode& node, bool* ordered) {
  if (ReadKept(offset, node, ordered)) return true;
  CdxPage page;
  return ReadRaw(offset, page) && DecodeNode(offset, page, node, ordered);
}

bool CdxTree::DecodeNode(uint32_t offset, const CdxPage& page, CdxNode& node, bool* ordered) {
  std::string why;
  if (!DecodeCdxNode(page, order_.shape, &node, &why)) {
    return Faulted("page " + std::to_string(offset) + ": " + why);
  }
  // Disorder is reported, not refused: Descend searches an unordered interior page entry by entry,
  // and faults only an unordered leaf.
  const bool in_order = Ordered(node);
  if (ordered) *ordered = in_order;
  // Interior pages are kept decoded (every descent reads them again); a leaf decodes about as
  // fast as its decoding would be copied.
  if (!node.leaf()) KeepInterior(offset, node, in_order);
  return true;
}

uint64_t CdxTree::KeepInterior(uint32_t offset, const CdxNode& node, bool ordered) {
  const size_t kl = order_.shape.length;
  // Only interior nodes whose keys all have the tree's key length are kept. A kept decoding must
  // equal what decoding the written page would give, and a key of another length could not.
  if (node.leaf() || !std::all_of(node.entries.begin(), node.entries.end(),
                                  [&](const CdxEntry& e) { return e.key.size() == kl; })) {
    return 0;
  }
  // When the source lends a slot the decoding is written straight into it. Otherwise it is built
  // in `offered` and handed over through KeepDecoded.
  CdxDecodedPage* room = pages_.DecodedRoom(offset);
  CdxDecodedPage& kept = room ? *room : Room().offered;
  CopyNode(node, kept.node);
  // The slot may have served before, so entries left in its flat leaf are cleared.
  kept.leaf.Clear();
  kept.order = order_;
  kept.ordered = ordered;
  // Only a decoding in the source's own slot has a stamp to answer. The other ways out give 0,
  // which ReadForChange never takes as a match, so the node is copied afresh next time.
  if (room) return kept.stamp;
  kept.stamp = 0;
  pages_.KeepDecoded(offset, kept);
  return 0;
}

// Changing a node can also change the entry that points to it, so both this step and its parent
// lose their stamps. Keeping one would let the next change take an altered node for the kept
// decoding and skip the copy.
void CdxTree::StepsChange(size_t level) {
  std::vector<Step>& path = Room().path;
  if (level < path.size()) path[level].stamp = 0;
  if (level > 0 && level - 1 < path.size()) path[level - 1].stamp = 0;
}

bool CdxTree::ReadForChange(Step& step, bool* ordered) {
  const uint32_t offset = step.page;
  if (const CdxDecodedPage* kept = pages_.FindDecoded(offset); kept && kept->Fits(order_)) {
    // The step may still hold this very decoding, unchanged, from the change before.
    if (kept->stamp == 0 || kept->stamp != step.stamp) {
      CopyNode(kept->node, step.node);
      step.stamp = kept->stamp;
    }
    Invariant(kTree, "a step holding a kept page's decoding holds it unchanged",
              [&] { return kept->node == step.node; });
    *ordered = kept->ordered;
    return true;
  }
  // Cleared before the read, so a step whose page fails to load or decode cannot pass for a kept
  // decoding later.
  step.stamp = 0;
  CdxPage page;
  if (!ReadRaw(offset, page)) return false;
  CdxNodeHeader header;
  std::string why;
  if (!DecodeCdxNodeHeader(page, order_.shape, &header, &why)) {
    return Faulted("page " + std::to_string(offset) + ": " + why);
  }
  if (!header.leaf()) {
    // The decoding writes its keys over the strings the step's node holds.
    if (header.count <= CdxInteriorCapacity(order_.shape.length)) {
      ResizeEntries(step.node.entries, header.count);
    }
    return DecodeNode(offset, page, step.node, ordered);
  }
  // A leaf's step holds only the header fields. Its entries go to the flat leaf in `leaf_room_`,
  // and `flat` tells the other methods to look there.
  step.node.attributes = header.attributes;
  step.node.left = header.left;
  step.node.right = header.right;
  ResizeEntries(step.node.entries, 0);
  step.flat = true;
  CdxKeptLeaf* room = pages_.LeafRoom(offset);
  leaf_room_ = room ? room : &own_leaf_;
  CdxKeptLeaf& kept = *leaf_room_;
  // The bytes are compared as well as the page number, so a leaf written by other means since is
  // decoded again. When they match, the decoding and the order check are both spared.
  if (kept.page == offset && kept.order.SameAs(order_) && kept.bytes == page) {
    Invariant(kTree, "a kept leaf holds its page's entries", [&] {
      CdxNode node;
      if (!DecodeCdxNode(page, order_.shape, &node, &why) ||
          node.entries.size() != kept.leaf.size()) {
        return false;
      }
      for (size_t i = 0; i < node.entries.size(); ++i) {
        if (node.entries[i].key != kept.leaf.Key(i, order_.shape.length) ||
            node.entries[i].recno != kept.leaf.recnos[i]) {
          return false;
        }
      }
      return true;
    });
    *ordered = kept.ordered;
    return true;
  }
  // The room claims no page until decoding has succeeded. If it fails halfway, page 0 keeps the
  // mixed contents from being taken for a leaf later.
  kept.page = 0;
  kept.bytes = page;
  CdxLeafReader reader;
  if (!reader.Start(kept.bytes, header.count, order_.shape, &kept.leaf, &why) ||
      !reader.ReadTo(kept.bytes, &kept.leaf, header.count, &why)) {
    return Faulted("page " + std::to_string(offset) + ": " + why);
  }
  kept.order = order_;
  kept.ordered = Ordered(kept.leaf);
  // These bytes were read, not written by this tree's encoder, so ChangeLeaf will not edit them in
  // place. The flag is set once the leaf has been encoded here.
  kept.canonical = false;
  kept.page = offset;
  *ordered = kept.ordered;
  return true;
}

// The result points to the source's kept page or to `scratch_`, which the next call may overwrite,
// so the caller must take what it needs first. Null means a fault was recorded.
const CdxDecodedPage* CdxTree::ViewPage(uint32_t offset) {
  if (const CdxDecodedPage* kept = pages_.FindDecoded(offset); kept && kept->Fits(order_)) {
    Invariant(kTree, "a page kept as in order is in order", [&] {
      return !kept->ordered || (kept->node.leaf() ? Ordered(kept->leaf) : Ordered(kept->node));
    });
    return kept;
  }
  CdxPage page;
  if (!ReadRaw(offset, page)) return nullptr;
  std::string why;
  if (!DecodeCdxPage(page, order_.shape, &scratch_.node, &scratch_.leaf, &why)) {
    Faulted("page " + std::to_string(offset) + ": " + why);
    return nullptr;
  }
  scratch_.order = order_;
  if (!scratch_.node.leaf()) {
    scratch_.ordered = Ordered(scratch_.node);
    pages_.KeepDecoded(offset, scratch_);
    return &scratch_;
  }
  // A leaf is decoded at each read, and checked the first time only (the source keeps the
  // result with its copy of the page, which a write replaces).
  scratch_.ordered = pages_.InOrder(offset, order_);
  Invariant(kTree, "a leaf noted in order is in order",
            [&] { return !scratch_.ordered || Ordered(scratch_.leaf); });
  // An unordered leaf is not refused here. The callers that walk sibling links look at `ordered`
  // and fault it with their own text.
  if (!scratch_.ordered && Ordered(scratch_.leaf)) {
    scratch_.ordered = true;
    pages_.NoteInOrder(offset, order_);
  }
  return &scratch_;
}

void CdxTree::TakeLeaf(const CdxDecodedPage* view) {
  // The scratch leaf is free to take, so the buffers are swapped and both keep their memory. A
  // page the source keeps is copied, since it must stay whole for later reads.
  if (view == &scratch_) {
    std::swap(leaf_, scratch_.leaf);
  } else {
    leaf_.keys.assign(view->leaf.keys);
    leaf_.recnos.assign(view->leaf.recnos.begin(), view->leaf.recnos.end());
  }
  leaf_left_ = view->node.left;
  leaf_right_ = view->node.right;
  // The leaf is complete. Left set, these flags would have the next step read on with
  // `leaf_reader_`, which still belongs to an earlier page.
  leaf_partial_ = false;
  leaf_passed_ = false;
}

// The search may step over keys without building them. This fills them in from `leaf_bytes_`
// before anything reads an entry ahead of the cursor.
bool CdxTree::ReadPassedKeys() {
  leaf_passed_ = false;
  std::string why;
  if (!leaf_reader_.ReadPassed(leaf_bytes_, &leaf_, &why)) {
    return Faulted("page " + std::to_string(leaf_page_) + ": " + why);
  }
  return true;
}

// Reads the rest of a leaf whose search ended early. The reader goes on from where it stopped, so
// `leaf_bytes_` must still be the page it was started on.
bool CdxTree::FinishLeaf() {
  leaf_partial_ = false;
  std::string why;
  if (!leaf_reader_.ReadTo(leaf_bytes_, &leaf_, leaf_.size(), &why)) {
    return Faulted("page " + std::to_string(leaf_page_) + ": " + why);
  }
  return true;
}

bool CdxTree::WriteNode(uint32_t offset, const CdxNode& node) {
  CdxPage page;
  // For callers whose node should fit. Store encodes for itself instead, because to it a node that
  // does not fit is the sign to split.
  if (!EncodeCdxNode(node, order_.shape, page)) return Faulted("a node does not fit its page");
  if (!pages_.WritePage(offset, page))
    return Faulted("page " + std::to_string(offset) + " could not be written");
  // The kept decoding is renewed only after the write has succeeded, so it does not run ahead of
  // the page.
  KeptWritten(offset, page, node);
  return true;
}

uint64_t CdxTree::KeptWritten(uint32_t offset, const CdxPage& page, const CdxNode& node) {
  if (node.leaf()) return 0;
  const uint64_t stamp = KeepInterior(offset, node, Ordered(node));
  Invariant(kTree, "an interior page kept as written is the page decoded", [&] {
    CdxNode decoded;
    std::string why;
    const CdxDecodedPage* kept = pages_.FindDecoded(offset);
    if (!kept) return true;
    return DecodeCdxNode(page, order_.shape, &decoded, &why) && decoded == kept->node &&
           kept->ordered == Ordered(decoded);
  });
  return stamp;
}

template <typename Stop>
bool CdxTree::Descend(std::string_view sought, Stop stop, bool change) {
  // Reading and changing go down by different ways. A change records each node of the path, which
  // Store needs to climb back up; a plain seek keeps only the leaf.
  if (!change) return DescendView(sought, stop);
  levels_ = 0;
  room_ = pages_.ChangeRoom();
  leaf_room_ = nullptr;
  depth_ = 0;
  positioned_ = false;
  fault_.clear();
  uint32_t page = root_;
  const size_t kl = order_.shape.length;
  // The bound also ends a descent through child links that run in a circle.
  for (size_t depth = 0; depth < kCdxMaxDepth; ++depth) {
    // The steps of earlier changes are written over: their nodes' room is used again.
    if (levels_ == Room().path.size()) Room().path.emplace_back();
    // Taken only after the path may have grown, since growing can move the steps and leave an
    // earlier reference dangling.
    Step& step = Room().path[levels_];
    step.page = page;
    step.index = 0;
    // Left from an earlier change, these marks would make a split keep the wrong entries together.
    step.split_from = 0;
    step.split_to = 0;
    step.flat = false;
    bool ordered = false;
    if (!ReadForChange(step, &ordered)) return false;
    const std::vector<CdxEntry>& entries = step.node.entries;
    const CdxFlatLeaf* flat = step.flat ? &leaf_room_->leaf : nullptr;
    const size_t count = flat ? flat->size() : entries.size();
    size_t i =
        flat ? CdxTreeFirstStop(0, count, ordered,
                                [&](size_t k) { return stop(flat->Key(k, kl), flat->recnos[k]); })
             : CdxTreeFirstStop(0, count, ordered, [&](size_t k) {
                 return stop(std::string_view(entries[k].key), entries[k].recno);
               });
    // An interior page without entries has no child to go to. It is treated as a leaf at index 0,
    // and Insert turns it into one.
    const bool leaf = step.node.leaf() || count == 0;
    if (!leaf) {
      // Each interior entry holds the greatest entry of its child. With 10, 20 and 30 in the page,
      // a search for 25 takes the child of 30. A search for 35 stops nowhere and takes the last
      // child, whose entry is raised afterwards if an insert makes 35 its greatest.
      if (i == count) i = count - 1;
      page = entries[i].child;
    } else if (!ordered) {
      // An unordered leaf is refused: neither the place found nor an entry put there could be
      // relied on.
      return Faulted("keys out of order at page " + std::to_string(step.page));
    }
    step.index = i;
    depth_ = ++levels_;
    if (leaf) {
      leaf_page_ = step.page;
      index_ = i;
      return true;
    }
  }
  return Faulted("the tree is deeper than " + std::to_string(kCdxMaxDepth) + " levels");
}

template <typename Stop>
bool CdxTree::DescendView(std::string_view sought, Stop stop) {
  depth_ = 0;
  positioned_ = false;
  leaf_partial_ = false;
  leaf_passed_ = false;
  fault_.clear();
  uint32_t page = root_;
  const size_t kl = order_.shape.length;
  CdxPage read;  // a page the source holds no copy of
  std::string why;
  // Reads `page` and `why` when called, so the text names the page the descent has reached.
  auto damaged = [&] { return Faulted("page " + std::to_string(page) + ": " + why); };
  for (size_t depth = 0; depth < kCdxMaxDepth; ++depth) {
    // Set when this page was noted in order before. It spares an interior page the full comparison
    // and lets a leaf be searched without building all its keys.
    bool checked = false;  // its entries were found in order before
    const CdxPage* bytes = pages_.ViewCopy(page, order_, &checked);
    if (!bytes) {
      pages_.Prefetch(page, true);
      bytes = pages_.ViewCopy(page, order_, &checked);  // read ahead when the source keeps copies
    }
    if (!bytes) {
      if (!pages_.ReadPage(page, read)) {
        return Faulted("page " + std::to_string(page) + " is outside the file or unreadable");
      }
      bytes = &read;
    }
    CdxNodeHeader header;
    if (!DecodeCdxNodeHeader(*bytes, order_.shape, &header, &why)) return damaged();
    const size_t count = header.count;
    if (!header.leaf() && count > 0) {
      // The halving reads a few entries, each from a memory line of its own: all the page's
      // lines are asked for at once, so that their misses overlap instead of following each other.
      for (size_t line = 64; line < kCdxPageSize; line += 64) {
        __builtin_prefetch(bytes->data() + line);
      }
      CdxInteriorView node;
      if (!ViewCdxInterior(*bytes, count, order_.shape, &node, &why)) return damaged();
      const bool ordered = checked || Ordered(node);
      Invariant(kTree, "an interior page noted in order is in order",
                [&] { return !checked || Ordered(node); });
      // A key that differs from `sought` before its length is answered by the weights of the
      // first byte that differs (as `stop` would), others by `stop`.
      const std::string_view head = sought.substr(0, kl);
      // First and Last pass an empty `sought`. The cut keys then compare equal, and `stop` alone
      // decides.
      size_t i = CdxTreeFirstStop(0, count, ordered, [&](size_t k) {
        const std::string_view key = node.Key(k);
        const int c = weights_->Compare(key.substr(0, head.size()), head);
        return c != 0 ? c > 0 : stop(key, node.Recno(k));
      });
      if (i == count) i = count - 1;
      // The levels passed so far. If the last descent found its leaf at depth 3, then after the
      // second interior page depth_ is 2 and the child is expected to be a leaf.
      ++depth_;
      const uint32_t child = node.Child(i);
      // A leaf where the last descent found one: the memory of its copy is asked for now.
      if (depth_ + 1 == last_depth_) pages_.WantCopy(child);
      if (ordered && !checked) pages_.NoteInOrder(page, order_);
      page = child;
      continue;
    }
    // A leaf (or an empty root).
    leaf_left_ = header.left;
    leaf_right_ = header.right;
    auto stops = [&](size_t k) { return stop(leaf_.Key(k, kl), leaf_.recnos[k]); };
    size_t i = count;
    // The page is copied into `leaf_bytes_` because reading may go on after this call, in
    // FinishLeaf or ReadPassedKeys, when the source's copy may have been replaced.
    if (checked) {
      // Entries in order: the search builds only the keys it must test (CdxLeafReader::Search).
      leaf_bytes_ = *bytes;
      Invariant(kTree, "a leaf noted in order is in order",
                [&] { return LeafPageOrdered(leaf_bytes_, count); });
      if (!leaf_reader_.Start(leaf_bytes_, count, order_.shape, &leaf_, &why) ||
          !leaf_reader_.Search(leaf_bytes_, &leaf_, sought, *weights_, CdxKeyTest(stop), &i,
                               &why)) {
        return damaged();
      }
      // What the search left undone: entries after the stopping place not yet read, and keys
      // before it not built. SettleForward and SettleBackward complete them only when they are
      // needed.
      leaf_partial_ = !leaf_reader_.done();
      leaf_passed_ = leaf_reader_.passed() > 0;
    } else {
      // First sight of this leaf: all of it is read and checked, so both flags stay clear. Once
      // noted in order, the next descent to it can take the shorter way above.
      if (!leaf_reader_.Start(*bytes, count, order_.shape, &leaf_, &why) ||
          !leaf_reader_.ReadTo(*bytes, &leaf_, count, &why)) {
        return damaged();
      }
      if (!Ordered(leaf_)) return Faulted("keys out of order at page " + std::to_string(page));
      pages_.NoteInOrder(page, order_);
      i = CdxTreeFirstStop(0, count, true, stops);
    }
    ++depth_;
    last_depth_ = depth_;
    leaf_page_ = page;
    index_ = i;
    return true;
  }
  return Faulted("the tree is deeper than " + std::to_string(kCdxMaxDepth) + " levels");
}

// Moves to the first entry at or after index_, through right siblings.
bool CdxTree::SettleForward() {
  // The cursor has moved past the part the search read, so the rest is read before the index is
  // tested.
  if (leaf_partial_ && index_ >= leaf_reader_.read() && !FinishLeaf()) return false;
  const size_t kl = order_.shape.length;
  std::string before;  // the last entry passed, which the next leaf must follow
  uint32_t before_recno = 0;
  bool passed = false;
  // Goes round only while the leaf has no entry at index_, which is mostly one hop to the
  // sibling's first entry. The limit ends a chain of empty leaves that links back to itself; a
  // circle of leaves with entries fails the order check below.
  for (int empty_hops = 0; index_ >= leaf_.size(); ++empty_hops) {
    // The leaf's last key is needed for that check, and it may be among those the search passed
    // over.
    if (leaf_passed_ && !ReadPassedKeys()) return false;
    if (leaf_.size() > 0) {
      before.assign(leaf_.Key(leaf_.size() - 1, kl));
      before_recno = leaf_.recnos.back();
      passed = true;
    }
    // The end of the tree answers false with no fault recorded, and that is how SeekLast tells it
    // from damage.
    if (leaf_right_ == kCdxNoPage || empty_hops > 64) {
      positioned_ = false;
      return empty_hops > 64 ? Faulted("too many empty pages") : false;
    }
    const uint32_t page = leaf_right_;
    const CdxDecodedPage* next = ViewPage(page);
    if (!next) return false;
    if (!next->node.leaf() || !next->ordered) {
      return Faulted("the right sibling of a leaf is not an ordered leaf");
    }
    TakeLeaf(next);
    leaf_page_ = page;
    index_ = 0;
    // Each leaf is checked on its own, so only this comparison finds two ordered leaves linked in
    // the wrong order.
    if (passed && leaf_.size() > 0 &&
        CompareEntry(leaf_.Key(0, kl), leaf_.recnos[0], before, before_recno) <= 0) {
      return Faulted("keys out of order at page " + std::to_string(page));
    }
  }
  positioned_ = true;
  Invariant(kTree, "the cursor stands on an entry of its leaf", [&] { return OnEntry(); });
  return true;
}

// Moves to the entry before index_, through left siblings.
bool CdxTree::SettleBackward() {
  // Stepping back goes to lower entries only, so keys passed over must be filled in, while an
  // unread rest of the leaf can wait.
  if (leaf_passed_ && !ReadPassedKeys()) return false;
  const size_t kl = order_.shape.length;
  std::string after;  // the last entry passed, which the previous leaf must precede
  uint32_t after_recno = 0;
  bool passed = false;
  for (int empty_hops = 0; index_ == 0; ++empty_hops) {
    if (leaf_.size() > 0) {
      after.assign(leaf_.Key(0, kl));
      after_recno = leaf_.recnos[0];
      passed = true;
    }
    if (leaf_left_ == kCdxNoPage || empty_hops > 64) {
      positioned_ = false;
      return empty_hops > 64 ? Faulted("too many empty pages") : false;
    }
    const uint32_t page = leaf_left_;
    pages_.Prefetch(page, false);
    const CdxDecodedPage* next = ViewPage(page);
    if (!next) return false;
    if (!next->node.leaf() || !next->ordered) {
      return Faulted("the left sibling of a leaf is not an ordered leaf");
    }
    TakeLeaf(next);
    leaf_page_ = page;
    // One past the last entry, so the decrement after the loop lands on it. In an empty leaf this
    // is 0, and the loop goes on to the next sibling.
    index_ = leaf_.size();
    if (passed && leaf_.size() > 0 &&
        CompareEntry(leaf_.Key(leaf_.size() - 1, kl), leaf_.recnos.back(), after, after_recno) >=
            0) {
      return Faulted("keys out of order at page " + std::to_string(page));
    }
  }
  --index_;
  if (index_ >= leaf_.size()) return Faulted("cursor out of range");
  positioned_ = true;
  Invariant(kTree, "the cursor stands on an entry of its leaf", [&] { return OnEntry(); });
  return true;
}

bool CdxTree::First() {
  // Stops at the first entry of each page, which leads down the left edge to index 0 of the first
  // leaf.
  if (!Descend({}, [](std::string_view, uint32_t) { return true; })) return false;
  return SettleForward();
}

bool CdxTree::Last() {
  // Nothing stops, so each level takes its last child and the leaf index ends one past the last
  // entry. SettleBackward then steps onto that entry.
  if (!Descend({}, [](std::string_view, uint32_t) { return false; })) return false;
  return SettleBackward();
}

bool CdxTree::Next() {
  if (!positioned_) return false;
  // May run past the leaf; SettleForward then crosses to the right sibling. At the end positioned_
  // is cleared, so further calls go on answering false.
  ++index_;
  return SettleForward();
}

bool CdxTree::Previous() {
  if (!positioned_) return false;
  // No decrement here: SettleBackward moves to the entry before index_ itself.
  return SettleBackward();
}

// With the keys AAZ, ABA, ABC and ACA and "AB" sought, the cursor lands on ABA, or on ACA when
// `greater` is set. A key that does not begin with `sought` can be the answer, so a caller wanting
// a match must compare.
bool CdxTree::SeekFirst(std::string_view sought, bool greater) {
  const bool ok = Descend(sought, [&](std::string_view key, uint32_t) {
    const int c = ComparePrefix(key, sought);
    return greater ? c > 0 : c >= 0;
  });
  return ok && SettleForward();
}

bool CdxTree::SeekLast(std::string_view sought) {
  // The last entry not above `sought` stands just before the first one above it. It may be smaller
  // than `sought`: with only AAZ and ACA, "AB" lands on AAZ.
  if (SeekFirst(sought, true)) return SettleBackward();
  // The seek failed either by damage or because nothing is greater. Only in the second case is the
  // tree's last entry the answer.
  if (!fault_.empty()) return false;
  return Last();
}

// Lands on the pair itself, or on the next one when the tree does not hold it. Locate adds the
// test for equality.
bool CdxTree::SeekEntry(std::string_view key, uint32_t recno) {
  auto at_or_after = [&](std::string_view k, uint32_t r) {
    return CompareEntry(k, r, key, recno) >= 0;
  };
  if (!Descend(key, at_or_after)) return false;
  return SettleForward();
}

bool CdxTree::Locate(std::string_view key, uint32_t recno) {
  if (!SeekEntry(key, recno)) return false;
  const std::string_view found = leaf_.Key(index_, order_.shape.length);
  if (CompareEntry(found, leaf_.recnos[index_], key, recno) != 0) {
    // The cursor stands on a neighbour of the pair sought, so the position is given up lest Next
    // go on from an entry the caller did not ask for. No fault is set.
    positioned_ = false;
    return false;
  }
  return true;
}

bool CdxTree::Insert(std::string_view key, uint32_t recno) {
  auto at_or_after = [&](std::string_view k, uint32_t r) {
    return CompareEntry(k, r, key, recno) >= 0;
  };
  if (!Descend(key, at_or_after, true)) {
    return false;
  }
  // The change may move entries or split pages, so the old cursor place means nothing. A caller
  // has to seek again before Next or Previous.
  positioned_ = false;
  Step& leaf = Room().path[levels_ - 1];
  const size_t kl = order_.shape.length;
  if (leaf.flat && key.size() == kl) {
    Invariant(kTree, "an entry goes in after the smaller ones and before the others", [&] {
      const CdxFlatLeaf& flat = leaf_room_->leaf;
      const size_t i = leaf.index;
      return (i == 0 || CompareEntry(flat.Key(i - 1, kl), flat.recnos[i - 1], key, recno) < 0) &&
             (i == flat.size() || CompareEntry(flat.Key(i, kl), flat.recnos[i], key, recno) >= 0);
    });
    // The index is the first entry at or after the new one, so inserting there keeps the order.
    return ChangeLeaf({leaf.index, false, true, key, recno});
  }
  // A key not of the key length: the page is refused as the entries are written.
  if (leaf.flat) TakeFlatEntries(leaf);
  // Marked as a leaf before the entry goes in, so that Store encodes it in the leaf layout.
  if (!leaf.node.leaf()) leaf.node.attributes = kCdxRootNode | kCdxLeafNode;  // an empty root
  leaf.node.entries.insert(leaf.node.entries.begin() + static_cast<std::ptrdiff_t>(leaf.index),
                           CdxEntry{std::string(key), recno, 0});
  Invariant(kTree, "an entry goes in after the smaller ones and before the others", [&] {
    const std::vector<CdxEntry>& e = leaf.node.entries;
    const size_t i = leaf.index;
    return (i == 0 || CompareEntry(e[i - 1], key, recno) < 0) &&
           (i + 1 == e.size() || CompareEntry(e[i + 1], key, recno) >= 0);
  });
  return Store(levels_ - 1);
}

// A pair that is not there answers false with no fault and nothing written; after damage the fault
// text is set.
bool CdxTree::Erase(std::string_view key, uint32_t recno) {
  auto at_or_after = [&](std::string_view k, uint32_t r) {
    return CompareEntry(k, r, key, recno) >= 0;
  };
  if (!Descend(key, at_or_after, true)) {
    return false;
  }
  positioned_ = false;
  Step& leaf = Room().path[levels_ - 1];
  if (leaf.flat) {
    const CdxFlatLeaf& flat = leaf_room_->leaf;
    if (leaf.index >= flat.size() || CompareEntry(flat.Key(leaf.index, order_.shape.length),
                                                  flat.recnos[leaf.index], key, recno) != 0) {
      return false;
    }
    return ChangeLeaf({leaf.index, true, false, {}, 0});
  }
  if (leaf.index >= leaf.node.entries.size() ||
      CompareEntry(leaf.node.entries[leaf.index], key, recno) != 0) {
    return false;
  }
  leaf.node.entries.erase(leaf.node.entries.begin() + static_cast<std::ptrdiff_t>(leaf.index));
  return Store(levels_ - 1);
}

// Turns the flat leaf into separate entries, the form Store splits and writes. `flat` is cleared,
// so the step's node holds the entries from here on.
void CdxTree::TakeFlatEntries(Step& step) {
  const CdxFlatLeaf& flat = leaf_room_->leaf;
  const size_t kl = order_.shape.length;
  ResizeEntries(step.node.entries, flat.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    CdxEntry& e = step.node.entries[i];
    e.key.assign(flat.Key(i, kl));
    e.recno = flat.recnos[i];
    e.child = 0;
  }
  step.flat = false;
}

bool CdxTree::ChangeLeaf(const CdxLeafChange& change) {
  const size_t level = levels_ - 1;
  // Cleared before anything changes, since the parent's entry may be rewritten below.
  StepsChange(level);
  Step& s = Room().path[level];
  CdxKeptLeaf& room = *leaf_room_;
  CdxFlatLeaf& flat = room.leaf;
  const size_t kl = order_.shape.length;
  // Tried before `flat` is touched, because the edit is given the entries as the page still holds
  // them. If it cannot be made, the whole leaf is encoded again below.
  const bool in_place =
      room.canonical && CdxChangeLeafInPlace(room.bytes, flat, order_.shape, change);
  const auto at = static_cast<std::ptrdiff_t>(change.at);
  if (change.erase) {
    // The keys lie end to end without separators: with a key length of 10, entry 3 begins at byte
    // 30.
    flat.keys.erase(change.at * kl, kl);
    flat.recnos.erase(flat.recnos.begin() + at);
  }
  if (change.insert) {
    flat.keys.insert(change.at * kl, change.key);
    flat.recnos.insert(flat.recnos.begin() + at, change.recno);
    // An entry inserted twice: the leaf is no longer in order (as a decoding of it would find).
    const size_t next = change.at + 1;
    if (next < flat.size() &&
        CompareEntry(flat.Key(next, kl), flat.recnos[next], change.key, change.recno) <= 0) {
      room.ordered = false;
    }
  }
  room.page = 0;  // held again once written
  // An encoding that fails means the entries no longer fit. They then go to Store, which removes
  // an empty leaf or splits a full one. The room's bytes may be spoiled by then, but it claims no
  // page.
  if (!in_place && (flat.size() == 0 || !EncodeCdxLeaf(flat, order_.shape, s.node.attributes,
                                                       s.node.left, s.node.right, room.bytes))) {
    // Left empty, or too full for its page.
    TakeFlatEntries(s);
    return Store(level);
  }
  Invariant(kTree, "a leaf is written in order", [&] {
    for (size_t i = 1; i < flat.size(); ++i) {
      if (CompareEntry(flat.Key(i, kl), flat.recnos[i], flat.Key(i - 1, kl), flat.recnos[i - 1]) <
          0) {
        return false;
      }
    }
    return true;
  });
  Invariant(kTree, "a leaf changed in place is the leaf encoded anew", [&] {
    CdxPage encoded;
    return !in_place || (EncodeCdxLeaf(flat, order_.shape, s.node.attributes, s.node.left,
                                       s.node.right, encoded) &&
                         encoded == room.bytes);
  });
  if (!pages_.WritePage(s.page, room.bytes)) return Faulted("a page could not be written");
  // Only after the write do the bytes stand for the page again. They are now the encoder's own, so
  // the next change to this leaf may be made in place.
  room.page = s.page;
  room.canonical = true;
  if (level == 0) return true;
  Step& parent = Room().path[level - 1];
  // The parent's entry must equal the leaf's greatest. When neither the key nor the record number
  // of that entry changed, the parent is left unwritten and the change ends with one page.
  CdxEntry& up = parent.node.entries[parent.index];
  const std::string_view last = flat.Key(flat.size() - 1, kl);
  if (up.key == last && up.recno == flat.recnos.back()) return true;
  up.key.assign(last);
  up.recno = flat.recnos.back();
  return Store(level - 1);
}

// Writes the node of the path's step `level` after its entries changed: removes it when empty,
// splits it when it overflows, and carries the change of its greatest key to the parent.
bool CdxTree::Store(size_t level) {
  StepsChange(level);
  Step& s = Room().path[level];
  CdxNode& n = s.node;
  const bool root = level == 0;
  // An empty root stays at its page number and becomes an empty leaf. Any other empty page is
  // unlinked from its neighbours, freed and taken out of its parent, and if that leaves the parent
  // empty the same happens one level up.
  if (n.entries.empty()) {
    if (root) {
      n.attributes = kCdxRootNode | kCdxLeafNode;
      return WriteNode(s.page, n);
    }
    CdxNode& side = Room().side;
    if (n.left != kCdxNoPage && ReadNode(n.left, side)) {
      side.right = n.right;
      if (!WriteNode(n.left, side)) return false;
    }
    if (n.right != kCdxNoPage && ReadNode(n.right, side)) {
      side.left = n.left;
      if (!WriteNode(n.right, side)) return false;
    }
    pages_.FreePage(s.page);
    Step& parent = Room().path[level - 1];
    parent.node.entries.erase(parent.node.entries.begin() +
                              static_cast<std::ptrdiff_t>(parent.index));
    return Store(level - 1);
  }
  Invariant(kTree, "a leaf is written in order",
            [&] { return !n.leaf() || NotDescending(n.entries); });
  CdxPage buffer;
  if (EncodeCdxNode(n, order_.shape, buffer)) {
    if (!pages_.WritePage(s.page, buffer)) return Faulted("a page could not be written");
    // Both the step and the source now hold this node, so the next change along this path need not
    // copy it.
    s.stamp = KeptWritten(s.page, buffer, n);  // the node is the decoding kept
    if (root) return true;
    CdxEntry& up = Room().path[level - 1].node.entries[Room().path[level - 1].index];
    // The climb ends at the first level whose greatest entry is as before, since nothing above it
    // depends on the change.
    if (up.key == n.entries.back().key && up.recno == n.entries.back().recno) return true;
    up.key = n.entries.back().key;
    up.recno = n.entries.back().recno;
    return Store(level - 1);
  }
  if (!root && !n.leaf() && Redistribute(level)) return true;
  // Redistribute also answers false when no sibling had room. Only a recorded fault stops the
  // change; otherwise the page is split.
  if (!fault_.empty()) return false;
  // Split into pages that fit, each written from its run of the node's entries.
  const uint16_t kind = n.attributes & kCdxLeafNode;
  const size_t total = n.entries.size();
  const size_t kl = order_.shape.length;
  CdxChangeRoom& room = Room();
  std::vector<size_t>& sizes = room.sizes;
  PartitionSizes(n.entries, n.leaf(), order_.shape, s.split_from, s.split_to, sizes, room.group);
  const size_t count = sizes.size();
  Invariant(kTree, "a split keeps every entry, on pages that hold them", [&] {
    size_t sum = 0;
    for (const size_t k : sizes) {
      if (k == 0 || (kind == 0 && k > CdxInteriorCapacity(kl))) return false;
      sum += k;
    }
    return sum == total;
  });
  std::vector<uint32_t>& offsets = room.offsets;
  offsets.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // The first part keeps the old page number, so the left neighbour's link and the parent's
    // entry still lead to it. A root's parts all go to new pages, because its own page is written
    // again as the level above them.
    offsets[i] = (i == 0 && !root) ? s.page : pages_.AllocatePage();
    if (offsets[i] == 0) return Faulted("no page could be allocated");
  }
  const uint32_t outer_left = root ? kCdxNoPage : n.left;
  const uint32_t outer_right = root ? kCdxNoPage : n.right;
  // The greatest entry of each page (the last of its run), for the level above.
  std::vector<size_t>& lasts = room.group;
  // `lasts` is `room.group` under another name, so the group numbers are lost from here on. Sizes
  // of 2, 2 and 1 give the last places 1, 3 and 4.
  lasts.resize(count);
  for (size_t i = 0, end = 0; i < count; ++i) {
    end += sizes[i];
    lasts[i] = end - 1;
  }
  Invariant(kTree, "the pages of a split leaf follow each other", [&] {
    for (size_t i = 1; kind != 0 && i < count; ++i) {
      const CdxEntry& e = n.entries[lasts[i - 1]];
      if (CompareEntry(n.entries[lasts[i]], e.key, e.recno) < 0) return false;
    }
    return true;
  });
  for (size_t i = 0, begin = 0; i < count; ++i) {
    const uint32_t left = i == 0 ? outer_left : offsets[i - 1];
    const uint32_t right = i + 1 == count ? outer_right : offsets[i + 1];
    CdxPage page;
    // Each page is encoded from its stretch of the node's entries without copying them. The
    // entries must therefore stay unchanged until the keys for the level above have been taken.
    if (!EncodeCdxEntries(std::span<const CdxEntry>(n.entries).subspan(begin, sizes[i]), kind, left,
                          right, order_.shape, page)) {
      return Faulted("a node does not fit its page");
    }
    if (!pages_.WritePage(offsets[i], page)) {
      return Faulted("page " + std::to_string(offsets[i]) + " could not be written");
    }
    begin += sizes[i];
  }
  // Only the right neighbour needs a new link: the page on its left is now the last part. A root
  // has no neighbours, so `room.side` is not wanted both here and as the new top node.
  if (outer_right != kCdxNoPage) {
    CdxNode& side = room.side;
    if (!ReadNode(outer_right, side)) return false;
    side.left = offsets.back();
    if (!WriteNode(outer_right, side)) return false;
  }
  // The entries that point to the pages: a new root's, or the parent's in place of the one that
  // pointed to the page split.
  Step* parent = root ? nullptr : &room.path[level - 1];
  CdxNode& top = root ? room.side : parent->node;
  size_t at = 0;
  if (root) {
    top.attributes = kCdxRootNode;
    top.left = kCdxNoPage;
    top.right = kCdxNoPage;
    ResizeEntries(top.entries, count);
  } else {
    at = parent->index;
    std::vector<CdxEntry>& entries = top.entries;
    // The parent's entry for the old page serves the first part, so one fewer is added. Splitting
    // the child at index 2 into two pages adds one entry at 3, and the marks below become 2 and 4.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at + 1), count - 1, CdxEntry());
    for (size_t i = 1; i < count && !room.spare_keys.empty(); ++i) {
      entries[at + i].key = std::move(room.spare_keys.back());
      room.spare_keys.pop_back();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    CdxEntry& up = top.entries[at + i];
    const CdxEntry& last = n.entries[lasts[i]];
    up.key.assign(last.key);
    up.recno = last.recno;
    up.child = offsets[i];
  }
  // The root's page number stays as it was while the tree gains a level.
  if (root) return WriteNode(s.page, top);
  // If the parent overflows in its turn, its split uses these marks to keep the entries of the new
  // pages together.
  parent->split_from = at;
  parent->split_to = at + count;
  return Store(level - 1);
}

// An interior page that overflows shares its entries with a sibling under the same parent that
// has room, instead of splitting: with long keys (two entries a page) splits alone would leave
// pages of one entry down every path and the tree would deepen a level at a time.
bool CdxTree::Redistribute(size_t level) {
  Step& s = Room().path[level];
  Step& parent = Room().path[level - 1];
  const size_t cap = CdxInteriorCapacity(order_.shape.length);
  const std::vector<CdxEntry>& around = parent.node.entries;
  for (const bool left : {true, false}) {
    // Passed over when the page is the first or last child and has no neighbour on that side.
    if (left ? parent.index == 0 : parent.index + 1 >= around.size()) continue;
    const size_t other = left ? parent.index - 1 : parent.index + 1;
    CdxNode& sibling = Room().side;
    if (!ReadNode(around[other].child, sibling)) return false;
    // Both pages must be able to hold all the entries between them. At two a page, an overflowing
    // page of 3 and a sibling of 1 make 4 and end as 2 and 2; with a sibling of 2 the five do not
    // fit.
    if (sibling.leaf() || sibling.entries.size() + s.node.entries.size() > 2 * cap) continue;
    // Both pages' entries in order, shared out evenly (the pages and their links stay): the
    // entries past the half move across, at the end of the low page or the start of the high.
    CdxNode& low = left ? sibling : s.node;
    CdxNode& high = left ? s.node : sibling;
    std::vector<CdxEntry>& lows = low.entries;
    std::vector<CdxEntry>& highs = high.entries;
    const size_t total = lows.size() + highs.size();
    // An odd total leaves the extra entry on the low page: seven become 4 and 3.
    const auto half = static_cast<std::ptrdiff_t>((total + 1) / 2);
    const auto low_count = static_cast<std::ptrdiff_t>(lows.size());
    if (low_count < half) {
      const auto moved = highs.begin() + (half - low_count);
      lows.insert(lows.end(), std::make_move_iterator(highs.begin()),
                  std::make_move_iterator(moved));
      highs.erase(highs.begin(), moved);
    } else if (low_count > half) {
      highs.insert(highs.begin(), std::make_move_iterator(lows.begin() + half),
                   std::make_move_iterator(lows.end()));
      lows.erase(lows.begin() + half, lows.end());
    }
    Invariant(
        kTree, "two pages sharing their entries keep them all, each no more than it can", [&] {
          return lows.size() + highs.size() == total && lows.size() <= cap && highs.size() <= cap;
        });
    const size_t low_index = left ? other : parent.index;
    const uint32_t low_page = parent.node.entries[low_index].child;
    const uint32_t high_page = parent.node.entries[low_index + 1].child;
    if (!WriteNode(low_page, low) || !WriteNode(high_page, high)) return false;
    // Entries crossed the border between the pages, so the greatest of the low one has changed.
    // Both parent entries are set again from the pages, and the parent is then stored once, with
    // as many entries as before.
    for (size_t i = 0; i < 2; ++i) {
      CdxEntry& up = parent.node.entries[low_index + i];
      const CdxEntry& last = (i == 0 ? low : high).entries.back();
      up.key = last.key;
      up.recno = last.recno;
    }
    return Store(level - 1);
  }
  // No sibling had room, and no fault is set: Store goes on to split.
  return false;
}

void CdxTree::FreeAll() {
  std::set<uint32_t> seen;
  std::function<void(uint32_t, size_t)> walk = [&](uint32_t page, size_t depth) {
    // A page reached twice through damaged links is freed once, and a circle of links ends here.
    if (depth >= kCdxMaxDepth || !seen.insert(page).second) return;
    // Each level of the walk has its own node, since the walk below it runs while its entries are
    // still being gone through.
    CdxNode node;
    if (ReadNode(page, node) && !node.leaf()) {
      for (const CdxEntry& e : node.entries) walk(e.child, depth + 1);
    }
    pages_.FreePage(page);
  };
  walk(root_, 0);
  positioned_ = false;
}

// Room for the leaves of the most keys the records can give, each key whole (at most 64 Ki
// leaves): the lists grow in place, their memory touched once.
CdxTreeBuilder::CdxTreeBuilder(CdxPages& pages, CdxKeyOrder order, uint32_t max_recno)
    : pages_(pages),
      order_(order),
      leaf_(order.shape, max_recno, &CdxTree::WeightsOf(order)),
      run_(64) {
  const size_t kl = order.shape.length;
  // Bytes of a leaf divided by the bytes of an entry with its whole key, the worst case. At least
  // 1, so the division below cannot be by zero.
  const size_t per_leaf =
      std::max<size_t>(1, (kCdxPageSize - kCdxLeafStart) / (CdxLeafEntryBytes(max_recno, kl) + kl));
  const size_t leaves = std::min<size_t>(size_t{1} << 16, max_recno / per_leaf + 1);
  level_.reserve(leaves);
  // Room for the leaves and an eighth more for the interior pages above them; the list still grows
  // if that falls short.
  written_.reserve(leaves + leaves / 8 + 8);
  // The first leaf gets its page number now, since a leaf's number must be known when its
  // neighbours and parent are written.
  page_ = pages_.AllocatePage();
  failed_ = page_ == 0;
}

bool CdxTreeBuilder::Failed(std::string text) {
  failed_ = true;
  // The first failure is the one reported; later ones mostly follow from it.
  if (fault_.empty()) fault_ = std::move(text);
  return false;
}

// Writes the pages gathered so far in one call. An empty run succeeds without writing.
bool CdxTreeBuilder::Flush() {
  const bool ok = run_size_ == 0 || pages_.WritePages(run_first_, run_.data(), run_size_);
  run_size_ = 0;
  return ok || Failed("a page could not be written");
}

// Gives the room for one page, to be filled by the caller before the next call. Nothing is written
// until a page breaks the sequence, the run holds 64 pages, or Flush is called.
CdxPage* CdxTreeBuilder::Place(uint32_t offset) {
  // With three pages held, only the page three page sizes after `run_first_` continues the run.
  const bool follows =
      run_size_ > 0 && run_size_ < run_.size() && offset == run_first_ + run_size_ * kCdxPageSize;
  if (!follows) {
    // The old run goes out first, because Flush still needs its `run_first_`.
    if (!Flush()) return nullptr;
    run_first_ = offset;
  }
  written_.push_back(offset);
  return &run_[run_size_++];
}

bool CdxTreeBuilder::WriteLeaf(uint16_t attributes, uint32_t right) {
  CdxPage* page = Place(page_);
  if (!page) return false;
  leaf_.Finish(attributes, left_, right, *page);
  return true;
}

bool CdxTreeBuilder::AddToNextLeaf(std::string_view key, uint32_t recno) {
  if (failed_) return false;
  // A leaf without entries has no greatest entry to give the level above, and another empty page
  // would take the key no better, so the build fails here.
  if (key.size() != order_.shape.length || leaf_.size() == 0) {
    return Failed("a page could not be written");
  }
  // The leaf is full: written, its greatest entry noted for the level above.
  const uint32_t right = pages_.AllocatePage();
  // The next page's number is taken before this leaf is written, because the leaf's right link has
  // to name it.
  if (right == 0) {
    failed_ = true;
    return false;
  }
  level_.push_back({std::string(leaf_.LastKey()), leaf_.LastRecno(), page_});
  if (!WriteLeaf(kCdxLeafNode, right)) return false;
  left_ = page_;
  page_ = right;
  return leaf_.Add(key, recno) || Failed("a page could not be written");
}

uint32_t CdxTreeBuilder::Finish() {
  if (failed_) return 0;
  const CdxKeyShape shape = order_.shape;
  // No leaf was closed before this one, so it is the whole tree and carries both the root and the
  // leaf mark. It may be empty.
  if (level_.empty()) {
    if (!WriteLeaf(kCdxRootNode | kCdxLeafNode, kCdxNoPage) || !Flush()) return 0;
    if (leaf_.in_order()) pages_.NoteInOrder(page_, order_);
    return page_;
  }
  // The last leaf was still open and has no entry in the level yet. Left out, its keys could not
  // be reached from the root.
  level_.push_back({std::string(leaf_.LastKey()), leaf_.LastRecno(), page_});
  if (!WriteLeaf(kCdxLeafNode, kCdxNoPage)) return 0;
  // Each turn packs the entries of one level into pages and leaves one entry per page for the
  // next. At two entries a page, five leaves need 3 pages, then 2, then 1, and that single entry
  // points to the root.
  while (level_.size() > 1) {
    const size_t below = level_.size();
    std::vector<std::vector<CdxEntry>> groups = Partition(std::move(level_), false, shape);
    Invariant(kTree, "a level of a build holds an entry for each page below, on fewer pages", [&] {
      return groups.size() < below &&
             CountedOut(groups, below, false, CdxInteriorCapacity(shape.length));
    });
    // All the level's pages are allocated before any node is made, since each links to the one
    // after it.
    std::vector<uint32_t> offsets(groups.size());
    for (uint32_t& o : offsets) {
      o = pages_.AllocatePage();
      if (o == 0) return 0;
    }
    // The list was moved from above; clearing it gives it a known empty state to fill again.
    level_.clear();
    std::vector<CdxNode> nodes(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
      CdxNode& node = nodes[i];
      node.attributes = groups.size() == 1 ? kCdxRootNode : 0;
      node.left = i == 0 ? kCdxNoPage : offsets[i - 1];
      node.right = i + 1 == groups.size() ? kCdxNoPage : offsets[i + 1];
      node.entries = std::move(groups[i]);
      // Copied, not moved: the node still needs its last key when it is encoded below.
      level_.push_back({node.entries.back().key, node.entries.back().recno, offsets[i]});
    }
    Invariant(kTree, "the pages of a level link each to the next",
              [&] { return LinkedInLine(nodes, offsets, kCdxNoPage, kCdxNoPage); });
    Invariant(kTree, "a level built from entries in order is in order", [&] {
      // Made only for its comparisons; its root of 0 is not read.
      const CdxTree tree(pages_, 0, order_);
      return !leaf_.in_order() || std::all_of(nodes.begin(), nodes.end(), [&](const CdxNode& node) {
        return tree.Ordered(node);
      });
    });
    for (size_t i = 0; i < nodes.size(); ++i) {
      CdxPage* page = Place(offsets[i]);
      if (!page) return 0;
      if (!EncodeCdxNode(nodes[i], shape, *page)) {
        Failed("a page could not be written");
        return 0;
      }
    }
  }
  if (!Flush()) return 0;
  // The pages are noted only once they are written, and only when the keys came in order.
  // Otherwise nothing is noted, and a descent checks the pages for itself.
  if (leaf_.in_order()) {
    for (const uint32_t offset : written_) pages_.NoteInOrder(offset, order_);
  }
  return level_.front().child;
}

}  // namespace xb
