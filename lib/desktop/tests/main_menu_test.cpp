// The main menu built from menu tables made by the tests, with users' permission strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "desktop/main_menu.h"
#include "desktop/menu_rights.h"
#include "desktop/window_menu_link.h"
#include "kit/message_loop.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "users/testing/users_tables_test.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"
#include "xbase/area_guard.h"

namespace {

// One row for MakeMenu. In the type, 0 opens a popup, 1 is an item, 2 a separator, 3 closes the
// popup, 4 stands for the Window menu and 5 for the help menu. inhabilita greys the item even when
// the user has the full right.
struct MenuRow {
  std::string name;
  std::string item;
  int type;
  std::string action;
  bool inhabilita = false;
};

// Keeps the commands in the order they arrive instead of acting on windows, so that a test can
// compare the sequence.
class RecordingWindowLink : public desktop::WindowMenuLink {
 public:
  void Run(desktop::WindowCommand command) override { commands.push_back(command); }
  std::vector<desktop::WindowCommand> commands;
};

// A test starts with cleared rights, the users' table made and user 01 set. The usual order is
// then AddUser with a permission string, MakeMenu, OMENUINIT: the build reads the user's row and
// the menu table, so both have to be there before it.
class MainMenuTest : public users::testing::UsersTablesTest {
 protected:
  // The hook reads look07_on_ at the time of the call, so a test switches the look by setting the
  // flag and building the menu again.
  MainMenuTest()
      : look07_("LLOOK07", [this](std::span<const xb::Value>) { return xb::Value(look07_on_); }) {
    desktop::ResetMenuRights();
    xb::FunctionRegistry registry;
    desktop::RegisterMainMenuFunctions(registry);  // installs the users-table reader
    // A constructor cannot use the ASSERT macros, which return from the function, so this is an
    // EXPECT and a failure lets the test go on.
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    base::CCODUSER("01");
  }
  ~MainMenuTest() override {
    desktop::ResetMenuRights();
    base::CCODUSER("00");
  }

  // The strings hold one digit per row of the menu table, the first digit for the first row: 0 no
  // right, 1 read only, 2 full right. access1 is the set used by default and access2 the one
  // chosen with .set = 2. An ASSERT failing in here ends this helper and not the calling test.
  void AddUser(const std::string& code, const std::string& access1,
               const std::string& access2 = "") {
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "Usuarios", {.alias = "AddUsu"}));
    auto& table = xb::Areas().Current();
    ASSERT_TRUE(table.AppendBlank());
    table.FieldPut(table.FieldPos("CCODIGO"), xb::Value(code));
    table.FieldPut(table.FieldPos("ACCESOS1"), xb::Value(access1));
    table.FieldPut(table.FieldPos("ACCESOS2"), xb::Value(access2));
    table.Close();
  }

  // DISK, MSG, MARK and the accelerator fields are left blank. With with_inhabilita false the
  // table lacks the last field, and row.inhabilita is dropped. Fields are put by number, counted
  // from 1, so a change in the field list moves the numbers below.
  void MakeMenu(const std::vector<MenuRow>& rows, const std::string& name = "Menu",
                bool with_inhabilita = true) {
    std::vector<xb::DbfFieldSpec> fields{
        {"NAME", 'C', 40, 0},    {"ITEM", 'C', 40, 0},    {"TIPOMENU", 'N', 1, 0},
        {"DISK", 'C', 30, 0},    {"MSG", 'C', 60, 0},     {"MARK", 'L', 1, 0},
        {"ACELERA1", 'N', 3, 0}, {"ACELERA2", 'N', 3, 0}, {"ACTION", 'C', 60, 0}};
    if (with_inhabilita) fields.push_back({"INHABILITA", 'L', 1, 0});
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / (name + ".dbf"), fields));
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / name, {.alias = "MakeMenu"}));
    auto& table = xb::Areas().Current();
    for (const auto& row : rows) {
      ASSERT_TRUE(table.AppendBlank());
      table.FieldPut(1, xb::Value(row.name));
      table.FieldPut(2, xb::Value(row.item));
      table.FieldPut(3, xb::Value(row.type));
      table.FieldPut(9, xb::Value(row.action));
      if (with_inhabilita) table.FieldPut(10, xb::Value(row.inhabilita));
    }
    table.Close();
  }

  // The prompts and enabled states of a menu's items, submenus inline after "[" ... "]".
  static std::vector<std::string> Shape(const menus::TMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.aItems) {
      if (item->lSeparator) {
        out.push_back("-");
      } else {
        out.push_back(item->cPrompt + (item->lActive ? "" : " (grey)"));
      }
      if (item->oSubMenu) {
        out.push_back("[");
        // Recursion flattens the submenu between the brackets right after the prompt that opens
        // it, so nested menus still compare as one list.
        for (auto& inner : Shape(*item->oSubMenu)) out.push_back(inner);
        out.push_back("]");
      }
    }
    return out;
  }

  bool look07_on_ = false;
  base::ScopedHook look07_;
};

// Row numbers in the comments match the digits of a user's string. Positions reported by the menu
// functions are one higher: Clientes, row 1, is position 2 and Lejano, row 9, is position 10.
const std::vector<MenuRow> kShopMenu{
    {"Clientes", "&Clientes", 0, ""},        // 1: popup, no right
    {"Cli", "Fichas", 1, "Len('a')"},        // 2: no right
    {"CliGrupos", "Grupos", 1, ""},          // 3: read only
    {"", "", 2, ""},                         // 4
    {"CliListado", "Listado", 1, "", true},  // 5: full right, but disabled by the table
    {"FinClientes", "", 3, ""},              // 6
    {"Ventana", "", 4, ""},                  // 7
    {"Ayuda", "", 5, ""},                    // 8
    {"Lejano", "Lejano", 1, ""},             // 9: past the user's string
};

TEST_F(MainMenuTest, ItemsFollowTheUsersRightsAndTheTable) {
  // Digit by digit: Fichas has 0 and is grey, Grupos has 1 and stays active, Listado has 2 but is
  // greyed by INHABILITA, and Lejano, the ninth row, finds no digit in a string of eight and
  // counts as 0. Clientes has 0 as well, but this popup is not greyed.
  AddUser("01", "00122222");
  MakeMenu(kShopMenu);
  auto menu = desktop::OMENUINIT({.mdi = false, .help = false});
  ASSERT_TRUE(menu);
  EXPECT_FALSE(desktop::BuildFailed());
  const std::vector<std::string> expected{"&Clientes",      "[", "Fichas (grey)", "Grupos", "-",
                                          "Listado (grey)", "]", "Lejano (grey)"};
  EXPECT_EQ(Shape(*menu), expected);
  struct Case {
    const char* option;
    int position;
    const char* access;
  };
  const Case cases[] = {{"Clientes", 2, "0"},   {"Cli", 3, "0"},         {"CliGrupos", 4, "1"},
                        {"CliListado", 6, "2"}, {"FinClientes", 7, "2"}, {"Lejano", 10, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(desktop::NACCESOMENU(c.option), c.position) << c.option;
    EXPECT_EQ(desktop::CACCESOMENU(c.option), c.access) << c.option;
  }
  EXPECT_EQ(desktop::CGETMNUACTION(3), "Len('a')");
  // The Window menu is listed although the bar was built without it (.mdi false), so
  // TopLevelPrompts does not mirror the bar's items. Lejano is a plain item and is not listed.
  const std::vector<std::string> prompts{"&Clientes", "&Ventana"};
  EXPECT_EQ(desktop::TopLevelPrompts(), prompts);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(MainMenuTest, LchkmenuRefusesDisabledOpenAndUnknownOptionsWithTheirTexts) {
  AddUser("01", "00122222");
  users::SetUserName("Ana");
  MakeMenu(kShopMenu);
  desktop::OMENUINIT();
  int pos = -1;
  EXPECT_FALSE(desktop::LCHKMENU("Cli", &pos));
  EXPECT_EQ(pos, 3);
  EXPECT_TRUE(desktop::LCHKMENU("CliGrupos", &pos));
  EXPECT_EQ(desktop::NGETCURRENTMNUOPTION(), 4);
  EXPECT_FALSE(desktop::LCHKMENU("NoHay", &pos));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(desktop::LFREEMENU());
  // A checked item means that the option is open. From here on LCHKMENU refuses even an option the
  // user has the right to, and LFREEMENU is false.
  desktop::MenuItemAt(4)->SetCheck(true);
  EXPECT_FALSE(desktop::LCHKMENU("CliGrupos", &pos));
  EXPECT_FALSE(desktop::LFREEMENU());
  const auto& shown = boxes_.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, kit::BoxKind::Info);
  EXPECT_EQ(shown[0].text,
            "Opción no accesible para el usuario Ana.\n\rConsulte su mapa de accesos");
  EXPECT_EQ(shown[0].title, "Atención");
  EXPECT_EQ(shown[1].kind, kit::BoxKind::Alert);
  EXPECT_EQ(shown[1].text, "No se ha localizado la opción NoHay en las opciones válidas de menú.");
  EXPECT_EQ(shown[1].title, " Atención");
  EXPECT_EQ(shown[2].kind, kit::BoxKind::Stop);
  EXPECT_EQ(shown[2].text,
            "Esta opción es de trabajo único en el programa.\n\rCierre todas las opciones y vuelva "
            "a ejecutar");
  EXPECT_EQ(shown[2].title, "Opción exclusiva, acceso denegado");
}

TEST_F(MainMenuTest, WindowMenuPerLookAndHelpMenuStayFindable) {
  AddUser("01", "22222222");
  MakeMenu(kShopMenu);
  for (const bool look07 : {false, true}) {
    look07_on_ = look07;
    auto menu = desktop::OMENUINIT({.mdi = true, .help = true});
    ASSERT_EQ(menu->aItems.size(), 4u);
    EXPECT_EQ(menu->aItems[1]->cPrompt, "&Ventana");
    EXPECT_EQ(menu->aItems[1]->oSubMenu->aItems.size(), look07 ? 4u : 7u);
    EXPECT_EQ(menu->aItems[2]->cPrompt, "A&yuda");
    const std::vector<std::string> prompts{"&Clientes", "&Ventana", "A&yuda"};
    EXPECT_EQ(desktop::TopLevelPrompts(), prompts);
    // Built-in entries stay apart from the table's rows and are found by name.
    EXPECT_GT(desktop::NACCESOMENU("Cerrar todas"), 512);
    EXPECT_EQ(desktop::CACCESOMENU("AcercaDe"), "2");
    EXPECT_EQ(desktop::CACCESOMENU("QelbResponde"), "2");
  }
  // The classic "Cerrar todas" ends the listing windows, then closes the children.
  auto link = std::make_shared<RecordingWindowLink>();
  auto previous = desktop::InstallWindowLink(link);
  // The loop left the flag true; the classic look is wanted again, where "Cerrar todas" is the
  // last entry.
  look07_on_ = false;
  auto menu = desktop::OMENUINIT({.mdi = true});
  auto& close_all = *menu->aItems[1]->oSubMenu->aItems.back();
  EXPECT_EQ(close_all.cPrompt, "Cerrar todas");
  close_all.bAction(close_all);
  const std::vector<desktop::WindowCommand> expected{desktop::WindowCommand::kEndListingWindows,
                                                     desktop::WindowCommand::kCloseAll};
  EXPECT_EQ(link->commands, expected);
  // InstallWindowLink hands back the link it replaces; putting it back keeps the recorder from
  // serving later tests.
  desktop::InstallWindowLink(previous);
  EXPECT_EQ(menu->aItems.size(), 3u);  // no help without lHelp
}

TEST_F(MainMenuTest, HelpRowWithoutRightGreysTheDesktopEntries) {
  AddUser("01", "2222222022");  // row 8, the help row: "0"
  MakeMenu(kShopMenu);
  auto menu = desktop::OMENUINIT({.help = true});
  ASSERT_EQ(menu->aItems.size(), 3u);
  const auto& help = *menu->aItems[1]->oSubMenu;
  // The right of the help row passes to the built-in desktop entries: both Qelb entries are
  // greyed. AvisoCopiasSeguridad also reads 0 but its prompt is not among the greyed ones, and
  // PuestaEnMarcha keeps 2.
  std::vector<std::string> greyed;
  for (const auto& item : help.aItems) {
    if (!item->lSeparator && !item->lActive) greyed.push_back(item->cPrompt);
  }
  const std::vector<std::string> expected{"Qelb Responde", "Qelb Sugerencias"};
  EXPECT_EQ(greyed, expected);
  EXPECT_EQ(desktop::CACCESOMENU("QelbResponde"), "0");
  EXPECT_EQ(desktop::CACCESOMENU("AvisoCopiasSeguridad"), "0");
  EXPECT_EQ(desktop::CACCESOMENU("PuestaEnMarcha"), "2");
}

TEST_F(MainMenuTest, UnbalancedPopupsAreReportedAndTheBarStillReturned) {
  AddUser("01", "2222");
  // Two rows open a popup and one closes it, so 2 - 1 = 1 is reported. The second table opens none
  // and closes two, which gives -2. In both cases the level count has to be back at 0 afterwards,
  // or the next build would not start from an empty stack of menus.
  MakeMenu({{"A", "&A", 0, ""}, {"B", "&B", 0, ""}, {"B1", "Uno", 1, ""}, {"FinB", "", 3, ""}});
  auto menu = desktop::OMENUINIT();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->aItems.size(), 1u);
  EXPECT_EQ(menus::MenuLevels(), 0);
  MakeMenu({{"X", "Uno", 1, ""}, {"FinX", "", 3, ""}, {"FinY", "", 3, ""}}, "MenuDos");
  desktop::OMENUINIT({.table = "MenuDos"});
  const auto& shown = boxes_.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Se han quedado abiertos: 1 menus");
  EXPECT_EQ(shown[0].title, "Error en construcción de Menus");
  EXPECT_EQ(shown[1].text, "Se han quedado abiertos: -2 menus");
  EXPECT_EQ(menus::MenuLevels(), 0);
}

TEST_F(MainMenuTest, FailedBuildLeavesNoRightsAndAnotherSetApplies) {
  AddUser("01", "2222", "0000");
  // No menu table at all.
  auto empty = desktop::OMENUINIT();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->aItems.empty());
  EXPECT_TRUE(desktop::BuildFailed());
  // After a failed build this name reads as "0"; after a good build the same name, still not in
  // the menu, reads as "2".
  EXPECT_EQ(desktop::CACCESOMENU("Cualquiera"), "0");
  MakeMenu({{"Uno", "Uno", 1, ""}, {"Dos", "Dos", 1, ""}});
  desktop::OMENUINIT();
  EXPECT_FALSE(desktop::BuildFailed());
  EXPECT_EQ(desktop::CACCESOMENU("Uno"), "2");
  EXPECT_EQ(desktop::CACCESOMENU("Cualquiera"), "2");
  auto second = desktop::RELOADMENU({.set = 2});
  EXPECT_EQ(desktop::QZ_NACCESO(), 2);
  EXPECT_EQ(desktop::CACCESOMENU("Uno"), "0");
  EXPECT_FALSE(second->aItems[0]->lActive);
  // Another user, and the Supervisor who has everything.
  base::CCODUSER("00");
  desktop::RELOADMENU({.set = 2});
  EXPECT_EQ(desktop::CACCESOMENU("Uno"), "2");
}

// The help menu's prompts, help ids and names, with and without the migrated installation (the
// version table "..\EMP\VERSION.DBF" of the current folder, read without a box).
TEST_F(MainMenuTest, HelpMenuEntriesFollowTheMigrationMarker) {
  AddUser("01", "22222222");
  MakeMenu(kShopMenu);
  // The marker is found as "..\EMP" from the current folder, so the build has to run in a folder
  // beside EMP; Prog is that folder.
  ASSERT_TRUE(CreateDirectoryA((folder_ / "EMP").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((folder_ / "Prog").c_str(), nullptr));
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "EMP\\VERSION.DBF", {{"CPATHACT", 'C', 60, 0}}));
  auto setMigratedFrom = [this](const std::string& origin) {
    const xb::AreaGuard keep;
    ASSERT_TRUE(
        base::LNETUSE(folder_ / "EMP\\VERSION", {.exclusive = true, .alias = "MakeVersion"}));
    auto& table = xb::Areas().Current();
    // The row is added on the first call alone; the second call overwrites it, so the table keeps
    // one row.
    if (table.RecCount() == 0) {
      ASSERT_TRUE(table.AppendBlank());
    }
    table.GoTop();
    table.FieldPut(1, xb::Value(origin));
    table.Close();
  };
  // The current folder belongs to the whole process, so it is changed just for the build and set
  // back before the menu is returned.
  auto helpMenu = [this] {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    SetCurrentDirectoryA((folder_ / "Prog").c_str());
    auto menu = desktop::OMENUINIT({.help = true});
    SetCurrentDirectoryA(current);
    return menu;
  };
  setMigratedFrom("");
  const std::vector<std::string> before{"Contenido...",
                                        "Buscar...",
                                        "-",
                                        "Documentación adicional",
                                        "-",
                                        "Exclusivo Clientes",
                                        "[",
                                        "Visitar",
                                        "Datos de acceso...",
                                        "]",
                                        "Qelb Responde",
                                        "Qelb Sugerencias",
                                        "-",
                                        "Aviso de copias de seguridad",
                                        "-",
                                        "Puesta en marcha",
                                        "-",
                                        "Proceso de actualización",
                                        "Acerca de..."};
  auto menu = helpMenu();
  const auto& help = *menu->aItems[1]->oSubMenu;
  EXPECT_EQ(Shape(help), before);
  EXPECT_EQ(help.aItems[0]->nHelpId, 999000017);
  EXPECT_EQ(help.aItems.back()->nHelpId, 999000015);
  EXPECT_EQ(desktop::CGETMNUIMAGE(desktop::NACCESOMENU("AcercaDe")), "Acerca");
  EXPECT_NE(desktop::NACCESOMENU("LanzaActualizacion"), 0);
  // The desktop entries do nothing while no desktop program is hosted.
  auto& answers = *help.aItems[6];
  ASSERT_EQ(answers.cPrompt, "Qelb Responde");
  answers.bAction(answers);
  EXPECT_TRUE(boxes_.shown().empty());

  // A migrated installation: the version table has CPATHACT.
  setMigratedFrom("C:\\Antes\\");
  menu = helpMenu();
  std::vector<std::string> after = before;
  after.erase(after.end() - 3, after.end() - 1);  // no separator, no "Proceso de actualización"
  EXPECT_EQ(Shape(*menu->aItems[1]->oSubMenu), after);
  EXPECT_EQ(desktop::NACCESOMENU("LanzaActualizacion"), 0);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(MainMenuTest, RenumberingMarksPromptsWithoutHotLetters) {
  menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = "Uno"});
  // An item without a prompt is a separator and takes no number. Nor does &Dos, which has its own
  // hot letter, so Tres becomes 2. The inner menu opened next hangs under Tres, the last item
  // added, and its numbers start again at 1.
  menus::MENUADDITEM({});
  menus::MENUADDITEM({.cPrompt = "&Dos"});
  menus::MENUADDITEM({.cPrompt = "Tres"});
  menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = "Dentro"});
  menus::MENUEND();
  auto menu = menus::MENUEND();
  desktop::RENUMERAACCESOSMENU(*menu);
  const std::vector<std::string> expected{"&1.- Uno", "-",           "&Dos", "&2.- Tres",
                                          "[",        "&1.- Dentro", "]"};
  EXPECT_EQ(Shape(*menu), expected);
}

TEST_F(MainMenuTest, ReloadReplacesTheMainWindowsMenuAndAnOpenOptionEndsItsNewWindow) {
  AddUser("01", "2222");
  MakeMenu({{"Uno", "Uno", 1, ""}, {"Dos", "Dos", 1, ""}});
  window::testing::HostWindow main;
  // Names the test's window as the program's main window, so that the reloaded menu is set on it.
  const base::ScopedHook owner(
      "OWND", [&main](std::span<const xb::Value>) { return window::WindowValue(main.wnd); });
  auto first = desktop::OMENUINIT();
  auto second = desktop::RELOADMENU();
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(main->oMenu, second);
  EXPECT_EQ(second->oWnd, main.get());
  EXPECT_EQ(GetMenu(main->hWnd), second->hMenu());
  EXPECT_EQ(desktop::OGETMENU(), second);

  // Position 2 is Uno, the first row. Checking it marks the option as open, which makes the next
  // call refuse it and ask the window passed as third argument to close.
  desktop::MenuItemAt(2)->SetCheck(true);
  window::testing::HostWindow duplicate;
  int pos = 0;
  EXPECT_FALSE(desktop::LCHKMENU("Uno", &pos, duplicate.get()));
  EXPECT_EQ(pos, 2);
  // The handle is copied before the messages run, as the window object may no longer hold it once
  // the window is gone.
  const HWND ended = duplicate->hWnd;
  kit::SYSREFRESH();  // the close request runs
  EXPECT_FALSE(IsWindow(ended));
  EXPECT_TRUE(IsWindow(main->hWnd));
}

TEST_F(MainMenuTest, OptionalFieldsImagesAndAcceleratorsReachTheItems) {
  AddUser("01", "2222");
  const std::vector<xb::DbfFieldSpec> fields{
      {"NAME", 'C', 20, 0},    {"ITEM", 'C', 20, 0},    {"TIPOMENU", 'N', 1, 0},
      {"DISK", 'C', 30, 0},    {"MSG", 'C', 30, 0},     {"MARK", 'L', 1, 0},
      {"ACELERA1", 'N', 3, 0}, {"ACELERA2", 'N', 3, 0}, {"ACTION", 'C', 30, 0},
      {"NHELP", 'N', 10, 0}};  // no INHABILITA
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "MenuWin.dbf", fields));
  {
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "MenuWin", {.alias = "MakeMenuWin"}));
    auto& table = xb::Areas().Current();
    ASSERT_TRUE(table.AppendBlank());
    // The texts have blanks on both sides to show that they are trimmed on the way into the menu.
    // The values stand in the order of the field list, and the loop adds 1 because fields count
    // from 1.
    const std::vector<xb::Value> row{
        xb::Value(" Uno "),      xb::Value(" &Uno "), xb::Value(1), xb::Value(" Imagen "),
        xb::Value(" Mensaje "),  xb::Value(true),     xb::Value(8), xb::Value(65),
        xb::Value(" Len('x') "), xb::Value(1234)};
    for (size_t i = 0; i < row.size(); ++i) table.FieldPut(static_cast<int>(i) + 1, row[i]);
    table.Close();
  }
  auto menu = desktop::OMENUINIT({.table = "MenuWin"});
  ASSERT_EQ(menu->aItems.size(), 1u);
  const auto& item = *menu->aItems[0];
  EXPECT_EQ(item.cPrompt, "&Uno");
  EXPECT_EQ(item.cMsg, "Mensaje");
  EXPECT_TRUE(item.lChecked);
  EXPECT_TRUE(item.lActive);
  EXPECT_EQ(item.nHelpId, 1234);
  EXPECT_EQ(item.nVKState, 8);
  EXPECT_EQ(item.nVirtKey, 65);
  EXPECT_EQ(desktop::CGETMNUIMAGE(2), "Imagen");
  EXPECT_EQ(desktop::CGETMNUACTION(2), "Len('x')");
  EXPECT_EQ(desktop::MenuItemAt(2).get(), &item);
  // A table name that does not exist falls back on "Menu".
  MakeMenu({{"Otra", "Otra", 1, ""}});
  menu = desktop::OMENUINIT({.table = "NoExiste"});
  ASSERT_EQ(menu->aItems.size(), 1u);
  EXPECT_EQ(menu->aItems[0]->cPrompt, "Otra");
}

// Writes the names of the methods called on it into the same list that the function doubles use,
// so one list shows the order across both. The list is held by reference and must outlive the
// object.
class RecordingDashboard : public xb::Object {
 public:
  explicit RecordingDashboard(std::vector<std::string>& calls) : calls_(calls) {}
  std::string ClassName() const override { return "TDASHBOARD"; }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value>) override {
    calls_.push_back(std::string(name));
    return {};
  }

 private:
  std::vector<std::string>& calls_;
};

TEST_F(MainMenuTest, HelpEntriesCallTheirFunctionsByName) {
  AddUser("01", "22222222");
  MakeMenu(kShopMenu);
  std::vector<std::string> calls;
  // The hooks last as long as this vector, so the doubles stay in place until the test ends.
  std::vector<std::unique_ptr<base::ScopedHook>> doubles;
  for (const char* name : {"HELPINDEX", "HELPSEARCH", "DOCADICIONAL", "PUESTAENMARCHA", "ACERCADE",
                           "LANZAACTUALIZACION", "DLGCOPIAS", "SHOWDATADIALOG"}) {
    doubles.push_back(
        std::make_unique<base::ScopedHook>(name, [&calls, name](std::span<const xb::Value> args) {
          // The mark is added when there is exactly one argument and it is logical; the value
          // itself is not looked at.
          calls.push_back(std::string(name) +
                          (args.size() == 1 && args[0].IsLogical() ? "(.T.)" : ""));
          return xb::Value();
        }));
  }
  auto dashboard = std::make_shared<RecordingDashboard>(calls);
  doubles.push_back(std::make_unique<base::ScopedHook>(
      "ODASHBOARD",
      [&dashboard](std::span<const xb::Value>) { return xb::Value(xb::ObjectPtr(dashboard)); }));
  auto menu = desktop::OMENUINIT({.help = true});
  std::vector<menus::TMenuItem*> entries;
  for (const auto& item : menu->aItems[1]->oSubMenu->aItems) {
    // A popup is replaced by its inner entries and separators are skipped, so the calls come in
    // the order in which the menu lists the entries. The raw pointers are good as long as menu is
    // held.
    if (item->oSubMenu) {
      for (const auto& inner : item->oSubMenu->aItems) entries.push_back(inner.get());
    } else if (!item->lSeparator) {
      entries.push_back(item.get());
    }
  }
  for (auto* entry : entries) {
    if (entry->bAction) entry->bAction(*entry);
  }
  const std::vector<std::string> expected{"HELPINDEX",
                                          "HELPSEARCH",
                                          "DOCADICIONAL",
                                          "SendGoToExclusivoClientesNotification",
                                          "SHOWDATADIALOG",
                                          "SendGoToQelbRespondeNotification",
                                          "SendGoToQelbSugerenciasNotification",
                                          "DLGCOPIAS",
                                          "PUESTAENMARCHA(.T.)",
                                          "LANZAACTUALIZACION",
                                          "ACERCADE"};
  EXPECT_EQ(calls, expected);
}

}  // namespace
