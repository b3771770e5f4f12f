// The operators of the expression language over values: arithmetic (numbers, texts, dates),
// comparison, containment, logic, assignment, ++/-- and array elements. A type fault raises the
// operator's argument error (sub-codes as xBase numbers them); the handler's substitute becomes
// the operator's result.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "expr_code.h"
#include "xbase/error.h"
#include "xbase/text_functions.h"

namespace xb {
namespace {

// An operator's name and sub-code as they appear in a raised error.
struct OperatorInfo {
  std::string_view spelling;
  int sub_code;
};

// Gives ArgumentFault and Overflow the operator's spelling. Unary minus does not come through
// here: Unary raises its own error, with the default's sub-code 1080 but the spelling "-".
OperatorInfo Info(Tok op) {
  switch (op) {
    case Tok::kPlus:
      return {"+", 1081};
    case Tok::kMinus:
      return {"-", 1082};
    case Tok::kStar:
      return {"*", 1083};
    case Tok::kSlash:
      return {"/", 1084};
    case Tok::kPercent:
      return {"%", 1085};
    case Tok::kPower:
      return {"**", 1088};
    case Tok::kInc:
      return {"++", 1086};
    case Tok::kDec:
      return {"--", 1087};
    case Tok::kEqEq:
      return {"==", 1070};
    case Tok::kEq:
      return {"=", 1071};
    case Tok::kNe:
      return {"<>", 1072};
    case Tok::kLt:
      return {"<", 1073};
    case Tok::kLe:
      return {"<=", 1074};
    case Tok::kGt:
      return {">", 1075};
    case Tok::kGe:
      return {">=", 1076};
    case Tok::kNot:
      return {".NOT.", 1077};
    case Tok::kAnd:
      return {".AND.", 1078};
    case Tok::kOr:
      return {".OR.", 1079};
    case Tok::kDollar:
      return {"$", 1109};
    default:
      return {"?", 1080};
  }
}

// Raises the error with the operands as its arguments and passes on what the handler answers, so
// callers simply return this value.
Value ArgumentFault(Tok op, std::vector<Value> args) {
  OperatorInfo info = Info(op);
  return RaiseBaseError(GenCode::Argument, info.sub_code, info.spelling, std::move(args));
}

// The decimals a computed number carries: the larger of the operands' (kNoDecimals counts as -1).
int MaxDecimals(const Value& a, const Value& b) {
  return std::max(a.NumberDecimals(), b.NumberDecimals());
}

// Leaves the width unset, so a computed number does not inherit the display width of its operands.
Value Computed(double number, int decimals) {
  return Value::Number(number, Value::kNoWidth, decimals);
}

// A date moved by a number of days (truncated toward zero), kept within the day-number range.
Value DateMoved(Date date, double days) {
  if (!(std::fabs(days) < 1e9)) days = days < 0 ? -1e9 : 1e9;  // NaN and huge counts too
  // Adds in 64 bits, so the sum cannot overflow before it is clamped: day 2,000,000,000 moved by
  // 1,000,000,000 gives 3,000,000,000, which is cut to 2,147,483,647. A sum below zero becomes day
  // 0.
  int64_t day = static_cast<int64_t>(date.DayNumber()) + static_cast<int64_t>(days);
  day = std::clamp<int64_t>(day, 0, std::numeric_limits<int32_t>::max());
  return Value(Date::FromDayNumber(static_cast<int32_t>(day)));
}

// A joined text longer than the longest text the runtime makes raises the string overflow.
bool TooLong(const Value& l, const Value& r) {
  return static_cast<int64_t>(l.AsText().size() + r.AsText().size()) > kMaxTextLength;
}

Value Overflow(Tok op, const Value& l, const Value& r) {
  return RaiseBaseError(GenCode::StringOverflow, 1209, Info(op).spelling, {l, r});
}

// Two texts match even if their type() differs; other values need the same type. Equality,
// ExactEquality and Ordering check this before they compare.
bool SameKind(const Value& a, const Value& b) {
  return (a.IsText() && b.IsText()) || a.type() == b.type();
}

// Ordering tests only the left value with this, as SameKind has already shown that the right one
// is of the same kind. Arrays, blocks and NIL have no order, so even NIL < NIL raises the argument
// error.
bool Orderable(const Value& a) { return a.IsText() || a.IsNumber() || a.IsDate() || a.IsLogical(); }

// Picks the meaning from both operand types. Numbers keep the larger count of decimals, so 1.50 +
// 2.125 carries three. A date and a number may come in either order, unlike in Minus.
Value Plus(const Value& l, const Value& r) {
  if (l.IsNumber() && r.IsNumber()) return Computed(l.AsNumber() + r.AsNumber(), MaxDecimals(l, r));
  if (l.IsText() && r.IsText()) {
    if (TooLong(l, r)) return Overflow(Tok::kPlus, l, r);
    std::string text;
    text.reserve(l.AsText().size() + r.AsText().size());
    text += l.AsText();
    text += r.AsText();
    return Value(std::move(text));
  }
  if (l.IsDate() && r.IsNumber()) return DateMoved(l.AsDate(), r.AsNumber());
  if (l.IsNumber() && r.IsDate()) return DateMoved(r.AsDate(), l.AsNumber());
  return ArgumentFault(Tok::kPlus, {l, r});
}

Value Minus(const Value& l, const Value& r) {
  if (l.IsNumber() && r.IsNumber()) return Computed(l.AsNumber() - r.AsNumber(), MaxDecimals(l, r));
  if (l.IsText() && r.IsText()) {
    if (TooLong(l, r)) return Overflow(Tok::kMinus, l, r);
    // The left text's trailing blanks move to the end of the result.
    const std::string& left = l.AsText();
    // The length without trailing blanks. A left text that is empty or all blanks keeps nothing,
    // so the whole of it moves behind the right text.
    const size_t kept =
        left.find_last_not_of(' ') == std::string::npos ? 0 : left.find_last_not_of(' ') + 1;
    std::string text;
    text.reserve(left.size() + r.AsText().size());
    text.append(left, 0, kept);
    text += r.AsText();
    // Puts back as many blanks as were cut, so the length is still the sum of both: "ab  " - "cd"
    // gives "abcd  ", six characters.
    text.append(left.size() - kept, ' ');
    return Value(std::move(text));
  }
  if (l.IsDate() && r.IsNumber()) return DateMoved(l.AsDate(), -r.AsNumber());
  if (l.IsDate() && r.IsDate()) {
    // Two dates give the days between them, negative when the left one is earlier. The left day
    // number is widened first, so the subtraction runs in 64 bits.
    return Value(static_cast<int64_t>(l.AsDate().DayNumber()) - r.AsDate().DayNumber());
  }
  return ArgumentFault(Tok::kMinus, {l, r});
}

// Handles the four operators that take numbers only. The default branch is kPower, so an operator
// newly routed here by ApplyBinary needs its own case, or it would compute a power.
Value Arithmetic(Tok op, const Value& l, const Value& r) {
  if (!l.IsNumber() || !r.IsNumber()) return ArgumentFault(op, {l, r});
  const double a = l.AsNumber();
  const double b = r.AsNumber();
  switch (op) {
    case Tok::kStar: {
      const int dl = l.NumberDecimals(), dr = r.NumberDecimals();
      // Decimals add up in a product: 1.25 * 1.5 is 1.875, with 2 + 1 = 3 decimals. If either
      // count is unset the result's is unset too, since adding a -1 would give a wrong count.
      return Computed(a * b, dl < 0 || dr < 0 ? Value::kNoDecimals : dl + dr);
    }
    case Tok::kSlash:
      // Tested before dividing, because a floating-point division by zero would quietly give
      // infinity or NaN instead of an error. A negative zero also counts as zero here.
      if (b == 0) return RaiseBaseError(GenCode::ZeroDivide, 1340, "/", {l, r});
      return Computed(a / b, Value::kNoDecimals);
    case Tok::kPercent:
      if (b == 0) return RaiseBaseError(GenCode::ZeroDivide, 1341, "%", {l, r});
      // fmod takes the sign of the left operand: -7 % 3 is -1, not 2.
      return Computed(std::fmod(a, b), MaxDecimals(l, r));
    default:  // kPower
      return Computed(std::pow(a, b), Value::kNoDecimals);
  }
}

// = and <> (and their NIL rules): NIL equals only NIL; texts under SET EXACT; references by
// identity.
Value Equality(Tok op, const Value& l, const Value& r) {
  const bool negate = op == Tok::kNe;
  // Comes before SameKind, so comparing anything with NIL never raises an error. For NIL <> 5 the
  // inner test is false and negate is true, which answers true; NIL <> NIL answers false.
  if (l.IsNil() || r.IsNil()) return Value((l.IsNil() && r.IsNil()) != negate);
  if (!SameKind(l, r)) return ArgumentFault(op, {l, r});
  return Value(Equal(l, r) != negate);
}

// Follows the same NIL and type rules as Equality but compares with ExactlyEqual.
Value ExactEquality(const Value& l, const Value& r) {
  if (l.IsNil() || r.IsNil()) return Value(l.IsNil() && r.IsNil());
  if (!SameKind(l, r)) return ArgumentFault(Tok::kEqEq, {l, r});
  return Value(ExactlyEqual(l, r));
}

Value Ordering(Tok op, const Value& l, const Value& r) {
  if (!SameKind(l, r) || !Orderable(l)) return ArgumentFault(op, {l, r});
  // The order is partial: if the two values are unordered, as a NaN is with any number, all four
  // operators answer false.
  const std::partial_ordering order = Compare(l, r);
  switch (op) {
    case Tok::kLt:
      return Value(order < 0);
    case Tok::kLe:
      return Value(order <= 0);
    case Tok::kGt:
      return Value(order > 0);
    default:
      return Value(order >= 0);  // kGe
  }
}

// a $ b: the text a occurs in b; the empty text occurs nowhere.
Value Contained(const Value& l, const Value& r) {
  if (!l.IsText() || !r.IsText()) return ArgumentFault(Tok::kDollar, {l, r});
  const std::string& needle = l.AsText();
  // find would report an empty needle at position 0, so emptiness is tested separately.
  return Value(!needle.empty() && r.AsText().find(needle) != std::string::npos);
}

// Serves .NOT., unary plus and unary minus; whatever is neither kNot nor kPlus negates. Plus hands
// a number back unchanged, but still raises the error for other types.
class Unary final : public Code {
 public:
  Unary(Tok op, CodePtr operand) : op_(op), operand_(std::move(operand)) {}
  Value Eval(Frame& frame) const override {
    Value v = operand_->Eval(frame);
    if (op_ == Tok::kNot) return v.IsLogical() ? Value(!v.AsLogical()) : ArgumentFault(op_, {v});
    if (!v.IsNumber()) return RaiseBaseError(GenCode::Argument, 1080, "-", {v});
    if (op_ == Tok::kPlus) return v;
    // 0 - x, not -x: a negated zero would show as "-0".
    return Value::Number(0.0 - v.AsNumber(), v.NumberWidth(), v.NumberDecimals());
  }

 private:
  Tok op_;
  CodePtr operand_;
};

// Runs both operands, left first, before any type is checked, so side effects on the right happen
// even when the left has the wrong type. Operators that may skip the right side belong in Logical.
class Binary final : public Code {
 public:
  Binary(Tok op, CodePtr left, CodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  Value Eval(Frame& frame) const override {
    Value l = left_->Eval(frame);
    Value r = right_->Eval(frame);
    return ApplyBinary(op_, l, r);
  }

 private:
  Tok op_;
  CodePtr left_;
  CodePtr right_;
};

// .AND. and .OR.: the right operand runs only when the left does not decide.
class Logical final : public Code {
 public:
  Logical(Tok op, CodePtr left, CodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  Value Eval(Frame& frame) const override {
    Value l = left_->Eval(frame);
    if (!l.IsLogical()) return ArgumentFault(op_, {l});
    // The left value decides when it is true for .OR. or false for .AND.. With .F. .AND. x the
    // test is false == false, so .F. is answered and x never runs. Otherwise the left is neutral
    // and the right value is the result.
    if (l.AsLogical() == (op_ == Tok::kOr)) return l;
    Value r = right_->Eval(frame);
    if (!r.IsLogical()) return ArgumentFault(op_, {l, r});
    return r;
  }

 private:
  Tok op_;
  CodePtr left_;
  CodePtr right_;
};

// Maps an assignment token to the binary operator that computes it. kPowerAssign falls to the
// default, and Assign deals with plain kAssign before calling this.
Tok CompoundOperator(Tok assign) {
  switch (assign) {
    case Tok::kPlusAssign:
      return Tok::kPlus;
    case Tok::kMinusAssign:
      return Tok::kMinus;
    case Tok::kStarAssign:
      return Tok::kStar;
    case Tok::kSlashAssign:
      return Tok::kSlash;
    case Tok::kPercentAssign:
      return Tok::kPercent;
    default:
      return Tok::kPower;
  }
}

// x op= v: the right side runs after the target has been read once.
class CompoundChange final : public Change {
 public:
  CompoundChange(Tok op, const Code& value, Frame& frame) : op_(op), value_(value), frame_(frame) {}
  Value Apply(const Value& old) const override {
    return ApplyBinary(op_, old, value_.Eval(frame_));
  }

 private:
  Tok op_;
  const Code& value_;
  Frame& frame_;
};

class Assign final : public Code {
 public:
  Assign(Tok op, TargetPtr target, CodePtr value)
      : op_(op), target_(std::move(target)), value_(std::move(value)) {}
  Value Eval(Frame& frame) const override {
    // The value runs before the target's own parts: in a[i] := v, v is evaluated first, then a and
    // i inside Store. The compound forms go the other way round, as Update locates and reads the
    // target before Apply runs the value.
    if (op_ == Tok::kAssign) return target_->Store(frame, value_->Eval(frame));
    return target_->Update(frame, CompoundChange(CompoundOperator(op_), *value_, frame), false);
  }

 private:
  Tok op_;
  TargetPtr target_;
  CodePtr value_;
};

// The step of ++ and --: one up or down for a number, which keeps its width and decimals, or one
// day for a date. For other types the error's substitute becomes the new value that Update stores.
class StepChange final : public Change {
 public:
  explicit StepChange(Tok op) : op_(op) {}
  Value Apply(const Value& old) const override {
    const int step = op_ == Tok::kInc ? 1 : -1;
    if (old.IsNumber()) {
      return Value::Number(old.AsNumber() + step, old.NumberWidth(), old.NumberDecimals());
    }
    if (old.IsDate()) return DateMoved(old.AsDate(), step);
    return ArgumentFault(op_, {old});
  }

 private:
  Tok op_;
};

class IncDec final : public Code {
 public:
  IncDec(Tok op, bool postfix, TargetPtr target)
      : op_(op), postfix_(postfix), target_(std::move(target)) {}
  Value Eval(Frame& frame) const override {
    // A postfix form asks Update for the old value, a prefix form for the new one.
    return target_->Update(frame, StepChange(op_), postfix_);
  }

 private:
  Tok op_;
  bool postfix_;
  TargetPtr target_;
};

// a[i]: elements numbered from 1.
class Index final : public TargetCode {
 public:
  Index(CodePtr array, CodePtr index) : array_(std::move(array)), index_(std::move(index)) {}

  Value Eval(Frame& frame) const override {
    Value array = array_->Eval(frame);
    Value index = index_->Eval(frame);
    Value fault;
    const size_t at = Locate(array, index, false, fault);
    // The local array value holds a reference to the array, so the array stays alive while the
    // element is copied out.
    return at == 0 ? fault : (*array.AsArray())[at - 1];
  }
  Value Store(Frame& frame, Value value) const override {
    Value array = array_->Eval(frame);
    Value index = index_->Eval(frame);
    Value fault;
    const size_t at = Locate(array, index, true, fault);
    // Nothing is stored after a fault; the assignment answers the error's substitute instead of
    // the value.
    if (at == 0) return fault;
    (*array.AsArray())[at - 1] = value;
    return value;
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    Value array = array_->Eval(frame);
    Value index = index_->Eval(frame);
    Value fault;
    size_t at = Locate(array, index, false, fault);
    if (at == 0) return fault;
    // Copied, not referenced, because Apply may resize the array and move its elements. The array
    // and index are evaluated only once, so a[f()] += 1 calls f a single time.
    Value old = (*array.AsArray())[at - 1];
    Value now = change.Apply(old);
    // The change may have run code that resized the array: check the position again.
    if ((at = Locate(array, index, true, fault)) == 0) return fault;
    (*array.AsArray())[at - 1] = now;
    return answer_old ? old : now;
  }

 private:
  // The 1-based position, or 0 after raising the error (`fault` is its substitute).
  static size_t Locate(const Value& array, const Value& index, bool assign, Value& fault) {
    const std::string_view operation = assign ? "array assign" : "array access";
    if (!array.IsArray() || !index.IsNumber()) {
      fault = RaiseBaseError(GenCode::Argument, assign ? 1069 : 1068, operation, {array, index});
      return 0;
    }
    // Fractions are dropped, so 2.9 selects element 2 and 0.5 becomes 0, which is out of bounds.
    const double position = std::trunc(index.AsNumber());
    // Written as a negated range test so that NaN fails as well. It must come before the cast,
    // since converting an out-of-range double to size_t is undefined. An empty array has no valid
    // position.
    if (!(position >= 1 && position <= static_cast<double>(array.AsArray()->size()))) {
      fault = RaiseBaseError(GenCode::Bound, assign ? 1133 : 1132, operation, {array, index});
      return 0;
    }
    return static_cast<size_t>(position);
  }

  CodePtr array_;
  CodePtr index_;
};

}  // namespace

// Applies an operator to two values already computed; Binary and CompoundChange both use it. .AND.
// and .OR. are not handled here and would end in the default's argument error.
Value ApplyBinary(Tok op, const Value& left, const Value& right) {
  switch (op) {
    case Tok::kPlus:
      return Plus(left, right);
    case Tok::kMinus:
      return Minus(left, right);
    case Tok::kStar:
    case Tok::kSlash:
    case Tok::kPercent:
    case Tok::kPower:
      return Arithmetic(op, left, right);
    case Tok::kEq:
    case Tok::kNe:
      return Equality(op, left, right);
    case Tok::kEqEq:
      return ExactEquality(left, right);
    case Tok::kLt:
    case Tok::kLe:
    case Tok::kGt:
    case Tok::kGe:
      return Ordering(op, left, right);
    case Tok::kDollar:
      return Contained(left, right);
    default:
      return ArgumentFault(op, {left, right});
  }
}

CodePtr MakeUnary(Tok op, CodePtr operand) {
  return std::make_unique<Unary>(op, std::move(operand));
}

CodePtr MakeBinary(Tok op, CodePtr left, CodePtr right) {
  // These two need Logical, because Binary would always run the right operand.
  if (op == Tok::kAnd || op == Tok::kOr) {
    return std::make_unique<Logical>(op, std::move(left), std::move(right));
  }
  return std::make_unique<Binary>(op, std::move(left), std::move(right));
}

CodePtr MakeAssign(Tok op, TargetPtr target, CodePtr value) {
  return std::make_unique<Assign>(op, std::move(target), std::move(value));
}

CodePtr MakeIncDec(Tok op, bool postfix, TargetPtr target) {
  return std::make_unique<IncDec>(op, postfix, std::move(target));
}

// In a[i][j] := v the outer node reads the inner one through Eval to get the row, then stores into
// that row.
TargetPtr MakeIndex(CodePtr array, CodePtr index) {
  return std::make_unique<Index>(std::move(array), std::move(index));
}

}  // namespace xb
