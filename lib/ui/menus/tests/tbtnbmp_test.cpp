// The bitmap button: predefined captions, the re-entry guard, the refusal tone, the popup zone,
// NEWBAR2010 with and without the side panel, the painters' pixels, the bar's buttons as the
// menus and keys see them, the browse's link to the bar, and the main bar's rebuild.
#include <gtest/gtest.h>

#include "bar_test_support.h"
#include "controls/browse_links.h"
#include "kit/testing/capture.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/pump.h"
#include "menus/bar_desktop.h"
#include "menus/bar_links.h"
#include "menus/menu_builder.h"
#include "window/colour_maths.h"
#include "window/testing/dib_canvas.h"
#include "window/window_persistence.h"
#include "window/window_table.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using bars_test::MdiChildDouble;
using bars_test::ScreenWidth;
using menus::BtnBarArgs;
using menus::TBar;
using menus::TBtnBmp;
using menus_test::Look;
using menus_test::ScopedLook;

// Initialisation follows the order of the fields below, so wnd has to be declared ahead of bar:
// the bar is created inside that window.
struct BarBoard {
  BarBoard() : wnd(MakeWindow("Ventana", 500, 300)), bar(TBar::New({.oWnd = wnd.get()})) {}
  // The arguments come by value and their oBar is overwritten, so a test names just the fields it
  // cares about and the button lands in this board's bar.
  std::shared_ptr<TBtnBmp> Add(BtnBarArgs args) {
    args.oBar = bar.get();
    return TBtnBmp::NewBar(args);
  }
  std::shared_ptr<window::TWindow> wnd;
  std::shared_ptr<TBar> bar;
};

// Both messages are sent, not posted, so the button has handled the press and the release, its
// action included, by the time this returns.
void ClickAt(HWND hWnd, int x, int y) {
  SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The lookup ignores case and surrounding blanks but keeps the text as given: " consulta " becomes
// " co&nsulta ". It needs the whole caption, so "Salir ya" stays unmarked. A caption that brings
// its own ampersand is left alone, which is why "Con&sulta" answers S where the predefined form
// would answer N.
TEST_F(BarsTest, PredefinedCaptionsMarkTheirLetter) {
  BarBoard board;
  struct Case {
    const char* tip;
    const char* expected;
    const char* letter;
  } cases[] = {
      {"Consulta", "Co&nsulta", "N"},
      {"Salir", "&Salir", "S"},
      {"Añadir", "&Añadir", "A"},
      {"Modificar", "&Modificar", "M"},
      {"Eliminar", "&Eliminar", "E"},
      {"Zoom", "&Zoom", "Z"},
      {"Localizar", "&Localizar", "L"},
      {"Imprimir", "&Imprimir", "I"},
      {"Fuentes", "&Fuentes", "F"},
      {" consulta ", " co&nsulta ", "N"},
      {"SALIR", "&SALIR", "S"},
      {"Con&sulta", "Con&sulta", "S"},
      {"Otra cosa", "Otra cosa", ""},
      {"Salir ya", "Salir ya", ""},
      {"", "", ""},
      {"   ", "   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    auto btn = board.Add({.cToolTip = c.tip});
    EXPECT_EQ(btn->cToolTipText, c.expected);
    // The letter is read through the bar's entry, as the keys read it, and comes back in upper
    // case: the n marked in "Co&nsulta" gives "N". A caption without a mark gives an empty string.
    EXPECT_EQ(menus::GETHOTLETTER(*btn->Entry()), c.letter);
  }
}

// The action clicks its own button twice from inside, once by method and once by mouse messages.
// Without the guard each nested click would start the action again and the recursion would not
// end; with it, one outer click counts one run.
TEST_F(BarsTest, ClickWhileTheActionRunsIsIgnored) {
  BarBoard board;
  int runs = 0;
  auto btn = board.Add({.bAction = [&](TBtnBmp& self) {
    ++runs;
    self.ClickButton();  // the user clicks again while it runs
    ClickAt(self.hWnd, 5, 5);
  }});
  ClickAt(btn->hWnd, 5, 5);
  EXPECT_EQ(runs, 1);
  // The guard has to be dropped once the action returns, or the later ClickButton would be ignored
  // as well.
  EXPECT_FALSE(btn->lProcessing);
  btn->ClickButton();
  EXPECT_EQ(runs, 2) << "usable again afterwards";
}

TEST_F(BarsTest, RefusingWhenSoundsOneTone) {
  BarBoard board;
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> counting(sound);
  // The condition captures this flag by reference, so the same button is first refused and then
  // accepted without being rebuilt.
  bool allowed = false;
  int runs = 0;
  auto btn = board.Add({.bAction = [&](TBtnBmp&) { ++runs; }, .bWhen = [&] { return allowed; }});
  ClickAt(btn->hWnd, 5, 5);
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(sound.tones().size(), 1u);
  EXPECT_EQ(sound.tones()[0].frequency, 277);
  EXPECT_EQ(sound.tones()[0].duration, 1);
  allowed = true;
  ClickAt(btn->hWnd, 5, 5);
  EXPECT_EQ(runs, 1);
  // The count is still one from the refused click: an accepted click adds no tone.
  EXPECT_EQ(sound.tones().size(), 1u);
}

TEST_F(BarsTest, PopupByClickColumn) {
  BarBoard board;
  // MENUADDITEM is given no menu, so it adds to the one begun here; the three calls must stay in
  // this order for MENUEND to return a popup holding the item.
  menus::MENUBEGIN(true);
  menus::MENUADDITEM({.cPrompt = "Primera"});
  auto popup = menus::MENUEND();
  int runs = 0;
  auto btn = board.Add({.bAction = [&](TBtnBmp&) { ++runs; }, .oPopup = popup});
  // The scripted tracker takes the place of real menu tracking, which would wait for the user. It
  // counts the calls and keeps the handle of the menu it was asked to show.
  menus_test::ScriptedTracker tracker;
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);
  const int w = btn->nWidth();
  // The popup zone is the rightmost 13 pixels: w - 13 still opens the menu, while w - 14 runs the
  // action. The expected numbers are running totals over the rows, so the order of the rows
  // matters: after the second row there are 2 menus and 0 runs, after the last 2 menus and 2 runs.
  struct Case {
    int x;
    int tracks, runs;
  } cases[] = {{w - 1, 1, 0}, {w - 13, 2, 0}, {w - 14, 2, 1}, {2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ClickAt(btn->hWnd, c.x, 5);
    EXPECT_EQ(tracker.calls, c.tracks);
    EXPECT_EQ(runs, c.runs);
  }
  EXPECT_EQ(tracker.hShown, popup->hMenu());
  // Released outside the button: nothing.
  SendMessageA(btn->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 5));
  // This release lies 30 pixels past the right edge. It must not count as a click, yet it still
  // has to clear the pressed state, or the button would go on being painted as held down.
  SendMessageA(btn->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(w + 30, 5));
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(btn->lPressed);
}

// An entry that has no window and returns empty functions for its condition and action. The
// caption is the one thing the test reads from it.
struct FakePanelEntry final : menus::BarEntry {
  bool HasWindow() const override { return false; }
  bool IsVisible() const override { return false; }
  bool IsEnabled() const override { return true; }
  std::function<bool()> When() const override { return {}; }
  std::function<void()> Action() const override { return {}; }
  std::string Caption() const override { return cCaption; }
  void Click() override {}
  std::string cCaption;
};

// Joining the prompt and the comment with a bar shows that both arguments reached the desktop
// unchanged: "Panel" and "Comentario" come back as "Panel|Comentario".
struct FakePanels final : menus::BarDesktop {
  std::shared_ptr<menus::BarEntry> SidePanelButton(TBar&, const BtnBarArgs& args) override {
    auto entry = std::make_shared<FakePanelEntry>();
    entry->cCaption = args.cPrompt + "|" + args.cComentario;
    return entry;
  }
};

// A window that answers the MDI frame's class name.
class MdiFrameDouble final : public window::TWindow {
 public:
  std::string ClassName() const override { return "TMDIFRAME"; }
};

// Keeps plain pointers to what it was told about, in order of arrival, for comparison by identity.
// It owns none of them. Full screen is refused until a test sets allowFullScreen.
struct RecordingDesktop final : menus::BarDesktop {
  void FrameBarCreated(TBar& bar, window::TWindow& frame) override {
    created.push_back({&bar, &frame});
  }
  void ButtonJoined(TBtnBmp& btn, window::TWindow&) override { joined.push_back(&btn); }
  bool CanFullScreen() override { return allowFullScreen; }
  void FullScreen(window::TWindow& child) override { fullScreen.push_back(&child); }
  std::vector<std::pair<TBar*, window::TWindow*>> created;
  std::vector<TBtnBmp*> joined;
  std::vector<window::TWindow*> fullScreen;
  bool allowFullScreen = false;
};

// The steps build on each other: the lists in the recorder are never cleared, so each check covers
// everything that happened before it, including what must not have been reported.
TEST_F(BarsTest, WhatABarAsksOfTheDesktop) {
  RecordingDesktop desktop;
  kit::ScopedOverride<menus::BarDesktop> installed(desktop);
  auto frame = MakeWindow<MdiFrameDouble>("Marco", 600, 300);
  auto bar = TBar::New({.oWnd = frame.get()});
  ASSERT_EQ(desktop.created.size(), 1u);
  EXPECT_EQ(desktop.created[0].first, bar.get());
  EXPECT_EQ(desktop.created[0].second, frame.get());
  auto first = TBtnBmp::NewBar({.oBar = bar.get(), .cToolTip = "Uno"});
  EXPECT_TRUE(desktop.joined.empty()) << "no favourites bar yet";
  // Created through NewAt, this bar is not reported as a new frame bar: the created list still
  // holds a single entry when it is checked further down.
  auto favourites = TBar::NewAt({.oWnd = frame.get(), .nLineStyle = 1});
  frame->oBar = bar;
  // The favourites bar has to be on the frame before the second button is made. The first button
  // was made earlier, so it is absent from the joined list.
  frame->oFavorBar = favourites;
  auto second = TBtnBmp::NewBar({.oBar = bar.get(), .cToolTip = "Dos"});
  EXPECT_EQ(desktop.joined, (std::vector<TBtnBmp*>{second.get()}));
  // Ending the frame's bar ends and forgets the favourites bar.
  bar->End();
  EXPECT_FALSE(frame->oFavorBar);
  // The window handle is checked after the queue has been emptied, whereas the frame's reference
  // must be gone as soon as End returns.
  kit::testing::Pump();
  EXPECT_EQ(favourites->hWnd, nullptr);
  {
    // Direct mode is a setting shared beyond this bar, so it is switched off again right after the
    // bar is made; the child's top bar below is created without it.
    window::LDIRECTMODE(true);
    TBar::New({.oWnd = frame.get()});
    window::LDIRECTMODE(false);
    EXPECT_EQ(desktop.created.size(), 1u) << "direct mode makes no favourites bar";
  }

  // A double click in the title band of an MDI child's top bar asks for full screen.
  ScreenWidth screen(1280);
  auto child = MakeWindow<MdiChildDouble>("Clientes", 600, 300);
  ScopedLook look(Look::Y2007, *child);
  auto top = TBar::New({.oWnd = child.get()});
  SendMessageA(top->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 10));
  EXPECT_TRUE(desktop.fullScreen.empty()) << "not allowed";
  // With permission granted, the double click at y = 40 fails for its position alone. The earlier
  // one at y = 10 failed for the missing permission alone, so the final one shows that both
  // conditions are needed.
  desktop.allowFullScreen = true;
  SendMessageA(top->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 40));
  EXPECT_TRUE(desktop.fullScreen.empty()) << "below the title band";
  SendMessageA(top->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 10));
  EXPECT_EQ(desktop.fullScreen, (std::vector<window::TWindow*>{child.get()}));
}

// Follows one call down its two ways: without lRPanel it makes a real button, listed both as a
// control and as an entry; with lRPanel it adds just an entry to aBotones, so aControls stays at
// one throughout.
TEST_F(BarsTest, NewBar2010ToTheBarOrItsSidePanel) {
  BarBoard board;
  auto first = menus::NEWBAR2010({.oBar = board.bar.get(), .cToolTip = "Zoom"});
  ASSERT_TRUE(first);
  // The cast succeeds for an entry that wraps a real button, and gives access to that button for
  // the caption check.
  auto* entry = dynamic_cast<menus::BtnBmpEntry*>(first.get());
  ASSERT_TRUE(entry);
  EXPECT_EQ(board.bar->aControls.size(), 1u);
  EXPECT_EQ(board.bar->aBotones.size(), 1u);
  EXPECT_EQ(entry->Button()->cToolTipText, "&Zoom");

  // The library's own side panel takes the button: an entry without window in aBotones.
  auto own = menus::NEWBAR2010({.oBar = board.bar.get(), .cToolTip = "Lateral", .lRPanel = true});
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->HasWindow());
  EXPECT_EQ(own->Caption(), "Lateral");
  EXPECT_EQ(board.bar->aControls.size(), 1u) << "not a control of the bar";
  ASSERT_EQ(board.bar->aBotones.size(), 2u);
  EXPECT_EQ(board.bar->aBotones[1], own);
  // Takes the library's own panel entry out again, so that the entry from the fake desktop also
  // lands at index 1.
  board.bar->aBotones.pop_back();

  FakePanels panels;
  kit::ScopedOverride<menus::BarDesktop> installed(panels);
  auto panel = menus::NEWBAR2010(
      {.oBar = board.bar.get(), .cPrompt = "Panel", .lRPanel = true, .cComentario = "Comentario"});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Caption(), "Panel|Comentario");
  EXPECT_EQ(board.bar->aControls.size(), 1u) << "not a control of the bar";
  ASSERT_EQ(board.bar->aBotones.size(), 2u);
  EXPECT_EQ(board.bar->aBotones[1], panel);
}

// A button finds its own entry among the bar's (not a neighbour's, not a new one), and deleting
// the button takes that entry, and only it, from the bar; a side-panel entry is no button's.
TEST_F(BarsTest, AButtonsEntryIsFoundAndDeletedWithIt) {
  BarBoard board;
  const auto one = board.Add({.cToolTip = "Uno"});
  const auto two = board.Add({.cToolTip = "Dos"});
  const auto three = board.Add({.cToolTip = "Tres"});
  auto own = menus::NEWBAR2010({.oBar = board.bar.get(), .cToolTip = "Lateral", .lRPanel = true});
  ASSERT_TRUE(own);
  // A copy of the shared pointers, taken before the deletion. It keeps the entries alive, so what
  // is left in the bar can be compared with them by identity.
  const auto entries = board.bar->aBotones;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(one->Entry(), entries[0]);
  EXPECT_EQ(two->Entry(), entries[1]);
  EXPECT_EQ(three->Entry(), entries[2]);
  EXPECT_FALSE(own->IsEntryOf(*two));

  // Del counts from one: 2 removes "Dos", which is entries[1].
  board.bar->Del(2);
  EXPECT_EQ(board.bar->aBotones,
            (std::vector<std::shared_ptr<menus::BarEntry>>{entries[0], entries[2], own}));
  // The side-panel entry is missing here although aBotones still holds it, since Buttons lists
  // actual buttons.
  EXPECT_EQ(board.bar->Buttons(), (std::vector<std::shared_ptr<TBtnBmp>>{one, three}));
}

TEST_F(BarsTest, BarEntriesForMenusAndKeys) {
  BarBoard board;
  std::vector<std::string> ran;
  // The tip is captured by value because the loop variable changes, while ran is shared by the
  // three actions. "Salir" alone starts with S and so gets lGroup, which shows up in the menu as
  // the separator before it.
  for (const char* tip : {"Añadir", "Consulta", "Salir"}) {
    board.Add({.bAction = [&ran, tip](TBtnBmp&) { ran.push_back(tip); },
               .lGroup = tip[0] == 'S',
               .cToolTip = tip});
  }
  // One letter per button in bar order, taken from the marks in "&Añadir", "Co&nsulta" and
  // "&Salir".
  EXPECT_EQ(menus::CGETCLETRAS(*board.bar), "ANS");
  // A lower-case n still finds the button marked N, and '+' runs "Añadir", whose own letter is A.
  menus::ACTKEYS('n', *board.bar);
  menus::ACTKEYS('+', *board.bar);
  EXPECT_EQ(ran, (std::vector<std::string>{"Consulta", "Añadir"}));

  menus_test::ScriptedTracker tracker;
  std::vector<std::string> prompts;
  // The prompts are copied inside this callback because LiveMenu looks the menu up by handle, so
  // the menu has to exist at that moment.
  tracker.onReturn = [&] {
    for (const auto& item : menus::LiveMenu(tracker.hShown)->aItems) {
      prompts.push_back(item->lSeparator ? "-" : item->cPrompt);
    }
  };
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);
  menus::POPUPMENU(10, 10, board.wnd.get(), *board.bar);
  // Three buttons give four items: the group flag of "Salir" adds a separator in front of it and
  // keeps the button's own item.
  EXPECT_EQ(prompts, (std::vector<std::string>{"&Añadir", "Co&nsulta", "-", "&Salir"}));
}

TEST_F(BarsTest, DisabledBrowseDisablesItsOwnersBar) {
  BarBoard board;
  // Empties the seam and remembers the link that was there, so that the one fetched below is the
  // one InstallBarLinks puts in. The former link goes back at the end, for the tests that follow.
  auto* previous = kit::Seam<controls::ButtonBarLink>::Install(nullptr);
  menus::InstallBarLinks();
  auto& link = kit::Seam<controls::ButtonBarLink>::Get();
  link.DisableBar(*board.wnd);
  EXPECT_FALSE(IsWindowEnabled(board.bar->hWnd));
  link.EnableBar(*board.wnd);
  EXPECT_TRUE(IsWindowEnabled(board.bar->hWnd));
  auto other = MakeWindow("Sin barra", 200, 100);
  // The window has no bar, so the call must simply return without touching anything.
  link.DisableBar(*other);  // no bar: nothing
  kit::Seam<controls::ButtonBarLink>::Install(previous);
}

TEST_F(BarsTest, OwnBitmapsOfRedefinedButtons) {
  auto wnd = MakeWindow("Ventana", 300, 200);
  for (const int id : {101, 102}) {  // the children the window's resource holds
    // For a child window the menu parameter of CreateWindowEx carries the control id, hence the
    // cast. ReDefine finds the children by these ids.
    CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 30, 30, wnd->hWnd,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                    nullptr);
  }
  // Id 40101 binds to child 101 and makes the button keep bitmaps of its own, so it has a handle
  // in hBmpPal1 and nothing enters the cache. Id 102 is used as it stands and goes through the
  // cache.
  auto own = TBtnBmp::ReDefine(40101, {.cResName1 = "BMP_STOP", .oWnd = wnd.get()});
  EXPECT_EQ(own->nId, 101);
  EXPECT_FALSE(own->lBuffer);
  EXPECT_NE(own->hBmpPal1, nullptr);
  EXPECT_EQ(own->nWBmp1, 32);
  EXPECT_TRUE(menus::GETACBTNS().empty()) << "own bitmaps stay out of the cache";
  auto cached = TBtnBmp::ReDefine(102, {.cResName1 = "BMP_STOP", .oWnd = wnd.get()});
  EXPECT_EQ(cached->nId, 102);
  EXPECT_TRUE(cached->lBuffer);
  // Loading the same name again leaves the cache with one entry for it. hBmpPal1 remains null
  // because a cached button holds no bitmap itself.
  cached->LoadBitmaps2("BMP_STOP", "", "", "");
  EXPECT_EQ(cached->hBmpPal1, nullptr);
  ASSERT_EQ(menus::GETACBTNS().size(), 1u);
  EXPECT_EQ(menus::GETACBTNS()[0].cName, "BMP_STOP");
  own->FreeBitmaps();
  EXPECT_EQ(own->hBmpPal1, nullptr);
}

// A button's own bitmaps are deleted when it loads others in their place and when it frees them.
TEST_F(BarsTest, OwnBitmapsLoadedAgainFreeTheFormerOnes) {
  auto wnd = MakeWindow("Ventana", 300, 200);
  auto btn = TBtnBmp::New({.oWnd = wnd.get()});
  btn->LoadBitmaps2("BMP_STOP", "BMP_STOP", "", "", "", "", true);
  // The handles are copied now because the next load overwrites the fields, and the test must
  // still ask about the old ones. GetObjectType returns 0 for a handle that no longer names an
  // object.
  const HBITMAP first = btn->hBmpPal1, second = btn->hBmpPal2;
  ASSERT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP));
  ASSERT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BITMAP));
  // The second name is empty this time, so the second bitmap must be deleted and its field set to
  // null, not left holding the dead handle.
  btn->LoadBitmaps2("BMP_STOP", "", "", "", "", "", true);
  EXPECT_EQ(GetObjectType(first), 0u) << "the former first bitmap was deleted";
  EXPECT_EQ(GetObjectType(second), 0u) << "the former second bitmap was deleted";
  EXPECT_EQ(btn->hBmpPal2, nullptr);
  const HBITMAP reloaded = btn->hBmpPal1;
  ASSERT_EQ(GetObjectType(reloaded), static_cast<DWORD>(OBJ_BITMAP));
  btn->FreeBitmaps();
  EXPECT_EQ(GetObjectType(reloaded), 0u);
}

TEST_F(BarsTest, ARedefinedButtonOnAnOpenWindowIsBoundAtOnce) {
  auto wnd = MakeWindow("Ventana", 300, 200);
  // The child as the window's resource would hold it, made before the button is redefined.
  const HWND child = CreateWindowExA(
      0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 30, wnd->hWnd,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(103)), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  int pressed = 0;
  auto btn = TBtnBmp::ReDefine(
      103, {.cResName1 = "BMP_STOP", .bAction = [&](TBtnBmp&) { ++pressed; }, .oWnd = wnd.get()});
  // The button takes over the existing window instead of making a new one, and the window table
  // must lead from that handle back to the button.
  EXPECT_EQ(btn->hWnd, child);
  EXPECT_EQ(window::OWNDFROMHWND(child), btn);
  // The click goes to the child's own handle, so the action runs only if the button really
  // receives that window's messages.
  SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  kit::testing::Pump();
  EXPECT_EQ(pressed, 1) << "a click on the child runs the button's action";
}

TEST_F(BarsTest, CaptionCutToTheButton) {
  BarBoard board;
  auto btn = board.Add({.cToolTip = "x"});
  btn->SetWidth(80);
  HDC hDC = GetDC(btn->hWnd);
  // Text width depends on the font selected into the device context, so AdjText and the later
  // measurement share this one. The old font goes back before the context is released.
  const HGDIOBJ old = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(btn->AdjText("Ok", hDC), "Ok");
  const std::string cut = btn->AdjText("Un texto demasiado largo para el botón", hDC);
  // Three characters are the dots, so at least one letter of the caption must be left.
  ASSERT_GE(cut.size(), 4u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  SIZE size{};
  GetTextExtentPoint32A(hDC, cut.c_str(), static_cast<int>(cut.size()), &size);
  // Of the 80 pixels, 32 are kept free, so the shortened text, dots included, may take at most 48.
  EXPECT_LE(size.cx, 80 - 32);
  SelectObject(hDC, old);
  ReleaseDC(btn->hWnd, hDC);
}

TEST_F(BarsTest, PainterPixels) {
  auto wnd = MakeWindow("Ventana", 500, 300);
  ScopedLook look(Look::Y2007, *wnd);
  auto scheme = controls::TColors::New();
  auto bar = TBar::New({.oWnd = wnd.get()});
  auto btn = TBtnBmp::NewBar({.cResName1 = "BMP_STOP", .oBar = bar.get(), .cToolTip = "Zoom"});
  btn->Move(0, 0, 40, 40);  // bordered: a client of 38 x 38
  // Takes a pointer to a painting method and runs it on a fresh canvas filled with a colour of its
  // own, so no picture carries over pixels from an earlier one. The canvas is returned so that two
  // states can be compared later.
  const auto paint = [&](auto painter) {
    auto canvas = std::make_unique<window::testing::DibCanvas>(40, 40, RGB(1, 2, 3));
    (btn.get()->*painter)(canvas->hDC);
    return canvas;
  };
  const auto normal = paint(&TBtnBmp::PaintLFF);
  EXPECT_EQ(normal->At(1, 0), scheme->nClrAccP1()) << "the background gradient's first row";
  // The state flags are set directly instead of by mouse messages and are reset between pictures,
  // so each picture shows one state alone.
  btn->lOver = true;
  const auto hover = paint(&TBtnBmp::PaintLFF);
  EXPECT_EQ(hover->At(2, 1), 13629183u) << "the hover gradient's first row";
  EXPECT_NE(hover->At(1, 20), normal->At(1, 20)) << "beside the bitmap, half-way down";
  btn->lOver = false;
  btn->lPressed = true;
  const auto pressed = paint(&TBtnBmp::PaintLFF);
  EXPECT_EQ(pressed->At(3, 3),
            window::COLORPORCIENTO(scheme->nClrAccP1(), scheme->nClrAccP2(), 50));
  btn->lPressed = false;
  // The bitmap (centred 32 x 32) in the normal and the disabled state differ.
  EnableWindow(btn->hWnd, FALSE);
  const auto disabled = paint(&TBtnBmp::PaintLFF);
  // Counts over a 32 x 32 square, 1024 pixels, and asks for more than 50 differences: enough to
  // prove a different look without fixing the exact pixels of the disabled bitmap.
  int differing = 0;
  for (int y = 4; y < 36; ++y) {
    for (int x = 4; x < 36; ++x) differing += disabled->At(x, y) != normal->At(x, y);
  }
  EXPECT_GT(differing, 50);
  EnableWindow(btn->hWnd, TRUE);
  const auto dark = paint(&TBtnBmp::PaintBlackLook);
  EXPECT_EQ(dark->At(1, 1), 6118749u);
  EXPECT_EQ(dark->At(36, 36), 6118749u) << "the client's last pixel (a bordered 40 x 40)";
}

// The host is asked to be in the foreground because the test needs real keyboard focus, which it
// confirms with GetFocus before comparing the two pictures.
TEST_F(BarsTest, FreeButtonShowsItsFocus) {
  window::testing::HostWindow host({.lForeground = true});
  int runs = 0;
  auto btn = TBtnBmp::New({.nTop = 10,
                           .nLeft = 10,
                           .nWidth = 60,
                           .nHeight = 30,
                           .cResName1 = "BMP_STOP",
                           .bAction = [&](TBtnBmp&) { ++runs; },
                           .oWnd = host.get(),
                           .lBorder = false});
  ASSERT_TRUE(btn->hWnd);
  EXPECT_TRUE(GetWindowLongA(btn->hWnd, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(host->aControls.back(), btn);
  // RDW_UPDATENOW paints before the call returns, so the capture below shows the finished
  // unfocused button.
  RedrawWindow(btn->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  const auto before = kit::testing::CaptureClient(btn->hWnd);
  ::SetFocus(btn->hWnd);
  RedrawWindow(btn->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  ASSERT_EQ(GetFocus(), btn->hWnd);
  const auto after = kit::testing::CaptureClient(btn->hWnd);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  int changed = 0;
  // Looks along row 2 from x = 2 to 55, 54 pixels. A dotted line changes just some of them, so
  // more than 10 is enough.
  for (int x = 2; x < 56; ++x) changed += before.At(x, 2) != after.At(x, 2);
  EXPECT_GT(changed, 10) << "the dotted focus rectangle along the top";
  SendMessageA(btn->hWnd, WM_CHAR, VK_SPACE, 0);
  SendMessageA(btn->hWnd, WM_CHAR, VK_RETURN, 0);
  EXPECT_EQ(runs, 2) << "space and Enter click";
}

TEST_F(BarsTest, ReloadMainButtonBarThroughTheProgramHook) {
  auto main = MakeWindow("Principal", 600, 300);
  // RELOADMAINBUTTONBAR takes no arguments and finds the main window through this setting. It is
  // cleared at the end because the window dies with the test.
  window::SETWNDAPP(main->hWnd);
  // Holding the old bar keeps its object alive after the window lets go of it. Its handle can then
  // be checked, and the rebuilt bar cannot reuse its address, which makes the comparison of
  // pointers below meaningful.
  auto old = TBar::New({.oWnd = main.get()});
  int calls = 0;
  base::ScopedHook hook("CARGARBOTONERA", [&](std::span<const xb::Value> args) {
    ++calls;
    auto bar = std::dynamic_pointer_cast<TBar>(window::WindowOf(args[0]));
    EXPECT_TRUE(bar);
    if (bar) TBtnBmp::NewBar({.oBar = bar.get(), .cToolTip = "Salir"});
    return xb::Value();
  });
  EXPECT_EQ(menus::RELOADMAINBUTTONBAR(), 0);
  EXPECT_EQ(calls, 1);
  kit::testing::Pump();
  EXPECT_EQ(old->hWnd, nullptr) << "the old bar ended";
  auto* bar = dynamic_cast<TBar*>(main->oBar.get());
  ASSERT_TRUE(bar);
  EXPECT_NE(bar, old.get());
  EXPECT_EQ(bar->nBtnWidth, 25);
  EXPECT_TRUE(bar->l3DBar);
  ASSERT_EQ(bar->aControls.size(), 1u);
  // The hook sets no cursor, so the hand found here was given by the rebuild after the hook had
  // added its button.
  ASSERT_TRUE(bar->aControls[0]->oCursor);
  EXPECT_EQ(bar->aControls[0]->oCursor->cName(), "HAND");
  EXPECT_TRUE(IsWindowVisible(bar->hWnd));
  window::SETWNDAPP(nullptr);
}

TEST_F(BarsTest, HandCursorAndTheLook10Flag) {
  BarBoard board;
  auto btn = board.Add({.cToolTip = "Uno"});
  auto plain = MakeWindow("Otra", 100, 100);
  // Of the two, just the bitmap button gets the hand; the plain window is passed over. With true
  // as second argument the cursor is taken away again.
  EXPECT_TRUE(menus::OCURSORHAND({btn, plain}));
  ASSERT_TRUE(btn->oCursor);
  EXPECT_FALSE(plain->oCursor);
  menus::OCURSORHAND({btn}, true);
  EXPECT_FALSE(btn->oCursor);
  EXPECT_TRUE(menus::LLOOK10());
  EXPECT_FALSE(menus::LLOOK10(false));
  EXPECT_FALSE(menus::LLOOK10());
  // A call with an argument sets the flag, and a call without one reads it. The flag outlives the
  // test, so it is put back to true, the value found at the start.
  menus::LLOOK10(true);
}

}  // namespace
