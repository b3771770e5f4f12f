// The till tables of a point-of-sale origin (level 7 or later, lOrigenTpv): it has no series,
// users or tills, so its rows get the series "A", the user "00" and the till "001", and its
// employees' codes become the codes of the agents they were made into. Each fill runs as a
// post-step of its table's step, on that table, and does nothing when the origin lacks
// the tables it reads.
#pragma once

#include <vector>

#include "migration/index_data.h"
#include "migration/table_steps.h"

namespace migration {

// Cierre: every origin close copied by position, and a CierreCa row of the till "001".
void FillTillCloses(const StepContext& context);
// HDepart: the department totals, the department code from CCODSEC.
void FillTillDepartmentTotals(const StepContext& context);
// HMovimCa from HMovim, and MovimCaj from Movimien: the cash movements of the till "001".
void FillTillClosedCash(const StepContext& context);
void FillTillOpenCash(const StepContext& context);
// HTicketT: the open tickets of TicketC (state 4) and the closed ones of HTicketC (state 5, with
// the first close in natural order whose range holds the number), each with its MovimT payment.
void FillTillTicketHeaders(const StepContext& context);
// HTicketL: the lines of TicketL and HTicketL with their header's agent and its commission.
void FillTillTicketLines(const StepContext& context);
// HTicketD: the ticket customers of ClTicket and HClTick.
void FillTillTicketCustomers(const StepContext& context);

// The tags of CierreCa and MovimT, made before a fill above adds rows to them.
std::vector<TagSpec> TillCloseTags();
std::vector<TagSpec> TicketPaymentTags();

}  // namespace migration
