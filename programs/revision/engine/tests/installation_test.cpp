// The whole update on the builder's revision installations: every gate's effects once, a second
// run that finds nothing to do, companies without folder removed, and the origin path of a
// migration kept whatever happens.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "install_builder/builder.h"
#include "base/skipped_steps.h"
#include "base/testing/stepping_ticks.h"
#include "install_builder/checker.h"
#include "reports/report_restore.h"
#include "revision/company_loop.h"
#include "revision/report_restore.h"
#include "revision/version_text.h"
#include "revision_fixture.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/dbf_table.h"
#include "xbase/table_check.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace revision::testing {
namespace {

class RevisionInstallation : public RevisionTest {
 protected:
  struct Outcome {
    std::string text;
    std::vector<std::string> restored;
    CompanyRun run;
  };

  std::string Rev() const { return Root() + "\\" + installation_; }
  std::string RevDbf(const std::string& name) const { return Rev() + "\\DBF\\" + name; }
  std::string In(const std::string& folder, const std::string& name) const {
    return Rev() + "\\" + folder + "\\" + name;
  }

  void Build(const install_builder::Description& description) {
    install_builder::Build(description, Rev());
  }

  Outcome Update(bool after_migration = false, Progress* progress = nullptr) {
    base::ClearSkippedSteps();  // as the program does before its run
    Outcome outcome;
    outcome.text = CCARGARVERSION(Rev(), after_migration).value_or("");
    RestoreReports(outcome.text, [&](const std::string& code) {
      outcome.restored.push_back(code);
      if (restore_delivered_) reports::RECUPERAINF(Rev() + "\\INF\\", {code});
    });
    Meters meters(progress);
    xb::WorkArea* companies = OpenCompanyList(Rev());
    EXPECT_NE(companies, nullptr);
    if (!companies) return outcome;
    struct Closing {
      xb::WorkArea* area;
      ~Closing() { area->Close(); }
    } closing{companies};
    outcome.run = ACTUA(Rev(), *companies, outcome.text, after_migration, meters);
    return outcome;
  }

  std::string VersionField(const std::string& field) {
    return std::string(Column(RevDbf("Version.dbf"), field).at(0).TextOr());
  }

  // Company code -> deleted mark and LASIVA2010 of the company list.
  std::vector<std::tuple<std::string, bool, bool>> CompanyList() {
    std::vector<std::tuple<std::string, bool, bool>> list;
    xb::AreaGuard kept;
    EXPECT_TRUE(xb::Areas().Use(RevDbf("Empresa.dbf"), true, {.shared = false}));
    xb::WorkArea& area = xb::Areas().Current();
    xb::OrderSetFocus(area, 0);
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      list.emplace_back(std::string(area.FieldGet(area.FieldPos("CODEMP")).TextOr()),
                        area.Deleted(), area.FieldGet(area.FieldPos("LASIVA2010")).AsLogical());
    }
    area.Close();
    return list;
  }

  uint32_t Records(const std::vector<install_builder::TableSummary>& tables,
                   const std::string& path) {
    for (const auto& t : tables) {
      if (xb::Upper(t.path) == xb::Upper(path)) return t.records - t.deleted;
    }
    ADD_FAILURE() << "no table " << path;
    return 0;
  }

  // Every record of every table below the installation, as stored (its delete mark first), by
  // path relative to the root.
  using Snapshot = std::map<std::string, std::vector<std::vector<uint8_t>>>;
  Snapshot Take() {
    Snapshot snapshot;
    std::vector<std::string> folders = {""};
    while (!folders.empty()) {
      const std::string folder = folders.back();
      folders.pop_back();
      std::vector<xb::DirEntry> entries;
      EXPECT_TRUE(
          xb::ListDirectory(Rev() + "\\" + folder + "*", &entries, {.files = true, .folders = true})
              .ok());
      for (const xb::DirEntry& entry : entries) {
        const std::string path = folder + entry.name;
        if (entry.folder) {
          folders.push_back(path + "\\");
          continue;
        }
        if (xb::Upper(path).ends_with(".DBF"))
          snapshot[xb::Upper(path)] = StoredRecords(Rev() + "\\" + path);
      }
    }
    return snapshot;
  }

  static std::vector<std::vector<uint8_t>> StoredRecords(const std::string& path) {
    std::vector<std::vector<uint8_t>> records;
    auto table = xb::DbfTable::Open(path, {.shared = false, .read_only = true});
    EXPECT_TRUE(table) << path;
    if (!table) return records;
    for (uint32_t recno = 1; recno <= table->RecordCount(); ++recno) {
      std::vector<uint8_t> record(table->RecordLength());
      EXPECT_TRUE(table->ReadRecord(recno, record)) << path;
      records.push_back(std::move(record));
    }
    table->Close();
    return records;
  }

  // The same tables with the same records: live and deleted rows alike.
  static void ExpectSame(const Snapshot& before, const Snapshot& after) {
    for (const auto& [path, records] : before) {
      const auto now = after.find(path);
      if (now == after.end()) {
        ADD_FAILURE() << path << " is gone";
        continue;
      }
      EXPECT_EQ(now->second.size(), records.size()) << path;
      for (size_t r = 0; r < std::min(records.size(), now->second.size()); ++r) {
        if (records[r] != now->second[r]) {
          ADD_FAILURE() << path << ": record " << r + 1 << " changed";
          break;
        }
      }
    }
    for (const auto& [path, records] : after) {
      EXPECT_TRUE(before.contains(path)) << path << " is new";
    }
  }

  // Writes `value` into `field` of the rows whose `key_field` (trimmed) is `key` ("" : every row).
  static void Edit(const std::string& path, const std::string& key_field, const std::string& key,
                   const std::string& field, const std::string& value) {
    xb::AreaGuard kept;
    ASSERT_TRUE(xb::Areas().Use(path, true, {.shared = false})) << path;
    xb::WorkArea& area = xb::Areas().Current();
    int edited = 0;
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      if (area.Deleted()) continue;
      if (!key.empty() && xb::AllTrim(area.FieldGet(area.FieldPos(key_field)).TextOr()) != key) {
        continue;
      }
      EXPECT_TRUE(area.FieldPut(area.FieldPos(field), value));
      ++edited;
    }
    area.Close();
    EXPECT_GT(edited, 0) << path;
  }

  std::vector<std::string> XCopies(const std::string& folder) {
    std::vector<xb::DirEntry> entries;
    (void)xb::ListDirectory(Rev() + "\\" + folder + "\\X*.*", &entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
  }

  std::string installation_ = "REV";  // the installation's folder under the scratch folder
  bool restore_delivered_ = false;    // the report restore runs for real (else only listed)
};

TEST_F(RevisionInstallation, EveryGateOnceFromRelease03) {
  Build(install_builder::NamedInstallation("REV-R03"));
  const auto before = install_builder::ReadInstallation(Rev());
  const Outcome outcome = Update();

  EXPECT_EQ(outcome.text, "2012R03");
  EXPECT_EQ(outcome.restored, ReportsToRestore("2012R04"));
  EXPECT_EQ(outcome.restored.size(), 16u);
  // Company 05 has no Cta_Rem: the user is told, and a table the company does not have is made
  // from the current template when needed: nothing failed and the revision is recorded.
  EXPECT_TRUE(outcome.run.complete);
  EXPECT_TRUE(outcome.run.failures.empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Cta_Rem.dbf no existe en la empresa 05"), std::string::npos);
  EXPECT_EQ(VersionField("RELEASE"), "06");

  // Companies without folder or code are gone from the list; the others are marked for 2010 VAT.
  EXPECT_EQ(outcome.run.removed, 2);
  for (const auto& [code, deleted, vat2010] : CompanyList()) {
    SCOPED_TRACE("'" + code + "'");
    EXPECT_EQ(deleted, code == "03" || code == "  ");
    EXPECT_TRUE(vat2010);
  }

  const auto after = install_builder::ReadInstallation(Rev());
  for (const char* company : {"DBF01", "DBF07", "DBF04", "DBF05"}) {
    SCOPED_TRACE(company);
    EXPECT_TRUE(XCopies(company).empty());
    EXPECT_FALSE(xb::FileExists(In(company, "AIva2010.dbf")));
    // Rows copied once; the tables have the template's structure.
    for (const char* table : {"AlbProT.dbf", "Claves.dbf", "PedCliL.dbf"}) {
      const std::string path = std::string(company) + "\\" + table;
      EXPECT_EQ(Records(after, path), Records(before, path)) << table;
    }
  }
  // The leftover X copy of company 04 was the source of its orders.
  EXPECT_EQ(Records(after, "DBF04\\PedProT.dbf"), 3u);
  EXPECT_EQ(Records(after, "DBF01\\PedProT.dbf"), Records(before, "DBF01\\PedProT.dbf"));

  // Tags re-created once each (as the migration creates them: tag_creation_test.cpp).
  for (const auto& [table, tag] :
       std::vector<std::pair<std::string, std::string>>{{"AlbProL.dbf", "NALBPRL4"},
                                                        {"FacCliL.dbf", "NFACCLL6"},
                                                        {"HistMovi.dbf", "CPRODTFD"}}) {
    const auto tags = Tags(In("DBF01", table));
    EXPECT_EQ(std::count_if(tags.begin(), tags.end(),
                            [&](const auto& t) { return xb::Upper(t.first) == tag; }),
              1)
        << table;
  }
  const auto receipts = Tags(In("DBF01", "Recibos.dbf"));
  EXPECT_EQ(std::count_if(receipts.begin(), receipts.end(),
                          [](const auto& t) { return xb::Upper(t.first) == "CRECIBO10"; }),
            1);
  for (const xb::Value& key : Column(In("DBF01", "wLinDocC.dbf"), "NCLAVE")) {
    EXPECT_NE(key.AsNumber(), 1);
  }
  for (const xb::Value& title : Column(RevDbf("CnfLbx00.dbf"), "CTITWNDLB")) {
    EXPECT_NE(xb::AllTrim(title.AsText()), "Detalle de pedidos a proveedores 1");
  }
}

// Damaged tables of a company: a correction's table (its memo file lost: three corrections open
// it) and a rebuilt table (its file cut short). Each is said once, naming the company, and listed;
// the rebuilt one is left as it was, the other tables are updated, and the revision is not
// recorded, so that the next run, once the tables are mended, makes the corrections.
TEST_F(RevisionInstallation, DamagedTablesAreSaidOnceListedAndHoldTheRevisionBack) {
  Build(install_builder::NamedInstallation("REV-R03"));
  ASSERT_TRUE(xb::EraseFile(In("DBF01", "Articulo.fpt")).ok());
  const std::string orders = In("DBF07", "PedProT.dbf");
  const auto bytes = [](const std::string& path) {
    std::string contents;
    EXPECT_TRUE(xb::ReadWholeFile(path, &contents).ok()) << path;
    return contents;
  };
  std::string before = bytes(orders);
  ASSERT_GT(before.size(), 100u);
  before.resize(before.size() - 10);  // the last record cut short
  ASSERT_TRUE(xb::WriteWholeFile(orders, before).ok());
  const std::string cut = base::TableDamage(xb::CheckTableFiles(orders));
  ASSERT_FALSE(cut.empty());
  const size_t orders_01 = Column(In("DBF01", "PedProT.dbf"), "NNUMPED").size();

  const Outcome outcome = Update();

  EXPECT_FALSE(outcome.run.complete);
  EXPECT_EQ(VersionField("RELEASE"), "03") << "the revision is not recorded";
  struct Said {
    std::string table, company, damage;
  };
  for (const Said& said : {Said{"Articulo.dbf", "01", "no se encuentra su fichero de memos"},
                           Said{"PedProT.dbf", "7", cut}}) {
    SCOPED_TRACE(std::string(said.table));
    const std::string opening =
        "La tabla " + std::string(said.table) + " de la empresa " + std::string(said.company);
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [&](const std::string& box) { return box.starts_with(opening); }),
              1)
        << ::testing::PrintToString(boxes);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const std::string& text) {
      return text.starts_with(opening);
    });
    EXPECT_NE(box->find(said.damage), std::string::npos) << *box;
    EXPECT_NE(box->find("No se actualiza esta tabla. El proceso continúa con las demás."),
              std::string::npos)
        << *box;
    const auto& skipped = base::SkippedSteps();
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [&](const base::SkippedStep& step) {
      return xb::AllTrim(step.company) == said.company && step.step.ends_with(said.table) &&
             step.reason.find(said.damage) != std::string::npos;
    }));
  }
  EXPECT_EQ(bytes(orders), before) << "a damaged table is left as it was";
  EXPECT_TRUE(XCopies("DBF07").empty());
  // The other tables are updated.
  EXPECT_FALSE(xb::FileExists(In("DBF01", "AIva2010.dbf")));
  EXPECT_TRUE(XCopies("DBF01").empty());
  EXPECT_EQ(Column(In("DBF01", "PedProT.dbf"), "NNUMPED").size(), orders_01);
}

// A table held open by another program (a company's correction table, a rebuilt table that the
// corrections open again, the installation's users that every company reads): said once, naming
// it, listed for the closing box, and the revision is not recorded; the other tables are updated.
TEST_F(RevisionInstallation, ATableHeldByAnotherProgramIsSaidOnceListedAndHoldsTheRevisionBack) {
  const base::testing::SteppingTicks ticks(100);  // the waits for the held table end at once
  struct Case {
    std::string folder, table, company, opening;
    std::string held = table;  // the file held: the table, or its index
    std::string reason = "abierta en otro programa";
  };
  const Case cases[] = {
      {"DBF01", "Articulo.dbf", "01", "La tabla Articulo.dbf de la empresa 01 "},
      {"DBF01", "AlbProT.dbf", "01", "La tabla AlbProT.dbf de la empresa 01 "},
      {"DBF", "Usuarios.dbf", "", "La tabla Usuarios.dbf está abierta"},
      // Only its index held: the box names the index file.
      {"DBF01", "Articulo.dbf", "01",
       "La tabla Articulo.dbf de la empresa 01 está abierta en otro programa (su fichero "
       "Articulo.cdx)",
       "Articulo.cdx", "Articulo.cdx abierto en otro programa"},
      {"DBF01", "AlbProT.dbf", "01",
       "La tabla AlbProT.dbf de la empresa 01 está abierta en otro programa (su fichero "
       "AlbProT.cdx)",
       "AlbProT.cdx", "AlbProT.cdx abierto en otro programa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    installation_ = "REV-" + c.held;
    Build(install_builder::NamedInstallation("REV-R03"));
    const size_t shown = Boxes().size();
    const std::string path = In(c.folder, c.held);
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Outcome outcome = Update();
    CloseHandle(held);

    EXPECT_FALSE(outcome.run.complete);
    EXPECT_EQ(VersionField("RELEASE"), "03") << "the revision is not recorded";
    const std::vector<std::string> all = Boxes();
    const std::vector<std::string> boxes(all.begin() + static_cast<long>(shown), all.end());
    EXPECT_EQ(std::count_if(
                  boxes.begin(), boxes.end(),
                  [&](const std::string& box) { return box.find(c.held) != std::string::npos; }),
              1)
        << ::testing::PrintToString(boxes);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const std::string& text) {
      return text.starts_with(c.opening);
    });
    ASSERT_NE(box, boxes.end()) << ::testing::PrintToString(boxes);
    EXPECT_NE(box->find("está abierta en otro programa"), std::string::npos) << *box;
    const auto& skipped = base::SkippedSteps();
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [&](const base::SkippedStep& step) {
      return xb::AllTrim(step.company) == c.company &&
             xb::Upper(step.step).ends_with(xb::Upper(c.table)) && step.reason == c.reason;
    })) << ::testing::PrintToString(base::SkippedStepsMessage());
    // The other tables are updated.
    EXPECT_FALSE(xb::FileExists(In("DBF07", "AIva2010.dbf")));
    EXPECT_TRUE(XCopies("DBF01").empty());
  }
}

// A run stopped while it erased an X copy (its table gone, its index and memo file still there):
// those are the program's own leftovers, and the next run completes.
TEST_F(RevisionInstallation, ARunStoppedWhileErasingAnXCopyIsCompletedByTheNext) {
  Build(install_builder::NamedInstallation("REV-R03"));
  const size_t orders = Column(In("DBF01", "PedProT.dbf"), "NNUMPED").size();
  ASSERT_TRUE(xb::CopyFileTo(In("DBF01", "PedProT.cdx"), In("DBF01", "XPedProT.cdx")).ok());
  ASSERT_TRUE(xb::WriteWholeFile(In("DBF01", "XPedProT.fpt"), std::string(512, '\0')).ok());

  const Outcome outcome = Update();

  EXPECT_TRUE(outcome.run.complete) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(VersionField("RELEASE"), "06");
  EXPECT_TRUE(XCopies("DBF01").empty());
  EXPECT_EQ(Column(In("DBF01", "PedProT.dbf"), "NNUMPED").size(), orders);
  EXPECT_FALSE(Tags(In("DBF01", "PedProT.dbf")).empty());
}

// The index of a table the update walks in order or seeks in, gone: erased with the table's index
// flag cleared (as the migration leaves the installation folder at its start, "*": every index
// there) or lost with the flag still set. Before, the list layouts' seek stopped the update with
// "Workarea not indexed". The tags are made again from the table's own
// definitions, the same the installation had, and the update completes as it does with them.
TEST_F(RevisionInstallation, ATableThatLostItsIndexGetsItsTagsBack) {
  restore_delivered_ = true;
  struct Case {
    std::string folder, table;
  };
  const Case cases[] = {{"DBF", "CnfLbx00"},   {"DBF", "Empresa"}, {"DBF", "*"},
                        {"DBF01", "Articulo"}, {"DBF01", "Ivas"},  {"DBF01", "Proveedo"},
                        {"INF", "DInfo1"},     {"INF", "Informes"}};
  for (const bool flag_cleared : {true, false}) {
    for (const Case& c : cases) {
      // A lost file: one table of the installation's own and one of a company's.
      if (!flag_cleared && c.table != "CnfLbx00" && c.table != "Articulo") continue;
      const std::string table = c.table == "*" ? "Usuarios" : c.table;
      SCOPED_TRACE(c.folder + "\\" + c.table + (flag_cleared ? ", flag cleared" : ", flag set"));
      installation_ =
          "REV-" + (c.table == "*" ? std::string("ALL") : c.table) + (flag_cleared ? "-E" : "-L");
      Build(install_builder::NamedInstallation("REV-R03"));
      const std::string path = In(c.folder, table + ".dbf");
      const auto tags = Tags(path);
      ASSERT_FALSE(tags.empty());
      std::vector<xb::DirEntry> indexes;
      ASSERT_TRUE(xb::ListDirectory(In(c.folder, c.table + ".cdx"), &indexes).ok());
      ASSERT_FALSE(indexes.empty());
      for (const xb::DirEntry& index : indexes) {
        const std::string stem = index.name.substr(0, index.name.size() - 4);
        if (flag_cleared) {
          ASSERT_TRUE(xb::ClearDbfIndexFlag(In(c.folder, stem + ".dbf")));
        }
        ASSERT_TRUE(xb::EraseFile(In(c.folder, index.name)).ok());
      }
      const size_t shown = Boxes().size();

      const Outcome outcome = Update();

      EXPECT_TRUE(outcome.run.complete) << base::SkippedStepsMessage();
      const std::vector<std::string> all = Boxes();
      ASSERT_EQ(all.size(), shown + 1) << ::testing::PrintToString(all);
      EXPECT_NE(all.back().find("Cta_Rem.dbf no existe en la empresa 05"), std::string::npos);
      EXPECT_EQ(VersionField("RELEASE"), "06");
      if (c.table != "*") {
        EXPECT_EQ(Tags(path), tags);
      }
      for (const xb::Value& title : Column(RevDbf("CnfLbx00.dbf"), "CTITWNDLB")) {
        EXPECT_NE(xb::AllTrim(title.AsText()), "Detalle de pedidos a proveedores 1");
      }
      EXPECT_EQ(outcome.run.removed, 2);
    }
  }
}

// What the update reaches on each revision installation the builder names.
struct RevisionCase {
  std::string_view name;
  bool after_migration;      // started by the migration ("/V")
  std::string_view text;     // the version text of the first run; "" when there is none
  std::string_view release;  // RELEASE after the first run
};

constexpr RevisionCase kRevisionCases[] = {
    {"REV-R03", false, "2012R03", "06"},
    {"REV-R03-NOAIVA", false, "2012R03", "06"},
    {"REV-R03-SKIP", false, "2012R03", "06"},  // a report not delivered: skipped
    {"REV-R04", false, "2012R04", "06"},
    {"REV-R05", false, "2012R05", "06"},
    {"REV-R06", false, "2012R06", "06"},
    {"REV-R06V", true, "2012R01", "06"},
    {"REV-2013", false, "2013R01", "01"},  // a later version: nothing to do, its release kept
    {"REV-TXT1", false, "2012R 5", "06"},
    {"REV-TXT2", false, "2012R5 ", "5 "},  // above the revision as text: kept
    {"REV-NOVER", false, "", ""},          // no version table: the update cannot start
};

// Company 05 of each installation has no Cta_Rem: that does not hold the revision back. A
// second run then finds nothing to do: no report restored again (a user's edit of one survives,
// no deleted copies pile up), no correction applied again, no row changed anywhere.
TEST_F(RevisionInstallation, EachRevisionInstallationReachesItsRevisionOnce) {
  restore_delivered_ = true;
  for (const std::string& name : install_builder::InstallationNames()) {
    if (!name.starts_with("REV-")) continue;
    SCOPED_TRACE(name);
    const auto expected = std::find_if(std::begin(kRevisionCases), std::end(kRevisionCases),
                                       [&name](const RevisionCase& c) { return c.name == name; });
    ASSERT_NE(expected, std::end(kRevisionCases)) << "no expectation for " << name;
    installation_ = name;
    Build(install_builder::NamedInstallation(name));
    if (expected->text.empty()) {
      EXPECT_EQ(CCARGARVERSION(Rev(), false), std::nullopt);
      continue;
    }
    const Outcome first = Update(expected->after_migration);
    EXPECT_EQ(first.text, expected->text);
    EXPECT_TRUE(first.run.complete);
    EXPECT_EQ(VersionField("RELEASE"), expected->release);

    // The user edits a delivered report and a remittance account's suffix after the update.
    Edit(In("INF", "Informes.dbf"), "INFORME", "LSTCOBC", "DESCRIPC", "Mis cobros");
    Edit(In("DBF01", "Cta_Rem.dbf"), "", "", "CSUFIJOO", "ZZZ");
    const Snapshot before = Take();
    const size_t boxes = Boxes().size();

    const Outcome second = Update();
    EXPECT_EQ(second.text,
              xb::AllTrim(VersionField("VERSION")) + "R" + std::string(expected->release));
    EXPECT_TRUE(second.restored.empty());
    EXPECT_TRUE(second.run.complete);
    EXPECT_EQ(Boxes().size(), boxes);
    ExpectSame(before, Take());
    const std::vector<xb::Value> codes = Column(In("INF", "Informes.dbf"), "INFORME");
    const std::vector<xb::Value> titles = Column(In("INF", "Informes.dbf"), "DESCRIPC");
    ASSERT_EQ(codes.size(), titles.size());
    for (size_t r = 0; r < codes.size(); ++r) {
      if (xb::AllTrim(codes[r].AsText()) == "LSTCOBC") {
        EXPECT_EQ(xb::AllTrim(titles[r].AsText()), "Mis cobros");
      }
    }
    EXPECT_EQ(xb::AllTrim(Column(In("DBF01", "Cta_Rem.dbf"), "CSUFIJOO").at(0).AsText()), "ZZZ");
  }
}

// Reads the version table's CPATHACT at the first pump of the run, and stops the run (throws) at
// the pump asked for.
class WatchingProgress : public Progress {
 public:
  WatchingProgress(std::string version_table, int stop_at)
      : version_table_(std::move(version_table)), stop_at_(stop_at) {}
  void Pump() override {
    ++pumps_;
    if (pumps_ == 1)
      path_during_run_ = std::string(Column(version_table_, "CPATHACT").at(0).TextOr());
    if (pumps_ == stop_at_) throw std::runtime_error("the run stopped");
  }
  std::string path_during_run_;

 private:
  std::string version_table_;
  int stop_at_;
  int pumps_ = 0;
};

TEST_F(RevisionInstallation, OriginPathOfAMigrationIsKeptOnEveryExit) {
  Build(install_builder::NamedInstallation("REV-R06V"));
  {
    WatchingProgress stopping(RevDbf("Version.dbf"), 3);
    EXPECT_THROW(Update(true, &stopping), std::runtime_error);
    EXPECT_EQ(xb::AllTrim(stopping.path_during_run_), "");
  }
  EXPECT_EQ(xb::AllTrim(VersionField("CPATHACT")), "D:\\OLD\\");

  WatchingProgress watching(RevDbf("Version.dbf"), -1);
  const Outcome outcome = Update(true, &watching);
  EXPECT_EQ(outcome.text, "2012R01");  // after a migration every gate fires
  EXPECT_EQ(outcome.restored.size(), 16u);
  EXPECT_EQ(xb::AllTrim(watching.path_during_run_), "");
  EXPECT_EQ(xb::AllTrim(VersionField("CPATHACT")), "D:\\OLD\\");
  EXPECT_EQ(outcome.run.removed, 2);
}

TEST_F(RevisionInstallation, UpToDateInstallationResumesXCopiesAndDropsCompaniesWithoutFolder) {
  Build(install_builder::NamedInstallation("REV-R06"));
  const auto before = install_builder::ReadInstallation(Rev());
  const Outcome outcome = Update();
  EXPECT_EQ(outcome.text, "2012R06");
  EXPECT_TRUE(outcome.restored.empty());
  EXPECT_TRUE(outcome.run.complete);
  EXPECT_EQ(outcome.run.removed, 2);
  for (const auto& [code, deleted, vat2010] : CompanyList()) {
    EXPECT_EQ(deleted, code == "03" || code == "  ") << "'" << code << "'";
  }
  // The leftover X copy of company 04 is resumed; nothing else is rebuilt.
  EXPECT_TRUE(XCopies("DBF04").empty());
  const auto after = install_builder::ReadInstallation(Rev());
  EXPECT_EQ(Records(after, "DBF04\\PedProT.dbf"), 3u);
  for (const char* table : {"DBF01\\PedProT.dbf", "DBF01\\AIva2010.dbf", "DBF01\\Cta_Rem.dbf"}) {
    EXPECT_EQ(Records(after, table), Records(before, table)) << table;
  }
}

// A run stopped in the middle of a template copy leaves the file layer's temporary files in the
// company folder; the next run removes them, and only them (a file an earlier form of the replace
// set aside, "~xb" ... ".old", may be a table's only copy and stays).
TEST_F(RevisionInstallation, LeftoversOfAStoppedCopyAreRemovedFromTheCompanyFolders) {
  Build(install_builder::NamedInstallation("REV-R06"));
  const std::vector<std::string> ours = {"~xb0123ABCD.tmp", "~cdx00FF00FF.tmp"};
  const std::vector<std::string> others = {"~xbNOTOURS.tmp", "~xb0123ABCD.dbf", "Notas.tmp",
                                           "~XB89abcdef.OLD"};
  for (const auto& name : ours) ASSERT_TRUE(xb::WriteWholeFile(In("DBF01", name), "x")) << name;
  for (const auto& name : others) ASSERT_TRUE(xb::WriteWholeFile(In("DBF01", name), "x")) << name;
  const Outcome outcome = Update();
  EXPECT_TRUE(outcome.run.complete);
  for (const auto& name : ours) EXPECT_FALSE(xb::FileExists(In("DBF01", name))) << name;
  for (const auto& name : others) EXPECT_TRUE(xb::FileExists(In("DBF01", name))) << name;
}

}  // namespace
}  // namespace revision::testing
