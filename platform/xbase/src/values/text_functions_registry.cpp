// Registers the text functions by name for stored expressions: thin adapters from xb::Value
// arguments to the typed functions of text_functions.h, collation.h and codepage.h.
#include "xbase/codepage.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace xb {
namespace {

// A PAD function by name: texts are padded as they are, numbers, dates and logicals in their
// text form; other values give "".
template <std::string (*PadFn)(std::string_view, int64_t, char)>
std::string PadValue(const Value& value, int64_t length, std::optional<std::string_view> fill) {
  const char fill_char = fill && !fill->empty() ? fill->front() : ' ';
  if (value.IsText()) return PadFn(value.AsText(), length, fill_char);
  if (value.IsNumber() || value.IsDate() || value.IsLogical()) {
    return PadFn(CValToChar(value), length, fill_char);
  }
  return {};
}

int64_t AtValue(std::string_view search, std::string_view text, std::optional<int64_t> occurrence) {
  return At(search, text, occurrence.value_or(1));
}
int64_t RAtValue(std::string_view search, std::string_view text,
                 std::optional<int64_t> occurrence) {
  return RAt(search, text, occurrence.value_or(1));
}

std::string StrTranValue(std::string_view text, std::string_view search,
                         std::optional<std::string_view> replace, std::optional<int64_t> start,
                         std::optional<int64_t> count) {
  return StrTran(text, search, replace.value_or(std::string_view()), start.value_or(1), count);
}

// The character tests answer false for anything but a text, as xBase does.
template <bool (*Test)(std::string_view)>
bool TestText(const Value& value) {
  return value.IsText() && Test(value.AsText());
}

}  // namespace

void RegisterTextFunctions(FunctionRegistry& registry) {
  registry.Add("ALLTRIM", &AllTrim);
  registry.Add("TRIM", &Trim);
  registry.Add("RTRIM", &RTrim);
  registry.Add("LTRIM", &LTrim);
  registry.Add("PADR", &PadValue<&PadR>);
  registry.Add("PADL", &PadValue<&PadL>);
  registry.Add("PADC", &PadValue<&PadC>);
  registry.Add("SUBSTR", &SubStr);
  registry.Add("LEFT", &Left);
  registry.Add("RIGHT", &Right);
  registry.Add("AT", &AtValue);
  registry.Add("RAT", &RAtValue);
  registry.Add("STRTRAN", &StrTranValue);
  registry.Add("STUFF", &Stuff);
  registry.Register("LEN", [](std::span<const Value> args) -> Value {
    if (!args.empty() && args[0].IsText()) return Value(args[0].AsText().size());
    if (!args.empty() && args[0].IsArray()) return Value(args[0].AsArray()->size());
    return RaiseArgumentError("LEN", args);
  });
  registry.Add("SPACE", &Space);
  registry.Add("REPLICATE", &Replicate);
  registry.Add("CHR", &Chr);
  registry.Add("ASC", &Asc);
  registry.Add("ISDIGIT", &TestText<&IsDigit>);
  registry.Add("ISALPHA", &TestText<&IsAlpha>);
  registry.Add("ISUPPER", &TestText<&IsUpper>);
  registry.Add("ISLOWER", &TestText<&IsLower>);
  registry.Add("STRCAPFIRST", &StrCapFirst);
  registry.Add("UPPER", &Upper);
  registry.Add("LOWER", &Lower);
  registry.Add("OEMTOANSI", &OemToAnsi);
  registry.Add("ANSITOOEM", &AnsiToOem);
}

}  // namespace xb
