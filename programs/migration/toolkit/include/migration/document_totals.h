// Totals of converted customer delivery notes and invoices, for origins that did not store them
// (customer risk). Amounts are rounded half away from zero (ROUND) to the given decimals.
#pragma once

#include <array>

namespace migration {

// The VAT breakdown of an invoice: three rate slots kept sorted by rate, and a fourth for
// carriage of a rate none of them has (or for a fourth rate).
struct VatSlot {
  bool used = false;
  double rate = 0;       // VAT %
  double surcharge = 0;  // equivalence surcharge % of that rate ("Ivas")
  double base = 0;
};
using VatTable = std::array<VatSlot, 4>;

// INIIVAS: every slot empty.
void INIIVAS(VatTable& table);

// ACTIVAS: adds the amount to the slot of the rate; a new rate takes the first free of the three
// slots with its surcharge (NPORCREC of the "Ivas" record whose NPORCIVA is the rate, 0 when none)
// and the three are sorted by rate again; with none free it goes to the fourth slot.
void ACTIVAS(double rate, double amount, VatTable& table);

// NTOTALB: the total of the current "AlbCliT" delivery note: its "AlbCliL" lines (order 1, by
// NNUMALB) each NCANENT x NPREUNIT x (1 - NDTO/100) rounded; the sum x (1 - NDTOESP/100) x
// (1 - NDPP/100) rounded, plus NPORTES.
double NTOTALB(int decimals);

// NTOTFAC: the total of the current "FacCliT" invoice from its "FacCliL" lines (order 1, series
// + number of width 9): line amounts as NTOTALB's; LSUPLIDOS lines add to a separate sum, the
// others go to the VAT slots by their NIVA (ACTIVAS). Each slot's base takes the general and the
// prompt-payment discounts (rounded); carriage (negative for series "C") goes to the slot of its
// rate NIVAPORTES or to the fourth slot. NTIPOIVA 1: VAT per slot, and its surcharge when
// LRECARGO; NTIPOIVA 2: VAT at NPORCIVA on the whole base; others none. The total is bases + VAT
// + surcharges + the separate sum, less NIRPF % of that total (company parameter LIRPFAGR) or of
// the bases, plus NRECFINANC % of the bases (NTRECFIN 1) or of the total; each part rounded.
double NTOTFAC(int decimals);

}  // namespace migration
