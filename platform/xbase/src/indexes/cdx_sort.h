// CdxKeySorter: sorts the (key, record) pairs of a tag build in bounded memory. Pairs are held as
// fixed-size records (the key's bytes each replaced by its "ESWIN" weight for character keys, as
// given otherwise, then the record number big-endian) and sorted in place by a
// most-significant-byte-first radix sort over plain bytes: the order of the tree's comparison,
// with no separate order array and no second copy of the keys (the weights are a permutation of
// the byte values, so each key is given back as it came). Runs of bytes every record of a range
// shares are passed over at once; small ranges are ordered by comparisons. When the records reach
// the memory limit they are sorted and written to a temporary file as a run, and the runs are
// merged at the end.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/cdx_tree.h"
#include "xbase/dbf_bytes.h"
#include "xbase/large_block.h"

namespace xb {

// A working buffer of the sorter: a block from the OS's allocator of large buffers (large pages
// where it has them); one of 64 KB or less (the block of a build of a few thousand keys) from the
// heap, which gives it and takes it back without a call to the OS (unmapping memory costs every
// processor that ran the process a flush of its address cache).
class CdxSortBuffer {
 public:
  CdxSortBuffer() = default;
  explicit CdxSortBuffer(size_t bytes);  // throws std::bad_alloc
  CdxSortBuffer(CdxSortBuffer&& other) noexcept
      : large_(std::move(other.large_)),
        small_(std::move(other.small_)),
        bytes_(std::exchange(other.bytes_, 0)) {}
  CdxSortBuffer& operator=(CdxSortBuffer&& other) noexcept {
    large_ = std::move(other.large_);
    small_ = std::move(other.small_);
    bytes_ = std::exchange(other.bytes_, 0);
    return *this;
  }
  uint8_t* data() const { return small_ ? small_.get() : large_.data(); }
  size_t size() const { return bytes_; }

 private:
  LargeBlock large_;
  std::unique_ptr<uint8_t[]> small_;
  size_t bytes_ = 0;
};

// The sorters of a series of builds (the tags built one after another on a table) take their
// blocks from here and give them back when done: memory touched once serves them all.
class CdxSortBufferPool {
 public:
  // A block of records of `bytes`: one kept of that size, or a new one (throws std::bad_alloc).
  CdxSortBuffer Take(size_t bytes) { return TakeFrom(kept_, bytes); }
  void Give(CdxSortBuffer buffer) { GiveTo(kept_, std::move(buffer)); }
  // The same for a sorter's working rooms (bucket bounds, ordered words), kept apart.
  CdxSortBuffer TakeRoom(size_t bytes) { return TakeFrom(rooms_, bytes); }
  void GiveRoom(CdxSortBuffer buffer) { GiveTo(rooms_, std::move(buffer)); }
  // Gives every kept block and room back to the OS.
  void Clear() {
    kept_.clear();
    rooms_.clear();
  }
  // The same when the blocks and rooms kept come to more than `bytes`.
  void Trim(size_t bytes);
  // The blocks of records kept.
  size_t kept() const { return kept_.size(); }

 private:
  static CdxSortBuffer TakeFrom(std::vector<CdxSortBuffer>& kept, size_t bytes);
  static void GiveTo(std::vector<CdxSortBuffer>& kept, CdxSortBuffer buffer);

  std::vector<CdxSortBuffer> kept_;
  std::vector<CdxSortBuffer> rooms_;
};

// The memory a tag build's sort fills before it writes a run to a temporary file (64 MB); the
// setter answers the value it replaces (a test makes it small to build through runs).
size_t TagSortMemory();
size_t SetTagSortMemory(size_t bytes);

class CdxKeySorter {
 public:
  // `pool`, when given, lends the blocks and takes them back (it must outlive the sorter).
  // `expected`, when known, is about how many pairs will come (a table's record count): when
  // those need 64 KB or less, the blocks are no larger than that (a page at least), so that a
  // build of a few keys does not map and clear megabytes; more pairs than expected take more
  // blocks.
  explicit CdxKeySorter(CdxKeyOrder order, size_t memory_limit = size_t{64} << 20,
                        CdxSortBufferPool* pool = nullptr, size_t expected = 0);
  ~CdxKeySorter();
  CdxKeySorter(const CdxKeySorter&) = delete;
  CdxKeySorter& operator=(const CdxKeySorter&) = delete;

  // Adds a pair (a shorter key is padded with the fill, a longer one cut). False when a run could
  // not be written.
  bool Add(std::string_view key, uint32_t recno);
  // The same with the key written by `make(char* out)` straight into the sorter's room (exactly
  // the key length of bytes).
  template <typename Make>
  bool AddMade(uint32_t recno, Make make) {
    if (failed_) return false;
    uint8_t* rec = Slot();
    make(reinterpret_cast<char*>(rec));
    return Placed(rec, recno);
  }
  // The weight of each byte value: the ordering bytes a key is held as.
  const uint8_t* weights() const { return weight_; }
  // The same as AddMade with `make(char* out)` writing the key's ordering bytes (each key byte
  // replaced by weights()[byte]) and answering whether any of them differs from its key byte.
  template <typename Make>
  bool AddWeighed(uint32_t recno, Make make) {
    if (failed_) return false;
    uint8_t* rec = Slot();
    if (make(reinterpret_cast<char*>(rec))) reweighed_ = 0xFF;
    return Numbered(rec, recno);
  }
  // Ends the input: false when a run could not be written or read back.
  bool Finish();
  // The pairs in order; false at the end (or on a read failure, see failed()).
  bool Next(std::string* key, uint32_t* recno);
  // The same as a view of the key, valid until the next call.
  bool Next(std::string_view* key, uint32_t* recno) {
    if (failed_ || !runs_.empty()) return NextFromRuns(key, recno);
    if (!sorted_ || cursor_ >= count_) return false;
    uint8_t* rec = Record(cursor_++);
    if (reweighed_ != 0) Unweigh(rec, rec);  // each record is given once
    *key = std::string_view(reinterpret_cast<const char*>(rec), key_length_);
    *recno = RecnoOf(rec, key_length_);
    return true;
  }
  bool failed() const { return failed_; }
  size_t runs() const { return runs_.size(); }

 private:
  struct Run;
  bool NextFromRuns(std::string_view* key, uint32_t* recno);
  uint8_t* Record(size_t n) const {
    return blocks_[n >> block_shift_].data() + (n & block_mask_) * record_size_;
  }
  // Byte `depth` of a record as it orders (a key byte is held as its weight).
  static uint8_t OrderByte(const uint8_t* rec, size_t depth) { return rec[depth]; }
  // The room of the next record (a new block when the last is full).
  uint8_t* Slot() {
    if ((count_ >> block_shift_) == blocks_.size()) AddBlock();
    return Record(count_);
  }
  void AddBlock();
  // Ends the record whose key was just written at `rec`: the key's bytes to weights, the record
  // number after them; spills when the memory limit is reached.
  bool Placed(uint8_t* rec, uint32_t recno);
  // Ends a record whose ordering bytes are written: the record number after them.
  bool Numbered(uint8_t* rec, uint32_t recno);
  // A record's key bytes back from weights into `out` (key_length_ bytes; may be the record).
  void Unweigh(const uint8_t* rec, uint8_t* out) const;
  int CompareFrom(const uint8_t* a, const uint8_t* b, size_t depth) const;
  void SwapRecords(uint8_t* x, uint8_t* y) const;
  // Calls f(record) for the records [begin, end) in turn, block by block.
  template <typename F>
  void ForEachRecord(size_t begin, size_t end, F f) const {
    while (begin < end) {
      const size_t stop = std::min(end, (begin | block_mask_) + 1);  // the end of begin's block
      uint8_t* rec = Record(begin);
      for (size_t i = begin; i < stop; ++i, rec += record_size_) f(rec);
      begin = stop;
    }
  }
  void CopyRecord(uint8_t* to, const uint8_t* from) const;
  void SortRange(size_t begin, size_t end, size_t depth);
  // What a distribution did: moved the records and sorted the buckets, or nothing because all
  // records share the value or its first byte.
  enum class Spread { kDone, kFirstAlike, kAllAlike };
  Spread SortRangeByTwo(size_t begin, size_t end, size_t depth);
  // Block `n` of the working rooms (taken as first needed).
  uint8_t* RoomBlock(size_t n);
  template <typename ValueOf>
  Spread Distribute(size_t begin, size_t end, size_t depth, size_t width, uint32_t* bound,
                    uint32_t* next, unsigned top, ValueOf value_of);
  uint64_t WordFrom(const uint8_t* rec, size_t depth) const;
  void SortSmall(size_t begin, size_t end, size_t depth);
  void SortKeyed(size_t begin, size_t end, size_t depth);
  struct Keyed;
  void MoveInOrder(size_t begin, Keyed* order, size_t n);
  void ClearBuffer();
  bool Spill();
  static uint32_t RecnoOf(const uint8_t* rec, size_t key_length) {
    return ReadBe32(rec + key_length);
  }

  CdxKeyOrder order_;
  size_t key_length_;
  size_t record_size_;  // the key and the record number
  size_t limit_records_;
  unsigned block_shift_ = 0;
  size_t block_mask_ = 0;
  size_t block_bytes_ = 0;  // the bytes of each block taken
  CdxSortBufferPool* pool_;
  // The records, in blocks of 2^block_shift_ (no copying as they grow).
  std::vector<CdxSortBuffer> blocks_;
  size_t count_ = 0;
  // The first bytes every record held shares (those of the first up to where some other differs).
  size_t shared_ = 0;
  size_t cursor_ = 0;
  bool sorted_ = false;
  // Per byte depth: 257 bucket bounds and 256 next places.
  std::vector<std::array<uint32_t, 513>> counts_;
  // Per two-byte distribution under way (one inside another): 65,537 bucket bounds (zero
  // between uses) and 65,536 next places, three such rooms to a large block.
  struct WideRoom {
    uint32_t* bound = nullptr;
    uint32_t* next = nullptr;
  };
  std::vector<CdxSortBuffer> wide_blocks_;
  std::vector<WideRoom> wide_counts_;
  size_t wide_active_ = 0;
  // A small range's records, as SortSmall orders them (at most small_up_to_) and moves them.
  struct Keyed {
    uint64_t word;  // the next eight ordering bytes
    uint32_t from;  // the record's place in the range
  };
  size_t small_up_to_ = 0;
  std::vector<Keyed> keyed_;
  std::vector<uint8_t> spare_;  // a record's room
  // The most records SortKeyed orders, and its counts of a byte of the words.
  size_t keyed_up_to_ = 0;
  std::array<uint32_t, 256> radix_counts_;
  std::vector<std::unique_ptr<Run>> runs_;
  bool failed_ = false;
  std::string current_;  // the key Next answered last as a view, when read from a run
  uint8_t weight_[256];
  uint8_t byte_of_[256];  // the byte of each weight
  // Bits of the keys' bytes their weights changed: none, and the keys are given back as they lie.
  uint8_t reweighed_ = 0;
  unsigned same_below_ = 0;  // the bytes below it weigh themselves (at most 0x80)
};

}  // namespace xb
