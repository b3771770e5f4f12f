// Every test of this program runs the programs on a desktop of its own, so that several parts of
// it can run at the same time on one display (each ctest entry is one process).
#include <gtest/gtest.h>

#include <memory>

#include "support/own_desktop.h"

namespace end_to_end {
namespace {

class OwnDesktopEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    desktop_ = std::make_unique<OwnDesktop>();
    ASSERT_EQ(desktop_->fault(), "") << "the tests' own desktop";
  }
  void TearDown() override { desktop_.reset(); }

 private:
  std::unique_ptr<OwnDesktop> desktop_;
};

[[maybe_unused]] ::testing::Environment* const kOwnDesktop =
    ::testing::AddGlobalTestEnvironment(new OwnDesktopEnvironment);

}  // namespace
}  // namespace end_to_end
