// Documents valued by the engine, each total worked out by hand in the comments beside it
// (rounding half away from zero to two decimals at every step).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "migration/valuation/valuation.h"

namespace migration::valuation {
namespace {

struct SlotWant {
  double rate, net, vat, surcharge;
};

struct Want {
  double gross, net, vat, surcharge, irpf, financing, total, special_base;
  std::vector<SlotWant> slots;
};

struct Case {
  std::string name;
  Document document;
  Want want;
  Rules rules = {};
};

Line L(double quantity, double price, double rate, double discount = 0, double line_discount = 0) {
  Line line;
  line.quantity = quantity;
  line.price = price;
  line.vat_rate = rate;
  line.discount = discount;
  line.line_discount = line_discount;
  return line;
}

Document Invoice(std::vector<Line> lines, Header header = {}) {
  return {DocumentKind::kCustomerInvoice, std::move(header), std::move(lines)};
}

Header WithCarriage(double amount, double rate, int vat_kind = 1) {
  Header h;
  h.carriage = amount;
  h.carriage_rate = rate;
  h.vat_kind = vat_kind;
  return h;
}

Rules Surcharges() {
  Rules r;
  r.surcharge_rates = {{16, 4}, {7, 1}, {21, 5.2}};
  return r;
}

void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  const Valuation v = ValueDocument(c.document, c.rules);
  const Totals& t = v.totals;
  EXPECT_DOUBLE_EQ(t.gross, c.want.gross);
  EXPECT_DOUBLE_EQ(t.net, c.want.net);
  EXPECT_DOUBLE_EQ(t.vat, c.want.vat);
  EXPECT_DOUBLE_EQ(t.surcharge, c.want.surcharge);
  EXPECT_DOUBLE_EQ(t.irpf, c.want.irpf);
  EXPECT_DOUBLE_EQ(t.financing, c.want.financing);
  EXPECT_DOUBLE_EQ(t.total, c.want.total);
  EXPECT_DOUBLE_EQ(t.special_base, c.want.special_base);
  ASSERT_EQ(v.slots.size(), c.want.slots.size());
  for (size_t i = 0; i < v.slots.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(v.slots[i].rate, c.want.slots[i].rate);
    EXPECT_DOUBLE_EQ(v.slots[i].net, c.want.slots[i].net);
    EXPECT_DOUBLE_EQ(v.slots[i].vat, c.want.slots[i].vat);
    EXPECT_DOUBLE_EQ(v.slots[i].surcharge, c.want.slots[i].surcharge);
  }
  EXPECT_TRUE(v.left_out_rates.empty());
}

TEST(DocumentValuation, CustomerDocumentsByHand) {
  Header special;
  special.special_discount = 2;
  Header both;  // 2.5 % special, 1.5 % prompt payment, with surcharge
  both.special_discount = 2.5;
  both.prompt_discount = 1.5;
  Header surcharge;
  surcharge.surcharge = true;
  const std::vector<Case> cases = {
      // 3 x 12.50 = 37.50; VAT 21 %: 7.875 -> 7.88.
      {"one line",
       Invoice({L(3, 12.5, 21)}),
       {37.5, 37.5, 7.88, 0, 0, 0, 45.38, 37.5, {{21, 37.5, 7.88, 0}}}},
      // 50, 20, 10 less 2 %: 49.00 / 19.60 / 9.80; VAT 7.84 + 1.372 -> 1.37 + 0.392 -> 0.39.
      {"three rates and a special discount",
       Invoice({L(1, 50, 16), L(1, 20, 7), L(1, 10, 4)}, special),
       {80,
        78.4,
        9.6,
        0,
        0,
        0,
        88,
        78.4,
        {{4, 9.8, 0.39, 0}, {7, 19.6, 1.37, 0}, {16, 49, 7.84, 0}}}},
      // 6 x 7.50 = 45.00 at 16 %; 3 x 4.95 = 14.85 less 10 % = 13.365 -> 13.37 at 7 %.
      // VAT 7.20 and 0.9359 -> 0.94; surcharge 4 % 1.80 and 1 % 0.1337 -> 0.13.
      {"equivalence surcharge",
       {DocumentKind::kCustomerDeliveryNote, surcharge, {L(6, 7.5, 16), L(3, 4.95, 7, 10)}},
       {58.37, 58.37, 8.14, 1.93, 0, 0, 68.44, 58.37, {{7, 13.37, 0.94, 0.13}, {16, 45, 7.2, 1.8}}},
       Surcharges()},
      // 16 %: 45.00 + (20 - 1.50 line discount) = 63.50; 7 %: 13.37.
      // 63.50 x 0.975 x 0.985 = 60.98 (VAT 9.7568 -> 9.76); 13.37 x 0.960375 = 12.84 (0.8988 ->
      // 0.90).
      // Special base: 43.875 -> 43.88, 13.03575 -> 13.04, 18.0375 -> 18.04.
      {"line, special and prompt-payment discounts",
       {DocumentKind::kCustomerDeliveryNote,
        both,
        {L(6, 7.5, 16), L(3, 4.95, 7, 10), L(2, 10, 16, 0, 1.5)}},
       {76.87, 73.82, 10.66, 0, 0, 0, 84.48, 74.96, {{7, 12.84, 0.9, 0}, {16, 60.98, 9.76, 0}}}},
  };
  for (const Case& c : cases) Check(c);

  const Valuation v = ValueDocument(cases[3].document, {});
  EXPECT_DOUBLE_EQ(v.totals.line_discounts, 2.99);    // 1.485 -> 1.49, and 1.50
  EXPECT_DOUBLE_EQ(v.totals.general_discount, 1.92);  // 1.5875 -> 1.59, 0.33425 -> 0.33
  EXPECT_DOUBLE_EQ(v.totals.prompt_discount, 1.13);  // 61.91 x 1.5 % -> 0.93, 13.04 x 1.5 % -> 0.20
}

TEST(DocumentValuation, CarriageInEachSlot) {
  // Lines: 100.00 at 16 % and 50.00 at 7 %; carriage 10.00 joins its rate's base and VAT, never
  // the gross total (150.00) nor the discounts.
  Header discounted = WithCarriage(10, 16);
  discounted.special_discount = 10;
  const std::vector<Line> lines = {L(1, 100, 16), L(1, 50, 7)};
  const std::vector<Case> cases = {
      {"carriage at the first line rate",
       Invoice(lines, WithCarriage(10, 16)),
       {150, 160, 21.1, 0, 0, 0, 181.1, 150, {{7, 50, 3.5, 0}, {16, 110, 17.6, 0}}}},
      {"carriage at the second line rate",
       Invoice(lines, WithCarriage(10, 7)),
       {150, 160, 20.2, 0, 0, 0, 180.2, 150, {{7, 60, 4.2, 0}, {16, 100, 16, 0}}}},
      {"carriage at a rate no line has",
       Invoice(lines, WithCarriage(10, 4)),
       {150, 160, 19.9, 0, 0, 0, 179.9, 150, {{4, 10, 0.4, 0}, {7, 50, 3.5, 0}, {16, 100, 16, 0}}}},
      // Three line rates and carriage in the fourth slot, processed like the others.
      {"carriage in the fourth slot",
       Invoice({L(1, 100, 16), L(1, 50, 7), L(1, 25, 4)}, WithCarriage(10, 21)),
       {175,
        185,
        22.6,
        0,
        0,
        0,
        207.6,
        175,
        {{4, 25, 1, 0}, {7, 50, 3.5, 0}, {16, 100, 16, 0}, {21, 10, 2.1, 0}}}},
      // No lines: the carriage slot alone is still processed.
      {"carriage alone",
       Invoice({}, WithCarriage(10, 16)),
       {0, 10, 1.6, 0, 0, 0, 11.6, 0, {{16, 10, 1.6, 0}}}},
      // VAT kind 3: no VAT, carriage at rate 0.
      {"carriage without VAT",
       Invoice(lines, WithCarriage(10, 16, 3)),
       {150, 160, 0, 0, 0, 0, 160, 150, {{0, 10, 0, 0}, {7, 50, 0, 0}, {16, 100, 0, 0}}}},
      // 10 % off the lines only: 90.00 + 10.00 carriage at 16 %, 45.00 at 7 %.
      {"carriage is not discounted",
       Invoice(lines, discounted),
       {150, 145, 19.15, 0, 0, 0, 164.15, 135, {{7, 45, 3.15, 0}, {16, 100, 16, 0}}}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(DocumentValuation, PricesWithVatAreDividedOnce) {
  Header included;
  included.vat_included = true;
  Header with_carriage = included;
  with_carriage.carriage = 12.1;
  with_carriage.carriage_rate = 21;
  const std::vector<Case> cases = {
      // 34.80 / 1.16 = 30.00 and 10.70 / 1.07 = 10.00: nothing to reconcile.
      {"exact prices",
       Invoice({L(3, 11.6, 16), L(2, 5.35, 7)}, included),
       {40, 40, 5.5, 0, 0, 0, 45.5, 40, {{7, 10, 0.7, 0}, {16, 30, 4.8, 0}}}},
      // Two lines of 1.00 at 21 %: 0.83 each, 1.66 + VAT 0.3486 -> 0.35 = 2.01, one cent more
      // than the customer saw: 2.00 splits again into 1.65 + 0.35; the gross likewise.
      {"a cent of rounding",
       Invoice({L(1, 1, 21), L(1, 1, 21)}, included),
       {1.65, 1.65, 0.35, 0, 0, 0, 2, 1.66, {{21, 1.65, 0.35, 0}}}},
      // Carriage 12.10 with VAT is 10.00 once divided; 11.66 + 2.4486 -> 2.45 = 14.11 against
      // 14.10: 11.65 + 2.45. Dividing it twice would have given 8.26.
      {"carriage with VAT",
       Invoice({L(1, 1, 21), L(1, 1, 21)}, with_carriage),
       {1.65, 11.65, 2.45, 0, 0, 0, 14.1, 1.66, {{21, 11.65, 2.45, 0}}}},
  };
  for (const Case& c : cases) Check(c);

  const Valuation v = ValueDocument(cases[1].document, {});
  ASSERT_EQ(v.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(v.lines[0].total, 0.83);
  EXPECT_DOUBLE_EQ(*v.lines[0].price_without_vat, 0.826446);
}

TEST(DocumentValuation, WithholdingFinancingAndVatKinds) {
  const auto header = [](double irpf, bool on_total, double financing, int base) {
    Header h;
    h.irpf = irpf;
    h.irpf_on_total = on_total;
    h.financing = financing;
    h.financing_base = base;
    return h;
  };
  Header kind2 = WithCarriage(6, 16, 2);
  kind2.vat_percent = 16;
  kind2.surcharge = true;
  Header supplier;
  supplier.surcharge = true;
  supplier.irpf = 15;
  supplier.irpf_on_total = true;
  Header passive = supplier;
  passive.passive_subject = true;
  passive.irpf_on_total = false;
  passive.irpf = 0;
  const std::vector<Line> hundred = {L(1, 100, 21)};
  const std::vector<Line> supplied_lines = {L(100, 2.9, 7), L(6, 11.35, 16, 3)};
  const std::vector<Case> cases = {
      {"withholding on the net",
       Invoice(hundred, header(15, false, 0, 0)),
       {100, 100, 21, 0, 15, 0, 106, 100, {{21, 100, 21, 0}}}},
      // 121.00 x 15 % = 18.15.
      {"withholding on the total",
       Invoice(hundred, header(15, true, 0, 0)),
       {100, 100, 21, 0, 18.15, 0, 102.85, 100, {{21, 100, 21, 0}}}},
      {"financing on the net",
       Invoice(hundred, header(0, false, 5, 1)),
       {100, 100, 21, 0, 0, 5, 126, 100, {{21, 100, 21, 0}}}},
      // 121.00 - 15.00 = 106.00; 5 % of it = 5.30.
      {"financing on the total after withholding",
       Invoice(hundred, header(15, false, 5, 0)),
       {100, 100, 21, 0, 15, 5.3, 111.3, 100, {{21, 100, 21, 0}}}},
      // Kind 2: 75 + 17 + carriage 6 at rate 0 = 98.00; VAT 16 % of the whole = 15.68.
      {"VAT on the whole",
       Invoice({L(10, 7.5, 16), L(20, 0.85, 4)}, kind2),
       {92, 98, 15.68, 0, 0, 0, 113.68, 92, {{0, 6, 0, 0}, {4, 17, 0, 0}, {16, 75, 0, 0}}},
       Surcharges()},
      // Supplier invoice: 290.00 at 7 % and 68.10 less 3 % = 66.057 -> 66.06 at 16 %. VAT 20.30
      // and 10.5696 -> 10.57; surcharge 2.90 and 2.6424 -> 2.64; withholding 15 % of 392.47 =
      // 58.8705 -> 58.87.
      {"supplier invoice with surcharge",
       {DocumentKind::kSupplierInvoice, supplier, supplied_lines},
       {356.06,
        356.06,
        30.87,
        5.54,
        58.87,
        0,
        333.6,
        356.06,
        {{7, 290, 20.3, 2.9}, {16, 66.06, 10.57, 2.64}}},
       Surcharges()},
      {"supplier invoice subject to the passive rule",
       {DocumentKind::kSupplierInvoice, passive, supplied_lines},
       {356.06, 356.06, 0, 0, 0, 0, 356.06, 356.06, {{7, 290, 0, 0}, {16, 66.06, 0, 0}}},
       Surcharges()},
  };
  for (const Case& c : cases) Check(c);
}

TEST(DocumentValuation, SuppliedAdvanceAndPointGreenLines) {
  Header h;
  h.special_discount = 10;
  h.commission = 10;
  Line supplied = L(1, 35, 0);
  supplied.supplied = true;
  Line advance = L(1, -30, 21);
  advance.advance = true;
  Rules rules;
  rules.commission_after_special = true;
  // 21 %: lines 100.00 and the advance -30.00: the 10 % applies to 100.00 only (90.00), the
  // advance is added back: base 60.00, VAT 12.60. Supplied 35.00 outside the VAT.
  Check({"advance and supplied",
         Invoice({L(1, 100, 21), supplied, advance}, h),
         {100, 60, 12.6, 0, 0, 0, 107.6, 90, {{21, 60, 12.6, 0}}},
         rules});
  const Valuation v = ValueDocument(Invoice({L(1, 100, 21), supplied, advance}, h), rules);
  EXPECT_DOUBLE_EQ(v.totals.supplied, 35);
  EXPECT_DOUBLE_EQ(v.totals.advances, -30);
  EXPECT_DOUBLE_EQ(v.totals.commission_base, 90);
  EXPECT_DOUBLE_EQ(v.totals.commission, 9);

  // 2 x 18.90 = 37.80 with 2 x 0.12 point-green: base 38.04, VAT 6.0864 -> 6.09.
  Line green = L(2, 18.9, 16);
  green.pv_price = 0.12;
  Rules charges;
  charges.charges_pv = true;
  Check({"point-green charged",
         Invoice({green}),
         {38.04, 38.04, 6.09, 0, 0, 0, 44.13, 37.8, {{16, 38.04, 6.09, 0}}},
         charges});
  const Valuation pv = ValueDocument(Invoice({green}), charges);
  EXPECT_DOUBLE_EQ(pv.totals.pv, 0.24);
  EXPECT_DOUBLE_EQ(pv.lines[0].total, 38.04);
  // Without the company's charge the line has none.
  Check({"point-green not charged",
         Invoice({green}),
         {37.8, 37.8, 6.05, 0, 0, 0, 43.85, 37.8, {{16, 37.8, 6.05, 0}}}});
}

TEST(DocumentValuation, RatesBeyondTheSlots) {
  // A fourth rate takes the fourth slot; a fifth has none and is reported, never silently kept.
  const Valuation four =
      ValueDocument(Invoice({L(1, 10, 16), L(1, 10, 7), L(1, 10, 4), L(1, 10, 0)}), {});
  EXPECT_EQ(four.slots.size(), 4u);
  EXPECT_DOUBLE_EQ(four.totals.net, 40);
  EXPECT_TRUE(four.left_out_rates.empty());
  const Valuation five = ValueDocument(
      Invoice({L(1, 10, 16), L(1, 10, 7), L(1, 10, 4), L(1, 10, 0), L(1, 10, 21)}), {});
  EXPECT_EQ(five.slots.size(), 4u);
  ASSERT_EQ(five.left_out_rates.size(), 1u);
  EXPECT_DOUBLE_EQ(five.left_out_rates[0], 21);
  // Tickets have six.
  std::vector<Line> six;
  for (double rate : {0.0, 4.0, 7.0, 10.0, 16.0, 21.0}) six.push_back(L(1, 10, rate));
  const Valuation ticket = ValueDocument({DocumentKind::kTicket, {}, six}, {});
  EXPECT_EQ(ticket.slots.size(), 6u);
  EXPECT_TRUE(ticket.left_out_rates.empty());
}

TEST(DocumentValuation, SlotsComeOutByRateWhicheverOrderTheLinesHave) {
  // Every order of the lines of an invoice (four rates) and of a ticket (six): the breakdown by
  // rate, each rate with the amounts the lines in rate order give it, the lines' values in the
  // lines' own order.
  const auto check = [](DocumentKind kind, std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    const auto value = [kind](const std::vector<double>& order) {
      std::vector<Line> lines;
      // Each rate's own amount, so that a slot carried to another rate shows.
      for (double rate : order) lines.push_back(L(1, 10 + rate, rate));
      return ValueDocument({kind, {}, lines}, {});
    };
    const Valuation by_rate = value(rates);
    std::vector<double> order = rates;
    int orders = 0;
    do {
      SCOPED_TRACE(::testing::PrintToString(order));
      const Valuation v = value(order);
      ASSERT_EQ(v.slots.size(), rates.size());
      for (size_t i = 0; i < rates.size(); ++i) {
        EXPECT_DOUBLE_EQ(v.slots[i].rate, rates[i]);
        EXPECT_DOUBLE_EQ(v.slots[i].gross, by_rate.slots[i].gross);
        EXPECT_DOUBLE_EQ(v.slots[i].net, by_rate.slots[i].net);
        EXPECT_DOUBLE_EQ(v.slots[i].vat, by_rate.slots[i].vat);
      }
      EXPECT_DOUBLE_EQ(v.totals.total, by_rate.totals.total);
      ASSERT_EQ(v.lines.size(), order.size());
      for (size_t i = 0; i < order.size(); ++i)
        EXPECT_DOUBLE_EQ(v.lines[i].total, value({order[i]}).lines[0].total);
      ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(orders, 1);
  };
  check(DocumentKind::kCustomerInvoice, {21, 10, 4, 0});
  check(DocumentKind::kTicket, {21, 16, 10, 7, 4, 0});
}

TEST(DocumentValuation, SupplierOrdersOnlyGetTheirTotal) {
  Header h = WithCarriage(10, 16);
  // 290.00 less 5 % = 275.50; 68.10 less 3.00 = 65.10; + carriage 10.00.
  const Valuation v = ValueDocument(
      {DocumentKind::kSupplierOrder, h, {L(100, 2.9, 7, 5), L(6, 11.35, 16, 0, 3)}}, {});
  EXPECT_DOUBLE_EQ(v.totals.total, 350.6);
  EXPECT_TRUE(v.slots.empty());
  EXPECT_DOUBLE_EQ(v.totals.net, 0);
  ASSERT_EQ(v.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(v.lines[1].total, 65.1);
  EXPECT_DOUBLE_EQ(v.lines[1].gross, 68.1);
}

TEST(DocumentValuation, Tickets) {
  // 7.50 / 1.16 = 6.47 and 4.95 / 1.07 = 4.63. Less 5 %: 6.1465 -> 6.15 (VAT 0.984 -> 0.98) and
  // 4.3985 -> 4.40 (VAT 0.308 -> 0.31): 11.84 against the stored 11.82: the largest gross slot
  // (16 %) takes 7.13 - 0.02 = 7.11 = 6.13 + 0.98. Gross: 11.82 / 0.95 = 12.44 against
  // 7.5052 + 4.9541 = 12.46: 16 % gross (7.5052 - 0.02) / 1.16 = 6.45.
  Header discounted;
  discounted.special_discount = 5;
  discounted.stored_total = 11.82;
  const std::vector<Line> lines = {L(1, 7.5, 16), L(1, 4.95, 7)};
  Check({"ticket with a header discount",
         {DocumentKind::kTicket, discounted, lines},
         {11.08, 10.53, 1.29, 0, 0, 0, 11.82, 10.55, {{7, 4.4, 0.31, 0}, {16, 6.13, 0.98, 0}}}});
  // A 100 % discount leaves nothing to reconcile (and nothing to divide by).
  Header free;
  free.special_discount = 100;
  Check({"ticket with a 100 % discount",
         {DocumentKind::kTicket, free, lines},
         {11.1, 0, 0, 0, 0, 0, 0, 0, {{7, 0, 0, 0}, {16, 0, 0, 0}}}});
  // The till charged 8.70 for a line of 7.50: 6.47 + 1.04 = 7.51 becomes 8.70 = 7.50 + 1.20;
  // gross: 7.5052 + 1.19 = 8.6952 / 1.16 = 7.50.
  Header charged;
  charged.stored_total = 8.7;
  Check({"ticket whose till charged more",
         {DocumentKind::kTicket, charged, {L(1, 7.5, 16)}},
         {7.5, 7.5, 1.2, 0, 0, 0, 8.7, 6.47, {{16, 7.5, 1.2, 0}}}});
  // Each line's own commission: 10 % of 6.15 and 5 % of 4.40.
  std::vector<Line> with_commission = lines;
  with_commission[0].commission = 10;
  with_commission[1].commission = 5;
  const Valuation v = ValueDocument({DocumentKind::kTicket, discounted, with_commission}, {});
  EXPECT_DOUBLE_EQ(v.totals.commission_base, 10.55);
  EXPECT_DOUBLE_EQ(v.totals.commission, 0.84);  // 0.615 -> 0.62, 0.22
  EXPECT_DOUBLE_EQ(*v.lines[0].price_without_vat, 6.465517);
}

TEST(DocumentValuation, CreditNotesAreNegatedAndRectificationsDiffer) {
  Valuation credit = ValueDocument(Invoice({L(1, 100, 21)}), {});
  Negate(credit);
  EXPECT_DOUBLE_EQ(credit.totals.net, -100);
  EXPECT_DOUBLE_EQ(credit.totals.vat, -21);
  EXPECT_DOUBLE_EQ(credit.totals.total, -121);
  EXPECT_DOUBLE_EQ(credit.totals.gross, -100);
  ASSERT_EQ(credit.slots.size(), 1u);
  EXPECT_DOUBLE_EQ(credit.slots[0].rate, 21);
  EXPECT_DOUBLE_EQ(credit.slots[0].net, -100);
  EXPECT_DOUBLE_EQ(credit.lines[0].total, -100);

  // Rectifying -10.00 at 16 % of an invoice of 100.00 at 16 % and 50.00 at 7 %.
  const Valuation own = ValueDocument(Invoice({L(1, -10, 16)}), {});
  const Valuation original = ValueDocument(Invoice({L(1, 100, 16), L(1, 50, 7)}), {});
  const Valuation d = Difference(own, {original});
  EXPECT_DOUBLE_EQ(d.totals.net, -160);
  EXPECT_DOUBLE_EQ(d.totals.vat, -21.1);
  EXPECT_DOUBLE_EQ(d.totals.total, -181.1);
  ASSERT_EQ(d.slots.size(), 2u);
  EXPECT_DOUBLE_EQ(d.slots[0].rate, 16);
  EXPECT_DOUBLE_EQ(d.slots[0].net, -110);
  EXPECT_DOUBLE_EQ(d.slots[0].vat, -17.6);
  EXPECT_DOUBLE_EQ(d.slots[1].rate, 7);
  EXPECT_DOUBLE_EQ(d.slots[1].net, -50);
  EXPECT_DOUBLE_EQ(d.slots[1].vat, -3.5);
}

TEST(DocumentValuation, RoundingFollowsTheCurrencyDecimals) {
  // In pesetas (no decimals): 3 x 1248 = 3744, VAT 16 % 599.04 -> 599.
  Rules pesetas;
  pesetas.decimals = 0;
  const Valuation v = ValueDocument(Invoice({L(3, 1248, 16)}), pesetas);
  EXPECT_DOUBLE_EQ(v.totals.vat, 599);
  EXPECT_DOUBLE_EQ(v.totals.total, 4343);
}

TEST(DocumentValuation, Nmayor) {
  struct Row {
    double a, b, c;
    int want;
  };
  for (const Row& r :
       std::vector<Row>{{5, -7, 7, 2}, {1, 1, 1, 1}, {0, 0, 3, 3}, {-9, 2, 9, 1}, {0, 0, 0, 1}}) {
    EXPECT_EQ(NMAYOR(r.a, r.b, r.c), r.want) << r.a << " " << r.b << " " << r.c;
  }
}

}  // namespace
}  // namespace migration::valuation
