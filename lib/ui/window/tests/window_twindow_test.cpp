// TWindow on real windows: the window table, message routing and answers, the close path, the
// panel's close order, colours, fonts, focus, the looks and tooltips.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <chrono>
#include <cstring>

#include "kit/message_loop.h"
#include "kit/messages.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/lay_out_again.h"
#include "window/links.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace {

using namespace window;
using kit::Answer;

using kit::testing::Pump;

// Arguments in the order top, left, bottom, right, as TWindow takes them. lPixel makes them count
// as pixels; without it they would be text rows and columns. Bottom and right are inclusive, so
// the default window is 300 - 40 + 1 = 261 wide and 200 - 40 + 1 = 161 high.
WindowArgs Pixels(int top = 40, int left = 40, int bottom = 200, int right = 300) {
  WindowArgs a;
  a.nTop = top;
  a.nLeft = left;
  a.nBottom = bottom;
  a.nRight = right;
  a.lPixel = true;
  a.cTitle = "Ventana de prueba";
  return a;
}

// A window that records the event methods the dispatcher calls.
class RecordingWindow : public TWindow {
 public:
  // One recorded call. What a, b and c hold depends on the method: row, column and key flags for
  // the mouse, but width, height and size type for ReSize, whose own parameters start with the
  // type.
  struct Call {
    std::string method;
    int a = 0, b = 0;
    intptr_t c = 0;
  };
  // Grows in order of arrival and is not cleared by the class. Creating or showing the window may
  // already have added entries, so tests look from the end through Last or compare sizes instead
  // of using fixed indexes.
  std::vector<Call> calls;
  int destroyed = 0;

  // Like the other event overrides here, this records first and then returns the base class's
  // answer, so the behaviour under test stays that of TWindow. An override that answered by itself
  // would hide the closures and default processing that the tests check.
  Answer LButtonDown(int nRow, int nCol, WPARAM f) override {
    calls.push_back({"LButtonDown", nRow, nCol, static_cast<intptr_t>(f)});
    return TWindow::LButtonDown(nRow, nCol, f);
  }
  Answer MouseMove(int nRow, int nCol, WPARAM f) override {
    calls.push_back({"MouseMove", nRow, nCol, static_cast<intptr_t>(f)});
    return TWindow::MouseMove(nRow, nCol, f);
  }
  Answer ReSize(int t, int w, int h) override {
    calls.push_back({"ReSize", w, h, t});
    return TWindow::ReSize(t, w, h);
  }
  Answer KeyChar(int k, LPARAM f) override {
    calls.push_back({"KeyChar", k, 0, f});
    return TWindow::KeyChar(k, f);
  }
  Answer MenuSelect(int id, int flags, HMENU h) override {
    calls.push_back({"MenuSelect", id, flags, reinterpret_cast<intptr_t>(h)});
    return TWindow::MenuSelect(id, flags, h);
  }
  Answer SysCommand(WPARAM t, int lo, int hi) override {
    calls.push_back({"SysCommand", lo, hi, static_cast<intptr_t>(t)});
    return TWindow::SysCommand(t, lo, hi);
  }
  // The message number and wParam are narrowed to int, which is enough for the small values sent
  // here; lParam keeps its full width in c.
  Answer KitMessage(UINT m, WPARAM w, LPARAM l) override {
    calls.push_back({"KitMessage", static_cast<int>(m), static_cast<int>(w), l});
    return TWindow::KitMessage(m, w, l);
  }
  // Counted so that a test can tell a window that was closed once from one that was refused (0) or
  // torn down twice.
  void Destroy() override {
    ++destroyed;
    TWindow::Destroy();
  }
  // Searches backwards for the newest call of that name and gives null when there is none. The
  // pointer leads into calls, so it is good only until the next recorded message makes the vector
  // grow; read it before sending another one.
  const Call* Last(const std::string& method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->method == method) return &*it;
    }
    return nullptr;
  }
};

// TWindow::New would make a plain TWindow, so the recording subclass is built first and opened by
// Init in a second step. Between the two steps the object exists without a window.
std::shared_ptr<RecordingWindow> NewRecording(const WindowArgs& a = Pixels()) {
  auto w = std::make_shared<RecordingWindow>();
  w->Init(a);
  return w;
}

class TWindowTest : public window::testing::WindowsTest {
 protected:
  // Slots count from 1, the numbering TableAt takes: the entry at index 0 is slot 1. The result 0
  // means that the window is not in the table.
  static int SlotOf(const std::shared_ptr<TWindow>& w) {
    const auto& table = GETALLWIN();
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i] == w) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

TEST_F(TWindowTest, EachHandleFindsItsOwnObjectAndOnlyLinkedHandlesFindOne) {
  std::vector<std::shared_ptr<TWindow>> windows;
  for (int i = 0; i < 6; ++i) windows.push_back(TWindow::New(Pixels()));
  for (const auto& w : windows) EXPECT_EQ(OWNDFROMHWND(w->hWnd), w);
  // A window of a system class that was not created through TWindow, so nothing links its handle
  // to an object and the lookup has to answer null instead of some neighbour's object.
  const HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(OWNDFROMHWND(plain), nullptr);
  EXPECT_EQ(OWNDFROMHWND(nullptr), nullptr);
  DestroyWindow(plain);
}

TEST(TextRows, RowsAndColumnsBecomePixels) {
  // A row is 16 pixels high and a column 8 wide: row 2 gives 32, column 2 gives 16, row 20 gives
  // 320 and column 70 gives 560. The default arguments below lead to the same rectangle, so they
  // stand for 2, 2, 20, 70 in text units.
  EXPECT_EQ(TextToPixels(2, 2, 20, 70), (kit::TRect{32, 16, 320, 560}));
  const WindowArgs defaults;
  EXPECT_EQ(TextToPixels(defaults.nTop, defaults.nLeft, defaults.nBottom, defaults.nRight),
            (kit::TRect{32, 16, 320, 560}));
}

TEST_F(TWindowTest, FreedSlotsAreReusedFirstAndTheTableNeverShrinks) {
  // Fill the free slots earlier tests left, so that the three below sit side by side.
  std::vector<std::shared_ptr<TWindow>> fillers;
  // A new window takes a null entry before the table grows, so each pass fills one hole and the
  // loop ends when none is left. The vector keeps the fillers reachable while the three windows
  // are made.
  while (std::find(GETALLWIN().begin(), GETALLWIN().end(), nullptr) != GETALLWIN().end()) {
    fillers.push_back(TWindow::New(Pixels()));
  }
  const auto first = TWindow::New(Pixels());
  const auto second = TWindow::New(Pixels());
  const auto third = TWindow::New(Pixels());
  const size_t count = NWINDOWS();
  const int secondSlot = SlotOf(second);
  ASSERT_GT(secondSlot, 0);
  EXPECT_EQ(SlotOf(third), secondSlot + 1);
  EXPECT_EQ(OWNDFROMHWND(second->hWnd), second);

  // The handle is copied because destroying the window clears second->hWnd. The object itself
  // lives on through the shared pointer held here, which is why its cleared member can still be
  // read after the table has let go of it.
  const HWND oldHandle = second->hWnd;
  DestroyWindow(oldHandle);
  EXPECT_EQ(second->hWnd, nullptr);
  EXPECT_EQ(TableAt(secondSlot), nullptr);
  EXPECT_EQ(OWNDFROMHWND(oldHandle), nullptr);
  EXPECT_EQ(NWINDOWS(), count);

  // The only hole is the one second left, so the new window must land there and the count must
  // stay the same. A table that appended instead would show count + 1.
  const auto fourth = TWindow::New(Pixels());
  EXPECT_EQ(SlotOf(fourth), secondSlot);
  EXPECT_EQ(NWINDOWS(), count);
  // A message for a freed slot passes to the default processing.
  EXPECT_EQ(_WNDEVENT(nullptr, WM_USER, 0, 0, 0), Answer::Pass());
}

TEST_F(TWindowTest, NewBuildsTheStyleFromTheFlagsAndCreatesAtThePixelRectangle) {
  WindowArgs a = Pixels(50, 60, 149, 259);
  // Only the maximize box is switched off and the vertical scroll bar switched on; the caption,
  // system menu, minimize box and sizing frame checked below come from the defaults of the
  // arguments.
  a.lMax = false;
  a.lVScroll = true;
  const auto w = TWindow::New(a);
  ASSERT_TRUE(w->hWnd);
  const LONG_PTR style = GetWindowLongPtrA(w->hWnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CLIPCHILDREN);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_VSCROLL);
  // The height follows the same inclusive rule as the width: 149 - 50 + 1 = 100 puts the bottom at
  // 150, and 259 - 60 + 1 = 200 puts the right edge at 260.
  const kit::TRect r = kit::WindowRect(w->hWnd);
  EXPECT_EQ(r, (kit::TRect{50, 60, 150, 260}));  // right - left + 1 wide
  EXPECT_EQ(w->ClassName(), "TWINDOW");
  // Creating a window also makes it the default window, which code that opens further windows has
  // to reckon with.
  EXPECT_EQ(GETWNDDEFAULT(), w.get());
  EXPECT_EQ(w->GetText(), "Ventana de prueba");
}

// Laying a window out again resizes it to the client size it has now, whatever size it heard
// last; no window, or one not open, is let be.
TEST_F(TWindowTest, LayingOutAgainResizesToThePresentClientSize) {
  const auto w = NewRecording(Pixels(40, 40, 200, 300));
  // Sending WM_SIZE by hand only tells the window a size; its real client area does not change.
  // That leaves 7 x 9 as the size heard last, so a LayOutAgain that replayed a remembered size
  // would be caught.
  SendMessageA(w->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(7, 9));
  const kit::TRect client = w->GetCliRect();
  ASSERT_NE(client.nWidth(), 7) << "a size the window did not hear last";
  LayOutAgain(w.get());
  const auto* resized = w->Last("ReSize");
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->a, client.nWidth());
  EXPECT_EQ(resized->b, client.nHeight());
  EXPECT_EQ(resized->c, SIZE_RESTORED);
  // Taken after the real layout, so that the two calls below, one with null and one with an object
  // that has no window yet, can be shown to add nothing to either recorder.
  const size_t calls = w->calls.size();
  LayOutAgain(nullptr);
  const auto unopened = std::make_shared<RecordingWindow>();
  LayOutAgain(unopened.get());
  EXPECT_TRUE(unopened->calls.empty());
  EXPECT_EQ(w->calls.size(), calls);
}

TEST_F(TWindowTest, MessagesReachTheEventMethodsWithSignedCoordinates) {
  const auto w = NewRecording();
  // The low word carries x and the high word y, so -5 travels as 0xFFFB and would read as 65531
  // without sign extension. Negative coordinates do occur, for instance while the mouse is
  // captured outside the client area. The event method takes the row first, so y arrives in a.
  SendMessageA(w->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -7));
  const auto* down = w->Last("LButtonDown");
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->a, -7);  // row
  EXPECT_EQ(down->b, -5);  // column
  EXPECT_EQ(down->c, MK_LBUTTON);

  SendMessageA(w->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
  ASSERT_NE(w->Last("ReSize"), nullptr);
  EXPECT_EQ(w->Last("ReSize")->a, 120);
  EXPECT_EQ(w->Last("ReSize")->b, 80);

  // Windows sends flags of 0xFFFF with a null menu when a menu closes. The flags are the high word
  // of wParam and are read as signed, so the method sees -1.
  SendMessageA(w->hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  ASSERT_NE(w->Last("MenuSelect"), nullptr);
  EXPECT_EQ(w->Last("MenuSelect")->b, -1);

  SendMessageA(w->hWnd, kit::KM_CHANGE, 3, 4);
  ASSERT_NE(w->Last("KitMessage"), nullptr);
  EXPECT_EQ(w->Last("KitMessage")->a, static_cast<int>(kit::KM_CHANGE));
}

TEST_F(TWindowTest, ANumberAnswerReachesWindowsAndPassLetsTheDefaultRun) {
  const auto w = NewRecording();
  // The closure's return type chooses the answer: an int becomes the message result given to
  // Windows, while the closure without a return value below counts as Pass and lets the default
  // processing decide.
  w->bLClicked = [](int, int, WPARAM) { return 77; };
  EXPECT_EQ(SendMessageA(w->hWnd, WM_LBUTTONDOWN, 0, 0), 77);
  w->bLClicked = [](int, int, WPARAM) {};  // Pass: DefWindowProc answers 0
  EXPECT_EQ(SendMessageA(w->hWnd, WM_LBUTTONDOWN, 0, 0), 0);
  // A logical answer passes too: WM_GETTEXT still gets the default text copy.
  w->bKeyChar = [](int, LPARAM) { return true; };
  char text[64]{};
  // WM_GETTEXT answers the number of characters copied without the terminating zero, here 17.
  EXPECT_EQ(SendMessageA(w->hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)),
            static_cast<LRESULT>(std::string("Ventana de prueba").size()));
  int seenKey = 0;
  w->bKeyChar = [&](int nKey, LPARAM) {
    seenKey = nKey;
    return 5;
  };
  EXPECT_EQ(SendMessageA(w->hWnd, WM_CHAR, 'a', 0), 5);
  EXPECT_EQ(seenKey, 'a');
}

TEST_F(TWindowTest, MouseMoveRunsOnMouseMoveThenAnswersTheClosureOrZero) {
  const auto w = NewRecording();
  std::vector<std::string> order;
  w->OnMouseMove = [&](TWindow&, int r, int c, WPARAM) {
    order.push_back("OnMouseMove " + std::to_string(r) + "," + std::to_string(c));
  };
  // MAKELPARAM(3, 4) is x = 3 and y = 4, which the handler sees as row 4 and column 3. No bMMoved
  // is set yet, so this message adds one entry to order and answers 0; the second one adds two
  // entries, OnMouseMove first, and answers with the closure's 9.
  EXPECT_EQ(SendMessageA(w->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)), 0);
  w->bMMoved = [&](int, int, WPARAM) {
    order.push_back("bMMoved");
    return 9;
  };
  EXPECT_EQ(SendMessageA(w->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)), 9);
  EXPECT_EQ(order, (std::vector<std::string>{"OnMouseMove 4,3", "OnMouseMove 4,3", "bMMoved"}));
}

TEST_F(TWindowTest, TheMouseOverAWindowShowsItsMessageOrPutsTheBarsOwnTextBack) {
  // Keeps the texts in the order they were set, including empty ones, so that clearing the bar can
  // be told from leaving it alone.
  struct Bar : MessageBar {
    std::vector<std::string> shown;
    void SetMsg(const std::string& cText) override { shown.push_back(cText); }
    void Adjust() override {}
  };
  const auto bar = std::make_shared<Bar>();
  const auto w = NewRecording();
  w->oMsgBar = bar;
  w->cMsg = "Guardar los cambios";
  SendMessageA(w->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  w->cMsg.clear();  // no message of its own: the previous one must not stay on the bar
  SendMessageA(w->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(bar->shown, (std::vector<std::string>{"Guardar los cambios", ""}));
}

TEST_F(TWindowTest, ARefusingValidKeepsTheWindowOnEveryCloseRoute) {
  const auto w = NewRecording();
  int asked = 0;
  // The three routes each ask once: End makes it 1, the close box 2 and the end of the session 3.
  // A refusal has to stop each of them before anything is posted or destroyed.
  w->bValid = [&](TWindow&) {
    ++asked;
    return false;
  };
  EXPECT_FALSE(w->End());
  EXPECT_EQ(SendMessageA(w->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  // Runs whatever the two attempts might have posted. A WM_CLOSE in the queue would ask a second
  // time or destroy the window here, so the checks after this line would fail.
  Pump();
  EXPECT_EQ(asked, 2);  // once per attempt
  EXPECT_TRUE(IsWindow(w->hWnd));
  // The answer 0 to WM_QUERYENDSESSION tells Windows that this window refuses the end of the
  // session.
  EXPECT_EQ(SendMessageA(w->hWnd, WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(w->destroyed, 0);
}

TEST_F(TWindowTest, TheCloseBoxAsksValidOnceAndClosesThroughOneWmClose) {
  const auto w = NewRecording();
  int asked = 0;
  w->bValid = [&](TWindow&) {
    ++asked;
    return true;
  };
  // Copied because hWnd is null once the window has gone, while the checks at the end still need
  // the old handle value.
  const HWND h = w->hWnd;
  EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_TRUE(IsWindow(h));  // End posted WM_CLOSE; it runs with the loop
  Pump();
  EXPECT_FALSE(IsWindow(h));
  // The question is put when the close is requested. The WM_CLOSE that follows must not put it
  // again, or a user would have to confirm twice.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w->destroyed, 1);
  EXPECT_EQ(w->hWnd, nullptr);
  EXPECT_EQ(OWNDFROMHWND(h), nullptr);
}

TEST_F(TWindowTest, EndPostsTheCloseAndDestroyLeavesTheTable) {
  const auto w = TWindow::New(Pixels());
  const HWND h = w->hWnd;
  EXPECT_TRUE(w->End());
  Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(w->hWnd, nullptr);
  // GETWNDDEFAULT hands out a raw pointer, so a closed window has to be taken out of it; otherwise
  // the pointer could outlive the object.
  EXPECT_NE(GETWNDDEFAULT(), w.get());
}

// PostMessage with a null window handle posts to the calling thread's own queue. End on a window
// already gone must therefore skip the post, or a stray WM_CLOSE that belongs to no window would
// stay in the queue.
TEST_F(TWindowTest, EndOfAWindowThatHasGonePostsNoCloseToTheThread) {
  const auto w = TWindow::New(Pixels());
  DestroyWindow(w->hWnd);
  ASSERT_EQ(w->hWnd, nullptr);
  EXPECT_TRUE(w->End());  // allowed: nothing refuses
  MSG msg;
  // A handle of -1 looks only at messages posted to the thread itself (a null window).
  EXPECT_FALSE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// A dropped-files package as the shell hands it over: one file name, dropped at (x, y).
HDROP NewDrop(const std::string& cFile, POINT at) {
  // The two extra bytes are the zero that ends the file name and the empty string that ends the
  // list. For a name of 21 characters the block has 20 + 21 + 2 = 43 bytes.
  const size_t size = sizeof(DROPFILES) + cFile.size() + 2;
  // GHND gives a movable block filled with zeros, so both terminators are already in place and
  // only the characters of the name are copied below.
  HGLOBAL h = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(h));
  // The list is found by its byte offset from the start of the structure, here directly behind it.
  // fWide says that the names are single-byte characters.
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fWide = FALSE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), cFile.c_str(), cFile.size());
  GlobalUnlock(h);
  // The receiver of WM_DROPFILES takes the block over and frees it, so the caller must not free a
  // package it has sent.
  return static_cast<HDROP>(h);
}

TEST_F(TWindowTest, EachDroppedPackageIsFinishedOnceTheNextArrivesAndTheLastWithTheWindow) {
  const auto w = TWindow::New(Pixels());
  std::vector<std::string> got;
  // This closure receives the column before the row, the other way round from the mouse events: a
  // drop at x = 12, y = 7 is recorded as "12,7".
  w->bDropFiles = [&](int nCol, int nRow, const std::vector<std::string>& files) {
    got.push_back(std::to_string(nCol) + "," + std::to_string(nRow) + " " + files.at(0));
  };
  const HDROP first = NewDrop("C:\\datos\\clientes.dbf", {12, 7});
  const HDROP second = NewDrop("C:\\datos\\articulos.dbf", {3, 4});
  SendMessageA(w->hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(first), 0);
  // GlobalSize serves as the probe for a freed block: it gives 0 for a handle that is no longer
  // valid. The first package must survive its own message, because hDrop still refers to it after
  // the closure has returned.
  EXPECT_NE(GlobalSize(first), 0u);  // still the window's to read
  SendMessageA(w->hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(second), 0);
  EXPECT_EQ(GlobalSize(first), 0u);  // finished: no package piles up per drop
  EXPECT_EQ(w->hDrop, second);
  EXPECT_EQ(got, (std::vector<std::string>{"12,7 C:\\datos\\clientes.dbf",
                                           "3,4 C:\\datos\\articulos.dbf"}));
  // No further drop will come to release the second package, so the end of the window has to do it
  // and clear hDrop.
  DestroyWindow(w->hWnd);
  EXPECT_EQ(GlobalSize(second), 0u);
  EXPECT_EQ(w->hDrop, nullptr);
}

// A panel link that answers the id it is given and records what runs.
struct RecordingPanel : PanelLink {
  // The id is returned whatever the message data holds, so a test picks the case by setting it and
  // can send an empty COPYDATASTRUCT.
  int id = 0;
  // While this is null, IsPanelWindow says no to any sender; setting it to a window's handle makes
  // that window the panel.
  HWND panel = nullptr;
  std::vector<std::string> ran;
  bool IsPanelWindow(HWND h) override { return h && h == panel; }
  int MessageId(LPARAM) override { return id; }
  void ReadMailSpool(LPARAM) override { ran.push_back("mail"); }
  void ReadExecSpool(int n, LPARAM) override { ran.push_back("exec " + std::to_string(n)); }
  void CloseApp() override { ran.push_back("close"); }
};

TEST_F(TWindowTest, PanelMessagesAreAnsweredZeroAndTheCloseOrderOnlyFromThePanel) {
  const auto w = TWindow::New(Pixels());
  const auto sender = TWindow::New(Pixels());
  RecordingPanel panel;
  kit::ScopedOverride<PanelLink> link(panel);
  COPYDATASTRUCT data{};
  const LPARAM l = reinterpret_cast<LPARAM>(&data);
  // WM_COPYDATA carries the sender's handle in wParam, and this is what the close order is judged
  // by.
  const WPARAM from = reinterpret_cast<WPARAM>(sender->hWnd);
  const struct {
    int id;
    std::vector<std::string> ran;
  } cases[] = {
      {1002, {}}, {1004, {}}, {1001, {"mail"}}, {1003, {"exec 1003"}}, {1006, {"exec 1006"}},
      {1012, {}}, {4242, {}}};
  // The panel handle is still null in this loop, so 1012 runs nothing although it is the close
  // order. Only 1001, 1003 and 1006 reach the link, the last two through the same call with their
  // number passed on. Unknown numbers are answered 0 as well.
  for (const auto& c : cases) {
    panel.ran.clear();
    panel.id = c.id;
    EXPECT_EQ(SendMessageA(w->hWnd, WM_COPYDATA, from, l), 0) << c.id;
    EXPECT_EQ(panel.ran, c.ran) << c.id;
  }
  panel.ran.clear();
  panel.id = 1012;
  panel.panel = sender->hWnd;
  EXPECT_EQ(SendMessageA(w->hWnd, WM_COPYDATA, from, l), 0);
  EXPECT_EQ(panel.ran, (std::vector<std::string>{"close"}));
}

TEST_F(TWindowTest, ColourPairsAndThePaneBrushPaintTheBackground) {
  WindowArgs a = Pixels(60, 60, 220, 320);
  a.cClrPair = "N/BG";
  const auto w = TWindow::New(a);
  EXPECT_EQ(w->nClrText, 0x000000u);
  // Colours are 0x00BBGGRR, so 0x808000 is half blue and half green without red: the BG behind the
  // slash. The N before it gives the black text.
  EXPECT_EQ(w->nClrPane, 0x808000u);
  ASSERT_TRUE(w->oBrush);
  EXPECT_EQ(w->oBrush->nRGBColor(), 0x808000u);
  ShowWindow(w->hWnd, SW_SHOW);
  // The capture reads what has really been painted, so the window is brought to the front and its
  // pending paint is run before the pixel in the middle is looked at.
  SetForegroundWindow(w->hWnd);
  UpdateWindow(w->hWnd);
  Pump();
  kit::testing::ShotOnFailure shot(w->hWnd, "pane");
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(w->hWnd);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels.At(pixels.width / 2, pixels.height / 2), 0x808000u);

  w->SetColor(0x0000FF, 0x00FF00);
  EXPECT_EQ(w->oBrush->nRGBColor(), 0x00FF00u);
  w->SetColor("NO/SUCH");  // not a pair: nothing changes
  EXPECT_EQ(w->nClrPane, 0x00FF00u);
}

TEST_F(TWindowTest, StaticChildrenGetTransparentColoursAndTheWindowBrush) {
  const auto w = TWindow::New(Pixels());
  w->SetColor(0x112233, 0x445566);
  HWND label = CreateWindowExA(0, "STATIC", "Etiqueta", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20,
                               w->hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  HDC dc = GetDC(label);
  // A static control asks its parent for colours with its DC in wParam and its own handle in
  // lParam. The parent sets up the DC and returns the brush for the background; that brush still
  // belongs to the window's oBrush, so the receiver must not delete it.
  const LRESULT brush = SendMessageA(w->hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(label));
  EXPECT_EQ(brush, reinterpret_cast<LRESULT>(w->oBrush->hBrush()));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(GetTextColor(dc), 0x112233u);
  EXPECT_EQ(GetBkColor(dc), 0x445566u);
  ReleaseDC(label, dc);
}

TEST_F(TWindowTest, FontsReadBackAndAChildTakesItsOwnersFont) {
  const auto w = TWindow::New(Pixels());
  ASSERT_TRUE(w->oFont);
  EXPECT_EQ(w->oFont->nHeight(), -12);
  EXPECT_GT(w->nChrWidth, 0);
  const auto font = kit::TFont::New({.cFaceName = "Arial", .nHeight = -16, .lBold = true});
  w->SetFont(font);
  EXPECT_EQ(w->oFont, font);
  EXPECT_EQ(w->GetFont()->cFaceName(), "Arial");
  // A negative font height is a character height, so -16 gives 16 here. SetFont has to refresh
  // this measure together with the font.
  EXPECT_EQ(w->nChrHeight, 16);

  WindowArgs childArgs = Pixels(5, 5, 30, 100);
  childArgs.oWnd = w.get();
  const auto child = TWindow::New(childArgs);
  EXPECT_TRUE(GetWindowLongPtrA(child->hWnd, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(child->oFont, font);  // one more user of the same font
  // The child shares the font object with its owner. If its end deleted the GDI font, the owner
  // would be left drawing with a dead handle, so the two checks below look at the pointer and at
  // the real font behind it.
  DestroyWindow(child->hWnd);
  EXPECT_NE(font->hFont(), nullptr);  // the owner still uses it
  EXPECT_EQ(kit::DescribeFont(font->hFont()).cFaceName, "Arial");
}

TEST_F(TWindowTest, TabMovesBetweenTabStopsAndGotFocusReturnsToTheLastControl) {
  const auto w = TWindow::New(Pixels());
  ShowWindow(w->hWnd, SW_SHOW);
  SetForegroundWindow(w->hWnd);
  std::vector<std::shared_ptr<TWindow>> edits;
  for (int i = 0; i < 3; ++i) {
    // Three fields one below the other: tops 10, 40 and 70, each ending 20 further down.
    // WS_TABSTOP lets Tab stop at them, and AddControl enters them in the window's order of
    // controls.
    WindowArgs e = Pixels(10 + 30 * i, 10, 30 + 30 * i, 120);
    e.oWnd = w.get();
    e.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    edits.push_back(TWindow::New(e));
    w->AddControl(edits.back());
  }
  EXPECT_EQ(w->FirstActiveCtrl(), edits[0]);
  EXPECT_EQ(w->LastActiveCtrl(), edits[2]);
  SetFocus(edits[0]->hWnd);
  // The answer 0 shows that the control used the key up itself. Both the real focus and the
  // window's remembered hCtlFocus have to move on, since the latter decides where the focus
  // returns.
  EXPECT_EQ(SendMessageA(edits[0]->hWnd, WM_KEYDOWN, VK_TAB, 0), 0);
  EXPECT_EQ(GetFocus(), edits[1]->hWnd);
  EXPECT_EQ(w->hCtlFocus, edits[1]->hWnd);

  edits[1]->Disable();
  EXPECT_EQ(w->FirstActiveCtrl(), edits[0]);
  // A control is skipped either because its window is disabled or because lActive is false. With
  // the second field disabled and the first one inactive, the third is the first that can be used.
  edits[0]->lActive = false;
  EXPECT_EQ(w->FirstActiveCtrl(), edits[2]);

  w->hCtlFocus = edits[2]->hWnd;
  SendMessageA(w->hWnd, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(w->lFocused);
  EXPECT_EQ(GetFocus(), edits[2]->hWnd);
}

TEST_F(TWindowTest, WhenClosuresEnableAndDisableControls) {
  const auto w = TWindow::New(Pixels());
  WindowArgs e = Pixels(10, 10, 30, 120);
  e.oWnd = w.get();
  const auto on = TWindow::New(e);
  const auto off = TWindow::New(e);
  on->bWhen = [](TWindow&) { return true; };
  off->bWhen = [](TWindow&) { return false; };
  w->AddControl(on);
  w->AddControl(off);
  // The closures do nothing by being assigned; this call evaluates them for the controls added to
  // the window. A false answer disables the Windows control and clears lActive together, which
  // keeps the Tab order in step with what the user sees.
  w->AEvalWhen();
  EXPECT_TRUE(IsWindowEnabled(on->hWnd));
  EXPECT_FALSE(IsWindowEnabled(off->hWnd));
  EXPECT_FALSE(off->lActive);
}

TEST_F(TWindowTest, ActivateRunsTheLoopOfTheFirstWindowUntilItCloses) {
  const auto w = NewRecording();
  bool initRan = false;
  ActivateArgs a;
  a.bInit = [&](TWindow& self) { initRan = self.lVisible && IsActivating(); };
  // Activate does not return before the window has closed, so a window that failed to end would
  // hang the whole test run. The watchdog limits that to 20 seconds.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  script.WaitFor("the window shows", [&] { return IsWindowVisible(w->hWnd) != FALSE; })
      .Do("end it", [&] { w->End(); });
  // The script has to be started before Activate, because the steps must run while that call sits
  // in its message loop.
  script.Start();
  // With no main window set, w becomes the main window and so runs the loop. A main window left
  // from elsewhere would let Activate return at once.
  SETWNDAPP(nullptr);
  w->Activate(a);
  EXPECT_TRUE(initRan);
  EXPECT_FALSE(IsActivating());
  EXPECT_FALSE(w->lVisible);
  EXPECT_EQ(w->hWnd, nullptr);
  EXPECT_EQ(GETWNDAPP(), nullptr);  // the main window went and posted the quit
  EXPECT_FALSE(watchdog.Fired());
}

// Records the desktop's part of the looks and the remembered choice.
struct RecordingDesktop : DesktopLink, DarkLookStore {
  // Both interfaces write to one list, so a test can check the order between switching the desktop
  // and remembering the choice.
  std::vector<std::string> ran;
  void ActivateDarkScheme(COLORREF c) override { ran.push_back("dark " + std::to_string(c)); }
  void ActivateProductScheme(COLORREF c) override { ran.push_back("product " + std::to_string(c)); }
  void SetSidePanelsVisible(bool v) override { ran.push_back(v ? "panels" : "no panels"); }
  void EndWindowPicker() override { ran.push_back("picker"); }
  void HideExtendedInfo() override { ran.push_back("hide info"); }
  bool Remember(bool on) override {
    ran.push_back(on ? "remember on" : "remember off");
    return true;
  }
};

TEST_F(TWindowTest, TheDarkLookSwitchesOnceUnlessForced) {
  RecordingDesktop desktop;
  kit::ScopedOverride<DesktopLink> link(desktop);
  kit::ScopedOverride<DarkLookStore> store(desktop);
  const auto w = TWindow::New(Pixels());
  // The look is global state that an earlier test may have changed. Forcing the plain look gives a
  // known start, and clearing the list afterwards drops what the forcing itself recorded.
  w->SetBlackLook(false, true);
  desktop.ran.clear();
  EXPECT_EQ(w->SetBlackLook(true), std::optional<bool>(true));
  EXPECT_TRUE(LBLACKLOOK());
  EXPECT_EQ(desktop.ran, (std::vector<std::string>{"dark 3487029", "no panels", "remember on"}));
  // An empty optional means that nothing was switched because the look was already on; it is
  // distinct from false, which reports a switch to the plain look. Force, the second argument,
  // runs the switch regardless.
  EXPECT_EQ(w->SetBlackLook(true), std::nullopt);
  EXPECT_EQ(w->SetBlackLook(true, true), std::optional<bool>(true));
  desktop.ran.clear();
  EXPECT_EQ(w->SetBlackLook(false), std::optional<bool>(false));
  EXPECT_EQ(desktop.ran,
            (std::vector<std::string>{"product 6915072", "picker", "panels", "remember off"}));
  EXPECT_FALSE(LBLACKLOOK());
}

TEST_F(TWindowTest, TheLookSwitchHidesTheBrowsesExtendedInformation) {
  HWND info = CreateWindowExA(0, "STATIC", "INFORMACIONEXTENDIDA", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                              20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(IsWindowVisible(info));
  SETWNDAPP(nullptr);  // no main window: only the hiding runs
  // DesktopLink is not overridden in this test, so the real link has to find the popup and hide
  // it.
  EXPECT_EQ(_SETLOOK(1), 0);
  EXPECT_FALSE(IsWindowVisible(info));
  DestroyWindow(info);
  EXPECT_EQ(_SETLOOK(1), 0);  // and nothing when it does not exist
}

TEST_F(TWindowTest, SetLookDuringActivationOnlyHidesTheExtendedInfo) {
  RecordingDesktop desktop;
  kit::ScopedOverride<DesktopLink> link(desktop);
  kit::ScopedOverride<DarkLookStore> store(desktop);
  const auto w = TWindow::New(Pixels());
  // _SETLOOK works on the main window, so w is registered as such before the look can be switched
  // through it. Its return value is 0 in both outcomes; LBLACKLOOK tells them apart.
  SETWNDAPP(w->hWnd);
  w->SetBlackLook(false, true);
  desktop.ran.clear();
  EXPECT_EQ(_SETLOOK(2), 0);
  EXPECT_TRUE(LBLACKLOOK());
  w->SetBlackLook(false);

  // From inside the start closure of an activation: no switch.
  WindowArgs childArgs = Pixels();
  childArgs.oWnd = w.get();  // an owned window runs no loop of its own
  const auto other = TWindow::New(childArgs);
  ActivateArgs a;
  a.bInit = [&](TWindow&) {
    // Cleared inside the closure, immediately before the call, so that the list holds only what
    // _SETLOOK caused and nothing from the steps of the activation before it.
    desktop.ran.clear();
    _SETLOOK(2);
  };
  other->Activate(a);
  EXPECT_FALSE(LBLACKLOOK());
  EXPECT_EQ(desktop.ran, (std::vector<std::string>{"hide info"}));
  SETWNDAPP(nullptr);
}

// Makes real hidden popups 100 x 30 and records what they show.
struct RecordingTooltip : TooltipLink {
  std::vector<TooltipContent> shown;
  std::vector<HWND> windows;
  int ended = 0;
  HWND Create(TWindow& owner, const TooltipContent& content) override {
    shown.push_back(content);
    windows.push_back(CreateWindowExA(0, "STATIC", "tip", WS_POPUP | WS_BORDER, 0, 0, 100, 30,
                                      owner.hWnd, nullptr, GetModuleHandleA(nullptr), nullptr));
    return windows.back();
  }
  // Destroys whatever Create has made so far. A popup that already went with its owner only makes
  // DestroyWindow fail, but the call is still counted.
  void End() override {
    ++ended;
    for (HWND h : windows) DestroyWindow(h);
    windows.clear();
  }
  // Valid only between Create and End, because windows is empty otherwise.
  kit::TRect Placed() const { return kit::WindowRect(windows.back()); }
};

TEST_F(TWindowTest, TooltipsSwapHeaderAndBodyWithoutExtendedText) {
  RecordingTooltip tips;
  kit::ScopedOverride<TooltipLink> link(tips);
  const auto w = TWindow::New(Pixels());
  w->cToolTip = [] { return std::string("Guardar"); };
  w->cMsg = "Guardar los cambios (Alt+G)";
  void* given = nullptr;
  // Starts as true so that a closure that never runs makes the check below fail instead of passing
  // by accident.
  bool visibleWhenGiven = true;
  w->bToolTip = [&](TWindow& self, void* tooltip) {
    EXPECT_EQ(&self, w.get());
    given = tooltip;
    visibleWhenGiven = IsWindowVisible(static_cast<HWND>(tooltip)) != FALSE;
  };
  w->ShowToolTip(10, 20);
  ASSERT_EQ(tips.shown.size(), 1u);
  // The tooltip is handed to bToolTip before it is placed and shown.
  EXPECT_EQ(given, tips.windows.back());
  EXPECT_FALSE(visibleWhenGiven);
  EXPECT_EQ(GETTOOLTIP(), tips.windows.back());
  // Without cToolTipEx the tooltip text moves from the header to the body, and the foot falls back
  // to cMsg. Once cToolTipEx is set, further down, the text becomes the header, the extended text
  // the body, and cFoot replaces cMsg.
  EXPECT_EQ(tips.shown[0].cHeader, "");
  EXPECT_EQ(tips.shown[0].cBody, "Guardar");
  EXPECT_EQ(tips.shown[0].cFoot, "Guardar los cambios (Alt+G)");
  // ShowToolTip takes row 10 and column 20, so the point is x = 20, y = 10 in client coordinates;
  // the popup is placed in screen coordinates.
  POINT expected{20, 10};
  ClientToScreen(w->hWnd, &expected);
  EXPECT_EQ(tips.Placed().nLeft, expected.x);
  EXPECT_EQ(tips.Placed().nTop, expected.y);
  EXPECT_TRUE(IsWindowVisible(tips.windows.back()));
  w->ShowToolTip();  // one at a time
  EXPECT_EQ(tips.shown.size(), 1u);
  w->DestroyToolTip();
  EXPECT_EQ(tips.ended, 1);
  EXPECT_EQ(GETTOOLTIP(), nullptr);

  w->cToolTipEx = "Graba el documento";
  w->cFoot = "Pie";
  w->ShowToolTip();
  ASSERT_EQ(tips.shown.size(), 2u);
  EXPECT_EQ(tips.shown[1].cHeader, "Guardar");
  EXPECT_EQ(tips.shown[1].cBody, "Graba el documento");
  EXPECT_EQ(tips.shown[1].cFoot, "Pie");
  w->DestroyToolTip();

  w->cToolTip = [] { return std::string(); };  // an empty text shows nothing
  w->ShowToolTip();
  EXPECT_EQ(tips.shown.size(), 2u);
}

TEST_F(TWindowTest, AWindowGoingTakesItsTooltipAndTheAtOnceModeWithIt) {
  RecordingTooltip tips;
  kit::ScopedOverride<TooltipLink> link(tips);
  const auto first = TWindow::New(Pixels());
  first->cToolTip = [] { return std::string("Más"); };
  first->CheckToolTip();
  first->ShowToolTip();  // shown: the next window's tooltip would show at once
  ASSERT_EQ(tips.shown.size(), 1u);
  DestroyWindow(first->hWnd);
  EXPECT_EQ(tips.ended, 1);
  EXPECT_EQ(GETTOOLTIP(), nullptr);

  // The next window waits for the delay again instead of showing its tooltip as it opens.
  const auto second = TWindow::New(Pixels());
  second->cToolTip = [] { return std::string("Menos"); };
  second->CheckToolTip();
  // No messages are pumped here, so a tooltip shown at this point could only have come straight
  // from CheckToolTip.
  EXPECT_EQ(tips.shown.size(), 1u);
  second->DestroyToolTip();
}

TEST_F(TWindowTest, ATooltipNearTheRightEdgeOfTheScreenIsShiftedLeft) {
  RecordingTooltip tips;
  kit::ScopedOverride<TooltipLink> link(tips);
  kit::testing::FixedScreenMetrics metrics({8, 16});
  metrics.Set(SM_CXSCREEN, 500);
  kit::ScopedOverride<kit::ScreenMetrics> screen(metrics);
  const auto w = TWindow::New(Pixels(40, 300, 200, 480));
  w->cToolTip = [] { return std::string("Cerca del borde"); };
  w->ShowToolTip(0, 150);  // 300 + frame + 150 + 100 wide would pass 500
  // The popup is 100 wide and keeps 20 from the screen's edge, so its left side is moved to 500 -
  // 100 - 20 = 380. The top is not part of this check.
  EXPECT_EQ(tips.Placed().nLeft, 500 - 100 - 20);
  w->DestroyToolTip();
  w->ShowToolTip(0, 0);
  POINT origin{0, 0};
  ClientToScreen(w->hWnd, &origin);
  EXPECT_EQ(tips.Placed().nLeft, origin.x);  // fits: left where asked
  w->DestroyToolTip();
}

TEST_F(TWindowTest, ThePlainTooltipSizesItselfToItsLines) {
  const auto w = TWindow::New(Pixels());
  // The line height comes from this font: 20 less 2 is 18, so two lines and the extra 3 pixels
  // make a tooltip 39 high.
  w->SetFont(kit::TFont::New({.cFaceName = "Arial", .nHeight = -20}));
  // The plain tooltip is itself a TWindow, and opening one makes it the default window. The old
  // default has to be put back, or later code would work on a tooltip that soon disappears.
  TWindow* const defaultWindow = GETWNDDEFAULT();
  w->ShowToolTip2(5, 6, "Primera línea   \r\nSegunda");
  HWND tip = nullptr;
  for (HWND h : kit::testing::ThreadWindows()) {
    // The tooltip's handle is not handed out, so it is found as the visible window of this thread
    // that w owns.
    if (GetWindow(h, GW_OWNER) == w->hWnd && IsWindowVisible(h)) tip = h;
  }
  ASSERT_NE(tip, nullptr);
  const kit::TRect r = kit::WindowRect(tip);
  EXPECT_EQ(r.nHeight(), 2 * 18 + 3);  // two lines of the window font's height - 2
  POINT at{6, 5};
  ClientToScreen(w->hWnd, &at);
  EXPECT_EQ(r.nLeft, at.x);
  EXPECT_EQ(r.nTop, at.y);
  EXPECT_EQ(OWNDFROMHWND(tip)->nClrPane, 0xE1FFFFu);
  EXPECT_EQ(GETWNDDEFAULT(), defaultWindow);
  w->DestroyToolTip();
  EXPECT_FALSE(IsWindow(tip));

  // A long text is cut into lines of 252 characters.
  w->ShowToolTip2(0, 0, std::string(300, 'x'));
  tip = nullptr;
  for (HWND h : kit::testing::ThreadWindows()) {
    if (GetWindow(h, GW_OWNER) == w->hWnd && IsWindowVisible(h)) tip = h;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(kit::WindowRect(tip).nHeight(), 2 * 18 + 3);
  w->DestroyToolTip();
}

// This covers the tooltip of ShowToolTip2, which does not pass through TooltipLink. A remembered
// handle of the vanished popup would make the second window believe that one is still showing.
TEST_F(TWindowTest, APlainTooltipThatWentWithItsOwnerDoesNotBlockTheNextOne) {
  const auto first = TWindow::New(Pixels());
  first->ShowToolTip2(5, 6, "Cliente");
  DestroyWindow(first->hWnd);  // its owned tooltip goes with it
  const auto second = TWindow::New(Pixels());
  second->ShowToolTip2(5, 6, "Proveedor");
  HWND tip = nullptr;
  for (HWND h : kit::testing::ThreadWindows()) {
    if (GetWindow(h, GW_OWNER) == second->hWnd && IsWindowVisible(h)) tip = h;
  }
  EXPECT_NE(tip, nullptr);
  second->DestroyToolTip();
  EXPECT_FALSE(tip && IsWindow(tip));
}

TEST_F(TWindowTest, ATooltipThatWentWithItsOwnerDoesNotBlockTheNextOne) {
  RecordingTooltip tips;
  kit::ScopedOverride<TooltipLink> link(tips);
  const auto first = TWindow::New(Pixels());
  first->cToolTip = [] { return std::string("Cliente"); };
  first->ShowToolTip();
  ASSERT_EQ(tips.shown.size(), 1u);
  DestroyWindow(first->hWnd);  // the tooltip window is owned: it goes too
  const auto second = TWindow::New(Pixels());
  second->cToolTip = [] { return std::string("Proveedor"); };
  second->ShowToolTip();
  ASSERT_EQ(tips.shown.size(), 2u);
  EXPECT_EQ(tips.shown[1].cBody, "Proveedor");
  EXPECT_TRUE(IsWindowVisible(tips.windows.back()));
  EXPECT_EQ(tips.ended, 1);  // the gone one was ended through the link
  second->DestroyToolTip();
}

TEST_F(TWindowTest, InTooltipModeTheNextWindowShowsAtOnce) {
  RecordingTooltip tips;
  kit::ScopedOverride<TooltipLink> link(tips);
  const auto w = TWindow::New(Pixels());
  WindowArgs c = Pixels(5, 5, 30, 100);
  c.oWnd = w.get();
  const auto a = TWindow::New(c);
  const auto b = TWindow::New(c);
  a->cToolTip = [] { return std::string("Uno"); };
  b->cToolTip = [] { return std::string("Dos"); };
  a->ShowToolTip();  // tooltip mode on
  ASSERT_EQ(tips.shown.size(), 1u);
  // a's tooltip is still up and belongs to another window, so it must be ended before b shows its
  // own; the rule of one at a time holds across windows too.
  b->CheckToolTip();  // from another window: ends the first and shows at once
  ASSERT_EQ(tips.shown.size(), 2u);
  EXPECT_EQ(tips.shown[1].cBody, "Dos");
  // Leaving to the non-client area ends tooltip mode: the next one waits for the timer.
  SendMessageA(w->hWnd, WM_NCMOUSEMOVE, HTCAPTION, 0);
  a->CheckToolTip();
  EXPECT_EQ(tips.shown.size(), 2u);
  a->DestroyToolTip();
}

}  // namespace
