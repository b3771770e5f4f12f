#include <map>
#include <string>
#include <vector>

#include "base/call_frames.h"
#include "base/company_parameters.h"
#include "base/currencies.h"
#include "base/data_paths.h"
#include "base/parameter_accessors.h"
#include "base/table_access.h"
#include "document_io.h"
#include "document_types.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/recalculation.h"
#include "migration/table_lookups.h"
#include "migration/valuation/valuation.h"
#include "xbase/area_guard.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

using recalculation::CompanyRules;
using recalculation::DocumentType;
using recalculation::TypeAreas;
using valuation::DocumentKind;

valuation::ClampLog& Log() {
  static valuation::ClampLog log;
  return log;
}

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
  // Shared and read-only; nullptr (nothing said) when the folder has no such table.
  xb::WorkArea* Read(const std::string& folder, const std::string& table) {
    if (!FolderHolds(folder, table + ".dbf")) return nullptr;
    if (!base::LNETUSE(folder + table, {.alias = "Rc" + table, .read_only = true})) return nullptr;
    return Keep();
  }

 private:
  xb::WorkArea* Keep() {
    areas_.push_back(&xb::Areas().Current());
    return areas_.back();
  }
  std::vector<xb::WorkArea*> areas_;
};

std::string Text(xb::WorkArea& area, std::string_view field) {
  return xb::AllTrim(FieldOf(area, field).TextOr());
}

bool Parameter(std::string_view name) {
  const xb::Value value = base::ParameterValue(name);
  return value.IsLogical() && value.AsLogical();
}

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
  if (kind.IsNumber() && kind.AsNumber() >= 1) rules.default_vat_kind = static_cast<int>(kind.AsNumber());
  const xb::Value pv = base::Parameter("LPUNTOVERDE");
  rules.charges_pv = pv.IsLogical() && pv.AsLogical();
  rules.irpf_on_total = Parameter("LIRPFAGR");
  rules.commission_after_special = Parameter("LDTOESP");
  rules.commission_after_prompt = Parameter("LDTOPP");

  const xb::AreaGuard selected;
  OpenTables tables;
  if (xb::WorkArea* ivas = tables.Read(folder, "Ivas")) {
    for (ivas->GoTop(); !ivas->Eof(); ivas->Skip()) {
      rules.surcharge_rates.emplace_back(NumberOf(*ivas, "NPORCIVA"), NumberOf(*ivas, "NPORCREC"));
    }
  }
  if (xb::WorkArea* articles = tables.Read(folder, "Articulo")) {
    for (articles->GoTop(); !articles->Eof(); articles->Skip()) {
      if (FlagOf(*articles, "LANTICIPO")) rules.advance_articles.insert(Text(*articles, "CREF"));
    }
  }
  if (xb::WorkArea* customers = tables.Read(folder, "Clientes")) {
    for (customers->GoTop(); !customers->Eof(); customers->Skip()) {
      const int vat_kind = static_cast<int>(NumberOf(*customers, "NIVA"));
      rules.customer_vat_kinds[Text(*customers, "CCODCLI")] = vat_kind >= 1 ? vat_kind : rules.default_vat_kind;
    }
  }
  return rules;
}

// The rectifications of one side: which invoices each rectifying invoice rectifies, and the
// valuations of those originals as they were stored.
struct Rectifications {
  std::multimap<std::string, std::string> originals_of;  // CFACREC -> CFACORIGEN
  std::map<std::string, valuation::Valuation> stored;     // CFACORIGEN -> its valuation
};

Rectifications LoadRectifications(const std::string& folder, const char* table) {
  Rectifications r;
  const xb::AreaGuard selected;
  OpenTables tables;
  if (xb::WorkArea* links = tables.Read(folder, table)) {
    for (links->GoTop(); !links->Eof(); links->Skip()) {
      if (links->Deleted()) continue;
      r.originals_of.emplace(Text(*links, "CFACREC"), Text(*links, "CFACORIGEN"));
    }
  }
  return r;
}

// The invoice's name in the rectification tables: series and number in zeros ("A000000007").
std::string RectificationKey(const DocumentType& type, xb::WorkArea& header) {
  return Text(header, "CSERIE") + xb::StrZero(NumberOf(header, type.number), type.width);
}

void RecalculateCurrent(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                        Rectifications& rectifications) {
  xb::WorkArea& header = *areas.header;
  const valuation::Document document = ReadDocument(type, areas, company);
  valuation::Valuation v =
      valuation::ValueDocument(document, recalculation::RulesFor(type, header, company));
  for (double rate : v.left_out_rates) {
    // A rate without a slot: the document's totals leave those lines out; it is recorded.
    Log().Record({type.header, recalculation::DocumentName(type, header), "NIVA", rate, 0});
  }
  // Decision: a credit note (series "C") stores everything negated, breakdown and "D" included.
  if (type.kind == DocumentKind::kCustomerInvoice && document.header.series == "C") valuation::Negate(v);
  valuation::Valuation difference = v;
  if (valuation::IsInvoice(type.kind)) {
    const std::string key = RectificationKey(type, header);
    if (document.header.series == "R" && FlagOf(header, "LGETLINREC")) {
      std::vector<valuation::Valuation> originals;
      const auto [first, last] = rectifications.originals_of.equal_range(key);
      for (auto it = first; it != last; ++it) {
        const auto found = rectifications.stored.find(it->second);
        if (found != rectifications.stored.end()) originals.push_back(found->second);
      }
      difference = valuation::Difference(v, originals);
    }
    for (const auto& link : rectifications.originals_of) {
      if (link.second == key) {
        valuation::Valuation kept = v;
        kept.lines.clear();
        rectifications.stored[key] = std::move(kept);
        break;
      }
    }
  }
  recalculation::StoreValuation(type, areas, v, difference, Log());
}

void RecalculateType(const DocumentType& type, const std::string& folder,
                     const CompanyRules& company) {
  const xb::AreaGuard selected;
  OpenTables tables;
  TypeAreas areas;
  areas.header = tables.Write(folder, type.header);
  areas.lines = areas.header ? tables.Write(folder, type.lines) : nullptr;
  if (areas.lines != nullptr && *type.breakdown != '\0') areas.breakdown = tables.Write(folder, type.breakdown);
  if (areas.lines == nullptr || (*type.breakdown != '\0' && areas.breakdown == nullptr)) return;

  const bool customer_invoice = type.kind == DocumentKind::kCustomerInvoice;
  Rectifications rectifications;
  if (valuation::IsInvoice(type.kind)) {
    rectifications = LoadRectifications(folder, customer_invoice ? "FacRecD" : "FacRecDP");
  }
  xb::WorkArea& header = *areas.header;
  const double total = header.RecCount();
  double done = 0;
  Progress().SetTables(0, total, type.meter_text);
  for (header.GoTop(); !header.Eof(); header.Skip()) {
    RecalculateCurrent(type, areas, company, rectifications);
    Progress().SetTables(++done, total, type.meter_text);
    LCAMBIAICO();
  }
  if (valuation::IsInvoice(type.kind)) {
    // The rectifying invoices again, now that every invoice they rectify has its totals.
    const char* text = customer_invoice ? "Facturas Rectificativas de Clientes"
                                        : "Facturas Rectificativas de Proveedores";
    done = 0;
    Progress().SetTables(0, total, text);
    for (header.GoTop(); !header.Eof(); header.Skip()) {
      if (Text(header, "CSERIE") == "R") RecalculateCurrent(type, areas, company, rectifications);
      Progress().SetTables(++done, total, text);
      LCAMBIAICO();
    }
  }
  Progress().SetTables(total + 1, total, type.meter_text);
}

}  // namespace

void RecalculateCompanyDocuments(const std::string& folder_in) {
  const base::CallFrame frame("RECALCULARDOCUMENTOS");
  std::string folder = folder_in;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  // The migrated company's own parameters and currencies, read from its converted tables.
  const std::string kept = base::CPATHDBF();
  base::CPATHDBF(folder);
  base::LCLAVES();
  ReloadCurrencies(folder);
  const CompanyRules company = LoadCompanyRules(folder);
  for (const DocumentType& type : recalculation::DocumentTypes()) {
    RecalculateType(type, folder, company);
  }
  base::CPATHDBF(kept);
}

const valuation::ClampLog& RecalculationClamps() { return Log(); }
void ForgetRecalculationClamps() { Log().Clear(); }

std::string ClampedDocumentsNotice() {
  const size_t count = Log().DocumentCount();
  if (count == 0) return "";
  return "Documentos con totales que no caben en su campo (guardados con el mayor valor posible): " +
         std::to_string(count);
}

}  // namespace migration
