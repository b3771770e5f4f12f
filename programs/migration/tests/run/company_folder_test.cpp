// A company folder made from the templates: tables with their memos but without their indexes,
// the origin's BMP and F64 files, the installation-wide tables erased, the printer definitions
// brought over, the tables meter counting every file.
#include <gtest/gtest.h>

#include "migration/company_folder.h"
#include "migration_test.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MigrationTest;

// Builds a destination and an origin on disk, runs COPIAEMP for company 01 and inspects the folder
// it leaves. The fixture's constructor lays out the templates in the destination's DBF, the
// origin's company files and a DBF01 already in place, so each test starts from the same state and
// adds only its own twist. Results are read back from disk, from the tables meter and from the
// skipped steps and boxes.
class CompanyFolderTest : public MigrationTest {
 protected:
  CompanyFolderTest() {
    dest_ = folder_ / "dest";
    origin_ = folder_ / "origin";
    State().destination_root = dest_;
    State().origin_root = origin_;
    const std::string dbf = dest_ + "\\DBF\\";
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(xb::MakeFolders(dbf).ok());
    MakeTable(dbf + "Clientes.dbf", {{"CCODCLI", 'C', 8, 0}, {"MNOTAS", 'M', 10, 0}}, 1);
    WriteFile(dbf + "Clientes.cdx", "an index of the templates");
    // The table's header says it has a structural index.
    std::string bytes = ReadFile(dbf + "Clientes.dbf");
    bytes[28] = static_cast<char>(bytes[28] | 0x01);
    WriteFile(dbf + "Clientes.dbf", bytes);
    MakeTable(dbf + "Articulo.dbf", {{"CREF", 'C', 18, 0}});
    WriteFile(dbf + "ARTICULO.FPT", "memo of the articles");  // named in another case
    MakeTable(dbf + "Usuarios.dbf", {{"CCODUSR", 'C', 2, 0}});
    MakeTable(dbf + "CnfBrw01.dbf", {{"CNAME", 'C', 2, 0}});
    MakeTable(dbf + "Mapa01.dbf", {{"CNAME", 'C', 2, 0}});
    WriteFile(origin_ + "\\DBF01\\BMP\\logo.bmp", "bmp");
    WriteFile(origin_ + "\\DBF01\\F64\\firma.f64", "f64");
    WriteFile(origin_ + "\\DBF\\GESVEN01.TXT", "printer setting");
    // Occupies the name the new folder needs; the first test expects it under _DBF01 with its
    // content unchanged.
    WriteFile(dest_ + "\\DBF01\\Clientes.dbf", "last run's company folder");
  }
  std::string dest_, origin_;
};

TEST_F(CompanyFolderTest, MadeFromTheTemplatesWithoutIndexesOrInstallationTables) {
  // Taken before the copy so that the comparison at the end shows the origin was only read.
  const auto origin_before = Fingerprint(origin_);
  EXPECT_TRUE(COPIAEMP("01"));

  const std::string made = dest_ + "\\DBF01\\";
  EXPECT_EQ(ReadFile(made + "Clientes.fpt"), ReadFile(dest_ + "\\DBF\\Clientes.fpt"));
  EXPECT_FALSE(xb::FileExists(made + "Clientes.cdx")) << "the tags are re-created";
  EXPECT_EQ(ReadFile(made + "Clientes.dbf")[28] & 0x01, 0) << "no index flag without its index";
  EXPECT_TRUE(xb::FileExists(made + "Articulo.dbf"));
  EXPECT_EQ(ReadFile(made + "Articulo.fpt"), "memo of the articles");
  EXPECT_FALSE(xb::FileExists(made + "Usuarios.dbf"));
  EXPECT_FALSE(xb::FileExists(made + "CnfBrw01.dbf"));
  EXPECT_FALSE(xb::FileExists(made + "Mapa01.dbf"));
  EXPECT_EQ(ReadFile(made + "BMP\\logo.bmp"), "bmp");
  EXPECT_EQ(ReadFile(made + "F64\\firma.f64"), "f64");
  EXPECT_TRUE(xb::FolderExists(made + "F64"));
  // The printer definition goes to the installation's common DBF folder, not to the company's own.
  EXPECT_EQ(ReadFile(dest_ + "\\Dbf\\GESVEN01.TXT"), "printer setting");
  EXPECT_EQ(ReadFile(dest_ + "\\_DBF01\\Clientes.dbf"), "last run's company folder");
  // Templates (5) + BMP (1) + F64 (1) + the 92 excluded names, over that + 100.
  EXPECT_EQ(sink_.tables.total, 5 + 1 + 1 + 92 + 100);
  // The position ends at 99 of 199: the meter's total keeps 100 units that this step does not use
  // up.
  EXPECT_EQ(sink_.tables.position, 5 + 1 + 1 + 92);
  EXPECT_EQ(Fingerprint(origin_), origin_before);
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(CompanyFolderTest, TheConfigurationPathStoreStaysInTheInstallationFolder) {
  // Filled by the earlier companies of the run, or by an earlier run.
  MakeTable(dest_ + "\\DBF\\cnfpaths.dbf", {{"CLAVE", 'C', 150, 0}, {"RUTA", 'C', 255, 0}}, 1);
  EXPECT_TRUE(COPIAEMP("01"));
  EXPECT_FALSE(xb::FileExists(dest_ + "\\DBF01\\cnfpaths.dbf"));
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF\\cnfpaths.dbf"));
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(CompanyFolderTest, AFailedCopyIsReportedAndRecorded) {
  // One failed table must not end the copy: COPIAEMP still returns true, with one skipped step and
  // one box naming the table.
  services_.fail_copies_of = "Articulo";
  EXPECT_TRUE(COPIAEMP("01"));
  // Fatal on purpose, since the next line reads element 0.
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_NE(SkippedSteps()[0].step.find("Articulo.dbf"), std::string::npos);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("Articulo.dbf"), std::string::npos);
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF01\\Clientes.dbf")) << "the run goes on";
}

TEST(CompanyFolderName, BlanksBecomeZeros) {
  EXPECT_EQ(CompanyFolderName("01"), "DBF01");
  // The blank in " 7" is replaced in its place, giving DBF07, so the name keeps two characters
  // after DBF.
  EXPECT_EQ(CompanyFolderName(" 7"), "DBF07");
  EXPECT_EQ(CompanyFolderName("  "), "DBF00");
  // Pins the number that the meter's total in the first test is worked out from.
  EXPECT_EQ(ExcludedTables().size(), 92u);
}

}  // namespace
}  // namespace migration
