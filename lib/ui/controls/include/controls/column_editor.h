// The column browses' in-place editor, behind a seam: a borderless popup dialog over the cell
// holding an edit field (a TGet2 for the editing browse), or a drop-down of two choices for a
// logical cell, optionally a lookup button at the cell's left; a hidden default button accepts,
// Escape cancels. Tests drive the production dialog, or put a scripted editor in its place.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/font.h"
#include "kit/seam.h"
#include "window/tcontrol.h"
#include "xbase/value.h"

namespace controls {

struct ColumnEditRequest {
  window::TWindow* oOwner = nullptr;  // the browse's owner
  std::array<int, 4> aRect{};         // the cell on the screen: top, left, bottom, right
  xb::Value xValue;                   // the current value
  std::string cPicture;
  std::function<bool(const xb::Value&)> bValid;
  COLORREF nClrFore = 0, nClrBack = 0xFFFFFF;
  std::shared_ptr<kit::TFont> oFont;
  std::string cMsg;
  std::vector<std::string> aChoices;  // not empty: a drop-down; the first choice means true
  bool lEditingBrowse = false;        // the editing browse's layout, with a TGet2
  window::ChangeBlock bChange;        // the editor's change closure (the column's lookup)
  // Not empty: a lookup button "Lupa" at the cell's left, running it with the editor.
  std::function<void(window::TControl& editor)> bLookup;
  std::function<void(window::TControl& editor)> bPostGet;  // the editor before it shows
};

class ColumnEditor {
 public:
  virtual ~ColumnEditor() = default;
  // Runs one edit modally: the accepted value, or nothing when it was cancelled.
  virtual std::optional<xb::Value> Edit(const ColumnEditRequest& request) = 0;
  static ColumnEditor& Production();
};

// MEMOEDIT: a modal dialog titled cTitle with the text in a memo field and the buttons
// "&Aceptar" and "&Cancelar"; the edited text when accepted, nothing when cancelled.
std::optional<std::string> MEMOEDIT(const std::string& cText, const std::string& cTitle,
                                    window::TWindow* oOwner = nullptr);

// The editor font for a browse font: the same face and width, at least 14 high, the same bold
// flag, weight 500 when not bold.
std::shared_ptr<kit::TFont> EditorFont(HFONT hFont);

}  // namespace controls
