// Pieces of the MDI frame tests: a window-tab strip that records what the frame asks of it, a
// hosted desktop that records where it is placed and what it is told, and a 2007-look frame with
// its left side built.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/program_hooks.h"
#include "desktop/desktop_tabs.h"
#include "desktop/left_panel.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "desktop/shortcut_tables.h"
#include "kit/testing/pump.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "window/window_table.h"
#include "xbase/text_functions.h"

namespace desktop::testing {

// Keeps tabs in a plain vector and numbers them from 1, with 0 for none. It holds bare pointers to
// the children and owns only its strip window.
class RecordingTabs final : public DesktopTabs {
 public:
  RecordingTabs(window::TWindow& oClient, const kit::TRect& rect) {
    window::WindowArgs args;
    args.nTop = rect.nTop;
    args.nLeft = rect.nLeft;
    // Window edges are inclusive here, as with the frame's 699 for a height of 700, hence the 1
    // taken off bottom and right.
    args.nBottom = rect.nTop + kTabsHeight - 1;
    args.nRight = rect.nRight - 1;
    args.oWnd = &oClient;
    args.lPixel = true;
    args.nStyle = WS_CHILD | WS_VISIBLE;
    strip = window::TWindow::New(args);
  }
  window::TWindow& Control() override { return *strip; }
  void AddItem(const std::string& cPrompt, window::TWindow& oChild) override {
    items.push_back({cPrompt, &oChild});
  }
  void SetOption(int n) override { option = n; }
  // A child without a tab leaves the current option as it was.
  void SetActive(window::TWindow& oChild) override {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].second == &oChild) option = static_cast<int>(i) + 1;
    }
  }
  int ItemCount() override { return static_cast<int>(items.size()); }
  int Option() override { return option; }
  std::string ItemPrompt(int n) override {
    return n >= 1 && n <= ItemCount() ? items[static_cast<size_t>(n) - 1].first : "";
  }
  int ItemOf(window::TWindow& oChild) override {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].second == &oChild) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  // With lEnd the window is asked to end first, and its refusal keeps the tab; without it only the
  // tab is removed. A number out of range changes nothing.
  bool DelItem(int n, bool lEnd) override {
    if (n < 1 || n > ItemCount()) return false;
    if (lEnd && !items[static_cast<size_t>(n) - 1].second->End()) return false;
    items.erase(items.begin() + (n - 1));
    return true;
  }
  bool CerrarTodasWnd() override {
    ++close_all_calls;
    return close_all_answer;
  }
  void SetItemEnabled(const std::string& cPrompt, bool lEnabled) override {
    enabling.push_back({cPrompt, lEnabled});
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> list;
    for (const auto& item : items) list.push_back(item.first);
    return list;
  }

  std::shared_ptr<window::TWindow> strip;
  std::vector<std::pair<std::string, window::TWindow*>> items;
  // Starts at -1 so that an explicit choice of the desktop, 0, can be told from no choice at all.
  int option = -1;
  int close_all_calls = 0;
  bool close_all_answer = true;
  std::vector<std::pair<std::string, bool>> enabling;
};

class RecordingHost final : public MdiDesktopHost {
 public:
  bool Hosted(window::TWindow&) override { return hosted; }
  // Turns the size into edges so the result compares directly with other rectangles: top 0, left
  // 220, width 680 and height 600 are kept as bottom 600 and right 900.
  void Place(window::TWindow&, int nTop, int nLeft, int nWidth, int nHeight) override {
    placed = {nTop, nLeft, nTop + nHeight, nLeft + nWidth};
  }
  void Hide() override { ++hides; }
  void Action(const std::string& cText) override { actions.push_back(cText); }
  bool CoverFlowShowing() override { return cover_flow; }
  bool hosted = false;
  bool cover_flow = false;
  kit::TRect placed{};
  int hides = 0;
  std::vector<std::string> actions;
};

// A child of the current frame with the title, activated, its messages run.
inline std::shared_ptr<TMdiChild> OpenMdiChild(const std::string& title) {
  window::WindowArgs args;
  args.cTitle = title;
  auto child = TMdiChild::New(args);
  // Creation can fail; the null pointer is then returned for the test to assert on.
  if (child) child->Activate();
  kit::testing::Pump();
  return child;
}

// A dialog box (class "#32770") owned by the window, shown and made the active window; the
// caller destroys it.
inline HWND OpenActiveDialog(HWND hOwner) {
  const HWND dialog = CreateWindowExA(0, "#32770", "Diálogo", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                      100, 100, 200, 100, hOwner, nullptr, nullptr, nullptr);
  if (dialog) SetActiveWindow(dialog);
  kit::testing::Pump();
  return dialog;
}

// A 2007-look frame 900 x 700 at the screen's corner with its left panel, splitter and strip,
// a recording strip and a recording desktop host; Build makes it, Dismantle ends it.
class MdiFrameRig {
 protected:
  // The factory and the host are installed before the frame is created, so the frame gets the
  // recorders and not the real parts. The left side is built next, and Layout then positions
  // everything.
  void Build() {
    ResetMainLayout();
    // Keeps a reference to the strip it hands out, which is how tests reach what the frame told
    // it.
    previous_factory_ = InstallTabsFactory([this](window::TWindow& client, const kit::TRect& r) {
      tabs = std::make_shared<RecordingTabs>(client, r);
      return tabs;
    });
    previous_host_ = kit::Seam<MdiDesktopHost>::Install(&host);
    frame = TMdiFrame::New({.nTop = 0,
                            .nLeft = 0,
                            .nBottom = 699,
                            .nRight = 899,
                            .cTitle = "Principal",
                            .lPixel = true});
    ASSERT_TRUE(frame && frame->hWnd);
    ShowWindow(frame->hWnd, SW_SHOWNORMAL);
    CREALEFT();
    frame->Layout();
    kit::testing::Pump();
  }
  // Takes things down in the reverse sense of Build: children first, then the shared tables, the
  // frame's window and the frame. The earlier factory and host return last, once nothing uses the
  // recorders.
  void Dismantle() {
    // Dropped from the list without calling End, so a child whose bValid still refuses cannot hold
    // up the teardown.
    if (frame && frame->oWndClient) frame->oWndClient->aWnd.clear();
    window::SETKEY(VK_F11, nullptr);
    ResetMainLayout();
    ResetShortcutTables();
    tabs.reset();
    if (frame && frame->hWnd) DestroyWindow(frame->hWnd);
    kit::testing::Pump();
    frame.reset();
    // The installed factory captures this rig, so it must be gone before the rig is destroyed.
    InstallTabsFactory(previous_factory_);
    kit::Seam<MdiDesktopHost>::Install(previous_host_);
  }

  std::shared_ptr<TMdiChild> Open(const std::string& title = "") { return OpenMdiChild(title); }
  // A window's rectangle in the MDI client's client coordinates.
  kit::TRect InClient(const window::TWindow& w) const {
    RECT r{};
    GetWindowRect(w.hWnd, &r);
    // Converts from screen coordinates; the count of 2 treats the RECT as its two corner points.
    MapWindowPoints(nullptr, GetParent(w.hWnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.top, r.left, r.bottom, r.right};
  }
  kit::TRect ClientArea() const { return frame->oWndClient->GetCliRect(); }

  // Makes LLOOK07 answer true for the whole life of the rig. As the first member it is in place
  // before Build and is removed after the frame and tabs are released.
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); }};
  // Installed by address, so it has to live until Dismantle puts the previous host back.
  RecordingHost host;
  std::shared_ptr<RecordingTabs> tabs;
  std::shared_ptr<TMdiFrame> frame;

 private:
  TabsFactory previous_factory_;
  MdiDesktopHost* previous_host_ = nullptr;
};

class MdiFrameTest : public window::testing::WindowsTest, protected MdiFrameRig {
 protected:
  void SetUp() override { Build(); }
  // The frame is dismantled before the base class does its own teardown.
  void TearDown() override {
    Dismantle();
    WindowsTest::TearDown();
  }
};

}  // namespace desktop::testing
