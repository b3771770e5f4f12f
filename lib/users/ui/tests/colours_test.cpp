// The colours dialog and the list-look dialog, driven by their ids with scripted colour and font
// choices: what they write, what the samples and the sample list show.
#include <gtest/gtest.h>

#include <map>

#include "base/program_hooks.h"
#include "controls/twbrowse.h"
#include "desktop/main_menu.h"
#include "desktop/menu_rights.h"
#include "kit/testing/capture.h"
#include "kit/testing/scripted_dialogs.h"
#include "menus/tmenu.h"
#include "stock/dialog_classes.h"
#include "users/colour_record.h"
#include "users_ui/colours.h"
#include "xbase/registry.h"
#include "users_ui_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

class ColoursTest : public UsersScreenTest {
 protected:
  ColoursTest() {
    stock::ClearDialogClassHooks();
    controls::AddBrowseClassHook();
    EXPECT_TRUE(stock::RegisterDialogClasses());
    MakeFonts({{1, "Arial", false, false, 0, -13, 0}, {2, "Arial", false, false, 0, -13, 255}});
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    base::CCODUSER("00");
    EXPECT_TRUE(users::CARGACOLORES());
  }
  ~ColoursTest() override {
    stock::ClearDialogClassHooks();
    users::ClearUserLook();
    users::LCLASSIC(false);
  }
  kit::testing::ScriptedDialogs common_;
  kit::ScopedOverride<kit::CommonDialogs> common_scope_{common_};
};

// How many pixels of the list control show the colour.
int PixelsOf(HWND dialog, int id, COLORREF colour) {
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(GetDlgItem(dialog, id));
  int count = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) count += pixels.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

// The active-field colour chosen, the titles' font given another colour (an existing font is
// reused) and accepted: the record holds both and the look is loaded again.
TEST_F(ColoursTest, ColoursDialogWritesTheWorkingCopy) {
  common_.colour = RGB(10, 20, 30);
  common_.font = kit::FontChoice{};
  common_.font->logFont.lfHeight = -13;
  lstrcpyA(common_.font->logFont.lfFaceName, "Arial");
  common_.font->logFont.lfWeight = FW_NORMAL;
  common_.font->nColor = 255;
  std::string active, titles;
  Script script;
  script.WaitForDialog("Colores")
      .Do("read",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script.Target(), 100, text, sizeof text);
            active = text;
          })
      .Press(402)
      .Press(406)
      .Do("read",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script.Target(), 91, text, sizeof text);
            titles = text;
          })
      .Press(500);
  script.Start();
  EXPECT_TRUE(COLORES());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(active, "Campo activo");
  EXPECT_EQ(titles, "Arial,  10");
  EXPECT_EQ(Field("ColorW", 1, "ENABLE2").AsNumber(), RGB(10, 20, 30));
  EXPECT_EQ(Field("ColorW", 1, "TITULO").AsNumber(), 2);
  EXPECT_EQ(Records("Fonts"), 2u);
  EXPECT_EQ(users::NCLRENA2(), RGB(10, 20, 30));
  EXPECT_EQ(users::NCLRTITULO(), 255u);
}

// In the 2007 look the list controls are hidden and the others move right (the colour and font
// groups further); while the option is not free the dialog does not open.
TEST_F(ColoursTest, Look2007MovesAndABusyOption) {
  auto left_of = [](HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return static_cast<int>(r.left);
  };
  const std::vector<int> ids{400, 80, 81, 500, 300, 411, 512, 82};
  // The places and visibility of the controls in one run of the dialog.
  auto run = [&](std::map<int, int>& left, std::map<int, bool>& visible) {
    Script script;
    script.WaitForDialog("Colores")
        .Do("read",
            [&] {
              for (int id : ids) {
                left[id] = left_of(script.Target(), id);
                visible[id] = IsWindowVisible(GetDlgItem(script.Target(), id));
              }
            })
        .Press(501);
    script.Start();
    EXPECT_FALSE(COLORES());
    EXPECT_TRUE(script.Finished());
  };
  std::map<int, int> before, after;
  std::map<int, bool> shown, shown07;
  const base::ScopedHook plain("LLOOK07",
                               [](std::span<const xb::Value>) { return xb::Value(false); });
  run(before, shown);
  {
    const base::ScopedHook look07("LLOOK07",
                                  [](std::span<const xb::Value>) { return xb::Value(true); });
    run(after, shown07);
  }
  EXPECT_EQ(after[400] - before[400], 110);
  EXPECT_EQ(after[80] - before[80], 160);
  EXPECT_EQ(after[81] - before[81], 160);
  EXPECT_EQ(after[500], before[500]);
  for (int id : {300, 411, 512, 82}) {
    EXPECT_TRUE(shown[id]) << id;
    EXPECT_FALSE(shown07[id]) << id;
  }

  // The option "Colores" is asked for; refused, or with another option's window open, nothing
  // opens (a dialog would wait for the watchdog).
  std::vector<std::string> asked;
  bool option_allowed = false, all_free = true;
  const base::ScopedHook check("LCHKMENU", [&](std::span<const xb::Value> args) {
    asked.push_back(args.empty() ? "" : args[0].AsText());
    return xb::Value(option_allowed);
  });
  const base::ScopedHook free("LFREEMENU",
                              [&](std::span<const xb::Value>) { return xb::Value(all_free); });
  EXPECT_FALSE(COLORES());
  option_allowed = true;
  all_free = false;
  EXPECT_FALSE(COLORES());
  EXPECT_EQ(asked, (std::vector<std::string>{"Colores", "Colores"}));
}

// With a main menu holding "Colores" and the rights asked by name as a program installs them: the
// option's item is checked while the dialog is open, so the option cannot open again (nor an
// exclusive one beside it), and unchecked when it closes.
TEST_F(ColoursTest, TheOptionsItemIsCheckedWhileTheDialogIsOpen) {
  xb::FunctionRegistry rights;
  desktop::RegisterMainMenuFunctions(rights);
  const base::ScopedHook check("LCHKMENU", *rights.Find("LCHKMENU"));
  const base::ScopedHook free("LFREEMENU", *rights.Find("LFREEMENU"));
  desktop::ResetMenuRights();
  MakeMenuTable({{"Configuracion", "&Configuración", 0}, {"Colores", "C&olores", 1}, {"", "", 3}});
  ASSERT_TRUE(desktop::OMENUINIT());
  const auto item = desktop::MenuItemAt(desktop::NACCESOMENU("Colores"));
  ASSERT_TRUE(item && item->oMenu);
  auto checked = [&] {
    return item->lChecked &&
           (GetMenuState(item->oMenu->hMenu(), static_cast<UINT>(item->nId), MF_BYCOMMAND) &
            MF_CHECKED);
  };
  bool checked_while_open = false, again = true;
  Script script;
  script.WaitForDialog("Colores")
      .Do("read",
          [&] {
            checked_while_open = checked();
            again = base::CallHook("LCHKMENU", {xb::Value("Colores")}).AsLogical();
          })
      .Press(501);
  script.Start();
  EXPECT_FALSE(COLORES());
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(checked_while_open);
  EXPECT_FALSE(again) << "an open option does not open again";
  EXPECT_FALSE(checked());
  for (const std::string& text : BoxTexts()) {
    EXPECT_EQ(text.find("pción"), std::string::npos) << "no refusal: " << text;
  }
  desktop::ResetMenuRights();
}

// Cancel writes nothing.
TEST_F(ColoursTest, CancelWritesNothing) {
  common_.colour = RGB(1, 2, 3);
  Script script;
  script.WaitForDialog("Colores").Press(400).Press(501);
  script.Start();
  EXPECT_FALSE(COLORES());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Field("ColorW", 1, "DESKTOP").AsNumber(), 12632256);
}

// The list look: the even rows' background chosen shows in the sample list; the classic look
// turns the pane silver and disables the other controls; accept copies the sample's look.
TEST_F(ColoursTest, ListLookDialogShowsAndCopiesTheLook) {
  users::UserLook look = users::CurrentUserLook();
  look.nClrPRow2 = RGB(200, 210, 220);
  look.nClrPane = RGB(200, 210, 220);
  common_.colour = RGB(0, 128, 0);
  const COLORREF even = RGB(200, 210, 220), green = RGB(0, 128, 0), silver = RGB(192, 192, 192);
  int even_before = 0, green_before = 0, green_after = 0, green_classic = 0, silver_classic = 0;
  bool alternate_enabled = true;
  Script script;
  script.WaitForDialog("Configurar listas")
      .Do("read",
          [&] {
            even_before = PixelsOf(script.Target(), 320, even);
            green_before = PixelsOf(script.Target(), 320, green);
          })
      .Press(313)
      .Do("read", [&] { green_after = PixelsOf(script.Target(), 320, green); })
      .Press(314)
      .Do("read",
          [&] {
            green_classic = PixelsOf(script.Target(), 320, green);
            silver_classic = PixelsOf(script.Target(), 320, silver);
            alternate_enabled = IsWindowEnabled(GetDlgItem(script.Target(), 309));
          })
      .Press(314)
      .Press(550);
  script.Start();
  EXPECT_TRUE(CONFIGBRW(look));
  EXPECT_TRUE(script.Finished());
  EXPECT_GT(even_before, 100);
  EXPECT_EQ(green_before, 0);
  EXPECT_GT(green_after, 100) << "the even rows in the chosen colour";
  EXPECT_EQ(green_classic, 0);
  EXPECT_GT(silver_classic, 100);
  EXPECT_FALSE(alternate_enabled);
  EXPECT_EQ(look.nClrPRow2, green);
  EXPECT_EQ(look.nClrPane, green) << "the base pane is the even rows'";
  EXPECT_EQ(look.lAlterClr, true);
  EXPECT_EQ(look.nHLine, 5);
  EXPECT_FALSE(users::LCLASSIC());
}

// Listing fonts: an unknown number takes font 1; choosing a new face and colour adds one record;
// the label shows face, size and style.
TEST_F(ColoursTest, SelectFontReusesOrAppends) {
  xb::WorkArea& fonts = Open("Fonts");
  EXPECT_EQ(SELECTFONT(fonts, 9), 1);
  common_.font = kit::FontChoice{};
  common_.font->logFont.lfHeight = -16;
  common_.font->logFont.lfWeight = FW_BOLD;
  common_.font->logFont.lfItalic = TRUE;
  lstrcpyA(common_.font->logFont.lfFaceName, "Verdana");
  common_.font->nColor = 42;
  HWND label =
      CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SELECTFONT(fonts, 1, label, true), 3);
  EXPECT_EQ(SELECTFONT(fonts, 1, label, true), 3);
  char text[64] = {};
  GetWindowTextA(label, text, sizeof text);
  DestroyWindow(label);
  EXPECT_EQ(fonts.RecCount(), 3u);
  fonts.Close();
  EXPECT_EQ(std::string(text), "Verdana,  12 Negrita Cursiva");
  EXPECT_EQ(xb::RTrim(Field("Fonts", 3, "CFACENAME").AsText()), "Verdana");
  EXPECT_EQ(Field("Fonts", 3, "NCOLOR").AsNumber(), 42);
}

}  // namespace
}  // namespace users_ui
