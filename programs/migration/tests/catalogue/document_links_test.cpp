// The document-management links: an origin's own index appended with its identifiers brought to
// the current form and its Images folder copied; the previous image index turned into documents
// (found ones only) with their files; the index tags made anew.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MasterTest;

// Covers the two ways ConvertDocumentLinks can fill the document index: from an origin that
// already has a GestDoc table, or from the older Images table. Prepare makes the empty tables and
// the origin's Images folder, the test adds rows and files, and Run converts and checks the tags.
// The tables listed here are the origin's delivery notes, invoices and receipts, against which the
// older entries are matched. Prepare has to come first, since the tests write into what it
// creates.
const std::vector<std::string> kLookups = {"AlbProT", "FacProT", "RecibosP", "PagDevP", "FacCliT"};

class DocumentLinksTest : public MasterTest {
 protected:
  // The index tables are optional: the test makes them, with the document manager's structure,
  // where it needs them.
  static void MakeIndex(const std::string& folder) {
    // DOCNAME is exactly as wide as a name such as GD000001.PDF, twelve characters; a longer one
    // would not fit.
    ASSERT_TRUE(xb::DbfTable::Create(folder + "\\GestDoc.dbf", {{"TIPODOC", 'C', 3, 0},
                                                                {"IDDOC", 'C', 30, 0},
                                                                {"DOCNAME", 'C', 12, 0},
                                                                {"DESCRIP", 'C', 254, 0},
                                                                {"FLAG", 'C', 1, 0}}));
  }
  // The argument decides which source the conversion finds: true gives the origin a GestDoc table,
  // false leaves it without one so that the test can supply Images.dbf. The destination gets its
  // index tables in both cases.
  void Prepare(bool origin_index) {
    From(Named("ORG-2008U"), {});
    OwnOrigin(kLookups);
    MakeIndex(folders_.destination);
    ASSERT_TRUE(xb::DbfTable::Create(Dest("GDocTipo.dbf"),
                                     {{"TIPODOC", 'C', 3, 0}, {"DESCRIP", 'C', 254, 0}}));
    if (origin_index) MakeIndex(folders_.origin);
    ASSERT_TRUE(xb::MakeFolder(Orig("Images")).ok());
  }
  void Run() {
    ASSERT_TRUE(ConvertDocumentLinks(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
    // The tags are expected whichever source filled the index, and on GDocTipo even though no test
    // adds a row to it.
    ExpectTags(Dest("GestDoc.dbf"),
               {{"Idx_Tipo", "TipoDoc"}, {"Idx_IdDoc", "IdDoc"}, {"Idx_Doc", "DocName"}});
    ExpectTags(Dest("GDocTipo.dbf"), {{"Idx_Tipo", "TipoDoc"}});
  }
};

TEST_F(DocumentLinksTest, OriginIndexAppendedWithTheCurrentIdentifiers) {
  Prepare(true);
  ASSERT_TRUE(xb::WriteWholeFile(Orig("Images\\GD000001.PDF"), "pdf").ok());
  // One row for each kind of change. In the first two identifiers the blanks go in after eight
  // characters, which falls after the slash in ABONO_C/ but before it in FACREC_R. The third has
  // its prefix shortened from FACTURASP to FAP, and the customer's identifier stays as it is.
  const std::pair<const char*, const char*> rows[] = {{"ABC", "ABONO_C/000000012"},
                                                      {"FRC", "FACREC_R/000000003"},
                                                      {"FAP", "FACTURASP_A/0000015"},
                                                      {"CLI", "CLIENTE_000001"}};
  for (const auto& [type, id] : rows) {
    AddRow(Orig("GestDoc.dbf"), {{"TIPODOC", xb::Value(type)},
                                 {"IDDOC", xb::Value(id)},
                                 {"DOCNAME", xb::Value("GD000001.PDF")}});
  }
  Run();
  EXPECT_EQ(Texts(Dest("GestDoc.dbf"), "IDDOC"),
            (std::vector<std::string>{"ABONO_C/  000000012", "FACREC_R  /000000003",
                                      "FAP_A/0000015", "CLIENTE_000001"}))
      << "two blanks at position 9 of the customer credit notes and rectifications; older than "
         "2009 the "
         "supplier invoices in the current form";
  EXPECT_TRUE(xb::FileExists(Dest("Images\\GD000001.PDF"))) << "the origin's files copied";
}

TEST_F(DocumentLinksTest, PreviousImageIndexBecomesDocumentsOfFoundRecords) {
  Prepare(false);
  ASSERT_TRUE(xb::DbfTable::Create(Orig("Images.dbf"), {{"TIPODOC", 'C', 10, 0},
                                                        {"DOC", 'C', 20, 0},
                                                        {"RUTA", 'C', 60, 0},
                                                        {"DESCRIP", 'C', 60, 0}}));
  struct Row {
    const char* kind;
    std::string doc;
    const char* path;
  };
  // Each row gives the old kind, the old key and the image's file name. Delivery notes and
  // invoices have the number right-aligned in seven places without a series, and a receipt adds
  // two more places for its own number, so " 1" after invoice 1 is the first receipt.
  const Row rows[] = {{"BANCOS", "21000418", "IMG00001.JPG"},
                      {"CLIENTES", "000001", "IMG00002.JPG"},
                      {"ALBPROT", "      1", "IMG00003.JPG"},  // a delivery note the origin holds
                      {"ALBPROT", "   9999", "IMG00004.JPG"},  // one it does not: skipped
                      {"PROMOC", "Oferta", ""},                // no file: skipped
                      {"DESCONOCIDO", "X", "IMG00005.JPG"},    // unknown kind: skipped
                      {"FACPROT", "      1", "IMG00006.JPG"},  // the supplier invoice A 1
                      {"FACPROT", "      9", "IMG00007.JPG"},  // none: skipped
                      {"RECIBOSP", "      1 1", "IMG00008.JPG"}};  // its receipt " 1", series A
  for (const Row& row : rows) {
    AddRow(Orig("Images.dbf"), {{"TIPODOC", xb::Value(row.kind)},
                                {"DOC", xb::Value(row.doc)},
                                {"RUTA", xb::Value(row.path)},
                                {"DESCRIP", xb::Value("Documento")}});
    // The row without a path gets no file, as there is no name to write it under.
    if (*row.path) {
      ASSERT_TRUE(xb::WriteWholeFile(Orig(std::string("Images\\") + row.path), "img").ok());
    }
  }
  Run();
  EXPECT_EQ(Texts(Dest("GestDoc.dbf"), "TIPODOC"),
            (std::vector<std::string>{"BAN", "CLI", "ALP", "FAP", "REP"}));
  // The new identifiers hold more than the old keys did. The bank's eight digits are split into
  // 2100-0418, and the series A comes from the record that was found, which is why a row without a
  // matching record cannot be turned into a document.
  EXPECT_EQ(Texts(Dest("GestDoc.dbf"), "IDDOC"),
            (std::vector<std::string>{"BANCO_2100-0418", "CLIENTE_000001", "ALBARANP_A/      1",
                                      "FAP_A/      1", "RECIBOSP_A/      1- 1"}));
  // For example, IMG00006.JPG loses its first three characters and 00006.JPG becomes GD000006.JPG.
  // The numbers keep their gaps, because skipped rows are not closed up.
  EXPECT_EQ(Texts(Dest("GestDoc.dbf"), "DOCNAME"),
            (std::vector<std::string>{"GD000001.JPG", "GD000002.JPG", "GD000003.JPG",
                                      "GD000006.JPG", "GD000008.JPG"}))
      << "\"GD0\" and the characters 4 to 12 of the old path";
  for (const char* name : {"GD000001.JPG", "GD000002.JPG", "GD000003.JPG"}) {
    EXPECT_TRUE(xb::FileExists(Dest(std::string("Images\\") + name))) << name;
  }
  // The images of these skipped rows do exist in the origin's folder, so their absence shows that
  // a file is not brought over under its new name unless its row became a document.
  for (const char* name : {"GD000004.JPG", "GD000005.JPG", "GD000007.JPG"}) {
    EXPECT_FALSE(xb::FileExists(Dest(std::string("Images\\") + name))) << name;
  }
}

}  // namespace
}  // namespace migration
