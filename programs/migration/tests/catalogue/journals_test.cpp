// The temporary accounting journals: TempDia rebuilt by position from the origin with the 340
// mark where the row qualifies, its series set to "Z" after the rebuild for origins without their
// own series table; TDiaNew rebuilt the same way; TDiaNic made from the TempDia template.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/point_of_sale.h"
#include "xbase/codepage.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MasterTest;

struct JournalRow {
  const char* contra;
  double invoice;
  double ticket;
  const char* document;
  const char* series;
  bool marked;  // qualifies for the 340 mark
};

// One row per condition of the mark.
const std::vector<JournalRow> kRows = {
    {"4300001", 12, 0, "F-12", "A", true},
    {"REGULARIZACION", 12, 0, "F-12", "A", false},
    {"REGULARIZACI", 12, 0, "F-12", "C", false},
    {"4300001", 0, 0, "F-12", "A", false},
    {"4300001", 0, 7, "T-7", "Z", true},
    {"4300001", 12, 0, "", "A", false},
    {"4300001", 12, 0, "F-12", "X", false},
    {"4300001", 12, 0, "F-12", "", false},
    {"", 12, 0, "F-12", "B", false},
    {"5720001", 3, 0, "R-3", "R", true},
};

struct JournalCase {
  const char* name;
  bool own_series;     // lConMtrCa
  bool fiscal_year;    // lMetalEje2010: no rebuild
  bool marked_origin;  // l340_2010: the origin keeps its own marks
};

class JournalsTest : public MasterTest, public ::testing::WithParamInterface<JournalCase> {
 protected:
  // A journal table made from the TempDia template under another name (no index).
  void MakeJournal(const std::string& path) {
    ASSERT_TRUE(xb::CopyFileTo(Inst("TempDia.dbf"), path).ok());
    ASSERT_TRUE(xb::ClearDbfIndexFlag(path));
  }
};

TEST_P(JournalsTest, RebuiltByPositionWithTheMarkAndTheSeriesSetAfterwards) {
  const JournalCase& c = GetParam();
  State().profile.lConMtrCa = c.own_series;
  State().profile.lMetalEje2010 = c.fiscal_year;
  State().profile.l340_2010 = c.marked_origin;
  From(Named("ORG-L7"), {"TempDia"}, {"TempDia"});
  OwnOrigin({"TempDia"});
  MakeJournal(Orig("TDiaNew.dbf"));
  MakeJournal(Dest("TDiaNew.dbf"));
  AddRow(Dest("TDiaNew.dbf"), {{"ASIEN", xb::Value(99)}});  // a row of the template, replaced
  for (size_t i = 0; i < kRows.size(); ++i) {
    const JournalRow& r = kRows[i];
    for (const char* table : {"TempDia.dbf", "TDiaNew.dbf"}) {
      AddRow(Orig(table), {{"ASIEN", xb::Value(static_cast<double>(i + 1))},
                           {"CONTRA", xb::Value(r.contra)},
                           {"FACTURA", xb::Value(r.invoice)},
                           {"NFACTICK", xb::Value(r.ticket)},
                           {"DOCUMENTO", xb::Value(r.document)},
                           {"SERIE", xb::Value(r.series)}});
    }
  }
  ASSERT_TRUE(ConvertJournals(Context()));
  EXPECT_TRUE(SkippedSteps().empty());

  std::vector<bool> marks;
  std::vector<std::string> series;
  for (const JournalRow& r : kRows) {
    marks.push_back(r.marked && !c.fiscal_year && !c.marked_origin);
    series.push_back(c.own_series ? r.series : "Z");
  }
  EXPECT_EQ(Numbers(Dest("TempDia.dbf"), "ASIEN"), Numbers(Orig("TempDia.dbf"), "ASIEN"));
  EXPECT_EQ(Flags(Dest("TempDia.dbf"), "L340"), marks);
  EXPECT_EQ(Texts(Dest("TempDia.dbf"), "SERIE"), series)
      << "the value given after the rebuild stays";
  if (c.fiscal_year) {
    EXPECT_EQ(Numbers(Dest("TDiaNew.dbf"), "ASIEN"), (std::vector<double>{99})) << "not rebuilt";
  } else {
    EXPECT_EQ(Numbers(Dest("TDiaNew.dbf"), "ASIEN"), Numbers(Orig("TDiaNew.dbf"), "ASIEN"));
    EXPECT_EQ(Flags(Dest("TDiaNew.dbf"), "L340"), marks);
    std::vector<std::string> kept;
    for (const JournalRow& r : kRows) kept.push_back(r.series);
    EXPECT_EQ(Texts(Dest("TDiaNew.dbf"), "SERIE"), kept);
  }
  ExpectTags(Dest("TempDia.dbf"), {{"cTempDi1", "Asien"}, {"nTempDi2", "Fecha"}});
}

INSTANTIATE_TEST_SUITE_P(Profiles, JournalsTest,
                         ::testing::Values(JournalCase{"WithoutOwnSeries", false, false, false},
                                           JournalCase{"WithOwnSeries", true, false, false},
                                           JournalCase{"FiscalYearJournal", false, true, false},
                                           JournalCase{"MarkedOrigin", false, false, true}),
                         [](const ::testing::TestParamInfo<JournalCase>& info) {
                           return std::string(info.param.name);
                         });

class NicJournalTest : public MasterTest {};

TEST_F(NicJournalTest, MadeFromTheTempDiaTemplateAndFilledByName) {
  From(Named("ORG-L7"), {"TempDia"}, {"TempDia"});
  OwnOrigin({"TempDia"});
  ASSERT_TRUE(xb::CopyFileTo(Inst("TempDia.dbf"), Orig("TDiaNic.dbf")).ok());
  ASSERT_TRUE(xb::ClearDbfIndexFlag(Orig("TDiaNic.dbf")));
  // An origin of level 7 keeps its texts in the OEM code page.
  AddRow(Orig("TDiaNic.dbf"),
         {{"ASIEN", xb::Value(5)}, {"CONCEPTO", xb::Value(xb::AnsiToOem("Nómina de marzo"))}});
  AddRow(Orig("TDiaNic.dbf"),
         {{"ASIEN", xb::Value(6)}, {"CONCEPTO", xb::Value("Seguros sociales")}});
  ASSERT_TRUE(ConvertJournals(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(Texts(Dest("TDiaNic.dbf"), "CONCEPTO"),
            (std::vector<std::string>{"Nómina de marzo", "Seguros sociales"}));
  EXPECT_TRUE(Tags(Dest("TDiaNic.dbf")).empty());
}

TEST_F(NicJournalTest, NoneWithoutTheOriginsTable) {
  From(Named("ORG-L7"), {"TempDia"}, {"TempDia"});
  ASSERT_TRUE(ConvertJournals(Context()));
  EXPECT_FALSE(xb::FileExists(Dest("TDiaNic.dbf")));
}

}  // namespace
}  // namespace migration
