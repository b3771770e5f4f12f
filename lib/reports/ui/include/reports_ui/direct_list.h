// TDirectList: the printing of a direct report, a grid of texts its initial function laid out in
// a table with the MtrDirec structure. Each row advances some rows and says its text at a column
// (in digit widths of the detail font) in one of the report's four fonts, aligned, perhaps
// underlined; "EJECT" starts a new page; rows marked STARTGRP are a group's header, printed again
// at the top of each following page while the group lasts. The pages go through the plain
// listing report (TDTReport) to the destination, with the page header of the report's model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/printer.h"
#include "reports/informe.h"
#include "reports/report_run_layout.h"
#include "reports_ui/page_header_print.h"

namespace kit {
class TReport;
}

namespace reports_ui {

// One row of the grid.
struct DirectRow {
  std::string text;  // trailing blanks dropped
  int fila = 0;      // rows to advance first (0: the previous text's row)
  int columna = 0;
  int font = 2;  // 1 title, 2 detail, 3 total, 4 subtotal
  bool underline = false;
  char alignment = 'I';  // "I", "D", "C"
  bool startgrp = false;
  int grupo = 0;
};

// The grid's rows in table order; a font outside 1..4 counts as 2, an alignment other than "D"
// or "C" as "I".
std::vector<DirectRow> ReadDirectRows(std::string_view alias);

class TDirectList {
 public:
  // The report object that started it (its report row current), the grid's view (closed at the
  // end) and alias, the destination, and what runs at the end with the report object.
  TDirectList(reports::TInforme& informe, std::string code, int view, std::string alias,
              reports::DestinationRecord destination, std::function<void(reports::TInforme&)> end);
  ~TDirectList();
  TDirectList(const TDirectList&) = delete;
  TDirectList& operator=(const TDirectList&) = delete;

  // Prints the grid; true when the listing was made.
  bool Execute();
  // Closes the grid's view and alias, then calls the end with the report object (once).
  void End();

  // The fonts of the list by position: the report's title, detail, total and subtotal fonts, then
  // those of the page-header model's elements.
  std::vector<int> DTFontNumbers() const;

  // A device given instead of the destination's (tests), and whether the listing shows its
  // progress dialog.
  std::shared_ptr<kit::Printer> oDevice;
  bool lProgressDialog = true;
  int nPages = 0;  // pages printed

 private:
  void SayDirect();
  void Print1Line(const DirectRow& row, int advance);
  void PrintGrupos();
  void StartPage();
  void EndPage();
  int LineHeight(int font) const;
  void SayText(const DirectRow& row);

  reports::TInforme& oInforme;
  std::string cInforme;
  int nAppEntorno;
  std::string cAliasTmp;
  reports::DestinationRecord oStDestino;
  std::function<void(reports::TInforme&)> bEnd;
  bool ended_ = false;

  reports::PageHeaderModel model_;
  kit::TReport* oReport = nullptr;
  std::vector<int> anFonts;
  int nAnchoCol = 0;    // the column unit in pixels
  int nPxRow = 0;       // the pixel row of the text being printed
  int nPxStartRow = 1;  // the body's first row
  int nBottomRow = 0;
  int nMargenIzdo = 0;
  int nRow = 0;
  bool lPrevUnderline = false;
  bool lPageBreak = false;  // a new page is due before the next text
  bool lFirstRowOfPage = true;
  int nGrupo = 0, nLastGrupo = 0, nSavedGrupo = 0;
  std::vector<DirectRow> aStLastGrupo;
};

}  // namespace reports_ui
