// The side panel of a button bar on real windows: made by the first side-panel button, expanded
// or contracted by the screen's width, its items' heights with a fixed font, a disabled item
// painted grey and its click ignored, the pin and the strip, scrolling, and the pop-up beside
// the strip closing on lost focus and on a key.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "bar_test_support.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/input.h"
#include "menus/popup_window.h"
#include "menus/trpanel.h"
#include "window/testing/dib_canvas.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using bars_test::ScreenWidth;
using menus::TBtnBmpRPanel;
using menus::TRPanel;

// A window with a bar and the side panel of its first side button.
struct PanelBoard {
  // The height is a parameter so that a test can make the window too low for its items and force
  // scrolling.
  explicit PanelBoard(int nHeight = 400)
      : wnd(MakeWindow("Ventana", 600, nHeight)), bar(menus::TBar::New({.oWnd = wnd.get()})) {}
  // Each button's action appends its tooltip to ran, so ran records which items ran and in what
  // order. The action captures this, so a board must stay where it is while its buttons live.
  std::shared_ptr<TBtnBmpRPanel> Add(const std::string& cToolTip, const std::string& cComment = "",
                                     std::function<bool()> bWhen = {}) {
    auto entry = menus::NEWBAR2010(
        {.bAction = [this, cToolTip](menus::TBtnBmp&) { ran.push_back(cToolTip); },
         .oBar = bar.get(),
         .bWhen = std::move(bWhen),
         .cToolTip = cToolTip,
         .lRPanel = true,
         .cComentario = cComment});
    // The cast gives null when NEWBAR2010 answers with another kind of button, so a caller that
    // dereferences the result relies on lRPanel having been honoured.
    return std::dynamic_pointer_cast<TBtnBmpRPanel>(entry);
  }
  // The lock lasts only for this expression. The raw pointer is valid only while something else
  // owns the panel, and it is null when there is no panel or oRight holds another type.
  TRPanel* Panel() const { return dynamic_cast<TRPanel*>(wnd->oRight.lock().get()); }
  // Declared before bar because members are built in declaration order and bar takes wnd.get().
  std::shared_ptr<window::TWindow> wnd;
  std::shared_ptr<menus::TBar> bar;
  std::vector<std::string> ran;
};

// Measures wrapped text with GDI directly, so the expected heights do not come from the code under
// test.
int RPanelTextHeight(HFONT font, const std::string& text, int width, bool bold) {
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  if (bold) lf.lfWeight = FW_BOLD;
  HFONT f = CreateFontIndirectA(&lf);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, f);
  RECT r{0, 0, width, 10000};
  // DT_CALCRECT draws nothing and sets the rectangle's bottom to the end of the last line, so the
  // 10000 is only a starting value. DT_NOPREFIX measures an ampersand as a character.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  // The old font goes back first, since a font still selected into a device context must not be
  // deleted.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(f);
  return r.bottom - r.top;
}

void RPanelClick(HWND hWnd, int x, int y) {
  kit::testing::SendMouse(hWnd, WM_LBUTTONDOWN, x, y);
  kit::testing::SendMouse(hWnd, WM_LBUTTONUP, x, y);
}

class RPanelTest : public BarsTest {};

TEST_F(RPanelTest, TheFirstSideButtonMakesThePanelByTheScreensWidth) {
  struct Case {
    int screen;
    bool closed;
    int width;
  };
  // 1024 is the widest screen that starts with the 32-pixel strip; one pixel more already gives
  // the full 215.
  const Case cases[] = {{1024, true, 32}, {1025, false, 215}, {1280, false, 215}};
  for (const Case& c : cases) {
    // Set before any button is added, because the first Add makes the panel and its state is
    // checked straight after.
    ScreenWidth screen(c.screen);
    PanelBoard board;
    auto first = board.Add("Uno");
    ASSERT_TRUE(first) << c.screen;
    TRPanel* panel = board.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lClosed, c.closed) << c.screen;
    const RECT r = kit::testing::RectInParent(panel->hWnd);
    EXPECT_EQ(r.right - r.left, c.width) << c.screen;
    RECT client;
    GetClientRect(board.wnd->hWnd, &client);
    EXPECT_EQ(r.right, client.right) << "on the right side";
    EXPECT_EQ(r.bottom - r.top, client.bottom);
    auto second = board.Add("Dos");
    EXPECT_EQ(board.Panel(), panel) << "one panel per window";
    // The panel holds the same button objects as the caller, in the order they were added.
    EXPECT_EQ(panel->aItems, (std::vector<std::shared_ptr<TBtnBmpRPanel>>{first, second}));
    EXPECT_EQ(second->nID, first->nID + 1);
    ASSERT_EQ(board.bar->aBotones.size(), 2u);
    EXPECT_EQ(board.bar->aBotones[0], first);
    EXPECT_EQ(panel->cTitle, "Más opciones");
  }
}

TEST_F(RPanelTest, HeightsWrapWithTheFontAndItemsStackUnderTheTitle) {
  ScreenWidth screen(1280);
  PanelBoard board;
  const std::string longCaption = "Un título bastante largo que ocupa varias líneas";
  auto a = board.Add("Clientes");
  auto b = board.Add(longCaption, "Con su comentario debajo");
  TRPanel* panel = board.Panel();
  panel->oFont = kit::TFont::New({.cFaceName = "Arial", .nHeight = -13});
  ASSERT_TRUE(panel->oFont);
  const HFONT font = panel->oFont->hFont();
  // The item width is 215 less at most one vertical scroll bar, whose size depends on the system,
  // so a range is checked and the real value is used below.
  EXPECT_LE(panel->ItemWidth(), 215);
  EXPECT_GE(panel->ItemWidth(), 215 - GetSystemMetrics(SM_CXVSCROLL));
  // The text gets the item's width less 9 and less 33 (50 - 17). An item 215 wide leaves 173 for
  // the text.
  const int width = panel->ItemWidth() - 9 - (50 - 17);
  const int h1 = RPanelTextHeight(font, longCaption, width, true);
  const int h2 = RPanelTextHeight(font, "Con su comentario debajo", width, false);
  EXPECT_GT(h1, RPanelTextHeight(font, "Clientes", width, true)) << "wrapped";
  // The bold caption and the plain comment are measured apart. nHeight2 already includes the 7, so
  // the total is nHeight1 + nHeight2 + 10.
  EXPECT_EQ(b->CalcHeight(), h1 + h2 + 7 + 10);
  EXPECT_EQ(b->nHeight1, h1);
  EXPECT_EQ(b->nHeight2, h2 + 7);
  const int ha = a->CalcHeight();
  // The items start at the header plus 30 and stack without gaps, so the total returned ends 6
  // pixels below the last item.
  EXPECT_EQ(panel->Adjust(), ha + b->CalcHeight() + 30 + panel->nHHeader() + 6);
  EXPECT_EQ(a->aRect.top, panel->nHHeader() + 30);
  EXPECT_EQ(b->aRect.top, a->aRect.bottom);
  EXPECT_EQ(b->aRect.right, panel->ItemWidth());
  EXPECT_EQ(panel->nCaben, 2);
}

TEST_F(RPanelTest, ADisabledItemIsGreyAndItsClickDoesNothing) {
  ScreenWidth screen(1280);
  PanelBoard board;
  // Captured by reference, so changing it later changes the answer of the same button's bWhen
  // without building another.
  bool allowed = false;
  auto off = board.Add("Apagado", "", [&] { return allowed; });
  auto on = board.Add("Encendido");
  TRPanel* panel = board.Panel();
  // Lays the items out first, since the click helper aims at the middle of each item's aRect.
  panel->Adjust();
  const auto click = [&](const TBtnBmpRPanel& item) {
    const RECT r = item.aRect;
    RPanelClick(panel->hWnd, 100, (r.top + r.bottom) / 2);
  };
  click(*off);
  EXPECT_TRUE(board.ran.empty());
  EXPECT_FALSE(off->lEnable);
  click(*on);
  EXPECT_EQ(board.ran, std::vector<std::string>{"Encendido"});

  // Painted: the disabled caption in grey, the enabled one in the text colour (black).
  window::testing::DibCanvas canvas(215, 300, RGB(255, 255, 255));
  // The item paints at its own aRect, not at the origin, so both fit on one canvas and the counts
  // below look only at each item's rows.
  off->Paint(canvas.hDC, false);
  on->Paint(canvas.hDC, false);
  EXPECT_GT(canvas.Count(off->aRect.top, off->aRect.bottom, RGB(192, 192, 192)), 5);
  EXPECT_EQ(canvas.Count(off->aRect.top, off->aRect.bottom, RGB(0, 0, 0)), 0);
  EXPECT_GT(canvas.Count(on->aRect.top, on->aRect.bottom, RGB(0, 0, 0)), 5);

  // The button's own click: a false bWhen sounds and answers false.
  kit::testing::CountingSound sound;
  // Sends sounds to the counter until the end of the test, so the refused click can be checked by
  // its single tone.
  kit::ScopedOverride<kit::Sound> quiet(sound);
  EXPECT_FALSE(off->ClickButton());
  ASSERT_EQ(sound.tones().size(), 1u);
  EXPECT_EQ(sound.tones()[0].frequency, 277);
  allowed = true;
  // bWhen is asked again at the click, so the button that has just refused now runs and adds its
  // name after the earlier one.
  EXPECT_TRUE(off->ClickButton());
  EXPECT_EQ(board.ran.back(), "Apagado");
}

TEST_F(RPanelTest, ThePinContractsAndExpandsKeepingTheItemsAndScrollReachesTheRest) {
  ScreenWidth screen(1280);
  PanelBoard board(260);
  std::vector<std::shared_ptr<TBtnBmpRPanel>> items;
  for (int i = 1; i <= 8; ++i) items.push_back(board.Add("Opción " + std::to_string(i)));
  TRPanel* panel = board.Panel();
  // Forces any pending paint, so the pin's rectangle is read from a panel that has painted itself.
  UpdateWindow(panel->hWnd);
  const RECT pin = panel->aBtn;
  ASSERT_GT(pin.right, pin.left);
  RPanelClick(panel->hWnd, (pin.left + pin.right) / 2, (pin.top + pin.bottom) / 2);
  EXPECT_TRUE(panel->lClosed);
  EXPECT_EQ(
      kit::testing::RectInParent(panel->hWnd).right - kit::testing::RectInParent(panel->hWnd).left,
      32);
  EXPECT_EQ(panel->aItems.size(), 8u);
  // The click on the pin must not also count as a click on an item.
  EXPECT_TRUE(board.ran.empty());
  panel->Expand();
  EXPECT_FALSE(panel->lClosed);
  EXPECT_EQ(panel->aItems, items);

  // Not all fit: the scroll bar moves the first one shown.
  panel->Adjust();
  // nCaben is how many items fit, so it is also the index of the first one that does not. If 5
  // fit, items[5] is hidden by a negative top.
  const int fit = panel->nCaben;
  ASSERT_GT(fit, 0);
  ASSERT_LT(fit, 8);
  EXPECT_LT(items[static_cast<size_t>(fit)]->aRect.top, 0) << "out of sight";
  // One line down parks item 0 above the window and gives item 1 the first place under the title.
  SendMessageA(panel->hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(panel->nFirst, 1);
  EXPECT_LT(items[0]->aRect.bottom, 0);
  EXPECT_EQ(items[1]->aRect.top, panel->nHHeader() + 30);
  // The high word carries the new position. 7 is the last index of eight, so the last item can be
  // scrolled right up to the title.
  SendMessageA(panel->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
  EXPECT_EQ(panel->nFirst, 7);
  EXPECT_EQ(items[7]->aRect.top, panel->nHHeader() + 30);
  const int shown = panel->nCaben;  // a page is what is shown
  SendMessageA(panel->hWnd, WM_VSCROLL, SB_PAGEUP, 0);
  // A page up goes back by the count read before the scroll, stopping at 0. With 1 item shown at
  // position 7 it lands on 6.
  EXPECT_EQ(panel->nFirst, std::max(0, 7 - shown));
  SendMessageA(panel->hWnd, WM_VSCROLL, SB_LINEUP, 0);
  SendMessageA(panel->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  SendMessageA(panel->hWnd, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(panel->nFirst, 0) << "not above the first";

  // End takes the button out of the panel and the bar.
  items[0]->End();
  // The local vector still holds all eight buttons, so the counts drop because End unlinks the
  // button, not because the object is destroyed.
  EXPECT_EQ(panel->aItems.size(), 7u);
  EXPECT_EQ(board.bar->aBotones.size(), 7u);
}

TEST_F(RPanelTest, TheStripShowsThePopupBesideItThatClosesOnFocusOrKey) {
  ScreenWidth screen(1024);
  PanelBoard board;
  board.Add("Uno");
  board.Add("Dos");
  TRPanel* panel = board.Panel();
  ASSERT_TRUE(panel->lClosed);
  RECT strip;
  // Screen coordinates, since the pop-up is compared with the strip by its place on the screen and
  // not inside the board's window.
  GetWindowRect(panel->hWnd, &strip);

  RPanelClick(panel->hWnd, 10, 200);
  ASSERT_TRUE(panel->oTool);
  RECT pop;
  GetWindowRect(panel->oTool->hWnd, &pop);
  EXPECT_EQ(pop.right, strip.left) << "left of the strip";
  EXPECT_EQ(pop.top, strip.top);
  EXPECT_EQ(pop.right - pop.left, 215);
  EXPECT_TRUE(GetWindowLongA(panel->oTool->hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SendMessageA(panel->oTool->hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(panel->oTool) << "a key closes it";

  RPanelClick(panel->hWnd, 10, 200);
  ASSERT_TRUE(panel->oTool);
  // The WPARAM names the window that receives the focus, here the board's own. The queue is pumped
  // before the check, so a close that is posted has time to run.
  SendMessageA(panel->oTool->hWnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(board.wnd->hWnd), 0);
  kit::testing::Pump();
  EXPECT_FALSE(panel->oTool) << "losing the focus closes it";

  // A click on an item of the pop-up runs it and closes the pop-up.
  RPanelClick(panel->hWnd, 10, 200);
  ASSERT_TRUE(panel->oTool);
  // The first item begins at the header plus 30; 3 more pixels put the point inside it.
  const int y = panel->nHHeader() + 30 + 3;
  kit::testing::SendMouse(panel->oTool->hWnd, WM_LBUTTONUP, 100, y);
  EXPECT_EQ(board.ran, std::vector<std::string>{"Uno"});
  EXPECT_FALSE(panel->oTool);
}

TEST_F(RPanelTest, APopupThatWouldLeaveTheScreenMovesUp) {
  ScreenWidth screen(1024);  // 1024 x 768
  PanelBoard board;
  for (int i = 1; i <= 40; ++i) board.Add("Opción " + std::to_string(i));
  TRPanel* panel = board.Panel();
  RECT strip;
  GetWindowRect(panel->hWnd, &strip);
  // Makes Adjust measure the list as the pop-up lays it out. The flag is cleared again before the
  // click, which opens the pop-up by itself.
  panel->lInPopup = true;
  const int height = panel->Adjust();
  panel->lInPopup = false;
  ASSERT_GT(strip.top + height, 768) << "the list is long enough to leave the screen";
  RPanelClick(panel->hWnd, 10, 200);
  ASSERT_TRUE(panel->oTool);
  RECT pop;
  GetWindowRect(panel->oTool->hWnd, &pop);
  EXPECT_LT(pop.top, strip.top);
  // The pop-up moves up until its bottom meets 768, but never above 0. A height of 700 gives a top
  // of 68; a height of 900 gives 0 and runs past the bottom.
  EXPECT_EQ(pop.top, std::max(0, 768 - height));
  EXPECT_EQ(pop.bottom - pop.top, height) << "the whole list";
  panel->ClosePopup();
}

TEST_F(RPanelTest, PaintsTheFrameThePaneAndTheStripsHover) {
  ScreenWidth screen(1280);
  PanelBoard board;
  board.Add("Uno");
  TRPanel* panel = board.Panel();
  {
    // The canvas starts in a colour other than white, so the white expected below the items can
    // only come from PaintOn.
    window::testing::DibCanvas canvas(215, 300, RGB(1, 2, 3));
    panel->PaintOn(canvas.hDC, 215, 300, false);
    EXPECT_EQ(canvas.At(0, 0), TRPanel::kFrame);
    EXPECT_EQ(canvas.At(214, 299), TRPanel::kFrame);
    EXPECT_EQ(canvas.At(100, 250), RGB(255, 255, 255)) << "the pane below the items";
    EXPECT_NE(canvas.At(100, 12), RGB(255, 255, 255)) << "the title band";
  }
  panel->Contract();
  // The average of two colours, channel by channel with integer division: RGB(251, 223, 155).
  const COLORREF mid = RGB((255 + 247) / 2, (255 + 192) / 2, (220 + 91) / 2);
  {
    window::testing::DibCanvas canvas(32, 300, RGB(1, 2, 3));
    panel->lOverWnd = true;
    panel->PaintOn(canvas.hDC, 32, 300, false);
    EXPECT_EQ(canvas.At(16, 290), mid) << "the strip under the mouse";
    panel->lOverWnd = false;
    // The same canvas still holds the hover colour, so this also proves that the strip is painted
    // over when the mouse has left.
    panel->PaintOn(canvas.hDC, 32, 300, false);
    EXPECT_NE(canvas.At(16, 290), mid);
    EXPECT_NE(canvas.At(16, 290), RGB(255, 255, 255)) << "the scheme's panes, not the pane";
  }
}

TEST_F(RPanelTest, AProgramMayRegisterItsOwnPopup) {
  int made = 0;
  menus::RegisterPopupWindow("TWINDOWEX2", [&](const menus::PopupWindowArgs& a) {
    ++made;
    return menus::TWindowEx2::New(a);
  });
  ScreenWidth screen(800);
  PanelBoard board;
  board.Add("Uno");
  RPanelClick(board.Panel()->hWnd, 10, 200);
  EXPECT_EQ(made, 1);
  board.Panel()->ClosePopup();
  // The registration outlasts the test while the first factory refers to the local made, so it is
  // replaced by one that captures nothing.
  menus::RegisterPopupWindow("TWINDOWEX2", [](const menus::PopupWindowArgs& a) {
    return std::shared_ptr<window::TWindow>(menus::TWindowEx2::New(a));
  });
  // A name without a registered factory answers null.
  EXPECT_EQ(menus::NewPopupWindow("OTRA", {}), nullptr);
}

}  // namespace
