// A work area's fields by name, each name looked up in the table's structure once: the walk reads
// and writes the same few dozen fields of every header, line and breakdown row.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration::recalculation {

class FieldPositions {
 public:
  FieldPositions() = default;
  explicit FieldPositions(xb::WorkArea* area) : area_(area) {}
  FieldPositions(const FieldPositions&) = delete;
  FieldPositions& operator=(const FieldPositions&) = delete;

  // Takes the area (nullptr: none) and forgets the positions of the one before.
  void Bind(xb::WorkArea* area) {
    area_ = area;
    positions_.clear();
  }
  bool bound() const { return area_ != nullptr; }
  xb::WorkArea& area() const { return *area_; }

  // The field's position (0 when the table has no such field).
  int Pos(std::string_view name);
  // The field's value in the current record; NIL when the table has no such field.
  xb::Value Get(std::string_view name);
  double Number(std::string_view name) { return Get(name).NumberOr(0); }
  bool Flag(std::string_view name);
  std::string Text(std::string_view name) { return std::string(Get(name).TextOr()); }
  // Stores the value in the current record; false when the field is missing or not stored.
  bool Put(std::string_view name, const xb::Value& value);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  xb::WorkArea* area_ = nullptr;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> positions_;
};

}  // namespace migration::recalculation
