// The whole road on every origin the installation builder names: Brelko migrates the origin into
// this year's installation as the programs are built for it (VERSION "2012") and hands over to
// Tamblor, whose revisions then all apply. The same origin migrated into the installation already
// past every revision ("DEST-2013", where Tamblor has nothing to do) gives the rows the revisions
// start from: every table of the 2012 road holds exactly those rows, but for what each revision
// changes, computed here from them. A second whole run on top completes the same way and leaves
// the same rows; a Tamblor stopped after any of its steps leaves a state that the next whole run
// completes, with the rows of a run never stopped.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "install_builder/builder.h"
#include "migration/run.h"
#include "reports/report_restore.h"
#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/live_rows.h"
#include "support/program_texts.h"
#include "support/run_layout.h"
#include "support/table_values.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace end_to_end {
namespace {

constexpr auto kLimit = std::chrono::seconds(120);

std::string Marker(const std::string& root) { return root + "\\EXE\\Correcto.txt"; }

// Whether the run ended of itself with Tamblor's closing message as its last box, with no step
// skipped and no runtime error window.
::testing::AssertionResult Completed(const AttendedRun& run) {
  const std::string boxes = ::testing::PrintToString(run.boxes);
  if (!run.finished)
    return ::testing::AssertionFailure() << "killed past its limit; boxes " << boxes;
  if (!run.error_windows.empty()) {
    return ::testing::AssertionFailure()
           << "runtime error windows " << ::testing::PrintToString(run.error_windows);
  }
  if (run.boxes.empty() || run.boxes.back() != kCompleted) {
    return ::testing::AssertionFailure()
           << "did not end with Tamblor's closing message; boxes " << boxes;
  }
  const std::string skipped = migration::SkippedStepsMessage().substr(0, 40);
  for (const std::string& box : run.boxes) {
    if (box.starts_with(skipped)) return ::testing::AssertionFailure() << "skipped steps: " << box;
  }
  return ::testing::AssertionSuccess();
}

// Sets an environment variable for the programs this process starts, while in scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name_, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// ---- What the revisions change, from the rows they start from ----

double Number(const std::string& text) { return text.empty() ? 0 : std::atof(text.c_str()); }

std::string NumberText(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A field of a row by name ("" when the table has no such field).
class Row {
 public:
  Row(const TableValues& table, std::vector<std::string>& values) : t_(table), v_(values) {}
  std::string Get(const std::string& field) const {
    const int at = t_.Field(field);
    return at < 0 ? std::string() : v_[static_cast<size_t>(at)];
  }
  // Stores the text as the field keeps it: cut to its width, without trailing blanks.
  bool Put(const std::string& field, std::string value) {
    const int at = t_.Field(field);
    if (at < 0) return false;
    value = value.substr(0, static_cast<size_t>(t_.fields[static_cast<size_t>(at)].len));
    while (!value.empty() && value.back() == ' ') value.pop_back();
    const bool changed = v_[static_cast<size_t>(at)] != value;
    v_[static_cast<size_t>(at)] = value;
    return changed;
  }

 private:
  const TableValues& t_;
  std::vector<std::string>& v_;
};

// The first row whose field (trimmed; upper-cased when `upper`) equals the text, or nullptr.
const std::vector<std::string>* Find(const TableValues& table, const std::string& field,
                                     const std::string& text, bool upper = false) {
  const int at = table.Field(field);
  if (at < 0) return nullptr;
  for (const auto& row : table.rows) {
    std::string value = xb::AllTrim(row[static_cast<size_t>(at)]);
    if (upper) value = xb::Upper(value);
    if (value == text) return &row;
  }
  return nullptr;
}

std::string FieldOf(const TableValues& table, const std::vector<std::string>& row,
                    const std::string& field) {
  const int at = table.Field(field);
  return at < 0 ? std::string() : row[static_cast<size_t>(at)];
}

const std::string kVatChange = "20100701";

double RateByDay(double rate, const std::string& day) {
  const bool before = day < kVatChange;
  if (rate == 16 || rate == 18) return before ? 16 : 18;
  if (rate == 7 || rate == 8) return before ? 7 : 8;
  return rate;
}

// The rows each revision rule changed on the road, by rule.
using RuleCounts = std::map<std::string, int>;

// The company table as the revisions leave it, from the rows of the road into DEST-2013; the
// company's other tables (as they were then) are read from `folder`.
TableValues AfterRevisions(const std::string& folder, const std::string& stem, TableValues table,
                           RuleCounts& counts) {
  const auto read = [&folder](const char* name) {
    return ReadTableValues(StoredTable(folder, name));
  };
  const auto each = [&table](const std::function<bool(Row&)>& change) {
    int changed = 0;
    for (auto& values : table.rows) {
      Row row(table, values);
      if (change(row)) ++changed;
    }
    return changed;
  };
  if (stem == "ARTICULO") {
    counts["NTIPOCODE de códigos largos"] += each([](Row& r) {
      const size_t length = xb::AllTrim(r.Get("CCODEBAR")).size();
      return Number(r.Get("NTIPOCODE")) == 1 && (length == 13 || length == 15 || length == 18) &&
             r.Put("NTIPOCODE", "2");
    });
  } else if (stem == "PROVEEDO") {
    counts["NIVA 0 de proveedores"] +=
        each([](Row& r) { return Number(r.Get("NIVA")) == 0 && r.Put("NIVA", "1"); });
  } else if (stem == "PEDPROT") {
    const TableValues suppliers = read("Proveedo");
    counts["NIVAPORTES de pedidos"] += each([&](Row& r) {
      const auto* supplier = Find(suppliers, "CCODPRO", xb::AllTrim(r.Get("CCODPRO")));
      if (supplier == nullptr) return false;
      double rate = Number(FieldOf(suppliers, *supplier, "NIVAPORTES"));
      if (r.Get("DFECPED") < kVatChange) rate = rate == 18 ? 16 : rate == 8 ? 7 : rate;
      return r.Put("NIVAPORTES", NumberText(rate));
    });
  } else if (stem == "PEDPROL" || stem == "ALBPROL") {
    const bool orders = stem == "PEDPROL";
    const TableValues articles = read("Articulo");
    const TableValues rates = read("Ivas");
    const TableValues headers = read(orders ? "PedProT" : "AlbProT");
    const std::string number = orders ? "NNUMPED" : "NNUMALB";
    counts[orders ? "NIVASERV de pedidos" : "NIVASERV de albaranes"] += each([&](Row& r) {
      const std::string ref = xb::AllTrim(r.Get("CREF"));
      if (ref.empty()) return false;
      const auto* article = Find(articles, "CREF", ref, true);
      const auto* header = Find(headers, number, r.Get(number));
      if (article == nullptr || header == nullptr) return false;
      const auto* type =
          Find(rates, "CTIPOIVA", xb::AllTrim(FieldOf(articles, *article, "CTIPOIVA")));
      if (type == nullptr) return false;
      std::string day = xb::AllTrim(FieldOf(headers, *header, "DFECENT"));  // empty: blanks
      if (day.empty()) day = FieldOf(headers, *header, orders ? "DFECPED" : "DFECALB");
      return r.Put("NIVASERV",
                   NumberText(RateByDay(Number(FieldOf(rates, *type, "NPORCIVA")), day)));
    });
  } else if (stem == "CTA_REM") {
    counts["sufijos de remesas"] += each([](Row& r) {
      const bool a = r.Put("CSUFIJOO", r.Get("CSUFIJO"));
      const bool b = r.Put("CSUFIJO58O", r.Get("CSUFIJO58"));
      return a || b;
    });
  } else if (stem == "WLINDOCC") {
    counts["wLinDocC"] += each([](Row& r) {
      if (Number(r.Get("NCLAVE")) != 1) return false;
      r.Put("NCLAVE", "999");
      r.Put("CCAMPO", "");
      r.Put("CCONDICION", "lAgrupa");
      return true;
    });
  } else if (stem == "CLAVES" && !table.rows.empty()) {
    Row first(table, table.rows.front());
    bool changed = first.Put("LCONFIVAAR", "F");
    changed = first.Put("LPERCAMIVA", "F") || changed;
    changed = first.Put("CPRESENTAD", first.Get("CORDENANTE")) || changed;
    changed = first.Put("CDNICIF_PR", first.Get("CDNICIF")) || changed;
    counts["Claves"] += changed ? 1 : 0;
  }
  return table;
}

const std::vector<std::string> kLayoutsRemoved = {
    "Detalle de pedidos a proveedores 1", "Detalle de Albaranes de Proveedores 1",
    "Búsqueda incremental 1", "Búsqueda incremental de propiedades 1",
    "Búsqueda incremental de Artículos 1"};

// The tables whose rows a revision changes: compared field by field, the others row by row.
bool Revised(const std::string& folder, const std::string& stem) {
  static const std::set<std::string> company = {"ARTICULO", "PROVEEDO", "PEDPROT",
                                                "PEDPROL",  "ALBPROL",  "CTA_REM",
                                                "WLINDOCC", "CLAVES",   "AIVA2010"};
  if (folder == "DBF") return stem == "EMPRESA" || stem == "VERSION" || stem.starts_with("CNFLBX");
  if (folder == "INF") return false;
  return company.contains(stem);
}

std::vector<std::string> Joined(const TableValues& table) {
  std::vector<std::string> rows;
  for (const auto& row : table.rows) {
    std::string line;
    for (const std::string& value : row) line += value + "|";
    rows.push_back(line);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The reports the revisions restore, in their order, on a copy of the road into DEST-2013's report
// folder.
void RestoreReports(const std::string& inf) {
  for (const char* code :
       {"LSTCOBC", "LSTFACPAG", "ASECOBC", "ASEFACPAG", "LSTCOBANTI", "ASECOBANTI", "LSTPAGANTI",
        "ASEPAGANTI", "LSTCOBP", "ASECOBP", "LSTFACPAGP", "ASEFACPAGP", "LSTREMCOB", "ASEREMCOB",
        "ESTPARTC", "ESTPARTP"}) {
    reports::RECUPERAINF(inf, {code});
  }
}

// Tamblor's steps, as its test seam numbers them (the variable names the step after which it
// ends as a kill would).
enum class TamblorStep : int {
  kReportsRestored = 1,
  kOriginPathCleared,
  kFirstTableSetAside,
  kFirstTableRebuilt,
  kFirstCompanyTables,
  kFirstCompanyUpdated,
  kCompanyLoopEnded,
  kRevisionRecorded,
};
constexpr const char* kTamblorEndAfterStep = "TAMBLOR_END_AFTER_STEP";

const char* StepName(TamblorStep step) {
  static const char* const names[] = {
      "ReportsRestored",    "OriginPathCleared",   "FirstTableSetAside", "FirstTableRebuilt",
      "FirstCompanyTables", "FirstCompanyUpdated", "CompanyLoopEnded",   "RevisionRecorded"};
  return names[static_cast<int>(step) - 1];
}

void CopyFolder(const std::string& from, const std::string& to) {
  ASSERT_TRUE(xb::MakeFolders(to).ok()) << to;
  std::vector<xb::DirEntry> entries;
  ASSERT_TRUE(xb::ListDirectory(from + "\\*", &entries, {.files = true}).ok());
  for (const xb::DirEntry& entry : entries) {
    ASSERT_TRUE(
        CopyFileA((from + "\\" + entry.name).c_str(), (to + "\\" + entry.name).c_str(), FALSE))
        << entry.name;
  }
}

std::string Field(const std::string& table, const std::string& field) {
  const TableValues values = ReadTableValues(table);
  const int at = values.Field(field);
  return at < 0 || values.rows.empty() ? "(none)" : values.rows[0][static_cast<size_t>(at)];
}

// The tag names of a table, upper-cased, in order.
std::vector<std::string> TagNames(const std::string& path) {
  std::vector<std::string> names;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "E2ETAGS", .shared = true, .read_only = true})) return {};
  for (const xb::OrderInfo& order : xb::OrderList(areas.Current())) {
    names.push_back(xb::Upper(order.name));
  }
  areas.Current().Close();
  return names;
}

class WholeRoadTest : public ::testing::TestWithParam<const char*> {
 protected:
  base::testing::ScratchFolder folder_;
};

TEST_P(WholeRoadTest, RevisionsChangeExactlyWhatTheySayAndASecondRunCompletesTheSame) {
  const std::string origin = GetParam();
  const RunLayout road = LayOut(folder_.path(), origin, OwnFolder());
  const RunLayout past{road.origin, LayOutDestination(folder_.path(), "DEST-2013", OwnFolder())};

  ASSERT_TRUE(Completed(RunAttended(BrelkoCommand(past), {.limit = kLimit})));
  const AttendedRun run = RunAttended(BrelkoCommand(road), {.limit = kLimit});
  ASSERT_TRUE(Completed(run));
  EXPECT_TRUE(xb::FileExists(Marker(road.destination)));

  // The version record: the revision reached, the origin's path kept.
  const std::string version = road.destination + "\\DBF\\Version.dbf";
  EXPECT_EQ(Field(version, "VERSION"), "2012");
  EXPECT_EQ(Field(version, "RELEASE"), "06");
  EXPECT_NE(Field(version, "CPATHACT"), "");
  EXPECT_EQ(Field(version, "CPATHACT"), Field(past.destination + "\\DBF\\Version.dbf", "CPATHACT"));
  EXPECT_EQ(Field(past.destination + "\\DBF\\Version.dbf", "RELEASE"), "01");

  // Every table but the revised ones holds the rows of the road into DEST-2013; the reports the
  // revisions restore are those delivered.
  // (SnapshotLiveRows reads root\INF: the restored copy has a root of its own.)
  const std::string restored = folder_.path() + "\\RESTORED";
  CopyFolder(past.destination + "\\INF", restored + "\\INF");
  RestoreReports(restored + "\\INF\\");
  LiveRowsSnapshot expected = SnapshotLiveRows(past.destination);
  LiveRowsSnapshot actual = SnapshotLiveRows(road.destination);
  RuleCounts counts;
  std::vector<std::pair<std::string, std::string>> revised;  // folder, table
  for (auto it = expected.begin(); it != expected.end();) {
    const size_t slash = it->first.find('\\');
    const std::string folder = it->first.substr(0, slash);
    const std::string table = it->first.substr(slash + 1);
    if (!Revised(folder, xb::Upper(table.substr(0, table.find_last_of('.'))))) {
      ++it;
      continue;
    }
    revised.emplace_back(folder, table);
    actual.erase(it->first);
    it = expected.erase(it);
  }
  for (const auto& [path, rows] : SnapshotLiveRows(restored)) {
    expected[path] = rows;
  }
  EXPECT_EQ(SnapshotDifference(expected, actual), "");

  for (const auto& [folder, table] : revised) {
    SCOPED_TRACE(folder + "\\" + table);
    const std::string stem = xb::Upper(table.substr(0, table.find_last_of('.')));
    const std::string before_folder = past.destination + "\\" + folder;
    const std::string after_folder = road.destination + "\\" + folder;
    const std::string after_table = StoredTable(after_folder, table.substr(0, table.size() - 4));
    if (stem == "AIVA2010") {
      EXPECT_EQ(after_table, "") << "the table is withdrawn";
      continue;
    }
    if (stem == "VERSION") continue;  // above
    ASSERT_NE(after_table, "");
    TableValues before = ReadTableValues(before_folder + "\\" + table);
    const TableValues after = ReadTableValues(after_table);
    ASSERT_TRUE(before.opened && after.opened);
    if (stem == "EMPRESA") {
      for (auto& values : before.rows) Row(before, values).Put("LASIVA2010", "T");
    } else if (stem.starts_with("CNFLBX")) {
      for (const std::string& title : kLayoutsRemoved) {
        const int at = before.Field("CTITWNDLB");
        const auto found = std::find_if(before.rows.begin(), before.rows.end(), [&](const auto& r) {
          return xb::AllTrim(r[static_cast<size_t>(at)]) == title;
        });
        if (found == before.rows.end()) continue;
        before.rows.erase(found);
        ++counts["filas de listas"];
      }
    } else {
      before = AfterRevisions(before_folder, stem, std::move(before), counts);
    }
    EXPECT_EQ(Joined(after), Joined(before));
  }

  // The tags the revisions re-create, on every company that has the table.
  for (const std::string& company : CompanyFolders(road.destination)) {
    for (const auto& [table, tag] :
         std::vector<std::pair<std::string, std::string>>{{"AlbProL.dbf", "NALBPRL4"},
                                                          {"HistMovi.dbf", "CPRODAP"},
                                                          {"Recibos.dbf", "CRECIBO10"},
                                                          {"RecibosP.dbf", "CRECIBO10"}}) {
      const std::string stored = StoredTable(road.destination + "\\" + company, table);
      if (stored.empty()) continue;
      const auto names = TagNames(stored);
      EXPECT_EQ(std::count(names.begin(), names.end(), tag), 1) << company << "\\" << table;
    }
  }
  EXPECT_EQ(IndexFaults(road.destination), std::vector<std::string>{});

  // Each rule had rows to change on the richest origin (but suppliers' NIVA 0: the migration's
  // own supplier defaults already make it 1).
  if (origin == "ORG-2012") {
    EXPECT_EQ(counts["NIVA 0 de proveedores"], 0);
    for (const char* rule :
         {"NTIPOCODE de códigos largos", "NIVAPORTES de pedidos", "NIVASERV de pedidos",
          "NIVASERV de albaranes", "sufijos de remesas", "wLinDocC", "Claves", "filas de listas"}) {
      EXPECT_GT(counts[rule], 0) << rule;
    }
  }
  std::string said;
  for (const auto& [rule, count] : counts) said += rule + "=" + std::to_string(count) + " ";
  RecordProperty("revised_rows", said);

  // A second whole run on top: the same end, the same rows.
  const LiveRowsSnapshot first = SnapshotLiveRows(road.destination);
  EXPECT_TRUE(Completed(RunAttended(BrelkoCommand(road), {.limit = kLimit})));
  EXPECT_EQ(Field(version, "RELEASE"), "06");
  EXPECT_EQ(Field(version, "CPATHACT"), Field(past.destination + "\\DBF\\Version.dbf", "CPATHACT"));
  EXPECT_EQ(SnapshotDifference(first, SnapshotLiveRows(road.destination)), "");
}

std::string OriginName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  std::erase(name, '-');
  return name;
}

// Every origin a run completes on (ORG-L5BAD is refused); ctest runs them as several entries
// side by side.
const char* const kOrigins[] = {"ORG-2012",  "ORG-2005", "ORG-2005B", "ORG-2009P", "ORG-2008U",
                                "ORG-2011T", "ORG-EDP",  "ORG-NOUSR", "ORG-L7",    "ORG-L7TPV",
                                "ORG-L6",    "ORG-L5",   "ORG-L4"};
INSTANTIATE_TEST_SUITE_P(EveryOrigin, WholeRoadTest, ::testing::ValuesIn(kOrigins), OriginName);

TEST(WholeRoadCases, CoverEveryOriginARunCompletesOn) {
  std::vector<std::string> named;
  for (const std::string& name : install_builder::InstallationNames()) {
    if (name.starts_with("ORG-") && name != "ORG-L5BAD") named.push_back(name);
  }
  std::vector<std::string> covered(std::begin(kOrigins), std::end(kOrigins));
  std::sort(named.begin(), named.end());
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, named);
}

// Tamblor stopped right after one of its steps (the test seam ends it there as a kill would),
// started by Brelko at the end of a migration; the next whole run completes with the rows of a
// run never stopped. The origin is migrated once without a stop for the whole suite.
class StoppedRevisionTest : public ::testing::TestWithParam<TamblorStep> {
 protected:
  static constexpr const char* kOrigin = "ORG-2012";

  static void SetUpTestSuite() {
    folder_ = std::make_unique<base::testing::ScratchFolder>();
    const RunLayout first = LayOut(folder_->path(), kOrigin, OwnFolder());
    first_ready_ = Completed(RunAttended(BrelkoCommand(first), {.limit = kLimit}));
    first_rows_ = SnapshotLiveRows(first.destination);
    origin_ = first.origin;
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static inline std::unique_ptr<base::testing::ScratchFolder> folder_;
  static inline std::string origin_;
  static inline ::testing::AssertionResult first_ready_ = ::testing::AssertionFailure();
  static inline LiveRowsSnapshot first_rows_;
};

TEST_P(StoppedRevisionTest, TheNextWholeRunCompletesWithTheRowsOfARunNeverStopped) {
  ASSERT_TRUE(first_ready_) << first_ready_.message();
  const TamblorStep step = GetParam();
  const RunLayout layout{origin_,
                         LayOutDestination(folder_->path(), "DEST", OwnFolder(), StepName(step))};
  const std::string version = layout.destination + "\\DBF\\Version.dbf";
  {
    const ScopedVariable end_after(kTamblorEndAfterStep, std::to_string(static_cast<int>(step)));
    const AttendedRun stopped = RunAttended(BrelkoCommand(layout), {.limit = kLimit});
    ASSERT_TRUE(stopped.finished) << "boxes: " << ::testing::PrintToString(stopped.boxes);
    EXPECT_TRUE(stopped.error_windows.empty()) << ::testing::PrintToString(stopped.error_windows);
    EXPECT_TRUE(stopped.boxes.empty() || stopped.boxes.back() != kCompleted)
        << "Tamblor did not stop";
  }
  // Where it stopped: the origin's path is blank from the moment the run took it aside.
  EXPECT_EQ(Field(version, "CPATHACT").empty(), step >= TamblorStep::kOriginPathCleared);
  EXPECT_EQ(Field(version, "RELEASE"), step >= TamblorStep::kRevisionRecorded ? "06" : "01");

  EXPECT_TRUE(Completed(RunAttended(BrelkoCommand(layout), {.limit = kLimit})));
  EXPECT_TRUE(xb::FileExists(Marker(layout.destination)));
  EXPECT_EQ(Field(version, "RELEASE"), "06");
  EXPECT_NE(Field(version, "CPATHACT"), "");
  EXPECT_EQ(SnapshotDifference(first_rows_, SnapshotLiveRows(layout.destination)), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, StoppedRevisionTest,
    ::testing::Values(TamblorStep::kReportsRestored, TamblorStep::kOriginPathCleared,
                      TamblorStep::kFirstTableSetAside, TamblorStep::kFirstTableRebuilt,
                      TamblorStep::kFirstCompanyTables, TamblorStep::kFirstCompanyUpdated,
                      TamblorStep::kCompanyLoopEnded, TamblorStep::kRevisionRecorded),
    [](const ::testing::TestParamInfo<TamblorStep>& info) {
      return std::string(StepName(info.param));
    });

}  // namespace
}  // namespace end_to_end
