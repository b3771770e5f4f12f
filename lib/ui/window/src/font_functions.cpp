/*
 * Builds variants of an existing font and lets the user pick one. CREATEFONTBOLD and
 * CREATEFONTUNDERLINE go through LogFontFromMetrics, which selects the font into a window DC and
 * rebuilds a description from what GDI reports; CHOOSEFONTH translates the caller's record to a
 * LOGFONTA, asks through the kit and translates the answer back. FSTR stands apart and compares
 * two texts.
 */
#include "window/font_functions.h"

#include "kit/common_dialogs.h"
#include "kit/dc_scopes.h"

#include <algorithm>
#include <cstring>

namespace window {
namespace {

// The font's metrics and face as a DC of the active window reads them.
LOGFONTA LogFontFromMetrics(HFONT hFont) {
  TEXTMETRICA tm{};
  char face[81]{};
  {
    // Destruction runs in reverse order, so the font's scope ends before that of the DC it is
    // selected into.
    const kit::WindowDC dc(GetActiveWindow());
    const kit::SelectedObject font(dc.hdc(), hFont);
    GetTextMetricsA(dc.hdc(), &tm);
    GetTextFaceA(dc.hdc(), sizeof face - 1, face);
  }

  LOGFONTA lf{};
  // A positive lfHeight asks GDI for a cell height, which is what tmHeight holds. The underline is
  // not carried over: an underlined font made bold with lUnderline false comes out plain.
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfWeight = tm.tmWeight;
  lf.lfItalic = tm.tmItalic;
  lf.lfStrikeOut = tm.tmStruckOut;
  lf.lfCharSet = tm.tmCharSet;
  // At most 31 bytes are copied, so the zeroed structure keeps its terminator.
  const size_t length = std::min(std::strlen(face), size_t{LF_FACESIZE - 1});
  std::memcpy(lf.lfFaceName, face, length);
  return lf;
}

}  // namespace

// The source font is left as it is; the caller owns the new handle and has to delete it.
HFONT CREATEFONTBOLD(HFONT hFont, bool lUnderline) {
  LOGFONTA lf = LogFontFromMetrics(hFont);
  lf.lfWeight = FW_BOLD;
  lf.lfUnderline = lUnderline ? TRUE : FALSE;
  return CreateFontIndirectA(&lf);
}

HFONT CREATEFONTUNDERLINE(HFONT hFont) {
  LOGFONTA lf = LogFontFromMetrics(hFont);
  lf.lfUnderline = TRUE;
  return CreateFontIndirectA(&lf);
}

// The sign is reduced to -1, 0 or 1: "abc" against "abd" gives -1. The comparison stops at the
// first zero byte.
int FSTR(const std::string& cText1, const std::string& cText2) {
  const int result = std::strcmp(cText1.c_str(), cText2.c_str());
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

}  // namespace window

namespace window {
namespace {

LOGFONTA ToLogFont(const LogFontArray& a) {
  LOGFONTA lf{};
  lf.lfHeight = a.nHeight;
  lf.lfWidth = a.nWidth;
  lf.lfEscapement = a.nEscapement;
  lf.lfOrientation = a.nOrientation;
  // A weight of 0 means unset and becomes FW_NORMAL (400).
  lf.lfWeight = a.nWeight ? a.nWeight : FW_NORMAL;
  lf.lfItalic = a.lItalic;
  lf.lfUnderline = a.lUnderline;
  lf.lfStrikeOut = a.lStrikeOut;
  lf.lfCharSet = static_cast<BYTE>(a.nCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(a.nOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(a.nClipPrecision);
  lf.lfQuality = static_cast<BYTE>(a.nQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(a.nPitchAndFamily);
  const size_t length = std::min(a.cFaceName.size(), size_t{LF_FACESIZE - 1});
  std::memcpy(lf.lfFaceName, a.cFaceName.data(), length);
  return lf;
}

LogFontArray FromLogFont(const LOGFONTA& lf) {
  return {lf.lfHeight,         lf.lfWidth,        lf.lfEscapement,     lf.lfOrientation,
          lf.lfWeight,         lf.lfItalic != 0,  lf.lfUnderline != 0, lf.lfStrikeOut != 0,
          lf.lfCharSet,        lf.lfOutPrecision, lf.lfClipPrecision,  lf.lfQuality,
          lf.lfPitchAndFamily, lf.lfFaceName};
}

}  // namespace

ChooseFontResult CHOOSEFONTH(const std::optional<LogFontArray>& aLogFont, COLORREF* nColor,
                             const ChooseFontOptions& options) {
  kit::FontDialogRequest request;
  request.hOwner = GetActiveWindow();
  if (aLogFont) request.logFont = ToLogFont(*aLogFont);
  DWORD flags = CF_SCREENFONTS;
  if (options.lEffects) flags |= CF_EFFECTS;
  if (options.hDC) flags |= CF_PRINTERFONTS;
  // Flags given by the caller replace the composed ones entirely, so lEffects and hDC then add
  // nothing to them.
  request.nFlags = options.nFlags.value_or(flags);
  request.hPrinterDC = options.hDC;
  if (nColor) request.nColor = *nColor;

  const std::optional<kit::FontChoice> choice = kit::AskFont(request);
  // On cancel the caller's colour is untouched and its own record comes back, or a default one if
  // it gave none.
  if (!choice) return {aLogFont.value_or(LogFontArray{}), false};
  if (nColor) *nColor = choice->nColor;
  return {FromLogFont(choice->logFont), true};
}

}  // namespace window
