// The listing launcher on screen over a fixture listing table: "J" runs the selected listing and
// leaves the launcher open, a double click runs it and closes, a listing the user may not run is
// refused, an empty table says so; the option's menu item is marked while it is open.
#include "users_ui/listing_launcher.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "access_map_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;

struct RecordingMark final : OptionMark {
  void Mark(std::string_view option, bool on) override {
    marks.push_back(std::string(option) + (on ? "+" : "-"));
  }
  std::vector<std::string> marks;
};

class ListingLauncherTest : public testing::AccessMapTest {
 protected:
  // Selects the first leaf of the first category in the launcher's tree.
  static HTREEITEM SelectFirstLeaf(HWND dialog) {
    HWND tree = GetDlgItem(dialog, 100);
    const HTREEITEM root = TreeView_GetRoot(tree);
    const HTREEITEM leaf = root ? TreeView_GetChild(tree, root) : nullptr;
    if (leaf) TreeView_SelectItem(tree, leaf);
    return leaf;
  }

  std::vector<std::string> ran_;
  base::ScopedHook run_{"PRUEBALISTADO", [this](std::span<const xb::Value> args) {
                          ran_.push_back(args.empty() ? "" : std::string(args[0].AsText()));
                          return xb::Value(true);
                        }};
  base::ScopedHook option_{"LCHKMENU", [](std::span<const xb::Value>) { return xb::Value(true); }};
  RecordingMark mark_;
  kit::ScopedOverride<OptionMark> use_mark_{mark_};
};

TEST_F(ListingLauncherTest, JRunsWithoutClosingAndADoubleClickRunsAndCloses) {
  base::CCODUSER("00");
  MakeListings({{{"NIVEL1", "Ventas"}, {"CODIGO", "L1"}, {"TITULO", "Facturas"},
                 {"FUNCION", "PRUEBALISTADO('L1')"}},
                {{"NIVEL1", "Ventas"}, {"NIVEL2", "Resumen"}, {"CODIGO", "L2"}, {"TITULO", "Por cliente"},
                 {"FUNCION", "PRUEBALISTADO('L2')"}}});
  bool open_after_j = false;
  Script script;
  script.WaitForDialog("Listados")
      .Do("category: nothing runs", [&] {
        HWND tree = GetDlgItem(script.Target(), 100);
        TreeView_SelectItem(tree, TreeView_GetRoot(tree));
        SendMessageA(tree, WM_CHAR, 'j', 0);
      })
      .Do("j on the leaf", [&] {
        SelectFirstLeaf(script.Target());
        SendMessageA(GetDlgItem(script.Target(), 100), WM_CHAR, 'j', 0);
        open_after_j = IsWindow(script.Target()) != FALSE;
      })
      .Do("double click", [&] {
        HWND tree = GetDlgItem(script.Target(), 100);
        const HTREEITEM leaf = SelectFirstLeaf(script.Target());
        RECT rect{};
        TreeView_GetItemRect(tree, leaf, &rect, TRUE);
        SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
      });
  script.Start();
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(open_after_j);
  EXPECT_EQ(ran_, (std::vector<std::string>{"L1", "L1"}));
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"ArbolDeListados+", "ArbolDeListados-"}));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ListingLauncherTest, AListingTheUserMayNotRunIsRefused) {
  base::CCODUSER("02");
  MakeListings({{{"NIVEL1", "Ventas"}, {"CODIGO", "L1"}, {"TITULO", "Facturas"},
                 {"FUNCION", "PRUEBALISTADO('L1')"}, {"ACCESOS", "0103"}}});
  Script script;
  script.WaitForDialog("Listados")
      .Do("run", [&] {
        SelectFirstLeaf(script.Target());
        SendMessageA(GetDlgItem(script.Target(), 100), WM_CHAR, 'J', 0);
      })
      .Do("leave", [&] { SendMessageA(GetDlgItem(script.Target(), 100), WM_CHAR, 's', 0); });
  script.Start();
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No dispone de permisos para ejecutar este listado."});
}

TEST_F(ListingLauncherTest, AnEmptyTableSaysSoAndARefusedOptionOpensNothing) {
  MakeListings({});
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No existen listados."});
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"ArbolDeListados+", "ArbolDeListados-"}));

  const base::ScopedHook refused("LCHKMENU", [](std::span<const xb::Value>) { return xb::Value(false); });
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_EQ(mark_.marks.size(), 2u);
}

}  // namespace
}  // namespace users_ui
