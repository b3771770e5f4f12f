// The box's text, icon and geometry: everything _ALERT decides before it opens a window.
#include <algorithm>
#include <string_view>

#include "controls/alert.h"
#include "kit/dc_scopes.h"
#include "kit/screen_metrics.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

// Prepares the text of an alert box, picks its icon and sound, and works out where everything
// goes. MeasureAlert gathers font and text sizes from a device context and hands them to
// LayoutAlert, which is plain arithmetic and needs no window. Both get the text width from
// AlertTextWidth, so the height measured for the wrapped text fits the rectangle it is drawn in.
// The touch setting is shared by the whole process.
constexpr int kMaxTextWidth = 375;
constexpr size_t kMaxLineLength = 254;
constexpr int kTextLeft = 70;
constexpr int kIconLeft = 18;

bool g_touch = false;

// The lines of the text (split at line feeds, carriage returns dropped), each cut into pieces of
// at most 254 characters.
std::vector<std::string> Lines(const std::string& cText) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so an empty text still gives one empty line, as
  // does a final line feed.
  while (start <= cText.size()) {
    size_t end = cText.find('\n', start);
    if (end == std::string::npos) end = cText.size();
    std::string line = cText.substr(start, end - start);
    std::erase(line, '\r');
    // A line of 600 characters gives pieces of 254, 254 and 92. The body runs at least once, so
    // empty lines are kept.
    do {
      lines.push_back(line.substr(0, kMaxLineLength));
      line.erase(0, std::min(line.size(), kMaxLineLength));
    } while (!line.empty());
    start = end + 1;
  }
  return lines;
}

int TextWidthIn(HDC hDC, std::string_view text) {
  SIZE size{};
  if (text.empty()) return 0;
  GetTextExtentPoint32A(hDC, text.data(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

}  // namespace

void SetAlertTouchMode(bool lTouch) { g_touch = lTouch; }
bool AlertTouchMode() { return g_touch; }

// With lSemicolonBreaks, "a;b" becomes "a\r\nb". A line feed followed by a carriage return is
// turned round into the usual order and its second character skipped.
std::string AlertText(const std::string& cText, bool lSemicolonBreaks) {
  std::string out;
  out.reserve(cText.size() + 8);
  for (size_t i = 0; i < cText.size(); ++i) {
    if (cText[i] == ';' && lSemicolonBreaks) {
      out += "\r\n";
    } else if (cText[i] == '\n' && i + 1 < cText.size() && cText[i + 1] == '\r') {
      out += "\r\n";
      ++i;
    } else {
      out += cText[i];
    }
  }
  return out;
}

int AlertIcon(std::optional<int> nIcon, int nButtons) {
  // Without a given icon, a box with several buttons gets 2 and one with a single button gets 1. A
  // number outside 1 to 4 falls back to 1.
  if (!nIcon) return nButtons > 1 ? 2 : 1;
  return *nIcon >= 1 && *nIcon <= 4 ? *nIcon : 1;
}

int AlertIconId(int nIcon) {
  static constexpr int ids[] = {32513, 32514, 32515,
                                32516};  // hand, question, exclamation, asterisk
  // The clamp keeps the index inside the table, so 0 is treated as 1 and 9 as 4.
  return ids[std::clamp(nIcon, 1, 4) - 1];
}

unsigned AlertSound(int nIcon) {
  static constexpr unsigned sounds[] = {48, 32, 64, 0};
  return sounds[std::clamp(nIcon, 1, 4) - 1];
}

// Ten pixels of slack up to the limit: 120 gives 130, while 400 gives 375 and the text wraps.
int AlertTextWidth(int nWidestLine) { return std::min(nWidestLine + 10, kMaxTextWidth); }

// With font height 13 and no touch mode the unit is 16. A widest line of 200, two captions of at
// most 50 and a wrapped height of 26 give a text width of 210, buttons of 90x24 and a client area
// of 330x117.
AlertLayout LayoutAlert(const AlertMeasures& m, int nWrappedHeight) {
  AlertLayout l;
  const int n = std::max(m.nButtons, 1);
  l.nUnit = m.nFontHeight + (m.lTouch ? 21 : 3);
  l.nTextWidth = AlertTextWidth(m.nWidestLine);
  l.nButtonWidth = m.nWidestCaption + 40;
  const int allButtons = (l.nButtonWidth + 10) * n;
  l.nButtonHeight = l.nUnit + 8;
  l.nClientWidth = std::max(kTextLeft + l.nTextWidth + 50, 50 + allButtons + 50 - 20);
  l.nWindowWidth = l.nClientWidth + 8;
  l.nTextHeight = nWrappedHeight + 15;
  // Two units lie above the text and one below the buttons, with 4 pixels between text and
  // buttons.
  l.nClientHeight = 3 * l.nUnit + l.nTextHeight + 4 + l.nButtonHeight;
  l.nWindowHeight = l.nClientHeight + m.nCaptionHeight;
  l.textRect = RECT{kTextLeft, 2 * l.nUnit, kTextLeft + l.nTextWidth, 2 * l.nUnit + l.nTextHeight};
  l.iconAt = POINT{kIconLeft, l.nUnit};
  const int y = l.nClientHeight - l.nUnit - l.nButtonHeight;
  for (int i = 0; i < n; ++i) {
    // Buttons are set from the right edge, each taking its width plus 10: in a 330 pixel client
    // two 90 pixel buttons start at 130 and 230.
    const int x = l.nClientWidth - (l.nButtonWidth + 10) * (n - i);
    l.buttons.push_back(RECT{x, y, x + l.nButtonWidth, y + l.nButtonHeight});
  }
  return l;
}

AlertLayout MeasureAlert(HDC hDC, HFONT hFont, const std::string& cText,
                         const std::vector<std::string>& captions, bool lTouch) {
  // The font must be selected before anything is measured, since the metrics and extents below
  // depend on it.
  const kit::SelectedObject font(hDC, hFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(hDC, &tm);
  AlertMeasures m;
  m.nFontHeight = static_cast<int>(tm.tmHeight);
  for (const std::string& line : Lines(cText)) {
    m.nWidestLine = std::max(m.nWidestLine, TextWidthIn(hDC, xb::AllTrim(line)));
  }
  for (const std::string& caption : captions) {
    // An "&" in a caption is measured like any other character.
    m.nWidestCaption = std::max(m.nWidestCaption, TextWidthIn(hDC, caption));
  }
  m.nButtons = static_cast<int>(captions.size());
  m.nCaptionHeight = kit::SystemMetric(SM_CYCAPTION);
  m.lTouch = lTouch;
  RECT wrap{0, 0, AlertTextWidth(m.nWidestLine), 0};
  // DT_CALCRECT draws nothing; it only extends the rectangle's bottom to the height of the wrapped
  // text.
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &wrap, DT_CALCRECT | DT_WORDBREAK);
  return LayoutAlert(m, static_cast<int>(wrap.bottom - wrap.top));
}

}  // namespace controls
