// A document as the valuation reads it: its kind, the header values that take part in its
// totals and its lines, already taken out of their tables (or written by a test).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace migration::valuation {

enum class DocumentKind {
  kSupplierOrder,         // PedProT: only its total
  kSupplierDeliveryNote,  // AlbProT: only its total
  kSupplierInvoice,       // FacProT
  kCustomerQuote,         // PreCliT
  kCustomerOrder,         // PedCliT
  kCustomerDeliveryNote,  // AlbCliT
  kCustomerInvoice,       // FacCliT
  kTicket,                // TicketT / HTicketT: prices include VAT
};

struct Line {
  double quantity = 0;       // NCANPED, NCANENT or NCANT by kind
  double price = 0;          // NPREDIV or NPREUNIT
  double discount = 0;       // NDTO, %
  double line_discount = 0;  // NDTOLIN, an amount
  double vat_rate = 0;       // NIVA, %
  double pv_price = 0;       // NPREPV: the point-green charge per unit (customer invoices)
  double commission = 0;     // NCOMISION of the line, % (tickets)
  bool supplied = false;     // LSUPLIDOS (customer invoices): outside the VAT breakdown
  bool advance = false;      // the article is an advance (LANTICIPO)
};

struct Header {
  std::string series;            // CSERIE (trimmed)
  double special_discount = 0;   // NDTOESP % (tickets: the header's NDTO)
  double prompt_discount = 0;    // NDPP %
  double carriage = 0;           // NPORTES
  double carriage_rate = 0;      // NIVAPORTES
  int vat_kind = 1;              // 1 VAT by rate, 2 VAT at vat_percent on the whole, 3 and 4 none
  double vat_percent = 0;        // NPORCIVA (kind 2)
  bool surcharge = false;        // LRECARGO: equivalence surcharge
  bool vat_included = false;     // LIVAINCL: the prices include VAT (customer invoices)
  bool passive_subject = false;  // LSUJETOPA (supplier invoices): no VAT
  double irpf = 0;               // withholding %
  bool irpf_on_total = false;    // LIRPFAGR: withholding on net + VAT + surcharge
  double financing = 0;          // NRECFINANC % (invoices)
  int financing_base = 0;        // NTRECFIN: 1 on the net, else on the total
  double commission = 0;         // NCOMISION % of the header (customer invoices)
  double stored_total = 0;       // NTOTAL as the till stored it (tickets)
};

// What the company and the document's currency decide.
struct Rules {
  int decimals = 2;                       // NDECRES of the document's currency
  int price_decimals = 6;                 // NDECPREC of that currency (prices without VAT)
  bool charges_pv = false;                // the company charges the point-green amount
  bool commission_after_special = false;  // LDTOESP
  bool commission_after_prompt = false;   // LDTOPP
  std::vector<std::pair<double, double>> surcharge_rates;  // {NPORCIVA, NPORCREC} of "Ivas"
};

struct Document {
  DocumentKind kind = DocumentKind::kCustomerInvoice;
  Header header;
  std::vector<Line> lines;
};

bool IsInvoice(DocumentKind kind);
bool IsSupplierTotalOnly(DocumentKind kind);

}  // namespace migration::valuation
