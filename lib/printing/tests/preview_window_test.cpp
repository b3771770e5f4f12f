// The print preview on a recorded document, driven by its commands and keys: the page counter,
// the beeps at either end, two-page mode and its refusals, the zoom factor's scroll ranges, zoom
// at a point, the page views' places, printing a range, closing and the modal wait.
#include <algorithm>
#include <chrono>

#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "preview_fixture.h"
#include "printing/preview.h"
#include "printing/preview_print_dialog.h"
#include "window/tcontrol.h"
#include "window/window_table.h"

namespace printing_tests {
namespace {

using printing::Preview;

// A control of the report dialog's browse class.
class BrowseStandIn final : public window::TControl {
 public:
  // The window behind this object is created as a plain EDIT control; this name is what makes it
  // count as a browse when the modal preview gives the focus back.
  std::string ClassName() const override { return "TWBROWSE"; }
};

// Holds the recorded printer while a preview shows its page files. Record makes the printer, Open
// previews it, and PlaceOf and Expected compare where the views are with where the layout puts
// them.
class PreviewWindowTest : public PreviewTest {
 protected:
  // The order matters: the preview is closed and its messages pumped while the printer object
  // still exists, and the printer is ended last. Closing a preview already ends its printer, so
  // End may run here on one that has no device any more.
  ~PreviewWindowTest() override {
    if (Preview::Open()) Preview::Open()->Close();
    kit::testing::Pump();
    if (printer_) printer_->End();
  }

  // A recording printer of `pages` pages, "Hoja n" on page n.
  printing::TPrinter& Record(int pages, bool landscape = false) {
    // Replaces the printer of an earlier call and destroys it, so a preview still showing that one
    // must be closed first.
    printer_ = std::make_unique<printing::TPrinter>(
        printing::PrinterOptions{.cDocument = "Listado de artículos", .lPreview = true});
    // The orientation is set before recording, so that the pages themselves are made in landscape.
    if (landscape) printer_->SetLandscape();
    RecordPages(*printer_, pages);
    return *printer_;
  }
  // QZ_RPREVIEW returns while the preview is still open, because lPrvModal is not set here. The
  // pump then lets the new window handle its messages before a test reads places and captions.
  Preview& Open(int pages, bool landscape = false) {
    printing::QZ_RPREVIEW(Record(pages, landscape));
    kit::testing::Pump(50);
    EXPECT_NE(Preview::Open(), nullptr);
    return *Preview::Open();
  }
  // Both ends start at -1, so values the call did not write cannot pass for (0, 0), the range the
  // tests expect while the page is not zoomed.
  static std::pair<int, int> ScrollRange(Preview& preview, int nBar) {
    int low = -1, high = -1;
    GetScrollRange(preview.Window().hWnd, nBar, &low, &high);
    return {low, high};
  }
  // The view's rectangle in the preview's client area.
  static printing::PreviewRect PlaceOf(Preview& preview, int nView) {
    // A RECT is laid out as two POINTs, which lets one MapWindowPoints call turn both corners from
    // screen to client coordinates. The result is then put in PreviewRect's own order: top, left,
    // bottom, right.
    RECT r{};
    GetWindowRect(preview.View(nView).hWnd, &r);
    MapWindowPoints(nullptr, preview.Window().hWnd, reinterpret_cast<POINT*>(&r), 2);
    return {r.top, r.left, r.bottom, r.right};
  }
  // Works from the window's present size and the preview's present zoom and two-page state, so it
  // has to be called again after every change of mode. The orientation is not read from the
  // preview: the caller passes it.
  static printing::PreviewLayout Expected(Preview& preview, bool landscape = false) {
    RECT client{}, whole{};
    GetClientRect(preview.Window().hWnd, &client);
    GetWindowRect(preview.Window().hWnd, &whole);
    return printing::LayPreviewPages(client.right, client.bottom, whole.right - whole.left,
                                     preview.lZoom(), preview.lTwoPages(), landscape);
  }

  // Must outlive the open preview, which takes its page files from aMeta.
  std::unique_ptr<printing::TPrinter> printer_;
};

// Every row of the table starts from the page the row before it left, so rows cannot be reordered
// or removed alone. The last two rows send real key messages to the view, which covers the way
// from the window to ViewKey as well.
TEST_F(PreviewWindowTest, PagesAreWalkedWithBeepsAtEitherEnd) {
  Preview& preview = Open(3);
  EXPECT_EQ(preview.Window().cCaption, "Listado de artículos");
  // IsZoomed is the Windows call for a maximized window; it has nothing to do with lZoom.
  EXPECT_TRUE(IsZoomed(preview.Window().hWnd));
  EXPECT_EQ(preview.PageLabel(), "Página: 1 / 3");
  EXPECT_EQ(preview.View(1).cCaption, printer_->aMeta[0]);
  const struct {
    const char* what;
    std::function<void()> step;
    int page;
    // A running total since the test began, not the beeps of this step: it stays at 1 from the
    // first refusal until "next on the last" makes it 2.
    size_t beeps;
  } steps[] = {
      {"previous on the first", [&] { preview.PrevPage(); }, 1, 1},
      {"next", [&] { preview.NextPage(); }, 2, 1},
      {"last", [&] { preview.BottomPage(); }, 3, 1},
      {"next on the last", [&] { preview.NextPage(); }, 3, 2},
      {"Home key", [&] { preview.ViewKey(VK_HOME); }, 1, 2},
      {"Page Down key", [&] { preview.ViewKey(VK_NEXT); }, 2, 2},
      {"End key", [&] { preview.ViewKey(VK_END); }, 3, 2},
      {"Page Up key", [&] { preview.ViewKey(VK_PRIOR); }, 2, 2},
      {"first", [&] { preview.TopPage(); }, 1, 2},
      {"End pressed on the page",
       [&] { SendMessageA(preview.View(1).hWnd, WM_KEYDOWN, VK_END, 0); }, 3, 2},
      {"Home pressed on the page",
       [&] { SendMessageA(preview.View(1).hWnd, WM_KEYDOWN, VK_HOME, 0); }, 1, 2},
  };
  // Pages count from 1 and aMeta from 0, so page 3 must show aMeta[2]. The caption of a view is
  // the path of the page file it shows.
  for (const auto& s : steps) {
    s.step();
    EXPECT_EQ(preview.nPage(), s.page) << s.what;
    EXPECT_EQ(sound_.beeps().size(), s.beeps) << s.what;
    EXPECT_EQ(preview.View(1).cCaption, printer_->aMeta[static_cast<size_t>(s.page - 1)]) << s.what;
    EXPECT_EQ(preview.PageLabel(), "Página: " + std::to_string(s.page) + " / 3") << s.what;
  }
}

TEST_F(PreviewWindowTest, TwoPagesSideBySideAndBackToOne) {
  Preview& preview = Open(3);
  EXPECT_EQ(PlaceOf(preview, 1), Expected(preview).page1);
  EXPECT_FALSE(IsWindowVisible(preview.View(2).hWnd));
  preview.TwoPages();
  kit::testing::Pump();
  ASSERT_TRUE(preview.lTwoPages());
  // Taken after the switch, since the layout has a second page only while lTwoPages is set.
  const printing::PreviewLayout two = Expected(preview);
  ASSERT_TRUE(two.page2);
  EXPECT_EQ(PlaceOf(preview, 1), two.page1);
  EXPECT_EQ(PlaceOf(preview, 2), *two.page2);
  EXPECT_TRUE(IsWindowVisible(preview.View(2).hWnd));
  EXPECT_EQ(preview.View(2).cCaption, printer_->aMeta[1]);
  // At the last page the right view is empty.
  preview.BottomPage();
  // The right view shows the page after the current one; with page 3 of 3 on the left there is no
  // page 4 to show.
  EXPECT_EQ(preview.View(2).cCaption, "");
  // Zooming leaves two-page mode first.
  preview.Zoom();
  EXPECT_FALSE(preview.lTwoPages());
  EXPECT_TRUE(preview.lZoom());
  EXPECT_FALSE(IsWindowVisible(preview.View(2).hWnd));
  // Expected is worked out afresh here, because both lZoom and lTwoPages have changed since the
  // last comparison.
  EXPECT_EQ(PlaceOf(preview, 1), Expected(preview).page1);
  EXPECT_TRUE(sound_.beeps().empty());
}

TEST_F(PreviewWindowTest, TwoPagesAreRefusedForOnePageAndForLandscape) {
  {
    // The block ends this reference's life together with its preview. A second preview is refused
    // while one is open, so the first is closed and pumped away before its printer is destroyed
    // and the next one recorded.
    Preview& preview = Open(1);
    preview.TwoPages();
    EXPECT_FALSE(preview.lTwoPages());
    EXPECT_EQ(sound_.beeps().size(), 1u);
    preview.Close();
    kit::testing::Pump();
    printer_.reset();
  }
  // Two pages this time, so that the landscape orientation alone can be the reason for the
  // refusal.
  Preview& preview = Open(2, true);
  preview.TwoPages();
  EXPECT_FALSE(preview.lTwoPages());
  // The beeps of the first preview are still counted: one refusal there and one here.
  EXPECT_EQ(sound_.beeps().size(), 2u);
  EXPECT_EQ(PlaceOf(preview, 1), Expected(preview, true).page1);
}

TEST_F(PreviewWindowTest, TheFactorZoomsInWithItsScrollRanges) {
  Preview& preview = Open(2);
  EXPECT_EQ(ScrollRange(preview, SB_VERT), std::make_pair(0, 0));
  preview.SetFactor(3);
  EXPECT_TRUE(preview.lZoom());
  EXPECT_TRUE(preview.View(1).lZoom);
  // The range runs from 1 to twenty times the factor: 3 gives 60 here, and 5 gives 100 below.
  EXPECT_EQ(ScrollRange(preview, SB_VERT), std::make_pair(1, 60));
  EXPECT_EQ(ScrollRange(preview, SB_HORZ), std::make_pair(1, 60));
  EXPECT_EQ(preview.View(1).nXZoom, 3);
  // The vertical divisor is twice the factor, so at factor 3 a sixth of the page's height is shown
  // at a time.
  EXPECT_EQ(preview.View(1).nYZoom, 6);
  EXPECT_EQ(preview.View(1).nExtHeight, preview.View(1).nHeightOrig / 6);
  EXPECT_FALSE(preview.View(1).oCursor) << "no magnifier while zoomed";
  preview.SetFactor(5);
  EXPECT_EQ(ScrollRange(preview, SB_VERT), std::make_pair(1, 100));
  // Arrows move the thumb by one, page keys by a tenth of the range; the origin follows it.
  const int unit = preview.View(1).nHeightOrig / 100;
  // The thumb starts at 1. Down makes it 2, two page keys add 10 each for 12 and 22, Page Up takes
  // it back to 12 and Up to 11. The rows build on each other.
  const struct {
    int key, thumb;
  } moves[] = {{VK_DOWN, 2}, {VK_NEXT, 12}, {VK_NEXT, 22}, {VK_PRIOR, 12}, {VK_UP, 11}};
  for (const auto& m : moves) {
    preview.ViewKey(m.key);
    EXPECT_EQ(GetScrollPos(preview.Window().hWnd, SB_VERT), m.thumb) << m.key;
    // Thumb 1 stands for origin 0, hence the minus one: thumb 12 lies 11 units down. The unit is
    // rounded down before it is multiplied, so the order of the arithmetic must match.
    EXPECT_EQ(preview.View(1).nYorig, unit * (m.thumb - 1)) << m.key;
  }
  preview.ViewKey(VK_RIGHT);
  EXPECT_EQ(GetScrollPos(preview.Window().hWnd, SB_HORZ), 2);
  EXPECT_EQ(preview.View(1).nXorig, preview.View(1).nWidthOrig / 100);
  // Keys scroll the zoomed page; End goes to the bottom-right, Home back.
  preview.ViewKey(VK_END);
  // The end of the page has its own origin at eight tenths of the width, not the 99 units that the
  // arrow keys' rule would give for thumb 100.
  EXPECT_EQ(preview.View(1).nXorig, static_cast<int>(preview.View(1).nWidthOrig * 0.8));
  preview.ViewKey(VK_HOME);
  EXPECT_EQ(preview.View(1).nXorig, 0);
  EXPECT_EQ(preview.nPage(), 1) << "keys scroll, they do not turn pages, while zoomed";
  preview.Zoom();
  EXPECT_FALSE(preview.View(1).lZoom);
  EXPECT_EQ(ScrollRange(preview, SB_VERT), std::make_pair(0, 0));
  ASSERT_TRUE(preview.View(1).oCursor) << "the magnifier is back";
}

TEST_F(PreviewWindowTest, ADoubleClickZoomsAtItsPoint) {
  Preview& preview = Open(2);
  RECT r{};
  GetClientRect(preview.View(1).hWnd, &r);
  // A point in the view's own client coordinates, right of and below the middle, so that both
  // thumbs have to move away from the start.
  const int x = r.right * 3 / 4, y = r.bottom * 4 / 5;
  preview.ZoomAt(1, x, y);
  ASSERT_TRUE(preview.lZoom());
  // The expected thumbs come from the library's own helper and the measured view, because the
  // maximized window's size differs from one screen to another and fixed numbers would not hold.
  const int h_thumb = printing::PreviewZoomThumb(x, r.right + 1, 1);
  const int v_thumb = printing::PreviewZoomThumb(y, r.bottom + 1, 1);
  EXPECT_EQ(GetScrollPos(preview.Window().hWnd, SB_HORZ), h_thumb);
  EXPECT_EQ(GetScrollPos(preview.Window().hWnd, SB_VERT), v_thumb);
  EXPECT_EQ(preview.View(1).nXorig, printing::PreviewScrollOrigin(preview.View(1).nWidthOrig, 20,
                                                                  h_thumb, 0, h_thumb, false));
  EXPECT_GT(preview.View(1).nYorig, 0);
  preview.ZoomAt(1, 5, 5);  // zoomed: just back out
  EXPECT_FALSE(preview.lZoom());
  // Zooming out also puts the origin back to the page's left edge, so the next zoom does not start
  // from the old point.
  EXPECT_EQ(preview.View(1).nXorig, 0);
  // On the right page it becomes the current page first.
  preview.TwoPages();
  preview.ZoomAt(2, 5, 5);
  EXPECT_EQ(preview.nPage(), 2);
  EXPECT_TRUE(preview.lZoom());
}

TEST_F(PreviewWindowTest, OldStyleMetafilesShowAndAVanishedPageIsToldOnce) {
  Preview& preview = Open(2);
  printing::TMetaFile& view = preview.View(1);
  // An old-style metafile file: shown through the old-style player.
  const std::string old_style = scratch_.path() + "\\antiguo.wmf";
  HDC recorder = CreateMetaFileA(old_style.c_str());
  ASSERT_NE(recorder, nullptr);
  Rectangle(recorder, 10, 10, 90, 90);
  // Closing finishes the file on disk and returns a handle to it; deleting that handle frees
  // memory only, so the file stays for the view to open.
  DeleteMetaFile(CloseMetaFile(recorder));
  view.SetFile(old_style);
  // The file is loaded when the view paints. UpdateWindow makes that paint happen at once, and the
  // handles checked below mean something only after it.
  UpdateWindow(view.hWnd);
  EXPECT_FALSE(view.lEMF);
  EXPECT_NE(view.hOldMeta, nullptr);
  EXPECT_EQ(view.hMeta, nullptr);
  // The next page file vanished before it was shown: one alert, and the preview goes on.
  const std::string vanished = printer_->aMeta[1];
  // The name is set while the file still exists and the file is deleted before the paint, so the
  // loss is met while painting and not in SetFile.
  view.SetFile(vanished);
  ASSERT_TRUE(DeleteFileA(vanished.c_str()));
  UpdateWindow(view.hWnd);
  // Forces a second paint of the same missing file, which must not raise a second alert.
  InvalidateRect(view.hWnd, nullptr, TRUE);
  UpdateWindow(view.hWnd);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Could not find the Metafile,\r\nplease check your TEMP environment variable");
  EXPECT_TRUE(view.lEMF);
  // SetFile changed the view without touching the page counter, so the preview is still on page 1
  // and this moves to page 2, the page whose file is gone. Turning to it empties the view and adds
  // no alert.
  preview.NextPage();
  EXPECT_EQ(view.cCaption, "") << "a missing file shows nothing";
  preview.TopPage();
  EXPECT_EQ(view.cCaption, printer_->aMeta[0]);
  UpdateWindow(view.hWnd);
  EXPECT_NE(view.hMeta, nullptr);
  EXPECT_EQ(boxes_.shown().size(), 1u);
}

TEST_F(PreviewWindowTest, ARangeOfPagesIsPrintedOnThePrinter) {
  printing::TPrinter& printer = Record(4);
  // Empties the last job first, so that what is read back can come only from the print below.
  Printers().ClearJob(support::kTestPrinterA4);
  printing::PrintPreviewPages(printer, 2, 3);
  const std::string job = Printers().LastJob(support::kTestPrinterA4);
  EXPECT_TRUE(JobHas(job, "%%Pages: 2")) << job.substr(0, 400);
  // The title is matched up to the letter before the accented one, so the test does not depend on
  // how the job encodes that letter.
  EXPECT_TRUE(JobHas(job, "%%Title: (Listado de art")) << job.substr(0, 600);
  EXPECT_TRUE(JobHas(job, "%%Page: 2 2"));
  // The job numbers its own pages: document pages 2 and 3 become 1 and 2, so there is no page 3 in
  // it.
  EXPECT_FALSE(JobHas(job, "%%Page: 3 3"));
  // Upright pages whose text a reader takes back.
  const std::string text = Printers().LastJobText(support::kTestPrinterA4);
  EXPECT_NE(text.find("Hoja 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Hoja 3"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hoja 1"), std::string::npos) << text;
  // Pages outside the document print nothing more.
  Printers().ClearJob(support::kTestPrinterA4);
  // Of pages 3 to 9 the four-page document has just 3 and 4, which makes two.
  printing::PrintPreviewPages(printer, 3, 9);
  EXPECT_TRUE(JobHas(Printers().LastJob(support::kTestPrinterA4), "%%Pages: 2"));
  // The arguments are first page, last page and page count. The three refusals are a start below
  // 1, a reversed range and an end past the last page.
  EXPECT_TRUE(printing::PreviewRangeAccepted(1, 4, 4));
  EXPECT_TRUE(printing::PreviewRangeAccepted(3, 3, 4));
  EXPECT_FALSE(printing::PreviewRangeAccepted(0, 2, 4));
  EXPECT_FALSE(printing::PreviewRangeAccepted(3, 2, 4));
  EXPECT_FALSE(printing::PreviewRangeAccepted(2, 5, 4));
}

TEST_F(PreviewWindowTest, ClosingEndsThePrinterAndASecondPreviewIsRefused) {
  Preview& preview = Open(2);
  // A copy, because the names are needed after closing has ended the printer.
  const std::vector<std::string> pages = printer_->aMeta;
  printing::TPrinter other({.cDocument = "Otro", .lPreview = true});
  // The second printer gets a page of its own, so the open preview is the one reason left for
  // refusing it.
  other.StartPage();
  other.EndPage();
  printing::QZ_RPREVIEW(other);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Ya hay una vista previa abierta: ciérrela antes de abrir otra.");
  EXPECT_EQ(Preview::Open(), &preview);
  preview.Close();
  kit::testing::Pump();
  EXPECT_EQ(Preview::Open(), nullptr);
  EXPECT_EQ(printer_->hDC, nullptr);
  for (const std::string& page : pages) {
    EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
  }
  // A refused preview does not end its printer, so the test does it.
  other.End();
}

TEST_F(PreviewWindowTest, AModalPreviewHidesTheCallersUntilItCloses) {
  auto report = std::make_shared<window::TWindow>();
  report->Init({.nTop = 40,
                .nLeft = 40,
                .nBottom = 240,
                .nRight = 440,
                .cTitle = "Informe",
                .oWnd = main_.get(),
                .lPixel = true});
  ShowWindow(report->hWnd, SW_SHOWNORMAL);
  // The report's browse (a stand-in of its class) gets the focus back.
  auto browse = std::make_shared<BrowseStandIn>();
  browse->nTop = 10, browse->nLeft = 10, browse->nBottom = 100, browse->nRight = 300;
  browse->CreateOnOwner(report.get(), "EDIT");
  ASSERT_TRUE(browse->hWnd);
  printing::TPrinter& printer = Record(2);
  // This makes QZ_RPREVIEW wait until the preview is closed instead of returning with it open.
  printer.lPrvModal = true;
  struct Seen {
    // The starting values are the opposite of what the test expects, so a timer that never ran
    // would fail the checks.
    bool main_visible = true, main_enabled = true, report_visible = true, report_enabled = true;
    bool preview_open = false;
  };
  // Static because a timer procedure is a plain function pointer: the lambda can convert to one
  // only if it captures nothing. Being static, they keep old values when the test is repeated,
  // hence the reset below.
  static Seen seen;
  static HWND main_window, report_window;
  seen = {};
  main_window = main_->hWnd;
  report_window = report->hWnd;
  // While the preview waits, a timer looks at the callers and closes it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    // Killed first, so it fires once even if closing the preview handles more messages.
    KillTimer(nullptr, id);
    seen = {IsWindowVisible(main_window) != FALSE, IsWindowEnabled(main_window) != FALSE,
            IsWindowVisible(report_window) != FALSE, IsWindowEnabled(report_window) != FALSE,
            Preview::Open() != nullptr};
    if (Preview::Open()) Preview::Open()->Close();
  });
  ASSERT_NE(timer, 0u);
  // Blocks here. The thread timer is dispatched by the preview's own message loop, so its look at
  // the windows happens during the wait, and its Close lets this call return.
  printing::QZ_RPREVIEW(printer, report.get());
  EXPECT_TRUE(seen.preview_open);
  EXPECT_FALSE(seen.main_visible);
  EXPECT_FALSE(seen.main_enabled);
  EXPECT_FALSE(seen.report_visible);
  EXPECT_FALSE(seen.report_enabled);
  EXPECT_EQ(Preview::Open(), nullptr) << "it returned once closed";
  EXPECT_TRUE(IsWindowVisible(main_->hWnd));
  EXPECT_TRUE(IsWindowEnabled(main_->hWnd));
  EXPECT_TRUE(IsWindowVisible(report->hWnd));
  EXPECT_TRUE(IsWindowEnabled(report->hWnd));
  EXPECT_FALSE(IsIconic(report->hWnd));
  EXPECT_EQ(GetFocus(), browse->hWnd);
  report->Destroy();
}

// A quit posted while a modal preview waits (the program is ending) ends the preview; the quit
// stays posted, once, for the loop that waits for it. (Were the quit posted again and again,
// the wait would starve the timers and paints and run until the watchdog ends the program.)
TEST_F(PreviewWindowTest, AQuitPostedWhileAModalPreviewWaitsEndsItAndStaysPostedOnce) {
  printing::TPrinter& printer = Record(1);
  printer.lPrvModal = true;
  kit::testing::Watchdog watchdog(std::chrono::seconds(10), std::chrono::seconds(2));
  ASSERT_NE(SetTimer(nullptr, 0, 300,
                     [](HWND, UINT, UINT_PTR id, DWORD) {
                       KillTimer(nullptr, id);
                       // Posted from inside the preview's wait, so that loop is the first to meet
                       // the quit. The code 7 is checked below to show that the same quit comes
                       // through.
                       PostQuitMessage(7);
                     }),
            0u);
  printing::QZ_RPREVIEW(printer);
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(Preview::Open(), nullptr);
  EXPECT_EQ(printer.hDC, nullptr) << "ended with the preview";
  MSG msg{};
  // Taking the quit out of the queue also keeps it from ending the message loops of later tests.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace printing_tests
