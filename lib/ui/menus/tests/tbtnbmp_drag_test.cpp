// The drag cases of a bar button: in design mode a press, move and release moves the button on
// the design grid, and a button that may be dragged away starts its drag once the mouse moves
// while pressed; neither runs the button's action.
#include <gtest/gtest.h>

#include "bar_test_support.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using menus::TBar;
using menus::TBtnBmp;

struct DragBoard {
  DragBoard()
      : wnd(MakeWindow("Ventana", 500, 300)),
        bar(TBar::New({.oWnd = wnd.get()})),
        btn(TBtnBmp::NewBar({.bAction = [this](TBtnBmp&) { ++runs; }, .oBar = bar.get()})) {}
  void Press(int x, int y) {
    SendMessageA(btn->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void MoveTo(int x, int y) { SendMessageA(btn->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Release(int x, int y) { SendMessageA(btn->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  int runs = 0;
  std::shared_ptr<window::TWindow> wnd;
  std::shared_ptr<TBar> bar;
  std::shared_ptr<TBtnBmp> btn;
};

TEST_F(BarsTest, DesignModeDragMovesTheButton) {
  DragBoard board;
  board.btn->Move(8, 16);  // on the design grid
  board.btn->lDrag = true;
  const int top = board.btn->GetTop(), left = board.btn->GetLeft();
  board.Press(4, 4);
  board.MoveTo(4 + 24, 4 + 16);
  board.Release(4 + 24, 4 + 16);
  EXPECT_EQ(board.btn->GetLeft(), left + 24);
  EXPECT_EQ(board.btn->GetTop(), top + 16);
  EXPECT_EQ(board.runs, 0) << "a design move is no click";
  EXPECT_NE(GetCapture(), board.btn->hWnd);
}

TEST_F(BarsTest, PressedMoveStartsTheDragOfADraggableButton) {
  DragBoard board;
  int begun = 0;
  board.btn->oDragCursor = kit::TCursor::New("HAND");
  board.btn->bDragBegin = [&](int, int, WPARAM, window::TControl& ctrl) {
    ++begun;
    EXPECT_EQ(&ctrl, board.btn.get());
  };
  board.Press(5, 5);
  board.MoveTo(7, 7);
  EXPECT_EQ(begun, 0) << "a tremor of a few pixels is no drag";
  board.MoveTo(25, 20);
  board.MoveTo(30, 24);
  EXPECT_EQ(begun, 1) << "the drag starts once";
  board.Release(30, 24);
  EXPECT_EQ(board.runs, 0) << "a drop is no click";
  EXPECT_NE(GetCapture(), board.btn->hWnd) << "the mouse is free after the drop";
  // Afterwards plain moves do not start another drag.
  SendMessageA(board.btn->hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 20));
  EXPECT_EQ(begun, 1);
}

}  // namespace
