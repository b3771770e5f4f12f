/*
 * Holds the index tags of the company tables as data and creates them in an open work area. The
 * shared definitions are built into one map on first use, and lookups hand out pointers or
 * references into it, so callers share the same lists for the rest of the run. A caller finds a
 * table's list by name and passes it to CreateIndexTags, which makes the tags one at a time in
 * list order. The company list has its own accessor because it is not in the map.
 */
#include "base/index_tags.h"

#include <map>
#include <stdexcept>

#include "xbase/cdx_orders.h"
#include "xbase/collation.h"

namespace base {
namespace {

// The seven receipt tags: customers' invoices keyed with width 9, suppliers' with 7.
std::vector<IndexTag> ReceiptTags(bool customers) {
  // Str pads with blanks on the left, so numbers sort as text in numeric order: 9 comes before 12
  // because both fill the same width. The width is part of the key, so a seek must build its text
  // with the same one. For customers the first tag's key becomes "cSerie + Str( nNumFac, 9 ) +
  // cContador".
  const std::string n = customers ? "Str( nNumFac, 9 )" : "Str( nNumFac, 7 )";
  const std::string party = customers ? "cCodCli" : "cCodPro";
  return {
      {"cRecibo1", "cSerie + " + n + " + cContador"},
      {"nRecibo2", "nNumRem"},
      {"dRecibo3", "dFecVcto"},
      {"cRecibo4", "cSerie + " + party},
      {"cRecibo5", party + " + cSerie + " + n + " + cContador"},
      {"dRecibo6", "DToS( dFecVcto ) + cSerie + " + n + " + cContador"},
      {"cRecibo7", "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + " + n + " + cContador"}};
}

// Table names upper-cased -> tags. The key texts are kept byte for byte as the tags have always
// been written (blanks included): the index stores them as given.
std::map<std::string, std::vector<IndexTag>> MakeSharedTags() {
  // Put into the first two TICKETL keys; the second becomes "cSerie + Str( nNumTicket, 9 ) +
  // cCodEmp". The HTICKETL keys spell the same text out, so a change here does not reach them.
  const std::string ticket = "cSerie + Str( nNumTicket, 9 )";
  return {
      {"PEDPROT",
       {{"nPedPrT1", "nNumPed"},
        {"cPedPrT2", "cCodPro + Str( nNumPed, 7 )"},
        {"lPedPrT3", "lCalcula"}}},
      {"ALBPROT",
       {{"nAlbPrT1", "nNumAlb"},
        {"cAlbPrT2", "cCodPro + Str( nNumAlb, 7 )"},
        {"cAlbPrT3", "SuAlbaran"},
        {"lAlbPrT4", "lCalcula"}}},
      {"ALBPROL", {{"nAlbPrL1", "nNumAlb"}, {"nAlbPrL2", "cRef"}}},
      {"PEDCLIL", {{"nPedClL1", "nNumPed"}, {"cPedClL2", "cRef"}}},
      // Delivery-note numbers are keyed with the width of the field, 9, as the invoices'.
      {"ALBCLIL",
       {{"nAlbClL1", "nNumAlb"},
        {"nAlbClL2", "cRef + Str( nNumAlb, 9 )"},
        {"nAlbClL3", "cRef + DToS( dFecStock )"},
        {"nAlbClL4", "cRef + Descend(DToS( dFecStock ) )"}}},
      {"FACCLIL",
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"},
        {"nFacClL2", "Upper( cRef )"},
        {"nFacClL3", "cSerie + Str( nNumFac, 9 ) + cCodAge"},
        {"nFacClL4", "cSerie + cRef + Str( nNumFac, 9 )"},
        {"nFacClL5", "cRef + DToS( dFecStock )"},
        {"nFacClL6", "cRef + Descend(DToS( dFecStock ) )"}}},
      {"FACPROL",
       {{"nFacPrL1", "cSerie + Str( nNumFac, 7 )"},
        {"nFacPrL2", "Upper( cRef )"},
        {"nFacPrL3", "cRef + DToS( dFecStock )"},
        {"nFacPrL4", "cRef + Descend(DToS( dFecStock ) )"}}},
      {"TICKETL",
       {{"nTickL1", ticket},
        {"nTickL2", ticket + " + cCodEmp"},
        {"nTickL3", "Upper( cRef )"},
        {"nTickL4", "cRef +DToS( dFecStock ) "},
        {"nTickL5", "cRef +Descend( DToS( dFecStock ) ) "}}},
      {"HTICKETL",
       {{"nHTickL1", "cSerie + Str( nNumTicket, 9 )"},
        {"nHTickL2", "cSerie + Str( nNumTicket, 9 ) + cCodEmp"},
        {"nHTickL3", "Upper( cRef )"},
        {"nHTickL4", "cRef + DToS( dFecStock ) "},
        {"nHTickL5", "cRef + Descend(DToS( dFecStock ) ) "}}},
      {"HISTMOVI",
       {{"cHistRef", "cProducto"},
        {"cProdAlm", "cProducto + cAlmacen + DToS( dFecha )"},
        {"cAlmProd", "cAlmacen + cProducto + DToS( dFecha )"},
        {"cProdFT", "cProducto + DToS( dFecha ) + cHora"},
        {"cProdTFD", "cProducto + Descend(DToS( dFecha ) + cHora )"}}},
      {"CTA_REM", {{"cCtaRem", "cCtaRem"}, {"cCtaNom", "Upper( cNomCta )"}}},
      // The masters the revision update seeks in: made again when a company lost their index.
      {"ARTICULO",
       {{"cRef", "Upper( cRef )"},
        {"cDetalle", "Upper( cDetalle )"},
        {"cFamRef", "cCodFam + cRef"},
        {"cFamDet", "cCodFam + Upper( cDetalle)"},
        {"cFamTacR",
         "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + Str( 9999999999.999999 - nCant_Tac, 17, "
         "6 ) + cRef"},
        {"cFamDesT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cDes_Tac"},
        {"cFamRefT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cRef"},
        {"cCodeBar", "cCodeBar"},
        {"cEntAlm", "Upper( cEntAlm ) + DToS( dEntAlm ) + Upper( cRef )"},
        {"cEntAlm2", "Upper( cEntAlm )+ DToS( dEntAlm ) + Upper( cCodFam )"},
        {"cFamilia", "Upper( cCodFam )"}}},
      {"PROVEEDO",
       {{"cCodPro", "cCodPro"},
        {"cNomPro", "Upper( cNomPro )"},
        {"cNifPro", "Upper( cNifDni )"},
        {"cSubCta", "cSubCta"}}},
      {"IVAS", {{"cTipoIva", "cTipoIva"}, {"cDetIva", "Upper( cDetIva )"}}},
      {"RECIBOS", ReceiptTags(true)},
      {"RECIBOSP", ReceiptTags(false)},
  };
}

}  // namespace

// Makes one tag from its definition, passing on the condition, uniqueness and direction along with
// name and key. An area with no table open answers false before anything is attempted.
bool CreateIndexTag(xb::WorkArea& area, const IndexTag& tag, const std::function<void()>& pump) {
  if (!area.Used()) return false;
  xb::OrderCreateOptions options{
      .for_text = tag.for_text, .unique = tag.unique, .descending = tag.descending};
  // The callback drops the two progress figures and just calls pump. It holds pump by reference,
  // so these options must not be kept beyond this call. An empty pump sets no callback at all.
  if (pump) options.progress = [&pump](uint32_t, uint32_t) { pump(); };
  return xb::OrderCreate(area, tag.name, tag.key, options);
}

bool CreateIndexTags(xb::WorkArea& area, const std::vector<IndexTag>& tags,
                     const std::function<void()>& pump) {
  // Stops at the first tag that fails. Tags made before it are not removed, so false can mean that
  // part of the list exists. An empty list gives true.
  for (const IndexTag& tag : tags) {
    if (!CreateIndexTag(area, tag, pump)) return false;
  }
  return true;
}

// Returns null for a table that is not in the map, for callers that treat this as an ordinary
// case; SharedCompanyTags throws instead.
const std::vector<IndexTag>* FindSharedCompanyTags(std::string_view table) {
  // Built once and never changed, which keeps the returned pointers valid between calls.
  static const std::map<std::string, std::vector<IndexTag>> tags = MakeSharedTags();
  // The name is upper-cased before the search, so "recibos" finds "RECIBOS". A new map entry must
  // therefore have its name in capitals or it will not be found.
  const auto found = tags.find(xb::Upper(table));
  return found == tags.end() ? nullptr : &found->second;
}

// The returned list is a static built on the first call, so the reference stays valid after the
// function returns.
const std::vector<IndexTag>& CompanyListTags() {
  static const std::vector<IndexTag> tags = {
      {"CodEmp", "CodEmp"}, {"cNombre", "Upper( cNombre )"}, {"cNif", "cNif"}};
  return tags;
}

// For tables that must have shared tags: an unknown name raises std::out_of_range with the table's
// name in the message. The reference points into the same map that FindSharedCompanyTags searches.
const std::vector<IndexTag>& SharedCompanyTags(std::string_view table) {
  const std::vector<IndexTag>* found = FindSharedCompanyTags(table);
  if (found == nullptr) {
    throw std::out_of_range("no shared tags for the table " + std::string(table));
  }
  return *found;
}

}  // namespace base
