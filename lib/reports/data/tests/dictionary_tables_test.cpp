// The dictionary's formats: the file list, the three lists stored expressions read, the delivered
// copies, and agreement with the installation builder's catalogue (whose report folder is what
// the other tests and the update programs' tests run on).
#include "reports/dictionary_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/testing/dictionary_fixture.h"
#include "schema/catalogue.h"
#include "xbase/registry.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

using testing::DictionaryTest;

TEST(DictionaryTables, FileListAndViewOrder) {
  const char* file_list[] = {"Tablas",   "Campos",   "Indices", "Relacion", "RelTab",   "CampoRes",
                             "Expresio", "ExprCol",  "Entorno", "Informes", "Condicio", "Columnas",
                             "Recol",    "CnfColum", "Inicial", "Graficos", "GrafCat",  "Fonts",
                             "Categor",  "CabeH",    "CabeD",   "SubCat",   "MtrDirec"};
  const auto tables = DictionaryTables();
  ASSERT_EQ(tables.size(), std::size(file_list));
  for (size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(tables[i].name, file_list[i]);
    EXPECT_EQ(tables[i].indexed(), i + 1 < tables.size()) << file_list[i];
  }
  // The view holds the 22 indexed tables, each once, in its own order.
  const auto view = DictionaryViewOrder();
  ASSERT_EQ(view.size(), 22u);
  EXPECT_EQ(view[kVRelTab - 1], "RelTab");
  EXPECT_EQ(view[kVFonts - 1], "Fonts");
  EXPECT_EQ(view[kVSubCat - 1], "SubCat");
  for (const DictTable& table : tables) {
    if (!table.indexed()) continue;
    EXPECT_EQ(std::count(view.begin(), view.end(), table.name), 1) << table.name;
  }
}

TEST(DictionaryTables, DeliveredCopiesHaveTheirLiveTablesFormats) {
  const char* live[] = {"Informes", "Condicio", "Columnas", "Recol",
                        "CnfColum", "Inicial",  "Categor",  "SubCat"};
  for (int n = 1; n <= kDeliveredCopies; ++n) {
    ASSERT_NE(DeliveredCopyFormat(n), nullptr) << n;
    EXPECT_EQ(DeliveredCopyFormat(n)->name, live[n - 1]);
    EXPECT_EQ(DeliveredCopyFormat(DeliveredCopyName(n)), DeliveredCopyFormat(n));
  }
  EXPECT_EQ(DeliveredCopyFormat("dinfo3"), FindDictionaryTable("COLUMNAS"));
  EXPECT_EQ(DeliveredCopyFormat(0), nullptr);
  EXPECT_EQ(DeliveredCopyFormat(9), nullptr);
  EXPECT_EQ(DeliveredCopyFormat("DInfo9"), nullptr);
}

// The three lists, called by name as stored expressions call them: element i of each belongs to
// table i of the file list, and AINDEXFICHEROS skips the grid format.
TEST_F(DictionaryTest, ListsByNameFollowTheFileList) {
  const xb::Value files = xb::Functions().Call("AFICHEROS", {});
  const xb::Value structures = xb::Functions().Call("ASTRUFICHEROS", {});
  const xb::Value tags = xb::Functions().Call("AINDEXFICHEROS", {});
  ASSERT_TRUE(files.IsArray() && structures.IsArray() && tags.IsArray());
  ASSERT_EQ(files.AsArray()->size(), 23u);
  ASSERT_EQ(structures.AsArray()->size(), 23u);
  ASSERT_EQ(tags.AsArray()->size(), 22u);
  const xb::Array& columnas = *(*files.AsArray())[11].AsArray();
  EXPECT_EQ(columnas[0].AsText(), "Columnas");
  EXPECT_TRUE(columnas[1].AsLogical());
  EXPECT_FALSE((*(*files.AsArray())[22].AsArray())[1].AsLogical());  // MtrDirec
  const xb::Array& last_field = *(*structures.AsArray())[11].AsArray()->back().AsArray();
  EXPECT_EQ(last_field[0].AsText(), "INIGRUPO");
  EXPECT_EQ(last_field[1].AsText(), "L");
  const xb::Array& nheight = *(*(*structures.AsArray())[17].AsArray())[5].AsArray();  // Fonts
  EXPECT_EQ(nheight[0].AsText(), "NHEIGHT");
  EXPECT_EQ(nheight[2].AsNumber(), 6);
  EXPECT_EQ(nheight[3].AsNumber(), 2);
  const xb::Array& reltab_last = *(*(*tags.AsArray())[4].AsArray())[4].AsArray();
  EXPECT_EQ(reltab_last[0].AsText(), "RelTab");
  EXPECT_EQ(reltab_last[1].AsText(),
            "Upper( TabOrigen + TabDestino ) + Str( IdRel, 5 ) + Str( IdDirecta, 5 )");
  // A new list on each call: changing one leaves the next untouched.
  files.AsArray()->clear();
  EXPECT_EQ(xb::Functions().Call("AFICHEROS", {}).AsArray()->size(), 23u);
}

// The catalogue the installation builder writes the report folder from has the product's
// formats: the same fields (name, type, length, decimals) and tags (name, key, FOR) in the same
// order.
TEST(DictionaryTables, InstallationCatalogueHasTheSameFormats) {
  for (const DictTable& table : DictionaryTables()) {
    const schema::TableDef* fixture = schema::FindReportFolderTable(table.name);
    ASSERT_NE(fixture, nullptr) << table.name;
    const std::vector<xb::DbfFieldSpec> specs = schema::SpecsOf(*fixture);
    ASSERT_EQ(specs.size(), table.fields.size()) << table.name;
    for (size_t i = 0; i < specs.size(); ++i) {
      EXPECT_EQ(xb::Upper(specs[i].name), table.fields[i].name) << table.name;
      EXPECT_EQ(specs[i].type, table.fields[i].type) << table.name << " " << specs[i].name;
      EXPECT_EQ(specs[i].length, table.fields[i].length) << table.name << " " << specs[i].name;
      EXPECT_EQ(specs[i].decimals, table.fields[i].decimals) << table.name << " " << specs[i].name;
    }
    ASSERT_EQ(fixture->tags.size(), table.tags.size()) << table.name;
    for (size_t i = 0; i < table.tags.size(); ++i) {
      EXPECT_EQ(fixture->tags[i].name, table.tags[i].name) << table.name;
      EXPECT_EQ(fixture->tags[i].key, table.tags[i].key) << table.name;
      EXPECT_EQ(fixture->tags[i].for_text, kLiveRows) << table.name;
    }
  }
}

}  // namespace
}  // namespace reports
