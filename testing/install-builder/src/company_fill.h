// What the row writers of a company's tables share: the company being written and the rates of
// its year, and the tables of rows by table name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "build_context.h"

namespace install_builder {

struct Fill {
  const BuildContext& c;
  const Company& company;
  bool full;  // the first company's full data set

  double GeneralRate() const { return c.year() >= 2010 ? 18 : 16; }
  double ReducedRate() const { return c.year() >= 2010 ? 8 : 7; }
};

// Writes a table's rows.
using Filler = std::function<void(const Fill&, TableWriter*)>;
using Fillers = std::map<std::string, Filler>;

// The generated rows of a scaled first company (Description's scale_*), after the realistic ones.
void ScaledCustomers(const Fill& f, TableWriter* w);
void ScaledArticles(const Fill& f, TableWriter* w);
void ScaledInvoices(const Fill& f, TableWriter* w);
void ScaledInvoiceLines(const Fill& f, TableWriter* w);

// The rows of a point-of-sale origin's own tables (by table name).
const Fillers& PointOfSaleFillers();
// The valuation documents of an origin without stored totals (its first company), which
// replace the ordinary rows of the document tables they name.
const Fillers& ValuationFillers();

}  // namespace install_builder
