// TLbxCheck: states given before the window exists and kept by the list box after, Space and
// clicks (inside and outside the check zone), moving items with their states, and the check
// boxes drawn themed or flat.
#include <gtest/gtest.h>

#include "controls/tlbxcheck.h"
#include "kit/testing/capture.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "visual_style_double.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TLbxCheck;
using Info = std::vector<std::pair<std::string, bool>>;

class CheckListTest : public window::testing::WindowsTest {
 protected:
  // The host already has its window, so the items go straight into the list box. The second
  // argument of AddItem is the state, unchecked when left out, which gives checked, unchecked,
  // checked.
  std::shared_ptr<TLbxCheck> List() {
    auto list = TLbxCheck::New(10, 10, 200, 150, host_.get());
    list->AddItem("Uno", true);
    list->AddItem("Dos");
    list->AddItem("Tres", true);
    kit::testing::Pump();
    return list;
  }
  // Clicks in the middle of the height of item n, counted from 1; x decides whether the click
  // falls in the check zone or on the text.
  static void Click(TLbxCheck& list, int n, int x) {
    const kit::TRect r = list.GetItemRect(n);
    const int y = (r.nTop + r.nBottom) / 2;
    SendMessageA(list.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(list.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    kit::testing::Pump();
  }
  static void Key(TLbxCheck& list, UINT vk) {
    // Sent directly, the key does not pass through TranslateMessage, so no WM_CHAR follows and the
    // list has to act on the key message itself.
    SendMessageA(list.hWnd, WM_KEYDOWN, vk, 0);
    SendMessageA(list.hWnd, WM_KEYUP, vk, 0);
    kit::testing::Pump();
  }

  // Flat check boxes unless a test installs the visual-style double.
  kit::testing::FixedVisualStyles plain_{false, false};
  // Stands after plain_, which it refers to, and before host_, so the host is destroyed while the
  // plain look still holds.
  kit::ScopedOverride<kit::VisualStyles> usePlain_{plain_};
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(230, 230, 230)}};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(CheckListTest, StatesGivenBeforeTheDialogOpensAreTheListBoxsAfter) {
  auto dialog = window::TDialog::New({.cCaption = "Columnas", .nWidth = 260, .nHeight = 220});
  auto list = TLbxCheck::New(10, 10, 200, 150, dialog.get());
  // Without a window the items and their states live in the object, and the calls below work on
  // that.
  ASSERT_EQ(list->hWnd, nullptr);
  list->AddItem("Fecha", true);
  list->AddItem("Importe");
  list->InsertItem("Cliente", 1, true);  // after the first
  // "Cliente" went in as item 2, so item 3 is now "Importe".
  list->SetCheck(3, true);
  EXPECT_TRUE(list->lChecked(2));
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Fecha", true}, {"Cliente", true}, {"Importe", true}}));
  // Unchecked again so that the list opens with both kinds of state; with three checked items a
  // lost state could go unseen.
  list->SetCheck(3, false);

  // Not modal, so the call returns with the windows open and the list box can be questioned.
  dialog->Activate({.lModal = false});
  ASSERT_NE(list->hWnd, nullptr);
  kit::testing::Pump();
  const bool expected[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SendMessageA(list->hWnd, LB_GETITEMDATA, i, 0), expected[i] ? 1 : 0)
        << "the state is the item's data";
  }
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETITEMHEIGHT, 0, 0), 22);
  EXPECT_EQ(list->GetPos(), 1) << "without a value the first item is current";

  // Added now: straight into the list box, the new item current.
  list->InsertItem("Serie", 0, true);
  // Inserting after position 0 puts the item ahead of the first, so position 1 is the new one.
  EXPECT_EQ(list->GetPos(), 1);
  EXPECT_EQ(list->aSaveInfo(),
            (Info{{"Serie", true}, {"Fecha", true}, {"Cliente", true}, {"Importe", false}}));
  dialog->End();
  kit::testing::Pump();
}

TEST_F(CheckListTest, AFilePatternListsTheMatchingFilesInSmallLetters) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "lbxcheck_ficheros\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA((folder + "CARPETA.DBF").c_str(), nullptr);  // a folder: not listed
  // Two names match the pattern in different case and the third has another extension, so it must
  // be left out.
  for (const char* name : {"Facturas.DBF", "ALBARAN.dbf", "notas.txt"}) {
    HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Opened without sharing, the file could not be deleted at the end while this handle was open.
    CloseHandle(file);
  }
  auto dialog = window::TDialog::New({.cCaption = "Tablas", .nWidth = 260, .nHeight = 220});
  auto list = TLbxCheck::New(10, 10, 200, 150, dialog.get());
  // Set before the dialog opens, because that is when the matching files are put in the list.
  list->cFileSpec = folder + "*.dbf";
  list->AddItem("zz anterior", true);
  dialog->Activate({.lModal = false});
  ASSERT_NE(list->hWnd, nullptr);
  // The files come unchecked and in small letters, and the item added by hand keeps its check.
  EXPECT_EQ(list->aSaveInfo(),
            (Info{{"albaran.dbf", false}, {"facturas.dbf", false}, {"zz anterior", true}}));
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETCOUNT, 0, 0), 3);
  EXPECT_TRUE(stock::ListFiles(folder + "*.xyz").empty());
  dialog->End();
  kit::testing::Pump();
  for (const char* name : {"Facturas.DBF", "ALBARAN.dbf", "notas.txt"}) {
    DeleteFileA((folder + name).c_str());
  }
  // RemoveDirectoryA takes only an empty folder, so the files and the inner folder go first.
  RemoveDirectoryA((folder + "CARPETA.DBF").c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST_F(CheckListTest, SpaceAndClicksInTheCheckZoneFlipTheCurrentItem) {
  auto list = List();
  ASSERT_NE(list->hWnd, nullptr);
  struct Step {
    const char* name;
    int item;
    int x;  // -1: the Space key on the current item
    Info after;
  };
  // The steps run on one list, so each expected state builds on the one before. A click at 19
  // flips the item and one at 21 does not, which puts the edge of the check zone between them; a
  // click beyond it only makes the item current.
  const Step steps[] = {
      {"click on the text of item 2", 2, 40, {{"Uno", true}, {"Dos", false}, {"Tres", true}}},
      {"Space on item 2", 2, -1, {{"Uno", true}, {"Dos", true}, {"Tres", true}}},
      {"click in the box of item 3", 3, 10, {{"Uno", true}, {"Dos", true}, {"Tres", false}}},
      {"click at 19 pixels of item 1", 1, 19, {{"Uno", false}, {"Dos", true}, {"Tres", false}}},
      {"click at 21 pixels of item 1", 1, 21, {{"Uno", false}, {"Dos", true}, {"Tres", false}}},
      {"Space again", 1, -1, {{"Uno", true}, {"Dos", true}, {"Tres", false}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.x < 0) {
      Key(*list, VK_SPACE);
    } else {
      Click(*list, s.item, s.x);
    }
    EXPECT_EQ(list->GetPos(), s.item);
    EXPECT_EQ(list->aSaveInfo(), s.after);
  }
}

TEST_F(CheckListTest, SwapsMoveTheStatesWithTheirTexts) {
  auto list = List();
  int changes = 0;
  list->bChange = [&](std::optional<int>, std::optional<LPARAM>, window::TControl*) { ++changes; };
  list->Select(3);
  // Item 3 changes places with item 2 and stays current, so the next SwapUp moves the same item on
  // to the top.
  list->SwapUp();
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Uno", true}, {"Tres", true}, {"Dos", false}}));
  EXPECT_EQ(list->GetPos(), 2);
  EXPECT_EQ(list->aItems, (std::vector<std::string>{"Uno", "Tres", "Dos"}));
  list->SwapUp();
  list->SwapUp();  // the first item: nothing
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Tres", true}, {"Uno", true}, {"Dos", false}}));
  // Two moves, two calls: neither Select nor the swap refused at the top runs bChange.
  EXPECT_EQ(changes, 2);
  list->SwapDown();
  list->Select(3);
  list->SwapDown();  // the last item: nothing
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Uno", true}, {"Tres", true}, {"Dos", false}}));
  EXPECT_EQ(changes, 3);
  // Checks "Dos" after it was moved, so the last swap also has to carry a state that was set
  // later.
  list->SetCheck(3, true);
  list->Select(2);
  list->SwapDown();
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Uno", true}, {"Dos", true}, {"Tres", true}}));
}

TEST_F(CheckListTest, CheckBoxesAreThemedOrFlat) {
  {
    // The double lasts to the end of this block, so the second list below is drawn with the
    // fixture's flat look.
    controls_test::VisualStyleDouble styles;
    auto list = List();
    styles.Clear();
    RedrawWindow(list->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<int> states;
    for (const auto& d : controls_test::VisualStyleDouble::Drawings()) {
      if (d.cClass != L"BUTTON") continue;
      EXPECT_EQ(d.nPart, 3);
      EXPECT_EQ(d.rect.left, 5);
      EXPECT_EQ(d.rect.right - d.rect.left, 13);
      states.push_back(d.nState);
    }
    // State 5 is a normal checked box and 1 a normal unchecked one, in the order of the items.
    EXPECT_EQ(states, (std::vector<int>{5, 1, 5}));
    DestroyWindow(list->hWnd);
  }
  // Flat: the check mark of a checked item is drawn in the box, none in an unchecked one.
  auto list = List();
  RedrawWindow(list->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  kit::testing::ShotOnFailure shot(host_->hWnd, "check_list_flat");
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(list->hWnd);
  ASSERT_FALSE(pixels.empty());
  auto darkInBox = [&](int n) {
    const kit::TRect r = list->GetItemRect(n);
    // The box is 13 pixels high around the middle of the item. Leaving out 2 pixels at each side
    // keeps its frame out: columns 7 to 15 of a box that starts at 5, and the 9 rows from top + 2.
    const int top = (r.nTop + r.nBottom) / 2 - 6;
    int dark = 0;
    for (int y = top + 2; y < top + 11; ++y) {
      for (int x = 7; x < 16; ++x) dark += GetRValue(pixels.At(x, y)) < 80;
    }
    return dark;
  };
  EXPECT_GT(darkInBox(3), 5) << "checked";
  EXPECT_EQ(darkInBox(2), 0) << "unchecked";
}

}  // namespace
