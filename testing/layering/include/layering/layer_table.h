// The order of the layers and the arrows it allows between the parts of the tree. A path (relative
// to the source root, '/'-separated) lies in a module (a folder of the table) and in one part of
// it: its code, its tests (tests/, fuzz/, bench/) or its test support (testing/). A module may
// keep sub-layers of its own code (the data core's values, expressions, tables ...): each names
// the sub-layers it may use.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace layering {

enum class Part { kCode, kTests, kTestSupport };

struct Place {
  std::string module;  // the table's folder ("lib/base", "programs/migration"); empty: not in it
  int rank = 0;        // the module's layer, lowest first; 0 for a folder the table does not name
  Part part = Part::kCode;
  // The module's sub-layer of a code file ("tables"); empty for a module without sub-layers, a
  // file outside its sources, and a source its module's sub-layer table does not place.
  std::string sublayer;
  friend bool operator==(const Place&, const Place&) = default;
};

// An arrow between sub-layers that the module's order refuses but the code still has, kept in the
// table until the code is mended: the including file and the file it includes. An entry whose
// arrow the code no longer has is itself refused.
struct StandingArrow {
  std::string_view from;
  std::string_view to;
};

// The folders whose files belong to a module: everything else (cmake/, scripts/) is not checked.
bool UnderModuleRoot(std::string_view path);

// The place of a path under a module root; nullopt outside them. A folder under a root that the
// table does not name answers rank 0 (a new folder must be added to the table).
std::optional<Place> PlaceOf(std::string_view path);

// True for a source file of a module with sub-layers that its sub-layer table does not place.
bool Unplaced(std::string_view path, const Place& place);

// Why an arrow from one place to another is not allowed; empty when it is.
std::string ArrowRefusal(const Place& from, const Place& to);

// Files of a module's tests folder that other modules' tests still include until they move to
// a test-support library. An entry that no test includes any more is itself refused.
std::span<const std::string_view> BorrowedTestHelpers();

// The arrows between sub-layers the code still has against its module's order.
std::span<const StandingArrow> StandingArrows();

}  // namespace layering
