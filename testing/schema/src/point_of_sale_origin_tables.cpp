// The tables of a point-of-sale origin (a till program's data, read by the migration from the
// company folder): employees, sizes, prices and barcodes per size, ticket customers, cash
// movements, and its own versions of tables the current version also has: ticket headers in
// TicketC/HTicketC (comment tables in the current version), ticket lines with sizes, closes,
// departments and their totals, promotions, and articles with one more field in second place.
// Only the fields the migration reads are named by the product; the employee code's name, the
// extra article field, the order of the fields and every width are assumed. The origin's closes
// keep the positions of the current Cierre for the fields they share (they are copied by
// position). None of these tables has index tags (the migration walks them in natural order).
#include <string>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

constexpr std::string_view kTicketCustomer =
    "NNUMTICKET:N9? CNOMCLI:C40? CDIRCLI:C40? CPOBCLI:C30? CPTLCLI:C5? CDNICIF:C15? NCODPROV:N2?";
constexpr std::string_view kCash =
    "CCONCEPTO:C40? NIMPORTE:N15.2? CCODPAGO:C2 DFECHA:D CTIPO:C1? CCODCAJA:C3";
constexpr std::string_view kTicketHeader =
    "NNUMTICKET:N9? DFECHA:D CCODPAGO:C2 NDTO:N6.2? NTOTAL:N15.2? NENTREGA:N15.2? CCODEMP:C3?";
constexpr std::string_view kTicketLine =
    "NNUMTICKET:N9? CCODBAR:C18 CREF:C18 CDETALLE:C40? NCANT:N15.3? NPREUNIT:N15.6? NDTO:N6.2? "
    "NIVA:N6.2? L3X2:L CTALLA:C10?";

// The current articles with the till's own field in second place and its prices without VAT,
// its sizes flag and its barcode at the end.
TableDef Articles() {
  TableDef t = *FindTable("Articulo");
  t.fields.insert(t.fields.begin() + 1, ParseFields("CCODTPV:C3?").front());
  for (const FieldDef& f : ParseFields("NPSINIVA:N15.6? NPMSINIVA:N15.6? LTALLAS:L CCODBAR:C18")) {
    t.fields.push_back(f);
  }
  return t;
}

std::vector<TableDef> Build() {
  std::vector<TableDef> t;
  AddTable(&t, "Empleado", kCo, "CCODEMP:C3? CNBREMP:C40? CCODSEC:C3? NCOMISION:N6.2?");
  AddTable(&t, "Tallas", kCo, "CSERIET:C3? CTALLA:C10? CCOMENT:C30?");
  AddTable(&t, "PrecSer", kCo,
           "CREF:C18 CSERIET:C3? NPSINIVA:N15.6? NPMSINIVA:N15.6? NCOSTEDIV:N15.6? NPZOREP:N15.6?");
  AddTable(&t, "CodBarT", kCo, "CREF:C18 CTALLA:C10? CDETALLE:C40? CCODBAR:C18");
  AddTable(&t, "ClTicket", kCo, kTicketCustomer);
  AddTable(&t, "HClTick", kCo, kTicketCustomer);
  AddTable(&t, "Movimien", kCo, kCash);
  AddTable(&t, "HMovim", kCo, std::string(kCash) + " DFECCIERRE:D NCONTADOR:N1");
  AddTable(&t, "TicketC", kCo, kTicketHeader);
  AddTable(&t, "HTicketC", kCo, kTicketHeader);
  AddTable(&t, "TicketL", kCo, kTicketLine);
  AddTable(&t, "HTicketL", kCo, kTicketLine);
  AddTable(&t, "Cierre", kCo,
           "DFECHA:D NCONTADOR:N1 LCONTAB:L CCODEMP:C3? CSERIE:C1? CUSUARIO:C2? NTICKINI:N9? "
           "NTICKFIN:N9?");
  AddTable(&t, "Depart", kCo, "CCODSEC:C3? CDESSEC:C40?");
  AddTable(&t, "HDepart", kCo, "CCODSEC:C3? DFECHA:D NCONTADOR:N1 NIMPORTE:N15.2?");
  AddTable(&t, "Promoc", kCo,
           "CDESCRIP:C40 DFECINI:D DFECFIN:D NTIPO:N1? NTOTAL:N15.2? CREF:C18 CTALLA:C10? "
           "CCODFAM:C8? NUNI:N6? NAMBITO:N1? NDTO:N6.2? LVERIFICAR:L");
  t.push_back(Articles());
  return t;
}

}  // namespace

const std::vector<TableDef>& PointOfSaleOriginTables() {
  static const std::vector<TableDef> tables = Build();
  return tables;
}

const TableDef* FindPointOfSaleOriginTable(std::string_view name) {
  return FindIn(PointOfSaleOriginTables(), name);
}

}  // namespace schema
