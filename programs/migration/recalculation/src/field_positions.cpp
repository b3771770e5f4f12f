#include "field_positions.h"

namespace migration::recalculation {

int FieldPositions::Pos(std::string_view name) {
  const auto found = positions_.find(name);
  if (found != positions_.end()) return found->second;
  const int pos = area_->FieldPos(name);
  positions_.emplace(std::string(name), pos);
  return pos;
}

xb::Value FieldPositions::Get(std::string_view name) {
  const int pos = Pos(name);
  return pos == 0 ? xb::Value() : area_->FieldGet(pos);
}

bool FieldPositions::Flag(std::string_view name) {
  const xb::Value value = Get(name);
  return value.IsLogical() && value.AsLogical();
}

bool FieldPositions::Put(std::string_view name, const xb::Value& value) {
  const int pos = Pos(name);
  return pos != 0 && area_->FieldPut(pos, value);
}

}  // namespace migration::recalculation
