// TFolder: tab rectangles as painted (hidden tabs take no room), hiding and showing by name,
// disabled tabs (refusing clicks and hot letters, painted embossed), pages that refuse to close,
// tabs added and removed, and the themed painter's parts and states.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "controls/tfolder.h"
#include "controls/tmeter.h"
#include "controls/tooltip_dialogs.h"
#include "controls/ttabs.h"
#include "kit/testing/capture.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "stock/tlistbox.h"
#include "visual_style_double.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TFolder;

// Differs from the host's background and from the grey of disabled text, so counting pixels of
// this colour finds the text of enabled tabs.
constexpr COLORREF kFolderText = RGB(0, 0, 160);

class FolderTest : public window::testing::WindowsTest {
 protected:
  // Placement, owner and text colour are overwritten whatever the caller gives; other arguments,
  // such as bChange, pass through to New.
  std::shared_ptr<TFolder> Folder(controls::FolderArgs a = {}) {
    a.nRow = 10, a.nCol = 10, a.lPixel = true, a.nWidth = 360, a.nHeight = 200;
    a.oWnd = host_.get();
    a.nClrFore = kFolderText;
    // Replaces the prompts only when there are three of them beginning with "&One"; a different
    // set given by a test stays as it is.
    if (a.aPrompts.size() == 3 && a.aPrompts[0] == "&One") a.aPrompts = {"&Uno", "&Dos", "&Tres"};
    auto folder = TFolder::New(a);
    // The tests read aCoors straight away, and those rectangles belong to the painted strip, so
    // the folder is painted once before it is handed out.
    Repaint(*folder);
    return folder;
  }
  static void Repaint(TFolder& folder) {
    // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes the pages along;
    // Pump() then handles whatever was posted meanwhile.
    RedrawWindow(folder.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    kit::testing::Pump();
  }
  static int TextWidth(TFolder& folder, const std::string& prompt) {
    HDC hDC = GetDC(folder.hWnd);
    // A fresh device context holds the system font, which would give other widths, so the folder's
    // font is selected for measuring and the old one put back before the release.
    HGDIOBJ old = SelectObject(hDC, folder.oFont->hFont());
    const std::string text = controls::FolderPromptText(prompt);
    SIZE size{};
    GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hDC, old);
    ReleaseDC(folder.hWnd, hDC);
    return size.cx;
  }
  // Clicks in the middle of a rectangle in the folder's client coordinates, as aCoors gives them.
  // It must belong to a visible tab: the empty rectangle of a hidden tab would turn into a click
  // at (0, 0).
  static void Click(TFolder& folder, const kit::TRect& r) {
    const int x = (r.nLeft + r.nRight) / 2, y = (r.nTop + r.nBottom) / 2;
    SendMessageA(folder.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(folder.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    kit::testing::Pump();
  }
  // A missing page or a page without a window counts as not shown. IsWindowVisible also looks at
  // the parents, so the answer is true only while folder and host are visible too.
  static bool Shown(const std::shared_ptr<window::TDialog>& page) {
    return page && page->hWnd && IsWindowVisible(page->hWnd);
  }

  // The classic look unless a test installs the visual-style double.
  kit::testing::FixedVisualStyles plain_{false, false};
  // Declared after plain_, which it refers to, and before host_. Members are destroyed in reverse
  // order, so the host goes while the plain look is still in force.
  kit::ScopedOverride<kit::VisualStyles> usePlain_{plain_};
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(230, 230, 230)}};
  // Allows each test 20 seconds; the test with a modal dialog asks Fired() afterwards, to know
  // that the dialog ended by itself.
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(FolderTest, TabsArePaintedSideBySideAndHiddenTabsTakeNoRoom) {
  auto folder = Folder();
  ASSERT_NE(folder->hWnd, nullptr);
  ASSERT_EQ(folder->aDialogs.size(), 3u);
  EXPECT_EQ(folder->FD_Height, 22);
  ASSERT_EQ(folder->aCoors.size(), 3u);
  // Carries the right edge of the tab before, so each tab must begin exactly where the last one
  // ended, and the first at 0.
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(folder->aPrompts[static_cast<size_t>(i)]);
    const kit::TRect r = folder->aCoors[static_cast<size_t>(i)];
    EXPECT_EQ(r.nLeft, x);
    // A tab is as wide as its text in the folder's font plus 13 pixels.
    EXPECT_EQ(r.nRight - r.nLeft,
              TextWidth(*folder, folder->aPrompts[static_cast<size_t>(i)]) + 13);
    EXPECT_EQ(r.nTop, i == 0 ? 4 : 6) << "the current tab stands higher";
    EXPECT_EQ(r.nBottom, 21);
    x = r.nRight;
  }
  EXPECT_TRUE(Shown(folder->aDialogs[0]));
  EXPECT_FALSE(Shown(folder->aDialogs[1]));

  // Tab 2 hidden: tabs 1 and 3 side by side; a click on tab 3 chooses it.
  folder->HideTab(2);
  Repaint(*folder);
  // A hidden tab keeps its index and has an empty rectangle, so aCoors[2] is still tab 3 and the
  // numbers of the other tabs do not shift.
  EXPECT_EQ(folder->aCoors[1], kit::TRect{});
  EXPECT_EQ(folder->aCoors[2].nLeft, folder->aCoors[0].nRight);
  Click(*folder, folder->aCoors[2]);
  EXPECT_EQ(folder->nOption, 3);
  EXPECT_TRUE(Shown(folder->aDialogs[2]));
  EXPECT_FALSE(Shown(folder->aDialogs[0]));

  // Hiding it again keeps the remembered text; showing it by name (any case) brings it back.
  folder->HideTab(2);
  // The calls by name give the number of the tab they acted on, or 0 when none fits.
  EXPECT_EQ(folder->ShowTabName("&dos"), 2);
  Repaint(*folder);
  EXPECT_EQ(folder->aPrompts[1], "&Dos");
  EXPECT_EQ(folder->aCoors[1].nLeft, folder->aCoors[0].nRight);
  EXPECT_EQ(folder->ShowTabName("&Dos"), 0) << "no hidden tab of that name any more";
  EXPECT_EQ(folder->HideTabName("&TRES"), 3);
  // A hidden tab is not found by its prompt until it is shown again.
  EXPECT_EQ(folder->GetPosDialog("&Tres"), 0);
  EXPECT_EQ(folder->ShowTabName("&tres"), 3);
  // Numbers outside the tabs are ignored.
  folder->HideTab(0);
  folder->HideTab(4);
  folder->ShowTab(9);
  // Hiding and showing leave each prompt with its original spelling, even where the name was given
  // in another case.
  EXPECT_EQ(folder->aPrompts, (std::vector<std::string>{"&Uno", "&Dos", "&Tres"}));
}

TEST_F(FolderTest, DisabledTabsRefuseClicksAndHotLettersAndShowEmbossedText) {
  auto folder = Folder();
  ASSERT_NE(folder->hWnd, nullptr);
  // A list on page 1: Alt+letter there asks the folder for the tab of that letter.
  auto list = stock::TListBox::New({.nRow = 5,
                                    .nCol = 5,
                                    .nWidth = 80,
                                    .nHeight = 60,
                                    .oWnd = folder->aDialogs[0].get(),
                                    .lPixel = true});
  ASSERT_NE(list->hWnd, nullptr);
  // Tab 2 stays in its place and keeps its rectangle; only choosing it is refused.
  folder->SetEnable(2, false);
  Repaint(*folder);

  Click(*folder, folder->aCoors[1]);
  EXPECT_EQ(folder->nOption, 1) << "a click on a disabled tab";
  // Windows reports Alt+letter as WM_SYSCOMMAND with SC_KEYMENU and the letter in lParam. It is
  // sent to the list, a control on the page, so this also covers the way from there up to the
  // folder.
  SendMessageA(list->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 'd');
  EXPECT_EQ(folder->nOption, 1) << "the hot letter of a disabled tab";
  SendMessageA(list->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 'T');
  EXPECT_EQ(folder->nOption, 3) << "the hot letter of an enabled tab, either case";
  // The letter is the one marked by & in the prompt, in either case: 'u' finds "&Uno". A letter
  // that no tab has gives 0.
  EXPECT_EQ(folder->GetHotPos('u'), 1);
  EXPECT_EQ(folder->GetHotPos('x'), 0);
  // The hot letter left tab 3 current; going back makes tab 1 the current tab next to the disabled
  // tab 2 in the capture.
  folder->SetOption(1);
  Repaint(*folder);

  kit::testing::ShotOnFailure shot(host_->hWnd, "folder_disabled");
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(folder->hWnd);
  ASSERT_FALSE(pixels.empty());
  // Counts the pixels of exactly one colour. Two columns at each side are skipped to keep the
  // tab's side lines out, and the right and bottom edges are exclusive.
  auto count = [&](const kit::TRect& r, COLORREF colour) {
    int n = 0;
    for (int y = r.nTop; y < r.nBottom; ++y) {
      for (int x = r.nLeft + 2; x < r.nRight - 2; ++x) n += pixels.At(x, y) == colour;
    }
    return n;
  };
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const kit::TRect enabled = folder->aCoors[0], disabled = folder->aCoors[1];
  // TRect takes top, left, bottom, right. Starting two rows lower keeps the tab's top edge out of
  // the counts of grey and highlight, so that they measure the text.
  const kit::TRect inside{disabled.nTop + 2, disabled.nLeft, disabled.nBottom, disabled.nRight};
  EXPECT_GT(count(enabled, kFolderText), 5) << "an enabled text in the folder's colour";
  EXPECT_EQ(count(disabled, kFolderText), 0);
  EXPECT_GT(count(inside, grey), 5) << "a disabled text in grey";
  EXPECT_GT(count(inside, light), 5) << "with its highlight one pixel down and right";
}

TEST_F(FolderTest, PagesRefuseToCloseAndFollowAddedAndRemovedTabs) {
  std::vector<std::pair<int, int>> changes;
  auto folder =
      Folder({.bChange = [&](int n, int previous) { changes.emplace_back(n, previous); }});
  ASSERT_EQ(folder->aDialogs.size(), 3u);
  // The handle is kept by itself, so that IsWindow can still be asked about it after the close.
  const HWND page1 = folder->aDialogs[0]->hWnd;
  ASSERT_NE(page1, nullptr);
  EXPECT_EQ(GetParent(page1), folder->hWnd);
  EXPECT_EQ(folder->aDialogs[0]->GetText(), "Page1");
  RECT placed{};
  GetWindowRect(page1, &placed);
  // GetWindowRect gives screen coordinates; mapping the rectangle as two points turns both corners
  // into the folder's client coordinates.
  MapWindowPoints(nullptr, folder->hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.top, folder->FD_Height) << "under the strip";
  EXPECT_EQ(placed.left, 1);
  EXPECT_EQ(folder->CurrentPage(), folder->aDialogs[0].get());

  // Pump() follows so that a destruction which was merely posted would also have happened before
  // the window is checked.
  SendMessageA(page1, WM_CLOSE, 0, 0);
  kit::testing::Pump();
  EXPECT_TRUE(IsWindow(page1)) << "a page refuses to close";

  // Only the first call is a change. Choosing the current tab again, or a number outside the tabs,
  // neither moves the folder nor runs bChange, so a single pair of new and previous tab, {2, 1},
  // is recorded.
  folder->SetOption(2);
  folder->SetOption(2);
  folder->SetOption(0);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(folder->CurrentPage(), folder->aDialogs[1].get());

  // The new tab gets its page at once but is not chosen: page 4 stays hidden until SetOption(4).
  folder->AddItem("&Cuatro");
  ASSERT_EQ(folder->aDialogs.size(), 4u);
  EXPECT_FALSE(Shown(folder->aDialogs[3]));
  folder->SetOption(4);
  EXPECT_TRUE(Shown(folder->aDialogs[3]));
  EXPECT_FALSE(Shown(folder->aDialogs[1]));

  // Read before DelItem, because the page leaves aDialogs with its tab.
  const HWND removed = folder->aDialogs[3]->hWnd;
  // Tab 4 is both current and last here; once it is gone, tab 3 becomes current and its page is
  // shown.
  folder->DelItem();
  kit::testing::Pump();
  EXPECT_FALSE(IsWindow(removed)) << "the removed tab's page is ended";
  EXPECT_EQ(folder->aPrompts, (std::vector<std::string>{"&Uno", "&Dos", "&Tres"}));
  EXPECT_EQ(folder->nOption, 3);
  EXPECT_TRUE(Shown(folder->aDialogs[2]));
  folder->DelItem();
  folder->DelItem();
  kit::testing::Pump();
  // The two calls above brought three tabs down to one. This third call keeps that tab and its
  // page and only replaces the prompt.
  folder->DelItem();
  EXPECT_EQ(folder->aPrompts, std::vector<std::string>{"No Defined"});
  EXPECT_EQ(folder->aDialogs.size(), 1u) << "the last page stays";
}

TEST_F(FolderTest, ThemedStripIsDrawnWithTheTabPartsAndTheCurrentTabLast) {
  // Installed before the folder is made, so the folder is created and painted with the themed look
  // instead of the fixture's plain one.
  controls_test::VisualStyleDouble styles;
  auto folder = Folder();
  ASSERT_NE(folder->hWnd, nullptr);
  folder->SetEnable(3, false);
  folder->SetOption(2);
  // Drops what was drawn while the folder was made and changed, so the drawings examined come from
  // the single repaint that follows.
  styles.Clear();
  Repaint(*folder);
  std::vector<controls_test::ThemeDrawing> drawn;
  for (const auto& d : controls_test::VisualStyleDouble::Drawings()) {
    if (d.cClass == L"TAB") drawn.push_back(d);  // the pages draw their own parts
  }
  // The loop below indexes four drawings, so another number must stop the test here.
  ASSERT_EQ(drawn.size(), 4u);
  struct Expected {
    int part, state;
  };
  // In drawing order: tab 1 as a normal tab item, tab 3 as a disabled one (state 4), the pane
  // (part 9), and last tab 2 as the selected one (state 3). The pane has to come before the
  // current tab, which is painted over its edge.
  const Expected expected[] = {{1, 1}, {1, 4}, {9, 1}, {1, 3}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].nPart, expected[i].part);
    EXPECT_EQ(drawn[i].nState, expected[i].state);
  }
  // The tabs lie side by side from the left; the current one is widened over both neighbours.
  const kit::TRect one = folder->aCoors[0], two = folder->aCoors[1], three = folder->aCoors[2];
  EXPECT_EQ(one.nLeft, 0);
  EXPECT_EQ(two.nLeft, one.nRight);
  EXPECT_EQ(three.nLeft, two.nRight);
  EXPECT_EQ(one.nTop, 2);
  EXPECT_EQ(two.nTop, 0);
  EXPECT_EQ(drawn[0].rect.left, one.nLeft);
  EXPECT_EQ(drawn[2].rect.top, folder->FD_Height - 1) << "the pane under the strip";
  // The three extra pixels at each side exist only in the drawing: aCoors still has the tabs edge
  // to edge, so the areas for clicks do not overlap.
  EXPECT_EQ(drawn[3].rect.left, two.nLeft - 3);
  EXPECT_EQ(drawn[3].rect.right, two.nRight + 3);
  // The pane begins at FD_Height - 1, so the current tab reaches two pixels into it and covers the
  // line between the tab and its page.
  EXPECT_EQ(drawn[3].rect.bottom, folder->FD_Height + 1);
}

}  // namespace

namespace {

TEST_F(FolderTest, FoldersAndTabStripsAreSavedWithTheirPromptsAndTab) {
  auto folder = Folder();
  // A tab other than the first, so the check on the copy shows that the number was really read
  // from the record.
  folder->SetOption(3);
  const std::string record = folder->Save();
  // Also guards the substr(3) below, which throws on a record shorter than three characters.
  ASSERT_GT(record.size(), 3u);
  // The record without its kind letter and length.
  const auto copy =
      std::dynamic_pointer_cast<TFolder>(window::OREAD(std::string_view(record).substr(3)));
  // The cast gives null both when the record yields no object and when it yields one of another
  // class.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->aPrompts, folder->aPrompts);
  EXPECT_EQ(copy->nOption, 3);
  EXPECT_EQ(copy->hWnd, nullptr) << "a record makes an object, not a window";
}

}  // namespace

namespace {

// A dialog design holding a folder (pages from two designs) and a tab strip: the classes are
// registered by the control hooks, the pages are made from their designs under the strip.
TEST_F(FolderTest, AFolderAndATabStripInADialogDesignHavePagesFromTheirDesigns) {
  // Window classes are known by name and module together, so removing them and looking them up
  // must use the same handle.
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  // Forget the classes earlier tests registered, so that only the hooks can bring them back.
  UnregisterClassA("TFOLDER", instance);
  UnregisterClassA("TTABS", instance);
  // The hooks have to be in place before RegisterDialogClasses runs, since it is through them that
  // the two control classes get registered. Windows does not create a dialog from a design that
  // names an unknown class.
  controls::AddControlClassHooks();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  WNDCLASSA known{};
  EXPECT_TRUE(GetClassInfoA(instance, "TFOLDER", &known));
  EXPECT_TRUE(GetClassInfoA(instance, "TTABS", &known));
  EXPECT_TRUE(TFolder::lRegistered);
  EXPECT_TRUE(controls::TTabs::lRegistered);

  // The hook answers false for as long as this object lives, which is to the end of the test.
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); });
  auto dialog = window::TDialog::New(
      {.cResName = std::string("CARPETAS"), .nClrText = 0, .nClrPane = RGB(230, 230, 230)});
  std::vector<std::pair<int, int>> changes;
  // ReDefine ties the folder to control 401 of the design. Its window comes only when the dialog
  // opens, so whatever needs a handle is read inside bStart.
  auto folder = TFolder::ReDefine(
      401, {"&Generales", "&Valores"}, dialog.get(),
      {.aDialogs = {std::string("PAGINA_GENERALES"), std::string("PAGINA_VALORES")},
       .nClrFore = kFolderText,
       .bChange = [&](int n, int previous) { changes.emplace_back(n, previous); }});
  int picked = 0;
  auto tabs = controls::TTabs::ReDefine(
      402, {"&Uno", "&Dos"}, [&](int n) { picked = n; }, dialog.get());

  // Facts gathered while the dialog is open. Its windows are gone once Activate returns, so the
  // closure only records and the checks come afterwards; the handles kept here are just compared,
  // never used.
  struct Seen {
    bool folderMade = false, tabsMade = false, closeRefused = false;
    HWND parent1 = nullptr, parent2 = nullptr, field = nullptr, label = nullptr;
    RECT placed{};
    bool shown1 = false, hidden2 = false, shownAfter2 = false, hiddenAfter1 = false;
    // Neither colour starts at a value the checks expect, so a field that was never filled in
    // fails its check.
    COLORREF pageText = 1, pagePane = 1;
    HFONT pageFont = nullptr, folderFont = nullptr;
    HWND folder = nullptr;
    RECT pageSize{}, folderClient{};
  } seen;
  // Runs during Activate, when the controls have their windows. It works on locals by reference,
  // which is sound because the modal call returns before they go out of scope.
  dialog->bStart = [&] {
    seen.folderMade = folder->hWnd && IsWindow(folder->hWnd);
    seen.tabsMade = tabs->hWnd && IsWindow(tabs->hWnd);
    // With a page or the folder missing, the whole block is skipped and the closure still reaches
    // End below; the defaults in Seen then make the checks fail instead of leaving the test
    // waiting.
    if (seen.folderMade && folder->aDialogs.size() == 2 && folder->aDialogs[0]->hWnd &&
        folder->aDialogs[1]->hWnd) {
      const HWND page1 = folder->aDialogs[0]->hWnd, page2 = folder->aDialogs[1]->hWnd;
      seen.parent1 = GetParent(page1);
      seen.parent2 = GetParent(page2);
      seen.field = GetDlgItem(page1, 501);
      seen.label = GetDlgItem(page2, 601);
      GetWindowRect(page1, &seen.placed);
      MapWindowPoints(nullptr, folder->hWnd, reinterpret_cast<POINT*>(&seen.placed), 2);
      GetWindowRect(page1, &seen.pageSize);
      // Moving the rectangle to the origin leaves the page's width in right and its height in
      // bottom.
      OffsetRect(&seen.pageSize, -seen.pageSize.left, -seen.pageSize.top);
      seen.folder = folder->hWnd;
      seen.folderFont = folder->oFont ? folder->oFont->hFont() : nullptr;
      GetClientRect(folder->hWnd, &seen.folderClient);
      seen.shown1 = IsWindowVisible(page1);
      seen.hidden2 = !IsWindowVisible(page2);
      seen.pageText = folder->aDialogs[0]->nClrText;
      seen.pagePane = folder->aDialogs[0]->nClrPane;
      seen.pageFont = folder->aDialogs[0]->oFont ? folder->aDialogs[0]->oFont->hFont() : nullptr;
      SendMessageA(page1, WM_CLOSE, 0, 0);
      kit::testing::Pump();
      seen.closeRefused = IsWindow(page1);
      // Comes after the refused close, so it also shows that the folder still changes pages then;
      // it is the one change recorded in `changes`.
      folder->SetOption(2);
      seen.shownAfter2 = IsWindowVisible(page2);
      seen.hiddenAfter1 = !IsWindowVisible(page1);
    }
    if (seen.tabsMade) tabs->SetOption(2);
    // Outside the conditions on purpose: without it the modal dialog would stay open until the
    // watchdog's time is up.
    dialog->End(1);
  };
  dialog->Activate({.lCentered = true});
  EXPECT_FALSE(watchdog_.Fired());

  ASSERT_TRUE(seen.folderMade) << "the dialog holding the folder was made";
  EXPECT_TRUE(seen.tabsMade);
  EXPECT_EQ(seen.parent1, seen.folder);
  EXPECT_EQ(seen.parent2, seen.folder);
  EXPECT_NE(seen.field, nullptr) << "the first page comes from its own design";
  EXPECT_NE(seen.label, nullptr) << "and the second from its own";
  EXPECT_EQ(seen.placed.top, folder->FD_Height) << "under the strip";
  EXPECT_EQ(folder->FD_Height, 22);
  EXPECT_EQ(seen.placed.left, 1);
  // The dialog sizes its controls after initiating them: the pages follow the folder's new size.
  EXPECT_EQ(seen.pageSize.right, seen.folderClient.right - 6);
  // The page starts at (1, FD_Height) and leaves 5 pixels free at the right and at the bottom. In
  // a client area of 300 x 200 with a strip of 22 it would be 294 wide and 173 high, ending at 295
  // and 195.
  EXPECT_EQ(seen.pageSize.bottom, seen.folderClient.bottom - folder->FD_Height - 5);
  EXPECT_TRUE(seen.shown1);
  EXPECT_TRUE(seen.hidden2);
  EXPECT_EQ(seen.pageText, kFolderText) << "the folder's text colour";
  // Asked for white; unthemed, a dialog inside a folder takes the button face by its own rule.
  EXPECT_EQ(seen.pagePane, GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(seen.folderFont, nullptr);
  EXPECT_EQ(seen.pageFont, seen.folderFont) << "in the folder's font";
  EXPECT_TRUE(seen.closeRefused);
  EXPECT_TRUE(seen.shownAfter2);
  EXPECT_TRUE(seen.hiddenAfter1);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}}));
  // The strip runs its closure with the new tab also when SetOption is called from code.
  EXPECT_EQ(picked, 2);
}

TEST(LayeredWindows, AlphaIsSetOnALayeredWindowAndRefusedElsewhere) {
  struct Case {
    DWORD exStyle;
    BYTE alpha;
    bool accepted;
  };
  const Case cases[] = {
      {WS_EX_LAYERED | WS_EX_TOOLWINDOW, 128, true},
      {WS_EX_LAYERED | WS_EX_TOOLWINDOW, 255, true},
      {WS_EX_TOOLWINDOW, 128, false},  // not a layered window
  };
  for (const Case& c : cases) {
    // Without WS_VISIBLE the window never appears on the screen; only its extended style matters
    // here.
    const HWND hWnd = CreateWindowExA(c.exStyle, "STATIC", "", WS_POPUP, 0, 0, 40, 40, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    // Windows accepts these attributes only for a window with WS_EX_LAYERED, and the wrapper must
    // pass that refusal on as false.
    EXPECT_EQ(controls::SETLAYEREDWINDOWATTRIBUTES(hWnd, 0, c.alpha, LWA_ALPHA), c.accepted)
        << "alpha " << int(c.alpha) << " ex-style " << c.exStyle;
    if (c.accepted) {
      // The start values differ from what is expected, so the checks on alpha and flags can pass
      // only on what the system wrote.
      COLORREF key = 1;
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(hWnd, &key, &alpha, &flags));
      EXPECT_EQ(alpha, c.alpha);
      EXPECT_EQ(flags & LWA_ALPHA, DWORD(LWA_ALPHA));
    }
    DestroyWindow(hWnd);
  }
  EXPECT_FALSE(controls::SETLAYEREDWINDOWATTRIBUTES(nullptr, 0, 128, LWA_ALPHA)) << "no window";
}

}  // namespace

namespace {

TEST_F(FolderTest, TheWindows95LookFollowsTheSystemsVersion) {
  struct Case {
    int nMajor, nMinor;
    bool lNT, expected;
  };
  // The NT flag decides before the numbers do: 3.51 is refused without it and accepted with it.
  // Without NT the minor number counts too, which is how 3.95 passes while 3.10 does not.
  const Case cases[] = {
      {3, 10, false, false}, {3, 51, false, false},  // Windows 3.x
      {3, 95, false, true},  {4, 0, false, true},    // Windows 95 as 3.95 or 4.0
      {3, 51, true, true},   {10, 0, true, true},    // any NT system
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controls::FolderWin95Look(c.nMajor, c.nMinor, c.lNT), c.expected)
        << c.nMajor << "." << c.nMinor << (c.lNT ? " NT" : "");
  }
  // This program runs on an NT system: a folder made here has that look.
  EXPECT_TRUE(Folder()->lWin95Look);
}

}  // namespace
