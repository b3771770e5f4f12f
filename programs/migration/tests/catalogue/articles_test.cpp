// Articles and stocks on the builder's origins: the previous generation's article with its six
// stock columns, level 7 by position (a point-of-sale origin's prices, barcode and sizes), the
// stock walk of origins before 2006 with its history rows, a versioned origin by name; the prices,
// barcodes, supplier prices and accounts every article gets.
#include <gtest/gtest.h>

#include <algorithm>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Runs ConvertArticles on origins of several generations and compares the articles, stocks,
// barcodes, supplier prices and history it writes with fixed values or with the origin's own
// columns. From places the tables listed here, a test may then edit origin or destination rows,
// and Run converts and checks that nothing was skipped or left open. Convert joins these steps for
// the tests that need no edits in between. The profile and options in State() choose the
// conversion path, so they are set before the step runs.
const std::vector<std::string> kArticleTables = {"Articulo", "Stocks",   "CodBarP", "PrecProv",
                                                 "Ivas",     "Familias", "HistMovi"};

class ArticlesTest : public MasterTest {
 protected:
  // Type R at 10 % is the one VAT rate this helper gives the company, so an article of another
  // type is priced at rate 0. Tests that call From and Run themselves do not get this row.
  void Convert(const install_builder::Description& origin) {
    From(origin, kArticleTables);
    AddRow(Dest("Ivas.dbf"), {{"CTIPOIVA", xb::Value("R")}, {"NPORCIVA", xb::Value(10)}});
    Run();
  }
  // Must follow the last edit of the tables, since the step reads them here. A failed assertion
  // ends Run but not the test that called it.
  void Run() {
    ASSERT_TRUE(ConvertArticles(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
  // Looks the article up in the destination, so the reference must be given as converted, in upper
  // case.
  xb::Value Of(const char* reference, const char* field) {
    return ValueWhere(Dest("Articulo.dbf"), "CREF", reference, field);
  }
  // Character fields are padded with spaces to their width; the trim lets a test compare with the
  // bare text.
  std::string TextOf(const char* reference, const char* field) {
    return xb::RTrim(Of(reference, field).TextOr());
  }
  // Does the placing, the edits, the run and the checks itself, so it is called instead of
  // Convert. The flag `versioned` sets lConVersion and lDesde2005 together, and the expected
  // results are the same with and without them.
  void ExpectStockWalkHistory(const char* origin, bool versioned);
};

TEST_F(ArticlesTest, PreviousGenerationArticlesWithTheirStockColumns) {
  Convert(Named("ORG-L5", true));
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CREF"),
            (std::vector<std::string>{"ACE001", "VIN001", "PAN001"}))
      << "references upper-cased";
  EXPECT_EQ(TextOf("ACE001", "CDETALLE"), "Aceite de oliva 1 l");
  EXPECT_EQ(TextOf("ACE001", "CREFPROV"), "ACE001");
  // In table order ACE001 is of type R, VIN001 of type G and PAN001 of type S. The price checks
  // below rely on this: R has a rate in the company's table and G has none.
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CTIPOIVA"), (std::vector<std::string>{"R", "G", "S"}));
  EXPECT_EQ(TextOf("ACE001", "CCODFAM"), "ALIM");
  EXPECT_EQ(TextOf("ACE001", "CGRPCONTA"), "7000000");
  EXPECT_EQ(Of("ACE001", "NPZOREP").NumberOr(-1), 2.9);
  EXPECT_EQ(Of("ACE001", "NCOSTEPROM").NumberOr(-1), 2.75);
  EXPECT_EQ(Of("ACE001", "NPVP").NumberOr(-1), 4.95);
  EXPECT_EQ(Of("ACE001", "NPREMAYOR").NumberOr(-1), 4.95);
  // The prices with VAT in the company's mode (net prices), at the rate of the VAT type.
  EXPECT_NEAR(Of("ACE001", "NPCONIVA").NumberOr(-1), 5.45, 1e-9)
      << "4.95 + 10 %, to the field's decimals";
  EXPECT_NEAR(Of("VIN001", "NPCONIVA").NumberOr(-1), 7.5, 1e-9)
      << "a VAT type the company lacks: rate 0";
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NETIQUETAS"), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NTIPOCODE"), (std::vector<double>{1, 1, 1}))
      << "older than 2003";
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CENTALM"), (std::vector<std::string>{"N", "N", "N"}));
  EXPECT_EQ(TextOf("VIN001", "CDES_TAC"), "Vino tinto crianza");
  // The source text has 12 characters, seven digits and five spaces. Its last nine drop the
  // leading "600" and leave "0000" with the five spaces, which TextOf trims.
  EXPECT_EQ(TextOf("ACE001", "CGRPCONTAC"), "0000") << "the last 9 characters of \"6000000     \"";
  // One stock row per warehouse column that is not 0, under the article's reference.
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CREF"),
            (std::vector<std::string>{"ACE001", "ACE001", "ACE001", "VIN001"}));
  // Read together with the quantities below: ACE001 has 100 in AL1, 20 in AL2 and -2 in AL5, and
  // VIN001 has 48 in AL1. A negative stock is kept, and PAN001 has no row because its columns are
  // all 0.
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CCODALM"),
            (std::vector<std::string>{"AL1", "AL2", "AL5", "AL1"}));
  EXPECT_EQ(Numbers(Dest("Stocks.dbf"), "NSTOCK"), (std::vector<double>{100, 20, -2, 48}));
  EXPECT_EQ(Count(Dest("CodBarP.dbf")), 0) << "no barcodes";
  EXPECT_EQ(Count(Dest("PrecProv.dbf")), 0) << "no suppliers";
  EXPECT_EQ(Count(Dest("HistMovi.dbf")), 0) << "no history for the previous generation";
}

TEST_F(ArticlesTest, LevelSevenByPositionWithBarcodesAndSupplierPrices) {
  Convert(Named("ORG-L7", true));
  const std::vector<std::string> references = Texts(Orig("Articulo.dbf"), "CREF");
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CREF"), references);
  EXPECT_EQ(TextOf("ACE001", "CDETALLE"), "Aceite de oliva virgen extra 1 l");
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CREFPROV"), references);
  // NPREMAYOR is filled with the article's NPVP, as for the previous generation, where both are
  // 4.95.
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NPREMAYOR"), Numbers(Dest("Articulo.dbf"), "NPVP"));
  // The expected kinds are the origin's, each raised by one. The shift belongs to origins before
  // 2003: the last test sets lDesde2003 and expects the column unchanged.
  std::vector<double> kinds = Numbers(Orig("Articulo.dbf"), "NTIPOCODE");
  for (double& kind : kinds) ++kind;
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NTIPOCODE"), kinds) << "older than 2003: one more";
  // Each article with a barcode gives a barcode row, each with a supplier a supplier price.
  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CREF"), references);
  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CCODEBAR"), Texts(Orig("Articulo.dbf"), "CCODEBAR"));
  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CREF"), references);
  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CCODPRO"),
            std::vector<std::string>(references.size(), "000001"));
  EXPECT_EQ(Flags(Dest("PrecProv.dbf"), "LHABITUAL"), std::vector<bool>(references.size(), true));
  EXPECT_EQ(Numbers(Dest("PrecProv.dbf"), "NPZOREP"), Numbers(Orig("Articulo.dbf"), "NPZOREP"));
  // Stocks walked in reference order; every article moved in the supplier documents: no history.
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CREF"),
            (std::vector<std::string>{"ACE001", "ACE001", "PAN001", "PAN001", "VIN001", "VIN001"}));
  // Each of the three articles has 120 and then -3, so the walk keeps an article's stocks together
  // and does not drop negative ones.
  EXPECT_EQ(Numbers(Dest("Stocks.dbf"), "NSTOCK"),
            (std::vector<double>{120, -3, 120, -3, 120, -3}));
  EXPECT_EQ(Count(Dest("HistMovi.dbf")), 0);
  // In cFamTacR the quantity is subtracted from a large constant so that an ascending index lists
  // the largest first: 20 leaves a smaller number than 5 and sorts before it. Str gives the
  // results one width, without which they would not sort as numbers. IIf turns the logical field
  // into text so that it can be joined to the rest of the key.
  ExpectTags(Dest("Articulo.dbf"),
             {{"cRef", "Upper( cRef )"},
              {"cDetalle", "Upper( cDetalle )"},
              {"cFamRef", "cCodFam + cRef"},
              {"cFamDet", "cCodFam + Upper( cDetalle)"},
              {"cFamTacR",
               "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + Str( 9999999999.999999 - nCant_Tac, "
               "17, 6 ) + cRef"},
              {"cFamDesT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cDes_Tac"},
              {"cFamRefT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cRef"},
              {"cCodeBar", "cCodeBar"},
              {"cEntAlm", "Upper( cEntAlm ) + DToS( dEntAlm ) + Upper( cRef )"},
              {"cEntAlm2", "Upper( cEntAlm )+ DToS( dEntAlm ) + Upper( cCodFam )"},
              {"cFamilia", "Upper( cCodFam )"}});
  // The four tags hold the same four fields in different orders, because an index can be searched
  // only by the leading part of its key: cStocks by warehouse, the others by article. cRefP2Al
  // puts the second property before the first.
  ExpectTags(Dest("Stocks.dbf"), {{"cStocks", "cCodAlm + cRef + cProp1 + cProp2"},
                                  {"cRefAlm", "cRef + cCodAlm + cProp1 + cProp2"},
                                  {"cRefPAlm", "cRef + cProp1 + cProp2 + cCodAlm"},
                                  {"cRefP2Al", "cRef + cProp2 + cProp1 + cCodAlm"}});
}

TEST_F(ArticlesTest, PointOfSaleArticlesTakeTheirTillPricesAndSizes) {
  // With sizes on, the run is expected to mark the article that has them and to name the property
  // in its family, which the checks on LPRECPROP1 and CCODPROP1 read back.
  State().options.sizes = true;
  From(Named("ORG-L7TPV", true), kArticleTables);
  // The family rows must exist before the run, because the size property is read back from the row
  // of the article's family. The VAT table gets no row here, which is why the price with VAT below
  // stays at 10.78.
  AddRow(Dest("Familias.dbf"), {{"CCODFAM", xb::Value("ROPA")}});
  AddRow(Dest("Familias.dbf"), {{"CCODFAM", xb::Value("ALIM")}});
  Run();
  EXPECT_EQ(TextOf("CAM001", "CDETALLE"), "Camiseta algodón") << "read past the till's extra field";
  EXPECT_EQ(Of("CAM001", "NPVP").NumberOr(-1), 10.78);
  EXPECT_EQ(Of("CAM001", "NPREMAYOR").NumberOr(-1), 8.62);
  EXPECT_EQ(Of("CAM001", "NPCONIVA").NumberOr(-1), 10.78)
      << "recomputed in the company's mode (no VAT rates)";
  EXPECT_EQ(TextOf("CAM001", "CCODEBAR"), "8412345000017");
  EXPECT_TRUE(Of("CAM001", "LPRECPROP1").AsLogical());
  // ACE001 has no sizes in this origin and serves as the contrast: the mark is set by article, not
  // for the whole table.
  EXPECT_FALSE(Of("ACE001", "LPRECPROP1").AsLogical());
  const std::string family = TextOf("CAM001", "CCODFAM");
  EXPECT_EQ(xb::RTrim(ValueWhere(Dest("Familias.dbf"), "CCODFAM", family, "CCODPROP1").TextOr()),
            "TALLA");
  EXPECT_EQ(Count(Dest("CodBarP.dbf")), 0) << "the till's size barcodes come with the prices";
}

// Origins of level 7 or later before 2006: an article that never moved in purchases or production
// gets an exit and a valued entry for each stock, timed a second apart from the run's start.
void ArticlesTest::ExpectStockWalkHistory(const char* origin, bool versioned) {
  State().profile.lConVersion = versioned;
  State().profile.lDesde2005 = versioned;
  From(Named(origin), kArticleTables);
  OwnOrigin({"Articulo", "Stocks", "AlbProL", "FacProL", "CabProd", "Claves"});
  // SAL001 is added to Articulo and Stocks but not to AlbProL, FacProL or CabProd, so it counts as
  // an article that never moved. Its average cost of 0.4 is the value expected later in the
  // history entry.
  AddRow(Orig("Articulo.dbf"), {{"CREF", xb::Value("SAL001")},
                                {"CDETALLE", xb::Value("Sal marina")},
                                {"NCOSTEPROM", xb::Value(0.4)}});
  AddRow(Orig("Stocks.dbf"),
         {{"CCODALM", xb::Value("AL1")}, {"CREF", xb::Value("SAL001")}, {"NSTOCK", xb::Value(10)}});
  // A second stock of the same article with quantity 0: it must be copied like the others yet
  // leave no history.
  AddRow(Orig("Stocks.dbf"),
         {{"CCODALM", xb::Value("AL2")}, {"CREF", xb::Value("SAL001")}, {"NSTOCK", xb::Value(0)}});
  Run();
  const std::vector<std::string> references = Texts(Dest("Stocks.dbf"), "CREF");
  // The count takes in both SAL001 rows, so the stock of 0 does reach the destination.
  EXPECT_EQ(references.size(), Texts(Orig("Stocks.dbf"), "CREF").size());
  EXPECT_TRUE(std::is_sorted(references.begin(), references.end())) << "walked in reference order";
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CPRODUCTO"),
            (std::vector<std::string>{"SAL001", "SAL001"}))
      << "the stock of 0 and the moved articles give none";
  // The exit comes first and the entry second. The exit takes out 10 at cost 0 and is not valued;
  // the entry puts back the same 10 at 0.4 and is. The quantity ends where it was, and the stock
  // now has a value of 4.
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CTIPO"), (std::vector<std::string>{"S", "E"}));
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CALMACEN"), (std::vector<std::string>{"AL1", "AL1"}));
  EXPECT_EQ(Numbers(Dest("HistMovi.dbf"), "NCANTIDAD"), (std::vector<double>{10, 10}));
  EXPECT_EQ(Numbers(Dest("HistMovi.dbf"), "NCOSTE"), (std::vector<double>{0, 0.4}));
  EXPECT_EQ(Flags(Dest("HistMovi.dbf"), "LVALORADA"), (std::vector<bool>{false, true}));
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CMOTIVO"), (std::vector<std::string>{"R", "R"}));
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CUSUARIO"), (std::vector<std::string>{"00", "00"}));
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CNOMUSU"),
            (std::vector<std::string>{"Supervisor", "Supervisor"}));
  EXPECT_EQ(Texts(Dest("HistMovi.dbf"), "CCAUSA"),
            std::vector<std::string>(2, "Ajuste valor coste promedio (proceso actualización)"));
  // The times depend on when the run started, so only their length and the fact that they differ
  // can be checked.
  const std::vector<std::string> times = Texts(Dest("HistMovi.dbf"), "CHORA");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].size(), 8u);
  EXPECT_NE(times[0], times[1]) << "a second apart";
}

TEST_F(ArticlesTest, LevelSevenStockWalkAddsTheHistoryOfUnmovedArticles) {
  ExpectStockWalkHistory("ORG-L7", false);
}

// The helper sets lDesde2005 but not lDesde2006, so this versioned origin still goes through the
// stock walk. The last test sets lDesde2006 and expects no history.
TEST_F(ArticlesTest, VersionedOrigin2005CopiesStocksByPositionWithTheirHistory) {
  ExpectStockWalkHistory("ORG-2005B", true);
}

// An advance article's sales accounts come from the origin's parameters and its accounting
// group; an account it already has stays.
TEST_F(ArticlesTest, AdvanceArticlesTakeTheirSalesAccountsFromTheGroup) {
  From(Named("ORG-L7"), kArticleTables);
  OwnOrigin({"Articulo", "Stocks", "Claves"});
  {
    xb::AreaGuard keep;
    xb::WorkArea& claves = xb::Areas().Area(xb::Areas().FirstFree());
    // Claves is opened for exclusive use to be edited and is closed before Run, which converts
    // with this table and expects the first work area to be free at the end.
    ASSERT_TRUE(claves.Use(Orig("Claves.dbf"), {.alias = "CLAVESP", .shared = false}));
    claves.GoTop();
    // CVENCLI is the stem of CSCTAVTAS and CABONOS that of CSCTAVABON. The article's CGRPCONTA is
    // joined to each: 705 and 01 give 70501, 708 and 01 give 70801.
    ASSERT_TRUE(claves.FieldPut(claves.FieldPos("CVENCLI"), xb::Value("705")));
    ASSERT_TRUE(claves.FieldPut(claves.FieldPos("CABONOS"), xb::Value("708")));
    ASSERT_TRUE(claves.Close());
  }
  AddRow(Orig("Articulo.dbf"), {{"CREF", xb::Value("ANT001")},
                                {"CDETALLE", xb::Value("Anticipo")},
                                {"LANTICIPO", xb::Value(true)},
                                {"CGRPCONTA", xb::Value("01")}});
  // One account is filled in and the other blank, which shows that the two are decided separately:
  // CSCTAVTAS becomes 70502 while 7090000 stays.
  AddRow(Orig("Articulo.dbf"), {{"CREF", xb::Value("ANT002")},
                                {"LANTICIPO", xb::Value(true)},
                                {"CGRPCONTA", xb::Value("02")},
                                {"CSCTAVABON", xb::Value("7090000")}});
  // Without LANTICIPO the article must keep its group and get no account.
  AddRow(Orig("Articulo.dbf"), {{"CREF", xb::Value("NOR001")}, {"CGRPCONTA", xb::Value("03")}});
  Run();
  EXPECT_EQ(TextOf("ANT001", "CSCTAVTAS"), "70501");
  EXPECT_EQ(TextOf("ANT001", "CSCTAVABON"), "70801");
  EXPECT_EQ(TextOf("ANT001", "CGRPCONTA"), "") << "the group is cleared";
  EXPECT_EQ(TextOf("ANT001", "CDES_TAC"), "Anticipo");
  EXPECT_EQ(TextOf("ANT002", "CSCTAVTAS"), "70502");
  EXPECT_EQ(TextOf("ANT002", "CSCTAVABON"), "7090000") << "kept";
  EXPECT_EQ(TextOf("NOR001", "CGRPCONTA"), "03") << "not an advance";
  EXPECT_EQ(TextOf("NOR001", "CSCTAVTAS"), "");
}

TEST_F(ArticlesTest, VersionedOriginFrom2006AppendsArticlesAndStocksByName) {
  OriginProfile& profile = State().profile;
  // These flags describe an origin whose rows can be appended by field name. They are set before
  // Convert, which runs the step at once.
  profile.lConVersion = profile.lConConfig = profile.lConConfTac = profile.lConGrpComp = true;
  profile.lDesde2003 = profile.lDesde2005 = profile.lDesde2006 = true;
  Convert(Named("ORG-2012"));
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CREF"), Texts(Orig("Articulo.dbf"), "CREF"));
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NPVP"), Numbers(Orig("Articulo.dbf"), "NPVP"))
      << "prices kept";
  EXPECT_EQ(Numbers(Dest("Articulo.dbf"), "NTIPOCODE"), Numbers(Orig("Articulo.dbf"), "NTIPOCODE"));
  // Compared row by row in the origin's own order, whereas the stock walk of older origins writes
  // its rows sorted by reference.
  EXPECT_EQ(Texts(Dest("Stocks.dbf"), "CREF"), Texts(Orig("Stocks.dbf"), "CREF"));
  EXPECT_EQ(Numbers(Dest("Stocks.dbf"), "NSTOCK"), Numbers(Orig("Stocks.dbf"), "NSTOCK"));
  EXPECT_EQ(Count(Dest("HistMovi.dbf")), 0);
}

}  // namespace
}  // namespace migration
