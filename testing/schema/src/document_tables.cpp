// Company document tables: stock history, supplier orders, delivery notes and invoices,
// customer quotes, orders, delivery notes and invoices with their lines, comments, tax copies
// and VAT breakdowns, receipts, remittances, returns, agents' settlements, work and production
// orders, rectifications, guarantees and barcode labels. Supplier document numbers are N7,
// customer ones N9; amounts N15.2 and prices N15.6 (assumed) with their second-currency twins.
#include <string>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// The totals of a document header, each with its second-currency twin (assumed widths).
std::string Totals(std::string_view names) {
  // ParseFields serves here to split and check the names; the widths it works out are dropped,
  // because N15.2 is written for both fields of a pair. "NTOTBRUTO" yields "NTOTBRUTO:N15.2?
  // NTOTBRUTOD:N15.2? ". The text ends in a blank, which ParseFields skips.
  std::string out;
  for (const FieldDef& f : ParseFields(names)) {
    for (const std::string& name : {f.name, SecondCurrencyName(f.name)}) {
      out += name + ":N15.2? ";
    }
  }
  return out;
}

// Six names that Totals turns into twelve fields. They have fewer than ten characters, so their
// twins just add a "D".
constexpr std::string_view kHeaderTotals =
    "NTOTBRUTO NTOTNETO NTOTALIVA NTOTALREC NTOTIRPF NBASEESP";
// Three slots of four amounts, 24 fields after Totals. NBASEBRUT1 to NBASEBRUT3 already have ten
// characters, so their twins are NBASEBRUD1 to NBASEBRUD3, while NBASE1 gives NBASE1D.
constexpr std::string_view kSlotTotals =
    "NBASEBRUT1 NBASEBRUT2 NBASEBRUT3 NBASE1 NBASE2 NBASE3 NIVA1 NIVA2 NIVA3 NREC1 NREC2 NREC3";

// A VAT breakdown row (one per rate).
std::string Breakdown(std::string_view keys) {
  // The caller's key fields come first, so one layout serves documents keyed by number and
  // invoices keyed by series and number. NBASEBRUTA has ten characters and ends in a letter, so
  // its twin is NBASEBRUTD.
  return std::string(keys) + " NTIPOIVA:N1? NIVA:N6.2? NREC:N6.2? " +
         Totals("NBASE NIMPIVA NIMPREC NIMPPV NANTICIPO NBASEBRUTA");
}

// Joins the key fields, the fields shared by customer documents, the document's own fields and the
// totals. The names in total are added to the six of kHeaderTotals, so pass just the extra ones:
// ParseFields does not remove duplicates, and a repeated name would produce the same field twice.
// Pass bare names in total, because Totals writes the type and width, but full entries in keys and
// own.
std::string CustomerHeader(std::string_view keys, std::string_view own, std::string_view total) {
  return std::string(keys) +
         " CCODCLI:C6 CCODAGE:C3 CIDENDIR:C2 LCALCULA:L CCODDIV:C3 NVALDIV:N15.6? "
         "NVALEURO:N15.6? CCODPAGO:C2 NDTOESP NDPP NPORTES NIVAPORTES NCOMISION LRECARGO:L "
         "LIVAINCL:L NTIPOIVA:N1 NIRPF NRECFINANC NTRECFIN:N1 LEDI:L COBSERV:C60? " +
         std::string(own) + " " + Totals(std::string(kHeaderTotals) + " " + std::string(total));
}

// The line totals and their twins are spelled out without a width instead of going through Totals;
// DefaultField gives them the same N15.2. The text ends without a blank, so a caller that adds
// fields must start with one, as PedCliL does with " NCANPED:N15.3?".
std::string CustomerLine(std::string_view keys) {
  return std::string(keys) +
         " CREF:C18 CDETALLE:C40? NPREUNIT:N15.6? NDTO NDTOLIN NIVA NCANENT:N15.3? CPROP1:C10? "
         "CPROP2:C10? CCODAGE:C3 NCOMISION CCODBAR:C18 NSERVICIO:N4? LREGALO:L DFECSTOCK:D "
         "NPREPV:N15.6? NIMPPV NPRESINIVA:N15.6? LSUPLIDOS:L LCONTROL:L NTOTLINEA NTOTBRUTO "
         "NTOTLINEAD NTOTBRUTOD";
}

// Used for order and delivery note lines, which carry both an ordered and a delivered quantity,
// NCANPED and NCANENT. FacProL writes its own list, since it holds its price in NPREUNIT and adds
// rectification fields such as NPRECIOREC.
std::string SupplierLine(std::string_view keys) {
  return std::string(keys) +
         " CREF:C18 CDETALLE:C40? NPREDIV:N15.6? NCANPED:N15.3? NCANENT:N15.3? NDTO NDTOLIN "
         "NIVA NIVASERV CPROP1:C10? CPROP2:C10? CCODBAR:C18 NSERVICIO:N4? NUNIDADES:N15.3? "
         "DFECSTOCK:D NTOTLINEA NTOTBRUTO NTOTLINEAD NTOTBRUTOD";
}

// The leading blank separates these fields from the key fields that callers put in front.
constexpr std::string_view kComment = " MCOMENT:M? CCOMENT:C60?";

}  // namespace

// Keys that join a number to text convert it with Str at the width of its field: 7 for supplier
// documents, 9 for customer ones. The padding makes text order agree with number order: in width
// 7, 42 sorts before 123, whereas unpadded "123" would come before "42". If a number field is
// widened, the expressions that use it must change as well. A key made of one number alone needs
// no Str.
void AddDocumentTables(std::vector<TableDef>* t) {
  // DToS writes a date as year, month and day, so text order is date order. cProdFT therefore runs
  // from the oldest movement of a product to the newest, with cHora ordering those of one day.
  // cProdTFD reverses this: Descend covers date and time but not cProducto, so products still
  // ascend while their newest movement comes first.
  AddTable(t, "HistMovi", kCo,
           "CPRODUCTO:C18 CALMACEN:C3 DFECHA:D CHORA:C8? CTIPO:C1 NCANTIDAD:N15.3? "
           "NUNIDADES:N15.3? CPROP1:C10? CPROP2:C10? LVALORADA:L LMOVADDEMP:L CMOTIVO:C1 "
           "CUSUARIO:C2 CNOMUSU:C25? CCAUSA:C60? NCOSTE:N15.6?",
           {{"cHistRef", "cProducto"},
            {"cProdAlm", "cProducto + cAlmacen + DToS( dFecha )"},
            {"cAlmProd", "cAlmacen + cProducto + DToS( dFecha )"},
            {"cProdFT", "cProducto + DToS( dFecha ) + cHora"},
            {"cProdTFD", "cProducto + Descend(DToS( dFecha ) + cHora )"}});

  // Supplier orders, delivery notes and invoices.
  AddTable(t, "PedProT", kCo,
           "NNUMPED:N7 CCODPRO:C6 LCALCULA:L DFECPED:D DFECENT:D CCODDIV:C3 NVALDIV:N15.6? "
           "NVALEURO:N15.6? CESTADO:C1? CSUPED:C10? CCONDENT:C40? CEXPED:C40? COBSERV:C60? "
           "CCODPAGO:C2 NPORTES NIVAPORTES " +
               Totals(std::string(kHeaderTotals) + " NTOTPED"),
           {{"nPedPrT1", "nNumPed"},
            {"cPedPrT2", "cCodPro + Str( nNumPed, 7 )"},
            {"lPedPrT3", "lCalcula"}});
  AddTable(t, "PedProL", kCo, SupplierLine("NNUMPED:N7"),
           {{"nPedPrL1", "nNumPed"}, {"cPedPrL2", "cRef"}});
  // Both parts are wrapped in std::string because a literal and a string_view cannot be joined
  // with "+".
  AddTable(t, "PedProC", kCo, std::string("NNUMPED:N7") + std::string(kComment),
           {{"nPedPrC1", "nNumPed"}});
  // NNUMPED has the N7 of PedProT, so a delivery note can hold the number of a supplier order.
  // SUALBARAN has its own tag and returns in FacProT with the same C10.
  AddTable(t, "AlbProT", kCo,
           "NNUMALB:N7 CCODPRO:C6 SUALBARAN:C10 LCALCULA:L DFECALB:D DFECENT:D CCODDIV:C3 "
           "NVALDIV:N15.6? CSUPED:C10? CCONDENT:C40? CEXPED:C40? NNUMPED:N7 CSERIE:C1 CCODPAGO:C2 "
           "NPORTES NIVAPORTES NVALEURO:N15.6? " +
               Totals(std::string(kHeaderTotals) + " NTOTALB"),
           {{"nAlbPrT1", "nNumAlb"},
            {"cAlbPrT2", "cCodPro + Str( nNumAlb, 7 )"},
            {"cAlbPrT3", "SuAlbaran"},
            {"lAlbPrT4", "lCalcula"}});
  AddTable(t, "AlbProL", kCo, SupplierLine("NNUMALB:N7"),
           {{"nAlbPrL1", "nNumAlb"}, {"nAlbPrL2", "cRef"}});
  AddTable(t, "AlbProC", kCo, std::string("NNUMALB:N7") + std::string(kComment),
           {{"nAlbPrC1", "nNumAlb"}});
  // Supplier invoices are keyed by series and number together, one character plus seven. Totals
  // receives 12 slot names, 6 header names and 2 more, which makes 40 fields. The " " between the
  // two constants matters: without it "NREC3NTOTBRUTO" would be one name of 14 characters, which
  // ParseEntry refuses. In nFacPrT4 the leading "0" or "1" splits the index in two, with the rows
  // whose lContab is false first.
  AddTable(
      t, "FacProT", kCo,
      "CSERIE:C1 NNUMFAC:N7 CCODPRO:C6 DFECFAC:D LCONTAB:L LCALCULA:L NTIPOFAC:N1? NTIPOIVA:N1 "
      "LSUJETOPA:L LRECARGO:L NIRPF LIRPFAGR:L NRECFINANC NTRECFIN:N1 NDTOESP NDPP NPORTES "
      "NIVAPORTES CCODDIV:C3 NVALEURO:N15.6? SUALBARAN:C10 CNUMFACREC:C9 LGETLINREC:L "
      "NDTOESPREC NDPPREC CRAZONRECT:C2 CNIFDNI:C15? CNOMPRO:C40? CDIRPRO:C40? CPOBPRO:C30? "
      "CCODPROV:C4 CPTLPRO:C5? CNACPRO:C4? CTFO1PRO:C20? CTFO2PRO:C20? CFAX:C20? EMAIL:C60? "
      "NCLAVEIDEN:N1? CTIPOPM340:C1 NIVADEDUC DSUFECFAC:D CSUFAC:C10 LVACACIREC:L "
      "NVENCAPART:N1? DVTOULTREC:D DFECENT:D " +
          Totals(std::string(kSlotTotals) + " " + std::string(kHeaderTotals) +
                 " NTOTFAC NTOTRECFIN"),
      {{"nFacPrT1", "cSerie + Str( nNumFac, 7 )"},
       {"nFacPrT2", "cCodPro + cSerie + Str( nNumFac, 7 )"},
       {"nFacPrT3", "cSerie + cCodPro"},
       {"nFacPrT4", "IIf( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 7 )"},
       {"nFacPrT5", "cCodPro + DToS( dFecFac )"},
       {"lFacPrT6", "lCalcula"}});
  // nFacPrL3 and nFacPrL4 group the lines by reference and differ in date order: the first lists
  // the oldest DFECSTOCK first, the second the newest, because Descend wraps the date alone.
  // nFacPrL2 uses Upper, so a search through it must use an upper-case reference.
  AddTable(t, "FacProL", kCo,
           "CSERIE:C1 NNUMFAC:N7 CREF:C18 CDETALLE:C40? DFECSTOCK:D NPREUNIT:N15.6? NDTO NDTOLIN "
           "NIVA NPRECIOREC:N15.6? NDTOREC NDTOLINREC LRECTIFICA:L LDEABONO:L LCONTROL:L "
           "LCONTROL2:L NCANENT:N15.3? CCODBAR:C18 NTOTLINEA NTOTBRUTO NTOTLINEAD NTOTBRUTOD",
           {{"nFacPrL1", "cSerie + Str( nNumFac, 7 )"},
            {"nFacPrL2", "Upper( cRef )"},
            {"nFacPrL3", "cRef + DToS( dFecStock )"},
            {"nFacPrL4", "cRef + Descend(DToS( dFecStock ) )"}});
  AddTable(t, "FacProC", kCo, std::string("CSERIE:C1 NNUMFAC:N7") + std::string(kComment),
           {{"nFacPrC1", "cSerie + Str( nNumFac, 7 )"}});

  // Customer quotes, orders, delivery notes and invoices.
  AddTable(t, "PreCliT", kCo,
           CustomerHeader("NNUMPRE:N9 CSERIE:C1", "DFECPRE:D? NNUMPED:N9", "NTOTPRE NTOTFAC"),
           {{"nPreClT1", "nNumPre"},
            {"cPreClT2", "cCodCli + Str( nNumPre, 9 )"},
            {"cPreClT3", "nNumPed"},
            {"cPreClT4", "cCodAge + Str( nNumPre, 9 )"},
            {"lPreClT5", "lCalcula"}});
  // Quote lines hang from the quote by number alone, though PreCliT also has a CSERIE. Invoice
  // lines differ: their keys include the series.
  AddTable(t, "PreCliL", kCo, CustomerLine("NNUMPRE:N9"), {{"nPreClL1", "nNumPre"}});
  AddTable(t, "PreCliC", kCo, std::string("NNUMPRE:N9") + std::string(kComment),
           {{"nPreClC1", "nNumPre"}});
  AddTable(t, "PreCliD", kCo, "NNUMPRE:N9 CNOMCLI:C40? CDIRCLI:C40? CDNICIF:C15?",
           {{"nPreClD1", "nNumPre"}});
  AddTable(t, "PreCliB", kCo, Breakdown("NNUMPRE:N9"), {{"nPreClB1", "nNumPre"}});
  // Built once for PedCliT and IPedCliT, so both headers have the same columns. The three extra
  // totals join the six common ones, giving 18 total fields with the twins.
  const std::string order_header = CustomerHeader(
      "NNUMPED:N9", "DFECPED:D DFECENT:D CESTADO:C1? CSUPED:C10? CEXPED:C40? NBULTOS:N4?",
      "NTOTPED NTOTFAC NTOTANTI");
  AddTable(t, "PedCliT", kCo, order_header,
           {{"nPedClT1", "nNumPed"},
            {"cPedClT2", "cCodCli + Str( nNumPed, 9 )"},
            {"cPedClT3", "cCodAge + Str( nNumPed, 9 )"},
            {"lPedClT4", "lCalcula"}});
  // CustomerLine has the delivered quantity NCANENT but no ordered one, so order lines add
  // NCANPED.
  AddTable(t, "PedCliL", kCo, CustomerLine("NNUMPED:N9") + " NCANPED:N15.3?",
           {{"nPedClL1", "nNumPed"}, {"cPedClL2", "cRef"}});
  AddTable(t, "PedCliC", kCo, std::string("NNUMPED:N9") + std::string(kComment),
           {{"nPedClC1", "nNumPed"}});
  AddTable(t, "PedCliB", kCo, Breakdown("NNUMPED:N9"), {{"nPedClB1", "nNumPed"}});
  // Same columns as PedCliT but fewer tags, and cPedClT2 has a different key: here it is the
  // customer code alone, without the order number. A search key built for one table does not suit
  // the other.
  AddTable(t, "IPedCliT", kCo, order_header, {{"nPedClT1", "nNumPed"}, {"cPedClT2", "cCodCli"}});
  AddTable(t, "IPedCliL", kCo, CustomerLine("NNUMPED:N9") + " NCANPED:N15.3?",
           {{"nPedClL1", "nNumPed"}});
  AddTable(t, "IPedCliC", kCo, std::string("NNUMPED:N9") + std::string(kComment),
           {{"nPedClC1", "nNumPed"}});
  // CFACTURA:C10 is as wide as a customer invoice key: one series character plus a nine-digit
  // number. The note itself is indexed by number without its series.
  AddTable(t, "AlbCliT", kCo,
           CustomerHeader("NNUMALB:N9 CSERIE:C1",
                          "DFECALB:D NTIPOALB:N1? NNUMPED:N9 NETIQUETAS:N3? CFACTURA:C10 "
                          "LFACTURADO:L",
                          "NTOTALB NTOTFAC NTOTANTI"),
           {{"nAlbClT1", "nNumAlb"},
            {"cAlbClT2", "cCodCli + Str( nNumAlb, 9 )"},
            {"cAlbClT3", "cCodAge + Str( nNumAlb, 9 )"},
            {"lAlbClT4", "lCalcula"}});
  // Adds the order's number, date and total to the common line fields. nAlbClL2 lists the lines of
  // a reference in note order, while nAlbClL3 and nAlbClL4 list them by DFECSTOCK, oldest and
  // newest first.
  AddTable(t, "AlbCliL", kCo, CustomerLine("NNUMALB:N9") + " NNUMPED:N9 DFECPED:D NTOTPED:N15.2?",
           {{"nAlbClL1", "nNumAlb"},
            {"nAlbClL2", "cRef + Str( nNumAlb, 9 )"},
            {"nAlbClL3", "cRef + DToS( dFecStock )"},
            {"nAlbClL4", "cRef + Descend(DToS( dFecStock ) )"}});
  AddTable(t, "AlbCliC", kCo, std::string("NNUMALB:N9") + std::string(kComment),
           {{"nAlbClC1", "nNumAlb"}});
  AddTable(t, "AlbCliB", kCo, Breakdown("NNUMALB:N9"), {{"nAlbClB1", "nNumAlb"}});
  // CustomerHeader puts the six common totals ahead of the slot totals, and with the seven names
  // added here Totals gets 25 names and makes 50 fields. GUID must state its type, since G is not
  // a type letter. The tags that use the number pad it to 9, and the series stands before it, so
  // invoices with one number in two series get different keys.
  AddTable(
      t, "FacCliT", kCo,
      CustomerHeader("CSERIE:C1 NNUMFAC:N9",
                     "GUID:C38? CNUMEFAC:C20? LCONTAB:L DFECFAC:D LGETLINREC:L NDTOESPREC NDPPREC "
                     "CNUMFACREC:C11 CRAZONRECT:C2 CDNICIF:C15? CNOMCLI:C40? CDIRCLI:C40? "
                     "CPOBCLI:C30? CCODPROV:C4 CPTLCLI:C5? CNACCLI:C4 CTFO1CLI:C20? "
                     "CTFO2CLI:C20? CFAXCLI:C20? CTIPOPM340:C1 LVACACIREC:L NVENCAPART:N1? "
                     "DVTOULTREC:D DFECENT:D NTIPOFAC:N1? NNUMALB:N9 NPORCIVA:N6.2? "
                     "LLIQUIDADA:L LBIENESEXT:L",
                     std::string(kSlotTotals) +
                         " NTOTFAC NTOTRECFIN NTOTANTI NSUPLIDOS NTOTPV NBASECOM NIMPCOM"),
      {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"},
       {"nFacClT2", "cCodCli + cSerie + Str( nNumFac, 9 )"},
       {"nFacClT3", "cCodAge + cSerie + Str( nNumFac, 9 )"},
       {"cFacClT4", "cSerie + cCodCli + Str( nNumFac, 9 )"},
       {"cFacClT5", "GUID"},
       {"cFacClT6", "cNumEFac"},
       {"cFacClT7", "cSerie + Str( nNumFac, 9 ) + cCodCli"},
       {"nFacClT8", "If( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 )"},
       {"cFacClT9", "cCodCli + DToS( dFecFac )"},
       {"lFacClT10", "lCalcula"}});
  // nFacClL1 builds the same ten-character text as nFacClT1 in FacCliT, so a header's key also
  // finds its lines; keep the two expressions alike. nFacClL3 depends on the CCODAGE that
  // CustomerLine supplies. In nFacClL4 the reference comes before the number, which groups a
  // series by product.
  AddTable(t, "FacCliL", kCo,
           CustomerLine("CSERIE:C1 NNUMFAC:N9") +
               " LCONTROL2:L LLIQUIDADA:L NNUMALB:N9 DFECALB:D NTOTALB:N15.2? LRECTIFICA:L "
               "LDEABONO:L",
           {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"},
            {"nFacClL2", "Upper( cRef )"},
            {"nFacClL3", "cSerie + Str( nNumFac, 9 ) + cCodAge"},
            {"nFacClL4", "cSerie + cRef + Str( nNumFac, 9 )"},
            {"nFacClL5", "cRef + DToS( dFecStock )"},
            {"nFacClL6", "cRef + Descend(DToS( dFecStock ) )"}});
  AddTable(t, "FacCliC", kCo, std::string("CSERIE:C1 NNUMFAC:N9") + std::string(kComment),
           {{"nFacClC1", "cSerie + Str( nNumFac, 9 )"}});
  AddTable(t, "FacCliD", kCo,
           "CSERIE:C1 NNUMFAC:N9 CDNICIF:C15? NCLAVEIDEN:N1? CNOMCLI:C40? CDIRCLI:C40?",
           {{"nFacClD1", "cSerie + Str( nNumFac, 9 )"}});
  // Breakdown takes both key fields in one string, and the tag joins them as in the invoice
  // header. The supplier table below does the same with width 7.
  AddTable(t, "FacCliB", kCo, Breakdown("CSERIE:C1 NNUMFAC:N9"),
           {{"nFacClB1", "cSerie + Str( nNumFac, 9 )"}});
  AddTable(t, "FacProB", kCo, Breakdown("CSERIE:C1 NNUMFAC:N7"),
           {{"nFacPrB1", "cSerie + Str( nNumFac, 7 )"}});

  // Receipts, groupings, remittances, returns.
  constexpr std::string_view kReceipt =
      "CSERIE:C1 NNUMFAC:%W CCONTADOR:C2 %P DFECEXPED:D DFECVCTO:D NIMPORTE:N16.3? CCTAREM:C2 "
      "NNUMREM:N7? NESTADO:N1 CCODDIV:C3 NVALDIV:N15.6? NVALEURO:N15.6? LCERRADO:L NTIPOCTA:N1? "
      "CENTEMISOR:C4? CMATRIZ:%M CSUREC:C10 NIMPMASGAS NIMPAGR NGASTOS LMATRIZ:L DFECCIERRE:D "
      "NCONTADOR:N1";
  // Makes the customer and the supplier version of three tables. In kReceipt, %W stands for the
  // width of the invoice number, %P for the customer or supplier code field and %M for the width
  // of CMATRIZ.
  for (bool customer : {true, false}) {
    std::string f(kReceipt);
    // A marker occurs once in kReceipt, so one replace is enough. If a marker were removed from
    // the text, find would return npos and replace would throw std::out_of_range.
    f.replace(f.find("%W"), 2, customer ? "N9" : "N7");
    f.replace(f.find("%P"), 2, customer ? "CCODCLI:C6" : "CCODPRO:C6");
    // CMATRIZ is as wide as a full receipt key: series 1, number 9 and counter 2 make 12 for
    // customers; 1, 7 and 2 make 10 for suppliers.
    f.replace(f.find("%M"), 2, customer ? "C12" : "C10");
    std::string w = customer ? "9" : "7";
    std::string p = customer ? "cCodCli" : "cCodPro";
    // For customers this gives "Str( nNumFac, 9 )", which the tags below reuse so that their
    // number part has the width put in for %W.
    std::string n = "Str( nNumFac, " + w + " )";
    // Receipts and RecibosP share their tag names, and cRecibo1 is the receipt key that other tags
    // extend. cRecibo5 puts the customer or supplier code before it, cRecibo6 the due date.
    // cRecibo7 sorts by closing date, then by the one-digit nContador, then by receipt.
    AddTable(t, customer ? "Recibos" : "RecibosP", kCo, f,
             {{"cRecibo1", "cSerie + " + n + " + cContador"},
              {"nRecibo2", "nNumRem"},
              {"dRecibo3", "dFecVcto"},
              {"cRecibo4", "cSerie + " + p},
              {"cRecibo5", p + " + cSerie + " + n + " + cContador"},
              {"dRecibo6", "DToS( dFecVcto ) + cSerie + " + n + " + cContador"},
              {"cRecibo7",
               "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + " + n + " + cContador"}});
    // CRECIBO has the width of the cRecibo1 key, 12 or 10 characters. cAgrupa1 lists the receipts
    // under a CMATRIZ, and cAgrupa2 starts from the receipt.
    AddTable(t, customer ? "Agrupar" : "AgruparP", kCo,
             customer ? "CMATRIZ:C12 CRECIBO:C12" : "CMATRIZ:C10 CRECIBO:C10",
             {{"cAgrupa1", "cMatriz + cRecibo"}, {"cAgrupa2", "cRecibo"}});
    // Unlike the receipts, the supplier table has tag names of its own, with a "P" before the
    // digit. The vector type is named in both branches because the conditional operator does not
    // accept bare brace lists. cPagDev4 extends the receipt key by cCompensa, making 13 characters
    // for customers and 11 for suppliers.
    AddTable(t, customer ? "PagDev" : "PagDevP", kCo,
             "CSERIE:C1 NNUMFAC:N" + w + " CCONTADOR:C2 " + (customer ? "CCODCLI" : "CCODPRO") +
                 ":C6 NNUMREM:N7? CCOMPENSA:C1 LCONTAB:L CCODDIV:C3 NVALDIV:N15.6? NGASTOREC "
                 "CSCGASEMP:C12 NIMPMASGAS NIMPORTE NGASTOS DFECHA:D?",
             customer
                 ? std::vector<TagDef>{{"cPagDev1", "cSerie + " + n + " + cContador"},
                                       {"cPagDev2", p + " + cSerie + " + n + " + cContador"},
                                       {"cPagDev3", "nNumRem"},
                                       {"cPagDev4", "cSerie + " + n + " + cContador + cCompensa"},
                                       {"cPagDev5", "cSerie + " + p},
                                       {"cPagDev6", "IIf( lContab, \"1\", \"0\") + cSerie + " + n +
                                                        " + cContador"}}
                 : std::vector<TagDef>{{"cPagDevP1", "cSerie + " + n + " + cContador"},
                                       {"cPagDevP2", p + " + cSerie + " + n + " + cContador"},
                                       {"cPagDevP3", "nNumRem"},
                                       {"cPagDevP4", "cSerie + " + n + " + cContador + cCompensa"},
                                       {"cPagDevP5", "cSerie + " + p},
                                       {"cPagDevP6", "IIf( lContab, \"1\", \"0\") + cSerie + " + n +
                                                         " + cContador"}});
  }
  // NNUMREM is N7 as in the receipts, so nRecibo2 and nRemesa1 hold comparable numbers. nRemesa3
  // lists the remittances with lContab false before the others, in number order within both
  // groups.
  AddTable(t, "Remesas", kCo,
           "NNUMREM:N7 NTRANS:N6? LCONTAB:L CCODDIV:C3 CSCGASEMP:C12 DFECHA:D? CCTAREM:C2 NIMPORTE",
           {{"nRemesa1", "nNumRem"},
            {"nRemesa2", "nTrans"},
            {"nRemesa3", "IIf( lContab, \"1\", \"0\") + Str( nNumRem, 7 )"}});

  // Agents' settlements, work parts, production.
  AddTable(t, "LiquidT", kCo, "NNUMLIQU:N7 CCODAGE:C3 DFECHA:D? NIMPORTE",
           {{"nLiqAgT1", "nNumLiqu"}, {"nLiqAgT2", "cCodAge + Str( nNumLiqu, 7 )"}});
  // CSERIE and NNUMFAC have the widths of a customer invoice, C1 and N9.
  AddTable(t, "LiquidL", kCo, "NNUMLIQU:N7 NTIPO:N1 CANTAGEN:C3? CSERIE:C1 NNUMFAC:N9 NIMPORTE",
           {{"nLiqAgL1", "nNumLiqu"}});
  AddTable(t, "LiquidC", kCo, std::string("NNUMLIQU:N7") + std::string(kComment),
           {{"nLiqAgC1", "nNumLiqu"}});
  AddTable(t, "ObraT", kCo, "NNUMPARTE:N7? DFECHA:D CCODEMP:C3? CDESCRIP",
           {{"nObraT1", "nNumParte"}, {"cObraT2", "DToS( dFecha ) + cCodEmp"}});
  AddTable(t, "ObraL", kCo, "NNUMPARTE:N7? NNUMORDEN:N7? CDESCRIP NHORAS:N6.2?",
           {{"nObraL1", "nNumParte"}, {"nObraL2", "nNumOrden"}});
  // "F" sorts before "T", so dCabPr4 and dCabPr5 list the open orders of a reference before the
  // closed ones. They differ in the closing date, which ascends in the first and descends in the
  // second. DToS turns an empty date into eight blanks, so the key length stays the same.
  AddTable(t, "CabProd", kCo,
           "NNUMORDEN:N7? CREF:C18 DFECORDEN:D DFECCIERRE:D LCERRADA:L NCANTIDAD:N15.3?",
           {{"nCabPr1", "nNumOrden"},
            {"nCabPr2", "cRef"},
            {"dCabPr3", "dFecCierre"},
            {"dCabPr4", "cRef + IIf( lCerrada, \"T\", \"F\" ) + DToS( dFecCierre )"},
            {"dCabPr5", "cRef + IIf( lCerrada, \"T\", \"F\" ) + Descend(DToS( dFecCierre ) )"}});
  AddTable(t, "DetProd", kCo, "NNUMORDEN:N7? CREF:C18 NCANTIDAD:N15.3?",
           {{"nDetPr1", "nNumOrden"}, {"cDetPr2", "cRef"}});
  // NPRECIO states no width and gets N15.6 from its NPRE prefix.
  AddTable(t, "LinProd", kCo,
           "NNUMORDEN:N7? CREFPRIMA:C18 NPRECIO NMATPRIMA:N15.3? NUNIDADES:N15.3?",
           {{"nLinPr1", "nNumOrden"}, {"cLinPr1", "Upper( cRefPrima )"}});
  AddTable(t, "ComProd", kCo, std::string("NNUMORDEN:N7?") + std::string(kComment),
           {{"nComPr1", "nNumOrden"}});

  // Rectifications: series + number (9 customers, 7 suppliers).
  for (bool customer : {true, false}) {
    // C10 and C8 are the lengths of the keys nFacClT1 and nFacPrT1, 1 + 9 and 1 + 7, so these
    // fields can hold an invoice key whole.
    std::string w = customer ? "C10" : "C8";
    AddTable(t, customer ? "FacRec" : "FacRecP", kCo,
             "CFACORIGEN:" + w + " CABONO:" + w + " CFACREC:" + w + " CTIPO:C1?",
             customer ? std::vector<TagDef>{{"nFacReC1", "cFacOrigen"},
                                            {"nFacReC2", "cAbono"},
                                            {"nFacReC3", "cFacRec"}}
                      : std::vector<TagDef>{{"nFacReP1", "cFacOrigen"},
                                            {"nFacReP2", "cAbono"},
                                            {"nFacReP3", "cFacRec"}});
    AddTable(t, customer ? "FacRecD" : "FacRecDP", kCo, "CFACORIGEN:" + w + " CFACREC:" + w,
             customer ? std::vector<TagDef>{{"nFacReCD1", "cFacOrigen"}, {"nFacReCD2", "cFacRec"}}
                      : std::vector<TagDef>{{"nFacRDP1", "cFacOrigen"}, {"nFacRDP2", "cFacRec"}});
  }

  // FECHADOC must state its type, because F is not a type letter that DefaultField knows.
  AddTable(t, "Garancab", kCo, "NNUMGARAN:N10? CSERIE:C1 NDOCUM:N9 FECHADOC:D CCODCLI:C6",
           {{"nNumgaran", "nNumGaran"},
            {"nDocumento", "cSerie + Str( nDocum, 9 )"},
            {"fecha", "fechadoc"},
            {"cliente", "cCodCli"}});
  // detalle joins guarantee and detail number with the widths of their fields, 10 + 6, so the
  // details of one guarantee stay together in number order.
  AddTable(t, "Garanlin", kCo, "NNUMGARAN:N10? NUMDETAL:N6? TIPODET:C1? CDESCRIP",
           {{"nNumgaran", "nNumGaran"},
            {"NumDetal", "NumDetal"},
            {"Tipo", "TipoDet"},
            {"detalle", "Str( nNumgaran, 10 ) + Str( NumDetal, 6)"}});
  // This call passes no tag list.
  AddTable(t, "EntAlm", kCo,
           "LREF:L LDETALLE:L LCOSTE:L LPREMAYOR:L LPVP:L LALMACEN:L LCANTIDAD:L LCAPTURA:L "
           "LTODAS:L NTIPOCODE:N1 CCODDIV:C3 CTIPOIVA:C1");
  AddTable(t, "Mcodbar", kCo, "CCOD:C4? CDESCRIP:C40?",
           {{"cCod", "CCOD"}, {"cDescrip", "Upper( cDescrip )"}});
  // The index holds the code alone; NPOSICION is not part of it, so rows of one code have equal
  // keys.
  AddTable(t, "Mcodbard", kCo, "CCODIGO:C4? NPOSICION:N2? NLONGITUD:N2?", {{"cCodigo", "CCODIGO"}});
}

}  // namespace schema
