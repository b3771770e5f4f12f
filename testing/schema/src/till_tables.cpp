// Company point-of-sale and journal tables: closings, department and payment histories, cash
// movements, open and closed tickets with lines, customer copies, comments and VAT breakdowns,
// and the accounting journal templates. Their tags are created on the empty templates.
#include <string>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// Appends the definitions of the till and journal tables to the caller's list, one AddTable call
// per table, all passing kCo. Each call joins a column list and its tags, written as xBase key
// expressions. Column lists used by more than one table are constants above, so an edit there
// changes each table naming it. kTicketKey is the shared ticket key: one series character and the
// number right-aligned in nine, so ticket 42 of series A gives A, seven blanks, 42, and text order
// follows number order. It is built at program start, so AddTillTables must not run from another
// file's static initialiser.
const std::string kTicketKey = "cSerie + Str( nNumTicket, 9 )";

constexpr std::string_view kTicketHeader =
    "CSERIE:C1 NNUMTICKET:N9 NESTADO:N1 CCODCLI:C6 DFECHA:D LPAGADO:L DFECCIERRE:D NCONTADOR:N1 "
    "LCALCULA:L CCODPAGO:C2 NDTO NTOTAL NENTREGA CCODEMP:C3 LCONTAB:L CTIME:C5 CCODCAJA:C3 "
    "CCODALM:C3 CUSUARIO:C2 CCODDIV:C3 NTOTBRUTO NTOTNETO NTOTALIVA NBASECOM NIMPCOM NBASEESP "
    "NTOTBRUTOD NTOTNETOD NTOTALIVAD NBASECOMD NIMPCOMD NBASEESPD";

// Columns of both HTicketL and TicketL. CREF holds 18 characters, so the keys joining cRef and
// DToS always find the eight date digits at the same position.
constexpr std::string_view kTicketLine =
    "CSERIE:C1 NNUMTICKET:N9 CCODEMP:C3 CREF:C18 DFECSTOCK:D CCODBAR:C18 CDETALLE:C40? "
    "NCANT:N15.3? NPREUNIT:N15.6? NDTO NIVA L3X2:L CPROP1:C10? NCOMISION NX:N4? NY:N4? "
    "NPRECPROM:N15.6? NDTOPROM LLIQUIDADA:L LREGALO:L NPRESINIVA:N15.6? NTOTLINEA NTOTBRUTO";

constexpr std::string_view kTicketCustomer =
    "CSERIE:C1 NNUMTICKET:N9 CNOMCLI:C40? CDIRCLI:C40? CPOBCLI:C30? CPTLCLI:C5? CDNICIF:C15? "
    "CCODPROV:C4 NCLAVEIDEN:N1?";

constexpr std::string_view kBreakdown =
    "CSERIE:C1 NNUMTICKET:N9 NTIPOIVA:N1? NBASE NIVA NIMPIVA NREC NIMPREC NBASED NIMPIVAD NIMPRECD";

constexpr std::string_view kJournal =
    "ASIEN:N9? FECHA:D SERIE:C1? CONTRA:C12? FACTURA:N9? NFACTICK:N9? DOCUMENTO:C20? "
    "SUBCTA:C12? CONCEPTO:C40? EURODEBE:N15.2? EUROHABER:N15.2? L340:L METALEJE:L?";

// Numbers the five tags from the prefix: nHTickL gives nHTickL1 to nHTickL5. Descend reverses the
// order of the date text, so within one cRef the fifth tag runs from the newest date to the
// oldest, the fourth from the oldest.
std::vector<TagDef> TicketLineTags(const std::string& prefix) {
  return {{prefix + "1", kTicketKey},
          {prefix + "2", kTicketKey + " + cCodEmp"},
          {prefix + "3", "Upper( cRef )"},
          {prefix + "4", "cRef + DToS( dFecStock )"},
          {prefix + "5", "cRef + Descend(DToS( dFecStock ) )"}};
}

}  // namespace

void AddTillTables(std::vector<TableDef>* t) {
  // The second key starts with 0 or 1 from lContab, so rows where it is false come first. A false
  // row of 5 March 2024 with counter 2 gives 0202403052. Str with width 1 fits the one digit of
  // NCONTADOR.
  AddTable(t, "Cierre", kCo,
           "DFECHA:D NCONTADOR:N1 LCONTAB:L CCODEMP:C3 CSERIE:C1 CUSUARIO:C2 NTICKINI:N9 "
           "NTICKFIN:N9 CCODDIV:C3 NIMPORTE",
           {{"cCierre1", "DToS( DFecha ) + Str( nContador, 1 )"},
            {"cCierre2", "IIf( lContab, \"1\", \"0\") + DToS( DFecha ) + Str( nContador, 1 )"}});
  // Same three parts in two orders: the first tag groups by cCodCaja, the second by date and
  // counter.
  AddTable(t, "CierreCa", kCo, "CCODCAJA:C3 DFECHA:D NCONTADOR:N1 CCODDIV:C3 NIMPORTE",
           {{"cCierreCa1", "cCodCaja + DToS( DFecha ) + Str( nContador, 1 )"},
            {"cCierreCa2", "DToS( DFecha ) + Str( nContador, 1 ) + cCodCaja"}});
  AddTable(t, "HDepart", kCo, "DFECHA:D NCONTADOR:N1 CCODDEP:C3? NIMPORTE",
           {{"cHDepar1", "DToS( dFecha ) + Str( nContador, 1 ) + cCodDep"}});
  AddTable(t, "HFPago", kCo, "DFECHA:D NCONTADOR:N1 CCODPAGO:C2 NIMPORTE",
           {{"cHFPago1", "DToS( dFecha ) + Str( nContador, 1 ) + cCodPago"}});
  AddTable(t, "HMovimCa", kCo,
           "DFECHA:D DFECCIERRE:D NCONTADOR:N1 CCONCEPTO:C40? NIMPORTE CCODPAGO:C2 CTIPO:C1? "
           "CCODMCAJA:C3? CCODCAJA:C3 CUSUARIO:C2 CSERIE:C1 CCODDIV:C3",
           {{"cHMovimCa1", "DToS( dFecha )"},
            {"cHMovimCa2", "DToS( dFecCierre ) + Str( nContador, 1 )"}});
  // Beyond the ticket key, the tags put one digit or a code in front of it, so tickets of one
  // state or customer stand together in ticket order. The fifth gives 0 when lPagado is false,
  // which places those rows first. The fourth and seventh index a bare date and a bare logical, so
  // they are not searched with text.
  AddTable(t, "HTicketT", kCo, kTicketHeader,
           {{"nHTickT1", kTicketKey},
            {"nHTickT2", "Str( nEstado, 1 ) + " + kTicketKey},
            {"nHtickT3", "cCodCli + " + kTicketKey},
            {"nHtickT4", "dFecha"},
            {"nHtickT5", "IIf( ! lPagado, \"0\", \"1\" ) + " + kTicketKey},
            {"nHtickT6", "DToS( dFecCierre ) + Str( nContador, 1 ) + " + kTicketKey},
            {"lHtickT7", "lCalcula"}});
  AddTable(t, "HTicketL", kCo, kTicketLine, TicketLineTags("nHTickL"));
  AddTable(t, "HTicketD", kCo, kTicketCustomer, {{"nHTickD1", kTicketKey}});
  AddTable(t, "HTicketC", kCo, "CSERIE:C1 NNUMTICKET:N9 MCOMENT:M?", {{"nHTickC1", kTicketKey}});
  AddTable(t, "HTicketB", kCo, kBreakdown, {{"nHTickB1", kTicketKey}});
  AddTable(
      t, "MovimCaj", kCo,
      "DFECHA:D CCODMCAJA:C3? CCODCAJA:C3 CCONCEPTO:C40? NIMPORTE CCODPAGO:C2 CTIPO:C1? "
      "CUSUARIO:C2 CSERIE:C1 CCODDIV:C3",
      {{"cMovimCaj1", "DToS( dFecha )"}, {"cMovimCaj2", "cCodMCaja"}, {"cMovimCaj3", "cCodCaja"}});
  // The fourth key is eleven characters less one: nTipo 2 with nNumVale 15 gives 2, seven blanks,
  // 15. Searches must pad the number the same way.
  AddTable(t, "MovimT", kCo,
           "NTIPO:N1 CSERIE:C1 NNUMTICKET:N9 DFECHA:D DFECCIERRE:D NCONTADOR:N1 NNUMVALE:N9 "
           "CNUMDEV:C10? CCODPAGO:C2 NIMPORTE LCONTAB:L LCERRADO:L CCODCAJA:C3 CUSUARIO:C2 "
           "CCODDIV:C3 NENTREGA",
           {{"cMovimT1", "Str( nTipo, 1) + " + kTicketKey},
            {"cMovimT2", kTicketKey + " + DtoS( dFecha )"},
            {"cMovimT3", "DToS( dFecCierre ) + Str( nContador, 1 ) + " + kTicketKey},
            {"cMovimT4", "Str( nTipo, 1 ) + Str( nNumVale, 9 )"},
            {"cMovimT5", "Str( nTipo, 1 ) + cNumDev"}});
  // Same columns as HTicketT but three tags, and the numbers do not correspond: lCalcula is tag 3
  // here and tag 7 there.
  AddTable(t, "TicketT", kCo, kTicketHeader,
           {{"nTickT1", kTicketKey},
            {"nTickT2", "Str( nEstado, 1 ) + " + kTicketKey},
            {"lTickT3", "lCalcula"}});
  // The fourth key keeps the blanks of the stored text.
  AddTable(t, "TicketL", kCo, kTicketLine,
           {{"nTickL1", kTicketKey},
            {"nTickL2", kTicketKey + " + cCodEmp"},
            {"nTickL3", "Upper( cRef )"},
            {"nTickL4", "cRef + DToS( dFecStock )"},
            {"nTickL5", "cRef + Descend( DToS( dFecStock ) )"}});
  AddTable(t, "TicketD", kCo, kTicketCustomer, {{"nTickD1", kTicketKey}});
  AddTable(t, "TicketC", kCo, "CSERIE:C1 NNUMTICKET:N9 MCOMENT:M?", {{"nTickC1", kTicketKey}});
  AddTable(t, "TicketB", kCo, kBreakdown, {{"nTickB1", kTicketKey}});
  AddTable(t, "TempDia", kCo, kJournal, {{"cTempDi1", "Asien"}, {"nTempDi2", "Fecha"}});
  // These two tables take TempDia's columns with an empty tag list, and are the calls that pass
  // true as last argument.
  AddTable(t, "TDiaNew", kCo, kJournal, {}, true);
  AddTable(t, "TDiaNic", kCo, kJournal, {}, true);
}

}  // namespace schema
