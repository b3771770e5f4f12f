// CdxKeySorter: sorts the (key, record) pairs of a tag build in bounded memory. Pairs are held as
// fixed-size records whose bytes sort with a plain byte comparison (character keys mapped once,
// when added, through the "ESWIN" weights; then the record number big-endian), so that no
// comparison looks a weight up. The records are sorted eight bytes at a time (ordered by their
// first eight bytes, each run of equal ones by the next eight, and so on). When the records reach
// the memory limit they are sorted and written to a temporary file as a run, and the runs are
// merged at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/cdx_tree.h"

namespace xb {

// A working buffer of the sorter, from the OS's allocator of large buffers (which may back it
// with large pages: filling tens of megabytes then costs few page faults). Throws
// std::bad_alloc when none can be had.
class CdxSortBuffer {
 public:
  CdxSortBuffer() = default;
  explicit CdxSortBuffer(size_t bytes);
  ~CdxSortBuffer();
  CdxSortBuffer(CdxSortBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
  CdxSortBuffer& operator=(CdxSortBuffer&& other) noexcept;
  uint8_t* data() const { return data_; }

 private:
  uint8_t* data_ = nullptr;
  size_t bytes_ = 0;
};

class CdxKeySorter {
 public:
  explicit CdxKeySorter(CdxKeyOrder order, size_t memory_limit = size_t{64} << 20);
  ~CdxKeySorter();
  CdxKeySorter(const CdxKeySorter&) = delete;
  CdxKeySorter& operator=(const CdxKeySorter&) = delete;

  // Adds a pair (key exactly the key length). False when a run could not be written.
  bool Add(std::string_view key, uint32_t recno);
  // Ends the input: false when a run could not be written or read back.
  bool Finish();
  // The pairs in order; false at the end (or on a read failure, see failed()).
  bool Next(std::string* key, uint32_t* recno);
  // The same as a view of the key, valid until the next call.
  bool Next(std::string_view* key, uint32_t* recno);
  bool failed() const { return failed_; }
  size_t runs() const { return runs_.size(); }

 private:
  struct Run;
  struct Item {
    uint64_t chunk;  // eight bytes of the record, big-endian
    uint32_t record;
  };
  uint8_t* Record(uint32_t n) const {
    return blocks_[n >> block_shift_].data() + static_cast<size_t>(n & block_mask_) * record_size_;
  }
  uint64_t Chunk(uint32_t n, size_t depth) const;
  void SortItems(size_t begin, size_t end, size_t depth);
  void SortByChunk(size_t begin, size_t end);
  void SortBuffer();
  void ClearBuffer();
  bool Spill();
  void Decode(const uint8_t* rec, std::string* key, uint32_t* recno) const;

  CdxKeyOrder order_;
  size_t sort_size_;    // the bytes that order a record: mapped key and record number
  size_t record_size_;  // and, when two bytes share a weight, the key as given
  bool keep_key_ = false;
  size_t limit_records_;
  size_t per_block_;  // a power of two
  unsigned block_shift_ = 0;
  uint32_t block_mask_ = 0;
  // The records, in blocks of per_block_ (no copying as they grow).
  std::vector<CdxSortBuffer> blocks_;
  uint32_t count_ = 0;
  CdxSortBuffer item_buffer_;
  Item* items_ = nullptr;  // the records in order once sorted (item_count_ of them)
  CdxSortBuffer spare_;    // room for the radix sort's passes (item_count_ items)
  size_t item_count_ = 0;
  size_t cursor_ = 0;
  std::vector<std::unique_ptr<Run>> runs_;
  bool failed_ = false;
  std::string current_;  // the key Next answered last as a view
  uint8_t weight_[256];
  uint8_t byte_of_weight_[256];
};

}  // namespace xb
