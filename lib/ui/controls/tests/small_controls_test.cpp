// The small controls in a resource dialog: the transparent label over the dialog's pane and its
// caption from a closure, the line's colour from (1, 1), the group box's caption from a closure.
#include <gtest/gtest.h>

#include <chrono>

#include "controls/small_controls.h"
#include "controls/tmeter.h"
#include "kit/testing/capture.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "window/tdialog.h"

namespace {

constexpr COLORREF kSmallPane = RGB(255, 255, 255);
constexpr COLORREF kSmallText = RGB(200, 0, 0);
constexpr COLORREF kLine = RGB(0, 132, 105);

// Counts exact matches only, each comparison adding 0 or 1; text pixels blended with the
// background by font smoothing are not counted.
int CountColour(const kit::testing::Pixels& p, COLORREF c) {
  int n = 0;
  for (COLORREF x : p.colours) n += x == c;
  return n;
}

TEST(SmallControlsTest, FormatsOfTheTransparentLabel) {
  struct Case {
    bool lRight;
    std::optional<UINT> nAlign;
    UINT expected;
  };
  // An explicit nAlign replaces the default altogether: with lRight set and DT_CENTER given, the
  // result is DT_CENTER alone. Without nAlign, lRight chooses between DT_RIGHT and DT_WORDBREAK,
  // never both.
  const Case cases[] = {
      {false, std::nullopt, DT_WORDBREAK},
      {true, std::nullopt, DT_RIGHT},
      {true, DT_CENTER, DT_CENTER},
      {false, DT_CENTER | DT_SINGLELINE, DT_CENTER | DT_SINGLELINE},
  };
  for (const Case& c : cases) {
    controls::TSayTranspEx say;
    say.lRight = c.lRight;
    say.nAlign = c.nAlign;
    EXPECT_EQ(say.Format(), c.expected);
  }
}

TEST(SmallControlsTest, LabelLineAndGroupInADialog) {
  // Windows cannot create a dialog from a template whose control classes are unknown, so the
  // registration comes before Activate.
  controls::AddControlClassHooks();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  auto dialog = window::TDialog::New(
      {.cResName = std::string("PEQUENOS"), .nClrText = 0, .nClrPane = kSmallPane});
  auto version = controls::TSayTranspEx::Redefine(dialog.get(), 301, {.nClrText = kSmallText});
  auto line = controls::THLine::Redefine(dialog.get(), 302, kLine);
  auto group = controls::TGroup::ReDefine(303, dialog.get());
  auto counter = controls::TSayTranspEx::Redefine(dialog.get(), 304, {.nClrText = kSmallText});
  int calls = 0;
  // The closure counts its own runs through a reference to calls. How often the label asks for its
  // text is left open, so the checks further down want only the prefix and at least one call.
  counter->bGet = [&](window::TControl&) { return "Registro " + std::to_string(++calls); };
  group->bGet = [](window::TControl&) { return std::string("Totales"); };

  // Everything is copied into these locals while the dialog is open, because the checks run after
  // Activate has returned.
  kit::testing::Pixels labelPixels, linePixels;
  std::string versionCaption, groupBefore, groupAfter, counterCaption;
  dialog->bStart = [&] {
    // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN includes the controls, so
    // the captures that follow see finished pixels.
    RedrawWindow(dialog->hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    labelPixels = kit::testing::CaptureClient(version->hWnd);
    linePixels = kit::testing::CaptureClient(line->hWnd);
    versionCaption = version->cCaption;
    // Until Refresh the group box still has its resource caption; Refresh is what brings in the
    // text of bGet.
    groupBefore = group->GetText();
    group->Refresh();
    groupAfter = group->GetText();
    counterCaption = counter->cCaption;
    // Ending the dialog from its own start block lets Activate return without a user; if that did
    // not happen, the watchdog would have fired.
    dialog->End(1);
  };
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true});
  EXPECT_FALSE(watchdog.Fired());

  EXPECT_EQ(versionCaption, "Versión 7.1");
  EXPECT_EQ(groupBefore, "Datos");
  EXPECT_EQ(groupAfter, "Totales");
  EXPECT_EQ(counterCaption.rfind("Registro ", 0), 0u) << counterCaption;
  EXPECT_GE(calls, 1);

  ASSERT_FALSE(labelPixels.empty());
  // The bottom right corner lies away from the text, so it shows the background alone.
  EXPECT_EQ(labelPixels.At(labelPixels.width - 1, labelPixels.height - 1), kSmallPane)
      << "the dialog shows through";
  EXPECT_GT(CountColour(labelPixels, kSmallText), 10);  // the text, in its colour

  ASSERT_FALSE(linePixels.empty());
  // The first pixel must differ from the line's colour, and the fill must run from (1, 1) through
  // to the last pixel.
  EXPECT_NE(linePixels.At(0, 0), kLine);
  EXPECT_EQ(linePixels.At(1, 1), kLine);
  EXPECT_EQ(linePixels.At(linePixels.width - 1, linePixels.height - 1), kLine);
}

}  // namespace
