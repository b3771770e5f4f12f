// The agent's commission of an order or a delivery note from its lines.
#include <string>

#include "migration/document_recalculation.h"
#include "migration/table_lookups.h"
#include "migration/valuation/stored_value.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// The lines are found by the document number `number_field`: sought in their current order (one
// on the number), or read whole in natural order.
void RecalculateCommission(const std::string& header_alias, const std::string& lines_alias,
                           std::string_view number_field) {
  xb::WorkArea* header = AreaOf(header_alias);
  xb::WorkArea* lines = AreaOf(lines_alias);
  if (header == nullptr || lines == nullptr || header->Eof()) return;
  const int commission = header->FieldPos("NCOMISION");
  if (commission == 0 || FieldNumber(*header, "NCOMISION") != 0) return;
  const double net = FieldNumber(*header, "NTOTNETO");
  if (net == 0) return;
  const double number = FieldNumber(*header, number_field);
  double amount = 0;
  const auto add = [&] {
    if (!lines->Deleted())
      amount += FieldNumber(*lines, "NTOTLINEA") * FieldNumber(*lines, "NCOMISION") / 100;
  };
  if (lines->order() != nullptr && lines->order()->Active()) {
    // In the lines' order on the number: from the first of the document on.
    if (SeekKey(*lines, xb::Value(number))) {
      for (; !lines->Eof() && FieldNumber(*lines, number_field) == number; lines->Skip()) add();
    }
  } else {
    for (lines->GoTop(); !lines->Eof(); lines->Skip()) {
      if (FieldNumber(*lines, number_field) == number) add();
    }
  }
  const valuation::StoredValue stored = valuation::ClampToField(
      amount / net * 100, header->FieldLen(commission), header->FieldDec(commission));
  if (!header->RLock(header->RecNo())) return;
  header->FieldPut(commission, xb::Value(stored.value));
  header->Unlock(header->RecNo());
}

}  // namespace

void RECALCULARCOMISIONPEDIDO(const std::string& header_alias, const std::string& lines_alias) {
  RecalculateCommission(header_alias, lines_alias, "NNUMPED");
}

void RECALCULARCOMISIONALBARAN(const std::string& header_alias, const std::string& lines_alias) {
  RecalculateCommission(header_alias, lines_alias, "NNUMALB");
}

}  // namespace migration
