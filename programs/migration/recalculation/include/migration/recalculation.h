// The recalculation of the documents of a migrated company whose origin stored no totals
// (RECALCULARDOCUMENTOS over every document): supplier orders, delivery notes and invoices,
// customer quotes, orders, delivery notes and invoices, open and closed tickets, each valued from
// its lines and stored in its header, its lines and its VAT breakdown rows.
#pragma once

#include <cstddef>
#include <string>

#include "migration/valuation/stored_value.h"

namespace migration {

// Recalculates every document of the company folder (absolute, trailing "\"), a folder the run
// has just converted and nobody else uses. First the company's parameters are loaded again from
// its converted Claves (LCLAVES) and the currency list from its converted Divisas; the tables
// meter shows each document type. A type whose tables do not open is recorded as a skipped step
// and the others still run. Fields too narrow for a total are clamped and recorded.
void RecalculateCompanyDocuments(const std::string& folder);

// The clamps of every recalculation since the last ForgetRecalculationClamps (the run's closing
// message gives their number of documents).
const valuation::ClampLog& RecalculationClamps();
void ForgetRecalculationClamps();

// The closing message's line about them: "" when nothing was clamped.
std::string ClampedDocumentsNotice();

}  // namespace migration
