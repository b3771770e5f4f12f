// TVMenu and TC5ImgList on real windows: the image strip's positions, its refusal of an image too
// large for the cell and its magenta; the menu's items under the title, SetItems (one
// "WM_RESETPOS" to the owner per call, an empty list leaves the title band), clicks that do
// nothing (separators, group headers, the leftmost 15 pixels), a second click on the selection,
// every way EvalAction runs, keyboard and wheel, Switch and Collapse with an attached menu; the
// menu bound to a dialog's child, the title's text and alignment, the colour setters and the
// cached background, the resize drag and the double click on the title.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "controls/tvitem.h"
#include "kit/seam.h"
#include "kit/testing/bitmap_file.h"
#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "menus/tc5imglist.h"
#include "menus/tmenu.h"
#include "menus/tvmenu.h"
#include "menus_test_support.h"
#include "window/testing/dib_canvas.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"

namespace {

using controls::TVItem;
using menus::TC5ImgList;
using menus::TVMenu;
using menus_test::MenusTest;

// Counts what the owner window is sent: "WM_RESETPOS", wheel turns and re-sizes.
class VMenuOwnerLog {
 public:
  // Current() holds one pointer for the whole process, so only one log may live at a time: a
  // second on the same window would save Proc as its own old procedure and call itself without
  // end. Current() is set before the swap because Proc uses it untested.
  explicit VMenuOwnerLog(HWND hWnd) : hWnd_(hWnd) {
    Current() = this;
    old_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  // The old procedure goes back first: from then on no message reaches Proc, which would otherwise
  // follow a null Current().
  ~VMenuOwnerLog() {
    SetWindowLongPtrA(hWnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
    Current() = nullptr;
  }
  VMenuOwnerLog(const VMenuOwnerLog&) = delete;
  VMenuOwnerLog& operator=(const VMenuOwnerLog&) = delete;

  int resets = 0, wheels = 0, sizes = 0;
  WPARAM wheelParam = 0;

 private:
  // Returns a reference to a function's static, so the constructor and destructor can assign it.
  // Proc is static and has no object of its own; this is how it finds the log.
  static VMenuOwnerLog*& Current() {
    static VMenuOwnerLog* log = nullptr;
    return log;
  }
  // Counts and then hands every message on to the procedure that was there before, so the owner
  // behaves as it would without the log. WM_RESETPOS() is a registered number known only at run
  // time, hence the chain of ifs and not a switch.
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    VMenuOwnerLog* log = Current();
    if (m == TVMenu::WM_RESETPOS()) ++log->resets;
    if (m == WM_MOUSEWHEEL) {
      ++log->wheels;
      log->wheelParam = w;
    }
    if (m == WM_SIZE) ++log->sizes;
    return CallWindowProcA(log->old_, h, m, w, l);
  }
  HWND hWnd_;
  WNDPROC old_ = nullptr;
};

class VMenuTest : public MenusTest {
 protected:
  // Overwrites the owner and the place whatever the caller passed, so a test gives only what it is
  // about. Two menus made this way cover each other at (10, 10) until SetAttach moves the second.
  std::shared_ptr<TVMenu> MakeMenu(menus::VMenuArgs args = {}) {
    args.oWnd = host.get();
    args.nTop = 10;
    args.nLeft = 10;
    args.nWidth = 160;
    args.nHeight = 250;
    return TVMenu::New(args);
  }
  // Gives the base class pointer, the type an item's oParent is compared with.
  static controls::VerticalMenu* As(const std::shared_ptr<TVMenu>& menu) { return menu.get(); }
  static void Click(TVMenu& menu, int x, int y) {
    kit::testing::SendMouse(menu.hWnd, WM_LBUTTONDOWN, x, y);
    kit::testing::SendMouse(menu.hWnd, WM_LBUTTONUP, x, y);
  }
  // The height of the whole window, frame included; this is the figure that must agree with nHBig,
  // not the client's.
  static int Height(const TVMenu& menu) {
    RECT r;
    GetWindowRect(menu.hWnd, &r);
    return r.bottom - r.top;
  }
  // A member of the fixture, so it outlives the logs and menus that are locals of each test body
  // and lean on its window.
  window::testing::HostWindow host{{.nBottom = 400, .nRight = 400}};
};

TEST_F(VMenuTest, ImageListKeepsOnePositionPerNameAndRefusesWhatDoesNotFit) {
  // The list's cell is 32 pixels: 16x12 and 20x20 fit, 40x20 is too wide.
  const std::string small = folder_ / "pequena.bmp";
  const std::string other = folder_ / "otra.bmp";
  const std::string big = folder_ / "grande.bmp";
  ASSERT_TRUE(kit::testing::WriteBmp24(small, 16, 12, [](int x, int) {
    return x < 8 ? RGB(255, 0, 255) : RGB(0, 128, 0);  // the left half transparent
  }));
  ASSERT_TRUE(kit::testing::WriteBmp24(other, 20, 20, [](int, int) { return RGB(0, 0, 200); }));
  ASSERT_TRUE(kit::testing::WriteBmp24(big, 40, 20, [](int, int) { return RGB(200, 0, 0); }));

  TC5ImgList list;
  EXPECT_EQ(list.nWSize, 32);
  // Positions start at 1, which leaves 0 for an image refused or not found and -1 for a file that
  // does not load.
  EXPECT_EQ(list.Add(small).nPos, 1);
  EXPECT_EQ(list.Add(other).nPos, 2);
  EXPECT_EQ(list.Add(small).nPos, 1) << "the same name, the same position";
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.nWidth(1), 16);
  EXPECT_EQ(list.nHeight(1), 12);
  EXPECT_EQ(list.nWidth(2), 20);

  // A refused image is still loaded: its handle and true size come back to the caller, who then
  // owns the bitmap and must delete it.
  const TC5ImgList::Added refused = list.Add(big);
  EXPECT_EQ(refused.nPos, 0);
  ASSERT_NE(refused.hBmp, nullptr);
  EXPECT_EQ(refused.nWidth, 40);
  EXPECT_EQ(refused.nHeight, 20);
  DeleteObject(refused.hBmp);
  EXPECT_EQ(list.GetCount(), 2) << "not added";
  EXPECT_EQ(list.Find(big), 0);

  // With the third argument true the same file is stretched to the cell instead of refused. 40x20
  // becomes 32x32, so its proportions are not kept.
  const TC5ImgList::Added resized = list.Add(big, false, true);
  EXPECT_EQ(resized.nPos, 3);
  EXPECT_EQ(list.nWidth(3), 32);
  EXPECT_EQ(list.nHeight(3), 32);

  // A file that cannot be loaded gives -1, not the 0 of a refusal, and takes no position.
  const TC5ImgList::Added missing = list.Add(folder_ / "no_existe.bmp");
  EXPECT_EQ(missing.nPos, -1);
  EXPECT_EQ(list.GetCount(), 3);

  // The strip's cells: image 2 drawn is blue, image 1 leaves its magenta half unpainted.
  window::testing::DibCanvas canvas(60, 40, RGB(255, 255, 255));
  // Image 1 covers columns 0 to 15, its magenta half 0 to 7; image 2 covers 30 to 49. Column 52 is
  // still inside the second one's 32 pixel cell (30 to 61) but past the image, so it must stay
  // white.
  list.Draw(canvas.hDC, 1, 0, 0);
  list.Draw(canvas.hDC, 2, 30, 0);
  EXPECT_EQ(canvas.At(2, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(12, 5), RGB(0, 128, 0));
  EXPECT_EQ(canvas.At(35, 5), RGB(0, 0, 200));
  EXPECT_EQ(canvas.At(52, 5), RGB(255, 255, 255)) << "only the image's own width is drawn";
}

TEST_F(VMenuTest, StyleWordsAndTheMenuAsItsItemsSeeIt) {
  // The words are matched in any case ("inset"), and a word not known, or none, gives 0.
  const std::vector<std::pair<std::string, int>> tipos = {
      {"UNDERLINE", 1}, {"inset", 2},  {"SOLID", 3},  {"XBOX", 4}, {"SOLIDUNDERLINE", 5},
      {"BUMP", 6},      {"ETCHED", 7}, {"RAISED", 8}, {"", 0},     {"OTRO", 0}};
  for (const auto& [word, code] : tipos) EXPECT_EQ(TVMenu::TipoSel(word), code) << word;
  // Here an unknown or empty word gives 1, a code that no word in this table names.
  const std::vector<std::pair<std::string, int>> modes = {
      {"NONE", 0},    {"LFILLED", 2}, {"RFILLED", 3}, {"filled", 4},
      {"LFOLDER", 5}, {"RFOLDER", 6}, {"", 1},        {"OTRO", 1}};
  for (const auto& [word, code] : modes) EXPECT_EQ(TVMenu::ModeSel(word), code) << word;

  // Only the text and pane colours are given; the selected ones are left out so that their
  // fallback shows.
  auto menu = MakeMenu({.nClrText = RGB(1, 2, 3),
                        .nClrPane = RGB(4, 5, 6),
                        .cTextAlign = "CENTER",
                        .cTipoSel = "SOLID",
                        .cModeSel = "FILLED"});
  ASSERT_NE(menu->hWnd, nullptr);
  const controls::VMenuLook& look = menu->Look();
  EXPECT_EQ(look.nWidth, 160);
  EXPECT_EQ(look.nSelType, 3);
  EXPECT_EQ(look.nSelMode, 4);
  EXPECT_EQ(look.nTextAlign, TVItem::kAlignCenter);
  EXPECT_EQ(look.nClrTSel, RGB(1, 2, 3)) << "the selected text follows the text";
  EXPECT_EQ(look.nClrSel1, RGB(4, 5, 6)) << "the selected pane follows the pane";
  EXPECT_EQ(look.nTitleHeight, 0);
  EXPECT_NE(TVMenu::WM_RESETPOS(), 0u);
  // Windows gives the same number for the same registered string, so an owner can register the
  // text itself and recognise the message.
  EXPECT_EQ(TVMenu::WM_RESETPOS(), RegisterWindowMessageA("WM_RESETPOS"));
}

TEST_F(VMenuTest, SetItemsTellsTheOwnerOnceAndAnEmptyListLeavesTheTitle) {
  // Made before the menu, so it also outlives it and misses none of its messages.
  VMenuOwnerLog log(host->hWnd);
  auto menu = MakeMenu();
  menu->SetTitle({.cTitle = "Opciones", .nHTitle = 24});
  // The closed height: the 24 pixel band and one line under it. The first item starts at that same
  // 25.
  EXPECT_EQ(menu->nHSmall, 25);

  const std::string image = folder_ / "clientes.bmp";
  ASSERT_TRUE(kit::testing::WriteBmp24(image, 16, 16, [](int, int) { return RGB(0, 90, 0); }));
  controls::VItemList list;
  // These items hang from a plain list and belong to no menu yet; SetItems makes the menu their
  // parent.
  TVItem::New(&list, {.cCaption = "Clientes", .cImage = image, .nHeight = 20});
  auto grupo = TVItem::New(&list, {.cCaption = "Ventas", .nHeight = 20});
  TVItem::New(grupo.get(), {.cCaption = "Facturas", .nHeight = 20});  // a child, closed
  TVItem::New(&list, {.cCaption = "Proveedores", .nHeight = 30});
  menu->SetItems(list);
  EXPECT_EQ(log.resets, 1);
  ASSERT_EQ(menu->nLenaItems(), 4) << "the child follows its item";
  EXPECT_EQ(menu->aItems[2]->cCaption, "Facturas");
  for (const auto& item : menu->aItems) EXPECT_EQ(item->oParent, As(menu));
  // nTop adds up the visible items before it: 25, then 25 + 20 = 45, then 45 + 20 = 65 for the
  // last, with the closed child at index 2 counted as nothing.
  EXPECT_EQ(menu->aItems[0]->nTop(), 25);
  EXPECT_EQ(menu->aItems[1]->nTop(), 45);
  EXPECT_EQ(menu->aItems[3]->nTop(), 65) << "the closed child takes no room";
  // 96 in all: the title's 25, the 70 of the three visible items and one closing line.
  EXPECT_EQ(menu->nHBig, 25 + 20 + 20 + 30 + 1);
  EXPECT_EQ(Height(*menu), menu->nHBig);
  EXPECT_EQ(menu->aItems[0]->nClrPane, menu->nClrPane);
  EXPECT_EQ(menu->aItems[0]->nImage, 1) << "the image went to the menu's strip";
  EXPECT_EQ(menu->oImageList.GetCount(), 1);
  // The margin is the width of the widest image here, 16, and 6 pixels more.
  EXPECT_EQ(menu->Look().nImgMargin, 16 + 6);

  // The same list again replaces the items and does not add to them: 4 stay 4.
  menu->SetItems(list);
  EXPECT_EQ(log.resets, 2) << "one per call";
  EXPECT_EQ(menu->nLenaItems(), 4);

  // With no items the closing line goes too, so the height is nHSmall and not 26.
  menu->SetItems({});
  EXPECT_EQ(log.resets, 3);
  EXPECT_EQ(menu->nLenaItems(), 0);
  EXPECT_EQ(Height(*menu), 25) << "the title band and the frame's line";
  EXPECT_EQ(menu->nOption, 0);
}

// A menu of the kinds of item a click meets, 20 pixels each under no title.
struct VMenuClickFixture {
  // The callbacks keep this fixture's address, so it must stay where it was built for as long as
  // the menu may call them.
  explicit VMenuClickFixture(const std::shared_ptr<TVMenu>& m) : menu(m) {
    controls::VerticalMenu* v = m.get();
    m->bChange = [this](TVMenu&) { ++changes; };
    auto action = [this](TVItem& item) { ran.push_back(item.cCaption); };
    TVItem::New(v, {.cCaption = "Uno", .nHeight = 20, .bAction = action});  // 0..20
    TVItem::New(v, {.lGroup = true, .nHeight = 20, .cSeparator = "LINE"});  // 20..40
    TVItem::New(v, {.cCaption = "Grupo", .lGroup = true, .nHeight = 20});   // 40..60
    // Positions are counted from 1 over every kind of item, so this one is option 4 and "Tres" is
    // option 6.
    TVItem::New(v, {.cCaption = "Dos", .nHeight = 20, .bAction = action});  // 60..80
    TVItem::New(v, {.cCaption = "Apagado", .nHeight = 20, .bAction = action, .bWhen = [](TVItem&) {
                      return false;
                    }});                                                     // 80..100
    TVItem::New(v, {.cCaption = "Tres", .nHeight = 20, .bAction = action});  // 100..120
  }
  std::shared_ptr<TVMenu> menu;
  int changes = 0;
  std::vector<std::string> ran;
};

TEST_F(VMenuTest, ClicksThatSelectNothing) {
  auto menu = MakeMenu();
  VMenuClickFixture f(menu);
  // Starts from a real selection: a click that wrongly cleared it would give 0 and be told apart
  // from one that did nothing. This click ran the action too, so the records are emptied after it.
  Click(*menu, 50, 70);  // "Dos"
  ASSERT_EQ(menu->nOption, 4);
  f.ran.clear();
  f.changes = 0;
  struct Case {
    const char* what;
    int x, y;
  };
  // Each point falls in the middle of its row. The third lies on "Uno", which can be selected, so
  // only its column, 14, the last of 0 to 14, can explain the refusal.
  const Case cases[] = {{"separator", 50, 30},
                        {"group header", 50, 50},
                        {"leftmost 15 pixels", 14, 10},
                        {"disabled item", 50, 90},
                        {"below the items", 50, 200}};
  for (const Case& c : cases) {
    Click(*menu, c.x, c.y);
    EXPECT_EQ(menu->nOption, 4) << c.what;
    EXPECT_EQ(f.changes, 0) << c.what;
    EXPECT_TRUE(f.ran.empty()) << c.what;
  }
  // The same row as the refused click, one pixel to the right.
  Click(*menu, 15, 10);
  EXPECT_EQ(menu->nOption, 1) << "the 16th pixel is the item's";
}

TEST_F(VMenuTest, ASecondClickOnTheSelectionRunsItsActionButNotTheChange) {
  auto menu = MakeMenu();
  VMenuClickFixture f(menu);
  Click(*menu, 50, 10);
  EXPECT_EQ(menu->nOption, 1);
  EXPECT_EQ(f.changes, 1);
  EXPECT_EQ(f.ran, std::vector<std::string>{"Uno"});
  // The selection does not move, so bChange stays silent while the action runs again.
  Click(*menu, 50, 10);
  EXPECT_EQ(f.changes, 1);
  EXPECT_EQ(f.ran, (std::vector<std::string>{"Uno", "Uno"}));
  // Row 110 is in "Tres" (100 to 119), option 6, whose index in aItems is 5.
  Click(*menu, 50, 110);
  EXPECT_EQ(f.changes, 2);
  EXPECT_EQ(f.ran, (std::vector<std::string>{"Uno", "Uno", "Tres"}));
  EXPECT_EQ(menu->CurrentItem(), menu->aItems[5].get());
}

TEST_F(VMenuTest, EvalActionTakesThePopupTheSubItemsTheItemOrTheMenu) {
  menus_test::ScriptedTracker tracker;
  // The scripted tracker takes the real one's place, so opening a popup is only recorded and the
  // test does not wait inside a menu's own message loop.
  kit::ScopedOverride<menus::MenuTracker> keepTracker(tracker);
  int menuActions = 0;
  auto menu = MakeMenu({.bAction = [&](TVMenu&) { ++menuActions; }});
  controls::VerticalMenu* v = menu.get();
  std::vector<std::string> ran;
  auto popup = menus::TMenu::New(true);
  auto conPopup = TVItem::New(v, {.cCaption = "Menu",
                                  .nHeight = 20,
                                  .bAction = [&](TVItem&) { ran.push_back("popup item"); },
                                  .oPopup = popup});
  auto padre = TVItem::New(v, {.cCaption = "Padre", .nHeight = 20});
  // A closed child keeps its number: Menu is 1, Padre 2, Hijo 3, Despues 4, Accion 5, Vetada 6 and
  // Nada 7. The nOption values below depend on this order.
  auto hijo = TVItem::New(padre.get(), {.cCaption = "Hijo", .nHeight = 20});
  auto despues = TVItem::New(v, {.cCaption = "Despues", .nHeight = 20});
  auto conAccion =
      TVItem::New(v, {.cCaption = "Accion", .nHeight = 20, .bAction = [&](TVItem& item) {
                        // Recorded before the nested call, so a second run would leave a second
                        // entry; with nothing to stop it the action would call itself without end.
                        ran.push_back(item.cCaption);
                        menu->EvalAction();  // an action running: no second one
                      }});
  bool allowed = false;
  auto vetada = TVItem::New(v, {.cCaption = "Vetada",
                                .nHeight = 20,
                                .bAction = [&](TVItem&) { ran.push_back("Vetada"); },
                                .bWhen = [&](TVItem&) { return allowed; }});
  auto sinNada = TVItem::New(v, {.cCaption = "Nada", .nHeight = 20});

  // Setting nOption directly skips the click and its bChange; EvalAction works from the option
  // alone.
  menu->nOption = 1;
  menu->EvalAction();
  EXPECT_EQ(tracker.calls, 1) << "the popup opens";
  EXPECT_TRUE(ran.empty()) << "instead of the action";
  // The popup opens at the item's top right corner. Items measure in the menu's client and a
  // tracked popup takes screen coordinates, hence the mapping.
  POINT expected{conPopup->nRight(), conPopup->nTop()};
  MapWindowPoints(menu->hWnd, nullptr, &expected, 1);
  EXPECT_EQ(tracker.at.x, expected.x);
  EXPECT_EQ(tracker.at.y, expected.y);

  menu->nOption = 2;
  // Rows of 20 and no title put "Despues" at 40. Opening "Padre" shows "Hijo" at 40 and pushes it
  // to 60; the second call closes it and brings 40 back.
  const int before = despues->nTop();
  menu->EvalAction();
  EXPECT_TRUE(padre->lOpen);
  EXPECT_TRUE(hijo->lVisible);
  EXPECT_EQ(despues->nTop(), before + 20);
  menu->EvalAction();
  EXPECT_FALSE(padre->lOpen);
  EXPECT_FALSE(hijo->lVisible);
  EXPECT_EQ(despues->nTop(), before);
  // An item with a popup or with sub-items has been dealt with, so the menu's own action must not
  // have run as well.
  EXPECT_EQ(menuActions, 0);

  menu->nOption = 5;
  menu->EvalAction();
  EXPECT_EQ(ran, std::vector<std::string>{"Accion"}) << "once, though it asked again";
  // The flag that stops the nested call must be down again, or the calls below would run nothing.
  EXPECT_FALSE(menu->lEvaluando);

  menu->nOption = 6;
  menu->EvalAction();
  EXPECT_EQ(ran.size(), 1u) << "its bWhen says no";
  // bWhen is asked at every call, so the change of the captured flag is enough and the item need
  // not be touched.
  allowed = true;
  menu->EvalAction();
  EXPECT_EQ(ran.back(), "Vetada");

  menu->nOption = 7;
  menu->EvalAction();
  EXPECT_EQ(menuActions, 1) << "no action, no sub-items: the menu's action";
  (void)sinNada;
}

TEST_F(VMenuTest, KeysWalkTheSelectableItemsAndTheWheelGoesToTheOwner) {
  VMenuOwnerLog log(host->hWnd);
  auto menu = MakeMenu();
  VMenuClickFixture f(menu);
  const auto key = [&](UINT vk) { SendMessageA(menu->hWnd, WM_KEYDOWN, vk, 0); };
  // Nothing is selected yet (option 0), so the first key down takes the first selectable item.
  key(VK_DOWN);
  EXPECT_EQ(menu->nOption, 1);
  key(VK_DOWN);
  EXPECT_EQ(menu->nOption, 4) << "over the separator and the group header";
  key(VK_DOWN);
  EXPECT_EQ(menu->nOption, 6) << "over the disabled item";
  key(VK_DOWN);
  EXPECT_EQ(menu->nOption, 6) << "the last stays";
  key(VK_UP);
  EXPECT_EQ(menu->nOption, 4);
  // The four moves are 0 to 1, 1 to 4, 4 to 6 and 6 to 4; the key pressed on the last item changed
  // nothing and is not counted.
  EXPECT_EQ(f.changes, 4);
  EXPECT_TRUE(f.ran.empty()) << "moving runs nothing";
  key(VK_RETURN);
  EXPECT_EQ(f.ran, std::vector<std::string>{"Dos"});

  // The wheel message carries screen coordinates, unlike the other mouse messages. The owner must
  // get it once and with the same wParam, whose high word is the turn.
  SendMessageA(menu->hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
  EXPECT_EQ(log.wheels, 1);
  EXPECT_EQ(HIWORD(log.wheelParam), WHEEL_DELTA);

  // The hover takes selectable items only.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 110);
  EXPECT_EQ(menu->nOverOption, 6);
  EXPECT_EQ(menu->HoveredItem(), menu->aItems[5].get());
  // A group header cannot be selected, so passing over it clears the hover instead of leaving the
  // last item lit.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 50);
  EXPECT_EQ(menu->nOverOption, 0);
  // Hovers over "Uno" first, so that leaving the window has something to clear.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 10);
  SendMessageA(menu->hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(menu->nOverOption, 0);
}

TEST_F(VMenuTest, SwitchAndCollapseCarryTheAttachedMenu) {
  VMenuOwnerLog log(host->hWnd);
  auto menu = MakeMenu();
  auto below = MakeMenu();
  menu->SetTitle({.cTitle = "Panel", .lOpenClose = true, .nHTitle = 24});
  controls::VItemList list;
  for (const char* caption : {"a", "b", "c", "d"}) {
    TVItem::New(&list, {.cCaption = caption, .nHeight = 20});
  }
  menu->SetItems(list);
  menu->SetAttach(below.get(), 5);
  // 106: the title's 25, four items of 20 and the closing line. The attached menu sits 5 pixels
  // below, at 10 + 106 + 5 = 121.
  ASSERT_EQ(Height(*menu), 25 + 80 + 1);
  EXPECT_EQ(kit::testing::RectInParent(below->hWnd).top, 10 + 106 + 5);

  // The open/close button sits in the title band; a click on it switches.
  const RECT button = menu->GetaBtn();
  ASSERT_GT(button.right, button.left);
  EXPECT_LE(button.bottom, 24);
  // Earlier steps may have sized the owner too, so only the growth from here on counts.
  const int sizes = log.sizes;
  Click(*menu, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_FALSE(menu->lOpened);
  EXPECT_EQ(Height(*menu), 25);
  // The attached menu moves up with the closed height: 10 + 25 + 5 = 40.
  EXPECT_EQ(kit::testing::RectInParent(below->hWnd).top, 10 + 25 + 5);
  EXPECT_GT(log.sizes, sizes) << "the owner lays out again";
  EXPECT_EQ(menu->nOption, 0) << "not an item's click";
  menu->Switch();
  EXPECT_TRUE(menu->lOpened);
  EXPECT_EQ(Height(*menu), 106);

  // Collapse only closes, so a second call leaves the menu closed, where a second Switch would
  // open it.
  menu->Collapse();
  EXPECT_FALSE(menu->lOpened);
  EXPECT_EQ(Height(*menu), 25);
  EXPECT_EQ(kit::testing::RectInParent(below->hWnd).top, 10 + 25 + 5);
  menu->Collapse();
  EXPECT_EQ(Height(*menu), 25) << "closed already";

  // The menu is closed at this point, so a Switch that ignored lOpenClose would show as an open
  // menu.
  menu->lOpenClose = false;
  menu->Switch();
  EXPECT_FALSE(menu->lOpened) << "without the button nothing switches";
}

TEST_F(VMenuTest, TheLockButtonAndAnActionThatReplacesTheItems) {
  VMenuOwnerLog log(host->hWnd);
  auto menu = MakeMenu();
  std::vector<std::string> locks;
  menu->SetTitle({.cTitle = "Panel",
                  .nHTitle = 24,
                  .bLock = [&](TVMenu&) { locks.push_back("lock"); },
                  .bUnLock = [&](TVMenu&) { locks.push_back("unlock"); }});
  const RECT lock = menu->GetaBtnLock();
  ASSERT_GT(lock.right, lock.left);
  // A menu starts locked, so the first click unlocks and the second locks again; each click runs
  // only the callback for the state it leads to.
  EXPECT_TRUE(menu->lBloqueada);
  Click(*menu, (lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2);
  Click(*menu, (lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2);
  EXPECT_EQ(locks, (std::vector<std::string>{"unlock", "lock"}));
  EXPECT_TRUE(menu->lBloqueada);

  // An item whose action gives the menu new items: the running item stays alive.
  controls::VItemList next;
  TVItem::New(&next, {.cCaption = "Nuevo", .nHeight = 20});
  std::string ranOn;
  // The pointer New returns is dropped, so the test keeps no hold on this item. The action
  // replaces the items and then reads its own caption, which works only if the menu keeps the
  // running item alive until the action ends.
  TVItem::New(As(menu), {.cCaption = "Cambia", .nHeight = 20, .bAction = [&](TVItem& item) {
                           menu->SetItems(next);
                           ranOn = item.cCaption;
                         }});
  // The first row starts at 25, under the band and its line; 10 more is its middle.
  Click(*menu, 50, 25 + 10);
  EXPECT_EQ(ranOn, "Cambia");
  ASSERT_EQ(menu->nLenaItems(), 1);
  EXPECT_EQ(menu->aItems[0]->cCaption, "Nuevo");
  // The click had selected "Cambia"; the new items must not inherit that option.
  EXPECT_EQ(menu->nOption, 0);
  // The one message comes from the SetItems inside the action: adding an item with New tells the
  // owner nothing.
  EXPECT_EQ(log.resets, 1);

  // The item under the mouse gives its tooltip.
  next[0]->cToolTip = "Un consejo";
  // The list and the menu share the item, so a tooltip set through the list after SetItems is the
  // one the menu gives.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 25 + 10);
  ASSERT_TRUE(menu->cToolTip);
  EXPECT_EQ(menu->cToolTip(), "Un consejo");
  // Row 5 is in the title band, over no item, so the text is empty and not the last item's.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 5);
  EXPECT_EQ(menu->cToolTip(), "");
}

// The columns of the rows given that hold a pixel of that colour: {first, last}; {-1, -1} when
// none does.
std::pair<int, int> VMenuInkColumns(const kit::testing::Pixels& shown, int nTop, int nBottom,
                                    COLORREF nInk) {
  // Only pixels of exactly that colour count, so the blended edges of smoothed letters are left
  // out. nBottom is not included.
  std::pair<int, int> ink{-1, -1};
  for (int y = nTop; y < nBottom; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.At(x, y) != nInk) continue;
      // The first column starts at -1, which a plain minimum would never leave; the last one can
      // use a maximum from the same start.
      if (ink.first < 0 || x < ink.first) ink.first = x;
      ink.second = std::max(ink.second, x);
    }
  }
  return ink;
}

TEST_F(VMenuTest, RedefinedOnAChildOfTheOwner) {
  // Dropped at once: only the window class it registered is wanted, because the next line creates
  // a window of that class by name.
  MakeMenu();  // the class exists once a menu was made
  HWND child = CreateWindowExA(0, "TVMENU", "", WS_CHILD | WS_VISIBLE, 200, 20, 150, 90, host->hWnd,
                               reinterpret_cast<HMENU>(130), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  VMenuOwnerLog log(host->hWnd);
  int changes = 0;
  // The owner already has its window and child 130, so the menu takes over that window here and
  // now. No place is given: it is read from the child.
  auto menu = TVMenu::Redefine(
      130, host.get(),
      {.nClrPane = RGB(10, 20, 30), .cTipoSel = "XBOX", .bChange = [&](TVMenu&) { ++changes; }});
  ASSERT_EQ(menu->hWnd, child);
  EXPECT_EQ(menu->nTipoSel, 4);
  EXPECT_EQ(menu->nClrPane, RGB(10, 20, 30));
  EXPECT_EQ(menu->nHBig, 90) << "the child's height";
  EXPECT_EQ(menu->nTop, 20);
  EXPECT_EQ(menu->nLeft, 200);

  controls::VItemList list;
  TVItem::New(&list, {.cCaption = "Uno", .nHeight = 20});
  TVItem::New(&list, {.cCaption = "Dos", .nHeight = 20});
  menu->SetItems(list);
  EXPECT_EQ(log.resets, 1) << "the redefined menu tells its owner too";
  // Two items of 20 and the closing line; the window shrinks from the child's 90 to fit them.
  EXPECT_EQ(Height(*menu), 41);
  Click(*menu, 50, 30);
  EXPECT_EQ(menu->nOption, 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(VMenuTest, RedefinedInADialogFromItsDesign) {
  auto dialog = window::TDialog::New(
      {.cResName = std::string("VMENUPRUEBA"), .hResources = GetModuleHandleA(nullptr)});
  const COLORREF pane = RGB(200, 220, 240);
  // The dialog has no window yet, so there is no control to take over; the menu waits for Activate
  // to create it.
  auto menu = TVMenu::Redefine(140, dialog.get(), {.nClrPane = pane});
  EXPECT_EQ(menu->hWnd, nullptr) << "made with the dialog";
  // Not modal, so the call returns and the test can go on working with the open dialog.
  dialog->Activate({.lModal = false});
  ASSERT_NE(dialog->hWnd, nullptr);
  ASSERT_EQ(menu->hWnd, GetDlgItem(dialog->hWnd, 140));
  RECT place{};
  GetWindowRect(menu->hWnd, &place);
  EXPECT_EQ(menu->nHBig, place.bottom - place.top);
  // Can only come now: before Activate the dialog had no window to watch.
  VMenuOwnerLog log(dialog->hWnd);
  controls::VItemList list;
  TVItem::New(&list, {.cCaption = "Uno", .nHeight = 20});
  menu->SetItems(list);
  EXPECT_EQ(log.resets, 1);
  EXPECT_EQ(Height(*menu), 21);
  // Painted in its own pane, which the dialog's colours do not replace.
  SetWindowPos(menu->hWnd, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
  // The window was just stretched to 60 rows while its item takes 21, so row 40 is bare pane.
  RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  EXPECT_EQ(menu->nClrPane, pane);
  const kit::testing::Pixels shown = kit::testing::CaptureClient(menu->hWnd);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.At(50, 40), pane) << "below the item";
  // The pump lets the closing finish before the locals go out of scope.
  dialog->End();
  kit::testing::Pump();
}

TEST_F(VMenuTest, TheTitlesTextAndItsAlignment) {
  auto menu = MakeMenu();
  controls::VerticalMenu* v = menu.get();
  TVItem::New(v, {.cCaption = "Uno", .nHeight = 20});
  TVItem::New(v, {.cCaption = "Dos", .nHeight = 20});
  // Fits the window to the items added directly with New: 2 x 20 + 1 = 41, with no title.
  menu->ResizeItems(true);
  ASSERT_EQ(Height(*menu), 41);

  // A text where there was no title makes the band (measured), and the items move under it.
  menu->SetText("Ventas");
  EXPECT_EQ(menu->GetText(), "Ventas");
  char shown[32] = {};
  // Read through Windows as well, so the window's own text is checked and not only the menu's
  // copy.
  GetWindowTextA(menu->hWnd, shown, sizeof shown);
  EXPECT_STREQ(shown, "Ventas");
  // The measured height depends on the font, so it is kept and compared with itself rather than
  // with a fixed number.
  const int band = menu->nHTitle;
  EXPECT_GT(band, 10);
  EXPECT_EQ(menu->aItems[0]->nTop(), band + 1);
  EXPECT_EQ(Height(*menu), band + 1 + 40 + 1);
  menu->SetText("Compras");
  EXPECT_EQ(menu->nHTitle, band) << "the same font, the same band";
  // An empty text takes the band away altogether, line included: the first item is back at 0.
  menu->SetText("");
  EXPECT_EQ(menu->nHTitle, 0);
  EXPECT_EQ(menu->aItems[0]->nTop(), 0);
  EXPECT_EQ(Height(*menu), 41);

  // A fixed band keeps its height; the alignment moves the text's ink.
  const COLORREF ink = RGB(255, 255, 255), pane = RGB(0, 0, 128);
  // With a height given, the band is not measured again: the SetText below must leave 24.
  menu->SetTitle({.cTitle = "Clientes", .nHTitle = 24, .nClrTextT = ink, .nClrPaneT = pane});
  menu->SetText("Proveedores");
  EXPECT_EQ(menu->nHTitle, 24);
  const int width = static_cast<int>(menu->GetCliRect().nWidth());
  // Limits for the first and last column that hold the text's ink. All the lower limits are 0 or
  // more, so a title not painted at all, which gives -1, fails.
  struct Case {
    const char* align;
    int minFirst, maxFirst, minLast, maxLast;
  };
  // No word means left: the ink starts in the first columns and ends before the middle. RIGHT is
  // its mirror, and centre must leave at least 10 columns on both sides. The words are taken in
  // any case.
  const Case cases[] = {{"", 0, 12, 0, width / 2},
                        {"RIGHT", width / 2, width, width - 12, width},
                        {"center", 10, width / 2, width / 2, width - 10}};
  for (const Case& c : cases) {
    menu->SetTitleAlign(c.align);
    RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kit::testing::Pump();
    const kit::testing::Pixels pixels = kit::testing::CaptureClient(menu->hWnd);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.At(width / 2, 1), pane) << "the band";
    // Rows 2 to 21 stay inside the 24 pixel band, so the text of the items below cannot be taken
    // for the title's.
    const auto [first, last] = VMenuInkColumns(pixels, 2, 22, ink);
    EXPECT_GE(first, c.minFirst) << c.align;
    EXPECT_LE(first, c.maxFirst) << c.align;
    EXPECT_GE(last, c.minLast) << c.align;
    EXPECT_LE(last, c.maxLast) << c.align;
    if (c.align == std::string("center")) {
      EXPECT_NEAR((first + last) / 2, width / 2, 4) << "centred";
    }
  }
}

TEST_F(VMenuTest, ColourSettersReachEveryItemAndTheBackground) {
  auto menu = MakeMenu({.nClrText = RGB(0, 0, 0), .nClrPane = RGB(255, 255, 255)});
  controls::VerticalMenu* v = menu.get();
  // One item with four colours of its own and one with none: the setters must overrule the first
  // and leave both alike.
  TVItem::New(v, {.cCaption = "Propio",
                  .nClrText = RGB(200, 0, 0),
                  .nClrPane = RGB(0, 200, 0),
                  .nHeight = 20,
                  .nClrPSel = RGB(1, 1, 1),
                  .nClrTSel = RGB(2, 2, 2)});
  TVItem::New(v, {.cCaption = "Comun", .nHeight = 20});

  menu->ResetColorsTxt(RGB(0, 0, 90));
  EXPECT_EQ(menu->Look().nClrText, RGB(0, 0, 90));
  EXPECT_EQ(menu->Look().nClrTSel, RGB(0, 0, 90)) << "the selected text follows";
  EXPECT_EQ(menu->Look().nClrTOver, RGB(0, 0, 90));
  // An item's text colours are optional and empty means the menu's, so the setter clears them
  // instead of copying the new value in.
  for (const auto& item : menu->aItems) {
    EXPECT_FALSE(item->nClrText) << item->cCaption;
    EXPECT_FALSE(item->nClrTSel) << item->cCaption;
  }
  // The second and third arguments are the selected and the hovered text; left out, as above, both
  // follow the first.
  menu->ResetColorsTxt(RGB(0, 0, 90), RGB(90, 0, 0), RGB(0, 90, 0));
  EXPECT_EQ(menu->Look().nClrTSel, RGB(90, 0, 0));
  EXPECT_EQ(menu->Look().nClrTOver, RGB(0, 90, 0));

  // The pane: a gradient to the second pane from the top of the client to its bottom.
  const COLORREF top = RGB(250, 250, 250), bottom = RGB(0, 0, 160);
  // Built by hand so that there is a cached bitmap to lose when the colours change.
  menu->MakeFondo();
  ASSERT_NE(menu->hFondo, nullptr);
  const HBITMAP before = menu->hFondo;
  menu->ResetColorsPane(top, bottom);
  EXPECT_EQ(menu->nClrPane, top);
  EXPECT_EQ(menu->Look().nClrSel1, top) << "the selected pane follows";
  // Unlike the text, the pane is written into each item; only the selected pane is cleared.
  for (const auto& item : menu->aItems) {
    EXPECT_EQ(item->nClrPane, top) << item->cCaption;
    EXPECT_FALSE(item->nClrPSel) << item->cCaption;
  }
  EXPECT_EQ(menu->hFondo, nullptr) << "the old background went";
  // Asked before the next paint, because a new bitmap could be given the same handle value and
  // make the old one look alive.
  EXPECT_EQ(GetObjectType(before), 0u) << "and was deleted";
  RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  ASSERT_NE(menu->hFondo, nullptr) << "painting built it again";
  BITMAP info{};
  GetObjectA(menu->hFondo, sizeof info, &info);
  RECT client{};
  GetClientRect(menu->hWnd, &client);
  EXPECT_EQ(info.bmWidth, client.right);
  EXPECT_EQ(info.bmHeight, client.bottom);
  const kit::testing::Pixels shown = kit::testing::CaptureClient(menu->hWnd);
  ASSERT_FALSE(shown.empty());
  // Row 10 is in the first item, which covers the gradient with its own flat pane.
  EXPECT_EQ(shown.At(80, 10), top) << "an item's pane is the menu's";
  const COLORREF low = shown.At(80, shown.height - 3);
  EXPECT_LT(GetRValue(low), 30) << "under the items the gradient nears its second colour";
  EXPECT_GT(GetBValue(low), 140);
  // Twenty rows below the middle, well past the two items, which end at row 40: red must still be
  // falling here towards its value at the bottom.
  const COLORREF mid = shown.At(80, shown.height / 2 + 20);
  EXPECT_GT(GetRValue(mid), GetRValue(low)) << "and runs from the first";

  // A new size: the background follows at the next paint.
  SetWindowPos(menu->hWnd, nullptr, 0, 0, 140, 120, SWP_NOMOVE | SWP_NOZORDER);
  RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  // The handle is read from the menu again, since the bitmap for the old size need not be the one
  // in use now.
  GetObjectA(menu->hFondo, sizeof info, &info);
  GetClientRect(menu->hWnd, &client);
  EXPECT_EQ(info.bmHeight, client.bottom);
}

TEST_F(VMenuTest, TheRoundedSelectionLeavesThePaneInItsCorners) {
  const COLORREF pane = RGB(255, 255, 255), selected = RGB(0, 0, 200);
  auto menu = MakeMenu({.nClrText = RGB(0, 0, 0),
                        .nClrPane = pane,
                        .lBorder = false,
                        .nClrPSel = selected,
                        .cModeSel = "FILLED"});
  // With no caption and no border, nothing but the selection's fill is painted at the points
  // looked at.
  TVItem::New(menu.get(), {.cCaption = "", .nHeight = 20});
  menu->ResizeItems(true);
  menu->SetOption(1);
  // The right and bottom edges lie just outside the rectangle, hence the - 1 at the far corner.
  const RECT r = menu->aItems[0]->xGetRect();
  struct Case {
    bool lRound;
    COLORREF corner;
  };
  // The same points in both shapes: only the corners may change, while the middle of the top edge
  // and the centre keep the selected colour.
  for (const Case& c : {Case{false, selected}, Case{true, pane}}) {
    menu->lRndSquare(c.lRound);
    EXPECT_EQ(menu->lRndSquare(), c.lRound);
    RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kit::testing::Pump();
    const kit::testing::Pixels shown = kit::testing::CaptureClient(menu->hWnd);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.At(r.left, r.top), c.corner) << c.lRound;
    EXPECT_EQ(shown.At(r.right - 1, r.bottom - 1), c.corner) << c.lRound;
    EXPECT_EQ(shown.At((r.left + r.right) / 2, r.top), selected) << c.lRound;
    EXPECT_EQ(shown.At((r.left + r.right) / 2, (r.top + r.bottom) / 2), selected) << c.lRound;
  }
}

TEST_F(VMenuTest, TheWatermarkComesFromAFileOrAResource) {
  const COLORREF pane = RGB(255, 255, 255);
  const kit::testing::Pixels expected = kit::testing::ResourceBitmap("BMP_STOP");
  ASSERT_FALSE(expected.empty()) << "the programs' resources are linked";
  auto menu = MakeMenu({.nClrPane = pane, .lBorder = false});
  menu->cWaterMark = "BMP_STOP";
  // The name is only noted when assigned; hWater is looked at after a paint, once the picture has
  // been loaded.
  RedrawWindow(menu->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  ASSERT_NE(menu->hWater, nullptr);
  const kit::testing::Pixels shown = kit::testing::CaptureClient(menu->hWnd);
  ASSERT_FALSE(shown.empty());
  // Bottom right, magenta left out: every other pixel of the picture is on the menu.
  int compared = 0, equal = 0;
  for (int y = 0; y + 1 < expected.height; ++y) {
    for (int x = 0; x + 1 < expected.width; ++x) {
      const COLORREF want = expected.At(x, y);
      // Magenta is not drawn, and a pixel of the pane's own colour would match even with no
      // picture there, so neither proves anything.
      if (want == RGB(255, 0, 255) || want == pane) continue;
      ++compared;
      // Lines up the two bottom right corners: in a client 160 wide, a picture 32 wide would start
      // at column 128.
      const int col = shown.width - expected.width + x, row = shown.height - expected.height + y;
      if (shown.At(col, row) == want) ++equal;
    }
  }
  // Without this, a picture with nothing to compare would pass with 0 equal to 0.
  ASSERT_GT(compared, 0);
  EXPECT_EQ(equal, compared);
}

TEST_F(VMenuTest, TheBottomEdgeDragsTheHeightOfASizeableMenu) {
  VMenuOwnerLog log(host->hWnd);
  auto menu = MakeMenu();
  auto below = MakeMenu();
  menu->SetTitle({.cTitle = "Panel", .lOpenClose = true, .nHTitle = 24});
  controls::VItemList list;
  for (const char* caption : {"a", "b", "c"})
    TVItem::New(&list, {.cCaption = caption, .nHeight = 20});
  menu->SetItems(list);
  menu->SetAttach(below.get(), 5);
  // 25 for the title, 60 for three items and the closing line.
  ASSERT_EQ(Height(*menu), 86);
  const int client = static_cast<int>(menu->GetCliRect().nHeight());

  // Not sizeable: the edge is an ordinary point.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDOWN, 50, client - 1);
  EXPECT_FALSE(menu->lSizeando);
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONUP, 50, client - 1);

  menu->lSizeable = true;
  // Row 80 of 86, on the third item (65 to 84). It is an ordinary click there, so the option is
  // read only after it.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDOWN, 50, client - 6);
  EXPECT_FALSE(menu->lSizeando) << "above the grip";
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONUP, 50, client - 6);
  const int option = menu->nOption;

  // Row 84 is in the grip. The height follows the mouse from here: 86 + (y - 84), which at row 124
  // gives 126.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDOWN, 50, client - 2);
  ASSERT_TRUE(menu->lSizeando);
  EXPECT_EQ(GetCapture(), menu->hWnd);
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, client + 38);
  EXPECT_EQ(Height(*menu), 86 + 40);
  EXPECT_EQ(kit::testing::RectInParent(below->hWnd).top, 10 + 126 + 5) << "the attached follows";
  // The sum would give 86 - 384, far below zero, so the height stops at the closed 25.
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, -300);
  EXPECT_EQ(Height(*menu), 25) << "never above the title band";
  // Let go over the first item ("a", rows 25 to 44).
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 30);
  const int sizes = log.sizes;
  // The last move set 86 + (30 - 84) = 32, and the release keeps it as the new open height in
  // nHBig.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONUP, 50, 30);
  EXPECT_FALSE(menu->lSizeando);
  EXPECT_NE(GetCapture(), menu->hWnd);
  EXPECT_EQ(Height(*menu), 32);
  EXPECT_EQ(menu->nHBig, 32);
  EXPECT_EQ(menu->nOption, option) << "the drag's end is no click";
  EXPECT_GT(log.sizes, sizes) << "the owner lays out again";

  // Closed and open again: the dragged height comes back; closed, nothing drags.
  menu->Switch();
  // Row 23 is within the last rows of the closed 25, where an open menu would start a drag.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDOWN, 50, 23);
  EXPECT_FALSE(menu->lSizeando);
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONUP, 50, 23);
  menu->Switch();
  // It opens to the dragged 32, not to the 86 its items would ask for.
  EXPECT_EQ(Height(*menu), 32);

  // A drag whose capture another window took ends there: the next click is a click.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDOWN, 50, 30);
  ASSERT_TRUE(menu->lSizeando);
  // Stands for another window taking the mouse. The move after it must end the drag without
  // applying row 60, or the menu would go on following a button no longer held.
  ReleaseCapture();
  kit::testing::SendMouse(menu->hWnd, WM_MOUSEMOVE, 50, 60);
  EXPECT_FALSE(menu->lSizeando);
  EXPECT_EQ(Height(*menu), 32);
  // Row 26 is on the first item (it starts at 25), so a drag still pending would swallow this
  // click.
  Click(*menu, 50, 26);  // above the grip (rows 28 to 31)
  EXPECT_EQ(menu->nOption, 1);
}

TEST_F(VMenuTest, ADoubleClickOnTheTitleOpensAndCloses) {
  auto menu = MakeMenu();
  VMenuClickFixture f(menu);
  menu->SetTitle({.cTitle = "Panel", .lOpenClose = true, .nHTitle = 24});
  menu->ResizeItems(true);
  // The six items of 20 give 25 + 120 + 1 = 146; the value is kept to compare after reopening.
  const int open = Height(*menu);
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDBLCLK, 30, 10);
  EXPECT_FALSE(menu->lOpened);
  EXPECT_EQ(Height(*menu), 25);
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDBLCLK, 30, 10);
  EXPECT_TRUE(menu->lOpened);
  EXPECT_EQ(Height(*menu), open);

  // On an item nothing more than its clicks; on the title's own button, the button's click.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDBLCLK, 50, 25 + 10);
  // Only the double click message is sent, without the clicks Windows puts around it, so option 0
  // shows that the message alone neither selects nor runs.
  EXPECT_TRUE(menu->lOpened);
  EXPECT_EQ(menu->nOption, 0);
  EXPECT_TRUE(f.ran.empty());
  const RECT button = menu->GetaBtn();
  // The button lies in the title band too, so the title's rule must not be applied on it: the menu
  // stays open after this message, which has no release behind it.
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDBLCLK, (button.left + button.right) / 2,
                          (button.top + button.bottom) / 2);
  EXPECT_TRUE(menu->lOpened);

  menu->lOpenClose = false;
  kit::testing::SendMouse(menu->hWnd, WM_LBUTTONDBLCLK, 30, 10);
  EXPECT_TRUE(menu->lOpened) << "without the button the title does nothing";
}

}  // namespace
