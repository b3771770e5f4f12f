// SACARDEMAIN called by name: the library's own takes a tooltip out of the main window's tool
// list and leaves it alive; the row tooltip calls whichever SACARDEMAIN is registered.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/browse_functions.h"
#include "controls/tc5tooltip.h"
#include "window/window_persistence.h"
#include "xbase/registry.h"

namespace {

bool Listed(const window::TWindow* oTool) {
  const auto& tools = controls::ToolWindows();
  return std::find(tools.begin(), tools.end(), oTool) != tools.end();
}

// A shown tooltip with a dialog design, hence in the tool list.
std::shared_ptr<controls::TC5Tooltip> ShownTooltip() {
  auto tip = controls::TC5Tooltip::New({.nWidth = 120, .nHeight = 60});
  tip->cResName = "TIPEMPRESA";
  tip->Show(100, 100);
  return tip;
}

TEST(BrowseFunctions, SacarDeMainTakesTheWindowOutOfTheToolListAndNeverEndsIt) {
  xb::FunctionRegistry registry;
  controls::RegisterBrowseFunctions(registry);
  ASSERT_TRUE(registry.Contains("sacardemain"));
  auto tip = ShownTooltip();
  ASSERT_TRUE(Listed(tip.get()));

  EXPECT_TRUE(registry.Call("SACARDEMAIN", {xb::Value(12)}).IsNil()) << "not a window: nothing";
  EXPECT_TRUE(Listed(tip.get()));
  EXPECT_TRUE(registry.Call("SACARDEMAIN", {window::WindowValue(tip)}).IsNil());
  EXPECT_FALSE(Listed(tip.get()));
  EXPECT_TRUE(IsWindow(tip->hWnd));
  EXPECT_TRUE(tip->IsShown()) << "leaving the list neither hides nor ends it";
  EXPECT_TRUE(registry.Call("SACARDEMAIN", {window::WindowValue(tip)}).IsNil()) << "twice: fine";
  tip->End();
}

TEST(BrowseFunctions, HidingTheTooltipCallsTheRegisteredSacarDeMain) {
  std::vector<std::shared_ptr<window::TWindow>> asked;
  xb::Functions().Register("SACARDEMAIN", [&](std::span<const xb::Value> args) {
    asked.push_back(args.empty() ? nullptr : window::WindowOf(args[0]));
    return xb::Value();
  });
  struct Restore {
    ~Restore() { controls::RegisterBrowseFunctions(xb::Functions()); }
  } restore;
  auto tip = ShownTooltip();
  tip->Hide();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], tip) << "the program's own, with the tooltip";
  EXPECT_TRUE(Listed(tip.get())) << "the program's replacement left the list alone";
  EXPECT_FALSE(tip->IsShown());
  tip->Hide();  // not shown: nothing is called
  EXPECT_EQ(asked.size(), 1u);
  controls::SACARDEMAIN(tip.get());
  tip->End();
}

}  // namespace
