// The valuation of one document: every total it stores, its VAT breakdown and its lines' own
// totals. Amounts are rounded half away from zero (the data core's ROUND) to the decimals of the
// document's currency at each step.
#pragma once

#include <optional>
#include <vector>

#include "migration/valuation/document.h"

namespace migration::valuation {

struct LineValues {
  double total = 0;                         // nTotLinea (with the line's point-green amount)
  double gross = 0;                         // nTotBruto (with the line's point-green amount)
  double pv = 0;                            // nImpPV
  double discount = 0;                      // the line's discounts
  std::optional<double> price_without_vat;  // NPRESINIVA, when the prices include VAT
};

// One rate of the breakdown.
struct Slot {
  double rate = 0;
  double surcharge_rate = 0;
  double gross = 0;     // the lines' totals in this rate (no point-green, no carriage)
  double carriage = 0;  // the carriage that joined this rate
  double pv = 0;
  double advance = 0;
  double net = 0;  // the base: lines after the discounts, + point-green, advances, carriage
  double vat = 0;
  double surcharge = 0;
  // nBaseBruta: the gross base with its point-green amount and carriage.
  double GrossBase() const { return gross + pv + carriage; }
};

struct Totals {
  double gross = 0;            // NTOTBRUTO
  double net = 0;              // NTOTNETO
  double vat = 0;              // NTOTALIVA
  double surcharge = 0;        // NTOTALREC
  double supplied = 0;         // NSUPLIDOS
  double irpf = 0;             // NTOTIRPF
  double financing = 0;        // NTOTRECFIN
  double pv = 0;               // NTOTPV
  double advances = 0;         // NTOTANTI
  double total = 0;            // NTOTFAC, NTOTPRE, NTOTPED, NTOTALB
  double commission_base = 0;  // NBASECOM
  double commission = 0;       // NIMPCOM
  double special_base = 0;     // NBASEESP
  double line_discounts = 0;
  double general_discount = 0;
  double prompt_discount = 0;
};

struct Valuation {
  std::vector<LineValues> lines;  // one per line of the document, in its order
  std::vector<Slot> slots;        // the used rates, by rate (equal rates: larger base first)
  Totals totals;
  // Rates that found no free slot: their lines (or carriage) are not in the breakdown.
  std::vector<double> left_out_rates;
};

// CALCULARDOCUMENTOVALORADO over an in-memory document.
Valuation ValueDocument(const Document& document, const Rules& rules);

// A credit note stores every amount negated: totals, breakdown and lines (rates kept).
void Negate(Valuation& valuation);

// The difference totals of a rectifying invoice: its own less each rectified invoice's, the
// breakdowns matched rate by rate (a rate only an original has takes a free slot of its own).
Valuation Difference(const Valuation& own, const std::vector<Valuation>& originals);

// NMAYOR: 1, 2 or 3, the position of the largest absolute value (ties: the earlier).
int NMAYOR(double a, double b, double c);

}  // namespace migration::valuation
