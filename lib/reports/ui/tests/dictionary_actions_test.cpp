// The maintenance lists' row actions: their questions and refusals word for word, and what the
// answer does to the dictionary.
#include "reports_ui/dictionary_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_screens_test_support.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Gives each test a fresh dictionary that already describes one real table, CLIENTES, with two
// fields and a tag on CODIGO. Tests queue the box answers first, run an action, then compare the
// box texts and the rows left in the dictionary's areas.
class DictionaryActionsTest : public testing::ReportScreensTest {
 protected:
  // Setup checks use EXPECT because ASSERT returns from the function, which a constructor does not
  // allow.
  DictionaryActionsTest() : dict_(folder_.Folder() + "INFORMES", true) {
    data_ = folder_.Folder() + "DATOS\\";
    EXPECT_TRUE(xb::MakeFolder(data_).ok());
    const std::string dbf = data_ + "CLIENTES.DBF";
    EXPECT_TRUE(xb::DbfTable::Create(dbf, {{"CODIGO", 'C', 6}, {"NOMBRE", 'C', 30}}));
    EXPECT_TRUE(xb::Areas().Use(dbf, true, {.alias = "NUEVA", .shared = false}));
    // This tag is what later makes CODIGO a field that cannot be deleted, while NOMBRE stays free.
    EXPECT_TRUE(xb::OrderCreate(xb::Areas().Current(), "CODIGO", "CODIGO"));
    // The table is closed here, before the import is given its path.
    xb::Areas().Current().Close();
    dict_.Activate();
    EXPECT_TRUE(dict_.lAbierto);
    EXPECT_EQ(reports::ImportTable([this](int slot) { return dict_.Alias(slot); }, dbf, false).kind,
              reports::ImportResult::kImported);
    // Taken last, so that boxes shown during setup are not counted as the test's own.
    before_ = boxes_.shown().size();
  }
  // Runs before the base class is destroyed, so the dictionary is ended while folder_ still
  // exists.
  ~DictionaryActionsTest() override { dict_.End(); }

  // Counts by walking the area in its current order, which leaves the record pointer at the end.
  // Code that needs a certain record must position again afterwards.
  int RowsOf(int slot) {
    xb::WorkArea& area = *xb::AreaOf(dict_.Alias(slot));
    int rows = 0;
    for (area.GoTop(); !area.Eof(); area.Skip()) ++rows;
    return rows;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (size_t i = before_; i < boxes_.shown().size(); ++i)
      texts.push_back(boxes_.shown()[i].text);
    return texts;
  }

  reports::TDictQZ dict_;
  std::string data_;
  size_t before_ = 0;
};

// "No" keeps the field; a field in a tag is refused after the question; another goes.
TEST_F(DictionaryActionsTest, FieldDeletionAsksAndRefusesAFieldOfATag) {
  // Answers are used in order: 2 is No to the first question about NOMBRE, 1 is Yes for CODIGO,
  // the next 1 closes its refusal, and the last 1 is Yes for NOMBRE.
  boxes_.Answer(2).Answer(1).Answer(1).Answer(1);  // the refusal takes an answer too
  EXPECT_FALSE(DeleteFieldAction(dict_, "CLIENTES", "NOMBRE", 2));
  EXPECT_FALSE(DeleteFieldAction(dict_, "CLIENTES", "CODIGO", 1));
  // Both fields are still there, one kept by the answer and the other by the refusal.
  EXPECT_EQ(RowsOf(reports::kVCampos), 2);
  EXPECT_TRUE(DeleteFieldAction(dict_, "CLIENTES", "NOMBRE", 2));
  EXPECT_EQ(RowsOf(reports::kVCampos), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "¿ Desea eliminar este campo ?", "¿ Desea eliminar este campo ?",
                         "No se puede borrar este campo, forma parte de la expresión\n\rde un "
                         "índice o de una relación",
                         "¿ Desea eliminar este campo ?"}));
}

// A free name is accepted without any box. A name that another row of the tables list already has
// is refused, and both rows stay.
TEST_F(DictionaryActionsTest, RenameToADescribedNameIsRefused) {
  EXPECT_TRUE(RenameTableAction(dict_, "CLIENTES", "CLI"));
  EXPECT_TRUE(Texts().empty());
  xb::WorkArea& tablas = *xb::AreaOf(dict_.Alias(reports::kVTablas));
  ASSERT_TRUE(tablas.AppendBlank());
  tablas.FieldPut(tablas.FieldPos("TABLA"), xb::Value("OTRA"));
  // The new row is written and unlocked before the action has to find it as a duplicate.
  ASSERT_TRUE(tablas.Flush());
  tablas.Unlock();
  // The table is called CLI since the first rename. The lower-case name still collides with OTRA,
  // so the comparison ignores case.
  EXPECT_FALSE(RenameTableAction(dict_, "CLI", "otra"));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Nombre duplicado"});
  EXPECT_EQ(RowsOf(reports::kVTablas), 2);
}

// No leaves the table in place; Yes empties the lists of tables, fields and tags together, so no
// row is left pointing to a table that is gone.
TEST_F(DictionaryActionsTest, TableDeletionTakesItsFieldsAndTags) {
  boxes_.Answer(2).Answer(1);
  EXPECT_FALSE(DeleteTableAction(dict_, "CLIENTES"));
  EXPECT_EQ(RowsOf(reports::kVTablas), 1);
  EXPECT_TRUE(DeleteTableAction(dict_, "CLIENTES"));
  for (int slot : {reports::kVTablas, reports::kVCampos, reports::kVIndices})
    EXPECT_EQ(RowsOf(slot), 0) << slot;
  // The count constructor expects the same question twice, once for each call.
  EXPECT_EQ(Texts(), std::vector<std::string>(
                         2,
                         "¿ Desea eliminar esta tabla ? ( Se eliminarán todos los campos e "
                         "indices )"));
}

// An invalid relation is refused with nothing saved; a valid one is saved without paths.
TEST_F(DictionaryActionsTest, RelationIsSavedOnlyWhenValid) {
  // NOEXISTE is not a field of CLIENTES, which makes the relation invalid.
  reports::RelationRow bad{"CLIENTES", "NOEXISTE", "CLIENTES", "CODIGO", "", "", 0, false};
  EXPECT_FALSE(SaveRelationAction(dict_, bad, false, data_));
  // Compares the total with before_ instead of using Texts, since the title of the box is checked
  // as well.
  ASSERT_EQ(boxes_.shown().size(), before_ + 1);
  EXPECT_EQ(boxes_.shown().back().text, "Relación no válida");
  EXPECT_EQ(boxes_.shown().back().title, std::optional<std::string>("Atención"));
  EXPECT_EQ(RowsOf(reports::kVRelacion), 0);
  // Relates the table to itself, with the second expression in lower case, which the check
  // accepts.
  reports::RelationRow good{"CLIENTES", "CODIGO", "CLIENTES", "codigo", "", "", 0, false};
  EXPECT_TRUE(SaveRelationAction(dict_, good, false, data_));
  EXPECT_EQ(RowsOf(reports::kVRelacion), 1);
  EXPECT_EQ(RowsOf(reports::kVRelTab), 0);
}

// Tells three outcomes apart: an expression that works, one with an operand missing after the
// plus, and one whose table is not in the dictionary. The last is reported as not checkable, not
// as incorrect, yet both return false.
TEST_F(DictionaryActionsTest, ExpressionCheckIsShown) {
  EXPECT_TRUE(CheckExpressionAction(dict_, "CLIENTES", "CODIGO + NOMBRE", data_));
  EXPECT_FALSE(CheckExpressionAction(dict_, "CLIENTES", "CODIGO +", data_));
  EXPECT_FALSE(CheckExpressionAction(dict_, "NINGUNA", "CODIGO", data_));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Expresión correcta", "Expresión incorrecta",
                                               "La expresión no ha podido ser comprobada"}));
}

// Each refusal has a single cause: VEN has a report but no subcategory row, COM has a subcategory
// but no report, and ALM has neither. The five checks show only three boxes, as a permitted
// deletion says nothing.
TEST_F(DictionaryActionsTest, CategoriesWithReportsOrSubcategoriesStay) {
  const auto add = [](const std::string& alias, const std::string& field1, const char* v1,
                      const std::string& field2, const char* v2) {
    // A failed ASSERT in here leaves only the lambda; the test itself goes on.
    xb::WorkArea& area = *xb::AreaOf(alias);
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(area.FieldPos(field1), xb::Value(v1));
    area.FieldPut(area.FieldPos(field2), xb::Value(v2));
    ASSERT_TRUE(area.Flush());
    area.Unlock();
  };
  add(dict_.Alias(reports::kVInformes), "CATEGORIA", "VEN", "SUBCAT", "CLI");
  add(dict_.Alias(reports::kVSubCat), "CATEGORIA", "COM", "SUBCAT", "PRO");
  EXPECT_FALSE(CategoryMayBeDeleted(dict_, "VEN"));
  EXPECT_FALSE(CategoryMayBeDeleted(dict_, "COM"));
  EXPECT_TRUE(CategoryMayBeDeleted(dict_, "ALM"));
  EXPECT_FALSE(SubCategoryMayBeDeleted(dict_, "VEN", "CLI"));
  // COM may not go because PRO hangs from it, but PRO itself may, as no report uses it.
  EXPECT_TRUE(SubCategoryMayBeDeleted(dict_, "COM", "PRO"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Es imposible borrar la categoría por tener informes asociados",
                         "Es imposible borrar la categoría por tener subcategorías asociadas",
                         "Es imposible borrar la subcategoría por tener informes asociados"}));
}

// Environments and expressions go after their question only.
TEST_F(DictionaryActionsTest, EnvironmentAndExpressionDeletionAsk) {
  const reports::DictAlias alias = [this](int slot) { return dict_.Alias(slot); };
  ASSERT_TRUE(reports::SaveEnvironment(alias, "VENTAS", "Ventas", {"CLIENTES"}));
  // No for the first deletion, which must leave the row, and Yes for the second.
  boxes_.Answer(2).Answer(1);
  EXPECT_FALSE(DeleteEnvironmentAction(dict_, "VENTAS"));
  EXPECT_EQ(RowsOf(reports::kVEntorno), 1);
  EXPECT_TRUE(DeleteEnvironmentAction(dict_, "VENTAS"));
  EXPECT_EQ(RowsOf(reports::kVEntorno), 0);
  boxes_.Answer(1);
  // The test never adds an expression called NADA, so true here means that the question was
  // accepted, not that a row was removed.
  EXPECT_TRUE(DeleteExpressionAction(dict_, "NADA"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "¿ Desea eliminar este entorno ?", "¿ Desea eliminar este entorno ?",
                         "¿ Desea borrar esta expresión y todas las columnas de expresión "
                         "asociadas"}));
}

}  // namespace
}  // namespace reports_ui
