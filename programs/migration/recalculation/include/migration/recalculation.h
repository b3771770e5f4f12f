// What the recalculation of a migrated company's documents (RECALCULARDOCUMENTOS, in
// document_recalculation.h) clamped: totals too wide for their fields are stored as the largest
// value the field holds and counted here for the run's closing message.
#pragma once

#include <cstddef>
#include <string>

#include "migration/valuation/stored_value.h"

namespace migration {

// The clamps of every recalculation since the last ForgetRecalculationClamps (the run's closing
// message gives their number of documents).
const valuation::ClampLog& RecalculationClamps();
void ForgetRecalculationClamps();

// The closing message's line about them: "" when nothing was clamped.
std::string ClampedDocumentsNotice();

}  // namespace migration
