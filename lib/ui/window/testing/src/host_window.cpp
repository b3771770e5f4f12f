/*
 * Opens a TWindow placed in pixels and has it shown and painted by the time the constructor
 * returns; the destructor destroys it and runs the messages that follow.
 */
#include "window/testing/host_window.h"

#include "kit/testing/pump.h"

namespace window::testing {

HostWindow::HostWindow(const HostArgs& args) {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = args.nTop, a.nLeft = args.nLeft, a.nBottom = args.nBottom, a.nRight = args.nRight;
  a.cTitle = args.cTitle;
  if (args.nClrFore) a.nClrFore = args.nClrFore;
  if (args.nClrBack) a.nClrBack = args.nClrBack;
  wnd = TWindow::New(a);
  ShowWindow(wnd->hWnd, SW_SHOWNORMAL);
  if (args.lForeground) SetForegroundWindow(wnd->hWnd);
  UpdateWindow(wnd->hWnd);
  kit::testing::Pump();
}

HostWindow::~HostWindow() {
  // A null handle means that the window has already gone, for instance because the test ended it
  // itself.
  if (wnd->hWnd) DestroyWindow(wnd->hWnd);
  kit::testing::Pump();
}

}  // namespace window::testing
