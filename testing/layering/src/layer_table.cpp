// The table of allowed arrows: the order of the layers, lowest first. A module may use any module
// of a lower rank, never one of its own rank (other than itself) or above. New folders take the
// place the architecture page gives them here.
#include "layering/layer_table.h"

#include <algorithm>
#include <array>

namespace layering {
namespace {

struct Layer {
  std::string_view folder;  // "programs/*": every folder below programs/ is a module of its own
  int rank;
};

constexpr int kProgramsRank = 16;

constexpr std::array kLayers{
    Layer{"platform/xbase", 1}, Layer{"platform/kit", 2}, Layer{"lib/base", 3},
    Layer{"lib/users/data", 4},  // the data halves: no windows
    Layer{"lib/reports/data", 4}, Layer{"lib/ui/window", 5}, Layer{"lib/ui/stock", 6},
    Layer{"lib/ui/controls", 7}, Layer{"lib/ui/menus", 8}, Layer{"lib/printing", 9},
    Layer{"lib/desktop", 10}, Layer{"lib/users/ui", 11}, Layer{"lib/reports/ui", 12},
    Layer{"lib/tools", 13},
    // The programs' dialogs, pictures and ids (no code, no arrows of their own): the update dialog
    // both programs share (lib/services), the programs and the tests use them.
    Layer{"resources", 14}, Layer{"lib/services", 15}, Layer{"programs/*", kProgramsRank},
    Layer{"testing", kProgramsRank},  // may use anything below the programs
};

// The sub-layers of a module's code, and the sub-layers each may use (an arrow between two files
// of one sub-layer is always allowed). The data core: the values and the settings, registry and
// errors are one level in two folders (a setting and an error hold values; comparing values reads
// SET EXACT); the expression compiler never reaches the tables, and the tables reach the
// expressions only through the record keys the indexes are built from.
struct SubLayer {
  std::string_view module;
  std::string_view name;
  std::string_view uses;  // the names of the sub-layers it may use, space-separated
};

constexpr std::array kSubLayers{
    SubLayer{"platform/xbase", "values", "settings"},
    SubLayer{"platform/xbase", "settings", "values"},
    SubLayer{"platform/xbase", "os", "values settings"},
    SubLayer{"platform/xbase", "expressions", "values settings"},
    SubLayer{"platform/xbase", "tables", "values settings os"},
    SubLayer{"platform/xbase", "keys", "values settings os expressions tables"},
    SubLayer{"platform/xbase", "indexes", "values settings os expressions tables keys"},
    // The application base, lowest first: each may use the ones before it.
    SubLayer{"lib/base", "process", ""},
    SubLayer{"lib/base", "dialogs", "process"},
    SubLayer{"lib/base", "text", "process dialogs"},
    SubLayer{"lib/base", "tables", "process dialogs text"},
    SubLayer{"lib/base", "config", "process dialogs text tables"},
    SubLayer{"lib/base", "services", "process dialogs text tables config"},
    SubLayer{"lib/base", "startup", "process dialogs text tables config services"},
    // The three tools know nothing of each other; the registration of their functions uses each.
    SubLayer{"lib/tools", "charts", ""},
    SubLayer{"lib/tools", "planning", ""},
    SubLayer{"lib/tools", "documents", ""},
    SubLayer{"lib/tools", "functions", "charts planning documents"},
};

// Where each sub-layer's files lie: a folder (ending in '/') or the start of the names of its
// public headers. The longest match places a file.
struct SubPlace {
  std::string_view path;
  std::string_view sublayer;
};

constexpr std::array kSubPlaces{
    SubPlace{"platform/xbase/src/values/", "values"},
    SubPlace{"platform/xbase/include/xbase/value", "values"},
    SubPlace{"platform/xbase/include/xbase/date", "values"},
    SubPlace{"platform/xbase/include/xbase/clock", "values"},
    SubPlace{"platform/xbase/include/xbase/collation", "values"},
    SubPlace{"platform/xbase/include/xbase/byte_weights", "values"},
    SubPlace{"platform/xbase/include/xbase/codepage", "values"},
    SubPlace{"platform/xbase/include/xbase/conversions", "values"},
    SubPlace{"platform/xbase/include/xbase/number_functions", "values"},
    SubPlace{"platform/xbase/include/xbase/text_functions", "values"},
    SubPlace{"platform/xbase/include/xbase/array_functions", "values"},
    SubPlace{"platform/xbase/include/xbase/picture", "values"},
    SubPlace{"platform/xbase/include/xbase/edit_buffer", "values"},
    SubPlace{"platform/xbase/include/xbase/area_binding", "values"},
    SubPlace{"platform/xbase/src/settings/", "settings"},
    SubPlace{"platform/xbase/include/xbase/settings", "settings"},
    SubPlace{"platform/xbase/include/xbase/registry", "settings"},
    SubPlace{"platform/xbase/include/xbase/error", "settings"},
    SubPlace{"platform/xbase/src/os/", "os"},
    SubPlace{"platform/xbase/include/xbase/file_", "os"},
    SubPlace{"platform/xbase/include/xbase/large_block", "os"},
    SubPlace{"platform/xbase/include/xbase/lru_cache", "os"},
    SubPlace{"platform/xbase/include/xbase/linear_probing", "os"},
    SubPlace{"platform/xbase/src/expressions/", "expressions"},
    SubPlace{"platform/xbase/include/xbase/expression", "expressions"},
    SubPlace{"platform/xbase/src/tables/", "tables"},
    SubPlace{"platform/xbase/include/xbase/dbf_", "tables"},
    SubPlace{"platform/xbase/include/xbase/fpt_", "tables"},
    SubPlace{"platform/xbase/include/xbase/mem_file", "tables"},
    SubPlace{"platform/xbase/include/xbase/rdd", "tables"},
    SubPlace{"platform/xbase/include/xbase/work_area", "tables"},
    SubPlace{"platform/xbase/include/xbase/area_guard", "tables"},
    SubPlace{"platform/xbase/include/xbase/table_check", "tables"},
    SubPlace{"platform/xbase/src/tables/record_keys", "keys"},
    SubPlace{"platform/xbase/include/xbase/record_keys", "keys"},
    SubPlace{"platform/xbase/src/indexes/", "indexes"},
    SubPlace{"platform/xbase/include/xbase/cdx_", "indexes"},
    SubPlace{"lib/base/src/process/", "process"},
    SubPlace{"lib/base/include/base/call_frames.h", "process"},
    SubPlace{"lib/base/include/base/code_blocks.h", "process"},
    SubPlace{"lib/base/include/base/data_paths.h", "process"},
    SubPlace{"lib/base/include/base/error_log.h", "process"},
    SubPlace{"lib/base/include/base/error_policy.h", "process"},
    SubPlace{"lib/base/include/base/error_report_link.h", "process"},
    SubPlace{"lib/base/include/base/index_chain.h", "process"},
    SubPlace{"lib/base/include/base/process_state.h", "process"},
    SubPlace{"lib/base/include/base/program_hooks.h", "process"},
    SubPlace{"lib/base/src/dialogs/", "dialogs"},
    SubPlace{"lib/base/include/base/lock_question.h", "dialogs"},
    SubPlace{"lib/base/include/base/printer_warning.h", "dialogs"},
    SubPlace{"lib/base/src/text/", "text"},
    SubPlace{"lib/base/include/base/scramblers.h", "text"},
    SubPlace{"lib/base/include/base/text_lists.h", "text"},
    SubPlace{"lib/base/include/base/text_tokens.h", "text"},
    SubPlace{"lib/base/include/base/time_of_day.h", "text"},
    SubPlace{"lib/base/src/tables/", "tables"},
    SubPlace{"lib/base/include/base/delete_record.h", "tables"},
    SubPlace{"lib/base/include/base/index_creation.h", "tables"},
    SubPlace{"lib/base/include/base/index_tags.h", "tables"},
    SubPlace{"lib/base/include/base/integrity_check.h", "tables"},
    SubPlace{"lib/base/include/base/kept_position.h", "tables"},
    SubPlace{"lib/base/include/base/migration_marker.h", "tables"},
    SubPlace{"lib/base/include/base/named_fields.h", "tables"},
    SubPlace{"lib/base/include/base/receipt_lookups.h", "tables"},
    SubPlace{"lib/base/include/base/valid_clauses.h", "tables"},
    SubPlace{"lib/base/include/base/record_arrays.h", "tables"},
    SubPlace{"lib/base/include/base/table_access.h", "tables"},
    SubPlace{"lib/base/include/base/skipped_steps.h", "tables"},
    SubPlace{"lib/base/include/base/table_files.h", "tables"},
    SubPlace{"lib/base/include/base/table_header_repair.h", "tables"},
    SubPlace{"lib/base/include/base/table_maintenance.h", "tables"},
    SubPlace{"lib/base/include/base/views.h", "tables"},
    SubPlace{"lib/base/src/config/", "config"},
    SubPlace{"lib/base/include/base/company_currencies.h", "config"},
    SubPlace{"lib/base/include/base/company_parameters.h", "config"},
    SubPlace{"lib/base/include/base/company_use.h", "config"},
    SubPlace{"lib/base/include/base/config_paths.h", "config"},
    SubPlace{"lib/base/include/base/country_flags.h", "config"},
    SubPlace{"lib/base/include/base/currencies.h", "config"},
    SubPlace{"lib/base/include/base/customisation.h", "config"},
    SubPlace{"lib/base/include/base/dictionary.h", "config"},
    SubPlace{"lib/base/include/base/param_ini.h", "config"},
    SubPlace{"lib/base/include/base/parameter_accessors.h", "config"},
    SubPlace{"lib/base/include/base/pictures.h", "config"},
    SubPlace{"lib/base/include/base/program_settings.h", "config"},
    SubPlace{"lib/base/include/base/user_options.h", "config"},
    SubPlace{"lib/base/include/base/working_date.h", "config"},
    SubPlace{"lib/base/src/services/", "services"},
    SubPlace{"lib/base/include/base/file_copies.h", "services"},
    SubPlace{"lib/base/include/base/file_dialogs.h", "services"},
    SubPlace{"lib/base/include/base/file_helpers.h", "services"},
    SubPlace{"lib/base/include/base/folder_services.h", "services"},
    SubPlace{"lib/base/include/base/guid.h", "services"},
    SubPlace{"lib/base/include/base/help_service.h", "services"},
    SubPlace{"lib/base/include/base/machine_names.h", "services"},
    SubPlace{"lib/base/include/base/mail_service.h", "services"},
    SubPlace{"lib/base/include/base/mapi_mail.h", "services"},
    SubPlace{"lib/base/include/base/program_group.h", "services"},
    SubPlace{"lib/base/include/base/sql_odbc.h", "services"},
    SubPlace{"lib/base/include/base/windows_wrappers.h", "services"},
    SubPlace{"lib/base/include/base/zip_service.h", "services"},
    SubPlace{"lib/base/src/startup/", "startup"},
    SubPlace{"lib/base/include/base/base_functions.h", "startup"},
    SubPlace{"lib/base/include/base/company_settings_functions.h", "startup"},
    SubPlace{"lib/base/include/base/debug_messages.h", "startup"},
    SubPlace{"lib/base/include/base/product_info.h", "startup"},
    SubPlace{"lib/base/include/base/support_hooks.h", "startup"},
    SubPlace{"lib/tools/charts/", "charts"},
    SubPlace{"lib/tools/planning/", "planning"},
    SubPlace{"lib/tools/documents/", "documents"},
    SubPlace{"lib/tools/src/", "functions"},
    SubPlace{"lib/tools/include/", "functions"},
};

constexpr std::array kStandingArrows{
    // A work area opens its structural index.
    StandingArrow{"platform/xbase/src/tables/work_area.cpp",
                  "platform/xbase/include/xbase/cdx_orders.h"},
};

// None: every module's tests use test-support libraries (base_testing, window_testing ...).
constexpr std::array<std::string_view, 0> kBorrowedTestHelpers{};

constexpr std::array<std::string_view, 5> kRoots{"lib", "platform", "programs", "resources",
                                                 "testing"};

// True when `path` is `folder` or lies below it.
bool Within(std::string_view path, std::string_view folder) {
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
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
  // A module's folder may hold components (a program's engine and executable, a tool, a native
  // core), each laid out as a module: the first tests/, fuzz/, bench/ or testing/ folder on the
  // way to the file decides, at whatever depth.
  for (std::string_view first = FirstFolder(rest); !first.empty();
       rest.remove_prefix(first.size() + 1), first = FirstFolder(rest)) {
    if (first == "tests" || first == "fuzz" || first == "bench") return Part::kTests;
    if (first == "testing") return Part::kTestSupport;
  }
  return Part::kCode;
}

bool HasSubLayers(std::string_view module) {
  return std::any_of(kSubLayers.begin(), kSubLayers.end(),
                     [&](const SubLayer& layer) { return layer.module == module; });
}

std::string_view SubLayerOf(std::string_view path) {
  std::string_view found;
  size_t longest = 0;
  for (const SubPlace& place : kSubPlaces) {
    if (path.starts_with(place.path) && place.path.size() > longest) {
      found = place.sublayer;
      longest = place.path.size();
    }
  }
  return found;
}

// True when `from` of `module` may use `to`.
bool MayUse(std::string_view module, std::string_view from, std::string_view to) {
  for (const SubLayer& layer : kSubLayers) {
    if (layer.module != module || layer.name != from) continue;
    for (size_t at = 0; at < layer.uses.size();) {
      size_t end = layer.uses.find(' ', at);
      if (end == std::string_view::npos) end = layer.uses.size();
      if (layer.uses.substr(at, end - at) == to) return true;
      at = end + 1;
    }
  }
  return false;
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
    Place place{module, layer.rank, PartOf(module, path), {}};
    if (place.part == Part::kCode) place.sublayer = SubLayerOf(path);
    return place;
  }
  return Place{};
}

bool Unplaced(std::string_view path, const Place& place) {
  return place.part == Part::kCode && place.sublayer.empty() && HasSubLayers(place.module) &&
         (Within(path, place.module + "/src") || Within(path, place.module + "/include"));
}

std::string ArrowRefusal(const Place& from, const Place& to) {
  const bool fromCode = from.part == Part::kCode && from.module != "testing";
  if (from.module == to.module) {
    if (fromCode && to.part != Part::kCode) return "a module's code uses its own tests";
    if (from.part == Part::kTestSupport && to.part == Part::kTests) {
      return "test support uses the tests";
    }
    if (!from.sublayer.empty() && !to.sublayer.empty() && from.sublayer != to.sublayer &&
        !MayUse(from.module, from.sublayer, to.sublayer)) {
      return "a sub-layer its module's order does not let it use";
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

std::span<const StandingArrow> StandingArrows() { return kStandingArrows; }

}  // namespace layering
