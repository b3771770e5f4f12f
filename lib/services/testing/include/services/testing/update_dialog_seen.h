// The update dialog as its user sees it, read from the screen under the display: what each meter
// shows (and that the screen holds the meter's present state, not a picture left from an earlier
// count), and which company rows the list shows.
#pragma once

#include <windows.h>

namespace controls {
class TMeter;
class TWBrowse;
}  // namespace controls

namespace services::testing {

struct MeterSeen {
  double position = 0, total = 0;
  int percentage = 0;    // the percentage the meter shows
  bool current = false;  // a repaint changes nothing on the screen: it shows its present state
  bool full = false;     // the bar reaches the meter's right edge
};
MeterSeen SeeMeter(controls::TMeter& meter);

struct ListSeen {
  int rows_fit = 0;       // data rows the list has room for
  int rows_shown = 0;     // data rows showing a company (its state picture in the first column)
  int rows_pending = 0;   // of them, the rows whose picture is "still to do" (BMPNOACT's ring)
  bool vertical_bar = false;
};
ListSeen SeeCompanyList(controls::TWBrowse& list);

}  // namespace services::testing
