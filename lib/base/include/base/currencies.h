// The in-memory currency list (one entry per currency code, in the order of first registration;
// empty until the first MASCARAS) and the conversions between pesetas, euros and other currencies
// around the fixed rate of 166.386 pesetas to the euro.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

inline constexpr double kPesetasPerEuro = 166.386;

struct CurrencyEntry {
  std::string code;  // CCODDIV ("EUR", "PTS" ...)
  std::string price_picture;
  std::string total_picture;
  std::string total_picture_blank;  // blank when zero
  int price_decimals = 0;
  int total_decimals = 0;
  double value = 0;         // NVALEURO99
  double rate = 0;          // NTASACONV
  bool euro_zone = false;   // LZONAEURO
  double peseta_value = 0;  // NVALDIV
};

// The fields of a currency record that MASCARAS reads.
struct CurrencyRecord {
  std::string code;
  double value = 0, rate = 0;
  bool euro_zone = false;
  double peseta_value = 0;
  xb::Value price_digits, price_decimals, total_digits, total_decimals;  // NENTPREC ... NDECRES
};

// The entry of the code (compared as given); nullptr when not listed.
const CurrencyEntry* FindCurrency(std::string_view code);
// Adds the currency, or updates its entry when listed, with its pictures and decimals.
void RegisterCurrency(const CurrencyRecord& record);
// The picture of a currency record: kind 1 the price picture (NENTPREC from 3 to 10 digits with
// NDECPREC), kind 2 the total picture (NENTRES from 5 to 12 with NDECRES); outside the range the
// company's price or total picture.
std::string MakeMask(const CurrencyRecord& record, int kind, bool blank_when_zero = false);
// The currency record current in the alias's work area; nothing when the alias is not open.
std::optional<CurrencyRecord> ReadCurrencyRecord(std::string_view alias);
// MAKEMASK: MakeMask of the alias's current record ("" when the alias is not open).
std::string MAKEMASK(std::string_view alias, int kind, bool blank_when_zero = false);
// MASCARAS: the same from the current record of the alias's work area; false when not open.
bool MASCARAS(std::string_view alias);
// Empties the list (tests).
void ForgetCurrencies();

// The lists of codes, values, rates, euro-zone flags and peseta values.
xb::ArrayPtr ADIVISAS();
xb::ArrayPtr AVALEUROS();
xb::ArrayPtr ATASACONV();
xb::ArrayPtr ALZONAEURO();
xb::ArrayPtr AVALDIV();

// NROUNDEURO: the number cut after its third decimal (no rounding), then rounded to two.
double NROUNDEURO(double number);
// NTRANEURO: see the conversions' rules; `amount` NIL (or do false) answers the amount as given.
xb::Value NTRANEURO(bool convert, const xb::Value& amount, std::string_view currency = "PTS",
                    std::optional<bool> euro_company = {});
double NCAMBIOEURO(double amount, std::string_view currency = "PTS", bool inverse = false);
double NCHANGEDIVPTS(double amount, std::string_view currency = "", double value = 0,
                     bool inverse = false, double rate = 0);
double NDIVIMP(double amount, int mode, std::string_view currency, double value = 0);
double NVALDIVVARS(double peseta_value, double euro_value, std::string_view currency);
double NVALDIVPTS(double value, bool inverse = false);
// NVALDIV: the conversion value of the currency record current in the alias's work area.
double NVALDIV(std::string_view alias);
// PTS2EUROS: {the rate of "PTS" (166.386 when not listed), CMASEURO(picture) or ""}.
xb::ArrayPtr PTS2EUROS(std::optional<std::string> picture = {});
bool LCHECKCAMBIOEU(double amount, double converted, std::string_view currency1,
                    std::string_view currency2, int decimals);

void RegisterCurrencyFunctions(xb::FunctionRegistry& registry);

}  // namespace base
