// Running one of the chart's editing dialogs from its resource: the controls filled at the start,
// read and applied when OK is pressed; Cancel (button, Esc or the close box) applies nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace window {
class TWindow;
}

namespace tools {

struct ChartDialogButton {
  int nId;
  std::function<void(HWND)> bAction;
};

struct ChartDialogRun {
  const char* cResName = "";
  std::string cCaption;  // "" : the resource's own
  window::TWindow* oWnd = nullptr;
  std::function<void(HWND)> bFill;
  std::function<void(HWND)> bApply;
  std::vector<ChartDialogButton> aButtons;
  std::function<void()> bCancelled;  // run when the dialog ends without OK
};

// Runs the dialog modally (help topic of the charts); true when OK ended it.
bool RunChartDialog(const ChartDialogRun& run);

}  // namespace tools
