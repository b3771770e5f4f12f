/*
 * Totals the current record of AlbCliT or FacCliT from its lines, in tables that must already be
 * open; without them the answer is 0. EachLine walks the lines and LineAmount prices each one. For
 * FacCliT, ACTIVAS gathers the amounts by VAT rate in a four-slot table; header discounts,
 * carriage, VAT, the NIRPF deduction and financing then follow in that order. The lines area is
 * left where the walk stopped, while Ivas gets its position back.
 */
#include "migration/document_totals.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/company_parameters.h"
#include "migration/number_widths.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// Each line is rounded before it is summed: 3 at 10 less 5 % gives 28.5.
double LineAmount(xb::WorkArea& lines, int decimals) {
  return xb::Round(FieldNumber(lines, "NCANENT") * FieldNumber(lines, "NPREUNIT") *
                       (1 - FieldNumber(lines, "NDTO") / 100),
                   decimals);
}

// The surcharge % of the VAT rate in "Ivas" (0 when not listed); its position is kept.
double SurchargeOf(double rate) {
  xb::WorkArea* rates = AreaOf("Ivas");
  if (rates == nullptr) return 0;
  const uint32_t kept = rates->RecNo();
  double surcharge = 0;
  for (rates->GoTop(); !rates->Eof(); rates->Skip()) {
    if (FieldNumber(*rates, "NPORCIVA") == rate) {
      surcharge = FieldNumber(*rates, "NPORCREC");
      break;
    }
  }
  rates->GoTo(kept);
  return surcharge;
}

// Walks the lines of the current header that `belongs` accepts, from the key's first line.
template <typename Visit>
void EachLine(xb::WorkArea& lines, const xb::Value& key, const Visit& visit,
              const std::function<bool(xb::WorkArea&)>& belongs) {
  // Needs an order in which the lines of one key stand together, since the walk ends at the first
  // line refused. A missing key visits nothing.
  if (!SeekKey(lines, key)) return;
  for (; !lines.Eof() && belongs(lines); lines.Skip()) {
    visit(lines);
    LCAMBIAICO();
  }
}

// The two discounts compound: 100 less 10 % and then 2 % gives 88.2, not 88.
double Discounted(double amount, xb::WorkArea& header, int decimals) {
  return xb::Round(
      amount * (1 - FieldNumber(header, "NDTOESP") / 100) * (1 - FieldNumber(header, "NDPP") / 100),
      decimals);
}

}  // namespace

void INIIVAS(VatTable& table) { table = VatTable{}; }

void ACTIVAS(double rate, double amount, VatTable& table) {
  for (VatSlot& slot : table) {
    if (slot.used && slot.rate == rate) {
      slot.base += amount;
      return;
    }
  }
  // The first three slots take one rate each; the fourth takes a rate that finds them all in use.
  const auto free = std::find_if(table.begin(), table.begin() + 3,
                                 [](const VatSlot& slot) { return !slot.used; });
  VatSlot& slot = free != table.begin() + 3 ? *free : table[3];
  if (!slot.used) slot = {true, rate, SurchargeOf(rate), 0};
  slot.base += amount;
  // The amount must be added before this sort, which may put another rate in the slot the
  // reference names. Used slots come first by rising rate, so 21, 4 and 10 end as 4, 10, 21; the
  // fourth stays in place.
  std::stable_sort(table.begin(), table.begin() + 3, [](const VatSlot& a, const VatSlot& b) {
    if (a.used != b.used) return a.used;
    return a.rate < b.rate;
  });
}

double NTOTALB(int decimals) {
  xb::WorkArea* header = AreaOf("AlbCliT");
  xb::WorkArea* lines = AreaOf("AlbCliL");
  if (header == nullptr || lines == nullptr) return 0;
  const double number = FieldNumber(*header, "NNUMALB");
  double sum = 0;
  EachLine(
      *lines, number, [&](xb::WorkArea& line) { sum += LineAmount(line, decimals); },
      [&](xb::WorkArea& line) { return FieldNumber(line, "NNUMALB") == number; });
  return Discounted(sum, *header, decimals) + FieldNumber(*header, "NPORTES");
}

double NTOTFAC(int decimals) {
  xb::WorkArea* header = AreaOf("FacCliT");
  xb::WorkArea* lines = AreaOf("FacCliL");
  if (header == nullptr || lines == nullptr) return 0;
  const std::string series = xb::AllTrim(FieldValue(*header, "CSERIE").TextOr());
  const double number = FieldNumber(*header, "NNUMFAC");
  VatTable slots;
  double advanced = 0;  // LSUPLIDOS lines
  EachLine(
      *lines, series + xb::Str(number, NLENNUMFACCLI()),
      [&](xb::WorkArea& line) {
        const double amount = LineAmount(line, decimals);
        if (FieldFlag(line, "LSUPLIDOS")) {
          // These amounts stay out of the VAT slots and the header discounts, and join only the
          // total.
          advanced += amount;
        } else {
          ACTIVAS(FieldNumber(line, "NIVA"), amount, slots);
        }
      },
      [&](xb::WorkArea& line) {
        return FieldNumber(line, "NNUMFAC") == number &&
               xb::AllTrim(FieldValue(line, "CSERIE").TextOr()) == series;
      });
  for (VatSlot& slot : slots) slot.base = Discounted(slot.base, *header, decimals);

  const double carriage = FieldNumber(*header, "NPORTES") * (series == "C" ? -1 : 1);
  if (carriage != 0) {
    const double rate = FieldNumber(*header, "NIVAPORTES");
    auto own = std::find_if(slots.begin(), slots.begin() + 3,
                            [rate](const VatSlot& slot) { return slot.used && slot.rate == rate; });
    VatSlot& slot = own != slots.begin() + 3 ? *own : slots[3];
    if (!slot.used) slot = {true, rate, SurchargeOf(rate), 0};
    slot.base += carriage;
  }

  // Kind 1 taxes each slot at its own rate, kind 2 the sum of the bases at the header's rate;
  // other kinds leave VAT at 0.
  const int vat_kind = static_cast<int>(FieldNumber(*header, "NTIPOIVA"));
  const bool surcharge = FieldFlag(*header, "LRECARGO");
  double bases = 0, vat = 0, surcharges = 0;
  for (const VatSlot& slot : slots) {
    if (!slot.used) continue;
    bases += slot.base;
    if (vat_kind == 1) {
      vat += xb::Round(slot.base * slot.rate / 100, decimals);
      if (surcharge) surcharges += xb::Round(slot.base * slot.surcharge / 100, decimals);
    }
  }
  if (vat_kind == 2) vat = xb::Round(bases * FieldNumber(*header, "NPORCIVA") / 100, decimals);

  double total = bases + vat + surcharges + advanced;
  const bool irpf_on_total = base::ParameterValue("LIRPFAGR").IsTrue();
  // With bases 100, VAT 21 and NIRPF 15, the deduction is 15, or 18.15 when the parameter puts it
  // on the total.
  total -=
      xb::Round((irpf_on_total ? total : bases) * FieldNumber(*header, "NIRPF") / 100, decimals);
  const bool financing_on_bases = FieldNumber(*header, "NTRECFIN") == 1;
  // The total here already has the deduction taken off: at 2 %, a total of 106 adds 2.12 where
  // bases of 100 add 2.
  total += xb::Round(
      (financing_on_bases ? bases : total) * FieldNumber(*header, "NRECFINANC") / 100, decimals);
  return xb::Round(total, decimals);
}

}  // namespace migration
