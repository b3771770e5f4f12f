// DICTREINDEX over the file list of the dictionary.
#include "reports/dictionary_reindex.h"

#include <string>

#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_progress.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace reports {
namespace {

// The meter of the progress dialog has 20 steps, whatever the number of tables.
constexpr int kMeterSteps = 20;

// Packs the open table and creates its tags; the table is closed at the end either way.
bool IndexOpenTable(const DictTable& table, DictionaryProgress& progress) {
  xb::WorkArea& area = xb::Areas().Current();
  // Packing comes before the tags are created, so the tags are built over the records that remain.
  bool ok = area.Pack();
  int number = 0;
  for (const DictTag& tag : table.tags) {
    if (!ok) break;
    progress.Item(std::string(table.name) + " Indice nº " + std::to_string(++number));
    ok = base::LIB_INDEXDATA(tag.name, tag.key);
  }
  // Close stands first so that the table is closed even when packing or a tag has failed.
  return area.Close() && ok;
}

}  // namespace

bool DictionaryIndexMissing(std::string_view folder) {
  for (const DictTable& table : DictionaryTables()) {
    // Only tables that have tags are expected to have an index file; one missing file is enough to
    // call for a reindex.
    if (table.indexed() && !xb::FileExists(IndexPath(folder, table.name))) return true;
  }
  return false;
}

bool DICTREINDEX(std::string_view folder, bool force) {
  if (!force && !DictionaryIndexMissing(folder)) return true;
  xb::AreaGuard selected;
  DictionaryProgress& progress = CurrentDictionaryProgress();
  progress.Begin("Creando índice", kMeterSteps);
  bool ok = true;
  for (const DictTable& table : DictionaryTables()) {
    if (!table.indexed()) continue;
    (void)xb::EraseFile(IndexPath(folder, table.name));
    // Exclusive use is needed because the table is about to be packed. If it cannot be had, the
    // remaining tables are not attempted.
    if (!base::LNETUSE(TablePath(folder, table.name), {.exclusive = true, .alias = "DICTIDX"})) {
      ok = false;
      break;
    }
    // A table that opens but fails to index does not stop the loop, unlike one that cannot be
    // opened.
    if (!IndexOpenTable(table, progress)) ok = false;
    progress.Step();
  }
  if (!ok) kit::ShowBox(kit::BoxKind::Alert, std::string(kReindexFailedText), " Atención");
  progress.End();
  return ok;
}

void RegisterDictionaryReindexFunctions(xb::FunctionRegistry& registry) {
  registry.Register("DICTREINDEX", [](std::span<const xb::Value> args) {
    // Both arguments are optional: a folder that is missing or not text becomes empty, and a
    // missing second argument means no forcing. The function returns an empty value, not the
    // outcome.
    const std::string folder = !args.empty() && args[0].IsText() ? args[0].AsText() : "";
    const bool force = args.size() > 1 && args[1].IsTrue();
    (void)DICTREINDEX(folder, force);
    return xb::Value();
  });
}

}  // namespace reports
