// VALTYPE, EMPTY, CVALTOCHAR, UVALBLANK and DESCEND.
#include "xbase/conversions.h"

#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// Text with no characters is blank too, since the loop then finds nothing to object to. Tabs and
// line ends count as blank here, while WithoutLeadingBlanks strips spaces alone.
bool IsBlankText(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Text made up of spaces alone comes back empty: no first character is found, so the whole length
// is erased.
std::string WithoutLeadingBlanks(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  return text;
}

}  // namespace

std::string ValType(const Value& value) { return std::string(1, value.TypeLetter()); }

bool Empty(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return true;
    case Value::Type::Text:
    case Value::Type::Memo:
      return IsBlankText(value.AsText());
    case Value::Type::Number:
      // An exact comparison with no tolerance: 0.001 is not empty, even when its layout would show
      // it as 0.00.
      return value.AsNumber() == 0;
    case Value::Type::Date:
      return value.AsDate().IsEmpty();
    case Value::Type::Logical:
      return !value.AsLogical();
    case Value::Type::Array:
      return value.AsArray()->empty();
    case Value::Type::Block:
    case Value::Type::Object:
      return false;
  }
  return false;
}

std::string CValToChar(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return "NIL";
    case Value::Type::Text:
    case Value::Type::Memo:
      return value.AsText();
    case Value::Type::Number:
      // The number is written in its own layout, then any blanks that fill the width in front are
      // dropped, so the text starts at the sign or first digit.
      return WithoutLeadingBlanks(Str(value.AsNumber(), LayoutOf(value)));
    case Value::Type::Date:
      return DToC(value.AsDate());
    case Value::Type::Logical:
      return value.AsLogical() ? ".T." : ".F.";
    case Value::Type::Array:
      return "Array";
    case Value::Type::Block:
      return "Block";
    case Value::Type::Object:
      return "Object";
  }
  return "";
}

// The blank keeps the shape of the value: "ABC" gives three spaces, and a number gives zero with
// the same width and decimals. Types without a blank of their own give NIL.
Value UValBlank(const Value& value) {
  switch (value.type()) {
    case Value::Type::Text:
      return Value(std::string(value.AsText().size(), ' '));
    case Value::Type::Memo:
      return Value::Memo("");
    case Value::Type::Number:
      return Value::Number(0, value.NumberWidth(), value.NumberDecimals());
    case Value::Type::Date:
      return Value(Date());
    case Value::Type::Logical:
      return Value(false);
    case Value::Type::Array:
      return Value::NewArray();
    case Value::Type::Nil:
    case Value::Type::Block:
    case Value::Type::Object:
      return Value();
  }
  return Value();
}

// Gives a key that sorts in the opposite order, so an ascending sort on the result runs from high
// to low. Types that have no such key give NIL.
Value Descend(const Value& value) {
  switch (value.type()) {
    case Value::Type::Text:
    case Value::Type::Memo: {
      std::string text = value.AsText();
      for (char& c : text) {
        // Each byte becomes 256 minus itself: 'A' (65) turns into 191 and 'B' (66) into 190, so B
        // now sorts first. The mask keeps the result within one byte, and applying the step twice
        // restores the text.
        c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
      }
      return Value(std::move(text));
    }
    case Value::Type::Number:
      return Value::Number(-value.AsNumber(), value.NumberWidth(), value.NumberDecimals());
    case Value::Type::Date:
      // A date turns into a number, not another date: the later the day, the smaller the result.
      return Value(-static_cast<int64_t>(value.AsDate().DayNumber()));
    case Value::Type::Logical:
      return Value(!value.AsLogical());
    case Value::Type::Nil:
    case Value::Type::Array:
    case Value::Type::Block:
    case Value::Type::Object:
      return Value();
  }
  return Value();
}

void RegisterConversionFunctions(FunctionRegistry& registry) {
  registry.Add("VALTYPE", &ValType);
  registry.Add("EMPTY", &Empty);
  registry.Add("CVALTOCHAR", &CValToChar);
  registry.Add("UVALBLANK", &UValBlank);
  registry.Add("DESCEND", &Descend);
}

}  // namespace xb
