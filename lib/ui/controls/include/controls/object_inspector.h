// The object inspector: a modal dialog listing a window's registered properties (name, type
// letter, value) or an array's elements; a double click on a line inspects that value in turn
// (OINSPECT2, then OINSPECT again), as deep as the values go. A password field's text is never
// shown. It opens on Ctrl + middle button only where a program installs it (InstallInspector).
#pragma once

#include <string>
#include <vector>

#include "window/twindow.h"
#include "xbase/value.h"

namespace controls {

// One line of the inspector and the value a double click on it opens.
struct InspectorLine {
  std::string cText;
  xb::Value xValue;
};

// The lines for a saved object (a window, a menu ...: window::SavedValue) or an array; none for
// other values.
std::vector<InspectorLine> InspectorLines(const xb::Value& xValue);
// The dialog's title: the class name of an object, "" otherwise.
std::string InspectorTitle(const xb::Value& xValue);
// A property name without its type prefix ("nTop" -> "Top").
std::string CCHR2DATA(const std::string& cName);

// The inspector dialog on a value (modal); OINSPECT2 is the same dialog one level down.
void OINSPECT(const xb::Value& xValue, window::TWindow* oOwner = nullptr);
void OINSPECT2(const xb::Value& xValue, window::TWindow* oOwner = nullptr);

// Installs the inspector behind the windows' Ctrl + middle button.
void InstallInspector();

}  // namespace controls
