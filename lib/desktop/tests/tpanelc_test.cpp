// The collapsible panel on its own: the pin on the folded strip drawn through the visual styles
// (the explorer bar's pin part, hovered or not) or as the pin glyphs without them, the hidden
// empty bitmap it keeps, and Up / Down moving what overflows a tenth at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/tpanelc.h"
#include "kit/dll_function.h"
#include "kit/seam.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/pump.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"
#include "window/tcontrol.h"
#include "window/twindow.h"

namespace desktop::testing {
namespace {

// uxtheme.dll as a fake that records the parts and states of the backgrounds drawn.
class PanelThemeRecorder final : public kit::DllLoader {
 public:
  // One entry per DrawThemeBackground call. The class name is that of the latest OpenThemeData
  // call, because drawing itself receives only a handle.
  struct Drawn {
    std::wstring cClass;
    int nPart, nState;
    RECT rect;
  };
  // Static because the fake theme functions are plain function pointers with no recorder instance
  // to reach. The list therefore outlives each recorder, and a test has to clear it before the
  // paint it wants to measure.
  static std::vector<Drawn>& Drawings() {
    static std::vector<Drawn> drawings;
    return drawings;
  }
  HMODULE Load(const std::string& name, uint32_t& error) override {
    // The loader's own address doubles as the module handle of the fake library, which is how Find
    // and Free tell it from real modules. Every other library goes to the production loader, so
    // the rest of the program still loads what it needs.
    if (lstrcmpiA(name.c_str(), "uxtheme.dll") == 0) return reinterpret_cast<HMODULE>(this);
    return kit::DllLoader::Production().Load(name, error);
  }
  FARPROC Find(HMODULE module, const char* entry) override {
    if (module != reinterpret_cast<HMODULE>(this)) {
      return kit::DllLoader::Production().Find(module, entry);
    }
    const std::string name = entry;
    if (name == "OpenThemeData") return Proc(&Open);
    if (name == "CloseThemeData") return Proc(&Close);
    if (name == "DrawThemeBackground") return Proc(&Draw);
    // Entry points other than these three come back as null, just as GetProcAddress reports a
    // missing export.
    return nullptr;
  }
  void Free(HMODULE module) override {
    if (module != reinterpret_cast<HMODULE>(this)) kit::DllLoader::Production().Free(module);
  }

 private:
  // Carries the class name from Open to Draw. One slot is enough while a single theme is open at a
  // time; a second Open replaces the name.
  static std::wstring& OpenClass() {
    static std::wstring open;
    return open;
  }
  static HANDLE __stdcall Open(HWND, const wchar_t* classes) {
    OpenClass() = classes ? classes : L"";
    // The handle only has to be non-null to count as an opened theme; Close and Draw ignore its
    // value.
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x4321));
  }
  static int32_t __stdcall Close(HANDLE) { return 0; }
  static int32_t __stdcall Draw(HANDLE, HDC, int32_t part, int32_t state, const RECT* rect,
                                const RECT*) {
    Drawings().push_back({OpenClass(), part, state, rect ? *rect : RECT{}});
    return 0;
  }
  template <typename F>
  static FARPROC Proc(F* f) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
  }
};

class TPanelCTest : public window::testing::WindowsTest {
 protected:
  TPanelCTest() : host_({.nTop = 10, .nLeft = 10, .nBottom = 330, .nRight = 330}) {}
  std::shared_ptr<TPanelC> MakePanel() {
    return TPanelC::New(
        {.nTop = 0, .nLeft = 0, .nBottom = 199, .nRight = 149, .oWnd = host_.get()});
  }
  // RDW_UPDATENOW has WM_PAINT handled before RedrawWindow returns, so what the paint recorded can
  // be checked straight after the call.
  static void PaintNow(TPanelC& panel) {
    RedrawWindow(panel.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kit::testing::Pump();
  }
  // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into the
  // parent gives a top that is 0 at the upper edge of the panel's client area and negative once
  // the child has moved above it.
  static int TopOf(const window::TWindow& child) {
    RECT r{};
    GetWindowRect(child.hWnd, &r);
    MapWindowPoints(nullptr, GetParent(child.hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r.top;
  }

  window::testing::HostWindow host_;
};

TEST_F(TPanelCTest, TheStripsPinIsTheExplorerBarsPinWhenVisualStylesAreOn) {
  auto panel = MakePanel();
  panel->lClosed = true;
  PanelThemeRecorder recorder;
  // Declared after the recorder so that it is undone first, while the recorder still exists.
  const kit::ScopedOverride<kit::DllLoader> loader(recorder);
  for (const bool themed : {true, false}) {
    SCOPED_TRACE(themed);
    kit::testing::FixedVisualStyles styles(themed, themed);
    const kit::ScopedOverride<kit::VisualStyles> useStyles(styles);
    for (const bool hover : {false, true}) {
      // Without this the size check below would also count the drawings of the previous round.
      PanelThemeRecorder::Drawings().clear();
      panel->lOverBtnClose = hover;
      PaintNow(*panel);
      if (!themed) {
        EXPECT_TRUE(PanelThemeRecorder::Drawings().empty()) << "the glyphs without styles";
        continue;
      }
      ASSERT_EQ(PanelThemeRecorder::Drawings().size(), 1u);
      const auto& drawn = PanelThemeRecorder::Drawings()[0];
      EXPECT_EQ(drawn.cClass, L"EXPLORERBAR");
      EXPECT_EQ(drawn.nPart, 3);
      // Hovering changes the state alone; the part and the rectangle are the same in both rounds.
      EXPECT_EQ(drawn.nState, hover ? 4 : 1);
      RECT client{};
      GetClientRect(panel->hWnd, &client);
      // A square of 17 by 17, kept 4 pixels from the top and from the right edge. It is measured
      // from client.right, so the check holds whatever width the closed panel has.
      EXPECT_EQ(drawn.rect.left, client.right - 21);
      EXPECT_EQ(drawn.rect.top, 4);
      EXPECT_EQ(drawn.rect.right, client.right - 4);
      EXPECT_EQ(drawn.rect.bottom, 21);
    }
  }
}

TEST_F(TPanelCTest, ThePanelKeepsAHiddenEmptyBitmap) {
  auto panel = MakePanel();
  // Asserted rather than expected, because the lines below dereference the child.
  ASSERT_TRUE(panel->oWndChild && panel->oWndChild->hWnd);
  EXPECT_TRUE(window::IsKindOf(panel->oWndChild.get(), "TBITMAP"));
  EXPECT_EQ(GetParent(panel->oWndChild->hWnd), panel->hWnd);
  EXPECT_FALSE(IsWindowVisible(panel->oWndChild->hWnd));
}

TEST_F(TPanelCTest, DownAndUpMoveTheControlsATenthOfWhatOverflows) {
  auto panel = MakePanel();
  // The child's height is built from the panel's real client height, so it overflows by about 200
  // whatever frame the panel has.
  const int client = panel->GetCliRect().nHeight();
  auto tall = window::TWindow::New({.nTop = 0,
                                    .nLeft = 0,
                                    .nBottom = client + 199,
                                    .nRight = 99,
                                    .nStyle = WS_CHILD | WS_VISIBLE,
                                    .oWnd = panel.get(),
                                    .lPixel = true});
  panel->aControls.push_back(tall);
  RECT own{};
  GetWindowRect(tall->hWnd, &own);
  const int overflow = (own.bottom - own.top) - client;
  ASSERT_GE(overflow, 190);
  // Integer division drops the remainder: an overflow of 200 gives steps of 20, and 199 would give
  // 19. With 200 the expected tops are 0, -20, -40, -20, 0, 0.
  const int step = overflow / 10;
  struct Case {
    bool down;
    int top;
  };
  // Up does nothing while nothing lies above the top; Down goes on while the bottom overflows.
  const Case cases[] = {{false, 0},     {true, -step}, {true, -2 * step},
                        {false, -step}, {false, 0},    {false, 0}};
  // The cases build on each other: each top is where the child stands after all the moves so far,
  // so their order matters.
  for (const Case& c : cases) {
    c.down ? panel->Down() : panel->Up();
    EXPECT_EQ(TopOf(*tall), c.top) << (c.down ? "down" : "up");
  }
  // Once the bottom is within 20 pixels of the panel's, Down stops.
  SetWindowPos(tall->hWnd, nullptr, 0, -(overflow + 20), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The child is client + overflow high, so a top of -(overflow + 20) puts its bottom at client -
  // 20, already above the panel's lower edge. Down has to leave it there.
  panel->Down();
  EXPECT_EQ(TopOf(*tall), -(overflow + 20));
}

}  // namespace
}  // namespace desktop::testing
