// The table of allowed arrows: the order of the layers, lowest first. A module may use any module
// of a lower rank, never one of its own rank (other than itself) or above. New folders take the
// place the architecture page gives them here.
#include "layering/layer_table.h"

#include <array>

namespace layering {
namespace {

struct Layer {
  std::string_view folder;  // "programs/*": every folder below programs/ is a module of its own
  int rank;
};

constexpr int kProgramsRank = 16;

constexpr std::array kLayers{
    Layer{"platform/xbase", 1},
    Layer{"platform/kit", 2},
    Layer{"lib/base", 3},
    Layer{"lib/users/data", 4},  // the data halves: no windows
    Layer{"lib/reports/data", 4},
    Layer{"lib/ui/window", 5},
    Layer{"lib/ui/stock", 6},
    Layer{"lib/ui/controls", 7},
    Layer{"lib/ui/menus", 8},
    Layer{"lib/printing", 9},
    Layer{"lib/desktop", 10},
    Layer{"lib/users/ui", 11},
    Layer{"lib/reports/ui", 12},
    Layer{"lib/tools", 13},
    // The programs' dialogs, pictures and ids (no code, no arrows of their own): the update dialog
    // both programs share (lib/services), the programs and the tests use them.
    Layer{"resources", 14},
    Layer{"lib/services", 15},
    Layer{"programs/*", kProgramsRank},
    Layer{"testing", kProgramsRank},  // may use anything below the programs
};

// None: every module's tests use test-support libraries (base_testing, window_testing ...).
constexpr std::array<std::string_view, 0> kBorrowedTestHelpers{};

constexpr std::array<std::string_view, 5> kRoots{"lib", "platform", "programs", "resources",
                                                 "testing"};

// True when `path` is `folder` or lies below it.
bool Within(std::string_view path, std::string_view folder) {
  return path.starts_with(folder) &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// The first folder of `rest` ("tests/x.cpp" -> "tests").
std::string_view FirstFolder(std::string_view rest) {
  const size_t slash = rest.find('/');
  return slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
}

Part PartOf(std::string_view module, std::string_view path) {
  if (module == "testing") return Part::kCode;  // the whole folder is test support of its own kind
  std::string_view rest = path.substr(module.size());
  if (rest.starts_with('/')) rest.remove_prefix(1);
  std::string_view first = FirstFolder(rest);
  // A program's folder holds its components (an engine, the executable), each laid out as a
  // module: their tests are one folder further down; the program's own tests and benchmarks sit
  // beside the components.
  if (module.starts_with("programs/") && !first.empty() && first != "tests" &&
      first != "testing" && first != "bench") {
    first = FirstFolder(rest.substr(first.size() + 1));
  }
  if (first == "tests" || first == "fuzz" || first == "bench") return Part::kTests;
  if (first == "testing") return Part::kTestSupport;
  return Part::kCode;
}

}  // namespace

bool UnderModuleRoot(std::string_view path) {
  for (std::string_view root : kRoots) {
    if (Within(path, root)) return true;
  }
  return false;
}

std::optional<Place> PlaceOf(std::string_view path) {
  if (!UnderModuleRoot(path)) return std::nullopt;
  for (const Layer& layer : kLayers) {
    std::string module(layer.folder);
    if (module.ends_with("/*")) {
      const std::string_view parent = layer.folder.substr(0, layer.folder.size() - 2);
      if (!Within(path, parent) || path.size() <= parent.size() + 1) continue;
      const std::string_view name = FirstFolder(path.substr(parent.size() + 1));
      if (name.empty()) continue;  // a file directly in programs/
      module = std::string(parent) + "/" + std::string(name);
    } else if (!Within(path, module)) {
      continue;
    }
    return Place{module, layer.rank, PartOf(module, path)};
  }
  return Place{};
}

std::string ArrowRefusal(const Place& from, const Place& to) {
  const bool fromCode = from.part == Part::kCode && from.module != "testing";
  if (from.module == to.module) {
    if (fromCode && to.part != Part::kCode) return "a module's code uses its own tests";
    if (from.part == Part::kTestSupport && to.part == Part::kTests) {
      return "test support uses the tests";
    }
    return {};
  }
  if (to.part == Part::kTests) return "another module's tests folder";
  if (to.module == "testing" || to.part == Part::kTestSupport) {
    if (fromCode) return "code uses test helpers";
  }
  if (to.module == "testing") return {};  // tests and test support use the shared helpers
  if (from.module == "testing") {
    return to.rank < kProgramsRank ? std::string{} : "the test helpers use a program";
  }
  if (!fromCode && to.module == "resources") return {};  // tests load the programs' resources
  if (to.rank < from.rank) return {};
  if (to.rank == from.rank) return "a module of the same layer";
  return "a module of a higher layer";
}

std::span<const std::string_view> BorrowedTestHelpers() { return kBorrowedTestHelpers; }

}  // namespace layering
