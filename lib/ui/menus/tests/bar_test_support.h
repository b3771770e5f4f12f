// Pieces of the button-bar tests: the MDI child's identity (the desktop's class comes later), a
// screen of a given width through the screen-metrics seam, the program's product, and a fixture
// that leaves no image strips, looks or scripted menus behind.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "base/program_hooks.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/pump.h"
#include "menus/button_images.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus_test_support.h"
#include "users/user_look.h"
#include "window/testing/host_window.h"

namespace bars_test {

// A window that answers the MDI child's class name.
class MdiChildDouble final : public window::TWindow {
 public:
  std::string ClassName() const override { return "TMDICHILD"; }
};

// A top-level window of the class, in pixels, shown.
template <typename Window = window::TWindow>
std::shared_ptr<Window> MakeWindow(const std::string& cTitle, int nWidth, int nHeight) {
  auto wnd = std::make_shared<Window>();
  wnd->Init({.nTop = 20,
             .nLeft = 20,
             .nBottom = 20 + nHeight,
             .nRight = 20 + nWidth,
             .cTitle = cTitle,
             .lPixel = true});
  ShowWindow(wnd->hWnd, SW_SHOWNORMAL);
  UpdateWindow(wnd->hWnd);
  kit::testing::Pump();
  return wnd;
}

// The screen seen as nWidth x 768 for its lifetime.
class ScreenWidth {
 public:
  explicit ScreenWidth(int nWidth)
      : metrics_(kit::DialogBaseUnits{8, 16}), override_(Fixed(metrics_, nWidth)) {}

 private:
  static kit::testing::FixedScreenMetrics& Fixed(kit::testing::FixedScreenMetrics& m, int w) {
    m.Set(SM_CXSCREEN, w).Set(SM_CYSCREEN, 768);
    return m;
  }
  kit::testing::FixedScreenMetrics metrics_;
  kit::ScopedOverride<kit::ScreenMetrics> override_;
};

inline xb::Value Text(const std::string& s) { return xb::Value(s); }

class BarsTest : public menus_test::MenusTest {
 protected:
  BarsTest() {
    menus::DELBMPBTN();
    users::LCLASSIC(false);
  }
  ~BarsTest() override {
    users::LCLASSIC(false);
    menus::DELBMPBTN();
  }
  base::ScopedHook product_{base::kHookProduct,
                            [](std::span<const xb::Value>) { return xb::Value("ZELMAR"); }};
};

}  // namespace bars_test
