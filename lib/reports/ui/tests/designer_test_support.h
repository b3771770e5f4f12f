// What the designer's screen tests share: the report data functions registered, the report object
// opened over a test folder, the delivered copies made, and a report with columns written into
// the folder's dictionary tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "xbase/value.h"

namespace reports {
class TInforme;
}

namespace reports_ui::testing {

// Registers the report data functions once for the process.
void RegisterDesignerFunctions();

// The report object of the folder with its dictionary open; nullptr when it did not open.
std::unique_ptr<reports::TInforme> OpenDesigner(const std::string& folder);

// DInfo1..DInfo8 created in the folder in their formats, with their tags.
void MakeDeliveredCopies(const std::string& folder);

// Appends one row (fields by name) to a dictionary table of the folder.
using DesignRowAdder = std::function<void(
    std::string_view table, const std::vector<std::pair<std::string, xb::Value>>& fields)>;

// One column of a test report: title, type, printed, formula (a formula makes it calculated).
using TestColumn = std::tuple<std::string, std::string, bool, std::string>;

// The report R1 ("Uno", titled "Clientes por saldo", one line per record, the user 05 may change
// it) over the visible table CLIENTES ("Clientes"), with the columns Colum1, Colum2... on line 1,
// 10 wide, 11 apart.
void AddColumnReport(const DesignRowAdder& add_row, const std::vector<TestColumn>& columns);

}  // namespace reports_ui::testing
