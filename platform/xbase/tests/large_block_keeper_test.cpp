// The keeper of large blocks given back: a request is answered with a kept block of its size
// only, a request it cannot answer hands every kept block back to be freed (so that what is kept
// never adds to a fresh allocation), and nothing past the limit is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "os/large_block_keeper.h"

namespace xb {
namespace {

void* Address(uintptr_t n) { return reinterpret_cast<void*>(n * 4096); }

TEST(LargeBlockKeeper, AnswersOnlyItsSizeAndReleasesEverythingOnAMiss) {
  LargeBlockKeeper keeper(10000);
  std::vector<std::pair<void*, size_t>> released;
  EXPECT_EQ(keeper.Take(4000, &released), nullptr);  // nothing kept yet
  EXPECT_TRUE(released.empty());

  EXPECT_TRUE(keeper.Keep(Address(1), 4000));
  EXPECT_TRUE(keeper.Keep(Address(2), 2000));
  EXPECT_TRUE(keeper.Keep(Address(3), 4000));
  EXPECT_FALSE(keeper.Keep(Address(4), 2000)) << "past the limit of 10,000 bytes";
  EXPECT_FALSE(keeper.Keep(nullptr, 0));
  EXPECT_EQ(keeper.kept_bytes(), 10000u);

  // The last block of the size given back comes first; no block of another size is handed out.
  EXPECT_EQ(keeper.Take(4000, &released), Address(3));
  EXPECT_EQ(keeper.Take(2000, &released), Address(2));
  EXPECT_TRUE(released.empty());
  EXPECT_EQ(keeper.kept_bytes(), 4000u);

  // A size it does not hold: the caller is to free every kept block before allocating.
  EXPECT_EQ(keeper.Take(3000, &released), nullptr);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], std::make_pair(Address(1), size_t{4000}));
  EXPECT_EQ(keeper.kept_bytes(), 0u);
  EXPECT_TRUE(keeper.Keep(Address(5), 10000)) << "the limit counts what is kept now";
}

}  // namespace
}  // namespace xb
