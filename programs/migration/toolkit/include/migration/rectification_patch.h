// The data patch of origins of 2005 whose rectifying invoices were recorded before the
// rectification tables were complete.
#pragma once

#include <string_view>

namespace migration {

// PARCHE2005R01 on a company folder: on FacRec (natural order) every record whose CFACREC begins
// with "C" takes the CFACREC of the nearest earlier record that does not; of records with equal
// CABONO the first stays and the others are deleted and the table packed; then each record gives
// the customer invoice CABONO names (its link, RectificationLink) the CNUMFACREC "<first
// character of CFACREC>/<its last 9 characters>" (CFACREC in the link's form). The same on FacRecP
// and FacProT, where the records whose CFACREC does not begin with "R" take the nearest earlier one
// that does, with widths 7. Tables are opened exclusively (2 seconds); one that does not open is
// reported and recorded, and its part skipped. False when any part was skipped.
bool PARCHE2005R01(std::string_view company_folder);

}  // namespace migration
