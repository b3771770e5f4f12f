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

void BuildPlan(xb::WorkArea& destination, xb::WorkArea& source, bool shifted, CopyPlan& plan) {
  const bool skip_second = shifted && State().lOrigenTpv;
  plan.fields.clear();
  for (int pos = 1; pos <= destination.FCount(); ++pos) {
    CopyPlan::Field field;
    field.destination_type = Kind(destination.FieldType(pos));
    const int from = skip_second && pos > 1 ? pos + 1 : pos;
    if (from <= source.FCount()) {
      field.source_pos = from;
      field.source_type = Kind(source.FieldType(from));
      field.names_match = destination.FieldName(pos).substr(1) == source.FieldName(from).substr(1);
    }
    plan.fields.push_back(field);
  }
  plan.first = false;
}

}  // namespace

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

void COPIAREG(std::string_view source_alias, CopyPlan& plan, bool shifted) {
  xb::WorkArea* open = OpenArea(source_alias);
  xb::WorkArea& destination = xb::Areas().Current();
  if (open == nullptr || !destination.Used()) return;
  xb::WorkArea& source = *open;
  if (plan.first) BuildPlan(destination, source, shifted, plan);
  const int count = std::min(destination.FCount(), static_cast<int>(plan.fields.size()));
  for (int pos = 1; pos <= count; ++pos) {
    const CopyPlan::Field& field = plan.fields[pos - 1];
    if (field.source_pos == 0) continue;
    const xb::Value value = FromOrigin(source.FieldGet(field.source_pos), source);
    if (field.source_type == field.destination_type) {
      destination.FieldPut(pos, value);
    } else if (field.names_match) {
      destination.FieldPut(pos, FieldValueFor(destination, pos, value));
    }
    LCAMBIAICO();
  }
}

}  // namespace migration
