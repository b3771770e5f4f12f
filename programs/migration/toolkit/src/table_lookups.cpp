#include "migration/table_lookups.h"

#include "xbase/text_functions.h"

namespace migration {

bool SeekKey(xb::WorkArea& area, const xb::Value& key) {
  if (area.order() == nullptr || !area.order()->Active()) return false;
  return area.Seek(key);
}

xb::Value FieldOf(xb::WorkArea& area, std::string_view field) {
  return FieldAt(area, area.FieldPos(field));
}

xb::Value FieldAt(xb::WorkArea& area, int pos) {
  return pos == 0 ? xb::Value() : area.FieldGet(pos);
}

std::string TrimmedText(xb::WorkArea& area, std::string_view field) {
  return TrimmedAt(area, area.FieldPos(field));
}

std::string TrimmedAt(xb::WorkArea& area, int pos) {
  return xb::AllTrim(FieldAt(area, pos).TextOr());
}

xb::Date DateOf(xb::WorkArea& area, std::string_view field) {
  return DateAt(area, area.FieldPos(field));
}

xb::Date DateAt(xb::WorkArea& area, int pos) { return FieldAt(area, pos).DateOr(); }

double NumberOf(xb::WorkArea& area, std::string_view field) {
  return FieldOf(area, field).NumberOr(0);
}

bool FlagOf(xb::WorkArea& area, std::string_view field) { return FieldOf(area, field).IsTrue(); }

bool PutField(xb::WorkArea& area, std::string_view field, const xb::Value& value) {
  return PutFieldAt(area, area.FieldPos(field), value);
}

bool PutFieldAt(xb::WorkArea& area, int pos, const xb::Value& value) {
  return pos != 0 && area.FieldPut(pos, value);
}

}  // namespace migration
