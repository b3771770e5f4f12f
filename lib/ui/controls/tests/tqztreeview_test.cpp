// TQZTreeView: items inserted at two levels, the selection heard through the owner's notice,
// hit tests at the control's own item rectangles, branches deleted, the image list, and the
// raised splitter lines.
#include <gtest/gtest.h>

#include "controls/tqztreeview.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TQZTreeView;

// Drives a real tree view on a host window and compares the wrapper's items with what the native
// control reports. Tree makes the control and ItemRect asks it where a label stands, so hit tests
// use measured positions and not assumed font sizes. A branch must be expanded before its children
// are measured, because hidden items have no rectangle. Further tests cover image lists and the
// lines drawn along a window's edges.
class TreeViewTest : public window::testing::WindowsTest {
 protected:
  std::shared_ptr<TQZTreeView> Tree() {
    auto tree = TQZTreeView::New({.nRow = 10,
                                  .nCol = 10,
                                  .oWnd = host_.get(),
                                  .lPixel = true,
                                  .nWidth = 250,
                                  .nHeight = 200});
    kit::testing::Pump();
    return tree;
  }
  static kit::TRect ItemRect(const TQZTreeView& tree, HTREEITEM hItem) {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = hItem;
    // The message reads the item handle from the first bytes of the RECT that it then overwrites
    // with the answer. TRUE asks for the label's rectangle alone, not the whole row.
    SendMessageA(tree.hWnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return kit::TRect::FromRECT(r);
  }

  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(230, 230, 230)}};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(TreeViewTest, ItemsAreFoundAgainBySelectionAndByPoint) {
  auto tree = Tree();
  ASSERT_NE(tree->hWnd, nullptr);
  std::vector<std::string> heard;
  tree->bChanged = [&](TQZTreeView& t) { heard.push_back(t.GetSelText()); };
  auto listados = tree->Add("Listados", 0);
  auto clientes = listados->Add("Clientes", 1, 2, 3);
  auto articulos = listados->Add("Articulos", 1);
  auto graficos = tree->Add("Graficos", 0);
  EXPECT_EQ(clientes->nImage2, 2);
  EXPECT_EQ(articulos->nImageSelected, 1) << "the selected image defaults to the image";
  // aItems holds one level only: four items were added, two at the root and two under Listados.
  EXPECT_EQ(tree->aItems.size(), 2u);
  EXPECT_EQ(listados->aItems.size(), 2u);
  // With nothing selected yet, the item is null and the text empty.
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->GetSelText(), "");

  // Opens the branches so that Clientes and Articulos are visible and can be measured below.
  tree->Expand();
  tree->Select(*articulos);
  kit::testing::Pump();
  EXPECT_EQ(tree->GetSelected(), articulos);
  EXPECT_EQ(tree->GetSelText(), "Articulos");
  EXPECT_EQ(heard, std::vector<std::string>{"Articulos"}) << "heard through the owner's notice";
  // Looking up a native handle gives back the same item object that Add returned.
  EXPECT_EQ(tree->GetItem(clientes->hItem), clientes);
  EXPECT_EQ(tree->GetItem(nullptr), nullptr);

  for (const auto& item : {listados, clientes, articulos, graficos}) {
    SCOPED_TRACE(item->cPrompt);
    const kit::TRect r = ItemRect(*tree, item->hItem);
    ASSERT_GT(r.nWidth(), 0);
    // HitTest takes the row first and then the column. The middle of the label is used to stay
    // clear of its borders.
    EXPECT_EQ(tree->HitTest((r.nTop + r.nBottom) / 2, (r.nLeft + r.nRight) / 2), item);
  }
  const kit::TRect last = ItemRect(*tree, graficos->hItem);
  EXPECT_EQ(tree->HitTest(last.nBottom + 40, last.nLeft + 2), nullptr) << "below every item";
  EXPECT_EQ(tree->HitTest(last.nTop + 2, 240), nullptr) << "right of the label";

  // A long text is cut at 199 characters; the selected text reads at most 99.
  clientes->SetItemText(std::string(250, 'x'));
  // The item keeps all 250 characters in cPrompt; the limit of 99 applies when the text is read
  // back from the control.
  tree->Select(*clientes);
  EXPECT_EQ(clientes->cPrompt.size(), 250u);
  EXPECT_EQ(tree->GetSelText(), std::string(99, 'x'));

  // Removes the children but keeps Listados itself, so the control still counts two items, the
  // roots.
  listados->DeleteBranches();
  EXPECT_TRUE(listados->aItems.empty());
  // The test's own pointer keeps the clientes object alive, so its old handle can still be looked
  // up and must no longer be found.
  EXPECT_EQ(tree->GetItem(clientes->hItem), nullptr);
  EXPECT_EQ(SendMessageA(tree->hWnd, TVM_GETCOUNT, 0, 0), 2);
  tree->DeleteAll();
  EXPECT_TRUE(tree->aItems.empty());
  EXPECT_EQ(SendMessageA(tree->hWnd, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeViewTest, ImageListsHoldMaskedPictures) {
  auto tree = Tree();
  auto images = stock::TImageList::New(16, 16);
  ASSERT_NE(images->hImageList, nullptr);
  window::testing::DibCanvas picture(16, 16, RGB(255, 0, 255));
  HBITMAP bitmap = CreateCompatibleBitmap(picture.hDC, 16, 16);
  // Each add returns the index of the new picture, starting from 0. The bitmap's pixels are not
  // checked.
  EXPECT_EQ(images->AddMasked(bitmap, RGB(255, 0, 255)), 0);
  EXPECT_EQ(images->Add(bitmap), 1);
  EXPECT_EQ(images->Count(), 2);
  DeleteObject(bitmap);
  tree->SetImageList(images);
  // Asks the control itself, to show that it holds the wrapper's own list.
  EXPECT_EQ(
      reinterpret_cast<HIMAGELIST>(SendMessageA(tree->hWnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
      images->hImageList);
  // Null handles are answered with the failure values, false and -1.
  EXPECT_FALSE(stock::ILDESTROY(nullptr));
  EXPECT_EQ(stock::ILADD(nullptr, nullptr, nullptr), -1);
}

TEST(SplitterLines, RaisedLinesRunAlongTheEdges) {
  window::testing::HostWindow host(
      {.nTop = 40, .nLeft = 40, .nBottom = 140, .nRight = 240, .nClrBack = RGB(10, 20, 30)});
  // Read from the system, since these colours depend on the user's settings.
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  RECT client{};
  GetClientRect(host->hWnd, &client);
  controls::WNDVRAISED(host->hWnd);
  kit::testing::Pixels shown = kit::testing::CaptureClient(host->hWnd);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.At(0, client.bottom / 2), light);
  // client.right lies one past the last column, hence the - 1.
  EXPECT_EQ(shown.At(client.right - 1, client.bottom / 2), shadow);
  // Drawn over the vertical lines with no repaint between, so these probes sit mid-edge, away from
  // the corners where both meet.
  controls::WNDHRAISED(host->hWnd);
  shown = kit::testing::CaptureClient(host->hWnd);
  EXPECT_EQ(shown.At(client.right / 2, 0), light);
  EXPECT_EQ(shown.At(client.right / 2, client.bottom - 1), shadow);
  // The centre keeps the host's background: only the edges were drawn on.
  EXPECT_EQ(shown.At(client.right / 2, client.bottom / 2), RGB(10, 20, 30));
}

}  // namespace
