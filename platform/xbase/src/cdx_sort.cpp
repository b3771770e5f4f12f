// CdxKeySorter: records sorted in place a byte at a time, with runs spilled to temporary files
// and merged.
#include "xbase/cdx_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "xbase/collation.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// Every block of records is this large (blocks pass from one sorter to the next through a pool).
constexpr size_t kSortBlockBytes = size_t{4} << 20;
// Ranges of at most this many records are ordered by insertion.
constexpr size_t kInsertionUpTo = 12;
// Ranges of at least this many records are distributed two bytes at a time.
constexpr size_t kTwoBytesFrom = size_t{1} << 13;
constexpr size_t kTwoByteValues = size_t{1} << 16;

}  // namespace

CdxSortBuffer CdxSortBufferPool::Take(size_t bytes) {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->size() != bytes) continue;
    CdxSortBuffer buffer = std::move(*it);
    kept_.erase(std::next(it).base());
    return buffer;
  }
  return CdxSortBuffer(bytes);
}

void CdxSortBufferPool::Give(CdxSortBuffer buffer) {
  if (buffer.data()) kept_.push_back(std::move(buffer));
}

// A sorted run in a temporary file, read back through a buffer.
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

CdxKeySorter::CdxKeySorter(CdxKeyOrder order, size_t memory_limit, CdxSortBufferPool* pool)
    : order_(order),
      key_length_(order.shape.length),
      record_size_(order.shape.length + 4),
      pool_(pool) {
  const CollationTable& eswin = CollationTable::Of(Collation::Eswin);
  for (int b = 0; b < 256; ++b) {
    weight_[b] = order.collate ? eswin.Weight(static_cast<char>(b)) : static_cast<uint8_t>(b);
  }
  limit_records_ = std::max<size_t>(1024, memory_limit / record_size_);
  // A power of two records a block (a record's block and place by shifts).
  while ((size_t{2} << block_shift_) * record_size_ <= kSortBlockBytes) ++block_shift_;
  block_mask_ = (size_t{1} << block_shift_) - 1;
  counts_.resize(record_size_ + 1);
  held_.resize(record_size_);
}

CdxKeySorter::~CdxKeySorter() { ClearBuffer(); }

bool CdxKeySorter::Add(std::string_view key, uint32_t recno) {
  if (failed_) return false;
  if ((count_ >> block_shift_) == blocks_.size()) {
    blocks_.push_back(pool_ ? pool_->Take(kSortBlockBytes) : CdxSortBuffer(kSortBlockBytes));
  }
  uint8_t* rec = Record(count_++);
  const size_t given = std::min(key.size(), key_length_);
  if (given > 0) std::memcpy(rec, key.data(), given);
  if (given < key_length_) {
    std::memset(rec + given, static_cast<unsigned char>(order_.shape.fill), key_length_ - given);
  }
  const uint8_t number[4] = {static_cast<uint8_t>(recno >> 24), static_cast<uint8_t>(recno >> 16),
                             static_cast<uint8_t>(recno >> 8), static_cast<uint8_t>(recno)};
  std::memcpy(rec + key_length_, number, 4);
  if (count_ >= limit_records_ && !Spill()) failed_ = true;
  return !failed_;
}

uint32_t CdxKeySorter::RecnoOf(const uint8_t* rec, size_t key_length) {
  const uint8_t* r = rec + key_length;
  return (static_cast<uint32_t>(r[0]) << 24) | (static_cast<uint32_t>(r[1]) << 16) |
         (static_cast<uint32_t>(r[2]) << 8) | static_cast<uint32_t>(r[3]);
}

int CdxKeySorter::CompareFrom(const uint8_t* a, const uint8_t* b, size_t depth) const {
  for (size_t d = depth; d < record_size_; ++d) {
    const uint8_t x = OrderByte(a, d);
    const uint8_t y = OrderByte(b, d);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Records are at least five bytes long (a key byte and the record number), mostly under twenty:
// they are moved eight bytes at a time, the last eight bytes (which may overlap the word before
// them) read before anything is written.
void CdxKeySorter::SwapRecords(size_t a, size_t b) {
  uint8_t* x = Record(a);
  uint8_t* y = Record(b);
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

void CdxKeySorter::CopyRecord(uint8_t* to, const uint8_t* from) const {
  const size_t n = record_size_;
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
  std::memcpy(to + n - 8, from + n - 8, 8);
}

// Each record in turn is held aside while the greater ones before it move up one place.
void CdxKeySorter::InsertionSort(size_t begin, size_t end, size_t depth) {
  uint8_t* held = held_.data();
  for (size_t i = begin + 1; i < end; ++i) {
    if (CompareFrom(Record(i - 1), Record(i), depth) <= 0) continue;
    CopyRecord(held, Record(i));
    size_t j = i;
    do {
      CopyRecord(Record(j), Record(j - 1));
      --j;
    } while (j > begin && CompareFrom(Record(j - 1), held, depth) > 0);
    CopyRecord(Record(j), held);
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
  for (size_t i = begin; i < end; ++i) {
    const unsigned v = value_of(i);
    ++bound[v + 1u];
    low = std::min(low, v);
    high = std::max(high, v);
  }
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
      const size_t at = begin + next[b];
      const unsigned v = value_of(at);
      if (v == b) {
        ++next[b];
      } else {
        SwapRecords(at, begin + next[v]++);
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
    if (n <= kInsertionUpTo) {
      InsertionSort(begin, end, depth);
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
    auto byte_of = [&](size_t i) { return unsigned{OrderByte(Record(i), depth)}; };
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
  if (wide_counts_.size() <= wide_active_) wide_counts_.resize(wide_active_ + 1);
  WideRoom& room = wide_counts_[wide_active_];
  if (room.bound.empty()) {
    room.bound.assign(kTwoByteValues + 1, 0u);
    room.next = std::make_unique_for_overwrite<uint32_t[]>(kTwoByteValues);
  }
  auto value_of = [&](size_t i) {
    const uint8_t* rec = Record(i);
    return (unsigned{OrderByte(rec, depth)} << 8) | OrderByte(rec, depth + 1);
  };
  ++wide_active_;
  const Spread spread = Distribute(begin, end, depth, 2, room.bound.data(), room.next.get(),
                                   kTwoByteValues - 1, value_of);
  --wide_active_;
  return spread;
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
  SortRange(0, count_, 0);
  auto run = std::make_unique<Run>();
  run->record = record_size_;
  if (!CreateTempFile(TempFolder(), "cdx", ".tmp", &run->path).ok() ||
      !run->file.Open(run->path, {.access = FileAccess::kReadWrite,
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
    SortRange(0, count_, 0);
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

bool CdxKeySorter::Next(std::string_view* key, uint32_t* recno) {
  if (failed_) return false;
  if (runs_.empty()) {
    if (!sorted_ || cursor_ >= count_) return false;
    const uint8_t* rec = Record(cursor_++);
    *key = std::string_view(reinterpret_cast<const char*>(rec), key_length_);
    *recno = RecnoOf(rec, key_length_);
    return true;
  }
  // Few runs: a linear pick of the smallest head is as fast as a heap.
  Run* best = nullptr;
  for (auto& run : runs_) {
    if (run->Empty()) continue;
    if (!best || CompareFrom(run->Head(), best->Head(), 0) < 0) best = run.get();
  }
  if (!best) return false;
  current_.assign(reinterpret_cast<const char*>(best->Head()), key_length_);
  *recno = RecnoOf(best->Head(), key_length_);
  *key = current_;
  if (!best->Advance()) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace xb
