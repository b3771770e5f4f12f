// TQZReport: the report engine every stored report and direct list prints through. The kit's
// report base with a page-header band and margins in millimetres, records laid out over several
// lines by character positions, value types (text, numbers, minutes shown as hours), running
// totals, grouping columns that print only on a change, group headers built from expression
// texts, alternate-line shading and a progress window. TQZRCol is its column, TQZRGroup its group.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/report.h"
#include "printing/list_report.h"

namespace window {
class TDialog;
class TWindow;
}  // namespace window
namespace stock {
class TButton;
}
namespace controls {
class TMeter;
}

namespace printing {

class TQZReport;

// The data closure of a TQZRCol: its parameter list, and true when the value is asked again for
// the totals.
using QZColumnData = std::function<xb::Value(const std::vector<xb::Value>& aValues, bool lTotal)>;

struct QZColumnArgs {
  std::vector<kit::ReportText> aTitle;
  int nCol = 0;  // character position within its line (becomes nAnchoCol)
  std::vector<QZColumnData> aData;
  int nSize = 0;
  std::vector<std::string> aPicture;
  int nFont = 1;
  bool lTotal = false;
  std::function<bool()> bTotalExpr;
  std::string cFmt;
  bool lShadow = false;
  bool lGrid = false;
  int nPen = 1;
  std::vector<std::vector<xb::Value>> aValues;  // per data line; padded with empty lists
  std::vector<int> aFonts;                      // data, title, total, subtotal; missing ones 1
  std::string cTipoCol = "C";                   // "C" text, "N" number, "H" minutes as hours
};

class TQZRCol : public kit::TRColumn {
 public:
  TQZRCol(const QZColumnArgs& args, TQZReport& oReport);

  void Stabilize() override;
  void SayTitle(int nRow, int nCol, int nLine) override;
  void SayData(int nRow, int nCol, int nLine) override;
  void SayTotal(int nRow, int nCol, double nValue) override;

  // Prints the cell of data line nLine; a grouping column only when its value changed.
  void SayCell(int nRow, int nLine, bool lGroupColumn, size_t nColumn);
  // The value of data line nLine (nil past the closures); lTotal asks it for the totals.
  xb::Value Value(int nLine, bool lTotal) const;
  // A value as the column shows it: hours through TransHoras, numbers rounded to the picture's
  // decimals and stripped of blanks, others through the picture, trimmed.
  std::string Format(const xb::Value& value, const std::string& cPicture) const;
  // A subtotal or total in font nFont.
  void SayAmount(int nRow, double nValue, int nFontNumber);
  // The subtotals' font: bSubTFont when set, else the column's own subtotal font, else (none
  // given) the report's nSubTTFont.
  int SubtotalFont() const;

  std::vector<QZColumnData> aQZData;
  std::vector<std::vector<xb::Value>> aValues;
  std::vector<int> aFonts;
  std::optional<std::string> uLastValue;
  std::function<int()> bSubTFont;  // when set, the subtotals' font number instead of aFonts[3]
  bool lAcumulada = false;
  bool lIniGrupo = true;
  std::string cTipoCol;
  int nAnchoCol;
  bool lOwnSubFont = false;  // aFonts[3] was given (above 0)

 private:
  TQZReport& oQZReport;
};

struct QZGroupArgs {
  kit::ReportData bGroup;
  std::string cHeader;
  std::string cFooter = "Total...";
  std::function<int()> bFont;  // the header's and footer's font number; unset: 1
  bool lEject = false;
  int nPos = 0;
};

class TQZRGroup : public kit::TRGroup {
 public:
  TQZRGroup(const QZGroupArgs& args, TQZReport& oReport);

  // Totals of the columns whose lIniGrupo is true back to 0; counter 0; both values the current.
  void Reset() override;
  void Stabilize(int nGroup) override;
  // Builds a header text from an expression text in which "(cGrupo)" marks calls that receive the
  // group's value.
  std::string ConstruyeTexto(const std::string& cText, const std::string& cExpression) const;

  // The header's and the footer's font numbers.
  int HeadFont() const { return bHeadFont ? std::max(bHeadFont(), 1) : nFont; }
  int FootFont() const { return bFootFont ? std::max(bFootFont(), 1) : nFont; }

  std::string cHeader;
  std::string cFooter;
  std::function<int()> bHeadFont;
  std::function<int()> bFootFont;
  int nPos;
  int nOrder = 0;
  xb::Value Cargo;

 private:
  TQZReport& oQZReport;
};

// The HTML pages' device: production makes the HTML export's printer; none (nullptr) leaves a
// report for HTML pages not created.
class HtmlReportDevice {
 public:
  virtual ~HtmlReportDevice() = default;
  virtual std::shared_ptr<kit::Printer> Make(const std::string& /*cName*/) { return nullptr; }
  static HtmlReportDevice& Production();
};

// The progress window a caller may hand the report: a dialog with a button and a meter.
struct QZProgressWindow {
  std::shared_ptr<window::TDialog> oDlg;
  std::shared_ptr<stock::TButton> oButton;
  std::shared_ptr<controls::TMeter> oMeter;
};

struct QZReportArgs : ListReportArgs {
  bool lHTML = false;
};

// The device in the engine's order: a given one, a direct printer, for the screen the HTML
// device (lHTML) or a recording printer, a text file, else a direct printer.
ReportDevice ChooseQZReportDevice(const QZReportArgs& args);

class TQZReport : public kit::TReport {
 public:
  explicit TQZReport(const QZReportArgs& args);
  TQZReport(const QZReportArgs& args, ReportDevice device);

  TQZRCol& AddColumn(const QZColumnArgs& args);
  TQZRGroup& AddGroup(const QZGroupArgs& args);
  void AddLineCol(int nLine) { aLineCol.push_back(nLine); }
  void AddColGroup(bool lGroup) { aColGroup.push_back(lGroup); }
  void AddLineGroup(std::vector<int> aLines) { aLineGroup.push_back(std::move(aLines)); }
  void AddHeadGroup(std::vector<std::string> aHeads) { aHeadGroup.push_back(std::move(aHeads)); }

  void Activate(const kit::ReportClosures& closures = {}) override;
  bool Stabilize() override;
  void StartPage() override;
  void ColTitle() override;
  void Shadow(int nHeight) override;
  void StartGroup(size_t nGroup) override;
  void EndGroup(size_t nGroup, bool lEject) override;

  // When column nColumn prints on another line than the previous column, the row moves down by
  // the tallest title among the previous line's columns.
  void nLineaReg(size_t nColumn);
  TQZRCol& Column(size_t n) const { return static_cast<TQZRCol&>(*aColumns[n]); }
  TQZRGroup& Group(size_t n) const { return static_cast<TQZRGroup&>(*aGroups[n]); }
  int LineOf(size_t nColumn) const {
    return nColumn < aLineCol.size() ? std::max(aLineCol[nColumn], 1) : 1;
  }
  bool IsGroupColumn(size_t nColumn) const {
    return nColumn < aColGroup.size() && aColGroup[nColumn];
  }

  bool lHTML = false;
  // Accepted and kept; nothing reads a report definition from them.
  std::string cRptFile;
  std::string cResName;
  int nAltoCabecera = 0;
  int nMargenIzdo = 0;
  double nAltoCabMM = 0;
  double nMgIzMM = 0;
  double nMgDnMM = 0;
  std::vector<int> aLineCol;
  std::vector<bool> aColGroup;
  std::vector<std::vector<int>> aLineGroup;
  std::vector<std::vector<std::string>> aHeadGroup;
  bool lPageGroup = true;
  int nTotalFont = 1;
  int nSubTTFont = 1;                // the subtotals' font of a column given none
  std::function<void(int)> oPagina;  // shows the page number while printing
  window::TWindow* oDlg = nullptr;
  QZProgressWindow oProgress;
  bool lThisShadow = false;
  bool lGlobalShadow = false;
  // Evaluates a group header's expression text (the data core's compiler); unset: the text.
  std::function<std::string(const std::string&)> bHeadExpr;

  std::vector<int> aLineHeight;  // per data line, the tallest data height
  int nRecordLines = 1;
  bool lFirstGroupStarted = false;

 protected:
  void BeforeColumn(size_t nColumn) override { nLineaReg(nColumn); }
  // A separator asks for a record block and one line; cells print column by column on their
  // lines (only grouping columns in summary mode); every data line's values add to the totals
  // and running totals, asked again with lTotal.
  int SeparatorRoom() const override;
  void SayDataLine(int nLine) override;
  void AddLineTotals(int nLine) override;
  int TotalLabelFont() const override { return nTotalFont; }
  // Ending the first group ends the page only with lPageGroup.
  bool GroupEjects(size_t nGroup) const override { return nGroup > 0 || lPageGroup; }

 private:
  bool in_group_start_ = false;
  bool in_group_end_ = false;
};

}  // namespace printing
