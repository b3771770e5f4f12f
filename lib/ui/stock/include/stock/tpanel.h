// TPanel: a plain container control painted in its pane colour. Its aligned controls (oTop,
// oClient, oBottom, set by their SetAlign) fit into it on every resize; bInit runs on the first
// paint and bPainted after every paint.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "window/tcontrol.h"

namespace stock {

struct PanelArgs {
  int nTop = 0, nLeft = 0, nBottom = 100, nRight = 100;  // pixels in the owner
  window::TWindow* oWnd = nullptr;                       // nullptr: GETWNDDEFAULT()
  COLORREF nClrPane = RGB(255, 255, 255);
  DWORD nStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
};

class TPanel : public window::TControl {
 public:
  std::string ClassName() const override { return "TPANEL"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TPanel> New(const PanelArgs& args);
  // New's work on an object made by a derived class.
  void Init(const PanelArgs& args);

  // The control's WM_PAINT: Paint between BeginPaint and EndPaint.
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }

  std::string cTitle;
  bool lStarted = false;  // bInit has run

 protected:
  // bInit, on the first paint only.
  void RunInitOnce();
  // The client area filled with the pane colour (inside a paint).
  void FillPane();
};

}  // namespace stock
