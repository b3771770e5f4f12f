// Saving, deleting and copying a report definition: the Informes row with its creator's access
// entry, its conditions and initial functions replaced from the designer's work tables, and the
// rows of its other tables that go or are copied with it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "reports/designer_tables.h"

namespace reports {

inline constexpr std::string_view kFillFirstPageText =
    "Debe rellenar los campos de la primera pestaña";
inline constexpr std::string_view kSubcategoryClearedText = "Subcategoria no válida";
inline constexpr std::string_view kNoSourceReportText = "Informe no existe";
inline constexpr std::string_view kDuplicateCodeText = "Nombre de informe duplicado";

// ACCESO1 and ACCESO2 with the user given full access ("2"): both joined without blanks, the
// user's entry added, split again at 200 characters.
std::pair<std::string, std::string> AddCreatorAccess(std::string_view acceso1,
                                                     std::string_view acceso2,
                                                     std::string_view user);

// What GuardaInforme writes besides the row.
struct ReportSave {
  bool edit = false;              // the row exists (the current row of Informes)
  std::string changed_kinds;      // condition kinds ("A" to "D") whose builder changed something
  bool initials_changed = false;  // the initial functions were edited
  int default_font = 0;           // the four fonts of a new report
  std::string condicio_work;      // the work table of the report's conditions
  std::string inicial_work;       // the work table of its initial functions
  std::string user;               // the creator of a new report
};

// GuardaInforme: code, category, master table (not needed by a direct report) and description
// must be filled ("Debe rellenar los campos de la primera pestaña", "Atención"; false); a
// subcategory not of the category is cleared after "Subcategoria no válida". A new report gets
// the default font in its four fonts, INFMASTER its own code and its creator's access entry; the
// row is appended or rewritten under its lock; then the changed condition kinds and the initial
// functions are replaced from the work tables (TI_ACTDBF). True when everything was written.
bool GuardaInforme(const DesignTables& tables, ReportFields& record, const ReportSave& save);

// The rows of the report in Columnas, Condicio, Inicial, CnfColum and Recol (conditions,
// initial functions and relation steps of reports only, INFDOC "I") deleted under their locks.
void DeleteReportRows(const DesignTables& tables, std::string_view code);

// DuplicateInforme's copy, once the dialog's fields are accepted.
struct ReportCopy {
  std::string source, code, category, description, title;
  bool full_access = false;  // MAESTRO of the copy
};
enum class CopyResult { kCopied, kNoSource, kCodeUsed, kFailed };
// The copy takes the source's row with the new code, category, description and title, MAESTRO =
// full access, the source's INFMASTER and no subcategory when the category changed; the source's
// columns, conditions, relation steps, column fonts and initial functions are copied under the
// new code.
CopyResult CopyReport(const DesignTables& tables, const ReportCopy& copy);

// The four fonts of a report or a column: titles, lines, subtotals, totals.
using ReportFontSet = std::array<int, 4>;
inline constexpr std::array<std::string_view, 4> kFontFields = {"FNT_TIT", "FNT_LIN", "FNT_SUB",
                                                                "FNT_TOT"};

// TI_CNFCOLUMN: every CnfColum row of the report deleted (its columns take the report's fonts).
int TI_CNFCOLUMN(std::string_view cnfcolum_alias, std::string_view code);

// A column's fonts stored in the CnfColum alias only when they differ from the report's: the
// column's row is written (appended when missing) or, with the report's fonts, deleted. True
// when a row remains.
bool SaveColumnFonts(std::string_view cnfcolum_alias, std::string_view code, int idcol,
                     const ReportFontSet& fonts, const ReportFontSet& report_fonts);
// The fonts a column prints with: its CnfColum row's, else the report's.
ReportFontSet ColumnFonts(std::string_view cnfcolum_alias, std::string_view code, int idcol,
                          const ReportFontSet& report_fonts);

}  // namespace reports
