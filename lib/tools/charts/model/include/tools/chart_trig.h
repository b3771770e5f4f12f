// The chart's own angle arithmetic: sine and cosine by their series, degrees and radians, signs,
// and the centimetre and pixel conversions of a device.
#pragma once

#include "printing/page_geometry.h"

namespace tools {

double PI();
double RADTODEG(double nRadians);
double DEGTORAD(double nDegrees);
// -1, 0 or 1.
int SIGNO(double n);
// Sine and cosine of an angle in radians by their power series (the angle first brought into
// -pi..pi), exact to 1e-12.
double SIN(double nRadians);
double COS(double nRadians);
// The angle in degrees brought into 0 (included) .. 360 (excluded).
double ANGLE360(double nDegrees);

// Pixels of a device to centimetres and back, horizontally (W) and vertically (H), over the
// device's resolution and size (HORZRES/HORZSIZE, VERTRES/VERTSIZE), as the printer object's
// conversions. A device that answers 0 gives 0; negative lengths give 0.
double NWPIX2CM(const printing::DeviceCapabilities& caps, double nPixels);
double NHPIX2CM(const printing::DeviceCapabilities& caps, double nPixels);
int NWCM2PIX(const printing::DeviceCapabilities& caps, double nCm);
int NHCM2PIX(const printing::DeviceCapabilities& caps, double nCm);

}  // namespace tools
