// The aliases of the dictionary tables the report designer reads and writes, taken from the
// dictionary view of a report object, and the fields of one Informes row as the report dialog
// edits them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.h"

namespace reports {

class TDictQZ;

struct DesignTables {
  std::string tablas, campos, relacion, camposres, expresio, exprcol, informes, condicio, columnas,
      recol, cnfcolum, inicial, graficos, reltab, cabeh, categor, fonts, subcat;
  // The aliases of the object's open dictionary view ("" for a table not open).
  static DesignTables Of(const TDictQZ& dictionary);
};

// One Informes row by field name (upper case).
using ReportFields = std::map<std::string, xb::Value, std::less<>>;

// Every field of the current row of the alias.
ReportFields ReadReportFields(std::string_view informes_alias);
// A new report: every field of the alias's structure empty, then MARGEN 1, LINEASR 1, DESGLOSE
// true and CABECERA the active page-header model of the CabeH alias.
ReportFields NewReportFields(std::string_view informes_alias, std::string_view cabeh_alias);

// Look-ups of the report dialog's checks: a report code in Informes, the category of a
// subcategory in SubCat (nothing when it does not exist), a table in a Tablas alias, a page-header
// model in CabeH. Orders and records are put back.
bool DesignReportExists(std::string_view informes_alias, std::string_view code);
std::optional<std::string> SubcategoryCategory(std::string_view subcat_alias,
                                               std::string_view subcat);
bool DesignTableExists(std::string_view tablas_alias, std::string_view table);
bool DesignHeaderExists(std::string_view cabeh_alias, std::string_view code);

// A text field of the row, trimmed ("" when missing or not text).
std::string ReportText(const ReportFields& fields, std::string_view name);

}  // namespace reports
