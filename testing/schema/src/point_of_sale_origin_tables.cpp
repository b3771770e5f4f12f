// Tables only a point-of-sale origin has (its DBF folder): employees, sizes, prices and
// barcodes per size, ticket customers and cash movements. Only the fields the migration reads
// are named by the product; the employee code's name and every width are assumed. (The origin's
// ticket headers and lines share their names with the current tables and are not listed.)
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {
constexpr Home kCo = Home::kCompany;
constexpr std::string_view kTicketCustomer =
    "NNUMTICKET:N9? CNOMCLI:C40? CDIRCLI:C40? CPOBCLI:C30? CPTLCLI:C5? CDNICIF:C15? NCODPROV:N2?";
constexpr std::string_view kCash =
    "CCONCEPTO:C40? NIMPORTE:N15.2? CCODPAGO:C2 DFECHA:D CTIPO:C1? CCODCAJA:C3";
}  // namespace

void AddPointOfSaleOriginTables(std::vector<TableDef>* t) {
  AddTable(t, "Empleado", kCo, "CCODEMP:C3? CNBREMP:C40? CCODSEC:C3? NCOMISION:N6.2?", {}, true);
  AddTable(t, "Tallas", kCo, "CSERIET:C3? CTALLA:C10? CCOMENT:C30?", {}, true);
  AddTable(t, "PrecSer", kCo,
           "CREF:C18 CSERIET:C3? NPSINIVA:N15.6? NPMSINIVA:N15.6? NCOSTEDIV:N15.6? NPZOREP:N15.6?",
           {}, true);
  AddTable(t, "CodBarT", kCo, "CREF:C18 CTALLA:C10? CDETALLE:C40? CCODBAR:C18", {}, true);
  AddTable(t, "ClTicket", kCo, kTicketCustomer, {}, true);
  AddTable(t, "HClTick", kCo, kTicketCustomer, {}, true);
  AddTable(t, "Movimien", kCo, kCash, {}, true);
  AddTable(t, "HMovim", kCo, std::string(kCash) + " DFECCIERRE:D NCONTADOR:N1", {}, true);
}

}  // namespace schema
