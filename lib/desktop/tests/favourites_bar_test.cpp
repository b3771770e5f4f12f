// The favourites bar on a real window: the user's items saved (and only those) into a new
// Favex<user>.dbf and loaded back, a save failing half-way leaving the previous rows, "Borrar
// todos" keeping the fixed items, sorting, files dropped from the shell (onto the bar and into a
// group), a file item disabled once its file is gone, the open-with dialog when the shell knows no
// program, the menus, the shortcut popup and items dragged from the favourites panel.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "desktop/favourites_bar.h"
#include "desktop/favourites_panel.h"
#include "desktop/shell_helpers.h"
#include "favourites_panel_fixture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_launcher.h"
#include "menus/button_images.h"
#include "menus/shortcut_store.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/toutlookbar.h"
#include "window/links.h"
#include "window/testing/dib_canvas.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"

namespace {

using desktop::TRbFav;
using desktop::TRbFavItem;
using desktop_favourites_testing::FavouritesTest;
using Rows = std::vector<std::vector<std::string>>;

// Stands in for the dialog so that no test stops at a modal window. It answers true each time and
// keeps the paths in call order, which lets a test check both how often it was asked and for which
// file.
class RecordingOpenWith final : public desktop::OpenWithDialog {
 public:
  bool OpenAs(HWND, const std::string& cFile) override {
    files.push_back(cFile);
    return true;
  }
  std::vector<std::string> files;
};

// Each override is declared after the recorder it installs, so it ends before that recorder is
// destroyed. These members go before the base destructor runs, so the host window is closed with
// the overrides already lifted.
class FavouritesBarTest : public FavouritesTest {
 protected:
  // The tests count on this order: index 0 is a plain fixed item, index 1 the fixed group, and the
  // user's items start at index 2. Creating a bar also reads the user's table, so a second call
  // within one test starts with the rows saved until then. The window check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  std::shared_ptr<TRbFav> MakeBar() {
    auto bar = TRbFav::New(
        {.nWidth = 860,
         .oWnd = host->get(),
         .aFixed = {{.cText = "Carrusel pantallas", .cImage = "carrusel", .cAction = "WndPhoto()"},
                    {.cText = "Favoritos Qelb QZ", .lGroup = true}}});
    EXPECT_TRUE(bar->hWnd);
    return bar;
  }
  // Lists the top level only: an item held by a group does not appear here and has to be looked up
  // in that group's own aItems.
  static std::vector<std::string> Captions(const TRbFav& bar) {
    std::vector<std::string> out;
    for (const auto& item : bar.aItems) out.push_back(item->cText);
    return out;
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk when the path is returned.
  std::string MakeFile(const std::string& name) {
    const std::string path = folder_ / name;
    std::ofstream(path) << "contenido";
    return path;
  }
  // Valid only after a layout, so tests call GetCoors() once they have added items. The result is
  // a POINT with x first, whereas BuildPopup, DropFilesAt and AddDragItem take the row before the
  // column.
  static POINT Centre(const TRbFavItem& item) {
    return {(item.aCoors.left + item.aCoors.right) / 2, (item.aCoors.top + item.aCoors.bottom) / 2};
  }
  // A WM_DROPFILES package of ANSI names at the client point, as the shell builds it.
  static HGLOBAL DropPackage(POINT at, const std::vector<std::string>& files) {
    // The list format is one NUL after each name and one more to end the list: "a" and "b" become
    // a, NUL, b, NUL, NUL, five bytes. Without the last NUL the reader would run past the block.
    std::string names;
    for (const auto& f : files) names += f + '\0';
    names += '\0';
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(mem));
    // pFiles is the offset of the names from the start of the structure, so they must be copied
    // directly behind it. With fNC false the point is in client coordinates, and with fWide false
    // the names are read as single-byte text.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fNC = FALSE;
    drop->fWide = FALSE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(mem);
    // The handle travels in the wParam of WM_DROPFILES, and the tests do not free it after
    // sending.
    return mem;
  }
  kit::testing::RecordingLauncher launcher_;
  kit::ScopedOverride<kit::ProcessLauncher> launcher_override_{launcher_};
  RecordingOpenWith openWith_;
  kit::ScopedOverride<desktop::OpenWithDialog> open_with_override_{openWith_};
};

TEST_F(FavouritesBarTest, SavesOnlyTheUserItemsAndLoadsThemBack) {
  const std::string doc = MakeFile("informe.txt");
  auto bar = MakeBar();
  ASSERT_EQ(Captions(*bar), (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ"}));
  const std::string table = folder_ / "Favex07.dbf";
  EXPECT_EQ(TRbFav::TableFile(), table);
  // Creating the bar is enough to have the table on disk, since nothing has been saved yet.
  const auto fields = Structure(table);
  const std::vector<std::tuple<std::string, char, int>> expected = {
      {"CCODIGO", 'C', 2},  {"ITEM", 'C', 75},  {"FILENAM", 'C', 255}, {"HORIZONTAL", 'L', 1},
      {"ACTION", 'C', 120}, {"DISK", 'C', 120}, {"NDATETIME", 'N', 10}};
  // An ASSERT, because the loop below indexes the expected list with the positions of the real
  // one.
  ASSERT_EQ(fields.size(), expected.size()) << "created when missing";
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(
        std::tie(fields[i].name, fields[i].type, fields[i].length),
        std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i])));
  }
  // ReadRows trims character fields, so this action compares as "Clientes()" whatever blanks the
  // table holds around it.
  bar->AddItem(
      {.cText = "Clientes", .cImage = "clientes", .cAction = " Clientes() ", .nDateTime = 500});
  bar->AddItem({.cText = "Bancos", .cAction = "Bancos()", .nDateTime = 600})->lHorizontal = true;
  // Row 1, column 800 lies to the right of the fixed items, so the file joins the bar itself and
  // not the group. Its time is then replaced by 700 to give the saved row a known value.
  bar->DropFilesAt(1, 800, {doc});
  bar->aItems.back()->nDateTime = 700;
  ASSERT_TRUE(bar->Save());
  // Three rows for five items: the two fixed ones are left out. The columns follow the structure
  // checked above, with the image name in DISK and the full path in FILENAM.
  EXPECT_EQ(ReadRows(table), (Rows{{"07", "Clientes", "", "F", "Clientes()", "clientes", "500"},
                                   {"07", "Bancos", "", "T", "Bancos()", "", "600"},
                                   {"07", "informe.txt", doc, "F", "", "", "700"}}));
  EXPECT_FALSE(xb::FileExists(folder_ / "Favex07n.dbf"));

  auto again = MakeBar();
  // The fixed items come from the arguments of MakeBar and the other three from the table. A fixed
  // item saved by mistake would show up twice here.
  ASSERT_EQ(Captions(*again), (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ",
                                                        "Clientes", "Bancos", "informe.txt"}));
  EXPECT_TRUE(again->aItems[3]->lHorizontal);
  EXPECT_EQ(again->aItems[2]->nDateTime, 500);
  const TRbFavItem& file = *again->aItems[4];
  EXPECT_TRUE(file.lEsIcono);
  EXPECT_TRUE(file.lEnable);
  EXPECT_EQ(file.cFileName, doc);
  EXPECT_EQ(file.cToolTipEx, doc);
  EXPECT_TRUE(file.hIcon);
  // A file gone since is shown disabled.
  again->aItems.resize(2);
  // The list has just been cut back to the two fixed items, so Load brings in the three rows
  // again: 2 + 3 = 5. The reference "file" taken above may dangle from that cut on and must not be
  // used any more.
  ASSERT_TRUE(DeleteFileA(doc.c_str()));
  ASSERT_TRUE(again->Load());
  ASSERT_EQ(again->aItems.size(), 5u);
  EXPECT_FALSE(again->aItems[4]->lEnable);
}

// The first save puts two good rows in the table. The second has three to write and is refused on
// the way, so the table must still show the first two and not "Tres".
TEST_F(FavouritesBarTest, ASaveFailingHalfWayLeavesThePreviousRows) {
  auto bar = MakeBar();
  bar->AddItem({.cText = "Uno", .cAction = "Uno()", .nDateTime = 1});
  bar->AddItem({.cText = "Dos", .cAction = "Dos()", .nDateTime = 2});
  ASSERT_TRUE(bar->Save());
  bar->AddItem({.cText = "Tres", .cAction = "Tres()", .nDateTime = 3});
  // The hook is asked per row and false makes the save fail. Whether rows count from 0 or from 1,
  // at least one of the three is accepted before one is refused, so the failure does fall in the
  // middle.
  bar->bSaveRowHook = [](int row) { return row < 2; };
  EXPECT_FALSE(bar->Save());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No se pudo guardar la configuración de Favoritos");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_EQ(ReadRows(folder_ / "Favex07.dbf"), (Rows{{"07", "Uno", "", "F", "Uno()", "", "1"},
                                                     {"07", "Dos", "", "F", "Dos()", "", "2"}}));
  // The working table must be gone after a failure too, not only after a good save.
  EXPECT_FALSE(xb::FileExists(folder_ / "Favex07n.dbf"));
  // A bar saves itself when it ends, so a hook left in place could make that later save fail as
  // well and bring up another message.
  bar->bSaveRowHook = nullptr;
}

TEST_F(FavouritesBarTest, DeletingAllKeepsTheFixedItemsOnlyWhenConfirmed) {
  auto bar = MakeBar();
  bar->AddItem({.cText = "Uno"});
  bar->AddItem({.cText = "Dos"});
  // As the results show, answer 2 declines and answer 1 confirms. After the refusal the count is
  // still 2 fixed + 2 added = 4.
  boxes_.Answer(2);
  EXPECT_FALSE(bar->DeleteAllItems());
  EXPECT_EQ(bar->aItems.size(), 4u);
  boxes_.Answer(1);
  EXPECT_TRUE(bar->DeleteAllItems());
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ"}));
  // The refused attempt asked as well, so two boxes are on record and index 1 is the confirmed
  // one.
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[1].text, "¿Está seguro de borrar todos los elementos?");
  EXPECT_EQ(boxes_.shown()[1].title, "Atención");
  // The fixed items are never deleted one by one either.
  bar->DeleteItem(bar->aItems[0].get());
  // Counted from 1, position 2 is the group, the last of the fixed items.
  bar->nDeleteItem(2);
  EXPECT_EQ(bar->aItems.size(), 2u);
}

// The four sorts run one after another on the same bar, so each starts from the order the previous
// one left. The times differ from the alphabetical order, which keeps a sort by age from passing
// as a sort by name.
TEST_F(FavouritesBarTest, SortingMovesOnlyTheUserItems) {
  auto bar = MakeBar();
  bar->AddItem({.cText = "Cajas", .nDateTime = 30});
  bar->AddItem({.cText = "Agenda", .nDateTime = 10});
  bar->AddItem({.cText = "Bancos", .nDateTime = 20});
  bar->AddItem({.cText = "Diario", .nDateTime = 25});
  struct Case {
    std::function<void(TRbFav&)> sort;
    std::vector<std::string> order;
  };
  // For SortByName, true means descending. For SortByAge, true means oldest first: the times 10,
  // 20, 25, 30 give Agenda, Bancos, Diario, Cajas, and false gives the reverse.
  const std::vector<Case> cases = {
      {[](TRbFav& b) { b.SortByName(); }, {"Agenda", "Bancos", "Cajas", "Diario"}},
      {[](TRbFav& b) { b.SortByName(true); }, {"Diario", "Cajas", "Bancos", "Agenda"}},
      {[](TRbFav& b) { b.SortByAge(true); }, {"Agenda", "Bancos", "Diario", "Cajas"}},
      {[](TRbFav& b) { b.SortByAge(false); }, {"Cajas", "Diario", "Bancos", "Agenda"}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(n);
    cases[n].sort(*bar);
    std::vector<std::string> order = Captions(*bar);
    EXPECT_EQ(order[0], "Carrusel pantallas");
    EXPECT_EQ(order[1], "Favoritos Qelb QZ");
    // The first two captions are the fixed items, checked above, so the comparison starts at the
    // third.
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()), cases[n].order);
  }
}

TEST_F(FavouritesBarTest, ItemsOfOneSecondSortByInsertion) {
  auto bar = MakeBar();
  // With the clock held still, both items get the same time, since neither passes nDateTime. Only
  // the order of insertion can then tell them apart.
  xb::ScopedClock clock([] { return xb::LocalTime{xb::MakeDate(2026, 12, 15), 9, 0, 0, 0}; });
  bar->AddItem({.cText = "Primero"});
  bar->AddItem({.cText = "Segundo"});
  // Newest first must put the later insertion in front. A sort that merely kept equal items in
  // place would leave "Primero" there.
  bar->SortByAge(false);
  EXPECT_EQ(bar->aItems[2]->cText, "Segundo");
  bar->SortByAge(true);
  EXPECT_EQ(bar->aItems[2]->cText, "Primero");
}

TEST_F(FavouritesBarTest, DroppedFilesGoOntoTheBarOrIntoTheGroupUnderThem) {
  const std::string a = MakeFile("a.txt"), b = MakeFile("b.wfavz");
  auto bar = MakeBar();
  bar->GetCoors();
  // A point 200 pixels to the right of the group, the last item so far, is free space on the bar.
  const POINT free{bar->aItems[1]->aCoors.right + 200, 10};
  SendMessageA(bar->hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(DropPackage(free, {a, b})), 0);
  // SendMessage returns only when the bar has handled the drop, so the result can be read at once.
  ASSERT_EQ(Captions(*bar), (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ",
                                                      "a.txt", "b.wfavz"}));
  EXPECT_EQ(bar->aItems[3]->cToolTipEx, b);
  EXPECT_TRUE(bar->aItems[3]->lEsIcono);
  const POINT onGroup = Centre(*bar->aItems[1]);
  SendMessageA(bar->hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(DropPackage(onGroup, {a})), 0);
  // The bar keeps its four items because the file went into the group's own list. The dropped item
  // points back to the group through oParent.
  ASSERT_EQ(bar->aItems.size(), 4u);
  ASSERT_EQ(bar->aItems[1]->aItems.size(), 1u);
  EXPECT_EQ(bar->aItems[1]->aItems[0]->cFileName, a);
  EXPECT_EQ(bar->aItems[1]->aItems[0]->oParent, bar->aItems[1].get());
  // A file dropped onto an item of the group joins that group too.
  bar->GetCoors();
  // The inner item has a position only since the GetCoors() just above. The drop must resolve to
  // its group, which grows from 1 to 2.
  const POINT onInner = Centre(*bar->aItems[1]->aItems[0]);
  SendMessageA(bar->hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(DropPackage(onInner, {b})), 0);
  EXPECT_EQ(bar->aItems[1]->aItems.size(), 2u);
}

TEST_F(FavouritesBarTest, AClickOpensTheFileOrTheOpenWithDialogWhenNoProgramIsAssociated) {
  const std::string doc = MakeFile("sin programa.wfavz");
  auto bar = MakeBar();
  bar->DropFilesAt(5, 700, {doc});
  bar->GetCoors();
  const POINT at = Centre(*bar->aItems[2]);
  // "shell" is the value the faked shell call returns. By the ShellExecute convention anything
  // above 32 is success, so 42 opens normally, and 31 says that no program is associated.
  // "openWith" is the running total of dialog calls, 0 and then 1.
  struct Case {
    intptr_t shell;
    size_t openWith;
  };
  for (const Case c : {Case{42, 0}, Case{31, 1}}) {
    SCOPED_TRACE(c.shell);
    launcher_.shellResult = c.shell;
    // The item opens on a press and a release that both fall on it, so the two messages are sent
    // at the same point.
    kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, at.x, at.y);
    kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, at.x, at.y);
    ASSERT_FALSE(launcher_.shell().empty());
    EXPECT_EQ(launcher_.shell().back().operation, "open");
    EXPECT_EQ(launcher_.shell().back().file, doc);
    EXPECT_EQ(launcher_.shell().back().show, SW_SHOWNORMAL);
    EXPECT_EQ(openWith_.files.size(), c.openWith);
  }
  EXPECT_EQ(openWith_.files.back(), doc);
  // Released elsewhere, or on a disabled item, nothing opens.
  const size_t before = launcher_.shell().size();
  // The press is on the item but the release at x 5 is left of it, so this is no click. The total
  // of shell calls is compared with the one noted before, as the recorder keeps the two earlier
  // calls.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, at.x, at.y);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 5, 850);
  // A complete click this time, so only the disabled state can stop it.
  bar->aItems[2]->Disable();
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, at.x, at.y);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, at.x, at.y);
  EXPECT_EQ(launcher_.shell().size(), before);
}

TEST_F(FavouritesBarTest, TheRightButtonsMenus) {
  auto bar = MakeBar();
  bar->GetCoors();
  using E = FavouritesTest::Entry;
  // Without user items, the fixed items and the free space have no menu.
  EXPECT_FALSE(bar->BuildPopup(Centre(*bar->aItems[0]).y, Centre(*bar->aItems[0]).x));
  EXPECT_FALSE(bar->BuildPopup(5, 850));
  bar->AddItem({.cText = "Uno"});
  bar->AddGroup("Grupo");
  bar->GetCoors();
  // One user item is enough for the free space to offer the three commands that act on all of
  // them.
  EXPECT_EQ(Entries(bar->BuildPopup(5, 850)),
            (std::vector<E>{
                {"Todos verticales", true}, {"Todos horizontales", true}, {"Borrar todos", true}}));
  const POINT one = Centre(*bar->aItems[2]);
  const auto menu = bar->BuildPopup(one.y, one.x);
  EXPECT_EQ(Entries(menu), (std::vector<E>{{"Horizontal", true},
                                           {"Todos verticales", true},
                                           {"Todos horizontales", true},
                                           {"Borrar todos", true},
                                           {"-", true},
                                           {"Borrar", true}}));
  // Running the entry flips the item, and the menu built next must offer the opposite word.
  Choose(menu, "Horizontal");
  EXPECT_TRUE(bar->aItems[2]->lHorizontal);
  EXPECT_EQ(
      Entries(bar->BuildPopup(Centre(*bar->aItems[2]).y, Centre(*bar->aItems[2]).x))[0].prompt,
      "Vertical");
  const POINT group = Centre(*bar->aItems[3]);
  EXPECT_EQ(Entries(bar->BuildPopup(group.y, group.x)).size(), 4u) << "a group has no Borrar";
  // The centre is read again because the item has changed size. Standing 48 high from top 1, its
  // centre is at y 25. Once horizontal it is 24 high and ends at 25, so the old point would lie on
  // its lower edge.
  const POINT moved = Centre(*bar->aItems[2]);
  Choose(bar->BuildPopup(moved.y, moved.x), "Borrar");
  EXPECT_EQ(Captions(*bar),
            (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ", "Grupo"}));
}

// Supplies two fixed shortcuts, the second with quotes in its caption. The bar pointer is not
// owned, so the test that sets it must also clear it.
class TwoShortcuts final : public menus::ShortcutStore {
 public:
  std::vector<menus::Shortcut> AGetMenuAccesos() override {
    return {{"Ventas", true, "ventas"}, {"Caja \"diaria\"", true, ""}};
  }
  menus::TOutlookBar* OAccesos() override { return bar; }
  menus::TOutlookBar* bar = nullptr;
};

TEST_F(FavouritesBarTest, TheShortcutPopupListsTheUsersShortcutsAndSelectsTheChosenOne) {
  TwoShortcuts store;
  kit::ScopedOverride<menus::ShortcutStore> installed(store);
  auto shortcuts = menus::TOutlookBar::New({.nTop = 150, .nHeight = 200, .oWnd = host->get()});
  shortcuts->AddItem("Ventas", "", "");
  shortcuts->AddItem("Caja \"diaria\"", "", "");
  // Options count from 1, so this selects "Ventas", the entry expected to be checked.
  shortcuts->SetnOption(1);
  store.bar = shortcuts.get();
  auto bar = MakeBar();
  const auto menu = bar->BuildShortcutPopup();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->aItems.size(), 2u);
  EXPECT_EQ(menu->aItems[0]->cPrompt, "Ventas");
  EXPECT_TRUE(menu->aItems[0]->lChecked) << "the selected shortcut";
  EXPECT_EQ(menu->aItems[1]->cPrompt, "Caja \"diaria\"");
  EXPECT_FALSE(menu->aItems[1]->lChecked);
  // A caption with quotes is handed over as it is.
  Choose(menu, "Caja \"diaria\"");
  EXPECT_EQ(shortcuts->nOption(), 2);
  // The shortcut bar is destroyed before the store and its override, so the pointer is cleared
  // while it is still valid and the store cannot hand out a dead bar.
  store.bar = nullptr;
}

TEST_F(FavouritesBarTest, ItemsDraggedFromThePanel) {
  auto panel = desktop::TFavoritos::New({.nTop = 150, .nWidth = 200, .oWnd = host->get()});
  panel->AddItem("Clientes", "clientes", "Clientes()", 1234);
  auto bar = MakeBar();
  bar->GetCoors();
  const POINT fixed = Centre(*bar->aItems[0]);
  // Dropping on a fixed item is refused. The item number counts from 1, so 2 is past the panel's
  // single item.
  EXPECT_FALSE(bar->AddDragItem(*panel, 1, fixed.y, fixed.x));
  EXPECT_FALSE(bar->AddDragItem(*panel, 2, 5, 800)) << "no such item";
  ASSERT_TRUE(bar->AddDragItem(*panel, 1, 5, 800));
  // 2 fixed + 1 = 3, which also shows that the two refused calls added nothing.
  ASSERT_EQ(bar->aItems.size(), 3u);
  const TRbFavItem& item = *bar->aItems[2];
  EXPECT_EQ(item.cText, "Clientes");
  EXPECT_EQ(item.cImage, "clientes");
  EXPECT_EQ(item.cAction, "Clientes()");
  EXPECT_EQ(item.nDateTime, 1234);
  EXPECT_TRUE(item.bAction);
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, AFramesBarMakesTheFavouritesBarOnceAndHidesItself) {
  // A frame of its own, separate from the fixture's host, so oFavorBar starts from this window
  // alone.
  window::testing::HostWindow frame({.nBottom = 500, .nRight = 900});
  auto plain = window::TWindow::New({.nTop = 0,
                                     .nLeft = 0,
                                     .nBottom = 30,
                                     .nRight = 200,
                                     .nStyle = WS_CHILD | WS_VISIBLE,
                                     .oWnd = frame.get(),
                                     .lPixel = true});
  const auto bar = desktop::FavouritesForFrameBar(*plain, *frame.get());
  ASSERT_TRUE(bar && bar->hWnd);
  // The frame shares ownership of the bar, and this is where a later call finds it.
  EXPECT_EQ(frame->oFavorBar, bar);
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Carrusel pantallas", "Favoritos Qelb QZ"}));
  EXPECT_EQ(bar->aItems[0]->cToolTip, "Carrusel de pantallas");
  EXPECT_TRUE(bar->aItems[1]->lGroup);
  EXPECT_TRUE(IsWindowVisible(bar->hWnd));
  EXPECT_FALSE(IsWindowVisible(plain->hWnd));
  // A second bar of the same frame keeps the favourites bar that has a window.
  EXPECT_EQ(desktop::FavouritesForFrameBar(*plain, *frame.get()), bar);
  // Drops the frame's share, so that the frame no longer keeps the bar alive when the local
  // pointers go.
  frame->oFavorBar.reset();
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, TheFooterIsEditedInPlaceAndEscKeepsTheOldText) {
  auto bar = MakeBar();
  bar->cPie = "Pie anterior";
  struct Case {
    UINT key;  // 0: the focus simply leaves
    const char* footer;
  };
  // The order of the cases matters because they share one bar. Escape comes first and must leave
  // the starting text, then each accepted edit replaces the one before.
  for (const Case c :
       {Case{VK_ESCAPE, "Pie anterior"}, Case{0, "Pie nuevo"}, Case{VK_RETURN, "Pie final"}}) {
    SCOPED_TRACE(c.key);
    bar->EditPie();
    ASSERT_TRUE(bar->oGet && bar->oGet->hWnd);
    EXPECT_EQ(GetFocus(), bar->oGet->hWnd);
    RECT at{};
    GetWindowRect(bar->oGet->hWnd, &at);
    EXPECT_EQ(at.bottom - at.top, 17);
    // Enter gets a text of its own: with "Pie nuevo" again, an Enter that stored nothing would go
    // unnoticed.
    const std::string typed = c.key == VK_RETURN ? "Pie final" : "Pie nuevo";
    SetWindowTextA(bar->oGet->hWnd, typed.c_str());
    if (c.key) {
      // A real key press gives both messages, so both are sent straight to the editor without a
      // message loop.
      SendMessageA(bar->oGet->hWnd, WM_KEYDOWN, c.key, 0);
      SendMessageA(bar->oGet->hWnd, WM_CHAR, c.key, 0);
    }
    // With key 0 the editor still has the focus, and moving it to the bar is what ends the edit.
    // After a key the focus may already have left, so it is moved only if needed.
    if (GetFocus() == bar->oGet->hWnd) ::SetFocus(bar->hWnd);
    kit::testing::Pump();
    EXPECT_EQ(bar->cPie, c.footer);
    // The editor is hidden and not necessarily destroyed, so oGet being set does not mean that an
    // edit is going on.
    EXPECT_FALSE(IsWindowVisible(bar->oGet->hWnd));
  }
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, ButtonsOfTheFramesBarJoinTheGroupAndAreTakenAgainAfterAReload) {
  auto fav = MakeBar();
  // FavouritesButtonJoined receives only the button and the window, so the bar has to be
  // registered in that window first.
  host->get()->oFavorBar = fav;
  auto buttons = menus::TBar::New({.oWnd = host->get()});
  int runs = 0;
  auto btn = menus::TBtnBmp::NewBar({.cResName1 = "BMP_CLI",
                                     .cMsg = "Clientes Alt-C",
                                     .bAction = [&runs](menus::TBtnBmp&) { ++runs; },
                                     .oBar = buttons.get(),
                                     .cToolTip = "Clientes"});
  desktop::FavouritesButtonJoined(*btn, *host->get());
  ASSERT_EQ(fav->aItems.size(), 2u) << "the item joins the group, not the bar";
  ASSERT_EQ(fav->aItems[1]->aItems.size(), 1u);
  TRbFavItem& item = *fav->aItems[1]->aItems[0];
  EXPECT_EQ(item.cImage, "BMP_CLI");
  // The button's id is the link between the two: TakeButtonsFrom looks for it later to connect the
  // item again.
  EXPECT_EQ(item.nIDBtn, btn->nId);
  EXPECT_EQ(item.cToolTip, "Clientes");
  // The message becomes the foot text because it names an Alt key.
  EXPECT_EQ(item.cFoot, "Clientes Alt-C");
  EXPECT_TRUE(item.lHorizontal);
  item.Run();
  EXPECT_EQ(runs, 1);
  // A reloaded bar: the item with the id of one of its buttons takes that button.
  int newRuns = 0;
  auto other = menus::TBtnBmp::NewBar({.cMsg = "Sin tecla",
                                       .bAction = [&newRuns](menus::TBtnBmp&) { ++newRuns; },
                                       .oBar = buttons.get(),
                                       .cToolTip = "Otros"});
  // Imitates a reload by giving the item the id of the second button. The foot is emptied too,
  // since a message without Alt sets none and the old text would otherwise remain.
  item.nIDBtn = other->nId;
  item.cFoot.clear();
  fav->TakeButtonsFrom(*buttons);
  EXPECT_EQ(item.cToolTip, "Otros");
  EXPECT_EQ(item.cFoot, "") << "no Alt in its message";
  item.Run();
  EXPECT_EQ(newRuns, 1);
  // The first counter stays at 1, so the new button replaced the old action and was not added to
  // it.
  EXPECT_EQ(runs, 1);
  host->get()->oFavorBar.reset();
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, LayoutStacksHorizontalItemsAndScrollsFromTheFirstShown) {
  auto bar = MakeBar();
  // These take indexes 2 to 5, and the vertical "Uno" that follows is index 6.
  for (const char* caption : {"A", "B", "C", "D"})
    bar->AddItem({.cText = caption})->lHorizontal = true;
  bar->AddItem({.cText = "Uno"});
  bar->GetCoors();
  const auto& items = bar->aItems;
  EXPECT_EQ(items[0]->aCoors.left, 20);
  EXPECT_EQ(items[0]->aCoors.top, 1);
  EXPECT_EQ(items[1]->aCoors.left, items[0]->aCoors.right + 2);
  struct Case {
    size_t n;
    int top;
    size_t sameColumnAs;  // 0: a new column right of the previous item
  };
  // Three small items fit the 79 pixels above the footer; the fourth starts a new column.
  const Case cases[] = {{2, 1, 0}, {3, 27, 2}, {4, 53, 2}, {5, 1, 0}, {6, 1, 0}};
  // A horizontal item is 24 high with a gap of 2, so the tops are 1, 1 + 26 = 27 and 27 + 26 = 53.
  // A fourth at 79 would end at 103, below the 79 available, so it opens a new column at top 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(items[c.n]->aCoors.top, c.top);
    EXPECT_EQ(items[c.n]->aCoors.bottom - items[c.n]->aCoors.top, c.n == 6 ? 48 : 24);
    if (c.sameColumnAs) {
      EXPECT_EQ(items[c.n]->aCoors.left, items[c.sameColumnAs]->aCoors.left);
    } else {
      EXPECT_EQ(items[c.n]->aCoors.left, items[c.n - 1]->aCoors.right + 2);
    }
  }
  EXPECT_EQ(bar->nLastRight, items[6]->aCoors.right + 20);
  // An arrow that is not shown is marked by a negative left edge.
  EXPECT_LT(bar->aBtnLeft.left, 0) << "no left arrow at the start";
  // From the third item on: everything shifts so that it starts at the margin.
  const int third = items[2]->aCoors.left;
  // Both positions are copied before the next layout, because "items" refers to the live list and
  // GetCoors() overwrites them.
  const int lastRight = items[6]->aCoors.right;
  // nFirst counts from 1, so 3 means items[2]. That item moves to the left margin of 20, and the
  // others shift by the same distance.
  bar->nFirst = 3;
  bar->GetCoors();
  EXPECT_EQ(items[2]->aCoors.left, 20);
  EXPECT_EQ(items[6]->aCoors.right, lastRight - (third - 20));
  EXPECT_GE(bar->aBtnLeft.left, 0) << "the left arrow";
  // The wheel: up goes left, down goes right.
  SendMessageA(bar->hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(bar->nFirst, 2);
  // The high word of wParam carries the wheel distance as a signed 16-bit value, so -120 has to go
  // through WORD (65416) for the sign to survive.
  SendMessageA(bar->hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(bar->nFirst, 3);
  // A click on the left arrow moves one item back.
  const POINT arrow{(bar->aBtnLeft.left + bar->aBtnLeft.right) / 2,
                    (bar->aBtnLeft.top + bar->aBtnLeft.bottom) / 2};
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, arrow.x, arrow.y);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, arrow.x, arrow.y);
  EXPECT_EQ(bar->nFirst, 2);
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, AnItemIsPaintedPressedOnlyWhileTheMouseIsOverIt) {
  auto bar = MakeBar();
  auto item = bar->AddItem({.cText = "Uno"});
  // The position is set by hand, without a layout, so the sampled pixels are known: column 40 is
  // the middle of 10 to 70, row 5 the top edge and row 6 the one below it.
  item->aCoors = {10, 5, 70, 53};
  struct Case {
    bool over, pressed;
    COLORREF outer, oneIn;
  };
  // Over alone and pressed alone give the same two pixels as neither. Only both together change
  // them, as when the mouse slides off a pressed item.
  const Case cases[] = {{false, false, 6052956, 0},
                        {true, false, 6052956, 0},
                        {false, true, 6052956, 0},
                        {true, true, 4861993, 11179669}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.over << c.pressed);
    window::testing::DibCanvas canvas(100, 70);
    item->Paint(canvas.hDC, c.over, c.pressed);
    EXPECT_EQ(canvas.At(40, 5), c.outer);
    EXPECT_EQ(canvas.At(40, 6), c.oneIn);
  }
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, AnItemDraggedFromThePanelOntoTheBarJoinsIt) {
  auto bar = MakeBar();
  bar->GetCoors();
  auto panel = desktop::TFavoritos::New({.nTop = 150, .nWidth = 200, .oWnd = host->get()});
  panel->AddItem("Clientes", "clientes", "Clientes()", 77);
  panel->GetCoors();
  // Where the mouse is over the bar when the button is released, and that point in the
  // panel's coordinates (the bar sits at the top left of the host, the panel 150 lower).
  struct Case {
    POINT inBar;
    int pressedRow;  // on the item or below it
    size_t items;
  };
  const POINT fixed = Centre(*bar->aItems[0]);
  // The bar is shared, so the counts add up: the first drag makes 2 + 1 = 3. The second ends on a
  // fixed item and the third starts below the panel's item, so both leave it at 3.
  const Case cases[] = {{{600, 50}, 5, 3}, {{fixed.x, fixed.y}, 5, 3}, {{600, 50}, 80, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inBar.x);
    POINT screen = c.inBar;
    ClientToScreen(bar->hWnd, &screen);
    // The real cursor is moved as well, so that it agrees with the coordinates passed to the
    // panel.
    SetCursorPos(screen.x, screen.y);
    // For the point {600, 50} this gives row 50 - 150 = -100 and column 600: a negative row is
    // above the panel.
    const int row = c.inBar.y - 150, col = c.inBar.x;
    panel->LButtonDown(c.pressedRow, 10, MK_LBUTTON);
    // A short move with the button down, still inside the panel, comes before the jump to the bar.
    panel->MouseMove(c.pressedRow, 20, MK_LBUTTON);
    panel->MouseMove(row, col, MK_LBUTTON);
    panel->LButtonUp(row, col, 0);
    EXPECT_EQ(bar->aItems.size(), c.items);
  }
  ASSERT_EQ(bar->aItems.size(), 3u);
  EXPECT_EQ(bar->aItems[2]->cText, "Clientes");
  EXPECT_EQ(bar->aItems[2]->nDateTime, 77);
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, TheBarIsSavedWhenItGoesUnlessInDirectMode) {
  // Direct mode goes first: had it saved "Directo", the second bar would load that row and save it
  // again, and the final check would find two rows.
  for (const bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    window::LDIRECTMODE(direct);
    auto bar = MakeBar();
    bar->AddItem({.cText = direct ? "Directo" : "Normal", .nDateTime = 9});
    host->get()->oFavorBar = bar;
    bar->End();
    kit::testing::Pump();
    EXPECT_FALSE(host->get()->oFavorBar) << "the main window forgets it";
    // The mode is shared by the whole process, so it is put back before anything else runs.
    window::LDIRECTMODE(false);
  }
  EXPECT_EQ(ReadRows(folder_ / "Favex07.dbf"), (Rows{{"07", "Normal", "", "F", "", "", "9"}}));
}

}  // namespace

namespace {

// Pixels of the square at (x, y) that differ between two canvases.
int FavBarDifferingPixels(const window::testing::DibCanvas& a, const window::testing::DibCanvas& b,
                          int x, int y, int side) {
  int differing = 0;
  for (int row = y; row < y + side; ++row) {
    // A comparison adds 1 when the pixels differ and 0 when they match. The square must fit in
    // both canvases.
    for (int col = x; col < x + side; ++col) differing += a.At(col, row) != b.At(col, row);
  }
  return differing;
}

TEST_F(FavouritesBarTest, ItemAndGroupImagesArePaintedFromTheImageCache) {
  auto bar = MakeBar();
  struct Case {
    const char* name;
    bool group, horizontal, enabled;
    int x, y, side;  // where the picture goes for an item at {5, 10, 53, 90}
  };
  // The item is 80 wide and 48 high, at left 10 and top 5. A 32-pixel picture is centred across at
  // 10 + (80 - 32) / 2 = 34, and the horizontal item's 16-pixel one is centred down at 5 + (48 -
  // 16) / 2 = 21.
  const Case cases[] = {{"vertical", false, false, true, 34, 8, 32},
                        {"horizontal", false, true, true, 16, 21, 16},
                        {"disabled", false, false, false, 34, 8, 32},
                        {"group", true, false, true, 12, 5, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paint = [&](const std::string& image, bool enabled) {
      // The item is built on its own and not through AddItem, and each call uses a new canvas, so
      // two paintings differ only in what the arguments change.
      auto item = TRbFavItem::New(bar.get(), {.cImage = image, .lGroup = c.group});
      item->lHorizontal = c.horizontal;
      item->lEnable = enabled;
      item->aCoors = {10, 5, 90, 53};
      auto canvas = std::make_unique<window::testing::DibCanvas>(100, 70);
      item->Paint(canvas->hDC, false, false);
      return canvas;
    };
    const auto plain = paint("", c.enabled);
    const auto pictured = paint("carrusel", c.enabled);
    // At least an eighth of the square has to change, more than 128 pixels of 1024 for the large
    // picture and more than 32 of 256 for the small one, so a few stray pixels are not taken for
    // an image.
    EXPECT_GT(FavBarDifferingPixels(*plain, *pictured, c.x, c.y, c.side), c.side * c.side / 8);
    EXPECT_EQ(FavBarDifferingPixels(*plain, *pictured, 0, 60, 10), 0) << "nothing outside";
    if (!c.enabled) {
      const auto shown = paint("carrusel", true);
      // A disabled item still shows its picture, but not the same one as when enabled.
      EXPECT_GT(FavBarDifferingPixels(*shown, *pictured, c.x, c.y, c.side), 0);
    }
  }
  const auto& cached = menus::GETACBTNS();
  // The loop painted "carrusel" five times, once per case and once more for the disabled one, yet
  // the cache may hold a single entry.
  EXPECT_EQ(
      std::count_if(cached.begin(), cached.end(),
                    [](const menus::ButtonImage& image) { return image.cName == "carrusel"; }),
      1)
      << "loaded once";
}

TEST_F(FavouritesBarTest, AGroupsNameIsEditedInPlaceAndEscKeepsIt) {
  auto bar = MakeBar();
  TRbFavItem& group = *bar->aItems[1];
  ASSERT_TRUE(group.lGroup);
  // Escape comes first, while the name is still the original. Enter then stores the text without
  // the blanks around it.
  for (const UINT key : {UINT{VK_ESCAPE}, UINT{VK_RETURN}}) {
    SCOPED_TRACE(key);
    group.EditGroupName();
    ASSERT_TRUE(bar->oGet && bar->oGet->hWnd);
    EXPECT_EQ(GetFocus(), bar->oGet->hWnd);
    RECT at{};
    GetWindowRect(bar->oGet->hWnd, &at);
    // GetWindowRect answers in screen coordinates. The rectangle is converted as two points to the
    // bar's client area, where the group's position is kept.
    MapWindowPoints(nullptr, bar->hWnd, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, group.aCoors.left);
    EXPECT_EQ(at.top, group.aCoors.top);
    SetWindowTextA(bar->oGet->hWnd, "  Mis cosas ");
    SendMessageA(bar->oGet->hWnd, WM_KEYDOWN, key, 0);
    SendMessageA(bar->oGet->hWnd, WM_CHAR, key, 0);
    kit::testing::Pump();
    EXPECT_EQ(group.cGroupName, key == VK_ESCAPE ? "Favoritos Qelb QZ" : "Mis cosas");
    EXPECT_FALSE(IsWindowVisible(bar->oGet->hWnd));
  }
  // Not a group: nothing to edit.
  bar->oGet.reset();
  // oGet was emptied just before, so a null pointer afterwards proves that no editor was made for
  // this item.
  bar->aItems[0]->EditGroupName();
  EXPECT_EQ(bar->oGet, nullptr);
}

TEST_F(FavouritesBarTest, ItemsTakeAscendingIdsAndTheArrowKeysMoveTheStrip) {
  auto bar = MakeBar();
  const auto first = bar->AddItem({.cText = "Uno"});
  const auto second = bar->AddItem({.cText = "Dos"});
  EXPECT_GT(first->nID, 100);
  EXPECT_EQ(second->nID, first->nID + 1);
  // The static call continues from the last item's number without being given a bar, so the
  // numbering does not belong to one bar.
  EXPECT_EQ(TRbFavItem::GetNewId(), second->nID + 1);

  struct Case {
    int key, first;
  };
  // The position starts at 1 and VK_LEFT cannot take it lower. Two steps right give 3, one left
  // gives 2, and VK_UP is ignored.
  const Case cases[] = {{VK_LEFT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_LEFT, 2}, {VK_UP, 2}};
  for (const Case& c : cases) {
    SendMessageA(bar->hWnd, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
    EXPECT_EQ(bar->nFirst, c.first) << c.key;
  }
}

}  // namespace

namespace {

TEST_F(FavouritesBarTest, TheTooltipIsTheItemsBelowTheItemAndTheBarsElsewhere) {
  auto bar = MakeBar();
  auto item = bar->AddItem({.cText = "Uno"});
  item->cToolTip = "Abre uno";
  item->cToolTipEx = "Abre la ficha de uno";
  item->cFoot = "Alt-U";
  bar->GetCoors();
  // The tooltip window as a plain pop-up, its content recorded.
  struct RecordingTip : window::TooltipLink {
    std::vector<window::TooltipContent> shown;
    HWND Create(window::TWindow& owner, const window::TooltipContent& content) override {
      shown.push_back(content);
      // A real window is returned because the bar moves it, and its position is checked below.
      return CreateWindowExA(0, "STATIC", "tip", WS_POPUP | WS_BORDER, 0, 0, 100, 30, owner.hWnd,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    }
  } tips;
  const kit::ScopedOverride<window::TooltipLink> useTips(tips);
  HWND shown = nullptr;
  bar->bToolTip = [&shown](window::TWindow&, void* tip) { shown = static_cast<HWND>(tip); };

  const POINT at = Centre(*item);
  // Moving over the item copies its texts to the bar, and ShowToolTip builds the content from
  // there.
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, at.x, at.y);
  ASSERT_TRUE(bar->cToolTip);
  EXPECT_EQ(bar->cToolTip(), "Abre uno");
  EXPECT_EQ(bar->cToolTipEx, "Abre la ficha de uno");
  EXPECT_EQ(bar->cFoot, "Alt-U");
  bar->ShowToolTip();
  ASSERT_TRUE(shown && IsWindow(shown));
  RECT tip{};
  GetWindowRect(shown, &tip);
  // The tip belongs 7 pixels in from the item's left edge and 7 below its bottom. The point is
  // converted because GetWindowRect works in screen coordinates.
  POINT below{item->aCoors.left + 7, item->aCoors.bottom + 7};
  ClientToScreen(bar->hWnd, &below);
  EXPECT_EQ(tip.top, below.y);
  EXPECT_EQ(tip.left, below.x);
  ASSERT_EQ(tips.shown.size(), 1u);
  EXPECT_EQ(tips.shown[0].cHeader, "Abre uno");
  EXPECT_EQ(tips.shown[0].cBody, "Abre la ficha de uno");
  EXPECT_EQ(tips.shown[0].cFoot, "Alt-U");
  bar->DestroyToolTip();
  // The window was made by this test, so it is removed here. DestroyWindow merely fails if the
  // handle is already gone.
  DestroyWindow(shown);

  // x 2 is left of the 20-pixel margin, so no item is there. The extended text and the foot must
  // be emptied, or those of "Uno" would stay under the bar's own title.
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 2, 98);
  EXPECT_EQ(bar->cToolTip(), "Favoritos");
  EXPECT_TRUE(bar->cToolTipEx.empty());
  EXPECT_TRUE(bar->cFoot.empty());
}

}  // namespace
