/*
 * Decides what kind of installation the origin is and prepares the run accordingly. GradeOrigin
 * tells the generations apart by which executables and tables exist, and the version functions
 * read the text that is compared by year. LCHECKVER ties this together: it stores the grade in the
 * shared state, which the checks after it read, and returns false at the first refusal. Its order
 * matters, because origin and destination are checked before the earlier marker is removed and the
 * company list prepared.
 */
#include "migration/origin_grading.h"

#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/company_list.h"
#include "migration/completion_marker.h"
#include "migration/installation_paths.h"
#include "migration/installation_values.h"
#include "migration/leftover_files.h"
#include "migration/migration_state.h"
#include "migration/origin_checks.h"
#include "migration/opened_table.h"
#include "migration/origin_profile.h"
#include "migration/origin_tables.h"
#include "migration/run_steps.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/mem_file.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// The executables of the Windows generation, in the origin's EXE folder.
constexpr const char* kWindowsExecutables[] = {
    "Halvik.EXE", "HalvikW.EXE", "Posk.EXE", "Drisk.exe", "Vantry.exe", "Feldra.exe", "Ulmish.exe"};
// The executables of the previous generation, in the root.
constexpr const char* kRootExecutables[] = {"Quelm0.EXE", "HalvikW.EXE", "Posk.EXE"};
constexpr const char* kMenuTables[] = {"MENUWIN.DBF",  "MENUWINP.DBF", "MENUWINE.DBF",
                                       "MENUWINB.DBF", "MENUTPVP.DBF", "MENUTPVE.DBF",
                                       "MENU.DBF"};

// The folder must end in a separator, since each name is appended to it directly.
template <size_t N>
bool AnyExists(const std::string& folder, const char* const (&names)[N]) {
  for (const char* name : names) {
    if (xb::FileExists(folder + name)) return true;
  }
  return false;
}

// The level of a previous-generation origin from its memory file, 0 when it is not one of them.
int PreviousGenerationLevel(const std::string& origin_root) {
  const xb::MemFile mem = xb::MemFile::Read(xb::PathJoin(origin_root, "Ver_Hal.Mem"));
  const xb::Value* verhal = mem.Find("VERHAL");
  if (!verhal || !verhal->IsText()) return 0;
  const std::string text = xb::AllTrim(verhal->AsText());
  // 4.1 and 5.1 must match exactly after trimming, while any text starting with "6." gives 6. So
  // 6.20 is level 6, and 5.2 is level 0, which GradeOrigin turns into a refusal.
  if (text == "4.1") return 4;
  if (text == "5.1") return 5;
  if (text.starts_with("6.")) return 6;
  return 0;
}

// Reads VERSION of the table's first record; unset when it cannot be opened.
std::optional<std::string> ReadVersion(const std::string& file, bool for_reading) {
  if (!xb::FileExists(file)) return std::nullopt;
  const xb::AreaGuard selected;
  OpenedTable opened;
  // Origin reads go through OriginTable; PRODUCTVERSION takes the other branch, which opens the
  // table unshared and retries.
  if (for_reading) {
    opened = OriginTable(file, "Version");
  } else if (base::RetryEveryHalfSecond(
                 2, [&] { return base::_DBUSEAREA(true, file, "Version", /*shared=*/false); })) {
    opened = OpenedTable(xb::Areas().Current());
  }
  if (!opened) return std::nullopt;
  xb::WorkArea& version = *opened;
  version.GoTop();
  const int field = version.FieldPos("VERSION");
  // Stays empty for a table without records or without a VERSION field, which differs from the
  // unset result of a table that did not open.
  std::string text;
  if (field > 0 && !version.Eof()) text = std::string(version.FieldGet(field).TextOr());
  return text;
}

}  // namespace

OriginGrade GradeOrigin(const std::string& origin_root) {
  OriginGrade grade;
  const std::string exe = FolderBelow(origin_root, "EXE");
  const std::string dbf = FolderBelow(origin_root, "DBF");
  const bool windows_generation = AnyExists(exe, kWindowsExecutables);
  // The Windows executables decide first, so an origin holding those of both generations is graded
  // as Windows.
  if (!windows_generation && !AnyExists(xb::WithTrailingSeparator(origin_root), kRootExecutables)) {
    grade.refusal = kRefusalNoPrevious;
    return grade;
  }
  if (windows_generation) {
    // A menu table in DBF separates level 9 from level 7. OriginReadable later refuses a 7 whose
    // companies have folders of their own.
    grade.level = AnyExists(dbf, kMenuTables) ? 9 : 7;
    grade.point_of_sale = xb::FileExists(exe + "Posk.EXE") && xb::FileExists(dbf + "TCLAVES.DBF");
    return grade;
  }
  grade.level = PreviousGenerationLevel(origin_root);
  if (grade.level == 0) grade.refusal = kRefusalNotUpdatable;
  return grade;
}

// The order is the precedence: with VersionE.Dbf and Version.Dbf both there, FirstVersionTable
// returns \DBF\VersionE.Dbf.
const std::vector<std::string>& VersionTableNames() {
  static const std::vector<std::string> names{"VersionP.Dbf", "VerTpvP.Dbf",  "VersionE.Dbf",
                                              "VerTpvE.Dbf",  "VersionB.Dbf", "Version.Dbf"};
  return names;
}

std::string FirstVersionTable(const std::string& root) {
  for (const std::string& name : VersionTableNames()) {
    const std::string table = "\\DBF\\" + name;
    if (xb::FileExists(VersionTableFile(root, table))) return table;
  }
  return {};
}

// Strips leading separators before joining: \DBF\Version.Dbf under C:\OLD gives
// C:\OLD\DBF\Version.Dbf.
std::string VersionTableFile(std::string_view root, std::string_view table) {
  while (!table.empty() && xb::IsPathSeparator(table.front())) table.remove_prefix(1);
  return xb::PathJoin(root, table);
}

bool LESMISIMO(const std::string& root, const std::string& table, const std::string& year) {
  return VersionFrom(ReadOriginVersion(root, table), year);
}

std::optional<std::string> ReadOriginVersion(const std::string& root, const std::string& table) {
  return ReadVersion(VersionTableFile(root, table), /*for_reading=*/true);
}

// Compares as text, which orders four-digit years correctly: for 2006, a version 2007.1 passes and
// 2005.9 does not. An unset version gives false.
bool VersionFrom(const std::optional<std::string>& version, const std::string& year) {
  return version && xb::Left(*version, 4) >= year;
}

// Gives empty text both when the table cannot be opened and when it holds no version.
std::string PRODUCTVERSION(const std::string& root, const std::string& table) {
  return xb::AllTrim(
      ReadVersion(VersionTableFile(root, table), /*for_reading=*/false).value_or(std::string()));
}

bool LCHECKVER() {
  MigrationState& state = State();
  // Without an origin there is nothing to grade or check, so the company list is only reindexed
  // and the earlier marker stays.
  if (state.origin_root.empty()) {
    state.origin_level = 0;
    ReindexCompanyList();
    return true;
  }
  const OriginGrade grade = GradeOrigin(state.origin_root);
  if (!grade.accepted()) {
    kit::ShowBox(kit::BoxKind::Stop, grade.refusal, "Atención");
    return false;
  }
  // Set before the calls below, as OriginReadable and InstallationValuesExact choose their checks
  // by this level.
  state.origin_level = grade.level;
  state.lOrigenTpv = grade.point_of_sale;
  // The origin's own tables read before the company loop, before anything else reads them.
  if (!OriginReadable()) return false;
  state.profile = ComputeOriginProfile(state.origin_root, state.origin_level);
  const RunTableChecks checks;
  // A refusal up to this point leaves an earlier marker in place.
  if (!DestinationWritable() || !InstallationValuesExact()) return false;
  // A marker left from an earlier run would vouch for a destination this run is about to change.
  if (!RemoveEarlierMarker()) {
    kit::ShowBox(kit::BoxKind::Stop, kMarkerNotRemoved, "Atención");
    return false;
  }
  StepDone(RunStep::kEarlierMarkerRemoved);
  RemoveLeftoverFiles();  // what an earlier run stopped in a copy left behind
  // A failure here leaves the destination without a marker; FinishRun writes a new one only when
  // no step was skipped.
  if (!PrepareCompanyList()) return false;
  StepDone(RunStep::kCompanyListFilled);
  return true;
}

}  // namespace migration
