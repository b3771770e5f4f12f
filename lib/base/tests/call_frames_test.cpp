// The marked frames of the call list, and their watcher.
#include "base/call_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace base {
namespace {

TEST(CallFramesTest, TheWatcherSeesEveryFrameOpenAndCloseInOrder) {
  std::vector<std::string> seen;
  // The watcher holds seen by reference, so it has to be replaced before seen goes out of scope.
  const FrameWatcher previous = WatchCallFrames([&seen](const std::string& name, bool opening) {
    seen.push_back((opening ? "+" : "-") + name);
  });
  {
    const CallFrame outer("START", 10);
    {
      const CallFrame inner("TABLAS", 20);
      // The innermost frame is listed first.
      EXPECT_EQ(CallLines(), (std::vector<std::string>{" Llamado desde TABLAS(20)",
                                                       " Llamado desde START(10)"}));
    }
    // Opened after TABLAS has closed, and destroyed before outer because locals go in reverse
    // order, which gives the order expected below.
    const CallFrame second("MAESTROS", 30);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"+START", "+TABLAS", "-TABLAS", "+MAESTROS",
                                            "-MAESTROS", "-START"}));
  // Installing a watcher returns the one it replaces, so a non-empty result shows that the test's
  // own was still in place.
  EXPECT_TRUE(static_cast<bool>(WatchCallFrames(previous))) << "the test's watcher is handed back";
  { const CallFrame unwatched("PROCESOS", 40); }
  EXPECT_EQ(seen.size(), 6u) << "a removed watcher is told nothing";
  EXPECT_TRUE(CallLines().empty());
}

}  // namespace
}  // namespace base
