/*
 * Seeks keys and reads or writes fields by position, where position 0 stands for a field the table
 * lacks: reading it gives an empty value and writing it gives false.
 */
#include "migration/table_lookups.h"

#include "xbase/text_functions.h"

namespace migration {

bool SeekKey(xb::WorkArea& area, const xb::Value& key) {
  // Without an active order there is nothing to search, which callers see as not found.
  if (area.order() == nullptr || !area.order()->Active()) return false;
  return area.Seek(key);
}

xb::Value FieldAt(xb::WorkArea& area, int pos) {
  return pos == 0 ? xb::Value() : area.FieldGet(pos);
}

std::string TrimmedAt(xb::WorkArea& area, int pos) {
  return xb::AllTrim(FieldAt(area, pos).TextOr());
}

xb::Date DateAt(xb::WorkArea& area, int pos) { return FieldAt(area, pos).DateOr(); }

bool PutFieldAt(xb::WorkArea& area, int pos, const xb::Value& value) {
  return pos != 0 && area.FieldPut(pos, value);
}

}  // namespace migration
