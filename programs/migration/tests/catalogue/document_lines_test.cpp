// Document lines that take their detail, VAT rate and barcode from the company's articles: the
// previous generation's order lines and the barcodes of an origin without MtrCa, on a destination
// whose articles, VAT kinds and barcodes a test writes.
#include <gtest/gtest.h>

#include "master_test.h"
#include <map>

#include "migration/documents.h"
#include "migration/index_data.h"
#include "migration/migration_state.h"

namespace migration {
namespace {

using testing::MasterTest;

// Checks how document lines are completed from the company's master tables, and how the rectified
// invoice is carried between invoices and link tables. WithArticles prepares the origin, writes
// articles, VAT kinds and barcodes to the destination and indexes them; the test then converts the
// supplier and customer documents and reads the lines back. The master rows must be written and
// indexed before the conversion, because the lines look their articles up there. The rectification
// test prepares its own tables instead.
class DocumentLinesTest : public MasterTest {
 protected:
  void WithArticles(const install_builder::Description& origin) {
    From(origin, {"PedProT",  "PedProL",  "PedProC",  "AlbProT",  "AlbProL", "AlbProC",  "FacProT",
                  "FacProL",  "FacProC",  "PreCliT",  "PreCliL",  "PreCliC", "PreCliD",  "PedCliT",
                  "IPedCliT", "PedCliL",  "IPedCliL", "IPedCliC", "PedCliC", "AlbCliT",  "AlbCliC",
                  "AlbCliL",  "FacCliT",  "FacCliC",  "FacCliL",  "FacCliD", "Articulo", "Ivas",
                  "CodBarP",  "Clientes", "Proveedo", "Divisas"});
    // The two articles cover a lookup that succeeds and one that does not. VIN001 has VAT kind G,
    // which Ivas holds at 16, and a barcode; ACE001 has kind X, which is not added to Ivas here,
    // and gets no barcode row.
    AddRow(Dest("Articulo.dbf"), {{"CREF", xb::Value("VIN001")},
                                  {"CDETALLE", xb::Value("Vino tinto crianza")},
                                  {"CTIPOIVA", xb::Value("G")}});
    AddRow(Dest("Articulo.dbf"), {{"CREF", xb::Value("ACE001")},
                                  {"CDETALLE", xb::Value("Aceite de oliva 1 l")},
                                  {"CTIPOIVA", xb::Value("X")}});
    AddRow(Dest("Ivas.dbf"), {{"CTIPOIVA", xb::Value("G")}, {"NPORCIVA", xb::Value(16)}});
    AddRow(Dest("CodBarP.dbf"),
           {{"CREF", xb::Value("VIN001")}, {"CCODEBAR", xb::Value("8412345678903")}});
    // Indexing comes last, so that the tags are built over the rows just added.
    for (const char* table : {"Articulo", "Ivas", "CodBarP"}) Reindex(table);
  }
  // The tags of the master tables the lines seek in, as the master-file conversion makes them.
  void Reindex(const std::string& table) {
    // A table name that is not in this map makes at() throw, so a new master table needs an entry
    // here as well as in the loop above.
    static const std::map<std::string, std::vector<TagSpec>> tags = {
        {"Articulo", {{"cRef", "Upper( cRef )"}}},
        {"Ivas", {{"cTipoIva", "cTipoIva"}}},
        {"CodBarP", {{"cRefPro", "cRef + cProp1 + cProp2"}}}};
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(Dest(table + ".dbf"), {.alias = "TAGGING", .shared = false}));
    // CreateTags is given the current area, so the new area is selected for it and the earlier
    // selection put back before the table is closed. The tests that follow rely on no area being
    // left in use.
    const int kept = xb::Areas().Select(area.number());
    EXPECT_TRUE(CreateTags(xb::Areas().Current(), tags.at(table)));
    xb::Areas().Select(kept);
    area.Close();
  }
};

TEST_F(DocumentLinesTest, PreviousGenerationLinesTakeTheirArticlesDetailAndRate) {
  WithArticles(Named("ORG-L5"));
  EXPECT_TRUE(ConvertSupplierDocuments(Context()));
  EXPECT_TRUE(ConvertCustomerDocuments(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  EXPECT_EQ(Texts(Dest("PedProL.dbf"), "CDETALLE"),
            (std::vector<std::string>{"Aceite de oliva 1 l", "Vino tinto crianza"}));
  EXPECT_EQ(Texts(Dest("PedCliL.dbf"), "CDETALLE"),
            (std::vector<std::string>{"Vino tinto crianza"}));
  // The rate takes two lookups: the line's VIN001 leads to the article's kind G, and G leads to 16
  // in Ivas.
  EXPECT_EQ(Numbers(Dest("PedCliL.dbf"), "NIVA"), (std::vector<double>{16}))
      << "the rate of the article's kind";
  EXPECT_EQ(Texts(Dest("AlbProL.dbf"), "CDETALLE"),
            (std::vector<std::string>{"Aceite de oliva 1 l"}));
  // Without MtrCa every line gets the article's barcode, or blanks.
  EXPECT_EQ(Texts(Dest("PedCliL.dbf"), "CCODBAR"), (std::vector<std::string>{"8412345678903"}));
  // The first two lines get blanks because ACE001 has no barcode and the second line has no
  // reference; the third is VIN001.
  EXPECT_EQ(Texts(Dest("AlbCliL.dbf"), "CCODBAR"),
            (std::vector<std::string>{"", "", "8412345678903"}));
}

TEST_F(DocumentLinesTest, LinesOfAnOriginWithoutVersionTableAreCopiedByPosition) {
  WithArticles(Named("ORG-2012"));  // level 9, but no flag of the profile set
  EXPECT_TRUE(ConvertSupplierDocuments(Context()));
  EXPECT_TRUE(ConvertCustomerDocuments(Context()));
  for (const char* lines : {"PedProL", "AlbProL", "PedCliL", "AlbCliL", "FacCliL"}) {
    // The row count is checked apart from the references so that a lost or doubled line shows up
    // as such. The table's name is added to each message because the loop has no trace of its own.
    EXPECT_EQ(Count(Dest(std::string(lines) + ".dbf")), Count(Orig(std::string(lines) + ".dbf")))
        << lines;
    EXPECT_EQ(Texts(Dest(std::string(lines) + ".dbf"), "CREF"),
              Texts(Orig(std::string(lines) + ".dbf"), "CREF"))
        << lines;
  }
  EXPECT_EQ(Numbers(Dest("PedProL.dbf"), "NCANPED"), Numbers(Orig("PedProL.dbf"), "NCANPED"))
      << "the quantities";
}

TEST_F(DocumentLinesTest, ATableThatDoesNotOpenIsSkippedAndTheOthersGoOn) {
  WithArticles(Named("ORG-L5"));
  xb::WorkArea& holder = xb::Areas().Area(xb::Areas().FirstFree());
  // Opening the table without sharing keeps the conversion from opening it for as long as the
  // holder has it. PedCliC is chosen because it has customer tables converted both before and
  // after it.
  ASSERT_TRUE(holder.Use(Dest("PedCliC.dbf"), {.alias = "HOLDER", .shared = false}));
  // One table that fails makes the whole call return false, although the remaining tables are
  // still converted.
  EXPECT_FALSE(ConvertCustomerDocuments(Context()));
  // Released before the checks.
  holder.Close();
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_NE(SkippedSteps()[0].step.find("PedCliC"), std::string::npos) << SkippedSteps()[0].step;
  EXPECT_EQ(Count(Dest("PedCliL.dbf")), 1) << "the tables before it";
  EXPECT_EQ(Count(Dest("AlbCliT.dbf")), 2) << "and after it";
  EXPECT_EQ(Count(Dest("FacCliL.dbf")), 3);
}

TEST_F(DocumentLinesTest, SupplierInvoicesBefore2007NameTheInvoiceTheirLinkGives) {
  From(Named("ORG-2005B"), {"FacRec", "FacRecD", "FacRecP", "FacRecDP", "FacProT", "FacCliT"});
  OwnOrigin({"FacRec", "FacRecD", "FacRecP", "FacRecDP", "FacProT", "FacCliT"});
  State().profile.lDesde2005 = true;
  // A link is a series letter and the number right-aligned in seven places. This one says that
  // invoice R 5 rectifies A 2.
  AddRow(Orig("FacRecDP.dbf"),
         {{"CFACORIGEN", xb::Value("A      2")}, {"CFACREC", xb::Value("R      5")}});
  // R 5 names A 9 itself, against the link to A 2, so the result shows which of the two wins. R 6
  // below has no link, and its own A/0000001 only changes its leading zeros to blanks.
  AddRow(Dest("FacProT.dbf"), {{"CSERIE", xb::Value("R")},
                               {"NNUMFAC", xb::Value(5)},
                               {"CNUMFACREC", xb::Value("A/0000009")}});
  AddRow(Dest("FacProT.dbf"), {{"CSERIE", xb::Value("R")},
                               {"NNUMFAC", xb::Value(6)},
                               {"CNUMFACREC", xb::Value("A/0000001")}});
  // Customer invoices write the number in nine places, so the link expected in FacRecD is the
  // letter B and a 4 right-aligned in nine.
  AddRow(Dest("FacCliT.dbf"), {{"CSERIE", xb::Value("R")},
                               {"NNUMFAC", xb::Value(3)},
                               {"CNUMFACREC", xb::Value("B/000000004")}});
  EXPECT_TRUE(ConvertRectifications(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(Texts(Dest("FacProT.dbf"), "CNUMFACREC"),
            (std::vector<std::string>{"A/      2", "A/      1"}))
      << "a linked invoice names its link's, the other keeps its own";
  // A 2005 origin: the links of the rectifying invoices are built from them.
  EXPECT_EQ(Texts(Dest("FacRecDP.dbf"), "CFACORIGEN"),
            (std::vector<std::string>{"A      9", "A      1", "A      2"}));
  EXPECT_EQ(Texts(Dest("FacRecD.dbf"), "CFACORIGEN"), (std::vector<std::string>{"B        4"}));
  EXPECT_EQ(Texts(Dest("FacRecD.dbf"), "CFACREC"), (std::vector<std::string>{"R        3"}));
  EXPECT_EQ(Texts(Dest("FacRec.dbf"), "CABONO"), Texts(Orig("FacRec.dbf"), "CABONO"));
  EXPECT_EQ(Count(Dest("FacRecP.dbf")), Count(Orig("FacRecP.dbf")));
}

}  // namespace
}  // namespace migration
