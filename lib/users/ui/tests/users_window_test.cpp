// The users window run on screen over a fixture installation, driven by its hot letters and the
// dialogs' control ids: a user added through the user dialog and the password definition (the
// refusals first), modified without the password ever shown, refused and deleted; the groups
// window with the group dialog and its refusals; the typed search; the access map's "every
// option" buttons; the configure button only with Config.dbf and the Supervisor's options
// refused. Every box text is recorded verbatim.
#include "users_ui/users_window.h"

#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/delete_record.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "controls/ttabs.h"
#include "controls/twbrowse.h"
#include "desktop/menu_rights.h"
#include "kit/seam.h"
#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "users/group_records.h"
#include "users/menu_access.h"
#include "users/user_dialog_rules.h"
#include "users/user_tables.h"
#include "users_ui/user_dialogs.h"
#include "users_ui_test_support.h"
#include "window/testing/host_window.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"

namespace users_ui {
namespace {

using kit::testing::Script;

class ConfirmDeletion final : public base::DeleteConfirmation {
 public:
  bool Confirm() override { return true; }
};

class UsersWindowTest : public testing::UsersScreenTest {
 protected:
  UsersWindowTest() : previous_temp_(base::CPATHTMP()) {
    base::CPATHTMP(folder_.Folder());  // the incident report's table is kept there
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    for (const char* file : {"Config.dbf", "Config.cdx"})
      (void)xb::EraseFile(folder_ / file);  // none at first
    users::LCONFIG(false);
    base::CCODUSER("00");
    // The menu holds the option "Usuarios", allowed and not open.
    desktop::ResetSlots(false);
    desktop::SetBuildFailed(false);
    desktop::EnsureSlot(1);
    desktop::MenuSlots()[0] = {"Usuarios", '2', "", "",
                               desktop::SlotItemState{[] { return false; }, [] { return true; }}};
    MakeMenu();
    // The group "010" with full access in its first permission string.
    xb::WorkArea& groups = Open("GrpUser");
    xb::OrderSetFocus(groups, 1);
    EXPECT_TRUE(users::AddGroup(groups, {"010", "Ventas", true, 60, 6}));
    EXPECT_TRUE(users::WriteEveryAccess(groups, "ACCESOS1", '2'));
    groups.Close();
  }
  ~UsersWindowTest() override {
    // A window a failed script left open is closed with its view.
    if (const auto open = OpenUsersWindow()) {
      LCLSWNDUSER(*open);
      if (open->window && open->window->hWnd) DestroyWindow(open->window->hWnd);
    }
    desktop::ResetSlots(false);
    base::CPATHTMP(previous_temp_);
  }

  void MakeMenu() {
    ASSERT_TRUE(
        xb::DbfTable::Create(folder_ / "Menu.dbf", {{"ITEM", 'C', 40}, {"TIPOMENU", 'N', 1}}));
    xb::WorkArea& menu = Open("Menu");
    for (const auto& [item, type] : std::vector<std::pair<std::string, int>>{
             {"&Ficheros", 0}, {"&Clientes", 1}, {"&Listado", 1}, {"", 3}, {"&Usuarios", 1}}) {
      ASSERT_TRUE(menu.AppendBlank());
      menu.FieldPut(1, xb::Value(item));
      menu.FieldPut(2, xb::Value(type));
    }
    menu.Close();
  }

  // The open window's parts (nullptr before it opens).
  static HWND WindowHandle() {
    const auto wnd = OpenUsersWindow();
    return wnd && wnd->window ? wnd->window->hWnd : nullptr;
  }
  static HWND ListHandle() {
    const auto wnd = OpenUsersWindow();
    return wnd && wnd->browse ? wnd->browse->hWnd : nullptr;
  }
  // A hot letter typed on the list (the bar's button of that letter runs).
  static void Letter(char letter) {
    PostMessageA(ListHandle(), WM_CHAR, static_cast<WPARAM>(letter), 0);
  }
  // The users list at a user.
  static void GoToUser(const std::string& code) {
    const auto wnd = OpenUsersWindow();
    xb::OrderSetFocus(*wnd->view.users, 1);
    wnd->view.users->Seek(xb::Value(code));
    wnd->browse->UpStable();
  }
  // The user "01", Ana, of that group, with a password.
  void AddAna(const std::string& group) {
    xb::WorkArea& users = Open("Usuarios");
    xb::OrderSetFocus(users, 1);
    xb::WorkArea& groups = Open("GrpUser");
    users::UserValues ana;
    ana.code = "01", ana.name = "Ana", ana.password = "secreto99", ana.group = group;
    ASSERT_TRUE(users::AddUser(users, groups, ana));
    xb::Areas().CloseAll();
  }
  // A numeric field of a user, read after the window closed.
  double UserNumber(const std::string& code, const char* field) {
    xb::WorkArea& users = Open("Usuarios");
    xb::OrderSetFocus(users, 1);
    double number = -1;
    if (users.Seek(xb::Value(code))) number = users.FieldGet(users.FieldPos(field)).AsNumber();
    users.Close();
    return number;
  }
  // The script's last steps (back in the window, closed by its "Salir" key) and its run.
  void CloseAndRun() {
    script_.WaitFor("back in the window", [] { return GetActiveWindow() == WindowHandle(); })
        .Do("close", [] { Letter('s'); });
    script_.Start();
    EXPECT_TRUE(USUARIOS());
    EXPECT_TRUE(script_.Finished());
  }
  // The script's first step: the window open and shown.
  Script& OnceOpen() {
    return script_.WaitFor("the window",
                           [] { return WindowHandle() && IsWindowVisible(WindowHandle()); });
  }
  static bool HasConfigureButton() {
    const auto wnd = OpenUsersWindow();
    return std::any_of(wnd->buttons.begin(), wnd->buttons.end(),
                       [](const auto& b) { return b.first.action == UsersBarAction::kConfigure; });
  }
  // The password definition from the user dialog's button, back in the dialog afterwards.
  void DefinePasswordSteps(const std::string& password) {
    script_
        .Do("define the password",
            [this] {
              PostMessageA(GetDlgItem(script_.Target(), kUserDefinePassword), BM_CLICK, 0, 0);
            })
        .WaitForDialog("Definir nueva contraseña")
        .SetText(kNewPassword, password)
        .SetText(kConfirmation, password)
        .Press(kAccept)
        .WaitForDialog(" Añadir usuario");
  }
  // A bitmap button of the dialog the script waits on, pressed from the keyboard (a click needs
  // the focus, which a window of another test run may hold).
  void PressBitmapButton(int id) {
    SendMessageA(GetDlgItem(script_.Target(), id), WM_CHAR, VK_SPACE, 0);
  }
  static std::string CurrentCode() {
    const auto wnd = OpenUsersWindow();
    return xb::AllTrim(wnd->view.users->FieldGet(wnd->view.users->FieldPos("CCODIGO")).TextOr());
  }

  // A user's field, read after the window closed.
  std::string UserField(const std::string& code, const char* field) {
    xb::WorkArea& users = Open("Usuarios");
    xb::OrderSetFocus(users, 1);
    std::string text;
    if (users.Seek(xb::Value(code)) && !users.Deleted())
      text = std::string(users.FieldGet(users.FieldPos(field)).TextOr());
    users.Close();
    return text;
  }

  std::string previous_temp_;
  Script script_;
};

TEST_F(UsersWindowTest, AUserIsAddedModifiedAndDeletedThroughTheWindow) {
  ConfirmDeletion confirm;
  kit::ScopedOverride<base::DeleteConfirmation> use_confirm(confirm);
  std::string shown_password, title_after_add;
  bool configure_button = true;
  OnceOpen()
      .Do("configure button", [&] { configure_button = HasConfigureButton(); })
      .Do("add", [] { Letter('a'); })
      .WaitForDialog(" Añadir usuario")
      .SetText(kUserName, "Pepe")
      .Press(kUserAccept);  // no password yet
  DefinePasswordSteps("clave123");
  script_
      .Do("read the password field",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script_.Target(), kUserPassword, text, sizeof text);
            shown_password = text;
          })
      .SetText(kUserGroup, "999")
      .Press(kUserAccept)  // a group that does not exist
      .SetText(kUserGroup, "010")
      .Press(kUserAccept)
      .WaitFor("the dialog closed", [] { return GetActiveWindow() == WindowHandle(); })
      .Do("modify the new user",
          [&] {
            title_after_add = CurrentCode();
            GoToUser("01");
            Letter('m');
          })
      .WaitForDialog(" Modificar usuario")
      .Do("read the password field",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script_.Target(), kUserPassword, text, sizeof text);
            EXPECT_EQ(std::string(text), kPasswordPlaceholder);
          })
      .SetText(kUserName, "Pepe Luis")
      .Press(kUserAccept)
      .WaitFor("the dialog closed", [] { return GetActiveWindow() == WindowHandle(); })
      .Do("the Supervisor cannot be deleted by himself",
          [] {
            GoToUser("00");
            Letter('e');
          })
      .Do("delete the new user", [] {
        GoToUser("01");
        Letter('e');
      });
  CloseAndRun();
  EXPECT_EQ(OpenUsersWindow(), nullptr);
  EXPECT_FALSE(configure_button);  // no Config.dbf
  EXPECT_EQ(shown_password, kPasswordPlaceholder);
  EXPECT_EQ(title_after_add, "01");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Es necesario definir una contraseña válida para el usuario",
                            "Grupo NO existe", "No se puede eliminar el usuario activo"}));
  EXPECT_EQ(UserField("01", "CCODIGO"), "");  // deleted
  // The window closed its view (the users table opens again) and replaced the backup.
  EXPECT_TRUE(xb::FileExists(folder_ / "Usuarios.seg"));
  EXPECT_EQ(UserField("00", "CCODIGO"), "00");
}

TEST_F(UsersWindowTest, TheAddedUserTakesTheGroupAndKeepsItsPasswordWhenModified) {
  OnceOpen()
      .Do("add", [] { Letter('a'); })
      .WaitForDialog(" Añadir usuario")
      .SetText(kUserName, "Ana")
      .SetText(kUserGroup, "010");
  DefinePasswordSteps("secreto99");
  script_.Press(kUserAccept)
      .WaitFor("the dialog closed", [] { return GetActiveWindow() == WindowHandle(); })
      .Do("modify",
          [] {
            GoToUser("01");
            Letter('m');
          })
      .WaitForDialog(" Modificar usuario")
      .SetText(kUserName, "Ana María")
      .Press(kUserAccept);
  CloseAndRun();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(xb::RTrim(UserField("01", "CNOMBRE")), "Ana María");
  EXPECT_EQ(UserField("01", "CCLAVE"), std::string(Scrambled("secreto99").TextOr()));
  EXPECT_EQ(xb::AllTrim(UserField("01", "GRUPO")), "010");
  EXPECT_EQ(UserField("01", "ACCESOS1"), std::string(255, '2'));
}

TEST_F(UsersWindowTest, TheGroupsWindowAddsAGroupAndRefusesToDeleteTheAdministrators) {
  bool picker_hides_modify = false;
  std::string picked;
  OnceOpen()
      .Do("groups", [] { Letter('g'); })
      .WaitForDialog(" Grupos de usuarios")
      .Do("delete the first group, the administrators'", [this] { PressBitmapButton(203); })
      .Do("add", [this] { PressBitmapButton(201); })
      .WaitForDialog("Añadir grupo de usuarios")
      .SetText(100, "010")
      .Press(550)  // taken
      .SetText(100, "020")
      .SetText(110, "Almacén")
      .Press(550)
      .WaitForDialog(" Grupos de usuarios")
      .Do("leave", [this] { PressBitmapButton(206); })
      .WaitFor("the groups closed", [] { return GetActiveWindow() == WindowHandle(); })
      // The user dialog's picker: "+" in the group field, the first group taken by its button.
      .Do("add", [] { Letter('a'); })
      .WaitForDialog(" Añadir usuario")
      .Do("+", [this] { PostMessageA(GetDlgItem(script_.Target(), kUserGroup), WM_CHAR, '+', 0); })
      .WaitForDialog(" Grupos de usuarios")
      .Do("the picker's buttons",
          [&] { picker_hides_modify = !IsWindowVisible(GetDlgItem(script_.Target(), 202)); })
      .Do("select", [this] { PressBitmapButton(201); })
      .WaitForDialog(" Añadir usuario")
      .Do("read the group",
          [&] {
            char code[8] = {}, name[64] = {};
            GetDlgItemTextA(script_.Target(), kUserGroup, code, sizeof code);
            GetDlgItemTextA(script_.Target(), kUserGroupName, name, sizeof name);
            picked = std::string(code) + " " + name;
          })
      .Press(kUserCancel);
  CloseAndRun();
  EXPECT_TRUE(picker_hides_modify);
  EXPECT_EQ(picked, "000 Administradores");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"El grupo Administradores no puede eliminarse",
                                                  "Grupo ya existe"}));
  xb::WorkArea& groups = Open("GrpUser");
  xb::OrderSetFocus(groups, 1);
  ASSERT_TRUE(groups.Seek(xb::Value("020")));
  EXPECT_EQ(xb::RTrim(groups.FieldGet(groups.FieldPos("DESCRIPC")).TextOr()), "Almacén");
  EXPECT_EQ(groups.FieldGet(groups.FieldPos("ACCESOS3")).TextOr(), std::string(255, '0'));
}

TEST_F(UsersWindowTest, AChangedGroupReachesItsMembersWhenTheQuestionIsAnsweredYes) {
  AddAna("010");
  boxes_.Answer(1);  // yes
  OnceOpen()
      .Do("groups", [] { Letter('g'); })
      .WaitForDialog(" Grupos de usuarios")
      .Do("down to the group 010",
          [this] { SendMessageA(GetDlgItem(script_.Target(), 300), WM_KEYDOWN, VK_DOWN, 0); })
      .Do("modify", [this] { PressBitmapButton(202); })
      .WaitForDialog("Modificar grupo de usuarios")
      .SetText(130, "90")
      .SetText(140, "9")
      .Press(550)
      .WaitForDialog(" Grupos de usuarios")
      .Do("leave", [this] { PressBitmapButton(206); });
  CloseAndRun();
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{
                "Se ha cambiado la configuración del Grupo de Usuarios. ¿desea reflejar "
                "estos cambios en los usuarios pertenecientes a este grupo?"});
  EXPECT_EQ(UserNumber("01", "DIASVIGEN"), 90);
  EXPECT_EQ(UserNumber("01", "PREAVISO"), 9);
}

TEST_F(UsersWindowTest, TheSearchTheMapAndTheSupervisorsRefusals) {
  AddAna("");
  std::string found_after_typing;
  OnceOpen()
      .Do("the Supervisor's map",
          [] {
            GoToUser("00");
            Letter('p');
          })
      .Do("search", [] { Letter('l'); })
      .WaitForDialog(" Localizar usuario")
      .Do("type 0, 1 and a refused 9",
          [this] {
            HWND field = GetDlgItem(script_.Target(), 100);
            for (const char c : {'0', '1', '9'})
              SendMessageA(field, WM_CHAR, static_cast<WPARAM>(c), 0);
          })
      .Do("read",
          [&] {
            char text[16] = {};
            GetDlgItemTextA(script_.Target(), 100, text, sizeof text);
            found_after_typing = std::string(text) + "=" + CurrentCode();
          })
      .Press(105)
      .WaitFor("the search closed", [] { return GetActiveWindow() == WindowHandle(); })
      .Do("Ana's map",
          [] {
            GoToUser("01");
            Letter('p');
          })
      .WaitForDialog(" Mapa de accesos")
      .Press(135)  // every option read only
      .Do("down to the second row, the option \"Clientes\"",
          [this] { SendMessageA(GetDlgItem(script_.Target(), 100), WM_KEYDOWN, VK_DOWN, 0); })
      .Press(120)  // that option: no access
      .Press(520);
  CloseAndRun();
  EXPECT_EQ(found_after_typing, "01=01");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"El Supervisor no es configurable"});
  // Every position "1", then the option's own menu row (2) "0".
  EXPECT_EQ(UserField("01", "ACCESOS1"), "10" + std::string(253, '1'));
}

TEST_F(UsersWindowTest, WithConfigTheConfigureButtonStandsAndANewUsersOptionsAreAsked) {
  // A config table whose ninth field is the priority the options dialog writes.
  const users::TableLayout table = users::ConfigTable();
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Config.dbf", {{"CCODIGO", 'C', 2},
                                                            {"LOPCION1", 'L', 1},
                                                            {"CLIBRE1", 'C', 5},
                                                            {"LOPCION2", 'L', 1},
                                                            {"CLIBRE2", 'C', 5},
                                                            {"CLIBRE3", 'C', 5},
                                                            {"CLIBRE4", 'C', 5},
                                                            {"CLIBRE5", 'C', 5},
                                                            {"NPRIORI", 'N', 1}}));
  xb::WorkArea& config = Open("Config");
  ASSERT_TRUE(users::CreateTags(config, table));
  ASSERT_TRUE(users::SAVECONFIG(config, "00"));
  config.Close();
  users::LCONFIG(true);
  bool configure_button = false;
  std::string warning_after_refusal, days_after_ticking;
  OnceOpen()
      .Do("configure the Supervisor",
          [&] {
            configure_button = HasConfigureButton();
            GoToUser("00");
            Letter('c');
          })
      .Do("add", [] { Letter('a'); })
      .WaitForDialog(" Añadir usuario")
      .SetText(kUserName, "Luis")
      .Press(kUserExpires)  // ticked: the days of a group that does not exist
      .Do("read the days",
          [&] {
            char valid[8] = {}, warning[8] = {};
            GetDlgItemTextA(script_.Target(), kUserDaysValid, valid, sizeof valid);
            GetDlgItemTextA(script_.Target(), kUserDaysWarning, warning, sizeof warning);
            days_after_ticking = std::string(valid) + "/" + warning;
          })
      .SetText(kUserDaysWarning, "40")
      .Press(kUserAccept)  // more warning days than days of validity
      .Do("read the warning days", [&] {
        char warning[8] = {};
        GetDlgItemTextA(script_.Target(), kUserDaysWarning, warning, sizeof warning);
        warning_after_refusal = warning;
      });
  DefinePasswordSteps("clave123");
  script_.Press(kUserAccept)
      .WaitForDialog(base::kUserOptionsTitle)  // the new user's options
      .SetText(base::kUserOptionsPriority, "3")
      .Press(base::kUserOptionsAccept);
  CloseAndRun();
  EXPECT_TRUE(configure_button);
  EXPECT_EQ(days_after_ticking, "30/7");
  EXPECT_EQ(warning_after_refusal, "0");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "El Supervisor no es configurable",
                            "El valor introducido debe ser menor al periodo de validez."}));
  EXPECT_EQ(UserNumber("01", "DIASVIGEN"), 30);
  EXPECT_EQ(UserNumber("01", "PREAVISO"), 0);
  xb::WorkArea& saved = Open("Config");
  xb::OrderSetFocus(saved, 1);
  ASSERT_TRUE(saved.Seek(xb::Value("01")));
  EXPECT_EQ(saved.FieldGet(9).AsNumber(), 3);
}

TEST_F(UsersWindowTest, AnotherUserMayNotSeeTheSupervisorNorEditTheRulesAndTheTabsChangeTheOrder) {
  AddAna("010");
  base::CCODUSER("01");
  std::vector<bool> enabled;
  int order_after_tab = 0;
  OnceOpen()
      .Do("the Supervisor's data",
          [] {
            GoToUser("00");
            Letter('m');
          })
      .Do("name order",
          [&] {
            OpenUsersWindow()->tabs->SetOption(2);
            order_after_tab = xb::OrderNumber(*OpenUsersWindow()->view.users);
          })
      .Do("add", [] { Letter('a'); })
      .WaitForDialog(" Añadir usuario")
      .Do("read which controls may be edited",
          [&] {
            for (const int id : {kUserName, kUserGroup, kUserEnabled, kUserExpires, kUserFirstFlag,
                                 kUserFirstFlag + 4}) {
              enabled.push_back(IsWindowEnabled(GetDlgItem(script_.Target(), id)) != FALSE);
            }
          })
      .Press(kUserCancel);
  CloseAndRun();
  EXPECT_EQ(order_after_tab, 2);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{users::kSupervisorOnlyText});
  // Name and group yes; state and password rules not (no administrator); the Supervisor's flag
  // not; the flags not for a user whose character 166 is "2".
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(UsersWindowTest, TheTwoGroupFieldsArePlainEditsWithTheValues) {
  window::testing::HostWindow host;
  for (const int mode : {1, 2}) {
    const std::vector<HWND> edits =
        MNGGRP(host->hWnd, nullptr, {"020", "Almacén", false, 0, 0}, mode);
    ASSERT_EQ(edits.size(), 2u);
    char code[8] = {}, name[40] = {};
    GetWindowTextA(edits[0], code, sizeof code);
    GetWindowTextA(edits[1], name, sizeof name);
    EXPECT_EQ(std::string(code) + "|" + name, "020|Almacén");
    const bool read_only = (GetWindowLongA(edits[0], GWL_STYLE) & ES_READONLY) != 0;
    EXPECT_EQ(read_only, mode == 2);
    for (HWND edit : edits) DestroyWindow(edit);
  }
}

// Chooses the item of that prompt from every popup shown, noting the prompts it offered.
class ChoosingTracker final : public menus::MenuTracker {
 public:
  explicit ChoosingTracker(std::string prompt) : prompt_(std::move(prompt)) {}
  void Track(HMENU hMenu, UINT, int, int, HWND hOwner) override {
    const menus::TMenu* menu = menus::LiveMenu(hMenu);
    if (menu == nullptr) return;
    offered.clear();
    for (const auto& item : menu->aItems) {
      if (item->lSeparator) continue;
      offered.push_back(item->cPrompt);
      if (item->cPrompt == prompt_) PostMessageA(hOwner, WM_COMMAND, item->nId, 0);
    }
  }
  std::vector<std::string> offered;

 private:
  std::string prompt_;
};

// The list's double click modifies the current user, its right button offers the bar's buttons
// (here "Zoom": the user shown in view mode, nothing editable) and the bar's buttons run as
// their hot letters do.
TEST_F(UsersWindowTest, TheListsDoubleClickRightMenuAndBarButtonsRunTheirActions) {
  AddAna("010");
  ChoosingTracker tracker("(Z)oom, visualizar datos del usuario");
  kit::ScopedOverride<menus::MenuTracker> use_tracker(tracker);
  std::vector<std::string> seen;
  auto note = [this, &seen](const std::string& what) {
    char code[16] = {};
    GetDlgItemTextA(script_.Target(), kUserCode, code, sizeof code);
    const bool editable = IsWindowEnabled(GetDlgItem(script_.Target(), kUserName)) &&
                          IsWindowEnabled(GetDlgItem(script_.Target(), kUserAccept));
    seen.push_back(what + " " + xb::AllTrim(code) + (editable ? " editable" : " read only"));
  };
  auto back = [] { return GetActiveWindow() == WindowHandle(); };
  OnceOpen()
      .Do("double click on Ana",
          [] {
            GoToUser("01");
            PostMessageA(ListHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, 40));
          })
      .WaitForDialog(" Modificar usuario")
      .Do("read", [&] { note("double click:"); })
      .Press(kUserCancel)
      .WaitFor("back in the window", back)
      .Do("right button",
          [] { PostMessageA(ListHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 40)); })
      .WaitForDialog(" Visualizar usuario")
      .Do("read", [&] { note("right button:"); })
      .Press(kUserCancel)
      .WaitFor("back in the window", back)
      .Do("the bar's Modificar button",
          [] {
            const auto wnd = OpenUsersWindow();
            for (const auto& [design, button] : wnd->buttons) {
              if (design.action == UsersBarAction::kModify) {
                PostMessageA(button->hWnd, WM_CHAR, VK_SPACE, 0);
              }
            }
          })
      .WaitForDialog(" Modificar usuario")
      .Do("read", [&] { note("bar button:"); })
      .Press(kUserCancel);
  CloseAndRun();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"double click: 01 editable", "right button: 01 read only",
                                      "bar button: 01 editable"}));
  ASSERT_FALSE(tracker.offered.empty());
  EXPECT_EQ(tracker.offered.front(), "(A)ñadir usuario");  // the buttons' tooltips
  EXPECT_EQ(tracker.offered.back(), "(S)alir y cerrar ventana de usuarios");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(UsersWindowTest, NoAccessToTheOptionOpensNothing) {
  desktop::MenuSlots()[0].access = '0';
  EXPECT_TRUE(USUARIOS());  // no window: it would wait for the watchdog
  EXPECT_EQ(OpenUsersWindow(), nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace users_ui
