// The whole update on the builder's revision installations: every gate's effects once, a second
// run that finds nothing to do, companies without folder removed, and the origin path of a
// migration kept whatever happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "install_builder/builder.h"
#include "install_builder/checker.h"
#include "revision/company_loop.h"
#include "revision/report_restore.h"
#include "revision/version_text.h"
#include "revision_fixture.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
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

  std::string Rev() const { return Root() + "\\REV"; }
  std::string RevDbf(const std::string& name) const { return Rev() + "\\DBF\\" + name; }
  std::string In(const std::string& folder, const std::string& name) const {
    return Rev() + "\\" + folder + "\\" + name;
  }

  void Build(const install_builder::Description& description) {
    install_builder::Build(description, Rev());
  }

  Outcome Update(bool after_migration = false, Progress* progress = nullptr) {
    Outcome outcome;
    outcome.text = CCARGARVERSION(Rev(), after_migration).value_or("");
    RestoreReports(outcome.text, [&outcome](const std::string& code) {
      outcome.restored.push_back(code);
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
      list.emplace_back(std::string(area.FieldGet(area.FieldPos("CODEMP")).TextOr()), area.Deleted(),
                        area.FieldGet(area.FieldPos("LASIVA2010")).AsLogical());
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

  std::vector<std::string> XCopies(const std::string& folder) {
    std::vector<xb::DirEntry> entries;
    (void)xb::ListDirectory(Rev() + "\\" + folder + "\\X*.*", &entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(RevisionInstallation, EveryGateOnceFromRelease03) {
  Build(install_builder::NamedInstallation("REV-R03"));
  const auto before = install_builder::ReadInstallation(Rev());
  const Outcome outcome = Update();

  EXPECT_EQ(outcome.text, "2012R03");
  EXPECT_EQ(outcome.restored, ReportsToRestore("2012R04"));
  EXPECT_EQ(outcome.restored.size(), 16u);
  // Company 05 has no Cta_Rem: its step failed, was shown, and the revision is not recorded.
  EXPECT_FALSE(outcome.run.complete);
  ASSERT_EQ(outcome.run.failures.size(), 1u);
  EXPECT_NE(outcome.run.failures[0].find("Cta_Rem.dbf no existe en la empresa 05"),
            std::string::npos);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(VersionField("RELEASE"), "03");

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

  // Tags re-created once each, the marked ones descending.
  for (const auto& [table, tag] : std::vector<std::pair<std::string, std::string>>{
           {"AlbProL.dbf", "NALBPRL4"}, {"FacCliL.dbf", "NFACCLL6"}, {"HistMovi.dbf", "CPRODTFD"}}) {
    const auto tags = Tags(In("DBF01", table));
    EXPECT_EQ(std::count_if(tags.begin(), tags.end(),
                            [&](const auto& t) { return xb::Upper(t.first) == tag && t.second; }),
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

TEST_F(RevisionInstallation, SecondRunChangesNothing) {
  install_builder::Description description = install_builder::NamedInstallation("REV-R04");
  for (auto& company : description.companies) company.missing_tables.clear();
  Build(description);
  const Outcome first = Update();
  EXPECT_EQ(first.text, "2012R04");
  EXPECT_TRUE(first.run.complete);
  EXPECT_TRUE(first.run.failures.empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(VersionField("RELEASE"), "06");

  // A user changes a remittance suffix after the update; the next run must keep it.
  {
    xb::AreaGuard kept;
    ASSERT_TRUE(xb::Areas().Use(In("DBF01", "Cta_Rem.dbf"), true, {.shared = false}));
    xb::WorkArea& accounts = xb::Areas().Current();
    accounts.GoTop();
    ASSERT_FALSE(accounts.Eof());
    ASSERT_TRUE(accounts.FieldPut(accounts.FieldPos("CSUFIJOO"), std::string("ZZZ")));
    accounts.Close();
  }
  const std::string summary = install_builder::FormatSummary(install_builder::ReadInstallation(Rev()));
  const Outcome second = Update();
  EXPECT_EQ(second.text, "2012R06");
  EXPECT_TRUE(second.restored.empty());
  EXPECT_TRUE(second.run.complete);
  EXPECT_EQ(install_builder::FormatSummary(install_builder::ReadInstallation(Rev())), summary);
  EXPECT_EQ(Column(In("DBF01", "Cta_Rem.dbf"), "CSUFIJOO").at(0).AsText(), "ZZZ");
}

// Reads the version table's CPATHACT at the first pump of the run, and stops the run (throws) at
// the pump asked for.
class WatchingProgress : public Progress {
 public:
  WatchingProgress(std::string version_table, int stop_at)
      : version_table_(std::move(version_table)), stop_at_(stop_at) {}
  void Pump() override {
    ++pumps_;
    if (pumps_ == 1) path_during_run_ = std::string(Column(version_table_, "CPATHACT").at(0).TextOr());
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

}  // namespace
}  // namespace revision::testing
