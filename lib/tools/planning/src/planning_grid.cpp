/*
 * Keeps a year's marks as twelve strings with one key character per day, and turns mouse points
 * into days and days into painted cells. A click goes through DayAt to a day and then to
 * SetPlanningDay or SetPlanningRange; Paint walks the same cells through CellRect. DayExists
 * guards reading and writing, so cells such as 31 April are never marked. A range needs two
 * clicks, and its start is kept in the grid between them, where Paint uses it for the blinking
 * cell.
 */
#include "tools/planning_grid.h"

#include <algorithm>
#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "xbase/date_functions.h"

namespace tools {
namespace {

constexpr int kGridMonths = 12;
constexpr int kGridDays = 31;
constexpr COLORREF kGridBackground = RGB(255, 255, 255);
constexpr COLORREF kGridLines = RGB(128, 128, 128);
constexpr COLORREF kBlinkColour = RGB(0, 0, 0);

bool DayExists(int year, const PlanningDay& day) {
  // The month is tested first, so DaysInMonth is asked only about months 1 to 12.
  return day.month >= 1 && day.month <= kGridMonths && day.day >= 1 &&
         day.day <= xb::DaysInMonth(year, day.month);
}

}  // namespace

char PlanningWeekdayLetter(int year, const PlanningDay& day) {
  if (!DayExists(year, day)) return ' ';
  const int weekday = xb::Dow(xb::MakeDate(year, day.month, day.day));  // 1 Sunday ... 7 Saturday
  // Shifts the week to start on Monday: Monday 2 gives (2 + 5) % 7 = 0, 'L'; Sunday 1 gives 6,
  // 'D'.
  return "LMXJVSD"[(weekday + 5) % 7];
}

bool SetPlanningDay(PlanningMonths& months, int year, const PlanningDay& day, char key) {
  if (key < 'A' || !DayExists(year, day)) return false;
  std::string& keys = months[day.month - 1];
  // A shorter month string is filled with spaces first, so the write below stays inside it.
  if (keys.size() < kGridDays) keys.resize(kGridDays, ' ');
  keys[day.day - 1] = key;
  return true;
}

int SetPlanningRange(PlanningMonths& months, int year, const PlanningDay& from,
                     const PlanningDay& to, char key) {
  int set = 0;
  // The two days are corners of a block and may come in either order. From 10 March to 5 May marks
  // days 5 to 10 in March, April and May, 18 cells, not the dates in between. Days that don't
  // exist are skipped and not counted.
  for (int month = std::min(from.month, to.month); month <= std::max(from.month, to.month);
       ++month) {
    for (int day = std::min(from.day, to.day); day <= std::max(from.day, to.day); ++day) {
      if (SetPlanningDay(months, year, {month, day}, key)) ++set;
    }
  }
  return set;
}

COLORREF PlanningTextColour(COLORREF background) {
  // Weighs green most and blue least, from 0 to 2550. Yellow gives 765 + 1530 = 2295 and black
  // text; mid grey (128 each) gives exactly 1280 and so white.
  const int light = GetRValue(background) * 3 + GetGValue(background) * 6 + GetBValue(background);
  return light > 1280 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

HBITMAP CREACOMPBMP(HDC hDC, int nWidth, int nHeight) {
  // The caller owns the bitmap and has to see to its deletion.
  return CreateCompatibleBitmap(hDC, nWidth, nHeight);
}

bool COPIABITS(HDC hDCDest, int nX, int nY, int nWidth, int nHeight, HDC hDCSrc, int nXSrc,
               int nYSrc, DWORD nRop) {
  return BitBlt(hDCDest, nX, nY, nWidth, nHeight, hDCSrc, nXSrc, nYSrc, nRop) != FALSE;
}

std::optional<PlanningDay> PlanningYearGrid::DayAt(POINT point) const {
  // PtInRect leaves out the right and bottom edges, so the results stay within 12 and 31. No point
  // lies in an empty rectangle, which also rules out dividing by zero.
  if (!PtInRect(&area_, point)) return std::nullopt;
  const int width = area_.right - area_.left;
  const int height = area_.bottom - area_.top;
  const PlanningDay day{(point.y - area_.top) * kGridMonths / height + 1,
                        (point.x - area_.left) * kGridDays / width + 1};
  if (!DayExists(year_, day)) return std::nullopt;
  return day;
}

RECT PlanningYearGrid::CellRect(const PlanningDay& day) const {
  const int width = area_.right - area_.left;
  const int height = area_.bottom - area_.top;
  // Multiplying before dividing spreads the leftover pixels, and each cell ends where the next
  // begins. With a width of 400, day 1 spans 0 to 12, day 2 spans 12 to 25, and day 31 ends at
  // 400.
  return RECT{area_.left + (day.day - 1) * width / kGridDays,
              area_.top + (day.month - 1) * height / kGridMonths,
              area_.left + day.day * width / kGridDays,
              area_.top + day.month * height / kGridMonths};
}

bool PlanningYearGrid::Click(POINT point, bool shift, char key) {
  const std::optional<PlanningDay> day = DayAt(point);
  // A click off the real days, or without a concept, leaves a begun range waiting.
  if (!day || key < 'A') return false;
  if (range_start_) {
    // The start is cleared as it is taken, so the next click begins afresh. Shift is not needed
    // for this second click.
    const PlanningDay from = *std::exchange(range_start_, std::nullopt);
    blink_hidden_ = false;
    return SetPlanningRange(months_, year_, from, *day, key) > 0;
  }
  if (shift) {
    range_start_ = day;
    blink_hidden_ = false;
    return true;
  }
  return SetPlanningDay(months_, year_, *day, key);
}

void PlanningYearGrid::Paint(HDC hDC, const std::map<char, COLORREF>& colours) const {
  const int width = area_.right - area_.left;
  const int height = area_.bottom - area_.top;
  if (width <= 0 || height <= 0) return;
  const kit::MemoryDC buffer(hDC, CREACOMPBMP(hDC, width, height), kit::MemoryDC::Bitmap::Owned);
  const HDC memory = buffer.hdc();
  // Moves the origin so that the area's own coordinates fall on the bitmap, whose corner is at 0,
  // 0.
  SetViewportOrgEx(memory, -area_.left, -area_.top, nullptr);

  kit::FillSolid(memory, area_, kGridBackground);
  SetBkMode(memory, TRANSPARENT);
  {
    const kit::SelectedObject font(memory, GetStockObject(DEFAULT_GUI_FONT));
    const kit::OwnedBrush lines(CreateSolidBrush(kGridLines));
    for (int month = 1; month <= kGridMonths; ++month) {
      for (int day = 1; day <= kGridDays; ++day) {
        const PlanningDay cell{month, day};
        RECT rect = CellRect(cell);
        FrameRect(memory, &rect, lines);
        // Days that don't exist keep their frame but get no fill or letter.
        if (!DayExists(year_, cell)) continue;
        InflateRect(&rect, -1, -1);
        const std::string& keys = months_[month - 1];
        const char key = static_cast<size_t>(day) <= keys.size() ? keys[day - 1] : ' ';
        const auto colour = colours.find(key);
        COLORREF fill = colour == colours.end() ? kGridBackground : colour->second;
        if (range_start_ && *range_start_ == cell && blink_hidden_) fill = kBlinkColour;
        kit::FillSolid(memory, rect, fill);
        const char letter[2] = {PlanningWeekdayLetter(year_, cell), 0};
        SetTextColor(memory, PlanningTextColour(fill));
        DrawTextA(memory, letter, 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
    }
  }
  // BitBlt reads its source in logical coordinates, so the origin must be back at 0, 0 before
  // copying.
  SetViewportOrgEx(memory, 0, 0, nullptr);
  COPIABITS(hDC, area_.left, area_.top, width, height, memory, 0, 0, SRCCOPY);
}

}  // namespace tools
