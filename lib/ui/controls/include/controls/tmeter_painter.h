// The meter's painter: a bar over a pane with a centred text, drawn on any device context, so
// that it can be tested without a window.
#pragma once

#include <windows.h>

#include <string>

#include "kit/rect.h"

namespace controls {

struct MeterPaint {
  double nValue = 0;
  double nTotal = 0;
  std::string cText;
  bool lPercentage = true;
  COLORREF nClrPane = 0xFFFFFF;
  COLORREF nClrText = 0;
  COLORREF nClrBar = 16711680;    // blue
  COLORREF nClrBText = 16777215;  // white
  HFONT hFont = nullptr;          // nullptr: the DC's font
};

// The percentage shown: value x 100 / total, the total taken as 1 when it is 0; whole percent,
// within 0..100.
int MeterPercentage(double nValue, double nTotal);
// The text shown: the text, two blanks and "nn%" with the percentage; only "nn%" without text,
// only the text without the percentage.
std::string MeterText(const std::string& cText, int nPercentage, bool lPercentage);
// Width in pixels of the bar for the percentage (0..100 of the rectangle's width).
int MeterBarWidth(const kit::TRect& rect, int nPercentage);

// What a painting of the meter into a rectangle shows: two paintings of equal pictures draw the
// same pixels (the bar moves by whole percents, so a count of many steps changes the picture a
// hundred times at most).
struct MeterPicture {
  kit::TRect rect;
  int nPercentage = 0;
  std::string cShown;  // the text as shown, percentage included
  COLORREF nClrPane = 0, nClrText = 0, nClrBar = 0, nClrBText = 0;
  HFONT hFont = nullptr;
  friend bool operator==(const MeterPicture&, const MeterPicture&) = default;
};
MeterPicture MeterPictureOf(const kit::TRect& rect, const MeterPaint& meter);

// Paints the meter into the rectangle: the pane, the bar from the left edge, and the text centred
// on the whole rectangle, in the bar-text colour where it lies over the bar and in the text colour
// elsewhere.
void PaintMeter(HDC hDC, const MeterPicture& picture);
void PaintMeter(HDC hDC, const kit::TRect& rect, const MeterPaint& meter);

}  // namespace controls
