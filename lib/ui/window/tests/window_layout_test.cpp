// A window among its parts: Tab and focus through folder pages, its controls' own notices, Update,
// the order in which a resize fits the aligned controls and bars, and what Activate and the dark
// look hand to an MDI client, the desktop and the favourites bar.
#include <gtest/gtest.h>

#include "kit/seam.h"
#include "window/links.h"
#include "window/tcontrol.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace {

using namespace window;
using kit::Answer;

WindowArgs At(int top, int left, int bottom, int right, TWindow* owner = nullptr, DWORD style = 0) {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = top, a.nLeft = left, a.nBottom = bottom, a.nRight = right;
  a.oWnd = owner;
  a.nStyle = style;
  return a;
}

constexpr DWORD kTabStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;

class LayoutTest : public window::testing::WindowsTest {};

// A folder double: a child window holding one page.
class FakeFolder : public TWindow, public PageContainer {
 public:
  TWindow* CurrentPage() override { return page; }
  void UpdatePages() override { ++updates; }
  TWindow* page = nullptr;
  int updates = 0;
};

// A dialog with: edit before, the folder, edit after; the folder's page holds two edits.
struct FolderDialog {
  std::shared_ptr<TWindow> dialog, before, after, page, first, last;
  std::shared_ptr<FakeFolder> folder;
};

FolderDialog MakeFolderDialog() {
  FolderDialog d;
  d.dialog = TWindow::New(At(20, 20, 320, 420));
  ShowWindow(d.dialog->hWnd, SW_SHOW);
  SetForegroundWindow(d.dialog->hWnd);
  d.before = TWindow::New(At(5, 5, 25, 100, d.dialog.get(), kTabStop));
  d.folder = std::make_shared<FakeFolder>();
  d.folder->Init(At(30, 5, 200, 300, d.dialog.get(), kTabStop));
  d.after = TWindow::New(At(210, 5, 230, 100, d.dialog.get(), kTabStop));
  for (const auto& c : {d.before, std::shared_ptr<TWindow>(d.folder), d.after}) {
    d.dialog->AddControl(c);
  }
  d.page = TWindow::New(At(2, 2, 160, 290, d.folder.get(), WS_CHILD | WS_VISIBLE));
  d.folder->page = d.page.get();
  d.first = TWindow::New(At(5, 5, 25, 100, d.page.get(), kTabStop));
  d.last = TWindow::New(At(35, 5, 55, 100, d.page.get(), kTabStop));
  d.page->AddControl(d.first);
  d.page->AddControl(d.last);
  return d;
}

TEST_F(LayoutTest, TabLeavesAFolderPageForTheControlsAroundTheFolder) {
  const FolderDialog d = MakeFolderDialog();
  // Within the page Tab moves as usual.
  SetFocus(d.first->hWnd);
  SendMessageA(d.first->hWnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetFocus(), d.last->hWnd);
  // From the page's last control on to the control after the folder; the page remembers it.
  SendMessageA(d.last->hWnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetFocus(), d.after->hWnd);
  EXPECT_EQ(d.page->hCtlFocus, d.last->hWnd);
  // From the page's first control back to the control before the folder.
  d.page->GoPrevCtrl(d.first->hWnd);
  EXPECT_EQ(GetFocus(), d.before->hWnd);
  EXPECT_EQ(d.page->hCtlFocus, d.first->hWnd);
}

TEST_F(LayoutTest, SteppingBackOntoAFolderAndRegainingFocusGoIntoItsPage) {
  const FolderDialog d = MakeFolderDialog();
  // Shift+Tab from the control after the folder lands on the last control of its page.
  d.dialog->GoPrevCtrl(d.after->hWnd);
  EXPECT_EQ(GetFocus(), d.last->hWnd);
  // A window whose last focus was the folder gives it back to the page's focused control.
  d.page->hCtlFocus = d.first->hWnd;
  d.dialog->hCtlFocus = d.folder->hWnd;
  SendMessageA(d.dialog->hWnd, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(GetFocus(), d.first->hWnd);
  // A page without remembered focus gives its first active control.
  d.page->hCtlFocus = nullptr;
  SetFocus(d.after->hWnd);
  SendMessageA(d.dialog->hWnd, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(GetFocus(), d.first->hWnd);
}

// A radio button as the window layer sees one: a control of class TRADIO.
class FakeRadio : public TWindow {
 public:
  std::string ClassName() const override { return "TRADIO"; }
};

TEST_F(LayoutTest, ARunOfUncheckedRadioButtonsIsPassedOverToTheControlWhereItStops) {
  const auto w = TWindow::New(At(20, 20, 320, 420));
  auto child = [&](std::shared_ptr<TWindow> c, const char* cls, DWORD style, int row) {
    c->hWnd = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 5, row, 80, 20, w->hWnd,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    w->AddControl(c);
    return c;
  };
  const auto e0 = child(std::make_shared<TWindow>(), "EDIT", WS_TABSTOP, 5);
  const auto r1 = child(std::make_shared<FakeRadio>(), "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 30);
  const auto r2 = child(std::make_shared<FakeRadio>(), "BUTTON", BS_RADIOBUTTON, 55);
  const auto e3 = child(std::make_shared<TWindow>(), "EDIT", WS_TABSTOP, 80);
  e0->lActive = false;
  // Nothing checked: the run goes on to the control after it.
  EXPECT_EQ(w->FirstActiveCtrl(), e3);
  SendMessageA(r2->hWnd, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(w->FirstActiveCtrl(), r2);
  EXPECT_EQ(w->LastActiveCtrl(), e3);
  e3->lActive = false;
  EXPECT_EQ(w->LastActiveCtrl(), r2);
  // A checked button that is inactive does not stop the run: nothing qualifies, the first
  // control answers.
  r2->lActive = false;
  EXPECT_EQ(w->LastActiveCtrl(), e0);
  for (const auto& c : {e0, r1, r2, e3}) c->hWnd = nullptr;
}

// A control that hears its own notices.
class NotifiedControl : public TWindow, public NotifyReceiver {
 public:
  void SelChanged() override { heard.push_back("selchanged"); }
  void Changed() override { heard.push_back("changed"); }
  std::vector<std::string> heard;
};

TEST_F(LayoutTest, NoticesOfSelectionAndDateChangesReachTheSendingControl) {
  const auto w = TWindow::New(At(20, 20, 220, 320));
  const auto c = std::make_shared<NotifiedControl>();
  c->Init(At(5, 5, 40, 100, w.get(), WS_CHILD | WS_VISIBLE));
  const struct {
    int code;
    std::vector<std::string> heard;
  } cases[] = {{103, {"selchanged"}}, {-402, {"selchanged"}}, {-759, {"changed"}}, {-551, {}}};
  for (const auto& k : cases) {
    c->heard.clear();
    NMHDR hdr{c->hWnd, 7, static_cast<UINT>(k.code)};
    SendMessageA(w->hWnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(c->heard, k.heard) << k.code;
  }
  // A bNotify closure takes every notice first and answers it.
  c->heard.clear();
  w->bNotify = [](int, NMHDR*) { return 5; };
  NMHDR hdr{c->hWnd, 7, static_cast<UINT>(-402)};
  EXPECT_EQ(SendMessageA(w->hWnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr)), 5);
  EXPECT_TRUE(c->heard.empty());
}

// A control that counts its refreshes.
class CountingControl : public TControl {
 public:
  void Refresh(bool) override { ++refreshed; }
  int refreshed = 0;
};

TEST_F(LayoutTest, UpdateRefreshesTheControlsThatAskAndTheFoldersPages) {
  const auto w = TWindow::New(At(20, 20, 220, 320));
  const auto asks = std::make_shared<CountingControl>();
  const auto quiet = std::make_shared<CountingControl>();
  const auto folder = std::make_shared<FakeFolder>();
  asks->lUpdate = true;
  for (const auto& c : std::vector<std::shared_ptr<TWindow>>{asks, quiet, folder}) {
    w->AddControl(c);
  }
  w->Update();
  EXPECT_EQ(asks->refreshed, 1);
  EXPECT_EQ(quiet->refreshed, 0);
  EXPECT_EQ(folder->updates, 1);
}

// Every part records into one log, so that the order shows.
struct Log {
  std::vector<std::string> lines;
};

class AlignedPart : public TWindow {
 public:
  explicit AlignedPart(Log& log) : log_(log) {}
  void AdjTop() override { log_.lines.push_back("top"); }
  void AdjBottom() override { log_.lines.push_back("bottom"); }
  void AdjLeft() override { log_.lines.push_back("left"); }
  void AdjRight() override { log_.lines.push_back("right"); }
  void AdjClient() override { log_.lines.push_back("client"); }

 private:
  Log& log_;
};

struct LoggedMessageBar : MessageBar {
  explicit LoggedMessageBar(Log& log) : log(log) {}
  void SetMsg(const std::string&) override {}
  void Adjust() override { log.lines.push_back("message bar"); }
  Log& log;
};

struct LoggedBar : ButtonBar {
  LoggedBar(Log& log, std::string name) : log(log), name(std::move(name)) {}
  TWindow* Window() override { return nullptr; }
  void Adjust() override { log.lines.push_back(name + " adjust"); }
  void Show() override { log.lines.push_back(name + " show"); }
  void Hide() override { log.lines.push_back(name + " hide"); }
  void GetCoors() override { log.lines.push_back(name + " coors"); }
  void Refresh() override { log.lines.push_back(name + " refresh"); }
  void TakeButtonsFrom(ButtonBar& other) override {
    log.lines.push_back(name + " takes " + static_cast<LoggedBar&>(other).name);
  }
  Log& log;
  std::string name;
};

TEST_F(LayoutTest, AResizeFitsEdgesBarsSidesAndClientInThatOrder) {
  Log log;
  const auto w = TWindow::New(At(20, 20, 320, 420));
  std::vector<std::shared_ptr<AlignedPart>> parts;
  for (int i = 0; i < 5; ++i) parts.push_back(std::make_shared<AlignedPart>(log));
  w->oClient = parts[0];
  w->oRight = parts[1];
  w->oLeft = parts[2];
  w->oBottom = parts[3];
  w->oTop = parts[4];
  w->oMsgBar = std::make_shared<LoggedMessageBar>(log);
  w->oBar = std::make_shared<LoggedBar>(log, "bar");
  w->OnResize = [&](TWindow&) { log.lines.push_back("OnResize"); };
  w->bResized = [&](int, int width, int) {
    log.lines.push_back("bResized " + std::to_string(width));
  };
  SendMessageA(w->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(150, 90));
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"top", "bottom", "message bar", "bar adjust", "left", "right",
                                      "client", "OnResize", "bResized 150"}));
  // A slot whose control is gone is passed over.
  parts.erase(parts.begin());
  log.lines.clear();
  SendMessageA(w->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(150, 90));
  EXPECT_EQ(log.lines.size(), 8u);
}

// An MDI frame's desktop: the client window, the dashboard, and the remembered choice.
struct FrameDesktop : DesktopLink, DarkLookStore {
  TWindow* client = nullptr;
  std::vector<std::string> ran;
  TWindow* MdiClient(TWindow&) override { return client; }
  void ShowDashBoard(TWindow& frame) override { ran.push_back("dashboard " + frame.cCaption); }
  void SetSidePanelsVisible(bool v) override { ran.push_back(v ? "panels" : "no panels"); }
  bool Remember(bool) override { return true; }
};

TEST_F(LayoutTest, ActivateHandsAFramesClosuresToItsClientAndSyncsTheFavourites) {
  Log log;
  FrameDesktop desktop;
  kit::ScopedOverride<DesktopLink> link(desktop);
  const auto owner = TWindow::New(At(10, 10, 400, 500));
  WindowArgs frameArgs = At(20, 20, 320, 420);
  frameArgs.oWnd = owner.get();  // an owned window runs no loop of its own
  frameArgs.lVScroll = true;
  frameArgs.cTitle = "Marco";
  const auto frame = TWindow::New(frameArgs);
  WindowArgs clientArgs = At(0, 0, 200, 300, frame.get(), WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  clientArgs.lVScroll = true;
  const auto client = TWindow::New(clientArgs);
  desktop.client = client.get();
  frame->oBar = std::make_shared<LoggedBar>(log, "favourites");
  frame->oBarSec = std::make_shared<LoggedBar>(log, "bar");
  frame->oFavorBar = frame->oBar;
  int logged = 0;
  TWindow::bLog = [&](TWindow&) { ++logged; };

  ActivateArgs a;
  a.bPainted = [](HDC, PAINTSTRUCT*, TWindow*) { return 1; };
  a.bRClicked = [](int, int, WPARAM, TWindow*) {};
  a.bMoved = [](int, int) { return 2; };
  a.bKeyDown = [](int, LPARAM) { return 3; };
  frame->Activate(a);
  TWindow::bLog = nullptr;

  EXPECT_EQ(logged, 1);
  EXPECT_TRUE(client->bPainted);
  EXPECT_TRUE(client->bRClicked);
  EXPECT_FALSE(frame->bPainted);
  EXPECT_TRUE(frame->bMoved);
  EXPECT_TRUE(frame->bKeyDown);
  EXPECT_EQ(desktop.ran, (std::vector<std::string>{"dashboard Marco"}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"favourites adjust", "favourites takes bar",
                                                 "favourites coors", "favourites refresh"}));
  // Without lDashBoard the desktop program is not asked for.
  desktop.ran.clear();
  frame->lDashBoard = false;
  frame->Activate();
  EXPECT_TRUE(desktop.ran.empty());
}

TEST_F(LayoutTest, TheDarkLookPutsTheMainWindowsFavouritesBarInPlaceOfTheButtonBar) {
  Log log;
  FrameDesktop desktop;
  kit::ScopedOverride<DesktopLink> link(desktop);
  kit::ScopedOverride<DarkLookStore> store(desktop);
  const auto main = TWindow::New(At(20, 20, 320, 420));
  SETWNDAPP(main->hWnd);
  const auto favourites = std::make_shared<LoggedBar>(log, "favourites");
  const auto bar = std::make_shared<LoggedBar>(log, "bar");
  main->oFavorBar = favourites;
  main->oBar = bar;
  main->SetBlackLook(false, true);
  log.lines.clear();

  main->SetBlackLook(true);
  EXPECT_EQ(main->oBar, favourites);
  EXPECT_EQ(main->oBarSec, bar);
  // The swap, then the main window fits its (new) bar again.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"bar hide", "favourites takes bar", "favourites coors",
                                      "favourites show", "favourites adjust"}));
  log.lines.clear();
  main->SetBlackLook(false);
  EXPECT_EQ(main->oBar, bar);
  EXPECT_EQ(main->oBarSec, nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"favourites hide", "bar show", "bar adjust"}));
}

}  // namespace
