// CdxKeySorter: sorts the (key, record) pairs of a tag build in bounded memory. Pairs are held as
// fixed-size records whose bytes sort with a plain byte comparison (character keys mapped through
// the "ESWIN" weights, then the record number big-endian); when the buffer reaches its limit it
// is sorted and written to a temporary file as a run, and the runs are merged at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/cdx_tree.h"

namespace xb {

class CdxKeySorter {
 public:
  explicit CdxKeySorter(CdxKeyOrder order, size_t memory_limit = size_t{48} << 20);
  ~CdxKeySorter();
  CdxKeySorter(const CdxKeySorter&) = delete;
  CdxKeySorter& operator=(const CdxKeySorter&) = delete;

  // Adds a pair (key exactly the key length). False when a run could not be written.
  bool Add(std::string_view key, uint32_t recno);
  // Ends the input: false when a run could not be written or read back.
  bool Finish();
  // The pairs in order; false at the end (or on a read failure, see failed()).
  bool Next(std::string* key, uint32_t* recno);
  bool failed() const { return failed_; }
  size_t runs() const { return runs_.size(); }

 private:
  struct Run;
  void SortBuffer();
  bool Spill();
  void Decode(const uint8_t* rec, std::string* key, uint32_t* recno) const;

  CdxKeyOrder order_;
  size_t record_size_;
  size_t limit_records_;
  std::vector<uint8_t> buffer_;
  std::vector<uint32_t> index_;  // sorted positions of the buffer's records
  size_t cursor_ = 0;
  std::vector<std::unique_ptr<Run>> runs_;
  bool failed_ = false;
  uint8_t weight_[256];
  uint8_t byte_of_weight_[256];
};

}  // namespace xb
