/*
 * Shows one alert when a valuation has left VAT rates out, with one text for tickets and another
 * for every other kind.
 */
#include "rate_warning.h"

#include "kit/message_boxes.h"
#include "migration/document_recalculation.h"

namespace migration::recalculation {

void WarnLeftOutRates(valuation::DocumentKind kind, const valuation::Valuation& valuation) {
  // During RECALCULARDOCUMENTOS no box interrupts the walk; RecalculateCurrent still records each
  // rate in WalkClamps.
  if (valuation.left_out_rates.empty() || RecalculationRunning()) return;
  const char* text =
      kind == valuation::DocumentKind::kTicket
          ? "No podemos utilizar más de\n\rseis Tipos de I.V.A. distintos"
          : "No podemos utilizar más de tres tipos de I.V.A.\n\ren una misma factura";
  kit::ShowBox(kit::BoxKind::Alert, text, "Atención");
}

}  // namespace migration::recalculation
