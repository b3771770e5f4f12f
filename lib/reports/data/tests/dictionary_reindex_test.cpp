// Creation of the dictionary tables and DICTREINDEX: every table with its tags (names, keys, FOR
// in the index file), deleted rows gone, and the re-index done only when needed.
#include "reports/dictionary_reindex.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "reports/structure_check.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

class DictReindexTest : public testing::DictionaryTest {
 protected:
  // Opens the table exclusively in a new area (the current one afterwards).
  void Open(const DictTable& table) {
    ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), table.name), {.exclusive = true})) << table.name;
  }
};

// The structure check creates all 23 tables of an empty folder in their formats; the re-index
// gives each of the 22 its tags, in list order, every one with FOR ".NOT. DELETED()", and the
// grid format no index file.
TEST_F(DictReindexTest, CreatesEveryTableWithItsTags) {
  EXPECT_TRUE(CheckDictionaryStructures(Folder()));
  EXPECT_TRUE(DictionaryIndexMissing(Folder()));
  EXPECT_TRUE(DICTREINDEX(Folder()));
  EXPECT_FALSE(DictionaryIndexMissing(Folder()));
  EXPECT_TRUE(boxes_.shown().empty());
  for (const DictTable& table : DictionaryTables()) {
    EXPECT_EQ(xb::FileExists(IndexPath(Folder(), table.name)), table.indexed()) << table.name;
    ExpectTableFormat(TablePath(Folder(), table.name), table);
  }
  // Everything in place: a second check changes nothing.
  EXPECT_FALSE(CheckDictionaryStructures(Folder()));
}

// Rows marked deleted are packed away by the re-index and absent from every order; the tags
// keep them out as they are deleted afterwards.
TEST_F(DictReindexTest, DeletedRowsAreGoneFromEveryOrder) {
  CreateAllTables();
  for (const DictTable& table : DictionaryTables()) {
    Open(table);
    const std::vector<uint32_t> rows = AppendRows(4);
    xb::Areas().Current().GoTo(rows[1]);
    EXPECT_TRUE(xb::Areas().Current().Delete());
    xb::Areas().Current().Close();
  }
  EXPECT_TRUE(DICTREINDEX(Folder()));
  for (const DictTable& table : DictionaryTables()) {
    SCOPED_TRACE(std::string(table.name));
    Open(table);
    xb::WorkArea& area = xb::Areas().Current();
    if (!table.indexed()) {  // the grid format is not re-indexed
      EXPECT_EQ(area.RecCount(), 4u);
      area.Close();
      continue;
    }
    EXPECT_EQ(area.RecCount(), 3u);  // packed: rows 1, 3 and 4 left
    area.GoTo(2);                    // once row 3
    const xb::Value first = area.FieldGet(1);
    if (first.IsText()) {
      EXPECT_EQ(xb::Trim(first.AsText()), "R3");
    } else {
      EXPECT_EQ(first.AsNumber(), 3);
    }
    area.GoTo(3);
    EXPECT_TRUE(area.Delete());  // a row deleted now leaves every order at once
    for (int order = 1; order <= static_cast<int>(table.tags.size()); ++order) {
      ASSERT_TRUE(xb::OrderSetFocus(area, order));
      EXPECT_EQ(xb::OrderRecords(area).size(), 2u) << table.tags[order - 1].name;
      const std::vector<uint32_t> listed = xb::OrderRecords(area);
      EXPECT_EQ(std::count(listed.begin(), listed.end(), 3u), 0);
    }
    area.Close();
  }
}

// Report codes are searched upper-cased and padded to their width inside longer keys: the
// conditions of a report, by kind, in the order of the re-indexed tag.
TEST_F(DictReindexTest, CodesAreSearchedPaddedInsideLongerKeys) {
  CreateAllTables();
  ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), "Condicio"), {.exclusive = true}));
  xb::WorkArea& area = xb::Areas().Current();
  const struct {
    const char* informe;
    const char* tipo;
    const char* orden;
  } rows[] = {
      {"lstcli2", "A", "A"}, {"LSTCLI", "C", "B"}, {"lstcli", "C", "A"}, {"LSTCLI", "A", "A"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(area.FieldPos("INFORME"), xb::Value(row.informe));
    area.FieldPut(area.FieldPos("TIPO"), xb::Value(row.tipo));
    area.FieldPut(area.FieldPos("ORDEN"), xb::Value(row.orden));
    area.FieldPut(area.FieldPos("INFDOC"), xb::Value("I"));
  }
  area.Close();
  ASSERT_TRUE(DICTREINDEX(Folder(), true));
  ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), "Condicio"), {.exclusive = true}));
  xb::WorkArea& condicio = xb::Areas().Current();
  EXPECT_EQ(CodeKey("lstcli"), "LSTCLI    ");
  EXPECT_EQ(CodeKey("LSTCLIENTES2"), "LSTCLIENTE");
  EXPECT_TRUE(condicio.Seek(xb::Value(CodeKey("lstcli") + "I" + "C")));
  EXPECT_EQ(condicio.RecNo(), 3u);  // "A" before "B"
  EXPECT_TRUE(condicio.Seek(xb::Value(CodeKey("lstcli") + "IA")));
  EXPECT_EQ(condicio.RecNo(), 4u);  // not the "LSTCLI2" row
  EXPECT_FALSE(condicio.Seek(xb::Value(CodeKey("lstcli") + "ID")));
}

// Without the force flag the re-index runs only when an index file is missing; forced, it
// runs always (and packs).
TEST_F(DictReindexTest, RunsWhenAnIndexIsMissingOrWhenForced) {
  CreateAllTables();
  ASSERT_TRUE(DICTREINDEX(Folder(), true));
  const DictTable& informes = *FindDictionaryTable("Informes");
  Open(informes);
  AppendRows(2);
  xb::Areas().Current().GoTo(1);
  xb::Areas().Current().Delete();
  xb::Areas().Current().Close();

  EXPECT_TRUE(DICTREINDEX(Folder()));  // nothing missing: nothing done
  Open(informes);
  EXPECT_EQ(xb::Areas().Current().RecCount(), 2u);
  xb::Areas().Current().Close();

  ASSERT_TRUE(xb::EraseFile(IndexPath(Folder(), "SubCat")).ok());
  EXPECT_TRUE(xb::Functions().Call("DICTREINDEX", {Folder()}).IsNil());  // by name
  EXPECT_TRUE(xb::FileExists(IndexPath(Folder(), "SubCat")));
  Open(informes);
  EXPECT_EQ(xb::Areas().Current().RecCount(), 1u);
  xb::Areas().Current().Close();
}

// A table that another user has open ends the re-index with the message; the tables before it
// are indexed, the one in use keeps its index file, the ones after it are left as they were.
TEST_F(DictReindexTest, ATableInUseEndsItWithTheMessage) {
  CreateAllTables();
  for (const char* name : {"Condicio", "Recol"}) {  // before and after Columnas
    Open(*FindDictionaryTable(name));
    AppendRows(2);
    xb::Areas().Current().GoTo(1);
    EXPECT_TRUE(xb::Areas().Current().Delete());
    xb::Areas().Current().Close();
  }
  ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), "Columnas"), {.alias = "OtroUsuario"}));
  const int user_area = xb::Areas().CurrentArea();
  EXPECT_FALSE(DICTREINDEX(Folder(), true));
  EXPECT_EQ(xb::Areas().CurrentArea(), user_area);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().text, kReindexFailedText);
  EXPECT_EQ(boxes_.shown().back().title, " Atención");
  EXPECT_TRUE(xb::FileExists(IndexPath(Folder(), "Condicio")));
  EXPECT_FALSE(xb::FileExists(IndexPath(Folder(), "Columnas")));  // it had none: still none
  EXPECT_FALSE(xb::FileExists(IndexPath(Folder(), "Recol")));     // never reached
  for (const auto& [name, rows] : {std::pair{"Condicio", 1u}, std::pair{"Recol", 2u}}) {
    Open(*FindDictionaryTable(name));
    EXPECT_EQ(xb::Areas().Current().RecCount(), rows) << name;  // packed, or as it was
    xb::Areas().Current().Close();
  }
}

// The index file of a table in use is not erased: the other user's orders work on.
TEST_F(DictReindexTest, ATableInUseKeepsItsIndex) {
  CreateAllTables();
  ASSERT_TRUE(DICTREINDEX(Folder(), true));
  ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), "Columnas"), {.alias = "OtroUsuario"}));
  EXPECT_FALSE(DICTREINDEX(Folder(), true));
  EXPECT_TRUE(xb::FileExists(IndexPath(Folder(), "Columnas")));
  ASSERT_TRUE(xb::Areas().SelectAlias("OtroUsuario"));
  xb::WorkArea& user = xb::Areas().Current();
  EXPECT_EQ(xb::OrderList(user).size(), 4u);
  AppendRows(1);
  EXPECT_EQ(xb::OrderRecords(user).size(), 1u);
}

}  // namespace
}  // namespace reports
