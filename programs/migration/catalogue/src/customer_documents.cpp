// Customer documents: quotes, orders, internet orders, delivery notes and invoices with their
// lines, comments and tax copies, by the header and line rules, the previous generation's
// orders, delivery notes and invoices, and the documents' own rules (heading lines of delivered
// notes, series, rectified invoice, tax data, due dates).
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "document_rules.h"
#include "invoice_rules.h"
#include "migration/documents.h"
#include "migration/master_conditions.h"
#include "migration/migration_state.h"
#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "migration/tax_codes.h"
#include "previous_generation_documents.h"
#include "tablas_support.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

constexpr Side kCli = Side::kCustomer;

// The blank move of old references when the origin had no web portals.
PostStep BlankMove(std::vector<std::string> fields, int position = 2) {
  // The list and the position are captured by copy because the step runs long after this function
  // has returned. An origin with portals is left untouched.
  return [fields, position](const StepContext& context) {
    if (!context.run.profile.lPortales)
      MoveBlanksOnEveryRecord(*context.destination, fields, position);
  };
}

// Without a version table: pesetas at 1.
void Pesetas(const StepContext& context) {
  // The profile is tested when the step runs, not when it is built, so InternetOrdersStep can list
  // this step without being given the run facts.
  if (!context.run.profile.lConVersion)
    SetOnEveryRecord(*context.destination, {{"CCODDIV", Value("PTS")}, {"NVALDIV", Value(1)}});
}

TableStep QuotesStep(const RunFacts& run) {
  TableStep step{.table = "PreCliT",
                 .tags = {{"nPreClT1", "nNumPre"},
                          {"cPreClT2", "cCodCli + Str( nNumPre, 9 )"},
                          {"cPreClT3", "nNumPed"},
                          {"cPreClT4", "cCodAge + Str( nNumPre, 9 )"},
                          {"lPreClT5", "lCalcula"}}};
  ApplyHeaderRule(step, run, kCli);
  // Pattern and condition are set after the header rule so that they stand whatever the rule
  // chose: quotes are taken only from a later level that holds the table.
  step.pattern = Pattern::ZA;
  step.fill_if = LaterLevelHolding("PreCliT.dbf");
  step.after.push_back(BlankMove({"CFACTURA"}));
  return step;
}

TableStep QuoteLinesStep(const RunFacts& run) {
  TableStep step{.table = "PreCliL",
                 .tags = {{"nPreClL1", "nNumPre"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("PreCliL.dbf")};
  // The agent is taken from the converted quote with the same number, so PreCliT has to be filled
  // before its lines.
  if (!run.profile.lConConfig)
    step.after.push_back(FieldsFromHeader("PreCliT", {"NNUMPRE"}, kCli, {"CCODAGE"}));
  if (!run.profile.lConMtrCa) step.after.push_back(BarcodesFromArticles);
  return step;
}

TableStep OrdersStep(const RunFacts& run) {
  TableStep step{.table = "PedCliT",
                 .tags = {{"nPedClT1", "nNumPed"},
                          {"cPedClT2", "cCodCli + Str( nNumPed, 9 )"},
                          {"cPedClT3", "cCodAge + Str( nNumPed, 9 )"},
                          {"lPedClT4", "lCalcula"}}};
  // The map of old orders goes in with the rule, which also covers the previous generation; the
  // quotes pass none.
  ApplyHeaderRule(step, run, kCli, OldCustomerOrders());
  return step;
}

TableStep InternetOrdersStep() {
  return {.table = "IPedCliT",
          .tags = {{"nPedClT1", "nNumPed"}, {"cPedClT2", "cCodCli"}},
          .pattern = Pattern::ZA,
          .fill_if = LaterLevelHolding("IPedCliT.dbf"),
          .after = {Pesetas}};
}

TableStep OrderLinesStep(const RunFacts& run) {
  TableStep step{.table = "PedCliL", .tags = base::SharedCompanyTags("PedCliL")};
  // The rule is told which table holds the headers and which field joins a line to its order. The
  // ordered and delivered quantities are named here because they are particular to orders.
  ApplyLineRule(step, run,
                {.side = kCli,
                 .headers = "PedCliT",
                 .key_fields = {"NNUMPED"},
                 .till_fields = {"NNUMPED", "CREF", "CDETALLE", "NPREUNIT", "NDTO", "NIVA"},
                 .quantities = {"NCANPED", "NCANENT"}},
                OldCustomerOrderLines());
  // Only the previous generation's lines have their detail completed from the articles.
  if (run.PreviousGeneration()) AddAfterFill(step, DetailFromArticles(true));
  return step;
}

TableStep NotesStep(const RunFacts& run) {
  TableStep step{.table = "AlbCliT",
                 .tags = {{"nAlbClT1", "nNumAlb"},
                          {"cAlbClT2", "cCodCli + Str( nNumAlb, 9 )"},
                          {"cAlbClT3", "cCodAge + Str( nNumAlb, 9 )"},
                          {"lAlbClT4", "lCalcula"}}};
  ApplyHeaderRule(step, run, kCli, OldCustomerNotes());
  const OriginProfile& p = run.profile;
  // Every converted note asks for one label when the origin lacks the field's version.
  if (!p.lFontsOrigen) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"NETIQUETAS", Value(1)}});
    });
  }
  if (!p.lConConfig) {
    // The series the customer invoices in: "A" or "B", else "A".
    step.after.push_back([](const StepContext& context) {
      // Clientes is read from the destination, so the customers must be converted before the
      // notes. It is opened once for the whole walk and searched for each note.
      CompanyTable customers(context.folders.destination, "Clientes", "CLISER");
      ForEachRow(*context.destination, [&](xb::WorkArea& note) {
        // A customer who isn't found gives an empty series, which the test below turns into "A".
        // So "B" stays "B", while "C", a blank or an unknown customer all end as "A".
        std::string series = customers.Seek(FieldValue(note, "CCODCLI"))
                                 ? FieldTrimmed(customers.area(), "CSERIEFACT")
                                 : "";
        FieldPut(note, "CSERIE", Value(series == "A" || series == "B" ? series : "A"));
      });
    });
  }
  step.after.push_back(BlankMove({"CFACTURA"}));
  return step;
}

TableStep NoteCommentsStep(const RunFacts& run) {
  TableStep step{.table = "AlbCliC",
                 .tags = {{"nAlbClC1", "nNumAlb"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterOrigin};
  if (run.PreviousGeneration()) {
    // The condition above admits later origins only, so it is cleared before the old map is
    // attached; otherwise the previous generation's comments would be kept out.
    step.fill_if = {};
    FillFromOldMap(step, OldCustomerNoteComments());
  }
  return step;
}

// Without a configuration table: a heading line of a delivered order or note carries the
// document's number in its reference and its date and total in its detail. A number already
// set stays: the previous generation's heading reference does not fit the reference field
// whole, so its map sets the number from the old line.
PostStep HeadingLines(std::string number_field, int number_from, int number_length,
                      std::string date_field, std::string total_field) {
  // All the arguments are captured by copy, since the step outlives this call. The positions count
  // from 1.
  return [=](const StepContext& context) {
    if (context.run.profile.lConConfig) return;
    // The flag every line is read for, found once; the heading lines' fields by name.
    xb::WorkArea& lines = *context.destination;
    // The position is looked up once because every line is tested, while the other fields are
    // needed for heading lines alone.
    const int heading = lines.FieldPos("LCONTROL");
    ForEachRow(lines, [&](xb::WorkArea& line) {
      if (!FieldAt(line, heading).IsTrue()) return;
      const std::string ref = FieldText(line, "CREF");
      const std::string detail = FieldText(line, "CDETALLE");
      // Only a number of 0 is read from the reference. With start 11 and length 7, characters 11
      // to 17 holding "0001234" give 1234.
      if (FieldNumber(line, number_field) == 0) {
        FieldPut(line, number_field, Value(xb::Val(xb::SubStr(ref, number_from, number_length))));
      }
      // The detail is read as fixed columns: characters 1 to 8 are the total and 9 to 16 the date
      // as year, month and day. Both are written even when the number was already set, so the
      // detail must still hold the origin's text when this step runs.
      FieldPut(line, date_field, Value(xb::SToD(xb::SubStr(detail, 9, 8))));
      FieldPut(line, total_field, Value(xb::Val(xb::SubStr(detail, 1, 8))));
    });
  };
}

TableStep NoteLinesStep(const RunFacts& run) {
  TableStep step{.table = "AlbCliL", .tags = base::SharedCompanyTags("AlbCliL")};
  ApplyLineRule(
      step, run,
      {.side = kCli,
       .headers = "AlbCliT",
       .key_fields = {"NNUMALB"},
       .till_fields = {"NNUMALB", "CREF", "CDETALLE", "NPREUNIT", "NDTO", "NIVA", "LCONTROL"}},
      OldCustomerNoteLines());
  // A heading line in a note stands for an order, whose number takes 7 characters from the 11th of
  // the reference.
  step.after.push_back(HeadingLines("NNUMPED", 11, 7, "DFECPED", "NTOTPED"));
  // The stock dates use the same header table and key as the line rule above; if the key changes,
  // change both.
  if (!run.profile.lDesde2006)
    step.after.push_back(
        StockDates({.side = kCli, .headers = "AlbCliT", .key_fields = {"NNUMALB"}}));
  return step;
}

// The fields of the customer's tax data an invoice carries.
const std::vector<std::string>& CustomerTaxFields() {
  // Built once and kept for the life of the program, so the reference returned stays valid for
  // whoever holds it.
  static const std::vector<std::string> fields = {"CDNICIF",  "CNOMCLI", "CDIRCLI", "CPOBCLI",
                                                  "CCODPROV", "CPTLCLI", "CNACCLI", "CTFO1CLI",
                                                  "CTFO2CLI", "CFAXCLI"};
  return fields;
}

// The invoice fields the rules of the years read and store, found once for the walk.
struct YearFields {
  // The positions belong to the work area given here and hold only for a table with that
  // structure. A new field needs both a member and its lookup.
  explicit YearFields(const xb::WorkArea& invoices)
      : named(invoices.FieldPos("CNUMFACREC")),
        reason(invoices.FieldPos("CRAZONRECT")),
        series(invoices.FieldPos("CSERIE")),
        kind340(invoices.FieldPos("CTIPOPM340")),
        entered(invoices.FieldPos("DFECENT")),
        invoiced(invoices.FieldPos("DFECFAC")) {}
  int named, reason, series, kind340, entered, invoiced;
};

// The invoice rules of the years the origin lacks.
void InvoiceYears(const StepContext& context) {
  const OriginProfile& p = context.run.profile;
  // Leaves before opening any table when none of the rules below would apply. Each profile flag
  // tested in the walk appears here; a new rule with its own flag must be added too, or origins
  // that meet the others would skip it.
  if (p.lPortales && p.lDesde2009 && p.lNacIso2009 && p.lIvaDeduc2009 && p.LVER2011R03) return;
  CompanyTable customers(context.folders.destination, "Clientes", "CLITAX");
  // There may be no receipts table, so the pointer is tested before use. It is declared ahead of
  // the due dates so that it outlives them during the walk.
  const std::unique_ptr<CompanyTable> receipts = OriginReceipts(context, kCli);
  xb::WorkArea& invoices = *context.destination;
  const YearFields f(invoices);
  const PartyTaxData tax_data(invoices, customers, kCli, CustomerTaxFields());
  // An empty alias stands for an origin without receipts, or one whose receipts could not be
  // opened.
  const DueDates due_dates(invoices, receipts && receipts->open() ? "RECVTO" : "", kCli);
  ForEachRow(invoices, [&](xb::WorkArea& invoice) {
    if (!p.lPortales) {
      // A nil value is left alone, so nothing is written for it. The blanks are moved at position
      // 3 here, not at the 2 that BlankMove uses for quotes and notes.
      const Value named = FieldAt(invoice, f.named);
      if (!named.IsNil()) PutFieldAt(invoice, f.named, Value(MoveBlanks(named.TextOr(), 3)));
    }
    if (!p.lDesde2009) PutFieldAt(invoice, f.reason, Value("82"));
    if (!p.lNacIso2009) tax_data(invoice);
    // Only invoices of series R get this kind; the rest keep what they were filled with.
    if (!p.lIvaDeduc2009 && TrimmedAt(invoice, f.series) == "R")
      PutFieldAt(invoice, f.kind340, Value("D"));
    if (!p.LVER2011R03) {
      due_dates(invoice);
      // An empty entry date takes the invoice's own date; one already set stays.
      if (DateAt(invoice, f.entered) == xb::Date())
        PutFieldAt(invoice, f.entered, FieldAt(invoice, f.invoiced));
    }
  });
}

TableStep InvoicesStep(const RunFacts& run) {
  TableStep step{.table = "FacCliT",
                 .tags = {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"},
                          {"nFacClT2", "cCodCli + cSerie + Str( nNumFac, 9 )"},
                          {"nFacClT3", "cCodAge + cSerie + Str( nNumFac, 9 )"},
                          {"cFacClT4", "cSerie + cCodCli + Str( nNumFac, 9 )"},
                          {"cFacClT5", "GUID"},
                          {"cFacClT6", "cNumEFac"},
                          {"cFacClT7", "cSerie + Str( nNumFac, 9 ) + cCodCli"},
                          {"nFacClT8", "If( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 )"},
                          {"cFacClT9", "cCodCli + DToS( dFecFac )"},
                          {"lFacClT10", "lCalcula"}}};
  // The rule fills the invoices from either kind of origin. What follows corrects filled rows, so
  // it is all attached after the fill.
  ApplyHeaderRule(step, run, kCli, OldCustomerInvoices());
  // The old invoices take their VAT from the converted customers, which must therefore exist by
  // now.
  if (run.PreviousGeneration()) AddAfterFill(step, VatFromCustomers);
  if (!run.profile.lConConfig) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"NTRECFIN", Value(1)}});
    });
  }
  // The steps run in the order they are added, so the discounts of rectified invoices are settled
  // before the rules of the years.
  step.after.push_back(RectifiedDiscounts(kCli, "FacCliT"));
  step.after.push_back(InvoiceYears);
  return step;
}

TableStep InvoiceCommentsStep(const RunFacts& run) {
  TableStep step{.table = "FacCliC",
                 .tags = {{"nFacClC1", "cSerie + Str( nNumFac, 9 )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterOrigin};
  if (run.PreviousGeneration()) {
    // As with the notes' comments, the later-origin condition has to go before the old map can
    // apply.
    step.fill_if = {};
    FillFromOldMap(step, OldCustomerInvoiceComments());
  }
  return step;
}

// The net price of a point-of-sale origin's line: its price without the VAT when its prices
// include it, rounded to the company's price decimals.
Value TillNetPrice(xb::WorkArea& origin) {
  const double price = OriginField(origin, "NPREUNIT").NumberOr(0);
  const CompanyOptions& o = State().options;
  // When prices exclude VAT the price is returned as it stands, without rounding.
  if (!o.prices_include_vat) return Value(price);
  // The VAT is a percentage: a price of 10 at 21 gives 10 / 1.21 = 8.2645, stored as 8.26 with two
  // price decimals. A missing rate counts as 0 and leaves the price as it was before rounding.
  const double net = price / (1 + OriginField(origin, "NIVA").NumberOr(0) / 100);
  const double scale = std::pow(10.0, o.price_decimals);
  return Value(std::round(net * scale) / scale);
}

// Lines of previous-generation invoices of kind 2 carry their quantities negated.
void NegateKindTwo(const StepContext& context) {
  // The kind is held by the header, not by the line, so the converted invoices must be in place.
  // This changes the sign of what is stored: running it twice on the same lines would undo it.
  CompanyTable invoices(context.folders.destination, "FacCliT", "FACKIND");
  ForEachRow(*context.destination, [&](xb::WorkArea& line) {
    // Heading lines are passed over.
    if (FieldFlag(line, "LCONTROL")) return;
    // The kind is read only after a successful search, because otherwise the area isn't on the
    // line's invoice. A quantity of 5 on an invoice of kind 2 becomes -5.
    if (invoices.Seek(DocumentKey(line, {"CSERIE", "NNUMFAC"}, kCli)) &&
        FieldNumber(invoices.area(), "NTIPOFAC") == 2) {
      FieldPut(line, "NCANENT", Value(-FieldNumber(line, "NCANENT")));
    }
  });
}

TableStep InvoiceLinesStep(const RunFacts& run) {
  TableStep step{.table = "FacCliL", .tags = base::SharedCompanyTags("FacCliL")};
  // An invoice is identified by series and number together, so both are in the key. Unlike orders
  // and notes, the point-of-sale fields leave out NPREUNIT, which is computed below.
  ApplyLineRule(
      step, run,
      {.side = kCli,
       .headers = "FacCliT",
       .key_fields = {"CSERIE", "NNUMFAC"},
       .till_fields = {"CSERIE", "NNUMFAC", "CREF", "CDETALLE", "NDTO", "NIVA", "LCONTROL"}},
      OldCustomerInvoiceLines());
  // Only a later point-of-sale origin without a version table gets the computed price.
  if (run.LaterLevel() && run.lOrigenTpv && !run.profile.lConVersion) {
    step.fields.push_back({.field = "NPREUNIT", .value = TillNetPrice});
  }
  if (run.PreviousGeneration()) AddAfterFill(step, NegateKindTwo);
  if (!run.profile.lConConfig) {
    // LLIQUIDADA is copied from the invoice with the same series and number. Heading lines stand
    // for delivery notes here, with the number in 9 characters from the 12th of the reference.
    step.after.push_back(FieldsFromHeader("FacCliT", {"CSERIE", "NNUMFAC"}, kCli, {"LLIQUIDADA"}));
    step.after.push_back(HeadingLines("NNUMALB", 12, 9, "DFECALB", "NTOTALB"));
  }
  // The marks use the same FacRec table that the stock dates below are given for their
  // rectifications.
  step.after.push_back(RectificationMarks(kCli, "FacCliL", "FacRec"));
  if (!run.profile.lDesde2006) {
    step.after.push_back(StockDates({.side = kCli,
                                     .headers = "FacCliT",
                                     .key_fields = {"CSERIE", "NNUMFAC"},
                                     .rectifications = "FacRec"}));
  }
  return step;
}

TableStep InvoiceTaxCopiesStep(const RunFacts& run) {
  TableStep step{.table = "FacCliD",
                 .tags = {{"nFacClD1", "cSerie + Str( nNumFac, 9 )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterOrigin};
  // The identification key is derived from the tax number on the copy itself, not from the
  // customer, so it matches the data the invoice was issued with.
  if (!run.profile.lNacIso2009) {
    step.after.push_back([](const StepContext& context) {
      ForEachRow(*context.destination, [](xb::WorkArea& row) {
        FieldPut(row, "NCLAVEIDEN", Value(NCLAVEIDEN(FieldValue(row, "CDNICIF").TextOr())));
      });
    });
  }
  return step;
}

}  // namespace

// Within each group the headers come before their lines, because the line steps search the
// converted headers for agents, kinds and settlement. Customers must already be converted, since
// notes and invoices read them.
bool ConvertCustomerDocuments(const StepContext& context) {
  const RunFacts& run = context.run;
  const bool quotes = RunTableSteps(
      {QuotesStep(run), QuoteLinesStep(run),
       AppendStep("PreCliC", {{"nPreClC1", "nNumPre"}}, LaterLevelHolding("PreCliC.dbf")),
       AppendStep("PreCliD", {{"nPreClD1", "nNumPre"}}, LaterLevelHolding("PreCliD.dbf"))},
      context);
  // The groups are run one by one and their results joined at the end, so a failure in quotes
  // doesn't keep orders, notes or invoices from being converted.
  const bool orders = RunTableSteps(
      {OrdersStep(run), InternetOrdersStep(), OrderLinesStep(run),
       AppendStep("IPedCliL", {{"nPedClL1", "nNumPed"}}, LaterLevelHolding("IPedCliL.dbf")),
       AppendStep("IPedCliC", {{"nPedClC1", "nNumPed"}}, LaterLevelHolding("IPedCliC.dbf")),
       AppendStep("PedCliC", {{"nPedClC1", "nNumPed"}}, LaterOrigin)},
      context);
  const bool notes =
      RunTableSteps({NotesStep(run), NoteCommentsStep(run), NoteLinesStep(run)}, context);
  // The invoices go first: the line steps read their kind and LLIQUIDADA from the filled FacCliT.
  const bool invoices = RunTableSteps({InvoicesStep(run), InvoiceCommentsStep(run),
                                       InvoiceLinesStep(run), InvoiceTaxCopiesStep(run)},
                                      context);
  return quotes && orders && notes && invoices;
}

}  // namespace migration
