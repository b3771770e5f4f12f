#include "type_walk.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/company_parameters.h"
#include "base/currencies.h"
#include "base/data_paths.h"
#include "base/error_policy.h"
#include "base/parameter_accessors.h"
#include "base/table_access.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "migration/valuation/valuation.h"
#include "rate_warning.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace migration::recalculation {
namespace {

using valuation::DocumentKind;

// Tables this step opens, closed when it ends.
class OpenTables {
 public:
  OpenTables() = default;
  OpenTables(const OpenTables&) = delete;
  OpenTables& operator=(const OpenTables&) = delete;
  ~OpenTables() {
    for (xb::WorkArea* area : areas_) area->Close();
  }
  // Exclusively, for writing (the company folder is the run's alone).
  xb::WorkArea* Write(const std::string& folder, const std::string& table) {
    if (!OpenDestination(folder + table, "Rc" + table)) {
      RecordSkipped(folder + table, "la tabla no se ha podido abrir para recalcular los totales");
      return nullptr;
    }
    return Keep();
  }
  // Read-only, in its first order; nullptr (nothing said) when the folder has no such table.
  // Opened shared first (the table's checks, and what is said when it does not open), then
  // again exclusively when nobody else has it open: a shared table is read one record per file
  // call and its index checked at every step, and the customers and articles are read whole.
  xb::WorkArea* Read(const std::string& folder, const std::string& table) {
    if (!FolderHolds(folder, table + ".dbf")) return nullptr;
    const std::string path = folder + table, alias = "Rc" + table;
    if (!base::LNETUSE(path, {.alias = alias, .read_only = true})) return nullptr;
    const int order = xb::OrderNumber(xb::Areas().Current());
    xb::Areas().Current().Close();
    if (base::_DBUSEAREA(true, path, alias, false, true) && !xb::NetErr()) {
      xb::OrderSetFocus(xb::Areas().Current(), order);
      return Keep();
    }
    base::NERRORCODE(0);
    if (!base::LNETUSE(path, {.alias = alias, .read_only = true})) return nullptr;
    return Keep();
  }
  // The header, lines and breakdown of a type; false when one of them does not open.
  bool Type(const DocumentType& type, const std::string& folder, TypeAreas& areas) {
    areas.header = Write(folder, type.header);
    areas.lines = areas.header ? Write(folder, type.lines) : nullptr;
    if (areas.lines != nullptr && *type.breakdown != '\0')
      areas.breakdown = Write(folder, type.breakdown);
    areas.BindFields(type);
    return areas.lines != nullptr && (*type.breakdown == '\0' || areas.breakdown != nullptr);
  }

 private:
  xb::WorkArea* Keep() {
    areas_.push_back(&xb::Areas().Current());
    return areas_.back();
  }
  std::vector<xb::WorkArea*> areas_;
};

// A logical parameter of the company: .T. only when it is stored as .T.
bool Parameter(std::string_view name) { return base::ParameterValue(name).IsTrue(); }

// The currency list again from the company's converted Divisas.
void ReloadCurrencies(const std::string& folder) {
  const xb::AreaGuard selected;
  OpenTables tables;
  xb::WorkArea* divisas = tables.Read(folder, "Divisas");
  if (divisas == nullptr) return;
  for (divisas->GoTop(); !divisas->Eof(); divisas->Skip()) base::MASCARAS(divisas->alias());
}

CompanyRules LoadCompanyRules(const std::string& folder) {
  CompanyRules rules;
  const xb::Value kind = base::ParameterValue("NTIPOIVA");
  if (kind.IsNumber() && kind.AsNumber() >= 1)
    rules.default_vat_kind = static_cast<int>(kind.AsNumber());
  const xb::Value pv = base::Parameter("LPUNTOVERDE");
  rules.charges_pv = pv.IsTrue();
  rules.irpf_on_total = Parameter("LIRPFAGR");
  rules.commission_after_special = Parameter("LDTOESP");
  rules.commission_after_prompt = Parameter("LDTOPP");

  const xb::AreaGuard selected;
  OpenTables tables;
  if (xb::WorkArea* ivas = tables.Read(folder, "Ivas")) {
    for (ivas->GoTop(); !ivas->Eof(); ivas->Skip()) {
      rules.surcharge_rates.emplace_back(FieldNumber(*ivas, "NPORCIVA"),
                                         FieldNumber(*ivas, "NPORCREC"));
    }
  }
  if (xb::WorkArea* articles = tables.Read(folder, "Articulo")) {
    for (articles->GoTop(); !articles->Eof(); articles->Skip()) {
      if (FieldFlag(*articles, "LANTICIPO"))
        rules.advance_articles.insert(FieldTrimmed(*articles, "CREF"));
    }
  }
  if (xb::WorkArea* customers = tables.Read(folder, "Clientes")) {
    for (customers->GoTop(); !customers->Eof(); customers->Skip()) {
      const int vat_kind = static_cast<int>(FieldNumber(*customers, "NIVA"));
      rules.customer_vat_kinds[FieldTrimmed(*customers, "CCODCLI")] =
          vat_kind >= 1 ? vat_kind : rules.default_vat_kind;
    }
  }
  return rules;
}

// The rectifications of one side, every invoice named by its link (RectificationLink): which
// invoices each rectifying invoice rectifies, which credit notes it takes in, and the valuations
// of those invoices as they were stored.
struct Rectifications {
  std::multimap<std::string, std::string>
      originals_of;                                    // CFACREC -> CFACORIGEN (FacRecD, FacRecDP)
  std::multimap<std::string, std::string> credits_of;  // CFACREC -> CABONO (FacRec, FacRecP)
  std::set<std::string> subtracted;                    // every CFACORIGEN and CABONO above
  std::map<std::string, valuation::Valuation>
      stored;  // an invoice of `subtracted` -> its valuation
};

// Each live row's CFACREC with the invoice its other field names; a row naming the rectifying
// invoice itself takes nothing away from it.
void LoadLinks(const DocumentType& type, const std::string& folder, const char* table,
               const char* field, std::multimap<std::string, std::string>& links_of,
               std::set<std::string>& subtracted) {
  const xb::AreaGuard selected;
  OpenTables tables;
  xb::WorkArea* links = tables.Read(folder, table);
  if (links == nullptr) return;
  for (links->GoTop(); !links->Eof(); links->Skip()) {
    if (links->Deleted()) continue;
    const std::string rectifying =
        RectificationLink(FieldValue(*links, "CFACREC").TextOr(), type.width);
    const std::string named = RectificationLink(FieldValue(*links, field).TextOr(), type.width);
    if (rectifying.empty() || named.empty() || named == rectifying) continue;
    links_of.emplace(rectifying, named);
    subtracted.insert(named);
  }
}

Rectifications LoadRectifications(const DocumentType& type, const std::string& folder) {
  Rectifications r;
  if (!valuation::IsInvoice(type.kind)) return r;
  const bool customers = type.kind == DocumentKind::kCustomerInvoice;
  LoadLinks(type, folder, customers ? "FacRecD" : "FacRecDP", "CFACORIGEN", r.originals_of,
            r.subtracted);
  LoadLinks(type, folder, customers ? "FacRec" : "FacRecP", "CABONO", r.credits_of, r.subtracted);
  return r;
}

// The invoice's name in the rectification tables.
std::string RectificationKey(const DocumentType& type, xb::WorkArea& header) {
  return RectificationLink(FieldTrimmed(header, "CSERIE"), FieldNumber(header, type.number),
                           type.width);
}

// The current header valued with all its lines (their record numbers in `line_records` when
// given).
valuation::Valuation Value(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                           std::string* series = nullptr,
                           std::vector<uint32_t>* line_records = nullptr) {
  valuation::Document& document = areas.document;
  ReadDocument(type, areas, company, document, line_records);
  valuation::Valuation v = valuation::ValueDocument(document, RulesOf(type, areas, company));
  // A credit note (series "C") stores everything negated, its breakdown and "D" row included.
  if (type.kind == DocumentKind::kCustomerInvoice && document.header.series == "C")
    valuation::Negate(v);
  if (series != nullptr) *series = document.header.series;
  return v;
}

// The valuation without its lines' own values (what a rectifying invoice subtracts).
valuation::Valuation WithoutLines(const valuation::Valuation& v) {
  valuation::Valuation kept;
  kept.slots = v.slots;
  kept.totals = v.totals;
  kept.left_out_rates = v.left_out_rates;
  return kept;
}

// An original that this walk has not stored (already calculated, or a single document asked
// for): valued afresh from its lines. The header comes back to where it was.
void ValueUnstoredOriginal(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                           const std::string& key, Rectifications& rectifications) {
  if (rectifications.stored.contains(key)) return;
  xb::WorkArea& header = *areas.header;
  const uint32_t back = header.RecNo();
  for (header.GoTop(); !header.Eof(); header.Skip()) {
    if (!header.Deleted() && RectificationKey(type, header) == key) {
      rectifications.stored[key] = WithoutLines(Value(type, areas, company));
      break;
    }
  }
  header.GoTo(back);
}

void RecalculateCurrent(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                        Rectifications& rectifications) {
  xb::WorkArea& header = *areas.header;
  std::string series;
  std::vector<uint32_t>& line_records = areas.current_lines;
  const valuation::Valuation v = Value(type, areas, company, &series, &line_records);
  WarnLeftOutRates(type.kind, v);
  for (double rate : v.left_out_rates) {
    // A rate without a slot: the document's totals leave those lines out; it is recorded.
    WalkClamps().Record({type.header, DocumentName(type, areas.header_fields), "NIVA", rate, 0});
  }
  // The differences of a rectifying invoice; any other document's are its own totals.
  valuation::Valuation rectified;
  const valuation::Valuation* difference = &v;
  if (valuation::IsInvoice(type.kind)) {
    const bool takes_originals = series == "R" && FieldFlag(header, "LGETLINREC");
    // Its name in the links: needed only when it rectifies or some invoice is rectified.
    std::string key;
    if (takes_originals || !rectifications.subtracted.empty()) key = RectificationKey(type, header);
    if (takes_originals) {
      // The invoices it rectifies, then the credit notes it takes in.
      std::vector<valuation::Valuation> originals;
      for (const auto* links : {&rectifications.originals_of, &rectifications.credits_of}) {
        const auto [first, last] = links->equal_range(key);
        for (auto it = first; it != last; ++it) {
          ValueUnstoredOriginal(type, areas, company, it->second, rectifications);
          const auto found = rectifications.stored.find(it->second);
          if (found != rectifications.stored.end()) originals.push_back(found->second);
        }
      }
      rectified = valuation::Difference(v, originals);
      difference = &rectified;
    }
    if (rectifications.subtracted.contains(key)) rectifications.stored[key] = WithoutLines(v);
  }
  StoreValuation(type, areas, line_records, v, *difference, WalkClamps());
}

bool HasBreakdownRows(const DocumentType& type, TypeAreas& areas) {
  if (areas.breakdown == nullptr) return true;  // the type keeps none: nothing is missing
  const uint32_t back = areas.breakdown->RecNo();
  const bool found = SeekKey(*areas.breakdown, DocumentKey(type, areas.header_fields));
  areas.breakdown->GoTo(back);
  return found;
}

// Puts the header in the order on LCALCULA (uncalculated first); false when it has none.
bool FocusUncalculatedOrder(xb::WorkArea& header) {
  for (const xb::OrderInfo& order : xb::OrderList(header)) {
    if (xb::Upper(xb::AllTrim(order.key)) == "LCALCULA" && order.for_text.empty()) {
      return xb::OrderSetFocus(header, order.number);
    }
  }
  return false;
}

}  // namespace

valuation::ClampLog& WalkClamps() {
  static valuation::ClampLog log;
  return log;
}

CompanyScope::CompanyScope(const std::string& folder)
    : kept_path_(base::CPATHDBF()), folder_(xb::WithTrailingSeparator(folder)) {
  base::CPATHDBF(folder_);
  base::LCLAVES();
  ReloadCurrencies(folder_);
  rules_ = LoadCompanyRules(folder_);
}

CompanyScope::~CompanyScope() { base::CPATHDBF(kept_path_); }

void WalkType(const DocumentType& type, const CompanyScope& scope, const WalkOptions& options,
              WalkMeter& meter) {
  const xb::AreaGuard selected;
  OpenTables tables;
  TypeAreas areas;
  if (!tables.Type(type, scope.folder(), areas)) return;
  Rectifications rectifications = LoadRectifications(type, scope.folder());
  xb::WorkArea& header = *areas.header;
  const double total = header.RecCount();
  double counted = total;  // what the meter counts now: the headers, then the rectifying ones
  double done = 0;
  std::vector<uint32_t> rectifying;  // series "R" invoices recalculated in the first pass
  std::string room;                  // a series not read in place
  const auto recalculate = [&] {
    meter.Show();
    if (HeaderSeries(areas, room) == "R") rectifying.push_back(header.RecNo());
    RecalculateCurrent(type, areas, scope.rules(), rectifications);
  };
  const auto step = [&] {
    meter.Set(++done, counted, "");
    LCAMBIAICO();
  };
  meter.Set(0, total, type.meter_text);
  const int first_order = xb::OrderNumber(header);
  if (options.only_uncalculated && FocusUncalculatedOrder(header)) {
    // Each header recalculated leaves the top of the order; at most every header once.
    for (header.GoTop(); !header.Eof() && !FieldFlag(header, "LCALCULA") && done < total;
         header.GoTop()) {
      recalculate();
      step();
    }
    xb::OrderSetFocus(header, first_order);
  } else {
    for (header.GoTop(); !header.Eof(); header.Skip()) {
      if (options.all_documents || !FieldFlag(header, "LCALCULA") ||
          (options.check_breakdown && !HasBreakdownRows(type, areas))) {
        recalculate();
      }
      step();
    }
  }
  if (valuation::IsInvoice(type.kind)) {
    // The rectifying invoices again, now that every invoice they rectify has its totals.
    const char* text = type.kind == DocumentKind::kCustomerInvoice
                           ? "Facturas Rectificativas de Clientes"
                           : "Facturas Rectificativas de Proveedores";
    done = 0;
    counted = options.all_documents ? total : static_cast<double>(rectifying.size());
    meter.Set(0, counted, text);
    if (options.all_documents) {
      for (header.GoTop(); !header.Eof(); header.Skip()) {
        if (HeaderSeries(areas, room) == "R")
          RecalculateCurrent(type, areas, scope.rules(), rectifications);
        step();
      }
    } else {
      for (uint32_t recno : rectifying) {
        header.GoTo(recno);
        RecalculateCurrent(type, areas, scope.rules(), rectifications);
        step();
      }
    }
  }
  meter.Set(counted, counted, "");
}

bool RecalculateDocument(const DocumentType& type, const CompanyScope& scope,
                         const std::string& series, double number) {
  const xb::AreaGuard selected;
  OpenTables tables;
  TypeAreas areas;
  if (!tables.Type(type, scope.folder(), areas)) return false;
  Rectifications rectifications = LoadRectifications(type, scope.folder());
  xb::WorkArea& header = *areas.header;
  for (header.GoTop(); !header.Eof(); header.Skip()) {
    if (header.Deleted() || FieldNumber(header, type.number) != number) continue;
    if (type.width != 0 && FieldTrimmed(header, "CSERIE") != xb::AllTrim(series)) continue;
    RecalculateCurrent(type, areas, scope.rules(), rectifications);
    return true;
  }
  return false;
}

}  // namespace migration::recalculation
