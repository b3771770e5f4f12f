// How a window hands messages on: commands to its controls' kit messages, scrolling to its bars
// and scroll-bar controls, keys to the global key closures, help and its owner, owner-draw to
// its menus and controls, drops, DDE, and the creation error.
#include <gtest/gtest.h>

#include <dde.h>

#include <algorithm>

#include "kit/kit_error.h"
#include "kit/messages.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/timers.h"
#include "kit/window_glue.h"
#include "window/drawing.h"
#include "window/links.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"

namespace {

using namespace window;
using kit::Answer;

using kit::testing::Pump;

// A control double: records the kit messages it receives, answers 31 to each.
class RecordingControl : public TWindow {
 public:
  // Message and wParam in order of arrival; the lParam is not kept.
  std::vector<std::pair<UINT, WPARAM>> kit;
  // Does not call the base, so TWindow's own handling of kit messages is cut off for this control.
  // A test that needs it has to name TWindow::KitMessage explicitly.
  Answer KitMessage(UINT m, WPARAM w, LPARAM) override {
    kit.push_back({m, w});
    return Answer::Number(31);
  }
  // The height 19 lets a test tell that the measure came from the control.
  Answer FillMeasure(MEASUREITEMSTRUCT* m) override {
    m->itemHeight = 19;
    return Answer::Logical(true);
  }
  // Records the key and still runs the base method, so keys go on climbing to the owner as they do
  // in a plain window.
  Answer KeyChar(int k, LPARAM f) override {
    chars.push_back(k);
    return TWindow::KeyChar(k, f);
  }
  std::vector<int> chars;
};

// Holds both windows for the length of a test. The child refers to its parent by a bare pointer,
// and since members are destroyed in reverse order its reference here goes first.
struct Family {
  std::shared_ptr<TWindow> parent;
  std::shared_ptr<RecordingControl> child;
};

// Builds a parent of 300 x 200 pixels with one recording control in it, registered under id 120.
// The control is made without New, so its id can be set before Init runs.
Family MakeFamily() {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = 30, a.nLeft = 30, a.nBottom = 230, a.nRight = 330;
  Family f{TWindow::New(a), std::make_shared<RecordingControl>()};
  WindowArgs c;
  c.lPixel = true;
  c.nTop = 5, c.nLeft = 5, c.nBottom = 30, c.nRight = 100;
  c.oWnd = f.parent.get();
  // Tests put this id into WM_COMMAND, WM_DRAWITEM and WM_MEASUREITEM to address the child.
  f.child->nId = 120;
  f.child->Init(c);
  f.parent->AddControl(f.child);
  return f;
}

class RoutingTest : public window::testing::WindowsTest {};

TEST_F(RoutingTest, ControlNotificationsBecomeTheKitsMessages) {
  const Family f = MakeFamily();
  const LPARAM child = reinterpret_cast<LPARAM>(f.child->hWnd);
  // Pairs a notification code, sent in the high word of wParam, with the kit message the control
  // should get for it.
  const struct {
    int code;
    UINT message;
  } cases[] = {{0, kit::KM_CLICK}, {1, kit::KM_CHANGE}, {8, kit::KM_CLOSEUP}};
  for (const auto& c : cases) {
    f.child->kit.clear();
    // The 31 is the control's own answer, so this also checks that it travels back through the
    // parent as the result of the message.
    EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_COMMAND, MAKEWPARAM(120, c.code), child), 31);
    ASSERT_EQ(f.child->kit.size(), 1u) << c.code;
    EXPECT_EQ(f.child->kit[0].first, c.message);
  }
  f.child->kit.clear();
  SendMessageA(f.parent->hWnd, WM_COMMAND, MAKEWPARAM(120, 5), child);  // another code
  EXPECT_TRUE(f.child->kit.empty());
}

TEST_F(RoutingTest, ScrollCodesGoToTheWindowsBarOrAsKitMessagesToTheControl) {
  // Each override leaves one word in calls, and the thumb methods add the position they were
  // given. Comparing the whole list therefore checks the order as well.
  struct Bar : WindowScrollBar {
    std::vector<std::string> calls;
    void GoUp() override { calls.push_back("up"); }
    void GoDown() override { calls.push_back("down"); }
    void PageUp() override { calls.push_back("pgup"); }
    void PageDown() override { calls.push_back("pgdn"); }
    void ThumbPos(int p) override { calls.push_back("pos " + std::to_string(p)); }
    void ThumbTrack(int p) override { calls.push_back("track " + std::to_string(p)); }
  };
  const Family f = MakeFamily();
  auto bar = std::make_shared<Bar>();
  f.parent->oVScroll = bar;
  for (int code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN}) {
    // A zero lParam means that the scroll bar is the window's own, so the message goes to
    // oVScroll.
    EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_VSCROLL, MAKEWPARAM(code, 0), 0), 0);
  }
  SendMessageA(f.parent->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
  SendMessageA(f.parent->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 41), 0);
  // The end of scrolling has no counterpart in the bar: the list below holds nothing for it.
  SendMessageA(f.parent->hWnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(bar->calls,
            (std::vector<std::string>{"up", "down", "pgup", "pgdn", "pos 40", "track 41"}));

  const LPARAM child = reinterpret_cast<LPARAM>(f.child->hWnd);
  // With a control's handle in lParam the message becomes a kit message to that control. Line and
  // thumb codes have their own kit messages, and the thumb position goes along as wParam.
  SendMessageA(f.parent->hWnd, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), child);
  SendMessageA(f.parent->hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), child);
  ASSERT_EQ(f.child->kit.size(), 2u);
  EXPECT_EQ(f.child->kit[0].first, kit::KM_LINEDOWN);
  EXPECT_EQ(f.child->kit[1].first, kit::KM_THUMBTRACK);
  EXPECT_EQ(f.child->kit[1].second, 12u);

  // The thumb position is the unsigned high word: a long range passes 32767 unharmed.
  bar->calls.clear();
  // Read as signed 16-bit numbers, 40000 would turn into -25536 and the 65535 below into -1.
  SendMessageA(f.parent->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40000), 0);
  SendMessageA(f.parent->hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 65535), child);
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"pos 40000"}));
  // The control's list was not cleared, so the two earlier messages are still there and the new
  // one is at index 2.
  ASSERT_EQ(f.child->kit.size(), 3u);
  EXPECT_EQ(f.child->kit[2].second, 65535u);
}

TEST_F(RoutingTest, GlobalKeysHelpAndTheOwnerTakeKeysInOrder) {
  const Family f = MakeFamily();
  struct Help : HelpLink {
    std::vector<int> topics;
    int index = 0;
    void HelpTopic(int id) override { topics.push_back(id); }
    void HelpIndex() override { ++index; }
  } help;
  kit::ScopedOverride<HelpLink> link(help);

  TWindow* seen = nullptr;
  SETKEY(VK_F5, [&](TWindow* w) { seen = w; });
  // A result of 0 means that the key was handled, and the closure is given the window that
  // received the key, not its owner.
  EXPECT_EQ(SendMessageA(f.child->hWnd, WM_KEYDOWN, VK_F5, 0), 0);
  EXPECT_EQ(seen, f.child.get());
  // The closure holds a reference to the local variable seen, so it has to leave the global table
  // before this test returns. Asking for the key without a closure then reads the entry back as
  // empty.
  SETKEY(VK_F5, nullptr);
  EXPECT_FALSE(SETKEY(VK_F5));

  f.parent->nHelpId = 4711;  // F1 in the child climbs to the owner's topic
  SendMessageA(f.child->hWnd, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(help.topics, (std::vector<int>{4711}));
  // With no topic left on the owner either, F1 opens the help index.
  f.parent->nHelpId = 0;
  SendMessageA(f.child->hWnd, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(help.index, 1);

  std::vector<std::string> order;
  // Both handlers run for one key, the event before the code block. The block's 3 becomes the
  // result of the message, and 88 is the code of 'X'.
  f.child->OnKeyDown = [&](TWindow&, int, LPARAM) { order.push_back("OnKeyDown"); };
  f.child->bKeyDown = [&](int k, LPARAM) {
    order.push_back("bKeyDown " + std::to_string(k));
    return 3;
  };
  EXPECT_EQ(SendMessageA(f.child->hWnd, WM_KEYDOWN, 'X', 0), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"OnKeyDown", "bKeyDown 88"}));
}

TEST_F(RoutingTest, EscapeClimbsToTheOwnerAndAGlobalCharNeedsTheExtendedBit) {
  const Family f = MakeFamily();
  auto grandChild = std::make_shared<RecordingControl>();
  WindowArgs g;
  g.lPixel = true;
  g.nTop = 1, g.nLeft = 1, g.nBottom = 10, g.nRight = 10;
  g.oWnd = f.child.get();
  grandChild->Init(g);
  // The grandchild records the key and passes it to TWindow::KeyChar, which hands Escape to the
  // owner. That is why it turns up in the child's list.
  SendMessageA(grandChild->hWnd, WM_CHAR, VK_ESCAPE, 0);
  EXPECT_EQ(f.child->chars, (std::vector<int>{VK_ESCAPE}));

  int ran = 0;
  SETKEY('q', [&](TWindow*) { ++ran; });
  // The same character without the extended bit is ordinary typing, so the global closure stays
  // out of it.
  SendMessageA(f.child->hWnd, WM_CHAR, 'q', 0);
  EXPECT_EQ(ran, 0);
  // 0x01000000 is bit 24 of lParam, the extended-key flag. With it set the closure runs and the
  // message answers 0.
  EXPECT_EQ(SendMessageA(f.child->hWnd, WM_CHAR, 'q', 0x01000000), 0);
  EXPECT_EQ(ran, 1);
  SETKEY('q', nullptr);
}

TEST_F(RoutingTest, OwnerDrawGoesToTheControlOrTheMenus) {
  const Family f = MakeFamily();
  DRAWITEMSTRUCT draw{};
  draw.CtlID = 120;
  draw.CtlType = ODT_BUTTON;
  // The control type decides: the same structure counts as a menu item further down, once CtlType
  // is ODT_MENU.
  EXPECT_FALSE(ISMENUITEM(&draw));
  EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_DRAWITEM, 120, reinterpret_cast<LPARAM>(&draw)), 31);
  ASSERT_EQ(f.child->kit.size(), 1u);
  EXPECT_EQ(f.child->kit[0].first, kit::KM_DRAWITEM);
  MEASUREITEMSTRUCT item{};
  SendMessageA(f.parent->hWnd, WM_MEASUREITEM, 120, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.itemHeight, 19u);  // the control's own measure

  struct Menu : WindowMenu {
    // Each double creates its own menu handle and destroys it in the destructor.
    HMENU h = CreateMenu();
    std::vector<std::string> calls;
    ~Menu() override { DestroyMenu(h); }
    HMENU hMenu() const override { return h; }
    bool Command(int id) override {
      calls.push_back("command " + std::to_string(id));
      return true;
    }
    bool Initiate(HMENU) override { return true; }
    Answer DrawItem(DRAWITEMSTRUCT*) override {
      calls.push_back("draw");
      return Answer::Number(1);
    }
    Answer MeasureItem(MEASUREITEMSTRUCT* m) override {
      m->itemWidth = 77;
      return Answer::Number(1);
    }
    Answer MenuChar(int, HMENU) override { return Answer::Number(MAKELONG(2, 2)); }
    std::string ItemMessage(int) override { return ""; }
  };
  auto menu = std::make_shared<Menu>();
  f.parent->oMenu = menu;
  draw.CtlType = ODT_MENU;
  EXPECT_TRUE(ISMENUITEM(&draw));
  EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), 1);
  MEASUREITEMSTRUCT measure{};
  // This structure is all zeros, CtlType included, and the window's menu still measures it. The
  // width 77 shows who filled it in.
  SendMessageA(f.parent->hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemWidth, 77u);
  // The menu's answer comes back unchanged as the result of the message.
  EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_MENUCHAR, 'a', reinterpret_cast<LPARAM>(menu->h)),
            MAKELONG(2, 2));
  SendMessageA(f.parent->hWnd, WM_COMMAND, MAKEWPARAM(501, 0), 0);  // from the menu
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"draw", "command 501"}));
  // After this the local pointer is the remaining owner, so the menu handle is destroyed at the
  // end of this scope and does not wait for the window.
  f.parent->oMenu.reset();
}

// A menu that knows only the item ids it is given, and records what reaches it.
struct KnownItemsMenu : WindowMenu {
  explicit KnownItemsMenu(std::string n, std::vector<UINT> ids) : name(std::move(n)), known(ids) {}
  std::string name;
  std::vector<UINT> known;
  // Has to be set before any message arrives, because the methods write through it without a
  // check.
  std::vector<std::string>* log = nullptr;
  HMENU h = CreatePopupMenu();
  ~KnownItemsMenu() override { DestroyMenu(h); }
  bool Knows(UINT id) const { return std::find(known.begin(), known.end(), id) != known.end(); }
  HMENU hMenu() const override { return h; }
  // Takes any id, known or not. A popup that stayed in place would therefore swallow the commands
  // meant for the window's menu, which is what the test below guards against.
  bool Command(int id) override {
    log->push_back(name + " command " + std::to_string(id));
    return true;
  }
  bool Initiate(HMENU) override { return true; }
  Answer DrawItem(DRAWITEMSTRUCT* d) override {
    // Passing is how a menu says that the item is not its own. The window takes this answer from a
    // popup as the sign to let it go.
    if (!Knows(d->itemID)) return Answer::Pass();
    log->push_back(name + " draw " + std::to_string(d->itemID));
    return Answer::Number(1);
  }
  Answer MeasureItem(MEASUREITEMSTRUCT* m) override {
    if (!Knows(m->itemID)) return Answer::Pass();
    log->push_back(name + " measure " + std::to_string(m->itemID));
    return Answer::Number(1);
  }
  Answer MenuChar(int, HMENU) override { return Answer::Pass(); }
  std::string ItemMessage(int) override { return ""; }
};

TEST_F(RoutingTest, APopupThatNoLongerKnowsTheItemsIsLetGoAndCommandsReachTheMenuAgain) {
  const Family f = MakeFamily();
  std::vector<std::string> log;
  auto menu = std::make_shared<KnownItemsMenu>("menu", std::vector<UINT>{501, 502});
  menu->log = &log;
  f.parent->oMenu = menu;
  // Makes a new popup for each round, since the previous one has been let go by then.
  const auto popup = [&] {
    auto p = std::make_shared<KnownItemsMenu>("popup", std::vector<UINT>{801});
    p->log = &log;
    return p;
  };
  // The draw or measure message of a menu item.
  const auto ask = [&](UINT nMsg, UINT nItemId) {
    // Fills both structures alike and sends the one that fits the message.
    DRAWITEMSTRUCT draw{};
    MEASUREITEMSTRUCT measure{};
    draw.CtlType = measure.CtlType = ODT_MENU;
    draw.itemID = measure.itemID = nItemId;
    void* const item = nMsg == WM_DRAWITEM ? static_cast<void*>(&draw) : &measure;
    return SendMessageA(f.parent->hWnd, nMsg, 0, reinterpret_cast<LPARAM>(item));
  };
  const auto command = [&](int nId) {
    SendMessageA(f.parent->hWnd, WM_COMMAND, MAKEWPARAM(nId, 0), 0);  // from a menu
  };
  // Runs the same sequence once for drawing and once for measuring, as either message may be the
  // first to show that the popup is out of date.
  for (const UINT nMsg : {UINT{WM_DRAWITEM}, UINT{WM_MEASUREITEM}}) {
    f.parent->oPopup = popup();
    ask(nMsg, 801);  // the popup's own item: it stays open
    EXPECT_NE(f.parent->oPopup, nullptr);
    command(801);
    ask(nMsg, 501);  // an item it does not know: it is let go, the window's menu answers
    EXPECT_EQ(f.parent->oPopup, nullptr);
    // With the popup gone, command 502 reaches the window's menu. In each round 801 went to the
    // popup and 502 to the menu, as the log below spells out.
    command(502);
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"popup draw 801", "popup command 801", "menu draw 501",
                                      "menu command 502", "popup measure 801", "popup command 801",
                                      "menu measure 501", "menu command 502"}));
  // The menu writes to the local log through a bare pointer, and the log is destroyed before the
  // window. Taking the menu out leaves the window nothing that could still write there.
  f.parent->oMenu.reset();
}

TEST_F(RoutingTest, ADropHandsTheInformationOverOnce) {
  const Family f = MakeFamily();
  std::string received;
  // The information comes as a std::any and may be empty. The text built here shows the row, the
  // column and what was handed over.
  f.child->bDropOver = [&](int r, int c, WPARAM, std::any info) {
    received = std::to_string(r) + "," + std::to_string(c) + ":" +
               (info.has_value() ? std::any_cast<std::string>(info) : "none");
  };
  SETDROPINFO(std::string("cliente 12"));
  // Sent straight to the object: RecordingControl's KitMessage would take it otherwise.
  f.child->TWindow::KitMessage(kit::KM_DROPOVER, 0, MAKELPARAM(4, 9));
  EXPECT_EQ(received, "4,9:cliente 12");
  // Delivering the drop empties the stored information, so a later drop cannot receive it again.
  EXPECT_FALSE(GETDROPINFO().has_value());
}

TEST_F(RoutingTest, ParentsAreScannedUpToTheFirstSystemWindow) {
  const Family f = MakeFamily();
  // Makes plain system windows with no TWindow object behind them. Windows destroys them together
  // with their parent.
  auto child = [](HWND parent, const char* cls) {
    return CreateWindowExA(0, cls, "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  };
  HWND group = child(f.parent->hWnd, "STATIC");
  HWND leaf = child(group, "STATIC");
  HWND other = child(f.parent->hWnd, "BUTTON");
  // The scan stops after the TWINDOW parent.
  EXPECT_EQ(SCANPARENTS(leaf), (std::vector<HWND>{group, f.parent->hWnd}));
  EXPECT_EQ(SCANPARENTS(f.child->hWnd), (std::vector<HWND>{f.parent->hWnd}));
  // The scans give {group, parent} and {parent}. They share the parent window, and one common
  // entry is enough.
  EXPECT_TRUE(WNDPARENTS(leaf, other));
  // A list (a class with "BROWSE" in its name) ends the scan without being added.
  kit::EnsureWindowClass({.cClassName = "TWBROWSE"});
  HWND browse = child(f.parent->hWnd, "TWBROWSE");
  // The cell lies in a STATIC that lies in the list. Its scan collects that STATIC and stops at
  // the list, so it does not reach the window it would share with the button.
  HWND cell = child(child(browse, "STATIC"), "STATIC");
  EXPECT_EQ(SCANPARENTS(cell).size(), 1u);
  EXPECT_FALSE(WNDPARENTS(cell, other));
  const auto stranger = TWindow::New({.lPixel = true});
  // Both scans end at a TWINDOW, but at two different ones, so there is no common parent.
  EXPECT_FALSE(WNDPARENTS(leaf, child(stranger->hWnd, "STATIC")));
}

TEST_F(RoutingTest, AWindowWindowsRefusesRaisesKitErrorSix) {
  int code = 0;
  std::string description;
  // Replaces the error handler so the error is recorded here. The closure refers to locals, so the
  // previous handler is put back as soon as Create returns.
  const kit::KitErrorHandler previous = kit::SetKitErrorHandler([&](int c, const std::string& d) {
    code = c;
    description = d;
  });
  // Skips Init and calls Create directly, because the class name has to be one that is not
  // registered.
  auto w = std::make_shared<TWindow>();
  w->cCaption = "Sin clase";
  w->Create("NOSUCHWINDOWCLASS");
  kit::SetKitErrorHandler(previous);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(
      description.rfind("\r\nClass: NOSUCHWINDOWCLASS\r\nCaption: Sin clase\r\nSystem Error: ", 0),
      0u)
      << description;
  EXPECT_EQ(w->hWnd, nullptr);
}

TEST_F(RoutingTest, DdeInitiateAcknowledgesUnlessRefused) {
  const Family f = MakeFamily();
  struct Client : TWindow {
    int acks = 0;
    // Counts the acknowledgements and does not call the base.
    Answer DdeAck(WPARAM, LPARAM) override {
      ++acks;
      return Answer::Number(0);
    }
  };
  auto client = std::make_shared<Client>();
  client->Init({.lPixel = true});
  const WPARAM from = reinterpret_cast<WPARAM>(client->hWnd);
  // wParam names the client window. The acknowledgement is there when SendMessage returns, with no
  // message loop in between.
  SendMessageA(f.parent->hWnd, WM_DDE_INITIATE, from, MAKELPARAM(1, 2));
  EXPECT_EQ(client->acks, 1);
  // Returning false refuses the conversation, so the count stays at 1.
  f.parent->bDdeInit = [](HWND, int, int) { return std::optional<bool>(false); };
  SendMessageA(f.parent->hWnd, WM_DDE_INITIATE, from, MAKELPARAM(1, 2));
  EXPECT_EQ(client->acks, 1);
}

TEST_F(RoutingTest, PaintRunsThePaintedClosureAndEraseFillsWithTheBrush) {
  const Family f = MakeFamily();
  int painted = 0;
  f.parent->bPainted = [&](HDC dc, PAINTSTRUCT* ps, TWindow* self) {
    // Adds 1 just when the device context is that of the paint structure and the window is the
    // right one, so the count checks the arguments too.
    painted += dc == ps->hdc && self == f.parent.get() ? 1 : 0;
  };
  ShowWindow(f.parent->hWnd, SW_SHOW);
  InvalidateRect(f.parent->hWnd, nullptr, TRUE);
  // Sends WM_PAINT at once if any part is invalid, without waiting for the message loop.
  UpdateWindow(f.parent->hWnd);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(f.parent->nPaintCount, 0);

  f.parent->SetColor(0, 0x0000FF);
  // Erasing into a memory bitmap makes the pixels independent of whatever covers the window on the
  // screen.
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(400, 300, 1, 32, nullptr);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  // A result of 1 tells Windows that the background has been erased.
  EXPECT_EQ(SendMessageA(f.parent->hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
  EXPECT_EQ(GetPixel(memory, 10, 10), 0x0000FFu);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

namespace {

TEST_F(RoutingTest, TimersOfTheWindowRunThroughItsTimerMethod) {
  const Family f = MakeFamily();
  int ticks = 0;
  const UINT_PTR id = kit::StartTimer(f.parent->hWnd, 10, [&] { ++ticks; });
  ASSERT_NE(id, 0u);
  // Waits in steps of 10 ms for at most 100 rounds and stops at the first tick. The tick arrives
  // while messages are pumped, so sleeping alone would not bring it.
  for (int i = 0; i < 100 && ticks == 0; ++i) {
    Sleep(10);
    Pump();
  }
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(kit::StopTimer(f.parent->hWnd, id));
  // A WM_TIMER that is not one of the kit's passes on.
  EXPECT_EQ(f.parent->Timer(999, 0), Answer::Pass());
}

TEST_F(RoutingTest, ZipCommandsRunTheirClosures) {
  const Family f = MakeFamily();
  std::vector<std::string> ran;
  f.parent->bZip = [&](LPARAM l) { ran.push_back("zip " + std::to_string(l)); };
  f.parent->bUnZip = [&](LPARAM l) { ran.push_back("unzip " + std::to_string(l)); };
  // Command 15001 runs bZip and 15000 runs bUnZip; each closure is given the lParam of the
  // message.
  SendMessageA(f.parent->hWnd, WM_COMMAND, 15001, 5);
  SendMessageA(f.parent->hWnd, WM_COMMAND, 15000, 6);
  EXPECT_EQ(ran, (std::vector<std::string>{"zip 5", "unzip 6"}));
}

TEST_F(RoutingTest, SayWritesInTheWindowFontAtTextRowsAndColumns) {
  const Family f = MakeFamily();
  ShowWindow(f.parent->hWnd, SW_SHOW);
  SetForegroundWindow(f.parent->hWnd);
  f.parent->SetColor(0x000000, 0xFFFFFF);
  InvalidateRect(f.parent->hWnd, nullptr, TRUE);
  UpdateWindow(f.parent->hWnd);
  // The child covers the upper left of the client area, where the text goes. It is removed and the
  // messages are pumped, so the pixels read later are the parent's.
  DestroyWindow(f.child->hWnd);
  Pump();
  ASSERT_GT(f.parent->nChrHeight, 0);
  f.parent->Say(2, 3, "XXXX", {.cClrPair = "R+/G+"});
  // GDI may batch drawing calls, so they are flushed before the pixels are read.
  GdiFlush();
  // The opaque background of the text starts at row 2, column 3 in character cells.
  HDC dc = GetDC(f.parent->hWnd);
  const int x = 3 * f.parent->nChrWidth, y = 2 * f.parent->nChrHeight;
  EXPECT_EQ(GetPixel(dc, x, y), 0x00FF00u);
  // One pixel up and to the left of the cell is still the white pane, so the green background
  // starts exactly at the computed corner.
  EXPECT_EQ(GetPixel(dc, x - 1, y - 1), 0xFFFFFFu);
  ReleaseDC(f.parent->hWnd, dc);
  EXPECT_EQ(f.parent->nPaintCount, 0);
}

}  // namespace

namespace {

struct RecordingPrinter : PrintLink {
  // The device context that Begin hands out. The test creates and deletes it; the double just
  // passes it on.
  HDC page = nullptr;
  std::vector<std::string> calls;
  HDC Begin(const std::string& cTitle, bool lUser) override {
    calls.push_back("begin " + cTitle + (lUser ? " user" : ""));
    return page;
  }
  void End() override { calls.push_back("end"); }
};

TEST_F(RoutingTest, PrintingCopiesTheWindowImageScaledIntoOneJob) {
  const Family f = MakeFamily();
  DestroyWindow(f.child->hWnd);
  f.parent->SetText("Ventana de prueba");
  f.parent->SetColor(0, 0x0000FF);
  ShowWindow(f.parent->hWnd, SW_SHOW);
  SetForegroundWindow(f.parent->hWnd);
  UpdateWindow(f.parent->hWnd);
  Pump();
  HDC page = CreateCompatibleDC(nullptr);
  // Large enough for the window of 300 x 200 pixels at twice its size.
  HBITMAP bitmap = CreateDib32(1400, 1000, nullptr);
  const HGDIOBJ previous = SelectObject(page, bitmap);
  RecordingPrinter printer;
  printer.page = page;
  kit::ScopedOverride<PrintLink> link(printer);

  // The job is titled with the window's text and asks for the user's choice, which appears as
  // "user" in the record. Print below begins its job without it.
  f.parent->HardCopy(2);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"begin Ventana de prueba user", "end"}));
  // The middle of the client area, scaled by 2, is the pane colour.
  const kit::TRect window = f.parent->GetRect();
  // The printed image starts at the window's outer corner, not at the client area. The point is
  // therefore taken to screen coordinates, made relative to that corner and then doubled.
  POINT middle{150, 100};
  ClientToScreen(f.parent->hWnd, &middle);
  EXPECT_EQ(GetPixel(page, (middle.x - window.nLeft) * 2, (middle.y - window.nTop) * 2), 0x0000FFu);

  printer.calls.clear();
  f.parent->Print();  // a job of its own, titled with the window's text
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"begin Ventana de prueba", "end"}));
  int closures = 0;
  // A bPrint closure takes the place of the built-in printing, so no job is begun.
  f.parent->bPrint = [&](TWindow&) { ++closures; };
  printer.calls.clear();
  f.parent->Print();
  EXPECT_EQ(closures, 1);
  EXPECT_TRUE(printer.calls.empty());
  SelectObject(page, previous);
  DeleteObject(bitmap);
  DeleteDC(page);
}

TEST_F(RoutingTest, CentreSizeAndTitleHelpers) {
  const Family f = MakeFamily();
  f.parent->SetSize(200, 120);
  EXPECT_EQ(f.parent->nWidth(), 200);
  EXPECT_EQ(f.parent->nHeight(), 120);
  f.child->Center();
  const kit::TRect client = f.parent->GetCliRect();
  // The child is centred in the parent's client area, without borders and title bar, and the
  // halves are whole-number divisions.
  EXPECT_EQ(f.child->nLeft, (client.nWidth() - f.child->nWidth()) / 2);
  // Setting the title changes the window's text and cCaption together.
  f.parent->cTitle("Nuevo título");
  EXPECT_EQ(f.parent->cTitle(), "Nuevo título");
  EXPECT_EQ(f.parent->cCaption, "Nuevo título");
  int copies = 0;
  f.parent->bCopy = [&](TWindow&) { ++copies; };
  f.parent->Copy();
  f.parent->Cut();  // no closure: nothing
  EXPECT_EQ(copies, 1);
}

}  // namespace

namespace {

TEST_F(RoutingTest, AWindowsOwnBarsMoveTheThumbAndRunTheActivateClosures) {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = 30, a.nLeft = 30, a.nBottom = 230, a.nRight = 330;
  a.lVScroll = true;
  const auto w = TWindow::New(a);
  // The concrete type is needed for SetRange and GetPos.
  auto* bar = dynamic_cast<TWndScrollBar*>(w->oVScroll.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(w->oHScroll);
  bar->SetRange(0, 10);
  std::vector<std::string> ran;
  ActivateArgs args;
  args.cShow = "HIDDEN";  // no show command: the window stays hidden
  args.bDown = [&] { ran.push_back("down"); };
  args.bPgUp = [&] { ran.push_back("pgup"); };
  WindowArgs ownerArgs;
  ownerArgs.lPixel = true;
  const auto owner = TWindow::New(ownerArgs);
  w->oWnd = owner.get();  // owned: Activate runs no loop of its own
  w->Activate(args);
  EXPECT_FALSE(IsWindowVisible(w->hWnd));
  SendMessageA(w->hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  SendMessageA(w->hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // Two lines down take the thumb from 0 to 2. A page up then takes it back by one, to 1.
  EXPECT_EQ(bar->GetPos(), 2);
  SendMessageA(w->hWnd, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  EXPECT_EQ(bar->GetPos(), 1);
  SendMessageA(w->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
  EXPECT_EQ(bar->GetPos(), 10);  // held inside the range
  // The thumb message moved the bar but added nothing here, as no closure was given for it.
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "down", "pgup"}));
}

TEST_F(RoutingTest, CtrlWithTheMiddleButtonOpensTheInspector) {
  struct Inspector : InspectorLink {
    std::vector<TWindow*> opened;
    void Open(TWindow& w) override { opened.push_back(&w); }
  } inspector;
  kit::ScopedOverride<InspectorLink> link(inspector);
  const Family f = MakeFamily();
  SendMessageA(f.parent->hWnd, WM_MBUTTONDOWN, 0, 0);
  EXPECT_TRUE(inspector.opened.empty());
  {
    // Simulates a held Ctrl key for this block alone and sends MK_CONTROL with the message, so key
    // state and message agree.
    kit::testing::ScopedModifiers ctrl({VK_CONTROL});
    SendMessageA(f.parent->hWnd, WM_MBUTTONDOWN, MK_CONTROL, 0);
  }
  EXPECT_EQ(inspector.opened, (std::vector<TWindow*>{f.parent.get()}));
}

}  // namespace

namespace {

TEST_F(RoutingTest, SimpleDrawingOnTheWindowDeviceContext) {
  const Family f = MakeFamily();
  DestroyWindow(f.child->hWnd);
  f.parent->SetColor(0, 0xFFFFFF);
  ShowWindow(f.parent->hWnd, SW_SHOW);
  SetForegroundWindow(f.parent->hWnd);
  UpdateWindow(f.parent->hWnd);
  Pump();
  // Takes x before y, as the pixel read back at (5, 6) shows.
  f.parent->SetPixel(5, 6, 0x0000FF);
  f.parent->Box(20, 20, 60, 80);          // outline in the DC's black pen
  f.parent->FloodFill(40, 50, 0x00FF00);  // inside the box: the white area within the outline
  // The first two numbers are the corner of the enclosing square and 30 is its side. The left edge
  // is therefore at x 100, halfway down at y 115; with 100, 100 as the centre it would lie further
  // left.
  f.parent->Circle(100, 100, 30);
  HDC dc = GetDC(f.parent->hWnd);
  EXPECT_EQ(GetPixel(dc, 5, 6), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 20, 40), 0x000000u);
  EXPECT_EQ(GetPixel(dc, 50, 40), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 90, 40), 0xFFFFFFu);    // outside the box: untouched
  EXPECT_EQ(GetPixel(dc, 100, 115), 0x000000u);  // the circle's left edge
  ReleaseDC(f.parent->hWnd, dc);
  // Each drawing call has given back its hold on the window's device context.
  EXPECT_EQ(f.parent->nPaintCount, 0);
}

}  // namespace
