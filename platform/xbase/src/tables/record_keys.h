// Index keys and FOR conditions of the common simple forms made straight from a record's bytes,
// without the expression evaluator (what makes tag builds and index upkeep fast). A key plan
// covers a character field, DTOS() of a date field, UPPER() of character fields or of their
// concatenation, STR() of a numeric field with a width (and decimals) written out, DESCEND() of
// any of these, and the concatenation of these with "+"; or, whole,
// a numeric, date or logical field (keyed as NumberKeyBytes, DateKeyBytes and LogicalKeyBytes key
// its value). A condition plan covers DELETED(), .NOT. DELETED() and a numeric field compared
// with a number (PRECIO > 0). A plan gives exactly the evaluator's result for every record:
// fields read as the work area reads them, UPPER under the collation selected at the call, DTOS
// of the date the field's text reads as. Any other text, a name that is no field of the table,
// or one of those functions replaced in the registry has no plan (the evaluator serves it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/date.h"

namespace xb {

class DbfTable;
class FunctionRegistry;
struct SyntaxNode;

// The bytes an index tag keys a number by (8: the double's bits, ordered as unsigned bytes order,
// -0 as 0), a date by (its day number's) and a logical by ("T" or "F"); CdxNumberKey and the
// others give these.
std::string NumberKeyBytes(double number);
std::string DateKeyBytes(Date date);
std::string LogicalKeyBytes(bool value);

class RecordKeyPlan {
 public:
  // The plan of a key text over the table's fields, or nullopt.
  static std::optional<RecordKeyPlan> Of(std::string_view key_text, const DbfTable& table,
                                         const FunctionRegistry& functions);
  // The same from the text's tree (ParseOnce: a text holding no macro).
  static std::optional<RecordKeyPlan> Of(const SyntaxNode& key, const DbfTable& table,
                                         const FunctionRegistry& functions);
  // The type of the key's value: 'C', or 'N', 'D' or 'L' for a field of that kind keyed whole.
  char type() const { return type_; }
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

  // kDate: DTOS of a date field; kNumber, kDay, kLogical: the key of a numeric, date or
  // logical field's value; kStr: STR of a numeric field with a width (and decimals).
  enum class PartKind : uint8_t { kBytes, kUpper, kDate, kNumber, kDay, kLogical, kStr };
  struct Part {
    uint32_t offset = 0;
    uint32_t length = 0;  // of the field
    PartKind kind = PartKind::kBytes;
    bool descend = false;  // inside DESCEND(): each byte b of the text becomes 256 - b
    uint16_t width = 0;    // kStr: STR's width and decimals
    uint16_t decimals = 0;
  };

 private:
  std::vector<Part> parts_;
  char type_ = 'C';
  // The weight of each byte, and of each byte upper-cased; the byte values below which each
  // leaves the bytes as they are (and UPPER too, for the second).
  std::array<uint8_t, 256> weight_{};
  std::array<uint8_t, 256> upper_weight_{};
  unsigned weight_same_below_ = 0;
  unsigned upper_same_below_ = 0;
};

class RecordConditionPlan {
 public:
  // The plan of a FOR text over the table's fields, or nullopt.
  static std::optional<RecordConditionPlan> Of(std::string_view for_text, const DbfTable& table,
                                               const FunctionRegistry& functions);
  // The same from the text's tree (ParseOnce: a text holding no macro).
  static std::optional<RecordConditionPlan> Of(const SyntaxNode& condition, const DbfTable& table,
                                               const FunctionRegistry& functions);
  // Whether the condition holds for a record (the table's record length).
  bool Holds(std::span<const uint8_t> record) const;

  // DELETED() and .NOT. DELETED(); a numeric field and a number under <, <=, >, >=, = (or ==)
  // and <> (or # or !=).
  enum class Test : uint8_t { kDeleted, kNotDeleted, kLt, kLe, kGt, kGe, kEq, kNe };

 private:
  Test test_ = Test::kDeleted;
  uint32_t offset_ = 0;  // the numeric field's bytes
  uint32_t length_ = 0;
  double number_ = 0;
};

}  // namespace xb
