// The expression builder (" Constructor de expresiones", 20112) and its function picker
// (" Seleccione función", 20119): the text is built by inserting operators, the fields of a
// described table and the generator's functions (TI_AFUNCIONES) at the caret.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/dict_qz.h"

namespace reports_ui {

// The operators of the builder's buttons in the order of their ids (110 onwards), each with
// its blanks: " = ", " <> ", " .and. ", " + ", " < ", " > ", " .or. ", " - ", " <= ", " >= ",
// " .not. ", " * ", " ( ", " ) ", " $ ".
const std::vector<std::string>& BuilderOperators();

// The text a chosen function puts in: its name without the closing ")" ("left()" -> "left(").
std::string FunctionInsertText(std::string_view name);

// The function picker: the functions with their descriptions and result types; the chosen
// one's insert text, nothing when cancelled.
std::optional<std::string> SelectFunction();

// ExpBuilder: the builder over `text` offering the fields of `table`; the text accepted, nothing
// when cancelled.
std::optional<std::string> ExpBuilder(reports::TDictQZ& dict, std::string_view table,
                                      std::string_view text);

}  // namespace reports_ui
