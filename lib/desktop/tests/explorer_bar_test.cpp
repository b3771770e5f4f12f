// The explorer bar on catalogue and arrangement tables built by the tests, with a recording web
// link: the favourites row made sure of, panel expressions and their arguments, the rights, the
// offline page, the arrangements, and the module's helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/product_info.h"
#include "base/program_hooks.h"
#include "desktop/explorer_bar.h"
#include "desktop/menu_rights.h"
#include "desktop/tmultigetex.h"
#include "desktop_test_menus.h"
#include "kit/ini_file.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_boxes.h"
#include "menus/tmenu.h"
#include "users/testing/users_tables_test.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/work_area.h"

namespace {

using desktop::TExplorerBar;

// Stands in for the web link: the tests choose whether there is a connection and whether an
// address opens, and read back which addresses were tried and which pages were shown. ShowPage
// returns a real small window, so the bar has a child to place in the panel.
struct RecordingWeb : desktop::ExplorerWebLink {
  bool online = false, opens = true;
  std::vector<std::string> opened, shown;
  // No value means no connection; 2 is the flag of a local area network.
  std::optional<DWORD> ConnectionFlags() override {
    return online ? std::optional<DWORD>(2) : std::nullopt;
  }
  bool OpenUrl(const std::string& cUrl) override {
    opened.push_back(cUrl);
    return opens;
  }
  std::shared_ptr<window::TWindow> ShowPage(TExplorerBar&, const std::string& cUrl) override {
    shown.push_back(cUrl);
    return window::TWindow::New(
        {.nTop = 0, .nLeft = 0, .nBottom = 20, .nRight = 20, .cTitle = "Página", .lPixel = true});
  }
};

// One catalogue row, with its members in the order of the table's first three fields. The editable
// mark comes last and is false by default, so most rows can leave it out.
struct ExplorerRowSpec {
  std::string item, msg, action;
  bool editable = false;
};

class ExplorerBarTest : public users::testing::UsersTablesTest {
 protected:
  // The host window is 800 x 600. Menu rights are state of the whole process, so they are cleared
  // before and after each test, and full access is the starting point.
  ExplorerBarTest() : host_({.nTop = 10, .nLeft = 10, .nBottom = 610, .nRight = 810}) {
    desktop::ResetMenuRights();
    SetReloadAccess('2');
  }
  ~ExplorerBarTest() override { desktop::ResetMenuRights(); }

  // Builds a menu table of one slot, which carries the access to "ReloadDsh". Slots are counted
  // from 1 and stored from 0, so slot 1 is MenuSlots()[0]. The tests below use '2' as full access;
  // with '0' or '1' no panel is loaded.
  void SetReloadAccess(char access) {
    desktop::ResetSlots(false);
    ASSERT_TRUE(desktop::EnsureSlot(1));
    desktop::MenuSlots()[0].name = "ReloadDsh";
    desktop::MenuSlots()[0].access = access;
    desktop::SetBuildFailed(false);
  }

  // Creates the catalogue anew with the rows given. FieldPut goes by position, so 1 to 4 have to
  // follow the order of the field list. The guard encloses the use of the work area, and the table
  // is closed at the end so the bar opens it by itself.
  void MakeCatalogue(const std::vector<ExplorerRowSpec>& rows) {
    const std::vector<xb::DbfFieldSpec> fields{
        {"ITEM", 'C', 5, 0}, {"MSG", 'C', 40, 0}, {"ACTION", 'C', 120, 0}, {"EDITABLE", 'L', 1, 0}};
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / "dashbrd.dbf", fields));
    const xb::AreaGuard keep;
    ASSERT_TRUE(xb::Areas().Use(folder_ / "dashbrd.dbf", true));
    auto& table = xb::Areas().Current();
    for (const ExplorerRowSpec& row : rows) {
      ASSERT_TRUE(table.AppendBlank());
      table.FieldPut(1, xb::Value(row.item));
      table.FieldPut(2, xb::Value(row.msg));
      table.FieldPut(3, xb::Value(row.action));
      table.FieldPut(4, xb::Value(row.editable));
    }
    table.Close();
  }
  // Writes the one arrangement row: the style and up to three panel keys. The first panel has no
  // key here, because it shows the information page.
  void MakeConfig(int style, const std::vector<std::string>& keys) {
    const std::vector<xb::DbfFieldSpec> fields{{"ESTILO", 'N', 2, 0},
                                               {"OTRO", 'C', 5, 0},
                                               {"PANEL2", 'C', 5, 0},
                                               {"PANEL3", 'C', 5, 0},
                                               {"PANEL4", 'C', 5, 0}};
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / "confdsh.dbf", fields));
    const xb::AreaGuard keep;
    ASSERT_TRUE(xb::Areas().Use(folder_ / "confdsh.dbf", true));
    auto& table = xb::Areas().Current();
    ASSERT_TRUE(table.AppendBlank());
    table.FieldPut(1, xb::Value(static_cast<double>(style)));
    // The keys go to fields 3, 4 and 5, that is PANEL2 to PANEL4, and OTRO stays blank. Keys after
    // the third are ignored.
    for (size_t i = 0; i < keys.size() && i < 3; ++i) {
      table.FieldPut(static_cast<int>(i) + 3, xb::Value(keys[i]));
    }
    table.Close();
  }
  // Reads the catalogue back from disk. Character fields are padded to their width, so the values
  // are trimmed before they are compared; the editable mark is not returned.
  std::vector<std::vector<std::string>> CatalogueRows() {
    const xb::AreaGuard keep;
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(xb::Areas().Use(folder_ / "dashbrd.dbf", true));
    auto& table = xb::Areas().Current();
    for (table.GoTop(); !table.Eof(); table.Skip()) {
      rows.push_back({xb::AllTrim(table.FieldGet(1).AsText()),
                      xb::AllTrim(table.FieldGet(2).AsText()),
                      xb::AllTrim(table.FieldGet(3).AsText())});
    }
    table.Close();
    return rows;
  }
  // Without the last argument the bar is not in simulation: it reads the arrangement and loads its
  // panels at once. Catalogue, arrangement, hooks and web settings therefore have to be ready
  // before this call.
  std::shared_ptr<TExplorerBar> MakeBar() { return TExplorerBar::New(0, 0, 780, 560, host_.get()); }

  RecordingWeb web_;
  // Declared after web_, so it is destroyed first and the override is gone before the object it
  // refers to.
  kit::ScopedOverride<desktop::ExplorerWebLink> keepWeb_{web_};
  window::testing::HostWindow host_;
};

// The favourites panel is recognised by its title, without regard to case or outer blanks. An old
// title is renamed, a missing row is appended and a row with the right title is left alone.
TEST_F(ExplorerBarTest, DefaultRenamesOrAppendsTheFavouritesPanel) {
  struct Case {
    std::vector<ExplorerRowSpec> rows;
    std::vector<std::vector<std::string>> after;
  };
  // In the first case "  FAVORITOS " gets the new title and keeps its key and action. In the
  // second nothing matches, so a row is added with the highest key plus one: 00009 gives 00010. An
  // empty table starts at 00001. In the last the title already matches apart from case, so even
  // its different action Mios() stays.
  const std::vector<Case> cases{
      {{{"00001", "Ventas", "http://x/ventas.htm"}, {"00004", "  FAVORITOS ", "Favoritos()"}},
       {{"00001", "Ventas", "http://x/ventas.htm"},
        {"00004", "Favoritos de usuario", "Favoritos()"}}},
      {{{"00003", "Ventas", "http://x/ventas.htm"}, {"00009", "Compras", "Compras()"}},
       {{"00003", "Ventas", "http://x/ventas.htm"},
        {"00009", "Compras", "Compras()"},
        {"00010", "Favoritos de usuario", "Favoritos()"}}},
      {{}, {{"00001", "Favoritos de usuario", "Favoritos()"}}},
      {{{"00002", "favoritos de usuario", "Mios()"}},
       {{"00002", "favoritos de usuario", "Mios()"}}},
  };
  for (const Case& c : cases) {
    MakeCatalogue(c.rows);
    // The last argument turns on simulation: the favourites row is still made sure of while the
    // bar is created, but no panel is loaded.
    auto bar = TExplorerBar::New(0, 0, 300, 300, host_.get(), true);
    EXPECT_TRUE(bar->aItems.empty()) << "in simulation nothing is loaded";
    EXPECT_EQ(CatalogueRows(), c.after);
    bar->Default();  // a second time changes nothing
    EXPECT_EQ(CatalogueRows(), c.after);
    DestroyWindow(bar->hWnd);
  }
}

TEST_F(ExplorerBarTest, PanelExpressionsReceiveTheirArguments) {
  std::vector<std::string> calls;
  // Writes each argument down in a form that shows its type: .T. or .F., a bare number, or text in
  // quotes, each followed by a blank. It returns a window, which the bar takes as the panel's
  // child.
  const base::ScopedHook favoritos("FAVORITOS", [&calls](std::span<const xb::Value> args) {
    std::string call;
    for (const auto& v : args) {
      call += v.IsLogical()  ? (v.AsLogical() ? ".T." : ".F.")
              : v.IsNumber() ? std::to_string(static_cast<int>(v.AsNumber()))
                             : "\"" + v.AsText() + "\"";
      call += " ";
    }
    calls.push_back(call);
    auto child = window::TWindow::New({.nTop = 0,
                                       .nLeft = 0,
                                       .nBottom = 30,
                                       .nRight = 30,
                                       .cTitle = "Favoritos",
                                       .lPixel = true});
    return window::WindowValue(child);
  });
  // Collects what the direct-to-file flag is set to, in order. A call without arguments counts as
  // false.
  std::vector<bool> directo;
  const base::ScopedHook afichero("LSETDIRECTOAFICHERO", [&directo](std::span<const xb::Value> a) {
    directo.push_back(!a.empty() && a[0].IsTrue());
    return xb::Value();
  });
  // One row for each way an expression can go: an editable favourites panel, a call with an
  // argument of its own, a function that does not exist, and a key that is not a number.
  MakeCatalogue({{"00007", "Favoritos de usuario", "Favoritos()", true},
                 {"00008", "Con argumento", "Favoritos(\"x\")"},
                 {"00009", "Roto", "NoExisteEstaFuncion()"},
                 {"0000A", "Clave rara", "Favoritos()"}});
  MakeConfig(3, {"00007"});
  auto bar = MakeBar();
  // The bar has four panels whatever the arrangement; style 3 uses two of them, as nCurPanels
  // says.
  ASSERT_EQ(bar->aItems.size(), 4u);
  EXPECT_EQ(bar->nDashStyle, 3);
  EXPECT_EQ(bar->nCurPanels, 2);
  // The call Favoritos() receives three arguments in front: true, whether it is being configured,
  // and the panel's key as a number, so "00007" arrives as 7.
  EXPECT_EQ(calls, std::vector<std::string>{".T. .F. 7 "});
  desktop::TPanelBar& panel = *bar->aItems[1];
  EXPECT_EQ(panel.cTitle, "Favoritos de usuario");
  EXPECT_EQ(panel.cClave, "00007");
  EXPECT_TRUE(panel.lConfigurable);
  ASSERT_TRUE(panel.oChild);
  // The window was made without a parent. The bar has taken it over as a child of its own, not of
  // the host window.
  EXPECT_EQ(GetParent(panel.oChild->hWnd), bar->hWnd);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(panel.oChild->hWnd, GWL_STYLE)) & WS_CHILD,
            static_cast<DWORD>(WS_CHILD));

  // Title buttons: reload only on the favourites panel, configure on an editable one, maximise
  // in every arrangement but the first.
  EXPECT_EQ(bar->aItems[0]->rcButton, kit::TRect{});
  EXPECT_EQ(bar->aItems[0]->rcButtonConfigurable, kit::TRect{});
  ASSERT_GT(panel.rcButton.nRight, panel.rcButton.nLeft);
  ASSERT_GT(panel.rcButtonConfigurable.nRight, panel.rcButtonConfigurable.nLeft);
  ASSERT_GT(panel.rcButtonLeft.nRight, panel.rcButtonLeft.nLeft);
  EXPECT_EQ(bar->ButtonTip(panel, 2), "Pulse este botón para volver a cargar la información");
  EXPECT_EQ(bar->ButtonTip(panel, 3), "Configurar el panel");

  // The configure button loads it again with the second argument true; reload with false.
  calls.clear();
  // The buttons act when the mouse button is released. The point lies 2 pixels inside the button,
  // with the column in the low word and the row in the high word.
  const auto release = [&bar](const kit::TRect& button) {
    SendMessageA(bar->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(button.nLeft + 2, button.nTop + 2));
  };
  release(panel.rcButtonConfigurable);
  release(panel.rcButton);
  EXPECT_EQ(calls, (std::vector<std::string>{".T. .T. 7 ", ".T. .F. 7 "}));

  // The panel's own arguments follow the inserted ones.
  calls.clear();
  bar->LoadPanel(2, "00008");
  EXPECT_EQ(calls, std::vector<std::string>{".T. .F. 8 \"x\" "});

  // A failing expression: an empty panel, the direct-to-file flag cleared; nothing ends.
  bar->LoadPanel(2, "00009");
  EXPECT_EQ(panel.cTitle, "Panel no disponible");
  ASSERT_TRUE(panel.oChild);
  // The empty panel is a real window with a client, so the bar can place it like any other child.
  EXPECT_FALSE(panel.oChild->oClient.expired());
  EXPECT_EQ(directo, std::vector<bool>{false});

  // A key that is not a number is not pasted into the code.
  calls.clear();
  // The same call under key 00007 runs. Here the key cannot become a number, so the function is
  // not reached, and the panel ends up as after a failing expression, with the flag cleared a
  // second time.
  bar->LoadPanel(2, "0000A");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(panel.cTitle, "Panel no disponible");
  EXPECT_EQ(directo, (std::vector<bool>{false, false}));
}

TEST_F(ExplorerBarTest, PanelsLoadOnlyWithFullAccess) {
  std::vector<int> calls;
  const base::ScopedHook favoritos("FAVORITOS", [&calls](std::span<const xb::Value>) {
    calls.push_back(1);
    return xb::Value();
  });
  MakeCatalogue({{"00007", "Favoritos de usuario", "Favoritos()"}});
  MakeConfig(4, {"00007"});
  // Without full access the bar is still created, but neither the information page nor the
  // favourites panel is loaded. Both lists grow through the whole test, so their being empty
  // covers the earlier passes too.
  for (const char access : {'0', '1'}) {
    SetReloadAccess(access);
    auto bar = MakeBar();
    EXPECT_TRUE(calls.empty()) << access;
    EXPECT_TRUE(web_.shown.empty()) << access;
    EXPECT_FALSE(bar->aItems[0]->oChild) << access;
    DestroyWindow(bar->hWnd);
  }
  SetReloadAccess('2');
  auto bar = MakeBar();
  // Style 4 has two panels: the first shows its page through the web link, the second calls the
  // favourites function.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(web_.shown.size(), 1u);
}

TEST_F(ExplorerBarTest, WebPanelsShowTheOfflinePageUnlessOnLineAndAccepted) {
  // The information page's address is built from these settings. The product's name is looked up
  // under "ProductoDashboard." plus the product, so ZELMAR appears in the address as "Zelmar
  // Facturas".
  const kit::TIni ini(folder_ / "Actualiza.ini");
  ASSERT_TRUE(ini.Set("Ajustes", "ServidorDashboard", "panel.ejemplo"));
  ASSERT_TRUE(ini.Set("Ajustes", "ProductoDashboard.ZELMAR", "Zelmar Facturas"));
  const base::ScopedHook product("__PRODUCT",
                                 [](std::span<const xb::Value>) { return xb::Value("ZELMAR"); });
  // Capitals in the scheme and the extension check that a web page is told from a function call
  // without regard to case.
  MakeCatalogue({{"00005", "Noticias", "HTTP://noticias.ejemplo/portada.HTM"}});
  MakeConfig(4, {"00005"});
  const std::string info =
      "http:\\\\panel.ejemplo/dashboard/default.asp?producto=Zelmar Facturas&linea=EL"
      "&version=2010&revision=01&tec=Vexo&zona=1";

  struct Case {
    bool online, opens;
    bool shownPages;
  };
  // A page is shown when there is a connection and the address opens. With either one missing both
  // panels get the offline page, the information panel included.
  for (const Case& c :
       {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    web_.online = c.online;
    web_.opens = c.opens;
    web_.shown.clear();
    web_.opened.clear();
    auto bar = MakeBar();
    ASSERT_EQ(web_.shown.size(), 2u);
    if (c.shownPages) {
      EXPECT_EQ(web_.shown[0], info);
      EXPECT_EQ(web_.shown[1], "HTTP://noticias.ejemplo/portada.HTM");
    } else {
      for (const std::string& page : web_.shown) {
        // The first character is left out because it is the drive's letter, which depends on the
        // machine.
        EXPECT_EQ(page.substr(1), ":\\velmora\\qzpanel\\noconex.html");
      }
    }
    // Addresses are tried just when there is a connection; off line the bar goes straight to the
    // offline page.
    EXPECT_EQ(web_.opened.empty(), !c.online);
    // The titles stay the same even when the panels show the offline page.
    EXPECT_EQ(bar->aItems[0]->cTitle, "Información");
    EXPECT_EQ(bar->aItems[1]->cTitle, "Noticias");
    DestroyWindow(bar->hWnd);
  }
}

TEST_F(ExplorerBarTest, ArrangementsPlaceThePanelsInTheClientArea) {
  // A client of 800 x 600: R = {32, 30, 510, 769}, W 739, H 478, w2 369, h2 239.
  struct Case {
    int style, present;
    std::vector<kit::TRect> rects;
  };
  // Rectangles are top, left, bottom, right. Half the height is 239, so the middle is at 32 + 239
  // = 271; the upper panels end 7 before it, at 264, and the lower ones start 8 after it, at 279.
  // A lower right panel starts at column 406, an upper right one at 407. Style 0 is laid out like
  // style 1, and fewer panels than a style needs give no rectangles.
  const std::vector<Case> cases{
      {1, 1, {{32, 30, 510, 769}}},
      {2, 4, {{32, 30, 264, 392}, {32, 407, 264, 768}, {279, 30, 510, 392}, {279, 406, 510, 767}}},
      {3, 2, {{32, 30, 264, 769}, {279, 30, 510, 769}}},
      {4, 2, {{32, 30, 510, 392}, {32, 407, 510, 768}}},
      {5, 3, {{32, 30, 264, 392}, {32, 407, 510, 768}, {279, 30, 510, 392}}},
      {6, 3, {{32, 30, 510, 392}, {32, 407, 264, 768}, {279, 406, 510, 767}}},
      {7, 3, {{32, 30, 264, 769}, {279, 30, 510, 392}, {279, 406, 510, 767}}},
      {8, 3, {{32, 30, 264, 392}, {32, 407, 264, 768}, {279, 30, 510, 769}}},
      {0, 1, {{32, 30, 510, 769}}},
      {5, 2, {}},
      {2, 3, {}},
  };
  const std::array<int, 4> margins{32, 30, 30, 31};
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::ExplorerLayout(c.style, 800, 600, margins, c.present), c.rects)
        << "style " << c.style << " with " << c.present;
  }
  // Below 294 x 226 the area counts as that size.
  EXPECT_EQ(desktop::ExplorerLayout(1, 100, 50, margins, 1),
            desktop::ExplorerLayout(1, 294, 226, margins, 1));
  // The edges keep the same distances as in the large area: 294 - 31 = 263 on the right, as 800 -
  // 31 = 769, and 226 - 90 = 136 at the bottom, as 600 - 90 = 510.
  const std::vector<kit::TRect> smallest{kit::TRect{32, 30, 136, 263}};
  EXPECT_EQ(desktop::ExplorerLayout(1, 294, 226, margins, 1), smallest);
}

TEST_F(ExplorerBarTest, TheBarLaysOutMaximisesAndRestores) {
  MakeCatalogue({});
  // Style 7 shows three panels. Neither key can be loaded: 00001 is the favourites row the bar
  // adds to the empty catalogue, whose function has no hook here, and 00002 has no row. Both
  // panels still get their place and a title.
  MakeConfig(7, {"00001", "00002"});
  auto bar = MakeBar();
  // The expected places are worked out from the bar's real client area, since borders and scroll
  // bars make it differ from the size asked for.
  const kit::TRect client = bar->GetCliRect();
  const auto rects =
      desktop::ExplorerLayout(7, client.nWidth(), client.nHeight(), bar->aMargins, 3);
  ASSERT_EQ(rects.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->aItems[i]->aRect, rects[i]) << i;
  // A panel that is not part of the arrangement is put outside the visible area; it stays in
  // aItems.
  EXPECT_EQ(bar->aItems[3]->aRect, (kit::TRect{-10, -10, -10, -10}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(bar->aItems[i]->cTitle, i ? "Panel no disponible" : "Información");

  // The maximise button of the second panel, then restore by a double click.
  const kit::TRect button = bar->aItems[1]->rcButtonLeft;
  ASSERT_GT(button.nRight, button.nLeft);
  EXPECT_EQ(bar->ButtonTip(*bar->aItems[1], 1), "Pulse este botón para maximizar el panel");
  SendMessageA(bar->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(button.nLeft + 2, button.nTop + 2));
  // nMaximizado counts panels from 1, so 2 is aItems[1]; 0 means that none is maximised. The
  // maximised panel gets the rectangle of style 1 and the others are moved out of sight.
  EXPECT_EQ(bar->nMaximizado, 2);
  EXPECT_EQ(bar->aItems[1]->aRect,
            desktop::ExplorerLayout(1, client.nWidth(), client.nHeight(), bar->aMargins, 1)[0]);
  EXPECT_EQ(bar->aItems[0]->aRect, (kit::TRect{-10, -10, -10, -10}));
  EXPECT_EQ(bar->ButtonTip(*bar->aItems[1], 1),
            "Pulse este botón para restaurar el tamaño y la posición original del panel");
  // The point lies on the maximised panel, which now covers nearly the whole area. The double
  // click brings back the arrangement of style 7.
  SendMessageA(bar->hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 100));
  EXPECT_EQ(bar->nMaximizado, 0);
  EXPECT_EQ(bar->aItems[0]->aRect, rects[0]);

  // The alternative layout: the margins 10 smaller and each panel 10 inside its place.
  bar->ReSize2();
  const auto wider =
      desktop::ExplorerLayout(7, client.nWidth(), client.nHeight(), {22, 20, 20, 21}, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->aItems[i]->aRect, (kit::TRect{wider[i].nTop + 10, wider[i].nLeft + 10,
                                                 wider[i].nBottom - 10, wider[i].nRight - 10}));
  }
  // Goes back to the normal places before the picture is taken, because the button's rectangle is
  // read from them. UpdateWindow then paints at once, without waiting for the message loop.
  bar->LayOut();
  InvalidateRect(bar->hWnd, nullptr, TRUE);
  UpdateWindow(bar->hWnd);
  const kit::testing::Pixels shot = kit::testing::CaptureClient(bar->hWnd);
  // If the variable EXPLORER_SHOT names a file, the picture is kept there to be looked at;
  // otherwise nothing is written.
  if (const char* keep = std::getenv("EXPLORER_SHOT")) kit::testing::SaveBmp(shot, keep);
  // The maximise button's picture: white lines on the title, its magenta left out.
  ASSERT_FALSE(shot.empty());
  const kit::TRect maximise = bar->aItems[1]->rcButtonLeft;
  int white = 0, magenta = 0;
  for (int y = maximise.nTop; y < maximise.nBottom; ++y) {
    for (int x = maximise.nLeft; x < maximise.nRight; ++x) {
      white += shot.At(x, y) == RGB(255, 255, 255);
      magenta += shot.At(x, y) == RGB(255, 0, 255);
    }
  }
  // Counting within the button's rectangle shows both halves of the drawing: enough white pixels
  // for the lines, and not one pixel of the colour that marks the transparent part.
  EXPECT_GT(white, 20);
  EXPECT_EQ(magenta, 0);
}

TEST_F(ExplorerBarTest, DesignModeEditsPanelsAndItemsThroughItsMenus) {
  MakeCatalogue({});
  MakeConfig(4, {"00001"});
  auto bar = MakeBar();
  desktop_test::ChoosingTracker tracker;
  const kit::ScopedOverride<menus::MenuTracker> keepTracker(tracker);
  // Takes the row before the column, while the message wants the column first. The tracker posts
  // the chosen command instead of running it, so the messages have to be pumped before the result
  // can be checked.
  const auto rightClick = [&](std::optional<int> pick, int nRow, int nCol) {
    tracker.pick = pick;
    SendMessageA(bar->hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(nCol, nRow));
    kit::testing::Pump();
  };
  rightClick(0, 5, 5);
  EXPECT_TRUE(tracker.shown.empty()) << "no menu outside design mode";
  bar->lDesignMode = true;

  // On the bar: a new panel, which becomes the active one.
  rightClick(0, 5, 5);
  EXPECT_EQ(tracker.shown, (std::vector<std::string>{"Add Panel", "Backcolor 1", "Backcolor 2",
                                                     "Select Back Image"}));
  ASSERT_EQ(bar->aItems.size(), 5u);
  // The bar starts with four panels, so the new one is aItems[4]; nPanelActive counts from 1 and
  // gives 5.
  EXPECT_EQ(bar->aItems[4]->cTitle, "New panel");
  EXPECT_EQ(bar->nPanelActive, 5);

  // On a panel: an item added; on the item: deleted.
  const kit::TRect panel = bar->aItems[0]->aRect;
  // A point 5 pixels above the bottom edge meets the panel's body, not its title or an item.
  // Position 2 is "Add Item"; the separator takes a position too, so "Delete Panel" is 4.
  rightClick(2, panel.nBottom - 5, panel.nLeft + 5);
  EXPECT_EQ(tracker.shown, (std::vector<std::string>{"Select Image", "Modify Title", "Add Item",
                                                     " ", "Delete Panel"}));
  ASSERT_EQ(bar->aItems[0]->aItems.size(), 1u);
  // A copy, because the item itself is deleted further down.
  const kit::TRect item = bar->aItems[0]->aItems[0]->aRect;
  EXPECT_EQ(bar->aItems[0]->aItems[0]->cText, "New item");
  SendMessageA(bar->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(item.nLeft + 2, item.nTop + 2));
  // nOver counts items from 1, and -1 means that the mouse is over none.
  EXPECT_EQ(bar->aItems[0]->nOver, 1) << "the item under the mouse";
  SendMessageA(bar->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(bar->aItems[0]->nOver, -1);
  rightClick(3, item.nTop + 2, item.nLeft + 2);
  EXPECT_EQ(tracker.shown,
            (std::vector<std::string>{"Select Image", "Modify Text", " ", "Delete"}));
  EXPECT_TRUE(bar->aItems[0]->aItems.empty());

  // "Delete Panel" asks first: "No" keeps it, "Yes" removes it.
  kit::testing::RecordingBoxes boxes;
  const kit::ScopedOverride<kit::MessageBoxes> keepBoxes(boxes);
  // The answers are used in order, one for each question: 2 is the "No" button and 1 the "Yes"
  // button.
  boxes.Answer(2).Answer(1);
  rightClick(4, panel.nBottom - 5, panel.nLeft + 5);
  EXPECT_EQ(bar->aItems.size(), 5u);
  rightClick(4, panel.nBottom - 5, panel.nLeft + 5);
  EXPECT_EQ(bar->aItems.size(), 4u);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "Are you sure to delete the panel?");
  EXPECT_EQ(boxes.shown()[0].title, std::optional<std::string>("Attention"));

  // The scroll bar moves the offset by 20 a line, never above 0, and by 19 a thumb position.
  SendMessageA(bar->hWnd, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(bar->nOffsetY, 0);
  SendMessageA(bar->hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageA(bar->hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(bar->nOffsetY, -40);
  SendMessageA(bar->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0);
  // The thumb's position sets the offset outright: 3 x 19 gives -57, whatever it was before. The
  // two lines down were added up instead, 2 x 20 giving -40.
  EXPECT_EQ(bar->nOffsetY, -57);
}

TEST(ExplorerHelpers, ConnectionFlagTexts) {
  EXPECT_EQ(desktop::ConnectionFlagsText(0), "");
  // Each bit adds its own line, ended by a line break, and the lines follow the order of the bits,
  // not of the call.
  EXPECT_EQ(desktop::ConnectionFlagsText(2 | 32),
            "El sistema usa una red de área local para conectar a Internet\r\n"
            "El sistema local está en modo \"offline\"\r\n");
  EXPECT_EQ(desktop::ConnectionFlagsText(1 | 4 | 8 | 16 | 64),
            "El sistema usa un módem para conectar a Internet\r\n"
            "El sistema local usa un servidor proxy para conectar a Internet\r\n"
            "Modem ocupado.\r\n"
            "El sistema local tiene RAS instalado\r\n"
            "El sistema usa un módem para conectar a Internet\r\n");
  // Replaces just the question about the connection; the rest of the link is not needed here.
  struct Offline : desktop::ExplorerWebLink {
    std::optional<DWORD> ConnectionFlags() override { return std::nullopt; }
  } offline;
  const kit::ScopedOverride<desktop::ExplorerWebLink> keep(offline);
  std::string text = "antes ";
  EXPECT_FALSE(desktop::LINTERNETCONNECTION(text));
  // Without a connection the caller's text is left as it was, not emptied.
  EXPECT_EQ(text, "antes ");
}

TEST(ExplorerHelpers, VersionNames) {
  struct Case {
    DWORD platform, major, minor;
    const char* name;
  };
  // On platform 2 the major versions 3 and 4 are NT whatever the minor one, while 5 and 6 need a
  // known minor: 5.2 has a name, 6.1 has none. On platform 1 the minor has to match exactly, so
  // 4.10 is 98 and 4.3 gives an empty name.
  for (const Case& c :
       {Case{2, 6, 0, "Vista"}, Case{2, 5, 2, "Server 2003"}, Case{2, 5, 1, "XP"},
        Case{2, 5, 0, "2000"}, Case{2, 4, 0, "NT"}, Case{2, 3, 51, "NT"}, Case{2, 6, 1, ""},
        Case{2, 10, 0, ""}, Case{1, 4, 90, "ME"}, Case{1, 4, 10, "98"}, Case{1, 4, 0, "95"},
        Case{1, 4, 3, ""}, Case{0, 4, 0, ""}}) {
    EXPECT_EQ(desktop::WinVersionName(c.platform, c.major, c.minor), c.name)
        << c.platform << " " << c.major << "." << c.minor;
  }
}

TEST_F(ExplorerBarTest, ADialogPanelIsActivatedNonModallyInsideTheBar) {
  // Holds the dialog made last. The hook runs again when the panel is reloaded, so this then
  // refers to the new dialog.
  std::shared_ptr<window::TDialog> made;
  // The dialog is returned without being activated, so it has no window yet. Creating that window
  // as a child that does not block is the bar's part.
  const base::ScopedHook panel("PANELDIALOGO", [&made](std::span<const xb::Value>) {
    made = window::TDialog::New({.nBottom = 8, .nRight = 30, .cCaption = "Panel de diálogo"});
    return window::WindowValue(made);
  });
  MakeCatalogue({{"00003", "Diálogo", "PanelDialogo()"}});
  MakeConfig(4, {"00003"});
  auto bar = MakeBar();
  ASSERT_TRUE(made);
  desktop::TPanelBar& second = *bar->aItems[1];
  EXPECT_EQ(second.cTitle, "Diálogo");
  ASSERT_EQ(second.oChild, made);
  ASSERT_NE(made->hWnd, nullptr) << "the bar activated it";
  EXPECT_FALSE(made->lModal);
  EXPECT_EQ(GetParent(made->hWnd), bar->hWnd);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(made->hWnd, GWL_STYLE)) & (WS_CHILD | WS_POPUP),
            static_cast<DWORD>(WS_CHILD));
  EXPECT_TRUE(IsWindowVisible(made->hWnd));
  const kit::TRect body = second.GetClientRect();
  RECT placed{};
  GetWindowRect(made->hWnd, &placed);
  // The dialog's place is turned from screen into bar coordinates, to compare it with the part of
  // the panel below its title.
  MapWindowPoints(nullptr, bar->hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, body.nLeft);
  EXPECT_EQ(placed.top, body.nTop);

  // Loading the panel again ends the dialog first, even one that would refuse to close.
  made->bValid = [](window::TWindow&) { return false; };
  // The old handle is kept here because made is replaced during the reload.
  const HWND first = made->hWnd;
  bar->LoadPanel(2, "00003");
  EXPECT_FALSE(IsWindow(first));
  ASSERT_TRUE(second.oChild);
  EXPECT_NE(second.oChild->hWnd, first);
  DestroyWindow(bar->hWnd);
}

TEST_F(ExplorerBarTest, ClickingAnItemRunsItsActionAndMakesItsPanelActive) {
  MakeCatalogue({});
  MakeConfig(4, {"00001"});
  auto bar = MakeBar();
  // No panel is active until one is clicked.
  EXPECT_EQ(bar->oC5GetActive(), nullptr);
  desktop::TPanelBar& second = *bar->aItems[1];
  std::vector<std::string> clicked;
  // AddItem returns the new item, so its action can be set in the same statement. Both items get
  // the same action, which shows that the second stays silent because it is disabled.
  for (const char* text : {"Abrir", "Apagado"}) {
    second.AddItem(text).bAction = [&clicked](desktop::TItemPanelBar& item) {
      clicked.push_back(item.cText);
    };
  }
  second.aItems[1]->lEnable = false;
  // Moving the panel to the place it already has lays out its items again. Without it the items
  // just added would have no rectangle to click on.
  second.Move(second.aRect);
  const auto click = [&bar](const kit::TRect& at) {
    SendMessageA(bar->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.nLeft + 2, at.nTop + 2));
  };
  click(second.aItems[0]->aRect);
  click(second.aItems[1]->aRect);  // disabled: nothing
  EXPECT_EQ(clicked, std::vector<std::string>{"Abrir"});
  EXPECT_EQ(bar->oC5GetActive(), &second);
  // In design mode a click only chooses.
  bar->lDesignMode = true;
  click(second.aItems[0]->aRect);
  EXPECT_EQ(clicked, std::vector<std::string>{"Abrir"});
  // A click elsewhere on the first panel makes it the active one.
  const kit::TRect first = bar->aItems[0]->aRect;
  SendMessageA(bar->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(first.nLeft + 5, first.nBottom - 5));
  EXPECT_EQ(bar->oC5GetActive(), bar->aItems[0].get());
  DestroyWindow(bar->hWnd);
}

TEST_F(ExplorerBarTest, TheInformationPageNamesTheProductRecordsVersion) {
  const kit::TIni ini(folder_ / "Actualiza.ini");
  ASSERT_TRUE(ini.Set("Ajustes", "ServidorDashboard", "panel.ejemplo"));
  // A product record with year 8 and release 3. The address is expected to show 2012 and 03, so
  // the year counts from 2004 and the release is padded to two digits.
  struct YearAndRelease : base::ProductRecordLink {
    std::optional<base::ProductRecord> Record() const override {
      base::ProductRecord record;
      record.nAnno = 8;
      record.nRelease = 3;
      return record;
    }
  } record;
  // With a connection the real address is shown instead of the offline page, and style 1 has a
  // single panel, so each bar adds exactly one page to the list.
  web_.online = true;
  MakeCatalogue({});
  MakeConfig(1, {});
  {
    auto bar = MakeBar();
    DestroyWindow(bar->hWnd);
  }
  {
    // The record is in force just for the second bar. The first one is built without it and names
    // version 2010 and revision 01.
    const kit::ScopedOverride<base::ProductRecordLink> keep(record);
    auto bar = MakeBar();
    DestroyWindow(bar->hWnd);
  }
  ASSERT_EQ(web_.shown.size(), 2u);
  EXPECT_NE(web_.shown[0].find("&version=2010&revision=01&"), std::string::npos) << web_.shown[0];
  EXPECT_NE(web_.shown[1].find("&version=2012&revision=03&"), std::string::npos) << web_.shown[1];
}

TEST(ExplorerHelpers, AnItemsImageIsDrawnLeftOfItsText) {
  // An 8 x 8 red picture.
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "explorer_item_red.bmp";
  {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = 8;
    info.biHeight = 8;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // Each row takes 8 x 3 = 24 bytes, already a multiple of 4, so the bitmap needs no padding at
    // the ends of its rows.
    info.biSizeImage = 8 * 24;
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    // The bytes of a pixel are stored as blue, green, red, so this is pure red. The length is
    // given because the text begins with zero bytes, which would otherwise end it at once.
    for (int n = 0; n < 64; ++n) bytes += std::string("\x00\x00\xFF", 3);
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 160, 20);
  const HGDIOBJ previous = SelectObject(dc, canvas);
  // The first column (from the left) holding a dark text pixel.
  const auto firstText = [dc] {
    // Goes column by column from the left. A pixel counts as text when all three parts are below
    // 100; the red picture has 255 in its red part and so is not mistaken for text.
    for (int x = 0; x < 160; ++x) {
      for (int y = 0; y < 20; ++y) {
        const COLORREF c = GetPixel(dc, x, y);
        if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) return x;
      }
    }
    return -1;
  };
  desktop::TPanelBar panel(nullptr, "Panel");
  desktop::TItemPanelBar& item = panel.AddItem("Texto");
  item.aRect = {2, 4, 18, 150};
  std::vector<int> starts;
  // The same item is painted twice on a clean white canvas, first without a picture and then with
  // it, so that the two text positions can be compared.
  for (const std::string& image : {std::string(), file}) {
    const RECT all{0, 0, 160, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    item.cImage = image;
    item.Paint(dc, false);
    starts.push_back(firstText());
  }
  // The picture's corner is at column 4, row 2 of the item's rectangle, so column 7, row 5 lies
  // well inside its 8 x 8 pixels.
  EXPECT_EQ(GetPixel(dc, 4 + 3, 2 + 3), RGB(255, 0, 0));
  ASSERT_GE(starts[0], 4);
  // With the picture the text starts at 4 + 8 + 4 = 16 or later: the left edge, the picture's
  // width and a gap. Without it the text starts before column 12, where the picture would be.
  EXPECT_GE(starts[1], 4 + 8 + 4);
  EXPECT_LT(starts[0], 4 + 8);
  // The canvas has to be taken out of the device context before it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DeleteFileA(file.c_str());
}

TEST(ExplorerHelpers, AlphaBitmapLeavesTheTransparentColourOut) {
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 2, 1);
  SelectObject(source, picture);
  SetPixel(source, 0, 0, RGB(255, 0, 255));
  SetPixel(source, 1, 0, RGB(200, 0, 0));
  // The picture must not stay selected in a device context while its pixels are read or while it
  // is selected into another, so this one is deleted first.
  DeleteDC(source);
  HDC target = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 4, 1);
  const HGDIOBJ previous = SelectObject(target, canvas);
  struct Case {
    int alpha;
    COLORREF drawn;
  };
  // Alpha 255 copies the picture's colour and 0 leaves the white ground. The magenta pixel keeps
  // the ground in both cases.
  for (const Case& c : {Case{255, RGB(200, 0, 0)}, Case{0, RGB(255, 255, 255)}}) {
    const RECT all{0, 0, 4, 1};
    FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(desktop::DRAWALPHATRANSPARENTBITMAP(target, picture, {0, 0, 1, 2}, c.alpha,
                                                    RGB(255, 0, 255)));
    EXPECT_EQ(GetPixel(target, 0, 0), RGB(255, 255, 255)) << c.alpha;
    EXPECT_EQ(GetPixel(target, 1, 0), c.drawn) << c.alpha;
  }
  // A half-transparent copy lies between the two.
  const RECT all{0, 0, 4, 1};
  FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(
      desktop::DRAWALPHATRANSPARENTBITMAP(target, picture, {0, 0, 1, 2}, 128, RGB(255, 0, 255)));
  // Green runs from 0 in the picture to 255 in the ground, so alpha 128 should give about 127. The
  // limits of 100 and 155 leave room for rounding.
  const COLORREF half = GetPixel(target, 1, 0);
  EXPECT_GT(GetGValue(half), 100);
  EXPECT_LT(GetGValue(half), 155);
  // A bitmap that cannot be read says so in the painter's box.
  kit::testing::RecordingBoxes boxes;
  {
    const kit::ScopedOverride<kit::MessageBoxes> keepBoxes(boxes);
    // Without a bitmap the function fails and says so; the good bitmap right after it succeeds and
    // adds no box, which is why one box is expected.
    EXPECT_FALSE(desktop::DRAWALPHATRANSPARENTBITMAP(target, nullptr, {0, 0, 1, 2}, 80, 0));
    EXPECT_TRUE(desktop::DRAWALPHATRANSPARENTBITMAP(target, picture, {0, 0, 1, 2}, 80, 0));
  }
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "GetDibs");
  EXPECT_EQ(boxes.shown()[0].title, std::optional<std::string>("Atencion"));
  SelectObject(target, previous);
  DeleteObject(canvas);
  DeleteDC(target);
  DeleteObject(picture);
  ReleaseDC(nullptr, screen);
}

TEST(ExplorerHelpers, EmptyPanelHasAWhiteClient) {
  auto panel = desktop::PANELVACIO();
  ASSERT_TRUE(panel->hWnd);
  // The panel holds its client through a weak pointer, so it has to be locked before use. The lock
  // fails if the client no longer exists.
  const auto client = panel->oClient.lock();
  ASSERT_TRUE(client);
  EXPECT_EQ(GetParent(client->hWnd), panel->hWnd);
  EXPECT_EQ(client->GetCliRect().nWidth(), 4000);
  DestroyWindow(panel->hWnd);
}

class ReadOnlyMemoTest : public users::testing::UsersTablesTest {};

TEST_F(ReadOnlyMemoTest, KeysAreSwallowedAndTheMenuOffersCopying) {
  window::testing::HostWindow host;
  xb::Value text("Texto fijo");
  auto memo = desktop::TMultiGetEx::New(
      {.nRow = 5,
       .nCol = 5,
       .bSetGet = [&text](std::optional<xb::Value> v) { return v ? (text = *v) : text; },
       .oWnd = host.get(),
       .nWidth = 200,
       .nHeight = 60,
       .lPixel = true});
  ASSERT_TRUE(memo->hWnd);
  SetFocus(memo->hWnd);
  // Besides a letter and backspace these are the characters of Ctrl+V and Ctrl+X. The Delete key
  // produces no character, so it is sent as a key message below.
  for (const char key : {'a', '\b', '\x16', '\x18'}) SendMessageA(memo->hWnd, WM_CHAR, key, 0);
  SendMessageA(memo->hWnd, WM_KEYDOWN, VK_DELETE, 0);
  kit::testing::Pump();
  EXPECT_EQ(memo->cText(), "Texto fijo");

  const auto entries = [](menus::TMenu& menu) {
    std::vector<std::pair<std::string, bool>> list;
    for (const auto& item : menu.aItems) {
      // The state is asked for by the item's id, not its position. An entry counts as enabled when
      // it is not greyed.
      const UINT state = GetMenuState(menu.hMenu(), static_cast<UINT>(item->nId), MF_BYCOMMAND);
      list.emplace_back(item->cCaption(), !(state & MF_GRAYED));
    }
    return list;
  };
  auto menu = memo->ContextMenu();
  using Entries = std::vector<std::pair<std::string, bool>>;
  // With nothing selected, selecting everything is the one entry that can be used; those that
  // would change the text are greyed.
  EXPECT_EQ(entries(*menu), (Entries{{"&Deshacer", false},
                                     {"Cor&tar", false},
                                     {"&Pegar", false},
                                     {"&Eliminar", false},
                                     {"&Copiar", false},
                                     {"Seleccionar to&do", true}}));
  // Each menu is ended before the next is made, and a new one is needed because the entries'
  // states are set when the menu is built.
  menu->End();
  memo->SelectAll();
  menu = memo->ContextMenu();
  EXPECT_TRUE(entries(*menu)[4].second) << "copying needs a selection";
  menu->End();
}

}  // namespace
