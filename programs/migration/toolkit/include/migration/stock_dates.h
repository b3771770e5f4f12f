// The stock date (DFECSTOCK) of converted document lines, for origins that did not store it.
#pragma once

#include <string_view>
#include <vector>

#include "xbase/date.h"

namespace migration {

// The headers' kind, from the fields of the header table.
enum class DocumentKind { Invoice, DeliveryNote, Ticket, Other };

struct StockDateOptions {
  bool customers = true;            // numbers of width 9 (customers) or 7 (suppliers)
  std::string_view headers;         // alias of the headers
  std::string_view lines;           // alias of the lines, in order 1 (series + number, or number)
  std::string_view delivery_notes;  // alias of the delivery-note headers, order 1 by number
  std::string_view rectifications;  // alias of the rectifications (FacRec), "" for none
};

// ACTDFECSTOCK: for every header, the date its lines take: invoices of series "A" or "B" by
// NTIPOFAC (1 DFECFAC, 2 the DFECALB of the delivery note NNUMALB, 3 none: each delivered
// note's heading line gives it); series "C" and other series DFECFAC; series "R" DFECFAC when
// CNUMFACREC is empty, else the list of the rectified invoice's line dates (and of the invoices
// the rectifications name in CABONO for this invoice). Delivery notes DFECALB; tickets and other
// documents DFECHA. The fill is RELLENALINSTK's. The pump runs per header.
void ACTDFECSTOCK(const StockDateOptions& options);

// RELLENALINSTK: walks the lines of the current header of `options.headers`: for an invoice, a
// heading line (LCONTROL) makes its DFECALB the date of the following lines when neither a fixed
// date nor a list is given; every other line that is not LCONTROL2 and has a CREF is locked and
// gets the next date of the list (unchanged when the list is used up) or the date in force; for
// the other kinds every line gets the date.
void RELLENALINSTK(const StockDateOptions& options, DocumentKind kind, xb::Date date,
                   const std::vector<xb::Date>* dates);

}  // namespace migration
