// The chart's painter: everything TGraph shows, drawn on any device context (the window, a
// memory bitmap, a metafile being recorded, the printer) inside a rectangle.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "kit/rect.h"
#include "tools/chart_data.h"

namespace tools {

// What the chart looks like: the chart's own data members other than its values.
struct ChartLook {
  int nType = kChartBars;
  bool l3D = true;
  bool lDotted = true;  // dotted grid lines
  bool lLegends = true;
  bool lTitle = true;
  bool lxGrid = true;       // lines across at the value ranges
  bool lyGrid = true;       // lines up at the periods
  bool lxVal = true;        // value labels beside the value axis
  bool lyVal = true;        // period labels under the periods
  bool lViewVal = false;    // each value written over its bar or point
  bool lBorders = false;    // bars, slices and areas outlined in black
  bool lcTitle = true;      // titles centred
  bool lBordLeg = true;     // the legend box framed
  bool lPintaBorde = true;  // the pane's inset frame
  int nBarD = 15;           // 3D depth in pixels
  int nBarSep = 1;          // pixels between the bars of one period
  int nXRanges = 4;
  int nPenWidth = 1;
  int nPieSt = 0;      // where the first slice starts, degrees counter-clockwise from 3 o'clock
  int nPoint = 3;      // radius of a point
  double nMaxVal = 0;  // 0: the largest value
  double nMinVal = 0;  // 0: the smallest value
  std::string cPicture = "999,999.99";
  std::string cTitle, cSubTit, cTitX, cTitY;
  std::string cBitmap;  // background picture (file or resource); "" none
  ChartColour nClrGrid = 8421504, nClrBack = 16777215, nClrT = 0, nClrST = 0, nClrX = 0, nClrY = 0,
              nClrXT = 0, nClrYT = 0, nClrV = 0, nClrL = 0, nClrBLeg = 16777215,
              nClr = 15724527;  // nClr: the pane
};

// The nine fonts: 1 title, 2 values, 3 labels, 4 legend, 5 subtitle, 6 value-axis title (turned),
// 7 period-axis title, 8 and 9 spare. A null handle draws in the context's current font.
using ChartFonts = std::array<HFONT, 9>;

// Where the parts of a chart go in a rectangle (filled by PaintChart and answered for tests).
struct ChartLayout {
  kit::TRect pane;             // the pane inside the white margin
  kit::TRect plot;             // the plot area's front face (bars stand on its bottom)
  kit::TRect legend;           // empty without a legend
  int nDepth = 0;              // the 3D frame's depth
  int nZeroY = 0;              // the row of value 0
  std::vector<double> aTicks;  // the labelled values, lowest first
};

// Paints the chart into aRect. hBack, when given, is the background picture stretched over the
// pane. Answers the layout used.
ChartLayout PaintChart(HDC hDC, const kit::TRect& aRect, const ChartLook& look,
                       const ChartData& data, const ChartFonts& fonts, HBITMAP hBack = nullptr);

// The grey of the titles' shadow and how far it lies right and down, in pixels.
inline constexpr ChartColour kChartShadowColour = 12632256;
inline constexpr int kChartShadowOffset = 2;

}  // namespace tools
