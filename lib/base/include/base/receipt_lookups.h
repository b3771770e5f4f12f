// Small lookups the migration's document rules and the update programs share: document-number
// widths, receipt groups and due dates, the advance-article test, a search in an array of rows.
// None of them fails: a missing record answers false, 0 or an empty date, and the alias they
// search is left in the order, record and filter it had.
#pragma once

#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The width of the number in document keys: 9 for customer invoices (" 5", " 6"), else 7.
int NLENNUMFACIMPRDOC(std::string_view document_type);
// True when the current receipt of `receipts` heads a receipt group of `grouping` (sought in its
// current order by series + Str(number, w) + counter; w 7 for supplier receipts, else 9).
bool LMATRIZ(std::string_view receipts, std::string_view grouping);
// The latest due date among the receipts of the invoice (order 1 of `receipts`), empty when none.
xb::Date DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(std::string_view receipts, std::string_view series,
                                               double invoice, bool supplier_side);
// The article's LANTICIPO (found by reference in order 1 of `articles`); false when not found.
bool LANTICIPO(const xb::Value& reference, std::string_view articles);
// The 1-based position of the first row whose element `column` equals `value` as the `=`
// operator says (a longer text matches a value it begins with); 0 when none.
int ASCANCOL(const xb::Array& rows, const xb::Value& value, int column);

void RegisterReceiptLookupFunctions(xb::FunctionRegistry& registry);

}  // namespace base
