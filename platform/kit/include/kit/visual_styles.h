// The visual-style seam: whether the program and the desktop use visual styles. The painters
// choose their themed or plain look by it; tests force either branch.
#pragma once

#include "kit/seam.h"

namespace kit {

class VisualStyles {
 public:
  virtual ~VisualStyles() = default;
  virtual bool IsAppThemed() = 0;    // uxtheme's IsAppThemed; false when uxtheme.dll is missing
  virtual bool IsThemeActive() = 0;  // uxtheme's IsThemeActive; false when uxtheme.dll is missing
  static VisualStyles& Production();
};

// Both answers of the installed seam: visual styles are in use.
bool VisualStylesOn();

}  // namespace kit
