// OEM to ANSI: which origins count as OEM, DBF2ANSI with and without a key list, DIR2ANSI and its
// exclusions.
#include "migration/oem_conversion.h"

#include <gtest/gtest.h>

#include "migration/origin_text.h"
#include "migration_test.h"

namespace migration {
namespace {

using testing::MigrationTest;

class OemConversionTest : public MigrationTest {};

TEST_F(OemConversionTest, OriginsWithOemTexts) {
  struct Case {
    int level;
    bool config;
    bool oem;
  };
  const Case cases[] = {{0, false, false}, {4, false, true}, {5, true, true}, {6, false, true},
                        {7, true, true},   {9, false, true}, {9, true, false}};
  for (const Case& c : cases) {
    State().origin_level = c.level;
    State().profile.lConConfig = c.config;
    EXPECT_EQ(OriginTextsAreOem(), c.oem) << c.level << " " << c.config;
    const xb::Value memo = FromOrigin(xb::Value::Memo("Espa\xa4\x61"));
    EXPECT_TRUE(memo.IsMemo());
    EXPECT_EQ(memo.AsText(), c.oem ? "Espa\xf1\x61" : "Espa\xa4\x61");
    EXPECT_EQ(FromOrigin(xb::Value(12.0)).AsNumber(), 12.0);
  }
}

TEST_F(OemConversionTest, Dir2AnsiLeavesWCabDocUntouchedAndConvertsClientes) {
  const std::vector<xb::DbfFieldSpec> fields = {
      {"CTIPO", 'C', 2}, {"CNOMBRE", 'C', 12}, {"MNOTAS", 'M', 10}, {"NIMPORTE", 'N', 6, 2}};
  Make(Dest("WCabDoc.dbf"), fields, {{"12", "Ca\xa4\x61", "M\x82mo", 1.5}});
  Make(Dest("Clientes.dbf"), fields,
       {{"12", "Ca\xa4\x61", "M\x82mo", 1.5}, {"13", "Plain", "", 2.0}});
  const std::string wcabdoc = Bytes(Dest("WCabDoc.dbf"));

  EXPECT_TRUE(DIR2ANSI(folders_.destination));

  EXPECT_EQ(Bytes(Dest("WCabDoc.dbf")), wcabdoc);
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CNOMBRE"),
            (std::vector<std::string>{"Ca\xf1\x61", "Plain"}));
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "MNOTAS"), (std::vector<std::string>{"M\xe9mo", ""}));
  EXPECT_EQ(Numbers(Dest("Clientes.dbf"), "NIMPORTE"), (std::vector<double>{1.5, 2.0}));
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(OemConversionTest, Dbf2AnsiWithAKeyListConvertsOnlyTheListedRecords) {
  const std::vector<xb::DbfFieldSpec> formats = {{"CTIPO", 'C', 2}, {"CTEXTO", 'C', 6}};
  const std::vector<xb::DbfFieldSpec> lines = {{"CCODIGO", 'C', 6}, {"CTEXTO", 'C', 6}};
  Make(Dest("WCabDoc.dbf"), formats, {{"12", "\x82"}, {"13", "\x82"}});
  Make(Dest("WLinDoc.dbf"), lines, {{"12AB", "\x82"}, {"13AB", "\x82"}});

  EXPECT_TRUE(DBF2ANSI(Dest("WCabDoc.dbf"), {.open = true, .keys = {"13"}}));
  EXPECT_EQ(Texts(Dest("WCabDoc.dbf"), "CTEXTO"), (std::vector<std::string>{"\x82", "\xe9"}));

  ASSERT_TRUE(xb::Areas().Area(1).Use(Dest("WLinDoc.dbf"), {.shared = false}));
  EXPECT_TRUE(DBF2ANSI("WLinDoc", {.keys = {"12"}}));
  EXPECT_TRUE(xb::Areas().Area(1).Used()) << "an alias it was given stays open";
  xb::Areas().CloseAll();
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CTEXTO"), (std::vector<std::string>{"\xe9", "\x82"}));
}

TEST_F(OemConversionTest, ATableThatDoesNotOpenIsRecordedAndTheRestConverted) {
  Make(Dest("Clientes.dbf"), {{"CNOMBRE", 'C', 6}}, {{"\x82"}});
  Make(Dest("Agentes.dbf"), {{"CNOMBRE", 'C', 6}}, {{"\x82"}});
  auto held = xb::DbfTable::Open(Dest("Agentes.dbf"), {.shared = true});
  ASSERT_TRUE(held);
  EXPECT_FALSE(DIR2ANSI(folders_.destination));
  held.reset();
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(SkippedSteps()[0].step, Dest("Agentes.dbf"));
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CNOMBRE"), (std::vector<std::string>{"\xe9"}));
  EXPECT_FALSE(DBF2ANSI("NoAbierto"));
}

}  // namespace
}  // namespace migration
