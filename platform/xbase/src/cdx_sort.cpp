// CdxKeySorter: in-memory sort, eight bytes at a time, with runs spilled to temporary files and
// merged.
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
#include "os/large_memory.h"

namespace xb {
namespace {

// Records are read in sorted order, scattered over memory: ask for the one `kAhead` places on
// while this one is handled.
constexpr size_t kAhead = 16;
// Ranges of at least this many records are ordered by a radix sort.
constexpr size_t kRadixFrom = 4096;

void Prefetch(const uint8_t* at) { __builtin_prefetch(at); }

}  // namespace

CdxSortBuffer::CdxSortBuffer(size_t bytes) : bytes_(bytes) {
  data_ = static_cast<uint8_t*>(os::AllocateLarge(bytes));
  if (!data_) throw std::bad_alloc();
}

CdxSortBuffer::~CdxSortBuffer() { os::FreeLarge(data_, bytes_); }

CdxSortBuffer& CdxSortBuffer::operator=(CdxSortBuffer&& other) noexcept {
  if (this != &other) {
    os::FreeLarge(data_, bytes_);
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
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

CdxKeySorter::CdxKeySorter(CdxKeyOrder order, size_t memory_limit)
    : order_(order), sort_size_(order.shape.length + 4) {
  const CollationTable& eswin = CollationTable::Of(Collation::Eswin);
  bool used[256] = {};
  for (int b = 0; b < 256; ++b) {
    weight_[b] = order.collate ? eswin.Weight(static_cast<char>(b)) : static_cast<uint8_t>(b);
    keep_key_ = keep_key_ || used[weight_[b]];
    used[weight_[b]] = true;
    byte_of_weight_[weight_[b]] = static_cast<uint8_t>(b);
  }
  record_size_ = sort_size_ + (keep_key_ ? order.shape.length : 0);
  limit_records_ = std::max<size_t>(1024, memory_limit / (record_size_ + sizeof(Item)));
  // Blocks of about 4 MB (room for large pages), a power of two records each (a record's block
  // and place by shifts).
  while ((size_t{2} << block_shift_) * record_size_ <= (size_t{4} << 20)) ++block_shift_;
  per_block_ = size_t{1} << block_shift_;
  block_mask_ = static_cast<uint32_t>(per_block_ - 1);
}

CdxKeySorter::~CdxKeySorter() = default;

bool CdxKeySorter::Add(std::string_view key, uint32_t recno) {
  if (failed_) return false;
  if ((count_ >> block_shift_) == blocks_.size()) {
    blocks_.emplace_back(per_block_ * record_size_);
  }
  uint8_t* rec = Record(count_++);
  const size_t length = order_.shape.length;
  const size_t given = std::min(key.size(), length);
  const auto* bytes = reinterpret_cast<const uint8_t*>(key.data());
  const auto fill = static_cast<uint8_t>(order_.shape.fill);
  for (size_t i = 0; i < given; ++i) rec[i] = weight_[bytes[i]];
  std::memset(rec + given, weight_[fill], length - given);
  if (keep_key_) {
    if (given > 0) std::memcpy(rec + sort_size_, bytes, given);
    std::memset(rec + sort_size_ + given, fill, length - given);
  }
  for (size_t i = 0; i < 4; ++i) rec[length + i] = static_cast<uint8_t>(recno >> (24 - 8 * i));
  if (count_ >= limit_records_ && !Spill()) failed_ = true;
  return !failed_;
}

uint64_t CdxKeySorter::Chunk(uint32_t n, size_t depth) const {
  const uint8_t* rec = Record(n) + depth * 8;
  const size_t available = std::min<size_t>(8, sort_size_ - depth * 8);
  uint64_t chunk = 0;
  for (size_t i = 0; i < 8; ++i) chunk = (chunk << 8) | (i < available ? rec[i] : 0);
  return chunk;
}

// Orders items [begin, end), equal in their first `depth` chunks, from chunk `depth` on.
void CdxKeySorter::SortItems(size_t begin, size_t end, size_t depth) {
  if (end - begin < 2 || depth * 8 >= sort_size_) return;
  for (size_t i = begin; i < end; ++i) {
    if (i + kAhead < end) Prefetch(Record(items_[i + kAhead].record) + depth * 8);
    items_[i].chunk = Chunk(items_[i].record, depth);
  }
  SortByChunk(begin, end);
  for (size_t run = begin; run < end;) {
    size_t next = run + 1;
    while (next < end && items_[next].chunk == items_[run].chunk) ++next;
    if (next - run > 1) SortItems(run, next, depth + 1);
    run = next;
  }
}

// Orders items [begin, end) by their chunks: large ranges by a byte-wise radix sort (least
// significant byte first, passing over the bytes all items share), small ones by comparisons.
void CdxKeySorter::SortByChunk(size_t begin, size_t end) {
  const size_t n = end - begin;
  Item* items = items_ + begin;
  if (n < kRadixFrom) {
    std::sort(items, items + n, [](const Item& a, const Item& b) { return a.chunk < b.chunk; });
    return;
  }
  std::vector<std::array<uint32_t, 256>> counts(8);
  for (auto& c : counts) c.fill(0);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t chunk = items[i].chunk;
    for (size_t b = 0; b < 8; ++b) ++counts[b][(chunk >> (8 * b)) & 0xFF];
  }
  Item* from = items;
  Item* to = reinterpret_cast<Item*>(spare_.data());
  for (size_t b = 0; b < 8; ++b) {
    std::array<uint32_t, 256>& at = counts[b];
    if (std::find(at.begin(), at.end(), static_cast<uint32_t>(n)) != at.end()) continue;
    uint32_t sum = 0;
    for (uint32_t& c : at) sum += std::exchange(c, sum);
    for (size_t i = 0; i < n; ++i) to[at[(from[i].chunk >> (8 * b)) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != items) std::copy(from, from + n, items);
}

void CdxKeySorter::SortBuffer() {
  item_buffer_ = CdxSortBuffer(std::max<size_t>(count_, 1) * sizeof(Item));
  items_ = reinterpret_cast<Item*>(item_buffer_.data());
  if (count_ >= kRadixFrom) spare_ = CdxSortBuffer(count_ * sizeof(Item));
  item_count_ = count_;
  for (uint32_t i = 0; i < count_; ++i) items_[i].record = i;
  SortItems(0, item_count_, 0);
  cursor_ = 0;
}

void CdxKeySorter::ClearBuffer() {
  blocks_.clear();
  count_ = 0;
  item_buffer_ = CdxSortBuffer();
  items_ = nullptr;
  spare_ = CdxSortBuffer();
  item_count_ = 0;
}

bool CdxKeySorter::Spill() {
  SortBuffer();
  auto run = std::make_unique<Run>();
  run->record = record_size_;
  if (!CreateTempFile(TempFolder(), "cdx", ".tmp", &run->path).ok() ||
      !run->file.Open(run->path, {.access = FileAccess::kReadWrite,
                                  .share = FileShare::kDenyAll,
                                  .disposition = FileDisposition::kOpenExisting})
           .ok()) {
    return false;
  }
  std::vector<uint8_t> out;
  out.reserve(record_size_ * 8192);
  int64_t offset = 0;
  for (size_t i = 0; i < item_count_; ++i) {
    const uint8_t* rec = Record(items_[i].record);
    out.insert(out.end(), rec, rec + record_size_);
    if (out.size() >= record_size_ * 8192 || i + 1 == item_count_) {
      if (!run->file.WriteAt(offset, out.data(), out.size()).ok()) return false;
      offset += static_cast<int64_t>(out.size());
      out.clear();
    }
  }
  run->size = offset;
  ClearBuffer();
  runs_.push_back(std::move(run));
  return true;
}

bool CdxKeySorter::Finish() {
  if (failed_) return false;
  if (runs_.empty()) {
    SortBuffer();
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

void CdxKeySorter::Decode(const uint8_t* rec, std::string* key, uint32_t* recno) const {
  key->resize(order_.shape.length);
  if (keep_key_) {
    key->assign(reinterpret_cast<const char*>(rec + sort_size_), order_.shape.length);
  } else {
    for (size_t i = 0; i < order_.shape.length; ++i) {
      (*key)[i] = static_cast<char>(byte_of_weight_[rec[i]]);
    }
  }
  const uint8_t* r = rec + order_.shape.length;
  *recno = (static_cast<uint32_t>(r[0]) << 24) | (static_cast<uint32_t>(r[1]) << 16) |
           (static_cast<uint32_t>(r[2]) << 8) | static_cast<uint32_t>(r[3]);
}

bool CdxKeySorter::Next(std::string_view* key, uint32_t* recno) {
  if (!Next(&current_, recno)) return false;
  *key = current_;
  return true;
}

bool CdxKeySorter::Next(std::string* key, uint32_t* recno) {
  if (failed_) return false;
  if (runs_.empty()) {
    if (cursor_ >= item_count_) return false;
    if (cursor_ + kAhead < item_count_) Prefetch(Record(items_[cursor_ + kAhead].record));
    Decode(Record(items_[cursor_++].record), key, recno);
    return true;
  }
  // Few runs: a linear pick of the smallest head is as fast as a heap.
  Run* best = nullptr;
  for (auto& run : runs_) {
    if (run->Empty()) continue;
    if (!best || std::memcmp(run->Head(), best->Head(), sort_size_) < 0) best = run.get();
  }
  if (!best) return false;
  Decode(best->Head(), key, recno);
  if (!best->Advance()) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace xb
