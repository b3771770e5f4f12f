// CdxKeySorter: records ordered through a table of small entries sorted a byte at a time, with
// runs spilled to temporary files and merged.
#include "xbase/cdx_sort.h"

#include <algorithm>
#include <array>
#include <bit>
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
constexpr size_t kInsertionUpTo = 24;
// Order tables of at least this many bytes are large blocks (from the pool, in whole 2 MB).
constexpr size_t kLargeOrderBytes = size_t{1} << 20;
constexpr size_t kOrderBlockUnit = size_t{2} << 20;
// Records are fetched this many places ahead of their use when read in sorted order.
constexpr size_t kFetchAhead = 8;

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
  limit_records_ = std::max<size_t>(1024, memory_limit / (record_size_ + sizeof(Entry)));
  // A power of two records a block (a record's block and place by shifts).
  while ((size_t{2} << block_shift_) * record_size_ <= kSortBlockBytes) ++block_shift_;
  block_mask_ = (size_t{1} << block_shift_) - 1;
  counts_.resize(record_size_ + kEntryBytes);
  for (int b = 0; b < 256; ++b) same_[b] = static_cast<uint8_t>(b);
  maps_.resize(record_size_);
  for (size_t d = 0; d < record_size_; ++d) maps_[d] = d < key_length_ ? weight_ : same_;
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

// The twelve ordering bytes of a record from `window` on (zeros past its end), big-endian: the
// first eight in `high`, the rest above the record's place in `low`.
void CdxKeySorter::LoadEntry(Entry& e, size_t window) const {
  const uint8_t* rec = Record(static_cast<uint32_t>(e.low));
  uint8_t b[kEntryBytes];
  if (window + kEntryBytes <= record_size_) {
    // Twelve bytes of the record, each through its place's table (weights or bytes as they are).
    const uint8_t* const* maps = maps_.data() + window;
    rec += window;
    for (size_t i = 0; i < kEntryBytes; ++i) b[i] = maps[i][rec[i]];
  } else {
    const size_t key_end = std::min(record_size_, key_length_);
    size_t d = window;
    for (; d < key_end; ++d) b[d - window] = weight_[rec[d]];
    for (; d < record_size_; ++d) b[d - window] = rec[d];
    for (; d < window + kEntryBytes; ++d) b[d - window] = 0;
  }
  e.high = uint64_t{b[0]} << 56 | uint64_t{b[1]} << 48 | uint64_t{b[2]} << 40 |
           uint64_t{b[3]} << 32 | uint64_t{b[4]} << 24 | uint64_t{b[5]} << 16 |
           uint64_t{b[6]} << 8 | uint64_t{b[7]};
  e.low = uint64_t{b[8]} << 56 | uint64_t{b[9]} << 48 | uint64_t{b[10]} << 40 |
          uint64_t{b[11]} << 32 | static_cast<uint32_t>(e.low);
}

bool CdxKeySorter::EntryLess(const Entry& a, const Entry& b, size_t window) const {
  if (a.high != b.high) return a.high < b.high;
  if ((a.low >> 32) != (b.low >> 32)) return (a.low >> 32) < (b.low >> 32);
  if (window + kEntryBytes >= record_size_) return false;  // alike to the records' ends
  return CompareFrom(Record(static_cast<uint32_t>(a.low)), Record(static_cast<uint32_t>(b.low)),
                     window + kEntryBytes) < 0;
}

// Each entry in turn is held aside while the greater ones before it move up one place.
void CdxKeySorter::InsertionSort(Entry* first, Entry* last, size_t window) const {
  for (Entry* i = first + 1; i < last; ++i) {
    if (!EntryLess(*i, *(i - 1), window)) continue;
    const Entry held = *i;
    Entry* j = i;
    do {
      *j = *(j - 1);
      --j;
    } while (j > first && EntryLess(held, *(j - 1), window));
    *j = held;
  }
}

// Orders the entries [first, last), alike in the bytes before `depth` of their twelve from
// `window`, by the rest: each entry moved straight into its bucket of byte `depth` (an in-place
// distribution), then each bucket by the next byte; past the twelfth byte the entries still
// alike load the next twelve from their records. The recursion is at most a record deep.
void CdxKeySorter::SortEntries(Entry* first, Entry* last, size_t depth, size_t window) {
  while (last - first > 1) {
    const size_t n = static_cast<size_t>(last - first);
    if (n <= kInsertionUpTo) {
      InsertionSort(first, last, window);
      return;
    }
    if (depth == kEntryBytes) {
      window += kEntryBytes;
      if (window >= record_size_) return;  // alike to the records' ends
      Entry* ahead = first;
      for (Entry* e = first; e < last; ++e) {
        // The records are far apart: each is fetched a few places ahead of its loading.
        for (; ahead < last && ahead < e + kFetchAhead; ++ahead) {
          __builtin_prefetch(Record(static_cast<uint32_t>(ahead->low)));
        }
        LoadEntry(*e, window);
      }
      depth = 0;
      continue;
    }
    // Bucket bounds, then the next free place of each bucket, in this level's own room (the
    // recursion keeps no arrays on the stack; each room is left zero after use).
    uint32_t* bound = counts_[window + depth].data();
    uint32_t* next = bound + 257;
    // Byte `depth` of an entry: in its first word or in its second.
    const bool in_high = depth < 8;
    const unsigned shift = static_cast<unsigned>(in_high ? 56 - 8 * depth : 120 - 8 * depth);
    auto byte_of = [in_high, shift](const Entry& e) {
      return static_cast<unsigned>((in_high ? e.high : e.low) >> shift) & 0xFFu;
    };
    unsigned low = 255, high = 0;
    for (const Entry* e = first; e < last; ++e) {
      const unsigned v = byte_of(*e);
      ++bound[v + 1u];
      low = std::min(low, v);
      high = std::max(high, v);
    }
    if (low == high) {
      // One value for all: on to the first byte at which some entry differs from the first
      // (bytes all share are passed over at once).
      bound[low + 1] = 0;
      uint64_t high_diff = 0, low_diff = 0;
      for (const Entry* e = first + 1; e < last; ++e) {
        high_diff |= e->high ^ first->high;
        low_diff |= (e->low ^ first->low) >> 32;
      }
      depth = high_diff != 0  ? static_cast<size_t>(std::countl_zero(high_diff)) / 8
              : low_diff != 0 ? 8 + static_cast<size_t>(std::countl_zero(low_diff) - 32) / 8
                              : kEntryBytes;
      continue;
    }
    for (size_t b = low + 1; b <= high + 1; ++b) bound[b] += bound[b - 1];
    // bucket b is [bound[b], bound[b + 1]) for b in [low, high]
    std::copy(bound + low, bound + high + 1, next + low);
    for (size_t b = low; b <= high; ++b) {
      while (next[b] < bound[b + 1]) {
        Entry& at = first[next[b]];
        const unsigned v = byte_of(at);
        if (v == b) {
          ++next[b];
        } else {
          std::swap(at, first[next[v]++]);
        }
      }
    }
    for (size_t b = low; b <= high; ++b) {
      if (bound[b + 1] - bound[b] > 1) {
        SortEntries(first + bound[b], first + bound[b + 1], depth + 1, window);
      }
    }
    std::fill(bound + low, bound + high + 2, 0u);
    return;
  }
}

// The order table: an entry per record (its first twelve ordering bytes and its place), sorted.
bool CdxKeySorter::SortAll() {
  const size_t bytes = count_ * sizeof(Entry);
  if (bytes >= kLargeOrderBytes) {
    const size_t whole = (bytes + kOrderBlockUnit - 1) / kOrderBlockUnit * kOrderBlockUnit;
    order_block_ = pool_ ? pool_->Take(whole) : CdxSortBuffer(whole);
    entries_ = reinterpret_cast<Entry*>(order_block_.data());
  } else {
    small_entries_.resize(count_);
    entries_ = small_entries_.data();
  }
  for (size_t i = 0; i < count_; ++i) {
    entries_[i].low = static_cast<uint32_t>(i);
    LoadEntry(entries_[i], 0);
  }
  SortEntries(entries_, entries_ + count_, 0, 0);
  return true;
}

const uint8_t* CdxKeySorter::SortedRecord(size_t n) const {
  if (n + kFetchAhead < count_) {
    __builtin_prefetch(Record(static_cast<uint32_t>(entries_[n + kFetchAhead].low)));
  }
  return Record(static_cast<uint32_t>(entries_[n].low));
}

void CdxKeySorter::ClearBuffer() {
  for (CdxSortBuffer& block : blocks_) {
    if (pool_) pool_->Give(std::move(block));
  }
  blocks_.clear();
  if (pool_) pool_->Give(std::move(order_block_));
  order_block_ = CdxSortBuffer();
  small_entries_.clear();
  entries_ = nullptr;
  count_ = 0;
  cursor_ = 0;
  sorted_ = false;
}

bool CdxKeySorter::Spill() {
  SortAll();
  auto run = std::make_unique<Run>();
  run->record = record_size_;
  if (!CreateTempFile(TempFolder(), "cdx", ".tmp", &run->path).ok() ||
      !run->file
           .Open(run->path, {.access = FileAccess::kReadWrite,
                             .share = FileShare::kDenyAll,
                             .disposition = FileDisposition::kOpenExisting})
           .ok()) {
    return false;
  }
  // The records in order, gathered into writes of up to 4,096 of them.
  std::vector<uint8_t> out(std::min<size_t>(count_, 4096) * record_size_);
  int64_t offset = 0;
  for (size_t first = 0; first < count_; first += 4096) {
    const size_t n = std::min<size_t>(4096, count_ - first);
    for (size_t i = 0; i < n; ++i) {
      std::memcpy(out.data() + i * record_size_, SortedRecord(first + i), record_size_);
    }
    if (!run->file.WriteAt(offset, out.data(), n * record_size_).ok()) return false;
    offset += static_cast<int64_t>(n * record_size_);
  }
  run->size = offset;
  ClearBuffer();
  runs_.push_back(std::move(run));
  return true;
}

bool CdxKeySorter::Finish() {
  if (failed_) return false;
  if (runs_.empty()) {
    SortAll();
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
    const uint8_t* rec = SortedRecord(cursor_++);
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
