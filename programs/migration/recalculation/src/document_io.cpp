#include "document_io.h"

#include <optional>

#include "base/currencies.h"
#include "base/company_parameters.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration::recalculation {
namespace {

using valuation::DocumentKind;

std::string FieldText(xb::WorkArea& area, std::string_view field) {
  return std::string(FieldOf(area, field).TextOr());
}

std::string Series(xb::WorkArea& area) { return FieldText(area, "CSERIE"); }

bool SameDocument(const DocumentType& type, xb::WorkArea& header, xb::WorkArea& other) {
  if (NumberOf(header, type.number) != NumberOf(other, type.number)) return false;
  return type.width == 0 || xb::AllTrim(Series(header)) == xb::AllTrim(Series(other));
}

// Each row of `area` (in its first order) that belongs to the current header.
template <typename Visit>
void EachRowOf(const DocumentType& type, xb::WorkArea& header, xb::WorkArea& area,
               const Visit& visit) {
  if (!SeekKey(area, DocumentKey(type, header))) return;
  for (; !area.Eof() && SameDocument(type, header, area); area.Skip()) {
    if (!area.Deleted()) visit(area);
  }
}

// Stores a number clamped to its field (GUARDARVALOR); a missing field is left alone.
// Decision: every clamped field is recorded with its document for the closing message.
void Store(xb::WorkArea& area, std::string_view field, double value, const std::string& table,
           const std::string& document, valuation::ClampLog& log) {
  const int pos = area.FieldPos(field);
  if (pos == 0 || area.FieldType(pos) != 'N') return;
  const valuation::StoredValue stored =
      valuation::ClampToField(value, area.FieldLen(pos), area.FieldDec(pos));
  if (stored.clamped) log.Record({table, document, std::string(field), value, stored.value});
  area.FieldPut(pos, xb::Value(stored.value));
}

const base::CurrencyEntry* CurrencyOf(xb::WorkArea& header) {
  const std::string code = xb::AllTrim(FieldText(header, "CCODDIV"));
  if (!code.empty()) {
    if (const base::CurrencyEntry* entry = base::FindCurrency(code)) return entry;
  }
  const xb::Value company = base::CCODDIVEMP();
  return company.IsText() ? base::FindCurrency(xb::AllTrim(company.AsText())) : nullptr;
}

}  // namespace

xb::Value DocumentKey(const DocumentType& type, xb::WorkArea& header) {
  const double number = NumberOf(header, type.number);
  if (type.width == 0) return xb::Value(number);
  return xb::Value(Series(header) + xb::Str(number, type.width));
}

std::string DocumentName(const DocumentType& type, xb::WorkArea& header) {
  const std::string number = xb::AllTrim(xb::Str(NumberOf(header, type.number), 10));
  if (type.width == 0) return number;
  return xb::AllTrim(Series(header)) + "/" + number;
}

valuation::Rules RulesFor(const DocumentType&, xb::WorkArea& header, const CompanyRules& company) {
  valuation::Rules rules;
  if (const base::CurrencyEntry* currency = CurrencyOf(header)) {
    rules.decimals = currency->total_decimals;
    rules.price_decimals = currency->price_decimals;
  }
  rules.charges_pv = company.charges_pv;
  rules.commission_after_special = company.commission_after_special;
  rules.commission_after_prompt = company.commission_after_prompt;
  rules.surcharge_rates = company.surcharge_rates;
  return rules;
}

valuation::Document ReadDocument(const DocumentType& type, TypeAreas& areas,
                                 const CompanyRules& company) {
  xb::WorkArea& h = *areas.header;
  valuation::Document document;
  document.kind = type.kind;
  valuation::Header& header = document.header;
  header.series = xb::AllTrim(Series(h));
  header.carriage = NumberOf(h, "NPORTES");
  header.carriage_rate = NumberOf(h, "NIVAPORTES");
  header.surcharge = FlagOf(h, "LRECARGO");
  const bool customer =
      type.kind != DocumentKind::kSupplierInvoice && !valuation::IsSupplierTotalOnly(type.kind);
  if (type.kind == DocumentKind::kTicket) {
    header.special_discount = NumberOf(h, "NDTO");  // the ticket's own discount
    header.stored_total = NumberOf(h, "NTOTAL");
  } else {
    header.special_discount = NumberOf(h, "NDTOESP");
    header.prompt_discount = NumberOf(h, "NDPP");
  }
  if (type.kind == DocumentKind::kSupplierInvoice) {
    header.vat_kind = static_cast<int>(NumberOf(h, "NTIPOIVA"));
    header.passive_subject = FlagOf(h, "LSUJETOPA");
    header.irpf_on_total = FlagOf(h, "LIRPFAGR");
  } else if (customer) {
    // Decision: the VAT kind of a customer document is its customer's NIVA (the company's
    // default without a known customer).
    const auto found = company.customer_vat_kinds.find(xb::AllTrim(FieldText(h, "CCODCLI")));
    header.vat_kind =
        found != company.customer_vat_kinds.end() ? found->second : company.default_vat_kind;
    header.irpf_on_total = company.irpf_on_total;
  }
  if (valuation::IsInvoice(type.kind)) {
    header.irpf = NumberOf(h, "NIRPF");
    // Decision: the financing surcharge is the header's NRECFINANC; without the field it is 0.
    header.financing = NumberOf(h, "NRECFINANC");
    header.financing_base = static_cast<int>(NumberOf(h, "NTRECFIN"));
  } else if (customer && type.kind != DocumentKind::kTicket) {
    // Other customer documents: the withholding of their series (NIRPFA, NIRPFB ...).
    const std::string series = header.series.empty() ? "A" : header.series;
    header.irpf = base::ParameterValue("NIRPF" + series).NumberOr(0);
  }
  if (type.kind == DocumentKind::kCustomerInvoice) {
    header.vat_included = FlagOf(h, "LIVAINCL");
    header.vat_percent = NumberOf(h, "NPORCIVA");
    header.commission = NumberOf(h, "NCOMISION");
  }

  xb::WorkArea& lines = *areas.lines;
  // Quotes keep NCANENT where the other orders keep NCANPED.
  const char* quantity = lines.FieldPos(type.quantity) != 0 ? type.quantity : "NCANENT";
  EachRowOf(type, h, lines, [&](xb::WorkArea& row) {
    valuation::Line line;
    line.quantity = NumberOf(row, quantity);
    line.price = NumberOf(row, type.price);
    line.discount = NumberOf(row, "NDTO");
    line.line_discount = NumberOf(row, "NDTOLIN");
    line.vat_rate = NumberOf(row, "NIVA");
    line.pv_price = NumberOf(row, "NPREPV");
    line.commission = NumberOf(row, "NCOMISION");
    line.supplied = FlagOf(row, "LSUPLIDOS");
    line.advance = company.advance_articles.count(xb::AllTrim(FieldText(row, "CREF"))) != 0;
    document.lines.push_back(line);
  });
  return document;
}

void StoreValuation(const DocumentType& type, TypeAreas& areas, const valuation::Valuation& v,
                    const valuation::Valuation& difference, valuation::ClampLog& log) {
  // The tables are open exclusively: a changed record goes to its table when the area moves on
  // and to the file at the latest when the table closes. No flush per record: each one wrote
  // the table's whole read-ahead window again.
  xb::WorkArea& h = *areas.header;
  const std::string name = DocumentName(type, h);
  const bool invoice = valuation::IsInvoice(type.kind);

  size_t index = 0;
  EachRowOf(type, h, *areas.lines, [&](xb::WorkArea& row) {
    if (index >= v.lines.size()) return;
    const valuation::LineValues& line = v.lines[index++];
    row.RLock(row.RecNo());
    Store(row, "NTOTLINEA", line.total, type.lines, name, log);
    Store(row, "NTOTBRUTO", line.gross, type.lines, name, log);
    if (type.kind == DocumentKind::kCustomerInvoice)
      Store(row, "NIMPPV", line.pv, type.lines, name, log);
    if (line.price_without_vat)
      Store(row, "NPRESINIVA", *line.price_without_vat, type.lines, name, log);
    row.Unlock(row.RecNo());
  });

  h.RLock(h.RecNo());
  for (const HeaderField& f : type.fields)
    Store(h, f.name, AmountOf(v.totals, f.amount), type.header, name, log);
  for (const HeaderField& f : type.difference_fields) {
    Store(h, f.name, AmountOf(difference.totals, f.amount), type.header, name, log);
  }
  if (type.header_slots) {
    // Supplier invoices keep three rates in the header: gross base, base and rate.
    for (int n = 1; n <= 3; ++n) {
      const auto slot_of = [n](const valuation::Valuation& val) {
        return static_cast<size_t>(n) <= val.slots.size() ? val.slots[n - 1] : valuation::Slot{};
      };
      const valuation::Slot own = slot_of(v), diff = slot_of(difference);
      const std::string digit = std::to_string(n);
      Store(h, "NBASEBRUT" + digit, own.GrossBase(), type.header, name, log);
      Store(h, "NBASE" + digit, own.net, type.header, name, log);
      Store(h, "NIVA" + digit, own.rate, type.header, name, log);
      Store(h, "NBASEBRUD" + digit, diff.GrossBase(), type.header, name, log);
      Store(h, "NBASE" + digit + "D", diff.net, type.header, name, log);
      Store(h, "NIVA" + digit + "D", diff.rate, type.header, name, log);
    }
  }
  PutField(h, "LCALCULA", xb::Value(true));
  h.Unlock(h.RecNo());

  if (areas.breakdown == nullptr) return;
  xb::WorkArea& b = *areas.breakdown;
  EachRowOf(type, h, b, [](xb::WorkArea& row) {
    row.RLock(row.RecNo());
    row.Delete();
    row.Unlock(row.RecNo());
  });
  const bool surcharge = FlagOf(h, "LRECARGO");
  // One row per rate of the document, and one per rate only its rectified invoices had.
  std::vector<valuation::Slot> rows = v.slots;
  if (invoice) {
    for (const valuation::Slot& d : difference.slots) {
      bool known = false;
      for (const valuation::Slot& s : v.slots) known = known || s.rate == d.rate;
      if (!known) {
        valuation::Slot only;
        only.rate = d.rate;
        only.surcharge_rate = d.surcharge_rate;
        rows.push_back(only);
      }
    }
  }
  for (const valuation::Slot& s : rows) {
    valuation::Slot d = s;  // the rectification's difference of the same rate
    if (invoice) {
      d = valuation::Slot{};
      for (const valuation::Slot& candidate : difference.slots) {
        if (candidate.rate == s.rate) d = candidate;
      }
    }
    if (s.rate == 0 && s.net == 0 && s.GrossBase() == 0 && d.net == 0 && d.GrossBase() == 0)
      continue;
    if (!b.AppendBlank()) continue;
    if (type.width != 0) PutField(b, "CSERIE", FieldOf(h, "CSERIE"));
    PutField(b, type.number, FieldOf(h, type.number));
    Store(b, "NBASE", s.net, type.breakdown, name, log);
    Store(b, "NIVA", s.rate, type.breakdown, name, log);
    Store(b, "NIMPIVA", s.vat, type.breakdown, name, log);
    if (surcharge) {
      Store(b, "NREC", s.surcharge_rate, type.breakdown, name, log);
      Store(b, "NIMPREC", s.surcharge, type.breakdown, name, log);
    }
    if (type.kind != DocumentKind::kTicket) {
      Store(b, "NIMPPV", s.pv, type.breakdown, name, log);
      Store(b, "NBASEBRUTA", s.GrossBase(), type.breakdown, name, log);
    }
    if (type.kind == DocumentKind::kCustomerInvoice)
      Store(b, "NANTICIPO", s.advance, type.breakdown, name, log);
    if (invoice) {
      Store(b, "NBASED", d.net, type.breakdown, name, log);
      Store(b, "NIMPIVAD", d.vat, type.breakdown, name, log);
      if (surcharge) Store(b, "NIMPRECD", d.surcharge, type.breakdown, name, log);
      Store(b, "NIMPPVD", d.pv, type.breakdown, name, log);
      Store(b, "NBASEBRUTD", d.GrossBase(), type.breakdown, name, log);
      if (type.kind == DocumentKind::kCustomerInvoice)
        Store(b, "NANTICIPOD", d.advance, type.breakdown, name, log);
    }
    b.Unlock(b.RecNo());
  }
}

}  // namespace migration::recalculation
