// The listing launcher on screen over a fixture listing table: "J" runs the selected listing and
// leaves the launcher open, a double click runs it and closes, a listing the user may not run is
// refused, an empty table says so; the option's menu item is marked while it is open.
#include "users_ui/listing_launcher.h"
#include "users_ui/users_ui_functions.h"

#include <windows.h>
#include <commctrl.h>

#include <tuple>

#include <gtest/gtest.h>

#include "base/process_state.h"
#include "reports/report_options.h"
#include "base/program_hooks.h"
#include "kit/testing/pump.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "window/links.h"
#include "window/testing/host_window.h"
#include "window/window_table.h"
#include "xbase/registry.h"
#include "access_map_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;

// Keeps the marks in order as the option's name with "+" or "-", so one opening and closing reads
// as a single pair and a missing or repeated mark shows.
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
  // Stands for the function named in the listings' FUNCION text and notes its first argument,
  // which tells which listing ran. ran_ is declared before it, so the vector outlives the hook
  // that writes to it.
  base::ScopedHook run_{"PRUEBALISTADO", [this](std::span<const xb::Value> args) {
                          ran_.push_back(args.empty() ? "" : std::string(args[0].AsText()));
                          return xb::Value(true);
                        }};
  // Lets the option through by default; a test that wants it refused sets another hook of the same
  // name over this one.
  base::ScopedHook option_{"LCHKMENU", [](std::span<const xb::Value>) { return xb::Value(true); }};
  RecordingMark mark_;
  kit::ScopedOverride<OptionMark> use_mark_{mark_};
};

TEST_F(ListingLauncherTest, JRunsWithoutClosingAndADoubleClickRunsAndCloses) {
  base::CCODUSER("00");
  MakeListings({{{"NIVEL1", "Ventas"},
                 {"CODIGO", "L1"},
                 {"TITULO", "Facturas"},
                 {"FUNCION", "PRUEBALISTADO('L1')"}},
                {{"NIVEL1", "Ventas"},
                 {"NIVEL2", "Resumen"},
                 {"CODIGO", "L2"},
                 {"TITULO", "Por cliente"},
                 {"FUNCION", "PRUEBALISTADO('L2')"}}});
  bool open_after_j = false;
  bool origin_held = false;
  Script script;
  script.WaitForDialog("Listados")
      .Do("category: nothing runs",
          [&] {
            // Read from inside the script because the value is only held while the launcher is
            // open; after the call returns it is expected to be nil again.
            origin_held = !reports::TI_LGRAFICOFROMDICT().IsNil();
            HWND tree = GetDlgItem(script.Target(), 100);
            TreeView_SelectItem(tree, TreeView_GetRoot(tree));
            SendMessageA(tree, WM_CHAR, 'j', 0);
          })
      .Do("j on the leaf",
          [&] {
            SelectFirstLeaf(script.Target());
            // SendMessage returns once the key has been handled, so the check on the next line
            // already sees its effect on the window.
            SendMessageA(GetDlgItem(script.Target(), 100), WM_CHAR, 'j', 0);
            open_after_j = IsWindow(script.Target()) != FALSE;
          })
      .Do("double click", [&] {
        HWND tree = GetDlgItem(script.Target(), 100);
        const HTREEITEM leaf = SelectFirstLeaf(script.Target());
        RECT rect{};
        // TRUE asks for the rectangle of the item's text alone, so its centre is a point on the
        // label and the double click lands on the leaf.
        TreeView_GetItemRect(tree, leaf, &rect, TRUE);
        SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
      });
  script.Start();
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(open_after_j);
  EXPECT_TRUE(origin_held);  // the graph origin holds the launcher while it is open
  EXPECT_TRUE(reports::TI_LGRAFICOFROMDICT().IsNil());
  // One entry for the key and one for the double click. The "j" sent with the category selected
  // left none.
  EXPECT_EQ(ran_, (std::vector<std::string>{"L1", "L1"}));
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"ArbolDeListados+", "ArbolDeListados-"}));
  EXPECT_TRUE(BoxTexts().empty());
}

// The run "0103" names users 01 and 03, so user 02 is refused. The user is shown a message and the
// launcher stays open, which is why the script must leave by the button.
TEST_F(ListingLauncherTest, AListingTheUserMayNotRunIsRefused) {
  base::CCODUSER("02");
  MakeListings({{{"NIVEL1", "Ventas"},
                 {"CODIGO", "L1"},
                 {"TITULO", "Facturas"},
                 {"FUNCION", "PRUEBALISTADO('L1')"},
                 {"ACCESOS", "0103"}}});
  Script script;
  script.WaitForDialog("Listados")
      .Do("run",
          [&] {
            SelectFirstLeaf(script.Target());
            SendMessageA(GetDlgItem(script.Target(), 100), WM_CHAR, 'J', 0);
          })
      .Do("the buttons' pictures, captions and tooltips",
          [&] {
            for (const auto& [id, caption, picture] : {std::tuple{410, "Ejecutar", "TI_RunInforme"},
                                                       std::tuple{411, "Salir", "PBMPEND1"}}) {
              const auto button = std::dynamic_pointer_cast<menus::TBtnBmp>(
                  window::OWNDFROMHWND(GetDlgItem(script.Target(), id)));
              // A failed ASSERT inside this lambda returns from the lambda only, not from the
              // test.
              ASSERT_TRUE(button) << id;
              EXPECT_EQ(button->cCaption, caption);
              ASSERT_TRUE(button->cToolTip);
              EXPECT_EQ(button->cToolTip(), caption);
              EXPECT_EQ(button->cResName1, picture);
              // Checks that the picture's name really exists among the program's bitmaps, since
              // comparing names alone would pass with a missing resource. The bitmap is loaded
              // unshared, so it must be deleted here.
              HANDLE bitmap = LoadImageA(GetModuleHandleA(nullptr), picture, IMAGE_BITMAP, 0, 0, 0);
              EXPECT_TRUE(bitmap) << picture;
              if (bitmap) DeleteObject(bitmap);
            }
          })
      .Do("leave by its button",
          [&] { SendMessageA(GetDlgItem(script.Target(), 411), WM_CHAR, VK_SPACE, 0); });
  script.Start();
  EXPECT_TRUE(ARBOLDELISTADOS());
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"No dispone de permisos para ejecutar este listado."});
}

TEST_F(ListingLauncherTest, AnEmptyTableSaysSoAndARefusedOptionOpensNothing) {
  MakeListings({});
  xb::FunctionRegistry registry;
  RegisterUsersUiFunctions(registry);
  // The arguments go by position when the function is called by name, in place of the named fields
  // used by the C++ calls.
  const xb::Value by_name_args[] = {xb::Value(false), xb::Value("Listados")};
  EXPECT_TRUE(
      registry.Call("ARBOLDELISTADOS", by_name_args).AsLogical());  // by name, as menus call it
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No existen listados."});
  // The option is marked and unmarked even though the empty table kept the launcher from opening.
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"ArbolDeListados+", "ArbolDeListados-"}));

  const base::ScopedHook refused("LCHKMENU",
                                 [](std::span<const xb::Value>) { return xb::Value(false); });
  EXPECT_TRUE(ARBOLDELISTADOS());
  // Still the two marks from the first call: a refused option returns true but never reaches the
  // marking.
  EXPECT_EQ(mark_.marks.size(), 2u);
}

// A desktop whose main window's MDI client is a window of the test.
struct ClientDesktop final : window::DesktopLink {
  window::TWindow* MdiClient(window::TWindow&) override { return client; }
  window::TWindow* client = nullptr;
};

// The main window, its MDI client with one child, and the newer look on, for a test's life.
class OpenListingsTest : public ListingLauncherTest {
 protected:
  OpenListingsTest() {
    window::SETWNDAPP(main_->hWnd);
    desktop_.client = client_.get();
    WNDCLASSA graph{};
    graph.lpfnWndProc = DefWindowProcA;
    graph.hInstance = GetModuleHandleA(nullptr);
    graph.lpszClassName = "TGraph";
    // Windows of this class name are what the tests use as graphs. The result is not checked
    // because a second test in the same process finds the class already registered, and the first
    // registration still serves.
    RegisterClassA(&graph);
    child_ = CreateWindowA("STATIC", "Listado", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                           client_->hWnd, nullptr, nullptr, nullptr);
  }
  // This body runs before the members are destroyed, so the main window is withdrawn while it
  // still exists. The look is set back to true because the first test switches it.
  ~OpenListingsTest() override {
    window::SETWNDAPP(nullptr);
    menus::LLOOK10(true);
  }
  window::testing::HostWindow main_{{.cTitle = "Principal"}};
  window::testing::HostWindow client_{{.nTop = 60, .nLeft = 60, .cTitle = "Cliente"}};
  ClientDesktop desktop_;
  kit::ScopedOverride<window::DesktopLink> use_desktop_{desktop_};
  HWND child_ = nullptr;
};

TEST_F(OpenListingsTest, AGraphInAnMdiChildOrAToolWindowCountsWithTheNewerLook) {
  menus::LLOOK10(true);
  // The MDI child is already there, but without a graph inside it does not count as an open
  // listing.
  EXPECT_FALSE(LHAYLISTADOSENPANTALLA());
  HWND graph = CreateWindowA("TGraph", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, child_, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(LHAYLISTADOSENPANTALLA());
  menus::LLOOK10(false);
  // The same graph is still on screen; only the look has changed, so the answer depends on both.
  EXPECT_FALSE(LHAYLISTADOSENPANTALLA());
  DestroyWindow(graph);

  menus::LLOOK10(true);
  // The graph was destroyed first so that this tool window, owned by the main window, is the only
  // thing left that can count.
  HWND tool = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Herramienta", WS_POPUP | WS_VISIBLE, 0,
                              0, 80, 40, main_->hWnd, nullptr, nullptr, nullptr);
  EXPECT_TRUE(LHAYLISTADOSENPANTALLA());
  DestroyWindow(tool);
  EXPECT_FALSE(LHAYLISTADOSENPANTALLA());
}

// No script is needed here: in preview mode the call returns with the launcher open, and the test
// drives it directly by its window handle.
TEST_F(OpenListingsTest, InPreviewModeTheLauncherStaysOpenAndAsksToCloseTheOpenListing) {
  base::CCODUSER("00");
  MakeListings({{{"NIVEL1", "Ventas"},
                 {"CODIGO", "L1"},
                 {"TITULO", "Facturas"},
                 {"FUNCION", "PRUEBALISTADO('L1')"}}});
  HWND graph = CreateWindowA("TGraph", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, child_, nullptr,
                             nullptr, nullptr);
  EXPECT_TRUE(ARBOLDELISTADOS({.lPreview = true, .cTitle = "Vista", .lCheckOpen = true}));
  HWND launcher = FindWindowA(nullptr, "Vista");
  ASSERT_NE(launcher, nullptr);  // not modal: still open
  SelectFirstLeaf(launcher);
  SendMessageA(GetDlgItem(launcher, 100), WM_CHAR, 'J', 0);
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "Cierre el listado en pantalla o el gráfico antes de continuar"});
  DestroyWindow(graph);
  // The same key on the same selected leaf now runs the listing, so the open graph was the only
  // thing that stopped it.
  SendMessageA(GetDlgItem(launcher, 100), WM_CHAR, 'J', 0);
  EXPECT_EQ(ran_, std::vector<std::string>{"L1"});
  SendMessageA(launcher, WM_CLOSE, 0, 0);
  // Lets pending messages be handled before asking whether the window is gone.
  kit::testing::Pump();
  EXPECT_FALSE(IsWindow(launcher));
  // One pair for the whole life of the launcher: neither the refused run nor the one that worked
  // added a mark.
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"ArbolDeListados+", "ArbolDeListados-"}));
}

}  // namespace
}  // namespace users_ui
