// The installation's printer definitions (GESPRN*.DBF, GESVEN*) carried from the origin's DBF
// folder into the destination's.
#pragma once

#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"

namespace migration {

// The structure of a printer-definition table: five leading fields, three font groups of twelve
// fields and three trailing fields (44 fields).
const std::vector<xb::DbfFieldSpec>& PrinterDefinitionStructure();

// ACTUALIZAPRINTER: with `recreate`, destination\Dbf\<file> is created anew with the printer
// structure, opened exclusively as "DbfPrn" (2 seconds) and filled from origin\Dbf\<file> by
// field name (the origin opened first: when it does not open the destination is left as it was);
// without, the origin's file is copied over the destination's unchanged. The roots are the
// migration state's. False when skipped (reported and recorded).
bool ACTUALIZAPRINTER(std::string_view file, bool recreate);

}  // namespace migration
