// Fields of the current record read by name: each reading of each kind of field, and the empty
// value of the reading for a field the table does not have or of another kind; the required
// forms raise the positional access's error for a missing field instead.
#include "base/named_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/date_functions.h"
#include "xbase/error.h"

namespace base {
namespace {

class NamedFieldsTest : public testing::BaseTest {
 protected:
  // One record: CODIGO "  AB" (width 6), IMPORTE -12.75, ACTIVO true, BAJA false, FECHA
  // 31/12/2011.
  xb::WorkArea& OpenFilled() {
    MakeTable(folder_ / "Campos.dbf",
              {{"CODIGO", 'C', 6},
               {"IMPORTE", 'N', 10, 2},
               {"ACTIVO", 'L', 1},
               {"BAJA", 'L', 1},
               {"FECHA", 'D', 8}},
              1);
    EXPECT_TRUE(LNETUSE(folder_ / "Campos.dbf"));
    xb::WorkArea& area = xb::Areas().Current();
    EXPECT_TRUE(area.RLock());
    area.FieldPut(area.FieldPos("CODIGO"), xb::Value("  AB"));
    area.FieldPut(area.FieldPos("IMPORTE"), xb::Value(-12.75));
    area.FieldPut(area.FieldPos("ACTIVO"), xb::Value(true));
    area.FieldPut(area.FieldPos("BAJA"), xb::Value(false));
    area.FieldPut(area.FieldPos("FECHA"), xb::Value(xb::MakeDate(2011, 12, 31)));
    return area;
  }
};

TEST_F(NamedFieldsTest, EachReadingOfAFieldTheTableHas) {
  xb::WorkArea& area = OpenFilled();

  EXPECT_EQ(FieldText(area, "CODIGO"), "  AB  ");  // as stored, padded to the width
  EXPECT_EQ(FieldText(area, "codigo"), "  AB  ");  // the name in any case
  EXPECT_EQ(FieldTrimmed(area, "CODIGO"), "AB");
  EXPECT_DOUBLE_EQ(FieldNumber(area, "IMPORTE"), -12.75);
  EXPECT_EQ(FieldInt(area, "IMPORTE"), -12);  // the whole part
  EXPECT_TRUE(FieldFlag(area, "ACTIVO"));
  EXPECT_FALSE(FieldFlag(area, "BAJA"));
  EXPECT_TRUE(FieldValue(area, "ACTIVO").IsLogical());
  EXPECT_EQ(FieldDate(area, "FECHA"), xb::MakeDate(2011, 12, 31));
}

TEST_F(NamedFieldsTest, AMissingFieldOrOneOfAnotherKindReadsEmpty) {
  xb::WorkArea& area = OpenFilled();

  EXPECT_TRUE(FieldValue(area, "NOEXISTE").IsNil());
  EXPECT_EQ(FieldText(area, "NOEXISTE"), "");
  EXPECT_EQ(FieldTrimmed(area, "NOEXISTE"), "");
  EXPECT_EQ(FieldNumber(area, "NOEXISTE"), 0);
  EXPECT_EQ(FieldInt(area, "NOEXISTE"), 0);
  EXPECT_FALSE(FieldFlag(area, "NOEXISTE"));

  EXPECT_EQ(FieldText(area, "IMPORTE"), "");  // a number is not text
  EXPECT_EQ(FieldNumber(area, "CODIGO"), 0);  // nor a text a number
  EXPECT_FALSE(FieldFlag(area, "CODIGO"));    // nor a text a logical
  EXPECT_TRUE(FieldDate(area, "NOEXISTE").IsEmpty());
  EXPECT_TRUE(FieldDate(area, "CODIGO").IsEmpty());  // nor a text a date
}

TEST_F(NamedFieldsTest, AWriteByNameStoresOrSaysTheFieldIsMissing) {
  xb::WorkArea& area = OpenFilled();

  EXPECT_TRUE(FieldPut(area, "importe", xb::Value(3.5)));
  EXPECT_DOUBLE_EQ(FieldNumber(area, "IMPORTE"), 3.5);
  EXPECT_TRUE(FieldPut(area, "CODIGO", xb::Value("XY")));
  EXPECT_EQ(FieldTrimmed(area, "CODIGO"), "XY");

  EXPECT_FALSE(FieldPut(area, "NOEXISTE", xb::Value("Z")));
  EXPECT_EQ(FieldTrimmed(area, "CODIGO"), "XY");  // nothing else was touched
  EXPECT_DOUBLE_EQ(FieldNumber(area, "IMPORTE"), 3.5);
}

TEST_F(NamedFieldsTest, AMissingFieldCanReadAsAValueOfTheCallersChoice) {
  xb::WorkArea& area = OpenFilled();

  EXPECT_EQ(FieldValueOr(area, "NOEXISTE", xb::Value("")), xb::Value(""));
  EXPECT_EQ(FieldValueOr(area, "NOEXISTE", xb::Value(7)), xb::Value(7));
  EXPECT_EQ(FieldValueOr(area, "CODIGO", xb::Value("")), xb::Value("  AB  "));
  EXPECT_EQ(FieldValueOr(area, "BAJA", xb::Value(true)), xb::Value(false));
}

// A field the table must have reads and writes as any other; a missing one raises exactly the
// error of the positional access (FIELDGET or FIELDPUT of position 0), and the handler's answer
// stands: its substitute for a read, nothing stored for a write.
TEST_F(NamedFieldsTest, ARequiredFieldMissingRaisesThePositionalError) {
  xb::WorkArea& area = OpenFilled();
  std::vector<xb::Error> seen;
  xb::SetErrorHandler([&seen](xb::Error& error) {
    seen.push_back(error);
    return xb::ErrorAnswer::Substitute(xb::Value("  sustituto "));
  });

  EXPECT_EQ(RequiredFieldValue(area, "codigo"), xb::Value("  AB  "));
  EXPECT_EQ(RequiredFieldTrimmed(area, "CODIGO"), "AB");
  EXPECT_TRUE(RequiredFieldPut(area, "IMPORTE", xb::Value(4.25)));
  EXPECT_DOUBLE_EQ(FieldNumber(area, "IMPORTE"), 4.25);
  EXPECT_EQ(FieldText(area, "NOEXISTE"), "") << "the tolerant reading raises nothing";
  EXPECT_TRUE(seen.empty());

  EXPECT_EQ(RequiredFieldValue(area, "NOEXISTE"), xb::Value("  sustituto "));
  EXPECT_EQ(RequiredFieldTrimmed(area, "NOEXISTE"), "sustituto");
  EXPECT_FALSE(RequiredFieldPut(area, "NOEXISTE", xb::Value("Z")));
  EXPECT_EQ(FieldTrimmed(area, "CODIGO"), "AB");  // nothing else was touched
  EXPECT_DOUBLE_EQ(FieldNumber(area, "IMPORTE"), 4.25);
  const std::vector<xb::Error> by_name = seen;
  seen.clear();
  (void)area.FieldGet(0);
  (void)area.FieldGet(0);
  (void)area.FieldPut(0, xb::Value("Z"));
  ASSERT_EQ(by_name.size(), 3u);
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(by_name[i].gen_code, seen[i].gen_code) << i;
    EXPECT_EQ(by_name[i].subsystem, seen[i].subsystem) << i;
    EXPECT_EQ(by_name[i].sub_code, seen[i].sub_code) << i;
    EXPECT_EQ(by_name[i].description, seen[i].description) << i;
    EXPECT_EQ(by_name[i].file_name, seen[i].file_name) << i;
    EXPECT_EQ(by_name[i].operation, seen[i].operation) << i;
  }
  EXPECT_EQ(by_name[0].operation, "FIELDGET");
  EXPECT_EQ(by_name[2].operation, "FIELDPUT");
}

}  // namespace
}  // namespace base
