// LargeBlock: ownership of a block from the OS's allocator of large buffers.
#include "xbase/large_block.h"

#include <new>

#include "os/large_memory.h"

namespace xb {

LargeBlock::LargeBlock(size_t bytes) : bytes_(bytes) {
  data_ = static_cast<uint8_t*>(os::AllocateLarge(bytes));
  if (!data_) throw std::bad_alloc();
}

LargeBlock::~LargeBlock() { os::FreeLarge(data_, bytes_); }

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
  if (this != &other) {
    os::FreeLarge(data_, bytes_);
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

}  // namespace xb
