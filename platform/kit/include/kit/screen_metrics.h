// The screen-metrics seam: system metrics and the dialog base units the in-memory dialog
// templates convert with. Tests fix them to known values.
#pragma once

#include "kit/seam.h"

namespace kit {

struct DialogBaseUnits {
  int width =
      0;  // average character width of the system font, pixels (GetDialogBaseUnits low word)
  int height = 0;  // character height of the system font, pixels (high word)
};

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  virtual int SystemMetric(int index) = 0;  // GetSystemMetrics
  virtual DialogBaseUnits BaseUnits() = 0;  // GetDialogBaseUnits
  // The screen's vertical pixels per logical inch (GetDeviceCaps LOGPIXELSY of the screen).
  virtual int LogPixelsY();
  static ScreenMetrics& Production();
};

// Shorthands over the installed metrics.
int SystemMetric(int index);
DialogBaseUnits CurrentDialogBaseUnits();
int ScreenLogPixelsY();

}  // namespace kit
