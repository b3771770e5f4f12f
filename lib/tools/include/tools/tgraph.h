// TGraph: the chart control. Series of values over periods drawn as bars, lines, points, area,
// pie or radial chart (ChartType), with titles, axis titles, value scales, grid, legend and a
// background picture; its look lives in `look`, its values in `data`.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kit/font.h"
#include "tools/chart_colours.h"
#include "tools/chart_data.h"
#include "tools/chart_painter.h"
#include "window/tcontrol.h"

namespace tools {

using kit::Answer;

// The arguments of TGraph::New with their defaults. Without lPixel the position is in text
// cells of 14 x 8 pixels.
struct GraphArgs {
  int nTop = 0, nLeft = 0;
  window::TWindow* oWnd = nullptr;
  int nWidth = 100, nHeight = 100;
  std::string cTitle;
  bool lDrag = false;
  bool lPixel = true;
  bool l3D = true, lxGrid = true, lyGrid = true, lxVal = true, lyVal = true;
  bool lPopUp = false;
  bool lLegends = true;
  int nType = kChartBars;
};

class TGraph : public window::TControl {
 public:
  std::string ClassName() const override { return "TGRAPH"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A chart in the owner (a live window or a dialog not created yet).
  static std::shared_ptr<TGraph> New(const GraphArgs& args = {});
  // The chart bound to the child nId of the owner's dialog resource (window class "TGraph").
  static std::shared_ptr<TGraph> ReDefine(int nId, window::TWindow* oWnd, bool lPopUp = false);

  int AddSerie(const std::vector<double>& aValues, const std::string& cName, ChartColour nColor,
               bool lShow = true);
  int Reset();
  std::vector<std::string> SetYVals(const std::vector<std::string>& aLabels);
  void SelSerie(std::variant<bool, int> nSerie);
  void SelPeriod(int nPeriod);
  int nMax() const { return data.nMax(); }
  static ChartColour ClrShadow(ChartColour nColor) { return tools::ClrShadow(nColor); }
  static std::vector<ChartColour> aGetPaleta(int nColors, int nMode = 1) {
    return tools::aGetPaleta(nColors, nMode);
  }

  // The control's font (its own or the owner's), the palette of 44 colours, and help topic
  // 989000020 for an owner dialog that has none.
  void Default();
  void Initiate(HWND hDlg) override;
  Answer Display() override;
  Answer Paint() override;
  Answer EraseBkGnd(HDC) override { return Answer::Number(1); }
  // Paints the chart on hDC inside aRect with the chart's own fonts (or the given ones).
  ChartLayout PaintOn(HDC hDC, const kit::TRect& aRect, const ChartFonts* fonts = nullptr,
                      bool lBackground = true);
  // The nine fonts' handles.
  ChartFonts Fonts() const;
  // The nine fonts' descriptions ("Arial" with their heights, 6 turned by escapement 898).
  static std::array<kit::FontSpec, 9> FontSpecs();

  ChartLook look;
  ChartData data;
  std::array<std::shared_ptr<kit::TFont>, 9> aFont;
  std::vector<ChartColour> aColors;
  int nLanguage = 2;  // 2 Spanish menus, any other value English
  bool lPopUp = false;
  bool lSelBack = true;
  bool lSelView = true;
  bool lWorking = false;
  int nTLeft = 0, nTRight = 2, nTCent = 6;
  std::string cMetaFile = "temp.emf";

  inline static bool lRegistered = false;

 private:
  void NewDefaults();
};

// Registers the window class "TGRAPH"; true when it is known afterwards.
bool RegisterGraphClass();

}  // namespace tools
