// The page view bound to a dialog's child: its page shown in the child, its zoom, and the
// dialog closed before and after the view lets go (nothing freed twice, nothing left behind).
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "preview_fixture.h"
#include "printing/metafile_view.h"
#include "window/tdialog.h"

namespace printing_tests {
namespace {

// The tests compare captured pixels with these two exactly, with no tolerance, so both are plain
// inks that cannot be confused with each other.
constexpr COLORREF kLeftInk = RGB(200, 0, 0), kRightInk = RGB(0, 0, 200);

class MetaFileViewTest : public PreviewTest {
 protected:
  // A page of two halves: red on the left, blue on the right.
  std::string TwoHalves() {
    const std::string file = scratch_.path() + "\\mitades.emf";
    // With no reference DC the metafile is measured against the screen, and with no frame
    // rectangle GDI takes the smallest one around what is drawn, so the two rectangles alone
    // decide the page's size.
    HDC dc = CreateEnhMetaFileA(nullptr, file.c_str(), nullptr, nullptr);
    EXPECT_NE(dc, nullptr);
    // A null pen keeps a black outline off the halves. It also makes Rectangle fill one unit less
    // to the right and below, hence the 101: the left half covers 0 to 99 and the right one 100 to
    // 199.
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (const auto& [left, colour] : {std::pair{0, kLeftInk}, std::pair{100, kRightInk}}) {
      HBRUSH brush = CreateSolidBrush(colour);
      const HGDIOBJ old = SelectObject(dc, brush);
      Rectangle(dc, left, 0, left + 101, 101);
      // The brush has to leave the DC before it is deleted, as GDI does not free an object that is
      // still selected.
      SelectObject(dc, old);
      DeleteObject(brush);
    }
    // Deleting the handle frees only the metafile in memory; the file on disk stays for the view
    // to load.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    return file;
  }
  std::shared_ptr<window::TDialog> Dialog() {
    return window::TDialog::New(
        {.cResName = std::string("METAFILEPRUEBA"), .hResources = GetModuleHandleA(nullptr)});
  }
};

TEST_F(MetaFileViewTest, ARedefinedViewShowsItsPageInTheDialogsChild) {
  const std::string page = TwoHalves();
  auto dialog = Dialog();
  // The view is bound to control 110 while the dialog has no window; it gets its own hWnd only
  // when Activate creates the controls.
  auto view = printing::TMetaFile::Redefine(110, page, dialog.get());
  EXPECT_EQ(view->hWnd, nullptr) << "the dialog is not made yet";
  EXPECT_EQ(view->cCaption, page);
  EXPECT_EQ(view->nExtWidth, 100);
  EXPECT_EQ(view->nExtHeight, 100);
  EXPECT_TRUE(view->lShadow);
  EXPECT_FALSE(view->lZoom);

  dialog->Activate({.lModal = false});
  ASSERT_NE(dialog->hWnd, nullptr);
  ASSERT_EQ(view->hWnd, GetDlgItem(dialog->hWnd, 110));
  // RDW_UPDATENOW paints before the call returns, and it is painting that fills hMeta.
  RedrawWindow(view->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  EXPECT_NE(view->hMeta, nullptr) << "the page was loaded to paint it";
  const kit::testing::Pixels shown = kit::testing::CaptureClient(view->hWnd);
  ASSERT_FALSE(shown.empty());
  // Samples at a quarter and three quarters of the width stay well clear of the seam between the
  // halves.
  const int y = shown.height / 2;
  EXPECT_EQ(shown.At(shown.width / 4, y), kLeftInk);
  EXPECT_EQ(shown.At(shown.width * 3 / 4, y), kRightInk);

  // Zoomed: a fifth of the width from the left: still the left half, stretched.
  view->ZoomIn();
  // The width halves from 100 to 50 while the height drops to a quarter, 25. The point at three
  // quarters, blue before, must now be red.
  EXPECT_EQ(view->nExtWidth, 50);
  EXPECT_EQ(view->nExtHeight, 25);
  RedrawWindow(view->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  const kit::testing::Pixels zoomed = kit::testing::CaptureClient(view->hWnd);
  ASSERT_FALSE(zoomed.empty());
  EXPECT_EQ(zoomed.At(zoomed.width * 3 / 4, zoomed.height / 2), kLeftInk);
  view->ZoomOut();
  EXPECT_EQ(view->nExtWidth, 100);

  // The handle is copied now because the view will be gone when it is checked.
  const HPEN pen = view->hShadowPen;
  dialog->End();
  kit::testing::Pump();
  EXPECT_EQ(dialog->hWnd, nullptr);
  // A weak pointer watches the view without keeping it alive, so after both resets it expires only
  // if no other owner is left.
  const std::weak_ptr<printing::TMetaFile> gone = view;
  view.reset();
  dialog.reset();
  EXPECT_TRUE(gone.expired()) << "nothing holds the view once its dialog went";
  // GetObjectType answers 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(pen), 0u) << "the shadow pen went with the view";
}

TEST_F(MetaFileViewTest, TheViewMayOutliveItsDialogOrGoFirst) {
  const std::string page = TwoHalves();
  for (bool viewFirst : {false, true}) {
    SCOPED_TRACE(viewFirst ? "the view goes first" : "the dialog goes first");
    auto dialog = Dialog();
    auto view = printing::TMetaFile::Redefine(110, page, dialog.get());
    dialog->Activate({.lModal = false});
    ASSERT_NE(view->hWnd, nullptr);
    // Painting first gets the page loaded, so the later checks for a null hMeta show a real
    // release.
    UpdateWindow(view->hWnd);
    kit::testing::Pump();
    // The view clears its own hWnd as it ends, so the child's handle is kept apart for IsWindow.
    const HWND child = view->hWnd;
    if (viewFirst) {
      view->End();
      kit::testing::Pump();
      EXPECT_FALSE(IsWindow(child));
      EXPECT_EQ(view->hWnd, nullptr);
      EXPECT_EQ(view->hMeta, nullptr);
      view.reset();
      dialog->End();
    } else {
      dialog->End();
      kit::testing::Pump();
      EXPECT_FALSE(IsWindow(child));
      EXPECT_EQ(view->hWnd, nullptr) << "the view knows its window went with the dialog";
      EXPECT_EQ(view->hMeta, nullptr) << "and let its page go";
      EXPECT_EQ(view->hShadowPen, nullptr);
      view->End();  // after its window went: nothing twice
      view.reset();
    }
    // When the view went first, the dialog has only just been ended, so its pending messages run
    // before its object is let go.
    kit::testing::Pump();
    dialog.reset();
  }
}

}  // namespace
}  // namespace printing_tests
