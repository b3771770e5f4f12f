// Components and products (the previous generation's Tabla_Co, level 7 row by row, the products
// made from the components), the property flags of components, the unit rule, and the sale
// templates' lines and customer prices.
#include <gtest/gtest.h>

#include <tuple>

#include "master_test.h"
#include "migration/master_files.h"
#include "migration/origin_keys.h"
#include "xbase/area_guard.h"

namespace migration {
namespace {

using testing::MasterTest;

// The component tests hand this list to From. The flags test needs Articulo, Familias and Prop
// besides the two converted tables, because a flag is reached from a component's article and
// material through their families to a property.
const std::vector<std::string> kComponentTables = {"Componen", "Producto", "Articulo", "Familias",
                                                   "Prop"};

class ComponentsTest : public MasterTest {
 protected:
  // An ASSERT in a helper leaves only the helper, so after a failed conversion the calling test
  // still goes on to its own expectations. The last check wants work area 1 free again, so a test
  // must not hold a table open when it calls this.
  void Run() {
    ASSERT_TRUE(ConvertComponents(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
};

// The origin's single component, two ACE001 in LOTE01, must arrive as it is and also yield the
// product LOTE01.
TEST_F(ComponentsTest, PreviousGenerationComponentsMakeTheirProducts) {
  From(Named("ORG-L6"), kComponentTables);
  Run();
  EXPECT_EQ(Texts(Dest("Componen.dbf"), "CCODART"), (std::vector<std::string>{"LOTE01"}));
  EXPECT_EQ(Texts(Dest("Componen.dbf"), "CMATPRIM"), (std::vector<std::string>{"ACE001"}));
  EXPECT_EQ(Numbers(Dest("Componen.dbf"), "NCANTIDAD"), (std::vector<double>{2}));
  EXPECT_EQ(Texts(Dest("Producto.dbf"), "CCODART"), (std::vector<std::string>{"LOTE01"}));
  // The expected key has two blanks after cCodArt. The point-of-sale test expects the same text,
  // so a change to the key touches both.
  ExpectTags(Dest("Componen.dbf"), {{"cArtMat", "cCodArt  + cMatPrim + cProp1 + cProp2"}});
  ExpectTags(Dest("Producto.dbf"), {{"cProd1", "cCodArt"}});
}

TEST_F(ComponentsTest, LevelSevenRowsGiveOneProductPerArticleAndTheirPropertyFlags) {
  From(Named("ORG-L7"), kComponentTables);
  OwnOrigin({"Componen", "Claves"});
  // Each row is there for one case: CAM001 comes twice to show that it gives a single product,
  // CAM002 carries a size to show that the size is not copied, and LOTE01 uses a material that no
  // article row describes.
  for (const auto& [article, material, size] :
       std::vector<std::tuple<const char*, const char*, const char*>>{{"CAM001", "TEL001", ""},
                                                                      {"CAM001", "BOT001", ""},
                                                                      {"CAM002", "TEL001", "M"},
                                                                      {"LOTE01", "XXX001", ""}}) {
    AddRow(Orig("Componen.dbf"), {{"CCODART", xb::Value(article)},
                                  {"CMATPRIM", xb::Value(material)},
                                  {"CPROP1", xb::Value(size)},
                                  {"NCANTIDAD", xb::Value(3)}});
  }
  // The shirts' family and the cloth's share the size property; the buttons' family has none.
  AddRow(Dest("Prop.dbf"), {{"CCODPROP", xb::Value("TALLA")}, {"CLITPROP", xb::Value("Talla")}});
  AddRow(Dest("Familias.dbf"), {{"CCODFAM", xb::Value("ROPA")}, {"CCODPROP1", xb::Value("TALLA")}});
  AddRow(Dest("Familias.dbf"), {{"CCODFAM", xb::Value("TELA")}, {"CCODPROP1", xb::Value("TALLA")}});
  // With CCODPROP1 left blank, this family can share no property with the shirts, which gives the
  // false flag of BOT001.
  AddRow(Dest("Familias.dbf"), {{"CCODFAM", xb::Value("MERC")}});
  // XXX001 is left out on purpose. Traced for the first flag: CAM001 is ROPA and TEL001 is TELA,
  // both with TALLA, so true; BOT001 is MERC, without a property, so false; CAM002 with TEL001 is
  // true again; XXX001 has no article, so false.
  for (const auto& [reference, family] :
       std::vector<std::pair<const char*, const char*>>{{"CAM001", "ROPA"},
                                                        {"CAM002", "ROPA"},
                                                        {"TEL001", "TELA"},
                                                        {"BOT001", "MERC"},
                                                        {"LOTE01", "ROPA"}}) {
    AddRow(Dest("Articulo.dbf"), {{"CREF", xb::Value(reference)}, {"CCODFAM", xb::Value(family)}});
  }
  // The families, articles and property have to be in the destination by now, since the flags
  // asserted below depend on them.
  Run();
  // The lists are compared by position, so this also fixes that the rows arrive in the origin's
  // order. The flag lists further down rely on the same order.
  EXPECT_EQ(Texts(Dest("Componen.dbf"), "CMATPRIM"),
            (std::vector<std::string>{"TEL001", "BOT001", "TEL001", "XXX001"}));
  EXPECT_EQ(Numbers(Dest("Componen.dbf"), "NCANTIDAD"), (std::vector<double>{3, 3, 3, 3}))
      << "no units flag";
  // The third origin row had size M, so a blank in third place shows that CPROP1 was dropped and
  // not merely empty from the start.
  EXPECT_EQ(Texts(Dest("Componen.dbf"), "CPROP1"), (std::vector<std::string>{"", "", "", ""}))
      << "only the listed fields are taken";
  // Four component rows give three products, because the two rows of CAM001 count once.
  EXPECT_EQ(Texts(Dest("Producto.dbf"), "CCODART"),
            (std::vector<std::string>{"CAM001", "CAM002", "LOTE01"}));
  // The cloth's size is the shirt's; the buttons have no property; the missing material gives no
  // flags.
  EXPECT_EQ(Flags(Dest("Componen.dbf"), "LPROP1PF"), (std::vector<bool>{true, false, true, false}));
  // No family above sets a second property, so this flag stays false even where the first one is
  // true.
  EXPECT_EQ(Flags(Dest("Componen.dbf"), "LPROP2PF"),
            (std::vector<bool>{false, false, false, false}));
}

// The marker row goes into the destination before the conversion. Finding it alone afterwards
// shows that nothing was removed and nothing appended, while the tag is still expected on the
// table.
TEST_F(ComponentsTest, PointOfSaleOriginKeepsTheTemplateRows) {
  From(Named("ORG-L7TPV"), kComponentTables);
  AddRow(Dest("Componen.dbf"), {{"CCODART", xb::Value("PLANTILLA")}});
  Run();
  EXPECT_EQ(Texts(Dest("Componen.dbf"), "CCODART"), (std::vector<std::string>{"PLANTILLA"}));
  ExpectTags(Dest("Componen.dbf"), {{"cArtMat", "cCodArt  + cMatPrim + cProp1 + cProp2"}});
}

// The unit rule on the two quantities of a converted row.
TEST_F(ComponentsTest, UnitRuleByTheOriginsUnitsKey) {
  From(Named("ORG-L7"), {"Componen"});
  // The last two members are the results expected in NCANTIDAD and NUNIDADES, not the inputs,
  // which are 5 and 2 in every case.
  struct Case {
    OriginUnits units;
    double quantity, units_count;
  };
  // With quantity 5 and units 2, key 2 gives 1 x 2 = 2 with 5 units, and key 3 gives 5 x 2 = 10
  // with 5 units. The first case has key 2 as well, to show that the flag is what decides.
  const Case cases[] = {
      {{.flag = false, .key = 2}, 5, 0},  // without the flag nothing changes
      {{.flag = true, .key = 1}, 5, 2},   // key 1: the quantity stays, the units are the origin's
      {{.flag = true, .key = 2}, 2, 5},   // other keys: 1 x the units, the units the quantity
      {{.flag = true, .key = 3}, 10, 5},  // key 3: the quantity x the units
  };
  xb::AreaGuard keep;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(Dest("Componen.dbf"), {.alias = "UNITS", .shared = false}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units.key);
    // A new record for each case keeps one result from leaking into the next, and its blank
    // NUNIDADES is the 0 expected when the flag is off.
    ASSERT_TRUE(area.AppendBlank());
    // The quantity is stored before the rule runs because two of the cases expect it untouched; on
    // a blank record they would find 0 instead of 5.
    area.FieldPut(area.FieldPos("NCANTIDAD"), xb::Value(5));
    ApplyUnitRule(area, c.units, "NCANTIDAD", "NUNIDADES", 5, 2);
    // The fallback -1 is no expected value, so a field that holds no number fails here and cannot
    // pass as a 0.
    EXPECT_EQ(area.FieldGet(area.FieldPos("NCANTIDAD")).NumberOr(-1), c.quantity);
    EXPECT_EQ(area.FieldGet(area.FieldPos("NUNIDADES")).NumberOr(-1), c.units_count);
  }
  area.Close();
}

class TemplateLinesTest : public MasterTest {};

TEST_F(TemplateLinesTest, LevelSevenLinesAndPricesRowByRow) {
  From(Named("ORG-L7"), {"PlantLin", "PlantAtp"});
  OwnOrigin({"PlantLin", "PlantAtp", "Claves"});
  AddRow(Orig("PlantLin.dbf"),
         {{"CCODPLAN", xb::Value("P1")}, {"CREF", xb::Value("ACE001")}, {"NCANENT", xb::Value(4)}});
  AddRow(Orig("PlantLin.dbf"),
         {{"CCODPLAN", xb::Value("P1")}, {"CREF", xb::Value("VIN001")}, {"NCANENT", xb::Value(6)}});
  // The price row repeats template P1 and article ACE001 but has quantity 12 against 4 in the
  // lines, so a mix-up of the two tables would show.
  AddRow(Orig("PlantAtp.dbf"), {{"CCODPLAN", xb::Value("P1")},
                                {"CCODCLI", xb::Value("000001")},
                                {"CREF", xb::Value("ACE001")},
                                {"NCANENT", xb::Value(12)}});
  ASSERT_TRUE(ConvertTemplateLines(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(Texts(Dest("PlantLin.dbf"), "CREF"), (std::vector<std::string>{"ACE001", "VIN001"}));
  EXPECT_EQ(Numbers(Dest("PlantLin.dbf"), "NCANENT"), (std::vector<double>{4, 6}));
  EXPECT_EQ(Texts(Dest("PlantAtp.dbf"), "CCODCLI"), (std::vector<std::string>{"000001"}));
  EXPECT_EQ(Numbers(Dest("PlantAtp.dbf"), "NCANENT"), (std::vector<double>{12}));
  ExpectTags(Dest("PlantLin.dbf"), {{"cPlantL1", "cCodPlan"}, {"cPlantL2", "Upper( cRef )"}});
  ExpectTags(Dest("PlantAtp.dbf"), {{"cPlantAt", "cCodPlan + cCodCli + cRef"}});
}

// Only PlantLin gets a marker row. It must survive alone, and PlantAtp, which starts without one,
// must stay empty.
TEST_F(TemplateLinesTest, OriginWithoutThemKeepsTheTemplateRows) {
  From(Named("ORG-L6"), {"PlantLin", "PlantAtp"});
  AddRow(Dest("PlantLin.dbf"), {{"CCODPLAN", xb::Value("T")}, {"CREF", xb::Value("PLANTILLA")}});
  ASSERT_TRUE(ConvertTemplateLines(Context()));
  EXPECT_EQ(Texts(Dest("PlantLin.dbf"), "CREF"), (std::vector<std::string>{"PLANTILLA"}));
  EXPECT_EQ(Count(Dest("PlantAtp.dbf")), 0);
}

}  // namespace
}  // namespace migration
