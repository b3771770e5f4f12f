// xb::Value: the dynamic value of stored expressions and of arguments whose type varies.
//
// A value is NIL, text (bytes in code page 1252), number (a double with the display width and
// decimals it carries), date, logical, memo (text flagged as memo), array (a shared reference to a
// vector of values: copies of the value share the same array), block (a compiled closure) or object
// reference (members and methods by name). Copying a value never deep-copies an array, a block or
// an object; texts are std::string (short texts live inside the value, no allocation).
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "xbase/date.h"

namespace xb {

class Value;

// The elements of an array value; arrays are held and passed as ArrayPtr (shared reference).
using Array = std::vector<Value>;
using ArrayPtr = std::shared_ptr<Array>;

// A compiled closure ({|a, b| ...}); the expression compiler implements it.
class Block {
 public:
  virtual ~Block() = default;
  // Runs the closure with these arguments (missing parameters are NIL, extra ones are ignored).
  virtual Value Eval(std::span<const Value> args) = 0;
};
using BlockPtr = std::shared_ptr<Block>;

// An object reached by name from stored expressions (obj:member, obj:member := x, obj:method()).
// Names are compared without regard to case. The default implementations raise the error
// "no exported method" (reading a member, calling a method) or "no exported variable" (assigning)
// through the error handler and answer its substitute.
class Object {
 public:
  virtual ~Object() = default;
  // The class name, as an error report shows it ("TDIALOG").
  virtual std::string ClassName() const = 0;
  virtual Value GetMember(std::string_view name);
  // Assigns a member; answers the value assigned (as the assignment expression does).
  virtual Value SetMember(std::string_view name, const Value& value);
  virtual Value CallMethod(std::string_view name, std::span<const Value> args);
};
using ObjectPtr = std::shared_ptr<Object>;

class Value {
 public:
  enum class Type : uint8_t { Nil, Text, Number, Date, Logical, Memo, Array, Block, Object };

  // The display width and decimals a number carries. kNoWidth: no width carried (Str then uses
  // ten digits for the integer part); kNoDecimals: no decimals carried (Str then uses 0 for an
  // integral value and the SET DECIMALS setting otherwise).
  static constexpr int kNoWidth = 0;
  static constexpr int kNoDecimals = -1;

  Value() = default;  // NIL
  Value(std::nullptr_t) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(const char* text) : data_(std::string(text)) {}
  // A one-byte text (explicit: a char is never taken for a number).
  explicit Value(char byte) : data_(std::string(1, byte)) {}
  // A computed number: carries no width and no decimals.
  Value(double number) : data_(NumberData{number, kNoWidth, kNoDecimals}) {}
  // An integer number (any integer type but bool and char): no width carried, 0 decimals.
  template <std::integral I>
  requires(!std::same_as<I, bool> && !std::same_as<I, char>) Value(I number)
      : data_(NumberData{static_cast<double>(number), kNoWidth, 0}) {}
  Value(Date date) : data_(date) {}
  Value(bool logical) : data_(logical) {}
  // A null pointer gives NIL.
  Value(ArrayPtr array);
  Value(BlockPtr block);
  Value(ObjectPtr object);

  // A number with the width and decimals it carries (a field's N(10,2) value: width 10, decimals
  // 2).
  static Value Number(double number, int width, int decimals);
  static Value Memo(std::string text);
  // A new array of `size` NIL elements, or of the given elements.
  static Value NewArray(size_t size = 0);
  static Value ArrayOf(std::initializer_list<Value> elements);

  Type type() const { return static_cast<Type>(data_.index()); }
  // The letter VALTYPE answers: U C N D L M A B O.
  char TypeLetter() const;

  bool IsNil() const { return type() == Type::Nil; }
  // True for text and memo: both hold bytes.
  bool IsText() const { return type() == Type::Text || type() == Type::Memo; }
  bool IsMemo() const { return type() == Type::Memo; }
  bool IsNumber() const { return type() == Type::Number; }
  bool IsDate() const { return type() == Type::Date; }
  bool IsLogical() const { return type() == Type::Logical; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsBlock() const { return type() == Type::Block; }
  bool IsObject() const { return type() == Type::Object; }

  // Accessors: the value must be of the type (checked; a wrong type throws std::bad_variant_access,
  // a programming fault; callers that accept any type check first).
  const std::string& AsText() const;  // text or memo
  double AsNumber() const { return std::get<NumberData>(data_).value; }
  int NumberWidth() const { return std::get<NumberData>(data_).width; }
  int NumberDecimals() const { return std::get<NumberData>(data_).decimals; }
  Date AsDate() const { return std::get<Date>(data_); }
  bool AsLogical() const { return std::get<bool>(data_); }
  const ArrayPtr& AsArray() const { return std::get<ArrayPtr>(data_); }
  const BlockPtr& AsBlock() const { return std::get<BlockPtr>(data_); }
  const ObjectPtr& AsObject() const { return std::get<ObjectPtr>(data_); }

  // Text of a text or memo value, else the empty text (for callers that tolerate any type).
  std::string_view TextOr(std::string_view fallback = {}) const;
  // Number of a numeric value, else the fallback.
  double NumberOr(double fallback = 0) const;
  // Date of a date value, else the fallback (the empty date).
  Date DateOr(Date fallback = Date()) const { return IsDate() ? AsDate() : fallback; }
  // Whether the value is the logical .T. (false for .F. and for every other type).
  bool IsTrue() const { return IsLogical() && AsLogical(); }

  // Byte-exact identity, the `==` operator of stored expressions (see ExactlyEqual below).
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct NumberData {
    double value;
    int16_t width;
    int16_t decimals;
  };
  struct MemoData {
    std::string text;
  };
  // The alternative index is the Type.
  std::variant<std::monostate, std::string, NumberData, Date, bool, MemoData, ArrayPtr, BlockPtr,
               ObjectPtr>
      data_;
};

// Comparison of values as the relational operators of stored expressions see it.
//
// Values of the same type compare by value; text and memo compare with each other. Texts follow
// the collation selected in the settings ("ESWIN" or byte order). With `exact` false (SET EXACT
// OFF) texts compare only over the length of the right-hand text, so "" on the right equals every
// text and "abc" equals "ab" (but "ab" is less than "abc"); with `exact` true trailing blanks are
// ignored and the whole texts compare. NIL equals NIL; arrays, blocks and objects are equal only
// when they are the same reference and have no order. Values of different types (and a NIL with
// anything else) answer unordered: the caller raises the type-mismatch error if it must; but
// `x = NIL` and `x == NIL` are plain false for any non-NIL x, never an error. Texts are never
// copied or allocated to compare.
std::partial_ordering Compare(const Value& left, const Value& right, bool exact);
// The same under the current SET EXACT setting.
std::partial_ordering Compare(const Value& left, const Value& right);

// The `=` operator: Compare(...) == 0 under the current SET EXACT (false for different types).
bool Equal(const Value& left, const Value& right);
// The `==` operator: same type and same value; texts byte by byte over their whole length
// (trailing blanks count), numbers by value only, references by identity.
bool ExactlyEqual(const Value& left, const Value& right);

// A total order for sorting mixed values (ASORT without a block): first by type in the order
// NIL, logical, number, date, text/memo, array, block, object, then by value (texts in full,
// by the current collation); references of the same type keep their order (answer 0).
// Answers -1, 0 or 1.
int SortOrder(const Value& left, const Value& right);

// Text comparison under the selected collation: negative, 0 or positive. `exact` as in Compare.
int CompareText(std::string_view left, std::string_view right, bool exact);

}  // namespace xb
