/*
 * Copies records between two work areas by field position, following a CopyPlan built at the first
 * record and reused for the next ones. CopyRecord reads the exact values first, then copies the
 * whole record at once or field by field, and stores the exact values last. Since the plan keeps
 * positions and types, it serves a single pair of tables.
 */
#include "migration/record_copy.h"

#include <algorithm>

#include "migration/origin_text.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "migration/migration_state.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// One letter per kind of value: N and F are both numbers.
char Kind(char type) { return type == 'F' ? 'N' : type; }

bool IsTextType(char type) { return type == 'C' || type == 'M'; }

// Whether the data core's copy by position writes what the field-by-field copy would: same
// position, same kind, a kind it copies as it is, and no text read through the code page.
bool CopiedAsStored(const CopyPlan::Field& field, int pos, bool oem_texts) {
  if (field.source_pos == 0) return true;
  if (field.source_pos != pos || field.source_type != field.destination_type) return false;
  const char type = field.destination_type;
  return type == 'N' || type == 'D' || type == 'L' || (type == 'C' && !oem_texts);
}

// Decides for each destination field where its value comes from; source_pos 0 means nowhere. One
// field that needs conversion clears as_stored for the whole plan.
void BuildPlan(xb::WorkArea& destination, xb::WorkArea& source, bool shifted, CopyPlan& plan) {
  const bool skip_second = shifted && State().lOrigenTpv;
  const bool oem_texts = TextsAreOem(source);
  plan.fields.clear();
  plan.as_stored = true;
  std::vector<OriginRead> exact;
  for (int pos = 1; pos <= destination.FCount(); ++pos) {
    CopyPlan::Field field;
    field.destination_type = Kind(destination.FieldType(pos));
    // With positions at 10, fields 1 to 10 go by position and from 11 on by name; with 0, all go
    // by position.
    const bool by_name = plan.positions > 0 && pos > plan.positions;
    // When the origin's second field is skipped, field 1 still reads 1, but field 2 reads 3 and
    // field 3 reads 4.
    const int from = by_name                  ? source.FieldPos(destination.FieldName(pos))
                     : skip_second && pos > 1 ? pos + 1
                                              : pos;
    if (from > 0 && from <= source.FCount()) {
      field.source_pos = from;
      field.source_type = Kind(source.FieldType(from));
      // The first character, which differs when the type does, is left out: CTOTAL and NTOTAL
      // match.
      field.names_match = destination.FieldName(pos).substr(1) == source.FieldName(from).substr(1);
      if (field.source_type == field.destination_type || field.names_match) {
        if (const auto read = PositionRead(source, from, destination, pos)) exact.push_back(*read);
      }
    }
    plan.as_stored = plan.as_stored && CopiedAsStored(field, pos, oem_texts);
    plan.fields.push_back(field);
  }
  plan.exact = ExactRecord(std::move(exact));
  plan.first = false;
}

}  // namespace

// Converts a value to the kind the field takes. A number going to a text field is padded with
// zeros to the field's length, so 7 becomes "007" in a field of three; text going to a number
// field is read with Val. Other mismatches give the field's blank.
xb::Value FieldValueFor(xb::WorkArea& destination, int pos, const xb::Value& value) {
  const char type = Kind(destination.FieldType(pos));
  if (IsTextType(type) && value.IsText()) return value;
  if (type == 'N' && value.IsNumber()) return value;
  if (type == 'D' && value.IsDate()) return value;
  if (type == 'L' && value.IsLogical()) return value;
  if (type == 'C' && value.IsNumber()) {
    return xb::Value(xb::PadL(xb::AllTrim(xb::Str(value)), destination.FieldLen(pos), '0'));
  }
  if (type == 'N' && value.IsText()) return xb::Value(xb::Val(value.AsText()));
  return destination.BlankValue(pos);
}

bool COPIAREG(xb::WorkArea& source, CopyPlan& plan, bool shifted) {
  return CopyRecord(xb::Areas().Current(), source, plan, shifted);
}

bool CopyRecord(xb::WorkArea& destination, xb::WorkArea& source, CopyPlan& plan, bool shifted) {
  if (!source.Used() || !destination.Used()) return false;
  if (plan.first) BuildPlan(destination, source, shifted, plan);
  plan.exact.Read(source, destination);
  if (plan.as_stored) {
    const bool copied = destination.CopyRecordFrom(source, false) && plan.exact.Store(destination);
    LCAMBIAICO();
    return copied;
  }
  bool stored = true;
  // Keeps the index within the plan even if the destination has more fields than it.
  const int count = std::min(destination.FCount(), static_cast<int>(plan.fields.size()));
  for (int pos = 1; pos <= count; ++pos) {
    const CopyPlan::Field& field = plan.fields[pos - 1];
    // Fields read exactly are left to the Store at the end.
    if (field.source_pos == 0 || plan.exact.Reads(pos)) continue;
    const xb::Value value = FromOrigin(source.FieldGet(field.source_pos), source);
    if (field.source_type == field.destination_type) {
      // FieldPut stands before the && so that one failed field does not keep the others from being
      // written.
      stored = destination.FieldPut(pos, value) && stored;
    } else if (field.names_match) {
      stored = destination.FieldPut(pos, FieldValueFor(destination, pos, value)) && stored;
    }
    LCAMBIAICO();
  }
  return plan.exact.Store(destination) && stored;
}

// Gives (destination, source) positions counted from 1. The list is empty until CopyRecord has
// built the plan.
std::vector<std::pair<int, int>> CopyPlan::Copied() const {
  std::vector<std::pair<int, int>> copied;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.source_pos == 0) continue;
    if (field.source_type == field.destination_type || field.names_match) {
      copied.emplace_back(static_cast<int>(i) + 1, field.source_pos);
    }
  }
  return copied;
}

}  // namespace migration
