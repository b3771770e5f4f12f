// Pictures, European readings, the euro conversion and the hours of report columns.
#include "reports/report_pictures.h"

#include <algorithm>
#include <cmath>

#include "base/currencies.h"
#include "base/pictures.h"
#include "xbase/collation.h"
#include "xbase/expression.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports {
namespace {

// A negative count gives an empty string; cast directly to size_t it would ask for an enormous
// one.
std::string Nines(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), '9'); }

// The euro picture PTS2EUROS answers for the picture.
std::string EuroPicture(std::string_view picture) {
  const xb::ArrayPtr pair = base::PTS2EUROS(std::string(picture));
  return pair->size() > 1 ? std::string((*pair)[1].TextOr()) : std::string(picture);
}

// A missing or non-numeric rate becomes 1, which TI_NEUROS takes as no conversion.
double PesetaRate() {
  const xb::ArrayPtr pair = base::PTS2EUROS();
  return pair->empty() ? 1 : (*pair)[0].NumberOr(1);
}

// The first letter decides, in either case, so "P" and "pts" both count. TI_NEUROS is stricter and
// wants exactly "P".
bool InPesetas(std::string_view currency) {
  const std::string code = xb::AllTrim(currency);
  return !code.empty() && xb::AsciiUpper(code[0]) == 'P';
}

// The position of column `name` in the names list (any case, blanks ignored); -1 when absent.
int ColumnPosition(std::string_view name, const xb::Array& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].IsText() && xb::EqualIgnoringAsciiCase(xb::AllTrim(names[i].AsText()), name))
      return static_cast<int>(i);
  }
  return -1;
}

// The registered functions read their arguments through these three helpers, so a call with too
// few arguments gets empty text, the fallback number or false. The returned view must not outlive
// `args`.
std::string_view Arg(std::span<const xb::Value> args, size_t i) {
  return i < args.size() ? args[i].TextOr() : std::string_view{};
}
double Num(std::span<const xb::Value> args, size_t i, double fallback = 0) {
  return i < args.size() ? args[i].NumberOr(fallback) : fallback;
}
bool Flag(std::span<const xb::Value> args, size_t i) { return i < args.size() && args[i].IsTrue(); }

}  // namespace

// Turns a total width into a count of digits by taking off the decimals, the point and one place
// in four for the separators. Length 12 with 2 decimals leaves 9, less 9 / 4 = 2, so 7 digits:
// 9,999,999.99 fills the 12 places.
std::string TI_CPICTURE(int length, int decimals, bool blank_when_zero) {
  int digits = length - decimals - (decimals > 0 ? 1 : 0);
  digits -= digits / 4;
  return base::GroupedPicture(digits, decimals, blank_when_zero);
}

// Settles the picture of a column: a mask with both parentheses is evaluated as an expression,
// another non-blank mask is used as written, and a blank one is built from width, decimals and
// type. The euro change comes last, so it applies whichever way the picture arose.
std::string TI_MASCARA(std::string_view mask, bool numeric_picture, std::string_view currency,
                       bool euros, int width, int decimals, std::string_view type) {
  std::string picture = xb::RTrim(mask);
  if (picture.find('(') != std::string::npos && picture.find(')') != std::string::npos) {
    const xb::Value value = xb::Compile(picture, {.areas = &xb::Areas()})->Eval();
    picture = std::string(value.TextOr());
  } else if (xb::AllTrim(picture).empty()) {
    const std::string code = xb::AsciiUpperText(xb::AllTrim(type));
    if (numeric_picture) {
      picture = TI_CPICTURE(width, decimals);
    } else if (code != "N" && code != "H") {
      picture.clear();
    } else {
      // The point takes one place of the width: width 8 with 2 decimals gives "@E 99999.99".
      // Without decimals the nines fill the whole width.
      picture = "@E " + Nines(decimals > 0 ? width - decimals - 1 : width);
      if (decimals > 0) picture += "." + Nines(decimals);
    }
  }
  if (euros && InPesetas(currency)) picture = EuroPicture(picture);
  return picture;
}

// A formula that refers to at least one column in currency "P" gets the euro picture; otherwise
// the picture comes back unchanged. `descriptors` runs parallel to `column_names`, and the first
// element of a descriptor holds the currency.
std::string TI_CALMASCARA(std::string_view formula, std::string_view picture,
                          const xb::Array& column_names, const xb::Array& descriptors) {
  const std::string upper = xb::AsciiUpperText(formula);
  for (size_t at = upper.find("COLUM"); at != std::string::npos; at = upper.find("COLUM", at + 1)) {
    size_t end = at + 5;
    while (end < upper.size() && xb::IsAsciiDigit(upper[end])) ++end;
    if (end == at + 5) continue;
    // The digits are read to their end before the look-up, so Colum12 is not taken for Colum1.
    const int position = ColumnPosition(std::string_view(upper).substr(at, end - at), column_names);
    // Unlike TI_EXPTON, an unknown column does not end the work; the search moves on to the next
    // reference.
    if (position < 0 || static_cast<size_t>(position) >= descriptors.size()) continue;
    const xb::Value& descriptor = descriptors[position];
    if (descriptor.IsArray() && !descriptor.AsArray()->empty() &&
        xb::AllTrim((*descriptor.AsArray())[0].TextOr()) == "P")
      return EuroPicture(picture);
  }
  return std::string(picture);
}

// Both counts arrive as text and are read with Val, so text without a leading number counts as 0.
std::string CMASCARANUMEROS(std::string_view digits, std::string_view decimals) {
  return base::GroupedPicture(static_cast<int>(xb::Val(digits)),
                              static_cast<int>(xb::Val(decimals)));
}

// Gives the places a grouped number needs. For 9 digits with 2 decimals, k is 7: 7 + 2 separators
// + 2 decimals + 1 for the point = 12.
int TI_LENCAMPO(int digits, int decimals) {
  const int k = digits - decimals;
  // When k is a multiple of 3 the leading group needs no separator, so one is taken off: 6 digits
  // need 1 and not 2. The place for the point is counted even without decimals.
  return k + static_cast<int>(xb::Round(k / 3.0, 0)) - (k % 3 == 0 ? 1 : 0) + decimals + 1;
}

// Rewrites a European number for Val: "1.234,56" becomes "1234.56". Periods are dropped as
// thousands separators, so the text must not use one as its decimal point. A value that is not
// text gives an empty string.
std::string _US(const xb::Value& text) {
  if (!text.IsText()) return {};
  std::string out;
  for (char c : text.AsText()) {
    if (c == '.' || c == ' ') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

// Converts only when euros are wanted and the currency is exactly "P"; otherwise the value comes
// back as it was. Text is read in the European form and returned as a number. At a rate of 200,
// "1.000,00" becomes 5.
xb::Value TI_NEUROS(const xb::Value& value, bool euros, std::string_view currency) {
  if (!euros || xb::AllTrim(currency) != "P") return value;
  const double rate = PesetaRate();
  // A rate of 1 would change nothing but the rounding, and a rate of 0 would divide by zero.
  if (rate == 1 || rate == 0) return value;
  double amount = 0;
  if (value.IsText()) {
    amount = xb::Val(_US(value));
  } else if (value.IsNumber()) {
    amount = value.AsNumber();
  } else {
    return value;
  }
  return xb::Value(xb::Round(amount / rate, 2));
}

// The empty value of a type, which FitToColumn puts in place of a mismatch. Character gives one
// blank and not an empty string; types outside the list, 'H' among them, give nil.
xb::Value TI_UVALTIPO(std::string_view type) {
  const std::string code = xb::AsciiUpperText(xb::AllTrim(type));
  if (code == "C") return xb::Value(" ");
  if (code == "N") return xb::Value(0);
  if (code == "L") return xb::Value(false);
  if (code == "D" || code == "F") return xb::Value(xb::Date());
  return {};
}

double TI_NVALTON(const xb::Value& value) { return value.NumberOr(0); }
bool TI_LVALTOL(const xb::Value& value) { return value.IsTrue(); }

// Fractions of a minute are cut off: 125.7 gives "02:05", or "0205" without the colon. Hours do
// not wrap at 24 and may take more than two digits, as 6000 minutes give "100:00".
std::string TI_NMINTOHORA(double minutes, bool colon) {
  const auto total = static_cast<long long>(minutes);
  const long long hours = total / 60;
  const long long rest = total % 60;
  auto two = [](long long n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  return two(hours) + (colon ? ":" : "") + two(rest);
}

// Reads the first two and the last two characters, so "0230" and "02:30" both give 150. The hours
// must have exactly two digits.
double TI_CHORATOMIN(std::string_view text) {
  return xb::Val(xb::Left(text, 2)) * 60 + xb::Val(xb::Right(text, 2));
}

void RegisterReportPictureFunctions(xb::FunctionRegistry& registry) {
  registry.Register("TI_CPICTURE", [](std::span<const xb::Value> a) {
    return xb::Value(
        TI_CPICTURE(static_cast<int>(Num(a, 0)), static_cast<int>(Num(a, 1)), Flag(a, 2)));
  });
  registry.Register("TI_MASCARA", [](std::span<const xb::Value> a) {
    return xb::Value(TI_MASCARA(Arg(a, 0), Flag(a, 1), Arg(a, 2), Flag(a, 3),
                                static_cast<int>(Num(a, 4)), static_cast<int>(Num(a, 5)),
                                Arg(a, 6)));
  });
  registry.Register("CMASCARANUMEROS", [](std::span<const xb::Value> a) {
    return xb::Value(CMASCARANUMEROS(Arg(a, 0), Arg(a, 1)));
  });
  registry.Register("TI_LENCAMPO", [](std::span<const xb::Value> a) {
    return xb::Value(TI_LENCAMPO(static_cast<int>(Num(a, 0)), static_cast<int>(Num(a, 1))));
  });
  registry.Register("_US", [](std::span<const xb::Value> a) {
    return xb::Value(_US(a.empty() ? xb::Value() : a[0]));
  });
  registry.Register("TI_NEUROS", [](std::span<const xb::Value> a) {
    return TI_NEUROS(a.empty() ? xb::Value() : a[0], Flag(a, 1), Arg(a, 2));
  });
  registry.Register("TI_UVALTIPO",
                    [](std::span<const xb::Value> a) { return TI_UVALTIPO(Arg(a, 0)); });
  registry.Register("TI_NVALTON", [](std::span<const xb::Value> a) {
    return xb::Value(TI_NVALTON(a.empty() ? xb::Value() : a[0]));
  });
  registry.Register("TI_LVALTOL", [](std::span<const xb::Value> a) {
    return xb::Value(TI_LVALTOL(a.empty() ? xb::Value() : a[0]));
  });
  registry.Register("TI_NMINTOHORA", [](std::span<const xb::Value> a) {
    return xb::Value(TI_NMINTOHORA(Num(a, 0), Flag(a, 1)));
  });
  registry.Register("TI_CHORATOMIN", [](std::span<const xb::Value> a) {
    // A missing argument or one that is not text is read as "0000" and gives 0 minutes.
    return xb::Value(TI_CHORATOMIN(a.empty() || !a[0].IsText() ? "0000" : a[0].AsText()));
  });
}

}  // namespace reports
