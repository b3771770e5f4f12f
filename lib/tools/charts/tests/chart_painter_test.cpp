// The chart's painter on a memory canvas: each type's pixels at the points its geometry puts
// them (bar colours, the 3D side, legend squares, the titles' shadow, pie slices, lines, points,
// area, radial, grid).
#include "tools/chart_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/chart_scale.h"
#include "tools/tgraph.h"
#include "window/testing/dib_canvas.h"

namespace tools {
namespace {

constexpr ChartColour kRed = RGB(200, 0, 0);
constexpr ChartColour kBlue = RGB(0, 0, 200);

struct PaintedChart {
  window::testing::DibCanvas canvas{400, 300, RGB(1, 2, 3)};
  ChartLayout layout;
};

ChartData TwoSeries(std::vector<double> a, std::vector<double> b) {
  ChartData data;
  std::vector<std::string> labels;
  for (size_t i = 0; i < a.size(); ++i) labels.push_back("P" + std::to_string(i + 1));
  data.SetYVals(labels);
  data.AddSerie(a, "Ventas", kRed);
  data.AddSerie(b, "Compras", kBlue);
  return data;
}

void PaintTestChart(PaintedChart& chart, const ChartLook& look, const ChartData& data) {
  const auto specs = TGraph::FontSpecs();
  std::vector<std::shared_ptr<kit::TFont>> held;
  ChartFonts fonts{};
  for (size_t i = 0; i < specs.size(); ++i) {
    held.push_back(kit::TFont::New(specs[i]));
    fonts[i] = held.back()->hFont();
  }
  chart.layout = PaintChart(chart.canvas.hDC, {0, 0, 300, 400}, look, data, fonts);
}

int TestRowOf(const ChartLayout& layout, double v) {
  const double low = layout.aTicks.front(), high = layout.aTicks.back();
  return layout.plot.nBottom -
         static_cast<int>(std::lround((v - low) / (high - low) * layout.plot.nHeight()));
}

// The middle column of bar `s` of `count` in `period` of `periods`, as the painter places it.
int BarCentre(const ChartLayout& layout, int period, int periods, int s, int count, int sep) {
  const double slot = static_cast<double>(layout.plot.nWidth()) / periods;
  const double width = (slot - slot / 4 - sep * (count - 1)) / count;
  return layout.plot.nLeft + static_cast<int>(slot * period + slot / 8 + s * (width + sep)) +
         static_cast<int>(width) / 2;
}

TEST(ChartPainter, FlatBarsStandOnZeroInTheirSeriesColours) {
  PaintedChart chart;
  ChartLook look;
  look.l3D = false;
  PaintTestChart(chart, look, TwoSeries({100, 40, -30}, {50, 80, 20}));
  const ChartLayout& l = chart.layout;
  EXPECT_EQ(l.nDepth, 0);
  EXPECT_EQ(l.aTicks, AxisTicks(100, -30, 4));
  ASSERT_GT(l.plot.nWidth(), 100);
  const int zero = l.nZeroY;
  EXPECT_EQ(zero, TestRowOf(l, 0));
  struct Bar {
    int period, s;
    double value;
    ChartColour colour;
  };
  const Bar bars[] = {{0, 0, 100, kRed}, {0, 1, 50, kBlue}, {1, 0, 40, kRed},
                      {1, 1, 80, kBlue}, {2, 0, -30, kRed}, {2, 1, 20, kBlue}};
  for (const Bar& b : bars) {
    SCOPED_TRACE(testing::Message() << "period " << b.period << " series " << b.s);
    const int x = BarCentre(l, b.period, 3, b.s, 2, look.nBarSep);
    const int top = TestRowOf(l, b.value);
    // Inside the bar near both ends, and the background just beyond its far end.
    const int inner = b.value > 0 ? top + 2 : top - 2;
    const int outer = b.value > 0 ? top - 3 : top + 3;
    EXPECT_EQ(chart.canvas.At(x, inner), b.colour);
    EXPECT_EQ(chart.canvas.At(x, b.value > 0 ? zero - 2 : zero + 2), b.colour);
    EXPECT_NE(chart.canvas.At(x, outer), b.colour);
  }
}

TEST(ChartPainter, ThreeDBarsHaveAShadowSideAndTheFrameItsDepth) {
  PaintedChart chart;
  ChartLook look;  // 3D by default, depth 15
  PaintTestChart(chart, look, TwoSeries({100, 60}, {50, 30}));
  const ChartLayout& l = chart.layout;
  EXPECT_EQ(l.nDepth, 15);
  // The back wall lies up and right by the depth: its colour above the front face's top-right.
  EXPECT_EQ(chart.canvas.At(l.plot.nRight + 7, l.plot.nTop - 3), look.nClrBack);
  // The left wall, in the background's shadow colour.
  EXPECT_EQ(chart.canvas.At(l.plot.nLeft + 3, (l.plot.nTop + l.plot.nBottom) / 2),
            ClrShadow(look.nClrBack));
  // Bar 1 of period 1: its right side is the darker red.
  const double slot = l.plot.nWidth() / 2.0;
  const double width = (slot - slot / 4 - look.nBarSep) / 2;
  const int right = l.plot.nLeft + static_cast<int>(slot / 8) + static_cast<int>(width);
  const int depth = std::min(15, static_cast<int>(width / 2));
  const int mid = (TestRowOf(l, 100) + l.nZeroY) / 2;
  EXPECT_EQ(chart.canvas.At(right + depth / 2, mid - depth / 2), ClrShadow(kRed));
  EXPECT_EQ(chart.canvas.At(right - 3, mid), kRed);
}

TEST(ChartPainter, LegendSquaresTitleShadowAndPane) {
  PaintedChart chart;
  ChartLook look;
  look.cTitle = "Ventas del año";
  look.nClrT = RGB(0, 120, 0);
  PaintTestChart(chart, look, TwoSeries({1, 2}, {3, 4}));
  const ChartLayout& l = chart.layout;
  // The margin is white, the pane its colour inside the inset frame.
  EXPECT_EQ(chart.canvas.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(chart.canvas.At(5, 150), look.nClr);
  // Legend: at the right, at least 100 wide (80 + the square's room), one square per series.
  ASSERT_GT(l.legend.nWidth(), 99);
  EXPECT_EQ(l.legend.nRight, 400 - 2 - 10);
  const int row = (l.legend.nHeight() - 6) / 2;
  EXPECT_EQ(chart.canvas.At(l.legend.nLeft + 10, l.legend.nTop + 3 + row / 2), kRed);
  EXPECT_EQ(chart.canvas.At(l.legend.nLeft + 10, l.legend.nTop + 3 + row + row / 2), kBlue);
  EXPECT_EQ(chart.canvas.At(l.legend.nLeft + 18, l.legend.nTop + 4), look.nClrBLeg);
  // Title: its grey shadow lies 2 right and 2 down of the text.
  int textBottom = -1, shadowBottom = -1, textRight = -1, shadowRight = -1;
  for (int y = 2; y < 40; ++y) {
    for (int x = 2; x < 398; ++x) {
      const COLORREF c = chart.canvas.At(x, y);
      if (c == look.nClrT) textBottom = y, textRight = std::max(textRight, x);
      if (c == kChartShadowColour) shadowBottom = y, shadowRight = std::max(shadowRight, x);
    }
  }
  ASSERT_GT(textBottom, 0);
  EXPECT_EQ(shadowBottom, textBottom + kChartShadowOffset);
  EXPECT_EQ(shadowRight, textRight + kChartShadowOffset);
}

TEST(ChartPainter, LinesPointsAreaAndStepsGoThroughEveryValue) {
  struct Case {
    int type;
    std::optional<bool> between;  // the series colour between the value and zero (area); steps
                                  // cross there on their rising edges: not asked
  };
  const Case cases[] = {{kChartLines, false},        {kChartPoints, false},
                        {kChartLinePoints, false},   {kChartArea, true},
                        {kChartSteps, std::nullopt}, {kChartThickLines, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PaintedChart chart;
    ChartLook look;
    look.nType = c.type;
    look.l3D = false;
    ChartData data;
    data.SetYVals({"a", "b", "c", "d"});
    data.AddSerie({10, 80, 40, 60}, "Uno", kRed);
    PaintTestChart(chart, look, data);
    const ChartLayout& l = chart.layout;
    const double slot = l.plot.nWidth() / 4.0;
    const double values[] = {10, 80, 40, 60};
    for (int i = 0; i < 4; ++i) {
      const int x = l.plot.nLeft + static_cast<int>(std::lround(slot * (i + 0.5)));
      EXPECT_EQ(chart.canvas.At(x, TestRowOf(l, values[i])), kRed) << i;
      const int under = (TestRowOf(l, values[i]) + l.nZeroY) / 2;
      if (c.between) {
        EXPECT_EQ(chart.canvas.At(x, under) == kRed, *c.between) << i;
      }
    }
  }
}

TEST(ChartPainter, GridIsDottedOrSolid) {
  for (bool dotted : {true, false}) {
    PaintedChart chart;
    ChartLook look;
    look.l3D = false;
    look.lDotted = dotted;
    look.nClrGrid = RGB(0, 160, 0);
    ChartData data;
    data.AddSerie({100}, "x", kRed);
    data.aSeries[0].lShow = false;  // nothing over the grid
    PaintTestChart(chart, look, data);
    const ChartLayout& l = chart.layout;
    const int y = TestRowOf(l, 50);  // the second range's line
    const int grid = [&] {
      int n = 0;
      for (int x = l.plot.nLeft + 2; x < l.plot.nRight - 2; ++x)
        n += chart.canvas.At(x, y) == look.nClrGrid;
      return n;
    }();
    const int length = l.plot.nWidth() - 4;
    if (dotted) {
      EXPECT_GT(grid, length / 4);
      EXPECT_LT(grid, length * 3 / 4);
    } else {
      EXPECT_EQ(grid, length);
    }
  }
}

TEST(ChartPainter, PieSlicesFlatAndThreeD) {
  for (bool threeD : {false, true}) {
    SCOPED_TRACE(threeD);
    PaintedChart chart;
    ChartLook look;
    look.nType = kChartPie;
    look.l3D = threeD;
    // Equal sums: the first series takes the upper half (counter-clockwise from 3 o'clock).
    PaintTestChart(chart, look, TwoSeries({10, 20}, {25, 5}));
    const ChartLayout& l = chart.layout;
    const int diameter = std::min(l.plot.nWidth(), l.plot.nHeight()) - 20;
    const int depth = threeD ? look.nBarD : 0;
    const int ry = (threeD ? diameter / 2 : diameter) / 2;
    const int cx = (l.plot.nLeft + l.plot.nRight) / 2;
    const int cy = (l.plot.nTop + l.plot.nBottom - depth) / 2;
    EXPECT_EQ(chart.canvas.At(cx, cy - ry / 2), kRed);
    EXPECT_EQ(chart.canvas.At(cx, cy + ry / 2), kBlue);
    if (threeD) {
      EXPECT_EQ(chart.canvas.At(cx, cy + ry + depth / 2), ClrShadow(kBlue));
    } else {
      EXPECT_NE(chart.canvas.At(cx, cy + ry + 3), kBlue);
    }
  }
}

TEST(ChartPainter, RadialLinesReachTheirValuesOnTheSpokes) {
  PaintedChart chart;
  ChartLook look;
  look.nType = kChartRadial;
  ChartData data;
  data.SetYVals({"a", "b", "c", "d"});
  data.AddSerie({100, 100, 100, 100}, "Uno", kRed);
  PaintTestChart(chart, look, data);
  const ChartLayout& l = chart.layout;
  const int cx = (l.plot.nLeft + l.plot.nRight) / 2, cy = (l.plot.nTop + l.plot.nBottom) / 2;
  // Four equal values: a square through the spokes' ends; up from the centre the line crosses
  // the top spoke, the centre itself stays clear.
  int hits = 0;
  for (int y = l.plot.nTop; y < cy; ++y) hits += chart.canvas.At(cx, y) == kRed;
  EXPECT_GE(hits, 1);
  EXPECT_NE(chart.canvas.At(cx, cy - 3), kRed);
  int right = 0;
  for (int x = cx; x < l.plot.nRight; ++x) right += chart.canvas.At(x, cy) == kRed;
  EXPECT_GE(right, 1);
}

TEST(ChartPainter, TooSmallARectangleDrawsNoPlot) {
  window::testing::DibCanvas canvas(40, 30);
  ChartData data;
  data.AddSerie({1}, "a", kRed);
  ChartFonts fonts{};
  const ChartLayout l = PaintChart(canvas.hDC, {0, 0, 30, 40}, ChartLook{}, data, fonts);
  EXPECT_EQ(l.plot.nWidth(), 0);
  EXPECT_EQ(canvas.Count(0, 30, kRed), 0);
}

}  // namespace
}  // namespace tools
