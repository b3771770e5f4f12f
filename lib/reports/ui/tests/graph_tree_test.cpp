// The graph tree on screen: graph categories by description with the graphs their functions
// allow, a graph without a function doing nothing, a run graph closing the tree with the origin
// flag held while it draws and cleared afterwards, and an empty folder saying so.
#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "report_tree_test_support.h"
#include "reports/informe.h"
#include "reports/report_options.h"
#include "reports_ui/graph_tree.h"
#include "reports_ui/report_entries.h"
#include "xbase/registry.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

// The fixture fills the dictionary with categories and graphs, and answers by name the three
// functions the tree calls: the drawing itself and the two access questions. Each test queues its
// dialog steps first, then opens the tree, and afterwards compares what the steps and the drawing
// hook recorded.
class GraphTreeTest : public testing::ReportTreeTest {
 protected:
  GraphTreeTest() {
    AddRow("GrafCat", {{"CODIGO", xb::Value("VENTAS")}, {"DESCRIPC", xb::Value("Ventas")}});
    AddRow("GrafCat", {{"CODIGO", xb::Value("ALMACEN")}, {"DESCRIPC", xb::Value("Almacén")}});
    AddRow("GrafCat",
           {{"CODIGO", xb::Value("COMPRAS")}, {"DESCRIPC", xb::Value("Compras")}});  // refused
    AddGraph("G1", "VENTAS", "Por mes", "PRUEBAGRAFICO('G1')");
    AddGraph("G2", "VENTAS", "Sin función", "");
    AddGraph("G3", "VENTAS", "Negado", "PRUEBAGRAFICO('G3')");  // refused
    AddGraph("G4", "ALMACEN", "Existencias", "PRUEBAGRAFICO('G4')");
  }

  // The function text is what a run evaluates; an empty one still gives a row in the tree, but one
  // that draws nothing.
  void AddGraph(const char* code, const char* category, const char* description,
                const char* function) const {
    AddRow("Graficos", {{"CODIGO", xb::Value(code)},
                        {"CATEGORIA", xb::Value(category)},
                        {"DESCRIPC", xb::Value(description)},
                        {"FUNCION", xb::Value(function)}});
  }

  // Both vectors stand before the hook that writes to them: members are destroyed in reverse
  // order, so the hook goes first.
  std::vector<std::string> drawn_;
  std::vector<xb::Value> origin_while_drawing_;
  // The flag is read inside the call because it is already cleared once the tree has closed.
  base::ScopedHook draw_{"PRUEBAGRAFICO", [this](std::span<const xb::Value> a) {
                           drawn_.emplace_back(a.empty() ? "" : a[0].TextOr());
                           origin_while_drawing_.push_back(reports::TI_LGRAFICOFROMDICT());
                           return xb::Value(true);
                         }};
  base::ScopedHook categories_{"TENGOACCESOACATEGORIAGRAFICO", [](std::span<const xb::Value> a) {
                                 return xb::Value(a.empty() || a[0].TextOr() != "COMPRAS");
                               }};
  // G3 has a function like G1, so only this refusal can keep it out of the tree.
  base::ScopedHook graphs_{"TENGOACCESOAGRAFICO", [](std::span<const xb::Value> a) {
                             return xb::Value(a.empty() || a[0].TextOr() != "G3");
                           }};
};

TEST_F(GraphTreeTest, AGraphWithAFunctionDrawsAndClosesTheTree) {
  std::vector<std::string> texts;
  // The first flag starts false so that a step that never ran fails the test; the second starts
  // true because the loop below ANDs each control into it.
  bool open_after_empty = false, others_hidden = true;
  std::string run_caption;
  Script script;
  script.WaitForDialog("Gráficos")
      .Do("read",
          [&] {
            HWND dialog = script.Target();
            texts = TreeTexts(TreeOf(dialog));
            char caption[64] = {};
            GetDlgItemTextA(dialog, 410, caption, sizeof caption);
            run_caption = caption;
            // A control missing from the dialog counts as hidden too, since IsWindowVisible gives
            // zero for a null handle.
            for (int id : {412, 413, 414, 415, 416, 417, 418})
              others_hidden &= !IsWindowVisible(GetDlgItem(dialog, id));
          })
      .Do("a graph without a function",
          [&] {
            ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Sin función"));
            // The letter is the one bracketed in the run button's caption. SendMessageA returns
            // only after the key is handled, so the next line sees its effect.
            SendMessageA(TreeOf(script.Target()), WM_CHAR, 'j', 0);
            open_after_empty = IsWindow(script.Target()) != FALSE;
          })
      .Do("double click a graph", [&] {
        HWND tree = TreeOf(script.Target());
        ASSERT_TRUE(SelectText(tree, "Por mes"));
        RECT rect{};
        // TRUE asks for the rectangle of the text alone, in the tree's client coordinates, which
        // the mouse message also uses. Its centre therefore falls on the label: edges 40 and 100
        // give x = 70.
        TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &rect, TRUE);
        SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
      });
  // Started before the tree opens, because the checks after ArbolGraficos rely on the steps having
  // run during that call.
  script.Start();
  reports::TInforme informe(Folder());
  ArbolGraficos(informe);
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  // Almacén comes before Ventas although it was added second, and graphs are indented by two
  // spaces under their category. Compras and Negado are absent, refused by the hooks.
  EXPECT_EQ(texts, (std::vector<std::string>{"Almacén", "  Existencias", "Ventas", "  Por mes",
                                             "  Sin función"}));
  EXPECT_EQ(run_caption, "E(J)ecutar Gráfico");
  EXPECT_TRUE(others_hidden);
  EXPECT_TRUE(open_after_empty);
  // Only the double click drew; the key pressed on G2 added nothing.
  EXPECT_EQ(drawn_, std::vector<std::string>{"G1"});
  ASSERT_EQ(origin_while_drawing_.size(), 1u);
  EXPECT_TRUE(origin_while_drawing_[0].IsTrue());
  EXPECT_TRUE(reports::TI_LGRAFICOFROMDICT().IsNil());  // cleared on close
  EXPECT_FALSE(informe.lAbierto);
}

TEST_F(GraphTreeTest, EnterDrawsTheSelectedGraphAndAGraphByCodeDrawsWithoutTheTree) {
  Script script;
  script.WaitForDialog("Gráficos").Do("enter", [&] {
    ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Existencias"));
    SendMessageA(TreeOf(script.Target()), WM_CHAR, VK_RETURN, 0);
  });
  script.Start();
  reports::TInforme informe(Folder());
  ArbolGraficos(informe);
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_EQ(drawn_, std::vector<std::string>{"G4"});

  // The tree leaves the dictionary closed, so it is opened again before graphs are run by code.
  informe.Activate();
  // The code is found whatever its case: "g1" runs the row G1, and the hook records the 'G1'
  // written in that row's function.
  EXPECT_TRUE(DoGrafico(informe, "g1"));
  EXPECT_FALSE(DoGrafico(informe, "G2"));    // no function
  EXPECT_FALSE(DoGrafico(informe, "NADA"));  // no such graph
  EXPECT_EQ(drawn_, (std::vector<std::string>{"G4", "G1"}));
}

// Takes the base fixture directly, without the rows and hooks of GraphTreeTest, so there are no
// graph categories.
class EmptyGraphTreeTest : public testing::ReportTreeTest {};

TEST_F(EmptyGraphTreeTest, WithoutGraphCategoriesTheTreeSaysSo) {
  // Starts with a placeholder, so that an empty list at the end proves the tree was read.
  std::vector<std::string> texts = {"sin leer"};
  Script script;
  script.WaitForDialog("Gráficos")
      .Do("read", [&] { texts = TreeTexts(TreeOf(script.Target())); })
      .Do("leave", [&] { SendMessageA(TreeOf(script.Target()), WM_CHAR, 'S', 0); });
  script.Start();
  xb::FunctionRegistry registry;
  RegisterReportEntryFunctions(registry);
  // The registered entry is given the folder, not an open TInforme as in the tests above.
  const xb::Value args[] = {xb::Value(Folder())};
  EXPECT_TRUE(registry.Call("INFGRAFICOS", args).AsLogical());
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_TRUE(texts.empty());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No existen categorías de gráficos");
  EXPECT_EQ(mark_.marks, (std::vector<std::string>{"InfGraficos+", "InfGraficos-"}));
}

}  // namespace
}  // namespace reports_ui
