// The designer's outputs for a window: the empty table whose structure describes its controls
// (GenDbf) and a source listing in the kit's command syntax that recreates it (cGenPrg).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/twindow.h"
#include "xbase/dbf_structure.h"

namespace window {

// The designer table's fields: CONTROL, CAPTION, ID, TOP ... FNTITALIC.
const std::vector<xb::DbfFieldSpec>& DesignerFields();

// Creates the designer table (default: the first 8 characters of the window text, trimmed, +
// ".dbf"); an existing file is overwritten only when the user answers yes. True when created.
bool GenDbf(TWindow& oWnd, std::optional<std::string> cFile = {});

// The listing that recreates the window: its own lines, its brush and message bar, each
// control's lines (TControl::cGenPrg); written to cFile when given.
std::string cGenPrg(TWindow& oWnd, const std::string& cFile = "");

}  // namespace window
