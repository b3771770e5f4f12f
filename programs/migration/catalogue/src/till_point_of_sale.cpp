/*
 * Turns the files of a point-of-sale origin into till tables: closes, department totals, cash
 * movements, tickets with payments, ticket lines and ticket customers. Plain tables go through
 * FillFromOrigin with a field map, while closes, tickets and lines are walked record by record
 * because they write a second table or look values up. The fills depend on each other through the
 * destination folder: ticket headers read the converted Cierre, and ticket lines read the
 * converted HTicketT and Agentes, so those must be filled first. Tables opened beside the step's
 * own are closed again before a fill returns.
 */
#include "till_point_of_sale.h"

#include <functional>
#include <string>
#include <vector>

#include "migration/master_conditions.h"
#include "migration/number_widths.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/record_copy.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

// The series is part of the key by which ticket lines find their header; FillTillTicketLines
// spells it as "A", so the two must stay the same.
const xb::Value kSeries("A");
const xb::Value kUser("00");
const xb::Value kTill("001");

std::string DbfOf(const std::string& folder, const std::string& table) {
  return xb::PathJoin(folder, table + ".dbf");
}

// Appends a row to the area and sets its fields; false (recorded) when it could not be added.
bool AddRow(xb::WorkArea& area, const std::vector<std::pair<std::string, xb::Value>>& fields) {
  // The new row stays the area's current record, which callers rely on: FillTillCloses copies into
  // it and AddTicket reads it back. With an empty field list the row is left blank.
  if (!area.AppendBlank()) {
    RecordSkipped(area.alias(), "no se han podido añadir todos sus registros");
    return false;
  }
  for (const auto& [field, value] : fields) FieldPut(area, field, value);
  return true;
}

// Fills the step's table from each origin table held, in order, through the field map.
void FillFromOrigin(const StepContext& context, const std::vector<std::string>& tables,
                    const std::vector<FieldMapEntry>& fields) {
  xb::WorkArea& destination = *context.destination;
  for (const std::string& table : tables) {
    // A table the origin lacks is passed over without a record, and one that does not open does
    // not stop the tables after it.
    if (!FolderHolds(context.folders.origin, table + ".dbf")) continue;
    const std::string alias = table + "Ant";
    if (!OpenUnder(DbfOf(context.folders.origin, table), alias, false)) continue;
    xb::WorkArea& origin = Opened(alias);
    xb::OrderSetFocus(origin, 0);
    {
      xb::AreaGuard keep(destination.number());
      if (!FillByFieldMap(destination, origin, fields)) {
        RecordSkipped(DbfOf(context.folders.destination, destination.alias()),
                      "no se han podido añadir todos sus registros");
      }
    }
    origin.Close();
  }
}

FieldMapEntry Copied(const char* field) { return {.field = field, .from = field}; }
FieldMapEntry Set(const char* field, const xb::Value& value) {
  return {.field = field, .value = Fixed(value)};
}

// Opens the table in the destination folder exclusively for writing and makes its tags before
// any row is added.
bool OpenWithTags(const StepContext& context, const std::string& table,
                  const std::vector<TagSpec>& tags) {
  // The caller closes the table only after a true result: both false paths leave nothing open,
  // since a table whose tags fail is closed here.
  if (!OpenCompanyTable(context, table, table, true)) return false;
  xb::AreaGuard in(Opened(table).number());
  if (CreateTags(Opened(table), tags)) {
    xb::OrderSetFocus(Opened(table), 1);
    return true;
  }
  RecordSkipped(DbfOf(context.folders.destination, table), "no se han podido crear sus índices");
  Opened(table).Close();
  return false;
}

// The origin's till parameters (TClaves: the origin data folder, else the origin root's DBF):
// its warehouse; blank when there is none.
xb::Value TillWarehouse(const StepContext& context) {
  xb::Value warehouse("");
  for (const std::string& folder :
       {context.folders.origin, xb::PathJoin(context.run.origin_root, "DBF")}) {
    if (!FolderHolds(folder, "TClaves.dbf")) continue;
    if (OpenUnder(DbfOf(folder, "TClaves"), "TClavesAnt", false)) {
      xb::WorkArea& parameters = Opened("TClavesAnt");
      parameters.GoTop();
      if (!parameters.Eof()) warehouse = FieldValue(parameters, "CCODALM");
      parameters.Close();
    }
    // The first folder holding TClaves decides. If that file does not open or has no records, the
    // warehouse stays blank and the second folder is not tried.
    break;
  }
  return warehouse;
}

// The close whose range holds the ticket number: the first in natural order.
struct Close {
  bool found = false;
  xb::Value date;
  xb::Value counter;
  xb::Value posted;
};

// Both ends of a range count: with closes 1 to 50 and 51 to 80, ticket 50 belongs to the first and
// 51 to the second. Where ranges overlap the first record met wins, so the caller must set the
// order beforehand.
Close CloseHolding(xb::WorkArea& closes, double number) {
  for (closes.GoTop(); !closes.Eof(); closes.Skip()) {
    if (FieldNumber(closes, "NTICKINI") <= number && number <= FieldNumber(closes, "NTICKFIN")) {
      return {true, FieldValue(closes, "DFECHA"), FieldValue(closes, "NCONTADOR"),
              FieldValue(closes, "LCONTAB")};
    }
  }
  // A ticket outside every range still gets a close, with an empty date, counter 0 and not posted,
  // and AddTicket treats it as closed.
  return {false, xb::Value(xb::Date()), xb::Value(0), xb::Value(false)};
}

// One ticket of the origin (open or closed) as a header and its payment.
void AddTicket(xb::WorkArea& ticket, xb::WorkArea& headers, xb::WorkArea& payments,
               const xb::Value& warehouse, const Close* close) {
  // A null close marks an open ticket, which counts as not posted; a given one passes on its own
  // posted mark and sets state 5 instead of 4.
  const xb::Value posted = close ? close->posted : xb::Value(false);
  // The payment is built from the header's current record, so without a new header it would take
  // its values from some other row; hence the early return.
  if (!AddRow(headers, {{"CSERIE", kSeries},
                        {"NNUMTICKET", OriginField(ticket, "NNUMTICKET")},
                        {"DFECHA", OriginField(ticket, "DFECHA")},
                        {"CCODPAGO", OriginField(ticket, "CCODPAGO")},
                        {"NDTO", OriginField(ticket, "NDTO")},
                        {"NTOTAL", OriginField(ticket, "NTOTAL")},
                        {"NENTREGA", OriginField(ticket, "NENTREGA")},
                        {"CCODEMP", xb::Value(AgentOfEmployee(OriginField(ticket, "CCODEMP")))},
                        {"LPAGADO", xb::Value(true)},
                        {"LCONTAB", posted},
                        {"CTIME", xb::Value("00:00")},
                        {"NESTADO", xb::Value(close ? 5 : 4)},
                        {"CCODCAJA", kTill},
                        {"CCODALM", warehouse},
                        {"CUSUARIO", kUser}})) {
    return;
  }
  std::vector<std::pair<std::string, xb::Value>> payment = {
      {"CSERIE", kSeries},
      {"NNUMTICKET", FieldValue(headers, "NNUMTICKET")},
      {"DFECHA", FieldValue(headers, "DFECHA")},
      {"CCODPAGO", FieldValue(headers, "CCODPAGO")},
      {"NTIPO", xb::Value(1)},
      {"NIMPORTE", FieldValue(headers, "NTOTAL")},
      {"LCONTAB", FieldValue(headers, "LCONTAB")},
      {"LCERRADO", xb::Value(close != nullptr)},
      {"CCODCAJA", FieldValue(headers, "CCODCAJA")},
      {"CUSUARIO", FieldValue(headers, "CUSUARIO")}};
  if (close) {
    payment.push_back({"DFECCIERRE", close->date});
    payment.push_back({"NCONTADOR", close->counter});
  }
  AddRow(payments, payment);
}

}  // namespace

void FillTillCloses(const StepContext& context) {
  if (!FolderHolds(context.folders.origin, "Cierre.dbf")) return;
  xb::WorkArea& closes = *context.destination;
  if (!OpenUnder(DbfOf(context.folders.origin, "Cierre"), "CierreAnt", false)) return;
  xb::WorkArea& origin = Opened("CierreAnt");
  if (OpenWithTags(context, "CierreCa", TillCloseTags())) {
    xb::WorkArea& tills = Opened("CierreCa");
    CopyPlan plan;
    for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
      const xb::Value agent(AgentOfEmployee(OriginField(origin, "CCODEMP")));
      // A failure leaves the loop, not the function, so both tables opened here are still closed.
      if (!AddRow(closes, {})) break;
      {
        // COPIAREG is given no destination: it writes to the selected area, so the guard selects
        // the closes first.
        xb::AreaGuard in(closes.number());
        if (!COPIAREG(origin, plan)) break;
      }
      // Written after the positional copy, which could overwrite them, and before the CierreCa row
      // is made, so that row can take them over by name.
      FieldPut(closes, "CCODEMP", agent);
      FieldPut(closes, "CSERIE", kSeries);
      FieldPut(closes, "CUSUARIO", kUser);
      // The till's row takes the close's fields by name: its layout is not the close's.
      if (!AddRow(tills, {})) break;
      (void)tills.CopyRecordFrom(closes, true);
      FieldPut(tills, "CCODCAJA", kTill);
      LCAMBIAICO();
    }
    tills.Close();
  }
  origin.Close();
}

void FillTillDepartmentTotals(const StepContext& context) {
  FillFromOrigin(context, {"HDepart"},
                 {Copied("DFECHA"),
                  Copied("NCONTADOR"),
                  Copied("NIMPORTE"),
                  {.field = "CCODDEP", .from = "CCODSEC"}});
}

namespace {

// The origin's CCODCAJA is kept in CCODMCAJA, because CCODCAJA in the destination holds the till.
// Closed movements also carry the date and counter of their close.
std::vector<FieldMapEntry> CashFields(bool closed) {
  std::vector<FieldMapEntry> fields = {Copied("CCONCEPTO"), Copied("NIMPORTE"), Copied("CCODPAGO"),
                                       Copied("DFECHA"), Copied("CTIPO")};
  if (closed) {
    fields.push_back(Copied("DFECCIERRE"));
    fields.push_back(Copied("NCONTADOR"));
  }
  fields.push_back({.field = "CCODMCAJA", .from = "CCODCAJA"});
  fields.push_back(Set("CCODCAJA", kTill));
  fields.push_back(Set("CUSUARIO", kUser));
  fields.push_back(Set("CSERIE", kSeries));
  return fields;
}

}  // namespace

void FillTillClosedCash(const StepContext& context) {
  FillFromOrigin(context, {"HMovim"}, CashFields(true));
}

void FillTillOpenCash(const StepContext& context) {
  FillFromOrigin(context, {"Movimien"}, CashFields(false));
}

void FillTillTicketCustomers(const StepContext& context) {
  FillFromOrigin(context, {"ClTicket", "HClTick"},
                 {Set("CSERIE", kSeries),
                  Copied("NNUMTICKET"),
                  Copied("CNOMCLI"),
                  Copied("CDIRCLI"),
                  Copied("CPOBCLI"),
                  Copied("CPTLCLI"),
                  Copied("CDNICIF"),
                  {.field = "CCODPROV", .value = [](xb::WorkArea& origin) {
                     // The number becomes a four-digit text: 8 gives "0008", and a missing number
                     // counts as 0 and gives "0000".
                     return xb::Value(ZeroPadded(OriginField(origin, "NCODPROV").NumberOr(0), 4));
                   }}});
}

void FillTillTicketHeaders(const StepContext& context) {
  xb::WorkArea& headers = *context.destination;
  const xb::Value warehouse = TillWarehouse(context);
  // Without MovimT no header is added either, since AddTicket writes a header and its payment
  // together.
  if (!OpenWithTags(context, "MovimT", TicketPaymentTags())) return;
  xb::WorkArea& payments = Opened("MovimT");
  if (FolderHolds(context.folders.origin, "TicketC.dbf") &&
      OpenUnder(DbfOf(context.folders.origin, "TicketC"), "TicketCAnt", false)) {
    xb::WorkArea& open = Opened("TicketCAnt");
    for (open.GoTop(); !open.Eof(); open.Skip()) {
      AddTicket(open, headers, payments, warehouse, nullptr);
      LCAMBIAICO();
    }
    open.Close();
  }
  // Closed tickets need the company's Cierre, already filled by FillTillCloses; when it does not
  // open they are left out, while the open ones added above stay.
  if (FolderHolds(context.folders.origin, "HTicketC.dbf") &&
      OpenCompanyTable(context, "Cierre", "Cierre", false)) {
    xb::WorkArea& closes = Opened("Cierre");
    // OpenCompanyTable selects order 1 when there are tags; CloseHolding takes the first match, so
    // record order is set again here.
    xb::OrderSetFocus(closes, 0);
    if (OpenUnder(DbfOf(context.folders.origin, "HTicketC"), "HTicketCAnt", false)) {
      xb::WorkArea& closed = Opened("HTicketCAnt");
      for (closed.GoTop(); !closed.Eof(); closed.Skip()) {
        const Close close = CloseHolding(closes, OriginField(closed, "NNUMTICKET").NumberOr(0));
        AddTicket(closed, headers, payments, warehouse, &close);
        LCAMBIAICO();
      }
      closed.Close();
    }
    closes.Close();
  }
  payments.Close();
}

void FillTillTicketLines(const StepContext& context) {
  xb::WorkArea& lines = *context.destination;
  if (!OpenCompanyTable(context, "HTicketT", "HTicketT", false)) return;
  xb::WorkArea& headers = Opened("HTicketT");
  if (OpenCompanyTable(context, "Agentes", "Agentes", false)) {
    xb::WorkArea& agents = Opened("Agentes");
    const int width = NLENNUMTICKETS();
    for (const char* table : {"TicketL", "HTicketL"}) {
      const std::string alias = std::string(table) + "Ant";
      if (!FolderHolds(context.folders.origin, std::string(table) + ".dbf") ||
          !OpenUnder(DbfOf(context.folders.origin, table), alias, false)) {
        continue;
      }
      xb::WorkArea& origin = Opened(alias);
      for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
        // The number is right-aligned in the search key: if the width were 6, ticket 42 would be
        // looked up as "A" followed by four blanks and "42". The key has to match order 1 of
        // HTicketT, which OpenCompanyTable selected.
        const bool header =
            SeekKey(headers,
                    xb::Value("A" + xb::Str(OriginField(origin, "NNUMTICKET").NumberOr(0), width)));
        // The header's CCODEMP already holds the agent's code, put there by AddTicket, so it can
        // be searched in Agentes directly. Without a header the agent is blank, the search is
        // skipped and the commission is 0.
        const xb::Value agent = header ? FieldValue(headers, "CCODEMP") : xb::Value("");
        const bool agent_found = header && SeekKey(agents, agent);
        // A true L3X2 becomes NX = 3 and NY = 2 in the new line; otherwise both are 0.
        const bool three_for_two = FieldFlag(origin, "L3X2");
        if (!AddRow(lines, {{"CSERIE", kSeries},
                            {"NNUMTICKET", OriginField(origin, "NNUMTICKET")},
                            {"CCODBAR", OriginField(origin, "CCODBAR")},
                            {"CREF", OriginField(origin, "CREF")},
                            {"CDETALLE", OriginField(origin, "CDETALLE")},
                            {"NCANT", OriginField(origin, "NCANT")},
                            {"NPREUNIT", OriginField(origin, "NPREUNIT")},
                            {"NDTO", OriginField(origin, "NDTO")},
                            {"NIVA", OriginField(origin, "NIVA")},
                            {"L3X2", xb::Value(three_for_two)},
                            {"CPROP1", OriginField(origin, "CTALLA")},
                            {"CCODEMP", agent},
                            {"NCOMISION",
                             xb::Value(agent_found ? FieldNumber(agents, "NCOMCLICON") : 0.0)},
                            {"NX", xb::Value(three_for_two ? 3 : 0)},
                            {"NY", xb::Value(three_for_two ? 2 : 0)},
                            {"NPRECPROM", OriginField(origin, "NPREUNIT")},
                            {"NDTOPROM", OriginField(origin, "NDTO")},
                            {"LLIQUIDADA", xb::Value(false)},
                            {"LREGALO", xb::Value(false)}})) {
          // Ends the walk of this origin table alone; it is still closed, and HTicketL is tried
          // after TicketL.
          break;
        }
        LCAMBIAICO();
      }
      origin.Close();
    }
    agents.Close();
  }
  headers.Close();
}

}  // namespace migration
