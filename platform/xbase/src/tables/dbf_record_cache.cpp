// DbfRecordCache: blocks of records by block number.
#include "xbase/dbf_record_cache.h"

#include <algorithm>
#include <cstring>

#include "dbf_byte_copy.h"

namespace xb {

// Keeps fixed-size records in blocks of consecutive record numbers. Fill hands out a block's
// storage for the caller to write into; Get and Update then find single records through Locate.
// The minimums of 1 prevent division by zero and keep at least one record to a block.
DbfRecordCache::DbfRecordCache(size_t record_length, size_t max_bytes)
    : record_length_(std::max<size_t>(1, record_length)),
      per_block_(static_cast<uint32_t>(std::max<size_t>(1, kBlockBytes / record_length_))),
      blocks_(std::max<size_t>(1, max_bytes / (per_block_ * record_length_))) {}

// With 100 records per block, record 250 is index 49 of block 2. A block may hold fewer records
// than it has room for, hence the test against its count.
uint8_t* DbfRecordCache::Locate(uint32_t recno) {
  if (recno == 0 || blocks_.size() == 0) return nullptr;
  Block* block = blocks_.Find((recno - 1) / per_block_);
  const uint32_t index = (recno - 1) % per_block_;
  if (!block || index >= block->count) return nullptr;
  return block->bytes.data() + static_cast<size_t>(index) * record_length_;
}

bool DbfRecordCache::Get(uint32_t recno, uint8_t* record) {
  const uint8_t* held = Locate(recno);
  if (!held) return false;
  CopyBytes(record, held, record_length_);
  return true;
}

uint8_t* DbfRecordCache::Fill(uint32_t first, uint32_t count) {
  if (first == 0 || count == 0 || count > per_block_ || BlockFirst(first) != first) return nullptr;
  Block& block = blocks_.Put((first - 1) / per_block_);  // an evicted block's storage is reused
  // The records count as held from here on, before the caller has written them; if its read fails,
  // it must Drop the block.
  block.count = count;
  block.bytes.resize(static_cast<size_t>(count) * record_length_);
  return block.bytes.data();
}

void DbfRecordCache::Update(uint32_t recno, const uint8_t* record) {
  if (uint8_t* held = Locate(recno)) CopyBytes(held, record, record_length_);
}

// The whole block goes, so neighbouring records must be read again too.
void DbfRecordCache::Drop(uint32_t recno) {
  if (recno > 0 && blocks_.size() > 0) blocks_.Erase((recno - 1) / per_block_);
}

}  // namespace xb
