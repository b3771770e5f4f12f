// What the printing of a run reads from the definition tables besides its rows: the page-header
// model (CabeH and its active CabeD elements), the report's fonts, margins, total texts and group
// page breaks, each column's alignment, title function and fonts (CnfColum), and the list of
// font numbers the run uses, in the order their positions address them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

class TInforme;

// One active element of a page-header model; positions and sizes in millimetres.
struct PageHeaderElement {
  int kind = 1;      // DATO (HeaderElement)
  std::string text;  // TEXTO, trailing blanks dropped
  double line = 0, column = 0, line2 = 0, column2 = 0;
  double longmax = 0;     // LONGMAX: wrap width (0: none)
  double interlinea = 0;  // INTERLINEA: distance between wrapped lines
  std::string ajuste;     // AJUSTE: "I", "C", "D"
  int grosor = 0;         // GROSOR: pen width
  int font = 0;           // FUENTE: font number
};

struct PageHeaderModel {
  std::string code;
  double height_mm = 0;                     // POSICION
  double bottom_mm = 0;                     // PFINAL
  std::vector<PageHeaderElement> elements;  // line, then column
};

// The model of that code from the open CabeH and CabeD tables (an empty model when the code is
// blank or unknown); the tables' orders and records are put back.
PageHeaderModel ReadPageHeaderModel(std::string_view cabeh_alias, std::string_view cabed_alias,
                                    std::string_view code);

// The four fonts of a use: detail, title, total, subtotal.
struct FontUses {
  int detail = 0, title = 0, total = 0, subtotal = 0;
};

struct ColumnLook {
  std::string alignment;   // ALINEACION
  std::string functit;     // FUNCTIT: a function giving the title
  FontUses fonts;          // its CnfColum row, else the report's
  bool own_fonts = false;  // a CnfColum row was found
};

struct ReportLook {
  FontUses fonts;                     // FNT_LIN, FNT_TIT, FNT_TOT, FNT_SUB
  bool ljump = false;                 // a new page per group
  double margin_mm = 0;               // MARGEN
  std::string desde, hasta;           // the page-total and grand-total texts
  std::string header_code;            // CABECERA
  std::map<int, ColumnLook> columns;  // by IDCOL
};

// The current Informes row of the run's dictionary and the report's Columnas and CnfColum rows.
ReportLook ReadReportLook(const TInforme& run);

// The font numbers of a run in order: the report's detail, title, total and subtotal fonts, the
// same four of every column with a CnfColum row, then every element of the page-header model.
std::vector<int> ReportFontNumbers(const ReportLook& look, const PageHeaderModel& model);

// TI_NPOSFONT: the 1-based position of the number in the list, 0 when absent.
int TI_NPOSFONT(int number, const std::vector<int>& done);
// The position a use addresses: TI_NPOSFONT, with 1 for a number not in the list.
int FontPosition(int number, const std::vector<int>& done);

}  // namespace reports
