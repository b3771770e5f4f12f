/*
 * Describes, as one constant table, how each kind of document is laid out: its tables, its key,
 * the fields for quantity, price and party, and which header field receives which computed total.
 * The table pairs a field name with an Amount, and AmountOf turns that Amount into the figure of a
 * given valuation, so storing totals can be a plain loop over a type's fields. The difference
 * fields go through the same function, given the totals of a difference instead. A new total
 * therefore needs an enumerator, a case here and an entry in each type that stores it.
 */
#include "document_types.h"

#include "migration/number_widths.h"

namespace migration::recalculation {

using valuation::DocumentKind;

// Has no default case, so a compiler that checks switches over enumerations can point out an
// Amount added without its figure.
double AmountOf(const valuation::Totals& t, Amount amount) {
  switch (amount) {
    case Amount::kGross:
      return t.gross;
    case Amount::kNet:
      return t.net;
    case Amount::kVat:
      return t.vat;
    case Amount::kSurcharge:
      return t.surcharge;
    case Amount::kSupplied:
      return t.supplied;
    case Amount::kIrpf:
      return t.irpf;
    case Amount::kFinancing:
      return t.financing;
    case Amount::kPv:
      return t.pv;
    case Amount::kAdvances:
      return t.advances;
    case Amount::kTotal:
      return t.total;
    case Amount::kCommissionBase:
      return t.commission_base;
    case Amount::kCommission:
      return t.commission;
    case Amount::kSpecialBase:
      return t.special_base;
  }
  // Reached only by a value that is none of the enumerators; it then counts as a zero amount.
  return 0;
}

// The table is built on the first call and kept, so the widths from NLENNUMFACCLI() and
// NLENNUMTICKETS() are read once and a later change to them would not show here. Entries are
// filled by position: their values must follow the member order of DocumentType, and a type that
// leaves out the last one keeps header_slots false.
const std::vector<DocumentType>& DocumentTypes() {
  using A = Amount;
  // The header totals every customer document but the invoice stores.
  const std::vector<HeaderField> customer = {{"NTOTBRUTO", A::kGross},     {"NTOTNETO", A::kNet},
                                             {"NTOTFAC", A::kTotal},       {"NTOTALIVA", A::kVat},
                                             {"NTOTALREC", A::kSurcharge}, {"NTOTIRPF", A::kIrpf},
                                             {"NBASEESP", A::kSpecialBase}};
  // Adds a type's own fields after the common ones. For quotes the seven common fields plus
  // NTOTPRE make eight, and kTotal is then stored twice, in NTOTFAC and in NTOTPRE; orders and
  // delivery notes get nine, with their own total and NTOTANTI.
  const auto with = [&customer](std::vector<HeaderField> more) {
    // Works on a copy because three types start from the same common list.
    std::vector<HeaderField> all = customer;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Shared by the open and the closed tickets, which differ in their tables and meter text but
  // have the same DocumentKind, so the kind alone does not identify an entry. No field here takes
  // kTotal.
  const std::vector<HeaderField> ticket = {
      {"NTOTBRUTO", A::kGross},         {"NTOTNETO", A::kNet},       {"NTOTALIVA", A::kVat},
      {"NBASECOM", A::kCommissionBase}, {"NIMPCOM", A::kCommission}, {"NBASEESP", A::kSpecialBase}};
  // The "D" names of ten-character fields are those of the tables (NTOTRECFIN -> NTOTRECFID).
  static const std::vector<DocumentType> types = {
      {DocumentKind::kSupplierOrder,
       "Pedidos de Proveedores",
       "PedProT",
       "PedProL",
       "",
       "NNUMPED",
       0,
       "NCANPED",
       "NPREDIV",
       "CCODPRO",
       {{"NTOTPED", A::kTotal}},
       {}},
      {DocumentKind::kSupplierDeliveryNote,
       "Albaranes de Proveedores",
       "AlbProT",
       "AlbProL",
       "",
       "NNUMALB",
       0,
       "NCANENT",
       "NPREDIV",
       "CCODPRO",
       {{"NTOTALB", A::kTotal}},
       {}},
      {DocumentKind::kSupplierInvoice,
       "Facturas de Proveedores",
       "FacProT",
       "FacProL",
       "FacProB",
       "NNUMFAC",
       kSupplierNumberWidth,
       "NCANENT",
       "NPREUNIT",
       "CCODPRO",
       {{"NTOTBRUTO", A::kGross},
        {"NTOTNETO", A::kNet},
        {"NTOTFAC", A::kTotal},
        {"NTOTALIVA", A::kVat},
        {"NTOTALREC", A::kSurcharge},
        {"NTOTIRPF", A::kIrpf},
        {"NTOTRECFIN", A::kFinancing},
        {"NBASEESP", A::kSpecialBase}},
       {{"NTOTBRUTOD", A::kGross},
        {"NTOTNETOD", A::kNet},
        {"NTOTFACD", A::kTotal},
        {"NTOTALIVAD", A::kVat},
        {"NTOTALRECD", A::kSurcharge},
        {"NTOTIRPFD", A::kIrpf},
        {"NTOTRECFID", A::kFinancing},
        {"NBASEESPD", A::kSpecialBase}},
       true},
      {DocumentKind::kCustomerQuote,
       "Presupuestos de Clientes",
       "PreCliT",
       "PreCliL",
       "PreCliB",
       "NNUMPRE",
       0,
       "NCANPED",
       "NPREUNIT",
       "CCODCLI",
       with({{"NTOTPRE", A::kTotal}}),
       {}},
      {DocumentKind::kCustomerOrder,
       "Pedidos de Clientes",
       "PedCliT",
       "PedCliL",
       "PedCliB",
       "NNUMPED",
       0,
       "NCANPED",
       "NPREUNIT",
       "CCODCLI",
       with({{"NTOTPED", A::kTotal}, {"NTOTANTI", A::kAdvances}}),
       {}},
      {DocumentKind::kCustomerDeliveryNote,
       "Albaranes de Clientes",
       "AlbCliT",
       "AlbCliL",
       "AlbCliB",
       "NNUMALB",
       0,
       "NCANENT",
       "NPREUNIT",
       "CCODCLI",
       with({{"NTOTALB", A::kTotal}, {"NTOTANTI", A::kAdvances}}),
       {}},
      {DocumentKind::kCustomerInvoice,
       "Facturas de Clientes",
       "FacCliT",
       "FacCliL",
       "FacCliB",
       "NNUMFAC",
       NLENNUMFACCLI(),
       "NCANENT",
       "NPREUNIT",
       "CCODCLI",
       {{"NTOTBRUTO", A::kGross},
        {"NTOTNETO", A::kNet},
        {"NTOTFAC", A::kTotal},
        {"NTOTALIVA", A::kVat},
        {"NTOTALREC", A::kSurcharge},
        {"NSUPLIDOS", A::kSupplied},
        {"NTOTIRPF", A::kIrpf},
        {"NTOTRECFIN", A::kFinancing},
        {"NTOTPV", A::kPv},
        {"NTOTANTI", A::kAdvances},
        {"NBASECOM", A::kCommissionBase},
        {"NIMPCOM", A::kCommission},
        {"NBASEESP", A::kSpecialBase}},
       {{"NTOTBRUTOD", A::kGross},
        {"NTOTNETOD", A::kNet},
        {"NTOTFACD", A::kTotal},
        {"NSUPLIDOSD", A::kSupplied},
        {"NBASECOMD", A::kCommissionBase},
        {"NIMPCOMD", A::kCommission},
        {"NBASEESPD", A::kSpecialBase},
        {"NTOTALIVAD", A::kVat},
        {"NTOTALRECD", A::kSurcharge},
        {"NTOTIRPFD", A::kIrpf},
        {"NTOTRECFID", A::kFinancing},
        {"NTOTPVD", A::kPv},
        {"NTOTANTID", A::kAdvances}}},
      {DocumentKind::kTicket,
       "Tickets Abiertos",
       "TicketT",
       "TicketL",
       "TicketB",
       "NNUMTICKET",
       NLENNUMTICKETS(),
       "NCANT",
       "NPREUNIT",
       "CCODCLI",
       ticket,
       {}},
      {DocumentKind::kTicket,
       "Tickets Cerrados",
       "HTicketT",
       "HTicketL",
       "HTicketB",
       "NNUMTICKET",
       NLENNUMTICKETS(),
       "NCANT",
       "NPREUNIT",
       "CCODCLI",
       ticket,
       {}},
  };
  // The vector is static and constant, so references and pointers to its entries stay valid
  // between calls.
  return types;
}

}  // namespace migration::recalculation
