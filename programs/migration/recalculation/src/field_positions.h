// A work area's fields by name, each name looked up in the table's structure once: the walk reads
// and writes the same few dozen fields of every header, line and breakdown row.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration::recalculation {

// Where a field lies in its table and how it is stored.
struct FieldInfo {
  int pos = 0;  // 0 when the table has no such field
  char type = '\0';
  int length = 0;
  int decimals = 0;
};

class FieldPositions {
 public:
  FieldPositions() = default;
  explicit FieldPositions(xb::WorkArea* area) { Bind(area); }
  FieldPositions(const FieldPositions&) = delete;
  FieldPositions& operator=(const FieldPositions&) = delete;

  // Takes the area (nullptr: none) and forgets the positions of the one before.
  void Bind(xb::WorkArea* area);
  bool bound() const { return area_ != nullptr; }
  xb::WorkArea& area() const { return *area_; }

  // The field's position, type, width and decimals (position 0 when the table has no such field).
  const FieldInfo& Field(std::string_view name);
  int Pos(std::string_view name) { return Field(name).pos; }
  // The field's value in the current record; NIL when the table has no such field.
  xb::Value Get(std::string_view name);
  double Number(std::string_view name) { return Get(name).NumberOr(0); }
  bool Flag(std::string_view name) { return Get(name).IsTrue(); }
  std::string Text(std::string_view name) { return std::string(Get(name).TextOr()); }
  // Stores the value in the current record; false when the field is missing or not stored.
  bool Put(std::string_view name, const xb::Value& value);

  // The same by a field this area answered before (its FieldInfo stays put while the area is
  // bound): what the walk uses for the fields of every row.
  xb::Value Get(const FieldInfo& field) {
    return field.pos == 0 ? xb::Value() : area_->FieldGet(field.pos);
  }
  double Number(const FieldInfo& field) { return Get(field).NumberOr(0); }
  bool Flag(const FieldInfo& field) { return Get(field).IsTrue(); }
  bool Put(const FieldInfo& field, const xb::Value& value) {
    return field.pos != 0 && area_->FieldPut(field.pos, value);
  }
  // A character field's text in the current record with its outer blanks taken off, read in
  // place: valid until the area moves or the record changes ("" when the field is missing or
  // not of characters).
  std::string_view TrimmedText(const FieldInfo& field);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // The walk names its fields with the same few texts again and again: a name's last answer is
  // kept in a small table chosen by where its text lies, and taken when the text is the same.
  struct Recent {
    std::string name;
    const FieldInfo* field = nullptr;
  };
  static constexpr size_t kRecentBits = 7;
  static size_t RecentSlot(const char* text) {
    const auto address = reinterpret_cast<uintptr_t>(text);
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
  }

  xb::WorkArea* area_ = nullptr;
  std::unordered_map<std::string, FieldInfo, NameHash, std::equal_to<>> fields_;
  std::array<Recent, size_t{1} << kRecentBits> recent_{};
};

}  // namespace migration::recalculation
