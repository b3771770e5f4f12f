// The main bar's rebuild beside the favourites bar: a favourites bar standing as the main bar is
// ended with the bar behind it and forgotten; in the dark look the rebuilt bar stays hidden
// behind the favourites bar, which takes its buttons and stands as the main bar.
#include <gtest/gtest.h>

#include "bar_test_support.h"
#include "window/window_persistence.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using menus::TBar;
using menus::TBtnBmp;
using menus_test::Look;
using menus_test::ScopedLook;

// The favourites bar as the main window sees it, counting what the rebuild asks of it.
class FavouritesDouble final : public window::ButtonBar {
 public:
  class Wnd final : public window::TWindow {
   public:
    std::string ClassName() const override { return "FAVOREX"; }
    bool End() override {
      ++ends;
      return true;
    }
    int ends = 0;
  };
  window::TWindow* Window() override { return &wnd; }
  void Adjust() override {}
  void Show() override { ++shows; }
  void GetCoors() override { ++coors; }
  void TakeButtonsFrom(window::ButtonBar& other) override { taken.push_back(other.Window()); }
  Wnd wnd;
  int shows = 0, coors = 0;
  std::vector<window::TWindow*> taken;
};

// CARGARBOTONERA adding one "Salir" button to the bar it gets, for the test's lifetime.
base::ScopedHook LoadOneButton(int& calls) {
  return base::ScopedHook("CARGARBOTONERA", [&calls](std::span<const xb::Value> args) {
    ++calls;
    if (auto bar = std::dynamic_pointer_cast<TBar>(window::WindowOf(args[0]))) {
      TBtnBmp::NewBar({.oBar = bar.get(), .cToolTip = "Salir"});
    }
    return xb::Value();
  });
}

class ReloadTest : public BarsTest {
 protected:
  ReloadTest() : main(MakeWindow("Principal", 600, 300)) { window::SETWNDAPP(main->hWnd); }
  ~ReloadTest() override {
    main->oBar.reset();
    main->oBarSec.reset();
    main->oFavorBar.reset();
    window::SETWNDAPP(nullptr);
  }
  // Rebuilds the main bar with CARGARBOTONERA adding one button; the hook runs once.
  void Reload() {
    int calls = 0;
    const auto hook = LoadOneButton(calls);
    EXPECT_EQ(menus::RELOADMAINBUTTONBAR(), 0);
    kit::testing::Pump();
    EXPECT_EQ(calls, 1);
  }
  std::shared_ptr<window::TWindow> main;
};

TEST_F(ReloadTest, FavouritesBarAsMainBarIsEndedAndForgotten) {
  auto favourites = std::make_shared<FavouritesDouble>();
  auto behind = TBar::New({.oWnd = main.get()});
  auto oldBtn = TBtnBmp::NewBar({.oBar = behind.get(), .cToolTip = "Salir"});
  menus::OCURSORHAND(behind->aControls);
  ASSERT_TRUE(oldBtn->oCursor);
  main->oBar = favourites;
  main->oBarSec = behind;
  main->oFavorBar = favourites;
  Reload();
  EXPECT_EQ(favourites->wnd.ends, 1) << "the favourites bar ended";
  EXPECT_EQ(behind->hWnd, nullptr) << "the bar behind it ended";
  EXPECT_FALSE(oldBtn->oCursor) << "its buttons' hand cursor restored first";
  EXPECT_FALSE(main->oFavorBar) << "the favourites bar forgotten";
  EXPECT_FALSE(main->oBarSec);
  EXPECT_TRUE(favourites->taken.empty());
  auto* bar = dynamic_cast<TBar*>(main->oBar.get());
  ASSERT_TRUE(bar);
  EXPECT_NE(bar, behind.get());
  EXPECT_TRUE(IsWindowVisible(bar->hWnd));
  ASSERT_EQ(bar->aControls.size(), 1u);
}

TEST_F(ReloadTest, DarkLookHandsTheButtonsToTheFavouritesBar) {
  ScopedLook dark(Look::Dark, *main);
  auto favourites = std::make_shared<FavouritesDouble>();
  auto old = TBar::New({.oWnd = main.get()});
  main->oBar = old;
  main->oFavorBar = favourites;
  Reload();
  EXPECT_EQ(old->hWnd, nullptr) << "the old bar ended";
  EXPECT_EQ(favourites->wnd.ends, 0) << "the favourites bar stays";
  auto* rebuilt = dynamic_cast<TBar*>(main->oBarSec.get());
  ASSERT_TRUE(rebuilt) << "the rebuilt bar stands behind the favourites bar";
  EXPECT_NE(rebuilt, old.get());
  ASSERT_EQ(rebuilt->aControls.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(rebuilt->hWnd)) << "created hidden and left so";
  ASSERT_EQ(favourites->taken.size(), 1u);
  EXPECT_EQ(favourites->taken[0], rebuilt) << "its buttons' actions go to the favourites bar";
  EXPECT_EQ(favourites->coors, 1);
  EXPECT_EQ(favourites->shows, 1);
  EXPECT_EQ(main->oBar, favourites);
}

TEST_F(ReloadTest, DarkLookWithoutFavouritesBarShowsTheRebuiltBar) {
  ScopedLook dark(Look::Dark, *main);
  Reload();
  auto* bar = dynamic_cast<TBar*>(main->oBar.get());
  ASSERT_TRUE(bar);
  EXPECT_TRUE(IsWindowVisible(bar->hWnd));
  EXPECT_FALSE(main->oBarSec);
}

}  // namespace
