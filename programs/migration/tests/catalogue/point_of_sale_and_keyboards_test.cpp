// A point-of-sale origin after TABLAS (sizes as a property, sections as departments, the till's
// parameters), and the keyboard tables with the delivered touch keyboard and the rows later
// versions add per keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "tablas_fixture.h"

namespace migration::testing {
namespace {

// Checks tables of origins that Converted hands back already converted; no test here prepares data
// or runs a step itself. Each test names an origin, gets a table's path through Company or
// Installation, and then either compares a whole column, where row order and row count matter too,
// or counts the rows holding one value. The two fixtures add nothing to their base and only
// separate the till cases from the keyboard ones.
class PointOfSaleTest : public TablasTest {};

TEST_F(PointOfSaleTest, SizesBecomeTheSizeProperty) {
  const Conversion& c = Converted("ORG-L7TPV");
  EXPECT_EQ(ValueWhere(Company(c, "Prop"), "CCODPROP", "TALLA", "CNOMPROP").TextOr(), "Tallas");
  EXPECT_TRUE(ValueWhere(Company(c, "Prop"), "CCODPROP", "TALLA", "LTABLA").AsLogical());
  const std::string values = Company(c, "PropD");
  EXPECT_EQ(Texts(values, "CPROP"), (std::vector<std::string>{"S", "M", "L"}));
  EXPECT_EQ(Texts(values, "CDESCRIP"), (std::vector<std::string>{"Talla S", "Talla M", "Talla L"}));
  // The list holds just the three sizes, so they are records 1, 2 and 3 and NORDEN repeats those
  // numbers.
  EXPECT_EQ(Numbers(values, "NORDEN"), (std::vector<double>{1, 2, 3}))
      << "the new rows' record numbers";
}

TEST_F(PointOfSaleTest, SectionsBecomeDepartmentsAndTheTillParametersArrive) {
  const Conversion& c = Converted("ORG-L7TPV");
  EXPECT_EQ(Texts(Company(c, "Depart"), "CCODDEP"), (std::vector<std::string>{"001", "002"}));
  // Its parameters have every field: no rung applies, the corrections do.
  const std::string claves = Company(c, "Claves");
  // A one-element list also proves that the parameters table has a single row.
  EXPECT_EQ(Texts(claves, "CLITPROP1"), (std::vector<std::string>{"Talla"}));
  EXPECT_EQ(Numbers(claves, "NDERESTIC"), (std::vector<double>{0}));
  EXPECT_EQ(Texts(claves, "CCODDIVEMP"), (std::vector<std::string>{"PTS"}))
      << "an origin without ConfTac";
  EXPECT_EQ(Texts(Installation(c, "Cajas"), "CCODPAGO"), (std::vector<std::string>{"CO"}));
  EXPECT_EQ(Column(Installation(c, "Cajas"), "LIMPTICKET"), (std::vector<xb::Value>{false}))
      << "the till's own flag on the delivered till";
}

class KeyboardTablesTest : public TablasTest {};

TEST_F(KeyboardTablesTest, OriginsWithoutTouchKeyboardsGetTheDeliveredOneAndTheNewActions) {
  const Conversion& c = Converted("ORG-2005");
  const std::vector<std::string> keyboards = Texts(Company(c, "ConfKey"), "CCODCONF");
  // The count must be exactly 1: 0 would mean the delivered keyboard is missing, 2 that it was
  // added twice.
  EXPECT_EQ(std::count(keyboards.begin(), keyboards.end(), "TAC"), 1) << "appended once";
  const std::string actions = Company(c, "ConfKeyC");
  const std::vector<std::string> literals = Texts(actions, "CLITERAL");
  // The expected number follows the keyboards found, the delivered one included: three keyboards
  // need three rows. The cast is there because std::count returns a signed number and size() an
  // unsigned one.
  EXPECT_EQ(static_cast<size_t>(std::count(literals.begin(), literals.end(), "Moneda")),
            keyboards.size())
      << "one currency action per keyboard";
  // Numbers gives doubles; whole values such as 23 are exact in them, so counting by equality
  // works.
  const std::vector<double> buttons = Numbers(Company(c, "ConfKeyP"), "NACTION");
  EXPECT_EQ(static_cast<size_t>(std::count(buttons.begin(), buttons.end(), 23)), keyboards.size());
  EXPECT_EQ(static_cast<size_t>(std::count(buttons.begin(), buttons.end(), 24)), keyboards.size());
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), 25), 0)
      << "from 2003 no delivery-note button";
}

TEST_F(KeyboardTablesTest, AnOriginWithTouchKeyboardsKeepsItsOwn) {
  const Conversion& c = Converted("ORG-2012");
  // The counterpart of the ORG-2005 test: there the count equals the number of keyboards, here it
  // must be 0, so the rows may not be added to every origin alike.
  const std::vector<std::string> literals = Texts(Company(c, "ConfKeyC"), "CLITERAL");
  EXPECT_EQ(std::count(literals.begin(), literals.end(), "Moneda"), 0);
  const std::vector<double> buttons = Numbers(Company(c, "ConfKeyP"), "NACTION");
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), 23), 0)
      << "MtrCa: the actions exist already";
}

}  // namespace
}  // namespace migration::testing
