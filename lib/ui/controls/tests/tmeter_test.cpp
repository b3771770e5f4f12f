// TMeter: the text and bar its painter draws, Set and SetTotal on a live meter, the refresh
// switch, and a meter bound to a child of its own window class as the resource dialogs hold it.
#include <gtest/gtest.h>

#include <functional>

#include "controls/tmeter.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "kit/window_glue.h"
#include "meter_test_colours.h"
#include "tbitmap_test_support.h"
#include "window/drawing.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace {

using controls::MeterPaint;

using controls_test::kBar;
using controls_test::kBarText;
using controls_test::kPane;
using controls_test::kText;

// Checks the meter from its arithmetic up to a live window. The first tests call the text,
// percentage, bar width and painting functions directly, drawing on a memory canvas. The MeterTest
// fixture then puts real meters on a host window, sets counts and totals, and reads the result
// back from captured pixels, from the bound value or from the message queue. The refresh switch is
// shared by all meters, so the fixture turns it back on after each test.
TEST(MeterPainter, TextAndPercentage) {
  struct Case {
    std::string text;
    double value, total;
    bool percentage;
    std::string expected;
  } cases[] = {
      {"Empresas", 50, 100, true, "Empresas  50%"},
      {"Tablas", 1, 3, true, "Tablas  33%"},
      {"", 7, 100, true, "7%"},
      {"Tablas", 50, 100, false, "Tablas"},
      {"", 5, 0, true, "100%"},  // a total of 0 counts as 1; never past 100 %
      {"Informes", 374, 1, true, "Informes  100%"},
      {"", 0, 0, true, "0%"},
      {"x", 0, 10, true, "x  0%"},
  };
  for (const Case& c : cases) {
    // The percentage is worked out first and then joined to the text by two spaces, or stands
    // alone when the text is empty. 1 of 3 gives 33, and 374 of 1 is held at 100.
    EXPECT_EQ(
        controls::MeterText(c.text, controls::MeterPercentage(c.value, c.total), c.percentage),
        c.expected);
  }
  // Rectangles are given as top, left, bottom, right, so this one is 200 wide and 20 high, and 50
  // % of it is 100 pixels.
  EXPECT_EQ(controls::MeterBarWidth({0, 0, 20, 200}, 50), 100);
  // Percentages outside 0 to 100 are held to the rectangle: 500 gives the full 200 pixels and -3
  // gives none.
  EXPECT_EQ(controls::MeterBarWidth({0, 0, 20, 200}, 500), 200);
  EXPECT_EQ(controls::MeterBarWidth({0, 0, 20, 200}, -3), 0);
}

// Fills the painter's input by hand, so that painting can be tested with no meter or window.
MeterPaint Colours(double value, double total, std::string text, bool percentage) {
  MeterPaint m;
  m.nValue = value;
  m.nTotal = total;
  m.cText = std::move(text);
  m.lPercentage = percentage;
  m.nClrPane = kPane;
  m.nClrText = kText;
  m.nClrBar = kBar;
  m.nClrBText = kBarText;
  return m;
}

TEST(MeterPainter, BarFillsItsShareAndTheTextChangesColourOverIt) {
  window::testing::DibCanvas canvas(200, 24, RGB(0, 0, 0));
  // With no text, only bar and pane are drawn. Half of 200 pixels puts the edge exactly between
  // columns 99 and 100, which the checks below pin from both sides.
  controls::PaintMeter(canvas.hDC, {0, 0, 24, 200}, Colours(50, 100, "", false));
  EXPECT_EQ(canvas.At(0, 12), kBar);
  EXPECT_EQ(canvas.At(99, 12), kBar);
  EXPECT_EQ(canvas.At(100, 12), kPane);
  EXPECT_EQ(canvas.At(199, 12), kPane);

  // The wide text lies across column 100, so a single string has to be drawn in two colours.
  controls::PaintMeter(canvas.hDC, {0, 0, 24, 200}, Colours(50, 100, "MMMMMMMMMM", true));
  int barText = 0, paneText = 0, misplaced = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = canvas.At(x, y);
      // Only exact matches count, so blended pixels at the edges of letters are ignored. Bar text
      // at column 100 or beyond, or pane text before it, goes to misplaced.
      if (c == kBarText) (x < 100 ? barText : misplaced)++;
      if (c == kText) (x >= 100 ? paneText : misplaced)++;
    }
  }
  EXPECT_GT(barText, 20) << "the text's left half lies over the bar";
  EXPECT_GT(paneText, 20) << "its right half over the pane";
  EXPECT_EQ(misplaced, 0);
}

class MeterTest : public ::testing::Test {
 protected:
  void TearDown() override { controls::REFRESHMETERON(); }
  // Makes a 200 by 24 pixel meter on the host. The pump lets its first messages run, so a test
  // starts from a meter that has settled.
  std::shared_ptr<controls::TMeter> NewMeter(window::SetGetBlock value, double total) {
    controls::MeterArgs a;
    a.nRow = 10, a.nCol = 10, a.nWidth = 200, a.nHeight = 24, a.lPixel = true;
    a.bSetGet = std::move(value);
    a.nTotal = total;
    a.oWnd = host_.get();
    a.nClrPane = kPane, a.nClrText = kText, a.nClrBar = kBar, a.nClrBText = kBarText;
    auto meter = controls::TMeter::New(a);
    kit::testing::Pump();
    return meter;
  }
  // Meters get this window as a plain pointer. As a fixture member it outlives the meters held in
  // the test bodies.
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(255, 255, 255)}};
};

TEST_F(MeterTest, SetLimitsStoresAndRepaints) {
  xb::Value variable = 0;
  auto meter = NewMeter(
      [&](std::optional<xb::Value> v) {
        if (v) variable = *v;
        return variable;
      },
      100);
  ASSERT_NE(meter->hWnd, nullptr);
  EXPECT_TRUE(meter->IsKindOf("TMETER"));

  // The count is limited to 0 through the total before it is stored: 150 becomes 100, and -5
  // becomes 0.
  meter->Set(150);
  EXPECT_EQ(variable.NumberOr(-1), 100);
  meter->Set(-5);
  EXPECT_EQ(variable.NumberOr(-1), 0);
  // Read just before the step, since the calls above may have moved it. Going from 0 to 50 adds
  // 50.
  const double refreshed = meter->nRefresh;
  meter->Set(50);
  EXPECT_EQ(variable.NumberOr(-1), 50);
  EXPECT_EQ(meter->nRefresh, refreshed + 50);

  const kit::testing::Pixels shown = kit::testing::CaptureClient(meter->hWnd);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.At(2, 2), kBar);
  EXPECT_EQ(shown.At(shown.width - 3, 2), kPane);

  // The count stays 50 while the total doubles. On a client area 200 wide the bar shrinks from 100
  // to 50 pixels, and the probes fall at 105 (pane) and 45 (bar).
  meter->SetTotal(200);
  kit::testing::Pump();
  const kit::testing::Pixels quarter = kit::testing::CaptureClient(meter->hWnd);
  EXPECT_EQ(quarter.At(quarter.width / 2 + 5, 2), kPane) << "50 of 200 fills a quarter";
  EXPECT_EQ(quarter.At(quarter.width / 4 - 5, 2), kBar);
}

TEST_F(MeterTest, SetLetsMessagesRunOnlyWhenTheSwitchIsOnAndItRepaints) {
  auto meter = NewMeter(controls::HeldValue(0), 1000);
  const UINT probe = WM_APP + 7;
  // The filter looks for the probe message alone, and PM_NOREMOVE leaves it queued, so asking does
  // not change the answer.
  auto pending = [&] {
    MSG msg;
    return PeekMessageA(&msg, host_->hWnd, probe, probe, PM_NOREMOVE) != FALSE;
  };

  // Both switch functions return the state they leave behind, which LMETERREFRESH reports too.
  EXPECT_FALSE(controls::REFRESHMETEROFF());
  EXPECT_FALSE(controls::LMETERREFRESH());
  PostMessageA(host_->hWnd, probe, 0, 0);
  meter->Set(500);
  EXPECT_TRUE(pending()) << "switch off: the message waits";

  EXPECT_TRUE(controls::REFRESHMETERON());
  meter->Set(5);  // below 1 % of the total: no repaint, no pumping
  EXPECT_TRUE(pending());
  // The count is stored even when no messages are run.
  EXPECT_EQ(meter->nValue(), 5);
  meter->Set(600);
  EXPECT_FALSE(pending()) << "switch on: pending messages ran";
}

// A meter repaints when what it shows would change or when the system asks for a paint, and leaves
// the window as it is otherwise: a count of a thousand files moves the bar a hundred times. Each
// case scribbles over the meter first; a repaint is seen as the bar's colour back.
TEST_F(MeterTest, RepaintsOnlyWhenThePictureWouldChange) {
  // With a total of 1000 one percent is ten counts, so steps smaller than the picture can show are
  // possible. 500 starts the meter at 50 %.
  auto meter = NewMeter(controls::HeldValue(0), 1000);
  meter->Set(500);
  struct Case {
    const char* what;
    std::function<void(controls::TMeter&)> change;
    bool repainted;
  };
  // The cases share one meter and run in order. 500 + 5 is 50.5 %, still shown as 50; 505 + 10 is
  // 51.5 %, shown as 51; and 515 of 1001 stays at 51. Reordering or inserting cases shifts these
  // numbers.
  const Case cases[] = {
      {"a step within the same percent", [](auto& m) { m.Set(m.nValue() + 5); }, false},
      {"a step to the next percent", [](auto& m) { m.Set(m.nValue() + 10); }, true},
      {"the same count again", [](auto& m) { m.SetCount(m.nValue(), m.nTotal); }, false},
      {"a total that keeps the percent", [](auto& m) { m.SetTotal(m.nTotal + 1); }, false},
      {"a new text",
       [](auto& m) {
         // Assigning the field draws nothing by itself. The SetCount with unchanged numbers is
         // what notices the new text.
         m.cText = "Tablas";
         m.SetCount(m.nValue(), m.nTotal);
       },
       true},
      {"a new bar colour",
       [](auto& m) {
         // This colour stays for the case after it, which is why the check below reads nClrBar
         // from the meter and not kBar.
         m.nClrBar = RGB(0, 128, 0);
         m.Set(m.nValue());
       },
       true},
      {"a part the system must paint",
       [](auto& m) {
         RECT corner{0, 0, 4, 4};
         // Only a 4 by 4 corner is invalid, yet the bar must be back at column 20 too: the meter
         // redraws its whole picture.
         InvalidateRect(m.hWnd, &corner, FALSE);
         m.Set(m.nValue());
       },
       true},
  };
  const COLORREF kScribble = RGB(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs any paint left from the case before, so that only the change under test can cover the
    // scribble.
    kit::testing::Pump();
    {
      // Drawing through GetDC marks nothing invalid, so the scribble itself does not ask for a
      // repaint.
      HDC dc = GetDC(meter->hWnd);
      RECT all{};
      GetClientRect(meter->hWnd, &all);
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(meter->hWnd, dc);
    }
    c.change(*meter);
    const kit::testing::Pixels shown = kit::testing::CaptureClient(meter->hWnd);
    ASSERT_FALSE(shown.empty());
    // Middle of the bar's left half: away from the text and from the scribbled corner.
    const COLORREF at = shown.At(20, shown.height / 2);
    if (c.repainted) {
      EXPECT_EQ(at, meter->nClrBar);
    } else {
      EXPECT_EQ(at, kScribble);
    }
  }
}

TEST_F(MeterTest, RedefinedOverAChildOfTheMeterClass) {
  // The class has to exist before CreateWindowExA names it, or no child is made.
  ASSERT_TRUE(controls::RegisterMeterClass());
  EXPECT_TRUE(kit::IsWindowClassKnown("TMeter"));
  // For a child window the menu argument carries its id, 120, by which ReDefine finds it below.
  HWND child = CreateWindowExA(0, "TMeter", "", WS_CHILD | WS_VISIBLE, 10, 60, 200, 20, host_->hWnd,
                               reinterpret_cast<HMENU>(120), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  controls::MeterRedefineArgs a;
  a.nTotal = 100;
  a.cText = "Tablas";
  a.nClrPane = kPane, a.nClrText = kText, a.nClrBar = kBar, a.nClrBText = kBarText;
  auto meter = controls::TMeter::ReDefine(120, controls::HeldValue(xb::Value()), host_.get(), a);
  // ReDefine takes over the existing window and does not create a second one.
  ASSERT_EQ(meter->hWnd, child);
  EXPECT_EQ(meter->nValue(), 0) << "an empty value becomes 0";
  meter->Set(100);
  kit::testing::Pump();
  const kit::testing::Pixels shown = kit::testing::CaptureClient(child);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.At(1, 1), kBar);
  EXPECT_EQ(shown.At(shown.width - 2, 1), kBar);
  // Painting returns the data handed to the painter, so the text can be checked without reading
  // pixels.
  EXPECT_EQ(meter->Painting().cText, "Tablas");
}

}  // namespace
