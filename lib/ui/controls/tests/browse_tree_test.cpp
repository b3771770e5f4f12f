// The data grid's tree mode: the visible nodes as rows, stepping through them with the current
// node in Cargo, and opening and closing nodes by double click and by key.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/browse_bitmaps.h"
#include "controls/tlink_list.h"
#include "controls/twbrowse.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"

namespace {

using controls::TTreeItem;
using controls::TWBrowse;

class BrowseTreeTest : public browse_test::BrowseTest {
 protected:
  // Ventas (Facturas, Albaranes), Compras (Pedidos), Listados.
  std::shared_ptr<controls::TLinkList> AccessTree() {
    auto tree = controls::TREEBEGIN("ABIERTA", "CERRADA");
    controls::_TREEITEM("Ventas");
    controls::TREEBEGIN("ABIERTA", "CERRADA");
    controls::_TREEITEM("Facturas", "HOJA");
    controls::_TREEITEM("Albaranes", "HOJA");
    controls::TREEEND();
    controls::_TREEITEM("Compras");
    controls::TREEBEGIN("ABIERTA", "CERRADA");
    controls::_TREEITEM("Pedidos", "HOJA");
    controls::TREEEND();
    controls::_TREEITEM("Listados", "HOJA");
    controls::TREEEND();
    return tree;
  }
  std::shared_ptr<TWBrowse> TreeBrowse(std::shared_ptr<controls::TLinkList> tree) {
    controls::BrowseArgs a;
    a.nWidth = 300, a.nHeight = 200, a.lPixel = true, a.oWnd = host_.get();
    a.aHeaders = {"", "", "Opción"};
    a.aColSizes = {1, 20, 200};
    auto brw = TWBrowse::New(a);
    brw->SetTree(std::move(tree));
    browse_test::ShowBrowse(*brw);
    return brw;
  }
  static double Slot(const xb::Value& descriptor) {
    return descriptor.IsArray() ? descriptor.AsArray()->front().AsNumber() : -1;
  }
  static std::string Current(const TWBrowse& brw) {
    const auto* const* node = std::any_cast<TTreeItem*>(&brw.Cargo);
    return node && *node ? (*node)->cPrompt : std::string("(none)");
  }

  window::testing::HostWindow host_{browse_test::kHostArgs};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(BrowseTreeTest, StepsThroughTheVisibleNodesAndOpensAndClosesThem) {
  auto brw = TreeBrowse(AccessTree());
  ASSERT_NE(brw->hWnd, nullptr);
  EXPECT_TRUE(brw->lTree);
  EXPECT_FALSE(brw->lMChange) << "no column resizing";
  EXPECT_EQ(brw->nHLine, 0);
  EXPECT_EQ(brw->bLogicLen(), 3);
  EXPECT_EQ(Current(*brw), "Ventas");
  const controls::Cells cells = brw->bLine();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(Slot(cells[1]), Slot(controls::XLOADBITMAP(nullptr, xb::Value("CERRADA"))))
      << "a closed node";
  EXPECT_EQ(cells[2], xb::Value("Ventas"));
  // The tree was drawn when the grid took it, closed sub-trees too.
  std::string lines;
  brw->oTreeList->Eval([&](TTreeItem& node) { lines += node.cPrompt + "[" + node.cDraw + "] "; });
  EXPECT_EQ(lines, "Facturas[IT] Albaranes[IL] Ventas[T] Pedidos[IL] Compras[T] Listados[L] ");

  brw->GoDown();
  EXPECT_EQ(Current(*brw), "Compras");
  brw->GoBottom();
  EXPECT_EQ(Current(*brw), "Listados");
  brw->GoTop();
  EXPECT_EQ(Current(*brw), "Ventas");

  // A double click opens the current node: its children become rows.
  SendMessageA(brw->hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 30));
  kit::testing::Pump();
  EXPECT_EQ(brw->bLogicLen(), 5);
  EXPECT_EQ(Slot(brw->bLine()[1]), Slot(controls::XLOADBITMAP(nullptr, xb::Value("ABIERTA"))));
  brw->GoDown();
  EXPECT_EQ(Current(*brw), "Facturas");
  EXPECT_EQ(brw->bColSizes()[0], 16) << "one level in";
  brw->GoDown();
  brw->GoDown();
  EXPECT_EQ(Current(*brw), "Compras");

  // A character key opens it; Enter on a leaf changes nothing; the bottom is the last visible
  // node.
  SendMessageA(brw->hWnd, WM_CHAR, 'a', 0);
  EXPECT_EQ(brw->bLogicLen(), 6);
  brw->GoBottom();
  EXPECT_EQ(Current(*brw), "Listados");
  SendMessageA(brw->hWnd, WM_CHAR, VK_RETURN, 0);
  EXPECT_EQ(brw->bLogicLen(), 6);
  brw->GoUp();
  EXPECT_EQ(Current(*brw), "Pedidos");
  brw->GoTop();
  SendMessageA(brw->hWnd, WM_CHAR, VK_RETURN, 0);
  EXPECT_EQ(brw->bLogicLen(), 4) << "Enter closes Ventas";
}

}  // namespace
