/*
 * Answers field lookups by name through two caches: a small table indexed by the address of the
 * name's text, then a map by name, and only then the work area itself.
 */
#include "field_positions.h"

#include "xbase/text_functions.h"

namespace migration::recalculation {

// Both caches go together, since the recent entries point into the map being cleared.
void FieldPositions::Bind(xb::WorkArea* area) {
  area_ = area;
  fields_.clear();
  recent_.fill({});
}

const FieldInfo& FieldPositions::Field(std::string_view name) {
  // Different texts can share a slot, or one address hold another text later, so the name is
  // compared too.
  Recent& recent = recent_[RecentSlot(name.data())];
  if (recent.field != nullptr && recent.name == name) return *recent.field;
  auto found = fields_.find(name);
  if (found == fields_.end()) {
    // A missing field is kept as well, with position 0, and is not sought again. An area must be
    // bound by now.
    FieldInfo info;
    info.pos = area_->FieldPos(name);
    if (info.pos != 0) {
      info.type = area_->FieldType(info.pos);
      info.length = area_->FieldLen(info.pos);
      info.decimals = area_->FieldDec(info.pos);
    }
    found = fields_.emplace(std::string(name), info).first;
  }
  // The map's entries stay where they are as it grows.
  recent.name.assign(name);
  recent.field = &found->second;
  return found->second;
}

xb::Value FieldPositions::Get(std::string_view name) { return Get(Field(name)); }

std::string_view FieldPositions::TrimmedText(const FieldInfo& field) {
  if (field.pos == 0 || field.type != 'C') return {};
  return xb::LTrimView(xb::RTrimView(area_->FieldBytes(field.pos)));
}

bool FieldPositions::Put(std::string_view name, const xb::Value& value) {
  return Put(Field(name), value);
}

}  // namespace migration::recalculation
