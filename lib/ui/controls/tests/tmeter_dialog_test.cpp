// The update dialog's labels and meters in the programs' own resource dialog "DLGINS": the
// meters' window class is registered through the dialog-class hooks, the controls bind to their
// children, and what Set, SetCount and SetText change is what the dialog shows.
#include <gtest/gtest.h>

#include <chrono>

#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "kit/testing/capture.h"
#include "kit/testing/watchdog.h"
#include "meter_test_colours.h"
#include "stock/dialog_classes.h"
#include "window/tdialog.h"

namespace {

using controls_test::kBar;
using controls_test::kBarText;
using controls_test::kPane;
using controls_test::kText;

// Shows the update dialog from the program's resources and checks its pixels and texts. Each test
// registers the window classes, binds controls to child ids with ReDefine, and then calls
// Activate, which returns only when the dialog ends. The work happens inside bStart, while the
// child windows exist: it changes the controls, keeps captures and texts in locals, and calls End.
// Expectations run afterwards on those copies. Variable ties a meter to an xb::Value by reference
// (a call with a value stores it, an empty call only reads), so that value must outlive the
// meter's use.
window::SetGetBlock Variable(xb::Value& variable) {
  return [&variable](std::optional<xb::Value> v) {
    if (v) variable = *v;
    return variable;
  };
}

TEST(UpdateDialog, MetersAndLabelsShowWhatTheRunSets) {
  // Resource type 5 is RT_DIALOG. A test program linked without the dialog skips here instead of
  // failing.
  if (!FindResourceA(nullptr, "DLGINS", MAKEINTRESOURCEA(5)))
    GTEST_SKIP() << "no program resources";
  // The hooks go in before RegisterDialogClasses, which runs them. The system creates a dialog's
  // children by class name, so an unregistered meter class would keep the dialog from opening.
  controls::AddControlClassHooks();
  ASSERT_TRUE(stock::RegisterDialogClasses());

  auto dialog = window::TDialog::New(
      {.cResName = std::string("DLGINS"), .nClrText = 0, .nClrPane = RGB(255, 255, 255)});
  auto title =
      controls::TSay::ReDefine(200, dialog.get(),
                               {.bText = [] { return xb::Value("Proceso de actualización 7.1"); },
                                .nClrText = RGB(0, 132, 105)});
  auto estado = controls::TSay::ReDefine(150, dialog.get());
  xb::Value companies = 0, tables = 0;
  const controls::MeterRedefineArgs look{
      .nTotal = 100, .nClrPane = kPane, .nClrText = kText, .nClrBar = kBar, .nClrBText = kBarText};
  auto companiesMeter = controls::TMeter::ReDefine(120, Variable(companies), dialog.get(), look);
  auto tablesMeter = controls::TMeter::ReDefine(130, Variable(tables), dialog.get(), look);

  kit::testing::Pixels half, full;
  std::string titleShown, estadoShown;
  // Captures and texts are taken before End, because the child windows are gone once Activate
  // returns.
  dialog->bStart = [&] {
    companiesMeter->Set(50);
    tablesMeter->Set(100);
    estado->SetText(xb::Value("Empresa 01"));
    half = kit::testing::CaptureClient(companiesMeter->hWnd);
    full = kit::testing::CaptureClient(tablesMeter->hWnd);
    titleShown = title->GetText();
    estadoShown = estado->GetText();
    dialog->End(1);
  };
  // Started before Activate, which would otherwise block for good if bStart never reached End.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true});

  EXPECT_EQ(titleShown, "Proceso de actualización 7.1");
  EXPECT_EQ(estadoShown, "Empresa 01");
  EXPECT_EQ(companies.NumberOr(-1), 50);
  EXPECT_EQ(tables.NumberOr(-1), 100);
  ASSERT_FALSE(half.empty());
  ASSERT_FALSE(full.empty());
  // 50 of 100 covers the left half only, so the left edge has the bar's colour and the right edge
  // still the pane's.
  EXPECT_EQ(half.At(1, 1), kBar);
  EXPECT_EQ(half.At(half.width - 2, 1), kPane);
  EXPECT_EQ(full.At(full.width - 2, 1), kBar);
}

// A new count (total and position together) shows at once, even at 0 % after a full bar: the
// update programs start each step's count this way.
TEST(UpdateDialog, ANewCountShowsAtOnce) {
  if (!FindResourceA(nullptr, "DLGINS", MAKEINTRESOURCEA(5)))
    GTEST_SKIP() << "no program resources";
  controls::AddControlClassHooks();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  auto dialog = window::TDialog::New(
      {.cResName = std::string("DLGINS"), .nClrText = 0, .nClrPane = RGB(255, 255, 255)});
  xb::Value tables = 0;
  auto meter = controls::TMeter::ReDefine(130, Variable(tables), dialog.get(),
                                          {.nTotal = 100,
                                           .nClrPane = kPane,
                                           .nClrText = kText,
                                           .nClrBar = kBar,
                                           .nClrBText = kBarText});
  kit::testing::Pixels restarted, half;
  dialog->bStart = [&] {
    meter->Set(100);
    // 0 of 2 is 0 %, so the full bar of the line before must disappear without any message loop in
    // between.
    meter->SetCount(0, 2);  // the next step counts two things, none done yet
    restarted = kit::testing::CaptureClient(meter->hWnd);
    // 1 of 2 is 50 %: bar at the left edge, pane at the right.
    meter->SetCount(1, 2);
    half = kit::testing::CaptureClient(meter->hWnd);
    dialog->End(1);
  };
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true});
  ASSERT_FALSE(restarted.empty());
  ASSERT_FALSE(half.empty());
  EXPECT_EQ(restarted.At(1, 1), kPane) << "no bar left from the full count";
  EXPECT_EQ(half.At(1, 1), kBar);
  EXPECT_EQ(half.At(half.width - 2, 1), kPane);
  // SetCount replaced the total of 100 given to ReDefine.
  EXPECT_EQ(meter->nTotal, 2);
}

}  // namespace
