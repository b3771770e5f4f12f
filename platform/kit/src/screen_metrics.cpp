/*
 * Answers questions about screen sizes through whichever ScreenMetrics the Seam holds, with
 * Production supplying the one that asks Win32.
 */
#include "kit/screen_metrics.h"

#include <windows.h>

namespace kit {
namespace {

struct Win32Metrics final : ScreenMetrics {
  int SystemMetric(int index) override { return GetSystemMetrics(index); }
  DialogBaseUnits BaseUnits() override {
    const LONG units = GetDialogBaseUnits();
    // The low word is the horizontal unit, the high word the vertical.
    return {LOWORD(units), HIWORD(units)};
  }
};

}  // namespace

int ScreenMetrics::LogPixelsY() {
  // A null window gives the whole screen's context, which must be released after use.
  HDC screen = GetDC(nullptr);
  const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels;
}

ScreenMetrics& ScreenMetrics::Production() {
  static Win32Metrics metrics;
  return metrics;
}

int SystemMetric(int index) { return Seam<ScreenMetrics>::Get().SystemMetric(index); }
DialogBaseUnits CurrentDialogBaseUnits() { return Seam<ScreenMetrics>::Get().BaseUnits(); }
int ScreenLogPixelsY() { return Seam<ScreenMetrics>::Get().LogPixelsY(); }

}  // namespace kit
