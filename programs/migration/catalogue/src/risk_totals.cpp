// The customers' running risk, rebuilt from the company's documents: delivery notes not yet
// invoiced, credit notes (series "C") and unpaid receipts; receipts of defaulters (state 3) are
// also the customer's defaulted amount. Amounts are taken into the company's currency (NVALDIV)
// and rounded to its result decimals.
#include <map>
#include <string>

#include "migration/currency_values.h"
#include "migration/document_totals.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/area_guard.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

class CustomerRisk {
 public:
  CustomerRisk(const CompanyTables& tables, int decimals)
      : customers_(tables["Clientes"]), decimals_(decimals) {
    xb::WorkArea& currencies = tables["Divisas"];
    for (currencies.GoTop(); !currencies.Eof(); currencies.Skip()) {
      currency_decimals_.emplace(FieldTrimmed(currencies, "CCODDIV"),
                                 static_cast<int>(FieldNumber(currencies, "NDECRES")));
    }
  }

  // Whether the customer of the document (its CCODCLI) is found; it is then current.
  bool Found(xb::WorkArea& document) {
    const xb::Value code = FieldValue(document, "CCODCLI");
    return !xb::AllTrim(code.TextOr()).empty() && SeekKey(customers_, code);
  }

  // The decimals of the document's currency (0 when the currency is not listed).
  int DecimalsOf(xb::WorkArea& document) const {
    const auto found = currency_decimals_.find(FieldTrimmed(document, "CCODDIV"));
    return found == currency_decimals_.end() ? 0 : found->second;
  }

  // The document's amount in the company's currency. A document whose currency value is unknown
  // (0) keeps its amount rather than vanishing from the risk.
  double Converted(xb::WorkArea& document, double amount) const {
    const double value = NVALDIV(document.alias());
    return xb::Round(amount * (value == 0 ? 1 : value), decimals_);
  }

  // Adds to the field of the current customer.
  void Add(std::string_view field, double amount) {
    FieldPut(customers_, field,
             xb::Value(xb::Round(FieldNumber(customers_, field) + amount, decimals_)));
  }

  void Clear() {
    for (customers_.GoTop(); !customers_.Eof(); customers_.Skip()) {
      FieldPut(customers_, "NRIESGOALC", xb::Value(0));
      FieldPut(customers_, "NMOROSOS", xb::Value(0));
      LCAMBIAICO();
    }
  }

 private:
  xb::WorkArea& customers_;
  int decimals_;
  std::map<std::string, int> currency_decimals_;
};

// The company's result decimals (NDECRES of the first record of its Claves).
int ResultDecimals(const CompanyTables& tables) {
  xb::WorkArea& parameters = tables["Claves"];
  parameters.GoTop();
  return parameters.Eof() ? 2 : static_cast<int>(FieldNumber(parameters, "NDECRES"));
}

}  // namespace

bool RebuildCustomerRisk(const StepContext& context) {
  if (context.run.origin_level == 0) return true;
  const CompanyTables t(context,
                        {"Clientes", "AlbCliT", "AlbCliL", "FacCliT", "FacCliL", "Ivas", "Divisas",
                         "Recibos", "Claves"},
                        1);
  if (!t.ok()) return false;
  CustomerRisk risk(t, ResultDecimals(t));
  risk.Clear();
  xb::WorkArea& notes = t["AlbCliT"];
  for (notes.GoTop(); !notes.Eof(); notes.Skip()) {
    if (!FieldFlag(notes, "LFACTURADO") && risk.Found(notes)) {
      double total = 0;
      {
        xb::AreaGuard in(notes.number());
        total = NTOTALB(risk.DecimalsOf(notes));
      }
      risk.Add("NRIESGOALC", risk.Converted(notes, total));
    }
    LCAMBIAICO();
  }
  if (!context.run.profile.lFontsOrigen) {
    xb::WorkArea& invoices = t["FacCliT"];
    for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) {
      if (FieldTrimmed(invoices, "CSERIE") == "C" && risk.Found(invoices)) {
        double total = 0;
        {
          xb::AreaGuard in(invoices.number());
          total = NTOTFAC(risk.DecimalsOf(invoices));
        }
        risk.Add("NRIESGOALC", risk.Converted(invoices, total));
      }
      LCAMBIAICO();
    }
  }
  xb::WorkArea& receipts = t["Recibos"];
  for (receipts.GoTop(); !receipts.Eof(); receipts.Skip()) {
    const double state = FieldNumber(receipts, "NESTADO");
    if (state != 2 && risk.Found(receipts)) {
      const double sign = FieldTrimmed(receipts, "CSERIE") == "C" ? -1 : 1;
      const double amount = risk.Converted(receipts, sign * FieldNumber(receipts, "NIMPORTE"));
      risk.Add("NRIESGOALC", amount);
      if (state == 3) risk.Add("NMOROSOS", amount);
    }
    LCAMBIAICO();
  }
  return true;
}

}  // namespace migration
