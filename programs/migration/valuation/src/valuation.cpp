#include "migration/valuation/valuation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "xbase/number_functions.h"

namespace migration::valuation {
namespace {

bool SameRate(double a, double b) { return std::fabs(a - b) < 1e-9; }

double SurchargeRate(const Rules& rules, double rate) {
  for (const auto& [vat, surcharge] : rules.surcharge_rates) {
    if (SameRate(vat, rate)) return surcharge;
  }
  return 0;
}

// A slot while the document is valued, with the VAT-inclusive amounts its reconciliation needs.
struct Work {
  bool used = false;
  Slot slot;
  double included_lines = 0;  // line totals before they were divided by 1 + rate
  double included_advance = 0;
  double included_pv = 0;
  double included_carriage = 0;  // NPORTES as the header holds it
};

// ACTIVAS over a slot table: the slot of the rate, or the first free one (a fourth rate takes
// the fourth slot when carriage has not); nullptr when every slot holds another rate.
Work* SlotOf(std::vector<Work>& table, double rate, const Rules& rules) {
  for (Work& w : table) {
    if (w.used && SameRate(w.slot.rate, rate)) return &w;
  }
  for (Work& w : table) {
    if (!w.used) {
      w.used = true;
      w.slot.rate = rate;
      w.slot.surcharge_rate = SurchargeRate(rules, rate);
      return &w;
    }
  }
  return nullptr;
}

// The used slot with the largest absolute value in table order, ties to the earlier (NMAYOR
// over the slots; the fourth only when strictly larger).
Work* Largest(std::vector<Work>& table, const std::function<double(const Slot&)>& value) {
  Work* best = nullptr;
  for (Work& w : table) {
    if (w.used && (best == nullptr || std::fabs(value(w.slot)) > std::fabs(value(best->slot)))) {
      best = &w;
    }
  }
  return best;
}

void NoteLeftOut(Valuation& v, double rate) {
  for (double r : v.left_out_rates) {
    if (SameRate(r, rate)) return;
  }
  v.left_out_rates.push_back(rate);
}

class Valuer {
 public:
  Valuer(const Document& document, const Rules& rules)
      : doc_(document),
        h_(document.header),
        rules_(rules),
        table_(document.kind == DocumentKind::kTicket ? 6 : 4) {}

  // Once: the valuation is moved out.
  Valuation Run() {
    v_.lines.reserve(doc_.lines.size());
    ValueLines();
    if (IsSupplierTotalOnly(doc_.kind)) {
      // Supplier orders and delivery notes: the lines and the carriage, nothing else.
      t().total = R(lines_sum_ + h_.carriage);
      return std::move(v_);
    }
    if (doc_.kind == DocumentKind::kTicket) {
      ValueTicketSlots();
    } else {
      ValueSlots();
    }
    Finish();
    return std::move(v_);
  }

 private:
  Totals& t() { return v_.totals; }
  // Every rounding is half away from zero on the decimal value, as the data core's ROUND does.
  double R(double x) const { return xb::Round(x, rules_.decimals); }
  bool Invoice() const { return doc_.kind == DocumentKind::kCustomerInvoice; }
  bool Ticket() const { return doc_.kind == DocumentKind::kTicket; }
  double Special() const { return h_.special_discount / 100; }
  double Prompt() const { return h_.prompt_discount / 100; }

  void ValueLines() {
    // Tickets always, customer invoices with LIVAINCL: the prices include VAT.
    const bool divide = Ticket() || (Invoice() && h_.vat_included);
    for (const Line& line : doc_.lines) {
      const double amount = line.quantity * line.price;
      double total = R(amount * (1 - line.discount / 100) - line.line_discount);
      double gross = R(amount);
      // The point-green charge applies to every customer invoice of a company that charges it.
      double pv = Invoice() && rules_.charges_pv ? R(line.quantity * line.pv_price) : 0;
      LineValues values;
      values.discount = R(amount * line.discount / 100 + line.line_discount);
      const double included_total = total, included_pv = pv;
      if (divide) {
        // Prices that include VAT: the rounded line amounts are divided by 1 + VAT here, once,
        // and nothing divided is divided again later.
        const double factor = 1 + line.vat_rate / 100;
        total = R(total / factor);
        gross = R(gross / factor);
        pv = R(pv / factor);
        values.price_without_vat = xb::Round(line.price / factor, rules_.price_decimals);
      }
      values.total = total + pv;
      values.gross = gross + pv;
      values.pv = pv;
      v_.lines.push_back(values);
      t().line_discounts += values.discount;
      if (IsSupplierTotalOnly(doc_.kind)) {
        lines_sum_ += total;
        continue;
      }
      if (Invoice() && line.supplied) {
        t().supplied += total;
        continue;
      }
      Work* w = SlotOf(table_, line.vat_rate, rules_);
      if (w == nullptr) {
        NoteLeftOut(v_, line.vat_rate);
        continue;
      }
      const bool advance = line.advance && !Ticket();
      w->slot.gross += total;
      w->slot.pv += pv;
      w->included_lines += included_total;
      w->included_pv += included_pv;
      if (advance) {
        w->slot.advance += total;
        w->included_advance += included_total;
        // Supplied and advance lines stay out of the special-discount base.
        continue;
      }
      const double special_base = R(total * (1 - Special()));
      t().special_base += special_base;
      if (Invoice()) {
        // The line total is already without VAT: it is not divided again.
        t().commission_base += R(total * (rules_.commission_after_special ? 1 - Special() : 1) *
                                 (rules_.commission_after_prompt ? 1 - Prompt() : 1));
      } else if (Ticket()) {
        t().commission_base += special_base;
        t().commission += R(special_base * line.commission / 100);
      }
    }
    if (Invoice()) t().commission = R(t().commission_base * h_.commission / 100);
  }

  void ValueSlots() {
    const bool supplier = doc_.kind == DocumentKind::kSupplierInvoice;
    const bool without_vat =
        supplier ? (h_.vat_kind == 3 || h_.vat_kind == 4) : (h_.vat_kind >= 2 && h_.vat_kind <= 4);
    const double carriage_rate = h_.carriage == 0 || without_vat ? 0 : h_.carriage_rate;
    const bool divided = Invoice() && h_.vat_included;
    // Carriage with VAT included is divided here, once; it is never divided again.
    const double carriage = divided ? R(h_.carriage / (1 + carriage_rate / 100)) : h_.carriage;

    // Every used slot is processed, the fourth included, whichever slot before it is empty.
    for (Work& w : table_) {
      if (!w.used) continue;
      Slot& s = w.slot;
      const double base = s.gross - s.advance;
      const double general = R(base * Special());
      s.net = R(base * (1 - Special()) * (1 - Prompt())) + s.pv + s.advance;
      t().general_discount += general;
      t().prompt_discount += R((base - general) * Prompt());
    }
    if (h_.carriage != 0) {
      // Carriage joins its rate's net base and VAT undiscounted, never the document's gross
      // total; a rate that no line has takes a free slot.
      Work* w = SlotOf(table_, carriage_rate, rules_);
      if (w == nullptr) {
        NoteLeftOut(v_, carriage_rate);
      } else {
        w->slot.carriage += carriage;
        w->slot.net += carriage;
        w->included_carriage += h_.carriage;
      }
    }
    const bool vat = h_.vat_kind == 1 && !(supplier && h_.passive_subject);
    if (vat) {
      for (Work& w : table_) {
        if (w.used) Tax(w.slot);
      }
      if (divided) ReconcileIncluded();
    }
  }

  void Tax(Slot& s) {
    s.vat = R(s.net * s.rate / 100);
    s.surcharge = h_.surcharge ? R(s.net * s.surcharge_rate / 100) : 0;
  }

  // Splits a VAT-inclusive amount of the slot again into base and VAT.
  void Split(Slot& s, double amount) {
    s.net = R(amount / (1 + s.rate / 100));
    s.vat = R(amount - s.net);
    s.surcharge = h_.surcharge ? R(s.net * s.surcharge_rate / 100) : 0;
  }

  // Prices with VAT: bases plus VAT must give the amounts the customer saw.
  void ReconcileIncluded() {
    double target = 0, have = 0, nets = 0;
    for (const Work& w : table_) {
      if (!w.used) continue;
      const double discounted = w.included_lines - w.included_advance;
      target += R(discounted * (1 - Special()) * (1 - Prompt())) + w.included_advance +
                w.included_pv + w.included_carriage;
      have += w.slot.net + w.slot.vat;
      nets += w.slot.net;
    }
    double difference = R(target - have);
    if (std::fabs(difference) > 1 && nets != 0) {
      have = 0;
      for (Work& w : table_) {
        if (!w.used) continue;
        Split(w.slot, w.slot.net + w.slot.vat + R(difference * w.slot.net / nets));
        have += w.slot.net + w.slot.vat;
      }
      difference = R(target - have);
    }
    if (difference != 0) {
      Work* big = Largest(table_, [](const Slot& s) { return s.net; });
      Split(big->slot, big->slot.net + big->slot.vat + difference);
    }
    // The same for the gross amounts (lines and point-green, before the discounts).
    double gross_target = 0, gross_have = 0;
    for (const Work& w : table_) {
      if (!w.used) continue;
      const double gross = w.slot.gross + w.slot.pv;
      gross_target += w.included_lines + w.included_pv;
      gross_have += gross + R(gross * w.slot.rate / 100);
    }
    const double gross_difference = R(gross_target - gross_have);
    if (gross_difference != 0) {
      Work* big = Largest(table_, [](const Slot& s) { return s.gross + s.pv; });
      Slot& s = big->slot;
      const double gross = s.gross + s.pv;
      s.gross = R((gross + R(gross * s.rate / 100) + gross_difference) / (1 + s.rate / 100)) - s.pv;
    }
  }

  void ValueTicketSlots() {
    const double discount = Special();  // the header's NDTO
    double have = 0;
    for (Work& w : table_) {
      if (!w.used) continue;
      w.slot.net = R(w.slot.gross * (1 - discount));
      w.slot.vat = R(w.slot.net * w.slot.rate / 100);
      have += w.slot.net + w.slot.vat;
    }
    Work* big = Largest(table_, [](const Slot& s) { return s.gross; });
    if (big == nullptr) return;
    // The till's stored total is what the customer paid: the breakdown is made to match it.
    const double difference = R(h_.stored_total - have);
    if (difference != 0) {
      Split(big->slot, big->slot.net + big->slot.vat + difference);
    }
    // The gross amounts are compared as the sum of gross x (1 + rate) against
    // NTOTAL / (1 - NDTO/100); a 100% discount leaves nothing to compare, nor to divide by.
    if (h_.special_discount == 100) return;
    const double gross_target = R(h_.stored_total / (1 - discount));
    double gross_have = 0;
    for (const Work& w : table_) {
      if (w.used) gross_have += w.slot.gross * (1 + w.slot.rate / 100);
    }
    const double gross_difference = R(gross_target - R(gross_have));
    if (gross_difference != 0) {
      Slot& s = big->slot;
      s.gross = R((s.gross * (1 + s.rate / 100) + gross_difference) / (1 + s.rate / 100));
    }
  }

  void Finish() {
    Totals& totals = t();
    double gross = 0;
    for (const Work& w : table_) {
      if (!w.used) continue;
      const Slot& s = w.slot;
      gross += s.gross + s.pv - s.advance;
      totals.net += s.net;
      totals.vat += s.vat;
      totals.surcharge += s.surcharge;
      totals.pv += s.pv;
      totals.advances += s.advance;
      v_.slots.push_back(s);
    }
    totals.gross = R(gross);
    totals.net = R(totals.net);
    totals.vat = R(totals.vat);
    if (Invoice() && h_.vat_kind == 2) totals.vat = R(totals.net * h_.vat_percent / 100);
    // By rate; equal rates with the larger base first (empty slots are not kept). A stable
    // insertion sort: a document has a few rates, and it takes no buffer as a stable sort does.
    const auto before = [](const Slot& a, const Slot& b) {
      if (!SameRate(a.rate, b.rate)) return a.rate < b.rate;
      return std::fabs(a.net) > std::fabs(b.net);
    };
    std::vector<Slot>& slots = v_.slots;
    for (size_t i = 1; i < slots.size(); ++i) {
      const Slot moving = slots[i];
      size_t j = i;
      for (; j > 0 && before(moving, slots[j - 1]); --j) slots[j] = slots[j - 1];
      slots[j] = moving;
    }
    totals.surcharge = R(totals.surcharge);
    totals.pv = R(totals.pv);
    totals.advances = R(totals.advances);
    totals.supplied = R(totals.supplied);
    totals.special_base = R(totals.special_base);
    totals.commission_base = R(totals.commission_base);
    totals.commission = R(totals.commission);
    totals.line_discounts = R(totals.line_discounts);
    totals.general_discount = R(totals.general_discount);
    totals.prompt_discount = R(totals.prompt_discount);
    if (Ticket()) {
      totals.total = R(totals.net + totals.vat);
      return;
    }
    const double taxed = totals.net + totals.vat + totals.surcharge;
    totals.irpf = R((h_.irpf_on_total ? taxed : totals.net) * h_.irpf / 100);
    totals.total = R(taxed - totals.irpf + totals.supplied);
    if (IsInvoice(doc_.kind)) {
      // The financing surcharge is the header's NRECFINANC (0 without one).
      totals.financing =
          R((h_.financing_base == 1 ? totals.net : totals.total) * h_.financing / 100);
      totals.total = R(totals.total + totals.financing);
    }
  }

  const Document& doc_;
  const Header& h_;
  const Rules& rules_;
  std::vector<Work> table_;
  Valuation v_;
  double lines_sum_ = 0;
};

template <typename F>
void EachAmount(Totals& t, F f) {
  for (double* x : {&t.gross, &t.net, &t.vat, &t.surcharge, &t.supplied, &t.irpf, &t.financing,
                    &t.pv, &t.advances, &t.total, &t.commission_base, &t.commission,
                    &t.special_base, &t.line_discounts, &t.general_discount, &t.prompt_discount}) {
    f(*x);
  }
}

template <typename F>
void EachAmount(Slot& s, F f) {
  for (double* x : {&s.gross, &s.carriage, &s.pv, &s.advance, &s.net, &s.vat, &s.surcharge}) f(*x);
}

}  // namespace

bool IsInvoice(DocumentKind kind) {
  return kind == DocumentKind::kCustomerInvoice || kind == DocumentKind::kSupplierInvoice;
}

bool IsSupplierTotalOnly(DocumentKind kind) {
  return kind == DocumentKind::kSupplierOrder || kind == DocumentKind::kSupplierDeliveryNote;
}

Valuation ValueDocument(const Document& document, const Rules& rules) {
  return Valuer(document, rules).Run();
}

void Negate(Valuation& valuation) {
  const auto negate = [](double& x) { x = x == 0 ? 0 : -x; };
  EachAmount(valuation.totals, negate);
  for (Slot& s : valuation.slots) EachAmount(s, negate);
  for (LineValues& line : valuation.lines) {
    negate(line.total);
    negate(line.gross);
    negate(line.pv);
    negate(line.discount);
  }
}

Valuation Difference(const Valuation& own, const std::vector<Valuation>& originals) {
  Valuation result = own;
  for (const Valuation& original : originals) {
    Totals copy = original.totals;
    std::vector<double> theirs;
    EachAmount(copy, [&theirs](double& x) { theirs.push_back(x); });
    size_t i = 0;
    EachAmount(result.totals, [&](double& x) { x -= theirs[i++]; });
    // ASINCRONIZACIONIVAS: each rate of the original meets the invoice's slot of that rate;
    // a rate the invoice lacks takes a free slot of its own.
    for (Slot slot : original.slots) {
      auto mine = std::find_if(result.slots.begin(), result.slots.end(),
                               [&](const Slot& s) { return SameRate(s.rate, slot.rate); });
      if (mine == result.slots.end()) {
        Slot negated;
        negated.rate = slot.rate;
        negated.surcharge_rate = slot.surcharge_rate;
        result.slots.push_back(negated);
        mine = result.slots.end() - 1;
      }
      std::vector<double> amounts;
      EachAmount(slot, [&amounts](double& x) { amounts.push_back(x); });
      size_t j = 0;
      EachAmount(*mine, [&](double& x) { x -= amounts[j++]; });
    }
  }
  // Differences of amounts rounded alike keep their decimals.
  EachAmount(result.totals, [](double& x) { x = xb::Round(x, 10); });
  for (Slot& s : result.slots) EachAmount(s, [](double& x) { x = xb::Round(x, 10); });
  return result;
}

int NMAYOR(double a, double b, double c) {
  int position = 1;
  double largest = std::fabs(a);
  if (std::fabs(b) > largest) {
    position = 2;
    largest = std::fabs(b);
  }
  if (std::fabs(c) > largest) position = 3;
  return position;
}

}  // namespace migration::valuation
