// The origin chooser of the maker: Kelsamund.dll's GetKelsamund, which lets the user pick last
// year's installation. Loaded by name for the one call and freed again.
#pragma once

#include <cstdint>
#include <string>

namespace migration {

inline constexpr const char* kChooserDll = "Kelsamund.dll";
inline constexpr const char* kChooserEntry = "GetKelsamund";

// GETKELSAMUND: the chosen origin folder; "" when the user cancelled, or when the DLL could not
// be loaded (the user then saw "Error code: n loading Kelsamund.dll").
std::string GETKELSAMUND(int32_t a, int32_t b, int32_t c, int32_t product_line);

// The product line argument as a number (a text is converted with VAL; "" gives 0).
int32_t ProductLineNumber(const std::string& product_line);

}  // namespace migration
