// The links of rectifying invoices and credit notes on both sides: by name from 2005, built from
// the rectifying invoices of a 2005 origin, and the supplier invoices' rectified invoice taken
// from their links before 2007.
#include <string>
#include <vector>

#include "document_rules.h"
#include "invoice_rules.h"
#include "migration/documents.h"
#include "migration/origin_tables.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// A 2005 origin: the links of its rectifying invoices were not all kept.
bool Only2005(const OriginProfile& p) { return p.lDesde2005 && !p.lDesde2006; }

// Without the portals the links were written with the number on the left ("R12"): moving the
// blanks after the series gives them the form of RectificationLink ("R       12").
PostStep OldBlanks(std::vector<std::string> fields) {
  return [fields](const StepContext& context) {
    if (!context.run.profile.lPortales) MoveBlanksOnEveryRecord(*context.destination, fields);
  };
}

// A 2005 origin's links: one row per series "R" invoice naming the invoice it rectifies.
PostStep LinksFromRectifyingInvoices(Side side, std::string invoices) {
  return [side, invoices](const StepContext& context) {
    xb::WorkArea& link = *context.destination;
    const int width = NumberWidth(side);
    WithOriginTable(context.folders.destination, invoices, "FACRECT", [&](xb::WorkArea& invoice) {
      for (invoice.GoTop(); !invoice.Eof(); invoice.Skip()) {
        const std::string named = xb::AllTrim(FieldValue(invoice, "CNUMFACREC").TextOr());
        if (xb::AllTrim(FieldValue(invoice, "CSERIE").TextOr()) != "R" || named.empty()) continue;
        if (!link.AppendBlank()) break;
        FieldPut(link, "CFACORIGEN",
                 Value(RectificationLink(named, xb::Val(xb::SubStr(named, 3)), width)));
        FieldPut(link, "CFACREC",
                 Value(RectificationLink("R", FieldNumber(invoice, "NNUMFAC"), width)));
      }
    });
  };
}

// Before 2007: every series "R" supplier invoice names the invoice its link gives.
void SupplierInvoicesFromLinks(const StepContext& context) {
  if (context.run.profile.lPdf2007) return;
  const std::string links = context.destination->alias();
  CompanyTable invoices(context.folders.destination, "FacProT", "FACPROREC", true);
  if (!invoices.open()) return;
  xb::WorkArea& invoice = invoices.area();
  for (invoice.GoTop(); !invoice.Eof(); invoice.Skip()) {
    if (xb::AllTrim(FieldValue(invoice, "CSERIE").TextOr()) != "R") continue;
    FieldPut(invoice, "CNUMFACREC", Value(CNUMFACREC(links, "FACPROREC")));
  }
}

}  // namespace

bool ConvertRectifications(const StepContext& context) {
  const OriginProfile& p = context.run.profile;
  TableStep customer_links = EmptiedStep(
      "FacRec", {{"nFacReC1", "cFacOrigen"}, {"nFacReC2", "cAbono"}, {"nFacReC3", "cFacRec"}},
      p.lDesde2005);
  customer_links.after.push_back(OldBlanks({"CFACORIGEN", "CABONO", "CFACREC"}));
  TableStep customer_rectified =
      EmptiedStep("FacRecD", {{"nFacReCD1", "cFacOrigen"}, {"nFacReCD2", "cFacRec"}}, p.lDesde2006);
  if (Only2005(p)) {
    customer_rectified.after.push_back([](const StepContext& context) {
      if (FolderHolds(context.folders.origin, "FacRec.dbf"))
        LinksFromRectifyingInvoices(Side::kCustomer, "FacCliT")(context);
    });
  }
  if (p.lDesde2006) customer_rectified.after.push_back(OldBlanks({"CFACORIGEN", "CFACREC"}));
  TableStep supplier_links = EmptiedStep(
      "FacRecP", {{"nFacReP1", "cFacOrigen"}, {"nFacReP2", "cAbono"}, {"nFacReP3", "cFacRec"}},
      p.lDesde2005);
  TableStep supplier_rectified =
      EmptiedStep("FacRecDP", {{"nFacRDP1", "cFacOrigen"}, {"nFacRDP2", "cFacRec"}}, false);
  if (Only2005(p))
    supplier_rectified.after.push_back(LinksFromRectifyingInvoices(Side::kSupplier, "FacProT"));
  supplier_rectified.after.push_back([](const StepContext& context) {
    if (FolderHolds(context.folders.origin, "FacRecDP.dbf")) AppendKeeping("FacRecDP")(context);
  });
  supplier_rectified.after.push_back(SupplierInvoicesFromLinks);
  return RunTableSteps({customer_links, customer_rectified, supplier_links, supplier_rectified},
                       context);
}

}  // namespace migration
