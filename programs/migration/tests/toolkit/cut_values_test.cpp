// Origin values a fill stores shorter than the origin holds them: texts cut to their destination
// field and decimals rounded away are counted by company, table and field for the run's closing
// box, unless the new version narrowed the field (the origin installation's own table of that
// kind has it wider than the destination), which is the conversion itself.
#include "migration/cut_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "migration/origin_tables.h"
#include "migration/table_steps.h"
#include "migration_test.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MigrationTest;

// The destination's Notas: a code of 3 characters and units with 2 decimals.
const std::vector<xb::DbfFieldSpec> kNarrowNotes = {
    {"CCODIGO", 'C', 3}, {"NUNIDADES", 'N', 8, 2}, {"LREQ", 'L', 1}};
// The origin's: both wider.
const std::vector<xb::DbfFieldSpec> kWideNotes = {
    {"CCODIGO", 'C', 6}, {"NUNIDADES", 'N', 10, 4}, {"LREQ", 'L', 1}};

class CutValuesTest : public MigrationTest {
 protected:
  CutValuesTest() {
    State().origin_level = 9;
    State().profile.lConConfig = true;
    State().current_company = "02";
    State().origin_root = folder_ / "RAIZ";
    EXPECT_TRUE(xb::MakeFolders(State().origin_root + "\\DBF"));
    Make(Dest("Notas.dbf"), kNarrowNotes, {});
    Make(Orig("Notas.dbf"), kWideNotes,
         {{xb::Value("ABCDEF"), xb::Value(7.5049), xb::Value(true)},
          {xb::Value("XYZ"), xb::Value(12.3456), xb::Value(false)},
          {xb::Value("AB"), xb::Value(7.5), xb::Value(true)}});
  }

  static TableStep Notes(Pattern pattern) {
    return {.table = "Notas",
            .tags = {{"cCodigo", "cCodigo"}},
            .pattern = pattern,
            .fields = {From("CCODIGO", "CCODIGO"), From("NUNIDADES", "NUNIDADES"),
                       From("LREQ", "LREQ")}};
  }
};

const char* const kNotice =
    "Algunos valores del origen no caben en su campo del destino y se han guardado recortados o "
    "redondeados:\n\r"
    "\n\rEmpresa 02: Notas.dbf, campo CCODIGO: 1 texto recortado"
    "\n\rEmpresa 02: Notas.dbf, campo NUNIDADES: 2 números redondeados";

// The origin's own tables of that kind are as narrow as the destination's: the wider table is
// this company's alone, and what it loses is said (no box during the run: the closing one).
TEST_F(CutValuesTest, TextsCutAndDecimalsRoundedAreCountedByField) {
  Make(State().origin_root + "\\DBF\\Notas.dbf", kNarrowNotes, {});
  for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
    SCOPED_TRACE(pattern == Pattern::ZA ? "by name" : "by field map");
    ForgetCutValues();
    EXPECT_TRUE(RunTableStep(Notes(pattern), Context()));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(Texts(Dest("Notas.dbf"), "CCODIGO"), (std::vector<std::string>{"ABC", "XYZ", "AB"}));
    EXPECT_EQ(Numbers(Dest("Notas.dbf"), "NUNIDADES"), (std::vector<double>{7.5, 12.35, 7.5}));
    EXPECT_EQ(CutValuesNotice(), kNotice);
  }
  // Another company's table adds its own lines; forgotten, nothing is said.
  State().current_company = "03";
  EXPECT_TRUE(RunTableStep(Notes(Pattern::ZA), Context()));
  EXPECT_NE(CutValuesNotice().find("Empresa 03: Notas.dbf, campo CCODIGO: 1 texto recortado"),
            std::string::npos);
  ForgetCutValues();
  EXPECT_EQ(CutValuesNotice(), "");
}

// Where the origin's version has the wider fields (its own table of that kind, or without one the
// origin's table itself), the new version narrowed them: the conversion cuts on purpose.
TEST_F(CutValuesTest, AFieldTheNewVersionNarrowedIsNotCounted) {
  for (const bool kind_table : {true, false}) {
    SCOPED_TRACE(kind_table ? "the origin's DBF has the wide table" : "the origin's DBF has none");
    if (kind_table) {
      Make(State().origin_root + "\\DBF\\Notas.dbf", kWideNotes, {});
    } else {
      ASSERT_TRUE(xb::EraseFile(State().origin_root + "\\DBF\\Notas.dbf"));
    }
    for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
      EXPECT_TRUE(RunTableStep(Notes(pattern), Context()));
      EXPECT_EQ(Texts(Dest("Notas.dbf"), "CCODIGO"),
                (std::vector<std::string>{"ABC", "XYZ", "AB"}));
      EXPECT_EQ(CutValuesNotice(), "");
    }
  }
}

// A number holding more decimals than its own field declares (written by another program) is
// rounded to the destination's, and counted: by name, by field map and by position alike, also
// where the version narrowed the field (beyond what the origin's own field declares).
TEST_F(CutValuesTest, DecimalsBeyondTheOriginsOwnFieldAreCounted) {
  for (const bool narrowed : {false, true}) {
    SCOPED_TRACE(narrowed ? "the version narrowed the field" : "the same field in both");
    const int declared = narrowed ? 3 : 2;
    Make(State().origin_root + "\\DBF\\Notas.dbf",
         {{"CCODIGO", 'C', 3}, {"NUNIDADES", 'N', 8, declared}, {"LREQ", 'L', 1}}, {});
    // Written as texts of the field's width, then declared N(8, declared).
    Make(Orig("Notas.dbf"), {{"CCODIGO", 'C', 3}, {"NUNIDADES", 'C', 8}, {"LREQ", 'L', 1}},
         {{xb::Value("A"), xb::Value("   12.50"), xb::Value(true)},
          {xb::Value("B"), xb::Value(narrowed ? "  1.2346" : "  12.346"), xb::Value(true)}});
    std::string bytes = Bytes(Orig("Notas.dbf"));
    bytes[32 + 32 + 11] = 'N';
    bytes[32 + 32 + 17] = static_cast<char>(declared);
    ASSERT_TRUE(xb::WriteWholeFile(Orig("Notas.dbf"), bytes));
    for (const Pattern pattern : {Pattern::ZA, Pattern::ZF, Pattern::ZM}) {
      ForgetCutValues();
      EXPECT_TRUE(RunTableStep(Notes(pattern), Context()));
      EXPECT_TRUE(boxes_.shown().empty());
      EXPECT_EQ(Numbers(Dest("Notas.dbf"), "NUNIDADES"),
                (std::vector<double>{12.5, narrowed ? 1.23 : 12.35}));
      EXPECT_EQ(CutValuesNotice(),
                "Algunos valores del origen no caben en su campo del destino y se han guardado "
                "recortados o redondeados:\n\r\n\rEmpresa 02: Notas.dbf, campo NUNIDADES: 1 número "
                "redondeado")
          << static_cast<int>(pattern);
    }
  }
}

// A table the step leaves out (a later value it cannot read) is listed as skipped, not counted.
TEST_F(CutValuesTest, ATableLeftOutIsNotCounted) {
  Make(State().origin_root + "\\DBF\\Notas.dbf", kNarrowNotes, {});
  std::string bytes = Bytes(Orig("Notas.dbf"));
  const size_t header =
      static_cast<uint8_t>(bytes[8]) | static_cast<size_t>(static_cast<uint8_t>(bytes[9])) << 8;
  const size_t record = 1 + 6 + 10 + 1;
  bytes[header + 2 * record + 1 + 6 + 10] = 'X';  // the third record's LREQ
  ASSERT_TRUE(xb::WriteWholeFile(Orig("Notas.dbf"), bytes));
  EXPECT_FALSE(RunTableStep(Notes(Pattern::ZA), Context()));
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(CutValuesNotice(), "");
}

}  // namespace
}  // namespace migration
