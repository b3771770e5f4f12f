#include "migration/origin_tables.h"

#include <set>
#include <utility>

#include "base/file_copies.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/disk_full.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/table_check.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// Whether the table is already listed as skipped for the current company (under any spelling of
// its path the callers use).
bool AlreadyListed(std::string_view file) {
  const std::string company = State().current_company;
  const std::string table = xb::Upper(xb::DbfPathOf(file));
  for (const SkippedStep& skipped : SkippedSteps()) {
    if (skipped.company == company && xb::Upper(xb::DbfPathOf(skipped.step)) == table) return true;
  }
  return false;
}

}  // namespace

std::string TableDamage(const xb::TableCheck& check) {
  const std::string file = xb::NameOf(check.file);
  const auto count = [](int64_t n) { return std::to_string(n); };
  switch (check.fault) {
    case xb::TableFault::kNone:
      return {};
    case xb::TableFault::kNotATable:
      return "su cabecera no es la de una tabla";
    case xb::TableFault::kFewerRecords:
      return "tiene menos registros (" + count(check.present) +
             ") de los que indica su cabecera (" + count(check.counted) + ")";
    case xb::TableFault::kMoreRecords:
      return "tiene más registros (" + count(check.present) + ") de los que indica su cabecera (" +
             count(check.counted) + ")";
    case xb::TableFault::kMemoMissing:
      return "no se encuentra su fichero de memos " + file;
    case xb::TableFault::kMemoNotAMemo:
      return "su fichero de memos " + file + " no tiene la cabecera de un fichero de memos";
    case xb::TableFault::kMemoCutShort:
      return "su fichero de memos " + file + " termina antes que el memo del campo " + check.field +
             " del registro " + count(check.record);
  }
  return {};
}

namespace {

// The tables found sound during a run (while RunTableChecks lives), by full path: not read again.
// The origin never changes, and a destination table is first opened once the run has put it in
// place; from then on only the run writes it, and the engine writes whole tables.
std::set<std::string>& FoundSound() {
  static std::set<std::string> found;
  return found;
}
int run_checks = 0;  // RunTableChecks alive

bool UnderRoot(std::string_view file, const std::string& root) {
  if (root.empty()) return false;
  const std::string path = xb::Upper(xb::FullPath(file));
  const std::string folder = xb::Upper(xb::FullPath(root)) + "\\";
  return path.starts_with(folder);
}

}  // namespace

bool TableSound(std::string_view file, TableSide side) {
  const std::string dbf = xb::DbfPathOf(file);
  const std::string key = xb::Upper(xb::FullPath(dbf));
  if (FoundSound().contains(key)) return true;
  if (!xb::FileExists(dbf)) return true;  // the open says it is missing
  const xb::TableCheck check = xb::CheckTableFiles(dbf);
  if (check.sound()) {
    if (run_checks > 0) FoundSound().insert(key);
    return true;
  }
  if (AlreadyListed(file)) return false;  // said once
  const bool origin = side == TableSide::kOrigin;
  const std::string damage = TableDamage(check);
  SkipTable(
      file, std::string("está dañada en el ") + (origin ? "origen" : "destino") + ":\n\r" + damage,
      std::string(origin ? "tabla de origen dañada: " : "tabla de destino dañada: ") + damage);
  return false;
}

void SkipTable(std::string_view file, const std::string& what, const std::string& reason) {
  const std::string company = xb::AllTrim(State().current_company);
  const std::string whose = company.empty() ? std::string() : " de la empresa " + company;
  kit::ShowBox(kit::BoxKind::Alert,
               "La tabla " + xb::NameOf(xb::DbfPathOf(file)) + whose + " " + what +
                   ".\n\r\n\rNo se actualiza esta tabla; el proceso continúa con las demás.",
               "Atención");
  // Listed under the file as the caller names it, so that its own record is the same entry.
  RecordSkipped(std::string(file), reason);
}

bool OriginTableSound(std::string_view file) { return TableSound(file, TableSide::kOrigin); }

bool RunTableSound(std::string_view file) {
  const MigrationState& state = State();
  if (UnderRoot(file, state.origin_root)) return TableSound(file, TableSide::kOrigin);
  if (UnderRoot(file, state.destination_root)) return TableSound(file, TableSide::kDestination);
  return true;
}

RunTableChecks::RunTableChecks()
    : previous_(
          base::SetTableOpenCheck([](std::string_view file) { return RunTableSound(file); })) {
  if (run_checks++ == 0) FoundSound().clear();
}

RunTableChecks::~RunTableChecks() {
  if (--run_checks == 0) FoundSound().clear();
  base::SetTableOpenCheck(std::move(previous_));
}

bool OpenOrigin(std::string_view file, std::string_view alias) {
  if (!OriginTableSound(file)) return false;
  if (!base::LNETUSE(file, {.exclusive = true,
                            .seconds = 2,
                            .alias = std::string(alias),
                            .order = 0,
                            .read_only = true})) {
    return false;
  }
  StandInForLostIndex(file);
  return true;
}

void StandInForLostIndex(std::string_view file) {
  xb::WorkArea& area = xb::Areas().Current();
  if (!xb::OrderList(area).empty() || State().destination_root.empty()) return;
  const std::string templates = xb::PathJoin(State().destination_root, "DBF");
  const std::string model =
      xb::StructuralIndexPathOf(xb::PathJoin(templates, xb::NameOf(xb::DbfPathOf(file))));
  if (!xb::FileExists(model)) return;
  WalkPump pump;
  xb::OrderBagStandIn(area, model, [&pump](uint32_t, uint32_t) { pump(); });
}

bool OpenDestination(std::string_view file, std::string_view alias) {
  if (!TableSound(file, TableSide::kDestination)) return false;
  return base::LNETUSE(file, {.exclusive = true, .seconds = 2, .alias = std::string(alias)});
}

bool FolderHolds(std::string_view folder, std::string_view file) {
  return xb::FileExists(xb::PathJoin(folder, file));
}

bool CopyOrReport(std::string_view from, std::string_view to) {
  if (base::QZCOPYFILE(from, to)) return true;
  StopWhenDiskFull(std::string(to));
  kit::ShowBox(
      kit::BoxKind::Stop,
      "No se ha podido copiar el fichero :" + std::string(from) + "\n\ren :" + std::string(to),
      "Atención");
  RecordSkipped(std::string(to), "no se ha podido copiar");
  return false;
}

}  // namespace migration
