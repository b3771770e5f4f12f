// The "Entorno" dialog that throws the user's saved layout away, and the in-place line editor
// that opens over the current row of a list with one field per value.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xbase/value.h"

namespace kit {
class TFont;
}
namespace window {
class TDialog;
class TWindow;
}  // namespace window
namespace controls {
class TWBrowse;
}

namespace users_ui {

// ENTORNO: only when no option's window is open (LFREEMENU, by name). Its yes erases the current
// user's window and list layouts and reloads the user's colours and fonts; true when it did.
bool ENTORNO();

// The controls a line editor's build closure makes, one per value, in order.
using LineControls = std::vector<std::shared_ptr<window::TWindow>>;
using LineBuild =
    std::function<void(window::TDialog&, LineControls&, const std::shared_ptr<kit::TFont>&)>;

struct LineEditArgs {
  std::vector<xb::Value> aValues;  // one field per value, over the first columns
  LineBuild bBuild;                // makes the fields; bBuildOther when it is empty
  LineBuild bBuildOther;
  std::string cCaption;                          // "" : a frame without caption
  std::function<bool()> bWhen;                   // unset: always
  std::function<bool(window::TWindow&)> bValid;  // the dialog's valid clause; unset: always
  std::vector<std::string> aHeaders;             // one navy label over each field
  std::optional<int> nTop;                       // unset: the row's top
  bool lAbove = false;                           // the editor stands above the row
};

// LEDITLINE: edits the list's current row in a modal dialog over it; true when its "&A" button
// found every field valid.
bool LEDITLINE(controls::TWBrowse& list, const LineEditArgs& args);

// Where SETRSIZES puts the editor and its parts (pixels; the dialog in screen coordinates, the
// parts in the dialog's client area).
struct LineEditorPlace {
  RECT dialog{};
  std::vector<RECT> labels, fields;
  RECT button{};
};
struct LineEditorSizes {
  int nTop = 0, nLeft = 0, nWidth = 0, nRowHeight = 0;
  std::vector<int> aColumns;  // the widths of the columns the fields stand over
  bool lLabels = false;
  int nLabelHeight = 0;
  bool lCaption = false;
  int nCaptionHeight = 0;  // NSYSSIZE(4)
  bool lAbove = false;
};
LineEditorPlace LineEditorLayout(const LineEditorSizes& sizes);
// SETRSIZES: moves the dialog, its labels, fields and button to their places.
void SETRSIZES(window::TDialog& dialog, const LineEditorSizes& sizes, const LineControls& fields,
               const LineControls& labels, window::TWindow* button);

// LCHKVALID: the valid closure of each control in order; at the first refusal false (the dialog
// stays); when all pass, the dialog ends and the answer is true.
bool LCHKVALID(const LineControls& controls, window::TDialog& dialog);

}  // namespace users_ui
