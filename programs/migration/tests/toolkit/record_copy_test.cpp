// COPIAREG: the type repair by position as a table of cases, the shifted point-of-sale origin,
// a layout shared up to a position, the copy as stored, the type lists built once per table, and a
// copy without its tables said.
#include "migration/record_copy.h"

#include <gtest/gtest.h>

#include "migration_test.h"
#include "xbase/date.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MigrationTest;

struct RepairCase {
  xb::DbfFieldSpec source;
  xb::Value value;
  xb::DbfFieldSpec destination;
  xb::Value expected;  // texts right-trimmed
};

class RecordCopyTest : public MigrationTest {
 protected:
  // One source and one destination table, one field per case at the same position; copies the
  // source's first record and answers the destination's values.
  std::vector<xb::Value> Copy(const std::vector<RepairCase>& cases, bool shifted = false,
                              std::vector<xb::DbfFieldSpec> extra_source = {},
                              bool* as_stored = nullptr) {
    std::vector<xb::DbfFieldSpec> source, destination;
    std::vector<xb::Value> row;
    for (const RepairCase& c : cases) {
      source.push_back(c.source);
      destination.push_back(c.destination);
      row.push_back(c.value);
    }
    source.insert(source.begin() + 1, extra_source.begin(), extra_source.end());
    row.insert(row.begin() + 1, extra_source.size(), xb::Value("OTRO"));
    Make(Orig("Origen.dbf"), source, {row});
    Make(Dest("Destino.dbf"), destination, {});
    xb::WorkArea& from = xb::Areas().Area(1);
    EXPECT_TRUE(from.Use(Orig("Origen.dbf"), {.alias = "Ant", .shared = false}));
    xb::Areas().Select(2);
    xb::WorkArea& to = xb::Areas().Area(2);
    EXPECT_TRUE(to.Use(Dest("Destino.dbf"), {.shared = false}));
    EXPECT_TRUE(to.AppendBlank());
    CopyPlan plan;
    EXPECT_TRUE(COPIAREG(from, plan, shifted));
    EXPECT_FALSE(plan.first);
    if (as_stored != nullptr) *as_stored = plan.as_stored;
    std::vector<xb::Value> values;
    for (int pos = 1; pos <= to.FCount(); ++pos) {
      const xb::Value v = to.FieldGet(pos);
      values.push_back(v.IsText() ? xb::Value(xb::RTrim(v.AsText())) : v);
    }
    xb::Areas().CloseAll();
    return values;
  }
};

TEST_F(RecordCopyTest, TypeRepairByPosition) {
  const xb::Date date = xb::Date::FromDayNumber(2455625);
  const std::vector<RepairCase> cases = {
      // Equal types copy, whatever the names.
      {{"CNOMBRE", 'C', 10}, "Pepe", {"CDESCRI", 'C', 10}, "Pepe"},
      {{"NIMPORTE", 'N', 10, 2}, 12.5, {"NTOTAL", 'N', 10, 2}, 12.5},
      {{"DFECHA", 'D', 8}, date, {"DALTA", 'D', 8}, date},
      {{"LPAGADO", 'L', 1}, true, {"LCOBRADO", 'L', 1}, true},
      // A number became a text: padded with "0" to the destination's width.
      {{"NCODPROV", 'N', 2}, 8, {"CCODPROV", 'C', 4}, "0008"},
      {{"NCODIGO", 'N', 6}, 123456, {"CCODIGO", 'C', 8}, "00123456"},
      {{"NPRECIO", 'N', 8, 2}, 12.5, {"CPRECIO", 'C', 8}, "00012.50"},
      // A text became a number: VAL.
      {{"CCANTID", 'C', 6}, " 42.5", {"NCANTID", 'N', 8, 2}, 42.5},
      // Any other pair with equal names, or other names: blank.
      {{"DALTA", 'D', 8}, date, {"CALTA", 'C', 8}, ""},
      {{"LBAJA", 'L', 1}, true, {"NBAJA", 'N', 1}, 0},
      {{"NCOSA", 'N', 3}, 5, {"CCOSAS", 'C', 4}, ""},
      {{"CCOSA", 'C', 3}, "9", {"NOTRA", 'N', 3}, 0},
  };
  const std::vector<xb::Value> copied = Copy(cases);
  ASSERT_EQ(copied.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(xb::ExactlyEqual(copied[i], cases[i].expected))
        << cases[i].source.name << " -> " << cases[i].destination.name;
  }
}

TEST_F(RecordCopyTest, ShiftedSkipsTheSecondFieldOfAPointOfSaleOriginOnly) {
  const std::vector<RepairCase> cases = {
      {{"CCODIGO", 'C', 4}, "A1", {"CCODIGO", 'C', 4}, "A1"},
      {{"CNOMBRE", 'C', 10}, "Pepe", {"CNOMBRE", 'C', 10}, "Pepe"},
      {{"NUNIDAD", 'N', 3}, 3, {"NUNIDAD", 'N', 3}, 3}};
  State().lOrigenTpv = true;
  auto copied = Copy(cases, true, {{"CTPV", 'C', 4}});
  EXPECT_EQ(copied[1].TextOr(), "Pepe");
  EXPECT_EQ(copied[2].NumberOr(), 3);

  // Not a point-of-sale origin: the flag changes nothing, the extra field is read in place.
  State().lOrigenTpv = false;
  copied = Copy(cases, true, {{"CTPV", 'C', 4}});
  EXPECT_EQ(copied[1].TextOr(), "OTRO");
  EXPECT_EQ(copied[2].TextOr(), "") << "CNOMBRE into NUNIDAD: other names, blank";
}

// A table whose fields keep their types is copied by the data core as stored, with the values the
// field-by-field copy gives; a repair, a shifted origin or OEM texts keep the copy field by field.
TEST_F(RecordCopyTest, SameTypesAreCopiedAsStored) {
  const xb::Date date = xb::Date::FromDayNumber(2455625);
  const std::vector<RepairCase> same = {
      {{"CNOMBRE", 'C', 10}, "Pepe", {"CDESCRI", 'C', 6}, "Pepe"},
      {{"CLARGO", 'C', 8}, "abcdefgh", {"CCORTO", 'C', 4}, "abcd"},
      {{"NIMPORTE", 'N', 10, 2}, -12.5, {"NTOTAL", 'N', 10, 2}, -12.5},
      {{"NUNIDAD", 'N', 6, 0}, 42, {"NUNIDAD", 'N', 8, 2}, 42},
      {{"DFECHA", 'D', 8}, date, {"DALTA", 'D', 8}, date},
      {{"LPAGADO", 'L', 1}, true, {"LCOBRADO", 'L', 1}, true}};
  bool as_stored = false;
  std::vector<xb::Value> copied = Copy(same, false, {}, &as_stored);
  EXPECT_TRUE(as_stored);
  ASSERT_EQ(copied.size(), same.size());
  for (size_t i = 0; i < same.size(); ++i) {
    EXPECT_TRUE(xb::ExactlyEqual(copied[i], same[i].expected)) << same[i].destination.name;
  }

  std::vector<RepairCase> repaired = same;
  repaired.push_back({{"NCODPROV", 'N', 2}, 8, {"CCODPROV", 'C', 4}, "0008"});
  copied = Copy(repaired, false, {}, &as_stored);
  EXPECT_FALSE(as_stored) << "a repair";
  EXPECT_EQ(copied.back().TextOr(), "0008");

  State().lOrigenTpv = true;
  copied = Copy(same, true, {{"CTPV", 'C', 4}}, &as_stored);
  EXPECT_FALSE(as_stored) << "a shifted origin";
  EXPECT_EQ(copied[1].TextOr(), "abcd");
  State().lOrigenTpv = false;

  State().origin_level = 5;  // OEM texts
  copied =
      Copy({{{"CNOMBRE", 'C', 10}, "Le\x82n", {"CNOMBRE", 'C', 10}, ""}}, false, {}, &as_stored);
  EXPECT_FALSE(as_stored) << "texts read through the code page";
  EXPECT_EQ(copied[0].TextOr(), "Le\xe9n");
}

// A layout shared only up to a position (a level-7 customer: its version's later fields sit where
// the current table holds others): the fields after it take the origin's field of their own name
// wherever it is, never the one at their position, and stay blank when the origin has none.
TEST_F(RecordCopyTest, FieldsAfterTheSharedPositionsAreReadByName) {
  Make(Orig("Origen.dbf"),
       {{"CCODIGO", 'C', 6},
        {"NCODPROV", 'N', 2},
        {"CNACION", 'C', 4},
        {"LMAYOR", 'L', 1},
        {"CCTAREM", 'C', 2},
        {"NIVA", 'N', 1}},
       {{"000001", 26, "ESP", true, "01", 2}});
  Make(Dest("Destino.dbf"),
       {{"CCODIGO", 'C', 6},
        {"CCODPROV", 'C', 4},
        {"CCTAREM", 'C', 2},
        {"NIVA", 'N', 1},
        {"CSERIE", 'C', 1},
        {"LMAYOR", 'L', 1},
        {"CNACION", 'C', 4}},
       {});
  for (const int positions : {2, 0}) {
    SCOPED_TRACE(positions);
    xb::WorkArea& from = xb::Areas().Area(1);
    ASSERT_TRUE(from.Use(Orig("Origen.dbf"), {.alias = "Ant", .shared = false}));
    xb::Areas().Select(2);
    xb::WorkArea& to = xb::Areas().Area(2);
    ASSERT_TRUE(to.Use(Dest("Destino.dbf"), {.shared = false}));
    ASSERT_TRUE(to.Zap());
    ASSERT_TRUE(to.AppendBlank());
    CopyPlan plan;
    plan.positions = positions;
    ASSERT_TRUE(COPIAREG(from, plan));
    xb::Areas().CloseAll();
    if (positions == 0) {
      // Every field by position: the country code cut into the remittance account.
      EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCTAREM"), (std::vector<std::string>{"ES"}));
      EXPECT_EQ(Texts(Dest("Destino.dbf"), "CSERIE"), (std::vector<std::string>{"0"}));
      continue;
    }
    EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCODIGO"), (std::vector<std::string>{"000001"}));
    EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCODPROV"), (std::vector<std::string>{"0026"}))
        << "by position, the number repaired";
    EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCTAREM"), (std::vector<std::string>{"01"}));
    EXPECT_EQ(Numbers(Dest("Destino.dbf"), "NIVA"), (std::vector<double>{2}));
    EXPECT_EQ(Texts(Dest("Destino.dbf"), "CSERIE"), (std::vector<std::string>{""}))
        << "the origin has none: blank, not the field at its position";
    EXPECT_TRUE(Column(Dest("Destino.dbf"), "LMAYOR").at(0).IsTrue());
    EXPECT_EQ(Texts(Dest("Destino.dbf"), "CNACION"), (std::vector<std::string>{"ESP"}));
  }
}

TEST_F(RecordCopyTest, TheTypeListsAreBuiltOnceForTheTable) {
  Make(Orig("Origen.dbf"), {{"NCODPROV", 'N', 2}}, {{8}, {12}});
  Make(Dest("Destino.dbf"), {{"CCODPROV", 'C', 4}}, {});
  xb::WorkArea& from = xb::Areas().Area(1);
  ASSERT_TRUE(from.Use(Orig("Origen.dbf"), {.alias = "Ant", .shared = false}));
  xb::Areas().Select(2);
  ASSERT_TRUE(xb::Areas().Area(2).Use(Dest("Destino.dbf"), {.shared = false}));
  CopyPlan plan;
  for (from.GoTop(); !from.Eof(); from.Skip()) {
    ASSERT_TRUE(xb::Areas().Current().AppendBlank());
    ASSERT_TRUE(COPIAREG(from, plan));
    // Spoiled after the first record: a plan rebuilt for the second one would repair it again.
    plan.fields[0].names_match = false;
  }
  xb::Areas().CloseAll();
  EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCODPROV"), (std::vector<std::string>{"0008", ""}));
}

// A copy with no table to copy into, or none to copy from, says so instead of passing as done.
TEST_F(RecordCopyTest, ACopyWithoutItsTablesAnswersFalse) {
  Make(Orig("Origen.dbf"), {{"CCODIGO", 'C', 4}}, {{"A1"}});
  Make(Dest("Destino.dbf"), {{"CCODIGO", 'C', 4}}, {});
  xb::WorkArea& from = xb::Areas().Area(1);
  ASSERT_TRUE(from.Use(Orig("Origen.dbf"), {.alias = "Ant", .shared = false}));
  xb::Areas().Select(2);
  xb::WorkArea& to = xb::Areas().Area(2);
  CopyPlan plan;
  EXPECT_FALSE(COPIAREG(from, plan)) << "no table selected";
  ASSERT_TRUE(to.Use(Dest("Destino.dbf"), {.shared = false}));
  ASSERT_TRUE(to.AppendBlank());
  EXPECT_TRUE(COPIAREG(from, plan));
  ASSERT_TRUE(from.Close());
  ASSERT_TRUE(to.AppendBlank());
  EXPECT_FALSE(COPIAREG(from, plan)) << "the origin closed";
  xb::Areas().CloseAll();
  EXPECT_EQ(Texts(Dest("Destino.dbf"), "CCODIGO"), (std::vector<std::string>{"A1", ""}));
}

}  // namespace
}  // namespace migration
