// Main of every test executable, native and Windows. Under Windows it switches off every box the
// system or the C runtime could open on a crash or an abort, so that a failing test ends its
// process instead of waiting for a person.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <kit/no_error_boxes.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  kit::NoErrorBoxes();
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
