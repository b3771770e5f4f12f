// The dictionary maintainers' table work over dictionaries and data tables built here: importing
// a table with its compound index (and the refusals), the indirect relation paths, the renames,
// the field-deletion refusal, environments, the expression check and the structure check's lines
// and log file.
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/table_access.h"
#include "base/table_files.h"
#include "reports/testing/dictionary_fixture.h"
#include "reports/dictionary_reindex.h"
#include "reports/structure_check.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports {
namespace {

// Checks the dictionary maintenance functions by running them on real tables and reading the
// stored rows back. Before a test starts, SetUp creates and indexes a dictionary and opens its
// tables under their own names, and the functions under test reach those tables through the
// resolver alias_. MakeDataTable supplies files to import, AddRow and Rewrite prepare dictionary
// rows directly, and Rows turns a table into sorted text that can be compared as a whole. The open
// work areas are the state shared by all of these, so a helper that moves a table's record pointer
// moves it for the code that runs next.
class DictMaintTest : public testing::DictionaryTest {
 protected:
  // The order matters: the structures must exist before they can be indexed, and the indexes must
  // be there before the tables are opened for use. A fatal assertion here makes the test framework
  // skip the test body, so no test runs on a half-prepared dictionary.
  void SetUp() override {
    ASSERT_TRUE(CheckDictionaryStructures(Folder()));
    ASSERT_TRUE(DICTREINDEX(Folder()));
    for (std::string_view name : DictionaryViewOrder()) {
      // RelTab alone is opened exclusively, because rebuilding the relation paths empties it and
      // is refused on a shared table. Opening it shared here would make the path tests fail with
      // the exclusive-use message.
      ASSERT_TRUE(base::LNETUSE(TablePath(Folder(), name),
                                {.exclusive = name == "RelTab", .alias = std::string(name)}))
          << name;
    }
    // Data files get a folder of their own, so a listing of that folder shows the files a test put
    // there and none of the dictionary's tables.
    data_ = Folder() + "DATOS\\";
    ASSERT_TRUE(xb::MakeFolder(data_).ok());
  }
  // The work areas are reached through xb::Areas() and not through the fixture, so they have to be
  // closed explicitly. A table left open would still hold its alias and its file when the next
  // SetUp opens the same names.
  void TearDown() override { xb::Areas().CloseAll(); }

  // The dictionary tables are open under their own names.
  static std::string SlotAlias(int slot) {
    // Slots count from 1 while the view order is indexed from 0, so slot 1 reads element 0. A slot
    // below 1 or beyond the view order would read outside it. A table that is not open answers an
    // empty string instead of its name.
    const std::string name(DictionaryViewOrder()[slot - 1]);
    return xb::Areas().AreaOfAlias(name) != 0 ? name : std::string();
  }
  // Stands in for a dictionary object: the maintenance functions take this resolver and ask it for
  // the alias of a slot, so they can be tested without a TDictQZ.
  const DictAlias alias_ = &SlotAlias;

  // A data table with a compound index: CODIGO C6, NOMBRE C40, SALDO N12.2, ALTA D, tags
  // CODIGO and NOMBRE.
  std::string MakeDataTable(const std::string& name) {
    const std::string dbf = data_ + name + ".DBF";
    // The four fields cover character, number with decimals and date, so an import has different
    // lengths and decimals to carry over. Tests that count rows rely on there being exactly four,
    // for example eight rows in Campos after two imports.
    EXPECT_TRUE(xb::DbfTable::Create(
        dbf, {{"CODIGO", 'C', 6}, {"NOMBRE", 'C', 40}, {"SALDO", 'N', 12, 2}, {"ALTA", 'D', 8}}));
    // The indexes are built on a table opened exclusively, and the next line relies on the opening
    // having made the new area the current one.
    EXPECT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "DATANEW"}));
    xb::WorkArea& area = xb::Areas().Current();
    EXPECT_TRUE(xb::OrderCreate(area, "CODIGO", "CODIGO"));
    // The key differs from the tag's name on purpose. With UPPER(NOMBRE) under the tag NOMBRE, a
    // test can tell whether the tag or its expression was stored, and whether a field is found
    // inside a function call.
    EXPECT_TRUE(xb::OrderCreate(area, "NOMBRE", "UPPER(NOMBRE)"));
    // The table must be closed before the file is handed over: it is held exclusively here, and
    // the functions under test open the file themselves. Tablas is then selected so that a
    // dictionary table is current again.
    area.Close();
    xb::Areas().SelectAlias("Tablas");
    return dbf;
  }

  // The live rows of an open table, each as its listed fields trimmed and joined by "|".
  static std::vector<std::string> Rows(std::string_view alias,
                                       const std::vector<std::string>& fields) {
    // Deleted rows are left out and the result is sorted, so a comparison does not depend on
    // record order or on the active index. A test that cares about order has to include a field
    // such as ORDEN.
    std::vector<std::string> rows;
    xb::WorkArea& area = *xb::AreaOf(alias);
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (area.Deleted()) continue;
      std::string row;
      for (const std::string& field : fields) {
        const xb::Value value = area.FieldGet(area.FieldPos(field));
        // The separator is added only when the row already has text. An empty first field
        // therefore leaves no trace ("" and "X" give "X"), while empty fields after a filled one
        // do show, as in "VACIA||".
        if (!row.empty()) row += "|";
        // Numbers are cut to whole ones, so 5.5 would read as 5. A test that needs the decimals
        // has to read the value another way.
        if (value.IsNumber())
          row += std::to_string(static_cast<int>(value.AsNumber()));
        else if (value.IsLogical())
          row += value.AsLogical() ? "T" : "F";
        else
          row += xb::AllTrim(value.TextOr());
      }
      rows.push_back(row);
    }
    // The sort compares bytes, and "|" comes after the digits and letters. That is why "SALDOS2|1"
    // stands before "SALDOS|1" in expected lists, although the shorter code might be expected
    // first.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Sets one field in all rows whose key field, trimmed, equals the key. It goes by record number,
  // not by the active index, so changing an indexed field cannot move a row ahead of the loop or
  // make it be met twice. Deleted rows are not skipped. A failed assertion leaves this helper but
  // does not stop the calling test.
  static void Rewrite(std::string_view alias, const std::string& key_field, const std::string& key,
                      const std::string& field, const xb::Value& value) {
    xb::WorkArea& area = *xb::AreaOf(alias);
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      if (xb::AllTrim(area.FieldGet(area.FieldPos(key_field)).TextOr()) != key) continue;
      // All dictionary tables but RelTab are open shared, so the record is locked before it is
      // written, and flushed before the lock is released.
      ASSERT_TRUE(area.RLock(area.RecNo()));
      ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value));
      ASSERT_TRUE(area.Flush());
      area.Unlock();
    }
  }

  // Appends a row to the open table with those fields.
  static void AddRow(std::string_view alias,
                     const std::vector<std::pair<std::string, xb::Value>>& values) {
    // Fields not listed stay blank. The row is flushed and unlocked before returning, so the code
    // under test can lock it in turn.
    xb::WorkArea& area = *xb::AreaOf(alias);
    ASSERT_TRUE(area.AppendBlank());
    for (const auto& [field, value] : values)
      ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value)) << field;
    ASSERT_TRUE(area.Flush());
    area.Unlock();
  }

  // Ends in a backslash, so file names are appended to it directly.
  std::string data_;
};

// The name is the file's base name in upper case. With the accounting flag, "clien01" loses its
// ending and becomes CLIEN, unless PRODUCTO.EXE lies in the same folder as the file, where it
// stays CLIEN01. Without the flag the name is kept whole, and a file given without a folder is
// accepted.
TEST_F(DictMaintTest, ImportTableNameDropsTheCompanyCodeOnlyWithoutTheProductFile) {
  const std::string with_product = Folder() + "CONTA\\";
  ASSERT_TRUE(xb::MakeFolder(with_product).ok());
  // The single byte is arbitrary; what the test needs is a file of that name in the folder.
  ASSERT_TRUE(xb::WriteWholeFile(with_product + "PRODUCTO.EXE", "x").ok());
  struct Case {
    std::string file;
    bool accounting;
    std::string name;
  } cases[] = {
      {data_ + "clientes.dbf", false, "CLIENTES"},
      {data_ + "clien01.dbf", true, "CLIEN"},
      {with_product + "clien01.dbf", true, "CLIEN01"},
      {"articulo.Dbf", false, "ARTICULO"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImportTableName(c.file, c.accounting), c.name) << c.file;
}

// The import writes the table, its fields and its tags; a second import of the same name is
// refused without touching anything; an unreadable file is reported and the next is imported.
TEST_F(DictMaintTest, ImportsTableWithItsIndexAndRefusesWhatItCannotTake) {
  const std::string clientes = MakeDataTable("CLIENTES");
  ImportResult result = ImportTable(alias_, clientes, false);
  EXPECT_EQ(result.kind, ImportResult::kImported) << result.message;
  // The description is made from the table name with only its first letter in upper case, the
  // route keeps its final backslash, and a new table is visible ("S").
  EXPECT_EQ(Rows("Tablas", {"TABLA", "FICHERO", "RUTA", "DESCRIPC", "VISIBLE"}),
            std::vector<std::string>{"CLIENTES|CLIENTES|" + data_ + "|Clientes|S"});
  // ORDEN follows the position in the file, starting at 1. The field's name serves as its
  // description, and ANCHOMAX starts out equal to the length.
  EXPECT_EQ(Rows("Campos", {"TABLA", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "DECIMAL", "DESCRIPC",
                            "VISIBLE", "ANCHOMAX"}),
            (std::vector<std::string>{
                "CLIENTES|1|CODIGO|C|6|0|CODIGO|S|6", "CLIENTES|2|NOMBRE|C|40|0|NOMBRE|S|40",
                "CLIENTES|3|SALDO|N|12|2|SALDO|S|12", "CLIENTES|4|ALTA|D|8|0|ALTA|S|8"}));
  EXPECT_EQ(Rows("Indices", {"TABLA", "ORDEN", "TAG", "EXPRESION", "DESCRIPC"}),
            (std::vector<std::string>{"CLIENTES|1|CODIGO|CODIGO|CODIGO",
                                      "CLIENTES|2|NOMBRE|UPPER(NOMBRE)|NOMBRE"}));

  // Taken before the second import, so that a refusal that had already written a table row or some
  // of the fields would show up as a difference.
  const std::vector<std::string> tablas = Rows("Tablas", {"TABLA", "RUTA"});
  const std::vector<std::string> campos = Rows("Campos", {"TABLA", "CAMPO"});
  result = ImportTable(alias_, clientes, false);
  EXPECT_EQ(result.kind, ImportResult::kAlreadyDescribed);
  EXPECT_EQ(result.message,
            "Ya existe una tabla con el nombre CLIENTES.\n\rDeberá eliminar la tabla antes de "
            "añadir otra con el mismo nombre");
  EXPECT_EQ(Rows("Tablas", {"TABLA", "RUTA"}), tablas);
  EXPECT_EQ(Rows("Campos", {"TABLA", "CAMPO"}), campos);

  const std::string bad = data_ + "ROTA.DBF";
  ASSERT_TRUE(xb::WriteWholeFile(bad, "not a table").ok());
  result = ImportTable(alias_, bad, false);
  EXPECT_EQ(result.kind, ImportResult::kCannotOpen);
  EXPECT_EQ(result.message, "Se ha producido algún error durante la apertura del fichero" + bad +
                                ".\n\rCompruebe que el fichero es accesible y no está corrupto");
  // A good table straight after the unreadable one shows that the failed opening left nothing
  // behind that blocks the next import. The refusals come back in the result's message, so the
  // list of shown boxes must still be empty at the end.
  EXPECT_EQ(ImportTable(alias_, MakeDataTable("PROVEED"), false).kind, ImportResult::kImported);
  EXPECT_EQ(Rows("Tablas", {"TABLA"}), (std::vector<std::string>{"CLIENTES", "PROVEED"}));
  EXPECT_TRUE(boxes_.shown().empty());
}

// A chain A->B, B->C (neither direct) gives the path A->C with the first and second relation;
// the dialog's save derives nothing; rebuilding twice gives the same rows; B->C made direct
// removes the path at the next rebuild.
TEST_F(DictMaintTest, RelationPathsAreDerivedForAChainAndRemovedWhenAStepIsDirect) {
  // A row gives the origin table and its key, the destination table and its tag, the description,
  // the product condition, the number and the direct mark. The number starts at 0 because
  // SaveRelation assigns it and writes it back into the row, which is why ab and bc are not const.
  RelationRow ab{"A", "CODB", "B", "CODIGO", "A hacia B", "X", 0, false};
  RelationRow bc{"B", "CODC", "C", "CODIGO", "B hacia C", "Y", 0, false};
  EXPECT_EQ(SaveRelation("Relacion", "RelTab", ab, false), 0);
  EXPECT_EQ(SaveRelation("Relacion", "RelTab", bc, false), 0);
  EXPECT_EQ(ab.idrel, 1);
  EXPECT_EQ(bc.idrel, 2);
  // Saving without asking for paths leaves RelTab empty, even of the one-step rows A to B and B to
  // C. Those appear only with a rebuild.
  EXPECT_TRUE(Rows("RelTab", {"TABORIGEN"}).empty());

  std::vector<std::string> lines;
  const auto keep = [&](const std::string& line) { lines.push_back(line); };
  const std::vector<std::string> fields = {"TABORIGEN", "TABDESTINO", "IDREL", "IDDIRECTA",
                                           "PRODUCTOS"};
  // A one-step row has 0 in IDDIRECTA. The chained row A to C has the first relation, 1, in IDREL
  // and the second, 2, in IDDIRECTA, and its condition joins both: "X" and "Y" become "X .and. Y".
  const std::vector<std::string> chained = {"A|B|1|0|X", "A|C|1|2|X .and. Y", "B|C|2|0|Y"};
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", keep));
  EXPECT_EQ(Rows("RelTab", fields), chained);
  // Two passes: the second adds nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{"   Relación nº :     1", "   Relación nº :     2",
                                             "   Relación nº :     1", "   Relación nº :     2"}));
  // The progress callback may be left empty. The same three rows after a second run show that the
  // table is emptied first and not added to.
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", {}));
  EXPECT_EQ(Rows("RelTab", fields), chained);

  // Editing finds the stored row by the number that the first save wrote into bc. The save changes
  // Relacion only; the path A to C goes away at the rebuild, because a direct relation is not used
  // as the next step of a chain. Its own one-step row, B to C, stays.
  bc.direct = true;
  EXPECT_EQ(SaveRelation("Relacion", "RelTab", bc, true), 0);
  EXPECT_EQ(Rows("Relacion", {"IDREL", "TABORIGEN", "TABDESTINO", "DIRECTA"}),
            (std::vector<std::string>{"1|A|B|F", "2|B|C|T"}));
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", {}));
  EXPECT_EQ(Rows("RelTab", fields), (std::vector<std::string>{"A|B|1|0|X", "B|C|2|0|Y"}));

  // Deleting a relation takes its paths with it.
  bc.direct = false;
  // The last argument asks the save to derive paths as well. It answers 1, and RelTab gains one
  // row: A to C, possible again because B to C is no longer direct.
  EXPECT_EQ(SaveRelation("Relacion", "RelTab", bc, true, true), 1);
  EXPECT_EQ(Rows("RelTab", {"TABORIGEN", "TABDESTINO"}),
            (std::vector<std::string>{"A|B", "A|C", "B|C"}));
  // Relation 2 is the first step of B to C and the second step of A to C, so both rows go and only
  // A to B is left. Matching on IDREL alone would leave A to C pointing at a relation that no
  // longer exists.
  EXPECT_TRUE(DeleteRelation("Relacion", "RelTab", 2));
  EXPECT_EQ(Rows("Relacion", {"IDREL"}), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("RelTab", {"TABORIGEN", "TABDESTINO"}), std::vector<std::string>{"A|B"});
}

// The paths table opened shared cannot be emptied: the rebuild is refused with the usual
// message, and the rows already derived stay as they were.
TEST_F(DictMaintTest, RelationRebuildOnSharedPathsIsRefusedAndKeepsTheRows) {
  RelationRow ab{"A", "CODB", "B", "CODIGO", "", "", 0, false};
  RelationRow bc{"B", "CODC", "C", "CODIGO", "", "", 0, false};
  ASSERT_EQ(SaveRelation("Relacion", "RelTab", ab, false), 0);
  ASSERT_EQ(SaveRelation("Relacion", "RelTab", bc, false), 0);
  // Paths are derived first, while RelTab is still exclusive, so that there are three rows that a
  // refused rebuild could lose.
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", {}));
  const std::vector<std::string> fields = {"TABORIGEN", "TABDESTINO", "IDREL", "IDDIRECTA"};
  const std::vector<std::string> before = Rows("RelTab", fields);
  ASSERT_EQ(before.size(), 3u);

  // The table is closed and opened again shared under the same alias, so the rebuild finds it as
  // before and can tell the difference only by how it is opened.
  xb::AreaOf("RelTab")->Close();
  ASSERT_TRUE(
      base::LNETUSE(TablePath(Folder(), "RelTab"), {.exclusive = false, .alias = "RelTab"}));
  std::vector<std::string> lines;
  EXPECT_FALSE(RebuildRelationPaths("Relacion", "RelTab",
                                    [&](const std::string& line) { lines.push_back(line); }));
  // No progress line was sent, so the refusal comes before the first relation is worked on.
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown().back().text, "Imposible abrir fichero en modo exclusivo");
  EXPECT_EQ(boxes_.shown().back().title, "Atención");
  EXPECT_EQ(Rows("RelTab", fields), before);
  EXPECT_EQ(Rows("Relacion", {"IDREL"}), (std::vector<std::string>{"1", "2"}));
}

// A cycle of relations ends: every pair is reached once per first relation, and the rebuild
// stops when a pass adds nothing.
TEST_F(DictMaintTest, RelationCycleRebuildEnds) {
  // The relations are 1 from A to B, 2 from B to C and 3 from C to A. Starting with relation 1, A
  // reaches B and then C through 2; going on through 3 would lead back to A, and no row from a
  // table to itself is kept. Each of the three starts thus gives two rows, six in all.
  RelationRow rows[] = {{"A", "K", "B", "", "", "", 0, false},
                        {"B", "K", "C", "", "", "", 0, false},
                        {"C", "K", "A", "", "", "", 0, false}};
  for (RelationRow& row : rows) ASSERT_EQ(SaveRelation("Relacion", "RelTab", row, false), 0);
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", {}));
  const std::vector<std::string> first = Rows("RelTab", {"TABORIGEN", "TABDESTINO", "IDREL"});
  EXPECT_EQ(first,
            (std::vector<std::string>{"A|B|1", "A|C|1", "B|A|2", "B|C|2", "C|A|3", "C|B|3"}));
  ASSERT_TRUE(RebuildRelationPaths("Relacion", "RelTab", {}));
  EXPECT_EQ(Rows("RelTab", {"TABORIGEN", "TABDESTINO", "IDREL"}), first);
}

// A rename reaches the fields, coded values, tags and relations; a name already described is
// refused and nothing changes.
TEST_F(DictMaintTest, RenamedTableIsCarriedIntoItsRows) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("PROVEED"), false).kind, ImportResult::kImported);
  // One relation goes out of the renamed table and one comes into it, so both TABORIGEN and
  // TABDESTINO have to be updated. PROVEED is there to show that the rows of another table are
  // left alone.
  RelationRow out{"CLIENTES", "CODIGO", "PROVEED", "CODIGO", "", "", 0, false};
  RelationRow in{"PROVEED", "CODIGO", "CLIENTES", "CODIGO", "", "", 0, false};
  ASSERT_EQ(SaveRelation("Relacion", "RelTab", out, false), 0);
  ASSERT_EQ(SaveRelation("Relacion", "RelTab", in, false), 0);
  AddRow("CampoRes", {{"TABLA", "CLIENTES"}, {"CAMPO", "CODIGO"}});

  // The new name is compared without regard to case: "proveed" collides with PROVEED. The accepted
  // rename below likewise finds "clientes" and stores "cli2" as CLI2.
  EXPECT_FALSE(RenameDescribedTable(alias_, "CLIENTES", "proveed"));
  EXPECT_EQ(Rows("Tablas", {"TABLA"}), (std::vector<std::string>{"CLIENTES", "PROVEED"}));

  EXPECT_TRUE(RenameDescribedTable(alias_, "clientes", "cli2"));
  EXPECT_EQ(Rows("Tablas", {"TABLA"}), (std::vector<std::string>{"CLI2", "PROVEED"}));
  EXPECT_EQ(Rows("Campos", {"TABLA", "ORDEN"}),
            (std::vector<std::string>{"CLI2|1", "CLI2|2", "CLI2|3", "CLI2|4", "PROVEED|1",
                                      "PROVEED|2", "PROVEED|3", "PROVEED|4"}));
  EXPECT_EQ(
      Rows("Indices", {"TABLA", "TAG"}),
      (std::vector<std::string>{"CLI2|CODIGO", "CLI2|NOMBRE", "PROVEED|CODIGO", "PROVEED|NOMBRE"}));
  EXPECT_EQ(Rows("CampoRes", {"TABLA", "CAMPO"}), std::vector<std::string>{"CLI2|CODIGO"});
  EXPECT_EQ(Rows("Relacion", {"IDREL", "TABORIGEN", "TABDESTINO"}),
            (std::vector<std::string>{"1|CLI2|PROVEED", "2|PROVEED|CLI2"}));
}

// NOMBRE counts as used because it appears inside UPPER(NOMBRE), and the comparison ignores case.
// SALDO is in no tag. The last case asks about a table that has not been described: it has no
// tags, so the answer is false even though CLIENTES has a field of that name in use.
TEST_F(DictMaintTest, FieldInATagExpressionCannotBeDeleted) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  struct Case {
    std::string table, field;
    bool used;
  } cases[] = {{"CLIENTES", "NOMBRE", true},
               {"clientes", "codigo", true},
               {"CLIENTES", "SALDO", false},
               {"PROVEED", "NOMBRE", false}};
  for (const Case& c : cases)
    EXPECT_EQ(FieldUsedByTag(alias_, c.table, c.field), c.used) << c.table << " " << c.field;
  EXPECT_EQ(kFieldInUse,
            "No se puede borrar este campo, forma parte de la expresión\n\rde un índice o de una "
            "relación");
}

// Saving an environment replaces its rows; changing its first table carries the new one into
// the environment's expressions and leaves other environments' alone.
TEST_F(DictMaintTest, EnvironmentFirstTableIsCarriedIntoItsExpressions) {
  // E1 and E2 belong to the environment that will change and E3 to another. All three start with
  // the table OTRA, so any change of TABLA is due to a save.
  for (const auto& [code, env] :
       {std::pair{"E1", "VENTAS"}, std::pair{"E2", "VENTAS"}, std::pair{"E3", "COMPRAS"}})
    AddRow("Expresio", {{"CODIGO", code}, {"ENTORNO", env}, {"TABLA", "OTRA"}});

  // VENTAS has no rows yet, so its first table counts as new and is carried into E1 and E2. The
  // first table of the list gets ORDEN 1 and INICIAL "S", the others "N", and the code is stored
  // in upper case.
  ASSERT_TRUE(SaveEnvironment(alias_, "ventas", "Ventas", {"CLIENTES", "FACTURAS"}));
  const std::vector<std::string> fields = {"ENTORNO", "TABLA", "ORDEN", "INICIAL", "DESCRIPC"};
  EXPECT_EQ(Rows("Entorno", fields),
            (std::vector<std::string>{"VENTAS|CLIENTES|1|S|Ventas", "VENTAS|FACTURAS|2|N|Ventas"}));
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "TABLA"}),
            (std::vector<std::string>{"E1|CLIENTES", "E2|CLIENTES", "E3|OTRA"}));

  // Same first table: the expressions keep what they have.
  Rewrite("Expresio", "CODIGO", "E2", "TABLA", xb::Value("PROPIA"));
  // A table is added in the middle but CLIENTES stays first, so E2 keeps the PROPIA just written
  // into it. Three rows afterwards, not five, show that the old ones were replaced.
  ASSERT_TRUE(SaveEnvironment(alias_, "VENTAS", "Ventas", {"CLIENTES", "ALBARAN", "FACTURAS"}));
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "TABLA"}),
            (std::vector<std::string>{"E1|CLIENTES", "E2|PROPIA", "E3|OTRA"}));
  EXPECT_EQ(Rows("Entorno", {"TABLA", "ORDEN"}).size(), 3u);

  // The same tables in another order still change the first one. FACTURAS now overwrites both
  // expressions, including the PROPIA that the previous save had respected.
  ASSERT_TRUE(SaveEnvironment(alias_, "VENTAS", "Ventas", {"FACTURAS", "CLIENTES"}));
  EXPECT_EQ(Rows("Entorno", fields),
            (std::vector<std::string>{"VENTAS|CLIENTES|2|N|Ventas", "VENTAS|FACTURAS|1|S|Ventas"}));
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "TABLA"}),
            (std::vector<std::string>{"E1|FACTURAS", "E2|FACTURAS", "E3|OTRA"}));

  // Saving COMPRAS reaches E3 at last. Deleting VENTAS takes its own rows but leaves its
  // expressions with the table they had.
  ASSERT_TRUE(SaveEnvironment(alias_, "COMPRAS", "Compras", {"PROVEED"}));
  ASSERT_TRUE(DeleteEnvironment(alias_, "ventas"));
  EXPECT_EQ(Rows("Entorno", {"ENTORNO", "TABLA"}), std::vector<std::string>{"COMPRAS|PROVEED"});
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "TABLA"}),
            (std::vector<std::string>{"E1|FACTURAS", "E2|FACTURAS", "E3|PROVEED"}));
}

// An expression is tried on the described table's own file. Bad syntax, an unknown field and a sum
// of text and number are all incorrect, while unchecked means there was no table to try it on.
// PERDIDA is described but its file is erased after the import, and NINGUNA was never described.
TEST_F(DictMaintTest, ExpressionCheckAnswersWithoutRaising) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("PERDIDA"), false).kind, ImportResult::kImported);
  ASSERT_TRUE(xb::EraseFile(data_ + "PERDIDA.DBF").ok());
  struct Case {
    std::string table, text;
    ExpressionCheck check;
    std::string_view said;
  } cases[] = {
      {"CLIENTES", "UPPER(NOMBRE) + CODIGO", ExpressionCheck::kCorrect, "Expresión correcta"},
      {"CLIENTES", "SALDO * 2 > 10", ExpressionCheck::kCorrect, "Expresión correcta"},
      {"CLIENTES", "NOMBRE +", ExpressionCheck::kIncorrect, "Expresión incorrecta"},
      {"CLIENTES", "NOEXISTE", ExpressionCheck::kIncorrect, "Expresión incorrecta"},
      {"CLIENTES", "NOMBRE + SALDO", ExpressionCheck::kIncorrect, "Expresión incorrecta"},
      {"PERDIDA", "NOMBRE", ExpressionCheck::kUnchecked,
       "La expresión no ha podido ser comprobada"},
      {"NINGUNA", "NOMBRE", ExpressionCheck::kUnchecked,
       "La expresión no ha podido ser comprobada"},
  };
  // The first free area must be the same before and after the loop. A check that left its data
  // table open, in a failing case too, would push the number up.
  const int areas_before = xb::Areas().FirstFree();
  for (const Case& c : cases) {
    const ExpressionCheck check = CheckExpression(alias_, c.table, c.text, data_);
    EXPECT_EQ(check, c.check) << c.table << ": " << c.text;
    EXPECT_EQ(ExpressionCheckText(check), c.said);
  }
  EXPECT_EQ(xb::Areas().FirstFree(), areas_before);
  EXPECT_TRUE(boxes_.shown().empty());
}

// The structure check's lines, word for word, for a table that agrees, one with a field that
// differs, one whose field count differs, one with a tag that differs, and one whose file cannot
// be opened; the log holds them each followed by CR LF.
TEST_F(DictMaintTest, StructureCheckLinesAndLog) {
  // The table names tell their part in the test: BIEN agrees, CAMPO gets a changed field, CUENTA
  // loses a field, TAG gets changed keys and FALTA loses its file. They are checked in the order
  // in which they were imported, and the expected lines depend on it.
  for (const char* name : {"BIEN", "CAMPO", "CUENTA", "TAG", "FALTA"})
    ASSERT_EQ(ImportTable(alias_, MakeDataTable(name), false).kind, ImportResult::kImported);
  ASSERT_TRUE(xb::EraseFile(data_ + "FALTA.DBF").ok());
  xb::WorkArea& campos = *xb::AreaOf("Campos");
  for (uint32_t recno = 1; recno <= campos.RecCount(); ++recno) {
    campos.GoTo(recno);
    // Read by position: the first field of Campos is TABLA and the third is CAMPO. A change in
    // that table's layout has to be followed here.
    const std::string table = xb::AllTrim(campos.FieldGet(1).TextOr());
    const std::string field = xb::AllTrim(campos.FieldGet(3).TextOr());
    ASSERT_TRUE(campos.RLock(campos.RecNo()));
    // Name and length change together while type and decimals stay. The report still lists all
    // four properties once one of them differs.
    if (table == "CAMPO" && field == "NOMBRE") {
      campos.FieldPut(campos.FieldPos("CAMPO"), xb::Value("NOMBRES"));
      campos.FieldPut(campos.FieldPos("LONGITUD"), xb::Value(30));
    }
    // With ALTA deleted the dictionary describes three fields and the file has four. A different
    // count is reported in a single line, with no comparison field by field.
    if (table == "CUENTA" && field == "ALTA") campos.Delete();
    ASSERT_TRUE(campos.Flush());
    campos.Unlock();
  }
  // Both tags get the key "codigo", but only NOMBRE is reported: the tag CODIGO still agrees
  // because keys are compared without regard to case.
  Rewrite("Indices", "TABLA", "TAG", "EXPRESION", xb::Value("codigo"));  // both tags of TAG
  std::vector<std::string> shown;
  const std::vector<std::string> lines = CheckDescribedStructures(
      alias_, data_, [&](const std::string& line) { shown.push_back(line); });
  // Numbers are set in ten columns, so 40 has eight spaces before it besides the one after the
  // colon. A file that cannot be opened has no detail line, just its heading and the final "NO
  // OK".
  const std::vector<std::string> expected = {
      "Comprobando tabla : BIEN",
      "Comprobación OK",
      "Comprobando tabla : CAMPO",
      "   Campo no coindice NOMBRE",
      "      Fichero -> Diccionario",
      "      Nombre : NOMBRE -> NOMBRES",
      "      Tipo : C -> C",
      "      Longitud :         40 ->         30",
      "      Decimal :          0 ->          0",
      "Comprobación NO OK",
      "Comprobando tabla : CUENTA",
      "   Nº de campos no coincide",
      "Comprobación NO OK",
      "Comprobando tabla : TAG",
      "   Indice no coindice NOMBRE",
      "      Fichero -> Diccionario",
      "      Tag : NOMBRE -> NOMBRE",
      "      Clave : UPPER(NOMBRE) -> codigo",
      "Comprobación NO OK",
      "Comprobando tabla : FALTA",
      "Comprobación NO OK",
  };
  EXPECT_EQ(lines, expected);
  // The callback must receive the same lines, in the same order, as the returned list.
  EXPECT_EQ(shown, expected);

  const std::string log_folder = Folder() + "LOG\\";
  ASSERT_TRUE(xb::MakeFolder(log_folder).ok());
  // The old log is much longer than the new text. If the writing only went over the start of the
  // file, the rest of the 5000 characters would remain and the comparison would fail.
  ASSERT_TRUE(xb::WriteWholeFile(log_folder + "Chequeo.log", std::string(5000, 'x')).ok());
  ASSERT_TRUE(WriteCheckLog({"Comprobando tabla : BIEN", "Comprobación OK"}, log_folder));
  std::string text;
  ASSERT_TRUE(xb::ReadWholeFile(log_folder + "Chequeo.log", &text).ok());
  EXPECT_EQ(text, "Comprobando tabla : BIEN\r\nComprobación OK\r\n");
}

// A new field goes after the table's last, "F" is stored "D", its coded values replace the old
// ones; a new tag likewise, and a tag name the table has is refused.
TEST_F(DictMaintTest, FieldsAndTagsAreSavedInOrderWithTheirValues) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  EXPECT_TRUE(FieldNameTaken(alias_, "clientes", "nombre"));
  // The last argument is the ORDEN of the field being edited. NOMBRE is field 2, so it does not
  // collide with itself; without that argument, keeping a field's own name would be refused.
  EXPECT_FALSE(FieldNameTaken(alias_, "CLIENTES", "NOMBRE", 2));  // itself while editing
  EXPECT_FALSE(FieldNameTaken(alias_, "CLIENTES", "BAJA"));

  FieldEntry baja{.table = "CLIENTES",
                  .name = "baja",
                  .type = "F",
                  .description = "Fecha de baja",
                  .length = 8,
                  .visible = false,
                  .values = {{"1", "Uno"}, {"2", "Dos"}}};
  ASSERT_TRUE(SaveField(alias_, baja, false));
  // The table has four fields, so the new one becomes 5, and the number is written back into the
  // entry. The later edit relies on it to find the row.
  EXPECT_EQ(baja.order, 5);
  const std::vector<std::string> fields = {"ORDEN",    "CAMPO",   "TIPO",
                                           "LONGITUD", "VISIBLE", "VALORES"};
  EXPECT_EQ(Rows("Campos", fields).back(), "5|BAJA|D|8|N|T");
  EXPECT_EQ(Rows("CampoRes", {"TABLA", "CAMPO", "VALOR", "RESULTA"}),
            (std::vector<std::string>{"CLIENTES|BAJA|1|Uno", "CLIENTES|BAJA|2|Dos"}));
  // An edit without values clears the coded ones: the CampoRes rows go and the VALORES mark turns
  // from T to F. The count of five shows that the row was changed and not added again.
  baja.values = {};
  baja.visible = true;
  ASSERT_TRUE(SaveField(alias_, baja, true));
  EXPECT_EQ(Rows("Campos", fields).back(), "5|BAJA|D|8|S|F");
  EXPECT_EQ(Rows("Campos", fields).size(), 5u);
  EXPECT_TRUE(Rows("CampoRes", {"CAMPO"}).empty());

  // "nombre" collides with the tag NOMBRE even though its key is different, since the name alone
  // decides. SaveTag answers an empty text when it has saved, otherwise the message to show.
  TagEntry tag{.table = "CLIENTES", .tag = "nombre", .key = "SALDO"};
  EXPECT_EQ(SaveTag(alias_, tag, false), "Tag ya Existe");
  tag.tag = "saldo";
  EXPECT_EQ(SaveTag(alias_, tag, false), "");
  EXPECT_EQ(tag.order, 3);
  tag.description = "Por saldo";
  EXPECT_EQ(SaveTag(alias_, tag, true), "");
  EXPECT_EQ(Rows("Indices", {"ORDEN", "TAG", "EXPRESION", "DESCRIPC"}),
            (std::vector<std::string>{"1|CODIGO|CODIGO|CODIGO", "2|NOMBRE|UPPER(NOMBRE)|NOMBRE",
                                      "3|SALDO|SALDO|Por saldo"}));

  ASSERT_TRUE(DeleteDescribedField(alias_, "CLIENTES", 5));
  EXPECT_EQ(Rows("Campos", {"ORDEN"}), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_FALSE(DeleteDescribedField(alias_, "CLIENTES", 9));
  // The field is created again with a coded value so that its deletion has something to take
  // along. The table name is given in lower case to cover that comparison too.
  baja.values = {{"X", "Equis"}};
  ASSERT_TRUE(SaveField(alias_, baja, false));
  ASSERT_TRUE(DeleteDescribedField(alias_, "clientes", baja.order));
  EXPECT_TRUE(Rows("CampoRes", {"CAMPO"}).empty());

  ASSERT_TRUE(DeleteDescribedTable(alias_, "clientes"));
  for (const char* table : {"Tablas", "Campos", "Indices", "CampoRes"})
    EXPECT_TRUE(Rows(table, {"TABLA"}).empty()) << table;
}

// The key must compile on the origin table, and the tag must exist in the destination table. An
// empty tag is accepted. PROVEED has the tags CODIGO and NOMBRE, so SALDO is refused although it
// is one of its fields.
TEST_F(DictMaintTest, RelationValidity) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("PROVEED"), false).kind, ImportResult::kImported);
  struct Case {
    std::string key, tag;
    bool valid;
  } cases[] = {{"CODIGO", "CODIGO", true},    {"UPPER(NOMBRE)", "nombre", true},
               {"CODIGO", "", true},          {"CODIGO", "SALDO", false},
               {"NOEXISTE", "CODIGO", false}, {"CODIGO +", "CODIGO", false}};
  for (const Case& c : cases) {
    const RelationRow row{"CLIENTES", c.key, "PROVEED", c.tag, "", "", 0, false};
    EXPECT_EQ(RelationValid(alias_, row, data_), c.valid) << c.key << " / " << c.tag;
  }
}

// Copying an expression takes its columns; a code in use or an expression without columns is
// refused; deleting takes the columns too.
TEST_F(DictMaintTest, ExpressionsAreCopiedAndDeletedWithTheirColumns) {
  AddRow("Expresio", {{"CODIGO", "SALDOS"}, {"DESCRIPC", "Saldos"}, {"TABLA", "CLIENTES"}});
  AddRow("Expresio", {{"CODIGO", "VACIA"}});
  AddRow("ExprCol", {{"CODIGO", "SALDOS"}, {"PARAMETRO", 1}, {"DESCRIPC", "Saldo"}});
  AddRow("ExprCol", {{"CODIGO", "SALDOS"}, {"PARAMETRO", 2}, {"DESCRIPC", "Debe"}});
  // Each refusal is met alone. SALDOS has columns, so only the used code VACIA can stop the first
  // copy; OTRA is free, so only the missing columns can stop the second. The accepted copy comes
  // last and is stored in upper case.
  struct Case {
    std::string from, to, said;
  } cases[] = {
      {"SALDOS", "vacia", "Expresion ya existe"},
      {"VACIA", "OTRA", "Esta expresión no tiene ninguna columna.\n\rImposible duplicar"},
      {"saldos", "saldos2", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DuplicateExpression(alias_, c.from, c.to), c.said) << c.to;
  EXPECT_EQ(
      Rows("Expresio", {"CODIGO", "DESCRIPC", "TABLA"}),
      (std::vector<std::string>{"SALDOS2|Saldos|CLIENTES", "SALDOS|Saldos|CLIENTES", "VACIA||"}));
  EXPECT_EQ(Rows("ExprCol", {"CODIGO", "PARAMETRO", "DESCRIPC"}),
            (std::vector<std::string>{"SALDOS2|1|Saldo", "SALDOS2|2|Debe", "SALDOS|1|Saldo",
                                      "SALDOS|2|Debe"}));
  ASSERT_TRUE(DeleteExpression(alias_, "saldos"));
  EXPECT_EQ(Rows("Expresio", {"CODIGO"}), (std::vector<std::string>{"SALDOS2", "VACIA"}));
  // Both remaining columns belong to the copy, so deleting the original by its code did not also
  // take SALDOS2, which begins with the same letters.
  EXPECT_EQ(Rows("ExprCol", {"CODIGO"}), (std::vector<std::string>{"SALDOS2", "SALDOS2"}));
}

// An expression takes its environment's first table and is saved only when its function compiles
// there; a new code in use is refused.
TEST_F(DictMaintTest, ExpressionIsSavedWhenItsFunctionCompilesOnItsTable) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  ASSERT_TRUE(SaveEnvironment(alias_, "VENTAS", "Ventas", {"CLIENTES", "FACTURAS"}));
  ExpressionEntry entry{.code = "saldo",
                        .description = "Saldo",
                        .environment = "ventas",
                        .table = "OTRA",
                        .function = "SALDO * 2"};
  EXPECT_EQ(SaveExpression(alias_, entry, false, data_), "");
  // The table given in the entry, OTRA, is replaced by CLIENTES, the first table of VENTAS, and
  // written back. The function is therefore compiled where SALDO exists.
  EXPECT_EQ(entry.table, "CLIENTES");
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "TABLA", "ENTORNO", "EXPRESION"}),
            std::vector<std::string>{"SALDO|CLIENTES|VENTAS|SALDO * 2"});
  EXPECT_EQ(SaveExpression(alias_, entry, false, data_), "Expresión ya existe");
  entry.function = "SALDO +";
  EXPECT_EQ(SaveExpression(alias_, entry, true, data_), "Expresión incorrecta");
  entry.function = "NOMBRE";
  entry.description = "Nombre";
  EXPECT_EQ(SaveExpression(alias_, entry, true, data_), "");
  EXPECT_EQ(Rows("Expresio", {"CODIGO", "DESCRIPC", "EXPRESION"}),
            std::vector<std::string>{"SALDO|Nombre|NOMBRE"});
}

// The category VEN is held by a report, COM by a subcategory and ALM by nothing. A subcategory is
// looked up together with its category: CLI has a report under VEN, so it is refused there, but
// CLI under COM is free.
TEST_F(DictMaintTest, CategoriesInUseAreNotDeleted) {
  AddRow("Informes", {{"INFORME", "LSTCLI"}, {"CATEGORIA", "VEN"}, {"SUBCAT", "CLI"}});
  AddRow("SubCat", {{"SUBCAT", "PRO"}, {"CATEGORIA", "COM"}});
  struct Case {
    std::string category, said;
  } cases[] = {{"ven", "Es imposible borrar la categoría por tener informes asociados"},
               {"COM", "Es imposible borrar la categoría por tener subcategorías asociadas"},
               {"ALM", ""}};
  for (const Case& c : cases) EXPECT_EQ(CategoryDeleteRefusal(alias_, c.category), c.said);
  EXPECT_EQ(SubCategoryDeleteRefusal(alias_, "VEN", "cli"),
            "Es imposible borrar la subcategoría por tener informes asociados");
  EXPECT_EQ(SubCategoryDeleteRefusal(alias_, "COM", "CLI"), "");
  EXPECT_EQ(SubCategoryDeleteRefusal(alias_, "COM", "PRO"), "");
}

TEST_F(DictMaintTest, OneHeaderModelIsActive) {
  // All three models start out active, so marking B is not enough: the marks of A and C have to be
  // cleared as well.
  for (const char* code : {"A", "B", "C"}) AddRow("CabeH", {{"COD", code}, {"ACTIVO", true}});
  ASSERT_TRUE(SetActiveHeaderModel(alias_, "b"));
  EXPECT_EQ(Rows("CabeH", {"COD", "ACTIVO"}), (std::vector<std::string>{"A|F", "B|T", "C|F"}));
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// Fitting changes the sizes in place: dates, given as D or f, become 8 long, logicals 1, and only
// numbers keep their decimals. The validity cases then stand on both sides of each limit. With
// length 12, 10 decimals pass and 11 do not, which leaves room for a digit and the point; with
// length 19 that would allow 17, but 16 is already refused, so 15 is a limit of its own.
TEST(FieldSizeTest, TypeFixesSizesAndLimitsApply) {
  struct Fit {
    std::string type;
    int length, decimals, fitted_length, fitted_decimals;
  } fits[] = {{"C", 30, 2, 30, 0}, {"N", 12, 2, 12, 2}, {"D", 30, 2, 8, 0},
              {"f", 3, 0, 8, 0},   {"L", 5, 1, 1, 0},   {"H", 4, 1, 4, 0}};
  for (const Fit& f : fits) {
    int length = f.length, decimals = f.decimals;
    FitFieldSizeToType(f.type, length, decimals);
    EXPECT_EQ(length, f.fitted_length) << f.type;
    EXPECT_EQ(decimals, f.fitted_decimals) << f.type;
  }
  struct Valid {
    std::string type;
    int length, decimals;
    bool valid;
  } cases[] = {{"N", 19, 0, true},   {"N", 20, 0, false}, {"N", 0, 0, false},   {"N", 12, 10, true},
               {"N", 12, 11, false}, {"N", 19, 15, true}, {"N", 19, 16, false}, {"C", 511, 0, true},
               {"C", 512, 0, false}, {"C", 10, 2, false}, {"N", 5, -1, false}};
  for (const Valid& c : cases)
    EXPECT_EQ(FieldSizeValid(c.type, c.length, c.decimals), c.valid)
        << c.type << " " << c.length << " " << c.decimals;
}

TEST(RelativeRouteTest, FolderRelativeToTheProgramFolder) {
  struct Case {
    std::string from, target;
    std::optional<std::string> route;
  } cases[] = {
      {"C:\\PROG\\BIN\\", "C:\\DATOS\\EMP1\\", "..\\..\\DATOS\\EMP1\\"},
      {"c:\\prog", "C:\\PROG\\DATOS", "DATOS\\"},
      {"C:\\PROG\\", "c:\\prog\\", ""},
      {"C:\\PROG\\DATOS\\2024\\", "C:\\PROG\\", "..\\..\\"},
      {"C:\\PROG\\", "D:\\DATOS\\", std::nullopt},
      {"C:\\PROG\\", "\\\\SERVIDOR\\DATOS\\", std::nullopt},
      {"DATOS\\", "C:\\DATOS\\", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string refusal;
    EXPECT_EQ(RelativeRoute(c.from, c.target, &refusal), c.route) << c.from << " " << c.target;
    // Tests whether a route exists, not whether it has text. For the same folder the route is
    // empty and the refusal must be empty too.
    EXPECT_EQ(refusal, c.route ? "" : std::string(kNoRelativeRoute)) << c.target;
  }
}

// The list's visible mark toggles on the current row only.
TEST_F(DictMaintTest, VisibleMarkTogglesOnTheCurrentField) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  xb::WorkArea& campos = *xb::AreaOf("Campos");
  campos.GoTo(2);
  ASSERT_TRUE(ToggleFieldVisible(alias_));
  EXPECT_EQ(Rows("Campos", {"ORDEN", "VISIBLE"}),
            (std::vector<std::string>{"1|S", "2|N", "3|S", "4|S"}));
  // Rows has walked Campos to its end in the meantime, so the record must be chosen again before
  // toggling. The mark is changed on whatever row is current.
  campos.GoTo(2);
  ASSERT_TRUE(ToggleFieldVisible(alias_));
  EXPECT_EQ(Rows("Campos", {"VISIBLE"}), (std::vector<std::string>{"S", "S", "S", "S"}));
}

// Several files of a folder: each is imported whatever befell the one before; a folder without
// tables is said so.
TEST_F(DictMaintTest, MarkedFilesOfAFolderAreImportedOneAfterAnother) {
  const std::string empty = Folder() + "VACIA\\";
  ASSERT_TRUE(xb::MakeFolder(empty).ok());
  EXPECT_TRUE(DbfFilesIn(empty).empty());
  EXPECT_EQ(NoTablesInFolderText(empty),
            "No se han encontrado bases de datos en el directorio " + empty);

  MakeDataTable("ARTICULO");
  MakeDataTable("CLIENTES");
  // One file has the right extension but no table inside, the other has another extension. The
  // listing goes by extension only, so ROTA.DBF is offered and fails later, at the import.
  ASSERT_TRUE(xb::WriteWholeFile(data_ + "ROTA.DBF", "not a table").ok());
  ASSERT_TRUE(xb::WriteWholeFile(data_ + "NOTAS.TXT", "x").ok());
  ASSERT_EQ(ImportTable(alias_, data_ + "CLIENTES.DBF", false).kind, ImportResult::kImported);
  std::vector<std::string> files = DbfFilesIn(data_);
  // Put in upper case because the file system may give the names in another case. The listing
  // answers bare names without the folder, and in alphabetical order.
  for (std::string& file : files) file = xb::Upper(file);
  ASSERT_EQ(files, (std::vector<std::string>{"ARTICULO.DBF", "CLIENTES.DBF", "ROTA.DBF"}));

  std::vector<std::string> steps;
  // The failing file and the one already described come first, so ARTICULO is imported only if the
  // work goes on after both kinds of refusal. The results keep the order of the request.
  const std::vector<ImportResult> results =
      ImportTables(alias_, data_, {"ROTA.DBF", "CLIENTES.DBF", "ARTICULO.DBF"}, false,
                   [&](const ImportResult& result) { steps.push_back(result.table); });
  EXPECT_EQ(steps, (std::vector<std::string>{"ROTA", "CLIENTES", "ARTICULO"}));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].kind, ImportResult::kCannotOpen);
  EXPECT_EQ(results[1].kind, ImportResult::kAlreadyDescribed);
  EXPECT_EQ(results[2].kind, ImportResult::kImported);
  EXPECT_EQ(Rows("Tablas", {"TABLA"}), (std::vector<std::string>{"ARTICULO", "CLIENTES"}));
  EXPECT_EQ(Rows("Campos", {"TABLA"}).size(), 8u);
}

// Refreshing from the file rewrites the fields and tags and answers the old and new fields; a file
// of another name is refused; refreshing the tags only leaves the fields.
TEST_F(DictMaintTest, TableIsRefreshedFromItsFile) {
  const std::string dbf = MakeDataTable("CLIENTES");
  ASSERT_EQ(ImportTable(alias_, dbf, false).kind, ImportResult::kImported);
  const std::string other = MakeDataTable("OTRA");
  // Two ways to be refused with the same message: a file that exists under another name, and a
  // file with the right name that does not exist.
  RefreshResult refused = RefreshTableFromFile(alias_, "CLIENTES", other, false);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "El fichero no existe o no tiene el mismo nombre");
  refused = RefreshTableFromFile(alias_, "CLIENTES", data_ + "FALTA\\CLIENTES.DBF", false);
  EXPECT_EQ(refused.message, "El fichero no existe o no tiene el mismo nombre");

  // The table's companion files are erased with it, so the old index cannot be taken for that of
  // the new table. The new file has two fields instead of four, a longer CODIGO and one tag with a
  // plain key, so each part of the refresh shows.
  for (const std::string& file : base::TableFiles(dbf)) ASSERT_TRUE(xb::EraseFile(file).ok());
  ASSERT_TRUE(xb::DbfTable::Create(dbf, {{"CODIGO", 'C', 8}, {"NOMBRE", 'C', 40}}));
  ASSERT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "DATANEW"}));
  ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "NOMBRE", "NOMBRE"));
  xb::Areas().Current().Close();

  // With tags only, the two field lists in the answer are equal and Campos keeps its four rows,
  // although the file now has two fields. Indices already follows the file.
  RefreshResult tags = RefreshTableFromFile(alias_, "clientes", dbf, true);
  ASSERT_TRUE(tags.ok) << tags.message;
  EXPECT_EQ(tags.old_fields, tags.new_fields);
  EXPECT_EQ(Rows("Campos", {"CAMPO"}).size(), 4u);
  EXPECT_EQ(Rows("Indices", {"TABLA", "ORDEN", "TAG", "EXPRESION"}),
            std::vector<std::string>{"CLIENTES|1|NOMBRE|NOMBRE"});

  const RefreshResult all = RefreshTableFromFile(alias_, "CLIENTES", dbf, false);
  ASSERT_TRUE(all.ok) << all.message;
  EXPECT_EQ(all.old_fields, (std::vector<FieldLine>{{1, "CODIGO", "C", 6, 0},
                                                    {2, "NOMBRE", "C", 40, 0},
                                                    {3, "SALDO", "N", 12, 2},
                                                    {4, "ALTA", "D", 8, 0}}));
  EXPECT_EQ(all.new_fields,
            (std::vector<FieldLine>{{1, "CODIGO", "C", 8, 0}, {2, "NOMBRE", "C", 40, 0}}));
  EXPECT_EQ(Rows("Campos", {"TABLA", "ORDEN", "CAMPO", "LONGITUD"}),
            (std::vector<std::string>{"CLIENTES|1|CODIGO|8", "CLIENTES|2|NOMBRE|40"}));
  EXPECT_EQ(Rows("Indices", {"TAG"}), std::vector<std::string>{"NOMBRE"});
}

// A table's row saved new, then renamed: the rename reaches its fields; a described name is
// refused with nothing changed.
TEST_F(DictMaintTest, TableEntryIsSavedAndItsRenameCarried) {
  ASSERT_EQ(ImportTable(alias_, MakeDataTable("CLIENTES"), false).kind, ImportResult::kImported);
  TableEntry entry{"clientes", "Clientes", "CLIENTES", "C:\\DATOS\\", "", true, false, true};
  // The last argument is the name the table had before, empty for a new one. As a new table,
  // "clientes" collides with the imported CLIENTES; with the old name given, the same entry is a
  // rename to CLI.
  EXPECT_EQ(SaveTableEntry(alias_, entry, ""), "Nombre duplicado");
  entry.table = "CLI";
  EXPECT_EQ(SaveTableEntry(alias_, entry, "CLIENTES"), "");
  // Of the entry's three marks, the middle one is the visible mark and is stored as "S" or "N";
  // the other two are stored as logicals.
  EXPECT_EQ(Rows("Tablas", {"TABLA", "RUTA", "VISIBLE", "EXACTA", "TEMPORAL"}),
            std::vector<std::string>{"CLI|C:\\DATOS\\|N|T|T"});
  // All four field rows now carry the new name, so saving the entry does the work of a rename and
  // does not just change the row in Tablas.
  EXPECT_EQ(Rows("Campos", {"TABLA"}), std::vector<std::string>(4, "CLI"));
  entry = {"PROV", "Proveedores", "PROV", "C:\\X\\", "", false, true, false};
  EXPECT_EQ(SaveTableEntry(alias_, entry, ""), "");
  EXPECT_EQ(SaveTableEntry(alias_, entry, "CLI"), "Nombre duplicado");
  EXPECT_EQ(Rows("Tablas", {"TABLA", "RUTA", "VISIBLE"}),
            (std::vector<std::string>{"CLI|C:\\DATOS\\|N", "PROV|C:\\X\\|S"}));
  EXPECT_TRUE(TableDescribed(alias_, " prov "));
  EXPECT_FALSE(TableDescribed(alias_, "CLIENTES"));
  EXPECT_EQ(DescribedTableNames(alias_), (std::vector<std::string>{"CLI", "PROV"}));
  EXPECT_EQ(DescribedFields(alias_, "cli").size(), 4u);
  EXPECT_EQ(TagKeyOf(alias_, "CLI", "nombre"), std::optional<std::string>("UPPER(NOMBRE)"));
  EXPECT_EQ(TagKeyOf(alias_, "CLI", "SALDO"), std::nullopt);
}

// Each kind's code is unique where the kind says; editing keeps its own code; a graph needs
// its category.
TEST_F(DictMaintTest, CatalogueEntriesRefuseCodesInUse) {
  struct Case {
    CatalogueKind kind;
    CatalogueEntry entry;
    bool editing;
    std::string old_code;
    std::string answer;
  };
  // The cases run in this order on the same tables, and later ones rely on rows saved by earlier
  // ones. The graph G1 is refused until the graph category EST has been saved, then accepted, then
  // refused as a duplicate, and at last renamed to G2.
  const Case cases[] = {
      {CatalogueKind::kCategory, {"ven", "Ventas", "", "", "", "I"}, false, "", ""},
      {CatalogueKind::kCategory,
       {"VEN", "Otra", "", "", "", "I"},
       false,
       "",
       "Categoría ya existe"},
      {CatalogueKind::kCategory, {"VEN", "Documentos", "", "", "", "D"}, false, "", ""},
      {CatalogueKind::kCategory, {"VEN", "Ventas 2", "", "", "", "I"}, true, "VEN", ""},
      {CatalogueKind::kSubCategory, {"CLI", "Clientes", "VEN", "", "", ""}, false, "", ""},
      {CatalogueKind::kSubCategory,
       {"CLI", "Otra", "VEN", "", "", ""},
       false,
       "",
       "Subcategoría ya existe"},
      {CatalogueKind::kSubCategory, {"CLI", "Clientes", "COM", "", "", ""}, false, "", ""},
      {CatalogueKind::kGraph,
       {"G1", "Barras", "EST", "", "GRAF()", ""},
       false,
       "",
       "Categoria no existe"},
      {CatalogueKind::kGraphCategory, {"EST", "Estadísticas", "", "", "", ""}, false, "", ""},
      {CatalogueKind::kGraphCategory,
       {"est", "Otra", "", "", "", ""},
       false,
       "",
       "Categoria ya existe"},
      {CatalogueKind::kGraph, {"G1", "Barras", "EST", "", "GRAF()", ""}, false, "", ""},
      {CatalogueKind::kGraph, {"G1", "Otra", "EST", "", "", ""}, false, "", "Gráfico ya existe"},
      {CatalogueKind::kGraph, {"G2", "Barras", "EST", "", "GRAF()", ""}, true, "G1", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveCatalogueEntry(alias_, c.kind, c.entry, c.editing, c.old_code), c.answer)
        << c.entry.code << " " << c.entry.description;
  }
  // A category is unique by code and kind together, so VEN exists once as "I" and once as "D", and
  // the edit reached only the first. A subcategory is unique within its category, which lets CLI
  // stand under both COM and VEN.
  EXPECT_EQ(Rows("Categor", {"CATEGORIA", "INFDOC", "DESCRIPC"}),
            (std::vector<std::string>{"VEN|D|Documentos", "VEN|I|Ventas 2"}));
  EXPECT_EQ(Rows("SubCat", {"CATEGORIA", "SUBCAT"}),
            (std::vector<std::string>{"COM|CLI", "VEN|CLI"}));
  EXPECT_EQ(Rows("Graficos", {"CODIGO", "CATEGORIA", "FUNCION"}),
            std::vector<std::string>{"G2|EST|GRAF()"});
  EXPECT_TRUE(DeleteCatalogueEntry(alias_, CatalogueKind::kSubCategory, "CLI", "COM"));
  EXPECT_EQ(Rows("SubCat", {"CATEGORIA", "SUBCAT"}), std::vector<std::string>{"VEN|CLI"});
}

// The second parameter is saved before the first, so the order of the list must come from the
// number. Parameter 0 and a number 20 long are refused. The final argument of the edit is the old
// parameter: column 2 becomes 3, and the list then holds 1 and 3 without being renumbered.
TEST_F(DictMaintTest, ExpressionColumnsAreKeptInParameterOrder) {
  EXPECT_TRUE(SaveExpressionColumn(alias_, {"VENTAS", 2, "N", 12, 2, "", "Importe", "IMP"}, false));
  EXPECT_TRUE(SaveExpressionColumn(alias_, {"VENTAS", 1, "F", 8, 0, "", "Fecha", "FEC"}, false));
  EXPECT_FALSE(SaveExpressionColumn(alias_, {"VENTAS", 0, "C", 10, 0, "", "", "X"}, false));
  EXPECT_FALSE(SaveExpressionColumn(alias_, {"VENTAS", 3, "N", 20, 0, "", "", "X"}, false));
  EXPECT_TRUE(SaveExpressionColumn(alias_, {"VENTAS", 3, "N", 12, 2, "", "Neto", "NET"}, true, 2));
  const std::vector<ExpressionColumn> columns = ExpressionColumns(alias_, "ventas");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].name, "FEC");
  EXPECT_EQ(columns[0].type, "D");
  EXPECT_EQ(columns[1].parameter, 3);
  EXPECT_EQ(columns[1].description, "Neto");
  EXPECT_TRUE(DeleteExpressionColumn(alias_, "VENTAS", 1));
  EXPECT_EQ(ExpressionColumns(alias_, "VENTAS").size(), 1u);
}

// A model's elements are replaced on saving; one active model at a time; values out of range
// and a new code in use are refused.
TEST_F(DictMaintTest, HeaderModelsKeepTheirElementsAndOneActive) {
  HeaderModel first{"a1", "Primera", 30, 10, true, {}};
  HeaderModelElement text;
  text.text = "Listado";
  text.line = 5.5;
  text.column = 10;
  HeaderModelElement box;
  box.kind = 2;
  box.line2 = 20;
  box.column2 = 180;
  box.pen = 3;
  first.elements = {text, box};
  EXPECT_EQ(SaveHeaderModel(alias_, first, false), "");
  HeaderModel second{"B2", "Segunda", 25, 0, true, {text}};
  EXPECT_EQ(SaveHeaderModel(alias_, second, false), "");
  EXPECT_EQ(SaveHeaderModel(alias_, second, false), "Cabecera ya existe");
  // Each model breaks one rule: height 0, height above 250, a negative fourth value, an empty
  // code, and an element with pen 0. The code C3 is unused, so none of them is refused as a
  // duplicate.
  for (const HeaderModel& bad :
       {HeaderModel{"C3", "", 0, 0, false, {}}, HeaderModel{"C3", "", 251, 0, false, {}},
        HeaderModel{"C3", "", 10, -1, false, {}}, HeaderModel{"", "", 10, 0, false, {}},
        HeaderModel{"C3", "", 10, 0, false, {HeaderModelElement{.pen = 0}}}})
    EXPECT_EQ(SaveHeaderModel(alias_, bad, false), "Valor incorrecto") << bad.height;
  // Both models were saved as active; the later save took the mark from the first.
  EXPECT_EQ(Rows("CabeH", {"COD", "ACTIVO"}), (std::vector<std::string>{"A1|F", "B2|T"}));
  // One element fewer and a changed text show whether the stored elements are replaced: had the
  // new ones been added to the old, more than one would be loaded. As the entry still says active,
  // saving it also takes the mark back from B2.
  first.elements.pop_back();
  first.elements[0].text = "Otro";
  EXPECT_EQ(SaveHeaderModel(alias_, first, true), "");
  const std::optional<HeaderModel> loaded = LoadHeaderModel(alias_, "A1");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->active);
  EXPECT_DOUBLE_EQ(loaded->height, 30);
  ASSERT_EQ(loaded->elements.size(), 1u);
  EXPECT_EQ(loaded->elements[0].text, "Otro");
  // Read through the loaded model because Rows would cut 5.5 to 5 and hide a lost decimal.
  EXPECT_DOUBLE_EQ(loaded->elements[0].line, 5.5);
  EXPECT_EQ(Rows("CabeH", {"COD", "ACTIVO"}), (std::vector<std::string>{"A1|T", "B2|F"}));
  EXPECT_TRUE(DeleteHeaderModel(alias_, "a1"));
  // Deleting the model by its code in lower case takes its elements too; the one row left in CabeD
  // is the element of B2.
  EXPECT_EQ(Rows("CabeD", {"COD"}), std::vector<std::string>{"B2"});
  EXPECT_FALSE(LoadHeaderModel(alias_, "A1"));
}

}  // namespace
}  // namespace reports
