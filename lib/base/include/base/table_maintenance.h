// Table maintenance helpers: free temporary file names, the per-user tables erased at logout,
// the driver question and adding the record timestamp fields to an existing table.
#pragma once

#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace base {

// CTEMPFILE: folder (a backslash added when missing and not empty) + "__" + the time of day
// without colons + "." + extension, tried again while such a file exists.
std::string CTEMPFILE(std::string_view folder = "", std::string_view extension = "");

// DELVENDBF: erases GesVen + user + ".dbf" of the start folder; DELIMPRDBF: GesPrn + user +
// ".dbf" and its index file.
void DELVENDBF(std::string_view user);
void DELIMPRDBF(std::string_view user);

// XDBSETDRIVER: the driver the engine runs ("DBFCDX"); the SIX driver it could be asked for is
// not provided, so the argument changes nothing.
std::string XDBSETDRIVER();

// CHECKMDX: when the index extension is not ".NTX" and the table's compound index file is
// missing, clears the table header's structural-index flag so that the table opens without it.
void CHECKMDX(std::string_view file);

// ADDUSRTIMESTAMPFIELDS: adds CTIMESTAMP (C 19) and CUSRTMSTMP (C 2), as far as missing, to the
// table (opened exclusively under the alias "BASE"). The records (deleted ones included, with
// their memos) are copied into a new table with the added fields, its structural index is built
// again from the old one's tags, then the old files are renamed to their names + "__" and the new
// ones take their names. Until that last step nothing of the old table is touched; a failure
// leaves it as it was. False when the table cannot be opened or the rebuild failed.
bool ADDUSRTIMESTAMPFIELDS(std::string_view file);

void RegisterTableMaintenanceFunctions(xb::FunctionRegistry& registry);

}  // namespace base
