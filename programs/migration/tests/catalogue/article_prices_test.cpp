// Prices by currency and supplier and barcodes by property: a point-of-sale origin's from its
// size series, a Windows origin's by name.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/codepage.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Runs ConvertArticlePrices and checks the three tables it fills: PrecDiv, PrecProv and CodBarP.
// Each test places an origin with From, and those that need particular rows add them before the
// step runs. The profile flags in State() choose the path: without them the rows come from the
// size series, with lConVersion they are appended by name, and lConConfig then decides whether the
// currency prices are kept or worked out again.
class ArticlePricesTest : public MasterTest {};

TEST_F(ArticlePricesTest, PointOfSaleSizesGiveOneRowPerSize) {
  From(Named("ORG-L7TPV", true), {"PrecDiv", "PrecProv", "CodBarP"});
  // Comes after From and before the first AddRow, because the rows below are written into origin
  // tables named in this list.
  OwnOrigin({"Tallas", "PrecSer", "CodBarT", "Articulo", "Proveedo"});
  // A second series whose sizes no price uses, and an article with a supplier.
  AddRow(Orig("Tallas.dbf"), {{"CSERIET", xb::Value("CAL")}, {"CTALLA", xb::Value("42")}});
  // The description is stored in OEM, as this origin keeps its texts; the checks below expect it
  // in ANSI.
  AddRow(Orig("Articulo.dbf"), {{"CREF", xb::Value("CAM001")},
                                {"CCODPRO", xb::Value("000002")},
                                {"CCODDIV", xb::Value("EUR")},
                                {"CDETALLE", xb::Value(xb::AnsiToOem("Camiseta algodón"))}});
  ASSERT_TRUE(ConvertArticlePrices(Context()));
  EXPECT_TRUE(SkippedSteps().empty());

  // The sizes keep the order of their series, S, M, L, which is not alphabetical. Size 42 of the
  // CAL series added above gives no row.
  EXPECT_EQ(Texts(Dest("PrecDiv.dbf"), "CPROP1"), (std::vector<std::string>{"S", "M", "L"}));
  EXPECT_EQ(Texts(Dest("PrecDiv.dbf"), "CREF"), std::vector<std::string>(3, "CAM001"));
  // Currency prices are written in PTS, while the supplier prices below carry the EUR of the
  // article row added above.
  EXPECT_EQ(Texts(Dest("PrecDiv.dbf"), "CCODDIV"), std::vector<std::string>(3, "PTS"));
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPVP"), std::vector<double>(3, 12.5));
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPREMAYOR"), std::vector<double>(3, 10));
  // The prices with VAT equal the plain ones, 12.5 and 10, so no rate is added on this path.
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPCONIVA"), std::vector<double>(3, 12.5));
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPMCONIVA"), std::vector<double>(3, 10));

  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CPROP1"), (std::vector<std::string>{"S", "M", "L"}))
      << "only the article with a supplier";
  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CCODPRO"), std::vector<std::string>(3, "000002"));
  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CCODDIV"), std::vector<std::string>(3, "EUR"));
  EXPECT_EQ(Texts(Dest("PrecProv.dbf"), "CDETALLE"),
            std::vector<std::string>(3, "Camiseta algodón"));
  EXPECT_EQ(Numbers(Dest("PrecProv.dbf"), "NCOSTEDIV"), std::vector<double>(3, 6));
  EXPECT_EQ(Numbers(Dest("PrecProv.dbf"), "NPZOREP"), std::vector<double>(3, 6.5));

  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CCODEBAR"), (std::vector<std::string>{"8412345000017"}));
  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CPROP1"), (std::vector<std::string>{"M"}));
  // The description is the article's text, a space and the size: "Camiseta algodón" and "M".
  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CDETALLE"),
            (std::vector<std::string>{"Camiseta algodón M"}));
}

TEST_F(ArticlePricesTest, TagsHaveTheirExactKeysAndUniqueFlags) {
  From(Named("ORG-L7TPV"), {"PrecDiv", "PrecProv", "CodBarP"});
  ASSERT_TRUE(ConvertArticlePrices(Context()));
  // The last two tags repeat the keys of cCodRef and cCodDet but are unique, so they hold one
  // entry per key. Three sizes of one article from one supplier share the key of supplier and
  // reference: they have three entries in cCodRef and one in cCdRfUnq.
  ExpectTags(Dest("PrecProv.dbf"),
             {{"cRefPrec", "Upper( cRef ) + cCodPro + cCodDiv + cProp1 + cProp2"},
              {"cCodRef", "cCodPro + Upper( cRef ) "},
              {"cCodDet", "cCodPro + Upper( cDetalle )"},
              {"cCdRfUnq", "cCodPro + Upper( cRef ) ", "", true},
              {"cCdDtUnq", "cCodPro + Upper( cDetalle )", "", true}});
  ExpectTags(Dest("PrecDiv.dbf"), {{"cRefDiv", "Upper( cRef ) + cCodDiv + cProp1 + cProp2"}});
  ExpectTags(Dest("CodBarP.dbf"), {{"cRefPro", "cRef + cProp1 + cProp2"}, {"cCodBar", "cCodeBar"}});
}

TEST_F(ArticlePricesTest, WindowsOriginAppendsByName) {
  // Both flags are needed here: lConVersion for the append by name and lConConfig for keeping the
  // origin's prices. The last test leaves lConConfig unset and gets the recomputation.
  State().profile.lConVersion = State().profile.lConConfig = true;
  From(Named("ORG-2012"), {"PrecDiv", "PrecProv", "CodBarP"});
  OwnOrigin({"PrecDiv", "PrecProv", "CodBarP"});
  AddRow(Orig("PrecDiv.dbf"),
         {{"CREF", xb::Value("ACE001")}, {"CCODDIV", xb::Value("USD")}, {"NPVP", xb::Value(5.5)}});
  AddRow(Orig("PrecProv.dbf"), {{"CREF", xb::Value("ACE001")}, {"CCODPRO", xb::Value("000001")}});
  AddRow(Orig("CodBarP.dbf"),
         {{"CREF", xb::Value("ACE001")}, {"CCODEBAR", xb::Value("8410000000001")}});
  ASSERT_TRUE(ConvertArticlePrices(Context()));
  for (const char* table : {"PrecDiv.dbf", "PrecProv.dbf", "CodBarP.dbf"}) {
    EXPECT_EQ(Texts(Dest(table), "CREF"), (std::vector<std::string>{"ACE001"})) << table;
  }
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPVP"), (std::vector<double>{5.5}))
      << "with a configuration table the prices stay";
}

TEST_F(ArticlePricesTest, TheArticlesOwnBarcodesStayWhenTheOriginsAreAppended) {
  State().profile.lConVersion = State().profile.lConConfig = true;
  From(Named("ORG-2012"), {"PrecDiv", "PrecProv", "CodBarP"});
  OwnOrigin({"CodBarP"});
  // The row the articles step wrote for an article's own barcode.
  AddRow(Dest("CodBarP.dbf"),
         {{"CREF", xb::Value("ACE002")}, {"CCODEBAR", xb::Value("8410000000002")}});
  AddRow(Orig("CodBarP.dbf"),
         {{"CREF", xb::Value("ACE001")}, {"CCODEBAR", xb::Value("8410000000001")}});
  ASSERT_TRUE(ConvertArticlePrices(Context()));
  // The row already in the destination comes first and the origin's follows. A step that emptied
  // the table before appending would lose 8410000000002.
  EXPECT_EQ(Texts(Dest("CodBarP.dbf"), "CCODEBAR"),
            (std::vector<std::string>{"8410000000002", "8410000000001"}));
}

TEST_F(ArticlePricesTest, WithoutConfigurationTheCurrencyPricesAreRecomputed) {
  State().profile.lConVersion = true;
  From(Named("ORG-2012"), {"PrecDiv", "PrecProv", "CodBarP"});
  // The company's articles and VAT types as the earlier steps leave them.
  for (const char* table : {"Articulo", "Ivas"}) {
    // A table's index and memo files must travel with its .dbf. Not every table has all three, so
    // those that do not exist are passed over.
    for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
      const std::string file = std::string(table) + extension;
      if (xb::FileExists(Orig(file))) {
        ASSERT_TRUE(xb::CopyFileTo(Orig(file), Dest(file)).ok()) << file;
      }
    }
  }
  OwnOrigin({"PrecDiv"});
  AddRow(Orig("PrecDiv.dbf"), {{"CREF", xb::Value("ACE001")},
                               {"CCODDIV", xb::Value("USD")},
                               {"NPVP", xb::Value(10)},
                               {"NPREMAYOR", xb::Value(8)}});
  // The rate is looked up through the article's VAT type in the copied tables instead of being
  // written as a number, so the expected prices follow the origin's data.
  const std::string vat =
      xb::RTrim(ValueWhere(Dest("Articulo.dbf"), "CREF", "ACE001", "CTIPOIVA").TextOr());
  const double rate = ValueWhere(Dest("Ivas.dbf"), "CTIPOIVA", vat, "NPORCIVA").NumberOr(-1);
  // A type that is not found gives -1 and stops the test here. A rate of 0 would make the prices
  // with and without VAT equal, and the checks below would prove nothing.
  ASSERT_GT(rate, 0);
  ASSERT_TRUE(ConvertArticlePrices(Context()));
  EXPECT_EQ(Numbers(Dest("PrecDiv.dbf"), "NPVP"), (std::vector<double>{10}))
      << "the company enters net prices";
  // The origin row leaves both prices with VAT out, so they can come only from the net ones:
  // NPCONIVA from NPVP and NPMCONIVA from NPREMAYOR. At a rate of 16, for example, 10 gives 11.6
  // and 8 gives 9.28.
  EXPECT_NEAR(Numbers(Dest("PrecDiv.dbf"), "NPCONIVA").at(0), 10 * (1 + rate / 100), 1e-6);
  EXPECT_NEAR(Numbers(Dest("PrecDiv.dbf"), "NPMCONIVA").at(0), 8 * (1 + rate / 100), 1e-6);
}

}  // namespace
}  // namespace migration
