// Printing a direct report's grid.
#include "reports_ui/direct_list.h"

#include <algorithm>

#include "base/named_fields.h"
#include "base/views.h"
#include "printing/list_report.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/report_run_engine.h"
#include "reports_ui/report_run_fonts.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Prints the rows of a temporary table as a report, placing each text by its own row and column
// instead of by report columns. Execute sets up fonts, margins and page limits and starts the
// print engine, whose init step calls SayDirect to go through the rows. Print1Line moves down and
// changes page when a text does not fit, repeating the saved group headings, and SayText draws.
// The position, group state and report pointer are shared members, so the drawing methods work
// only while Execute is running.
bool DirectListIsEject(const std::string& text) {
  return xb::AsciiUpperText(xb::AllTrim(text)) == "EJECT";
}

}  // namespace

// Copies the whole area into memory, so printing does not depend on the area's position
// afterwards. An empty or unknown alias gives no rows.
std::vector<DirectRow> ReadDirectRows(std::string_view alias) {
  std::vector<DirectRow> rows;
  const int number = alias.empty() ? 0 : xb::Areas().AreaOfAlias(alias);
  if (number == 0) return rows;
  xb::WorkArea& area = xb::Areas().Area(number);
  xb::AreaGuard selected(number);
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    DirectRow row;
    row.text = xb::RTrim(base::FieldValue(area, "TEXTO").TextOr());
    row.fila = static_cast<int>(base::FieldValue(area, "FILA").NumberOr(0));
    row.columna = static_cast<int>(base::FieldValue(area, "COLUMNA").NumberOr(0));
    const int font = static_cast<int>(base::FieldValue(area, "TFUENTE").NumberOr(2));
    // Fonts are positions from 1 to 4; a missing value or one outside the range, such as 7,
    // becomes 2, the detail font.
    row.font = font >= 1 && font <= 4 ? font : 2;
    const xb::Value underline = base::FieldValue(area, "SUBRAYADO");
    row.underline = underline.IsTrue();
    const std::string alignment =
        xb::AsciiUpperText(xb::AllTrim(base::FieldValue(area, "ALINEACION").TextOr()));
    // Only "D" and "C" are recognised; any other text, including an empty one, gives 'I'.
    row.alignment = alignment == "D" || alignment == "C" ? alignment[0] : 'I';
    const xb::Value start = base::FieldValue(area, "STARTGRP");
    row.startgrp = start.IsTrue();
    row.grupo = static_cast<int>(base::FieldValue(area, "GRUPO").NumberOr(0));
    rows.push_back(row);
  }
  return rows;
}

TDirectList::TDirectList(reports::TInforme& informe, std::string code, int view, std::string alias,
                         reports::DestinationRecord destination,
                         std::function<void(reports::TInforme&)> end)
    : oInforme(informe),
      cInforme(std::move(code)),
      nAppEntorno(view),
      cAliasTmp(std::move(alias)),
      oStDestino(std::move(destination)),
      bEnd(std::move(end)) {}

TDirectList::~TDirectList() { End(); }

// The first four places must stay title, detail, total and subtotal, because a row's font number
// picks by position. The page header's fonts follow them, so model_ has to be loaded first.
std::vector<int> TDirectList::DTFontNumbers() const {
  const reports::ReportLook look = reports::ReadReportLook(oInforme);
  std::vector<int> numbers = {look.fonts.title, look.fonts.detail, look.fonts.total,
                              look.fonts.subtotal};
  for (const reports::PageHeaderElement& e : model_.elements) numbers.push_back(e.font);
  return numbers;
}

// Prepares the report, runs it and returns whether it was created. The order is fixed: the header
// model gives the fonts, the fonts go into the report, and the device then gives the pixel limits
// that the rows are measured against.
bool TDirectList::Execute() {
  const reports::ReportLook look = reports::ReadReportLook(oInforme);
  model_ = reports::ReadPageHeaderModel(oInforme.Alias(reports::kVCabeH),
                                        oInforme.Alias(reports::kVCabeD), look.header_code);
  // DTBuildFonts: one font per position (the four uses keep their places even when they share a
  // number).
  anFonts = DTFontNumbers();
  std::vector<std::shared_ptr<kit::TFont>> fonts;
  std::vector<COLORREF> colours;
  for (int number : anFonts) {
    // Each number is built by itself and a failed one leaves a null font and colour 0, so the
    // later positions do not shift.
    const ReportFontSet one = BuildFonts(oInforme, {number});
    fonts.push_back(one.fonts.empty() ? nullptr : one.fonts.front());
    colours.push_back(one.colours.empty() ? 0 : one.colours.front());
  }

  printing::ListReportArgs args;
  args.aFont = fonts;
  args.lScreen = oStDestino.lPreview;
  if (oStDestino.nDestino == 2) args.cFile = xb::AllTrim(oStDestino.cFileDst);
  args.oDevice = oDevice;
  args.cName = "Imprimiendo ...";
  printing::TDTReport report(args);
  report.lProgressDialog = lProgressDialog;
  report.AddColumn({.aTitle = {[] { return std::string(); }},
                    .aData = {[] { return xb::Value(""); }},
                    .nSize = 10});
  report.nTitleUpLine = 0;
  report.nTitleDnLine = 0;
  report.nCopies = oStDestino.nCopias;
  if (report.oDevice) {
    ReadyReportDevice(*report.oDevice, oStDestino);
    if (oStDestino.nModo == 2) report.oDevice->DraftMode(true);
  }
  for (size_t n = 0; n < colours.size() && n < report.aClrText.size(); ++n)
    report.aClrText[n] = colours[n];
  // The drawing methods reach the local report through this pointer, which is valid only during
  // this call and is cleared after Activate.
  oReport = &report;
  if (report.oDevice) {
    const PrinterGeometry geometry(*report.oDevice);
    nPxStartRow = geometry.Point(model_.height_mm, 0).y;
    // Rows may use the height between the page header and this limit: with 3300 pixels and a
    // bottom margin of 150, the limit is 3150.
    nBottomRow = report.oDevice->nVertRes() - geometry.Point(model_.bottom_mm, 0).y;
    nMargenIzdo = geometry.Point(0, look.margin_mm).x;
  }
  const std::string title = oInforme.cSPTitulo;
  kit::ReportClosures closures;
  closures.bStartPage = [this, &report, title] {
    DeviceFonts on_device;
    on_device.numbers = anFonts;
    for (size_t n = 0; n < report.aFont.size(); ++n) {
      on_device.fonts.push_back(report.aFont[n] ? report.aFont[n]->hFont() : nullptr);
      on_device.colours.push_back(n < report.aClrText.size() ? report.aClrText[n] : 0);
    }
    ImprimeCabecera(model_, *report.oDevice, on_device, {title, oInforme.cCondLis, report.nPage});
  };
  // All the text is printed in the init step; the while condition is false from the start, so the
  // engine's own row loop adds nothing.
  closures.bInit = [this] { SayDirect(); };
  closures.bWhile = [] { return false; };
  report.Activate(closures);
  nPages = report.nPage;
  oReport = nullptr;
  return report.lCreated;
}

// Returns at least 1, so a row always moves the position down even when there is no device to
// measure with.
int TDirectList::LineHeight(int font) const {
  if (oReport == nullptr || !oReport->oDevice) return 1;
  return std::max(1, oReport->oDevice->GetTextHeight(oReport->Font(font)));
}

// Resets the position and group state, then turns each row into an advance and a print. An EJECT
// row prints nothing; it only makes the next text open a new page.
void TDirectList::SayDirect() {
  kit::Printer& device = *oReport->oDevice;
  // The column unit is the average digit width of the detail font: ten digits of 125 pixels give
  // 12.
  nAnchoCol = std::max(1, device.GetTextWidth("0123456789", oReport->Font(2)) / 10);
  nRow = 1;
  nPxRow = nPxStartRow + 2 * LineHeight(2);
  lFirstRowOfPage = true;
  lPrevUnderline = false;
  lPageBreak = false;
  nGrupo = nLastGrupo = nSavedGrupo = 0;
  aStLastGrupo.clear();
  for (const DirectRow& row : ReadDirectRows(cAliasTmp)) {
    if (DirectListIsEject(row.text)) {
      lPageBreak = true;
      continue;
    }
    // FILA 0 stays on the row (an underlined text's extra row waits for the next advance).
    const int advance = row.fila > 0 ? row.fila + (lPrevUnderline ? 1 : 0) : 0;
    lPrevUnderline = (row.fila == 0 && lPrevUnderline) || row.underline;
    // Heading rows are gathered until the group's first detail row. After group 2, two heading
    // rows of group 3 clear the old ones and are both saved; once a detail row sets nLastGrupo to
    // 3, further heading rows of group 3 are not added.
    if (row.startgrp) {
      if (row.grupo != nGrupo) {
        aStLastGrupo.clear();
        nGrupo = row.grupo;
      }
      if (row.grupo != nLastGrupo) {
        aStLastGrupo.push_back(row);
        nSavedGrupo = row.grupo;
      }
    } else {
      nGrupo = nLastGrupo = row.grupo;
    }
    Print1Line(row, advance);
  }
}

// Moves first, then tests the fit. With the position at 2950, a height of 60 and a limit of 3000,
// the text would end at 3010 and so goes to a new page.
void TDirectList::Print1Line(const DirectRow& row, int advance) {
  const int height = LineHeight(row.font);
  nRow += advance;
  nPxRow += advance * height;
  const int needed = row.underline ? 2 * height : height;
  if (lPageBreak || nPxRow + needed > nBottomRow) {
    EndPage();
    StartPage();
    // Headings are repeated only before a detail row of the saved group; a heading row that opens
    // the page prints itself. The row then moves at least one line down so that it does not cover
    // the last heading.
    if (!row.startgrp && row.grupo == nSavedGrupo && !aStLastGrupo.empty()) {
      PrintGrupos();
      nPxRow += std::max(row.fila, 1) * height;
      nRow += std::max(row.fila, 1);
    }
  }
  SayText(row);
  // Past the bottom: the next text opens a new page (none is left empty at the end).
  if (nPxRow + height > nBottomRow) lPageBreak = true;
}

void TDirectList::SayText(const DirectRow& row) {
  kit::Printer& device = *oReport->oDevice;
  const HFONT font = oReport->Font(row.font);
  const size_t position = static_cast<size_t>(row.font) - 1;
  const COLORREF colour = position < oReport->aClrText.size() ? oReport->aClrText[position] : 0;
  // Column 5 with a unit of 12 and a margin of 40 starts at pixel 100.
  const int column = row.columna * nAnchoCol + nMargenIzdo;
  const int pad = row.alignment == 'D' ? 1 : row.alignment == 'C' ? 2 : 0;
  device.Say(nPxRow, column, row.text, font, std::nullopt, colour, TRANSPARENT, pad);
  lFirstRowOfPage = false;
  if (!row.underline) return;
  const int height = LineHeight(row.font);
  const int width = device.GetTextWidth(row.text, font);
  // The line has to follow the alignment of the text: for column 500 and width 200 it starts at
  // 300 with 'D', at 400 with 'C' and at 500 otherwise.
  const int left = pad == 1 ? column - width : pad == 2 ? column - width / 2 : column;
  // The line lies one and a half heights below the top of the text, which is why Print1Line
  // reserves two heights for an underlined row.
  const int under = nPxRow + height + height / 2;
  device.Line(under, left, under, left + width);
}

// Reprints the saved headings from the top position. The first ignores its own FILA; the others
// keep their spacing, so FILA values 3, 1 and 0 put the second one row lower and the third beside
// it.
void TDirectList::PrintGrupos() {
  bool first = true;
  for (const DirectRow& saved : aStLastGrupo) {
    const int height = LineHeight(saved.font);
    if (!first) {
      nPxRow += saved.fila * height;
      nRow += saved.fila;
    }
    first = false;
    SayText(saved);
  }
}

void TDirectList::StartPage() {
  kit::Printer& device = *oReport->oDevice;
  device.StartPage();
  // The number goes up before the start closure runs, because that closure prints it in the page
  // header.
  ++oReport->nPage;
  lFirstRowOfPage = true;
  if (oReport->closures.bStartPage) oReport->closures.bStartPage();
  nRow = 1;
  // Same start position as in SayDirect, two detail lines below the header, so the first page and
  // the later ones line up.
  nPxRow = nPxStartRow + 2 * LineHeight(2);
  lPageBreak = false;
}

void TDirectList::EndPage() {
  if (!oReport->lFinish) oReport->oDevice->EndPage();
}

// Runs once, whether called directly or by the destructor. The view is restored and the temporary
// area closed before bEnd gets the report, so oInforme must still be alive at that point.
void TDirectList::End() {
  if (ended_) return;
  ended_ = true;
  if (nAppEntorno != 0) base::RESTOREVIEW(nAppEntorno);
  if (!cAliasTmp.empty()) {
    if (xb::WorkArea* area = xb::AreaOf(cAliasTmp)) area->Close();
  }
  if (bEnd) bEnd(oInforme);
}

}  // namespace reports_ui
