// xb::Value: construction, type letters and accessors.
#include "xbase/value.h"

#include <algorithm>
#include <limits>

namespace xb {

// Builds values and reads them back through the variant data_. The pointer constructors store only
// a non-null pointer, so a null one leaves data_ at its default. Text and memo are separate
// alternatives, which AsText reads alike.
Value::Value(ArrayPtr array) {
  if (array) data_ = std::move(array);
}

Value::Value(BlockPtr block) {
  if (block) data_ = std::move(block);
}

Value::Value(ObjectPtr object) {
  if (object) data_ = std::move(object);
}

Value Value::Number(double number, int width, int decimals) {
  // Widths and decimals are small (a field has at most 255 bytes); keep any within the slot.
  constexpr int kMost = std::numeric_limits<int16_t>::max();
  Value v;
  // A negative width or decimals becomes its "none" marker and a large one is cut before
  // narrowing, so 40000 is stored as 32767 instead of wrapping.
  v.data_ =
      NumberData{number, static_cast<int16_t>(width < 0 ? kNoWidth : std::min(width, kMost)),
                 static_cast<int16_t>(decimals < 0 ? kNoDecimals : std::min(decimals, kMost))};
  return v;
}

Value Value::Memo(std::string text) {
  Value v;
  v.data_ = MemoData{std::move(text)};
  return v;
}

Value Value::NewArray(size_t size) { return Value(std::make_shared<Array>(size)); }

Value Value::ArrayOf(std::initializer_list<Value> elements) {
  return Value(std::make_shared<Array>(elements));
}

char Value::TypeLetter() const {
  switch (type()) {
    case Type::Nil:
      return 'U';
    case Type::Text:
      return 'C';
    case Type::Number:
      return 'N';
    case Type::Date:
      return 'D';
    case Type::Logical:
      return 'L';
    case Type::Memo:
      return 'M';
    case Type::Array:
      return 'A';
    case Type::Block:
      return 'B';
    case Type::Object:
      return 'O';
  }
  return 'U';
}

// Call it only on a text or memo: std::get throws for other contents. The reference points into
// this value and lasts no longer than its text.
const std::string& Value::AsText() const {
  if (const auto* memo = std::get_if<MemoData>(&data_)) return memo->text;
  return std::get<std::string>(data_);
}

// The view points into this value or at the fallback, so whichever it is must outlive the result.
std::string_view Value::TextOr(std::string_view fallback) const {
  return IsText() ? std::string_view(AsText()) : fallback;
}

double Value::NumberOr(double fallback) const { return IsNumber() ? AsNumber() : fallback; }

}  // namespace xb
