// CheckFiles: the dictionary checks shown line by line in a read-only memo dialog (" Comprobación
// ... "), whose close button is enabled at the end; the whole text then goes to "Chequeo.log" in
// the current folder and the end is announced.
#pragma once

#include <string_view>

#include "reports/dict_qz.h"

namespace reports_ui {

enum class DictionaryCheck { kStructures = 1, kRelations = 2 };

// kStructures compares every described table with its file (the company folder for tables
// without an exact route); kRelations reopens the dictionary with RelTab exclusive (an object
// that cannot have it does nothing more) and rebuilds the relation paths, then reopens it shared.
// Answers whether the check ran.
bool CheckFiles(reports::TDictQZ& dict, DictionaryCheck kind, std::string_view company_folder);

}  // namespace reports_ui
