// The layering check of a source tree: every #include of our sources and every link between our
// own CMake targets must be an arrow the layer table allows.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layering/layer_table.h"

namespace layering {

struct Violation {
  std::string where;  // "lib/base/src/x.cpp:12" or "lib/base/CMakeLists.txt:5"
  std::string arrow;  // "lib/base -> lib/ui/window (window/twindow.h)"
  std::string why;
};

struct CheckReport {
  std::vector<Violation> violations;
  size_t includes = 0;  // includes of the tree's own files checked
  size_t links = 0;     // links between the tree's own targets checked
  // Every arrow between two modules that was checked and allowed, "from -> to" (sorted, unique).
  std::vector<std::string> arrows;
};

// `borrowed_test_helpers`: the tests-folder files other modules' tests may include;
// `standing_arrows`: the arrows between sub-layers kept until mended (the layer table's by
// default).
CheckReport CheckLayers(
    const std::filesystem::path& root,
    std::span<const std::string_view> borrowed_test_helpers = BorrowedTestHelpers(),
    std::span<const StandingArrow> standing_arrows = StandingArrows());

// One line per violation.
std::string Describe(const std::vector<Violation>& violations);

}  // namespace layering
