// The report designer's data work on report folders built by code: one kind of rows replaced in
// place by its work rows, conditions and their links, the formula tests, refused column
// deletions, moves, related columns and their paths, the formula check, column fonts, copies,
// families, saving a report and the Supervisor's restore of one report.
#include <gtest/gtest.h>

#include <memory>

#include "base/process_state.h"
#include "base/table_access.h"
#include "reports/testing/designer_rows_text.h"
#include "reports/testing/report_run_fixture.h"
#include "reports/designer_columns.h"
#include "reports/designer_conditions.h"
#include "reports/designer_family.h"
#include "reports/designer_report.h"
#include "reports/designer_restore.h"
#include "reports/designer_rows.h"
#include "reports/designer_work.h"
#include "reports/report_restore.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"

namespace reports::testing {
namespace {

// Base for the designer tests. A test first adds its dictionary rows, then calls Open(), then
// opens work tables from tables_, and compares live and work rows as text through Rows().
class DesignerTest : public ReportRunTest {
 protected:
  // The work tables close before the dictionary is released, and all of it happens before the base
  // fixture is torn down, because a derived destructor's body runs first.
  ~DesignerTest() override {
    work_columns_.Close();
    work_report_.Close();
    informe_.reset();
  }

  // Opens the dictionary (after the rows were added).
  void Open() {
    informe_ = std::make_unique<TInforme>(Folder());
    informe_->Activate();
    // In a helper, a failed ASSERT returns from the helper only; the calling test is marked as
    // failed but goes on, with tables_ not filled in.
    ASSERT_TRUE(informe_->lAbierto);
    tables_ = DesignTables::Of(*informe_);
  }

  // Gives one string per row with the fields joined by "|", such as "2|14". An empty code takes
  // the rows of all reports.
  static std::vector<std::string> Rows(const std::string& alias, std::string_view code,
                                       const std::vector<std::string>& fields) {
    return DesignRows(alias, code, fields);
  }

  // Column 3 is calculated (type 4) and names Colum1. Tests that delete columns or build formulas
  // depend on that link.
  void AddColumns(std::string_view code) const {
    AddColumn(code, 1, 1, "SALDO", 'N', 12);
    AddColumn(code, 2, 1, "NOMBRE", 'C', 30);
    AddColumn(code, 3, 4, "", 'N', 20, {{"DATOS", xb::Value("Colum1*2")}});
  }

  // Held by pointer so that a test can close the dictionary and open it again on changed tables.
  std::unique_ptr<TInforme> informe_;
  // Aliases of the live tables opened by informe_, so they are of use only while it stays open.
  DesignTables tables_;
  ReportDialogWork work_report_;
  ColumnWindowWork work_columns_;
};

// ---- Rows between the live tables and the work tables ----

TEST_F(DesignerTest, LinkedRowsOfOneKindReplacedInPlaceByFewerEqualOrMoreWorkRows) {
  struct Case {
    int work_rows;
  };
  // The live table gets three 'C' rows on each pass, so 2, 3 and 5 work rows cover the shrinking,
  // equal and growing replacements.
  for (const Case c : {Case{2}, Case{3}, Case{5}}) {
    SCOPED_TRACE(c.work_rows);
    // Only B is linked by "or" (3). A and C start with 0, a link that the update has to normalise.
    for (const char orden : {'A', 'B', 'C'})
      AddCondition("R1", 'C', orden,
                   {{"ENLACE", xb::Value(orden == 'B' ? 3 : 0)},
                    {"VALOR", xb::Value(std::string(1, orden))},
                    {"COLUMNA", xb::Value("Colum1")}});
    // Added after the 'C' rows, so it sits behind them in the table. The later check on the last
    // row relies on that position, and the row itself must survive a replacement of kind 'C'.
    AddCondition("R1", 'D', 'A', {{"ENLACE", xb::Value(0)}, {"VALOR", xb::Value("stop")}});
    AddCondition("R2", 'C', 'A', {{"ENLACE", xb::Value(0)}, {"VALOR", xb::Value("other")}});
    Open();
    ASSERT_TRUE(work_report_.Open(tables_, "R1", Folder(), false));
    const std::vector<ConditionEntry> loaded = ConditionEntries(work_report_.condicio, 'C');
    ASSERT_EQ(loaded.size(), 3u);
    xb::WorkArea& work = *xb::AreaOf(work_report_.condicio);
    // The work rows: the loaded ones (the first given a new value), cut or extended.
    work.GoTo(loaded[0].recno);
    // Changes the first row's value so that the result shows the live row was overwritten and not
    // just left as it was.
    work.FieldPut(work.FieldPos("VALOR"), xb::Value("first"));
    // With two work rows this deletes only loaded[2]; with three or five the loop does nothing.
    for (int n = c.work_rows; n < 3; ++n)
      ASSERT_TRUE(DeleteCondition(work_report_.condicio, loaded[n].recno));
    const ReportColumnLists columns = ColInforme(tables_.columnas, "R1");
    // Only the five-row pass gets here. It appends orders "D" and "E" with the values new3 and
    // new4, both with link 0, so their links must be set by the update as well.
    for (int n = 3; n < c.work_rows; ++n) {
      work.AppendBlank();
      for (const auto& [f, v] : std::vector<std::pair<const char*, xb::Value>>{
               {"INFORME", xb::Value("R1")},
               {"TIPO", xb::Value("C")},
               {"ORDEN", xb::Value(std::string(1, 'A' + n))},
               {"ENLACE", xb::Value(0)},
               {"VALOR", xb::Value("new" + std::to_string(n))},
               {"INFDOC", xb::Value("I")}})
        work.FieldPut(work.FieldPos(f), v);
    }
    // Taken just before the update, so that the difference afterwards counts only the rows the
    // update appended.
    const uint32_t live_count = xb::AreaOf(tables_.condicio)->RecCount();

    // Replaces the live 'C' rows of R1 with the work rows; "I" limits it to report rows, as
    // opposed to document rows marked "D".
    ASSERT_TRUE(TI_ACTDBF(tables_.condicio, work_report_.condicio, "R1", "I", "C"));

    std::vector<std::string> expected;
    const char* values[] = {"first", "B", "C", "new3", "new4"};
    // The last row is tested first, so it gets 1 even when it is the "or" row. Two rows give links
    // 2, 1; three give 2, 3, 1; five give 2, 3, 2, 2, 1.
    for (int n = 0; n < c.work_rows; ++n)
      expected.push_back(std::string("C|") + values[n] + "|" +
                         (n + 1 == c.work_rows ? "1"
                          : n == 1             ? "3"
                                               : "2"));
    std::vector<std::string> live = Rows(tables_.condicio, "R1", {"TIPO", "VALOR", "ENLACE"});
    // Rows() selects by report, not by kind, so the stop condition has to be taken out before
    // comparing.
    std::erase_if(live, [](const std::string& r) { return r[0] != 'C'; });
    EXPECT_EQ(live, expected)
        << "links fixed first: below 2 become 2, the last 1; the \"or\" stays";
    EXPECT_EQ(Rows(tables_.condicio, "R1", {"TIPO", "VALOR"}).front(), "C|first")
        << "overwritten in place";
    // With two work rows the expected growth is 0, not -1: a deleted record still counts in
    // RecCount until the table is packed or zapped.
    EXPECT_EQ(xb::AreaOf(tables_.condicio)->RecCount(), live_count + std::max(0, c.work_rows - 3))
        << "only the extra rows appended";
    // Appended rows land after the stop condition. Without any, the stop condition remains R1's
    // last row.
    EXPECT_EQ(Rows(tables_.condicio, "R1", {"TIPO", "VALOR"}).back(),
              c.work_rows > 3 ? "C|new4" : "D|stop");
    EXPECT_EQ(Rows(tables_.condicio, "R2", {"VALOR", "ENLACE"}),
              std::vector<std::string>{"other|0"});

    // Work tables and dictionary must both be closed here, because the exclusive open below fails
    // while another area holds the table.
    work_report_.Close();
    informe_.reset();
    for (const char* table : {"Condicio"}) {
      xb::WorkArea& a = xb::Areas().Area(xb::Areas().FirstFree());
      ASSERT_TRUE(a.Use(TablePath(Folder(), table), {.alias = "Vaciar", .shared = false}));
      // Zap needs exclusive use. It empties the table so that the next pass starts again with only
      // its own five rows.
      a.Zap();
      a.Close();
    }
  }
}

TEST_F(DesignerTest, ASecondConditionTurnsTheFirstLinkIntoAndAndBothReadInWords) {
  AddColumns("R1");
  // The field is of type 'C', but a type 7 column with a CODEXPR is listed as 'V', meaning a coded
  // value chosen from a list.
  AddColumn("R1", 4, 7, "PROVINCIA", 'C', 2, {{"CODEXPR", xb::Value("CLIENTES")}});
  AddReport("R1");
  Open();
  ASSERT_TRUE(work_report_.Open(tables_, "R1", Folder(), false));
  const ReportColumnLists columns = ColInforme(tables_.columnas, "R1");
  ASSERT_EQ(columns.acColumnas, (std::vector<std::string>{"Colum1", "Colum2", "Colum3", "Colum4"}));
  EXPECT_EQ(columns.acTipColum[3], "V");
  // With the extra argument true, the lists start with a "none" entry, which shifts the real
  // columns by one.
  EXPECT_EQ(ColInforme(tables_.columnas, "R1", true).acDesColum.front(), "Ninguno");

  // The column is an index from 0 into the lists, so 0 is Colum1 and 3 is Colum4. Operator 5 is
  // "greater than".
  ASSERT_TRUE(GuardaCondicion(work_report_.condicio, "R1", 'C',
                              {.column = 0, .op = 5, .link = 1, .value = xb::Value(100.5)},
                              columns));
  // For a coded column the value is a position in its list. The 2 is stored as such and only
  // turned into "Barcelona" when the condition is put into words.
  ASSERT_TRUE(GuardaCondicion(work_report_.condicio, "R1", 'C',
                              {.column = 3, .op = 2, .link = 1, .value = xb::Value(2)}, columns));
  const std::vector<ConditionEntry> rows = ConditionEntries(work_report_.condicio, 'C');
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].orden, "A");
  EXPECT_EQ(rows[1].orden, "B");
  // Both conditions were saved with link 1. Adding the second rewrites the first, since a row with
  // a successor needs a joining link; the last one keeps 1.
  EXPECT_EQ(rows[0].link, 2) << "the first row's link became \"and\"";
  EXPECT_EQ(rows[1].link, 1);
  // The number is stored as text with two decimals, so 100.5 comes back as "100.50".
  EXPECT_EQ(rows[0].value, "100.50");
  EXPECT_EQ(rows[1].type, 'V');
  EXPECT_EQ(rows[1].table, "CLIENTES");
  EXPECT_EQ(rows[1].field, "PROVINCIA");
  EXPECT_EQ(GenLine(rows[0], columns, tables_.camposres),
            "El contenido de la columna Col 1 sea mayor que 100.50y además ");
  EXPECT_EQ(GenLine(rows[1], columns, tables_.camposres),
            "El contenido de la columna Col 4 sea igual a Barcelona");
  // One line per condition with a line break between them and none after the last.
  EXPECT_EQ(ConditionSummary(work_report_.condicio, 'C', columns, tables_.camposres),
            "El contenido de la columna Col 1 sea mayor que 100.50y además \r\n"
            "El contenido de la columna Col 4 sea igual a Barcelona");

  // Deleting them all asks first; "No" keeps them.
  boxes_.Answer(2).Answer(1);
  // The prepared answers are used up in order: 2 is "No" and deletes nothing, 1 is "Yes". The
  // return value is the number of conditions deleted.
  EXPECT_EQ(DeleteAllConditions(work_report_.condicio, 'C'), 0);
  EXPECT_EQ(DeleteAllConditions(work_report_.condicio, 'C'), 2);
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, "¿ Desea borrar todas las  condiciones ?");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención, confirme");
  EXPECT_TRUE(ConditionEntries(work_report_.condicio, 'C').empty());
}

TEST_F(DesignerTest, OrdersAndGroupsBuiltAndSummarised) {
  AddColumns("R1");
  AddReport("R1");
  Open();
  ASSERT_TRUE(work_report_.Open(tables_, "R1", Folder(), false));
  const ReportColumnLists columns = ColInforme(tables_.columnas, "R1");
  ASSERT_TRUE(GenOrder(work_report_.condicio, "R1", {"Colum2", "Colum1"}, columns));
  // A report has a single order, so a second call takes the place of the first and InitOrder
  // returns only the later keys.
  ASSERT_TRUE(GenOrder(work_report_.condicio, "R1", {"Colum1", "Colum2"}, columns))
      << "replaces the first";
  EXPECT_EQ(InitOrder(work_report_.condicio), (std::vector<std::string>{"Colum1", "Colum2"}));
  EXPECT_EQ(OrderSummary(work_report_.condicio, columns), "Ordenar por Col 1 + Col 2");

  // Each header pairs a column with a number. Unlike the order, a second GenGroup call adds
  // another group, which gets the next letter, "B".
  ASSERT_TRUE(GenGroup(work_report_.condicio, "R1",
                       {.keys = {"Colum2", "Colum1"},
                        .headers = {{"Colum2", 1}, {"Colum3", 2}},
                        .title = "T",
                        .footer = "P"}));
  ASSERT_TRUE(GenGroup(work_report_.condicio, "R1", {.keys = {"Colum1"}}));
  const std::vector<ConditionEntry> groups = ConditionEntries(work_report_.condicio, 'B');
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].field, "Colum2 + Colum1");
  // The header pairs are stored as two parallel lists, names in imprime and numbers in value.
  // Their positions must agree, as InitGroup pairs them up again by position.
  EXPECT_EQ(groups[0].imprime, "Colum2 + Colum3");
  EXPECT_EQ(groups[0].value, "1 + 2");
  EXPECT_EQ(groups[1].orden, "B");
  const GroupEntry back = InitGroup(groups[0]);
  EXPECT_EQ(back.keys, (std::vector<std::string>{"Colum2", "Colum1"}));
  EXPECT_EQ(back.headers[1], (std::pair<std::string, int>{"Colum3", 2}));
  EXPECT_EQ(GroupSummary(work_report_.condicio, columns),
            "Agrupar cuando cambie Col 2 más Col 1 y además Col 1");
}

TEST(DesignerFormula, ANameIsNamedOnlyWhenNoDigitFollows) {
  struct Case {
    const char* formula;
    const char* column;
    bool named;
  };
  // A match followed by a digit does not end the search: in "(Colum11)/Colum1" the first hit is
  // rejected and the second counts. Case is ignored.
  for (const Case& c : {Case{"Colum1+Colum12", "Colum1", true}, Case{"Colum12*2", "Colum1", false},
                        Case{"colum1", "Colum1", true}, Case{"Colum10/Colum11", "Colum1", false},
                        Case{"(Colum11)/Colum1", "Colum1", true}, Case{"Colum2", "Colum1", false}})
    EXPECT_EQ(TI_LDELETE(c.formula, c.column), c.named) << c.formula << " " << c.column;
}

// ---- Columns ----

TEST_F(DesignerTest, DeletingAColumnRefusedWhileAFormulaAnOrderOrAGraphUsesIt) {
  AddReport("R1");
  AddColumns("R1");  // 3 names 1
  // Names Colum3, itself a calculated column, so column 3 is refused for the same reason as a
  // plain one. Nothing names column 4.
  AddColumn("R1", 4, 5, "", 'N', 20, {{"DATOS", xb::Value("Colum3+Colum1")}});
  AddColumn("R1", 5, 1, "VENDEDOR", 'C', 3);
  AddColumn("R1", 6, 1, "PROVINCIA", 'C', 2);
  AddColumn("R1", 7, 1, "FECHA", 'D', 8);
  AddColumn("R1", 8, 1, "ACTIVO", 'L', 1);
  AddCondition("R1", 'A', 'A', {{"CAMPO", xb::Value("Colum2")}});
  // A group uses columns in two ways, as a key (Colum5) and as a printed header (Colum6). Each
  // must block the deletion.
  AddCondition("R1", 'B', 'A', {{"CAMPO", xb::Value("Colum5")}, {"IMPRIME", xb::Value("Colum6")}});
  // A graph refers to its columns only inside the text of its function call, so the check has to
  // look into that text.
  AddRow("Graficos",
         {{"CODIGO", xb::Value("G1")}, {"FUNCION", xb::Value("Grafico( 'R1', 'Colum7' )")}});
  // This step and the font row below hang on column 8, the one column deleted here, and must go
  // with it.
  AddRow("Recol", {{"INFORME", xb::Value("R1")},
                   {"IDCOL", xb::Value(8)},
                   {"ORDEN", xb::Value(1)},
                   {"INFDOC", xb::Value("I")}});
  AddRow("CnfColum",
         {{"INFORME", xb::Value("R1")}, {"IDCOL", xb::Value(8)}, {"FNT_TIT", xb::Value(3)}});
  Open();
  ASSERT_TRUE(work_columns_.Open(tables_, "R1", "CLIENTES", Folder(), false));
  // Deletions act on these work tables; the live ones in tables_ change only when the window is
  // accepted.
  const ColumnWork work = work_columns_.Work();
  struct Case {
    int idcol;
    std::string_view refusal;
  };
  for (const Case& c :
       {Case{1, kColumnInFormulaText}, Case{3, kColumnInFormulaText}, Case{2, kColumnInOrderText},
        Case{5, kColumnInOrderText}, Case{6, kColumnInOrderText}, Case{7, kColumnInGraphText}}) {
    EXPECT_EQ(ColumnDeleteRefusal(tables_, work, "R1", c.idcol), c.refusal) << c.idcol;
  }
  EXPECT_FALSE(DelColumna(tables_, work, "R1", 1));
  EXPECT_EQ(boxes_.shown().back().text,
            "No puede eliminar una columna que forma parte de una columna calculada o acumulada. "
            "Antes debe "
            "eliminar la columna calculada o acumulada.");

  // The two answers serve the two calls on column 8, first "No", then "Yes". The refused deletion
  // of column 1 came earlier and asked nothing.
  boxes_.Answer(2).Answer(1);
  EXPECT_FALSE(DelColumna(tables_, work, "R1", 8)) << "the question answered no";
  EXPECT_EQ(boxes_.shown().back().text, " ¿ Desea eliminar esta columna del informe ?");
  EXPECT_TRUE(DelColumna(tables_, work, "R1", 8));
  // The remaining columns keep their numbers. Formulas and conditions name columns by number, so
  // renumbering would make them point at others.
  EXPECT_EQ(Rows(work.columnas, "R1", {"IDCOL"}),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_TRUE(Rows(work.recol, "R1", {"IDCOL"}).empty());
  EXPECT_TRUE(Rows(work.cnfcolum, "R1", {"IDCOL"}).empty());
  // The live table still has all eight columns at this point; Accept then brings the deletion over
  // to the columns, their steps and their fonts.
  EXPECT_EQ(Rows(tables_.columnas, "R1", {"IDCOL"}).size(), 8u) << "nothing live before accepting";
  ASSERT_TRUE(work_columns_.Accept(tables_, "R1"));
  EXPECT_EQ(Rows(tables_.columnas, "R1", {"IDCOL"}).size(), 7u);
  EXPECT_TRUE(Rows(tables_.recol, "R1", {"IDCOL"}).empty());
  EXPECT_TRUE(Rows(tables_.cnfcolum, "R1", {"IDCOL"}).empty());
}

TEST(DesignerMoves, AColumnSwapsWithItsPrintedNeighbourOnTheLine) {
  const std::vector<LayoutSlot> layout = {
      {1, 1, 10, true}, {1, 12, 5, true}, {1, 18, 8, true}, {2, 1, 3, true}, {1, 30, 4, false}};
  struct Case {
    size_t index;
    bool up;
    std::optional<size_t> neighbour;
    std::vector<int> starts;
  };
  // The pair is laid out again from the left one's start with one blank between. Moving slot 1 up
  // puts it at 1 and slot 0 at 1 + 5 + 1 = 7; moving slot 2 up puts it at 12 and slot 1 at 12 + 8
  // + 1 = 21. Slot 2 has no neighbour below, because the slot to its right is not printed, and an
  // unsuccessful move leaves the starts as they were.
  for (const Case& c :
       {Case{1, true, 0, {7, 1, 18, 1, 30}}, Case{0, false, 1, {7, 1, 18, 1, 30}},
        Case{2, true, 1, {1, 21, 12, 1, 30}}, Case{0, true, std::nullopt, {1, 12, 18, 1, 30}},
        Case{2, false, std::nullopt, {1, 12, 18, 1, 30}},
        Case{4, true, std::nullopt, {1, 12, 18, 1, 30}},
        Case{3, true, std::nullopt, {1, 12, 18, 1, 30}}}) {
    // MoveSlot changes the slots in place, so each case works on a fresh copy.
    std::vector<LayoutSlot> slots = layout;
    EXPECT_EQ(MoveSlot(slots, c.index, c.up), c.neighbour) << c.index << (c.up ? " up" : " down");
    std::vector<int> starts;
    for (const LayoutSlot& s : slots) starts.push_back(s.start);
    EXPECT_EQ(starts, c.starts) << c.index << (c.up ? " up" : " down");
  }
}

TEST_F(DesignerTest, MovesAndNewColumnsOnTheWorkRows) {
  AddReport("R1");
  AddColumn("R1", 1, 1, "SALDO", 'N', 12,
            {{"PINICIAL", xb::Value(1)}, {"VISIBLE", xb::Value("S")}});
  AddColumn("R1", 2, 1, "NOMBRE", 'C', 30,
            {{"PINICIAL", xb::Value(14)}, {"VISIBLE", xb::Value("S")}});
  AddRow("Campos", {{"TABLA", xb::Value("CLIENTES")},
                    {"CAMPO", xb::Value("SALDO")},
                    {"TIPO", xb::Value("N")},
                    {"LONGITUD", xb::Value(12)},
                    {"DECIMAL", xb::Value(2)},
                    {"DESCRIPC", xb::Value("Saldo")},
                    {"VISIBLE", xb::Value("S")},
                    {"ANCHOMAX", xb::Value(12)}});
  Open();
  ASSERT_TRUE(work_columns_.Open(tables_, "R1", "CLIENTES", Folder(), false));
  const ColumnWork work = work_columns_.Work();
  // Column 2 takes position 1, and column 1 follows its 30 characters and a blank at 1 + 30 + 1 =
  // 32. Moving back down gives 1 + 12 + 1 = 14, the starting layout.
  EXPECT_TRUE(UpColumn(work.columnas, 2));
  EXPECT_EQ(Rows(work.columnas, "R1", {"IDCOL", "PINICIAL"}),
            (std::vector<std::string>{"1|32", "2|1"}));
  EXPECT_FALSE(UpColumn(work.columnas, 2)) << "already first";
  EXPECT_TRUE(DownColumn(work.columnas, 2));
  EXPECT_EQ(Rows(work.columnas, "R1", {"IDCOL", "PINICIAL"}),
            (std::vector<std::string>{"1|1", "2|14"}));

  xb::WorkArea& campos = *xb::AreaOf(tables_.campos);
  // FieldSource reads the record the Campos area stands on, so the area has to be positioned
  // first.
  campos.GoTop();
  // The field belongs to the master table itself, so no relation has to be chosen and the chooser
  // can be empty.
  ASSERT_EQ(AddColumna(tables_, work, "R1", "CLIENTES", FieldSource(campos), {}, false),
            AddResult::kAdded);
  // The new column starts after the last one, at 14 + 30 + 1 = 45. CAMPO holds the column's own
  // name, Colum3, while the dictionary field goes to CAMPOREL.
  EXPECT_EQ(Rows(work.columnas, "R1",
                 {"IDCOL", "TIPOCOL", "TITULO", "TIPO", "ANCHO", "ALINEACION", "PICTURE", "CAMPO",
                  "CODEXPR", "CAMPOREL", "LINEA", "PINICIAL", "IMPRIMIR", "VISIBLE", "DATOS"})
                .back(),
            "3|1|Saldo|N|15|D|T|Colum3|CLIENTES|SALDO|1|45|T|S|Saldo");

  // Returns the new column's number. It starts at 45 + 15 + 1 = 61, behind the 15 characters of
  // the column just added.
  const int calc = NewCalculatedColumn(work.columnas, "R1", 4, "Doble", "Colum1*2", false);
  EXPECT_EQ(calc, 4);
  EXPECT_EQ(
      Rows(work.columnas, "R1",
           {"IDCOL", "TIPOCOL", "ANCHO", "LONGITUD", "DECIMAL", "ANCHOMAX", "TIPO", "PINICIAL"})
          .back(),
      "4|4|30|20|6|20|N|61");

  // The line of a column out of the report's lines is refused; a new line takes its first free
  // position.
  ColumnEdit edit = ReadColumnEdit(work.columnas, 2);
  edit.line = 2;
  EXPECT_FALSE(SaveColumnEdit(work.columnas, 2, edit, 1));
  EXPECT_EQ(boxes_.shown().back().text, "Los registros de este informe ocupan 1 líneas");
  EXPECT_TRUE(SaveColumnEdit(work.columnas, 2, edit, 2));
  EXPECT_EQ(ReadColumnEdit(work.columnas, 2).start, 1);
}

// Adds the relations that lead from the master table CLIENTES to ZONAS in two ways, and a table
// that no relation reaches. The rows go in from the constructor, before a test calls Open().
class DesignerPathTest : public DesignerTest {
 protected:
  DesignerPathTest() {
    AddReport("R1");
    // CLIENTES -> VENDEDOR (1) -> ZONAS (2), and CLIENTES -> ZONAS directly (3).
    AddRow("Relacion", {{"TABORIGEN", xb::Value("CLIENTES")},
                        {"EXPBUSCAR", xb::Value("VENDEDOR")},
                        {"TABDESTINO", xb::Value("VENDEDOR")},
                        {"INDDESTINO", xb::Value("Codigo")},
                        {"IDREL", xb::Value(1)}});
    AddRow("Relacion", {{"TABORIGEN", xb::Value("VENDEDOR")},
                        {"EXPBUSCAR", xb::Value("ZONA")},
                        {"TABDESTINO", xb::Value("ZONAS")},
                        {"INDDESTINO", xb::Value("Codigo")},
                        {"IDREL", xb::Value(2)}});
    AddRow("Relacion", {{"TABORIGEN", xb::Value("CLIENTES")},
                        {"EXPBUSCAR", xb::Value("PROVINCIA")},
                        {"TABDESTINO", xb::Value("ZONAS")},
                        {"INDDESTINO", xb::Value("Codigo")},
                        {"IDREL", xb::Value(3)}});
    // Lists which relation to start with for each pair of tables. CLIENTES to ZONAS appears twice,
    // once starting with relation 1 by way of VENDEDOR and once with the direct relation 3, so the
    // user has a choice to make.
    for (const auto& [o, d, r, x] :
         std::vector<std::tuple<const char*, const char*, int, int>>{{"CLIENTES", "VENDEDOR", 1, 0},
                                                                     {"VENDEDOR", "ZONAS", 2, 0},
                                                                     {"CLIENTES", "ZONAS", 1, 2},
                                                                     {"CLIENTES", "ZONAS", 3, 0}})
      AddRow("RelTab", {{"TABORIGEN", xb::Value(o)},
                        {"TABDESTINO", xb::Value(d)},
                        {"IDREL", xb::Value(r)},
                        {"IDDIRECTA", xb::Value(x)}});
    // Visible but without any relation, so it must be missing from the reachable tables and its
    // columns must be refused.
    AddRow("Tablas", {{"TABLA", xb::Value("ARTICULOS")}, {"VISIBLE", xb::Value("S")}});
    // The order of these two rows matters: SourceOf(1) means this field of ZONAS, SourceOf(2) the
    // one of ARTICULOS.
    AddRow("Campos", {{"TABLA", xb::Value("ZONAS")},
                      {"CAMPO", xb::Value("NOMBRE")},
                      {"TIPO", xb::Value("C")},
                      {"LONGITUD", xb::Value(20)},
                      {"DESCRIPC", xb::Value("Zona")},
                      {"VISIBLE", xb::Value("S")}});
    AddRow("Campos", {{"TABLA", xb::Value("ARTICULOS")},
                      {"CAMPO", xb::Value("NOMBRE")},
                      {"TIPO", xb::Value("C")},
                      {"LONGITUD", xb::Value(20)},
                      {"DESCRIPC", xb::Value("Artículo")},
                      {"VISIBLE", xb::Value("S")}});
  }
  // Moves the shared Campos area to the given record and leaves it there.
  ColumnSource SourceOf(int recno) {
    xb::WorkArea& campos = *xb::AreaOf(tables_.campos);
    campos.GoTo(static_cast<uint32_t>(recno));
    return FieldSource(campos);
  }
};

TEST_F(DesignerPathTest, ARelatedColumnThroughTheChosenPathGetsOneStepPerRelation) {
  Open();
  // The last argument asks for the list of reachable tables, which the next check reads.
  ASSERT_TRUE(work_columns_.Open(tables_, "R1", "CLIENTES", Folder(), true));
  EXPECT_EQ(Rows(work_columns_.reachable, "", {"TABLA"}),
            (std::vector<std::string>{"CLIENTES", "VENDEDOR", "ZONAS"}))
      << "the master and the tables a path reaches";
  const ColumnWork work = work_columns_.Work();
  std::vector<std::vector<int>> offered;
  // The chooser returns a position counted from 1 in the candidates, not a relation number; 0
  // cancels. It also records what was offered, to show when the user is asked.
  const RelationChooser choose_first = [&](std::string_view, const std::vector<int>& candidates) {
    offered.push_back(candidates);
    return 1;
  };
  ASSERT_EQ(AddColumna(tables_, work, "R1", "CLIENTES", SourceOf(1), choose_first, false),
            AddResult::kAdded);
  EXPECT_EQ(offered, (std::vector<std::vector<int>>{{1, 3}}))
      << "the second step had one candidate";
  // DATOS holds the expression that starts the path, VENDEDOR from relation 1, while CODEXPR and
  // CAMPOREL name the table and field at its end.
  EXPECT_EQ(Rows(work.columnas, "R1", {"IDCOL", "TIPOCOL", "DATOS", "CODEXPR", "CAMPOREL"}),
            std::vector<std::string>{"1|2|VENDEDOR|ZONAS|NOMBRE"});
  // Each step looks up a table and yields the search value for the next: VENDEDOR gives ZONA,
  // which is searched in ZONAS, and the last step gives the wanted NOMBRE.
  EXPECT_EQ(
      Rows(work.recol, "R1",
           {"IDCOL", "ORDEN", "TABBUSCAR", "INDBUSCAR", "EXPBUSCAR", "INFDOC", "IDCUERPO"}),
      (std::vector<std::string>{"1|1|VENDEDOR|Codigo|ZONA|I|0", "1|2|ZONAS|Codigo|NOMBRE|I|0"}));

  // Same field through the same path, so it counts as a duplicate even though the choice is made
  // again.
  EXPECT_EQ(AddColumna(tables_, work, "R1", "CLIENTES", SourceOf(1), choose_first, false),
            AddResult::kRefused);
  EXPECT_EQ(boxes_.shown().back().text, "Columna ya existente");

  // The other relation is another column.
  ASSERT_EQ(AddColumna(
                tables_, work, "R1", "CLIENTES", SourceOf(1),
                [](std::string_view, const std::vector<int>&) { return 2; }, false),
            AddResult::kAdded);
  // Position 2 of the candidates 1 and 3 is the direct relation, so this column ends in a step on
  // ZONAS.
  EXPECT_EQ(Rows(work.recol, "R1", {"IDCOL", "TABBUSCAR", "EXPBUSCAR"}).back(), "2|ZONAS|NOMBRE");
  EXPECT_EQ(AddColumna(
                tables_, work, "R1", "CLIENTES", SourceOf(1),
                [](std::string_view, const std::vector<int>&) { return 0; }, false),
            AddResult::kCancelled);
}

TEST_F(DesignerPathTest, ATableWithoutAPathIsRefused) {
  Open();
  ASSERT_TRUE(work_columns_.Open(tables_, "R1", "CLIENTES", Folder(), false));
  // Without a path there is nothing to choose from, so the empty chooser does no harm. The result
  // is kCancelled plus a message, where a duplicate gives kRefused.
  EXPECT_EQ(AddColumna(tables_, work_columns_.Work(), "R1", "CLIENTES", SourceOf(2), {}, false),
            AddResult::kCancelled);
  EXPECT_EQ(boxes_.shown().back().text,
            "No es posible añadir esta columna.No hay relación establecida entre la tabla maestra "
            "y la tabla actual");
  EXPECT_TRUE(Rows(work_columns_.columnas, "R1", {"IDCOL"}).empty());
}

TEST_F(DesignerTest, AFormulaIsCheckedOnAnEmptyTableAndItsPartsBetweenSlashes) {
  AddReport("R1");
  AddColumn("R1", 1, 1, "SALDO", 'N', 12);
  AddColumn("R1", 2, 1, "SALDO", 'N', 12);
  AddColumn("R1", 3, 1, "NOMBRE", 'C', 30);
  // An expression column holding hours. It belongs to the columns a formula may use, unlike the
  // text column 3.
  AddColumn("R1", 4, 3, "HORAS", 'H', 5, {{"CODEXPR", xb::Value("EXPR")}});
  Open();
  ASSERT_TRUE(work_columns_.Open(tables_, "R1", "CLIENTES", Folder(), false));
  const std::vector<ReportColumn> columns = FormulaColumns(work_columns_.columnas);
  ASSERT_EQ(columns.size(), 3u) << "numbers, hours and expressions";
  struct Case {
    const char* formula;
    bool correct;
  };
  // Colum1/Colum2 must pass although an empty table has no value to divide by. An unknown column,
  // a broken operator, an empty formula and an empty part after a slash must each fail.
  for (const Case& c : {Case{"Colum1/Colum2", true}, Case{"(Colum1 + Colum2) / Colum2 * 100", true},
                        Case{"Colum1 +* Colum2", false}, Case{"Colum1 + Colum9", false},
                        Case{"", false}, Case{"Colum1 / ", false}})
    EXPECT_EQ(TI_LCHECKEXPRESION(c.formula, columns, Folder()), c.correct) << c.formula;
  EXPECT_TRUE(FormulaUsesHours("Colum1+Colum4", columns));
  // Colum41 is not Colum4: a name followed by another digit is a different column, as in the
  // deletion check.
  EXPECT_FALSE(FormulaUsesHours("Colum1+Colum41", columns));
}

TEST_F(DesignerTest, AColumnsFontsSetBackToTheReportsRemoveItsRow) {
  AddReport("R1");
  Open();
  const ReportFontSet report = {1, 2, 3, 4};
  // True means that the column has a row of its own afterwards. Only the second font differs from
  // the report's, but the set is read back whole.
  EXPECT_TRUE(SaveColumnFonts(tables_.cnfcolum, "R1", 5, {1, 9, 3, 4}, report));
  EXPECT_EQ(ColumnFonts(tables_.cnfcolum, "R1", 5, report), (ReportFontSet{1, 9, 3, 4}));
  // Saving again must change the existing row; a second row for column 5 would show up in the list
  // below.
  EXPECT_TRUE(SaveColumnFonts(tables_.cnfcolum, "R1", 5, {1, 8, 3, 4}, report));
  EXPECT_EQ(Rows(tables_.cnfcolum, "R1", {"IDCOL", "FNT_LIN"}), std::vector<std::string>{"5|8"})
      << "rewritten";
  // Equal to the report's fonts, so the row is removed and false comes back. From then on
  // ColumnFonts falls back to the set passed in.
  EXPECT_FALSE(SaveColumnFonts(tables_.cnfcolum, "R1", 5, report, report));
  EXPECT_TRUE(Rows(tables_.cnfcolum, "R1", {"IDCOL"}).empty());
  EXPECT_EQ(ColumnFonts(tables_.cnfcolum, "R1", 5, report), report);
}

// ---- Reports ----

TEST_F(DesignerTest, SavingANewReportGivesItsCreatorFullAccessAndReplacesItsConditions) {
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")}, {"INFDOC", xb::Value("I")}});
  // S2 belongs to CAT2, so it is not valid for a report of category CAT1.
  AddRow("SubCat", {{"SUBCAT", xb::Value("S2")}, {"CATEGORIA", xb::Value("CAT2")}});
  AddRow("CabeH", {{"COD", xb::Value("001")}});
  // Only the second heading is active, and that is the one a new report must start with.
  AddRow("CabeH", {{"COD", xb::Value("002")}, {"ACTIVO", xb::Value(true)}});
  AddColumns("NUEVO");
  Open();
  ReportFields record = NewReportFields(tables_.informes, tables_.cabeh);
  EXPECT_EQ(ReportText(record, "CABECERA"), "002");
  EXPECT_EQ(record["MARGEN"].NumberOr(0), 1);
  EXPECT_TRUE(record["DESGLOSE"].AsLogical());

  ASSERT_TRUE(work_report_.Open(tables_, "NUEVO", Folder(), false));
  // "A" marks only the orders as changed, so the save takes over the work rows of that kind. The
  // user "05" is the creator who receives access.
  ReportSave save{.changed_kinds = "A",
                  .default_font = 7,
                  .condicio_work = work_report_.condicio,
                  .inicial_work = work_report_.inicial,
                  .user = "05"};
  record["INFORME"] = xb::Value("NUEVO");
  record["CATEGORIA"] = xb::Value("CAT1");
  record["DESCRIPC"] = xb::Value("Nuevo informe");
  // The master table has not been filled in yet, so the save stops with a message.
  EXPECT_FALSE(GuardaInforme(tables_, record, save));
  EXPECT_EQ(boxes_.shown().back().text, "Debe rellenar los campos de la primera pestaña");
  EXPECT_EQ(boxes_.shown().back().title, "Atención");

  record["TABLAMAST"] = xb::Value("CLIENTES");
  record["SUBCAT"] = xb::Value("S2");
  // Access entries are a two-digit user and a one-digit level. Without the blanks this reads 011
  // and 022, and the creator's 052 is added behind them.
  record["ACCESO1"] = xb::Value("01 1 022");
  ASSERT_TRUE(
      GenOrder(work_report_.condicio, "NUEVO", {"Colum2"}, ColInforme(tables_.columnas, "NUEVO")));
  // An invalid subcategory doesn't stop the save: it is reported and left blank, and the report is
  // written. The fonts take the default 7 and INFMASTER the report's own code.
  ASSERT_TRUE(GuardaInforme(tables_, record, save));
  EXPECT_EQ(boxes_.shown().back().text, "Subcategoria no válida");
  EXPECT_EQ(Rows(tables_.informes, "NUEVO",
                 {"CATEGORIA", "SUBCAT", "FNT_TIT", "FNT_TOT", "INFMASTER", "ACCESO1", "CABECERA"}),
            std::vector<std::string>{"CAT1||7|7|NUEVO|011022052|002"});
  EXPECT_EQ(Rows(tables_.condicio, "NUEVO", {"TIPO", "ORDEN", "CAMPO", "ENLACE"}),
            std::vector<std::string>{"A|A|Colum2|1"});

  // The list is spread over two fields of 200 characters. 199 characters plus "052" make 202, so
  // the first field takes the "0" and the second the "52".
  EXPECT_EQ(AddCreatorAccess(std::string(199, '1'), "", "05"),
            (std::pair<std::string, std::string>{std::string(199, '1') + "0", "52"}))
      << "split again at 200";
}

TEST_F(DesignerTest, DuplicatingWithAChangedCategoryCopiesEveryRowAndDropsTheSubcategory) {
  AddReport("R1", "CLIENTES",
            {{"CATEGORIA", xb::Value("CAT1")},
             {"SUBCAT", xb::Value("S1")},
             {"INFMASTER", xb::Value("HEAD")},
             {"DESCRIPC", xb::Value("Original")}});
  AddReport("R3", "CLIENTES", {{"CATEGORIA", xb::Value("CAT1")}});
  AddColumns("R1");
  AddCondition("R1", 'C', 'A', {{"VALOR", xb::Value("x")}});
  // Same report code and order, but INFDOC "D" marks it as belonging to a document design, so the
  // copy must pass it over.
  AddCondition("R1", 'C', 'A', {{"VALOR", xb::Value("doc")}, {"INFDOC", xb::Value("D")}});
  AddRow("Recol", {{"INFORME", xb::Value("R1")},
                   {"IDCOL", xb::Value(2)},
                   {"ORDEN", xb::Value(1)},
                   {"INFDOC", xb::Value("I")}});
  AddRow("CnfColum",
         {{"INFORME", xb::Value("R1")}, {"IDCOL", xb::Value(2)}, {"FNT_TIT", xb::Value(3)}});
  AddRow("Inicial", {{"INFORME", xb::Value("R1")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("F1")},
                     {"INFDOC", xb::Value("I")}});
  Open();
  // The source has to exist and the new code has to be free; the two failures have separate
  // results.
  EXPECT_EQ(CopyReport(tables_, {.source = "R9", .code = "R2"}), CopyResult::kNoSource);
  EXPECT_EQ(CopyReport(tables_, {.source = "R1", .code = "R3"}), CopyResult::kCodeUsed);
  // The code is given in lower case and stored as R2. CAT2 differs from the source's category, so
  // the subcategory S1 no longer applies and is blanked.
  ASSERT_EQ(CopyReport(tables_, {.source = "R1",
                                 .code = "r2",
                                 .category = "CAT2",
                                 .description = "Copia",
                                 .title = "Título",
                                 .full_access = true}),
            CopyResult::kCopied);
  // MAESTRO is true for this copy, made with full_access, and false for R4 below, made without it.
  // INFMASTER keeps the source's HEAD.
  EXPECT_EQ(Rows(tables_.informes, "R2",
                 {"INFORME", "CATEGORIA", "SUBCAT", "DESCRIPC", "TITULO", "MAESTRO", "INFMASTER",
                  "TABLAMAST"}),
            std::vector<std::string>{"R2|CAT2||Copia|Título|T|HEAD|CLIENTES"});
  EXPECT_EQ(Rows(tables_.columnas, "R2", {"IDCOL", "DATOS"}),
            Rows(tables_.columnas, "R1", {"IDCOL", "DATOS"}));
  EXPECT_EQ(Rows(tables_.columnas, "R2", {"IDCOL"}).size(), 3u);
  EXPECT_EQ(Rows(tables_.condicio, "R2", {"VALOR"}), std::vector<std::string>{"x"})
      << "document designs not copied";
  EXPECT_EQ(Rows(tables_.recol, "R2", {"IDCOL"}), std::vector<std::string>{"2"});
  EXPECT_EQ(Rows(tables_.cnfcolum, "R2", {"FNT_TIT"}), std::vector<std::string>{"3"});
  EXPECT_EQ(Rows(tables_.inicial, "R2", {"FUNCION"}), std::vector<std::string>{"F1"});
  EXPECT_EQ(Rows(tables_.informes, "R1", {"SUBCAT", "DESCRIPC"}),
            std::vector<std::string>{"S1|Original"});

  // The same category keeps the subcategory.
  ASSERT_EQ(CopyReport(tables_, {.source = "R1", .code = "R4", .category = "cat1"}),
            CopyResult::kCopied);
  EXPECT_EQ(Rows(tables_.informes, "R4", {"SUBCAT", "MAESTRO"}), std::vector<std::string>{"S1|F"});

  // Deleting the copy's rows leaves the source's.
  DeleteReportRows(tables_, "R2");
  for (const std::string* alias :
       {&tables_.columnas, &tables_.condicio, &tables_.recol, &tables_.cnfcolum, &tables_.inicial})
    EXPECT_TRUE(Rows(*alias, "R2", {"INFORME"}).empty()) << *alias;
  EXPECT_EQ(Rows(tables_.columnas, "R1", {"IDCOL"}).size(), 3u);
}

TEST_F(DesignerTest, AFamilyFormedAndLeft) {
  AddReport("HEAD", "CLIENTES", {{"MAESTRO", xb::Value(true)}, {"DESCRIPC", xb::Value("Cabeza")}});
  AddReport("A1", "CLIENTES", {{"DESCRIPC", xb::Value("Alfa")}});
  AddReport("B1", "CLIENTES", {{"DESCRIPC", xb::Value("Beta")}});
  // The PRODUCTOS condition is false, which hides the report: it must appear neither inside nor
  // outside the family.
  AddReport("HID", "CLIENTES",
            {{"DESCRIPC", xb::Value("Oculto")}, {"PRODUCTOS", xb::Value(".F.")}});
  Open();
  // A report that is not a master and belongs to no other has no head, while HEAD, marked as
  // master, is its own.
  EXPECT_EQ(FamilyHead(tables_.informes, "A1"), std::nullopt);
  EXPECT_EQ(FamilyHead(tables_.informes, "HEAD"), "HEAD");
  FamilyLists lists = FamilyMembers(tables_.informes, "HEAD", false);
  EXPECT_EQ(lists.inside.size(), 1u);
  EXPECT_EQ(lists.outside,
            (std::vector<std::pair<std::string, std::string>>{{"A1", "Alfa"}, {"B1", "Beta"}}));

  // The first list is the membership before, the second the one wanted. Reports that join get the
  // head's code in INFMASTER.
  ASSERT_TRUE(SaveFamily(tables_.informes, "HEAD", {"HEAD"}, {"HEAD", "A1", "B1"}));
  EXPECT_EQ(FamilyHead(tables_.informes, "A1"), "HEAD");
  lists = FamilyMembers(tables_.informes, "HEAD", false);
  EXPECT_EQ(lists.inside, (std::vector<std::pair<std::string, std::string>>{
                              {"A1", "Alfa"}, {"B1", "Beta"}, {"HEAD", "Cabeza"}}));
  EXPECT_TRUE(lists.outside.empty()) << "the hidden report is not listed";

  // A1 leaves and gets its own code back. HEAD is missing from the wanted list too, yet still ends
  // up pointing at itself.
  ASSERT_TRUE(SaveFamily(tables_.informes, "HEAD", {"A1", "B1", "HEAD"}, {"B1"}));
  EXPECT_EQ(Rows(tables_.informes, "", {"INFORME", "INFMASTER"}),
            (std::vector<std::string>{"HEAD|HEAD", "A1|A1", "B1|HEAD", "HID|HID"}));
}

// ---- Restore ----

class DesignerRestoreTest : public DesignerTest {
 protected:
  // Builds the delivered copies next to the live tables: RDEL exists only as delivered, REXI
  // exists in both with differences, and OTRO is a bystander that no restore may change.
  DesignerRestoreTest() {
    for (int n = 1; n <= kDeliveredCopies; ++n) {
      const DictTable& format = *DeliveredCopyFormat(n);
      const std::string dbf = Folder() + DeliveredCopyName(n) + ".dbf";
      MakeTable(dbf, format.fields);
      // The tags are built on the area just opened, which is then closed so that the rows can be
      // added. EXPECT is used because googletest's ASSERT macros can't be used in a constructor.
      EXPECT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "Indexar"}));
      for (const DictTag& tag : format.tags) EXPECT_TRUE(base::LIB_INDEXDATA(tag.name, tag.key));
      xb::Areas().Current().Close();
    }
    AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")}, {"INFDOC", xb::Value("I")}});
    // Category NUEVA is not among the live categories, so restoring this report needs another one
    // to be chosen.
    AddDelivered(1, {{"INFORME", xb::Value("RDEL")},
                     {"CATEGORIA", xb::Value("NUEVA")},
                     {"SUBCAT", xb::Value("SN")},
                     {"DESCRIPC", xb::Value("Entregado")},
                     {"TABLAMAST", xb::Value("CLIENTES")}});
    AddDelivered(1, {{"INFORME", xb::Value("REXI")},
                     {"CATEGORIA", xb::Value("CAT1")},
                     {"DESCRIPC", xb::Value("Original")}});
    // Copy 3 holds the columns and copy 2 the conditions. Each report is delivered with one of
    // each, fewer than the live REXI has.
    for (const char* code : {"RDEL", "REXI"}) {
      AddDelivered(3, {{"INFORME", xb::Value(code)},
                       {"IDCOL", xb::Value(1)},
                       {"TITULO", xb::Value("Entregada")}});
      AddDelivered(2, {{"INFORME", xb::Value(code)},
                       {"TIPO", xb::Value("C")},
                       {"ORDEN", xb::Value("A")},
                       {"VALOR", xb::Value("entregada")},
                       {"INFDOC", xb::Value("I")}});
    }
    AddReport("REXI", "CLIENTES",
              {{"CATEGORIA", xb::Value("CAT1")},
               {"DESCRIPC", xb::Value("Cambiado")},
               {"ACCESO1", xb::Value("051")}});
    AddColumn("REXI", 1, 1, "NOMBRE", 'C', 30, {{"TITULO", xb::Value("Cambiada")}});
    // Not part of the delivered report, so the restore has to remove this column together with its
    // font row.
    AddColumn("REXI", 2, 1, "SALDO", 'N', 12);
    AddRow("CnfColum", {{"INFORME", xb::Value("REXI")}, {"IDCOL", xb::Value(2)}});
    AddCondition("REXI", 'C', 'A', {{"VALOR", xb::Value("mía")}});
    // A document design under the same code; restoring the report must leave it in place.
    AddCondition("REXI", 'C', 'A', {{"VALOR", xb::Value("doc")}, {"INFDOC", xb::Value("D")}});
    AddReport("OTRO");
    AddColumn("OTRO", 1, 1, "NOMBRE", 'C', 30);
  }
  void AddDelivered(int n, const Fields& fields) const { AddRow(DeliveredCopyName(n), fields); }
};

TEST_F(DesignerRestoreTest, AReportWhoseDeliveredCategoryIsMissingTakesTheChosenOne) {
  Open();
  std::unique_ptr<DefinitionView> view = OpenDeliveredCopies(*informe_);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(DeliveredReports(*view).size(), 2u);
  EXPECT_TRUE(DeliveredCategoryMissing(*view, "RDEL"));
  EXPECT_FALSE(DeliveredCategoryMissing(*view, "REXI"));
  // The chosen category is matched without regard to case and stored as CAT1. The delivered
  // subcategory SN belonged to the missing category, so it is blanked.
  ASSERT_TRUE(TI_RECUPERAINF(*view, "RDEL", "cat1"));
  EXPECT_EQ(boxes_.shown().size(), 1u) << "no question for a report that is not there";
  EXPECT_EQ(boxes_.shown().back().text, "Informe restaurado.");
  EXPECT_EQ(boxes_.shown().back().title, " Información");
  EXPECT_EQ(Rows(tables_.informes, "RDEL", {"CATEGORIA", "SUBCAT", "DESCRIPC"}),
            std::vector<std::string>{"CAT1||Entregado"});
  EXPECT_EQ(Rows(tables_.columnas, "RDEL", {"TITULO"}), std::vector<std::string>{"Entregada"});
  EXPECT_EQ(Rows(tables_.condicio, "RDEL", {"VALOR"}), std::vector<std::string>{"entregada"});
}

TEST_F(DesignerRestoreTest, AnExistingReportHasItsRowsReplacedAndNothingElseTouched) {
  Open();
  // Taken before the restore, to prove afterwards that the other report and the categories are
  // unchanged.
  const auto other_before = Rows(tables_.columnas, "OTRO", {"IDCOL", "TITULO"});
  const auto categories_before = Rows(tables_.categor, "", {"CATEGORIA"});
  std::unique_ptr<DefinitionView> view = OpenDeliveredCopies(*informe_);
  ASSERT_NE(view, nullptr);

  // A user without full access is refused; the Supervisor is warned and asked.
  EXPECT_FALSE(TI_RECUPERAINF(*view, "REXI", {}, "05"));
  EXPECT_EQ(boxes_.shown().back().text, "No dispone de acceso para recuperar este informe.");
  EXPECT_EQ(boxes_.shown().back().title, " Acceso denegado");
  // The Supervisor sees two boxes, the warning and then the question: 1 closes the first and 2
  // says no to the second.
  boxes_.Answer(1).Answer(2);
  EXPECT_FALSE(TI_RECUPERAINF(*view, "REXI", {}, "00")) << "answered no";
  EXPECT_EQ(Rows(tables_.columnas, "REXI", {"TITULO"}).size(), 2u);
  // One answer more than before, for the closing message that follows a successful restore.
  boxes_.Answer(1).Answer(1).Answer(1);
  ASSERT_TRUE(TI_RECUPERAINF(*view, "REXI", {}, "00"));
  const auto& shown = boxes_.shown();
  // Must stop the test when it fails: the size is unsigned, so subtracting 3 from a smaller one
  // would wrap and index out of range.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[shown.size() - 3].text, std::string(kRestoreWarningText));
  EXPECT_EQ(shown[shown.size() - 2].text, " ¿ Desea restaurar el informe ?");
  EXPECT_EQ(shown[shown.size() - 2].title, "Atención, confirme");

  // The report's own row is replaced as a whole, so the changed description and the access given
  // to user 05 are gone.
  EXPECT_EQ(Rows(tables_.informes, "REXI", {"DESCRIPC", "ACCESO1"}),
            std::vector<std::string>{"Original|"});
  EXPECT_EQ(Rows(tables_.columnas, "REXI", {"IDCOL", "TITULO"}),
            std::vector<std::string>{"1|Entregada"});
  EXPECT_TRUE(Rows(tables_.cnfcolum, "REXI", {"IDCOL"}).empty());
  // The document row stays, and the delivered condition replaces the user's own one.
  EXPECT_EQ(Rows(tables_.condicio, "REXI", {"VALOR", "INFDOC"}),
            (std::vector<std::string>{"doc|D", "entregada|I"}));
  EXPECT_EQ(Rows(tables_.columnas, "OTRO", {"IDCOL", "TITULO"}), other_before);
  EXPECT_EQ(Rows(tables_.categor, "", {"CATEGORIA"}), categories_before);
}

}  // namespace
}  // namespace reports::testing
