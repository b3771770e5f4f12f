// The currency list and the conversions around the peseta-euro rate.
#include "base/currencies.h"

#include <charconv>
#include <vector>

#include "base/company_parameters.h"
#include "base/named_fields.h"
#include "base/pictures.h"
#include "process/call_args.h"
#include "xbase/area_guard.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Keeps a process-wide list of currencies, filled by RegisterCurrency, and converts amounts with
// it. A euro-zone currency converts by its rate, units per euro, so euros are amount / rate; any
// other converts by its value, euros per unit, so euros are amount * value. Whether the company
// itself works in euros, asked through LEMPEURO, decides the direction or target of several
// conversions. Currencies must be registered first, since an unlisted code gives 0 or a fallback.
std::vector<CurrencyEntry>& List() {
  static std::vector<CurrencyEntry> list;
  return list;
}

// Whether the entry's conversion data is usable: a euro-zone currency needs its rate, any other
// its value.
bool Convertible(const CurrencyEntry* entry) {
  // Also guards the callers' divisions: a null entry, a zone rate of 0 or another currency's value
  // of 0 answers false.
  return entry && (entry->euro_zone || entry->value != 0) &&
         (!entry->euro_zone || entry->rate != 0);
}

std::string CompanyCurrency() { return std::string(CCODDIVEMP().TextOr()); }

// Builds a new list in the order of the entries, so element n of ADIVISAS, AVALEUROS and the other
// lists describes the same currency.
xb::ArrayPtr ListOf(xb::Value (*member)(const CurrencyEntry&)) {
  auto list = std::make_shared<xb::Array>();
  for (const CurrencyEntry& entry : List()) list->push_back(member(entry));
  return list;
}

}  // namespace

// The pointer goes into the vector and holds only until the list changes, so don't keep it across
// RegisterCurrency or ForgetCurrencies. Codes are compared exactly, blanks included.
const CurrencyEntry* FindCurrency(std::string_view code) {
  for (const CurrencyEntry& entry : List()) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// Kind 1 builds the price picture, any other kind the total picture. A digit count outside 3 to 10
// for prices or 5 to 12 for totals, or one that is missing, selects the company's picture; a
// missing decimal count is taken as 0. The blank_when_zero flag has no effect on prices.
std::string MakeMask(const CurrencyRecord& record, int kind, bool blank_when_zero) {
  if (kind == 1) {
    const std::optional<int> digits = Whole(record.price_digits);
    return InRange(digits, 3, 10)
               ? GroupedPicture(*digits, Whole(record.price_decimals).value_or(0))
               : CompanyPricePicture();
  }
  const std::optional<int> digits = Whole(record.total_digits);
  return InRange(digits, 5, 12)
             ? GroupedPicture(*digits, Whole(record.total_decimals).value_or(0), blank_when_zero)
             : CompanyTotalPicture(blank_when_zero);
}

void RegisterCurrency(const CurrencyRecord& record) {
  // Same ranges as in MakeMask, so that picture and decimals come from one source: with 2 price
  // digits both are the company's.
  const bool own_price = InRange(Whole(record.price_digits), 3, 10);
  const bool own_total = InRange(Whole(record.total_digits), 5, 12);
  const CurrencyEntry entry{.code = record.code,
                            .price_picture = MakeMask(record, 1, false),
                            .total_picture = MakeMask(record, 2, false),
                            .total_picture_blank = MakeMask(record, 2, true),
                            .price_decimals = own_price ? Whole(record.price_decimals).value_or(0)
                                                        : CompanyPriceDecimals(),
                            .total_decimals = own_total ? Whole(record.total_decimals).value_or(0)
                                                        : CompanyTotalDecimals(),
                            .value = record.value,
                            .rate = record.rate,
                            .euro_zone = record.euro_zone,
                            .peseta_value = record.peseta_value};
  // A known code is overwritten in place, which keeps codes unique and positions stable when a
  // record is registered again.
  for (CurrencyEntry& listed : List()) {
    if (listed.code == entry.code) {
      listed = entry;
      return;
    }
  }
  List().push_back(entry);
}

// Only an alias without an open area gives nothing; a missing column just leaves its default of 0,
// false, empty or nil.
std::optional<CurrencyRecord> ReadCurrencyRecord(std::string_view alias) {
  xb::WorkArea* const found = xb::AreaOf(alias);
  if (found == nullptr) return std::nullopt;
  xb::WorkArea& area = *found;
  auto field = [&area](std::string_view name) {
    const int pos = area.FieldPos(name);
    return pos == 0 ? xb::Value() : area.FieldGet(pos);
  };
  const xb::Value zone = field("LZONAEURO");
  return CurrencyRecord{.code = std::string(field("CCODDIV").TextOr()),
                        .value = field("NVALEURO99").NumberOr(0),
                        .rate = field("NTASACONV").NumberOr(0),
                        .euro_zone = zone.IsTrue(),
                        .peseta_value = field("NVALDIV").NumberOr(0),
                        .price_digits = field("NENTPREC"),
                        .price_decimals = field("NDECPREC"),
                        .total_digits = field("NENTRES"),
                        .total_decimals = field("NDECRES")};
}

bool MASCARAS(std::string_view alias) {
  const std::optional<CurrencyRecord> record = ReadCurrencyRecord(alias);
  if (record) RegisterCurrency(*record);
  return record.has_value();
}

// Computes the picture straight from the record and, unlike MASCARAS, leaves the currency list
// alone.
std::string MAKEMASK(std::string_view alias, int kind, bool blank_when_zero) {
  const std::optional<CurrencyRecord> record = ReadCurrencyRecord(alias);
  return record ? MakeMask(*record, kind, blank_when_zero) : std::string();
}

void ForgetCurrencies() { List().clear(); }

xb::ArrayPtr ADIVISAS() {
  return ListOf([](const CurrencyEntry& e) { return xb::Value(e.code); });
}
xb::ArrayPtr AVALEUROS() {
  return ListOf([](const CurrencyEntry& e) { return xb::Value(e.value); });
}
xb::ArrayPtr ATASACONV() {
  return ListOf([](const CurrencyEntry& e) { return xb::Value(e.rate); });
}
xb::ArrayPtr ALZONAEURO() {
  return ListOf([](const CurrencyEntry& e) { return xb::Value(e.euro_zone); });
}
xb::ArrayPtr AVALDIV() {
  return ListOf([](const CurrencyEntry& e) { return xb::Value(e.peseta_value); });
}

double NROUNDEURO(double number) {
  // The shortest text that reads back as the number, cut after its third decimal.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
  std::string_view digits(text, static_cast<size_t>(written.ptr - text));
  const size_t point = digits.find('.');
  if (point != std::string_view::npos && digits.size() > point + 4) {
    // Keeps the point and three digits: 12.3467 has its point at index 2, so six characters stay,
    // "12.346", and the result is 12.35.
    digits = digits.substr(0, point + 4);
  }
  return xb::Round(xb::Val(digits), 2);
}

// In a euro company the amount is taken as euros and turned into the currency, to 10 decimals; in
// any other it is taken as the currency and turned into euros, to 2. With a zone rate of 2, an
// amount of 10 gives 20 or 5. Without `convert`, or for nil, the amount comes back untouched.
xb::Value NTRANEURO(bool convert, const xb::Value& amount, std::string_view currency,
                    std::optional<bool> euro_company) {
  if (!convert || amount.IsNil()) return amount;
  const bool euros = euro_company.value_or(LEMPEURO());
  const CurrencyEntry* entry = FindCurrency(currency);
  if (!Convertible(entry)) return 0.0;
  const double n = amount.NumberOr(0);
  if (entry->euro_zone)
    return euros ? xb::Round(n * entry->rate, 10) : xb::Round(n / entry->rate, 2);
  return euros ? xb::Round(n / entry->value, 10) : xb::Round(n * entry->value, 2);
}

// Goes from the currency to euros, or from euros to the currency when inverse. For a currency
// outside the zone with value 0.5, 10 gives 5, and 20 when inverse. An unusable entry gives 0, not
// the amount.
double NCAMBIOEURO(double amount, std::string_view currency, bool inverse) {
  const CurrencyEntry* entry = FindCurrency(currency);
  if (!Convertible(entry)) return 0;
  if (entry->euro_zone) {
    return xb::Round(inverse ? amount * entry->rate : amount / entry->rate, 10);
  }
  return xb::Round(inverse ? amount / entry->value : amount * entry->value, 10);
}

// The amount is in `currency`, or in the company's when that is empty. A euro company gets euros,
// and pesetas when inverse; any other company gets pesetas, and euros when inverse. With a zone
// rate of 2 an amount of 10 is 5 euros, or 5 times kPesetasPerEuro in pesetas.
double NCHANGEDIVPTS(double amount, std::string_view currency, double value, bool inverse,
                     double rate) {
  const std::string company = CompanyCurrency();
  const std::string code = currency.empty() ? company : std::string(currency);
  // The fallback for an unlisted currency, a zone rate of 0 or a case that needs no conversion:
  // the amount itself in the company's own currency, else 0.
  double result = code == company ? amount : 0;
  const CurrencyEntry* entry = FindCurrency(code);
  if (!entry) return result;
  // A rate or value passed by the caller replaces the listed one, with 0 meaning "not given". The
  // currency must still be listed, as its entry tells which of the two applies.
  const double use_rate = rate != 0 ? rate : entry->rate;
  const double use_value = value != 0 ? value : entry->value;
  // Rounding to 10 decimals first removes floating-point residue, which NROUNDEURO's cut after the
  // third decimal could otherwise turn into a lost cent.
  auto to_pesetas = [](double n) { return NROUNDEURO(xb::Round(n, 10)); };
  if (!LEMPEURO()) {
    if (code == "PTS" && !inverse) return result;
    if (entry->euro_zone) {
      if (use_rate == 0) return result;
      return inverse ? xb::Round(amount / use_rate, 2)
                     : to_pesetas(amount * kPesetasPerEuro / use_rate);
    }
    return inverse ? xb::Round(amount * use_value, 2)
                   : to_pesetas(amount * use_value * kPesetasPerEuro);
  }
  if (code == "EUR" && !inverse) return result;
  if (entry->euro_zone) {
    if (use_rate == 0) return result;
    return inverse ? to_pesetas(amount * kPesetasPerEuro / use_rate)
                   : xb::Round(amount / use_rate, 6);
  }
  return inverse ? to_pesetas(amount * use_value * kPesetasPerEuro)
                 : xb::Round(amount * use_value, 6);
}

double NDIVIMP(double amount, int mode, std::string_view currency, double value) {
  const std::string company = CompanyCurrency();
  // The inverse flag is chosen to fit the company: mode 2 asks for pesetas, which is the inverse
  // direction only in a euro company. Mode 3 asks for euros, the inverse direction in a peseta
  // company. Other modes convert nothing.
  if (mode == 2) return NCHANGEDIVPTS(amount, currency, value, company == "EUR");
  if (mode == 3) return NCHANGEDIVPTS(amount, currency, value, company == "PTS");
  return amount;
}

namespace {

// A euro company's value of a euro-zone currency: 1 / rate (1 when the rate is 0).
std::optional<double> EuroZoneValue(std::string_view code) {
  // No answer means "not a listed euro-zone currency", and the callers then use the value they
  // hold themselves.
  const CurrencyEntry* entry = FindCurrency(code);
  if (!entry || !entry->euro_zone) return std::nullopt;
  return entry->rate == 0 ? 1 : 1 / entry->rate;
}

}  // namespace

// For a euro company the listed rate comes before the record's own fields: a zone currency with
// rate 2 gives 0.5 whatever the record says. Without an open area the answer is 0.
double NVALDIV(std::string_view alias) {
  xb::WorkArea* const found = xb::AreaOf(alias);
  if (found == nullptr) return 0;
  xb::WorkArea& area = *found;
  if (LEMPEURO()) {
    const int code = area.FieldPos("CCODDIV");
    if (code != 0) {
      if (auto zone = EuroZoneValue(area.FieldGet(code).TextOr())) return *zone;
    }
    // The presence of the NVALEURO99 column decides, not its content: when it holds 0 the answer
    // is 1, and NVALEURO isn't tried.
    const double value = area.FieldPos("NVALEURO99") != 0 ? FieldNumber(area, "NVALEURO99")
                                                          : FieldNumber(area, "NVALEURO");
    return value == 0 ? 1 : value;
  }
  const double value = FieldNumber(area, "NVALDIV");
  return value == 0 ? kPesetasPerEuro : value;
}

// The same choice as NVALDIV for values the caller already holds, except that a 0 passed in is
// handed back as 0.
double NVALDIVVARS(double peseta_value, double euro_value, std::string_view currency) {
  if (!LEMPEURO()) return peseta_value;
  return EuroZoneValue(currency).value_or(euro_value);
}

double NVALDIVPTS(double value, bool inverse) {
  if (inverse && value == 0) return 0;  // a division by zero answers 0
  return xb::Round(inverse ? kPesetasPerEuro / value : value * kPesetasPerEuro, 10);
}

xb::ArrayPtr PTS2EUROS(std::optional<std::string> picture) {
  const CurrencyEntry* pesetas = FindCurrency("PTS");
  auto pair = std::make_shared<xb::Array>();
  // The listed rate is used as it stands, even 0; the constant serves only when PTS isn't listed.
  pair->push_back(pesetas ? pesetas->rate : kPesetasPerEuro);
  pair->push_back(picture ? CMASEURO(*picture) : std::string());
  return pair;
}

bool LCHECKCAMBIOEU(double amount, double converted, std::string_view currency1,
                    std::string_view currency2, int decimals) {
  // One side is expected to be EUR, and the other names the entry to convert by. With EUR as the
  // second currency the amount goes to euros, otherwise from euros.
  const std::string_view foreign = currency1 == "EUR" ? currency2 : currency1;
  const double expected = xb::Round(NCAMBIOEURO(amount, foreign, currency2 != "EUR"), decimals + 1);
  // Half a unit of the last decimal: for 2 decimals 0.5 becomes 0.005. With a zone rate of 2,
  // 10.01 converts to 5.005, so anything from 5.00 to 5.01 is accepted.
  double unit = 0.5;
  for (int i = 0; i < decimals; ++i) unit /= 10;
  const double tolerance = xb::Round(unit, decimals + 1);
  // Bounds taken to the same decimals, so that a difference of exactly the tolerance counts.
  const double low = xb::Round(expected - tolerance, decimals + 1);
  const double high = xb::Round(expected + tolerance, decimals + 1);
  return converted >= low && converted <= high;
}

void RegisterCurrencyFunctions(xb::FunctionRegistry& registry) {
  registry.Add("MASCARAS", &MASCARAS);
  registry.Register("MAKEMASK", [](std::span<const xb::Value> a) {
    if (!Arg(a, 0).IsText()) return xb::RaiseArgumentError("MAKEMASK", a);
    return xb::Value(MAKEMASK(a[0].AsText(), static_cast<int>(NumberArg(a, 1)), FlagArg(a, 2)));
  });
  registry.Add("ADIVISAS", &ADIVISAS);
  registry.Add("AVALEUROS", &AVALEUROS);
  registry.Add("ATASACONV", &ATASACONV);
  registry.Add("ALZONAEURO", &ALZONAEURO);
  registry.Add("AVALDIV", &AVALDIV);
  registry.Add("NROUNDEURO", &NROUNDEURO);
  registry.Register("NTRANEURO", [](std::span<const xb::Value> a) {
    std::optional<bool> euros;
    // Only a logical fourth argument overrides the company's setting; anything else leaves the
    // choice to LEMPEURO.
    if (Arg(a, 3).IsLogical()) euros = a[3].AsLogical();
    return NTRANEURO(FlagArg(a, 0), Arg(a, 1), TextArg(a, 2, "PTS"), euros);
  });
  registry.Register("NCAMBIOEURO", [](std::span<const xb::Value> a) {
    return xb::Value(NCAMBIOEURO(NumberArg(a, 0), TextArg(a, 1, "PTS"), FlagArg(a, 2)));
  });
  registry.Register("NCHANGEDIVPTS", [](std::span<const xb::Value> a) {
    // The empty default stands for the company's currency here, while NTRANEURO and NCAMBIOEURO
    // default to "PTS".
    return xb::Value(NCHANGEDIVPTS(NumberArg(a, 0), TextArg(a, 1, ""), NumberArg(a, 2),
                                   FlagArg(a, 3), NumberArg(a, 4)));
  });
  registry.Register("NDIVIMP", [](std::span<const xb::Value> a) {
    return xb::Value(NDIVIMP(NumberArg(a, 0), static_cast<int>(NumberArg(a, 1)), TextArg(a, 2, ""),
                             NumberArg(a, 3)));
  });
  registry.Add("NVALDIV", &NVALDIV);
  registry.Register("NVALDIVVARS", [](std::span<const xb::Value> a) {
    return xb::Value(NVALDIVVARS(NumberArg(a, 0), NumberArg(a, 1), TextArg(a, 2, "")));
  });
  registry.Register("NVALDIVPTS", [](std::span<const xb::Value> a) {
    return xb::Value(NVALDIVPTS(NumberArg(a, 0), FlagArg(a, 1)));
  });
  registry.Add("PTS2EUROS", &PTS2EUROS);
  registry.Register("LCHECKCAMBIOEU", [](std::span<const xb::Value> a) {
    return xb::Value(LCHECKCAMBIOEU(NumberArg(a, 0), NumberArg(a, 1), TextArg(a, 2, ""),
                                    TextArg(a, 3, ""), static_cast<int>(NumberArg(a, 4))));
  });
}

}  // namespace base
