// The menu rights and the closing of every window as the library's screens call them by name once
// the program start has installed them: in a program without a menu (the update programs), in one
// whose menu holds the option "Colores", and with MDI children open.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_hooks.h"
#include "base/process_state.h"
#include "desktop/main_menu.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "desktop/menu_rights.h"
#include "kit/testing/pump.h"
#include "menus/tmenu.h"
#include "services/program_start.h"
#include "users/testing/users_tables_test.h"
#include "window/twindow.h"

namespace {

class MenuLinksTest : public users::testing::UsersTablesTest {
 protected:
  // Before the fixture: its recorded boxes go over the system's.
  static void SetUpTestSuite() { services::InstallLibraryLinks(); }
  MenuLinksTest() { desktop::ResetMenuRights(); }
  ~MenuLinksTest() override { desktop::ResetMenuRights(); }

  // A call by name, as the screens make it.
  static xb::Value Call(std::string_view name, std::initializer_list<xb::Value> args = {}) {
    return base::CallHook(name, args);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const kit::BoxRequest& box : boxes_.shown()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(MenuLinksTest, WithoutAMenuEveryOptionMayOpenAndNothingIsShown) {
  for (const char* name : {"LCHKMENU", "LFREEMENU", "CERRARTODASWND"}) {
    ASSERT_TRUE(base::HookSupplied(name)) << name;
  }
  for (const char* option : {"Colores", "Usuarios", "ArbolDeListados"}) {
    EXPECT_EQ(Call("LCHKMENU", {xb::Value(option)}), xb::Value(true)) << option;
  }
  EXPECT_EQ(Call("LFREEMENU"), xb::Value(true));
  EXPECT_EQ(Call("CERRARTODASWND"), xb::Value(true)) << "no window to close";
  EXPECT_TRUE(BoxTexts().empty());
}

// The check mark on the option's item is how the menu knows its window is open: an open option
// may not open again and no exclusive option may open beside it.
TEST_F(MenuLinksTest, AMenuKnowsAnOpenOptionByItsCheckMark) {
  base::CCODUSER("00");  // every right
  MakeMenuTable({{"Ficheros", "&Ficheros", 0},
                 {"Colores", "&Colores", 1},
                 {"Usuarios", "&Usuarios", 1},
                 {"", "", 3}});
  ASSERT_TRUE(desktop::OMENUINIT());
  const auto colours = desktop::MenuItemAt(desktop::NACCESOMENU("Colores"));
  ASSERT_TRUE(colours);
  EXPECT_EQ(Call("LCHKMENU", {xb::Value("Colores")}), xb::Value(true));
  EXPECT_EQ(Call("LFREEMENU"), xb::Value(true));

  colours->SetCheck(true);
  EXPECT_EQ(Call("LCHKMENU", {xb::Value("Colores")}), xb::Value(false));
  EXPECT_EQ(Call("LCHKMENU", {xb::Value("Usuarios")}), xb::Value(true));
  EXPECT_EQ(Call("LFREEMENU"), xb::Value(false));
  EXPECT_EQ(Call("LCHKMENU", {xb::Value("NoHay")}), xb::Value(false));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Esta opción es de trabajo único en el programa.\n\r"
                "Cierre todas las opciones y vuelva a ejecutar",
                "No se ha localizado la opción NoHay en las opciones válidas de menú."}));

  colours->SetCheck(false);
  EXPECT_EQ(Call("LCHKMENU", {xb::Value("Colores")}), xb::Value(true));
  EXPECT_EQ(Call("LFREEMENU"), xb::Value(true));
}

TEST_F(MenuLinksTest, ClosingEveryWindowByNameEndsTheMdiChildren) {
  auto frame = desktop::TMdiFrame::New({.nTop = 0,
                                        .nLeft = 0,
                                        .nBottom = 599,
                                        .nRight = 799,
                                        .cTitle = "Principal",
                                        .lPixel = true});
  ASSERT_TRUE(frame && frame->hWnd && frame->oWndClient);
  ShowWindow(frame->hWnd, SW_SHOWNORMAL);
  for (const char* title : {"Clientes", "Artículos"}) {
    window::WindowArgs args;
    args.cTitle = title;
    const auto child = desktop::TMdiChild::New(args);
    ASSERT_TRUE(child && child->hWnd);
    child->Activate();
  }
  kit::testing::Pump();
  ASSERT_EQ(frame->oWndClient->aWnd.size(), 2u);
  EXPECT_EQ(Call("CERRARTODASWND"), xb::Value(true));
  EXPECT_TRUE(frame->oWndClient->aWnd.empty());
  EXPECT_EQ(GetWindow(frame->oWndClient->hWnd, GW_CHILD), nullptr) << "no child window left";
  DestroyWindow(frame->hWnd);
  kit::testing::Pump();
}

}  // namespace
