#include "document_io.h"

#include <cstring>
#include <optional>

#include "base/currencies.h"
#include "base/company_parameters.h"
#include "base/parameter_accessors.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration::recalculation {
namespace {

using valuation::DocumentKind;

std::string Series(FieldPositions& area) { return area.Text("CSERIE"); }

// The current header's number and series, read once for all its rows.
class DocumentOf {
 public:
  DocumentOf(const DocumentType& type, FieldPositions& header)
      : type_(type),
        number_(header.Number(type.number)),
        series_(type.width == 0 ? std::string() : xb::AllTrim(Series(header))) {}
  // The row of another table (its lines, its breakdown) belongs to it.
  bool Holds(FieldPositions& other, const RowKeyFields& key) const {
    if (number_ != other.Number(*key.number)) return false;
    return type_.width == 0 || series_ == other.TrimmedText(*key.series);
  }

 private:
  const DocumentType& type_;
  double number_;
  std::string series_;
};

// Each row of `rows` (in its first order) that belongs to the current header.
template <typename Visit>
void EachRowOf(const DocumentType& type, FieldPositions& header, FieldPositions& rows,
               const RowKeyFields& key, const Visit& visit) {
  xb::WorkArea& area = rows.area();
  if (!SeekKey(area, DocumentKey(type, header))) return;
  const DocumentOf document(type, header);
  for (; !area.Eof() && document.Holds(rows, key); area.Skip()) {
    if (!area.Deleted()) visit(area);
  }
}

RowKeyFields BindRowKey(const DocumentType& type, FieldPositions& rows) {
  return {&rows.Field(type.number), &rows.Field("CSERIE")};
}

// A record is changed under its lock when the table is shared. The walk opens its tables
// exclusively: they are the run's alone, and a changed record goes to its table when the area
// moves on (or the table closes).
void LockForChange(xb::WorkArea& area) {
  if (area.table()->shared()) area.RLock(area.RecNo());
}
void ReleaseAfterChange(xb::WorkArea& area) {
  if (area.table()->shared()) area.Unlock(area.RecNo());
}

// The current header's name as the user reads it ("A/7"), made when a clamp first needs it: most
// documents store every amount whole and are never named. The header must stay on its record.
class NameOnDemand {
 public:
  NameOnDemand(const DocumentType& type, FieldPositions& header) : type_(type), header_(header) {}
  const std::string& operator()() {
    if (!made_) name_ = DocumentName(type_, header_);
    made_ = true;
    return name_;
  }

 private:
  const DocumentType& type_;
  FieldPositions& header_;
  std::string name_;
  bool made_ = false;
};

// Stores a number clamped to its field (GUARDARVALOR); a missing field is left alone.
// Every clamped field is recorded with its document, so that the closing message can list it.
void Store(FieldPositions& fields, const FieldInfo& info, std::string_view field, double value,
           const char* table, NameOnDemand& document, valuation::ClampLog& log) {
  if (info.pos == 0 || info.type != 'N') return;
  const valuation::StoredValue stored = valuation::ClampToField(value, info.length, info.decimals);
  if (stored.clamped) log.Record({table, document(), std::string(field), value, stored.value});
  fields.area().FieldPut(info.pos, xb::Value(stored.value));
}
void Store(FieldPositions& fields, std::string_view field, double value, const char* table,
           NameOnDemand& document, valuation::ClampLog& log) {
  Store(fields, fields.Field(field), field, value, table, document, log);
}

// The header fields of a supplier invoice's three rates: gross base, base and rate, then their
// "D" copies.
constexpr const char* kSlotFields[3][6] = {
    {"NBASEBRUT1", "NBASE1", "NIVA1", "NBASEBRUD1", "NBASE1D", "NIVA1D"},
    {"NBASEBRUT2", "NBASE2", "NIVA2", "NBASEBRUD2", "NBASE2D", "NIVA2D"},
    {"NBASEBRUT3", "NBASE3", "NIVA3", "NBASEBRUD3", "NBASE3D", "NIVA3D"},
};

// A character field's text without its outer blanks, read in place (another kind of field, or a
// missing one: its value's text, kept in `room`).
std::string_view Trimmed(FieldPositions& area, const FieldInfo& field, std::string& room) {
  if (field.type == 'C') return area.TrimmedText(field);
  room = xb::AllTrim(area.Get(field).TextOr());
  return room;
}

const base::CurrencyEntry* CurrencyOf(FieldPositions& header) {
  const std::string code = xb::AllTrim(header.Text("CCODDIV"));
  if (!code.empty()) {
    if (const base::CurrencyEntry* entry = base::FindCurrency(code)) return entry;
  }
  const xb::Value company = base::CCODDIVEMP();
  return company.IsText() ? base::FindCurrency(xb::AllTrim(company.AsText())) : nullptr;
}

}  // namespace

void TypeAreas::BindFields(const DocumentType& type) {
  header_fields.Bind(header);
  line_fields.Bind(lines);
  breakdown_fields.Bind(breakdown);
  total_fields.clear();
  difference_fields.clear();
  line = {};
  breakdown_key = {};
  stored_rows.reset();
  // Only a table the walk has to itself: a shared one may take rows from elsewhere meanwhile.
  if (breakdown != nullptr && !breakdown->table()->shared() && breakdown->RecCount() == 0)
    stored_rows.emplace();
  rules_currency.reset();
  head = {};
  row = {};
  irpf_series.reset();
  if (header != nullptr) {
    FieldPositions& h = header_fields;
    head.series = &h.Field("CSERIE");
    head.number = &h.Field(type.number);
    head.party = &h.Field("CCODCLI");
    head.currency = &h.Field("CCODDIV");
    head.carriage = &h.Field("NPORTES");
    head.carriage_rate = &h.Field("NIVAPORTES");
    head.surcharge = &h.Field("LRECARGO");
    head.ticket_discount = &h.Field("NDTO");
    head.stored_total = &h.Field("NTOTAL");
    head.special_discount = &h.Field("NDTOESP");
    head.prompt_discount = &h.Field("NDPP");
    head.vat_kind = &h.Field("NTIPOIVA");
    head.passive_subject = &h.Field("LSUJETOPA");
    head.irpf_on_total = &h.Field("LIRPFAGR");
    head.irpf = &h.Field("NIRPF");
    head.financing = &h.Field("NRECFINANC");
    head.financing_base = &h.Field("NTRECFIN");
    head.vat_included = &h.Field("LIVAINCL");
    head.vat_percent = &h.Field("NPORCIVA");
    head.commission = &h.Field("NCOMISION");
    head.calculated = &h.Field("LCALCULA");
    for (const HeaderField& f : type.fields) total_fields.push_back(&header_fields.Field(f.name));
    for (const HeaderField& f : type.difference_fields)
      difference_fields.push_back(&header_fields.Field(f.name));
  }
  if (lines != nullptr) {
    FieldPositions& l = line_fields;
    line.key = BindRowKey(type, l);
    // Quotes keep NCANENT where the other orders keep NCANPED.
    line.quantity = &l.Field(l.Pos(type.quantity) != 0 ? type.quantity : "NCANENT");
    line.price = &l.Field(type.price);
    line.discount = &l.Field("NDTO");
    line.line_discount = &l.Field("NDTOLIN");
    line.vat_rate = &l.Field("NIVA");
    line.pv_price = &l.Field("NPREPV");
    line.commission = &l.Field("NCOMISION");
    line.supplied = &l.Field("LSUPLIDOS");
    line.article = &l.Field("CREF");
    line.total = &l.Field("NTOTLINEA");
    line.gross = &l.Field("NTOTBRUTO");
    line.pv = &l.Field("NIMPPV");
    line.price_without_vat = &l.Field("NPRESINIVA");
  }
  if (breakdown != nullptr) {
    FieldPositions& b = breakdown_fields;
    breakdown_key = BindRowKey(type, b);
    row.net = &b.Field("NBASE");
    row.rate = &b.Field("NIVA");
    row.vat = &b.Field("NIMPIVA");
    row.surcharge_rate = &b.Field("NREC");
    row.surcharge = &b.Field("NIMPREC");
    row.pv = &b.Field("NIMPPV");
    row.gross = &b.Field("NBASEBRUTA");
    row.advance = &b.Field("NANTICIPO");
    row.net_difference = &b.Field("NBASED");
    row.vat_difference = &b.Field("NIMPIVAD");
    row.surcharge_difference = &b.Field("NIMPRECD");
    row.pv_difference = &b.Field("NIMPPVD");
    row.gross_difference = &b.Field("NBASEBRUTD");
    row.advance_difference = &b.Field("NANTICIPOD");
  }
}

xb::Value DocumentKey(const DocumentType& type, FieldPositions& header) {
  const double number = header.Number(type.number);
  if (type.width == 0) return xb::Value(number);
  return xb::Value(Series(header) + xb::Str(number, type.width));
}

std::string DocumentName(const DocumentType& type, FieldPositions& header) {
  const std::string number = xb::AllTrim(xb::Str(header.Number(type.number), 10));
  if (type.width == 0) return number;
  return xb::AllTrim(Series(header)) + "/" + number;
}

valuation::Rules RulesFor(const DocumentType&, FieldPositions& header,
                          const CompanyRules& company) {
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

const valuation::Rules& RulesOf(const DocumentType& type, TypeAreas& areas,
                                const CompanyRules& company) {
  FieldPositions& h = areas.header_fields;
  const FieldInfo& code = *areas.head.currency;
  if (code.type != 'C') {
    areas.rules_currency.reset();
    areas.rules = RulesFor(type, h, company);
    return areas.rules;
  }
  const std::string_view text = h.TrimmedText(code);
  if (areas.rules_currency != text) {
    areas.rules = RulesFor(type, h, company);
    areas.rules_currency = std::string(text);
  }
  return areas.rules;
}

std::string_view HeaderSeries(TypeAreas& areas, std::string& room) {
  return Trimmed(areas.header_fields, *areas.head.series, room);
}

std::string RowsTie(const DocumentType& type, double number, std::string_view series) {
  if (number == 0) number = 0;
  std::string tie(sizeof number, '\0');
  std::memcpy(tie.data(), &number, sizeof number);
  if (type.width != 0) tie.append(series);
  return tie;
}

void ReadDocument(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                  valuation::Document& document, std::vector<uint32_t>* line_records) {
  FieldPositions& h = areas.header_fields;
  const HeaderFields& hf = areas.head;
  document.kind = type.kind;
  document.header = {};
  document.lines.clear();
  valuation::Header& header = document.header;
  header.series = xb::AllTrim(h.Get(*hf.series).TextOr());
  header.carriage = h.Number(*hf.carriage);
  header.carriage_rate = h.Number(*hf.carriage_rate);
  header.surcharge = h.Flag(*hf.surcharge);
  const bool customer =
      type.kind != DocumentKind::kSupplierInvoice && !valuation::IsSupplierTotalOnly(type.kind);
  if (type.kind == DocumentKind::kTicket) {
    header.special_discount = h.Number(*hf.ticket_discount);  // the ticket's own discount
    header.stored_total = h.Number(*hf.stored_total);
  } else {
    header.special_discount = h.Number(*hf.special_discount);
    header.prompt_discount = h.Number(*hf.prompt_discount);
  }
  if (type.kind == DocumentKind::kSupplierInvoice) {
    header.vat_kind = static_cast<int>(h.Number(*hf.vat_kind));
    header.passive_subject = h.Flag(*hf.passive_subject);
    header.irpf_on_total = h.Flag(*hf.irpf_on_total);
  } else if (customer) {
    // A customer document takes its VAT kind from its customer's NIVA, and the company's default
    // when the customer is not known.
    std::string room;
    const auto found = company.customer_vat_kinds.find(Trimmed(h, *hf.party, room));
    header.vat_kind =
        found != company.customer_vat_kinds.end() ? found->second : company.default_vat_kind;
    header.irpf_on_total = company.irpf_on_total;
  }
  if (valuation::IsInvoice(type.kind)) {
    header.irpf = h.Number(*hf.irpf);
    // The financing surcharge is the header's NRECFINANC; a header without the field has none.
    header.financing = h.Number(*hf.financing);
    header.financing_base = static_cast<int>(h.Number(*hf.financing_base));
  } else if (customer && type.kind != DocumentKind::kTicket) {
    // Other customer documents: the withholding type of their series (NTIPOIRPF: the company's
    // NIRPFA for a blank series, "A" or "C", its NIRPFB for any other).
    if (areas.irpf_series != header.series) {
      areas.series_irpf = base::Parameter("NTIPOIRPF", {xb::Value(header.series)}).NumberOr(0);
      areas.irpf_series = header.series;
    }
    header.irpf = areas.series_irpf;
  }
  if (type.kind == DocumentKind::kCustomerInvoice) {
    header.vat_included = h.Flag(*hf.vat_included);
    header.vat_percent = h.Number(*hf.vat_percent);
    header.commission = h.Number(*hf.commission);
  }

  FieldPositions& lines = areas.line_fields;
  const LineFields& f = areas.line;
  if (line_records != nullptr) line_records->clear();
  EachRowOf(type, h, lines, f.key, [&](xb::WorkArea& row) {
    valuation::Line line;
    line.quantity = lines.Number(*f.quantity);
    line.price = lines.Number(*f.price);
    line.discount = lines.Number(*f.discount);
    line.line_discount = lines.Number(*f.line_discount);
    line.vat_rate = lines.Number(*f.vat_rate);
    line.pv_price = lines.Number(*f.pv_price);
    line.commission = lines.Number(*f.commission);
    line.supplied = lines.Flag(*f.supplied);
    line.advance = !company.advance_articles.empty() &&
                   company.advance_articles.contains(lines.TrimmedText(*f.article));
    document.lines.push_back(line);
    if (line_records != nullptr) line_records->push_back(row.RecNo());
  });
}

void StoreValuation(const DocumentType& type, TypeAreas& areas,
                    const std::vector<uint32_t>& line_records, const valuation::Valuation& v,
                    const valuation::Valuation& difference, valuation::ClampLog& log) {
  // The tables are open exclusively: a changed record goes to its table when the area moves on
  // and to the file at the latest when the table closes. No flush per record: each one wrote
  // the table's whole read-ahead window again.
  FieldPositions& h = areas.header_fields;
  NameOnDemand name(type, h);
  const bool invoice = valuation::IsInvoice(type.kind);

  // The lines as ReadDocument found them, without seeking them again.
  FieldPositions& lines = areas.line_fields;
  const LineFields& f = areas.line;
  xb::WorkArea& row = lines.area();
  for (size_t index = 0; index < line_records.size() && index < v.lines.size(); ++index) {
    const valuation::LineValues& line = v.lines[index];
    row.GoTo(line_records[index]);
    LockForChange(row);
    Store(lines, *f.total, "NTOTLINEA", line.total, type.lines, name, log);
    Store(lines, *f.gross, "NTOTBRUTO", line.gross, type.lines, name, log);
    if (type.kind == DocumentKind::kCustomerInvoice)
      Store(lines, *f.pv, "NIMPPV", line.pv, type.lines, name, log);
    if (line.price_without_vat)
      Store(lines, *f.price_without_vat, "NPRESINIVA", *line.price_without_vat, type.lines, name,
            log);
    ReleaseAfterChange(row);
  }

  xb::WorkArea& header = h.area();
  LockForChange(header);
  for (size_t k = 0; k < type.fields.size() && k < areas.total_fields.size(); ++k) {
    const HeaderField& field = type.fields[k];
    Store(h, *areas.total_fields[k], field.name, AmountOf(v.totals, field.amount), type.header,
          name, log);
  }
  for (size_t k = 0; k < type.difference_fields.size() && k < areas.difference_fields.size(); ++k) {
    const HeaderField& field = type.difference_fields[k];
    Store(h, *areas.difference_fields[k], field.name, AmountOf(difference.totals, field.amount),
          type.header, name, log);
  }
  if (type.header_slots) {
    // Supplier invoices keep three rates in the header: gross base, base and rate.
    for (int n = 1; n <= 3; ++n) {
      const auto slot_of = [n](const valuation::Valuation& val) {
        return static_cast<size_t>(n) <= val.slots.size() ? val.slots[n - 1] : valuation::Slot{};
      };
      const valuation::Slot own = slot_of(v), diff = slot_of(difference);
      const auto& fields = kSlotFields[n - 1];
      Store(h, fields[0], own.GrossBase(), type.header, name, log);
      Store(h, fields[1], own.net, type.header, name, log);
      Store(h, fields[2], own.rate, type.header, name, log);
      Store(h, fields[3], diff.GrossBase(), type.header, name, log);
      Store(h, fields[4], diff.net, type.header, name, log);
      Store(h, fields[5], diff.rate, type.header, name, log);
    }
  }
  h.Put(*areas.head.calculated, xb::Value(true));
  ReleaseAfterChange(header);

  if (areas.breakdown == nullptr) return;
  FieldPositions& rows = areas.breakdown_fields;
  xb::WorkArea& b = rows.area();
  const RowKeyFields& tie = areas.breakdown_key;
  const BreakdownFields& r = areas.row;
  std::string room;
  if (!areas.stored_rows ||
      areas.stored_rows->contains(RowsTie(type, h.Number(*areas.head.number),
                                          type.width == 0 ? "" : HeaderSeries(areas, room)))) {
    EachRowOf(type, h, rows, tie, [](xb::WorkArea& row) {
      LockForChange(row);
      row.Delete();
      ReleaseAfterChange(row);
    });
  }
  const bool surcharge = h.Flag(*areas.head.surcharge);
  // One row per rate of the document, and one per rate only its rectified invoices had.
  std::vector<valuation::Slot> slots = v.slots;
  if (invoice) {
    for (const valuation::Slot& d : difference.slots) {
      bool known = false;
      for (const valuation::Slot& s : v.slots) known = known || s.rate == d.rate;
      if (!known) {
        valuation::Slot only;
        only.rate = d.rate;
        only.surcharge_rate = d.surcharge_rate;
        slots.push_back(only);
      }
    }
  }
  for (const valuation::Slot& s : slots) {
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
    if (type.width != 0) rows.Put(*tie.series, h.Get(*areas.head.series));
    rows.Put(*tie.number, h.Get(*areas.head.number));
    Store(rows, *r.net, "NBASE", s.net, type.breakdown, name, log);
    Store(rows, *r.rate, "NIVA", s.rate, type.breakdown, name, log);
    Store(rows, *r.vat, "NIMPIVA", s.vat, type.breakdown, name, log);
    if (surcharge) {
      Store(rows, *r.surcharge_rate, "NREC", s.surcharge_rate, type.breakdown, name, log);
      Store(rows, *r.surcharge, "NIMPREC", s.surcharge, type.breakdown, name, log);
    }
    if (type.kind != DocumentKind::kTicket) {
      Store(rows, *r.pv, "NIMPPV", s.pv, type.breakdown, name, log);
      Store(rows, *r.gross, "NBASEBRUTA", s.GrossBase(), type.breakdown, name, log);
    }
    if (type.kind == DocumentKind::kCustomerInvoice)
      Store(rows, *r.advance, "NANTICIPO", s.advance, type.breakdown, name, log);
    if (invoice) {
      Store(rows, *r.net_difference, "NBASED", d.net, type.breakdown, name, log);
      Store(rows, *r.vat_difference, "NIMPIVAD", d.vat, type.breakdown, name, log);
      if (surcharge)
        Store(rows, *r.surcharge_difference, "NIMPRECD", d.surcharge, type.breakdown, name, log);
      Store(rows, *r.pv_difference, "NIMPPVD", d.pv, type.breakdown, name, log);
      Store(rows, *r.gross_difference, "NBASEBRUTD", d.GrossBase(), type.breakdown, name, log);
      if (type.kind == DocumentKind::kCustomerInvoice)
        Store(rows, *r.advance_difference, "NANTICIPOD", d.advance, type.breakdown, name, log);
    }
    if (areas.stored_rows)
      areas.stored_rows->insert(
          RowsTie(type, rows.Number(*tie.number), rows.TrimmedText(*tie.series)));
    ReleaseAfterChange(b);
  }
}

}  // namespace migration::recalculation
