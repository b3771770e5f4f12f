// The order of the layers and the arrows it allows between the parts of the tree. A path (relative
// to the source root, '/'-separated) lies in a module (a folder of the table) and in one part of
// it: its code, its tests (tests/, fuzz/, bench/) or its test support (testing/).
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
  friend bool operator==(const Place&, const Place&) = default;
};

// The folders whose files belong to a module: everything else (cmake/, scripts/) is not checked.
bool UnderModuleRoot(std::string_view path);

// The place of a path under a module root; nullopt outside them. A folder under a root that the
// table does not name answers rank 0 (a new folder must be added to the table).
std::optional<Place> PlaceOf(std::string_view path);

// Why an arrow from one place to another is not allowed; empty when it is.
std::string ArrowRefusal(const Place& from, const Place& to);

// Files of a module's tests folder that other modules' tests still include until they move to
// a test-support library. An entry that no test includes any more is itself refused.
std::span<const std::string_view> BorrowedTestHelpers();

}  // namespace layering
