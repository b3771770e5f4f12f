#include "migration/table_lookups.h"

#include <cstring>
#include <vector>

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

bool FlagOf(xb::WorkArea& area, std::string_view field) {
  const xb::Value value = FieldOf(area, field);
  return value.IsLogical() && value.AsLogical();
}

bool FieldBytesAre(xb::WorkArea& area, int pos, std::string_view bytes) {
  if (pos < 1 || pos > area.FCount() || area.FieldLen(pos) != static_cast<int>(bytes.size()))
    return false;
  const uint32_t offset = area.table()->Field(static_cast<size_t>(pos - 1)).offset;
  const std::vector<uint8_t>& record = area.record_buffer();
  return offset + bytes.size() <= record.size() &&
         std::memcmp(record.data() + offset, bytes.data(), bytes.size()) == 0;
}

bool PutField(xb::WorkArea& area, std::string_view field, const xb::Value& value) {
  const int pos = area.FieldPos(field);
  return pos != 0 && area.FieldPut(pos, value);
}

}  // namespace migration
