// The helpers that read and write open tables: NVALDIV, NPRECIO, CCODAGE, CGETPROV, STOCKS,
// APROPERTY, LMOVIMENDOCUMENTOS and the print-format upkeep, on small tables.
#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "migration/agent_codes.h"
#include "migration/currency_values.h"
#include "migration/document_moves.h"
#include "migration/family_properties.h"
#include "migration/prices.h"
#include "migration/print_formats.h"
#include "migration/provinces.h"
#include "migration/stocks.h"
#include "migration_test.h"
#include "migration/index_data.h"
#include "migration/origin_tables.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

using testing::MigrationTest;

// Fixture for helpers that work on open tables. Tests mostly name their tables by alias, and some
// depend on which table is selected, so the order of the opening and selecting calls is part of
// each case.
class TableHelpersTest : public MigrationTest {
 protected:
  // The company currency set through base::CCODDIVEMP lives outside the fixture, so it is reset
  // here; a "PTS" left by one test would otherwise change what NVALDIV gives in the next.
  ~TableHelpersTest() override { base::ResetParameters(); }
};

// Each currency row leads to another branch of NVALDIV. The DEM document carries 9.0 and 5.0 only
// as decoys: the value has to come from the currency table, 1 / 1.95583 = 0.5113, and not from the
// document.
TEST_F(TableHelpersTest, NValDivByTheCompanyCurrency) {
  Open("Divisas", {{"CCODDIV", 'C', 3}, {"LZONAEURO", 'L', 1}, {"NTASACONV", 'N', 12, 6}},
       {{"DEM", true, 1.95583}, {"USD", false, 0}, {"FRF", true, 0}});
  Open("Docs", {{"CCODDIV", 'C', 3}, {"NVALEURO99", 'N', 12, 6}, {"NVALDIV", 'N', 12, 3}},
       {{"DEM", 9.0, 5.0}, {"USD", 0.8, 120.0}, {"FRF", 2.0, 3.0}});
  Open("Old", {{"CCODDIV", 'C', 3}, {"NVALEURO", 'N', 12, 6}}, {{"USD", 0.75}});
  xb::WorkArea& docs = Area("Docs");

  base::CCODDIVEMP("EUR");
  docs.GoTo(1);
  EXPECT_DOUBLE_EQ(NVALDIV("Docs"), xb::Round(1 / 1.95583, 20)) << "euro zone: 1 / the rate";
  docs.GoTo(2);
  EXPECT_DOUBLE_EQ(NVALDIV("Docs"), 0.8) << "outside: NVALEURO99";
  docs.GoTo(3);
  // The rate is a divisor, so a blank one cannot be used; the answer falls back to 1, not to the
  // 2.0 or 3.0 the document holds.
  EXPECT_DOUBLE_EQ(NVALDIV("Docs"), 1) << "a euro-zone rate of 0 gives 1";
  EXPECT_DOUBLE_EQ(NVALDIV("Old"), 0.75) << "a table without NVALEURO99: NVALEURO";
  // The last lookup was for USD, which is record 2, so a search that left the table where it found
  // its row would show 2 here.
  EXPECT_EQ(Area("Divisas").RecNo(), 1u) << "the currency table keeps its place";

  // With a company kept in pesetas the same USD document answers its NVALDIV field, 120, in place
  // of the 0.8 it gave under the euro.
  base::CCODDIVEMP("PTS");
  docs.GoTo(2);
  EXPECT_DOUBLE_EQ(NVALDIV("Docs"), 120);
  // An alias that no area holds gives 0, where a zero rate in an open table gives 1.
  EXPECT_DOUBLE_EQ(NVALDIV("NoAbierta"), 0);
}

// In these cases the first argument picks the price that comes back, 1 net and 2 with VAT, while
// options.price_mode picks which of the two given prices it is worked out from. When both agree,
// the price passes through unchanged.
TEST_F(TableHelpersTest, NPrecioConvertsToTheCompanyPriceMode) {
  Open("Ivas", {{"CTIPOIVA", 'C', 1}, {"NPORCIVA", 'N', 6, 2}}, {{"G", 21.0}, {"R", 10.0}},
       {{"cTipoIva", "cTipoIva"}});
  Open("Articulo", {{"CREF", 'C', 10}, {"CTIPOIVA", 'C', 1}}, {{"A1", "G"}, {"B1", "R"}},
       {{"cRef", "cRef"}});
  // This table has no VAT type of its own. Its B1 must be looked up in Articulo through the cRef
  // tag, and the type found there, R, in Ivas.
  Open("PrecDiv", {{"CREF", 'C', 10}}, {{"B1"}});
  xb::Areas().SelectAlias("Articulo");
  State().options.price_mode = 1;
  EXPECT_DOUBLE_EQ(NPRECIO(1, 10, 12.1), 10) << "same mode: the net price";
  // The company keeps net prices, so the 0 passed as price with VAT is ignored: 10 * 1.21 = 12.1.
  EXPECT_DOUBLE_EQ(NPRECIO(2, 10, 0), 12.1) << "net 10 at 21%";
  State().options.price_mode = 2;
  EXPECT_DOUBLE_EQ(NPRECIO(2, 10, 12.1), 12.1) << "same mode: the price with VAT";
  EXPECT_DOUBLE_EQ(NPRECIO(1, 0, 12.1), 10);
  // 10 / 1.21 = 8.26446281, cut to 8.264463 by the rounding.
  EXPECT_DOUBLE_EQ(NPRECIO(1, 0, 10), 8.264463) << "rounded to 6 decimals";
  xb::Areas().SelectAlias("PrecDiv");
  // 11 / 1.10 = 10. Articulo was last used on A1, taxed at 21%, so taking the rate from there
  // instead of from B1 would give about 9.09.
  EXPECT_DOUBLE_EQ(NPRECIO(1, 0, 11, true), 10) << "the article of the currency price, at 10%";
  EXPECT_EQ(xb::Areas().AliasOf(), "PRECDIV") << "the selected table stays selected";
}

TEST_F(TableHelpersTest, AgentCodesAndProvinces) {
  Open("Agentes", {{"CCODAGE", 'C', 3}}, {{"A01"}, {"A02"}, {"A99"}, {"B01"}},
       {{"cCodAge", "cCodAge"}});
  // The number is where the search starts, not the code wanted: A01 and A02 are taken, so the
  // first free one is A03. A05 is free and comes back as asked.
  EXPECT_EQ(CCODAGE('A', 1), "A03");
  EXPECT_EQ(CCODAGE('A', 5), "A05");
  // A99 is taken and numbers have two digits, so the search moves to B; B01 is taken as well,
  // which leaves B02.
  EXPECT_EQ(CCODAGE('A', 99), "B02") << "after 99 the next letter from 1";
  EXPECT_EQ(CCODAGE('Z', 100), "") << "no letter after Z";

  Open("Provincias", {{"CCODPROV", 'C', 4}, {"CNOMPROV", 'C', 20}},
       {{"0008", "Barcelona"}, {"0046", "VALENCIA  "}, {"0099", "Valencia"}});
  // Names are compared without regard to case or surrounding blanks, on both sides: the argument
  // is padded here, the stored VALENCIA below.
  EXPECT_EQ(CGETPROV(" barcelona "), "0008");
  EXPECT_EQ(CGETPROV("valencia"), "0046") << "the first that matches";
  // A name that is not found gives the fixed code 0028, which is not in this table either, so
  // callers cannot tell a miss from a match by the result.
  EXPECT_EQ(CGETPROV("Teruel"), "0028");
}

// The first argument is the quantity and the second the number of the store, written as "AL" plus
// that number. The reference comes from field AR5 of the old article table.
TEST_F(TableHelpersTest, StocksRowsFromTheOldArticle) {
  Open("Stocks", {{"CCODALM", 'C', 3}, {"CREF", 'C', 10}, {"NSTOCK", 'N', 10, 2}}, {});
  Open("ArtAnt", {{"AR5", 'C', 10}}, {{"REF1"}});
  // A quantity of 0 succeeds without adding a row, so the single AL3 row below comes from the
  // second call; a negative quantity is stored as it is.
  EXPECT_TRUE(STOCKS(0, 1));
  EXPECT_TRUE(STOCKS(-2.5, 3));
  xb::Areas().CloseAll();
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CCODALM"), (std::vector<std::string>{"AL3"}));
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CREF"), (std::vector<std::string>{"REF1"}));
  EXPECT_EQ(Numbers(Dest("Stocks.dbf"), "NSTOCK"), (std::vector<double>{-2.5}));
}

// F1 has both properties, F2 only the second, and F3 names one that Prop does not hold.
TEST_F(TableHelpersTest, FamilyProperties) {
  Open("Familias", {{"CCODFAM", 'C', 4}, {"CCODPROP1", 'C', 5}, {"CCODPROP2", 'C', 5}},
       {{"F1", "TALLA", "COLOR"}, {"F2", "", "COLOR"}, {"F3", "NOHAY", ""}},
       {{"cCodFam", "cCodFam"}});
  Open("Prop",
       {{"CCODPROP", 'C', 5},
        {"CLITPROP", 'C', 10},
        {"LTABLA", 'L', 1},
        {"LDUPLICADO", 'L', 1},
        {"LFECHA", 'L', 1}},
       {{"TALLA", "Talla", true, false, false}, {"COLOR", "Color", false, true, true}},
       {{"cCodProp", "cCodProp"}});
  // One list serves all the calls on purpose: whatever a call fails to reset would show up as a
  // leftover of the family before.
  PropertyList list;
  APROPERTY(list, "F1", "Familias", "Prop");
  EXPECT_EQ(list.literal1, "Talla     ") << "as the field holds it";
  EXPECT_EQ(list.literal2, "Color     ");
  EXPECT_TRUE(list.in_use1 && list.in_use2 && list.table1 && !list.table2);
  EXPECT_FALSE(list.duplicated1);
  EXPECT_TRUE(list.duplicated) << "the second is duplicated";
  EXPECT_EQ(list.code1, "TALLA");
  EXPECT_TRUE(!list.date1 && list.date2);

  APROPERTY(list, "F2", "Familias", "Prop");
  EXPECT_FALSE(list.in_use1);
  // F1 had set this flag to false through TALLA. Finding it true again shows that the call starts
  // from the initial values instead of writing over the old ones.
  EXPECT_TRUE(list.duplicated1) << "a property not in use keeps the initial value";
  EXPECT_TRUE(list.in_use2);

  // NOHAY has no row in Prop, and the property counts as not in use, just like an empty code.
  APROPERTY(list, "F3", "Familias", "Prop");
  EXPECT_EQ(list.literal1, "");
  EXPECT_FALSE(list.in_use1 || list.in_use2);
  // The initial values are not all false: the duplicated flags start as true and the date flags as
  // false.
  INITPROP(list);
  EXPECT_TRUE(list.duplicated && list.duplicated1 && !list.date2);
}

TEST_F(TableHelpersTest, MovementsInPurchaseAndProductionDocuments) {
  const std::vector<xb::DbfFieldSpec> lines = {{"NNUMERO", 'N', 7}, {"CREF", 'C', 10}};
  const std::vector<TagSpec> tags = {{"nNum", "nNumero"}, {"cRef", "cRef"}};
  Open("AlbProL", lines, {{1, "A1"}}, tags);
  Open("FacProL", lines, {{1, "B1"}}, tags);
  Open("CabProd", lines, {{1, "C1"}}, tags);
  // The helper gets a folder, not aliases, and opens the tables itself, so the ones made above are
  // closed first. This also lets the check on the first free area notice a table left open.
  xb::Areas().CloseAll();
  EXPECT_TRUE(LMOVIMENDOCUMENTOS("A1", folders_.destination));
  // C1 is only in CabProd, so the search has to go on past the purchase tables; D1 is in none of
  // the three.
  EXPECT_TRUE(LMOVIMENDOCUMENTOS("C1", folders_.destination));
  EXPECT_FALSE(LMOVIMENDOCUMENTOS("D1", folders_.destination));
  EXPECT_EQ(xb::Areas().FirstFree(), 1) << "each table closed again";
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(TableHelpersTest, PrintFormatUpkeep) {
  // A format is known by the tag key, two characters of type followed by three of code: "13" and
  // "TKC" make "13TKC".
  Open("WCabDoc", {{"CTIPO", 'C', 2}, {"CCODIGO", 'C', 3}}, {{"13", "TKC"}},
       {{"wCabDoc", "cTipo + cCodigo"}});
  OriginProfile profile;
  profile.lDesde2006 = false;
  EXPECT_FALSE(ACTUALIZARESTEFORMATO("13TKC", "WCabDoc", profile)) << "already held";
  // The answer is true only when the table lacks the format, the format is one of those new in
  // 2006 and the origin is older than that; each of the other calls breaks one of these
  // conditions.
  EXPECT_TRUE(ACTUALIZARESTEFORMATO("14VLC", "WCabDoc", profile));
  EXPECT_FALSE(ACTUALIZARESTEFORMATO("12ABC", "WCabDoc", profile)) << "not a format new in 2006";
  profile.lDesde2006 = true;
  EXPECT_FALSE(ACTUALIZARESTEFORMATO("14VLC", "WCabDoc", profile));

  const std::vector<xb::DbfFieldSpec> items = {{"NCLAVE", 'N', 4},      {"CFICHERO", 'C', 10},
                                               {"CCAMPO", 'C', 10},     {"CMASCARA", 'C', 6},
                                               {"CCONDICION", 'C', 10}, {"LCUERPO", 'L', 1}};
  // The template has one row per key. Key 1 is a body row (LCUERPO true) and 1002 is not, which is
  // what separates the two ACTDOCUMEN2012 calls below.
  Open("WItemDoc", items,
       {{1, "Lineas", "cRef", "@!", "lImprime", true},
        {1002, "Cab", "nTotal", "999", "lVer", false}},
       {{"wItemDoc", "nClave"}});
  Open("WLinDoc", items,
       {{1002, "x", "y", "z", "c1"},
        {5, "x", "y", "z", "c5"},
        {1002, "p", "q", "r", "c2"},
        {1, "l", "m", "n", "c3"},
        {1, "l", "m", "n", "c4"}},
       {{"nClave", "nClave"}});
  // Every row of the key takes the template's values, not just the first: records 1 and 3 both
  // change from their own texts to "Cab", "999" and "lVer".
  ACTDOCUMEN(1002, "WLinDoc", "WItemDoc");
  ACTDOCUMEN(5, "WLinDoc", "WItemDoc");  // the template lacks the key: nothing changes
  // The template row of 1002 is not a body row, so this call leaves its rows as ACTDOCUMEN made
  // them.
  ACTDOCUMEN2012(1002, "WLinDoc", "WItemDoc");
  // Record 4, the first with key 1, gets key 999, condition lAgrupa and an empty CCAMPO, and keeps
  // its file and mask. Record 5 has the same key and stays whole.
  ACTDOCUMEN2012(1, "WLinDoc", "WItemDoc");
  xb::Areas().CloseAll();
  // The lists follow the record order of WLinDoc, not the order of its tag.
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CFICHERO"),
            (std::vector<std::string>{"Cab", "x", "Cab", "l", "l"}));
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CMASCARA"),
            (std::vector<std::string>{"999", "z", "999", "n", "n"}));
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CCONDICION"),
            (std::vector<std::string>{"lVer", "c5", "lVer", "lAgrupa", "c4"}));
  EXPECT_EQ(Numbers(Dest("WLinDoc.dbf"), "NCLAVE"), (std::vector<double>{1002, 5, 1002, 999, 1}))
      << "only the first body row of key 1 becomes the grouping row";
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CCAMPO")[3], "");
}

}  // namespace
}  // namespace migration
