// RecordKeyPlan and RecordConditionPlan: simple keys and FOR conditions read from record bytes.
#include "record_keys.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "dbf_byte_copy.h"
#include "values/byte_weights.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/dbf_table.h"
#include "xbase/error.h"
#include "xbase/expression_syntax.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "work_area_functions.h"

namespace xb {
namespace {

// The functions UPPER and DTOS are registered with (named in full: a unity build may put other
// functions of these names in scope).
constexpr std::string (*RecordKeysUpper)(std::string_view) = &::xb::Upper;
constexpr std::string (*RecordKeysDtos)(Date) = &::xb::DToS;
constexpr Value (*RecordKeysDescend)(const Value&) = &::xb::Descend;

// DTOS of the date a date field's eight bytes read as (SToD): the bytes themselves when they are
// the digits of a valid date, else eight blanks; the same text without the two conversions. The
// first `n` bytes of it go to `out`.
void RecordKeysPutDtos(const char* bytes, size_t n, char* out) {
  // All eight are digits: each byte's high half is 3 both as it is and with 6 added (no carry
  // passes between bytes once every high half is 3).
  constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  constexpr uint64_t kThrees = 0x3030303030303030;
  uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  bool valid =
      (word & kHighHalves) == kThrees && ((word + 0x0606060606060606) & kHighHalves) == kThrees;
  if (valid) {
    auto digit = [&](size_t i) { return int32_t{bytes[i] - '0'}; };
    valid = IsValidDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3),
                        digit(4) * 10 + digit(5), digit(6) * 10 + digit(7));
  }
  if (valid) {
    std::memcpy(out, bytes, n);
  } else {
    std::memset(out, ' ', n);
  }
}

using PlanPart = RecordKeyPlan::Part;
using PlanPartKind = RecordKeyPlan::PartKind;

// The syntax tree of a text, or nullptr when it does not parse or holds a macro (whose
// expansion depends on the variables of the moment).
std::unique_ptr<SyntaxNode> RecordKeysParse(std::string_view text) {
  if (text.find('&') != std::string_view::npos) return nullptr;
  try {
    return ParseExpression(text).root;
  } catch (const CompileError&) {
    return nullptr;
  }
}

// The field a bare name reads (as the compiler resolves it: a field of the current area by its
// first ten characters), when it is of one of `types`.
const DbfField* RecordKeysField(const SyntaxNode& node, const DbfTable& table,
                                std::string_view types) {
  if (node.kind != Syntax::kName) return nullptr;
  const int index = table.FieldIndex(std::string_view(node.name).substr(0, kDbfMaxFieldName));
  if (index < 0) return nullptr;
  const DbfField& field = table.Field(static_cast<size_t>(index));
  if (types.find(field.type) == std::string_view::npos || field.length == 0 ||
      field.offset + field.length > table.RecordLength() ||
      IsMemoFieldType(field.type, field.length)) {
    return nullptr;
  }
  if (field.type == 'D' && field.length != 8) return nullptr;
  return &field;
}

// The key of a numeric, date or logical field's value, as the work area reads the value.
void RecordKeysPutValueKey(PlanPartKind kind, const char* bytes, size_t length, size_t n,
                           char* out) {
  const std::string_view text(bytes, length);
  std::string key;
  switch (kind) {
    case PlanPartKind::kNumber:
      key = NumberKeyBytes(ParseDbfNumber(text));
      break;
    case PlanPartKind::kDay:
      key = DateKeyBytes(SToD(text));
      break;
    default:  // kLogical
      key = LogicalKeyBytes(ParseDbfLogical(bytes[0]).value_or(false));
      break;
  }
  std::memcpy(out, key.data(), std::min(n, key.size()));
}

// The bytes a part gives in a key (a field's value keyed whole: the length of its key).
size_t RecordKeysOutLength(const PlanPart& part) {
  switch (part.kind) {
    case PlanPartKind::kNumber:
    case PlanPartKind::kDay:
      return 8;
    case PlanPartKind::kLogical:
      return 1;
    case PlanPartKind::kStr:
      return part.width;
    default:
      return part.length;
  }
}

// DESCEND of a text: each byte b becomes 256 - b (0 stays 0).
void RecordKeysDescendBytes(char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<char>((256 - static_cast<unsigned char>(bytes[i])) & 0xFF);
  }
}

// Writes the first `n` bytes a part gives in a key to `to`. `collation`: looked up for the first
// part that needs it.
void RecordKeysPutPart(const PlanPart& part, std::span<const uint8_t> record, size_t n, char* to,
                       const CollationTable** collation) {
  const char* bytes = reinterpret_cast<const char*>(record.data()) + part.offset;
  switch (part.kind) {
    case PlanPartKind::kBytes:
      CopyBytes(to, bytes, n);
      break;
    case PlanPartKind::kUpper:
      if (!*collation) *collation = &CollationTable::Current();
      for (size_t i = 0; i < n; ++i) to[i] = (*collation)->ToUpper(bytes[i]);
      break;
    case PlanPartKind::kDate:
      RecordKeysPutDtos(bytes, n, to);  // a date field is eight bytes long
      break;
    case PlanPartKind::kNumber:
    case PlanPartKind::kDay:
    case PlanPartKind::kLogical:
      RecordKeysPutValueKey(part.kind, bytes, part.length, n, to);
      break;
    case PlanPartKind::kStr: {
      // STR's own text of the number the field reads as (no allocation up to the short
      // string's room: invoice and line numbers).
      std::string text;
      AppendStr(text, ParseDbfNumber(std::string_view(bytes, part.length)), part.width,
                part.decimals);
      CopyBytes(to, text.data(), n);
      break;
    }
  }
  if (part.descend) RecordKeysDescendBytes(to, n);
}

bool RecordKeysCallOf(const SyntaxNode& node, std::string_view name, size_t args) {
  return node.kind == Syntax::kCall && node.kids.size() == args &&
         EqualIgnoringAsciiCase(node.name, name);
}

// A whole number written as it is (no sign), up to `most`.
bool RecordKeysCount(const SyntaxNode& node, uint32_t most, uint32_t* count) {
  if (node.kind != Syntax::kNumber) return false;
  const std::string& text = node.name;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), *count);
  return fault == std::errc() && end == text.data() + text.size() && *count <= most;
}

// STR(field, width) or STR(field, width, decimals) of a numeric field with a width of at least
// 1 written out (the widths a key can hold), STR being the library's own.
bool RecordKeysStrPart(const SyntaxNode& node, const DbfTable& table,
                       const FunctionRegistry& functions, bool descend, PlanPart* part) {
  if (!RecordKeysCallOf(node, "STR", 2) && !RecordKeysCallOf(node, "STR", 3)) return false;
  if (!functions.Is(node.name, &StrByName)) return false;
  const DbfField* field = RecordKeysField(*node.kids[0], table, "NF");
  constexpr uint32_t kWidest = 255;
  uint32_t width = 0;
  uint32_t decimals = 0;
  if (!field || !RecordKeysCount(*node.kids[1], kWidest, &width) || width == 0 ||
      (node.kids.size() == 3 && !RecordKeysCount(*node.kids[2], kWidest, &decimals))) {
    return false;
  }
  *part = {field->offset, field->length, PlanPartKind::kStr, descend};
  part->width = static_cast<uint16_t>(width);
  part->decimals = static_cast<uint16_t>(decimals);
  return true;
}

// Appends the parts of a text-valued node; false when it is not of the simple forms. `upper`:
// inside UPPER() (which takes only character fields and their concatenations); `descend`: inside
// DESCEND() (an odd number of them).
bool RecordKeysParts(const SyntaxNode& node, const DbfTable& table,
                     const FunctionRegistry& functions, bool upper, bool descend,
                     std::vector<PlanPart>* parts) {
  switch (node.kind) {
    case Syntax::kName: {
      const DbfField* field = RecordKeysField(node, table, "C");
      if (!field) return false;
      parts->push_back({field->offset, field->length,
                        upper ? PlanPartKind::kUpper : PlanPartKind::kBytes, descend});
      return true;
    }
    case Syntax::kBinary:
      return node.op == Tok::kPlus && node.kids.size() == 2 &&
             RecordKeysParts(*node.kids[0], table, functions, upper, descend, parts) &&
             RecordKeysParts(*node.kids[1], table, functions, upper, descend, parts);
    case Syntax::kCall:
      if (upper) return false;
      if (RecordKeysCallOf(node, "UPPER", 1)) {
        return functions.Is(node.name, RecordKeysUpper) &&
               RecordKeysParts(*node.kids[0], table, functions, true, descend, parts);
      }
      if (RecordKeysCallOf(node, "DTOS", 1)) {
        const DbfField* field = RecordKeysField(*node.kids[0], table, "D");
        if (!field || !functions.Is(node.name, RecordKeysDtos)) return false;
        parts->push_back({field->offset, field->length, PlanPartKind::kDate, descend});
        return true;
      }
      if (PlanPart str; RecordKeysStrPart(node, table, functions, descend, &str)) {
        parts->push_back(str);
        return true;
      }
      if (RecordKeysCallOf(node, "DESCEND", 1)) {
        return functions.Is(node.name, RecordKeysDescend) &&
               RecordKeysParts(*node.kids[0], table, functions, false, !descend, parts);
      }
      return false;
    default:
      return false;
  }
}

// The part of a key that is a numeric, date or logical field whole, with the key's type.
bool RecordKeysValueField(const SyntaxNode& node, const DbfTable& table, PlanPart* part,
                          char* type) {
  const DbfField* field = RecordKeysField(node, table, "NFDL");
  if (!field) return false;
  *type = field->type == 'F' ? 'N' : field->type;
  const PlanPartKind kind = *type == 'N'   ? PlanPartKind::kNumber
                            : *type == 'D' ? PlanPartKind::kDay
                                           : PlanPartKind::kLogical;
  *part = {field->offset, field->length, kind, false};
  return true;
}

// The number a literal (or a literal under a unary minus) reads as, as the compiler reads it.
bool RecordKeysNumber(const SyntaxNode& node, double* number) {
  if (node.kind == Syntax::kUnary && node.op == Tok::kMinus && node.kids.size() == 1) {
    if (!RecordKeysNumber(*node.kids[0], number)) return false;
    *number = -*number;
    return true;
  }
  if (node.kind != Syntax::kNumber) return false;
  const std::string& text = node.name;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), *number);
  return fault == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string NumberKeyBytes(double number) {
  if (number == 0) number = 0;  // -0 keys as 0
  uint64_t bits = std::bit_cast<uint64_t>(number);
  bits = (bits >> 63) != 0 ? ~bits : (bits | (uint64_t{1} << 63));
  std::string key(8, '\0');
  for (int i = 0; i < 8; ++i) key[static_cast<size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
  return key;
}

std::string DateKeyBytes(Date date) { return NumberKeyBytes(date.DayNumber()); }

std::string LogicalKeyBytes(bool value) { return value ? "T" : "F"; }

std::optional<RecordKeyPlan> RecordKeyPlan::Of(std::string_view key_text, const DbfTable& table,
                                               const FunctionRegistry& functions) {
  const std::unique_ptr<SyntaxNode> root = RecordKeysParse(key_text);
  if (!root) return std::nullopt;
  return Of(*root, table, functions);
}

std::optional<RecordKeyPlan> RecordKeyPlan::Of(const SyntaxNode& root, const DbfTable& table,
                                               const FunctionRegistry& functions) {
  RecordKeyPlan plan;
  PlanPart whole;
  if (RecordKeysValueField(root, table, &whole, &plan.type_)) {
    plan.parts_.push_back(whole);
  } else if (!RecordKeysParts(root, table, functions, false, false, &plan.parts_)) {
    return std::nullopt;
  }
  std::array<uint8_t, 256> same{};
  for (size_t b = 0; b < same.size(); ++b) same[b] = static_cast<uint8_t>(b);
  plan.Weigh(same.data());
  return plan;
}

void RecordKeyPlan::Weigh(const uint8_t* weight) {
  const CollationTable& collation = CollationTable::Current();
  unsigned upper_same_below = 0x80;
  for (size_t b = 0; b < 256; ++b) {
    const uint8_t upper = static_cast<uint8_t>(collation.ToUpper(static_cast<char>(b)));
    weight_[b] = weight[b];
    upper_weight_[b] = weight[upper];
    if (b < upper_same_below && (upper != b || upper_weight_[b] != b)) {
      upper_same_below = static_cast<unsigned>(b);
    }
  }
  weight_same_below_ = ByteTableSameBelow(weight_.data());
  upper_same_below_ = upper_same_below;
}

void RecordKeyPlan::MakeKey(std::span<const uint8_t> record, size_t length,
                            std::string* key) const {
  key->resize(length);
  MakeKeyInto(record, length, key->data());
}

void RecordKeyPlan::MakeKeyInto(std::span<const uint8_t> record, size_t length, char* out) const {
  const Part& first = parts_[0];
  if (parts_.size() == 1 && first.kind == PartKind::kBytes && !first.descend &&
      first.length >= length) {
    CopyBytes(out, record.data() + first.offset, length);  // a character field as it is
    return;
  }
  size_t at = 0;
  const CollationTable* collation = nullptr;  // looked up for the first part that needs it
  for (const Part& part : parts_) {
    if (at >= length) break;  // what follows would be cut
    const size_t n = std::min(RecordKeysOutLength(part), length - at);
    RecordKeysPutPart(part, record, n, out + at, &collation);
    at += n;
  }
  if (at < length) FillBytes(out + at, ' ', length - at);
}

bool RecordKeyPlan::MakeWeighedKeyInto(std::span<const uint8_t> record, size_t length,
                                       char* out) const {
  uint8_t* const key = reinterpret_cast<uint8_t*>(out);
  uint8_t changed = 0;
  const Part& first = parts_[0];
  if (parts_.size() == 1 && first.kind == PartKind::kBytes && !first.descend &&
      first.length >= length) {
    return MapBytes<true>(record.data() + first.offset, key, length, weight_.data(),
                          weight_same_below_) != 0;
  }
  size_t at = 0;
  const CollationTable* collation = nullptr;
  for (const Part& part : parts_) {
    if (at >= length) break;  // what follows would be cut
    const uint8_t* bytes = record.data() + part.offset;
    const size_t n = std::min(RecordKeysOutLength(part), length - at);
    uint8_t* to = key + at;
    if (part.kind == PartKind::kBytes && !part.descend) {
      changed |= MapBytes<true>(bytes, to, n, weight_.data(), weight_same_below_);
    } else if (part.kind == PartKind::kUpper && !part.descend) {
      // Below upper_same_below_ neither UPPER nor the weight changes a byte; any other byte
      // may differ from its weight.
      if (!AllBytesBelow(bytes, n, upper_same_below_)) changed = 0xFF;
      MapBytes<false>(bytes, to, n, upper_weight_.data(), upper_same_below_);
    } else {
      // The part's key bytes as MakeKeyInto makes them, then weighed.
      RecordKeysPutPart(part, record, n, reinterpret_cast<char*>(to), &collation);
      changed |= MapBytesInPlace(to, n, weight_.data(), weight_same_below_);
    }
    at += n;
  }
  if (at < length) {
    std::memset(key + at, weight_[' '], length - at);
    changed |= static_cast<uint8_t>(weight_[' '] ^ ' ');
  }
  return changed != 0;
}

std::optional<RecordConditionPlan> RecordConditionPlan::Of(std::string_view for_text,
                                                           const DbfTable& table,
                                                           const FunctionRegistry& functions) {
  const std::unique_ptr<SyntaxNode> root = RecordKeysParse(for_text);
  if (!root) return std::nullopt;
  return Of(*root, table, functions);
}

std::optional<RecordConditionPlan> RecordConditionPlan::Of(const SyntaxNode& root,
                                                           const DbfTable& table,
                                                           const FunctionRegistry& functions) {
  RecordConditionPlan plan;
  if (root.kind == Syntax::kBinary && root.kids.size() == 2) {
    // A numeric field compared with a number.
    static constexpr std::pair<Tok, Test> kTests[] = {
        {Tok::kLt, Test::kLt}, {Tok::kLe, Test::kLe}, {Tok::kGt, Test::kGt},
        {Tok::kGe, Test::kGe}, {Tok::kEq, Test::kEq}, {Tok::kEqEq, Test::kEq},
        {Tok::kNe, Test::kNe}};
    const auto* test = std::find_if(std::begin(kTests), std::end(kTests),
                                    [&](const auto& t) { return t.first == root.op; });
    const DbfField* field = RecordKeysField(*root.kids[0], table, "NF");
    if (test == std::end(kTests) || !field || !RecordKeysNumber(*root.kids[1], &plan.number_)) {
      return std::nullopt;
    }
    plan.test_ = test->second;
    plan.offset_ = field->offset;
    plan.length_ = field->length;
    return plan;
  }
  const SyntaxNode* call = &root;
  if (root.kind == Syntax::kUnary && root.op == Tok::kNot && root.kids.size() == 1) {
    plan.test_ = Test::kNotDeleted;
    call = root.kids[0].get();
  }
  if (!RecordKeysCallOf(*call, "DELETED", 0) || !functions.Is(call->name, &BufferedRecordDeleted)) {
    return std::nullopt;
  }
  return plan;
}

bool RecordConditionPlan::Holds(std::span<const uint8_t> record) const {
  if (test_ == Test::kDeleted || test_ == Test::kNotDeleted) {
    return (!record.empty() && record[0] == '*') == (test_ == Test::kDeleted);
  }
  // As the evaluator compares two numbers (no number reads as NaN).
  const double value = ParseDbfNumber(
      std::string_view(reinterpret_cast<const char*>(record.data()) + offset_, length_));
  switch (test_) {
    case Test::kLt:
      return value < number_;
    case Test::kLe:
      return value <= number_;
    case Test::kGt:
      return value > number_;
    case Test::kGe:
      return value >= number_;
    case Test::kEq:
      return value == number_;
    default:  // kNe
      return value != number_;
  }
}

}  // namespace xb
