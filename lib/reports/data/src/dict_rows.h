// Row helpers of the dictionary maintainers: walking the live rows of an area, appending and
// rewriting rows field by field (locking the row first), and the file of a described table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "area_fields.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace reports {

using DictFieldValues = std::vector<std::pair<std::string_view, xb::Value>>;

// Calls `visit` on each live row of the area in record-number order (the rows there when the
// walk began), the area current; `visit` answers false to stop, leaving the area on that row.
void ForEachDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& visit);

// Positions the area on the first live row where `match` holds; false when there is none.
bool FindDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match);
bool AnyDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match);
// Deletes every live row where `match` holds.
bool DeleteDictRows(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match);

// Appends a row with those values; true when it was written.
bool AppendDictRow(xb::WorkArea& area, const DictFieldValues& values);

// Rewrites fields of the current row under its lock; true when it was written.
bool RewriteDictRow(xb::WorkArea& area, const DictFieldValues& values);

// Deletes the current row under its lock.
bool DeleteDictRow(xb::WorkArea& area);

// Trimmed, upper-cased text of a field (how names are compared in the dictionary).
std::string DictName(xb::WorkArea& area, std::string_view field);
std::string DictName(std::string_view text);

// The file of the table described by the current Tablas row: RUTA when EXACTA and RUTA is set,
// else the company folder, then FICHERO (TABLA when FICHERO is blank).
std::string DescribedTableFile(xb::WorkArea& tablas, std::string_view company_folder);

// Opens an outside table (the file of a described table, a file to import) shared and read-only
// in a new area under the alias, which becomes current: no message, and a damaged or unreadable
// file is an answer of false, never the end of the program.
bool OpenOutsideTable(std::string_view file, std::string_view alias);

}  // namespace reports
