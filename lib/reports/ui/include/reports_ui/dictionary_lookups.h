// The dictionary window's small helpers: the checks of a table's and a tag's name against the
// dictionary, the plain browse of an open table and the viewer of the object's data.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "reports/dict_qz.h"

namespace reports_ui {

// TI_LNOEXISTE: true when the table is not described; says "Tabla no existe" then.
bool TI_LNOEXISTE(reports::TDictQZ& dict, std::string_view table);
// TI_LNOINDICE: true when the table has no tag of that name (a blank name is no tag: false).
bool TI_LNOINDICE(reports::TDictQZ& dict, std::string_view table, std::string_view tag);
// TI_BROWSE: the rows of the open alias, every field of a row on one line, titled with the
// title (the alias when empty); the record number of the row chosen, nothing when cancelled.
std::optional<uint32_t> TI_BROWSE(std::string_view alias, std::string_view title = "");
// The object's data, name, type letter and value of each, in a list; picking one shows it: a
// list one level down in the controls' object viewer, any other value in a box.
void TI_OBJECTINSPECTOR(const reports::TDictQZ& dict);

}  // namespace reports_ui
