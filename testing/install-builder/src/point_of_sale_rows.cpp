// The rows of a point-of-sale origin's own tables: three employees, sizes with their prices and
// barcodes, open and closed tickets (headers, lines with sizes and a 3x2 line, customers), two
// closes whose ticket ranges overlap, departments and their totals, cash movements, a 3x2
// promotion, and articles with the till's own second field.
#include <string>

#include "company_fill.h"

namespace install_builder {
namespace {

using xb::Value;

// Fixed rows for the till's tables are added through a TableWriter as pairs of field name and
// value, one function to a table or to a pair of tables. PointOfSaleFillers maps table names to
// these functions, and a caller looks one up and runs it with the writer of that table. The Fill
// argument is ignored throughout, so the rows are the same wherever they are written. Rows of
// different tables meet through shared values such as article CAM001, series ROP, employees E01
// and E02 and the ticket numbers, so a changed code has to be changed in each function that uses
// it.
void Empleado(const Fill&, TableWriter* w) {
  w->Add({{"CCODEMP", Value("E01")},
          {"CNBREMP", Value("Nuria Castaño")},
          {"CCODSEC", Value("001")},
          {"NCOMISION", Value(2)}});
  // NCOMISION is left out of this row altogether, between a whole value (2) and a fractional one
  // (1.5).
  w->Add(
      {{"CCODEMP", Value("E02")}, {"CNBREMP", Value("Óscar Beltrán")}, {"CCODSEC", Value("001")}});
  w->Add({{"CCODEMP", Value("E03")},
          {"CNBREMP", Value("Ángela Ruiz")},
          {"CCODSEC", Value("002")},
          {"NCOMISION", Value(1.5)}});
}

void Tallas(const Fill&, TableWriter* w) {
  for (const char* talla : {"S", "M", "L"}) {
    // The std::string is needed because a literal and a const char* cannot be joined with +; the
    // texts come out as "Talla S", "Talla M" and "Talla L".
    w->Add({{"CSERIET", Value("ROP")},
            {"CTALLA", Value(talla)},
            {"CCOMENT", Value(std::string("Talla ") + talla)}});
  }
}

// Ties article CAM001 to the series ROP that Tallas fills; the row names no single size.
void PrecSer(const Fill&, TableWriter* w) {
  w->Add({{"CREF", Value("CAM001")},
          {"CSERIET", Value("ROP")},
          {"NPSINIVA", Value(12.5)},
          {"NPMSINIVA", Value(10)},
          {"NCOSTEDIV", Value(6)},
          {"NPZOREP", Value(6.5)}});
}

// The barcode is the one in CAM001's article row and in its ticket lines, so changing it here
// alone breaks the match.
void CodBarT(const Fill&, TableWriter* w) {
  w->Add({{"CREF", Value("CAM001")},
          {"CTALLA", Value("M")},
          {"CDETALLE", Value("Camiseta algodón M")},
          {"CCODBAR", Value("8412345000017")}});
}

// Registered for both ClTicket and HClTick, so the two tables get this same row, ticket number 1
// included.
void ClTicket(const Fill&, TableWriter* w) {
  w->Add({{"NNUMTICKET", Value(1)},
          {"CNOMCLI", Value("Cliente de contado")},
          {"CPOBCLI", Value("Logroño")},
          {"CDNICIF", Value("16543210X")},
          {"NCODPROV", Value(26)}});
}

void Movimien(const Fill&, TableWriter* w) {
  w->Add({{"CCONCEPTO", Value("Cambio inicial")},
          {"NIMPORTE", Value(150)},
          {"CCODPAGO", Value("CO")},
          {"DFECHA", Value(Day(2008, 3, 1))},
          {"CTIPO", Value("E")},
          {"CCODCAJA", Value("001")}});
}

// A payment out has a negative amount and CTIPO "S", against the positive "E" row of Movimien. The
// closing date and counter are the fields added to that layout.
void HMovim(const Fill&, TableWriter* w) {
  w->Add({{"CCONCEPTO", Value("Pago a proveedor")},
          {"NIMPORTE", Value(-40)},
          {"CCODPAGO", Value("CO")},
          {"DFECHA", Value(Day(2008, 2, 28))},
          {"CTIPO", Value("S")},
          {"CCODCAJA", Value("001")},
          {"DFECCIERRE", Value(Day(2008, 2, 28))},
          {"NCONTADOR", Value(1)}});
}

// Open tickets 7 and 8 and closed tickets 1 to 6; the closes hold 1-4 and 3-6 (overlapping:
// the first close found from the top holds 3 and 4).
void TicketHeaders(bool closed, TableWriter* w) {
  // TicketLines repeats these bounds; if only one of the two changes, some tickets have headers
  // without lines or lines without headers.
  const int first = closed ? 1 : 7;
  const int last = closed ? 6 : 8;
  for (int n = first; n <= last; ++n) {
    // The ticket number drives the variety. Integer division puts closed tickets 1 to 3 on 25
    // February and 4 to 6 on the 26th; open ones fall on the 29th, valid because 2008 is a leap
    // year. Tickets 3 and 6 are paid with "@T", ticket 2 has a discount of 10, and ticket 5 has
    // nothing handed over. The total is 9.95 times the number, 19.90 for ticket 2, and is not
    // summed from the lines.
    w->Add({{"NNUMTICKET", Value(n)},
            {"DFECHA", Value(Day(2008, 2, closed ? 25 + n / 4 : 29))},
            {"CCODPAGO", Value(n % 3 == 0 ? "@T" : "CO")},
            {"NDTO", Value(n == 2 ? 10 : 0)},
            {"NTOTAL", Value(9.95 * n)},
            {"NENTREGA", Value(n == 5 ? 0.0 : 10.0 * n)},
            {"CCODEMP", Value(n % 2 == 0 ? "E02" : "E01")}});
  }
}

void TicketLines(bool closed, TableWriter* w) {
  const int first = closed ? 1 : 7;
  const int last = closed ? 6 : 8;
  for (int n = first; n <= last; ++n) {
    // Ticket 4 alone has three units and the 3x2 mark; being even, it is also size M, the size
    // PosPromoc names.
    w->Add({{"NNUMTICKET", Value(n)},
            {"CCODBAR", Value("8412345000017")},
            {"CREF", Value("CAM001")},
            {"CDETALLE", Value("Camiseta algodón")},
            {"NCANT", Value(n == 4 ? 3 : 1)},
            {"NPREUNIT", Value(12.5)},
            {"NDTO", Value(0)},
            {"NIVA", Value(16)},
            {"L3X2", Value(n == 4)},
            {"CTALLA", Value(n % 2 == 0 ? "M" : "L")}});
  }
  // Added after the loop, so only the first ticket, 1 or 7, has a second line. That makes seven
  // closed lines and three open ones.
  w->Add({{"NNUMTICKET", Value(first)},
          {"CREF", Value("ACE001")},
          {"CDETALLE", Value("Aceite de oliva 1 l")},
          {"NCANT", Value(2)},
          {"NPREUNIT", Value(4.95)},
          {"NIVA", Value(7)}});
}

// Both closes have counter 1, so only the date tells them apart by key. The order of the two rows
// matters, since tickets 3 and 4 lie in both ranges and a search from the top stops at the first.
void Cierre(const Fill&, TableWriter* w) {
  w->Add({{"DFECHA", Value(Day(2008, 2, 26))},
          {"NCONTADOR", Value(1)},
          {"LCONTAB", Value(true)},
          {"CCODEMP", Value("E01")},
          {"NTICKINI", Value(1)},
          {"NTICKFIN", Value(4)}});
  w->Add({{"DFECHA", Value(Day(2008, 2, 27))},
          {"NCONTADOR", Value(1)},
          {"LCONTAB", Value(false)},
          {"CCODEMP", Value("E02")},
          {"NTICKINI", Value(3)},
          {"NTICKFIN", Value(6)}});
}

void Depart(const Fill&, TableWriter* w) {
  w->Add({{"CCODSEC", Value("001")}, {"CDESSEC", Value("Textil y confección")}});
  w->Add({{"CCODSEC", Value("002")}, {"CDESSEC", Value("Alimentación")}});
}

// Both totals carry the date and counter of the first close in Cierre; the second close has none.
void HDepart(const Fill&, TableWriter* w) {
  w->Add({{"CCODSEC", Value("001")},
          {"DFECHA", Value(Day(2008, 2, 26))},
          {"NCONTADOR", Value(1)},
          {"NIMPORTE", Value(99.5)}});
  w->Add({{"CCODSEC", Value("002")},
          {"DFECHA", Value(Day(2008, 2, 26))},
          {"NCONTADOR", Value(1)},
          {"NIMPORTE", Value(9.9)}});
}

// Ticket 4 fits the first promotion: three CAM001 of size M on 26 February 2008, inside its dates.
// The second goes by family, ALIM, and has a default-constructed end date.
void PosPromoc(const Fill&, TableWriter* w) {
  w->Add({{"CDESCRIP", Value("Camisetas: lleve 3 y pague 2")},
          {"DFECINI", Value(Day(2008, 2, 1))},
          {"DFECFIN", Value(Day(2008, 3, 31))},
          {"NTIPO", Value(3)},
          {"CREF", Value("CAM001")},
          {"CTALLA", Value("M")},
          {"NUNI", Value(3)},
          {"NAMBITO", Value(1)}});
  w->Add({{"CDESCRIP", Value("Descuento en alimentación")},
          {"DFECINI", Value(Day(2008, 2, 1))},
          {"DFECFIN", Value(xb::Date())},
          {"NTIPO", Value(1)},
          {"CCODFAM", Value("ALIM")},
          {"NDTO", Value(5)},
          {"NAMBITO", Value(2)},
          {"LVERIFICAR", Value(true)}});
}

void PosArticulo(const Fill&, TableWriter* w) {
  w->Add({{"CREF", Value("CAM001")},
          {"CCODTPV", Value("T01")},
          {"CDETALLE", Value("Camiseta algodón")},
          {"CCODFAM", Value("ROPA")},
          {"CTIPOIVA", Value("G")},
          {"NPVP", Value(12.5)},
          {"NPSINIVA", Value(10.78)},
          {"NPMSINIVA", Value(8.62)},
          {"NPREMAYOR", Value(10)},
          {"LTALLAS", Value(true)},
          {"CCODBAR", Value("8412345000017")},
          {"LUNIDADES", Value(false)}});
  w->Add({{"CREF", Value("ACE001")},
          {"CCODTPV", Value("T02")},
          {"CDETALLE", Value("Aceite de oliva 1 l")},
          {"CCODFAM", Value("ALIM")},
          {"CTIPOIVA", Value("R")},
          {"NPVP", Value(4.95)},
          {"NPSINIVA", Value(4.63)},
          {"CCODBAR", Value("841234567890")}});
}

}  // namespace

// Built on the first call and shared afterwards. TicketHeaders and TicketLines take a flag in
// place of the Fill, so small lambdas adapt them and choose open or closed rows; the tables with
// the H prefix get the closed ones.
const Fillers& PointOfSaleFillers() {
  static const Fillers fillers = {
      {"Empleado", Empleado},
      {"Tallas", Tallas},
      {"PrecSer", PrecSer},
      {"CodBarT", CodBarT},
      {"ClTicket", ClTicket},
      {"HClTick", ClTicket},
      {"Movimien", Movimien},
      {"HMovim", HMovim},
      {"Cierre", Cierre},
      {"Depart", Depart},
      {"HDepart", HDepart},
      {"Promoc", PosPromoc},
      {"Articulo", PosArticulo},
      {"TicketC", [](const Fill&, TableWriter* w) { TicketHeaders(false, w); }},
      {"HTicketC", [](const Fill&, TableWriter* w) { TicketHeaders(true, w); }},
      {"TicketL", [](const Fill&, TableWriter* w) { TicketLines(false, w); }},
      {"HTicketL", [](const Fill&, TableWriter* w) { TicketLines(true, w); }},
  };
  return fillers;
}

}  // namespace install_builder
