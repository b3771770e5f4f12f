// The report tree on screen over a fixture report folder: an empty folder, visibility functions
// and conditions hiding items (and full-access mode showing what only the conditions hid), the
// buttons and keys each access allows, the running-report guard, the add menu by node kind, the
// right button's menu, and rebuilds against restored positions after the maintenance actions.
#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "kit/testing/pump.h"
#include "report_tree_test_support.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports_ui/report_entries.h"
#include "reports_ui/report_tree.h"
#include "reports_ui/wait_window.h"
#include "window/testing/host_window.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::ReportTreeTest;

// Control ids of the dialog's nine buttons. The tests use them to find a button with GetDlgItem,
// and kRun also serves as the command id of a simulated click. An id that no longer matches the
// dialog finds no window, which the access test then reads as a disabled button.
constexpr int kRun = 410, kExit = 411, kAdd = 412, kModify = 413, kDelete = 414, kColumns = 415,
              kDuplicate = 416, kHeaders = 417, kRestore = 418;

// Keeps the order in which the boxes appeared, so comparing the whole vector checks their number
// as well as their wording.
std::vector<std::string> ShownTexts(const kit::testing::RecordingBoxes& boxes) {
  std::vector<std::string> texts;
  for (const kit::BoxRequest& box : boxes.shown()) texts.push_back(box.text);
  return texts;
}

// Sends the character to the tree control (id 100) instead of posting it. The key has been handled
// by the time this returns, so a step can look at the recorded calls or the tree on its next line.
void Type(HWND dialog, char key) { SendMessageA(GetDlgItem(dialog, 100), WM_CHAR, key, 0); }

// The buttons whose caption is wider than the button.
std::vector<int> ClippedButtons(HWND dialog) {
  std::vector<int> clipped;
  for (int id : {kRun, kExit, kAdd, kModify, kDelete, kColumns, kDuplicate, kHeaders, kRestore}) {
    HWND button = GetDlgItem(dialog, id);
    char caption[128] = {};
    GetWindowTextA(button, caption, sizeof caption);
    // A DC obtained this way starts with the system font. The button's own font has to be selected
    // first, or the measured width would not be that of the caption on screen.
    HDC dc = GetDC(button);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, caption, static_cast<int>(strlen(caption)), &size);
    // The old font goes back before the DC is released, because the button's font belongs to the
    // button and must not stay selected here.
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    RECT rect{};
    GetClientRect(button, &rect);
    // A client rectangle starts at 0, so its right edge is the width. A caption exactly as wide as
    // the button still fits: 60 in 60 passes, 61 in 60 is reported.
    if (size.cx > rect.right) clipped.push_back(id);
  }
  return clipped;
}

// A folder with two categories, subcategories and reports, and items that visibility functions or
// conditions hide.
class FilledTreeTest : public ReportTreeTest {
 protected:
  // Rows go in before Show makes the report object, since the tables are indexed at that moment.
  // They are deliberately not in display order: VEN is added before CLI and V2 before V1, while
  // the expected trees list Clientes before Ventas and "Resumen anual" before "Ventas del mes". A
  // tree that merely followed the record order would fail.
  FilledTreeTest() {
    AddCategory("VEN", "Ventas");
    AddCategory("CLI", "Clientes");
    AddCategory("OCU", "Oculta");            // its function refuses it
    AddCategory("PRD", "Productos", ".F.");  // its condition hides it
    AddRow("Categor", {{"CATEGORIA", xb::Value("DOC")},
                       {"DESCRIPC", xb::Value("Documentos")},
                       {"INFDOC", xb::Value("D")}});  // a document category: never in the tree
    AddSubcategory("VEN", "ZON", "Por zona");
    AddSubcategory("VEN", "NEG", "Negada");  // its function refuses it
    AddSubcategory("VEN", "INV", "Escondida", ".F.");
    AddReport("V2", "VEN", "", "Ventas del mes");
    AddReport("V1", "VEN", "", "Resumen anual");
    AddReport("V3", "VEN", "", "Denegado");  // its function refuses it
    // For a report the condition sits in the PRODUCTOS field. This one is false, so V4 appears
    // only in full-access mode.
    AddReport("V4", "VEN", "", "Invisible", {{"PRODUCTOS", xb::Value(".F.")}});
    AddReport("Z1", "VEN", "ZON", "Por provincia");
    // Nothing refuses N1 or, below, O1 themselves. They are missing from the expected trees
    // because their subcategory or category is refused, which shows that a refused node takes its
    // contents with it.
    AddReport("N1", "VEN", "NEG", "Bajo negada");
    AddReport("C1", "CLI", "", "Lista de clientes");
    AddReport("O1", "OCU", "", "Bajo oculta");
  }

  // Shows the tree of an object made here and runs the script's steps in it.
  void Show(Script& script, bool full_access = false) {
    // The report object lives only as long as this call. Whatever a step takes from informe_, such
    // as a work area, must not be used after Show returns.
    reports::TInforme informe(Folder());
    // A static flag shared by the whole program, so it is assigned on every call, false included.
    // Otherwise a full-access case would leak into the next case of the same loop.
    reports::TDictQZ::lDebug = full_access;
    informe_ = &informe;
    // The script has to be started first: ActivateArbol returns only when the dialog has closed,
    // and it is the script's last step that closes it. A script without a leaving step would keep
    // the test waiting there.
    script.Start();
    ActivateArbol(informe);
    informe_ = nullptr;
    EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  }

  // Set only while Show is running and null otherwise, so only the script's steps may use it.
  reports::TInforme* informe_ = nullptr;
  // Stands for the program's access function for categories: the first argument is the code, and
  // only OCU is refused. The hook lasts as long as the fixture, so it covers each tree a test
  // opens. Full-access mode does not override it, unlike the ".F." conditions.
  base::ScopedHook categories_{"TENGOACCESOACATEGORIAINFORME", [](std::span<const xb::Value> a) {
                                 return xb::Value(a.empty() || a[0].TextOr() != "OCU");
                               }};
  // The same for subcategories, refusing only NEG.
  base::ScopedHook subcategories_{
      "TENGOACCESOASUBCATEGORIAINFORME",
      [](std::span<const xb::Value> a) { return xb::Value(a.empty() || a[0].TextOr() != "NEG"); }};
  // The same for reports, refusing only V3.
  base::ScopedHook reports_{"TENGOACCESOAINFORME", [](std::span<const xb::Value> a) {
                              return xb::Value(a.empty() || a[0].TextOr() != "V3");
                            }};
};

TEST_F(ReportTreeTest, WithoutCategoriesTheTreeSaysSoAndStaysOpenEmpty) {
  // Starts with a text no tree has. The list can be empty at the end only if the "read" step
  // really ran and replaced it.
  std::vector<std::string> texts = {"sin leer"};
  bool main_disabled = false, wait_closed = false;
  window::testing::HostWindow main{{.cTitle = "Principal"}};
  // Makes this window the program's main window, the one the tree is expected to disable while it
  // is open and enable again on closing.
  window::SETWNDAPP(main->hWnd);
  Script script;
  script.WaitForDialog("Informes")
      .Do("read",
          [&] {
            texts = TreeTexts(TreeOf(script.Target()));
            main_disabled = !IsWindowEnabled(main->hWnd);
            wait_closed = WaitWindowHandle() == nullptr;
          })
      .Do("leave", [&] { Type(script.Target(), 's'); });
  // Started before the call by name, which does not return until the "leave" step has closed the
  // tree.
  script.Start();
  xb::FunctionRegistry registry;
  RegisterReportEntryFunctions(registry);
  const xb::Value args[] = {xb::Value(Folder())};
  EXPECT_TRUE(registry.Call("INFORMES", args).AsLogical());  // by name, as menus call it
  // The main window is withdrawn here, before it is destroyed at the end of the test, so that no
  // later code finds a dead handle.
  window::SETWNDAPP(nullptr);
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(ShownTexts(boxes_), std::vector<std::string>{"No existen categorías."});
  EXPECT_EQ(boxes_.shown().front().title, std::optional<std::string>("Atención"));
  EXPECT_TRUE(main_disabled);
  EXPECT_TRUE(wait_closed);  // the wait window closed when the tree started
  EXPECT_TRUE(IsWindowEnabled(main->hWnd));
  // One mark when the option opens and one when it closes. The refused call below is checked
  // against these two: the count must stay at 2.
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"Informes+", "Informes-"}));

  // A refused option opens nothing and marks nothing.
  const base::ScopedHook refused("LCHKMENU",
                                 [](std::span<const xb::Value>) { return xb::Value(false); });
  EXPECT_FALSE(INFORMES({.folder = Folder()}));
  EXPECT_EQ(mark_.marks.size(), 2u);
  // Without the tree the designer's report list opens.
  const base::ScopedHook allowed("LCHKMENU",
                                 [](std::span<const xb::Value>) { return xb::Value(true); });
  EXPECT_TRUE(INFORMES({.folder = Folder(), .tree = false}));
  EXPECT_EQ(design_.calls, std::vector<std::string>{"ShowReportList"});
}

TEST_F(FilledTreeTest,
       VisibilityFunctionsAndConditionsHideItemsAndFullAccessShowsWhatConditionsHid) {
  struct Case {
    bool full_access;
    std::vector<std::string> tree;
  };
  // Within a category the reports come first and the subcategories after them, each group by
  // description, hence "Ventas del mes" before "Por zona". Full access adds exactly three items:
  // "Productos", "Invisible" and "Escondida", the ones with a false condition. "Oculta", "Negada"
  // and "Denegado" stay out of both trees because functions refuse them.
  const Case cases[] = {
      {false,
       {"Clientes", "  Lista de clientes", "Ventas", "  Resumen anual", "  Ventas del mes",
        "  Por zona", "    Por provincia"}},
      {true,
       {"Clientes", "  Lista de clientes", "Productos", "Ventas", "  Invisible", "  Resumen anual",
        "  Ventas del mes", "  Escondida", "  Por zona", "    Por provincia"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full_access);
    std::vector<std::string> texts;
    // Starts with 0, which is no button's id, so the check for an empty list fails if the "read"
    // step never ran.
    std::vector<int> clipped = {0};
    Script script;
    script.WaitForDialog("Informes")
        .Do("read",
            [&] {
              texts = TreeTexts(TreeOf(script.Target()));
              clipped = ClippedButtons(script.Target());
            })
        .Do("leave", [&] { Type(script.Target(), 'S'); });
    Show(script, c.full_access);
    EXPECT_EQ(texts, c.tree);
    EXPECT_TRUE(clipped.empty());  // every caption fits its button
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

// The buttons each access enables, and the keys (either case) that follow them.
TEST_F(FilledTreeTest, ButtonsAndKeysFollowTheAccessOfTheOptionAndTheUser) {
  struct Case {
    char access;
    const char* user;
    bool full_access;
    std::vector<int> enabled;
    std::vector<std::string> calls;  // of the keys m, c, D, r, t on "Resumen anual"
  };
  const std::vector<int> all = {kRun,     kExit,      kAdd,     kModify, kDelete,
                                kColumns, kDuplicate, kHeaders, kRestore};
  const std::vector<std::string> every_call = {"ModifyReport(V1)", "ReportColumns(V1)",
                                               "DuplicateReport(V1)", "RelatedReports(V1)",
                                               "RestoreReports()"};
  // Access '2' enables everything for user "00", but user "01" loses the restore button and its
  // key. Access '1' leaves only running and leaving. The last case has access '0' and still gets
  // everything, through full-access mode alone.
  const Case cases[] = {
      {'2', "00", false, all, every_call},
      {'2',
       "01",
       false,
       {kRun, kExit, kAdd, kModify, kDelete, kColumns, kDuplicate, kHeaders},
       {"ModifyReport(V1)", "ReportColumns(V1)", "DuplicateReport(V1)", "RelatedReports(V1)"}},
      {'1', "00", false, {kRun, kExit}, {}},
      {'0', "00", true, all, every_call},  // full-access mode counts as "2"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.access) + c.user);
    MenuAccess(c.access);
    base::CCODUSER(c.user);
    // The recorders belong to the fixture and live through all the cases, so each case has to
    // begin with them empty.
    design_.calls.clear();
    runs_.runs.clear();
    std::vector<int> enabled;
    Script script;
    script.WaitForDialog("Informes")
        .Do("read",
            [&] {
              for (int id : all) {
                if (IsWindowEnabled(GetDlgItem(script.Target(), id))) enabled.push_back(id);
              }
            })
        .Do("keys",
            [&] {
              ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Resumen anual"));
              // The first five keys give the calls of every_call in that order: m modifies, c
              // opens the columns, D duplicates, r shows the related reports and t restores. J
              // runs the report and is recorded in runs_ instead.
              for (char key : {'m', 'c', 'D', 'r', 't', 'J'}) Type(script.Target(), key);
            })
        .Do("focus the tree", [&] { SetFocus(TreeOf(script.Target())); })
        .Key(VK_RETURN)  // Enter reaches the dialog as its default command
        .Do("leave", [&] { Type(script.Target(), 's'); });
    Show(script, c.full_access);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(design_.calls, c.calls);
    // One run comes from J and the other from Enter, in all four cases, since running needs no
    // more than access '1'. The second is possible because the recorder gives the tree back after
    // the first.
    EXPECT_EQ(runs_.runs, (std::vector<std::string>{"V1", "V1"}));
  }
}

TEST_F(FilledTreeTest, ClosingIsRefusedWhileAReportRunsAndTheMainWindowIsDisabledMeanwhile) {
  window::testing::HostWindow main{{.cTitle = "Principal"}};
  window::SETWNDAPP(main->hWnd);
  // The recorder then keeps the tree as if the report were still running, until the script gives
  // it back by hand.
  runs_.keep_running = true;
  bool tree_off = false, run_off = false, open_after_close = false, main_off = false;
  bool tree_back = false, run_back = false;
  std::vector<std::string> calls_while_running;
  Script script;
  script.WaitForDialog("Informes")
      .Do("run",
          [&] {
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Lista de clientes"));
            // A button click as the dialog receives it: the id in the low word and BN_CLICKED,
            // which is 0, in the high word. Being sent, it has already handed the report over when
            // the next lines read the windows' state.
            SendMessageA(script.Target(), WM_COMMAND, kRun,
                         reinterpret_cast<LPARAM>(GetDlgItem(script.Target(), kRun)));
            tree_off = !IsWindowEnabled(TreeOf(script.Target()));
            run_off = !IsWindowEnabled(GetDlgItem(script.Target(), kRun));
            main_off = !IsWindowEnabled(main->hWnd);
            Type(script.Target(), 'm');  // nothing while it runs
            // Posted, so it is handled once this step has returned. The next step then sees
            // whether the dialog survived it.
            PostMessageA(script.Target(), WM_CLOSE, 0, 0);
          })
      .Do("still open", [&] {
        open_after_close = IsWindow(script.Target()) != FALSE;
        // Copied at this moment, before the tree is given back, so it shows that the 'm' typed
        // during the run reached no action.
        calls_while_running = design_.calls;
        ASSERT_NE(runs_.tree, nullptr);
        // Does what the end of a report would do. From here on closing is allowed again, and the
        // WM_CLOSE posted below is the one that ends the dialog and lets Show return.
        runs_.tree->RestoreAfterRun();
        tree_back = IsWindowEnabled(TreeOf(script.Target())) != FALSE;
        run_back = IsWindowEnabled(GetDlgItem(script.Target(), kRun)) != FALSE;
        PostMessageA(script.Target(), WM_CLOSE, 0, 0);
      });
  Show(script);
  window::SETWNDAPP(nullptr);
  EXPECT_EQ(runs_.runs, std::vector<std::string>{"C1"});
  EXPECT_TRUE(tree_off);
  EXPECT_TRUE(run_off);
  EXPECT_TRUE(main_off);
  EXPECT_TRUE(open_after_close);
  EXPECT_TRUE(calls_while_running.empty());
  EXPECT_TRUE(tree_back);
  EXPECT_TRUE(run_back);
  EXPECT_TRUE(IsWindowEnabled(main->hWnd));
}

TEST_F(FilledTreeTest, AddOffersWhatEachNodeKindTakes) {
  struct Case {
    const char* item;
    int answer;
    std::vector<std::string> menu;  // empty: no menu
    std::string call;
  };
  const std::vector<std::string> on_category = {"Añadir informe", "Añadir subcategoría",
                                                "Añadir categoría"};
  // The answer is the id of the chosen entry: 1 adds a report, 2 a subcategory, 3 a category. On
  // "Por zona" a new subcategory goes to its category, VEN, not below ZON. A report takes no menu:
  // the new one is added beside it, so "Por provincia" gives AddReport(VEN,ZON) and "Lista de
  // clientes", which has no subcategory, AddReport(CLI,).
  const Case cases[] = {
      {"Ventas", 1, on_category, "AddReport(VEN,)"},
      {"Ventas", 3, on_category, "AddCategory()"},
      {"Por zona", 2, {"Añadir informe", "Añadir subcategoría"}, "AddSubcategory(VEN)"},
      {"Por zona", 1, {"Añadir informe", "Añadir subcategoría"}, "AddReport(VEN,ZON)"},
      {"Por provincia", 0, {}, "AddReport(VEN,ZON)"},
      {"Lista de clientes", 0, {}, "AddReport(CLI,)"},
      {"Ventas", 0, on_category, ""},  // nothing chosen: nothing added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.answer));
    design_.calls.clear();
    catalogue_.calls.clear();
    menus_.shown.clear();
    // With 0 no answer is queued. For the report nodes none is needed, and in the last case the
    // menu then answers 0, as if the user had dismissed it.
    if (c.answer != 0) menus_.answers = {c.answer};
    Script script;
    script.WaitForDialog("Informes")
        .Do("add",
            [&] {
              ASSERT_TRUE(SelectText(TreeOf(script.Target()), c.item));
              Type(script.Target(), 'a');
            })
        .Do("leave", [&] { Type(script.Target(), 's'); });
    Show(script);
    if (c.menu.empty()) {
      EXPECT_TRUE(menus_.shown.empty());
    } else {
      EXPECT_EQ(menus_.shown, std::vector<std::vector<std::string>>{c.menu});
    }
    // Reports are added through one recorder, categories and subcategories through the other.
    // Joining both lists checks the expected call and also that the other recorder received
    // nothing.
    std::vector<std::string> calls = design_.calls;
    calls.insert(calls.end(), catalogue_.calls.begin(), catalogue_.calls.end());
    EXPECT_EQ(calls,
              c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
  }
}

// The right button's menu: the same actions with their hot letters, greyed as the buttons are.
TEST_F(FilledTreeTest, TheRightButtonMenuOffersTheButtonsActions) {
  // Access '1' leaves only running and leaving, so in the expected menu every entry but those two
  // carries the "-" of a greyed item.
  MenuAccess('1');
  menus_.answers = {5};  // "Ejecutar informe"
  Script script;
  script.WaitForDialog("Informes")
      .Do("right button",
          [&] {
            HWND tree = TreeOf(script.Target());
            ASSERT_TRUE(SelectText(tree, "Por provincia"));
            // Imitates the notification the tree control sends to its parent on a right click. It
            // carries no item, so the report is selected beforehand. The NM_ codes are negative,
            // hence the cast to the header's unsigned field.
            NMHDR header{tree, 100, static_cast<UINT>(NM_RCLICK)};
            SendMessageA(script.Target(), WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&header));
          })
      .Do("leave", [&] { Type(script.Target(), 's'); });
  Show(script);
  // Stops the test here if no menu was shown, since the next check reads the first one.
  ASSERT_EQ(menus_.shown.size(), 1u);
  EXPECT_EQ(menus_.shown[0],
            (std::vector<std::string>{"&Añadir-", "&Modificar-", "&Eliminar-",
                                      "&Columnas de este informe-", "E&jecutar informe",
                                      "&Duplicar informe-", "Ca&beceras de informes-",
                                      "Res&taurar informes-", "&Salir"}));
  EXPECT_EQ(runs_.runs, std::vector<std::string>{"Z1"});
}

// An action that changed the reports builds the tree again; one that did not puts the tables back
// where they were and gives the item its new description.
TEST_F(FilledTreeTest, AChangingActionRebuildsTheTreeAndOtherActionsRestorePositions) {
  std::vector<std::string> after_copy, after_modify, after_delete;
  uint32_t recno_before = 0, recno_after = 0;
  std::string order_before, order_after;
  xb::WorkArea* reports_area = nullptr;
  Script script;
  script.WaitForDialog("Informes")
      .Do("copy",
          [&] {
            // Taken inside the first step because informe_ is null until Show is running. The
            // later step uses the same area, which stays open while the tree does.
            reports_area = xb::AreaOf(informe_->Alias(reports::kVInformes));
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Lista de clientes"));
            // Makes the recorded action answer that the reports changed, which is what asks the
            // tree to build itself again.
            design_.rebuild = true;
            design_.effect = [&] {  // the copy the designer makes
              // Adding a row works on the current area, so the reports' area is selected for it
              // and the previous one put back. The tree's code thus finds the selection as it left
              // it.
              const int selected = xb::Areas().CurrentArea();
              xb::Areas().Select(reports_area->number());
              ASSERT_TRUE(base::LNETRECADD());
              for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{
                       {"INFORME", "C2"},
                       {"CATEGORIA", "CLI"},
                       {"DESCRIPC", "Copia de clientes"}}) {
                reports_area->FieldPut(reports_area->FieldPos(field), xb::Value(value));
              }
              reports_area->Commit();
              reports_area->Unlock();
              xb::Areas().Select(selected);
            };
            // The copy, the rebuild and the return all happen within this call, so the next line
            // already reads the new tree.
            Type(script.Target(), 'd');
            after_copy = TreeTexts(TreeOf(script.Target()));
          })
      .Do("modify",
          [&] {
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Ventas del mes"));
            // Leaves the table in a known order and on a known row. The action has to move it to
            // V2 for the designer, and both must be back afterwards.
            xb::OrderSetFocus(*reports_area, "Descrip");
            reports_area->GoTop();
            recno_before = reports_area->RecNo();
            order_before = xb::OrderName(*reports_area);
            // The action now answers that nothing needs rebuilding, although its effect renames
            // the report. The new text must reach the item by the other path.
            design_.rebuild = false;
            design_.effect = [&] {  // the designer renames the report it was handed
              // The designer is handed the report by position as well as by code: the table must
              // already stand on V2 when the action runs. The change below relies on it, as it
              // locks and writes the current row.
              ASSERT_EQ(
                  xb::AllTrim(reports_area->FieldGet(reports_area->FieldPos("INFORME")).TextOr()),
                  "V2");
              const int selected = xb::Areas().CurrentArea();
              xb::Areas().Select(reports_area->number());
              ASSERT_TRUE(base::LNETRECLOCK());
              reports_area->FieldPut(reports_area->FieldPos("DESCRIPC"),
                                     xb::Value("Ventas de cada mes"));
              reports_area->Commit();
              reports_area->Unlock();
              xb::Areas().Select(selected);
            };
            Type(script.Target(), 'M');
            after_modify = TreeTexts(TreeOf(script.Target()));
            // Read straight after the key and before the tree closes, so the values show what the
            // action itself put back.
            recno_after = reports_area->RecNo();
            order_after = xb::OrderName(*reports_area);
          })
      .Do("leave", [&] { Type(script.Target(), 's'); });
  Show(script);
  EXPECT_EQ(design_.calls, (std::vector<std::string>{"DuplicateReport(C1)", "ModifyReport(V2)"}));
  // C2 appears among the reports of Clientes, before "Lista de clientes" by description, although
  // its row was added last.
  EXPECT_EQ(after_copy,
            (std::vector<std::string>{"Clientes", "  Copia de clientes", "  Lista de clientes",
                                      "Ventas", "  Resumen anual", "  Ventas del mes", "  Por zona",
                                      "    Por provincia"}));
  // Only the text of V2 has changed. The item keeps its place and the rest of the tree is as it
  // was after the copy.
  EXPECT_EQ(after_modify,
            (std::vector<std::string>{"Clientes", "  Copia de clientes", "  Lista de clientes",
                                      "Ventas", "  Resumen anual", "  Ventas de cada mes",
                                      "  Por zona", "    Por provincia"}));
  EXPECT_EQ(order_after, order_before);
  EXPECT_EQ(recno_after, recno_before);
}

TEST_F(FilledTreeTest, CategoryAndSubcategoryActionsGoToTheDictionaryMaintenance) {
  Script script;
  script.WaitForDialog("Informes")
      .Do("category",
          [&] {
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Clientes"));
            // Five keys but three calls: M modifies, e deletes and b opens the page headers, while
            // c and j do nothing on a category. The recorder answers false each time, so the tree
            // is not rebuilt and "Clientes" stays selected from one key to the next.
            for (char key : {'M', 'e', 'b', 'c', 'j'})
              Type(script.Target(), key);  // columns and run: reports only
          })
      .Do("subcategory",
          [&] {
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Por zona"));
            for (char key : {'m', 'E'}) Type(script.Target(), key);
          })
      .Do("leave", [&] { Type(script.Target(), 's'); });
  Show(script);
  EXPECT_EQ(catalogue_.calls,
            (std::vector<std::string>{"ModifyCategory(CLI)", "DeleteCategory(CLI)", "PageHeaders()",
                                      "ModifySubcategory(VEN,ZON)", "DeleteSubcategory(VEN,ZON)"}));
  EXPECT_TRUE(design_.calls.empty());
  EXPECT_TRUE(runs_.runs.empty());
}

// INFORMES with a code: the family the code heads; a code heading none runs nothing, a family of
// several lets the user pick (here nothing is picked).
TEST_F(FilledTreeTest, AReportCodeThatHeadsNoFamilyRunsNothing) {
  // Nobody has this code as INFMASTER, so the call returns false at once, with no script needed to
  // close anything.
  EXPECT_FALSE(INFORMES({.folder = Folder(), .code = "NADIE"}));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(mark_.marks.empty());  // a run by code marks no menu item

  // Both rows name FAM as their head, which makes a family of two and so brings up the selection.
  // They can be added this late because INFORMES receives only the folder and makes its own report
  // object from it.
  AddReport("F1", "VEN", "", "Familia uno", {{"INFMASTER", xb::Value("FAM")}});
  AddReport("F2", "VEN", "", "Familia dos", {{"INFMASTER", xb::Value("FAM")}});
  bool picked = false;
  Script script;
  script.WaitForDialog(" Seleccione informe").Do("seen", [&] { picked = true; }).Press(IDCANCEL);
  script.Start();
  // The script cancels the selection, so nothing is picked and the call answers false, as it does
  // for an unknown code.
  EXPECT_FALSE(INFORMES({.folder = Folder(), .code = "FAM"}));
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_TRUE(picked);
}

// The recorder notes code, view, alias and title joined by commas. The single entry shows that the
// existing report arrived with its arguments unchanged, and that NOEXISTE was turned down before
// reaching the hand-over.
TEST_F(FilledTreeTest, ADirectReportRunsByCodeWhenItExists) {
  EXPECT_TRUE(INFDIRECTO(Folder(), "C1", 3, "REJILLA", "Título"));
  EXPECT_FALSE(INFDIRECTO(Folder(), "NOEXISTE"));
  EXPECT_EQ(runs_.direct, std::vector<std::string>{"C1,3,REJILLA,Título"});
}

}  // namespace
}  // namespace reports_ui

namespace reports_ui {
namespace {

// The mark pictures of the report screens' lists load by name, 16 by 16, and differ.
TEST(ReportMarkPictures, ActivoAndNoActivoLoadByName) {
  std::vector<COLORREF> centres;
  for (const char* name : {"Activo", "NoActivo"}) {
    SCOPED_TRACE(name);
    // With both sizes 0 and no flags, LoadImage keeps the picture's own size. The 16 by 16 checks
    // therefore measure the resource and not a scaled copy.
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    // GetPixel reads from a DC, so the bitmap is selected into a memory DC to sample its centre.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    centres.push_back(GetPixel(dc, 8, 8));
    // The bitmap has to leave the DC before it is deleted, as GDI does not delete one that is
    // still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  ASSERT_EQ(centres.size(), 2u);
  // Compares one pixel of each picture, the one at 8,8. If reading failed for both, each would
  // hold CLR_INVALID and the check would fail too.
  EXPECT_NE(centres[0], centres[1]);
}

}  // namespace
}  // namespace reports_ui
