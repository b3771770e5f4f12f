// The report base's lines, columns and groups.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "kit/report.h"
#include "xbase/picture.h"

namespace kit {

namespace {

std::string ReportPartsUpper(std::string cText) {
  // The cast to unsigned char comes first because toupper is undefined for the negative values a
  // plain char can hold.
  for (char& c : cText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return cText;
}

std::string ReportPartsTrim(const std::string& cText) {
  const size_t first = cText.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = cText.find_last_not_of(' ');
  return cText.substr(first, last - first + 1);
}

std::string ReportPartsValueText(const xb::Value& value, const std::string& cPicture) {
  if (value.IsNil()) return "";
  if (value.IsArray() || value.IsBlock() || value.IsObject()) return "";
  return xb::TransformValue(value, cPicture);
}

}  // namespace

// Case does not matter, so "Centered" gives RPT_CENTER. An unknown or empty word gives back
// nOther; TRColumn::Stabilize passes 0 to learn that nothing matched.
int ReportAlignment(const std::string& cWord, int nOther) {
  const std::string word = ReportPartsUpper(cWord);
  if (word == "LEFT") return RPT_LEFT;
  if (word == "RIGHT") return RPT_RIGHT;
  if (word == "CENTER" || word == "CENTERED") return RPT_CENTER;
  return nOther;
}

// --- TRLine ---

TRLine::TRLine(std::vector<ReportText> aLine, int nPad, int nFont)
    : aLine(std::move(aLine)), nPad(nPad), nFont(nFont) {}

// Must run before Say, which steps down by the nLineHeight set here. The texts are evaluated now
// and again in Say, so nWidth reflects what they return at this moment.
void TRLine::Stabilize(TReport& oReport) {
  nLineHeight = oReport.FontHeight(nFont);
  nHeight = nLineHeight * static_cast<int>(aLine.size());
  nWidth = 0;
  for (const ReportText& text : aLine) {
    nWidth = std::max(nWidth, oReport.TextWidth(text ? text() : std::string(), nFont));
  }
}

// Returns the row just below the last line. An empty text prints nothing but still takes its line
// height.
int TRLine::Say(TReport& oReport, int nRow) {
  for (const ReportText& line : aLine) {
    const std::string cText = line ? line() : std::string();
    const int width = oReport.TextWidth(cText, nFont);
    int col = oReport.nMargin;
    if (nPad == RPT_RIGHT) col = oReport.nMargin + oReport.nWidth - width;
    if (nPad == RPT_CENTER) col = oReport.nMargin + (oReport.nWidth - width) / 2;
    // A text wider than the report can push the column below zero: margin 10, width 100 and a
    // right-aligned text of 130 give -20, which is drawn at 0.
    if (!cText.empty()) oReport.oDevice->Say(nRow, std::max(col, 0), cText, oReport.Font(nFont));
    nRow += nLineHeight;
  }
  return nRow;
}

// --- TRColumn ---

TRColumn::TRColumn(const ReportColumnArgs& args, TReport& oReport)
    : aTitle(args.aTitle),
      aData(args.aData),
      aPicture(args.aPicture),
      nCol(args.nCol),
      nSize(args.nSize),
      nFont(args.nFont),
      lTotal(args.lTotal),
      bTotalExpr(args.bTotalExpr),
      cFmt(args.cFmt),
      lShadow(args.lShadow),
      lGrid(args.lGrid),
      nPen(args.nPen),
      oReport(oReport) {}

// A line outside aData or without a block gives an empty string, and a data line with no picture
// of its own is formatted with an empty one.
std::string TRColumn::DataText(int nLine) const {
  if (nLine < 0 || nLine >= static_cast<int>(aData.size()) || !aData[nLine]) return "";
  const std::string cPicture = nLine < static_cast<int>(aPicture.size()) ? aPicture[nLine] : "";
  return ReportPartsTrim(ReportPartsValueText(aData[nLine](), cPicture));
}

// Only the first data line counts towards a total. An empty result means there is nothing to add,
// as for a nil or a date.
std::optional<double> TRColumn::TotalValue() {
  if (aData.empty() || !aData[0]) return std::nullopt;
  const xb::Value value = aData[0]();
  if (value.IsNumber()) {
    const int decimals = value.NumberDecimals();
    // Keeps the largest count seen, so that SayTotal shows 1.5 plus 2.25 with two decimals. A
    // negative count is taken as 2.
    nTotalDecimals = std::max(nTotalDecimals, decimals < 0 ? 2 : decimals);
    return value.AsNumber();
  }
  if (value.IsText()) {
    std::string digits;
    for (char c : value.AsText()) {
      if (c != '.') digits += c;
    }
    return std::strtod(digits.c_str(), nullptr);
  }
  return std::nullopt;
}

// An alignment already set wins, then the word in cFmt, then the type of the first data value:
// numbers go right, the rest left. The data blocks run here, so they need a current record to
// read.
void TRColumn::Stabilize() {
  if (nPad == 0) {
    nPad = ReportAlignment(cFmt, 0);
    if (nPad == 0) {
      const bool number = !aData.empty() && aData[0] && aData[0]().IsNumber();
      nPad = number ? RPT_RIGHT : RPT_LEFT;
    }
  }
  // Without a given size the longest title, picture or current data text decides, with a minimum
  // of 1: title "Amount" and picture "999,999.99" give 10 characters.
  if (nSize <= 0) {
    size_t size = 1;
    for (const ReportText& title : aTitle) size = std::max(size, title ? title().size() : 0);
    for (const std::string& picture : aPicture) size = std::max(size, picture.size());
    for (size_t line = 0; line < aData.size(); ++line) {
      size = std::max(size, DataText(static_cast<int>(line)).size());
    }
    nSize = static_cast<int>(size);
  }
  nWidth = nSize * oReport.TextWidth(oReport.cCharPattern, nFont);
  nTitleHeight = oReport.FontHeight(nFont);
  nDataHeight = oReport.FontHeight(nFont);
}

// Needs nCalCol and the nWidth from Stabilize. With nCalCol 100, nWidth 80 and a text 30 wide,
// right alignment starts at 150 and centring at 125; a text as wide as the column or wider starts
// at its left edge.
void TRColumn::SayAligned(int nRow, const std::string& cText, int nFontNumber, bool lUnderlined) {
  const int width = oReport.TextWidth(cText, nFontNumber);
  int col = nCalCol;
  if (nPad == RPT_RIGHT && width < nWidth) col = nCalCol + nWidth - width;
  if (nPad == RPT_CENTER && width < nWidth) col = nCalCol + (nWidth - width) / 2;
  std::string text = cText;
  if (oReport.IsTextFile() && static_cast<int>(text.size()) > nWidth) text.resize(nWidth);
  // The width is capped at what remains up to the column's right edge, so a long text's line does
  // not run into the next column.
  if (lUnderlined && lUnderline) Underline(nRow, col, std::min(width, nWidth + nCalCol - col));
  if (text.empty()) return;
  // Font numbers count from 1. Font 0 wraps to a huge index in the cast, so it fails the test and
  // gets no colour, like a font past the end of the list.
  const auto color = static_cast<size_t>(nFontNumber - 1) < oReport.aClrText.size()
                         ? std::optional<COLORREF>(oReport.aClrText[nFontNumber - 1])
                         : std::nullopt;
  oReport.oDevice->Say(nRow, col, text, oReport.Font(nFontNumber),
                       std::min(width, nWidth + nCalCol - col), color, TRANSPARENT, 0);
}

void TRColumn::SayTitle(int nRow, int /*nCol*/, int nLine) {
  if (nLine < 0 || nLine >= static_cast<int>(aTitle.size()) || !aTitle[nLine]) return;
  SayAligned(nRow, ReportPartsTrim(aTitle[nLine]()), nFont);
}

void TRColumn::SayData(int nRow, int /*nCol*/, int nLine) {
  SayAligned(nRow, DataText(nLine), nFont, true);
}

void TRColumn::SayTotal(int nRow, int /*nCol*/, double nValue) {
  const std::string cPicture = aPicture.empty() ? "" : aPicture[0];
  // With no picture, the number carries the decimals TotalValue has gathered, so the data rows
  // must have been totalled before this prints.
  const xb::Value value =
      cPicture.empty() ? xb::Value::Number(nValue, 20, nTotalDecimals) : xb::Value(nValue);
  SayAligned(nRow, ReportPartsTrim(xb::TransformValue(value, cPicture)), nFont);
}

void TRColumn::Separator(int nRow, int nHeight, bool lLast) {
  if (!lGrid || oReport.IsTextFile()) return;
  // The grid line sits in the middle of the gap before the column: a separator of 6 puts it 3
  // units left of nCalCol. The last column also closes the grid on its right.
  const int half = oReport.nSeparator / 2;
  oReport.oDevice->Line(nRow, nCalCol - half, nRow + nHeight, nCalCol - half, oReport.Pen(nPen));
  if (lLast) {
    const int right = nCalCol + nWidth + half;
    oReport.oDevice->Line(nRow, right, nRow + nHeight, right, oReport.Pen(nPen));
  }
}

void TRColumn::Underline(int nRow, int nTextCol, int nTextWidth) {
  if (oReport.IsTextFile()) return;
  const int left = lUnderlineText ? nTextCol : nCalCol;
  const int right = lUnderlineText ? nTextCol + nTextWidth : nCalCol + nWidth;
  // An empty text leaves no span to draw when the line follows the text and not the column.
  if (right <= left) return;
  const int row = nRow + nDataHeight - 1;
  oReport.oDevice->Line(row, left, row, right, oReport.Pen(nPen));
  if (nUnderline == 2) {
    // The second line lies a tenth of the row height above the first, but at least 2 units: height
    // 40 gives 4, height 12 gives 2.
    const int second = row - std::max(nDataHeight / 10, 2);
    oReport.oDevice->Line(second, left, second, right, oReport.Pen(nPen));
  }
}

// --- TRGroup ---

TRGroup::TRGroup(const ReportGroupArgs& args, TReport& oReport)
    : oReport(oReport),
      bGroup(args.bGroup),
      bHeader(args.bHeader),
      bFooter(args.bFooter),
      nFont(args.nFont),
      lEject(args.lEject) {}

// Group values are compared as text. Without a bGroup block the value is the same empty string
// each time, so Check reports no change.
std::string TRGroup::GroupValue() const {
  return bGroup ? ReportPartsValueText(bGroup(), "") : std::string();
}

// Takes the value current at the call as the group's own, so the record that opens the new group
// must already be in place.
void TRGroup::Reset() {
  aTotal.assign(oReport.aColumns.size(), 0.0);
  nCounter = 0;
  cValue = cOldValue = GroupValue();
}

void TRGroup::Stabilize(int /*nGroup*/) {
  aTotal.assign(oReport.aColumns.size(), 0.0);
  cValue = cOldValue = GroupValue();
  lHeader = static_cast<bool>(bHeader);
  lFooter = static_cast<bool>(bFooter);
  nHeaderHeight = lHeader ? oReport.FontHeight(nFont) : 0;
  nFooterHeight = lFooter ? oReport.FontHeight(nFont) : 0;
}

void TRGroup::Header(int nRow) {
  if (!lHeader || oReport.aColumns.empty()) return;
  oReport.oDevice->Say(nRow, oReport.aColumns.front()->nCalCol, bHeader(), oReport.Font(nFont),
                       std::nullopt, std::nullopt, OPAQUE, 0);
}

void TRGroup::Footer(int nRow) {
  if (!lFooter || oReport.aColumns.empty()) return;
  oReport.oDevice->Say(nRow, oReport.aColumns.front()->nCalCol, bFooter(), oReport.Font(nFont),
                       std::nullopt, std::nullopt, OPAQUE, 0);
}

void TRGroup::Total(int nRow) {
  // aTotal has the size aColumns had at the last Reset or Stabilize, so both bounds are tested in
  // case columns were added since.
  for (size_t n = 0; n < oReport.aColumns.size() && n < aTotal.size(); ++n) {
    if (oReport.aColumns[n]->lTotal) oReport.aColumns[n]->SayTotal(nRow, 0, aTotal[n]);
  }
}

void TRGroup::Evaluate() { ++nCounter; }

// Only cOldValue takes the fresh value; cValue keeps the one the group began with. Repeated calls
// therefore go on reporting the change until Reset adopts the new value.
bool TRGroup::Check() {
  cOldValue = GroupValue();
  return cOldValue != cValue;
}

}  // namespace kit
