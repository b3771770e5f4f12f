// CdxKeySorter: in-memory sort with runs spilled to temporary files and merged.
#include "xbase/cdx_sort.h"

#include <algorithm>
#include <cstring>

#include "xbase/collation.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace xb {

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
    : order_(order),
      record_size_(order.shape.length + 4),
      limit_records_(std::max<size_t>(1024, memory_limit / (order.shape.length + 8))) {
  const CollationTable& eswin = CollationTable::Of(Collation::Eswin);
  for (int b = 0; b < 256; ++b) {
    weight_[b] = order.collate ? eswin.Weight(static_cast<char>(b)) : static_cast<uint8_t>(b);
  }
  for (int b = 0; b < 256; ++b) byte_of_weight_[weight_[b]] = static_cast<uint8_t>(b);
}

CdxKeySorter::~CdxKeySorter() = default;

bool CdxKeySorter::Add(std::string_view key, uint32_t recno) {
  if (failed_) return false;
  const size_t at = buffer_.size();
  buffer_.resize(at + record_size_);
  uint8_t* rec = buffer_.data() + at;
  for (size_t i = 0; i < order_.shape.length; ++i) {
    rec[i] = weight_[static_cast<unsigned char>(i < key.size() ? key[i] : order_.shape.fill)];
  }
  for (int i = 0; i < 4; ++i) rec[order_.shape.length + static_cast<size_t>(i)] =
      static_cast<uint8_t>(recno >> (24 - 8 * i));
  if (buffer_.size() / record_size_ >= limit_records_ && !Spill()) failed_ = true;
  return !failed_;
}

void CdxKeySorter::SortBuffer() {
  const size_t count = buffer_.size() / record_size_;
  index_.resize(count);
  for (size_t i = 0; i < count; ++i) index_[i] = static_cast<uint32_t>(i);
  const uint8_t* base = buffer_.data();
  const size_t size = record_size_;
  std::sort(index_.begin(), index_.end(), [base, size](uint32_t a, uint32_t b) {
    return std::memcmp(base + a * size, base + b * size, size) < 0;
  });
  cursor_ = 0;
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
  out.reserve(std::min(buffer_.size(), record_size_ * 8192));
  int64_t offset = 0;
  for (size_t i = 0; i < index_.size(); ++i) {
    const uint8_t* rec = buffer_.data() + static_cast<size_t>(index_[i]) * record_size_;
    out.insert(out.end(), rec, rec + record_size_);
    if (out.size() >= record_size_ * 8192 || i + 1 == index_.size()) {
      if (!run->file.WriteAt(offset, out.data(), out.size()).ok()) return false;
      offset += static_cast<int64_t>(out.size());
      out.clear();
    }
  }
  run->size = offset;
  buffer_.clear();
  buffer_.shrink_to_fit();
  index_.clear();
  runs_.push_back(std::move(run));
  return true;
}

bool CdxKeySorter::Finish() {
  if (failed_) return false;
  if (runs_.empty()) {
    SortBuffer();
    return true;
  }
  if (!buffer_.empty() && !Spill()) {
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
  for (size_t i = 0; i < order_.shape.length; ++i) {
    (*key)[i] = static_cast<char>(byte_of_weight_[rec[i]]);
  }
  const uint8_t* r = rec + order_.shape.length;
  *recno = (static_cast<uint32_t>(r[0]) << 24) | (static_cast<uint32_t>(r[1]) << 16) |
           (static_cast<uint32_t>(r[2]) << 8) | static_cast<uint32_t>(r[3]);
}

bool CdxKeySorter::Next(std::string* key, uint32_t* recno) {
  if (failed_) return false;
  if (runs_.empty()) {
    if (cursor_ >= index_.size()) return false;
    Decode(buffer_.data() + static_cast<size_t>(index_[cursor_++]) * record_size_, key, recno);
    return true;
  }
  // Few runs: a linear pick of the smallest head is as fast as a heap.
  Run* best = nullptr;
  for (auto& run : runs_) {
    if (run->Empty()) continue;
    if (!best || std::memcmp(run->Head(), best->Head(), record_size_) < 0) best = run.get();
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
