// Reading a document out of its header and line tables, and storing its valuation back into the
// header, the lines and the VAT breakdown rows.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document_types.h"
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

// The open tables of one type.
struct TypeAreas {
  xb::WorkArea* header = nullptr;
  xb::WorkArea* lines = nullptr;
  xb::WorkArea* breakdown = nullptr;  // nullptr for supplier orders and delivery notes
};

// The header's key in its lines and breakdown ("A        7" style, or the number).
xb::Value DocumentKey(const DocumentType& type, xb::WorkArea& header);
// The key as the user reads it: "A/7", or "7".
std::string DocumentName(const DocumentType& type, xb::WorkArea& header);

// The current header with its lines (in key order), and the rules of its currency.
valuation::Document ReadDocument(const DocumentType& type, TypeAreas& areas,
                                 const CompanyRules& company);
valuation::Rules RulesFor(const DocumentType& type, xb::WorkArea& header,
                          const CompanyRules& company);

// Stores the valuation of the current header: its lines' totals, its header fields (clamps
// recorded in `log`), the "D" copies from `difference` for invoices, its breakdown rows
// replaced, LCALCULA set.
void StoreValuation(const DocumentType& type, TypeAreas& areas,
                    const valuation::Valuation& valuation, const valuation::Valuation& difference,
                    valuation::ClampLog& log);

}  // namespace migration::recalculation
