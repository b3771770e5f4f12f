// CdxKeySorter: records sorted in place a byte at a time, with runs spilled to temporary files
// and merged.
#include "cdx_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "values/byte_weights.h"
#include "xbase/collation.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// Every block of records is this large (blocks pass from one sorter to the next through a pool).
constexpr size_t kSortBlockBytes = size_t{4} << 20;
// A block sized to the pairs expected is at least this large (a page), and at most this large
// (the heap's): a build needing more takes whole blocks, whose large pages fault a few times
// where the heap's small pages fault at every 4 KB.
constexpr size_t kSmallestSortBlock = size_t{4} << 10;
constexpr size_t kSmallSortBlock = size_t{64} << 10;
// Ranges of at most this many records are ordered by insertion.
constexpr size_t kInsertionUpTo = 12;
// Ranges of at most this many records (and bytes) are ordered by comparisons, not distributed.
constexpr size_t kSmallUpTo = 256;
constexpr size_t kSmallBytesUpTo = size_t{16} << 10;
// Ranges of at least this many records are distributed two bytes at a time.
constexpr size_t kTwoBytesFrom = size_t{1} << 13;
constexpr size_t kTwoByteValues = size_t{1} << 16;
// The rooms of two-byte distributions (bucket bounds and next places) lie three to a block of
// 2 MB (a large page: one page fault where the OS gives them, not a hundred and twenty-eight);
// the rest of the first block is SortKeyed's room.
constexpr size_t kWideRoomWords = 2 * kTwoByteValues + 16;
constexpr size_t kWideRoomsABlock = 3;
constexpr size_t kWideBlockBytes = size_t{2} << 20;
constexpr size_t kKeyedRoomAt = kWideRoomsABlock * kWideRoomWords * sizeof(uint32_t);
constexpr size_t kKeyedRoomBytes = kWideBlockBytes - kKeyedRoomAt;
static_assert(kKeyedRoomAt % 16 == 0 && kKeyedRoomBytes >= (size_t{1} << 19) - 1024);

// Ranges of at most this many records (and as many as SortKeyed's room holds: two arrays of
// words and places) are ordered by SortKeyed.
constexpr size_t kKeyedUpTo = size_t{1} << 14;

constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;

// The low halves of a word's eight bytes side by side, in their order, in 32 bits.
constexpr uint64_t CdxSortLowHalves(uint64_t word) {
  word &= 0x0F0F0F0F0F0F0F0F;
  word = (word | word >> 4) & 0x00FF00FF00FF00FF;
  word = (word | word >> 8) & 0x0000FFFF0000FFFF;
  return (word | word >> 16) & 0xFFFFFFFF;
}
static_assert(CdxSortLowHalves(0x0102030405060708) == 0x12345678);

// Eight bytes from `p` as a number whose highest byte is p[0]: such words order as their bytes.
uint64_t CdxSortWordAt(const uint8_t* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

CdxSortBuffer::CdxSortBuffer(size_t bytes) : bytes_(bytes) {
  if (bytes > kSmallSortBlock) {
    large_ = LargeBlock(bytes);
  } else {
    small_.reset(new uint8_t[bytes]);
  }
}

void CdxSortBufferPool::Trim(size_t bytes) {
  size_t kept = 0;
  for (const std::vector<CdxSortBuffer>* list : {&kept_, &rooms_}) {
    for (const CdxSortBuffer& buffer : *list) kept += buffer.size();
  }
  if (kept > bytes) Clear();
}

CdxSortBuffer CdxSortBufferPool::TakeFrom(std::vector<CdxSortBuffer>& kept, size_t bytes) {
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->size() != bytes) continue;
    CdxSortBuffer buffer = std::move(*it);
    kept.erase(std::next(it).base());
    return buffer;
  }
  return CdxSortBuffer(bytes);
}

void CdxSortBufferPool::GiveTo(std::vector<CdxSortBuffer>& kept, CdxSortBuffer buffer) {
  if (buffer.data()) kept.push_back(std::move(buffer));
}

// A sorted run in a temporary file, read back through a buffer.
namespace {
size_t tag_sort_memory = size_t{64} << 20;
}  // namespace

size_t TagSortMemory() { return tag_sort_memory; }
size_t SetTagSortMemory(size_t bytes) { return std::exchange(tag_sort_memory, bytes); }

struct CdxKeySorter::Run {
  std::string path;
  FileHandle file;
  int64_t size = 0;
  int64_t read = 0;
  std::vector<uint8_t> buffer;
  size_t at = 0;
  size_t record = 0;

  ~Run() {
    (void)file.Close();
    (void)EraseFile(path);
  }
  const uint8_t* Head() const { return buffer.data() + at; }
  bool Empty() const { return at >= buffer.size(); }
  // Moves to the next record, refilling the buffer; false on a read failure.
  bool Advance() {
    at += record;
    if (at < buffer.size() || read >= size) return true;
    const int64_t chunk = std::min<int64_t>(size - read, static_cast<int64_t>(record * 4096));
    buffer.resize(static_cast<size_t>(chunk));
    at = 0;
    if (!file.ReadExactAt(read, buffer.data(), buffer.size()).ok()) return false;
    read += chunk;
    return true;
  }
};

CdxKeySorter::CdxKeySorter(CdxKeyOrder order, size_t memory_limit, CdxSortBufferPool* pool,
                           size_t expected)
    : order_(order),
      key_length_(order.shape.length),
      record_size_(order.shape.length + 4),
      pool_(pool) {
  const CollationTable& eswin = CollationTable::Of(Collation::Eswin);
  for (int b = 0; b < 256; ++b) {
    weight_[b] = order.collate ? eswin.Weight(static_cast<char>(b)) : static_cast<uint8_t>(b);
    byte_of_[weight_[b]] = static_cast<uint8_t>(b);
  }
  same_below_ = ByteTableSameBelow(weight_);
  limit_records_ = std::max<size_t>(1024, memory_limit / record_size_);
  // A power of two records a block (a record's block and place by shifts): as many as a whole
  // block holds, or as the pairs expected need when a small block holds them.
  while ((size_t{2} << block_shift_) * record_size_ <= kSortBlockBytes) ++block_shift_;
  block_bytes_ = kSortBlockBytes;
  if (expected > 0) {
    unsigned shift = 0;
    while (shift < block_shift_ && ((size_t{1} << shift) < expected ||
                                    (size_t{1} << shift) * record_size_ < kSmallestSortBlock)) {
      ++shift;
    }
    if ((size_t{1} << shift) * record_size_ <= kSmallSortBlock) {
      block_shift_ = shift;
      block_bytes_ = (size_t{1} << shift) * record_size_;
    }
  }
  block_mask_ = (size_t{1} << block_shift_) - 1;
  counts_.resize(record_size_ + 1);
  small_up_to_ = std::max(kInsertionUpTo, std::min(kSmallUpTo, kSmallBytesUpTo / record_size_));
  spare_.resize(record_size_);
  keyed_up_to_ = std::min(kKeyedUpTo, kKeyedRoomBytes / (2 * sizeof(Keyed)));
  keyed_.resize(small_up_to_);
}

CdxKeySorter::~CdxKeySorter() {
  ClearBuffer();
  for (CdxSortBuffer& block : wide_blocks_) {
    if (pool_) pool_->GiveRoom(std::move(block));
  }
}

void CdxKeySorter::AddBlock() {
  blocks_.push_back(pool_ ? pool_->Take(block_bytes_) : CdxSortBuffer(block_bytes_));
}

bool CdxKeySorter::Add(std::string_view key, uint32_t recno) {
  return AddMade(recno, [&](char* out) {
    const size_t given = std::min(key.size(), key_length_);
    if (given > 0) std::memcpy(out, key.data(), given);
    if (given < key_length_) std::memset(out + given, order_.shape.fill, key_length_ - given);
  });
}

bool CdxKeySorter::Placed(uint8_t* rec, uint32_t recno) {
  if (order_.collate && !AllBytesBelow(rec, key_length_, same_below_)) {
    reweighed_ |= MapBytesInPlace(rec, key_length_, weight_, same_below_);
  }
  return Numbered(rec, recno);
}

bool CdxKeySorter::Numbered(uint8_t* rec, uint32_t recno) {
  if (count_ == 0) {
    shared_ = key_length_;
  } else if (shared_ > 0) {
    shared_ = FirstDifference(reinterpret_cast<const char*>(Record(0)),
                              reinterpret_cast<const char*>(rec), shared_);
  }
  WriteBe32(rec + key_length_, recno);
  ++count_;
  if (count_ >= limit_records_ && !Spill()) failed_ = true;
  return !failed_;
}

void CdxKeySorter::Unweigh(const uint8_t* rec, uint8_t* out) const {
  MapBytes<false>(rec, out, key_length_, byte_of_, same_below_);
}

// Plain bytes: eight at a time as big-endian words, the last eight (which may overlap bytes
// already found alike) in one more.
int CdxKeySorter::CompareFrom(const uint8_t* a, const uint8_t* b, size_t depth) const {
  const size_t n = record_size_;
  const auto word = CdxSortWordAt;
  size_t d = depth;
  if (n >= 8) {
    for (; d + 8 <= n; d += 8) {
      const uint64_t x = word(a + d);
      const uint64_t y = word(b + d);
      if (x != y) return x < y ? -1 : 1;
    }
    if (d == n) return 0;
    const uint64_t x = word(a + n - 8);
    const uint64_t y = word(b + n - 8);
    return x == y ? 0 : (x < y ? -1 : 1);
  }
  for (; d < n; ++d) {
    if (a[d] != b[d]) return a[d] < b[d] ? -1 : 1;
  }
  return 0;
}

// Records are at least five bytes long (a key byte and the record number), mostly under twenty:
// they are moved eight bytes at a time, the last eight bytes (which may overlap the word before
// them) read before anything is written.
inline void CdxKeySorter::SwapRecords(uint8_t* x, uint8_t* y) const {
  const size_t n = record_size_;
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) std::swap(x[i], y[i]);
    return;
  }
  uint64_t x_last = 0, y_last = 0;
  std::memcpy(&x_last, x + n - 8, 8);
  std::memcpy(&y_last, y + n - 8, 8);
  for (size_t i = 0; i + 8 < n; i += 8) {
    uint64_t u = 0, v = 0;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    std::memcpy(x + i, &v, 8);
    std::memcpy(y + i, &u, 8);
  }
  std::memcpy(x + n - 8, &y_last, 8);
  std::memcpy(y + n - 8, &x_last, 8);
}

inline void CdxKeySorter::CopyRecord(uint8_t* to, const uint8_t* from) const {
  const size_t n = record_size_;
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
  std::memcpy(to + n - 8, from + n - 8, 8);
}

// The next eight ordering bytes of a record from `depth` as a word whose highest byte is the
// first (zeros past the record's end).
uint64_t CdxKeySorter::WordFrom(const uint8_t* rec, size_t depth) const {
  const size_t n = record_size_;
  if (depth + 8 <= n) return CdxSortWordAt(rec + depth);
  if (n >= 8) return CdxSortWordAt(rec + n - 8) << (8 * (depth + 8 - n));
  uint64_t word = 0;
  for (size_t d = depth; d < n; ++d) word = (word << 8) | rec[d];
  return word << (8 * (depth + 8 - n));
}

// A small range: the records are ordered by their next eight ordering bytes taken as one word
// (the rest weighed only between records whose words are alike), by insertion when they are few;
// then each record is moved once, to its place.
void CdxKeySorter::SortSmall(size_t begin, size_t end, size_t depth) {
  const size_t n = end - begin;
  Keyed* keyed = keyed_.data();
  uint32_t place = 0;
  ForEachRecord(begin, end, [&](const uint8_t* rec) {
    keyed[place] = {WordFrom(rec, depth), place};
    ++place;
  });
  const bool more = depth + 8 < record_size_;  // bytes past the word still order
  auto before = [&](const Keyed& x, const Keyed& y) {
    if (x.word != y.word) return x.word < y.word;
    return more && CompareFrom(Record(begin + x.from), Record(begin + y.from), depth + 8) < 0;
  };
  bool moved = false;
  if (n <= kInsertionUpTo) {
    for (size_t i = 1; i < n; ++i) {
      const Keyed held = keyed[i];
      size_t j = i;
      for (; j > 0 && before(held, keyed[j - 1]); --j) keyed[j] = keyed[j - 1];
      keyed[j] = held;
      moved = moved || j != i;
    }
  } else {
    std::sort(keyed, keyed + n, before);
    moved = true;
  }
  if (moved) MoveInOrder(begin, keyed, n);
}

// Moves the `n` records from `begin` to the order of `order` (each record's place before): each
// record once, along its cycle of places, by way of a spare room for the first of each cycle.
// Each place is marked in `order` as its own as it is filled.
void CdxKeySorter::MoveInOrder(size_t begin, Keyed* order, size_t n) {
  uint8_t* spare = spare_.data();
  for (size_t k = 0; k < n; ++k) {
    if (order[k].from == k) continue;
    CopyRecord(spare, Record(begin + k));
    for (size_t j = k;;) {
      const size_t from = order[j].from;
      order[j].from = static_cast<uint32_t>(j);
      if (from == k) {
        CopyRecord(Record(begin + j), spare);
        break;
      }
      CopyRecord(Record(begin + j), Record(begin + from));
      j = from;
    }
  }
}

// A middling range: each record's next eight ordering bytes taken as one word, the words ordered
// with their places by a radix sort from their lowest byte (a pass for each byte in which some
// words differ, all bytes counted in one pass over the records), each record moved once to its
// place; then the records whose words are alike are ordered from `depth` + 8. The room is the
// end of the first room block; a range sorted within another's records uses it again only after
// the outer range has moved them.
void CdxKeySorter::SortKeyed(size_t begin, size_t end, size_t depth) {
  const size_t n = end - begin;
  Keyed* from = reinterpret_cast<Keyed*>(RoomBlock(0) + kKeyedRoomAt);
  Keyed* to = from + keyed_up_to_;
  uint64_t any_one = 0;
  uint64_t all_ones = ~uint64_t{0};
  uint32_t place = 0;
  ForEachRecord(begin, end, [&](const uint8_t* rec) {
    const uint64_t word = WordFrom(rec, depth);
    from[place] = {word, place};
    ++place;
    any_one |= word;
    all_ones &= word;
  });
  uint64_t differ = any_one ^ all_ones;  // the bits in which some words differ
  if ((differ & kHighHalves) == 0) {
    // Words that differ only in their bytes' low halves (keys of digits) order as those halves
    // packed into four bytes: half the passes.
    for (size_t i = 0; i < n; ++i) from[i].word = CdxSortLowHalves(from[i].word);
    differ = CdxSortLowHalves(differ);
  }
  for (size_t k = 0; k < 8; ++k) {
    if (((differ >> (8 * k)) & 0xFF) == 0) continue;
    uint32_t* next = radix_counts_.data();  // counts, then each byte's next place
    std::fill(next, next + 256, 0u);
    for (size_t i = 0; i < n; ++i) ++next[(from[i].word >> (8 * k)) & 0xFF];
    uint32_t sum = 0;
    for (size_t b = 0; b < 256; ++b) sum += std::exchange(next[b], sum);
    for (size_t i = 0; i < n; ++i) to[next[(from[i].word >> (8 * k)) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  MoveInOrder(begin, from, n);
  if (depth + 8 >= record_size_) return;  // the words held every ordering byte left
  bool alike = false;
  for (size_t i = 1; i < n && !alike; ++i) alike = from[i].word == from[i - 1].word;
  if (!alike) return;
  // The runs of alike words, found in the records themselves (a range sorted below may use the
  // room again).
  size_t run = begin;
  uint64_t word = WordFrom(Record(begin), depth);
  for (size_t i = begin + 1; i <= end; ++i) {
    const uint64_t next = i < end ? WordFrom(Record(i), depth) : ~word;
    if (next == word) continue;
    if (i - run > 1) SortRange(run, i, depth + 8);
    run = i;
    word = next;
  }
}

// Moves each record of [begin, end) straight into its bucket of value_of(record) (an in-place
// distribution over the `width` bytes at `depth`, values 0 to `top`), then sorts each bucket
// from `depth` + `width`. `bound` (top + 2 places, zero, and left zero) and `next` (top + 1)
// are the caller's room. Nothing is moved when every record has the same value (kAllAlike) or,
// over two bytes, the same first byte (kFirstAlike: a distribution by the second alone would
// leave the next byte's work undone).
template <typename ValueOf>
CdxKeySorter::Spread CdxKeySorter::Distribute(size_t begin, size_t end, size_t depth, size_t width,
                                              uint32_t* bound, uint32_t* next, unsigned top,
                                              ValueOf value_of) {
  // The values met, lowest to highest: the buckets outside them are empty (keys of digits use
  // ten of each byte's 256), and are not passed over below.
  unsigned low = top, high = 0;
  ForEachRecord(begin, end, [&](const uint8_t* rec) {
    const unsigned v = value_of(rec);
    ++bound[v + 1u];
    low = std::min(low, v);
    high = std::max(high, v);
  });
  if (low == high) {
    bound[low + 1u] = 0;
    return Spread::kAllAlike;
  }
  if (width == 2 && (low >> 8) == (high >> 8)) {
    std::fill(bound + low + 1, bound + high + 2, 0u);
    return Spread::kFirstAlike;
  }
  // Bucket b is [bound[b], bound[b + 1]) for b from low to high (bound[low] is 0).
  for (size_t b = low + 1; b <= high + 1; ++b) bound[b] += bound[b - 1];
  std::copy(bound + low, bound + high + 1, next + low);
  for (size_t b = low; b <= high; ++b) {
    while (next[b] < bound[b + 1]) {
      uint8_t* at = Record(begin + next[b]);
      const unsigned v = value_of(at);
      if (v == b) {
        ++next[b];
      } else {
        SwapRecords(at, Record(begin + next[v]++));
      }
    }
  }
  for (size_t b = low; b <= high; ++b) {
    if (bound[b + 1] - bound[b] > 1) {
      SortRange(begin + bound[b], begin + bound[b + 1], depth + width);
    }
  }
  std::fill(bound + low, bound + high + 2, 0u);
  return Spread::kDone;
}

// Orders records [begin, end), alike in their first `depth` ordering bytes, by the rest: each
// record moved straight into its bucket of byte `depth` (an in-place distribution), then each
// bucket by the next byte. The recursion is at most a record deep.
void CdxKeySorter::SortRange(size_t begin, size_t end, size_t depth) {
  while (end - begin > 1 && depth < record_size_) {
    const size_t n = end - begin;
    if (n <= small_up_to_) {
      SortSmall(begin, end, depth);
      return;
    }
    if (n <= keyed_up_to_) {
      SortKeyed(begin, end, depth);
      return;
    }
    if (n >= kTwoBytesFrom && depth + 1 < record_size_) {
      const Spread spread = SortRangeByTwo(begin, end, depth);
      if (spread == Spread::kDone) return;
      depth += spread == Spread::kAllAlike ? 2 : 1;  // the bytes every record shares
      continue;
    }
    // Bucket bounds, then the next free place of each bucket, in this depth's own room (the
    // recursion keeps no arrays on the stack; the bounds are left zero after each use).
    uint32_t* bound = counts_[depth].data();
    auto byte_of = [&](const uint8_t* rec) { return unsigned{OrderByte(rec, depth)}; };
    if (Distribute(begin, end, depth, 1, bound, bound + 257, 255, byte_of) == Spread::kDone) {
      return;
    }
    // One value for all: on to the first byte where some record differs from the first.
    const uint8_t* first = Record(begin);
    size_t shared = record_size_;
    for (size_t i = begin + 1; i < end && shared > depth + 1; ++i) {
      const uint8_t* rec = Record(i);
      size_t d = depth + 1;
      while (d < shared && OrderByte(rec, d) == OrderByte(first, d)) ++d;
      shared = d;
    }
    depth = shared;
  }
}

// A large range distributed by the two bytes at `depth` (keys of digits: a hundred buckets in one
// pass instead of ten in each of two), then each bucket sorted from `depth` + 2; nothing moved
// when the records share the first byte or both (see Distribute). Each such distribution under
// way has its own room, made at its first use (the next places are never read before they are
// set).
CdxKeySorter::Spread CdxKeySorter::SortRangeByTwo(size_t begin, size_t end, size_t depth) {
  if (wide_counts_.size() <= wide_active_) {
    const size_t n = wide_counts_.size();
    WideRoom room;
    room.bound = reinterpret_cast<uint32_t*>(RoomBlock(n / kWideRoomsABlock)) +
                 n % kWideRoomsABlock * kWideRoomWords;
    room.next = room.bound + kTwoByteValues + 1;
    std::fill(room.bound, room.next, 0u);
    wide_counts_.push_back(room);
  }
  const WideRoom room = wide_counts_[wide_active_];
  auto value_of = [&](const uint8_t* rec) {
    return (unsigned{OrderByte(rec, depth)} << 8) | OrderByte(rec, depth + 1);
  };
  ++wide_active_;
  const Spread spread =
      Distribute(begin, end, depth, 2, room.bound, room.next, kTwoByteValues - 1, value_of);
  --wide_active_;
  return spread;
}

uint8_t* CdxKeySorter::RoomBlock(size_t n) {
  while (wide_blocks_.size() <= n) {
    wide_blocks_.push_back(pool_ ? pool_->TakeRoom(kWideBlockBytes)
                                 : CdxSortBuffer(kWideBlockBytes));
  }
  return wide_blocks_[n].data();
}

void CdxKeySorter::ClearBuffer() {
  for (CdxSortBuffer& block : blocks_) {
    if (pool_) pool_->Give(std::move(block));
  }
  blocks_.clear();
  count_ = 0;
  cursor_ = 0;
  sorted_ = false;
}

bool CdxKeySorter::Spill() {
  SortRange(0, count_, shared_);
  auto run = std::make_unique<Run>();
  run->record = record_size_;
  if (!CreateTempFile(TempFolder(), kSortRunName, &run->path).ok() ||
      !run->file
           .Open(run->path, {.access = FileAccess::kReadWrite,
                             .share = FileShare::kDenyAll,
                             .disposition = FileDisposition::kOpenExisting})
           .ok()) {
    return false;
  }
  // The records of a block lie end to end: each block in one write.
  int64_t offset = 0;
  for (size_t first = 0; first < count_; first += block_mask_ + 1) {
    const size_t bytes = std::min(block_mask_ + 1, count_ - first) * record_size_;
    if (!run->file.WriteAt(offset, Record(first), bytes).ok()) return false;
    offset += static_cast<int64_t>(bytes);
  }
  run->size = offset;
  ClearBuffer();
  runs_.push_back(std::move(run));
  return true;
}

bool CdxKeySorter::Finish() {
  if (failed_) return false;
  if (runs_.empty()) {
    SortRange(0, count_, shared_);
    sorted_ = true;
    cursor_ = 0;
    return true;
  }
  if (count_ > 0 && !Spill()) {
    failed_ = true;
    return false;
  }
  for (auto& run : runs_) {
    run->at = 0;
    run->buffer.clear();
    if (!run->Advance()) return false;
  }
  return true;
}

bool CdxKeySorter::Next(std::string* key, uint32_t* recno) {
  std::string_view view;
  if (!Next(&view, recno)) return false;
  key->assign(view);
  return true;
}

bool CdxKeySorter::NextFromRuns(std::string_view* key, uint32_t* recno) {
  if (failed_) return false;
  // Few runs: a linear pick of the smallest head is as fast as a heap.
  Run* best = nullptr;
  for (auto& run : runs_) {
    if (run->Empty()) continue;
    if (!best || CompareFrom(run->Head(), best->Head(), 0) < 0) best = run.get();
  }
  if (!best) return false;
  current_.resize(key_length_);
  Unweigh(best->Head(), reinterpret_cast<uint8_t*>(current_.data()));
  *recno = RecnoOf(best->Head(), key_length_);
  *key = current_;
  if (!best->Advance()) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace xb
