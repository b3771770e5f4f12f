// The report engine: layout, the run over the records, groups, totals and shading.
#include "printing/qz_report.h"

#include "printing/printer.h"
#include "printing/report_expressions.h"
#include "printing/web_printer.h"

#include <algorithm>

#include "controls/tmeter.h"
#include "kit/message_loop.h"
#include "kit/seam.h"
#include "reports/report_geometry.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "xbase/expression.h"
#include "xbase/picture.h"

namespace printing {

namespace {

// The report generator's geometry over the report's device, with the printing offsets the
// printer object keeps: the band and the margins land where the page header's elements do.
class QZReportGeometryDevice final : public reports::ReportDevice {
 public:
  // The offset is read once, here, so a later change to the printer's offset is not seen. The
  // device is held by reference and must outlive this object.
  explicit QZReportGeometryDevice(kit::Printer& device)
      : device_(device), offset_(PrintingOffsetOf(device)) {}
  int HorizontalResolution() const override { return device_.nHorzRes(); }
  int VerticalResolution() const override { return device_.nVertRes(); }
  int HorizontalSizeMm() const override { return device_.nHorzSize(); }
  int VerticalSizeMm() const override { return device_.nVertSize(); }
  int VerticalPixelsPerInch() const override { return device_.nLogPixelY(); }
  int HorizontalOffset() const override { return offset_.nX; }
  int VerticalOffset() const override { return offset_.nY; }
  int TextWidth(std::string_view text, const xb::Value&) const override {
    return device_.GetTextWidth(std::string(text));
  }
  void SetTextAlignment(reports::TextAlignment) override {}

 private:
  kit::Printer& device_;
  PrintOffset offset_;
};

// Values with no printable form give an empty text, so a heading expression that yields nil adds
// nothing to the heading.
std::string QZReportValueText(const xb::Value& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsNil() || value.IsArray() || value.IsBlock() || value.IsObject()) return "";
  return xb::TransformValue(value, "");
}

}  // namespace

// The HTML device is used only if the caller brought no device, did not ask for the printer, and
// asked for both screen and HTML. Every other combination goes to the general choice.
ReportDevice ChooseQZReportDevice(const QZReportArgs& args) {
  if (!args.oDevice && !args.lPrinter && args.lScreen && args.lHTML) {
    return {kit::Seam<HtmlReportDevice>::Get().Make(args.cName), true};
  }
  return ChooseReportDevice(args.oDevice, args.lPrinter, args.lScreen, args.cFile, args.cName);
}

namespace {

// The HTML export's printer for a report's pages.
class QZReportHtmlPages final : public HtmlReportDevice {
 public:
  std::shared_ptr<kit::Printer> Make(const std::string& cName) override {
    return std::shared_ptr<kit::Printer>(
        HtmlReportPrinter(cName.empty() ? "Printing report" : cName));
  }
};

}  // namespace

HtmlReportDevice& HtmlReportDevice::Production() {
  static QZReportHtmlPages pages;
  return pages;
}

// The device is chosen before the delegated constructor runs, because the base class needs both
// the device and its screen flag.
TQZReport::TQZReport(const QZReportArgs& args) : TQZReport(args, ChooseQZReportDevice(args)) {}

TQZReport::TQZReport(const QZReportArgs& args, ReportDevice device)
    : kit::TReport(args, device.oDevice, device.lScreen, args.cName),
      lHTML(args.lHTML),
      cRptFile(args.cRptFile),
      cResName(args.cResName) {
  if (cName.empty()) cName = "Printing report";
  bPreview = ReportPreview;
  // The shared pointer makes copies of this closure use the same ReportExpressions object, which
  // lives as long as the last copy.
  bHeadExpr = [compiled = std::make_shared<ReportExpressions>()](const std::string& cExpression) {
    return QZReportValueText(compiled->Eval(cExpression));
  };
}

TQZRCol& TQZReport::AddColumn(const QZColumnArgs& args) {
  auto column = std::make_unique<TQZRCol>(args, *this);
  // The reference is taken before the move, which leaves the local pointer empty. The column
  // itself stays at its address on the heap, so the reference remains good while the report holds
  // the column.
  TQZRCol& added = *column;
  kit::TReport::AddColumn(std::move(column));
  return added;
}

TQZRGroup& TQZReport::AddGroup(const QZGroupArgs& args) {
  auto group = std::make_unique<TQZRGroup>(args, *this);
  TQZRGroup& added = *group;
  // The order of adding counts: Activate's run numbers groups by their place here, and a running
  // total in SayCell reads the last one.
  aGroups.push_back(std::move(group));
  return added;
}

// Takes the closures first, then checks, prepares, plays and previews. Both early exits close the
// progress dialog and call End(), so a report that cannot run still finishes properly. The preview
// opens only after Play() has returned and the dialog is closed.
void TQZReport::Activate(const kit::ReportClosures& given) {
  TakeClosures(given);
  const auto endProgress = [this] {
    // The user may have closed the dialog already, so its window is checked before it is ended.
    if (oProgress.oDlg && oProgress.oDlg->hWnd) oProgress.oDlg->End();
  };
  if (!lCreated) {
    endProgress();
    End();
    return;
  }
  if (!Prepare()) {
    endProgress();
    kit::SYSREFRESH();
    End();
    return;
  }
  if (oProgress.oDlg) {
    if (oProgress.oMeter && oProgress.oMeter->hWnd) ShowWindow(oProgress.oMeter->hWnd, SW_HIDE);
    if (oProgress.oButton) {
      if (oProgress.oButton->hWnd) {
        SetWindowTextA(oProgress.oButton->hWnd, lScreen ? "&Previsualizar" : "&Cancelar");
      }
      // With lNoCancel the run cannot be stopped: the button stays disabled.
      if (lNoCancel) oProgress.oButton->Disable();
      // A press only raises lBreak; it does not end the report from inside the button's handler.
      oProgress.oButton->bAction = [this](stock::TButton&) {
        if (!lNoCancel) lBreak = true;
      };
    }
  }
  // The default keeps window messages moving during the run. Without that, a press on the button
  // would not get through to raise lBreak.
  if (!bProgress) bProgress = [] { kit::SYSREFRESH(); };
  Play();
  endProgress();
  if (lScreen && bPreview) bPreview(*oDevice, *this);
}

// Works out the whole page before printing: margins in pixels, the width, each column's place, the
// heights, and the first and last data rows. It returns false when a step fails or when no room is
// left for data between titles and bottom.
bool TQZReport::Stabilize() {
  if (!StartLayout()) return false;
  QZReportGeometryDevice geometry(*oDevice);
  nAltoCabecera = static_cast<int>(reports::MM2PIX1(nAltoCabMM, 0, geometry).first);
  nDnMargin = static_cast<int>(reports::MM2PIX1(nMgDnMM, 0, geometry).first);
  // A left margin is a column: converted across the page, as the header's columns are.
  nMargenIzdo = static_cast<int>(reports::MM2PIX1(0, nMgIzMM, geometry).second);
  // This comes before the measuring below, which reads the widths and heights of the columns.
  StabilizeParts();

  // Report width: the widest line of the record block.
  nRecordLines = 1;
  for (size_t n = 0; n < aColumns.size(); ++n) nRecordLines = std::max(nRecordLines, LineOf(n));
  // Lines count from 1, so slot 0 stays unused. With at least two slots the maximum below exists
  // even for a report without columns.
  std::vector<int> lineEnd(static_cast<size_t>(nRecordLines) + 1, 0);
  for (size_t n = 0; n < aColumns.size(); ++n) {
    TQZRCol& column = Column(n);
    const int position = column.nAnchoCol * TextWidth("b", column.aFonts[0]);
    int& end = lineEnd[static_cast<size_t>(LineOf(n))];
    // A column at character 40 with a "b" 10 pixels wide starts at 400; if it is 150 wide, its
    // line reaches 550. A column that ends earlier on that line changes nothing.
    end = std::max(end, position + column.nWidth);
  }
  nWidth = *std::max_element(lineEnd.begin(), lineEnd.end());
  if (!FitWidth()) return false;
  if (IsTextFile()) nWidth = nPageWidth;

  // Centres the block between the margins. On a page 2000 wide with margins of 100 and a block of
  // 1200, half the spare 600 is 300, so nMargin is 400. A block that is too wide starts at the
  // left margin, never before it.
  nMargin = std::max((nPageWidth - nLeftMargin - nRightMargin - nWidth) / 2, 0) + nLeftMargin;
  int next = nMargin;
  for (size_t n = 0; n < aColumns.size(); ++n) {
    TQZRCol& column = Column(n);
    const int own =
        nMargenIzdo + nMargin - nLeftMargin + column.nAnchoCol * TextWidth("b", column.aFonts[0]);
    // A column with a place of its own takes it; when that place is not above zero, it follows the
    // previous column after the separator. next is updated in either case, so the two kinds can be
    // mixed.
    column.nCalCol = own > 0 ? own : next;
    next = column.nCalCol + column.nWidth + nSeparator;
  }

  int tallestData = 0;
  aLineHeight.assign(static_cast<size_t>(nRecordLines) + 1, 0);
  for (size_t n = 0; n < aColumns.size(); ++n) {
    int& height = aLineHeight[static_cast<size_t>(LineOf(n))];
    // Each line is as tall as its tallest column, and the record block is the sum of its lines:
    // lines of 40 and 55 give 95.
    height = std::max(height, aColumns[n]->nDataHeight);
    tallestData = std::max(tallestData, aColumns[n]->nDataHeight);
  }
  nDataHeight = 0;
  for (size_t line = 1; line < aLineHeight.size(); ++line) nDataHeight += aLineHeight[line];
  nDataLines = 1;
  for (size_t n = 0; n < aColumns.size(); ++n) {
    nDataLines = std::max(nDataLines, static_cast<int>(Column(n).aQZData.size()));
  }
  nTitleHeight = static_cast<int>(TitleLines()) * TallestTitle();
  nTitleRow = nTopMargin + oHeader->nHeight + oTitle->nHeight;
  const int band = LineBand();
  // Room is taken from the bottom up. A page of 3300 with a footer of 100 and a lower margin of
  // 150 ends at 3050; totals with a standard line of 50 and data of 45 bring it to 2955, and a box
  // around them to 2905.
  nBottomRow = nPageHeight - oFooter->nHeight - nDnMargin;
  if (lTotal) {
    nBottomRow -= nStdLineHeight + tallestData;
  } else if (lSeparator || lGrid) {
    nBottomRow -= band;
  }
  if (lBoxOnTotal && lTotal) nBottomRow -= nStdLineHeight;
  nFirstdrow =
      nTitleRow + (nTitleUpLine > 0 ? band : 0) + nTitleHeight + (nTitleDnLine > 0 ? band : 0);
  nLastdrow = nBottomRow;
  // If headings and footings meet or cross, no data row fits and the layout is refused.
  lStable = nLastdrow > nFirstdrow;
  lFinish = false;
  return lStable;
}

void TQZReport::StartPage() {
  oDevice->StartPage();
  // The page is counted before the hooks run, so oPagina receives the number of the page being
  // started.
  ++nPage;
  if (oPagina) oPagina(nPage);
  // The flag stops the closure from being called again if it starts a page itself; the nested page
  // is still printed.
  if (closures.bStartPage && !in_start_page_) {
    in_start_page_ = true;
    closures.bStartPage();
    in_start_page_ = false;
  }
  // The header gives back the row where it ended, and the title goes on from there.
  int row = oHeader->Say(*this, nTopMargin + nAltoCabecera);
  oTitle->Say(*this, row);
  ColTitle();
  lFirstRow = true;
}

void TQZReport::nLineaReg(size_t nColumn) {
  // Any change of line number moves down, even to a lower number, so columns should be added in
  // the order of their lines.
  if (nColumn == 0 || LineOf(nColumn) == LineOf(nColumn - 1)) return;
  const int previous = LineOf(nColumn - 1);
  int tallest = 0;
  for (size_t n = 0; n < aColumns.size(); ++n) {
    if (LineOf(n) == previous) tallest = std::max(tallest, aColumns[n]->nTitleHeight);
  }
  nRow += tallest;
}

void TQZReport::ColTitle() { nFirstdrow = PrintColumnTitles(nRow + nTitleRow); }

// The flag flips at each call, so alternate rows are shaded. The fill covers what lies beneath it,
// so it must come before the row's text. The gaps between columns stay unshaded.
void TQZReport::Shadow(int nHeight) {
  if (!lGlobalShadow) return;
  lThisShadow = !lThisShadow;
  if (!lThisShadow) return;
  if (!oShadowBrush) oShadowBrush = kit::TBrush::Solid(nShadowClr);
  if (!oShadowBrush) return;
  for (const auto& column : aColumns) {
    oDevice->FillRect({nRow, column->nCalCol, nRow + nHeight, column->nCalCol + column->nWidth},
                      oShadowBrush->hBrush());
  }
}

void TQZReport::StartGroup(size_t nGroup) {
  TQZRGroup& group = Group(nGroup);
  if (nGroup == 0) {
    // SayCell leaves out a group value equal to the last one printed. Forgetting these when the
    // outermost group starts makes the values appear again.
    for (size_t n = 0; n < aColumns.size(); ++n) Column(n).uLastValue.reset();
  }
  group.lNeedStart = false;
  // When the condition for going on no longer holds, no header is printed; lNeedStart has been
  // cleared by then.
  if (closures.bWhile && !closures.bWhile()) return;
  if (closures.bStartGroup && !in_group_start_) {
    in_group_start_ = true;
    closures.bStartGroup();
    in_group_start_ = false;
  }
  if (!group.lHeader) return;
  const std::vector<int> none;
  const std::vector<int>& lines = nGroup < aLineGroup.size() ? aLineGroup[nGroup] : none;
  const std::vector<std::string> noHeads;
  const std::vector<std::string>& heads = nGroup < aHeadGroup.size() ? aHeadGroup[nGroup] : noHeads;
  // There is at least one entry, so a group with cHeader and no expressions still prints its
  // header.
  const size_t entries = std::max<size_t>(1, heads.size());
  for (size_t entry = 0; entry < entries; ++entry) {
    const int line = entry < lines.size() ? lines[entry] : static_cast<int>(entry) + 1;
    const int previous = entry > 0 && entry - 1 < lines.size() ? lines[entry - 1] : 0;
    if (entry > 0 && line <= previous) continue;
    std::string text = entry == 0 ? group.cHeader : std::string();
    if (entry < heads.size() && !heads[entry].empty() && bHeadExpr) text += bHeadExpr(heads[entry]);
    StartLine(group.nHeaderHeight);
    oDevice->Say(nRow, aColumns.front()->nCalCol, text, Font(group.HeadFont()), std::nullopt,
                 std::nullopt, OPAQUE, 0);
    EndLine(group.nHeaderHeight);
  }
}

void TQZReport::EndGroup(size_t nGroup, bool lEject) {
  TQZRGroup& group = Group(nGroup);
  if (closures.bEndGroup && !in_group_end_) {
    in_group_end_ = true;
    closures.bEndGroup();
    in_group_end_ = false;
  }
  const int footer = std::max(group.nFooterHeight, nStdLineHeight);
  if (!lSummary && lTotal) {
    // Twice the height is asked for because the rule is followed by the line of amounts.
    StartLine(2 * footer);
    TotalLine(nGroupLine);
  }
  if (group.lFooter || lTotal) {
    StartLine(footer);
    if (group.lFooter) {
      oDevice->Say(nRow, aColumns.front()->nCalCol, group.cFooter, Font(group.FootFont()),
                   std::nullopt, std::nullopt, OPAQUE, 0);
    }
    // The totals may be fewer than the columns, so the loop stops at the shorter of the two.
    for (size_t n = 0; n < aColumns.size() && n < group.aTotal.size(); ++n) {
      TQZRCol& column = Column(n);
      if (column.lTotal) {
        column.SayAmount(nRow, group.aTotal[n], column.SubtotalFont());
      }
    }
  }
  nRow += nStdLineHeight;
  lFirstRow = false;
  GroupEnded(group, lEject);
}

int TQZReport::SeparatorRoom() const { return nDataHeight + nStdLineHeight; }

void TQZReport::SayDataLine(int nLine) {
  const int blockRow = nRow;
  for (size_t n = 0; n < aColumns.size(); ++n) {
    // A summary shows only the group columns of a record.
    if (lSummary && !IsGroupColumn(n)) continue;
    nLineaReg(n);
    Column(n).SayCell(nRow, nLine, IsGroupColumn(n), n);
  }
  // nLineaReg may have moved nRow down within the block; the row is put back so that the caller
  // advances from the block's top.
  nRow = blockRow;
}

void TQZReport::AddLineTotals(int nLine) {
  for (size_t n = 0; n < aColumns.size(); ++n) {
    TQZRCol& column = Column(n);
    const bool totals = lTotal && column.lTotal && (!column.bTotalExpr || column.bTotalExpr());
    // A running-total column is added up even when the report prints no totals, because SayCell
    // needs the sum so far.
    if (!totals && !column.lAcumulada) continue;
    const xb::Value value = column.Value(nLine, true);
    double number = 0;
    if (value.IsNumber()) {
      number = value.AsNumber();
      const int decimals = value.NumberDecimals();
      // The total keeps the most decimals met so far. A number whose decimals are unknown, given
      // as a negative count, is taken to have two.
      column.nTotalDecimals = std::max(column.nTotalDecimals, decimals < 0 ? 2 : decimals);
    } else if (value.IsText()) {
      std::string digits = value.AsText();
      // Dots are taken as thousands separators: "1.234" counts as 1234. Text that does not begin
      // with a number adds 0.
      std::erase(digits, '.');
      number = std::strtod(digits.c_str(), nullptr);
    } else {
      continue;
    }
    AddToTotals(n, number);
  }
}

}  // namespace printing
