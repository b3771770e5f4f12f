// The listing access map over fixture tables: the tree in category order with the rows the
// program hides left out, the Supervisor refused, and the dialog's buttons saved or dropped.
#include "users_ui/access_map_dialogs.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "access_map_test_support.h"
#include "xbase/cdx_orders.h"

namespace users_ui {
namespace {

using kit::testing::Script;

// One row of the listing table as text. The last field is a run of two-digit codes of the users
// who may run the listing, so "0102" means users 01 and 02.
struct ListingRow {
  std::string level1, level2, code, title, visible, accesos;
};

class ListingAccessMapTest : public testing::AccessMapTest {
 protected:
  // Turns the short rows into named fields for the base class. The call is qualified because this
  // method hides the base one of the same name.
  void MakeListings(const std::vector<ListingRow>& rows) {
    std::vector<testing::FieldRow> fields;
    for (const ListingRow& row : rows) {
      fields.push_back({{"NIVEL1", row.level1},
                        {"NIVEL2", row.level2},
                        {"CODIGO", row.code},
                        {"TITULO", row.title},
                        {"VISIBLE", row.visible},
                        {"ACCESOS", row.accesos}});
    }
    AccessMapTest::MakeListings(fields);
  }

  // Reads the column straight from the table by record number, so the result follows the order of
  // rows_ and not the tree's. The values are trimmed of their padding, and the area is closed so
  // that the next dialog or call can open the table afresh.
  std::vector<std::string> Accesos() {
    std::vector<std::string> runs;
    xb::WorkArea& area = Open("Listados");
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      runs.push_back(xb::Trim(area.FieldGet(area.FieldPos("ACCESOS")).TextOr()));
    }
    area.Close();
    return runs;
  }

  // Each row has a purpose: L3 has a trailing space in its category yet belongs with the other
  // Ventas rows, L4 is the only row of Compras and is hidden by ".F.", L5 is hidden only where a
  // test's hook says so, and L6 leaves Stock with nothing but a subcategory.
  const std::vector<ListingRow> rows_{
      {"Ventas", "", "L1", "Facturas", "", "0102"},
      {"Ventas", "Resumen", "L2", "Por cliente", "", "02"},
      {"Ventas ", "Resumen", "L3", "Por artículo", ".T.", "0302"},
      {"Compras", "", "L4", "Oculto", ".F.", "02"},
      {"Stock", "", "L5", "No mostrado", "", "02"},
      {"Stock", "Valor", "L6", "Valoración", "", "010203"},
  };
};

TEST_F(ListingAccessMapTest, TheTreeFollowsTheCategoriesAndLeavesOutHiddenRows) {
  MakeListings(rows_);
  const base::ScopedHook shown("TENGOACCESOALISTADO", [](std::span<const xb::Value> args) {
    return xb::Value(args.empty() || xb::AllTrim(args[0].AsText()) != "L5");
  });
  xb::WorkArea& area = Open("Listados");
  // L3 and L6 are left out of the access list on purpose: a listing without an entry counts as
  // denied, which the shared picture shows further down.
  const AccessTree built = BuildListingMapTree(area, {{"L1", true}, {"L2", false}});
  ASSERT_TRUE(built.tree);
  // Compras has no row shown, Stock only its subcategory's.
  EXPECT_EQ(Shape(built.tree.get()),
            "Stock[Valor[Valoración]],Ventas[Facturas,Resumen[Por cliente,Por artículo]]");
  std::vector<std::string> codes;
  for (const auto& [item, code] : built.codes) codes.push_back(code);
  // Sorted first, so the comparison does not depend on the order in which the tree's items are
  // held.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"L1", "L2", "L3", "L6"}));
  // One picture for the allowed leaf, another shared by the denied ones.
  std::map<std::string, xb::Value> pictures;
  for (const auto& [item, code] : built.codes) pictures[code] = item->hBmpClose;
  EXPECT_FALSE(pictures["L1"].IsNil());
  EXPECT_FALSE(pictures["L2"].IsNil());
  EXPECT_FALSE(pictures["L1"] == pictures["L2"]);
  EXPECT_TRUE(pictures["L2"] == pictures["L3"]);
  EXPECT_TRUE(pictures["L2"] == pictures["L6"]);
  EXPECT_FALSE(built.tree->oFirst->hBmpClose.IsNil());  // the category's folder
  // Ended last, because the checks above still read the tree's items.
  built.tree->End();
}

TEST_F(ListingAccessMapTest, TheSupervisorIsNotConfigurableAndAnEmptyTableSaysSo) {
  MakeListings({});
  EXPECT_TRUE(USRLISTADOS(nullptr, "Usr"));  // no users' alias: nothing at all
  MakeUser("00");
  // The table is empty here too, but the Supervisor gets his own message and a false result, so
  // the user is checked before the listings are.
  EXPECT_FALSE(USRLISTADOS(nullptr, "Usr"));
  MakeUser("02");
  EXPECT_TRUE(USRLISTADOS(nullptr, "Usr"));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"El Supervisor no es configurable", "No existen listados."}));
}

TEST_F(ListingAccessMapTest, DenyingEveryListingKeepsTheOtherUsersAndClosingSavesNothing) {
  MakeListings(rows_);
  MakeUser("02");
  Script close;
  // Button 520 leaves without saving, so whatever 400 changed in the dialog must not reach the
  // table.
  close.WaitForDialog("Listados de Ana").Press(400).Press(520);
  close.Start();
  EXPECT_TRUE(USRLISTADOS(nullptr, "Usr", "Listados", "Listados de Ana"));
  EXPECT_TRUE(close.Finished());
  const std::vector<std::string> before{"0102", "02", "0302", "02", "02", "010203"};
  EXPECT_EQ(Accesos(), before);

  Script deny;
  deny.WaitForDialog("Listados de Ana").Press(401).Press(510);
  deny.Start();
  EXPECT_TRUE(USRLISTADOS(nullptr, "Usr", "Listados", "Listados de Ana"));
  EXPECT_TRUE(deny.Finished());
  // Only the pair "02" is taken out of each run: "0302" becomes "03" and "010203" becomes "0103".
  // The fourth row is emptied as well, although ".F." keeps it out of the tree.
  EXPECT_EQ(Accesos(), (std::vector<std::string>{"01", "", "03", "", "", "0103"}));
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace users_ui
