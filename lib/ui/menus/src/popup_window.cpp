/*
 * Creates pop-up windows by class name through a table of factories, and supplies the one class
 * that is in the table from the start. NewPopupWindow looks the name up and calls its factory;
 * RegisterPopupWindow changes the table. The built-in window keeps a copy of its arguments and
 * passes focus loss, keys, mouse and painting on to the closures in them, skipping those that are
 * empty.
 */
#include "menus/popup_window.h"

#include <map>

namespace menus {

namespace {

// The table is built at the first call, so a registration made during static initialization finds
// it ready.
std::map<std::string, PopupWindowFactory>& PopupFactories() {
  static std::map<std::string, PopupWindowFactory> factories{
      {"TWINDOWEX2", [](const PopupWindowArgs& a) -> std::shared_ptr<window::TWindow> {
         return TWindowEx2::New(a);
       }}};
  return factories;
}

}  // namespace

// A second registration under a name replaces the first, and an empty factory removes the name,
// the built-in one included. Names are compared exactly, with upper and lower case distinct.
void RegisterPopupWindow(const std::string& cName, PopupWindowFactory factory) {
  if (factory) {
    PopupFactories()[cName] = std::move(factory);
  } else {
    PopupFactories().erase(cName);
  }
}

// Gives null for an unregistered name, so callers must test the result.
std::shared_ptr<window::TWindow> NewPopupWindow(const std::string& cName,
                                                const PopupWindowArgs& args) {
  const auto it = PopupFactories().find(cName);
  return it == PopupFactories().end() ? nullptr : it->second(args);
}

std::shared_ptr<TWindowEx2> TWindowEx2::New(const PopupWindowArgs& a) {
  auto o = std::make_shared<TWindowEx2>();
  o->args = a;
  // The edges are inclusive: nTop 100 with nHeight 50 gives nBottom 149.
  o->Init({.nTop = a.nTop,
           .nLeft = a.nLeft,
           .nBottom = a.nTop + a.nHeight - 1,
           .nRight = a.nLeft + a.nWidth - 1,
           .nStyle = WS_POPUP | WS_CLIPCHILDREN,
           .oBrush = kit::TBrush::Solid(a.nClrBrush),
           .oWnd = a.oOwner,
           .nClrBack = a.nClrBrush,
           .lPixel = true});
  if (o->hWnd) {
    // Places the window by its full width and height, above the normal windows, and shows it
    // before it takes the focus.
    SetWindowPos(o->hWnd, HWND_TOPMOST, a.nLeft, a.nTop, a.nWidth, a.nHeight, SWP_SHOWWINDOW);
    ::SetFocus(o->hWnd);
  }
  return o;
}

// The closures may end the pop-up: the object and the closure stay alive until they return.

window::Answer TWindowEx2::LostFocus(HWND hNext) {
  const auto self = shared_from_this();
  TWindow::LostFocus(hNext);
  if (const auto run = args.bLostFocus) run();
  return window::Answer::Number(0);
}

window::Answer TWindowEx2::KeyDown(int nKey, LPARAM) {
  const auto self = shared_from_this();
  if (const auto run = args.bKeyDown) run(nKey);
  return window::Answer::Number(0);
}

window::Answer TWindowEx2::MouseMove(int nRow, int nCol, WPARAM) {
  if (args.bMMoved) args.bMMoved(nRow, nCol);
  return window::Answer::Number(0);
}

window::Answer TWindowEx2::LButtonUp(int nRow, int nCol, WPARAM) {
  const auto self = shared_from_this();
  if (const auto run = args.bLButtonUp) run(nRow, nCol);
  return window::Answer::Number(0);
}

window::Answer TWindowEx2::Paint() {
  if (args.bPainted) args.bPainted(hDC);
  return window::Answer::Number(0);
}

}  // namespace menus
