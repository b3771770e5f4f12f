// Record arrays (every field of the current record as an array, field 1 first) and the record
// timestamps: a table with CUSRTMSTMP (user code) and CTIMESTAMP (working date and time as
// "yyyy-mm-ddThh:mm:ss") gets both on every write through ACAMPOSGRABA, and the newest stamp per
// company and user is kept in the start folder's LastUpd.dbf for the tables LUTables.dbf lists.
// All of them work on the current work area.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

xb::ArrayPtr ACAMPOSLEE();
// Writes element n into field n (the caller holds the lock), then the timestamps unless `stamp`
// is false. True.
bool ACAMPOSGRABA(const xb::Array& values, bool stamp = true);
xb::ArrayPtr ACAMPOSBLANK();

// One field of the current record by name (trimmed, any case) or number; anything else does
// nothing (and reads NIL).
void UPUTCAMPO(const xb::Value& field, const xb::Value& value);
xb::Value UGETCAMPO(const xb::Value& field);

// {record number, order number} of the alias's work area; GETSTATUS puts them back when the
// alias is open.
xb::ArrayPtr ASETSTATUS(std::string_view alias);
void GETSTATUS(std::string_view alias, const xb::Array& status);
// Seeks the key in that order of the alias's work area: the found record as a record array, else
// ACAMPOSBLANK; the work area's order, record and the selected area are left as they were.
xb::ArrayPtr AGETFIELD(const xb::Value& key, int order, std::string_view alias);

// Fills the timestamp fields of the current record where they exist and records the stamp in
// LastUpd.dbf.
void GRABATIMESTAMP();
// The 19-character stamp of the date (default the working date) and time (default now).
std::string CTIMESTAMP(std::optional<xb::Date> date = {}, std::optional<std::string> time = {});
xb::Date DDATEFROMTIMESTAMP(std::string_view stamp);
std::string CTIMEFROMTIMESTAMP(std::string_view stamp);
// "hh:mm:ss" of a number of seconds (above 86400 reduced modulo 86400; hours modulo 24).
std::string STOT(double seconds);
// The current table's file name (after the last backslash), "" when its path has none.
std::string CDBFILENAME();

// Forgets the LUTables.dbf list read (it is read again at the next stamp; tests).
void ForgetLastUpdateTables();

void RegisterRecordArrayFunctions(xb::FunctionRegistry& registry);

}  // namespace base
