/*
 * Creates the chart control, sets its defaults and paints it. New builds the window itself and
 * then runs Default, while ReDefine prepares an object for a control in a dialog and Default runs
 * later, from Initiate. Look, series data and fonts are kept in the object, and PaintOn hands them
 * to PaintChart for whichever device context the caller supplies. That lets the window, the
 * clipboard image, the metafile and the printer share one drawing path.
 */
#include "tools/tgraph.h"

#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"
#include "window/drawing.h"
#include "window/tdialog.h"

namespace tools {
namespace {

constexpr int kGraphHelpTopic = 989000020;
constexpr int kGraphPaletteSize = 44;

}  // namespace

// New and ReDefine call this before a window is made, because Windows cannot create a control
// whose class is unknown. The two redraw styles invalidate the whole client area on a size change,
// which the chart needs since it is laid out for the full rectangle.
bool RegisterGraphClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "TGRAPH";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  TGraph::lRegistered = kit::EnsureWindowClass(spec);
  return TGraph::lRegistered;
}

bool TGraph::IsKindOf(std::string_view cClass) const {
  return cClass == "TGRAPH" || TControl::IsKindOf(cClass);
}

// The position in this list is the contract: aFont[i] is built from entry i, and Print falls back
// to the same entry when a slot is empty. Negative heights ask for character height rather than
// cell height, and the escapement is in tenths of a degree, so 898 is 89.8 degrees, text running
// almost straight up.
std::array<kit::FontSpec, 9> TGraph::FontSpecs() {
  const auto arial = [](int nHeight, bool lBold, int nEscapement = 0) {
    kit::FontSpec spec;
    spec.cFaceName = "Arial";
    spec.nHeight = nHeight;
    spec.lBold = lBold;
    spec.nEscapement = nEscapement;
    return spec;
  };
  return {arial(-15, true),  arial(-10, false), arial(-10, false),
          arial(-10, false), arial(-10, true),  arial(-12, true, 898),
          arial(-12, true),  arial(-10, false), arial(-11, true)};
}

void TGraph::NewDefaults() {
  const auto specs = FontSpecs();
  for (size_t i = 0; i < specs.size(); ++i) aFont[i] = kit::TFont::New(specs[i]);
  aColors = tools::aGetPaleta(kGraphPaletteSize);
}

// If the window cannot be created the object is still returned, with hWnd null and Default not
// run, so callers have to check hWnd.
std::shared_ptr<TGraph> TGraph::New(const GraphArgs& a) {
  auto o = std::make_shared<TGraph>();
  o->look.cTitle = a.cTitle;
  o->look.l3D = a.l3D;
  o->look.lxGrid = a.lxGrid;
  o->look.lyGrid = a.lyGrid;
  o->look.lxVal = a.lxVal;
  o->look.lyVal = a.lyVal;
  o->look.lLegends = a.lLegends;
  o->look.nType = a.nType;
  o->lPopUp = a.lPopUp;
  o->lDrag = a.lDrag;
  // Fonts and palette come before CreateChild because the window is born visible and may be asked
  // to paint at once.
  o->NewDefaults();
  RegisterGraphClass();
  DWORD style = WS_VISIBLE | WS_TABSTOP;
  if (a.lDrag) style |= WS_THICKFRAME;
  stock::CreateChild(*o, a.oWnd, "TGRAPH", style,
                     {.nRow = a.nTop,
                      .nCol = a.nLeft,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = 14,
                      .nCellWidth = 8});
  if (o->hWnd) o->Default();
  return o;
}

// Takes no look settings, so the chart keeps the initial values of its look until the caller
// changes them.
std::shared_ptr<TGraph> TGraph::ReDefine(int nId, window::TWindow* oWnd, bool lPopUp) {
  auto o = std::make_shared<TGraph>();
  o->lPopUp = lPopUp;
  o->NewDefaults();
  RegisterGraphClass();
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TGraph::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Default();
}

void TGraph::Default() {
  if (!oFont) GetFont();
  // Replaces the palette set by NewDefaults, so colours put into aColors before this point are
  // lost.
  aColors = tools::aGetPaleta(kGraphPaletteSize);
  // A help topic already chosen for the dialog wins; the chart's topic is filled in only while the
  // id is still 0.
  if (window::TDialog* dialog = OwnerDialog(); dialog && dialog->nHelpId == 0) {
    dialog->nHelpId = kGraphHelpTopic;
  }
  TControl::Default();
}

int TGraph::AddSerie(const std::vector<double>& aValues, const std::string& cName,
                     ChartColour nColor, bool lShow) {
  return data.AddSerie(aValues, cName, nColor, lShow);
}

int TGraph::Reset() { return data.Reset(); }

std::vector<std::string> TGraph::SetYVals(const std::vector<std::string>& aLabels) {
  return data.SetYVals(aLabels);
}

void TGraph::SelSerie(std::variant<bool, int> nSerie) { data.SelSerie(nSerie); }
void TGraph::SelPeriod(int nPeriod) { data.SelPeriod(nPeriod); }

ChartFonts TGraph::Fonts() const {
  ChartFonts fonts{};
  // An empty slot becomes a null handle, so the array keeps its nine positions.
  for (size_t i = 0; i < aFont.size(); ++i) fonts[i] = aFont[i] ? aFont[i]->hFont() : nullptr;
  return fonts;
}

// A null fonts pointer means the chart's own fonts; Print passes a scaled set instead. With
// lBackground false no picture is loaded and PaintChart receives a null bitmap. Otherwise the
// picture is loaded again on each call and released on return, so a new look.cBitmap takes effect
// at the next paint.
ChartLayout TGraph::PaintOn(HDC hDC, const kit::TRect& aRect, const ChartFonts* fonts,
                            bool lBackground) {
  const kit::OwnedBitmap hBack(lBackground ? window::LoadBitmapByName(look.cBitmap) : nullptr);
  const ChartFonts own = Fonts();
  const ChartLayout layout = PaintChart(hDC, aRect, look, data, fonts ? *fonts : own, hBack);
  return layout;
}

Answer TGraph::Display() { return controls::DisplayThroughPaint(*this); }

Answer TGraph::Paint() {
  if (!hWnd) return Answer::Pass();
  const controls::ControlDC dc(*this);
  const kit::TRect rect = GetCliRect();
  // Drawn off screen and copied in one go: the chart does not flicker while it is built.
  const kit::MemoryDC mem(dc.get(), rect.nWidth(), rect.nHeight());
  // The rectangle's order is top, left, bottom, right, so height comes before width: a client 300
  // wide and 200 high gives {0, 0, 200, 300}.
  PaintOn(mem.hdc(), {0, 0, rect.nHeight(), rect.nWidth()});
  BitBlt(dc.get(), 0, 0, rect.nWidth(), rect.nHeight(), mem.hdc(), 0, 0, SRCCOPY);
  return Answer::Number(0);
}

bool TIPOGRAFICO(int nMenuType, TGraph& oGraph) {
  const std::optional<MenuChartType> type = MenuTypeOf(nMenuType);
  // An unknown menu type leaves the chart untouched and unpainted.
  if (!type) return false;
  oGraph.look.nType = type->nType;
  // Types that leave l3D unset keep the chart's present 3D setting.
  if (type->l3D) oGraph.look.l3D = *type->l3D;
  oGraph.Refresh();
  return true;
}

// Returns the text held before the call, so a caller can set a new one and later put the old one
// back. Without an argument it just reads; an empty string counts as a new text. After
// SGCTIT0("A"), SGCTIT0("B") returns "A" and SGCTIT0() returns "B".
std::string SGCTIT0(const std::optional<std::string>& cText) {
  static std::string kept;
  std::string previous = kept;
  if (cText) kept = *cText;
  return previous;
}

}  // namespace tools
