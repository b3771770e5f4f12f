// The valuation documents of an origin that does not store document totals: small documents,
// one concern each, for the recalculation of every document kind (rates of the origin's year:
// 16, 7 and 4; customers 000001 to 000004 have the VAT kinds 1 to 4; company 1 charges PV):
//   D1 supplier order; D2 supplier delivery note; D3 supplier invoice with two rates, surcharge
//   and grouped withholding, D3b the same subject to the passive subject rule; D4 quote of
//   series "B"; D5 customer order with an advance line; D6 delivery note with special and
//   prompt-payment discounts; D7 an ordinary invoice in three rates; D8 carriage in a rate no
//   line has, with only two line rates; D9 prices with VAT included; D10 four rates; D11 credit
//   note; D12 rectifying invoice linked in FacRecD; D13 a supplied line and a PV line; D14 and
//   D15 customers of VAT kinds 2 and 3; D16 a ticket in two rates with a header discount and a
//   total off by 0.01, D16b a ticket with a 100% discount; D17 a closed ticket; D18 an invoice
//   without lines; D19 a total too large for a narrow N(8,2); D20 one invoice in pesetas and its
//   twin in euros.
// Stored totals are left as the origin had them (blank): the recalculation writes them.
#include <string>
#include <vector>

#include "company_fill.h"

namespace install_builder {
namespace {

using xb::Value;

struct Line {
  const char* ref;
  double price;
  double quantity;
  double rate;
  double discount = 0;
};

// Customer invoices, series A unless said, numbered by the document they stand for.
struct Invoice {
  const char* series;
  int number;
  const char* customer;
  std::vector<Line> lines;
  double carriage = 0;
  double carriage_rate = 0;
  int vat_kind = 1;
  int kind = 1;  // 2 credit note, 3 rectifying
  bool vat_included = false;
  const char* currency = "EUR";
};

std::vector<Invoice> Invoices() {
  return {
      {"A", 7, "000001", {{"VIN001", 50, 1, 16}, {"ACE001", 20, 1, 7}, {"PAN001", 10, 1, 4}}},
      {"A", 8, "000001", {{"VIN001", 40, 2, 16}, {"ACE001", 5, 4, 7}}, 20, 4},
      {"A", 9, "000001", {{"VIN001", 11.6, 3, 16}, {"ACE001", 5.35, 2, 7}}, 0, 0, 1, 1, true},
      {"A",
       10,
       "000001",
       {{"VIN001", 10, 1, 16}, {"ACE001", 10, 1, 7}, {"PAN001", 10, 1, 4}, {"MEN001", 10, 1, 0}}},
      {"A", 11, "000001", {{"VIN001", 7.5, -2, 16}}, 0, 0, 1, 2},
      {"R", 12, "000001", {{"VIN001", -10, 1, 16}}, 0, 0, 1, 3},
      {"A", 13, "000001", {{"MEN001", 18.9, 2, 16}, {"SUPLIDO", 35, 1, 0}}},
      {"A", 14, "000002", {{"VIN001", 7.5, 10, 16}, {"PAN001", 0.85, 20, 4}}, 6, 16, 2},
      {"A", 15, "000003", {{"ACE001", 4.95, 12, 7}}, 8, 0, 3},
      {"A", 18, "000001", {}},
      {"A", 19, "000001", {{"MEN001", 600000, 2, 16}}},
      {"A", 20, "000004", {{"VIN001", 1248, 3, 16}}, 0, 0, 4, 1, false, "PTS"},
      {"A", 21, "000004", {{"VIN001", 7.5, 3, 16}}, 0, 0, 4, 1, false, "EUR"},
  };
}

void FacCliT(const Fill& f, TableWriter* w) {
  for (const Invoice& i : Invoices()) {
    const bool pts = std::string_view(i.currency) == "PTS";
    w->Add({{"CSERIE", Value(i.series)},
            {"NNUMFAC", Value(i.number)},
            {"CCODCLI", Value(i.customer)},
            {"DFECFAC", Value(Day(2005, 3, i.number))},
            {"CCODDIV", Value(i.currency)},
            {"NVALDIV", Value(pts ? 166.386 : 1.0)},
            {"NPORTES", Value(i.carriage)},
            {"NIVAPORTES", Value(i.carriage_rate)},
            {"NTIPOIVA", Value(i.vat_kind)},
            {"NPORCIVA", Value(i.vat_kind == 2 ? 16.0 : 0.0)},
            {"LRECARGO", Value(i.vat_kind == 2)},
            {"LIVAINCL", Value(i.vat_included)},
            {"NTIPOFAC", Value(i.kind)},
            {"CNUMFACREC", Value(i.kind == 3 ? "A/000000007" : "")},
            {"CRAZONRECT", Value(i.kind == 3 ? "01" : "")},
            {"LCALCULA", Value(false)},
            {"NDTOESP", Value(i.number == 7 ? 2.0 : 0.0)}});
  }
  ScaledInvoices(f, w);
}

void FacCliL(const Fill& f, TableWriter* w) {
  for (const Invoice& i : Invoices()) {
    for (const Line& l : i.lines) {
      const bool supplied = std::string_view(l.ref) == "SUPLIDO";
      w->Add({{"CSERIE", Value(i.series)},
              {"NNUMFAC", Value(i.number)},
              {"CREF", Value(supplied ? "" : l.ref)},
              {"CDETALLE", Value(supplied ? "Suplido: tasas de envío" : l.ref)},
              {"NPREUNIT", Value(l.price)},
              {"NCANENT", Value(l.quantity)},
              {"NIVA", Value(l.rate)},
              {"NDTO", Value(l.discount)},
              {"LSUPLIDOS", Value(supplied)},
              {"NPREPV", Value(i.number == 13 && !supplied ? 0.12 : 0.0)},
              {"LRECTIFICA", Value(i.kind == 3)},
              {"DFECSTOCK", Value(Day(2005, 3, i.number))}});
    }
  }
  ScaledInvoiceLines(f, w);
}

void FacRecD(const Fill&, TableWriter* w) {
  w->Add({{"CFACORIGEN", Value("A000000007")}, {"CFACREC", Value("R000000012")}});
}

void PedProT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPED", Value(1)},
          {"CCODPRO", Value("000001")},
          {"DFECPED", Value(Day(2005, 2, 1))},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"NPORTES", Value(10)},
          {"NIVAPORTES", Value(16)},
          {"LCALCULA", Value(false)}});
}

void SupplierLines(const char* number, TableWriter* w) {
  w->Add({{number, Value(1)},
          {"CREF", Value("ACE001")},
          {"NPREDIV", Value(2.9)},
          {"NCANPED", Value(100)},
          {"NCANENT", Value(100)},
          {"NIVA", Value(7)},
          {"NDTO", Value(5)},
          {"DFECSTOCK", Value(Day(2005, 2, 3))}});
  w->Add({{number, Value(1)},
          {"CREF", Value("MEN001")},
          {"NPREDIV", Value(11.35)},
          {"NCANPED", Value(6)},
          {"NCANENT", Value(6)},
          {"NIVA", Value(16)},
          {"NDTOLIN", Value(3)},
          {"DFECSTOCK", Value(Day(2005, 2, 3))}});
}

void AlbProT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CCODPRO", Value("000001")},
          {"SUALBARAN", Value("AL-2005/31")},
          {"DFECALB", Value(Day(2005, 2, 3))},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"NNUMPED", Value(1)},
          {"CSERIE", Value("A")},
          {"NPORTES", Value(6)},
          {"NIVAPORTES", Value(16)}});
}

void FacProT(const Fill&, TableWriter* w) {
  for (int n = 1; n <= 2; ++n) {
    w->Add({{"CSERIE", Value("A")},
            {"NNUMFAC", Value(n)},
            {"CCODPRO", Value("000001")},
            {"DFECFAC", Value(Day(2005, 2, 28))},
            {"NTIPOIVA", Value(1)},
            {"LRECARGO", Value(n == 1)},
            {"LIRPFAGR", Value(n == 1)},
            {"NIRPF", Value(n == 1 ? 15.0 : 0.0)},
            {"LSUJETOPA", Value(n == 2)},
            {"CCODDIV", Value("EUR")},
            {"SUALBARAN", Value("AL-2005/31")},
            {"LCALCULA", Value(false)}});
  }
}

void FacProL(const Fill&, TableWriter* w) {
  for (int n = 1; n <= 2; ++n) {
    w->Add({{"CSERIE", Value("A")},
            {"NNUMFAC", Value(n)},
            {"CREF", Value("ACE001")},
            {"NPREUNIT", Value(2.9)},
            {"NCANENT", Value(100)},
            {"NIVA", Value(7)},
            {"DFECSTOCK", Value(Day(2005, 2, 28))}});
    w->Add({{"CSERIE", Value("A")},
            {"NNUMFAC", Value(n)},
            {"CREF", Value("MEN001")},
            {"NPREUNIT", Value(11.35)},
            {"NCANENT", Value(6)},
            {"NIVA", Value(16)},
            {"NDTO", Value(3)},
            {"DFECSTOCK", Value(Day(2005, 2, 28))}});
  }
}

void PreCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPRE", Value(1)},
          {"CSERIE", Value("B")},
          {"CCODCLI", Value("000001")},
          {"DFECPRE", Value(Day(2005, 3, 1))},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"NIRPF", Value(15)},
          {"LCALCULA", Value(false)}});
}

void PreCliL(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPRE", Value(1)},
          {"CREF", Value("MEN001")},
          {"NPREUNIT", Value(18.9)},
          {"NCANENT", Value(5)},
          {"NIVA", Value(16)}});
}

void PedCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPED", Value(1)},
          {"CCODCLI", Value("000001")},
          {"CIDENDIR", Value("0")},
          {"DFECPED", Value(Day(2005, 3, 2))},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"LCALCULA", Value(false)}});
}

void PedCliL(const Fill&, TableWriter* w) {
  w->Add({{"NNUMPED", Value(1)},
          {"CREF", Value("VIN001")},
          {"NPREUNIT", Value(7.5)},
          {"NCANPED", Value(12)},
          {"NIVA", Value(16)}});
  w->Add({{"NNUMPED", Value(1)},
          {"CREF", Value("ANT001")},
          {"CDETALLE", Value("Anticipo a cuenta")},
          {"NPREUNIT", Value(-30)},
          {"NCANPED", Value(1)},
          {"NIVA", Value(16)}});
}

void AlbCliT(const Fill&, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CSERIE", Value("A")},
          {"CCODCLI", Value("000001")},
          {"DFECALB", Value(Day(2005, 3, 4))},
          {"NDTOESP", Value(2.5)},
          {"NDPP", Value(1.5)},
          {"CCODDIV", Value("EUR")},
          {"NVALDIV", Value(1)},
          {"LCALCULA", Value(false)}});
}

void AlbCliL(const Fill&, TableWriter* w) {
  w->Add({{"NNUMALB", Value(1)},
          {"CREF", Value("VIN001")},
          {"NPREUNIT", Value(7.5)},
          {"NCANENT", Value(6)},
          {"NIVA", Value(16)},
          {"DFECSTOCK", Value(Day(2005, 3, 4))}});
  w->Add({{"NNUMALB", Value(1)},
          {"CREF", Value("ACE001")},
          {"NPREUNIT", Value(4.95)},
          {"NCANENT", Value(3)},
          {"NIVA", Value(7)},
          {"NDTO", Value(10)},
          {"DFECSTOCK", Value(Day(2005, 3, 4))}});
}

// D16 (ticket 1: two rates, 5% off, total 0.01 above the lines' sum), D16b (ticket 2: 100%).
void TicketT(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(1)},
          {"NESTADO", Value(1)},
          {"DFECHA", Value(Day(2005, 3, 16))},
          {"CCODPAGO", Value("CO")},
          {"NDTO", Value(5)},
          {"NTOTAL", Value(11.82)},
          {"NENTREGA", Value(20)},
          {"LCALCULA", Value(false)},
          {"CCODDIV", Value("EUR")}});
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(2)},
          {"NESTADO", Value(1)},
          {"DFECHA", Value(Day(2005, 3, 16))},
          {"CCODPAGO", Value("CO")},
          {"NDTO", Value(100)},
          {"NTOTAL", Value(0)},
          {"CCODDIV", Value("EUR")}});
}

void TicketL(const Fill&, TableWriter* w) {
  for (int n = 1; n <= 2; ++n) {
    w->Add({{"CSERIE", Value("T")},
            {"NNUMTICKET", Value(n)},
            {"CREF", Value("VIN001")},
            {"NCANT", Value(1)},
            {"NPREUNIT", Value(7.5)},
            {"NIVA", Value(16)},
            {"DFECSTOCK", Value(Day(2005, 3, 16))}});
    w->Add({{"CSERIE", Value("T")},
            {"NNUMTICKET", Value(n)},
            {"CREF", Value("ACE001")},
            {"NCANT", Value(1)},
            {"NPREUNIT", Value(4.95)},
            {"NIVA", Value(7)},
            {"DFECSTOCK", Value(Day(2005, 3, 16))}});
  }
}

// D17: a closed ticket.
void HTicketT(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(3)},
          {"NESTADO", Value(5)},
          {"DFECHA", Value(Day(2005, 3, 15))},
          {"LPAGADO", Value(true)},
          {"DFECCIERRE", Value(Day(2005, 3, 15))},
          {"NCONTADOR", Value(1)},
          {"CCODPAGO", Value("CO")},
          {"NTOTAL", Value(8.7)},
          {"CCODDIV", Value("EUR")}});
}

void HTicketL(const Fill&, TableWriter* w) {
  w->Add({{"CSERIE", Value("T")},
          {"NNUMTICKET", Value(3)},
          {"CREF", Value("VIN001")},
          {"NCANT", Value(1)},
          {"NPREUNIT", Value(7.5)},
          {"NIVA", Value(16)},
          {"DFECSTOCK", Value(Day(2005, 3, 15))}});
}

}  // namespace

const Fillers& ValuationFillers() {
  static const Fillers fillers = {
      {"FacCliT", FacCliT},
      {"FacCliL", FacCliL},
      {"FacRecD", FacRecD},
      {"PedProT", PedProT},
      {"AlbProT", AlbProT},
      {"FacProT", FacProT},
      {"FacProL", FacProL},
      {"PreCliT", PreCliT},
      {"PreCliL", PreCliL},
      {"PedCliT", PedCliT},
      {"PedCliL", PedCliL},
      {"AlbCliT", AlbCliT},
      {"AlbCliL", AlbCliL},
      {"TicketT", TicketT},
      {"TicketL", TicketL},
      {"HTicketT", HTicketT},
      {"HTicketL", HTicketL},
      {"PedProL", [](const Fill&, TableWriter* w) { SupplierLines("NNUMPED", w); }},
      {"AlbProL", [](const Fill&, TableWriter* w) { SupplierLines("NNUMALB", w); }},
      // Their stored breakdowns are what the recalculation writes: none before it.
      {"FacCliB", [](const Fill&, TableWriter*) {}},
  };
  return fillers;
}

}  // namespace install_builder
