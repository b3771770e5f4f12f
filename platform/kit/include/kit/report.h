// The kit's report base: a listing over a data source drawn on a kit::Printer. Columns side by
// side with titles, pictures and totals; header, title and footer lines; groups with headers,
// footers and subtotals; page totals; the page loop with filter and while conditions. The
// behaviour is written down in platform/kit/REPORT-BASE.md; the report engines derive from it.
// Positions and sizes are device units (characters and lines on a text-file device).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/printer.h"
#include "xbase/value.h"

namespace kit {

class TReport;

using ReportText = std::function<std::string()>;
using ReportData = std::function<xb::Value()>;

// Alignment of lines and columns.
enum ReportPad { RPT_LEFT = 1, RPT_RIGHT = 2, RPT_CENTER = 3 };

// "LEFT" 1, "RIGHT" 2, "CENTER" or "CENTERED" 3 (any case); any other word gives nOther.
int ReportAlignment(const std::string& cWord, int nOther);

// Header, title or footer lines: one text per line, aligned over the report's width.
class TRLine {
 public:
  TRLine(std::vector<ReportText> aLine, int nPad, int nFont = 1);
  // Width of the widest text and height of all lines.
  void Stabilize(TReport& oReport);
  // Prints every line from nRow down; answers the row below the last line.
  int Say(TReport& oReport, int nRow);

  std::vector<ReportText> aLine;
  int nPad;
  int nFont;
  int nWidth = 0;
  int nHeight = 0;
  int nLineHeight = 0;
};

struct ReportColumnArgs {
  std::vector<ReportText> aTitle;     // one text per title line
  int nCol = 0;                       // own position (device units); 0: after the previous
  std::vector<ReportData> aData;      // one closure per data line; the first one totals
  int nSize = 0;                      // characters; 0: the widest title, picture or value
  std::vector<std::string> aPicture;  // per data line ("" none)
  int nFont = 1;
  bool lTotal = false;
  std::function<bool()> bTotalExpr;  // when set, only records for which it holds are totalled
  std::string cFmt;                  // "LEFT", "RIGHT", "CENTER"; "": numbers right, others left
  bool lShadow = false;
  bool lGrid = false;
  int nPen = 1;
};

class TRColumn {
 public:
  TRColumn(const ReportColumnArgs& args, TReport& oReport);
  virtual ~TRColumn() = default;

  // Width in device units (nSize times the pattern's width in the column font) and heights.
  virtual void Stabilize();
  virtual void SayTitle(int nRow, int nCol, int nLine);
  virtual void SayData(int nRow, int nCol, int nLine);
  virtual void SayTotal(int nRow, int nCol, double nValue);
  // A vertical grid segment at the column's left edge (and right edge for the last column).
  virtual void Separator(int nRow, int nHeight, bool lLast);
  // The line (two with nUnderline 2) under the cell: over the column's width, or with
  // lUnderlineText under the text printed from nTextCol, nTextWidth wide.
  virtual void Underline(int nRow, int nTextCol, int nTextWidth);

  // The data of line nLine as text (picture applied); "" past the data closures.
  std::string DataText(int nLine) const;
  // The column's number value of the first data line (texts: every "." removed); nullopt for
  // other types. Remembers the most decimals a number had (for a total without picture).
  std::optional<double> TotalValue();
  // Prints cText at the column's position, aligned by nPad and clipped to the width; underlined
  // when lUnderline.
  void SayAligned(int nRow, const std::string& cText, int nFontNumber, bool lUnderlined = false);

  std::vector<ReportText> aTitle;
  std::vector<ReportData> aData;
  std::vector<std::string> aPicture;
  int nCol;
  int nCalCol = 0;  // the position the layout gave it
  int nSize;
  int nWidth = 0;
  int nFont;
  bool lTotal;
  std::function<bool()> bTotalExpr;
  int nPad = 0;  // 0 until stabilised: then RPT_LEFT, RPT_RIGHT or RPT_CENTER
  std::string cFmt;
  bool lShadow;
  bool lGrid;
  int nPen;
  bool lUnderline = false;
  int nUnderline = 1;           // 1 single, 2 double
  bool lUnderlineText = false;  // under the text only
  double nTotal = 0;
  int nTotalDecimals = 0;
  int nTitleHeight = 0;
  int nDataHeight = 0;

 protected:
  TReport& oReport;
};

struct ReportGroupArgs {
  ReportData bGroup;   // the group's value for the current record
  ReportText bHeader;  // unset: no header
  ReportText bFooter;  // unset: no footer
  int nFont = 1;
  bool lEject = false;  // a new page after the group
};

class TRGroup {
 public:
  TRGroup(const ReportGroupArgs& args, TReport& oReport);
  virtual ~TRGroup() = default;

  // Totals back to 0, counter 0, both values the current group value.
  virtual void Reset();
  virtual void Stabilize(int nGroup);
  virtual void Header(int nRow);
  virtual void Footer(int nRow);
  // Prints the group's subtotals on nRow.
  virtual void Total(int nRow);
  // Counts the record.
  virtual void Evaluate();
  // Reads the group value into cOldValue; true when it differs from cValue.
  virtual bool Check();
  std::string GroupValue() const;

  TReport& oReport;
  std::vector<double> aTotal;
  ReportData bGroup;
  ReportText bHeader;
  ReportText bFooter;
  int nFont;
  std::string cValue;
  std::string cOldValue;
  int nCounter = 0;
  int nHeaderHeight = 0;
  int nFooterHeight = 0;
  bool lEject;
  bool lNeedStart = true;
  bool lHeader = false;
  bool lFooter = false;
};

// The closures of Activate: each is taken only when the report does not have one yet.
struct ReportClosures {
  std::function<bool()> bFor;
  std::function<bool()> bWhile;
  std::function<void()> bInit;
  std::function<void()> bEnd;
  std::function<void()> bStartPage;
  std::function<void()> bEndPage;
  std::function<void()> bStartGroup;
  std::function<void()> bEndGroup;
  std::function<void()> bStartLine;
  std::function<void()> bEndLine;
  std::function<void()> bChange;
  std::function<void()> bPostEnd;
  std::function<void()> bPostPage;
  std::function<void()> bPostGroup;
  // Moves to the next record (not one of the fourteen: the data source's step).
  std::function<void()> bSkip;
};

struct ReportArgs {
  std::vector<ReportText> aTitle;
  std::vector<ReportText> aHead;
  std::vector<ReportText> aFoot;
  std::vector<std::shared_ptr<TFont>> aFont;  // none: "ARIAL" -10
  std::vector<std::shared_ptr<TPen>> aPen;    // none: solid, 1, black
  bool lSummary = false;
  std::string cTitleAlign = "CENTER";
  std::string cHeadAlign = "LEFT";
  std::string cFootAlign = "LEFT";
};

class TReport {
 public:
  // The report on oDevice (nullptr or a device without context: not created). lScreen: the
  // pages go to the preview closure at the end.
  TReport(const ReportArgs& args, std::shared_ptr<Printer> oDevice, bool lScreen,
          const std::string& cName);
  virtual ~TReport();
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  TRColumn& AddColumn(const ReportColumnArgs& args);
  void AddColumn(std::unique_ptr<TRColumn> oColumn);
  TRGroup& AddGroup(const ReportGroupArgs& args);

  // Takes the closures not set yet, lays out (landscape once when too wide), plays and ends.
  virtual void Activate(const ReportClosures& closures = {});
  // The layout; false leaves the report unstable (no output).
  virtual bool Stabilize();
  virtual void Play();
  virtual void End();

  virtual void StartPage();
  virtual void EndPage();
  // Makes room for a line of nHeight (a new page when it would pass the last data row), shades
  // it and runs the start-line closure.
  virtual void StartLine(int nHeight = 0);
  virtual void EndLine(int nHeight = 0);
  virtual void PageTotal();
  virtual void ColTitle();
  // nLines 1 single, 2 double (0 nothing); nStyle 0 in the middle of its band, 1 top, 2 bottom.
  virtual void TotalLine(int nLines, int nStyle = 0);
  virtual void Separator(int nPen = 1);
  virtual void Shadow(int nHeight);
  virtual void StartGroup(size_t nGroup);
  virtual void EndGroup(size_t nGroup, bool lEject);

  // Font handle and pen handle of a 1-based number (nullptr when missing).
  HFONT Font(int nFont) const;
  HPEN Pen(int nPen) const;
  // Text height of a font number (the text-file device answers 1).
  int FontHeight(int nFont) const;
  int TextWidth(const std::string& cText, int nFont) const;
  // The band a ruled line takes: one line on a text file, else 10 pen widths.
  int LineBand() const;
  bool IsTextFile() const { return oDevice && oDevice->IsTextFile(); }
  bool HasTotals() const;

  // Answers whether a report too wide for the page should print anyway (strings 22205 and
  // 22206); a test may replace it.
  std::function<bool()> bAskTooWide;
  // Runs at every record (messages, progress); the engines set it.
  std::function<void()> bProgress;
  // Runs at the end for the screen with the device and the report (the preview).
  std::function<void(Printer&, TReport&)> bPreview;

  std::shared_ptr<Printer> oDevice;
  std::string cName;
  std::vector<std::unique_ptr<TRColumn>> aColumns;
  std::vector<std::unique_ptr<TRGroup>> aGroups;
  std::vector<std::shared_ptr<TFont>> aFont;
  std::vector<std::shared_ptr<TPen>> aPen;
  std::shared_ptr<TPen> oHorzPen;
  std::shared_ptr<TBrush> oShadowBrush;
  std::vector<COLORREF> aClrText;
  std::unique_ptr<TRLine> oHeader;
  std::unique_ptr<TRLine> oTitle;
  std::unique_ptr<TRLine> oFooter;
  ReportClosures closures;

  int nStdFont = 1;
  std::string cCharPattern = "B";
  int nSeparator = 0;
  int nTotalLine = 2;
  int nGroupLine = 1;
  int nTitleUpLine = 2;
  int nTitleDnLine = 2;
  COLORREF nShadowClr = 12632256;
  bool lAutoLand = true;
  bool lPageTotal = true;
  bool lSummary = false;
  bool lScreen = false;
  bool lPrinter = false;
  bool lSeparator = false;  // a separator line between records
  bool lBoxOnTotal = false;
  bool lNoCancel = false;
  bool lIsNarrow = false;
  bool lBreak = false;
  bool lCreated = false;
  bool lStable = false;
  bool lFinish = false;
  bool lTotal = false;
  bool lGroup = false;
  bool lShadow = false;
  bool lGrid = false;
  std::string cPageTotal = "Suma y sigue";
  std::string cGrandTotal = "Total general";
  int nCopies = 1;

  int nPage = 0;
  int nRow = 0;
  int nTitleRow = 0;
  int nFirstdrow = 0;
  int nLastdrow = 0;
  int nBottomRow = 0;
  int nWidth = 0;
  int nMargin = 0;
  int nLeftMargin = 0;
  int nRightMargin = 0;
  int nTopMargin = 0;
  int nDnMargin = 0;
  int nPageWidth = 0;
  int nPageHeight = 0;
  int nStdLineHeight = 0;
  int nTitleHeight = 0;
  int nDataHeight = 0;
  int nDataLines = 1;

 protected:
  // Takes each closure the report has not got yet.
  void TakeClosures(const ReportClosures& given);
  // Stabilize; when it narrowed itself, landscape and Stabilize again. True when stable.
  bool Prepare();
  // The fonts and pens re-made at the device's pixels per inch / 72; margins of 0.2 inch.
  void PrepareDevice(const ReportArgs& args);
  // Lays out the header, title and footer lines and the columns from the current sizes.
  bool LayOut();
  void FreeGdi();
  // Unstable until laid out; without columns the report is not created (false).
  bool StartLayout();
  // The separator, line height, flags and every part stabilised.
  void StabilizeParts();
  // The report width at least the lines' widths; a text file widened; too wide: landscape once,
  // then the question. False when the layout must stop.
  bool FitWidth();
  size_t TitleLines() const;
  int TallestTitle() const;
  // The column titles from nStartRow (top line, titles, bottom line); the row below them.
  int PrintColumnTitles(int nStartRow);
  // Runs before each column's title (the engine moves to the column's line).
  virtual void BeforeColumn(size_t /*nColumn*/) {}
  // The room a separator between records asks for before it is drawn.
  virtual int SeparatorRoom() const { return 2 * nDataHeight; }
  // Prints data line nLine of the current record (nothing in summary mode).
  virtual void SayDataLine(int nLine);
  // After data line nLine: the base adds each totalling column's first value once the record's
  // last line is printed.
  virtual void AddLineTotals(int nLine);
  // The font of the page and grand-total labels.
  virtual int TotalLabelFont() const { return nStdFont; }
  bool More() const;
  bool Accepted() const;
  void SkipRecord();
  // First page, initial closure, leading rejected records skipped (with groups), groups started.
  void StartPlay();
  // The outermost group whose value changed (the number of groups when none).
  size_t ChangedGroup();
  // Whether ending group n may end the page (the engines make it depend on their settings).
  virtual bool GroupEjects(size_t /*nGroup*/) const { return true; }
  // Ends the groups from the last down to nFrom (those that counted records).
  void EndGroupsFrom(size_t nFrom);
  void StartGroupsNeeding();
  void AddTotals();
  void AddToTotals(size_t nColumn, double nValue);
  // After a group's footer: post-group closure, the page ended when the group ejects, the group
  // reset to start again.
  void GroupEnded(TRGroup& group, bool lEject);

  bool lFirstRow = true;
  bool in_start_page_ = false;
};

}  // namespace kit
