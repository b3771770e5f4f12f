// The box a document valued outside Brelko's silent recalculation shows when it uses more VAT
// rates than it can hold.
#pragma once

#include "migration/valuation/valuation.h"

namespace migration::recalculation {

// When the valuation left a rate out and RECALCULARDOCUMENTOS is not running: "No podemos
// utilizar más de tres tipos de I.V.A." (tickets: "... seis Tipos de I.V.A. distintos"), titled
// "Atención", once for the document.
void WarnLeftOutRates(valuation::DocumentKind kind, const valuation::Valuation& valuation);

}  // namespace migration::recalculation
