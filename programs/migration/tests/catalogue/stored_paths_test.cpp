// The stored paths of an origin older than 2012: images named by articles, families, agents,
// payment methods and print formats copied into the company's document folder and the records
// pointed at the copies; missing files keep their paths; the bank-link and Tesmir folders moved
// into the configuration-path store.
#include <gtest/gtest.h>

#include <functional>

#include "base/config_paths.h"
#include "base/process_state.h"
#include "master_test.h"
#include "migration/point_of_sale.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;
using xb::Value;

// Each test works with two folders outside the installation: the scratch folder, made the start
// path, and a short image folder that is the source of the copies. Both the start path and the
// image folder outlive a test unless TearDown undoes them.
class StoredPathsTest : public MasterTest {
 protected:
  void SetUp() override {
    // The start path is process-wide, so the old value is saved before the override; without it
    // later tests in this program would go on using this test's scratch folder.
    previous_start_ = base::CPATHSTART();
    base::CPATHSTART(folder_.Folder());
    // A short folder at the root of the drive: print-format items keep paths of 40 characters.
    images_ = folder_.path().substr(0, 3) + "PI" +
              std::to_string(std::hash<std::string>{}(folder_.path()) % 100000);
    // The name is the drive root of three characters, "PI" and at most five digits of the hash, so
    // at most 10 characters; "\\doc.bmp" brings it to 18, well below the limit of 40.
    ASSERT_TRUE(xb::MakeFolders(images_).ok());
  }
  // The image folder lies outside the scratch folder and has to be removed here. The result is
  // dropped so that a failed clean-up does not fail the test.
  void TearDown() override {
    (void)xb::RemoveTree(images_);
    base::CPATHSTART(previous_start_);
  }

  // An image file with its own contents.
  std::string Image(const std::string& name) {
    const std::string path = images_ + "\\" + name;
    // The contents carry the file name ("imagen foto.bmp"), so a copy made from the wrong source
    // shows up when contents are compared.
    EXPECT_TRUE(xb::WriteWholeFile(path, "imagen " + name).ok());
    return path;
  }
  static std::string Contents(const std::string& path) {
    std::string contents;
    // A failed read is recorded and the text comes back empty; two unreadable files would compare
    // equal, but the test still fails here.
    EXPECT_TRUE(xb::ReadWholeFile(path, &contents).ok()) << path;
    return contents;
  }

  std::string previous_start_;
  std::string images_;
};

TEST_F(StoredPathsTest, ImagesCopiedIntoTheDocumentFolderAndSettingsStored) {
  From(Named("ORG-2005"), {"Articulo", "Agentes", "FPago", "Familias", "WLinDoc", "Claves"},
       {"Config"});
  const std::string photo = Image("foto.bmp");
  // This path is only written in the record; no file is made for it.
  const std::string missing = images_ + "\\borrada.bmp";
  AddRow(Dest("Articulo.dbf"), {{"CREF", Value("ACE001")}, {"CIMAGEN", Value(photo)}});
  AddRow(Dest("Articulo.dbf"), {{"CREF", Value("VIN001")}, {"CIMAGEN", Value(missing)}});
  // This row has to stay the third article, because its empty CIMAGEN is read back by position.
  AddRow(Dest("Articulo.dbf"), {{"CREF", Value("PAN001")}});
  AddRow(Dest("Familias.dbf"),
         {{"CCODFAM", Value("ALIM")}, {"CIMAGEN", Value(Image("familia.jpg"))}});
  AddRow(Dest("Agentes.dbf"), {{"CCODAGE", Value("A01")}, {"CIMAGEN", Value(Image("agente.gif"))}});
  AddRow(Dest("FPago.dbf"), {{"CCODPAGO", Value("CO")}, {"CIMAGEN", Value(Image("pago.png"))}});
  const std::string format_image = Image("doc.bmp");
  ASSERT_LE(format_image.size(), 40u);
  AddRow(Dest("WLinDoc.dbf"),
         {{"CCODIGO", Value("06F12")}, {"NTIPOITEM", Value(4)}, {"CLITERAL", Value(format_image)}});
  // The same path on an item of type 1, which must come through unchanged while the item of type 4
  // is pointed at its copy.
  AddRow(Dest("WLinDoc.dbf"),
         {{"CCODIGO", Value("06F12")}, {"NTIPOITEM", Value(1)}, {"CLITERAL", Value(format_image)}});
  // The installation's Config lists company 01 first (its delivered row), then this one.
  AddRow(Inst("Config.dbf"), {{"CCODIGO", Value("01")}, {"RUTAAEB", Value("C:\\OTRA\\")}});
  // The FieldPut below needs a record to write into, so a row is added only when the table has
  // none.
  if (Count(Dest("Claves.dbf")) == 0) AddRow(Dest("Claves.dbf"), {});
  {
    xb::WorkArea& claves = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(claves.Use(Dest("Claves.dbf"), {.alias = "SETTING", .shared = false}));
    claves.GoTop();
    ASSERT_TRUE(claves.FieldPut(claves.FieldPos("CPATHFICHE"), Value("D:\\TESMIR\\")));
    // Closed before the step runs, since the table was opened exclusively.
    claves.Close();
  }

  // The destination goes in without a trailing backslash here and with one in the next test; both
  // forms must work.
  PROCESOSRUTAS(folders_.destination, "01", State());
  EXPECT_TRUE(SkippedSteps().empty());

  const std::string stored = "..\\DBF01\\Images\\";
  struct Expected {
    const char* table;
    const char* key_field;
    const char* key;
    const char* field;
    std::string copy;  // "" when the path stays
    std::string original;
  };
  // A copy is named by two letters, five digits and the source's extension. Families, agents and
  // payment methods share "TA00000" here and differ only by extension.
  const Expected expected[] = {
      {"Articulo.dbf", "CREF", "ACE001", "CIMAGEN", "AR00000.bmp", photo},
      {"Familias.dbf", "CCODFAM", "ALIM", "CIMAGEN", "TA00000.jpg", images_ + "\\familia.jpg"},
      {"Agentes.dbf", "CCODAGE", "A01", "CIMAGEN", "TA00000.gif", images_ + "\\agente.gif"},
      {"FPago.dbf", "CCODPAGO", "CO", "CIMAGEN", "TA00000.png", images_ + "\\pago.png"},
      {"Articulo.dbf", "CREF", "VIN001", "CIMAGEN", "", missing},
  };
  for (const Expected& e : expected) {
    const std::string now =
        xb::RTrim(ValueWhere(Dest(e.table), e.key_field, e.key, e.field).TextOr());
    // CIMAGENORI must hold the path as it was in both cases, whether the file was copied or
    // missing.
    EXPECT_EQ(xb::RTrim(ValueWhere(Dest(e.table), e.key_field, e.key, "CIMAGENORI").TextOr()),
              e.original)
        << e.key;
    if (e.copy.empty()) {
      EXPECT_EQ(now, e.original) << e.key << ": a missing file keeps its path";
      continue;
    }
    EXPECT_EQ(now, stored + e.copy) << e.key;
    // Reading the original again also shows that the file was copied and not moved away.
    EXPECT_EQ(Contents(Dest("Images\\" + e.copy)), Contents(e.original)) << e.key;
  }
  EXPECT_EQ(Texts(Dest("Articulo.dbf"), "CIMAGEN")[2], "") << "no image, nothing to do";
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CLITERAL"),
            (std::vector<std::string>{stored + "DO00000.bmp", format_image}))
      << "only image items";
  EXPECT_EQ(Contents(Dest("Images\\DO00000.bmp")), "imagen doc.bmp");

  // The first Config row of company 01 decides, not the "C:\\OTRA\\" added above, and the
  // company's folder DBF01 is appended. The Tesmir folder below is stored just as Claves has it.
  EXPECT_EQ(base::CGETCONFIGPATH("ruta.enlaceBancario", base::ConfigPathMode::EmpresaClave, "01"),
            "C:\\AEB\\DBF01");
  EXPECT_EQ(base::CGETCONFIGPATH("ruta.Tesmir", base::ConfigPathMode::EmpresaClave, "01"),
            "D:\\TESMIR\\");
}

// The company code " 7" is padded with a blank and has no settings of its own: the step still
// makes the Images folder and skips nothing, but both paths read back empty.
TEST_F(StoredPathsTest, NothingStoredForACompanyWithoutSettings) {
  From(Named("ORG-2005"), {"Articulo", "Agentes", "FPago", "Familias", "WLinDoc", "Claves"},
       {"Config"});
  PROCESOSRUTAS(folders_.destination + "\\", " 7", State());
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_TRUE(xb::FolderExists(Dest("Images")));
  EXPECT_EQ(base::CGETCONFIGPATH("ruta.enlaceBancario", base::ConfigPathMode::EmpresaClave, " 7"),
            "");
  EXPECT_EQ(base::CGETCONFIGPATH("ruta.Tesmir", base::ConfigPathMode::EmpresaClave, " 7"), "");
}

}  // namespace
}  // namespace migration
