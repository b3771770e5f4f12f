// The origin profile of a level-9 origin: the tables present, the version year and the field
// probes; a probe table that is missing gives false, and any other level gives no flag.
#include <gtest/gtest.h>

#include "migration/origin_grading.h"
#include "migration/origin_profile.h"
#include "migration_test.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MigrationTest;

class OriginProfileTest : public MigrationTest {
 protected:
  // The DBF folder is made up front because Version and Table create their files straight into it.
  // dbf_ ends in a backslash, so a table name can be appended as it is.
  OriginProfileTest() {
    root_ = folder_ / "origin";
    dbf_ = root_ + "\\DBF\\";
    EXPECT_TRUE(xb::MakeFolders(dbf_).ok());
  }
  // Makes a version table with one record and puts the year into its only field. The table is
  // closed at the end because it is opened unshared and the profile must be able to read it
  // afterwards. A failed ASSERT leaves just this helper, not the test that called it.
  void Version(const std::string& table, const std::string& year) {
    MakeTable(dbf_ + table, {{"VERSION", 'C', 10, 0}}, 1);
    auto t = xb::DbfTable::Open(dbf_ + table, {.shared = false});
    ASSERT_TRUE(t);
    std::vector<uint8_t> record(t->RecordLength());
    ASSERT_TRUE(t->ReadRecord(1, record));
    ASSERT_TRUE(t->PutValue(record, 0, xb::Value(year)));
    ASSERT_TRUE(t->WriteRecord(1, record));
    ASSERT_TRUE(t->Close());
  }
  // The default single field serves tables that matter only by being there; tables whose fields
  // are probed pass their own list.
  void Table(const std::string& name, std::vector<xb::DbfFieldSpec> fields = {{"CX", 'C', 1, 0}}) {
    MakeTable(dbf_ + name, fields);
  }
  std::string root_, dbf_;
};

TEST_F(OriginProfileTest, A2010OriginWithItsTablesAndFields) {
  Version("VersionP.Dbf", "2010");
  for (const char* name :
       {"Config.Dbf", "Grp_Comp.Dbf", "ConfTac.Dbf", "Fonts.Dbf", "NacIso.Dbf", "Portales.Dbf"}) {
    Table(name);
  }
  // NIVADEDUC is given and DSUFECFAC left out, so of the two probes of this table one must be true
  // and the other false.
  Table("FacProT.Dbf", {{"NIVADEDUC", 'N', 1, 0}});
  Table("TempDia.Dbf", {{"L340", 'L', 1, 0}, {"METALEJE", 'C', 1, 0}});
  Table("FacCliT.Dbf", {{"NTOTFAC", 'N', 12, 2}});  // not yet 2011: no effect
  WriteFile(root_ + "\\EXE\\QelbPdf.dll");
  // Taken after the last table is written, so a later difference can only come from computing the
  // profile.
  const auto before = Fingerprint(root_);

  const OriginProfile p = ComputeOriginProfile(root_, 9);

  EXPECT_TRUE(p.lConVersion);
  EXPECT_FALSE(p.lOrigenB);
  EXPECT_TRUE(p.lConConfig);
  EXPECT_TRUE(p.lConGrpComp);
  EXPECT_TRUE(p.lConConfTac);
  EXPECT_FALSE(p.lConMtrCa);
  EXPECT_FALSE(p.lConInven);
  // This flag is worded the other way round: it is true because no Hist_Alm table was made.
  EXPECT_TRUE(p.lSinHistAlm);
  EXPECT_TRUE(p.lFontsOrigen);
  EXPECT_TRUE(p.lDesde2003);
  EXPECT_TRUE(p.lDesde2010);
  // The year flags are cumulative: version 2010 sets those from 2003 to 2010 and leaves 2011 and
  // 2012 unset.
  EXPECT_FALSE(p.lDesde2011);
  EXPECT_FALSE(p.lDesde2012);
  EXPECT_TRUE(p.LVER2001R01R02) << "2005 or later without mtrtraza.dbf";
  EXPECT_TRUE(p.lPortales);
  EXPECT_TRUE(p.lPdf2007);
  EXPECT_TRUE(p.lNacIso2009);
  EXPECT_TRUE(p.lIvaDeduc2009);
  EXPECT_FALSE(p.lSuFecFac2009);
  EXPECT_TRUE(p.l340_2010);
  EXPECT_TRUE(p.lMetalEje2010);
  EXPECT_FALSE(p.lAsIva2010) << "Claves is missing: the probe is false";
  // NTOTFAC is in FacCliT, but its probe counts from 2011 on and this origin is of 2010.
  EXPECT_FALSE(p.LVER2011R03);
  EXPECT_FALSE(p.lBienesExt2011);
  EXPECT_EQ(Fingerprint(root_), before) << "probes only read";
}

TEST_F(OriginProfileTest, AnOldBasicOriginWithoutConfiguration) {
  Version("VersionB.Dbf", "2004");
  Table("Hist_Alm.Dbf");
  Table("MtrCa.Dbf");  // without Config it does not count
  // Present in an origin before 2005, so LVER2001R01R02 must stay false.
  Table("mtrtraza.dbf");
  const OriginProfile p = ComputeOriginProfile(root_, 9);
  EXPECT_TRUE(p.lConVersion);
  // The version table's name decides this: VersionB gives true here, while the VersionP of the
  // test above gives false.
  EXPECT_TRUE(p.lOrigenB);
  EXPECT_TRUE(p.lOrigenBAntiguo);
  EXPECT_FALSE(p.lConConfig);
  EXPECT_FALSE(p.lConMtrCa);
  EXPECT_FALSE(p.lSinHistAlm);
  EXPECT_TRUE(p.lDesde2004);
  EXPECT_FALSE(p.lDesde2005);
  EXPECT_FALSE(p.LVER2001R01R02);
}

// The profile reads the version once and opens each probed table once: every year's flag is what
// LESMISIMO answers for it, and every field's what OriginTableHasField answers, table by table.
TEST_F(OriginProfileTest, YearsAndFieldsReadOnceAnswerAsOneByOne) {
  // An empty field list means that the table is not created, which differs from a table holding
  // only CX: there the table can be opened but lacks the probed fields.
  struct Case {
    const char* table;  // the first version table there is ("": none)
    const char* version;
    std::vector<xb::DbfFieldSpec> supplier_invoices, journal, invoices;
  };
  // The rows go from a version with text after its year to a blank version and to no version table
  // at all. The 2009 row has NTOTFAC, whose probe needs 2011, so the year must hold it back.
  const Case cases[] = {
      {"Version.Dbf",
       "2012 R01",
       {{"NIVADEDUC", 'N', 1, 0}, {"DSUFECFAC", 'D', 8, 0}},
       {{"L340", 'L', 1, 0}},
       {{"NTOTFAC", 'N', 12, 2}, {"LBIENESEXT", 'L', 1, 0}}},
      {"VERSIONP.DBF",
       "2011",
       {{"DSUFECFAC", 'D', 8, 0}},
       {{"METALEJE", 'C', 1, 0}},
       {{"LBIENESEXT", 'L', 1, 0}}},
      {"VersionB.Dbf", "2009", {{"NIVADEDUC", 'N', 1, 0}}, {}, {{"NTOTFAC", 'N', 12, 2}}},
      {"VerTpvE.Dbf", "2005", {}, {}, {}},
      {"VersionE.Dbf", "", {{"CX", 'C', 1, 0}}, {{"CX", 'C', 1, 0}}, {{"CX", 'C', 1, 0}}},
      {"", "", {}, {}, {}},
  };
  const char* years[] = {"2003", "2004", "2005", "2006", "2007",
                         "2008", "2009", "2010", "2011", "2012"};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.version);
    // A fresh root for each row, origin1, origin2 and so on, so tables of an earlier row are not
    // found again.
    root_ = folder_ / ("origin" + std::to_string(++round));
    dbf_ = root_ + "\\DBF\\";
    ASSERT_TRUE(xb::MakeFolders(dbf_).ok());
    if (*c.table != '\0') Version(c.table, c.version);
    if (!c.supplier_invoices.empty()) Table("FacProT.Dbf", c.supplier_invoices);
    if (!c.journal.empty()) Table("TempDia.Dbf", c.journal);
    if (!c.invoices.empty()) Table("FacCliT.Dbf", c.invoices);

    const OriginProfile p = ComputeOriginProfile(root_, 9);

    const std::string table = FirstVersionTable(root_);
    // Same order as the years above, since the loop pairs the two arrays by index.
    const bool flags[] = {p.lDesde2003, p.lDesde2004, p.lDesde2005, p.lDesde2006, p.lDesde2007,
                          p.lDesde2008, p.lDesde2009, p.lDesde2010, p.lDesde2011, p.lDesde2012};
    for (size_t y = 0; y < std::size(years); ++y) {
      // Without a version table no year is reached, and LESMISIMO is then not asked.
      EXPECT_EQ(flags[y], !table.empty() && LESMISIMO(root_, table, years[y])) << years[y];
    }
    // Expected value of a field flag: the year is tested first, and the table is probed only if
    // the origin reaches it.
    const auto field = [&](bool from_year, const char* name, const char* f) {
      return from_year && OriginTableHasField(root_, name, f);
    };
    EXPECT_EQ(p.lIvaDeduc2009, field(p.lDesde2009, "FacProT", "NIVADEDUC"));
    EXPECT_EQ(p.lSuFecFac2009, field(p.lDesde2009, "FacProT", "DSUFECFAC"));
    EXPECT_EQ(p.l340_2010, field(p.lDesde2010, "TempDia", "l340"));
    EXPECT_EQ(p.lMetalEje2010, field(p.lDesde2010, "TempDia", "MetalEje"));
    EXPECT_EQ(p.LVER2011R03, field(p.lDesde2011, "FacCliT", "nTotFac"));
    EXPECT_EQ(p.lBienesExt2011, field(p.lDesde2011, "FacCliT", "lBienesExt"));
  }
}

TEST_F(OriginProfileTest, NoFlagBelowLevelNine) {
  // Version 2012 and Config would set flags at level 9, so their absence below comes from the
  // level alone.
  Version("Version.Dbf", "2012");
  Table("Config.Dbf");
  for (int level : {0, 4, 7}) {
    const OriginProfile p = ComputeOriginProfile(root_, level);
    EXPECT_FALSE(p.lConVersion) << level;
    EXPECT_FALSE(p.lDesde2012) << level;
    // Hist_Alm is missing here, which at level 9 sets this flag; below it even a flag for
    // something absent stays false.
    EXPECT_FALSE(p.lSinHistAlm) << level;
  }
}

}  // namespace
}  // namespace migration
