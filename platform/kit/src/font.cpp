/*
 * Converts between FontSpec and the Windows LOGFONTA, and makes TFont objects that hold a font
 * handle with its description. TFont::New creates a font and owns it, while TFont::Wrap describes
 * a font that belongs to someone else and leaves it undeleted. The default font queries read the
 * stock GUI font through the same DescribeFont.
 */
#include "kit/font.h"

namespace kit {
namespace {

void ReleaseFont(HFONT h) { DeleteObject(h); }

}  // namespace

LOGFONTA LogFontOf(const FontSpec& spec) {
  LOGFONTA lf{};
  lf.lfHeight = spec.nHeight;
  lf.lfWidth = spec.nWidth;
  lf.lfEscapement = spec.nEscapement;
  // Text line and characters turn together; the default graphics mode of Windows expects both
  // angles to be equal.
  lf.lfOrientation = spec.nEscapement;
  // A weight that is given wins over lBold: 400 with lBold set stays 400, while 0 with lBold set
  // becomes 700.
  lf.lfWeight = spec.nWeight != 0 ? spec.nWeight : (spec.lBold ? FW_BOLD : FW_NORMAL);
  lf.lfItalic = spec.lItalic ? 1 : 0;
  lf.lfUnderline = spec.lUnderline ? 1 : 0;
  lf.lfStrikeOut = spec.lStrikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(spec.nCharSet);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Longer names are cut to 31 characters; the zeroed structure supplies the closing zero.
  spec.cFaceName.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

FontSpec DescribeFont(HFONT hFont) {
  LOGFONTA lf{};
  if (!hFont || GetObjectA(hFont, sizeof lf, &lf) == 0) return FontSpec{.nCharSet = 0};
  return SpecOfLogFont(lf);
}

FontSpec SpecOfLogFont(const LOGFONTA& lfGiven) {
  LOGFONTA lf = lfGiven;
  // A name that fills the whole array has no zero, and reading it as a string would run past its
  // end.
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  return FontSpec{.cFaceName = lf.lfFaceName,
                  .nWidth = static_cast<int>(lf.lfWidth),
                  .nHeight = static_cast<int>(lf.lfHeight),
                  .lBold = lf.lfWeight > FW_NORMAL,
                  .nWeight = static_cast<int>(lf.lfWeight),
                  .lItalic = lf.lfItalic != 0,
                  .lUnderline = lf.lfUnderline != 0,
                  .lStrikeOut = lf.lfStrikeOut != 0,
                  .nCharSet = lf.lfCharSet,
                  .nEscapement = static_cast<int>(lf.lfEscapement)};
}

std::shared_ptr<TFont> TFont::New(const FontSpec& spec) {
  const LOGFONTA lf = LogFontOf(spec);
  HFONT hFont = CreateFontIndirectA(&lf);
  if (!hFont) return nullptr;
  FontSpec made = spec;
  // The spec is kept with the weight really used, and lBold follows it: 600 with lBold unset is
  // recorded as bold.
  made.nWeight = static_cast<int>(lf.lfWeight);
  made.lBold = lf.lfWeight > FW_NORMAL;
  return std::shared_ptr<TFont>(new TFont(hFont, true, std::move(made)));
}

std::shared_ptr<TFont> TFont::Wrap(HFONT hFont) {
  // Refuses handles of other GDI objects, such as a brush.
  if (!hFont || GetObjectType(hFont) != OBJ_FONT) return nullptr;
  return std::shared_ptr<TFont>(new TFont(hFont, false, DescribeFont(hFont)));
}

// A wrapped font gets no deleter, so its handle is left alone when the TFont goes.
TFont::TFont(HFONT hFont, bool owned, FontSpec spec)
    : handle_(hFont, owned ? ReleaseFont : nullptr), spec_(std::move(spec)) {}

std::string GETDEFAULTFONTNAME() {
  return DescribeFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).cFaceName;
}

int GETDEFAULTFONTHEIGHT() {
  // The sign is kept: a negative height measures the characters, a positive one the whole cell.
  return DescribeFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).nHeight;
}

}  // namespace kit
