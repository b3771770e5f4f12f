/*
 * Judges the update dialog by its pixels instead of its internal state alone. SeeMeter and
 * SeeCompanyList capture a control's client area and turn it into plain figures; LookAtMeters
 * checks the meter figures and collects what is wrong in ScreenFaults. The windows must exist,
 * since their handles are used directly.
 */
#include "services/testing/update_dialog_seen.h"

#include "controls/tmeter.h"
#include "controls/tmeter_painter.h"
#include "controls/twbrowse.h"
#include "kit/testing/capture.h"
#include "services/update_dialog.h"

namespace services::testing {
namespace {

constexpr COLORREF kPendingRing = RGB(126, 139, 122);  // BMPNOACT's grey ring

}  // namespace

MeterSeen SeeMeter(controls::TMeter& meter) {
  MeterSeen seen;
  seen.position = meter.nValue();
  seen.total = meter.nTotal;
  seen.percentage = controls::MeterPercentage(seen.position, seen.total);
  UpdateWindow(meter.hWnd);  // what is pending is painted by the next message loop anyway
  const kit::testing::Pixels before = kit::testing::CaptureClient(meter.hWnd);
  RedrawWindow(meter.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const kit::testing::Pixels after = kit::testing::CaptureClient(meter.hWnd);
  // Comparing the captures around a forced repaint reveals a stale picture. An empty capture
  // counts as not current, so a failed capture cannot pass for a good one.
  seen.current = !before.empty() && before.colours == after.colours;
  seen.full = !after.empty() && after.At(after.width - 1, 1) == meter.nClrBar;
  return seen;
}

ListSeen SeeCompanyList(controls::TWBrowse& list) {
  ListSeen seen;
  seen.rows_fit = list.nRowCount();
  seen.vertical_bar = (GetWindowLongA(list.hWnd, GWL_STYLE) & WS_VSCROLL) != 0;
  UpdateWindow(list.hWnd);
  const kit::testing::Pixels p = kit::testing::CaptureClient(list.hWnd);
  const int h = list.nHRow();
  // The scan below reads up to x = 13, so a narrower picture is given up; the rows that fit and
  // the scroll bar are still reported.
  if (p.empty() || p.width < 16) return seen;
  // A row shows a company when its first column holds a picture: pixels that differ from the
  // row's margin (x = 1), inside the row's grid lines.
  for (int row = 1; row <= seen.rows_fit && (row + 1) * h <= p.height; ++row) {
    // With a row height of 20, row 1 is scanned from y = 22 to 38, which leaves out the lines at
    // its edges. Comparing with the margin on the same y means a plain row of another colour, such
    // as a highlighted one, is not taken for a picture.
    bool picture = false, pending = false;
    for (int y = row * h + 2; y < (row + 1) * h - 1; ++y) {
      for (int x = 2; x < 14; ++x) {
        picture = picture || p.At(x, y) != p.At(1, y);
        pending = pending || p.At(x, y) == kPendingRing;
      }
    }
    seen.rows_shown += picture ? 1 : 0;
    seen.rows_pending += pending ? 1 : 0;
  }
  return seen;
}

void ScreenFaults::Add(HWND dialog, const std::string& what) {
  // The picture is saved before the fault is stored, so size() + 1 is this fault's own number: the
  // first fault gives "-1".
  if (faults_.size() < 3) {
    kit::testing::SaveFailureShot(dialog, name_ + "-" + std::to_string(faults_.size() + 1));
  }
  faults_.push_back(what);
}

std::string ScreenFaults::Summary() const {
  if (faults_.empty()) return "no faults";
  return std::to_string(faults_.size()) + " faults, the first: " + faults_.front();
}

// One meter can add several faults. A meter at 3 of 4 passes while work goes on, but is a fault
// when at_end is set.
void LookAtMeters(UpdateDialog& dialog, bool at_end, ScreenFaults& faults) {
  const HWND hWnd = dialog.dialog()->hWnd;
  for (controls::TMeter* meter : {dialog.companies_meter(), dialog.tables_meter()}) {
    const MeterSeen m = SeeMeter(*meter);
    const std::string name =
        meter->cText + " " + std::to_string(m.position) + "/" + std::to_string(m.total);
    if (m.position > m.total) faults.Add(hWnd, "past its count: " + name);
    if (!m.current) faults.Add(hWnd, "a picture left from an earlier count: " + name);
    if (at_end && !(m.position == m.total && m.full))
      faults.Add(hWnd, "not at its end at the box: " + name);
  }
}

}  // namespace services::testing
