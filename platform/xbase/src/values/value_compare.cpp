// Comparison of values: the `=`, `==` and relational operators, and the total order of sorting.
#include "xbase/collation.h"
#include "xbase/settings.h"
#include "xbase/value.h"

namespace xb {
namespace {

// Gives three different comparisons of values. Compare serves the operators with a partial
// ordering, unordered for values that cannot be compared; its text rule follows the exact flag,
// read from the settings when the caller passes none. ExactlyEqual, which operator== uses,
// compares texts byte by byte and ignores that setting. SortOrder ranks the types first, so that
// mixed values can be sorted, and compares within a type after that.
std::partial_ordering FromInt(int c) {
  return c < 0   ? std::partial_ordering::less
         : c > 0 ? std::partial_ordering::greater
                 : std::partial_ordering::equivalent;
}

// Same reference: equivalent; different references have no order.
template <class Ptr>
std::partial_ordering SameReference(const Ptr& a, const Ptr& b) {
  return a == b ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

// Text and memo share a rank so that they sort among each other by content; the other types each
// form their own group.
int RankForSort(Value::Type type) {
  switch (type) {
    case Value::Type::Nil:
      return 0;
    case Value::Type::Logical:
      return 1;
    case Value::Type::Number:
      return 2;
    case Value::Type::Date:
      return 3;
    case Value::Type::Text:
    case Value::Type::Memo:
      return 4;
    case Value::Type::Array:
      return 5;
    case Value::Type::Block:
      return 6;
    case Value::Type::Object:
      return 7;
  }
  return 8;
}

}  // namespace

int CompareText(std::string_view left, std::string_view right, bool exact) {
  const CollationTable& collation = CollationTable::Current();
  return exact ? collation.CompareTrimmed(left, right) : collation.ComparePrefix(left, right);
}

std::partial_ordering Compare(const Value& left, const Value& right, bool exact) {
  // Must come before the type check: a text and a memo differ in type and would otherwise be
  // unordered.
  if (left.IsText() && right.IsText()) {
    return FromInt(CompareText(left.AsText(), right.AsText(), exact));
  }
  if (left.type() != right.type()) return std::partial_ordering::unordered;
  switch (left.type()) {
    case Value::Type::Nil:
      return std::partial_ordering::equivalent;
    case Value::Type::Number:
      // A NaN on either side gives unordered, so less, equal and greater are all false.
      return left.AsNumber() <=> right.AsNumber();
    case Value::Type::Date:
      return left.AsDate() <=> right.AsDate();
    case Value::Type::Logical:
      return left.AsLogical() <=> right.AsLogical();
    case Value::Type::Array:
      return SameReference(left.AsArray(), right.AsArray());
    case Value::Type::Block:
      return SameReference(left.AsBlock(), right.AsBlock());
    case Value::Type::Object:
      return SameReference(left.AsObject(), right.AsObject());
    case Value::Type::Text:
    case Value::Type::Memo:
      break;  // handled above
  }
  return std::partial_ordering::unordered;
}

std::partial_ordering Compare(const Value& left, const Value& right) {
  return Compare(left, right, settings::Exact());
}

// Unordered is not equal to 0, so values of different types are simply unequal. For texts the
// answer can change with the Exact setting.
bool Equal(const Value& left, const Value& right) { return Compare(left, right) == 0; }

bool ExactlyEqual(const Value& left, const Value& right) {
  // Trailing spaces and letter case count here: "a" and "a " differ.
  if (left.IsText() && right.IsText()) return left.AsText() == right.AsText();
  if (left.type() != right.type()) return false;
  switch (left.type()) {
    case Value::Type::Nil:
      return true;
    case Value::Type::Number:
      return left.AsNumber() == right.AsNumber();
    case Value::Type::Date:
      return left.AsDate() == right.AsDate();
    case Value::Type::Logical:
      return left.AsLogical() == right.AsLogical();
    case Value::Type::Array:
      // Arrays, blocks and objects are compared by reference, so two arrays with the same elements
      // are still unequal.
      return left.AsArray() == right.AsArray();
    case Value::Type::Block:
      return left.AsBlock() == right.AsBlock();
    case Value::Type::Object:
      return left.AsObject() == right.AsObject();
    case Value::Type::Text:
    case Value::Type::Memo:
      break;  // handled above
  }
  return false;
}

bool operator==(const Value& a, const Value& b) { return ExactlyEqual(a, b); }

int SortOrder(const Value& left, const Value& right) {
  const int rank_left = RankForSort(left.type());
  const int rank_right = RankForSort(right.type());
  if (rank_left != rank_right) return rank_left < rank_right ? -1 : 1;
  switch (left.type()) {
    case Value::Type::Text:
    case Value::Type::Memo: {
      // One side may be a text and the other a memo, as both have the same rank. The Exact setting
      // plays no part in sorting.
      const int c = CollationTable::Current().Compare(left.AsText(), right.AsText());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case Value::Type::Number:
    case Value::Type::Date:
    case Value::Type::Logical: {
      const std::partial_ordering order = Compare(left, right, true);
      return order < 0 ? -1 : order > 0 ? 1 : 0;  // NaN counts as equal
    }
    case Value::Type::Nil:
    case Value::Type::Array:
    case Value::Type::Block:
    case Value::Type::Object:
      // References have no order among themselves, so different arrays tie. A result of 0
      // therefore does not mean that the values are equal.
      return 0;
  }
  return 0;
}

}  // namespace xb
