#include "migration/table_lookups.h"

namespace migration {

bool SeekKey(xb::WorkArea& area, const xb::Value& key) {
  if (area.order() == nullptr || !area.order()->Active()) return false;
  return area.Seek(key);
}

xb::Value FieldOf(xb::WorkArea& area, std::string_view field) {
  const int pos = area.FieldPos(field);
  return pos == 0 ? xb::Value() : area.FieldGet(pos);
}

double NumberOf(xb::WorkArea& area, std::string_view field) {
  return FieldOf(area, field).NumberOr(0);
}

bool FlagOf(xb::WorkArea& area, std::string_view field) { return FieldOf(area, field).IsTrue(); }

bool PutField(xb::WorkArea& area, std::string_view field, const xb::Value& value) {
  const int pos = area.FieldPos(field);
  return pos != 0 && area.FieldPut(pos, value);
}

}  // namespace migration
