// The wait dialog "ESPERAR" as a user sees it, in both looks of the programs, read from the
// screen: its information picture whole on the dialog's own background (no square of the
// picture's ground colour, no strip of another colour beside it), and its meter's text whole. A
// failing look leaves a picture of the dialog in the failures folder beside the test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "controls/tbitmap.h"
#include "controls/tmeter.h"
#include "kit/font.h"
#include "kit/message_loop.h"
#include "kit/testing/capture.h"
#include "kit/testing/watchdog.h"
#include "resources/program_resource_ids.h"
#include "stock/dialog_classes.h"
#include "wait_dialog.h"
#include "window/tdialog.h"

namespace {

class WaitDialogScreenTest : public base::testing::BaseTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(WaitDialogScreenTest, ShowsItsPictureWholeOnTheDialogsBackground) {
  const bool look07 = GetParam();
  base::ScopedHook look("LLOOK07", [look07](std::span<const xb::Value>) { return look07; });
  controls::RegisterBitmapClass();
  controls::RegisterMeterClass();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  const kit::testing::Pixels picture = kit::testing::ResourceBitmap("BMP_INFORMACION");
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 32);
  const COLORREF ground = picture.At(0, 0);

  // As the recalculation builds it: the configured font, the controls, shown non-modal.
  const auto font = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                     .nWidth = base::NFONTVSIZE(),
                                     .nHeight = base::NFONTHSIZE()});
  const auto dialog = window::TDialog::New({.cResName = std::string("ESPERAR"), .oFont = font});
  const migration::recalculation::WaitDialogControls controls(dialog.get());
  const kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true, .lModal = false});
  ASSERT_NE(dialog->hWnd, nullptr);
  {
    const kit::testing::ShotOnFailure shot(dialog->hWnd,
                                           look07 ? "wait-dialog-2007" : "wait-dialog-classic");
    controls.meter()->cText = "Facturas Rectificativas de Clientes";
    controls.meter()->SetTotal(100);
    controls.meter()->Set(40);
    kit::SYSREFRESH();
    const HWND hPicture = GetDlgItem(dialog->hWnd, IDC_ESP_BITMAP);
    UpdateWindow(hPicture);
    const kit::testing::Pixels shown = kit::testing::CaptureClient(hPicture);
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.width, 32) << "the picture shows whole";
    EXPECT_GE(shown.height, 32) << "the picture shows whole";
    // Each pixel is the picture's own (its ground colour left out) or the dialog's pane.
    const COLORREF pane = dialog->nClrPane;
    int foreign = 0, drawn = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool inside = x < picture.width && y < picture.height;
        const COLORREF mine = inside ? picture.At(x, y) : ground;
        const COLORREF expected = mine == ground ? pane : mine;
        foreign += shown.At(x, y) == expected ? 0 : 1;
        drawn += inside && mine != ground && shown.At(x, y) == mine ? 1 : 0;
      }
    }
    EXPECT_EQ(foreign, 0) << "pixels of neither the picture nor the dialog's background";
    EXPECT_GT(drawn, 400) << "the blue disc and its white letter";

    // The meter's text whole, with a row of the bar or the pane above and below it.
    controls::TMeter& meter = *controls.meter();
    const kit::testing::Pixels bar = kit::testing::CaptureClient(meter.hWnd);
    ASSERT_FALSE(bar.empty());
    const HFONT hFont = meter.oFont ? meter.oFont->hFont() : font->hFont();
    const kit::testing::InkRows whole =
        kit::testing::TextInkRows(hFont, controls::MeterText(meter.cText, 40, true));
    const kit::testing::InkRows ink =
        kit::testing::FindInkRows(bar, {meter.nClrBar, meter.nClrPane});
    EXPECT_GE(ink.top, 1);
    EXPECT_LE(ink.bottom, bar.height - 1);
    EXPECT_EQ(ink.height(), whole.height());
  }
  dialog->End(IDOK);
  EXPECT_FALSE(watchdog.Fired());
}

INSTANTIATE_TEST_SUITE_P(Looks, WaitDialogScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Look2007" : "Classic");
                         });

}  // namespace
