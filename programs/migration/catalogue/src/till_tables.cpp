// The till tables of a company, in the order of the run: closes, department and payment totals
// of closes, cash movements, closed and open tickets with their lines, customers and comments,
// and ticket payments. Their tags are made on the company's empty copy of the template before any
// row is added; a point-of-sale origin fills them through its own tables (till_point_of_sale.cpp).
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "migration/master_conditions.h"
#include "migration/number_widths.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/stock_dates.h"
#include "migration/table_lookups.h"
#include "migration/tax_codes.h"
#include "till_point_of_sale.h"
#include "till_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

bool NoTouchConfiguration(const StepContext& context) { return !context.run.profile.lConConfTac; }

// "PTS" on every row when the origin had no touch-screen configuration.
PostStep PesetasWithoutTouchConfiguration() {
  return When(NoTouchConfiguration, SetEverywhere("CCODDIV", xb::Value("PTS")));
}

// Without MtrCa the origin's cash movements had no series of their own.
bool WithoutOwnSeries(const StepContext& context) { return !context.run.profile.lConMtrCa; }

// The close key of a date and counter: DToS( dFecha ) + Str( nContador, 1 ).
std::string CloseKey(xb::WorkArea& area, std::string_view date, std::string_view counter) {
  return xb::DToS(FieldDate(area, date)) + xb::Str(FieldNumber(area, counter), 1);
}

// Every cash movement takes the series of its close (blank when no close has its key).
void SeriesOfTheirCloses(const StepContext& context) {
  xb::WorkArea& movements = *context.destination;
  if (!OpenCompanyTable(context, "Cierre", "Cierre", false)) return;
  xb::WorkArea& closes = Opened("Cierre");
  for (movements.GoTop(); !movements.Eof(); movements.Skip()) {
    const bool found = SeekKey(closes, xb::Value(CloseKey(movements, "DFECCIERRE", "NCONTADOR")));
    FieldPut(movements, "CSERIE", found ? FieldValue(closes, "CSERIE") : xb::Value(""));
    LCAMBIAICO();
  }
  closes.Close();
}

// The close walk: every close (order 1) in the currency of the origin, and the ticket headers of
// its range (series and numbers NTICKINI .. NTICKFIN) given its date and counter.
void CloseWalk(const StepContext& context) {
  xb::WorkArea& headers = *context.destination;
  if (!OpenCompanyTable(context, "Cierre", "Cierre", true)) return;
  xb::WorkArea& closes = Opened("Cierre");
  const int width = NLENNUMTICKETS();
  for (closes.GoTop(); !closes.Eof(); closes.Skip()) {
    if (NoTouchConfiguration(context)) FieldPut(closes, "CCODDIV", xb::Value("PTS"));
    if (!context.run.profile.lConInven) {
      const std::string series(FieldValue(closes, "CSERIE").TextOr());
      const double last = FieldNumber(closes, "NTICKFIN");
      headers.Seek(xb::Value(series + xb::Str(FieldNumber(closes, "NTICKINI"), width)), true);
      for (; !headers.Eof() && FieldValue(headers, "CSERIE").TextOr() == series &&
             FieldNumber(headers, "NNUMTICKET") <= last;
           headers.Skip()) {
        FieldPut(headers, "DFECCIERRE", FieldValue(closes, "DFECHA"));
        FieldPut(headers, "NCONTADOR", FieldValue(closes, "NCONTADOR"));
        LCAMBIAICO();
      }
    }
    LCAMBIAICO();
  }
  closes.Close();
}

// The stock dates of the ticket lines (the step's table) from their headers' dates.
PostStep TicketStockDates(std::string headers_table) {
  return When([](const StepContext& context) { return !context.run.profile.lDesde2006; },
              [headers_table = std::move(headers_table)](const StepContext& context) {
                xb::WorkArea& lines = *context.destination;
                if (!OpenCompanyTable(context, headers_table, headers_table, false)) return;
                ACTDFECSTOCK({.customers = true, .headers = headers_table, .lines = lines.alias()});
                Opened(headers_table).Close();
              });
}

// The class of every ticket customer's tax code, for origins without the ISO nations.
PostStep TaxCodeClasses() {
  return When([](const StepContext& context) { return !context.run.profile.lNacIso2009; },
              [](const StepContext& context) {
                xb::WorkArea& customers = *context.destination;
                for (customers.GoTop(); !customers.Eof(); customers.Skip()) {
                  FieldPut(customers, "NCLAVEIDEN",
                           xb::Value(NCLAVEIDEN(FieldValue(customers, "CDNICIF").TextOr())));
                  LCAMBIAICO();
                }
              });
}

// Ticket payments of origins before 2005: the amount handed over is the amount when none was kept.
void HandedOverAmounts(const StepContext& context) {
  if (context.run.profile.lDesde2005) return;
  xb::WorkArea& payments = *context.destination;
  for (payments.GoTop(); !payments.Eof(); payments.Skip()) {
    if (FieldNumber(payments, "NENTREGA") == 0)
      FieldPut(payments, "NENTREGA", FieldValue(payments, "NIMPORTE"));
    LCAMBIAICO();
  }
}

const std::string kTicket = "cSerie + Str( nNumTicket,  9 )";
const std::string kTicketNarrow = "cSerie + Str( nNumTicket, 9 )";

// The post-steps, each run only when the condition holds.
std::vector<PostStep> Under(const StepCondition& condition, std::vector<PostStep> steps) {
  std::vector<PostStep> guarded;
  for (PostStep& step : steps) guarded.push_back(When(condition, std::move(step)));
  return guarded;
}

// A step of the table whose fill is A from the origin's table of the same name under `fill_if`,
// with the post-steps that follow that fill only.
TableStep Appended(std::string table, std::vector<TagSpec> tags, StepCondition fill_if,
                   std::vector<PostStep> then = {}) {
  std::vector<PostStep> after = Under(fill_if, std::move(then));
  return {.table = std::move(table),
          .tags = std::move(tags),
          .pattern = Pattern::ZA,
          .fill_if = std::move(fill_if),
          .after = std::move(after),
          .meter = false};
}

// A step filled by the point-of-sale origin's own tables (`fill`), or by A under `fill_if` for
// every other origin, with the post-steps of that fill.
TableStep TillOrAppended(const RunFacts& run, std::string table, std::vector<TagSpec> tags,
                         PostStep fill, StepCondition fill_if, std::vector<PostStep> then = {}) {
  if (!run.lOrigenTpv)
    return Appended(std::move(table), std::move(tags), std::move(fill_if), std::move(then));
  return {.table = std::move(table),
          .tags = std::move(tags),
          .pattern = Pattern::K,
          .after = {When([](const StepContext& context) { return PointOfSaleOrigin(context.run); },
                         std::move(fill))},
          .meter = false};
}

StepCondition Holding(std::string file) { return LaterLevelHolding(std::move(file)); }

// A step whose table keeps the rows an earlier step added: with an origin above level 7 that
// holds the table, its rows are appended by name and the post-steps follow.
TableStep KeptAndAppended(std::string table, std::vector<TagSpec> tags,
                          std::vector<PostStep> then) {
  then.insert(then.begin(), AppendOriginRows(table));
  std::vector<PostStep> after = Under(AboveLevel7Holding(table + ".dbf"), std::move(then));
  return {.table = std::move(table),
          .tags = std::move(tags),
          .pattern = Pattern::K,
          .after = std::move(after),
          .meter = false};
}

std::vector<TableStep> TillSteps(const RunFacts& run) {
  std::vector<TableStep> steps;
  steps.push_back(TillOrAppended(
      run, "Cierre",
      {{"cCierre1", "DToS( DFecha ) + Str( nContador, 1 )"},
       {"cCierre2", "IIf( lContab, \"1\", \"0\") + DToS( DFecha ) + Str( nContador, 1 )"}},
      FillTillCloses, Holding("Cierre.dbf")));
  // Not emptied: a point-of-sale origin's closes have added their rows.
  steps.push_back(
      KeptAndAppended("CierreCa", TillCloseTags(), {PesetasWithoutTouchConfiguration()}));
  steps.push_back(TillOrAppended(run, "HDepart",
                                 {{"cHDepar1", "DToS( dFecha ) + Str( nContador, 1 ) + cCodDep"}},
                                 FillTillDepartmentTotals, Holding("HDepart.dbf")));
  steps.push_back(Appended("HFPago",
                           {{"cHFPago1", "DToS( dFecha ) + Str( nContador, 1 ) + cCodPago"}},
                           Holding("HFPago.dbf")));
  TableStep closed_cash = TillOrAppended(
      run, "HMovimCa",
      {{"cHMovimCa1", "DToS( dFecha )"},
       {"cHMovimCa2", "DToS( dFecCierre ) + Str( nContador, 1 )"}},
      FillTillClosedCash, Holding("HMovimCa.dbf"), {When(WithoutOwnSeries, SeriesOfTheirCloses)});
  closed_cash.after.push_back([](const StepContext& context) {
    if (Holding("HMovimCa.dbf")(context) || Holding("HMovim.dbf")(context))
      PesetasWithoutTouchConfiguration()(context);
  });
  closed_cash.meter = true;
  steps.push_back(std::move(closed_cash));
  TableStep headers = TillOrAppended(
      run, "HTicketT",
      {{"nHTickT1", kTicket},
       {"nHTickT2", "Str( nEstado, 1 ) + " + kTicket},
       {"nHtickT3", "cCodCli + " + kTicket},
       {"nHtickT4", "dFecha"},
       {"nHtickT5", "IIf( ! lPagado, \"0\", \"1\" ) + " + kTicket},
       {"nHtickT6", "DToS( dFecCierre ) + Str( nContador, 1 ) + " + kTicket},
       {"lHtickT7", "lCalcula"}},
      FillTillTicketHeaders, Holding("HTicketT.dbf"), {PesetasWithoutTouchConfiguration()});
  headers.after.push_back(CloseWalk);
  steps.push_back(std::move(headers));
  TableStep lines = TillOrAppended(run, "HTicketL", base::SharedCompanyTags("HTicketL"),
                                   FillTillTicketLines, Holding("HTicketL.dbf"));
  lines.after.push_back(When([](const StepContext& context) { return context.run.LaterLevel(); },
                             TicketStockDates("HTicketT")));
  steps.push_back(std::move(lines));
  steps.push_back(TillOrAppended(run, "HTicketD", {{"nHTickD1", kTicket}}, FillTillTicketCustomers,
                                 Holding("HTicketD.dbf"), {TaxCodeClasses()}));
  TableStep comments =
      Appended("HTicketC", {{"nHTickC1", kTicket}}, AboveLevel7Holding("HTicketC.dbf"));
  comments.meter = true;
  steps.push_back(std::move(comments));
  TableStep open_cash = TillOrAppended(
      run, "MovimCaj",
      {{"cMovimCaj1", "DToS( dFecha )"}, {"cMovimCaj2", "cCodMCaja"}, {"cMovimCaj3", "cCodCaja"}},
      FillTillOpenCash, Holding("MovimCaj.dbf"),
      {When(WithoutOwnSeries, SetEverywhere("CSERIE", xb::Value("A")))});
  open_cash.after.push_back([](const StepContext& context) {
    if (Holding("MovimCaj.dbf")(context) || Holding("Movimien.dbf")(context))
      PesetasWithoutTouchConfiguration()(context);
  });
  steps.push_back(std::move(open_cash));
  // Not emptied: a point-of-sale origin's ticket headers have added their payments.
  steps.push_back(KeptAndAppended("MovimT", TicketPaymentTags(),
                                  {PesetasWithoutTouchConfiguration(), HandedOverAmounts}));
  steps.push_back(Appended("TicketT",
                           {{"nTickT1", kTicketNarrow},
                            {"nTickT2", "Str( nEstado, 1 ) + " + kTicketNarrow},
                            {"lTickT3", "lCalcula"}},
                           AboveLevel7Holding("TicketT.dbf"),
                           {PesetasWithoutTouchConfiguration()}));
  TableStep open_lines = Appended("TicketL", base::SharedCompanyTags("TicketL"),
                                  AboveLevel7Holding("TicketL.dbf"), {TicketStockDates("TicketT")});
  steps.push_back(std::move(open_lines));
  steps.push_back(Appended("TicketD", {{"nTickD1", kTicketNarrow}},
                           AboveLevel7Holding("TicketD.dbf"), {TaxCodeClasses()}));
  steps.push_back(
      Appended("TicketC", {{"nTickC1", kTicketNarrow}}, AboveLevel7Holding("TicketC.dbf")));
  return steps;
}

}  // namespace

std::vector<TagSpec> TillCloseTags() {
  return {{"cCierreCa1", "cCodCaja + DToS( DFecha ) + Str( nContador, 1 )"},
          {"cCierreCa2", "DToS( DFecha ) + Str( nContador, 1 ) + cCodCaja"}};
}

std::vector<TagSpec> TicketPaymentTags() {
  return {{"cMovimT1", "Str( nTipo, 1) + cSerie + Str( nNumTicket, 9 )"},
          {"cMovimT2", "cSerie + Str( nNumTicket, 9 ) + DtoS( dFecha )"},
          {"cMovimT3", "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + Str( nNumTicket, 9 )"},
          {"cMovimT4", "Str( nTipo, 1 ) + Str( nNumVale, 9 )"},
          {"cMovimT5", "Str( nTipo, 1 ) + cNumDev"}};
}

bool ConvertTillTables(const StepContext& context) {
  const size_t before = SkippedSteps().size();
  return RunTableSteps(TillSteps(context.run), context) && NothingSkippedSince(before);
}

}  // namespace migration
