// Work-table names and the work-table set.
#include "reports/work_tables.h"

#include "base/process_state.h"
#include "base/table_access.h"
#include "base/views.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

// Numbers tried before giving up: far more work tables than one user ever leaves open.
constexpr int kMaxWorkTableNumber = 10000;

// The index goes with its table, so that a later table of the same name does not meet an old
// index.
void EraseTable(std::string_view folder, std::string_view name) {
  (void)xb::EraseFile(TablePath(folder, name));
  (void)xb::EraseFile(IndexPath(folder, name));
}

}  // namespace

// Builds stem plus number: user "07", a group and suffix "2" give "Tmp07G20", then "Tmp07G21". The
// name is not reserved, so the caller must create the table before asking again, or the same name
// may come back.
std::string TI_CTNAME(std::string_view folder, bool group, std::string_view suffix) {
  const std::string stem =
      "Tmp" + xb::AllTrim(base::CCODUSER()) + (group ? "G" : "") + std::string(suffix);
  for (int number = 0; number < kMaxWorkTableNumber; ++number) {
    const std::string name = stem + std::to_string(number);
    const std::string dbf = TablePath(folder, name);
    (void)xb::EraseFile(dbf);
    // A file that survives the erase could not be removed, for instance because it is open, so the
    // next number is tried. Removable leftovers have their name reused.
    if (xb::FileExists(dbf)) continue;
    (void)xb::EraseFile(IndexPath(folder, name));
    return name;
  }
  // An empty name means all numbers from 0 to 9999 were taken; Create treats it as a failure.
  return {};
}

// Each entry is either a field list or the alias of an open table whose structure is taken over.
bool TTEmporal::Create(const std::vector<WorkTableSpec>& tables, std::string_view folder) {
  // Ends an earlier set first, before its view number and file names are overwritten.
  End();
  xb::AreaGuard selected;
  cPath = xb::WithTrailingSeparator(folder);
  // All structures are gathered before any file is made, so an unknown alias returns with nothing
  // new on disk.
  std::vector<std::vector<xb::DbfFieldSpec>> structures;
  for (const WorkTableSpec& wanted : tables) {
    if (const auto* fields = std::get_if<std::vector<xb::DbfFieldSpec>>(&wanted)) {
      structures.push_back(*fields);
      continue;
    }
    xb::WorkArea* area = xb::AreaOf(std::get<std::string>(wanted));
    if (area == nullptr) return false;
    structures.push_back(area->Struct());
  }
  bool made = true;
  for (size_t i = 0; i < structures.size() && made; ++i) {
    const std::string name = TI_CTNAME(cPath, false, std::to_string(i + 1));
    made = !name.empty() && xb::DbfTable::Create(TablePath(cPath, name), structures[i]);
    // Recorded even when creation failed, so that End can erase a partly written file.
    if (!name.empty()) acFiles.push_back(name);
  }
  if (made) {
    // Views are added in file order, which keeps acAlias and acFiles parallel to the requested
    // tables.
    base::VIEWBEGIN(true);
    for (const std::string& name : acFiles) {
      std::string alias;
      base::VIEWADD(name, alias, {.mode = "EXCLUSIVE", .folder = cPath});
      acAlias.push_back(alias);
    }
    nEntorno = base::NOPENVIEW();
  }
  lExito = made && nEntorno != 0;
  if (!lExito) End();
  return lExito;
}

// An unknown alias gives false. Afterwards the table stands on its first row in the order of the
// first tag.
bool TTEmporal::CreateIndex(std::string_view alias,
                            const std::vector<std::pair<std::string, std::string>>& tags) {
  const int number = xb::Areas().AreaOfAlias(alias);
  if (number == 0) return false;
  xb::AreaGuard selected(number);
  xb::WorkArea& area = xb::Areas().Area(number);
  bool ok = true;
  // The call comes before && so that one failed tag does not keep the rest from being built.
  for (const auto& [name, key] : tags) ok = base::LIB_INDEXDATA(name, key) && ok;
  xb::OrderSetFocus(area, 1);
  area.GoTop();
  return ok;
}

// The view is closed before erasing because its tables are open exclusively. Without erase the
// files stay on disk but their names are forgotten. A repeated call finds nothing left to do.
void TTEmporal::End(bool erase) {
  if (nEntorno != 0) base::RESTOREVIEW(nEntorno);
  nEntorno = 0;
  if (erase)
    for (const std::string& name : acFiles) EraseTable(cPath, name);
  acAlias.clear();
  acFiles.clear();
  lExito = false;
}

void RegisterWorkTableFunctions(xb::FunctionRegistry& registry) {
  // Omitted arguments mean an empty folder, no group mark and an empty suffix.
  registry.Register("TI_CTNAME", [](std::span<const xb::Value> a) {
    const std::string_view folder = !a.empty() ? a[0].TextOr() : std::string_view{};
    const bool group = a.size() > 1 && a[1].IsTrue();
    const std::string_view suffix = a.size() > 2 ? a[2].TextOr() : std::string_view{};
    return xb::Value(TI_CTNAME(folder, group, suffix));
  });
}

}  // namespace reports
