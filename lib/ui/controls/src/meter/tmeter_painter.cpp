// The meter's painter.
#include <algorithm>
#include <cmath>

#include "controls/tmeter_painter.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"

namespace controls {
namespace {

// Centres the text in the full rectangle but draws only the part inside clip. Two calls with the
// bar and the rest therefore give one line of text that changes colour exactly at the bar's edge.
void DrawClipped(HDC hDC, const RECT& all, const RECT& clip, const std::string& text,
                 COLORREF colour) {
  if (clip.right <= clip.left) return;
  // Restores the clip region and text colour on return, so the second call does not inherit the
  // first one's clip.
  const kit::SavedDC saved(hDC);
  IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
  SetTextColor(hDC, colour);
  RECT r = all;
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Fill(HDC hDC, const RECT& r, COLORREF colour) {
  if (r.right <= r.left) return;
  kit::FillSolid(hDC, r, colour);
}

}  // namespace

int MeterPercentage(double nValue, double nTotal) {
  // A zero total counts as 1 to avoid dividing by zero. The tiny addition keeps floor from losing
  // a percent to rounding: 0.29 of 1 computes as 28.999999999999996 and must show 29.
  const double total = nTotal == 0 ? 1 : nTotal;
  // A position past the total (a total lowered under it) shows a full bar, never more.
  return std::clamp(static_cast<int>(std::floor(nValue * 100 / total + 1e-9)), 0, 100);
}

std::string MeterText(const std::string& cText, int nPercentage, bool lPercentage) {
  if (!lPercentage) return cText;
  const std::string percent = std::to_string(nPercentage) + "%";
  // "Copy" at 40 gives "Copy  40%".
  return cText.empty() ? percent : cText + "  " + percent;
}

int MeterBarWidth(const kit::TRect& rect, int nPercentage) {
  // Multiplies before dividing, in whole pixels: a width of 250 at 33 % gives 8250 / 100 = 82.
  return rect.nWidth() * std::clamp(nPercentage, 0, 100) / 100;
}

// Reduces the meter to what is visible, so values that differ by less than a shown percent compare
// as equal and TMeter::Repaint can skip them.
MeterPicture MeterPictureOf(const kit::TRect& rect, const MeterPaint& meter) {
  const int percentage = MeterPercentage(meter.nValue, meter.nTotal);
  return {.rect = rect,
          .nPercentage = percentage,
          .cShown = MeterText(meter.cText, percentage, meter.lPercentage),
          .nClrPane = meter.nClrPane,
          .nClrText = meter.nClrText,
          .nClrBar = meter.nClrBar,
          .nClrBText = meter.nClrBText,
          .hFont = meter.hFont};
}

void PaintMeter(HDC hDC, const MeterPicture& picture) {
  const RECT all = picture.rect.ToRECT();
  RECT bar = all;
  bar.right = all.left + MeterBarWidth(picture.rect, picture.nPercentage);
  RECT rest = all;
  // The rest starts where the bar ends, so the two fills cover the rectangle without gap or
  // overlap.
  rest.left = bar.right;
  Fill(hDC, bar, picture.nClrBar);
  Fill(hDC, rest, picture.nClrPane);

  if (picture.cShown.empty()) return;
  const kit::SelectedObject font(hDC, picture.hFont);
  const int mode = SetBkMode(hDC, TRANSPARENT);
  const COLORREF colour = GetTextColor(hDC);
  DrawClipped(hDC, all, bar, picture.cShown, picture.nClrBText);
  DrawClipped(hDC, all, rest, picture.cShown, picture.nClrText);
  SetTextColor(hDC, colour);
  SetBkMode(hDC, mode);
}

void PaintMeter(HDC hDC, const kit::TRect& rect, const MeterPaint& meter) {
  PaintMeter(hDC, MeterPictureOf(rect, meter));
}

}  // namespace controls
