// The geometry chosen where the design leaves it open (all in pixels of the device drawn on):
// - a white margin of 2 round the pane; the pane's inset frame on its edge;
// - titles from 6 below the pane's top, each line its font's height + 2 apart; a title's shadow
//   is the same text in grey 2 right and 2 down, drawn first;
// - the legend at the right, 10 from the pane's edge, as high as its rows: each row the legend
//   font's height + 4, a 10 x 10 square 5 from the box's left and the name 20 from it; the box
//   is max(widest name + 5, 80) + 20 wide;
// - the plot area 10 inside what the titles and the legend leave, less the value labels' width
//   + 6 at the left, the value-axis title's height + 4 further left, the period labels' height
//   + 6 and the period-axis title's height + 4 below, and the 3D depth at the top and right;
// - the 3D frame: the back wall is the plot area moved up and right by the depth (nBarD, 1 for
//   points, 0 flat), joined to the front by the left wall and the floor in the shadow colour of
//   the background;
// - bars: each period a slot of the plot's width / periods, with an eighth of the slot free on
//   each side and nBarSep between the bars of the series; the 3D depth of a bar is at most half
//   its width; its top face in the bar's colour, its right side in the shadow colour;
// - lines, points and area go through the middle of each period's slot; type 7 draws steps, type
//   8 lines three pixels wider than the pen with points;
// - pie: one slice per shown series, its values summed (a sum below 0 counts 0), in the series'
//   colour; a circle of the plot's smaller side less 20, flattened to half its height and drawn
//   nBarD thick in the shadow colours in 3D;
// - radial: a spoke per period from the centre, clockwise from 12 o'clock, a polygon per range
//   in the grid colour, each series a closed line through its values.
#include "tools/chart_painter.h"

#include <algorithm>
#include <cmath>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "tools/chart_scale.h"
#include "tools/chart_trig.h"
#include "xbase/picture.h"

namespace tools {
namespace {

constexpr int kChartMargin = 2;
constexpr int kChartGap = 10;

// Selects a GDI object for the scope of a drawing step and deletes it afterwards when owned.
class ChartSelected {
 public:
  ChartSelected(HDC hDC, HGDIOBJ hObj, bool lOwned = true)
      : owned_{lOwned ? hObj : nullptr}, selected_(hDC, hObj) {}

 private:
  // Deleted after the selection is undone: members go in the reverse order.
  const kit::GdiObject<HGDIOBJ> owned_;
  const kit::SelectedObject selected_;
};

void ChartFill(HDC hDC, const kit::TRect& r, ChartColour nColor) {
  if (r.nRight <= r.nLeft || r.nBottom <= r.nTop) return;
  const RECT rect{r.nLeft, r.nTop, r.nRight, r.nBottom};
  kit::FillSolid(hDC, rect, nColor);
}

void ChartPolygon(HDC hDC, const std::vector<POINT>& points, ChartColour nFill,
                  std::optional<ChartColour> nOutline) {
  if (points.size() < 3) return;
  ChartSelected brush(hDC, CreateSolidBrush(nFill));
  ChartSelected pen(hDC, nOutline ? CreatePen(PS_SOLID, 1, *nOutline) : GetStockObject(NULL_PEN),
                    nOutline.has_value());
  Polygon(hDC, points.data(), static_cast<int>(points.size()));
}

void ChartLine(HDC hDC, int x1, int y1, int x2, int y2, ChartColour nColor, int nStyle = PS_SOLID,
               int nWidth = 1) {
  ChartSelected pen(hDC, CreatePen(nStyle, nWidth, nColor));
  MoveToEx(hDC, x1, y1, nullptr);
  LineTo(hDC, x2, y2);
}

SIZE ChartTextSize(HDC hDC, HFONT hFont, const std::string& cText) {
  ChartSelected font(hDC, hFont, false);
  SIZE size{0, 0};
  GetTextExtentPoint32A(hDC, cText.c_str(), static_cast<int>(cText.size()), &size);
  if (cText.empty()) {
    TEXTMETRICA tm{};
    GetTextMetricsA(hDC, &tm);
    size.cy = tm.tmHeight;
  }
  return size;
}

// Writes the text with its top-left at (x, y), transparent.
void ChartText(HDC hDC, HFONT hFont, int x, int y, const std::string& cText, ChartColour nColor) {
  ChartSelected font(hDC, hFont, false);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nColor);
  SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutA(hDC, x, y, cText.c_str(), static_cast<int>(cText.size()));
}

// A title: its shadow first, then the text; answers the height used.
int ChartTitle(HDC hDC, HFONT hFont, const kit::TRect& band, int y, const std::string& cText,
               ChartColour nColor, bool lCentre) {
  if (cText.empty()) return 0;
  const SIZE size = ChartTextSize(hDC, hFont, cText);
  const int x = lCentre ? band.nLeft + (band.nWidth() - size.cx) / 2 : band.nLeft + kChartGap;
  ChartText(hDC, hFont, x + kChartShadowOffset, y + kChartShadowOffset, cText, kChartShadowColour);
  ChartText(hDC, hFont, x, y, cText, nColor);
  return size.cy + 2;
}

std::string ChartValueText(double n, const std::string& cPicture) {
  std::string text = xb::Transform(n, cPicture);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);
}

std::vector<const ChartSeries*> ChartShown(const ChartData& data, std::vector<int>* index) {
  std::vector<const ChartSeries*> shown;
  for (size_t i = 0; i < data.aSeries.size(); ++i) {
    if (!data.aSeries[i].lShow) continue;
    shown.push_back(&data.aSeries[i]);
    if (index) index->push_back(static_cast<int>(i));
  }
  return shown;
}

kit::TRect ChartLegend(HDC hDC, const ChartLook& look, const ChartData& data,
                       const ChartFonts& fonts, const kit::TRect& room) {
  std::vector<int> index;
  const auto shown = ChartShown(data, &index);
  if (!look.lLegends || shown.empty()) return {};
  int widest = 0;
  for (const ChartSeries* s : shown) {
    widest = std::max<int>(widest, ChartTextSize(hDC, fonts[3], s->cName).cx);
  }
  const int rowHeight = ChartTextSize(hDC, fonts[3], "").cy + 4;
  const int width = std::max(widest + 5, 80) + 20;
  const int height = rowHeight * static_cast<int>(shown.size()) + 6;
  kit::TRect box{room.nTop, room.nRight - width, room.nTop + height, room.nRight};
  ChartFill(hDC, box, look.nClrBLeg);
  if (look.lBordLeg) {
    ChartSelected pen(hDC, CreatePen(PS_SOLID, 1, look.nClrL));
    ChartSelected brush(hDC, GetStockObject(NULL_BRUSH), false);
    Rectangle(hDC, box.nLeft, box.nTop, box.nRight, box.nBottom);
  }
  int y = box.nTop + 3;
  for (const ChartSeries* s : shown) {
    const int squareTop = y + (rowHeight - 10) / 2;
    ChartFill(hDC, {squareTop, box.nLeft + 5, squareTop + 10, box.nLeft + 15}, s->nColor);
    ChartText(hDC, fonts[3], box.nLeft + 20, y + 2, s->cName, look.nClrL);
    y += rowHeight;
  }
  return box;
}

// The rotated title of the value axis: with an escapement of 898 the text runs upwards from its
// reference point, which is its bottom-left.
void ChartValueAxisTitle(HDC hDC, HFONT hFont, const kit::TRect& plot, int x,
                         const std::string& cText, ChartColour nColor) {
  if (cText.empty()) return;
  const SIZE size = ChartTextSize(hDC, hFont, cText);
  const int y = plot.nTop + (plot.nHeight() + size.cx) / 2;
  ChartText(hDC, hFont, x + kChartShadowOffset, y + kChartShadowOffset, cText, kChartShadowColour);
  ChartText(hDC, hFont, x, y, cText, nColor);
}

// The row of a value on the axis from ticks.front() (the plot's bottom) to ticks.back() (top).
int ChartRowOf(const ChartLayout& layout, double v) {
  const double low = layout.aTicks.front(), high = layout.aTicks.back();
  if (high == low) return layout.plot.nBottom;
  const double share = (v - low) / (high - low);
  return layout.plot.nBottom - static_cast<int>(std::lround(share * layout.plot.nHeight()));
}

void ChartFrame3D(HDC hDC, const ChartLook& look, const ChartLayout& layout) {
  const kit::TRect& p = layout.plot;
  const int d = layout.nDepth;
  if (d > 0) {
    const ChartColour wall = ClrShadow(look.nClrBack);
    ChartPolygon(hDC,
                 {{p.nLeft, p.nTop},
                  {p.nLeft + d, p.nTop - d},
                  {p.nLeft + d, p.nBottom - d},
                  {p.nLeft, p.nBottom}},
                 wall, look.nClrGrid);
    ChartPolygon(hDC,
                 {{p.nLeft, p.nBottom},
                  {p.nLeft + d, p.nBottom - d},
                  {p.nRight + d, p.nBottom - d},
                  {p.nRight, p.nBottom}},
                 wall, look.nClrGrid);
  }
  ChartFill(hDC, {p.nTop - d, p.nLeft + d, p.nBottom - d, p.nRight + d}, look.nClrBack);
  ChartSelected pen(hDC, CreatePen(PS_SOLID, 1, look.nClrGrid));
  ChartSelected brush(hDC, GetStockObject(NULL_BRUSH), false);
  Rectangle(hDC, p.nLeft + d, p.nTop - d, p.nRight + d + 1, p.nBottom - d + 1);
}

void ChartAxes(HDC hDC, const ChartLook& look, const ChartData& data, const ChartFonts& fonts,
               const ChartLayout& layout) {
  const kit::TRect& p = layout.plot;
  const int d = layout.nDepth;
  const int style = look.lDotted ? PS_DOT : PS_SOLID;
  SetBkMode(hDC, TRANSPARENT);
  for (double tick : layout.aTicks) {
    const int y = ChartRowOf(layout, tick);
    if (look.lxGrid) {
      ChartLine(hDC, p.nLeft, y, p.nLeft + d, y - d, look.nClrGrid, style);
      ChartLine(hDC, p.nLeft + d, y - d, p.nRight + d, y - d, look.nClrGrid, style);
    }
    if (look.lxVal) {
      const std::string text = ChartValueText(tick, look.cPicture);
      const SIZE size = ChartTextSize(hDC, fonts[2], text);
      ChartText(hDC, fonts[2], p.nLeft - 6 - size.cx, y - size.cy / 2, text, look.nClrX);
    }
  }
  const int periods = std::max(1, data.nMax());
  const double slot = static_cast<double>(p.nWidth()) / periods;
  for (int i = 0; i < periods; ++i) {
    const int x = p.nLeft + static_cast<int>(std::lround(slot * i));
    if (look.lyGrid && i > 0) {
      ChartLine(hDC, x + d, p.nTop - d, x + d, p.nBottom - d, look.nClrGrid, style);
    }
    if (look.lyVal && i < static_cast<int>(data.aYVals.size())) {
      const SIZE size = ChartTextSize(hDC, fonts[2], data.aYVals[i]);
      const int centre = p.nLeft + static_cast<int>(std::lround(slot * (i + 0.5)));
      ChartText(hDC, fonts[2], centre - size.cx / 2, p.nBottom + 6, data.aYVals[i], look.nClrY);
    }
  }
  // The zero line in the grid colour, solid.
  ChartLine(hDC, p.nLeft, layout.nZeroY, p.nRight, layout.nZeroY, look.nClrGrid);
}

void ChartBars(HDC hDC, const ChartLook& look, const ChartData& data, const ChartFonts& fonts,
               const ChartLayout& layout) {
  std::vector<int> index;
  const auto shown = ChartShown(data, &index);
  if (shown.empty()) return;
  const kit::TRect& p = layout.plot;
  const int periods = std::max(1, data.nMax());
  const double slot = static_cast<double>(p.nWidth()) / periods;
  const int count = static_cast<int>(shown.size());
  const double free = slot / 8;
  const double barWidth = std::max(1.0, (slot - 2 * free - look.nBarSep * (count - 1)) / count);
  const int depth = look.l3D ? std::min(look.nBarD, static_cast<int>(barWidth / 2)) : 0;
  for (int period = 0; period < periods; ++period) {
    for (int s = 0; s < count; ++s) {
      const auto& values = data.aData[index[s]];
      if (period >= static_cast<int>(values.size())) continue;
      const int left =
          p.nLeft + static_cast<int>(slot * period + free + s * (barWidth + look.nBarSep));
      const int right = left + static_cast<int>(barWidth);
      const int y = ChartRowOf(layout, values[period]);
      const int top = std::min(y, layout.nZeroY), bottom = std::max(y, layout.nZeroY);
      const ChartColour colour = shown[s]->nColor;
      const std::optional<ChartColour> outline =
          look.lBorders ? std::optional<ChartColour>(0) : std::nullopt;
      if (depth > 0) {
        ChartPolygon(hDC,
                     {{right, top},
                      {right + depth, top - depth},
                      {right + depth, bottom - depth},
                      {right, bottom}},
                     ClrShadow(colour), outline);
        ChartPolygon(
            hDC,
            {{left, top}, {left + depth, top - depth}, {right + depth, top - depth}, {right, top}},
            colour, outline);
      }
      ChartFill(hDC, {top, left, bottom, right}, colour);
      if (outline) {
        ChartSelected pen(hDC, CreatePen(PS_SOLID, 1, 0));
        ChartSelected brush(hDC, GetStockObject(NULL_BRUSH), false);
        Rectangle(hDC, left, top, right + 1, bottom + 1);
      }
      if (look.lViewVal) {
        const std::string text = ChartValueText(values[period], look.cPicture);
        const SIZE size = ChartTextSize(hDC, fonts[1], text);
        ChartText(hDC, fonts[1], (left + right) / 2 - size.cx / 2, top - depth - size.cy - 1, text,
                  look.nClrV);
      }
    }
  }
}

void ChartLines(HDC hDC, const ChartLook& look, const ChartData& data, const ChartFonts& fonts,
                const ChartLayout& layout) {
  std::vector<int> index;
  const auto shown = ChartShown(data, &index);
  const kit::TRect& p = layout.plot;
  const int periods = std::max(1, data.nMax());
  const double slot = static_cast<double>(p.nWidth()) / periods;
  const bool lines = look.nType != kChartPoints;
  const bool points = look.nType == kChartPoints || look.nType == kChartLinePoints ||
                      look.nType == kChartThickLines;
  const int penWidth = look.nType == kChartThickLines ? look.nPenWidth + 3 : look.nPenWidth;
  for (size_t s = 0; s < shown.size(); ++s) {
    const auto& values = data.aData[index[s]];
    std::vector<POINT> at;
    for (size_t i = 0; i < values.size(); ++i) {
      at.push_back({p.nLeft + static_cast<int>(std::lround(slot * (i + 0.5))),
                    ChartRowOf(layout, values[i])});
    }
    if (at.empty()) continue;
    const ChartColour colour = shown[s]->nColor;
    if (look.nType == kChartArea) {
      std::vector<POINT> area{{at.front().x, layout.nZeroY}};
      area.insert(area.end(), at.begin(), at.end());
      area.push_back({at.back().x, layout.nZeroY});
      // Outlined in its own colour unless bordered: the polygon's right and bottom edges count.
      ChartPolygon(hDC, area, colour, look.lBorders ? 0 : colour);
    } else if (lines) {
      std::vector<POINT> path;
      for (size_t i = 0; i < at.size(); ++i) {
        if (look.nType == kChartSteps && i > 0) path.push_back({at[i].x, at[i - 1].y});
        path.push_back(at[i]);
      }
      ChartSelected pen(hDC, CreatePen(PS_SOLID, penWidth, colour));
      Polyline(hDC, path.data(), static_cast<int>(path.size()));
      // A line leaves out its last pixel: the last value's point is drawn too.
      MoveToEx(hDC, path.back().x, path.back().y, nullptr);
      LineTo(hDC, path.back().x + 1, path.back().y);
    }
    if (points) {
      ChartSelected pen(hDC, CreatePen(PS_SOLID, 1, colour));
      ChartSelected brush(hDC, CreateSolidBrush(colour));
      const int r = std::max(1, look.nPoint);
      for (const POINT& pt : at) Ellipse(hDC, pt.x - r, pt.y - r, pt.x + r + 1, pt.y + r + 1);
    }
    if (look.lViewVal) {
      for (size_t i = 0; i < at.size(); ++i) {
        const std::string text = ChartValueText(values[i], look.cPicture);
        const SIZE size = ChartTextSize(hDC, fonts[1], text);
        ChartText(hDC, fonts[1], at[i].x - size.cx / 2, at[i].y - size.cy - look.nPoint - 1, text,
                  look.nClrV);
      }
    }
  }
}

POINT ChartOnCircle(int cx, int cy, double rx, double ry, double nDegrees) {
  const double a = DEGTORAD(nDegrees);
  return {cx + static_cast<int>(std::lround(rx * COS(a))),
          cy - static_cast<int>(std::lround(ry * SIN(a)))};
}

void ChartPie(HDC hDC, const ChartLook& look, const ChartData& data, const ChartLayout& layout) {
  std::vector<int> index;
  const auto shown = ChartShown(data, &index);
  std::vector<double> sums;
  double total = 0;
  for (size_t s = 0; s < shown.size(); ++s) {
    double sum = 0;
    for (double v : data.aData[index[s]]) sum += v;
    sums.push_back(std::max(0.0, sum));
    total += sums.back();
  }
  if (total <= 0) return;
  const kit::TRect& p = layout.plot;
  const int diameter = std::max(10, std::min(p.nWidth(), p.nHeight()) - 20);
  const int depth = look.l3D ? look.nBarD : 0;
  const int height = look.l3D ? diameter / 2 : diameter;
  const int cx = (p.nLeft + p.nRight) / 2;
  const int cy = (p.nTop + p.nBottom - depth) / 2;
  const double rx = diameter / 2.0, ry = height / 2.0;
  const auto slices = [&](int dy, bool shadow) {
    double start = look.nPieSt;
    for (size_t s = 0; s < shown.size(); ++s) {
      if (sums[s] <= 0) continue;
      const double sweep = 360 * sums[s] / total;
      const ChartColour colour = shadow ? ClrShadow(shown[s]->nColor) : shown[s]->nColor;
      ChartSelected brush(hDC, CreateSolidBrush(colour));
      ChartSelected pen(hDC, CreatePen(PS_SOLID, 1, look.lBorders ? 0 : colour));
      const int left = cx - static_cast<int>(rx), top = cy + dy - static_cast<int>(ry);
      if (sweep >= 359.999) {
        Ellipse(hDC, left, top, cx + static_cast<int>(rx) + 1, cy + dy + static_cast<int>(ry) + 1);
      } else {
        const POINT from = ChartOnCircle(cx, cy + dy, rx, ry, start);
        const POINT to = ChartOnCircle(cx, cy + dy, rx, ry, start + sweep);
        Pie(hDC, left, top, cx + static_cast<int>(rx) + 1, cy + dy + static_cast<int>(ry) + 1,
            from.x, from.y, to.x, to.y);
      }
      start += sweep;
    }
  };
  for (int k = depth; k > 0; --k) slices(k, true);
  slices(0, false);
}

void ChartRadial(HDC hDC, const ChartLook& look, const ChartData& data, const ChartFonts& fonts,
                 const ChartLayout& layout) {
  std::vector<int> index;
  const auto shown = ChartShown(data, &index);
  const kit::TRect& p = layout.plot;
  const int periods = std::max(3, data.nMax());
  const int labelRoom = ChartTextSize(hDC, fonts[2], "").cy + 4;
  const double radius = std::max(10, std::min(p.nWidth(), p.nHeight()) / 2 - labelRoom);
  const int cx = (p.nLeft + p.nRight) / 2, cy = (p.nTop + p.nBottom) / 2;
  const double high = std::max(1e-9, layout.aTicks.back());
  const auto spoke = [&](int i, double share) {
    return ChartOnCircle(cx, cy, radius * share, radius * share, 90 - 360.0 * i / periods);
  };
  const int style = look.lDotted ? PS_DOT : PS_SOLID;
  for (double tick : layout.aTicks) {
    if (tick <= 0) continue;
    std::vector<POINT> ring;
    for (int i = 0; i <= periods; ++i) ring.push_back(spoke(i % periods, tick / high));
    ChartSelected pen(hDC, CreatePen(style, 1, look.nClrGrid));
    Polyline(hDC, ring.data(), static_cast<int>(ring.size()));
  }
  for (int i = 0; i < periods; ++i) {
    const POINT end = spoke(i, 1);
    ChartLine(hDC, cx, cy, end.x, end.y, look.nClrGrid);
    if (look.lyVal && i < static_cast<int>(data.aYVals.size())) {
      const POINT at = spoke(i, 1.0 + 8.0 / radius);
      const SIZE size = ChartTextSize(hDC, fonts[2], data.aYVals[i]);
      ChartText(hDC, fonts[2], at.x - size.cx / 2, at.y - size.cy / 2, data.aYVals[i], look.nClrY);
    }
  }
  for (size_t s = 0; s < shown.size(); ++s) {
    const auto& values = data.aData[index[s]];
    std::vector<POINT> line;
    for (size_t i = 0; i < values.size(); ++i) {
      line.push_back(spoke(static_cast<int>(i), std::max(0.0, values[i]) / high));
    }
    if (line.empty()) continue;
    line.push_back(line.front());
    ChartSelected pen(hDC, CreatePen(PS_SOLID, look.nPenWidth, shown[s]->nColor));
    Polyline(hDC, line.data(), static_cast<int>(line.size()));
  }
}

}  // namespace

ChartLayout PaintChart(HDC hDC, const kit::TRect& aRect, const ChartLook& look,
                       const ChartData& data, const ChartFonts& fonts, HBITMAP hBack) {
  ChartLayout layout;
  const kit::SavedDC savedDC(hDC);
  ChartFill(hDC, aRect, 16777215);
  layout.pane = {aRect.nTop + kChartMargin, aRect.nLeft + kChartMargin,
                 aRect.nBottom - kChartMargin, aRect.nRight - kChartMargin};
  ChartFill(hDC, layout.pane, look.nClr);
  if (hBack) {
    BITMAP bm{};
    GetObject(hBack, sizeof bm, &bm);
    const kit::MemoryDC back(hDC, hBack);
    SetStretchBltMode(hDC, COLORONCOLOR);
    StretchBlt(hDC, layout.pane.nLeft, layout.pane.nTop, layout.pane.nWidth(),
               layout.pane.nHeight(), back.hdc(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  }
  if (look.lPintaBorde) {
    RECT edge{layout.pane.nLeft, layout.pane.nTop, layout.pane.nRight, layout.pane.nBottom};
    DrawEdge(hDC, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
  // Titles.
  int y = layout.pane.nTop + 6;
  if (look.lTitle) {
    y += ChartTitle(hDC, fonts[0], layout.pane, y, look.cTitle, look.nClrT, look.lcTitle);
    y += ChartTitle(hDC, fonts[4], layout.pane, y, look.cSubTit, look.nClrST, look.lcTitle);
  }
  kit::TRect room{y + kChartGap, layout.pane.nLeft + kChartGap, layout.pane.nBottom - kChartGap,
                  layout.pane.nRight - kChartGap};
  layout.legend = ChartLegend(hDC, look, data, fonts, room);
  if (layout.legend.nRight > layout.legend.nLeft) room.nRight = layout.legend.nLeft - kChartGap;

  // The value scale.
  const double high = look.nMaxVal != 0 ? look.nMaxVal : data.nMaxValue();
  const double low = look.nMinVal != 0 ? look.nMinVal : data.nMinValue();
  layout.aTicks = AxisTicks(high, low, look.nXRanges);
  if (layout.aTicks.size() < 2) layout.aTicks = {0, 1};

  const bool round = look.nType == kChartPie || look.nType == kChartRadial;
  layout.nDepth = round || !look.l3D ? 0 : (look.nType == kChartPoints ? 1 : look.nBarD);
  kit::TRect plot = room;
  if (!round) {
    int labelWidth = 0;
    if (look.lxVal) {
      for (double tick : layout.aTicks) {
        labelWidth = std::max<int>(
            labelWidth, ChartTextSize(hDC, fonts[2], ChartValueText(tick, look.cPicture)).cx);
      }
      labelWidth += 6;
    }
    const int xTitle = look.cTitX.empty() ? 0 : ChartTextSize(hDC, fonts[5], look.cTitX).cy + 4;
    const int yTitle = look.cTitY.empty() ? 0 : ChartTextSize(hDC, fonts[6], look.cTitY).cy + 4;
    const int labels = look.lyVal ? ChartTextSize(hDC, fonts[2], "").cy + 6 : 0;
    plot.nLeft += xTitle + labelWidth;
    plot.nBottom -= yTitle + labels;
    plot.nTop += layout.nDepth;
    plot.nRight -= layout.nDepth;
    if (look.lTitle) {
      ChartValueAxisTitle(hDC, fonts[5], plot, room.nLeft, look.cTitX, look.nClrXT);
      ChartTitle(hDC, fonts[6], {plot.nTop, plot.nLeft, plot.nBottom, plot.nRight},
                 plot.nBottom + labels, look.cTitY, look.nClrYT, look.lcTitle);
    }
  }
  if (plot.nRight - plot.nLeft < 4 || plot.nBottom - plot.nTop < 4) {
    return layout;  // no room left to draw in
  }
  layout.plot = plot;
  layout.nZeroY = ChartRowOf(layout, 0);
  if (look.nType == kChartPie) {
    ChartPie(hDC, look, data, layout);
  } else if (look.nType == kChartRadial) {
    ChartRadial(hDC, look, data, fonts, layout);
  } else {
    ChartFrame3D(hDC, look, layout);
    ChartAxes(hDC, look, data, fonts, layout);
    if (look.nType == kChartBars) {
      ChartBars(hDC, look, data, fonts, layout);
    } else {
      ChartLines(hDC, look, data, fonts, layout);
    }
  }
  return layout;
}

}  // namespace tools
