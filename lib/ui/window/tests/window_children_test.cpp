// The typed view of a window's children: which children it yields, in which order, from where,
// backwards, and the control at a place; on window objects that need no handle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "window/tcontrol.h"
#include "window/twindow.h"

namespace {

using window::TControl;
using window::TWindow;

// A control of a kind of its own, to be told from the other controls.
class TKnob : public TControl {
 public:
  explicit TKnob(std::string cName) { cCaption = std::move(cName); }
};

std::shared_ptr<TWindow> Plain(const std::string& cName) {
  auto o = std::make_shared<TWindow>();
  o->cCaption = cName;
  return o;
}

std::shared_ptr<TWindow> Control(const std::string& cName) {
  auto o = std::make_shared<TControl>();
  o->cCaption = cName;
  return o;
}

// The captions the range yields, in its order.
template <typename Range>
std::string Captions(const Range& range) {
  std::string out;
  for (const auto& child : range) out += (out.empty() ? "" : ",") + child.cCaption;
  return out;
}

// A window whose list mixes plain windows, controls, knobs and an empty slot, with a plain
// window first and last: the ends of the list are not of the kinds asked for.
class WindowChildren : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.aControls = {Plain("w1"), Control("c1"), std::make_shared<TKnob>("k1"),
                       nullptr,     Control("c2"), std::make_shared<TKnob>("k2"),
                       Plain("w2")};
  }
  TWindow owner;
};

TEST_F(WindowChildren, YieldOnlyTheChildrenOfTheKindInTheirOrderFromAPlace) {
  struct Case {
    size_t nFrom;
    std::string controls, knobs, windows;
  };
  const Case cases[] = {
      {0, "c1,k1,c2,k2", "k1,k2", "w1,c1,k1,c2,k2,w2"},
      {2, "k1,c2,k2", "k1,k2", "k1,c2,k2,w2"},
      {3, "c2,k2", "k2", "c2,k2,w2"},  // from the empty slot
      {6, "", "", "w2"},
      {7, "", "", ""},  // the end
      {99, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.nFrom));
    EXPECT_EQ(Captions(owner.Controls<TControl>(c.nFrom)), c.controls);
    EXPECT_EQ(Captions(owner.Controls<TKnob>(c.nFrom)), c.knobs);
    EXPECT_EQ(Captions(owner.Controls<TWindow>(c.nFrom)), c.windows);
    EXPECT_EQ(owner.Controls<TKnob>(c.nFrom).empty(), c.knobs.empty());
  }
}

TEST_F(WindowChildren, WalkBackwardsOverTheSameChildren) {
  std::string backwards;
  const auto knobs = owner.Controls<TControl>();
  for (auto it = knobs.rbegin(); it != knobs.rend(); ++it) {
    backwards += (backwards.empty() ? "" : ",") + it->cCaption;
  }
  EXPECT_EQ(backwards, "k2,c2,k1,c1");
  const auto none = owner.Controls<TControl>(6);
  EXPECT_TRUE(none.rbegin() == none.rend());
}

TEST_F(WindowChildren, TheFirstOfAKindAndTheControlAtAPlace) {
  ASSERT_NE(owner.Controls<TKnob>().First(), nullptr);
  EXPECT_EQ(owner.Controls<TKnob>().First()->cCaption, "k1");
  EXPECT_EQ(owner.Controls<TKnob>(3).First()->cCaption, "k2");
  EXPECT_EQ(owner.Controls<TKnob>(6).First(), nullptr);

  EXPECT_EQ(owner.ControlAt<TKnob>(2), owner.aControls[2].get());
  EXPECT_EQ(owner.ControlAt<TControl>(2), owner.aControls[2].get());
  EXPECT_EQ(owner.ControlAt<TKnob>(1), nullptr);     // a control, not a knob
  EXPECT_EQ(owner.ControlAt<TControl>(0), nullptr);  // a plain window
  EXPECT_EQ(owner.ControlAt<TControl>(3), nullptr);  // the empty slot
  EXPECT_EQ(owner.ControlAt<TControl>(7), nullptr);  // past the end
}

TEST_F(WindowChildren, SharedChildrenShareTheListsOwnership) {
  const std::vector<std::shared_ptr<TKnob>> knobs = owner.Controls<TKnob>().Shared();
  ASSERT_EQ(knobs.size(), 2u);
  EXPECT_EQ(knobs[0].get(), owner.aControls[2].get());
  EXPECT_EQ(knobs[1].get(), owner.aControls[5].get());
  EXPECT_EQ(owner.aControls[5].use_count(), 2);
  owner.aControls.clear();
  EXPECT_EQ(knobs[1]->cCaption, "k2");  // still alive: held by the copy
}

}  // namespace
