// The window picker over a desk of plain windows: nothing but the favourites item without
// windows, the covers of the windows in order with the centre the middle one, tiling switched
// off, a chosen cover selecting its tab, Esc back to the tab selected before (never past the
// last), the favourites item enabled again when the picker closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/cover_flow.h"
#include "desktop/cover_flow_picker.h"
#include "kit/testing/pump.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"

namespace {

// The picker's window: its closing runs the picker's closure.
class PickerFakeWindow final : public window::TWindow {
 public:
  // Run once by Destroy, then cleared.
  std::function<void()> onClose;
  void Destroy() override {
    if (onClose) {
      // The closure is moved out and the member cleared before it runs, so a Destroy called from
      // inside it neither runs it again nor destroys it while it is executing. The window itself
      // still exists at that point.
      auto run = std::move(onClose);
      onClose = nullptr;
      run();
    }
    TWindow::Destroy();
  }
};

// Stands in for the main window: it answers from plain fields and records what the picker asks of
// it. Tabs are numbered from 1, while the windows vector starts at 0.
class PickerFakeDesk final : public desktop::PickerDesk {
 public:
  std::vector<window::TWindow*> Windows() override { return windows; }
  int SelectedTab() override { return selected; }
  int TabCount() override { return static_cast<int>(windows.size()); }
  void SelectTab(int nOption) override { selected = nOption; }
  void SelectTabByCaption(const std::string& cCaption) override {
    for (size_t i = 0; i < windows.size(); ++i) {
      // The window at index 2 is tab 3. An unknown caption leaves the selection alone, and with
      // equal captions the last one wins.
      if (windows[i]->GetText() == cCaption) selected = static_cast<int>(i) + 1;
    }
  }
  void ShowTabs(bool lShow) override { tabs.push_back(lShow); }
  void EnablePickerItem(bool lEnable) override { item.push_back(lEnable); }
  bool lTiling() override { return tiling; }
  void StopTiling() override {
    tiling = false;
    ++stops;
  }
  window::TWindow* OpenPickerWindow(const std::string& cTitle,
                                    std::function<void()> onClose) override {
    picker = std::make_shared<PickerFakeWindow>();
    picker->Init(
        {.nTop = 0, .nLeft = 0, .nBottom = 600, .nRight = 1000, .cTitle = cTitle, .lPixel = true});
    picker->onClose = std::move(onClose);
    ShowWindow(picker->hWnd, SW_SHOWNORMAL);
    // The picker gets a plain pointer; the desk keeps the window alive, so tests can still look at
    // it after it has closed.
    return picker.get();
  }

  std::vector<window::TWindow*> windows;
  int selected = 1, stops = 0;
  bool tiling = false;
  // Full histories rather than last values, so tests can check the order of hiding and showing,
  // disabling and enabling.
  std::vector<bool> tabs, item;
  std::shared_ptr<PickerFakeWindow> picker;
};

// Opens real windows, hands them to the fake desk and clears up in an order that keeps them valid
// while a picker may use them.
class PickerTest : public window::testing::WindowsTest {
 protected:
  void Open(const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
      auto child = std::make_shared<window::TWindow>();
      child->Init({.nTop = 50,
                   .nLeft = 50,
                   .nBottom = 250,
                   .nRight = 350,
                   .cTitle = title,
                   .lPixel = true});
      ShowWindow(child->hWnd, SW_SHOWNORMAL);
      // The desk holds plain pointers, so children must keep the windows alive.
      desk.windows.push_back(child.get());
      children.push_back(child);
    }
  }
  ~PickerTest() override {
    // The picker is ended and its pending messages run first, while the desk and the windows still
    // exist; a test that stopped halfway may have left one open.
    desktop::ENDWINDOWPICKER();
    kit::testing::Pump();
    for (const auto& child : children) child->Destroy();
  }
  PickerFakeDesk desk;
  std::vector<std::shared_ptr<window::TWindow>> children;
};

TEST_F(PickerTest, WithoutWindowsOnlyTheFavouritesItemIsTouched) {
  EXPECT_EQ(desktop::WNDPHOTO(desk), nullptr);
  // One recorded false: the item was disabled and not enabled again, since no picker was opened
  // that could close.
  EXPECT_EQ(desk.item, std::vector<bool>{false});
  EXPECT_EQ(desk.picker, nullptr);
  EXPECT_TRUE(desk.tabs.empty());
  EXPECT_FALSE(desktop::LHAYCOVERFLOW());
}

TEST_F(PickerTest, TheWindowsAsCoversAndAChosenCoverSelectsItsTab) {
  Open({"Clientes", "Facturas", "Albaranes"});
  desk.tiling = true;
  auto flow = desktop::WNDPHOTO(desk);
  ASSERT_NE(flow, nullptr);
  ASSERT_NE(desk.picker, nullptr);
  EXPECT_EQ(desk.picker->GetText(), "Seleccione una ventana");
  EXPECT_EQ(desk.stops, 1) << "tiling switched off";
  // Both entries are there before any key is sent: the strip is hidden and shown again while the
  // picker opens.
  EXPECT_EQ(desk.tabs, (std::vector<bool>{false, true}));
  EXPECT_TRUE(desktop::LHAYCOVERFLOW());
  ASSERT_EQ(flow->nCovers(), 3);
  std::vector<std::string> captions;
  for (const auto& cover : flow->aCovers) captions.push_back(cover->cText);
  EXPECT_EQ(captions, (std::vector<std::string>{"Clientes", "Facturas", "Albaranes"}));
  EXPECT_EQ(flow->nAt, 2) << "three windows: the second in the centre";
  const SIZE size =
      desktop::PickerCoverSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(flow->nOrgCWidth, size.cx);
  EXPECT_EQ(flow->nOrgCHeight, size.cy);
  EXPECT_EQ(flow->nOrgCSep, 300);
  EXPECT_EQ(flow->nOrgSep, 40);
  EXPECT_EQ(flow->nMaxCover, 4);
  EXPECT_EQ(flow->nMaxAnimaFrame, 2);
  EXPECT_EQ(desk.picker->oClient.lock(), flow);
  EXPECT_EQ(GetFocus(), flow->hWnd);

  // Right moves the centre from cover 2 to 3 and Enter chooses it; "Albaranes" is at index 2,
  // hence tab 3 below.
  SendMessageA(flow->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(flow->hWnd, WM_KEYDOWN, VK_RETURN, 0);
  // Runs the messages still queued before the results of closing are read.
  kit::testing::Pump();
  EXPECT_EQ(desk.selected, 3) << "the tab of \"Albaranes\"";
  EXPECT_EQ(desk.item, (std::vector<bool>{false, true})) << "enabled again on closing";
  EXPECT_FALSE(desktop::LHAYCOVERFLOW());
  EXPECT_EQ(desk.picker->hWnd, nullptr);
}

TEST_F(PickerTest, EscGoesBackToTheTabSelectedBefore) {
  Open({"Uno", "Dos", "Tres", "Cuatro"});
  struct Case {
    int before, after;
  };
  // With four windows a remembered tab 3 comes back as it was, while 9 is cut to the tab count, 4.
  const Case cases[] = {{3, 3}, {9, 4}};  // never past the last tab
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    desk.selected = c.before;
    auto flow = desktop::WNDPHOTO(desk);
    ASSERT_NE(flow, nullptr);
    desk.selected = 1;  // what the picker's own window did to the strip
    // Moves the centre first, to show that Esc restores the earlier tab and not the cover now in
    // the middle.
    SendMessageA(flow->hWnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(flow->hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    kit::testing::Pump();
    EXPECT_EQ(desk.selected, c.after);
    EXPECT_FALSE(desktop::LHAYCOVERFLOW());
    // Only the last entry counts, as the history grows over both cases.
    EXPECT_EQ(desk.item.back(), true);
  }
}

}  // namespace
