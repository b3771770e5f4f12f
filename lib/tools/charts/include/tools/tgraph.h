// TGraph: the chart control. Series of values over periods drawn as bars, lines, points, area,
// pie or radial chart (ChartType), with titles, axis titles, value scales, grid, legend and a
// background picture; its look lives in `look`, its values in `data`.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/font.h"
#include "kit/gdi_object.h"
#include "tools/chart_colours.h"
#include "tools/chart_data.h"
#include "tools/chart_painter.h"
#include "tools/chart_rects.h"
#include "window/tcontrol.h"

namespace menus {
class TMenu;
}
namespace printing {
class TPrinter;
}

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

  // ---- Output ----
  // The chart's image as a bitmap of the caller's (what the window shows, painted afresh).
  kit::OwnedBitmap Image();
  // Puts the image on the clipboard and says so ("La imagen ha sido enviada al portapapeles."
  // titled "Información", or in English); a refused clipboard says nothing. True on success.
  bool Copy2ClipBoard();
  // Writes the image as a device-independent bitmap file; true when the file exists afterwards.
  bool Save2Bmp(const std::string& cFile = "TGraph.Bmp");
  // Records the chart into the enhanced metafile cMetaFile: frame = the client rectangle in
  // hundredths of a millimetre by the screen's size and resolution, description
  // "Ejemplo de gráfico desde Zelmar", a white pane (and the pane's frame only with lBorder).
  // Answers 0.
  int Metafile(bool lBorder = true);
  // Paints the chart on the printer's page inside the rectangle (device units) with the nine
  // fonts made again for the printer (heights times nScale) and no background picture.
  void Print(printing::TPrinter& oPrinter, int nTop, int nLeft, int nHeight, int nWidth,
             double nScale = 1);
  // The chart's metafile printed on the default printer (document "prueba"), one page, played
  // centred at the page's width less 4 cm (a chart wider than high) or its height less 4 cm.
  // Answers where it was played on the page (device units); unset when nothing was printed.
  std::optional<ChartRect> Imprimir();

  // A modal dialog with the browse of the values (TWBrowseGraph); the chart repaints after.
  void EditValues();

  // ---- Pop-up menu ----
  // The chart's context menu in the chart's language (nLanguage 2 Spanish, else English).
  std::shared_ptr<menus::TMenu> BuildPopMenu();
  // Shows it at the client point (right click when lPopUp).
  void PopMenu(int nRow, int nCol);
  Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  // Asks for a background picture (a bitmap file) and shows it; "" when cancelled.
  std::string SelectBackground();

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

// The chart window's type menu: code 1 pie flat, 2 pie 3D, 3 bars flat, 4 bars 3D, 6 lines, 8
// area, 9 and 10 the further line types, 11 radial; the chart repaints. False for another code
// (nothing changes).
bool TIPOGRAFICO(int nMenuType, TGraph& oGraph);
// A text the module keeps: given, it is stored; answers the text kept before.
std::string SGCTIT0(const std::optional<std::string>& cText = std::nullopt);

// Registers the window class "TGRAPH"; true when it is known afterwards.
bool RegisterGraphClass();

}  // namespace tools
