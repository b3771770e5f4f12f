// The origin chooser of the maker: Kelsamund.dll's GetKelsamund, which lets the user pick last
// year's installation. Loaded by name for the one call and freed again.
#pragma once

#include <cstdint>
#include <string>

namespace migration {

inline constexpr const char* kChooserDll = "Kelsamund.dll";
inline constexpr const char* kChooserEntry = "GetKelsamund";

// What the user is told when the chooser cannot be used (the DLL or its entry missing).
inline constexpr const char* kChooserMissing =
    "No se encuentra la librería Kelsamund.dll, que permite elegir la instalación de "
    "origen.\n\r\n\r"
    "Cópiela en la carpeta del programa, junto a Brelko.exe, o indique la instalación de origen "
    "al iniciar el programa:\n\rBrelko.exe <origen> <destino>\n\r\n\r"
    "No se ha realizado ningún cambio.";

// GETKELSAMUND: the chosen origin folder; "" when the user cancelled, or when the chooser could
// not be used (the user was then told kChooserMissing, with the stop icon).
std::string GETKELSAMUND(int32_t a, int32_t b, int32_t c, int32_t product_line);

// The product line argument as a number (a text is converted with VAL; "" gives 0).
int32_t ProductLineNumber(const std::string& product_line);

}  // namespace migration
