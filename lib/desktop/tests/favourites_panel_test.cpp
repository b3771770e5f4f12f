// The favourites panel: a new user's table made and seeded from favorito.dbf, the user's rows
// replaced on save (other rows kept), the context menus on and off the items, sorting by name
// and by age, and FAVORITOS called by name.
#include <gtest/gtest.h>

#include "desktop/favourites_panel.h"
#include "favourites_panel_fixture.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/registry.h"

namespace {

using desktop::TFavoritos;
using desktop_favourites_testing::FavouritesTest;
using Rows = std::vector<std::vector<std::string>>;

// The tests lean on the base fixture for the host window and the table helpers, and work as user
// 07, as the table name favo07.dbf shows. A panel reads its table while it is being made, so a
// test must prepare favorito.dbf or favo07.dbf before it calls MakePanel.
class FavouritesPanelTest : public FavouritesTest {
 protected:
  std::shared_ptr<TFavoritos> MakePanel(int height = 100) {
    return TFavoritos::New({.nWidth = 200, .nHeight = height, .oWnd = host->get()});
  }
  static std::vector<std::string> Captions(const TFavoritos& panel) {
    std::vector<std::string> out;
    for (const auto& item : panel.aItems) out.push_back(item->cText);
    return out;
  }
};

TEST_F(FavouritesPanelTest, ANewUserStartsWithTheInstallationsFavourites) {
  MakeFavorito({{"Clientes", "clientes", "Clientes()"},
                {"Facturas", "facturas", "Facturas()"},
                {"Albaranes", "", "Albaranes()"}});
  // New rows are stamped while the panel is made, so the clock has to be fixed first; otherwise
  // the NDATETIME values below could not be foretold.
  xb::ScopedClock clock([] { return xb::LocalTime{xb::MakeDate(2026, 12, 15), 8, 0, 0, 0}; });
  auto panel = MakePanel();
  EXPECT_EQ(Captions(*panel), (std::vector<std::string>{"Clientes", "Facturas", "Albaranes"}));
  EXPECT_EQ(panel->aItems[1]->cImage, "facturas");
  EXPECT_TRUE(panel->aItems[1]->bAction) << "the action text compiled";
  const std::string table = folder_ / "favo07.dbf";
  EXPECT_EQ(TFavoritos::TableFile(), table);
  const auto fields = Structure(table);
  ASSERT_EQ(fields.size(), 5u);
  const std::vector<std::pair<std::string, int>> expected = {
      {"CCODIGO", 2}, {"ITEM", 70}, {"ACTION", 120}, {"DISK", 120}, {"NDATETIME", 10}};
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name, expected[i].first);
    EXPECT_EQ(fields[i].length, expected[i].second);
  }
  // The stamp counts seconds from 1 January 2000: 15 December 2026 is 9845 days later, and eight
  // in the morning adds 28800, which gives 850636800. Nine digits fit the field's width of 10. The
  // LL suffix keeps the product in 64 bits.
  const std::string stamp = std::to_string(9845LL * 86400 + 8 * 3600);
  // The columns follow the table (code, caption, action, image), while MakeFavorito above takes
  // caption, image, action, so the last two texts change places.
  EXPECT_EQ(ReadRows(table), (std::vector<std::vector<std::string>>{
                                 {"07", "Clientes", "Clientes()", "clientes", stamp},
                                 {"07", "Facturas", "Facturas()", "facturas", stamp},
                                 {"07", "Albaranes", "Albaranes()", "", stamp}}));
}

// The rows carry stamps 300 and 200 and still load as Bancos, Cajas, so loading keeps the table's
// order and does not sort by age. Row 09 belongs to another user and must neither show in the
// panel nor be lost on save.
TEST_F(FavouritesPanelTest, SavingReplacesOnlyTheUsersRows) {
  MakeRows(folder_ / "favo07.dbf",
           {{"CCODIGO", 'C', 2, 0},
            {"ITEM", 'C', 70, 0},
            {"ACTION", 'C', 120, 0},
            {"DISK", 'C', 120, 0},
            {"NDATETIME", 'N', 10, 0}},
           {{"07", "Bancos", "Bancos()", "", "300"},
            {"09", "Ajeno", "Ajeno()", "", "100"},
            {"07", "Cajas", "Cajas()", "cajas", "200"}});
  auto panel = MakePanel();
  ASSERT_EQ(Captions(*panel), (std::vector<std::string>{"Bancos", "Cajas"}));
  EXPECT_EQ(panel->aItems[0]->nDateTime, 300);
  // Positions count from 1: this swaps Bancos with Cajas. Save then writes the user's rows after
  // those of the others, in the order of the list, which is why 09 comes first in the expected
  // rows.
  panel->GoDown(1);
  panel->AddItem("Recibos", "recibos", "Recibos()", 400);
  ASSERT_TRUE(panel->Save());
  EXPECT_EQ(
      ReadRows(folder_ / "favo07.dbf"),
      (std::vector<std::vector<std::string>>{{"09", "Ajeno", "Ajeno()", "", "100"},
                                             {"07", "Cajas", "Cajas()", "cajas", "200"},
                                             {"07", "Bancos", "Bancos()", "", "300"},
                                             {"07", "Recibos", "Recibos()", "recibos", "400"}}));
  // Loading packs the table and gives the saved order back.
  ASSERT_TRUE(panel->Load());
  EXPECT_EQ(Captions(*panel), (std::vector<std::string>{"Cajas", "Bancos", "Recibos"}));
}

// Save has to hold the locks on the user's rows before it changes the first one. Had it deleted
// Bancos and then failed on Cajas, the comparison with the earlier rows would show a half-done
// save.
TEST_F(FavouritesPanelTest, ASaveThatCannotLockTheUsersRowsChangesNothing) {
  const std::string table = folder_ / "favo07.dbf";
  MakeRows(table,
           {{"CCODIGO", 'C', 2, 0},
            {"ITEM", 'C', 70, 0},
            {"ACTION", 'C', 120, 0},
            {"DISK", 'C', 120, 0},
            {"NDATETIME", 'N', 10, 0}},
           {{"07", "Bancos", "Bancos()", "", "300"}, {"07", "Cajas", "Cajas()", "", "200"}});
  auto panel = MakePanel();
  panel->AddItem("Recibos", "", "Recibos()", 400);
  const Rows before = ReadRows(table);
  {
    xb::WorkArea other(253);
    ASSERT_TRUE(other.Use(table, {.shared = true}));
    ASSERT_TRUE(other.RLock(2));  // another session edits "Cajas"
    EXPECT_FALSE(panel->Save());
    other.Close();
  }
  EXPECT_EQ(ReadRows(table), before);
  ASSERT_TRUE(panel->Save());
  EXPECT_EQ(ReadRows(table), (Rows{{"07", "Bancos", "Bancos()", "", "300"},
                                   {"07", "Cajas", "Cajas()", "", "200"},
                                   {"07", "Recibos", "Recibos()", "", "400"}}));
}

TEST_F(FavouritesPanelTest, ContextMenusOnAndOffTheItems) {
  MakeFavorito({{"Uno", "", "Uno()"},
                {"Dos", "", "Dos()"},
                {"Tres", "", "Tres()"},
                {"Cuatro", "", "Cuatro()"},
                {"Cinco", "", "Cinco()"},
                {"Seis", "", "Seis()"},
                {"Siete", "", "Siete()"}});
  auto panel = MakePanel(100);  // five rows of 20 pixels fit
  ASSERT_EQ(panel->nLastInScr, 5);
  using E = FavouritesTest::Entry;
  struct Case {
    int row;
    std::vector<E> entries;
  };
  // The row divided by 20 picks the item: 5 falls on the first, which cannot go up, and 45 on the
  // third, which can move both ways.
  const std::vector<Case> cases = {{5, {{"Subir", false}, {"Bajar", true}, {"Eliminar", true}}},
                                   {45, {{"Subir", true}, {"Bajar", true}, {"Eliminar", true}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Entries(panel->BuildPopup(c.row, 50)), c.entries);
  }
  // Off the items: sorting, then the two items that do not fit.
  const auto menu = panel->BuildPopup(150, 50);
  EXPECT_EQ(Entries(menu), (std::vector<E>{{"Ordenar A-Z", true},
                                           {"Ordenar Z-A", true},
                                           {"Mas nuevo primero", true},
                                           {"Mas antiguo primero", true},
                                           {"-", true},
                                           {"Seis", true},
                                           {"Siete", true}}));
  Choose(menu, "Ordenar Z-A");
  EXPECT_EQ(Captions(*panel),
            (std::vector<std::string>{"Uno", "Tres", "Siete", "Seis", "Dos", "Cuatro", "Cinco"}));
  // The last item cannot go down; deleting it through the menu.
  panel->SortByName();
  // After sorting by name the list runs Cinco, Cuatro, Dos, Seis and so on; 45 / 20 is 2, so the
  // third item, Dos, is deleted.
  Choose(panel->BuildPopup(45, 50), "Eliminar");
  EXPECT_EQ(Captions(*panel),
            (std::vector<std::string>{"Cinco", "Cuatro", "Seis", "Siete", "Tres", "Uno"}));
  // Shrinking the list directly bypasses the panel's own methods, so GetCoors must work out the
  // item positions again before a pixel row is looked up. Row 25 is then the second and last item.
  panel->aItems.resize(2);
  panel->GetCoors();
  EXPECT_EQ(Entries(panel->BuildPopup(25, 50)),
            (std::vector<E>{{"Subir", true}, {"Bajar", false}, {"Eliminar", true}}));
  // Without overflow there is no separator.
  EXPECT_EQ(Entries(panel->BuildPopup(150, 50)).size(), 4u);
}

TEST_F(FavouritesPanelTest, TheListScrollsByItemByPageByThumbAndByWheel) {
  MakeFavorito({{"Uno", "", ""},
                {"Dos", "", ""},
                {"Tres", "", ""},
                {"Cuatro", "", ""},
                {"Cinco", "", ""},
                {"Seis", "", ""},
                {"Siete", "", ""}});
  auto panel = MakePanel(100);
  ASSERT_EQ(panel->nFirst, 1);
  panel->GoLeft();
  EXPECT_EQ(panel->nFirst, 1) << "nothing before the first item";
  panel->GoRight();
  const int lines = panel->nLinesScr;  // fewer once the scroll bar shows
  ASSERT_GE(lines, 2);
  ASSERT_LT(lines, 7);
  // The first item shown when the end of the list is in view: with 4 lines, 7 - 4 + 1 = 4, so
  // items 4 to 7 show. Items count from 1, while the scroll bar's position counts from 0 and is
  // thus nFirst - 1.
  const int lastFirst = 7 - lines + 1;
  EXPECT_EQ(panel->nFirst, 2);
  EXPECT_EQ(panel->nLastInScr, 1 + lines);
  EXPECT_EQ(panel->nGetOver(5, 50), 2) << "the top row is the second item";
  EXPECT_EQ(GetScrollPos(panel->hWnd, SB_HORZ), 1);

  const auto scroll = [&panel](int code, int pos = 0) {
    SendMessageA(panel->hWnd, WM_HSCROLL, MAKEWPARAM(code, pos), 0);
    return panel->nFirst;
  };
  const auto wheel = [&panel](short delta) {
    SendMessageA(panel->hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    return panel->nFirst;
  };
  EXPECT_EQ(scroll(SB_PAGERIGHT), lastFirst) << "the last item stays at the bottom";
  EXPECT_EQ(panel->nLastInScr, 7);
  EXPECT_EQ(scroll(SB_LINERIGHT), lastFirst);
  EXPECT_EQ(scroll(SB_LINELEFT), lastFirst - 1);
  EXPECT_EQ(scroll(SB_PAGELEFT), 1);
  EXPECT_EQ(scroll(SB_THUMBPOSITION, 2), 3);
  EXPECT_EQ(scroll(SB_THUMBTRACK, 40), lastFirst);
  EXPECT_EQ(GetScrollPos(panel->hWnd, SB_HORZ), lastFirst - 1);
  EXPECT_EQ(wheel(WHEEL_DELTA), lastFirst - 1) << "turned up goes left";
  EXPECT_EQ(wheel(-WHEEL_DELTA), lastFirst) << "turned down goes right";
  // With every item fitting there is nothing to scroll.
  panel->aItems.resize(2);
  // The list was shortened while scrolled to the end, so this call must also bring nFirst back to
  // 1 instead of leaving it past the two items that remain.
  panel->GoRight();
  EXPECT_EQ(panel->nFirst, 1);
  EXPECT_EQ(panel->nLastInScr, 2);
}

TEST_F(FavouritesPanelTest, SortingByAgeKeepsTheOrderOfOneSecondAndCrossesMidnight) {
  auto panel = MakePanel();
  {
    // Time of day alone would put 23:59:58 after 00:00:05. With the date counted in, the stamps
    // are 850607998 and 850608005, seven seconds apart in the right order.
    xb::ScopedClock clock([] { return xb::LocalTime{xb::MakeDate(2026, 12, 14), 23, 59, 58, 0}; });
    panel->AddItem("Anoche", "", "");
  }
  {
    xb::ScopedClock clock([] { return xb::LocalTime{xb::MakeDate(2026, 12, 15), 0, 0, 5, 0}; });
    panel->AddItem("Hoy A", "", "");
    // Same second as Hoy A: ascending order keeps the order of adding, and descending order gives
    // the exact reverse, ties included.
    panel->AddItem("Hoy B", "", "");
  }
  // The sum is 20347215, far below the stamps counted in seconds, so such an item sorts as the
  // oldest.
  panel->AddItem("Antiguo", "", "", 20261215 + 86000);  // a stamp of the earlier form
  panel->SortByAge(true);
  EXPECT_EQ(Captions(*panel), (std::vector<std::string>{"Antiguo", "Anoche", "Hoy A", "Hoy B"}));
  panel->SortByAge(false);
  EXPECT_EQ(Captions(*panel), (std::vector<std::string>{"Hoy B", "Hoy A", "Anoche", "Antiguo"}));
}

TEST_F(FavouritesPanelTest, FavoritosIsCalledByName) {
  MakeFavorito({{"Clientes", "", "Clientes()"}});
  xb::FunctionRegistry registry;
  desktop::RegisterFavouritesFunctions(registry);
  ASSERT_TRUE(registry.Contains("FAVORITOS"));
  // The registry is asked for the name, and the window is made by a direct call. Its client is
  // held weakly and has to be locked before use.
  const auto wnd = desktop::FAVORITOS();
  ASSERT_TRUE(wnd && wnd->hWnd);
  char title[64]{};
  GetWindowTextA(wnd->hWnd, title, sizeof title);
  EXPECT_STREQ(title, "Favoritos");
  const auto client = std::dynamic_pointer_cast<TFavoritos>(wnd->oClient.lock());
  ASSERT_TRUE(client);
  EXPECT_EQ(client->aItems.size(), 1u);
  EXPECT_EQ(client->nClrPane, RGB(255, 255, 255));
  wnd->End();
}

}  // namespace
