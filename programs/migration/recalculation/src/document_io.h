// Reading a document out of its header and line tables, and storing its valuation back into the
// header, the lines and the VAT breakdown rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document_types.h"
#include "field_positions.h"
#include "migration/valuation/stored_value.h"
#include "xbase/work_area.h"

namespace migration::recalculation {

// What the company's tables and parameters decide for every document.
struct CompanyRules {
  std::vector<std::pair<double, double>> surcharge_rates;      // "Ivas": {NPORCIVA, NPORCREC}
  std::set<std::string, std::less<>> advance_articles;         // CREF of articles with LANTICIPO
  std::map<std::string, int, std::less<>> customer_vat_kinds;  // CCODCLI -> NIVA
  int default_vat_kind = 1;                                    // NTIPOIVA of the company
  bool charges_pv = false;                                     // the company record's element 39
  bool irpf_on_total = false;                                  // LIRPFAGR
  bool commission_after_special = false;                       // LDTOESP
  bool commission_after_prompt = false;                        // LDTOPP
};

// The fields that tie a row of the lines or the breakdown to its header.
struct RowKeyFields {
  const FieldInfo* number = nullptr;
  const FieldInfo* series = nullptr;
};

// The fields read and stored on every line, looked up once when the lines' table opens.
struct LineFields {
  RowKeyFields key;
  const FieldInfo* quantity = nullptr;  // the type's quantity, NCANENT for quotes
  const FieldInfo* price = nullptr;
  const FieldInfo* discount = nullptr;
  const FieldInfo* line_discount = nullptr;
  const FieldInfo* vat_rate = nullptr;
  const FieldInfo* pv_price = nullptr;
  const FieldInfo* commission = nullptr;
  const FieldInfo* supplied = nullptr;
  const FieldInfo* article = nullptr;
  const FieldInfo* total = nullptr;
  const FieldInfo* gross = nullptr;
  const FieldInfo* pv = nullptr;
  const FieldInfo* price_without_vat = nullptr;
};

// The header fields read or stored for every document, looked up once when the header opens.
struct HeaderFields {
  const FieldInfo* series = nullptr;            // CSERIE
  const FieldInfo* number = nullptr;            // the type's number
  const FieldInfo* party = nullptr;             // CCODCLI
  const FieldInfo* currency = nullptr;          // CCODDIV
  const FieldInfo* carriage = nullptr;          // NPORTES
  const FieldInfo* carriage_rate = nullptr;     // NIVAPORTES
  const FieldInfo* surcharge = nullptr;         // LRECARGO
  const FieldInfo* ticket_discount = nullptr;   // NDTO
  const FieldInfo* stored_total = nullptr;      // NTOTAL
  const FieldInfo* special_discount = nullptr;  // NDTOESP
  const FieldInfo* prompt_discount = nullptr;   // NDPP
  const FieldInfo* vat_kind = nullptr;          // NTIPOIVA
  const FieldInfo* passive_subject = nullptr;   // LSUJETOPA
  const FieldInfo* irpf_on_total = nullptr;     // LIRPFAGR
  const FieldInfo* irpf = nullptr;              // NIRPF
  const FieldInfo* financing = nullptr;         // NRECFINANC
  const FieldInfo* financing_base = nullptr;    // NTRECFIN
  const FieldInfo* vat_included = nullptr;      // LIVAINCL
  const FieldInfo* vat_percent = nullptr;       // NPORCIVA
  const FieldInfo* commission = nullptr;        // NCOMISION
  const FieldInfo* calculated = nullptr;        // LCALCULA
};

// The fields of a breakdown row, looked up once when the breakdown opens.
struct BreakdownFields {
  const FieldInfo* net = nullptr;             // NBASE
  const FieldInfo* rate = nullptr;            // NIVA
  const FieldInfo* vat = nullptr;             // NIMPIVA
  const FieldInfo* surcharge_rate = nullptr;  // NREC
  const FieldInfo* surcharge = nullptr;       // NIMPREC
  const FieldInfo* pv = nullptr;              // NIMPPV
  const FieldInfo* gross = nullptr;           // NBASEBRUTA
  const FieldInfo* advance = nullptr;         // NANTICIPO
  // The rectification's differences (invoices).
  const FieldInfo* net_difference = nullptr;        // NBASED
  const FieldInfo* vat_difference = nullptr;        // NIMPIVAD
  const FieldInfo* surcharge_difference = nullptr;  // NIMPRECD
  const FieldInfo* pv_difference = nullptr;         // NIMPPVD
  const FieldInfo* gross_difference = nullptr;      // NBASEBRUTD
  const FieldInfo* advance_difference = nullptr;    // NANTICIPOD
};

// The open tables of one type, with their fields by name.
struct TypeAreas {
  xb::WorkArea* header = nullptr;
  xb::WorkArea* lines = nullptr;
  xb::WorkArea* breakdown = nullptr;  // nullptr for supplier orders and delivery notes
  FieldPositions header_fields, line_fields, breakdown_fields;
  // The header fields of the type's totals and of their "D" copies, in the type's order.
  std::vector<const FieldInfo*> total_fields, difference_fields;
  HeaderFields head;
  LineFields line;
  RowKeyFields breakdown_key;
  BreakdownFields row;
  std::vector<uint32_t> current_lines;  // the lines of the document being stored (room reused)
  valuation::Document document;         // the document being read (room reused)
  // A breakdown held alone that had no row when its table opened holds only the rows stored since:
  // the documents they belong to (RowsTie), so that a document with none is not sought for rows to
  // replace. Unset otherwise: every document's rows are sought.
  std::optional<std::unordered_set<std::string>> stored_rows;
  // The rules of the last currency code a header named (RulesOf).
  valuation::Rules rules;
  std::optional<std::string> rules_currency;
  // The withholding of the last series a header named (customer quotes, orders and delivery
  // notes take their series' withholding type from the company's parameters).
  std::optional<std::string> irpf_series;
  double series_irpf = 0;
  // The field positions of the areas above, once they are open.
  void BindFields(const DocumentType& type);
};

// The header's key in its lines and breakdown ("A        7" style, or the number).
xb::Value DocumentKey(const DocumentType& type, FieldPositions& header);
// The key as the user reads it: "A/7", or "7".
std::string DocumentName(const DocumentType& type, FieldPositions& header);

// The current header with its lines (in key order) into `document` (its room reused), and the
// rules of its currency. The lines' record numbers go to `line_records` when given, for
// StoreValuation.
void ReadDocument(const DocumentType& type, TypeAreas& areas, const CompanyRules& company,
                  valuation::Document& document, std::vector<uint32_t>* line_records = nullptr);
valuation::Rules RulesFor(const DocumentType& type, FieldPositions& header,
                          const CompanyRules& company);
// The same, kept from one header to the next while their currency code is the same (the company's
// rules and currencies do not change during a walk).
const valuation::Rules& RulesOf(const DocumentType& type, TypeAreas& areas,
                                const CompanyRules& company);

// The current header's CSERIE without its outer blanks, read in place (valid until the header
// moves or changes; `room` holds it when the field is not one of characters).
std::string_view HeaderSeries(TypeAreas& areas, std::string& room);

// The number and series by which a row belongs to a header (the series only for types keyed by
// one), as one text: two of them are equal exactly when DocumentOf would tie the row to the
// header. -0 ties as 0.
std::string RowsTie(const DocumentType& type, double number, std::string_view series);

// Stores the valuation of the current header: its lines' totals (into the records ReadDocument
// gave for it, in their order), its header fields (clamps recorded in `log`), the "D" copies from
// `difference` for invoices, its breakdown rows replaced, LCALCULA set.
void StoreValuation(const DocumentType& type, TypeAreas& areas,
                    const std::vector<uint32_t>& line_records,
                    const valuation::Valuation& valuation, const valuation::Valuation& difference,
                    valuation::ClampLog& log);

}  // namespace migration::recalculation
