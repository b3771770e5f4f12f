// LargeBlock: a working buffer from the OS's allocator of large buffers, which may back it with
// large pages. On some machines the first write to each fresh page of memory costs far more than
// filling it; a block of large pages takes a few such faults for megabytes (the key sorter's
// record blocks, the page copies of an index's cache). Throws std::bad_alloc when none can be had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace xb {

class LargeBlock {
 public:
  LargeBlock() = default;
  explicit LargeBlock(size_t bytes);
  ~LargeBlock();
  LargeBlock(LargeBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
  LargeBlock& operator=(LargeBlock&& other) noexcept;
  uint8_t* data() const { return data_; }
  size_t size() const { return bytes_; }

 private:
  uint8_t* data_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace xb
