// The compound CDX index format: 512-byte pages, 1,024-byte tag headers, interior nodes and
// compact leaf nodes, and the byte encodings of index keys. Pure byte codecs: no file access.
//
// Key bytes and order: a character key is stored as the key text's own bytes (code page 1252,
// blank-padded to the key length); its order is the "ESWIN" weight of each byte (the comparison
// applies the weight table, the stored bytes are never transformed). Numeric and date keys are
// 8-byte order-preserving doubles and logical keys one byte 'F'/'T': their order is byte order.
// The tag bag (the index of tag names) is in plain byte order too.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/collation.h"
#include "xbase/date.h"
#include "xbase/dbf_bytes.h"

namespace xb {

inline constexpr size_t kCdxPageSize = 512;
inline constexpr size_t kCdxHeaderSize = 1024;
inline constexpr uint32_t kCdxNoPage = 0xFFFFFFFFu;
inline constexpr size_t kCdxMaxKeyLength = 240;
inline constexpr size_t kCdxTagNameLength = 10;

// Offsets of a tag header's fields (the bag header has the same fixed fields at the same places).
inline constexpr size_t kCdxRootAt = 0;      // 4 bytes: the root page
inline constexpr size_t kCdxFreeListAt = 4;  // 4 bytes: the first free page (0 or -1: none)
inline constexpr size_t kCdxCounterAt = 8;   // 4 bytes: the change counter
// Bytes 16-31 of the bag header (reserved in the format; other engines leave them as they find
// them and clear them when they write the header anew): the evidence of an index written whole
// by this engine (CdxIndexFile): 16-19 the table's records, 20-23 the tags it could not keep up,
// 24-31 the stamp of the two files. All zero: none.
inline constexpr size_t kCdxEvidenceAt = 16;
inline constexpr size_t kCdxEvidenceSize = 16;
inline constexpr size_t kCdxKeyLengthAt = 12;    // 2 bytes
inline constexpr size_t kCdxOptionsAt = 14;      // 1 byte
inline constexpr size_t kCdxSignatureAt = 15;    // 1 byte, always 1
inline constexpr size_t kCdxDescendingAt = 502;  // 2 bytes: 1 descending, 0 ascending
inline constexpr size_t kCdxForOffsetAt = 504;   // 2 bytes: the FOR text's place in the pool
inline constexpr size_t kCdxForSizeAt = 506;     // 2 bytes: its length with its zero
inline constexpr size_t kCdxKeyOffsetAt = 508;   // 2 bytes: the key text's place in the pool
inline constexpr size_t kCdxKeySizeAt = 510;     // 2 bytes: its length with its zero
inline constexpr size_t kCdxPoolAt = 512;        // the expression pool: key text, zero, FOR text
inline constexpr uint8_t kCdxSignature = 1;      // the byte at kCdxSignatureAt

// Offsets of a node page's fields (interior pages and leaves alike; little-endian).
inline constexpr size_t kCdxNodeAttributesAt = 0;  // 2 bytes: kCdxRootNode, kCdxLeafNode
inline constexpr size_t kCdxNodeCountAt = 2;       // 2 bytes: the entries
inline constexpr size_t kCdxNodeLeftAt = 4;        // 4 bytes: the page to the left (kCdxNoPage)
inline constexpr size_t kCdxNodeRightAt = 8;       // 4 bytes: the page to the right (kCdxNoPage)

// An interior page's entries follow its node fields: each the key, then its record and its
// child page (4 bytes each, big-endian).
inline constexpr size_t kCdxInteriorStart = 12;
inline constexpr size_t kCdxInteriorRecnoSize = 4;
inline constexpr size_t kCdxInteriorPointersSize = 8;  // the record and the child page

// A leaf's fields after the node fields: how its entries are packed. The packed entries follow
// from kCdxLeafStart (the record, duplicate and trailing counts in the low bits first); the
// keys' stored bytes lie from the page's end down, in entry order.
inline constexpr size_t kCdxLeafFreeAt = 12;        // 2 bytes: room between entries and keys
inline constexpr size_t kCdxLeafRecnoMaskAt = 14;   // 4 bytes: the record number's bits
inline constexpr size_t kCdxLeafDupMaskAt = 18;     // 1 byte: the duplicate count's bits
inline constexpr size_t kCdxLeafTrailMaskAt = 19;   // 1 byte: the trailing count's bits
inline constexpr size_t kCdxLeafRecnoBitsAt = 20;   // 1 byte
inline constexpr size_t kCdxLeafDupBitsAt = 21;     // 1 byte
inline constexpr size_t kCdxLeafTrailBitsAt = 22;   // 1 byte
inline constexpr size_t kCdxLeafEntryBytesAt = 23;  // 1 byte: bytes of one packed entry
inline constexpr size_t kCdxLeafStart = 24;

// A free page (on the bag header's free list) holds the next free page (4 bytes; 0: none).
inline constexpr size_t kCdxFreeNextAt = 0;

// Node attributes (kCdxNodeAttributesAt).
inline constexpr uint16_t kCdxRootNode = 1;
inline constexpr uint16_t kCdxLeafNode = 2;

// Tag header options (kCdxOptionsAt).
inline constexpr uint8_t kCdxUnique = 0x01;
inline constexpr uint8_t kCdxHasFor = 0x08;
inline constexpr uint8_t kCdxCompact = 0x20;
inline constexpr uint8_t kCdxCompound = 0x40;
inline constexpr uint8_t kCdxBagOptions = 0xE0;

using CdxPage = std::array<uint8_t, kCdxPageSize>;

struct CdxTagHeader {
  uint32_t root = 0;
  uint32_t free_list = 0;  // 0 when none
  uint32_t counter = 0;    // changes whenever the tag (or, in the bag header, the file) changes
  uint16_t key_length = 0;
  uint8_t options = kCdxCompact | kCdxCompound;
  bool descending = false;
  std::string key_text;
  std::string for_text;  // "" when none
};

// Sets *fault (when given) to the text and answers false: the failure path of the readers.
bool CdxFault(std::string* fault, std::string text);

// The fixed fields of a tag or bag header (root, free list, counter, key length, options); the
// rest of `header` stays as given. A free list of -1 is read as 0.
void DecodeCdxHeaderFields(std::span<const uint8_t, kCdxHeaderSize> in, CdxTagHeader* header);

// Writes the header into 1,024 bytes. False when the key and FOR texts (with their terminating
// zeros) do not fit the 512-byte expression pool.
bool EncodeCdxTagHeader(const CdxTagHeader& header, std::span<uint8_t, kCdxHeaderSize> out);
// Reads a header; false with `fault` set when its fields are out of range.
bool DecodeCdxTagHeader(std::span<const uint8_t, kCdxHeaderSize> in, CdxTagHeader* header,
                        std::string* fault);

// One entry of a node: a leaf's (key, record) or an interior's (greatest key of the child, its
// record, child page offset).
struct CdxEntry {
  std::string key;
  uint32_t recno = 0;
  uint32_t child = 0;
  friend bool operator==(const CdxEntry&, const CdxEntry&) = default;
};

struct CdxNode {
  uint16_t attributes = kCdxRootNode | kCdxLeafNode;
  uint32_t left = kCdxNoPage;
  uint32_t right = kCdxNoPage;
  std::vector<CdxEntry> entries;
  bool leaf() const { return (attributes & kCdxLeafNode) != 0; }
  friend bool operator==(const CdxNode&, const CdxNode&) = default;
};

// How keys of a tag are laid out: their length and the trailing fill byte (blank for character
// keys, zero for numeric and date keys).
struct CdxKeyShape {
  size_t length = 0;
  char fill = ' ';
};

// Reads a node page into `node`, reusing the room its entries hold; false with `fault` set (and
// the node's contents undefined) when anything in it is out of range (entry counts, bit widths,
// compressed lengths, packed bytes overlapping the key area).
bool DecodeCdxNode(std::span<const uint8_t, kCdxPageSize> page, CdxKeyShape shape, CdxNode* node,
                   std::string* fault);
// Writes a node page (every key exactly shape.length bytes). False when the entries do not fit.
bool EncodeCdxNode(const CdxNode& node, CdxKeyShape shape, std::span<uint8_t, kCdxPageSize> out);
// The same for a node of those entries with those header fields (a page of a split, written
// from a run of the split node's entries).
bool EncodeCdxEntries(std::span<const CdxEntry> entries, uint16_t attributes, uint32_t left,
                      uint32_t right, CdxKeyShape shape, std::span<uint8_t, kCdxPageSize> out);

// A leaf's entries held flat: key i is keys[i * length, (i + 1) * length), its record recnos[i].
struct CdxFlatLeaf {
  std::string keys;
  std::vector<uint32_t> recnos;
  size_t size() const { return recnos.size(); }
  std::string_view Key(size_t i, size_t length) const {
    return std::string_view(keys).substr(i * length, length);
  }
  void Clear() {
    keys.clear();
    recnos.clear();
  }
};
// Writes a leaf page of the entries held flat (each key exactly shape.length bytes): the bytes
// EncodeCdxNode writes for them. False when they do not fit.
bool EncodeCdxLeaf(const CdxFlatLeaf& leaf, CdxKeyShape shape, uint16_t attributes, uint32_t left,
                   uint32_t right, std::span<uint8_t, kCdxPageSize> out);

// A change of one leaf entry: entry `at` removed (`erase`), then (key, recno) put at `at`
// (`insert`); both replace the entry.
struct CdxLeafChange {
  size_t at = 0;
  bool erase = false;
  bool insert = false;
  std::string_view key;
  uint32_t recno = 0;
};
// Makes the change in the page itself. `page` must hold what EncodeCdxNode writes for the entries
// of `leaf` (before the change); it then holds what EncodeCdxNode writes for them after it, and
// only the packed entries and stored keys from `at` on are moved or written (the stored keys of
// the entries after the change move as one block). False, the page unchanged, when that cannot
// be: the entries would not fit, the widths of their records change, or none would be left.
bool CdxChangeLeafInPlace(std::span<uint8_t, kCdxPageSize> page, const CdxFlatLeaf& leaf,
                          CdxKeyShape shape, const CdxLeafChange& change);

// As DecodeCdxNode, with a leaf's entries read flat into `leaf` (node->entries then empty; an
// interior page's entries go to node->entries and `leaf` is left empty).
bool DecodeCdxPage(std::span<const uint8_t, kCdxPageSize> page, CdxKeyShape shape, CdxNode* node,
                   CdxFlatLeaf* leaf, std::string* fault);
// The fields a node page begins with.
struct CdxNodeHeader {
  uint16_t attributes = kCdxRootNode | kCdxLeafNode;
  size_t count = 0;  // entries
  uint32_t left = kCdxNoPage;
  uint32_t right = kCdxNoPage;
  bool leaf() const { return (attributes & kCdxLeafNode) != 0; }
};
// Why a node page's header fields (or the key length they are read for) are out of range: false
// with `fault` set.
bool CdxNodeHeaderFault(CdxKeyShape shape, std::string* fault);
// The header fields of a node page; false with `fault` set when they are out of range. Inline:
// every level of a descent reads one.
inline bool DecodeCdxNodeHeader(std::span<const uint8_t, kCdxPageSize> page, CdxKeyShape shape,
                                CdxNodeHeader* header, std::string* fault) {
  const uint8_t* p = page.data();
  header->attributes = ReadLe16(p + kCdxNodeAttributesAt);
  header->count = ReadLe16(p + kCdxNodeCountAt);
  header->left = ReadLe32(p + kCdxNodeLeftAt);
  header->right = ReadLe32(p + kCdxNodeRightAt);
  if (shape.length == 0 || shape.length > kCdxMaxKeyLength || header->attributes > 3) {
    return CdxNodeHeaderFault(shape, fault);
  }
  return true;
}

// An interior page's entries read where they lie in the page (no copy): key i, its record and the
// child page.
struct CdxInteriorView {
  const uint8_t* page = nullptr;
  size_t count = 0;
  size_t key_length = 0;
  const uint8_t* Entry(size_t i) const {
    return page + kCdxInteriorStart + i * (key_length + kCdxInteriorPointersSize);
  }
  std::string_view Key(size_t i) const {
    return {reinterpret_cast<const char*>(Entry(i)), key_length};
  }
  uint32_t Recno(size_t i) const { return ReadBe32(Entry(i) + key_length); }
  uint32_t Child(size_t i) const { return ReadBe32(Entry(i) + key_length + kCdxInteriorRecnoSize); }
};
// Keys an interior page holds.
inline size_t CdxInteriorCapacity(size_t key_length) {
  return (kCdxPageSize - kCdxInteriorStart) / (key_length + kCdxInteriorPointersSize);
}
// The view of an interior page of `count` entries; false with `fault` set when they cannot fit.
inline bool ViewCdxInterior(std::span<const uint8_t, kCdxPageSize> page, size_t count,
                            CdxKeyShape shape, CdxInteriorView* view, std::string* fault) {
  if (count > CdxInteriorCapacity(shape.length)) {
    return CdxFault(fault, "too many keys in an interior node");
  }
  *view = {page.data(), count, shape.length};
  return true;
}

// How a leaf page packs its entries (kCdxLeafRecnoMaskAt to kCdxLeafEntryBytesAt).
struct CdxLeafLayout {
  uint32_t rec_mask = 0;
  uint32_t dup_mask = 0;
  uint32_t trail_mask = 0;
  int rec_bits = 0;
  int dup_bits = 0;
  size_t bytes = 0;
};

// A test of a key and its record borrowed from the caller (no copy, no allocation): what a
// search stops at.
class CdxKeyTest {
 public:
  template <typename Test>
  explicit CdxKeyTest(const Test& test)
      : test_(&test), call_([](const void* t, std::string_view key, uint32_t recno) {
          return (*static_cast<const Test*>(t))(key, recno);
        }) {}
  bool operator()(std::string_view key, uint32_t recno) const { return call_(test_, key, recno); }

 private:
  const void* test_;
  bool (*call_)(const void*, std::string_view, uint32_t);
};

// Reads a leaf page's entries into a flat leaf in order, as many as asked at a time: a search
// stops at the entry it looks for, and the rest is read from the same page bytes when a move
// needs it. The reader keeps no pointer: every call is given the page and the leaf again.
class CdxLeafReader {
 public:
  // Checks the leaf's layout and gives `leaf` room for its `count` entries (none read yet):
  // false with `fault` set when the layout is out of range.
  bool Start(std::span<const uint8_t, kCdxPageSize> page, size_t count, CdxKeyShape shape,
             CdxFlatLeaf* leaf, std::string* fault);
  // Reads the entries before `end` (at most the count) not read yet; false with `fault` set on
  // a damaged entry (the reader then reads no more).
  bool ReadTo(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf, size_t end,
              std::string* fault);
  // Just after Start: reads entries up to the first whose key `stop` holds for, its index into
  // *found (the count when none does); false with `fault` set on a damaged entry. `stop` must be
  // decided by the first byte, before the length of `sought`, at which a key differs from
  // `sought` when there is one: false when the key's byte weighs less by `weights`, true when
  // more (a search for `sought`; no two bytes weigh the same). So the search answers for such
  // keys without calling `stop`, and passes untested an entry that shares with the entry before
  // more leading bytes than that one shared with `sought`, without building its key: `leaf`
  // then holds the key and record of the entry found only; those before it are read by
  // ReadPassed when a move needs them.
  bool Search(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf,
              std::string_view sought, const CollationTable& weights, CdxKeyTest stop,
              size_t* found, std::string* fault);
  // Entries at the start whose keys Search passed without reading them (0 when none).
  size_t passed() const { return passed_; }
  // Reads the keys Search passed; false with `fault` set on a damaged entry.
  bool ReadPassed(std::span<const uint8_t, kCdxPageSize> page, CdxFlatLeaf* leaf,
                  std::string* fault);
  // Entries read so far (their records, and their keys but the passed ones), and whether that is
  // all of them.
  size_t read() const { return read_; }
  bool done() const { return read_ == count_; }

 private:
  CdxLeafLayout layout_;
  CdxKeyShape shape_;
  size_t count_ = 0;
  size_t read_ = 0;
  size_t passed_ = 0;
  size_t key_end_ = kCdxPageSize;  // where the keys read so far begin in the page
  std::string key_;                // the key Search builds, entry after entry
};

// Bytes of the packed entry a leaf writer uses for records up to `max_recno`.
size_t CdxLeafEntryBytes(uint32_t max_recno, size_t key_length);
// Compression of a leaf key after `previous` ("" for the first): shared leading bytes and
// trailing fill bytes.
struct CdxCompression {
  size_t duplicate = 0;
  size_t trailing = 0;
};
CdxCompression CdxCompress(std::string_view key, std::string_view previous, char fill);

// Lays out leaf pages an entry at a time, keys given in order (each exactly the key length): a
// key's stored bytes go to their place in the page as it is added, and the packed entries (whose
// widths follow the greatest record of the page) are written when the page is finished. The
// writer of EncodeCdxNode's leaves and of a tree built bottom up.
class CdxLeafWriter {
 public:
  // Each entry is weighed for room with the packed size of records up to `max_recno` (the page
  // itself is written with the size its own records need, never larger). With `weights`, the
  // writer also notes whether every entry it was given followed the one before it (keys by those
  // weights, then records).
  CdxLeafWriter(CdxKeyShape shape, uint32_t max_recno, const CollationTable* weights = nullptr);
  // Adds the entry, compressed after the key added last (in this page or the one finished
  // before it; the page's first entry keeps its whole key); false, nothing added, when it does
  // not fit in the page or its key is not of the key length.
  bool Add(std::string_view key, uint32_t recno);
  size_t size() const { return count_; }
  // The entry added last (the key valid until the next Add).
  std::string_view LastKey() const { return std::string_view(last_key_, any_ ? shape_.length : 0); }
  uint32_t LastRecno() const { return last_recno_; }
  bool in_order() const { return in_order_; }
  // Writes the page of the entries added and starts an empty one (LastKey stays).
  void Finish(uint16_t attributes, uint32_t left, uint32_t right,
              std::span<uint8_t, kCdxPageSize> out);

 private:
  static constexpr size_t kMostEntries = kCdxPageSize - kCdxLeafStart;  // one byte each at least
  // Whether (key, recno) follows the entry added last, the keys alike before byte `shared`.
  bool Follows(std::string_view key, uint32_t recno, size_t shared) const;
  // Adds an entry whose key is of the key length (false when it does not fit).
  bool Place(const char* key, uint32_t recno, CdxCompression compression);
  CdxKeyShape shape_;
  size_t room_bytes_;
  const CollationTable* weights_;
  bool in_order_ = true;
  size_t used_ = kCdxLeafStart;  // header, packed entries weighed at room_bytes_, stored keys
  size_t key_end_ = kCdxPageSize;
  size_t count_ = 0;
  uint32_t max_recno_ = 0;
  bool any_ = false;
  uint32_t last_recno_ = 0;
  char last_key_[kCdxPageSize];
  uint32_t recnos_[kMostEntries];
  uint8_t duplicate_[kMostEntries];
  uint8_t trailing_[kMostEntries];
  CdxPage page_{};
};

// Key encodings.
std::string CdxNumberKey(double number);
double CdxNumberFromKey(std::string_view key);
std::string CdxDateKey(Date date);
std::string CdxLogicalKey(bool value);

}  // namespace xb
