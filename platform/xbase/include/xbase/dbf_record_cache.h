// DbfRecordCache: blocks of consecutive records of one table kept in memory, at most `max_bytes`
// of them (the block used longest ago makes room). A table uses it only while no other handle can
// write the file (opened exclusively): its owner puts every record it writes through Update (or
// drops it when the write failed) and clears the cache when records are renumbered or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/lru_cache.h"

namespace xb {

class DbfRecordCache {
 public:
  // 4 KB of records a block, at most 64 MB a table.
  static constexpr size_t kBlockBytes = 4096;
  static constexpr size_t kDefaultMaxBytes = 64u << 20;

  explicit DbfRecordCache(size_t record_length, size_t max_bytes = kDefaultMaxBytes);

  size_t record_length() const { return record_length_; }
  uint32_t records_per_block() const { return per_block_; }
  // The first record of the block that holds `recno` (1-based).
  uint32_t BlockFirst(uint32_t recno) const { return (recno - 1) / per_block_ * per_block_ + 1; }

  // Copies record `recno` into `record` (record_length bytes) when a block holds it.
  bool Get(uint32_t recno, uint8_t* record);
  // Room for `count` records from `first` (a BlockFirst, count <= a block) that the caller fills
  // from the file at once, or nullptr; a block whose fill failed must be dropped.
  uint8_t* Fill(uint32_t first, uint32_t count);
  // A record was written: its copy (when a block holds it) takes the new bytes.
  void Update(uint32_t recno, const uint8_t* record);
  // Forgets the block of a record whose bytes on file are no longer known.
  void Drop(uint32_t recno);
  void Clear() { blocks_.Clear(); }

  size_t blocks() const { return blocks_.size(); }
  size_t max_blocks() const { return blocks_.capacity(); }

 private:
  struct Block {
    uint32_t count = 0;  // records held, from the block's first one
    std::vector<uint8_t> bytes;
  };
  uint8_t* Locate(uint32_t recno);

  size_t record_length_;
  uint32_t per_block_;
  LruCache<Block> blocks_;  // block number -> records
};

}  // namespace xb
