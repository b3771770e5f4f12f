// The printer object's arithmetic that needs no device: centimetres, inches and millimetres to
// device pixels and back over a device's capabilities, where Say puts an aligned text, and the
// drawn size of an image. Rows before columns, as everywhere in the printer object.
#pragma once

#include <optional>

namespace printing {

// What the conversions read of a device: resolution in pixels, size in millimetres, pixels per
// logical inch. A device that answers 0 (no device) makes every conversion answer 0.
class DeviceCapabilities {
 public:
  virtual ~DeviceCapabilities() = default;
  virtual int nVertRes() const = 0;
  virtual int nHorzRes() const = 0;
  virtual int nVertSize() const = 0;
  virtual int nHorzSize() const = 0;
  virtual int nLogPixelX() const = 0;
  virtual int nLogPixelY() const = 0;
};

// The device's non-printable left (x) and top (y) margin in device units.
struct PrintOffset {
  int nX = 0;
  int nY = 0;
};

struct RowCol {
  double nRow = 0;
  double nCol = 0;
  bool operator==(const RowCol&) const = default;
};

struct PageRect {
  double nTop = 0;
  double nLeft = 0;
  double nBottom = 0;
  double nRight = 0;
  bool operator==(const PageRect&) const = default;
};

struct PageSize {
  double nWidth = 0;
  double nHeight = 0;
  bool operator==(const PageSize&) const = default;
};

// Centimetres from the page's corner to device pixels of the printable area, never below 0.
RowCol CmToPixels(const DeviceCapabilities& caps, PrintOffset offset, double nRow, double nCol);
// The same for both corners of {top, left, bottom, right}.
PageRect CmRectToPixels(const DeviceCapabilities& caps, PrintOffset offset, const PageRect& cm);
// Inches from the page's corner to device pixels of the printable area, never below 0.
RowCol InchToPixels(const DeviceCapabilities& caps, PrintOffset offset, double nRow, double nCol);
// A size in inches as device pixels (no offsets); a side given as 0 stays 0.
PageSize InchSizeToPixels(const DeviceCapabilities& caps, double nHeight, double nWidth);
// Device pixels to millimetres and to inches (rows over the vertical pixels per inch, columns
// over the horizontal ones).
RowCol PixelsToMm(const DeviceCapabilities& caps, double nRow, double nCol);
RowCol PixelsToInch(const DeviceCapabilities& caps, double nRow, double nCol);
// The physical page of nWidth x nHeight device units in millimetres.
PageSize PhysicalSizeMm(const DeviceCapabilities& caps, int nWidth, int nHeight);

// Where Say anchors a text nTextWidth wide at column nCol.
enum class SayAnchor { kLeft, kRight, kCentre };
struct SayPlacement {
  int nCol = 0;
  SayAnchor anchor = SayAnchor::kLeft;
  bool operator==(const SayPlacement&) const = default;
};
// Without a width: left-anchored at the column moved left by the text's width (nPad 1) or half
// of it (nPad 2), never below 0. With a width: right-anchored at its right end (1), centred in
// it (2), else left-anchored at the column.
SayPlacement PlaceSay(int nCol, int nTextWidth, std::optional<int> nWidth, int nPad);

struct DrawSize {
  int nWidth = 0;
  int nHeight = 0;
  bool operator==(const DrawSize&) const = default;
};
// The size an image of nImageWidth x nImageHeight is drawn at: a side given as 0 follows the
// other one's scale (whole pixels); both 0, the image's own size.
DrawSize ImageDrawSize(int nWidth, int nHeight, int nImageWidth, int nImageHeight);

}  // namespace printing
