// Reading a document out of its header and line tables, and storing its valuation back into the
// header, the lines and the VAT breakdown rows.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document_types.h"
#include "field_positions.h"
#include "migration/valuation/stored_value.h"
#include "xbase/work_area.h"

namespace migration::recalculation {

// What the company's tables and parameters decide for every document.
struct CompanyRules {
  std::vector<std::pair<double, double>> surcharge_rates;  // "Ivas": {NPORCIVA, NPORCREC}
  std::set<std::string> advance_articles;                  // CREF of articles with LANTICIPO
  std::map<std::string, int> customer_vat_kinds;           // CCODCLI -> NIVA
  int default_vat_kind = 1;                                // NTIPOIVA of the company
  bool charges_pv = false;                                 // the company record's element 39
  bool irpf_on_total = false;                              // LIRPFAGR
  bool commission_after_special = false;                   // LDTOESP
  bool commission_after_prompt = false;                    // LDTOPP
};

// The open tables of one type, with their fields by name.
struct TypeAreas {
  xb::WorkArea* header = nullptr;
  xb::WorkArea* lines = nullptr;
  xb::WorkArea* breakdown = nullptr;  // nullptr for supplier orders and delivery notes
  FieldPositions header_fields, line_fields, breakdown_fields;
  std::vector<uint32_t> current_lines;  // the lines of the document being stored (room reused)
  // The field positions of the areas above, once they are open.
  void BindFields() {
    header_fields.Bind(header);
    line_fields.Bind(lines);
    breakdown_fields.Bind(breakdown);
  }
};

// The header's key in its lines and breakdown ("A        7" style, or the number).
xb::Value DocumentKey(const DocumentType& type, FieldPositions& header);
// The key as the user reads it: "A/7", or "7".
std::string DocumentName(const DocumentType& type, FieldPositions& header);

// The current header with its lines (in key order), and the rules of its currency. The lines'
// record numbers go to `line_records` when given, for StoreValuation.
valuation::Document ReadDocument(const DocumentType& type, TypeAreas& areas,
                                 const CompanyRules& company,
                                 std::vector<uint32_t>* line_records = nullptr);
valuation::Rules RulesFor(const DocumentType& type, FieldPositions& header,
                          const CompanyRules& company);

// Stores the valuation of the current header: its lines' totals (into the records ReadDocument
// gave for it, in their order), its header fields (clamps recorded in `log`), the "D" copies from
// `difference` for invoices, its breakdown rows replaced, LCALCULA set.
void StoreValuation(const DocumentType& type, TypeAreas& areas,
                    const std::vector<uint32_t>& line_records,
                    const valuation::Valuation& valuation, const valuation::Valuation& difference,
                    valuation::ClampLog& log);

}  // namespace migration::recalculation
