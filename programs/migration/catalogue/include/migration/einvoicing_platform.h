// The addresses of the e-invoicing platform written into the converted "CECA" format.
#pragma once

namespace migration {

inline constexpr const char* kCecaPlatformWeb = "https://www.cecaefactura.es";
inline constexpr const char* kCecaPlatformService = "https://servicios.cecaefactura.es/efactura/ws";

}  // namespace migration
