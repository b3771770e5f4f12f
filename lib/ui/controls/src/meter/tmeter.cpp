// TMeter: the progress bar control and the process-wide refresh switch.
#include "controls/tmeter.h"

#include <algorithm>

#include "controls/tbitmap.h"
#include "controls/tbitmap_paint.h"
#include "controls/small_controls.h"
#include "controls/tfolder.h"
#include "controls/ttabs.h"
#include "kit/message_loop.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"
#include "stock/dialog_classes.h"

namespace controls {
namespace {

constexpr int kCellHeight = 14;
constexpr int kCellWidth = 8;

// Shared by all the meters: while it is true, Set calls SYSREFRESH after each step that reaches
// its repaint.
bool g_refresh = true;

}  // namespace

// Stands in for a program variable. The value sits behind a shared pointer, so copies of the block
// read and write the same one; a call without a value only reads.
window::SetGetBlock HeldValue(xb::Value initial) {
  auto held = std::make_shared<xb::Value>(std::move(initial));
  return [held](std::optional<xb::Value> value) {
    if (value) *held = std::move(*value);
    return *held;
  };
}

bool REFRESHMETERON() { return g_refresh = true; }
bool REFRESHMETEROFF() { return g_refresh = false; }
bool LMETERREFRESH() { return g_refresh; }

bool RegisterMeterClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "TMETER";
  // The redraw styles repaint the whole bar on a size change, since its filled width depends on
  // the window's width.
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  TMeter::lRegistered = kit::EnsureWindowClass(spec);
  return TMeter::lRegistered;
}

// Pairs each control class name with the function that registers it, for use by the dialog code.
// The two small controls share one function that takes the name, hence the lambdas.
void AddControlClassHooks() {
  stock::AddDialogClassHook("TMETER", RegisterMeterClass);
  stock::AddDialogClassHook("TBITMAP", RegisterBitmapClass);
  stock::AddDialogClassHook("TSAYTRANSPEX",
                            [] { return RegisterSmallControlClass("TSAYTRANSPEX"); });
  stock::AddDialogClassHook("THLINE", [] { return RegisterSmallControlClass("THLINE"); });
  stock::AddDialogClassHook("TFOLDER", RegisterFolderClass);
  stock::AddDialogClassHook("TTABS", RegisterTabsClass);
}

bool TMeter::IsKindOf(std::string_view cClass) const {
  return cClass == "TMETER" || TControl::IsKindOf(cClass);
}

void TMeter::Colours(window::TWindow* oOwner, std::optional<COLORREF> nPane,
                     std::optional<COLORREF> nText) {
  const COLORREF pane = nPane.value_or(oOwner ? oOwner->nClrPane : GetSysColor(COLOR_WINDOW));
  const COLORREF text = nText.value_or(oOwner ? oOwner->nClrText : GetSysColor(COLOR_WINDOWTEXT));
  SetColor(text, pane);
}

std::shared_ptr<TMeter> TMeter::New(const MeterArgs& a) {
  auto o = std::make_shared<TMeter>();
  // Without a block the meter keeps its own value, starting at 1.
  o->bSetGet = a.bSetGet ? a.bSetGet : HeldValue(1);
  o->nTotal = a.nTotal;
  o->cText = a.cText;
  o->lPercentage = !a.lNoPercentage;
  o->nClrBar = a.nClrBar;
  o->nClrBText = a.nClrBText;
  o->lUpdate = false;
  o->lDesign = a.lDesign;
  o->oFont = a.oFont;
  o->Colours(a.oWnd, a.nClrPane, a.nClrText);
  // The window class has to exist before CreateChild asks for a window of it.
  RegisterMeterClass();
  DWORD style = WS_VISIBLE;
  if (a.lDesign) style |= WS_CLIPSIBLINGS | WS_TABSTOP;
  stock::CreateChild(*o, a.oWnd, "TMETER", style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = kCellHeight,
                      .nCellWidth = kCellWidth});
  if (o->hWnd) {
    if (a.oFont) o->SetFont(a.oFont);
    o->Default();
  }
  return o;
}

std::shared_ptr<TMeter> TMeter::ReDefine(int nId, window::SetGetBlock bSetGet,
                                         window::TWindow* oWnd, const MeterRedefineArgs& a) {
  auto o = std::make_shared<TMeter>();
  o->bSetGet = bSetGet ? std::move(bSetGet) : HeldValue(1);
  o->nTotal = a.nTotal;
  o->lUpdate = a.lUpdate;
  o->oFont = a.oFont;
  o->cText = a.cText;
  o->lPercentage = !a.lNoPercentage;
  o->nClrBar = a.nClrBar;
  o->nClrBText = a.nClrBText;
  o->Colours(oWnd, a.nClrPane, a.nClrText);
  RegisterMeterClass();
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TMeter::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Default();
}

// A block that yields Nil is given 0, so the variable behind it holds a number from the start.
void TMeter::Default() {
  if (bSetGet && bSetGet(std::nullopt).IsNil()) bSetGet(xb::Value(0));
  if (!oFont) GetFont();
  TControl::Default();
}

// The block is asked each time, so a change the program makes to its variable shows at the next
// paint. A value that is not a number counts as 0.
double TMeter::nValue() { return bSetGet ? bSetGet(std::nullopt).NumberOr(0) : 0; }

// Clamps the position to 0..nTotal and stores it through the block, even when nothing is
// repainted. With a total of 200, 250 is stored as 200, while 1 is stored but returns before the
// repaint because it is under 2.
void TMeter::Set(std::optional<double> nNewValue) {
  double value = nNewValue.value_or(nValue());
  value = std::max(0.0, std::min(value, nTotal));
  if (bSetGet) bSetGet(xb::Value(value));
  if (nTotal == 0 || value < nTotal / 100) return;
  nRefresh += MeterPercentage(value, nTotal);
  Repaint();
  if (g_refresh) kit::SYSREFRESH();
}

// The stored value is not clamped to the new total; MeterPercentage limits what is shown.
void TMeter::SetTotal(double nNewTotal) {
  nTotal = nNewTotal;
  Repaint();
}

void TMeter::SetCount(double nPosition, double nNewTotal) {
  // The total goes first because Set clamps the position against it.
  nTotal = nNewTotal;
  Set(nPosition);
  const double value = nValue();
  if (nTotal == 0 || value < nTotal / 100) Repaint();  // under 1 %: Set did not repaint
}

void TMeter::Repaint() {
  if (!hWnd) return;
  // A window the system has not asked to paint and that shows this picture already is left as it
  // is: a copy of a thousand files moves the bar a hundred times.
  if (painted_ && *painted_ == MeterPictureOf(GetCliRect(), Painting()) &&
      !GetUpdateRect(hWnd, nullptr, FALSE)) {
    return;
  }
  // No erase is asked for, since PaintMeter fills the whole rectangle and erasing first would only
  // flicker. UpdateWindow then paints at once instead of waiting for the message queue.
  InvalidateRect(hWnd, nullptr, FALSE);
  UpdateWindow(hWnd);
}

// Gathers everything the picture depends on. Repaint and Paint both use it, so their pictures can
// be compared; a new property that alters the drawing must be added here as well.
MeterPaint TMeter::Painting() {
  MeterPaint p;
  p.nValue = nValue();
  p.nTotal = nTotal;
  p.cText = cText;
  p.lPercentage = lPercentage;
  p.nClrPane = nClrPane;
  p.nClrText = nClrText;
  p.nClrBar = nClrBar;
  p.nClrBText = nClrBText;
  p.hFont = oFont ? oFont->hFont() : nullptr;
  return p;
}

// DisplayThroughPaint sets hDC and cPS around the call to Paint, which reads both.
Answer TMeter::Display() { return DisplayThroughPaint(*this); }

Answer TMeter::Paint() {
  if (!hWnd) return Answer::Pass();
  const ControlDC dc(*this);
  const kit::TRect rect = GetCliRect();
  const MeterPicture picture = MeterPictureOf(rect, Painting());
  PaintMeter(dc.get(), picture);
  // Only a paint of the whole window says what it shows (a paint of the system's may be clipped
  // to the part uncovered).
  const RECT& part = cPS.rcPaint;
  // Without hDC no system paint is in progress, so cPS.rcPaint says nothing about this drawing and
  // it counts as whole.
  const bool whole = !hDC || (part.left <= rect.nLeft && part.top <= rect.nTop &&
                              part.right >= rect.nRight && part.bottom >= rect.nBottom);
  // An empty painted_ makes the next Repaint draw, whatever the value.
  painted_ = whole ? std::optional(picture) : std::nullopt;
  return Answer::Number(0);
}

}  // namespace controls
