// The work-area guard: the area current at its start is current again at its end, however the
// scope ends, in the process's areas or in the areas it is given.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// Areas that only count: which one is current, and every selection made.
class CountingAreas : public WorkAreas {
 public:
  int CurrentArea() const override { return current; }
  int SelectArea(int area) override {
    ++selections;
    return std::exchange(current, area);
  }
  int AreaOfAlias(std::string_view) const override { return 0; }
  int FieldSlot(int, std::string_view) const override { return -1; }
  Value GetField(int, int) override { return {}; }
  void PutField(int, int, const Value&) override {}
  uint64_t Stamp() const override { return 1; }

  int current = 4;
  int selections = 0;
};

class AreaGuardTest : public ::testing::Test {
 protected:
  AreaGuardTest() : before_(Areas().Select(3)) {}
  ~AreaGuardTest() override { Areas().Select(before_); }

 private:
  int before_;
};

TEST_F(AreaGuardTest, TheAreaCurrentAtTheStartIsCurrentAtTheEnd) {
  struct Case {
    const char* what;
    int select;    // the guard's area (0: none)
    int inside;    // what the scope selects itself (0: nothing)
    int expected;  // current inside the scope, before the scope's own selection
  };
  const Case cases[] = {
      {"keeps only", 0, 0, 3},
      {"selects an area", 9, 0, 9},
      {"the scope selects another", 9, 12, 9},
      {"no area (an alias nobody has)", 0, 12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const AreaGuard guard(c.select);
      EXPECT_EQ(guard.kept(), 3);
      EXPECT_EQ(Areas().CurrentArea(), c.expected);
      if (c.inside != 0) Areas().Select(c.inside);
    }
    EXPECT_EQ(Areas().CurrentArea(), 3);
  }
}

TEST_F(AreaGuardTest, AnErrorLeavingTheScopeRestoresTheArea) {
  try {
    const AreaGuard guard(7);
    Areas().Select(8);
    throw std::runtime_error("raised by the handler");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Areas().CurrentArea(), 3);
}

TEST_F(AreaGuardTest, RestoreToAndDismissChangeTheAreaTheScopeEndsIn) {
  {
    AreaGuard guard;
    Areas().Select(5);
    guard.RestoreTo(6);
  }
  EXPECT_EQ(Areas().CurrentArea(), 6);
  {
    AreaGuard guard;
    Areas().Select(5);
    guard.Dismiss();
  }
  EXPECT_EQ(Areas().CurrentArea(), 5);
}

TEST_F(AreaGuardTest, GivenAreasAreTheOnesSelected) {
  CountingAreas areas;
  {
    const AreaGuard guard(2, areas);
    EXPECT_EQ(areas.current, 2);
  }
  EXPECT_EQ(areas.current, 4);
  EXPECT_EQ(areas.selections, 2);
  EXPECT_EQ(Areas().CurrentArea(), 3);  // the process's areas untouched
}

}  // namespace
}  // namespace xb
