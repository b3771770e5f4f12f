// TMeter: the progress bar. Its value lives in the caller's variable (read and written through
// bSetGet); Set limits and stores it, repaints the bar and, while the process-wide refresh switch
// is on, lets pending window messages run, so that a long loop that only advances a meter keeps
// the program responsive.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/tmeter_painter.h"
#include "kit/font.h"
#include "window/tcontrol.h"

namespace controls {

using kit::Answer;

// A get/set closure over a value of its own, starting at `initial`.
window::SetGetBlock HeldValue(xb::Value initial);

// The arguments of TMeter::New, with their defaults. Row and column are text cells of 14 x 8
// pixels unless lPixel; width and height are pixels.
struct MeterArgs {
  int nRow = 0, nCol = 0;
  window::SetGetBlock bSetGet;  // unset: a value of the meter's own, starting at 1
  double nTotal = 10;
  window::TWindow* oWnd = nullptr;
  int nWidth = 300, nHeight = 20;
  bool lPixel = false;
  std::shared_ptr<kit::TFont> oFont;  // unset: the owner's font
  std::string cText;
  bool lNoPercentage = false;
  std::optional<COLORREF> nClrPane;  // unset: the owner's pane colour
  std::optional<COLORREF> nClrText;  // unset: the owner's text colour
  COLORREF nClrBar = 16711680;
  COLORREF nClrBText = 16777215;
  bool lDesign = false;
};

// The optional arguments of TMeter::ReDefine.
struct MeterRedefineArgs {
  double nTotal = 10;
  bool lUpdate = false;
  std::shared_ptr<kit::TFont> oFont;
  std::string cText;
  bool lNoPercentage = false;
  std::optional<COLORREF> nClrPane, nClrText;
  COLORREF nClrBar = 16711680;
  COLORREF nClrBText = 16777215;
};

class TMeter : public window::TControl {
 public:
  std::string ClassName() const override { return "TMETER"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TMeter> New(const MeterArgs& args = {});
  // The meter nId of the owner's dialog resource (its window class "TMeter").
  static std::shared_ptr<TMeter> ReDefine(int nId, window::SetGetBlock bSetGet,
                                          window::TWindow* oWnd,
                                          const MeterRedefineArgs& args = {});

  // Limits the value to 0..nTotal and stores it; from 1 % of the total on, repaints without
  // erasing and (refresh switch on) lets pending messages run. Without a value: the current one.
  void Set(std::optional<double> nNewValue = {});
  // Stores the total and repaints.
  void SetTotal(double nNewTotal);
  // A new count: the total and the position (limited to 0..nTotal) stored together and painted
  // once, whatever the position (Set alone does not repaint under 1 %, SetTotal alone paints the
  // old position against the new total).
  void SetCount(double nPosition, double nNewTotal);
  // The current value (0 for an empty or non-numeric variable).
  double nValue();
  // What the painter is given now.
  MeterPaint Painting();

  void Initiate(HWND hDlg) override;
  // An empty value becomes 0; the font is the meter's or the owner's.
  void Default();
  Answer Display() override;
  Answer Paint() override;
  Answer EraseBkGnd(HDC) override { return Answer::Number(1); }

  double nTotal = 10;
  double nRefresh = 0;  // the percentages at which Set repainted, summed
  COLORREF nClrBar = 16711680;
  COLORREF nClrBText = 16777215;
  std::string cText;
  bool lPercentage = true;

  inline static bool lRegistered = false;

 private:
  void Colours(window::TWindow* oOwner, std::optional<COLORREF> nPane,
               std::optional<COLORREF> nText);
  // Paints now, unless the window shows this picture already and nothing else asks for a paint.
  void Repaint();

  std::optional<MeterPicture> painted_;  // what the last paint drew
};

// The process-wide switch that lets TMeter::Set run pending messages (on at start).
bool REFRESHMETERON();   // switches it on; answers it
bool REFRESHMETEROFF();  // switches it off; answers it
bool LMETERREFRESH();

// Registers the window class "TMETER" (the meters of the resource dialogs need it before the
// dialog is created); true when the class is known afterwards.
bool RegisterMeterClass();

// Hands the registrations of the meter's, the picture's, the small controls' and the tab controls'
// window classes to the stock controls' dialog-class hooks, which run before a resource dialog is
// created. Programs call it once at start.
void AddControlClassHooks();

}  // namespace controls
