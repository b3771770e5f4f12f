// GDI wrappers that own their handle: kit::TBrush, kit::TPen, kit::TCursor and kit::TIcon. An
// owned handle is released when the last holder lets the object go, or earlier by End(); stock
// and shared system handles are never released.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "kit/gdi_handle.h"

namespace kit {

class TBrush {
 public:
  // A solid brush of the colour (0x00BBGGRR).
  static std::shared_ptr<TBrush> Solid(COLORREF nRGBColor);
  // A brush by style name: "NULL" (the stock hollow brush), a hatch ("HORIZONTAL", "VERTICAL",
  // "FDIAGONAL", "BDIAGONAL", "CROSS", "DIAGCROSS") in the colour, or "" for a solid brush.
  // nullptr for an unknown style.
  static std::shared_ptr<TBrush> New(const std::string& cStyle, COLORREF nRGBColor = 0);
  // A pattern brush from a bitmap; the bitmap stays the caller's.
  static std::shared_ptr<TBrush> Pattern(HBITMAP hBitmap);
  // The kit's default brush: the system button-face colour.
  static std::shared_ptr<TBrush> Default();

  HBRUSH hBrush() const { return handle_.get(); }
  const std::string& cStyle() const { return cStyle_; }
  COLORREF nRGBColor() const { return nRGBColor_; }
  void End() { handle_.End(); }

  TBrush(HBRUSH hBrush, bool owned, std::string cStyle, COLORREF nRGBColor);

 private:
  GdiHandle<HBRUSH> handle_;
  std::string cStyle_;
  COLORREF nRGBColor_;
};

class TPen {
 public:
  // A pen of the style (PS_SOLID, PS_DOT ...), width in pixels and colour; nullptr on failure.
  static std::shared_ptr<TPen> New(int nStyle = PS_SOLID, int nWidth = 1, COLORREF nColor = 0);

  HPEN hPen() const { return handle_.get(); }
  int nStyle() const { return nStyle_; }
  int nWidth() const { return nWidth_; }
  COLORREF nColor() const { return nColor_; }
  void End() { handle_.End(); }

  TPen(HPEN hPen, int nStyle, int nWidth, COLORREF nColor);

 private:
  GdiHandle<HPEN> handle_;
  int nStyle_;
  int nWidth_;
  COLORREF nColor_;
};

class TCursor {
 public:
  // A cursor by stock name ("ARROW", "IBEAM", "HAND", "WAIT", "CROSS", "SIZENWSE", "SIZENS",
  // "SIZENESW", "SIZEWE", "SIZEALL", "NO", "APPSTARTING", upper or lower case), else a cursor
  // resource of the program by that name; nullptr when neither exists.
  static std::shared_ptr<TCursor> New(const std::string& cName);

  HCURSOR hCursor() const { return hCursor_; }
  const std::string& cName() const { return cName_; }
  // Makes it the cursor now.
  void Set() const { SetCursor(hCursor_); }

  TCursor(HCURSOR hCursor, std::string cName) : hCursor_(hCursor), cName_(std::move(cName)) {}

 private:
  HCURSOR hCursor_;  // system and resource cursors are shared: never destroyed
  std::string cName_;
};

class TIcon {
 public:
  // An icon from the .ico file when it exists, else the program's icon resource of that name;
  // nullptr when neither gives one.
  static std::shared_ptr<TIcon> New(const std::string& cResName, const std::string& cIcoFile = "");
  // A system icon (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK ...).
  static std::shared_ptr<TIcon> System(LPCSTR id);

  HICON hIcon() const { return handle_.get(); }
  void End() { handle_.End(); }

  TIcon(HICON hIcon, bool owned);

 private:
  GdiHandle<HICON> handle_;
};

}  // namespace kit
