// TScrollBar: the scroll-bar control. Its owner hands the bar's scroll codes on to it (the kit's
// line, page and thumb messages); each arrow or page step moves the thumb within the range and
// then runs the step's closure, the thumb released runs bPos with the new position.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window/tcontrol.h"
#include "window/window_scroll_bar.h"

namespace stock {

using window::Answer;

// The arguments of TScrollBar::New. Row and column are text cells of 14 x 8 pixels unless lPixel;
// the size defaults to 16 x 100 pixels for a vertical bar and 100 x 17 for a horizontal one.
struct ScrollBarArgs {
  int nRow = 0, nCol = 0;
  int nMin = 0, nMax = 0, nPgStep = 1;
  bool lVertical = true;
  window::TWindow* oWnd = nullptr;
  std::optional<int> nWidth, nHeight;
  std::function<void()> bGoUp, bGoDown, bPageUp, bPageDown;
  std::function<void(int)> bPos;
  bool lPixel = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
  bool lDesign = false;
  bool lTabStop = true;  // false: the bar never takes the keyboard focus
  // The bar's colours (its owner answers them to WM_CTLCOLORSCROLLBAR); unset: Windows' own.
  std::optional<COLORREF> nClrFore, nClrBack;
};

struct ScrollBarRedefineArgs {
  int nMin = 0, nMax = 0, nPgStep = 1;
  std::function<void()> bGoUp, bGoDown, bPageUp, bPageDown;
  std::function<void(int)> bPos;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
};

class TScrollBar : public window::TControl {
 public:
  std::string ClassName() const override { return "TSCROLLBAR"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TScrollBar> New(const ScrollBarArgs& args = {});
  static std::shared_ptr<TScrollBar> ReDefine(int nId, window::TWindow* oWnd,
                                              const ScrollBarRedefineArgs& args = {});

  void Initiate(HWND hDlg) override;
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;

  void SetRange(int nMin, int nMax);
  int GetMin() const { return nMin; }
  int GetMax() const { return nMax; }
  void SetPos(int nPos);
  int GetPos() const;
  void GoUp();
  void GoDown();
  void PageUp();
  void PageDown();
  void ThumbPos(int nPos);

  int nMin = 0, nMax = 0, nPgStep = 1;
  bool lVertical = true;
  std::function<void()> bGoUp, bGoDown, bPageUp, bPageDown;
  std::function<void(int)> bPos, bTrack;

 private:
  // The Win32 side of the bar, made once the window exists.
  void Bind();
  std::unique_ptr<window::TWndScrollBar> bar_;
};

}  // namespace stock
