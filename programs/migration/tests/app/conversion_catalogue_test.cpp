// A whole Brelko run with the program's own conversion catalogue on the builder's origins: every
// company's reference and master tables arrive with all the origin's live records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_run_test.h"
#include "migration/company_list.h"
#include "support/installation_facts.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"

namespace brelko {
namespace {

using end_to_end::LiveRecords;

class ConversionCatalogueTest : public testing::CatalogueRunTest {
 protected:
  void Run(const std::string& origin) {
    Install(origin);
    RunCatalogue();
  }

  // Each table of the destination company folder holds the live records of the origin's.
  void ExpectSameCounts(const std::string& origin_folder, const std::string& company_folder,
                        const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
      SCOPED_TRACE(company_folder + " " + table);
      const int expected = LiveRecords(origin_folder + "\\" + table + ".dbf");
      ASSERT_GT(expected, 0) << "the origin holds rows of the table";
      EXPECT_EQ(LiveRecords(company_folder + "\\" + table + ".dbf"), expected);
    }
  }
};

TEST_F(ConversionCatalogueTest, LevelNineRunConvertsEveryCompanysTables) {
  Run("ORG-2012");
  const std::vector<std::string> tables = {"Ivas",   "Familias", "Agentes", "Clientes",
                                           "DirCli", "Proveedo", "Almacen", "Articulo",
                                           "Stocks", "Promoc"};
  ExpectSameCounts(origin_ + "\\DBF01", dest_ + "\\DBF01", tables);
  ExpectSameCounts(origin_ + "\\DBF02", dest_ + "\\DBF02", {"Clientes", "Articulo"});
}

// A 2005 origin without the traceability table: the rectification patch runs on every company
// after its conversion, and stocks arrive by the stock walk.
TEST_F(ConversionCatalogueTest, Origin2005RunPatchesAndConvertsEveryCompany) {
  Run("ORG-2005");
  EXPECT_TRUE(migration::State().profile.LVER2001R01R02);
  ExpectSameCounts(origin_ + "\\DBF01", dest_ + "\\DBF01",
                   {"Clientes", "Proveedo", "Articulo", "Stocks"});
  ExpectSameCounts(origin_ + "\\DBF02", dest_ + "\\DBF02", {"Clientes", "Articulo", "Stocks"});
}

TEST_F(ConversionCatalogueTest, LevelSevenRunConvertsTheSingleCompany) {
  Run("ORG-L7");
  ExpectSameCounts(
      origin_ + "\\DBF", dest_ + "\\DBF01",
      {"Familias", "Agentes", "Clientes", "DirCli", "Proveedo", "Almacen", "Articulo"});
}

// The table rebuilt with one field's width changed: its records and tags as they were.
void Widen(const std::string& path, const std::string& field, int length) {
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(path, {.alias = "WIDEN", .shared = false}));
  const std::vector<xb::OrderInfo> tags = xb::OrderList(area);
  std::vector<xb::DbfFieldSpec> fields;
  for (size_t i = 0; i < area.table()->FieldCount(); ++i) {
    const xb::DbfField& f = area.table()->Field(i);
    fields.push_back({f.name, f.type, f.name == field ? length : static_cast<int>(f.length),
                      static_cast<int>(f.decimals)});
  }
  ASSERT_TRUE(area.Close());
  const std::string wide = path.substr(0, path.size() - 4) + "W.dbf";
  ASSERT_TRUE(xb::DbfTable::Create(wide, fields));
  ASSERT_TRUE(area.Use(wide, {.alias = "WIDEN", .shared = false}));
  ASSERT_TRUE(area.AppendFrom(path));
  ASSERT_TRUE(area.Close());
  for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
    const std::string from = xb::ChangeExtension(wide, extension);
    const std::string to = xb::ChangeExtension(path, extension);
    (void)xb::EraseFile(to);
    if (xb::FileExists(from)) {
      ASSERT_TRUE(xb::RenameFile(from, to));
    }
  }
  ASSERT_TRUE(area.Use(path, {.alias = "WIDEN", .shared = false}));
  for (const xb::OrderInfo& tag : tags) {
    ASSERT_TRUE(
        xb::OrderCreate(area, tag.name, tag.key, {.for_text = tag.for_text, .unique = tag.unique}));
  }
  ASSERT_TRUE(area.Close());
}

// Stores the bytes (as the field holds them) in the record's field.
void PutBytes(const std::string& path, uint32_t recno, const std::string& field,
              const std::string& bytes) {
  std::unique_ptr<xb::DbfTable> table = xb::DbfTable::Open(path, {.shared = false});
  ASSERT_TRUE(table);
  const int at = table->FieldIndex(field);
  ASSERT_GE(at, 0);
  std::vector<uint8_t> record(table->RecordLength());
  ASSERT_TRUE(table->ReadRecords(recno, 1, record));
  const xb::DbfField& f = table->Field(static_cast<size_t>(at));
  ASSERT_EQ(bytes.size(), f.length);
  std::copy(bytes.begin(), bytes.end(), record.begin() + f.offset);
  ASSERT_TRUE(table->WriteRecord(recno, record));
  ASSERT_TRUE(table->Close());
}

// A number too wide for its destination field in company 02's customers: the table is said and
// left out, the run goes on with the company's other tables, and no marker is written.
TEST_F(ConversionCatalogueTest, ANumberTooWideForItsFieldLeavesOnlyItsTableOut) {
  Install("ORG-2012");
  PutBytes(origin_ + "\\DBF02\\Clientes.dbf", 1, "NDTO", "123456");
  RunToTheEnd();
  const std::string cause =
      "el campo NDTO del registro 1 guarda \"123456\", que no cabe en su campo del destino (6 "
      "posiciones con 2 decimales)";
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0],
            "La tabla Clientes.dbf de la empresa 02 no se ha podido actualizar: " + cause +
                ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
  EXPECT_NE(boxes[1].find("Empresa 02: " + dest_ + "\\DBF02\\Clientes.dbf (" + cause + ")"),
            std::string::npos)
      << boxes[1];
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(LiveRecords(dest_ + "\\DBF02\\Clientes.dbf"), 0);
  ExpectSameCounts(origin_ + "\\DBF02", dest_ + "\\DBF02", {"Articulo"});
  ExpectSameCounts(origin_ + "\\DBF01", dest_ + "\\DBF01", {"Clientes", "Articulo"});
}

// A name longer than its destination field (the company's table widened, the origin's own kind
// as narrow as the destination's) arrives cut, and the closing box names the table and field
// before the run hands over: a notice, the marker is written.
TEST_F(ConversionCatalogueTest, ATextCutToItsFieldIsNamedInTheClosingBox) {
  Install("ORG-2012");
  const std::string customers = origin_ + "\\DBF02\\Clientes.dbf";
  Widen(customers, "CNOMCLI", 60);
  const std::string name = "Distribuciones y Representaciones Comerciales del Norte S.L";
  ASSERT_EQ(name.size(), 59u);
  {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(customers, {.alias = "LONG", .shared = false}));
    area.GoTo(1);
    ASSERT_TRUE(area.FieldPut(area.FieldPos("CNOMCLI"), xb::Value(name)));
    ASSERT_TRUE(area.Close());
  }
  RunToTheEnd();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Algunos valores del origen no caben en su campo del destino y se han guardado "
                "recortados o redondeados:\n\r\n\rEmpresa 02: Clientes.dbf, campo CNOMCLI: 1 "
                "texto recortado",
                "Actualización Completada"}));
  EXPECT_TRUE(migration::SkippedSteps().empty());
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(end_to_end::LiveRecords(dest_ + "\\DBF02\\Clientes.dbf"), 2);
}

}  // namespace
}  // namespace brelko
