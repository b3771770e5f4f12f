// The update dialog as its user sees it, read from the screen under the display: what each meter
// shows (and that the screen holds the meter's present state, not a picture left from an earlier
// count), and which company rows the list shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/message_boxes.h"

namespace controls {
class TMeter;
class TWBrowse;
}  // namespace controls
namespace services {
class UpdateDialog;
}

namespace services::testing {

struct MeterSeen {
  double position = 0, total = 0;
  int percentage = 0;    // the percentage the meter shows
  bool current = false;  // a repaint changes nothing on the screen: it shows its present state
  bool full = false;     // the bar reaches the meter's right edge
};
MeterSeen SeeMeter(controls::TMeter& meter);

struct ListSeen {
  int rows_fit = 0;      // data rows the list has room for
  int rows_shown = 0;    // data rows showing a company (its state picture in the first column)
  int rows_pending = 0;  // of them, the rows whose picture is "still to do" (BMPNOACT's ring)
  bool vertical_bar = false;
};
ListSeen SeeCompanyList(controls::TWBrowse& list);

// What a screen test found wrong, in order; the first three leave a picture of the dialog in the
// failures folder ("<name>-1.bmp" ...).
class ScreenFaults {
 public:
  explicit ScreenFaults(std::string name) : name_(std::move(name)) {}
  void Add(HWND dialog, const std::string& what);
  bool empty() const { return faults_.empty(); }
  // "n faults, the first: ..." for the failure message.
  std::string Summary() const;

 private:
  std::string name_;
  std::vector<std::string> faults_;
};

// Looks at the open dialog's two meters as the screen shows them: a fault for a position past
// its count, for a picture left from an earlier count, and (at_end) for a meter short of its end.
void LookAtMeters(UpdateDialog& dialog, bool at_end, ScreenFaults& faults);

// A box seam that runs `look` with each box's text as it comes up (the dialog still on the
// screen behind it), then answers it with its first button.
class LookingBoxes final : public kit::MessageBoxes {
 public:
  explicit LookingBoxes(std::function<void(const std::string& text)> look)
      : look_(std::move(look)) {}
  int Show(const kit::BoxRequest& request) override {
    look_(request.text);
    shown.push_back(request.text);
    return 1;
  }
  std::vector<std::string> shown;  // the texts, in order

 private:
  std::function<void(const std::string&)> look_;
};

}  // namespace services::testing
