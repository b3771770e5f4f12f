// Index keys and FOR conditions of the common simple forms made straight from a record's bytes,
// without the expression evaluator (what makes tag builds fast). A key plan covers a character
// field, DTOS() of a date field, UPPER() of character fields or of their concatenation, and the
// concatenation of these with "+"; a condition plan covers DELETED() and .NOT. DELETED(). A plan
// gives exactly the evaluator's result for every record: fields read as the work area reads them,
// UPPER under the collation selected at the call, DTOS of the date the field's text reads as.
// Any other text, a name that is no field of the table, or one of those functions replaced in
// the registry has no plan (the evaluator serves it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

class DbfTable;
class FunctionRegistry;

class RecordKeyPlan {
 public:
  // The plan of a key text over the table's fields, or nullopt.
  static std::optional<RecordKeyPlan> Of(std::string_view key_text, const DbfTable& table,
                                         const FunctionRegistry& functions);
  // The key of a record (the table's record length) padded with blanks or cut to `length`.
  void MakeKey(std::span<const uint8_t> record, size_t length, std::string* key) const;
  // The same written to `out` (exactly `length` bytes).
  void MakeKeyInto(std::span<const uint8_t> record, size_t length, char* out) const;
  // Sets the weights MakeWeighedKeyInto gives each key byte (`weight`: 256 bytes, kept as a copy;
  // UPPER's bytes are upper-cased first under the collation selected at this call). A new plan
  // weighs each byte as itself.
  void Weigh(const uint8_t* weight);
  // The key MakeKeyInto writes with each byte replaced by its weight, made in one pass (UPPER and
  // the weight in one look-up); true when some byte's weight differs from the key's byte.
  bool MakeWeighedKeyInto(std::span<const uint8_t> record, size_t length, char* out) const;

  enum class PartKind : uint8_t { kBytes, kUpper, kDate };
  struct Part {
    uint32_t offset = 0;
    uint32_t length = 0;
    PartKind kind = PartKind::kBytes;
  };

 private:
  std::vector<Part> parts_;
  // The weight of each byte, and of each byte upper-cased; the byte values below which each
  // leaves the bytes as they are (and UPPER too, for the second).
  std::array<uint8_t, 256> weight_{};
  std::array<uint8_t, 256> upper_weight_{};
  unsigned weight_same_below_ = 0;
  unsigned upper_same_below_ = 0;
};

class RecordConditionPlan {
 public:
  // The plan of a FOR text, or nullopt.
  static std::optional<RecordConditionPlan> Of(std::string_view for_text,
                                               const FunctionRegistry& functions);
  bool Holds(std::span<const uint8_t> record) const {
    return (!record.empty() && record[0] == '*') == deleted_;
  }

 private:
  bool deleted_ = true;  // DELETED() holds; false: .NOT. DELETED()
};

}  // namespace xb
