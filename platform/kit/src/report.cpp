// The report base's layout and page loop.
#include "kit/report.h"

#include <algorithm>

#include "kit/message_boxes.h"

namespace kit {

namespace {

constexpr int kReportTooWideText = 22205;
constexpr int kReportTooWideTitle = 22206;

// A string resource of the program takes precedence over the text given here. The buffer holds at
// most 511 characters, so longer strings are cut.
std::string ReportResourceString(int nId, const char* cFallback) {
  char buffer[512] = {};
  const int length = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(nId), buffer,
                                 static_cast<int>(sizeof buffer));
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string(cFallback);
}

bool ReportAskTooWide() {
  return AskBox(
      BoxKind::YesNo,
      ReportResourceString(kReportTooWideText,
                           "El listado no cabe en el ancho de la página. ¿Imprimirlo igualmente?"),
      ReportResourceString(kReportTooWideTitle, "Listado demasiado ancho"));
}

// A closure already set on the report wins; the given one only fills a gap.
template <typename F>
void ReportTake(F& mine, const F& given) {
  if (!mine && given) mine = given;
}

}  // namespace

// Without a working device the report is built but lCreated is not set here, and Activate then
// goes straight to End.
TReport::TReport(const ReportArgs& args, std::shared_ptr<Printer> device, bool screen,
                 const std::string& name)
    : oDevice(std::move(device)), lSummary(args.lSummary), lScreen(screen), lPrinter(!screen) {
  bAskTooWide = ReportAskTooWide;
  // An empty list becomes one line of empty text, so title, header and footer have at least one
  // line each.
  const auto lines = [](const std::vector<ReportText>& given) {
    return given.empty() ? std::vector<ReportText>{[] { return std::string(); }} : given;
  };
  oTitle =
      std::make_unique<TRLine>(lines(args.aTitle), ReportAlignment(args.cTitleAlign, RPT_CENTER));
  oHeader = std::make_unique<TRLine>(lines(args.aHead), ReportAlignment(args.cHeadAlign, RPT_LEFT));
  oFooter = std::make_unique<TRLine>(lines(args.aFoot), ReportAlignment(args.cFootAlign, RPT_LEFT));
  cName = !name.empty() ? name : (oDevice ? oDevice->DocumentName() : std::string());
  if (!oDevice || !oDevice->HasDevice()) return;
  PrepareDevice(args);
  lCreated = true;
}

TReport::~TReport() { FreeGdi(); }

// Takes the page size from the device and scales fonts and pens from points, 72 to the inch, to
// its pixels. At 600 dpi a height of -10 becomes -83 and a pen width of 1 becomes 8.
void TReport::PrepareDevice(const ReportArgs& args) {
  nPageWidth = oDevice->nHorzRes();
  nPageHeight = oDevice->nVertRes();
  const int logX = oDevice->nLogPixelX();
  const int logY = oDevice->nLogPixelY();
  std::vector<std::shared_ptr<TFont>> given = args.aFont;
  if (given.empty()) given.push_back(TFont::New({.cFaceName = "ARIAL", .nHeight = -10}));
  for (const auto& font : given) {
    // A null font is skipped, so the fonts after it move down one number.
    if (!font) continue;
    FontSpec spec = font->spec();
    spec.nWidth = spec.nWidth * logX / 72;
    spec.nHeight = spec.nHeight * logY / 72;
    aFont.push_back(TFont::New(spec));
  }
  aClrText.assign(aFont.size(), 0);
  std::vector<std::shared_ptr<TPen>> pens = args.aPen;
  if (pens.empty()) pens.push_back(TPen::New(PS_SOLID, 1, 0));
  for (const auto& pen : pens) {
    if (pen)
      aPen.push_back(
          TPen::New(pen->nStyle(), std::max(1, pen->nWidth() * logX / 72), pen->nColor()));
  }
  // The first pen is copied for ruled lines. Its width also sets the height of their bands, so it
  // affects the vertical layout.
  if (!aPen.empty() && aPen.front()) {
    oHorzPen = TPen::New(aPen.front()->nStyle(), aPen.front()->nWidth(), aPen.front()->nColor());
  }
  // The margins are a fifth of an inch: 120 pixels at 600 dpi.
  nLeftMargin = nRightMargin = static_cast<int>(0.2 * logX);
  nTopMargin = nDnMargin = static_cast<int>(0.2 * logY);
}

void TReport::FreeGdi() {
  oShadowBrush.reset();
  aFont.clear();
  aPen.clear();
  oHorzPen.reset();
}

// The reference stays valid when more columns are added, because the vector holds pointers and not
// the columns themselves.
TRColumn& TReport::AddColumn(const ReportColumnArgs& args) {
  aColumns.push_back(std::make_unique<TRColumn>(args, *this));
  return *aColumns.back();
}

void TReport::AddColumn(std::unique_ptr<TRColumn> oColumn) {
  aColumns.push_back(std::move(oColumn));
}

TRGroup& TReport::AddGroup(const ReportGroupArgs& args) {
  aGroups.push_back(std::make_unique<TRGroup>(args, *this));
  return *aGroups.back();
}

// Fonts are numbered from 1. A number of 0 wraps to a huge index and fails the bounds test, giving
// null.
HFONT TReport::Font(int nFont) const {
  const size_t index = static_cast<size_t>(nFont - 1);
  return index < aFont.size() && aFont[index] ? aFont[index]->hFont() : nullptr;
}

// A number outside the list falls back to the pen for ruled lines, which is how Pen(0) in
// TotalLine gets it.
HPEN TReport::Pen(int nPen) const {
  const size_t index = static_cast<size_t>(nPen - 1);
  if (index < aPen.size() && aPen[index]) return aPen[index]->hPen();
  return oHorzPen ? oHorzPen->hPen() : nullptr;
}

int TReport::FontHeight(int nFont) const {
  return oDevice ? oDevice->GetTextHeight(Font(nFont)) : 0;
}

int TReport::TextWidth(const std::string& cText, int nFont) const {
  return oDevice ? oDevice->GetTextWidth(cText, Font(nFont)) : 0;
}

// A ruled line takes ten pen widths of height, so a pen 8 wide gives a band of 80; in a text file
// it takes one text line.
int TReport::LineBand() const {
  if (IsTextFile()) return nStdLineHeight;
  return 10 * (oHorzPen ? oHorzPen->nWidth() : 1);
}

bool TReport::HasTotals() const {
  return std::any_of(aColumns.begin(), aColumns.end(), [](const auto& c) { return c->lTotal; });
}

void TReport::TakeClosures(const ReportClosures& given) {
  ReportTake(closures.bFor, given.bFor);
  ReportTake(closures.bWhile, given.bWhile);
  ReportTake(closures.bInit, given.bInit);
  ReportTake(closures.bEnd, given.bEnd);
  ReportTake(closures.bStartPage, given.bStartPage);
  ReportTake(closures.bEndPage, given.bEndPage);
  ReportTake(closures.bStartGroup, given.bStartGroup);
  ReportTake(closures.bEndGroup, given.bEndGroup);
  ReportTake(closures.bStartLine, given.bStartLine);
  ReportTake(closures.bEndLine, given.bEndLine);
  ReportTake(closures.bChange, given.bChange);
  ReportTake(closures.bPostEnd, given.bPostEnd);
  ReportTake(closures.bPostPage, given.bPostPage);
  ReportTake(closures.bPostGroup, given.bPostGroup);
  ReportTake(closures.bSkip, given.bSkip);
}

// If the first layout fails with lIsNarrow set, the page was too narrow: it is turned and measured
// again. The flag stays set, so the second try cannot ask for another turn.
bool TReport::Prepare() {
  Stabilize();
  if (lIsNarrow && !lStable) {
    oDevice->SetLandscape();
    nPageWidth = oDevice->nHorzRes();
    nPageHeight = oDevice->nVertRes();
    Stabilize();
  }
  return lStable;
}

// Both failure paths still call End, which closes the device and runs bEnd. Play calls End itself,
// and the preview comes after it because End leaves a screen device open.
void TReport::Activate(const ReportClosures& given) {
  TakeClosures(given);
  if (!lCreated) {
    End();
    return;
  }
  if (!Prepare()) {
    End();
    return;
  }
  Play();
  if (lScreen && bPreview) bPreview(*oDevice, *this);
}

// The order is fixed: the parts measure themselves first, their widths add up to the report width,
// and the rows are placed only once that fits the page.
bool TReport::Stabilize() {
  if (!StartLayout()) return false;
  StabilizeParts();
  nWidth = 0;
  for (const auto& column : aColumns) nWidth += column->nWidth + nSeparator;
  // The last column has no separator after it: widths 100 and 200 with a separator of 10 add up to
  // 310.
  nWidth -= nSeparator;
  if (!FitWidth()) return false;
  return LayOut();
}

bool TReport::StartLayout() {
  lStable = false;
  if (aColumns.empty()) lCreated = false;
  return !aColumns.empty();
}

void TReport::StabilizeParts() {
  // A separator set beforehand is kept; 0 means the width of cCharPattern in the standard font.
  if (nSeparator == 0) nSeparator = TextWidth(cCharPattern, nStdFont);
  nStdLineHeight = FontHeight(nStdFont);
  lTotal = HasTotals();
  lGroup = !aGroups.empty();
  oHeader->Stabilize(*this);
  oTitle->Stabilize(*this);
  oFooter->Stabilize(*this);
  for (auto& column : aColumns) column->Stabilize();
  for (size_t n = 0; n < aGroups.size(); ++n) aGroups[n]->Stabilize(static_cast<int>(n));
  lShadow = std::any_of(aColumns.begin(), aColumns.end(), [](const auto& c) { return c->lShadow; });
  lGrid = std::any_of(aColumns.begin(), aColumns.end(), [](const auto& c) { return c->lGrid; });
}

bool TReport::FitWidth() {
  nWidth = std::max({nWidth, oTitle->nWidth, oHeader->nWidth, oFooter->nWidth});
  if (IsTextFile()) {
    // A text file has no fixed paper width, so its rows are widened to the report plus ten
    // separators.
    oDevice->WidenRows(nWidth + 10 * nSeparator);
    nPageWidth = oDevice->nHorzRes();
  }
  if (nWidth > nPageWidth - nLeftMargin - nRightMargin) {
    // False here asks Prepare for a landscape page; the lIsNarrow flag tells this apart from a
    // refusal.
    if (lAutoLand && !lIsNarrow && oDevice->GetOrientation() == DMORIENT_PORTRAIT) {
      lIsNarrow = true;
      return false;
    }
    // With no question set, a report that is too wide is refused outright.
    if (!bAskTooWide || !bAskTooWide()) return false;
  }
  return true;
}

size_t TReport::TitleLines() const {
  size_t lines = 0;
  for (const auto& column : aColumns) lines = std::max(lines, column->aTitle.size());
  return lines;
}

int TReport::TallestTitle() const {
  int tallest = 0;
  for (const auto& column : aColumns) tallest = std::max(tallest, column->nTitleHeight);
  return tallest;
}

bool TReport::LayOut() {
  // Centres the report between the margins: page 4800, margins 120 and width 4000 give 280 + 120 =
  // 400. A report too wide for the page starts at the left margin.
  nMargin = std::max((nPageWidth - nLeftMargin - nRightMargin - nWidth) / 2, 0) + nLeftMargin;
  int col = nMargin;
  for (auto& column : aColumns) {
    // A column with its own nCol is placed there, and the columns after it continue from that
    // point.
    column->nCalCol = column->nCol > 0 ? column->nCol : col;
    col = column->nCalCol + column->nWidth + nSeparator;
  }
  nDataLines = 1;
  for (const auto& column : aColumns) {
    nDataLines = std::max(nDataLines, static_cast<int>(column->aData.size()));
  }
  nTitleHeight = static_cast<int>(TitleLines()) * TallestTitle();
  nDataHeight = 0;
  for (const auto& column : aColumns) nDataHeight = std::max(nDataHeight, column->nDataHeight);
  nTitleRow = nTopMargin + oHeader->nHeight + oTitle->nHeight;
  const int band = LineBand();
  nFirstdrow =
      nTitleRow + (nTitleUpLine > 0 ? band : 0) + nTitleHeight + (nTitleDnLine > 0 ? band : 0);
  nBottomRow = nPageHeight - oFooter->nHeight - nDnMargin;
  if (lTotal) {
    // Keeps room above the footer for the rule and the totals: a band of 80 and a data height of
    // 100 take 180, and the box takes another 80.
    nBottomRow -= band + nDataHeight;
    if (lBoxOnTotal) nBottomRow -= band;
  } else if (lSeparator || lGrid) {
    nBottomRow -= band;
  }
  nLastdrow = nBottomRow;
  // A page whose header, titles and footer leave no height for data makes the layout fail.
  lStable = nLastdrow > nFirstdrow;
  return lStable;
}

void TReport::StartPage() {
  oDevice->StartPage();
  ++nPage;
  nRow = nTopMargin;
  // The flag stops endless recursion when bStartPage prints lines that themselves start a new
  // page.
  if (closures.bStartPage && !in_start_page_) {
    in_start_page_ = true;
    closures.bStartPage();
    in_start_page_ = false;
  }
  nRow = oHeader->Say(*this, nRow);
  nRow = oTitle->Say(*this, nRow);
  ColTitle();
  lFirstRow = true;
}

// Uses the rows computed by LayOut, so titles and data start at the same height on each page
// wherever header and title ended.
void TReport::ColTitle() {
  PrintColumnTitles(nTitleRow);
  nRow = nFirstdrow;
}

int TReport::PrintColumnTitles(int nStartRow) {
  nRow = nStartRow;
  if (nTitleUpLine > 0) TotalLine(nTitleUpLine, 1);
  for (size_t line = 0; line < TitleLines(); ++line) {
    int tallest = 0;
    for (size_t n = 0; n < aColumns.size(); ++n) {
      BeforeColumn(n);
      aColumns[n]->SayTitle(nRow, 0, static_cast<int>(line));
      if (nTitleUpLine > 0)
        aColumns[n]->Separator(nRow, aColumns[n]->nTitleHeight, n + 1 == aColumns.size());
      tallest = std::max(tallest, aColumns[n]->nTitleHeight);
    }
    nRow += tallest;
  }
  if (nTitleDnLine > 0) TotalLine(nTitleDnLine, 2);
  return nRow;
}

// The footer is placed from the bottom of the page, independent of nRow. Both closures run after
// the device has closed the page.
void TReport::EndPage() {
  PageTotal();
  oFooter->Say(*this, nPageHeight - nDnMargin - oFooter->nHeight);
  oDevice->EndPage();
  if (closures.bEndPage) closures.bEndPage();
  if (closures.bPostPage) closures.bPostPage();
}

void TReport::PageTotal() {
  if (!lTotal) {
    // Without totals the page gets just a closing rule, and only if a data line was printed on it.
    if ((lSeparator || lGrid) && !lFirstRow) TotalLine(1);
    return;
  }
  TotalLine(nTotalLine);
  if (lBoxOnTotal) {
    for (size_t n = 0; n < aColumns.size(); ++n) {
      aColumns[n]->Separator(nRow, nStdLineHeight, n + 1 == aColumns.size());
    }
  }
  // End sets lFinish before the last page, which turns its total into the grand total.
  const std::string& label = lFinish ? cGrandTotal : cPageTotal;
  if (!label.empty()) {
    oDevice->Say(nRow, aColumns.front()->nCalCol, label, Font(TotalLabelFont()), std::nullopt,
                 std::nullopt, OPAQUE, 0);
  }
  // Earlier pages show figures only if lPageTotal is set and there is a label. Nothing here resets
  // nTotal, so these are running totals.
  if (lFinish || (lPageTotal && !cPageTotal.empty())) {
    for (const auto& column : aColumns) {
      if (column->lTotal) column->SayTotal(nRow, 0, column->nTotal);
    }
    nRow += 2 * nStdLineHeight;
  }
  if (lBoxOnTotal) TotalLine(1);
}

// Draws one or two rules inside a band and moves nRow past it. For a band of 80, one rule lies at
// 40 and two at 32 and 48; nStyle 2 puts a single rule at 79, the lower edge.
void TReport::TotalLine(int nLines, int nStyle) {
  if (nLines <= 0 || aColumns.empty()) return;
  const int band = LineBand();
  if (IsTextFile()) {
    for (const auto& column : aColumns) {
      oDevice->Say(nRow, column->nCalCol, std::string(static_cast<size_t>(column->nWidth), '-'));
    }
    if (aColumns.front()->lGrid) oDevice->Say(nRow, aColumns.front()->nCalCol - 1, "|");
    if (aColumns.back()->lGrid) {
      oDevice->Say(nRow, aColumns.back()->nCalCol + aColumns.back()->nWidth, "|");
    }
    nRow += band;
    return;
  }
  const auto at = [&](double fraction) { return nRow + static_cast<int>(band * fraction); };
  std::vector<int> rows;
  if (nLines == 1)
    rows = {nStyle == 2 ? at(1.0) - 1 : at(0.5)};
  else
    rows = {at(0.4), at(0.6)};
  for (const auto& column : aColumns) {
    // A column with a grid is joined to the line above: its line reaches the grid's lines.
    const int join = column->lGrid ? nSeparator / 2 : 0;
    for (int row : rows) {
      oDevice->Line(row, column->nCalCol - join, row, column->nCalCol + column->nWidth + join,
                    Pen(0));
    }
    // With nStyle 1 the vertical grid lines start at the middle of the band, so they do not stick
    // out above the top rule.
    const int gridTop = nStyle == 1 ? at(0.5) : nRow;
    column->Separator(gridTop, band / 2, &column == &aColumns.back());
  }
  nRow += band;
}

void TReport::Separator(int nPen) {
  if (IsTextFile()) {
    std::string line = "|";
    for (size_t n = 0; n < aColumns.size(); ++n) {
      if (n > 0) line += "|";
      line += std::string(static_cast<size_t>(aColumns[n]->nWidth), '-');
    }
    line += "|";
    oDevice->Say(nRow, std::max(aColumns.front()->nCalCol - nSeparator, 0), line);
    nRow += nStdLineHeight;
    return;
  }
  const int left = aColumns.front()->nCalCol - (aColumns.front()->lGrid ? nSeparator / 2 : 0);
  const int right = aColumns.back()->nCalCol + aColumns.back()->nWidth +
                    (aColumns.back()->lGrid ? nSeparator / 2 : 0);
  oDevice->Line(nRow, left, nRow, right, Pen(nPen));
  nRow += 4 * (oHorzPen ? oHorzPen->nWidth() : 1);
}

// Must run before the text of the line is printed, or the fill would cover it. The brush is made
// at first use and released by FreeGdi.
void TReport::Shadow(int nHeight) {
  if (!lShadow || IsTextFile()) return;
  if (!oShadowBrush) oShadowBrush = TBrush::Solid(nShadowClr);
  for (const auto& column : aColumns) {
    if (!column->lShadow) continue;
    oDevice->FillRect({nRow, column->nCalCol, nRow + nHeight, column->nCalCol + column->nWidth},
                      oShadowBrush->hBrush());
  }
}

// Breaks the page before a line that would not fit: at row 1000 with height 100 and nLastdrow 1050
// it starts a new page. The shadow follows the break so that it lands on the right page.
void TReport::StartLine(int nHeight) {
  if (nHeight <= 0) nHeight = nStdLineHeight;
  if (nRow + nHeight > nLastdrow) {
    EndPage();
    StartPage();
  }
  Shadow(nHeight);
  if (closures.bStartLine) closures.bStartLine();
}

// Needs the same height as the matching StartLine, since the room was checked for that height.
void TReport::EndLine(int nHeight) {
  if (nHeight <= 0) nHeight = nStdLineHeight;
  nRow += nHeight;
  lFirstRow = false;
  if (closures.bEndLine) closures.bEndLine();
}

void TReport::StartGroup(size_t nGroup) {
  TRGroup& group = *aGroups[nGroup];
  group.lNeedStart = false;
  // At the end of the data no header is printed for a group that would have no records.
  if (closures.bWhile && !closures.bWhile()) return;
  if (closures.bStartGroup) closures.bStartGroup();
  if (group.lHeader && !lSummary) {
    StartLine(group.nHeaderHeight);
    group.Header(nRow);
    EndLine(group.nHeaderHeight);
  }
}

void TReport::EndGroup(size_t nGroup, bool lEject) {
  TRGroup& group = *aGroups[nGroup];
  if (closures.bEndGroup) closures.bEndGroup();
  const int footer = std::max(group.nFooterHeight, nStdLineHeight);
  if (lTotal) {
    // Asking for twice the footer height keeps the rule and the footer line after it together.
    // TotalLine moves nRow itself, so no EndLine follows.
    StartLine(2 * footer);
    TotalLine(nGroupLine);
  }
  if (group.lFooter || lTotal) {
    StartLine(footer);
    group.Footer(nRow);
    if (lTotal) group.Total(nRow);
    EndLine(footer);
  }
  GroupEnded(group, lEject);
}

void TReport::GroupEnded(TRGroup& group, bool lEject) {
  if (closures.bPostGroup) closures.bPostGroup();
  // The page is broken only if another accepted record is waiting, which avoids an empty page at
  // the end.
  if (!lFirstRow && group.lEject && lEject && More() && Accepted()) {
    EndPage();
    StartPage();
  }
  group.Reset();
  group.lNeedStart = true;
}

// Without a change the result is the number of groups, for which EndGroupsFrom does nothing. If
// groups 1 and 2 of 0 to 2 changed, the result is 1.
size_t TReport::ChangedGroup() {
  // A change of a group ends it and every group inside it: the outermost group that changed.
  size_t changed = aGroups.size();
  for (size_t n = aGroups.size(); n-- > 0;) {
    if (aGroups[n]->Check()) changed = n;
  }
  return changed;
}

// Ends the innermost group first so that footers nest. A group that has counted no records is
// reset without a footer.
void TReport::EndGroupsFrom(size_t nFrom) {
  for (size_t n = aGroups.size(); n-- > nFrom;) {
    if (aGroups[n]->nCounter > 0)
      EndGroup(n, GroupEjects(n));
    else {
      aGroups[n]->Reset();
      aGroups[n]->lNeedStart = true;
    }
  }
}

// Goes from the outermost group inwards, so an outer header is printed above the inner ones.
void TReport::StartGroupsNeeding() {
  for (size_t n = 0; n < aGroups.size(); ++n) {
    if (aGroups[n]->lNeedStart) StartGroup(n);
  }
}

void TReport::AddTotals() {
  for (size_t n = 0; n < aColumns.size(); ++n) {
    TRColumn& column = *aColumns[n];
    // bTotalExpr acts as a filter: when it returns false, the record is left out of this column's
    // total.
    if (!column.lTotal || (column.bTotalExpr && !column.bTotalExpr())) continue;
    const std::optional<double> value = column.TotalValue();
    if (value) AddToTotals(n, *value);
  }
}

void TReport::AddToTotals(size_t nColumn, double nValue) {
  aColumns[nColumn]->nTotal += nValue;
  for (auto& group : aGroups) {
    if (nColumn < group->aTotal.size()) group->aTotal[nColumn] += nValue;
  }
}

bool TReport::More() const { return !closures.bWhile || closures.bWhile(); }

bool TReport::Accepted() const { return !closures.bFor || closures.bFor(); }

// The record loops rely on bSkip to move on until bWhile turns false; if it stays on a rejected
// record, they do not end.
void TReport::SkipRecord() {
  if (closures.bSkip) closures.bSkip();
}

// Skips rejected records at the start before resetting the groups, so that the groups begin on the
// first record to be printed.
void TReport::StartPlay() {
  StartPage();
  if (closures.bInit) closures.bInit();
  if (lGroup) {
    while (More() && !Accepted()) SkipRecord();
  }
  for (auto& group : aGroups) group->Reset();
  StartGroupsNeeding();
}

// For each accepted record it evaluates the groups, prints the data lines, adds the totals and
// moves on, then closes and opens groups as needed. Rejected records are passed over without
// touching groups or totals.
void TReport::Play() {
  StartPlay();
  while (!lBreak && More()) {
    if (bProgress) bProgress();
    if (lBreak) break;  // the progress hook let a cancel through
    if (!Accepted()) {
      SkipRecord();
      continue;
    }
    for (auto& group : aGroups) group->Evaluate();
    for (int line = 0; line < nDataLines; ++line) {
      if (!lSummary) {
        // The rule goes before a record's first line only, and not at the top of a page, where the
        // column titles are already above.
        if (lSeparator && !lFirstRow && line == 0) {
          StartLine(SeparatorRoom());
          Separator();
        }
        StartLine(nDataHeight);
      }
      SayDataLine(line);
      if (!lSummary) EndLine(nDataHeight);
      AddLineTotals(line);
    }
    // Runs before the skip, so the closure still sees the record just printed.
    if (closures.bChange) closures.bChange();
    SkipRecord();
    if (lGroup) {
      while (More() && !Accepted()) SkipRecord();
      if (More()) {
        // The comparison comes after the skip, so group footers are printed while the data already
        // stands on the next record.
        EndGroupsFrom(ChangedGroup());
        StartGroupsNeeding();
      }
    }
  }
  EndGroupsFrom(0);
  End();
}

void TReport::SayDataLine(int nLine) {
  if (lSummary) return;
  for (auto& column : aColumns) column->SayData(nRow, 0, nLine);
}

void TReport::AddLineTotals(int nLine) {
  // Totals are added on the last line only, so a record printed over several lines counts once.
  if (nLine + 1 == nDataLines) AddTotals();
}

void TReport::End() {
  lFinish = true;
  // A report that was not created or laid out has no open page, so only the device is closed and
  // bEnd runs.
  if (!lCreated || !lStable) {
    FreeGdi();
    if (oDevice) oDevice->End();
    if (closures.bEnd) closures.bEnd();
    return;
  }
  // A cancelled report skips bEnd, but its page is still finished and bPostEnd still runs.
  if (!lBreak && closures.bEnd) closures.bEnd();
  EndPage();
  // A screen device stays open for the preview that Activate shows afterwards.
  if (!lScreen) oDevice->End();
  if (closures.bPostEnd) closures.bPostEnd();
  // Fonts and pens go last because EndPage still needs them for totals and footer.
  FreeGdi();
}

}  // namespace kit
