// The report access map over fixture dictionary tables: the tree of report categories with the
// items the program or PRODUCTOS hides left out, and a branch button saved for every report of
// the selected category, each report keeping an explicit entry for the user.
#include "users_ui/access_map_dialogs.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "reports/dictionary_tables.h"
#include "access_map_test_support.h"
#include "xbase/cdx_orders.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using Row = std::vector<std::pair<const char*, std::string>>;

// The tables are built on disk once per test, and the two hooks stand in for the program's own
// access rules, so a tree row can vanish for either of two causes: its data or a hook.
class ReportAccessMapTest : public testing::AccessMapTest {
 protected:
  ReportAccessMapTest() {
    base::CPATHINFORME(folder_.Folder());
    // C1 is the one category expected in the tree; C2 carries a false PRODUCTOS and C3 has "D" in
    // INFDOC.
    MakeDictionaryTable(
        "Categor",
        {{{"CATEGORIA", "C1"}, {"DESCRIPC", "Ventas"}, {"INFDOC", "I"}},
         {{"CATEGORIA", "C2"}, {"DESCRIPC", "Compras"}, {"INFDOC", "I"}, {"PRODUCTOS", ".F."}},
         {{"CATEGORIA", "C3"}, {"DESCRIPC", "Documentos"}, {"INFDOC", "D"}}});
    MakeDictionaryTable("SubCat",
                        {{{"SUBCAT", "S1"}, {"DESCRIPC", "Resumen"}, {"CATEGORIA", "C1"}},
                         {{"SUBCAT", "S2"}, {"DESCRIPC", "Oculta"}, {"CATEGORIA", "C1"}}});
    // Each row is a case: R1 already has an entry for user 05, R4 is refused by the hook, R5 sits
    // in the hidden C2, R6 hangs from the refused S2, and R7 has a PRODUCTOS expression that
    // evaluates to false.
    MakeDictionaryTable(
        "Informes",
        {{{"INFORME", "R1"}, {"CATEGORIA", "C1"}, {"DESCRIPC", "Facturas"}, {"ACCESO1", "012052"}},
         {{"INFORME", "R2"}, {"CATEGORIA", "C1"}, {"SUBCAT", "S1"}, {"DESCRIPC", "Por cliente"}},
         {{"INFORME", "R3"}, {"CATEGORIA", "C1"}, {"DESCRIPC", "Marcado"}, {"PRODUCTOS", ".F."}},
         {{"INFORME", "R4"}, {"CATEGORIA", "C1"}, {"DESCRIPC", "Ajeno"}},
         {{"INFORME", "R5"}, {"CATEGORIA", "C2"}, {"DESCRIPC", "Pedidos"}, {"ACCESO1", "051"}},
         {{"INFORME", "R6"}, {"CATEGORIA", "C1"}, {"SUBCAT", "S2"}, {"DESCRIPC", "Bajo oculta"}},
         {{"INFORME", "R7"},
          {"CATEGORIA", "C1"},
          {"DESCRIPC", "Nunca"},
          {"PRODUCTOS", ".F. .AND. .T."}}});
  }

  // The ASSERT macros need a void function, so they cannot stand in the constructor itself. A
  // failure here ends only this call; the constructor goes on with the next table.
  void MakeDictionaryTable(const char* name, const std::vector<Row>& rows) {
    const reports::DictTable* table = reports::FindDictionaryTable(name);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / (std::string(name) + ".dbf"), table->fields));
    xb::WorkArea& area = Open(name);
    // The orders are created before the rows, so each append goes in with them already in place.
    for (const reports::DictTag& tag : table->tags) {
      ASSERT_TRUE(
          xb::OrderCreate(area, tag.name, tag.key, {.for_text = std::string(reports::kLiveRows)}));
    }
    for (const Row& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      // Fields a row does not name stay blank, as ACCESO1 does in R2.
      for (const auto& [field, text] : row) area.FieldPut(area.FieldPos(field), xb::Value(text));
    }
    area.Close();
  }

  // ACCESO1 of each report in record order, R1 first, read from the table on disk. A run is three
  // characters per user, the two of the code and a level: "012052" is user 01 with 2, then user 05
  // with 2.
  std::vector<std::string> Entries() {
    std::vector<std::string> runs;
    xb::WorkArea& area = Open("Informes");
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      runs.push_back(xb::Trim(area.FieldGet(area.FieldPos("ACCESO1")).TextOr()));
    }
    area.Close();
    return runs;
  }

  // Member initialisers run before the constructor body, so both hooks are set for the whole test.
  // The code is trimmed because field text may come padded.
  base::ScopedHook hidden_report_{
      "TENGOACCESOAINFORME", [](std::span<const xb::Value> args) {
        return xb::Value(args.empty() || xb::AllTrim(args[0].AsText()) != "R4");
      }};
  base::ScopedHook hidden_subcategory_{
      "TENGOACCESOASUBCATEGORIAINFORME", [](std::span<const xb::Value> args) {
        return xb::Value(args.empty() || xb::AllTrim(args[0].AsText()) != "S2");
      }};
};

TEST_F(ReportAccessMapTest, TheTreeShowsTheReportCategoriesTheProgramAndTheirProductsAllow) {
  xb::WorkArea& reports = Open("Informes");
  xb::WorkArea& categories = Open("Categor");
  xb::WorkArea& subcategories = Open("SubCat");
  const AccessTree built = BuildReportMapTree(reports, categories, subcategories,
                                              {{"R1", '2', "C1", ""}, {"R3", '1', "C1", ""}});
  ASSERT_TRUE(built.tree);
  EXPECT_EQ(Shape(built.tree.get()), "Ventas[Facturas,Marcado,Resumen[Por cliente]]");
  std::map<std::string, users::ReportItem> kinds;
  // Joins the two maps by tree item; at() throws if an item with a code has no kind.
  for (const auto& [item, code] : built.codes) kinds[code] = built.kinds.at(item);
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_EQ(kinds["C1"], users::ReportItem::kCategory);
  // A subcategory's code is its category padded to five characters, then its own code.
  EXPECT_EQ(kinds["C1   S1"], users::ReportItem::kSubcategory);
  EXPECT_EQ(kinds["R2"], users::ReportItem::kReport);
  built.tree->End();
}

TEST_F(ReportAccessMapTest, ABranchButtonOnACategorySavesAnEntryForEveryReport) {
  MakeUser("00");
  // No script runs here, so the Supervisor must be turned away before a dialog opens.
  EXPECT_FALSE(USRINFORMES(nullptr, "Usr"));
  MakeUser("05");
  Script script;
  script.WaitForDialog()
      .Press(408)  // the selected-report button does nothing on a category
      .Press(403)
      .Press(510);
  // Started before the call, which does not return until the dialog closes.
  script.Start();
  EXPECT_TRUE(USRINFORMES(nullptr, "Usr"));
  EXPECT_TRUE(script.Finished());
  // Every report of C1 (those hidden from the tree too) full; R5 of C2 keeps its "1".
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"012052", "052", "052", "052", "051", "052", "052"}));
  // The Supervisor's message is the only one, so pressing 408 on the category raised none.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"El Supervisor no es configurable"});

  const std::vector<std::string> saved = Entries();
  Script again;
  again.WaitForDialog().Press(510);
  again.Start();
  EXPECT_TRUE(USRINFORMES(nullptr, "Usr"));
  EXPECT_EQ(Entries(), saved);  // a second save changes nothing
}

}  // namespace
}  // namespace users_ui
