/*
 * Provides chart trigonometry, angle conversion, and conversion between device pixels and
 * centimetres. SIN and COS first fold the angle into half a turn either way, then sum one shared
 * power series, whose terms shrink quickly over that small range.
 */
#include "tools/chart_trig.h"

#include <cmath>

namespace tools {
namespace {

constexpr double kChartPi = 3.14159265358979323846;

// The angle brought into -pi..pi.
double TrigIntoHalfTurn(double x) {
  // NaN and infinity become 0, so SIN gives 0 and COS gives 1 for them.
  if (!std::isfinite(x)) return 0;
  x = std::fmod(x, 2 * kChartPi);
  if (x > kChartPi) x -= 2 * kChartPi;
  if (x < -kChartPi) x += 2 * kChartPi;
  return x;
}

// sum of (-1)^k x^(2k + first) / (2k + first)!, until a term no longer counts.
double TrigAlternatingSeries(double x, int first) {
  double term = first == 0 ? 1 : x;
  double sum = term;
  for (int k = 1; k < 40 && std::fabs(term) > 1e-17; ++k) {
    const int n = 2 * k + first;
    // Each term comes from the one before: for sine, k = 1 gives n = 3 and so -x^3 / (2 * 3).
    term = -term * x * x / ((n - 1) * n);
    sum += term;
  }
  return sum;
}

}  // namespace

double PI() { return kChartPi; }
double RADTODEG(double nRadians) { return nRadians * 180 / kChartPi; }
double DEGTORAD(double nDegrees) { return nDegrees * kChartPi / 180; }
int SIGNO(double n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }
double SIN(double nRadians) { return TrigAlternatingSeries(TrigIntoHalfTurn(nRadians), 1); }
double COS(double nRadians) { return TrigAlternatingSeries(TrigIntoHalfTurn(nRadians), 0); }

double ANGLE360(double nDegrees) {
  if (!std::isfinite(nDegrees)) return 0;
  double a = std::fmod(nDegrees, 360.0);
  if (a < 0) a += 360;
  // Adding 360 to a tiny negative remainder can round to 360 itself, which must come back as 0.
  return a >= 360 ? 0 : a;
}

double NWPIX2CM(const printing::DeviceCapabilities& caps, double nPixels) {
  if (nPixels <= 0 || caps.nHorzRes() == 0) return 0;
  // The device size is in millimetres, hence the last division by 10.
  return nPixels * caps.nHorzSize() / caps.nHorzRes() / 10;
}

double NHPIX2CM(const printing::DeviceCapabilities& caps, double nPixels) {
  if (nPixels <= 0 || caps.nVertRes() == 0) return 0;
  return nPixels * caps.nVertSize() / caps.nVertRes() / 10;
}

int NWCM2PIX(const printing::DeviceCapabilities& caps, double nCm) {
  return static_cast<int>(std::lround(printing::CmToPixels(caps, {}, 0, nCm).nCol));
}

int NHCM2PIX(const printing::DeviceCapabilities& caps, double nCm) {
  return static_cast<int>(std::lround(printing::CmToPixels(caps, {}, nCm, 0).nRow));
}

}  // namespace tools
