// TLbxColor: items kept in step with their colours, and each item painted as a swatch of its
// colour beside its text, read back by pixels.
#include <gtest/gtest.h>

#include "kit/testing/pump.h"
#include "tools/tlbxcolor.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

constexpr COLORREF kLbxRed = RGB(200, 0, 0), kLbxGreen = RGB(0, 160, 0), kLbxBlue = RGB(0, 0, 210);

TEST(TLbxColorTest, ItemsAndColoursStayInStep) {
  window::testing::HostWindow host;
  int clicked = 0;
  auto list = TLbxColor::New(10, 10, 160, 120, host.get(), 22, {"Uno", "Dos"}, {kLbxRed},
                             [&clicked](TLbxColor&) { return ++clicked > 0; });
  ASSERT_NE(list->hWnd, nullptr);
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETITEMHEIGHT, 0, 0), 22);
  EXPECT_EQ(list->GetPos(), 1);
  // A click on an item chooses it and runs the action.
  SendMessageA(list->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 33));
  SendMessageA(list->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(60, 33));
  EXPECT_EQ(list->GetPos(), 2);
  EXPECT_EQ(clicked, 1);
  // A colour missing from the list is white.
  EXPECT_EQ(list->GetColor(2), RGB(255, 255, 255));
  list->InsertItem("Medio", kLbxGreen, 1);
  list->AddItem("Fin", kLbxBlue);
  EXPECT_EQ(list->GetPos(), 4);
  list->SetItemColor(kLbxRed, 3);
  using Info = std::vector<std::pair<std::string, COLORREF>>;
  EXPECT_EQ(list->aSaveInfo(),
            (Info{{"Uno", kLbxRed}, {"Medio", kLbxGreen}, {"Dos", kLbxRed}, {"Fin", kLbxBlue}}));
  EXPECT_EQ(list->GetColor(), kLbxBlue);
  EXPECT_EQ(list->GetColor(9), RGB(255, 255, 255));
  list->SetItems({"A"}, {kLbxGreen, kLbxBlue});
  EXPECT_EQ(list->aSaveInfo(), (Info{{"A", kLbxGreen}}));
  list->Reset();
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(list->aColors.empty());
}

TEST(TLbxColorTest, EveryItemShowsASwatchOfItsColourBesideItsText) {
  window::testing::HostWindow host;
  auto list = TLbxColor::New(10, 10, 160, 120, host.get(), 22, {"Rojo", "Verde", "Azul"},
                             {kLbxRed, kLbxGreen, kLbxBlue});
  ASSERT_NE(list->hWnd, nullptr);
  SendMessageA(list->hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  kit::testing::Pump(10);
  window::testing::DibCanvas canvas(160, 120, RGB(1, 2, 3));
  // The list box paints its items through the owner, which hands them to the list.
  SendMessageA(list->hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hDC), PRF_CLIENT);
  const COLORREF colours[] = {kLbxRed, kLbxGreen, kLbxBlue};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int middle = i * 22 + 11;
    EXPECT_EQ(canvas.At(13, middle), colours[i]);         // the swatch
    EXPECT_EQ(canvas.At(3, middle), RGB(0, 0, 0));        // its frame
    EXPECT_EQ(canvas.At(1, middle), RGB(255, 255, 255));  // the pane before it
    // Text in the text colour right of the swatch.
    int ink = 0;
    for (int x = 28; x < 100; ++x) {
      for (int y = i * 22 + 4; y < i * 22 + 18; ++y) ink += canvas.At(x, y) == RGB(0, 0, 0);
    }
    EXPECT_GT(ink, 10);
  }
  // A selected item keeps its swatch on the highlight.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.itemID = 1;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_SELECTED;
  item.hwndItem = list->hWnd;
  window::testing::DibCanvas one(160, 22);
  item.hDC = one.hDC;
  item.rcItem = {0, 0, 160, 22};
  list->DrawItem(0, &item);
  EXPECT_EQ(one.At(13, 11), kLbxGreen);
  EXPECT_EQ(one.At(150, 2), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace tools
