// Edit pictures and decimals.
#include "base/pictures.h"

#include <algorithm>
#include <optional>

#include "base/company_parameters.h"
#include "base/currencies.h"
#include "process/call_args.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// The slots of the digit settings, named after the company-table fields they are loaded from.
constexpr const char* kQuantityDigits = "PICTURE.NENTCANT";
constexpr const char* kQuantityDecimals = "PICTURE.NDECCANT";
constexpr const char* kComponentDigits = "PICTURE.NENTCOMP";
constexpr const char* kComponentDecimals = "PICTURE.NDECCOMP";
constexpr const char* kPriceDigits = "PICTURE.NENTPRECIO";
constexpr const char* kPriceDecimals = "PICTURE.NDECPRECIO";
constexpr const char* kTotalDigits = "PICTURE.NENTRES";
constexpr const char* kTotalDecimals = "PICTURE.NDECRES";
constexpr const char* kPercentDecimals = "PICTURE.NDECPORC";
constexpr const char* kTicketQuantityDigits = "PICTURE.NENCANTTIC";
constexpr const char* kTicketQuantityDecimals = "PICTURE.NDECANTTIC";
// For ticket prices the setting is the whole width, with the point and the decimals in it, so
// CMASPRECT has to subtract them. The digit settings above count only the digits before the point.
constexpr const char* kTicketPriceWidth = "PICTURE.NENPRECTIC";
constexpr const char* kTicketPriceDecimals = "PICTURE.NDEPRECTIC";
constexpr const char* kTicketPriceEuroDecimals = "PICTURE.NDEPRECTEU";
constexpr const char* kTicketTotalWidth = "PICTURE.NENRESTIC";
constexpr const char* kTicketTotalDecimals = "PICTURE.NDERESTIC";

// The long pictures stand in when a digit setting is unset or out of range.
constexpr const char* kLongQuantity = "@E 9,999,999,999.999999";
constexpr const char* kLongComponent = "@E 9,999,999,999.99999999";
constexpr const char* kLongTotal = "@E 999,999,999,999.999";
constexpr const char* kLongTotalBlank = "@EZ 999,999,999,999.999";

int WholeOr(const xb::Value& value, int fallback) { return Whole(value).value_or(fallback); }
// An empty result means no usable whole number is stored, which callers can tell apart from a
// stored 0.
std::optional<int> Setting(const char* slot) { return Whole(ParameterValue(slot)); }

// The picture of a digit setting when its digits are in range, else the long form.
std::string SettingPicture(const char* digits_slot, const char* decimals_slot, int low, int high,
                           std::string_view fallback, bool blank_when_zero = false) {
  const std::optional<int> digits = Setting(digits_slot);
  // Unset digits count as out of range, while unset decimals simply mean none. With a range of 3
  // to 10, digits 6 and decimals 2 give "@E 999,999.99", and digits 2 give the fallback.
  if (!InRange(digits, low, high)) return std::string(fallback);
  return GroupedPicture(*digits, Setting(decimals_slot).value_or(0), blank_when_zero);
}

void Store(const char* slot, const xb::Value& value) { SwapParameter(slot, value); }

std::string LongTotal(bool blank_when_zero) {
  return blank_when_zero ? kLongTotalBlank : kLongTotal;
}

// The currency of CMASPREC, CMASRES, NDECPREC and NDECRES: none given is "EUR" for a company in
// euros (as is a blank code), else none.
const CurrencyEntry* DefaultedCurrency(const xb::Value& currency) {
  const bool euros = LEMPEURO();
  if (currency.IsText() && !xb::AllTrim(currency.AsText()).empty()) {
    // When no entry results, the callers use the company's own digit settings instead.
    return FindCurrency(currency.AsText());
  }
  return euros ? FindCurrency("EUR") : nullptr;
}

// The currency of the tickets' pictures and decimals: the code as given, the two special codes
// excluded.
const CurrencyEntry* TicketCurrency(const xb::Value& currency) {
  // Unlike DefaultedCurrency, a missing or blank code is not turned into "EUR"; without an entry
  // the ticket settings decide.
  if (!currency.IsText()) return nullptr;
  const std::string& code = currency.AsText();
  if (code == "IMPEUR" || code == "IMPPTS") return nullptr;
  return FindCurrency(code);
}

bool IsEuroSpecial(const xb::Value& currency) {
  return currency.IsText() && currency.AsText() == "IMPEUR";
}

}  // namespace

// Builds the digits from right to left, putting a comma in before every further group of three.
// Digits 7 and decimals 2 give "@E 9,999,999.99"; with no decimals the point is left out too.
std::string GroupedPicture(int digits, int decimals, bool blank_when_zero) {
  std::string digit_part;
  for (int i = 0; i < digits; ++i) {
    if (i > 0 && i % 3 == 0) digit_part.insert(digit_part.begin(), ',');
    digit_part.insert(digit_part.begin(), '9');
  }
  std::string picture = (blank_when_zero ? "@EZ " : "@E ") + digit_part;
  if (decimals > 0) picture += "." + std::string(static_cast<size_t>(decimals), '9');
  return picture;
}

std::string CompanyPricePicture() {
  return SettingPicture(kPriceDigits, kPriceDecimals, 3, 10, kLongQuantity);
}
std::string CompanyTotalPicture(bool blank_when_zero) {
  // The blank-when-zero flag goes to both the long form and the built picture, so the choice holds
  // whichever is used.
  return SettingPicture(kTotalDigits, kTotalDecimals, 5, 12, LongTotal(blank_when_zero),
                        blank_when_zero);
}
int CompanyPriceDecimals() { return Setting(kPriceDecimals).value_or(0); }
int CompanyTotalDecimals() { return Setting(kTotalDecimals).value_or(0); }

std::string CMASCANT(const xb::Value& digits, const xb::Value& decimals) {
  // The picture is made before the new settings are stored, so the answer describes the old ones.
  // With 5 and 2 stored, a call with 6 and 3 answers "@E 99,999.99" and the next call "@E
  // 999,999.999". The other setters here keep the same order.
  std::string picture = SettingPicture(kQuantityDigits, kQuantityDecimals, 3, 10, kLongQuantity);
  Store(kQuantityDigits, digits);
  Store(kQuantityDecimals, decimals);
  return picture;
}

std::string CMASCOMP(const xb::Value& digits, const xb::Value& decimals) {
  std::string picture = SettingPicture(kComponentDigits, kComponentDecimals, 3, 10, kLongComponent);
  Store(kComponentDigits, digits);
  Store(kComponentDecimals, decimals);
  return picture;
}

std::string CMASCANTT(const xb::Value& digits, const xb::Value& decimals) {
  std::string picture =
      SettingPicture(kTicketQuantityDigits, kTicketQuantityDecimals, 3, 10, kLongQuantity);
  Store(kTicketQuantityDigits, digits);
  Store(kTicketQuantityDecimals, decimals);
  return picture;
}

std::string CMASPREC(const xb::Value& currency, const xb::Value& digits,
                     const xb::Value& decimals) {
  const CurrencyEntry* entry = DefaultedCurrency(currency);
  // A currency's own picture takes precedence over the company's digits. The digits and decimals
  // passed in are stored in either case, for later calls without a currency.
  std::string picture = entry ? entry->price_picture : CompanyPricePicture();
  Store(kPriceDigits, digits);
  Store(kPriceDecimals, decimals);
  return picture;
}

std::string CMASRES(const xb::Value& currency, const xb::Value& digits, const xb::Value& decimals,
                    bool blank_when_zero) {
  const CurrencyEntry* entry = DefaultedCurrency(currency);
  std::string picture = entry
                            ? (blank_when_zero ? entry->total_picture_blank : entry->total_picture)
                            : CompanyTotalPicture(blank_when_zero);
  Store(kTotalDigits, digits);
  Store(kTotalDecimals, decimals);
  return picture;
}

std::string CMASPRECT(const xb::Value& currency, const xb::Value& width, const xb::Value& decimals,
                      const xb::Value& euro_decimals) {
  std::string picture;
  if (const CurrencyEntry* entry = TicketCurrency(currency)) {
    picture = entry->price_picture;
  } else {
    const std::optional<int> total_width = Setting(kTicketPriceWidth);
    const int places =
        Setting(IsEuroSpecial(currency) ? kTicketPriceEuroDecimals : kTicketPriceDecimals)
            .value_or(0);
    const std::optional<int> digits =
        total_width ? std::optional<int>(*total_width - places - 1) : std::nullopt;
    picture = InRange(digits, 3, 10) ? GroupedPicture(*digits, places) : kLongQuantity;
  }
  Store(kTicketPriceWidth, width);
  Store(kTicketPriceDecimals, decimals);
  Store(kTicketPriceEuroDecimals, euro_decimals);
  return picture;
}

std::string CMASREST(const xb::Value& currency, const xb::Value& width, const xb::Value& decimals,
                     bool blank_when_zero) {
  std::string picture;
  // Read before the Store calls below, so the picture still follows the old width.
  const std::optional<int> total_width = Setting(kTicketTotalWidth);
  if (const CurrencyEntry* entry = TicketCurrency(currency)) {
    picture = blank_when_zero ? entry->total_picture_blank : entry->total_picture;
  } else if (IsEuroSpecial(currency)) {
    // The decimals come from the EUR entry, or from the company's total decimals if there is no
    // such entry, and not from the ticket setting.
    const int places = NDECRES(xb::Value("EUR"));
    const std::optional<int> digits =
        total_width ? std::optional<int>(*total_width - places - 1) : std::nullopt;
    picture = InRange(digits, 3, 10) ? GroupedPicture(*digits, places, blank_when_zero)
                                     : LongTotal(blank_when_zero);
  } else if (total_width && *total_width <= 12) {
    // Below 5 the stored decimals are ignored: a setting of 4 gives "@E 9,999", while 8 with 2
    // decimals gives "@E 99,999,999.99".
    const int places = *total_width < 5 ? 0 : Setting(kTicketTotalDecimals).value_or(0);
    picture = GroupedPicture(*total_width, places, blank_when_zero);
  } else {
    picture = LongTotal(blank_when_zero);
  }
  Store(kTicketTotalWidth, width);
  Store(kTicketTotalDecimals, decimals);
  return picture;
}

std::string CMASPORC(bool blank_when_zero, const xb::Value& decimals) {
  // Percentages have three digits before the point whatever the setting; 2 decimals give "@E
  // 999.99".
  std::string picture = GroupedPicture(3, Setting(kPercentDecimals).value_or(0), blank_when_zero);
  Store(kPercentDecimals, decimals);
  return picture;
}

std::string CMASCAMBIO(bool blank_when_zero) {
  return blank_when_zero ? "@EZ 999,999.999999" : "@E 999,999.999999";
}

std::string CMASIVA() { return "@E 99.9"; }

std::string CMASPV(std::string_view currency) {
  // The decimals in these pictures, 8 for EUR and 6 otherwise, must stay equal to those of NDECPV.
  return currency == "EUR" ? "@E 99999999.99999999" : "@E 9999999999.999999";
}
// Without an argument the company's own currency decides.
std::string CMASPV() { return CMASPV(CCODDIVEMP().TextOr()); }
int NDECPV(std::string_view currency) { return currency == "EUR" ? 8 : 6; }

// Takes the price picture and extends it to at least three decimals: "@E 9,999.99" becomes "@E
// 9,999.999", and a picture that already has six is left alone. The three matches NDECPROM.
std::string CMASPROM() {
  std::string picture = CMASPREC();
  size_t point = picture.find('.');
  if (point == std::string::npos) {
    picture += '.';
    // The point was just appended, so it is the last character and the count of places below comes
    // out as 0.
    point = picture.size() - 1;
  }
  const size_t places = picture.size() - point - 1;
  if (places < 3) picture.append(3 - places, '9');
  return picture;
}
int NDECPROM() { return 3; }

std::string CPICSUBC() {
  const int digits = WholeOr(ParameterValue("NDESGLOSE"), 0);
  if (digits == 0) return "";
  // Three nines, then one "!" for each further digit: 5 gives "999!!". The max keeps settings
  // below 3 from giving a negative count, which the cast would turn into a huge length.
  return "999" + std::string(static_cast<size_t>(std::max(digits - 3, 0)), '!');
}

// Converts a picture between amounts in euros, with two decimals, and amounts without decimals.
// Towards euros the number of nines stays the same and the separators are placed anew; the other
// way the decimals go and two more digits are added in front.
std::string CMASEURO(std::string_view picture, bool to_euros) {
  if (to_euros) {
    std::string result;
    int nines = 0;
    // Runs from the right and drops the old separators. The six nines of "@E 999,999" become
    // "9,999.99": the point goes in before the third nine and a comma before the sixth.
    for (size_t i = picture.size(); i-- > 0;) {
      const char c = picture[i];
      if (c == '9') {
        if (nines == 2) {
          result.insert(result.begin(), '.');
        } else if (nines > 2 && (nines - 2) % 3 == 0) {
          result.insert(result.begin(), ',');
        }
        result.insert(result.begin(), '9');
        ++nines;
      } else if (c != '.' && c != ',') {
        // The first character that is neither a nine nor a separator ends the number, and
        // everything up to it, such as "@E ", is kept unchanged.
        return std::string(picture.substr(0, i + 1)) + result;
      }
    }
    // Reached when the picture has no prefix at all.
    return result;
  }
  std::string result(picture.substr(0, picture.find('.')));
  // One digit per pass. "@E 9,999.99" loses its decimals and grows to "@E 99,999" and then "@E
  // 999,999".
  for (int pass = 0; pass < 2; ++pass) {
    const size_t first_nine = result.find('9');
    // A picture without nines has nowhere to put a digit and is answered as it is.
    if (first_nine == std::string::npos) break;
    const size_t first_comma = result.find(',');
    // A comma exactly three places after the first nine means the leading group is full, so the
    // new digit brings its own comma: "999,999" becomes "9,999,999". A picture without commas just
    // gets nines.
    result.insert(first_nine, first_comma == first_nine + 3 ? "9," : "9");
  }
  return result;
}

// Without a direction, a company that is not in euros converts towards euros, and one in euros
// converts away from them.
std::string CMASEURO(std::string_view picture) { return CMASEURO(picture, !LEMPEURO()); }

// Chooses the currency by the same rule as CMASPREC, so the decimals belong to the picture that
// function answers.
int NDECPREC(const xb::Value& currency) {
  const CurrencyEntry* entry = DefaultedCurrency(currency);
  return entry ? entry->price_decimals : CompanyPriceDecimals();
}
int NDECRES(const xb::Value& currency) {
  const CurrencyEntry* entry = DefaultedCurrency(currency);
  return entry ? entry->total_decimals : CompanyTotalDecimals();
}
int NDECPRECT(const xb::Value& currency) {
  const CurrencyEntry* entry = currency.IsText() ? FindCurrency(currency.AsText()) : nullptr;
  // With no currency text the ticket setting decides; there is no default to EUR as in NDECPREC.
  return entry ? entry->price_decimals : Setting(kTicketPriceDecimals).value_or(0);
}
int NDECREST(const xb::Value& currency) {
  const CurrencyEntry* entry = currency.IsText() ? FindCurrency(currency.AsText()) : nullptr;
  return entry ? entry->total_decimals : Setting(kTicketTotalDecimals).value_or(0);
}

void RegisterPictureFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CMASCANT", &CMASCANT);
  registry.Add("CMASCOMP", &CMASCOMP);
  registry.Add("CMASCANTT", &CMASCANTT);
  registry.Add("CMASPREC", &CMASPREC);
  // The flag is taken from the fourth argument, after the currency, digits and decimals.
  registry.Register("CMASRES", [](std::span<const xb::Value> a) {
    return xb::Value(CMASRES(Arg(a, 0), Arg(a, 1), Arg(a, 2), FlagArg(a, 3)));
  });
  registry.Add("CMASPRECT", &CMASPRECT);
  registry.Register("CMASREST", [](std::span<const xb::Value> a) {
    return xb::Value(CMASREST(Arg(a, 0), Arg(a, 1), Arg(a, 2), FlagArg(a, 3)));
  });
  registry.Register("CMASPORC", [](std::span<const xb::Value> a) {
    return xb::Value(CMASPORC(FlagArg(a, 0), Arg(a, 1)));
  });
  registry.Register("CMASCAMBIO", [](std::span<const xb::Value> a) {
    return xb::Value(CMASCAMBIO(FlagArg(a, 0)));
  });
  registry.Add("CMASIVA", &CMASIVA);
  registry.Register("CMASPV", [](std::span<const xb::Value> a) {
    // The first argument is indexed directly only after Arg has shown it to be a text, so an empty
    // argument list is never indexed.
    return xb::Value(Arg(a, 0).IsText() ? CMASPV(a[0].AsText()) : CMASPV());
  });
  registry.Register("NDECPV", [](std::span<const xb::Value> a) {
    return xb::Value(static_cast<double>(NDECPV(Arg(a, 0).TextOr())));
  });
  registry.Add("CMASPROM", &CMASPROM);
  registry.Add("NDECPROM", &NDECPROM);
  registry.Add("CPICSUBC", &CPICSUBC);
  registry.Register("CMASEURO", [](std::span<const xb::Value> a) {
    // The picture is required: anything but text raises an argument error and converts nothing.
    if (!Arg(a, 0).IsText()) return xb::RaiseArgumentError("CMASEURO", a);
    // A second argument that is not a logical counts as not given, and the company's currency then
    // sets the direction.
    const bool to_euros = Arg(a, 1).IsLogical() ? a[1].AsLogical() : !LEMPEURO();
    return xb::Value(CMASEURO(a[0].AsText(), to_euros));
  });
  registry.Add("NDECPREC", &NDECPREC);
  registry.Add("NDECRES", &NDECRES);
  registry.Add("NDECPRECT", &NDECPRECT);
  registry.Add("NDECREST", &NDECREST);
}

}  // namespace base
