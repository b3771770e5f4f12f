// Edit pictures ("@E" European separators, "@EZ" blank when zero) and decimals of quantities,
// prices, totals and percentages. The picture functions answer the picture of the digit
// settings stored BEFORE the call, then store the digits and decimals given (NIL keeps them).
#pragma once

#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The grouped picture of n integer digits and d decimals: "@E 9,999,999.99" (n 7, d 2).
std::string GroupedPicture(int digits, int decimals, bool blank_when_zero = false);

std::string CMASCANT(const xb::Value& digits = {}, const xb::Value& decimals = {});
std::string CMASCOMP(const xb::Value& digits = {}, const xb::Value& decimals = {});
std::string CMASCANTT(const xb::Value& digits = {}, const xb::Value& decimals = {});
std::string CMASPREC(const xb::Value& currency = {}, const xb::Value& digits = {},
                     const xb::Value& decimals = {});
std::string CMASRES(const xb::Value& currency = {}, const xb::Value& digits = {},
                    const xb::Value& decimals = {}, bool blank_when_zero = false);
std::string CMASPRECT(const xb::Value& currency = {}, const xb::Value& width = {},
                      const xb::Value& decimals = {}, const xb::Value& euro_decimals = {});
std::string CMASREST(const xb::Value& currency = {}, const xb::Value& width = {},
                     const xb::Value& decimals = {}, bool blank_when_zero = false);
std::string CMASPORC(bool blank_when_zero = false, const xb::Value& decimals = {});
std::string CMASCAMBIO(bool blank_when_zero = false);
std::string CMASIVA();
std::string CMASPV(std::string_view currency);
std::string CMASPV();  // of the company currency
int NDECPV(std::string_view currency);
std::string CMASPROM();
int NDECPROM();
// "" when NDESGLOSE is 0 (or not a number), else "999" and one "!" per further digit.
std::string CPICSUBC();
// CMASEURO: the picture in its euro form (two decimals, same digits) or its peseta form.
std::string CMASEURO(std::string_view picture, bool to_euros);
std::string CMASEURO(std::string_view picture);  // to euros unless the company's are euros

// The company's price and total pictures from the digit settings alone (no currency list).
std::string CompanyPricePicture();
std::string CompanyTotalPicture(bool blank_when_zero);
// The company's price and total decimals from the digit settings (0 while unset).
int CompanyPriceDecimals();
int CompanyTotalDecimals();

// Decimals of the currency (listed) or the company's.
int NDECPREC(const xb::Value& currency = {});
int NDECRES(const xb::Value& currency = {});
int NDECPRECT(const xb::Value& currency = {});
int NDECREST(const xb::Value& currency = {});

void RegisterPictureFunctions(xb::FunctionRegistry& registry);

}  // namespace base
