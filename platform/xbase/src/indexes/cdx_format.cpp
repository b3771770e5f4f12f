// Byte codecs of the compound CDX format (see cdx_format.h and the table file formats page).
#include "xbase/cdx_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "tables/dbf_byte_copy.h"
#include "xbase/dbf_bytes.h"
#include "xbase/collation.h"
#include "tables/record_keys.h"

namespace xb {
namespace {

// Bits needed to hold `value` (at least 1).
int BitsFor(uint64_t value) { return std::max(1, static_cast<int>(std::bit_width(value))); }

struct LeafWidths {
  int rec_bits;
  int dup_bits;
  int trail_bits;
  size_t bytes;
};

// Duplicate and trailing counts take the bits of the key length; the record number takes the
// rest of whole bytes (at least the bits of the largest record number).
LeafWidths WidthsFor(uint32_t max_recno, size_t key_length) {
  const int count_bits = BitsFor(key_length);
  const int rec_bits = BitsFor(max_recno);
  const size_t bytes = static_cast<size_t>((rec_bits + 2 * count_bits + 7) / 8);
  const int rec = std::min(32, static_cast<int>(bytes * 8) - 2 * count_bits);
  return {rec, count_bits, count_bits, bytes};
}

uint32_t Mask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : ((uint32_t{1} << bits) - 1); }

// Writes the fields every node page begins with.
void CdxPutNodeFields(uint16_t attributes, size_t count, uint32_t left, uint32_t right,
                      std::span<uint8_t, kCdxPageSize> out) {
  uint8_t* p = out.data();
  WriteLe16(p + kCdxNodeAttributesAt, attributes);
  WriteLe16(p + kCdxNodeCountAt, static_cast<uint16_t>(count));
  WriteLe32(p + kCdxNodeLeftAt, left);
  WriteLe32(p + kCdxNodeRightAt, right);
}

// Eight bytes from `p` as a number whose lowest byte is p[0] (one load on little-endian builds).
uint64_t CdxWordAt(const char* p) {
  uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, 8);
  } else {
    for (int b = 7; b >= 0; --b) word = (word << 8) | static_cast<unsigned char>(p[b]);
  }
  return word;
}

}  // namespace

bool CdxFault(std::string* fault, std::string text) {
  if (fault) *fault = std::move(text);
  return false;
}

bool CdxNodeHeaderFault(CdxKeyShape shape, std::string* fault) {
  if (shape.length == 0 || shape.length > kCdxMaxKeyLength)
    return CdxFault(fault, "bad key length");
  return CdxFault(fault, "bad node attributes");
}

bool EncodeCdxTagHeader(const CdxTagHeader& header, std::span<uint8_t, kCdxHeaderSize> out) {
  const size_t key_size = header.key_text.size() + 1;
  const size_t for_size = header.for_text.size() + 1;
  if (key_size + for_size > kCdxPageSize) return false;
  std::fill(out.begin(), out.end(), uint8_t{0});
  uint8_t* p = out.data();
  WriteLe32(p + kCdxRootAt, header.root);
  WriteLe32(p + kCdxFreeListAt, header.free_list);
  WriteLe32(p + kCdxCounterAt, header.counter);
  WriteLe16(p + kCdxKeyLengthAt, header.key_length);
  uint8_t options = header.options;
  if (!header.for_text.empty()) options |= kCdxHasFor;
  p[kCdxOptionsAt] = options;
  p[kCdxSignatureAt] = kCdxSignature;
  WriteLe16(p + kCdxDescendingAt, header.descending ? 1 : 0);
  WriteLe16(p + kCdxForOffsetAt, static_cast<uint16_t>(key_size));
  WriteLe16(p + kCdxForSizeAt, static_cast<uint16_t>(for_size));
  WriteLe16(p + kCdxKeyOffsetAt, 0);
  WriteLe16(p + kCdxKeySizeAt, static_cast<uint16_t>(key_size));
  std::memcpy(p + kCdxPoolAt, header.key_text.data(), header.key_text.size());
  std::memcpy(p + kCdxPoolAt + key_size, header.for_text.data(), header.for_text.size());
  return true;
}

void DecodeCdxHeaderFields(std::span<const uint8_t, kCdxHeaderSize> in, CdxTagHeader* header) {
  const uint8_t* p = in.data();
  header->root = ReadLe32(p + kCdxRootAt);
  header->free_list = ReadLe32(p + kCdxFreeListAt);
  if (header->free_list == kCdxNoPage) header->free_list = 0;
  header->counter = ReadLe32(p + kCdxCounterAt);
  header->key_length = ReadLe16(p + kCdxKeyLengthAt);
  header->options = p[kCdxOptionsAt];
}

bool DecodeCdxTagHeader(std::span<const uint8_t, kCdxHeaderSize> in, CdxTagHeader* header,
                        std::string* fault) {
  const uint8_t* p = in.data();
  CdxTagHeader h;
  DecodeCdxHeaderFields(in, &h);
  h.descending = ReadLe16(p + kCdxDescendingAt) != 0;
  if (h.key_length == 0 || h.key_length > kCdxMaxKeyLength) {
    return CdxFault(fault, "key length " + std::to_string(h.key_length) + " out of range");
  }
  // The expression pool: the texts end at their zero, within the pool.
  auto text_at = [&](size_t offset, size_t length, std::string* text) {
    if (offset >= kCdxPageSize) return false;
    const size_t end = std::min(kCdxPageSize, offset + length);
    const uint8_t* begin = p + kCdxPoolAt + offset;
    const uint8_t* stop = std::find(begin, p + kCdxPoolAt + end, uint8_t{0});
    text->assign(begin, stop);
    return true;
  };
  const size_t key_offset = ReadLe16(p + kCdxKeyOffsetAt);
  const size_t key_size = ReadLe16(p + kCdxKeySizeAt);
  const size_t for_offset = ReadLe16(p + kCdxForOffsetAt);
  const size_t for_size = ReadLe16(p + kCdxForSizeAt);
  if (!text_at(key_offset, key_size == 0 ? kCdxPageSize : key_size, &h.key_text) ||
      h.key_text.empty()) {
    return CdxFault(fault, "no key expression");
  }
  if ((h.options & kCdxHasFor) != 0 && for_size > 1) {
    if (!text_at(for_offset, for_size, &h.for_text))
      return CdxFault(fault, "FOR text out of range");
  }
  *header = std::move(h);
  return true;
}

namespace {

// The packing of a leaf page's entries, checked against its `count` entries.
bool CdxLeafLayoutOf(const uint8_t* p, size_t count, CdxLeafLayout* w, std::string* fault) {
  w->rec_mask = ReadLe32(p + kCdxLeafRecnoMaskAt);
  w->dup_mask = p[kCdxLeafDupMaskAt];
  w->trail_mask = p[kCdxLeafTrailMaskAt];
  w->rec_bits = p[kCdxLeafRecnoBitsAt];
  w->dup_bits = p[kCdxLeafDupBitsAt];
  const int trail_bits = p[kCdxLeafTrailBitsAt];
  w->bytes = p[kCdxLeafEntryBytesAt];
  if (count > kCdxPageSize - kCdxLeafStart) return CdxFault(fault, "too many leaf keys");
  if (count > 0) {
    if (w->bytes < 1 || w->bytes > 8 || w->rec_bits > 32 || w->dup_bits > 8 || trail_bits > 8 ||
        static_cast<size_t>(w->rec_bits + w->dup_bits + trail_bits) > w->bytes * 8) {
      return CdxFault(fault, "bad leaf bit widths");
    }
    if (count * w->bytes > kCdxPageSize - kCdxLeafStart) {
      return CdxFault(fault, "too many leaf keys");
    }
  }
  return true;
}

// One packed leaf entry: its record, duplicate and trailing counts.
struct CdxPackedEntry {
  uint32_t recno;
  size_t dup;
  size_t trail;
};

// The bits of a packed entry among the eight bytes read from its start.
uint64_t CdxEntryMask(const CdxLeafLayout& w) {
  return w.bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * w.bytes)) - 1;
}

// The bytes of packed entry i of a leaf page laid out as `w`, one by one.
uint64_t CdxPackedAt(const uint8_t* p, const CdxLeafLayout& w, size_t i) {
  uint64_t packed = 0;
  const uint8_t* e = p + kCdxLeafStart + i * w.bytes;
  for (size_t b = 0; b < w.bytes; ++b) packed |= static_cast<uint64_t>(e[b]) << (8 * b);
  return packed;
}

// Entry i of a leaf page laid out as `w` (`entry_mask`: CdxEntryMask(w)).
inline CdxPackedEntry CdxUnpackEntry(const uint8_t* p, const CdxLeafLayout& w, uint64_t entry_mask,
                                     size_t i) {
  const uint8_t* e = p + kCdxLeafStart + i * w.bytes;
  // Eight bytes at once when the page holds them (the entry's and those after it, masked off).
  const uint64_t packed = e + 8 <= p + kCdxPageSize
                              ? CdxWordAt(reinterpret_cast<const char*>(e)) & entry_mask
                              : CdxPackedAt(p, w, i);
  return {static_cast<uint32_t>(packed) & w.rec_mask,
          static_cast<size_t>(packed >> w.rec_bits) & w.dup_mask,
          static_cast<size_t>(packed >> (w.rec_bits + w.dup_bits)) & w.trail_mask};
}

// The packed word of an entry (the inverse of CdxUnpackEntry): the record in the low `rec_bits`,
// the duplicate count in the `dup_bits` above it, the trailing count above that.
inline uint64_t CdxPackEntry(const CdxPackedEntry& entry, int rec_bits, int dup_bits) {
  return static_cast<uint64_t>(entry.recno) | (static_cast<uint64_t>(entry.dup) << rec_bits) |
         (static_cast<uint64_t>(entry.trail) << (rec_bits + dup_bits));
}

// Reads leaf entries [from, to) of a page of `count` entries laid out as `w`: key i into
// key_at(i) (room for the key length; the key before it, when i > from, is `previous`, else
// `first_previous`, nullptr for the page's first key), its record through put_recno(i, recno).
// *key_end is where the keys read so far begin in the page. The one leaf reader of every decoder.
template <typename KeyAt, typename PutRecno>
bool CdxDecodeLeafRange(const uint8_t* p, const CdxLeafLayout& w, size_t count, size_t from,
                        size_t to, CdxKeyShape shape, const char* first_previous, size_t* key_end,
                        KeyAt key_at, PutRecno put_recno, std::string* fault) {
  const size_t kl = shape.length;
  const size_t packed_end = kCdxLeafStart + count * w.bytes;
  const char* previous = first_previous;
  const uint64_t entry_mask = CdxEntryMask(w);
  size_t end = *key_end;
  for (size_t i = from; i < to; ++i) {
    const CdxPackedEntry entry = CdxUnpackEntry(p, w, entry_mask, i);
    const uint32_t recno = entry.recno;
    const size_t dup = entry.dup;
    const size_t trail = entry.trail;
    if (dup + trail > kl) return CdxFault(fault, "leaf key compression out of range");
    const size_t stored = kl - dup - trail;
    if (stored > end - packed_end) return CdxFault(fault, "leaf keys overlap the entries");
    end -= stored;
    char* key = key_at(i);
    if (previous) {
      CopyBytes(key, previous, dup);
    } else {
      FillBytes(key, static_cast<unsigned char>(shape.fill), dup);
    }
    CopyBytes(key + dup, reinterpret_cast<const char*>(p) + end, stored);
    FillBytes(key + dup + stored, static_cast<unsigned char>(shape.fill), trail);
    put_recno(i, recno);
    previous = key;
    *key_end = end;
  }
  return true;
}

// The header fields of a node page into the node's own fields, and its entry count.
bool CdxDecodeNodeHeaderAt(const uint8_t* p, CdxKeyShape shape, CdxNode* n, size_t* count,
                           std::string* fault) {
  CdxNodeHeader h;
  if (!DecodeCdxNodeHeader(std::span<const uint8_t, kCdxPageSize>(p, kCdxPageSize), shape, &h,
                           fault)) {
    return false;
  }
  n->attributes = h.attributes;
  n->left = h.left;
  n->right = h.right;
  *count = h.count;
  return true;
}

bool CdxDecodeInterior(const uint8_t* p, size_t count, CdxKeyShape shape, CdxNode* n,
                       std::string* fault) {
  const size_t kl = shape.length;
  if (count > CdxInteriorCapacity(kl)) return CdxFault(fault, "too many keys in an interior node");
  n->entries.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = p + kCdxInteriorStart + i * (kl + kCdxInteriorPointersSize);
    n->entries[i].key.assign(reinterpret_cast<const char*>(e), kl);
    n->entries[i].recno = ReadBe32(e + kl);
    n->entries[i].child = ReadBe32(e + kl + kCdxInteriorRecnoSize);
  }
  return true;
}

}  // namespace

bool CdxLeafReader::Start(std::span<const uint8_t, kCdxPageSize> page, size_t count,
                          CdxKeyShape shape, CdxFlatLeaf* leaf, std::string* fault) {
  shape_ = shape;
  count_ = read_ = passed_ = 0;
  key_end_ = kCdxPageSize;
  if (!CdxLeafLayoutOf(page.data(), count, &layout_, fault)) {
    leaf->Clear();
    return false;
  }
  count_ = count;
  leaf->keys.resize(count * shape.length);
  leaf->recnos.resize(count);
  return true;
}

bool CdxLeafReader::ReadTo(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf,
                           size_t end, std::string* fault) {
  end = std::min(end, count_);
  if (end <= read_) return true;
  const size_t kl = shape_.length;
  char* keys = leaf->keys.data();
  uint32_t* recnos = leaf->recnos.data();
  const char* previous = read_ == 0 ? nullptr : keys + (read_ - 1) * kl;
  if (!CdxDecodeLeafRange(
          page.data(), layout_, count_, read_, end, shape_, previous, &key_end_,
          [&](size_t i) { return keys + i * kl; },
          [&](size_t i, uint32_t recno) { recnos[i] = recno; }, fault)) {
    count_ = read_;  // nothing after a damaged entry is read
    return false;
  }
  read_ = end;
  return true;
}

bool CdxLeafReader::Search(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf,
                           std::string_view sought, const CollationTable& weights, CdxKeyTest stop,
                           size_t* found, std::string* fault) {
  // Locals: the key bytes written below could alias the members (char), which the loop would
  // then load again at every entry.
  const uint8_t* p = page.data();
  const CdxLeafLayout w = layout_;
  const size_t kl = shape_.length;
  const char fill = shape_.fill;
  const size_t count = count_;
  const size_t n = std::min(kl, sought.size());
  const uint64_t entry_mask = CdxEntryMask(w);
  key_.assign(kl, fill);  // the first key's duplicate bytes are fill bytes
  char* key = key_.data();
  // An entry that shares more leading bytes than `passing` with the key before is passed. After
  // a key built differs from `sought` at place d < n, passing is d: the keys passed since share
  // their bytes up to d and one past it with that key (less than `sought` there), so those bytes
  // of key_ stay right for the next key built. Until then every key is tested.
  constexpr size_t kTestAll = static_cast<size_t>(-1);
  size_t passing = kTestAll;
  size_t room = key_end_ - (kCdxLeafStart + count * w.bytes);  // between the entries and keys
  // The entries read eight bytes at once (those that end eight bytes or more before the page's
  // end); the others byte by byte.
  const size_t whole_words =
      w.bytes == 0 ? 0 : std::min(count, (kCdxPageSize - kCdxLeafStart - 8) / w.bytes + 1);
  const int trail_shift = w.rec_bits + w.dup_bits;
  size_t i = read_;
  for (; i < count; ++i) {
    const uint64_t packed =
        i < whole_words
            ? CdxWordAt(reinterpret_cast<const char*>(p) + kCdxLeafStart + i * w.bytes) & entry_mask
            : CdxPackedAt(p, w, i);
    const size_t dup = static_cast<size_t>(packed >> w.rec_bits) & w.dup_mask;
    const size_t trail = static_cast<size_t>(packed >> trail_shift) & w.trail_mask;
    // Out of range counts make `stored` wrap around: too large as well.
    const size_t stored = kl - dup - trail;
    if (stored > room) {
      count_ = read_ = passed_ = 0;  // a damaged page: nothing more is read
      return CdxFault(fault, dup + trail > kl ? "leaf key compression out of range"
                                              : "leaf keys overlap the entries");
    }
    room -= stored;
    if (dup > passing) continue;
    const size_t at = kCdxLeafStart + count * w.bytes + room;  // where its stored bytes lie
    CopyBytes(key + dup, reinterpret_cast<const char*>(p) + at, stored);
    FillBytes(key + dup + stored, static_cast<unsigned char>(fill), trail);
    const uint32_t recno = static_cast<uint32_t>(packed) & w.rec_mask;
    // A key that differs from `sought` before n stops the search when its byte weighs more
    // there (as `stop` would answer); one that does not is left to `stop`.
    const size_t differs = FirstDifference(key, sought.data(), n);
    const bool stops = differs < n ? weights.Weight(key[differs]) > weights.Weight(sought[differs])
                                   : stop(std::string_view(key, kl), recno);
    if (stops) {
      std::memcpy(leaf->keys.data() + i * kl, key, kl);
      leaf->recnos[i] = recno;
      break;
    }
    passing = differs < n ? differs : kTestAll;
  }
  // Entries before i are passed (their keys and records not read yet); i and those before are
  // read past.
  passed_ = i;
  read_ = std::min(i + 1, count);
  key_end_ = kCdxLeafStart + count * w.bytes + room;
  *found = i;
  return true;
}

bool CdxLeafReader::ReadPassed(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf,
                               std::string* fault) {
  const size_t kl = shape_.length;
  char* keys = leaf->keys.data();
  uint32_t* recnos = leaf->recnos.data();
  size_t key_end = kCdxPageSize;
  const size_t passed = passed_;
  passed_ = 0;
  return CdxDecodeLeafRange(
      page.data(), layout_, count_, 0, passed, shape_, nullptr, &key_end,
      [&](size_t i) { return keys + i * kl; }, [&](size_t i, uint32_t recno) { recnos[i] = recno; },
      fault);
}

bool DecodeCdxNode(std::span<const uint8_t, kCdxPageSize> page, CdxKeyShape shape, CdxNode* node,
                   std::string* fault) {
  const uint8_t* p = page.data();
  // Decoded in place: the entries' strings keep their room from one page to the next (the node
  // is left half-filled when the page is refused).
  CdxNode& n = *node;
  size_t count = 0;
  if (!CdxDecodeNodeHeaderAt(p, shape, &n, &count, fault)) return false;
  if (!n.leaf()) return CdxDecodeInterior(p, count, shape, &n, fault);
  CdxLeafLayout layout;
  if (!CdxLeafLayoutOf(p, count, &layout, fault)) return false;
  n.entries.resize(count);
  size_t key_end = kCdxPageSize;
  return CdxDecodeLeafRange(
      p, layout, count, 0, count, shape, nullptr, &key_end,
      [&](size_t i) {
        n.entries[i].key.resize(shape.length);
        n.entries[i].child = 0;
        return n.entries[i].key.data();
      },
      [&](size_t i, uint32_t recno) { n.entries[i].recno = recno; }, fault);
}

bool DecodeCdxPage(std::span<const uint8_t, kCdxPageSize> page, CdxKeyShape shape, CdxNode* node,
                   CdxFlatLeaf* leaf, std::string* fault) {
  const uint8_t* p = page.data();
  size_t count = 0;
  leaf->Clear();
  if (!CdxDecodeNodeHeaderAt(p, shape, node, &count, fault)) return false;
  if (!node->leaf()) return CdxDecodeInterior(p, count, shape, node, fault);
  node->entries.clear();
  CdxLeafReader reader;
  return reader.Start(page, count, shape, leaf, fault) && reader.ReadTo(page, leaf, count, fault);
}

namespace {

// CdxCompress, inline in the leaf writer's loop.
inline CdxCompression CdxCompressAfter(std::string_view key, std::string_view previous, char fill) {
  CdxCompression c;
  // Eight bytes at a time, then byte by byte: in a word that differs, the bytes that agree are
  // counted by the zero bits at its end (the trailing fill: at its high end).
  const uint64_t fills = uint64_t{0x0101010101010101} * static_cast<unsigned char>(fill);
  while (c.trailing + 8 <= key.size()) {
    const uint64_t differ = CdxWordAt(key.data() + key.size() - c.trailing - 8) ^ fills;
    if (differ != 0) {
      c.trailing += static_cast<size_t>(std::countl_zero(differ)) / 8;
      break;
    }
    c.trailing += 8;
  }
  if (c.trailing + 8 > key.size()) {
    while (c.trailing < key.size() && key[key.size() - 1 - c.trailing] == fill) ++c.trailing;
  }
  const size_t limit = std::min(previous.size(), key.size() - c.trailing);
  while (c.duplicate + 8 <= limit) {
    const uint64_t differ =
        CdxWordAt(key.data() + c.duplicate) ^ CdxWordAt(previous.data() + c.duplicate);
    if (differ != 0) {
      c.duplicate += static_cast<size_t>(std::countr_zero(differ)) / 8;
      return c;
    }
    c.duplicate += 8;
  }
  while (c.duplicate < limit && key[c.duplicate] == previous[c.duplicate]) ++c.duplicate;
  return c;
}

}  // namespace

CdxCompression CdxCompress(std::string_view key, std::string_view previous, char fill) {
  return CdxCompressAfter(key, previous, fill);
}

size_t CdxLeafEntryBytes(uint32_t max_recno, size_t key_length) {
  return WidthsFor(max_recno, key_length).bytes;
}

CdxLeafWriter::CdxLeafWriter(CdxKeyShape shape, uint32_t max_recno, const CollationTable* weights)
    : shape_(shape), room_bytes_(WidthsFor(max_recno, shape.length).bytes), weights_(weights) {}

// The keys of the two entries are alike before byte `shared`: the rest decides, by the weights.
inline bool CdxLeafWriter::Follows(std::string_view key, uint32_t recno, size_t shared) const {
  const size_t kl = shape_.length;
  const int c =
      weights_->Compare(key.substr(shared), std::string_view(last_key_ + shared, kl - shared));
  return c != 0 ? c > 0 : recno > last_recno_;
}

inline bool CdxLeafWriter::Place(const char* key, uint32_t recno, CdxCompression c) {
  const size_t kl = shape_.length;
  if (count_ == 0) c.duplicate = 0;
  if (c.duplicate + c.trailing > kl) return false;
  const size_t stored = kl - c.duplicate - c.trailing;
  if (used_ + room_bytes_ + stored > kCdxPageSize) return false;
  used_ += room_bytes_ + stored;
  key_end_ -= stored;
  CopyBytes(reinterpret_cast<char*>(page_.data()) + key_end_, key + c.duplicate, stored);
  recnos_[count_] = recno;
  duplicate_[count_] = static_cast<uint8_t>(c.duplicate);
  trailing_[count_] = static_cast<uint8_t>(c.trailing);
  ++count_;
  max_recno_ = std::max(max_recno_, recno);
  CopyBytes(last_key_, key, kl);
  last_recno_ = recno;
  any_ = true;
  return true;
}

bool CdxLeafWriter::Add(std::string_view key, uint32_t recno) {
  if (key.size() != shape_.length || key.size() > kCdxPageSize) return false;
  const CdxCompression c = CdxCompressAfter(key, LastKey(), shape_.fill);
  if (weights_ && any_ && in_order_) in_order_ = Follows(key, recno, c.duplicate);
  return Place(key.data(), recno, c);
}

void CdxLeafWriter::Finish(uint16_t attributes, uint32_t left, uint32_t right,
                           std::span<uint8_t, kCdxPageSize> out) {
  const LeafWidths w = WidthsFor(max_recno_, shape_.length);
  uint8_t* p = page_.data();
  const size_t packed_end = kCdxLeafStart + count_ * w.bytes;
  std::memset(p + packed_end, 0, key_end_ - packed_end);  // the free room between
  for (size_t i = 0; i < count_; ++i) {
    const uint64_t packed =
        CdxPackEntry({recnos_[i], duplicate_[i], trailing_[i]}, w.rec_bits, w.dup_bits);
    uint8_t* e = p + kCdxLeafStart + i * w.bytes;
    // The bytes past an entry are the next entries' room or the free room (left zero).
    if (std::endian::native == std::endian::little && e + 8 <= p + key_end_) {
      std::memcpy(e, &packed, 8);
    } else {
      for (size_t b = 0; b < w.bytes; ++b) e[b] = static_cast<uint8_t>(packed >> (8 * b));
    }
  }
  CdxPutNodeFields(attributes, count_, left, right, page_);
  WriteLe16(p + kCdxLeafFreeAt, static_cast<uint16_t>(key_end_ - packed_end));
  WriteLe32(p + kCdxLeafRecnoMaskAt, Mask(w.rec_bits));
  p[kCdxLeafDupMaskAt] = static_cast<uint8_t>(Mask(w.dup_bits));
  p[kCdxLeafTrailMaskAt] = static_cast<uint8_t>(Mask(w.trail_bits));
  p[kCdxLeafRecnoBitsAt] = static_cast<uint8_t>(w.rec_bits);
  p[kCdxLeafDupBitsAt] = static_cast<uint8_t>(w.dup_bits);
  p[kCdxLeafTrailBitsAt] = static_cast<uint8_t>(w.trail_bits);
  p[kCdxLeafEntryBytesAt] = static_cast<uint8_t>(w.bytes);
  std::memcpy(out.data(), p, kCdxPageSize);
  used_ = kCdxLeafStart;
  key_end_ = kCdxPageSize;
  count_ = 0;
  max_recno_ = 0;
}

namespace {

// Writes a leaf page of `count` entries, key(i) and recno(i): false when they do not fit. The
// widths of the packed entries follow the greatest record.
template <typename KeyOf, typename RecnoOf>
bool CdxEncodeLeafEntries(size_t count, KeyOf key, RecnoOf recno, CdxKeyShape shape,
                          uint16_t attributes, uint32_t left, uint32_t right,
                          std::span<uint8_t, kCdxPageSize> out) {
  uint32_t max_recno = 0;
  for (size_t i = 0; i < count; ++i) max_recno = std::max(max_recno, recno(i));
  CdxLeafWriter writer(shape, max_recno);
  for (size_t i = 0; i < count; ++i) {
    if (!writer.Add(key(i), recno(i))) return false;
  }
  writer.Finish(attributes, left, right, out);
  return true;
}

void CdxPutNodeHeader(uint16_t attributes, size_t count, uint32_t left, uint32_t right,
                      std::span<uint8_t, kCdxPageSize> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  CdxPutNodeFields(attributes, count, left, right, out);
}

}  // namespace

bool EncodeCdxNode(const CdxNode& node, CdxKeyShape shape, std::span<uint8_t, kCdxPageSize> out) {
  return EncodeCdxEntries(node.entries, node.attributes, node.left, node.right, shape, out);
}

bool EncodeCdxEntries(std::span<const CdxEntry> entries, uint16_t attributes, uint32_t left,
                      uint32_t right, CdxKeyShape shape, std::span<uint8_t, kCdxPageSize> out) {
  const size_t kl = shape.length;
  if ((attributes & kCdxLeafNode) == 0) {
    CdxPutNodeHeader(attributes, entries.size(), left, right, out);
    uint8_t* p = out.data();
    if (entries.size() > CdxInteriorCapacity(kl)) return false;
    for (size_t i = 0; i < entries.size(); ++i) {
      uint8_t* e = p + kCdxInteriorStart + i * (kl + kCdxInteriorPointersSize);
      const std::string& key = entries[i].key;
      std::memset(e, static_cast<unsigned char>(shape.fill), kl);
      std::memcpy(e, key.data(), std::min(kl, key.size()));
      WriteBe32(e + kl, entries[i].recno);
      WriteBe32(e + kl + kCdxInteriorRecnoSize, entries[i].child);
    }
    return true;
  }
  return CdxEncodeLeafEntries(
      entries.size(), [&](size_t i) -> std::string_view { return entries[i].key; },
      [&](size_t i) { return entries[i].recno; }, shape, attributes, left, right, out);
}

bool EncodeCdxLeaf(const CdxFlatLeaf& leaf, CdxKeyShape shape, uint16_t attributes, uint32_t left,
                   uint32_t right, std::span<uint8_t, kCdxPageSize> out) {
  if (leaf.keys.size() != leaf.size() * shape.length) return false;
  return CdxEncodeLeafEntries(
      leaf.size(), [&](size_t i) { return leaf.Key(i, shape.length); },
      [&](size_t i) { return leaf.recnos[i]; }, shape, attributes, left, right, out);
}

bool CdxChangeLeafInPlace(std::span<uint8_t, kCdxPageSize> page, const CdxFlatLeaf& leaf,
                          CdxKeyShape shape, const CdxLeafChange& change) {
  uint8_t* p = page.data();
  const size_t kl = shape.length;
  const size_t n = leaf.size();
  const size_t at = change.at;
  const size_t removed = change.erase ? 1 : 0;
  const size_t added = change.insert ? 1 : 0;
  const size_t count = n + added - removed;
  CdxLeafLayout w;
  if (at + removed > n || count == 0 || leaf.keys.size() != n * kl ||
      (change.insert && change.key.size() != kl) || ReadLe16(p + kCdxNodeCountAt) != n ||
      !CdxLeafLayoutOf(p, n, &w, nullptr)) {
    return false;
  }
  // The widths follow the greatest record: a change of them moves every entry. A record added
  // whose own widths are the page's leaves them so (the greatest record is then that one or the
  // page's, whose widths the page has); any other change looks at every record.
  const auto same_widths = [&](const LeafWidths& widths) {
    return widths.bytes == w.bytes && widths.rec_bits == w.rec_bits &&
           widths.dup_bits == w.dup_bits;
  };
  if (change.erase || !change.insert || !same_widths(WidthsFor(change.recno, kl))) {
    uint32_t max_recno = change.insert ? change.recno : 0;
    for (size_t i = 0; i < n; ++i) {
      if (i != at || !change.erase) max_recno = std::max(max_recno, leaf.recnos[i]);
    }
    if (!same_widths(WidthsFor(max_recno, kl))) return false;
  }
  const size_t b = w.bytes;
  const uint64_t entry_mask = CdxEntryMask(w);
  auto stored_of = [&](size_t i) {
    const CdxPackedEntry e = CdxUnpackEntry(p, w, entry_mask, i);
    return kl - e.dup - e.trail;
  };
  const size_t packed_end = kCdxLeafStart + n * b;
  const size_t key_end = packed_end + ReadLe16(p + kCdxLeafFreeAt);
  // The stored keys lie from the page's end down, in entry order: those of entry `at` end at
  // `end`, those after the change's follower (the entry after it, compressed anew) begin at the
  // free room's end. `end` is summed over the entries before `at` or over those from `at` on,
  // whichever are fewer (the page's keys fill what the free room leaves, as the page is
  // EncodeCdxNode's).
  size_t end = kCdxPageSize;
  if (at <= n - at) {
    for (size_t i = 0; i < at; ++i) {
      const size_t stored = stored_of(i);
      if (stored > end) return false;
      end -= stored;
    }
  } else {
    end = key_end;
    for (size_t i = at; i < n; ++i) {
      end += stored_of(i);
      if (end > kCdxPageSize) return false;
    }
  }
  const bool follows = at + removed < n;
  const size_t removed_bytes = removed ? stored_of(at) : 0;
  const size_t follower_old = follows ? stored_of(at + removed) : 0;
  if (removed_bytes > kl || follower_old > kl || removed_bytes + follower_old > end ||
      key_end > end - removed_bytes - follower_old) {
    return false;
  }
  const size_t tail = end - removed_bytes - follower_old - key_end;
  const std::string_view before = at > 0 ? leaf.Key(at - 1, kl) : std::string_view();
  CdxCompression added_c;
  size_t added_bytes = 0;
  if (change.insert) {
    added_c = CdxCompressAfter(change.key, before, shape.fill);
    added_bytes = kl - added_c.duplicate - added_c.trailing;
  }
  CdxCompression follower_c;
  size_t follower_bytes = 0;
  const std::string_view follower = follows ? leaf.Key(at + removed, kl) : std::string_view();
  if (follows) {
    follower_c = CdxCompressAfter(follower, change.insert ? change.key : before, shape.fill);
    follower_bytes = kl - follower_c.duplicate - follower_c.trailing;
  }
  const size_t new_packed_end = kCdxLeafStart + count * b;
  const size_t tail_to = end - added_bytes - follower_bytes;  // where the tail's keys now end
  if (added_bytes + follower_bytes > end || tail_to < new_packed_end + tail) return false;
  const size_t new_key_end = tail_to - tail;

  auto move_keys = [&] {
    std::memmove(p + new_key_end, p + key_end, tail);
    if (added_bytes > 0) {
      std::memcpy(p + end - added_bytes, change.key.data() + added_c.duplicate, added_bytes);
    }
    if (follower_bytes > 0) {
      std::memcpy(p + tail_to, follower.data() + follower_c.duplicate, follower_bytes);
    }
  };
  auto put_packed = [&](size_t i, uint32_t recno, CdxCompression c) {
    const uint64_t packed = CdxPackEntry({recno, c.duplicate, c.trailing}, w.rec_bits, w.dup_bits);
    uint8_t* e = p + kCdxLeafStart + i * b;
    for (size_t k = 0; k < b; ++k) e[k] = static_cast<uint8_t>(packed >> (8 * k));
  };
  auto move_packed = [&] {
    if (follows) {
      std::memmove(p + kCdxLeafStart + (at + added + 1) * b,
                   p + kCdxLeafStart + (at + removed + 1) * b, (n - at - removed - 1) * b);
    }
    if (change.insert) put_packed(at, change.recno, added_c);
    if (follows) put_packed(at + added, leaf.recnos[at + removed], follower_c);
  };
  // The area that shrinks is rewritten first: the other may then grow over what it left.
  if (removed > added) {
    move_packed();
    move_keys();
  } else {
    move_keys();
    move_packed();
  }
  std::memset(p + new_packed_end, 0, new_key_end - new_packed_end);
  WriteLe16(p + kCdxNodeCountAt, static_cast<uint16_t>(count));
  WriteLe16(p + kCdxLeafFreeAt, static_cast<uint16_t>(new_key_end - new_packed_end));
  return true;
}

std::string CdxNumberKey(double number) { return NumberKeyBytes(number); }

double CdxNumberFromKey(std::string_view key) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8 && i < key.size(); ++i) {
    bits = (bits << 8) | static_cast<unsigned char>(key[i]);
  }
  bits = (bits >> 63) != 0 ? (bits & ~(uint64_t{1} << 63)) : ~bits;
  return std::bit_cast<double>(bits);
}

std::string CdxDateKey(Date date) { return DateKeyBytes(date); }

std::string CdxLogicalKey(bool value) { return LogicalKeyBytes(value); }

}  // namespace xb
