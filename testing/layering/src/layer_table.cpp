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
    // The controls: the boxes, the shared painting and the bitmaps under the small controls of
    // dialogs; the tooltips use the labels, the tabs the labels, combo boxes and tooltip dialogs;
    // the browses stand on the cell painters, the trees and the tooltips; the meter registers the
    // dialog classes of the bitmaps, labels and tabs; the ready-made dialogs use the labels.
    SubLayer{"lib/ui/controls", "boxes", ""},
    SubLayer{"lib/ui/controls", "paint", ""},
    SubLayer{"lib/ui/controls", "bitmaps", "boxes paint"},
    SubLayer{"lib/ui/controls", "fields", "boxes paint bitmaps"},
    SubLayer{"lib/ui/controls", "tooltips", "boxes paint bitmaps fields"},
    SubLayer{"lib/ui/controls", "tabs", "boxes paint bitmaps fields tooltips"},
    SubLayer{"lib/ui/controls", "trees", "boxes paint bitmaps"},
    SubLayer{"lib/ui/controls", "vertical_menu", ""},
    SubLayer{"lib/ui/controls", "cells", "boxes paint bitmaps"},
    SubLayer{"lib/ui/controls", "browse", "boxes paint bitmaps fields tooltips trees cells"},
    SubLayer{"lib/ui/controls", "meter", "boxes paint bitmaps fields tooltips tabs"},
    SubLayer{"lib/ui/controls", "dialogs", "boxes paint bitmaps fields"},
    // The desktop: the messages, the menu with its rights, the cover flow and the favourites know
    // nothing of each other; the MDI frame receives the desktop program's messages and asks the
    // rights; the hosted desktop program's host reaches the frame; the explorer bar shows web pages
    // through the host. The top of src/ ties every room into the main window.
    SubLayer{"lib/desktop", "messages", ""},
    SubLayer{"lib/desktop", "menu", ""},
    SubLayer{"lib/desktop", "cover_flow", ""},
    SubLayer{"lib/desktop", "favourites", ""},
    SubLayer{"lib/desktop", "mdi", "messages menu"},
    SubLayer{"lib/desktop", "dashboard", "messages menu mdi"},
    SubLayer{"lib/desktop", "explorer", "messages menu mdi dashboard"},
    SubLayer{"lib/desktop", "main_window",
             "messages menu cover_flow favourites mdi dashboard explorer"},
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
    // The debug checks every layer of the data core makes: in the lowest, so that each may.
    SubPlace{"platform/xbase/src/checks.h", "values"},
    SubPlace{"platform/xbase/src/values/", "values"},
    SubPlace{"platform/xbase/include/xbase/value", "values"},
    SubPlace{"platform/xbase/include/xbase/date", "values"},
    SubPlace{"platform/xbase/include/xbase/clock", "values"},
    SubPlace{"platform/xbase/include/xbase/collation", "values"},
    SubPlace{"platform/xbase/include/xbase/codepage", "values"},
    SubPlace{"platform/xbase/include/xbase/conversions", "values"},
    SubPlace{"platform/xbase/include/xbase/number_functions", "values"},
    SubPlace{"platform/xbase/include/xbase/text_functions", "values"},
    SubPlace{"platform/xbase/include/xbase/picture", "values"},
    SubPlace{"platform/xbase/include/xbase/edit_buffer", "values"},
    SubPlace{"platform/xbase/include/xbase/area_binding", "values"},
    SubPlace{"platform/xbase/src/settings/", "settings"},
    SubPlace{"platform/xbase/include/xbase/settings", "settings"},
    SubPlace{"platform/xbase/include/xbase/registry", "settings"},
    SubPlace{"platform/xbase/include/xbase/error", "settings"},
    SubPlace{"platform/xbase/src/os/", "os"},
    SubPlace{"platform/xbase/include/xbase/file_", "os"},
    SubPlace{"platform/xbase/include/xbase/temporary_names", "os"},
    SubPlace{"platform/xbase/include/xbase/large_block", "os"},
    SubPlace{"platform/xbase/include/xbase/lru_cache", "os"},
    SubPlace{"platform/xbase/include/xbase/linear_probing", "os"},
    SubPlace{"platform/xbase/src/expressions/", "expressions"},
    SubPlace{"platform/xbase/include/xbase/expression", "expressions"},
    SubPlace{"platform/xbase/src/tables/", "tables"},
    SubPlace{"platform/xbase/include/xbase/dbf_", "tables"},
    SubPlace{"platform/xbase/include/xbase/table_files", "tables"},
    SubPlace{"platform/xbase/include/xbase/fpt_", "tables"},
    SubPlace{"platform/xbase/include/xbase/mem_file", "tables"},
    SubPlace{"platform/xbase/include/xbase/rdd", "tables"},
    SubPlace{"platform/xbase/include/xbase/work_area", "tables"},
    SubPlace{"platform/xbase/include/xbase/area_guard", "tables"},
    SubPlace{"platform/xbase/include/xbase/table_check", "tables"},
    SubPlace{"platform/xbase/src/tables/record_keys", "keys"},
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
    SubPlace{"lib/ui/controls/src/boxes/", "boxes"},
    SubPlace{"lib/ui/controls/include/controls/alert", "boxes"},
    SubPlace{"lib/ui/controls/include/controls/message_box", "boxes"},
    SubPlace{"lib/ui/controls/src/paint/", "paint"},
    SubPlace{"lib/ui/controls/include/controls/colour", "paint"},
    SubPlace{"lib/ui/controls/include/controls/off_screen", "paint"},
    SubPlace{"lib/ui/controls/include/controls/tbitmap_paint", "paint"},
    SubPlace{"lib/ui/controls/include/controls/tcolors", "paint"},
    SubPlace{"lib/ui/controls/src/bitmaps/", "bitmaps"},
    SubPlace{"lib/ui/controls/include/controls/bitmap_cache", "bitmaps"},
    SubPlace{"lib/ui/controls/include/controls/browse_bitmaps", "bitmaps"},
    SubPlace{"lib/ui/controls/include/controls/resource_files", "bitmaps"},
    SubPlace{"lib/ui/controls/include/controls/tbitmap", "bitmaps"},
    SubPlace{"lib/ui/controls/src/fields/", "fields"},
    SubPlace{"lib/ui/controls/include/controls/calendar", "fields"},
    SubPlace{"lib/ui/controls/include/controls/small_controls", "fields"},
    SubPlace{"lib/ui/controls/include/controls/tcombobox", "fields"},
    SubPlace{"lib/ui/controls/include/controls/tget2", "fields"},
    SubPlace{"lib/ui/controls/include/controls/tlbxcheck", "fields"},
    SubPlace{"lib/ui/controls/include/controls/tsay", "fields"},
    SubPlace{"lib/ui/controls/src/tooltips/", "tooltips"},
    SubPlace{"lib/ui/controls/include/controls/rich_tooltip_link", "tooltips"},
    SubPlace{"lib/ui/controls/include/controls/tc5tooltip", "tooltips"},
    SubPlace{"lib/ui/controls/include/controls/tooltip_dialogs", "tooltips"},
    SubPlace{"lib/ui/controls/src/tabs/", "tabs"},
    SubPlace{"lib/ui/controls/include/controls/tabs_persistence", "tabs"},
    SubPlace{"lib/ui/controls/include/controls/tfolder", "tabs"},
    SubPlace{"lib/ui/controls/include/controls/ttabs", "tabs"},
    SubPlace{"lib/ui/controls/src/trees/", "trees"},
    SubPlace{"lib/ui/controls/include/controls/tlink_list", "trees"},
    SubPlace{"lib/ui/controls/include/controls/tqztreeview", "trees"},
    SubPlace{"lib/ui/controls/src/vertical_menu/", "vertical_menu"},
    SubPlace{"lib/ui/controls/include/controls/tvitem", "vertical_menu"},
    SubPlace{"lib/ui/controls/include/controls/vertical_menu", "vertical_menu"},
    SubPlace{"lib/ui/controls/src/cells/", "cells"},
    SubPlace{"lib/ui/controls/include/controls/browse_links", "cells"},
    SubPlace{"lib/ui/controls/include/controls/browse_row_rect", "cells"},
    SubPlace{"lib/ui/controls/include/controls/cell_paint", "cells"},
    SubPlace{"lib/ui/controls/include/controls/row_paint", "cells"},
    SubPlace{"lib/ui/controls/src/browse/", "browse"},
    SubPlace{"lib/ui/controls/include/controls/browse_", "browse"},
    SubPlace{"lib/ui/controls/include/controls/column_editor", "browse"},
    SubPlace{"lib/ui/controls/include/controls/tcbrowse", "browse"},
    SubPlace{"lib/ui/controls/include/controls/tqzbrowse", "browse"},
    SubPlace{"lib/ui/controls/include/controls/twbrowse", "browse"},
    SubPlace{"lib/ui/controls/src/meter/", "meter"},
    SubPlace{"lib/ui/controls/include/controls/tmeter", "meter"},
    SubPlace{"lib/ui/controls/src/dialogs/", "dialogs"},
    SubPlace{"lib/ui/controls/include/controls/error_report", "dialogs"},
    SubPlace{"lib/ui/controls/include/controls/object_inspector", "dialogs"},
    SubPlace{"lib/ui/controls/include/controls/screen_helpers", "dialogs"},
    SubPlace{"lib/ui/controls/include/controls/twizzardex", "dialogs"},
    SubPlace{"lib/desktop/src/messages/", "messages"},
    SubPlace{"lib/desktop/include/desktop/dashboard_messages", "messages"},
    SubPlace{"lib/desktop/include/desktop/desktop_messages", "messages"},
    SubPlace{"lib/desktop/src/menu/", "menu"},
    SubPlace{"lib/desktop/include/desktop/action_catalogue", "menu"},
    SubPlace{"lib/desktop/include/desktop/main_menu", "menu"},
    SubPlace{"lib/desktop/include/desktop/menu_rights", "menu"},
    SubPlace{"lib/desktop/include/desktop/update_launcher", "menu"},
    SubPlace{"lib/desktop/include/desktop/users_permissions", "menu"},
    SubPlace{"lib/desktop/include/desktop/window_menu_link", "menu"},
    SubPlace{"lib/desktop/src/cover_flow/", "cover_flow"},
    SubPlace{"lib/desktop/include/desktop/cover_flow", "cover_flow"},
    SubPlace{"lib/desktop/src/favourites/", "favourites"},
    SubPlace{"lib/desktop/include/desktop/boton", "favourites"},
    SubPlace{"lib/desktop/include/desktop/favourites_", "favourites"},
    SubPlace{"lib/desktop/include/desktop/shell_helpers", "favourites"},
    SubPlace{"lib/desktop/src/mdi/", "mdi"},
    SubPlace{"lib/desktop/include/desktop/desktop_tabs", "mdi"},
    SubPlace{"lib/desktop/include/desktop/favourite_button", "mdi"},
    SubPlace{"lib/desktop/include/desktop/left_panel", "mdi"},
    SubPlace{"lib/desktop/include/desktop/main_layout", "mdi"},
    SubPlace{"lib/desktop/include/desktop/mdi_", "mdi"},
    SubPlace{"lib/desktop/include/desktop/shortcut_tables", "mdi"},
    SubPlace{"lib/desktop/include/desktop/tpanelc", "mdi"},
    SubPlace{"lib/desktop/include/desktop/ttabex", "mdi"},
    SubPlace{"lib/desktop/include/desktop/window_arrangements", "mdi"},
    SubPlace{"lib/desktop/include/desktop/window_geometry", "mdi"},
    SubPlace{"lib/desktop/src/dashboard/", "dashboard"},
    SubPlace{"lib/desktop/include/desktop/dashboard_", "dashboard"},
    SubPlace{"lib/desktop/include/desktop/tdashbord", "dashboard"},
    SubPlace{"lib/desktop/src/explorer/", "explorer"},
    SubPlace{"lib/desktop/include/desktop/explorer_bar", "explorer"},
    SubPlace{"lib/desktop/include/desktop/tmultigetex", "explorer"},
    SubPlace{"lib/desktop/src/", "main_window"},
    SubPlace{"lib/desktop/include/desktop/main_window_links", "main_window"},
    SubPlace{"lib/desktop/include/desktop/tab_strip_link", "main_window"},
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
