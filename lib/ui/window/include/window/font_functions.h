// Fonts derived from a font, the font dialog and the byte-wise text comparison of the word
// lists.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace window {

// A new font like hFont but bold (weight 700), underlined when lUnderline; the caller deletes
// it; nullptr when it cannot be created.
HFONT CREATEFONTBOLD(HFONT hFont, bool lUnderline = false);
// A new font like hFont (its own weight) but underlined; the caller deletes it.
HFONT CREATEFONTUNDERLINE(HFONT hFont);
// Byte-wise comparison as zero-terminated texts: -1, 0 or 1.
int FSTR(const std::string& cText1, const std::string& cText2);

}  // namespace window

namespace window {

// A logical font as the font dialog's callers keep it: the LOGFONT fields in their order.
struct LogFontArray {
  int nHeight = 0, nWidth = 0, nEscapement = 0, nOrientation = 0, nWeight = 0;
  bool lItalic = false, lUnderline = false, lStrikeOut = false;
  int nCharSet = 0, nOutPrecision = 0, nClipPrecision = 0, nQuality = 0, nPitchAndFamily = 0;
  std::string cFaceName;
  friend bool operator==(const LogFontArray&, const LogFontArray&) = default;
};

struct ChooseFontResult {
  LogFontArray font;  // as chosen; when cancelled, as passed in (or zeros and "")
  bool lOk = false;   // the user confirmed
};

struct ChooseFontOptions {
  HDC hDC = nullptr;            // a printer DC: its fonts are offered too
  std::optional<DWORD> nFlags;  // replaces the whole flag set
  bool lEffects = false;        // colour, underline and strike-out choices
};

// The font dialog over the font (weight 0 taken as 400) and colour; owner the active window.
// When confirmed and nColor is given, it receives the chosen colour.
ChooseFontResult CHOOSEFONTH(const std::optional<LogFontArray>& aLogFont, COLORREF* nColor,
                             const ChooseFontOptions& options = {});
inline ChooseFontResult CHOOSEFONT(const std::optional<LogFontArray>& aLogFont, COLORREF* nColor) {
  return CHOOSEFONTH(aLogFont, nColor);
}

}  // namespace window
