// The report engine's columns and groups.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "printing/hours_text.h"
#include "printing/qz_report.h"
#include "xbase/expression.h"
#include "xbase/picture.h"

namespace printing {

namespace {

// Only spaces are trimmed; a text of nothing but spaces becomes empty.
std::string QZPartsTrim(const std::string& cText) {
  const size_t first = cText.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return cText.substr(first, cText.find_last_not_of(' ') - first + 1);
}

std::string QZPartsNoBlanks(std::string cText) {
  std::erase(cText, ' ');
  return cText;
}

// The decimals a picture shows: the digits after its last "."; none without a "." (an empty
// picture: unset, the number keeps its own).
std::optional<int> QZPartsPictureDecimals(const std::string& cPicture) {
  if (cPicture.empty()) return std::nullopt;
  const size_t dot = cPicture.rfind('.');
  if (dot == std::string::npos) return 0;
  int count = 0;
  // Counting stops at the first character that is not a digit place: "999.99" gives 2, and "9,999"
  // has no dot and gives 0.
  for (size_t n = dot + 1; n < cPicture.size() && (cPicture[n] == '9' || cPicture[n] == '#'); ++n) {
    ++count;
  }
  return count;
}

// Halves go away from zero: 12.5 to no decimals is 13, and -12.5 is -13.
double QZPartsRound(double nValue, int nDecimals) {
  const double scale = std::pow(10.0, nDecimals);
  return std::round(nValue * scale) / scale;
}

kit::ReportColumnArgs QZPartsBaseArgs(const QZColumnArgs& args) {
  kit::ReportColumnArgs base;
  base.aTitle = args.aTitle;
  base.nCol = args.nCol;
  base.nSize = args.nSize;
  base.aPicture = args.aPicture;
  // The first entry of aFonts wins over nFont, and is raised to 1 because font numbers start
  // there.
  base.nFont = args.aFonts.empty() ? args.nFont : std::max(args.aFonts[0], 1);
  base.lTotal = args.lTotal;
  base.bTotalExpr = args.bTotalExpr;
  base.cFmt = args.cFmt;
  base.lShadow = args.lShadow;
  base.lGrid = args.lGrid;
  base.nPen = args.nPen;
  return base;
}

}  // namespace

// --- TQZRCol ---

TQZRCol::TQZRCol(const QZColumnArgs& args, TQZReport& oReport)
    : kit::TRColumn(QZPartsBaseArgs(args), oReport),
      aQZData(args.aData),
      aValues(args.aValues),
      aFonts(args.aFonts),
      cTipoCol(args.cTipoCol.empty() ? "C" : args.cTipoCol),
      nAnchoCol(args.nCol),
      lOwnSubFont(args.aFonts.size() >= 4 && args.aFonts[3] > 0),
      oQZReport(oReport) {
  // Value reads aValues with the index of aQZData, so the shorter list is filled up with empty
  // values.
  if (aValues.size() < aQZData.size()) aValues.resize(aQZData.size());
  // Missing fonts become font 1, as do those below 1. lOwnSubFont was set from the arguments
  // before this, since afterwards a filled-in font looks like a given one.
  aFonts.resize(4, 1);
  for (int& font : aFonts) font = std::max(font, 1);
  nFont = aFonts[0];
  for (size_t line = 0; line < aQZData.size(); ++line) {
    // The closure keeps this column's address, so the column must not be copied or moved once
    // built; the report holds it by pointer.
    aData.push_back([this, line] { return Value(static_cast<int>(line), false); });
  }
}

// A line out of range or without a closure gives a default Value instead of failing. lTotal tells
// the closure whether the value is wanted for adding up or for printing.
xb::Value TQZRCol::Value(int nLine, bool lTotal) const {
  if (nLine < 0 || nLine >= static_cast<int>(aQZData.size()) || !aQZData[nLine]) return {};
  return aQZData[nLine](aValues[nLine], lTotal);
}

std::string TQZRCol::Format(const xb::Value& value, const std::string& cPicture) const {
  if (cTipoCol == "H") {
    if (value.IsNumber()) return QZPartsTrim(TransHoras(value.AsNumber(), nSize));
    if (value.IsText()) return QZPartsTrim(TransHoras(value.AsText(), nSize));
    return "";
  }
  if (value.IsNil() || value.IsArray() || value.IsBlock() || value.IsObject()) return "";
  if (value.IsNumber()) {
    xb::Value number = value;
    if (const std::optional<int> decimals = QZPartsPictureDecimals(cPicture);
        decimals && cTipoCol == "N") {
      // Rounding comes before formatting and only for "N" columns: 3.14159 with the picture
      // "999.99" becomes 3.14 with two decimals. Other columns leave the number as it is.
      number = xb::Value::Number(QZPartsRound(value.AsNumber(), *decimals), value.NumberWidth(),
                                 *decimals);
    }
    return QZPartsNoBlanks(QZPartsTrim(xb::TransformValue(number, cPicture)));
  }
  return QZPartsTrim(xb::TransformValue(value, cPicture));
}

void TQZRCol::Stabilize() {
  kit::TRColumn::Stabilize();
  // The heights are set after the base class has run, so these values stand: titles use the second
  // font and data the first.
  nTitleHeight = oReport.FontHeight(aFonts[1]);
  nDataHeight = oReport.FontHeight(aFonts[0]);
}

void TQZRCol::SayTitle(int nRow, int /*nCol*/, int nLine) {
  if (nLine < 0 || nLine >= static_cast<int>(aTitle.size()) || !aTitle[nLine]) return;
  SayAligned(nRow, QZPartsTrim(aTitle[nLine]()), aFonts[1]);
}

void TQZRCol::SayData(int nRow, int /*nCol*/, int nLine) { SayCell(nRow, nLine, false, 0); }

// Prints one cell in three steps: adds the sum so far for a running-total column, formats the
// value, and leaves out a group value that repeats.
void TQZRCol::SayCell(int nRow, int nLine, bool lGroupColumn, size_t nColumn) {
  if (nLine < 0 || nLine >= static_cast<int>(aQZData.size())) return;
  xb::Value value = Value(nLine, false);
  if (lAcumulada && value.IsNumber()) {
    double before = nTotal;
    if (!oQZReport.aGroups.empty()) {
      const kit::TRGroup& last = *oQZReport.aGroups.back();
      // The sum so far is the last group's, or the report's when there are no groups. The line
      // itself must not be in it yet: with 300 before and 50 now the cell shows 350, so
      // AddLineTotals has to run after this.
      before = nColumn < last.aTotal.size() ? last.aTotal[nColumn] : 0;
    }
    value =
        xb::Value::Number(value.AsNumber() + before, value.NumberWidth(), value.NumberDecimals());
  }
  const std::string cPicture = nLine < static_cast<int>(aPicture.size()) ? aPicture[nLine] : "";
  const std::string text = Format(value, cPicture);
  if (lGroupColumn) {
    // The formatted texts are compared, so different values that look the same on paper count as a
    // repeat.
    if (uLastValue && *uLastValue == text) return;
    uLastValue = text;
  }
  SayAligned(nRow, text, aFonts[0], true);
}

void TQZRCol::SayAmount(int nRow, double nValue, int nFontNumber) {
  std::string text;
  if (cTipoCol == "H") {
    text = QZPartsTrim(TransHoras(nValue, nSize));
  } else {
    const std::string cPicture = aPicture.empty() ? "" : aPicture[0];
    const std::optional<int> decimals = QZPartsPictureDecimals(cPicture);
    // The picture decides the decimals. Without a picture the total uses nTotalDecimals, the most
    // that AddLineTotals met in the column.
    const xb::Value value = decimals
                                ? xb::Value::Number(QZPartsRound(nValue, *decimals), 20, *decimals)
                                : xb::Value::Number(nValue, 20, nTotalDecimals);
    text = QZPartsNoBlanks(QZPartsTrim(xb::TransformValue(value, cPicture)));
  }
  SayAligned(nRow, text, nFontNumber);
}

// The closure comes first, then the column's own fourth font, then the report's subtotal font.
int TQZRCol::SubtotalFont() const {
  if (bSubTFont) return std::max(bSubTFont(), 1);
  if (lOwnSubFont) return aFonts[3];
  return std::max(oQZReport.nSubTTFont, 1);
}

void TQZRCol::SayTotal(int nRow, int /*nCol*/, double nValue) {
  SayAmount(nRow, nValue, aFonts[2]);
}

// --- TQZRGroup ---

namespace {

kit::ReportGroupArgs QZPartsGroupArgs(const QZGroupArgs& args) {
  kit::ReportGroupArgs base;
  // A group without an expression gets a constant one, so its value never changes.
  base.bGroup = args.bGroup ? args.bGroup : [] { return xb::Value(""); };
  base.bHeader = [header = args.cHeader] { return header; };
  base.bFooter = [footer = args.cFooter] { return footer; };
  base.nFont = 1;
  base.lEject = args.lEject;
  return base;
}

}  // namespace

TQZRGroup::TQZRGroup(const QZGroupArgs& args, TQZReport& oReport)
    : kit::TRGroup(QZPartsGroupArgs(args), oReport),
      cHeader(args.cHeader),
      cFooter(args.cFooter),
      bHeadFont(args.bFont),
      bFootFont(args.bFont),
      nPos(args.nPos),
      oQZReport(oReport) {}

void TQZRGroup::Reset() {
  // resize keeps the sums already there, and only columns with lIniGrupo go back to zero. The
  // others carry their sum on into the next group.
  aTotal.resize(oReport.aColumns.size(), 0.0);
  for (size_t n = 0; n < aTotal.size(); ++n) {
    if (oQZReport.Column(n).lIniGrupo) aTotal[n] = 0;
  }
  nCounter = 0;
  // Both values start equal, so the new group is not taken for a change at once.
  cValue = cOldValue = GroupValue();
}

void TQZRGroup::Stabilize(int nGroup) {
  // Here assign clears every sum, unlike Reset, so nothing from an earlier layout remains.
  aTotal.assign(oReport.aColumns.size(), 0.0);
  cValue = cOldValue = GroupValue();
  nOrder = nGroup;
  bool heads = false;
  if (static_cast<size_t>(nGroup) < oQZReport.aHeadGroup.size()) {
    for (const std::string& head : oQZReport.aHeadGroup[static_cast<size_t>(nGroup)]) {
      heads = heads || !head.empty();
    }
  }
  // One heading expression that is not empty is enough for a header, even without a header text.
  lHeader = !cHeader.empty() || heads;
  lFooter = !cFooter.empty();
  nHeaderHeight = lHeader ? oReport.FontHeight(HeadFont()) : 0;
  nFooterHeight = lFooter ? oReport.FontHeight(FootFont()) : 0;
}

// Puts the group's value into the expression wherever the mark stands, evaluates it and appends
// the result to cText. An empty expression leaves cText alone.
std::string TQZRGroup::ConstruyeTexto(const std::string& cText,
                                      const std::string& cExpression) const {
  std::string expression = cExpression;
  const std::string mark = "(cGrupo)";
  // The value as a literal whose delimiters it does not hold.
  std::string quoted = cValue.find('"') == std::string::npos    ? "\"" + cValue + "\""
                       : cValue.find('\'') == std::string::npos ? "'" + cValue + "'"
                                                                : "[" + cValue + "]";
  // The search goes on after the inserted text, so a value that itself contains the mark is not
  // replaced again and the loop ends.
  for (size_t at = expression.find(mark); at != std::string::npos;
       at = expression.find(mark, at + quoted.size() + 2)) {
    expression.replace(at, mark.size(), "(" + quoted + ")");
  }
  if (expression.empty()) return cText;
  const xb::Value value = xb::Compile(expression)->Eval();
  return cText + (value.IsText() ? value.AsText() : xb::TransformValue(value, ""));
}

}  // namespace printing
