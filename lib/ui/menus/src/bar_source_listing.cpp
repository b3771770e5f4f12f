// The source listing of a button bar and its buttons in the kit's command syntax, the lines the
// designer's listing of a window (window::cGenPrg) takes from each control.
#include <cstdio>
#include <string>

#include "menus/tbar.h"
#include "menus/tbtnbmp.h"

namespace menus {
namespace {

// A text as a literal of the command syntax: "..." unless the text holds a double quote, then
// '...', then [...]; a text holding all three keeps its double quotes out (never a broken line).
std::string BarListingLiteral(const std::string& cText) {
  if (cText.find('"') == std::string::npos) return "\"" + cText + "\"";
  if (cText.find('\'') == std::string::npos) return "'" + cText + "'";
  if (cText.find(']') == std::string::npos) return "[" + cText + "]";
  std::string kept;
  for (char c : cText) {
    if (c != '"') kept += c;
  }
  return "\"" + kept + "\"";
}

// " CLAUSE "a"[, "b"] when a or b is given, else nothing.
std::string BarListingPair(const char* cClause, const std::string& a, const std::string& b) {
  if (a.empty() && b.empty()) return {};
  std::string text = std::string(" ") + cClause + " " + BarListingLiteral(a);
  if (!b.empty()) text += ", " + BarListingLiteral(b);
  return text;
}

bool BarListingBlank(const std::string& cText) {
  return cText.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::string TBar::cGenPrg() {
  static const char* const kModeWords[] = {" TOP", " LEFT", " RIGHT", " BOTTOM", " FLOATING"};
  char line[128];
  std::snprintf(line, sizeof line, "\r\n DEFINE BUTTONBAR oBar SIZE %d, %d OF oWnd", nBtnWidth,
                nBtnHeight);
  std::string text = line;
  if (l3DBar) text += " 3D";
  if (nMode >= 1 && nMode <= 5) text += kModeWords[nMode - 1];
  text += "\r\n";
  for (const auto& btn : Buttons()) text += btn->cGenPrg();
  return text;
}

std::string TBtnBmp::cGenPrg() {
  std::string text;
  if (Bar()) {
    text = "\r\n DEFINE BUTTON OF oBar";
  } else {
    if (hWnd) CoorsUpdate();
    char line[128];
    std::snprintf(line, sizeof line, "\r\n @ %d, %d BTNBMP SIZE %d, %d PIXEL OF oWnd", nTop, nLeft,
                  nRight - nLeft, nBottom - nTop);
    text = line;
  }
  text += BarListingPair("RESOURCE", cResName1, cResName2);
  text += BarListingPair("FILENAME", cBmpFile1, cBmpFile2);
  if (!BarListingBlank(cCaption)) text += " PROMPT " + BarListingLiteral(cCaption);
  if (lGroup) text += " GROUP";
  if (!BarListingBlank(cMsg)) text += " MESSAGE " + BarListingLiteral(cMsg);
  if (!BarListingBlank(cToolTipText)) text += " TOOLTIP " + BarListingLiteral(cToolTipText);
  text += " ACTION " +
          (BarListingBlank(cAction) ? std::string("MsgInfo( \"Not defined yet!\" )") : cAction);
  return text + "\r\n";
}

}  // namespace menus
