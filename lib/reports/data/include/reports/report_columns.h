// The columns of a report as a run uses them: the Columnas rows read once, the fields of the
// rows work table they make, the coercion of a collected value to its column (type, cut,
// overflow), and the rewriting of a calculated column's formula (TI_EXPTON).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace reports {

struct ReportColumn {
  int idcol = 0;
  int kind = 1;       // TIPOCOL
  std::string title;  // TITULO
  std::string datos;  // DATOS
  int ancho = 0;
  bool total = false;
  bool picture_flag = false;  // PICTURE
  std::string mascara;
  std::string campo;  // the field in the rows table ("Colum" + IDCOL)
  char tipo = 'C';
  int decimal = 0;
  std::string codexpr;
  int parametro = 0;
  std::string camporel;
  int linea = 1;
  int pinicial = 0;
  std::string descripc;
  int anchomax = 0;
  bool imprimir = true;
  std::string divisa;  // " ", "P", "E"
  bool inigrupo = false;
};

// The column of the current Columnas row (or of a work table of that structure).
ReportColumn ReadReportColumn(xb::WorkArea& area);
// The columns of the report (Columnas, tag Informe: IDCOL order) from the open table of that
// alias; its order and record are put back.
std::vector<ReportColumn> ReadReportColumns(std::string_view columnas_alias,
                                            std::string_view report);
// The same columns in layout order (line, then start position).
std::vector<size_t> LayoutOrder(const std::vector<ReportColumn>& columns);

// The rows work table: one field per column (hours stored as numbers; numbers 20 wide, others
// ANCHOMAX wide; decimals DECIMAL, or 6 for a peseta column without) and LTOTALIZA.
std::vector<xb::DbfFieldSpec> RowsStructure(const std::vector<ReportColumn>& columns);

// A collected value made fit for its column: another type than TIPO (hours excepted) becomes
// the empty value of TIPO; texts are cut to ANCHO; numbers too large for the column give 0.
xb::Value FitToColumn(const ReportColumn& column, xb::Value value);

// TI_EXPTON: the formula with each "Colum<n>" reference rewritten for evaluation: a text column
// as Val( _uS( n ) ) (numeric form) or Val( n); a numeric column with a picture, in numeric
// form, as Val( _uS( Transform( n , "picture" ) ) ); others as written. A reference to a column
// that is not in the lists leaves the whole formula as written.
std::string TI_EXPTON(std::string_view formula, const std::vector<std::string>& names,
                      const std::vector<char>& types, bool numeric = false,
                      const std::vector<std::string>& pictures = {});

void RegisterReportColumnFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
