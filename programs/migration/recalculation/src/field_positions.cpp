#include "field_positions.h"

#include "xbase/dbf_table.h"
#include "xbase/text_functions.h"

namespace migration::recalculation {

void FieldPositions::Bind(xb::WorkArea* area) {
  area_ = area;
  fields_.clear();
  recent_.fill({});
}

const FieldInfo& FieldPositions::Field(std::string_view name) {
  Recent& recent = recent_[RecentSlot(name.data())];
  if (recent.field != nullptr && recent.name == name) return *recent.field;
  auto found = fields_.find(name);
  if (found == fields_.end()) {
    FieldInfo info;
    info.pos = area_->FieldPos(name);
    if (info.pos != 0) {
      info.type = area_->FieldType(info.pos);
      info.length = area_->FieldLen(info.pos);
      info.decimals = area_->FieldDec(info.pos);
      info.offset = area_->table()->Field(static_cast<size_t>(info.pos - 1)).offset;
    }
    found = fields_.emplace(std::string(name), info).first;
  }
  // The map's entries stay where they are as it grows.
  recent.name.assign(name);
  recent.field = &found->second;
  return found->second;
}

xb::Value FieldPositions::Get(std::string_view name) { return Get(Field(name)); }

bool FieldPositions::Flag(std::string_view name) { return Flag(Field(name)); }

bool FieldPositions::Flag(const FieldInfo& field) {
  const xb::Value value = Get(field);
  return value.IsLogical() && value.AsLogical();
}

std::string_view FieldPositions::TrimmedText(const FieldInfo& field) {
  if (field.pos == 0 || field.type != 'C') return {};
  const std::vector<uint8_t>& record = area_->record_buffer();
  if (field.offset + static_cast<size_t>(field.length) > record.size()) return {};
  const std::string_view text(reinterpret_cast<const char*>(record.data()) + field.offset,
                              static_cast<size_t>(field.length));
  return xb::LTrimView(xb::RTrimView(text));
}

bool FieldPositions::Put(std::string_view name, const xb::Value& value) {
  return Put(Field(name), value);
}

}  // namespace migration::recalculation
