// Comparison and combination of condition rows.
#include "reports/condition_rows.h"

#include <algorithm>
#include <cmath>

#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/date.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Decides whether a record meets a list of condition rows. CombineConditions starts a Walk, whose
// Range goes through the rows of one kind, calling itself for bracketed groups. For an ordinary
// row, Test fetches the column's value, optionally passes it through a function, has PrepareSides
// turn value and stored operand into comparable texts, and lets ApplyOperator judge them; list
// rows go to InList instead. Both sides must be prepared together, since padding and number
// shifting depend on the pair.
std::string Quoted(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return text;
}

bool ReadsLogical(std::string_view text) {
  const std::string t = xb::AsciiUpperText(xb::AllTrim(text));
  return t == ".T." || t == ".F.";
}

// NIL reads as an empty text, so on a text row operator 8 counts it as empty.
std::string RowText(const xb::Value& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsNil()) return {};
  return xb::CValToChar(value);
}

xb::Date ReadDate(const xb::Value& value) {
  if (value.IsDate()) return value.AsDate();
  return xb::CToD(xb::AllTrim(value.TextOr()));
}

// False gives "1" and true "2", so that false sorts before true when compared as text.
std::string Logical(bool on) { return on ? "2" : "1"; }

}  // namespace

PreparedSides PrepareSides(char type, const xb::Value& row_value, std::string_view stored,
                           const std::vector<std::string>& coded_values) {
  PreparedSides sides;
  switch (xb::AsciiUpper(type)) {
    case 'N':
    case 'H': {
      double row =
          xb::Round(row_value.IsText() ? xb::Val(row_value.AsText()) : row_value.NumberOr(0), 6);
      double other = xb::Round(xb::Val(stored), 6);
      // Numbers are compared as right-aligned text, where a minus sign would spoil the order.
      // Adding the same amount to both sides removes it and keeps their difference: row -5 against
      // -7 first becomes 0 and -2, then 2 and 0, so the row is still the greater.
      if (row < 0) {
        other += -row;
        row = 0;
      }
      if (other < 0) {
        row += -other;
        other = 0;
      }
      sides = {xb::Str(row, 20, 6), xb::Str(other, 20, 6)};
      break;
    }
    case 'L': {
      const std::string text = xb::AsciiUpperText(xb::AllTrim(stored));
      sides.row = row_value.IsLogical() ? Logical(row_value.AsLogical()) : RowText(row_value);
      sides.stored = text == ".T." ? "2" : text == ".F." ? "1" : std::string(stored);
      break;
    }
    case 'D':
    case 'F':
      sides = {xb::DToS(ReadDate(row_value)), xb::DToS(ReadDate(xb::Value(stored)))};
      break;
    case 'V': {
      const double position = xb::Val(stored);
      // The stored operand is a 1-based position in the coded values, not the value itself: "2"
      // compares the row with coded_values[1].
      if (position >= 1 && position <= static_cast<double>(coded_values.size())) {
        sides = {xb::AllTrim(RowText(row_value)),
                 xb::AllTrim(coded_values[static_cast<size_t>(position) - 1])};
      } else {
        sides = {"", ""};
      }
      const size_t width = std::max(sides.row.size(), sides.stored.size());
      sides = {xb::PadR(sides.row, width), xb::PadR(sides.stored, width)};
      break;
    }
    case 'A':
      sides = {RowText(row_value), std::string(stored)};
      break;
    default: {
      sides = {Quoted(xb::AllTrim(RowText(row_value))), Quoted(xb::AllTrim(stored))};
      // Padding to the longer side makes trailing blanks irrelevant, even to the plain equality of
      // operators 1 and 2.
      const size_t width = std::max(sides.row.size(), sides.stored.size());
      sides = {xb::PadR(sides.row, width), xb::PadR(sides.stored, width)};
      break;
    }
  }
  // This runs after the padding and removes it again, so that ".t." on one side matches ".T." on
  // the other whatever the type.
  if (ReadsLogical(sides.row) || ReadsLogical(sides.stored)) {
    sides = {xb::AsciiUpperText(xb::AllTrim(sides.row)),
             xb::AsciiUpperText(xb::AllTrim(sides.stored))};
  }
  return sides;
}

bool ApplyOperator(int op, const PreparedSides& sides, const xb::Value& row_value) {
  // Emptiness is judged on the original value first: a number is never empty, not even 0, and a
  // logical is empty when false. Other values are empty when their prepared text is blank.
  if (op == 8 || op == 9) {
    const bool empty = row_value.IsNumber()    ? false
                       : row_value.IsLogical() ? !row_value.AsLogical()
                                               : xb::AllTrim(sides.row).empty();
    return op == 8 ? empty : !empty;
  }
  if (op == 10) {
    // A blank operand is contained in every text, so the test then holds.
    const std::string needle = xb::AllTrim(sides.stored);
    return xb::AllTrim(sides.row).find(needle) != std::string::npos;
  }
  const int order = xb::CompareText(sides.row, sides.stored, true);
  switch (op) {
    case 3:
      return order != 0;
    case 4:
      return order < 0;
    case 5:
      return order > 0;
    case 6:
      return order <= 0;
    case 7:
      return order >= 0;
    default:
      return sides.row == sides.stored;  // 1 and 2
  }
}

namespace {

struct Walk {
  const std::vector<ConditionRow>& rows;
  char kind;
  const ConditionContext& context;
  bool evaluated = false;

  // The index of the row that closes the group opened at `open` (rows.size() when none).
  size_t GroupEnd(size_t open) const {
    // Brackets are counted only on rows of the walked kind, so an inner group's closing row does
    // not end the outer one.
    int depth = 0;
    for (size_t i = open; i < rows.size(); ++i) {
      if (rows[i].kind != kind) continue;
      if (rows[i].bracket == '(') ++depth;
      if (rows[i].bracket == ')' && --depth <= 0) return i;
    }
    return rows.size();
  }

  std::optional<bool> Test(const ConditionRow& row) {
    std::optional<xb::Value> value = context.column_value(row.column);
    // No value means the row is passed over, which differs from a failed test: neither the result
    // nor the evaluated flag changes.
    if (!value) return std::nullopt;
    evaluated = true;
    if (!xb::AllTrim(row.function).empty() && context.call)
      value = context.call(xb::AllTrim(row.function), *value);
    std::vector<std::string> coded;
    if (xb::AsciiUpper(row.type) == 'V' && context.coded)
      coded = context.coded(row.table, row.field);
    const PreparedSides sides = PrepareSides(row.type, *value, row.value, coded);
    return ApplyOperator(row.op, sides, *value);
  }

  bool InList(const ConditionRow& row) {
    std::optional<xb::Value> value = context.column_value(row.column);
    if (!value) return false;
    evaluated = true;
    if (context.ranges == nullptr) return false;
    // The ranges are keyed by the trimmed, upper-cased table and field names joined without a
    // separator.
    const std::string name = xb::Upper(xb::AllTrim(row.table)) + xb::Upper(xb::AllTrim(row.field));
    const auto list = context.ranges->find(name);
    if (list == context.ranges->end()) return false;
    const std::string text = xb::AllTrim(RowText(*value));
    for (const xb::Value& accepted : list->second)
      if (xb::AllTrim(RowText(accepted)) == text) return true;
    return false;
  }

  // Evaluates rows [first, last) (a group when `group`: its first row opens it); *last_link
  // receives the link of the last evaluated row.
  bool Range(size_t first, size_t last, bool group, int* last_link) {
    bool result = true;
    bool started = false;
    int previous = 0;
    for (size_t i = first; i < last; ++i) {
      const ConditionRow& row = rows[i];
      if (row.kind != kind) continue;
      bool value;
      int link = row.link;
      // A group's opening row is itself a condition. When Range is called for that group, its
      // first row must not count as opening again, or the recursion would never end.
      const bool opens = row.bracket == '(' && !(group && i == first);
      if (opens) {
        const size_t end = GroupEnd(i);
        int group_link = 0;
        // The closing row also carries a condition, hence end + 1; a group left unclosed stops at
        // last. Afterwards i rests on the group's final row, and the loop's increment steps past
        // it.
        value = Range(i, std::min(end + 1, last), true, &group_link);
        link = group_link;
        i = std::min(end, last - 1);
      } else if (xb::AsciiUpper(row.type) == 'A') {
        if (!context.column_value(row.column)) continue;
        result = InList(row);
        started = true;
        previous = link;
        if (!result && previous == 2) break;
        continue;
      } else {
        const std::optional<bool> tested = Test(row);
        if (!tested) continue;
        value = *tested;
      }
      // Rows combine strictly from left to right, without precedence, each joined by the link of
      // the row before it: 2 is "and", anything else "or". A or B and C is thus read as (A or B)
      // and C.
      if (!started) {
        result = value;
        started = true;
      } else if (previous == 2) {
        result = result && value;
      } else {
        result = result || value;
      }
      previous = link;
      if (!result && previous == 2) break;
    }
    *last_link = previous;
    return result;
  }
};

}  // namespace

ConditionResult CombineConditions(const std::vector<ConditionRow>& rows, char kind,
                                  const ConditionContext& context) {
  Walk walk{rows, kind, context};
  int link = 0;
  ConditionResult result;
  result.holds = walk.Range(0, rows.size(), false, &link);
  result.evaluated = walk.evaluated;
  // With no row evaluated Range answers true; for kind 'D' that is turned into false, while other
  // kinds keep it.
  if (kind == 'D' && !walk.evaluated) result.holds = false;
  return result;
}

}  // namespace reports
