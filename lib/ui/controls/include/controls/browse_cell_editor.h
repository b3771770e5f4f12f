// The browse's in-cell editor, behind a small interface: the browse asks for one edit of a value
// over a cell and gets the confirmed value back, or nothing when the user cancelled. The
// production editor places a TGet with the picture over the cell (a drop-down list of the items
// for logical values and item lists), confirms on Enter and cancels on Escape or when it loses
// the focus.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/seam.h"
#include "xbase/value.h"

namespace controls {

struct CellEditRequest {
  HWND hBrowse = nullptr;
  RECT rcCell{};      // in the browse's client coordinates
  std::string cText;  // the value as text
  std::string cPicture;
  std::vector<std::string> aItems;  // not empty: a combo box of these items
  std::function<bool(const std::string&)> bValid;
  COLORREF nClrFore = 0, nClrBack = 16777215;
};

class CellEditor {
 public:
  virtual ~CellEditor() = default;
  // Runs one edit modally; the confirmed text, or nothing when it was cancelled.
  virtual std::optional<std::string> Edit(const CellEditRequest& request) = 0;
  static CellEditor& Production();
};

// An edited text as a value of the type letter ("D", "L", "N"/"F", else text); a number keeps
// the width and decimals of the old value.
xb::Value CellValueFromText(char type, const std::string& text, const xb::Value& old);

}  // namespace controls
