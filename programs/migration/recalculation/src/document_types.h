// The tables and fields of each document type the recalculation walks.
#pragma once

#include <string>
#include <vector>

#include "migration/valuation/document.h"
#include "migration/valuation/valuation.h"

namespace migration::recalculation {

// A total of a valuation that a header field stores.
enum class Amount {
  kGross,
  kNet,
  kVat,
  kSurcharge,
  kSupplied,
  kIrpf,
  kFinancing,
  kPv,
  kAdvances,
  kTotal,
  kCommissionBase,
  kCommission,
  kSpecialBase,
};
double AmountOf(const valuation::Totals& totals, Amount amount);

struct HeaderField {
  const char* name;
  Amount amount;
};

struct DocumentType {
  valuation::DocumentKind kind;
  const char* meter_text;
  const char* header;
  const char* lines;
  const char* breakdown;  // "" when the type keeps none
  const char* number;     // the key's number field
  int width;              // with a series: the key is CSERIE + STR(number, width); 0: the number
  const char* quantity;
  const char* price;
  const char* party;  // "CCODCLI" or "CCODPRO"
  std::vector<HeaderField> fields;
  // Invoices: the "D" copies (rectification differences), named as the tables have them.
  std::vector<HeaderField> difference_fields;
  bool header_slots = false;  // supplier invoices: NBASEBRUTn, NBASEn, NIVAn (and their "D")
};

// The nine types in the order they are recalculated.
const std::vector<DocumentType>& DocumentTypes();

}  // namespace migration::recalculation
