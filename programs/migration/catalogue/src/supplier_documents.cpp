// Supplier documents: orders, delivery notes and invoices with their lines and comments, by the
// header and line rules, the previous generation's orders and delivery notes, and the
// invoices' own rules (carriage, delivery note, bases, rectified invoice, tax data, due dates).
#include <map>
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "document_rules.h"
#include "invoice_rules.h"
#include "migration/currency_values.h"
#include "migration/documents.h"
#include "migration/master_conditions.h"
#include "migration/number_widths.h"
#include "migration/origin_tables.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "migration/tax_codes.h"
#include "previous_generation_documents.h"
#include "tablas_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

constexpr Side kSup = Side::kSupplier;

// The step functions only describe the work (table, index tags, fill rule, follow-up steps); the
// tables are touched when RunTableSteps receives the list in ConvertSupplierDocuments.
TableStep OrdersStep(const RunFacts& run) {
  TableStep step{.table = "PedProT", .tags = base::SharedCompanyTags("PedProT")};
  ApplyHeaderRule(step, run, kSup, OldSupplierOrders());
  return step;
}

TableStep OrderLinesStep(const RunFacts& run) {
  TableStep step{.table = "PedProL", .tags = {{"nPedPrL1", "nNumPed"}, {"cPedPrL2", "cRef"}}};
  ApplyLineRule(step, run,
                {.side = kSup,
                 .headers = "PedProT",
                 .key_fields = {"NNUMPED"},
                 .till_fields = {"NNUMPED", "CREF", "CDETALLE", "NPREDIV"},
                 .quantities = {"NCANPED", "NCANENT"}},
                OldSupplierOrderLines());
  // Only for the previous generation are the lines' details completed from the articles, once the
  // lines have been filled.
  if (run.PreviousGeneration()) AddAfterFill(step, DetailFromArticles(false));
  return step;
}

TableStep NotesStep(const RunFacts& run) {
  TableStep step{.table = "AlbProT", .tags = base::SharedCompanyTags("AlbProT")};
  ApplyHeaderRule(step, run, kSup, OldSupplierNotes(), true);
  if (!run.profile.lConConfig) {
    // Without a configuration table in the origin's profile, all delivery notes get series "A",
    // the same series SupplierDefaults gives the suppliers in that case.
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"CSERIE", Value("A")}});
    });
  }
  return step;
}

TableStep NoteLinesStep(const RunFacts& run) {
  TableStep step{.table = "AlbProL", .tags = base::SharedCompanyTags("AlbProL")};
  ApplyLineRule(step, run,
                {.side = kSup,
                 .headers = "AlbProT",
                 .key_fields = {"NNUMALB"},
                 .till_fields = {"NNUMALB", "CREF", "CDETALLE", "NPREDIV"},
                 .stock_dates = true},
                OldSupplierNoteLines());
  if (run.PreviousGeneration()) AddAfterFill(step, DetailFromArticles(false));
  return step;
}

// Without MtrCa: the supplier's carriage VAT, the delivery note's own number, the euro value,
// and the bases of VAT kind 3 gathered in the first.
void InvoiceCarriageAndBases(const StepContext& context) {
  // Both lookups read the company's own tables, so suppliers and delivery notes must be converted
  // before the invoices.
  CompanyTable suppliers(context.folders.destination, "Proveedo", "PROFAC");
  CompanyTable notes(context.folders.destination, "AlbProT", "ALBFAC");
  ForEachFilledRecord(context, "FacProTAnt", [&](xb::WorkArea& invoice, xb::WorkArea& origin) {
    // An invoice whose supplier is not found gets a carriage VAT of 0.
    const bool supplier = suppliers.Seek(FieldValue(invoice, "CCODPRO"));
    FieldPut(invoice, "NIVAPORTES",
             Value(supplier ? FieldNumber(suppliers.area(), "NIVAPORTES") : 0.0));
    // The origin invoice names its note by number. A nil value is not sought, and without a
    // matching note SUALBARAN is filled with ten blanks.
    const Value note = OriginField(origin, "NNUMALB");
    const bool found = !note.IsNil() && notes.Seek(Value(note.NumberOr(0)));
    FieldPut(invoice, "SUALBARAN",
             Value(found ? std::string(FieldValue(notes.area(), "SUALBARAN").TextOr())
                         : std::string(10, ' ')));
    FieldPut(invoice, "NVALEURO",
             Value(NVALEURO(FieldNumber(invoice, "NVALDIV"), FieldTrimmed(invoice, "CCODDIV"))));
    if (FieldNumber(invoice, "NTIPOIVA") == 3) {
      // The sum is taken before any base is overwritten: bases of 100, 50 and 20 become 170, 0 and
      // 0, and the three VAT rates are set to 0.
      const double bases = FieldNumber(invoice, "NBASE1") + FieldNumber(invoice, "NBASE2") +
                           FieldNumber(invoice, "NBASE3");
      PutFields(invoice, {{"NBASE1", Value(bases)},
                          {"NBASE2", Value(0)},
                          {"NBASE3", Value(0)},
                          {"NIVA1", Value(0)},
                          {"NIVA2", Value(0)},
                          {"NIVA3", Value(0)}});
    }
  });
}

// The fields of the supplier's tax data an invoice carries.
const std::vector<std::string>& SupplierTaxFields() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> fields = {"CNIFDNI",  "CNOMPRO", "CDIRPRO", "CPOBPRO",
                                                  "CCODPROV", "CPTLPRO", "CNACPRO", "CTFO1PRO",
                                                  "CTFO2PRO", "CFAX",    "EMAIL",   "NCLAVEIDEN"};
  return fields;
}

// The invoice rules of the years the origin lacks.
void InvoiceYears(const StepContext& context) {
  const OriginProfile& p = context.run.profile;
  // An origin that already has all of these features needs none of the rules below, so no table is
  // opened. Otherwise each rule is applied on its own, according to its flag.
  if (p.lDesde2009 && p.lNacIso2009 && p.lIvaDeduc2009 && p.lSuFecFac2009 && p.lAsIva2010 &&
      p.LVER2011R03)
    return;
  CompanyTable suppliers(context.folders.destination, "Proveedo", "PROTAX");
  // VAT kind by supplier code, taken from the origin's suppliers. It stays empty when the origin
  // already has the 2010 feature or has no supplier table; a repeated code keeps its first value.
  std::map<std::string, double> origin_vat;
  if (!p.lAsIva2010 && FolderHolds(context.folders.origin, "Proveedo.dbf")) {
    WithOriginTable(context.folders.origin, "Proveedo", "PROIVA", [&](xb::WorkArea& o) {
      for (o.GoTop(); !o.Eof(); o.Skip())
        origin_vat.emplace(FieldTrimmed(o, "CCODPRO"), FieldNumber(o, "NIVA"));
    });
  }
  // Must stay alive until the walk ends, because the due dates reach the receipts by alias. When
  // they are not open, an empty alias is passed instead.
  const std::unique_ptr<CompanyTable> receipts = OriginReceipts(context, kSup);
  xb::WorkArea& invoices = *context.destination;
  const PartyTaxData tax_data(invoices, suppliers, kSup, SupplierTaxFields());
  const DueDates due_dates(invoices, receipts && receipts->open() ? "RECVTO" : "", kSup);
  ForEachRow(invoices, [&](xb::WorkArea& invoice) {
    if (!p.lDesde2009) FieldPut(invoice, "CRAZONRECT", Value("82"));
    if (!p.lNacIso2009) tax_data(invoice);
    if (!p.lIvaDeduc2009) {
      // Later tests overwrite earlier ones, so "P" wins over "I" and "I" over "D": a series "R"
      // invoice with VAT kind 1 ends as "P". When no test applies, the stored field is left alone.
      std::string kind;
      if (FieldTrimmed(invoice, "CSERIE") == "R") kind = "D";
      if (FieldFlag(invoice, "LSUJETOPA")) kind = "I";
      if (FieldNumber(invoice, "NTIPOIVA") == 1) {
        kind = "P";
        FieldPut(invoice, "NIVADEDUC", Value(1));
      }
      if (!kind.empty()) FieldPut(invoice, "CTIPOPM340", Value(kind));
    }
    // Has to come before the entry date below, which falls back on DSUFECFAC.
    if (!p.lSuFecFac2009) FieldPut(invoice, "DSUFECFAC", FieldValue(invoice, "DFECFAC"));
    // Only a VAT kind of 0 is replaced by the supplier's; an unknown supplier leaves it at 0.
    if (!p.lAsIva2010 && FieldNumber(invoice, "NTIPOIVA") == 0) {
      auto found = origin_vat.find(FieldTrimmed(invoice, "CCODPRO"));
      if (found != origin_vat.end()) FieldPut(invoice, "NTIPOIVA", Value(found->second));
    }
    if (!p.LVER2011R03) {
      due_dates(invoice);
      // An entry date already present is kept. An empty one takes the supplier's invoice date or,
      // if that is empty too, DFECFAC.
      if (FieldDate(invoice, "DFECENT") == xb::Date()) {
        const xb::Date own = FieldDate(invoice, "DSUFECFAC");
        FieldPut(invoice, "DFECENT",
                 Value(own == xb::Date() ? FieldDate(invoice, "DFECFAC") : own));
      }
    }
  });
}

TableStep InvoicesStep(const RunFacts& run) {
  TableStep step{.table = "FacProT",
                 .tags = {{"nFacPrT1", "cSerie + Str( nNumFac, 7 )"},
                          {"nFacPrT2", "cCodPro + cSerie + Str( nNumFac, 7 )"},
                          {"nFacPrT3", "cSerie + cCodPro"},
                          {"nFacPrT4", "IIf( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 7 )"},
                          {"nFacPrT5", "cCodPro + DToS( dFecFac )"},
                          {"lFacPrT6", "lCalcula"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("FacProT.dbf")};
  if (!run.profile.lConMtrCa) step.after.push_back(InvoiceCarriageAndBases);
  // The follow-up steps are added in the order they should see the invoices: carriage and bases
  // first, then the rectified discounts, and the year rules last.
  step.after.push_back(RectifiedDiscounts(kSup, "FacProT"));
  step.after.push_back(InvoiceYears);
  return step;
}

// When the origin's invoices were keyed by their number alone, a line without series takes its
// invoice's.
void SeriesFromInvoices(const StepContext& context) {
  if (!LaterLevelHolding("FacProT.dbf")(context)) return;
  bool by_number = false;
  WithOriginTable(context.folders.origin, "FacProT", "FACKEY", [&](xb::WorkArea& o) {
    // The key expression of the origin's first index tag shows how invoices were identified.
    // "nNumFac" alone matches; "cSerie + Str( nNumFac, 7 )" does not, and neither does a table
    // without tags. In those cases the lines are left unchanged.
    const std::vector<xb::OrderInfo> tags = xb::OrderList(o);
    by_number = !tags.empty() && xb::Upper(xb::AllTrim(tags.front().key)) == "NNUMFAC";
  });
  if (!by_number) return;
  std::map<double, std::string> series;
  // Reads the converted invoices in the destination, so their step must already have run. If a
  // number occurs twice, the first invoice met gives the series.
  WithOriginTable(context.folders.destination, "FacProT", "FACSER", [&](xb::WorkArea& invoices) {
    for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) {
      series.emplace(FieldNumber(invoices, "NNUMFAC"),
                     std::string(FieldValue(invoices, "CSERIE").TextOr()));
    }
  });
  ForEachRow(*context.destination, [&](xb::WorkArea& line) {
    // Lines that already have a series are not touched, and a line whose invoice number is unknown
    // keeps its blank one.
    if (!FieldTrimmed(line, "CSERIE").empty()) return;
    auto found = series.find(FieldNumber(line, "NNUMFAC"));
    if (found != series.end()) FieldPut(line, "CSERIE", Value(found->second));
  });
}

TableStep InvoiceLinesStep(const RunFacts& run) {
  TableStep step{.table = "FacProL",
                 .tags = base::SharedCompanyTags("FacProL"),
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("FacProL.dbf")};
  if (!run.profile.lConMtrCa) step.after.push_back(BarcodesFromArticles);
  // Comes before the stock dates, which look up the invoice by series and number and would miss it
  // while a line's series is still blank.
  step.after.push_back(SeriesFromInvoices);
  step.after.push_back(RectificationMarks(kSup, "FacProL", "FacRecP"));
  if (!run.profile.lDesde2006) {
    step.after.push_back(StockDates({.side = kSup,
                                     .headers = "FacProT",
                                     .key_fields = {"CSERIE", "NNUMFAC"},
                                     .rectifications = "FacRecP"}));
  }
  return step;
}

}  // namespace

// Works on the current record of the invoices area and on tables that are already open. Without
// the invoices area it returns an empty text; without the links, or when no link matches, it
// returns the invoice's own CNUMFACREC.
std::string CNUMFACREC(std::string_view links_alias, std::string_view invoices_alias) {
  xb::WorkArea* invoices = AreaOf(invoices_alias);
  if (!invoices) return {};
  const std::string own(FieldValue(*invoices, "CNUMFACREC").TextOr());
  xb::WorkArea* links = AreaOf(links_alias);
  if (!links) return own;
  const std::string invoice = RectificationLink(
      FieldTrimmed(*invoices, "CSERIE"), FieldNumber(*invoices, "NNUMFAC"), kSupplierNumberWidth);
  // The links are walked from the top, so their position is saved here and put back before
  // returning.
  const uint32_t kept = links->RecNo();
  std::string named = own;
  for (links->GoTop(); !links->Eof(); links->Skip()) {
    // Both sides are built by RectificationLink with the same width, so they can be compared as
    // text. The first matching link is used.
    if (RectificationLink(FieldValue(*links, "CFACREC").TextOr(), kSupplierNumberWidth) ==
        invoice) {
      const std::string origin = FieldTrimmed(*links, "CFACORIGEN");
      // The first character is the series and the next seven the number: "A0000012" becomes
      // "A/0000012".
      named = xb::Left(origin, 1) + "/" + xb::SubStr(origin, 2, 7);
      break;
    }
  }
  links->GoTo(kept);
  return named;
}

bool ConvertSupplierDocuments(const StepContext& context) {
  const RunFacts& run = context.run;
  // The order matters: headers come before their lines, and delivery notes before invoices,
  // because the invoice steps look up converted notes and the invoice lines take their series from
  // converted invoices.
  return RunTableSteps(
      {OrdersStep(run), OrderLinesStep(run),
       AppendStep("PedProC", {{"nPedPrC1", "nNumPed"}}, LaterOrigin), NotesStep(run),
       NoteLinesStep(run), AppendStep("AlbProC", {{"nAlbPrC1", "nNumAlb"}}, LaterOrigin),
       InvoicesStep(run), InvoiceLinesStep(run),
       AppendStep("FacProC", {{"nFacPrC1", "cSerie + Str( nNumFac, 7 )"}},
                  LaterLevelHolding("FacProC.dbf"))},
      context);
}

}  // namespace migration
