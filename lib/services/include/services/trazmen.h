// The front end of the online company-information service (Trazmen): one client per process,
// created on the first login, and the functions screens and menu actions call. The hosts of the
// service's pages are settings of the settings file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xbase/registry_fwd.h"

namespace services {

class EInforma;

inline constexpr const char* kSettingTrazmenContractHost = "WebContratoTrazmen";
inline constexpr const char* kSettingTrazmenHost = "WebTrazmen";

// The client, nullptr before the first login and after the global logout.
EInforma* TrazmenClient();

// TRAZMEN_LOGIN: creates the client when missing and runs the login; whether it is logged in.
bool TRAZMEN_LOGIN(const std::string& cName = "");
void TRAZMEN_LOGOUT();
// TRAZMEN_GLOBAL_LOGOUT: ends and forgets the client.
void TRAZMEN_GLOBAL_LOGOUT();

// What a purchase answers: kind 1 the labels and values of the fiscal data, kind 2 the rating.
struct TrazmenPurchase {
  std::vector<std::string> labels;
  std::vector<std::string> values;
  std::string rating;
};
// TRAZMEN_PETICIONCOSTE: the cost, the confirmation box and the purchase; nothing (and lOk
// false) when refused, failed or not accepted.
std::optional<TrazmenPurchase> TRAZMEN_PETICIONCOSTE(int nKind, const std::string& cTaxId,
                                                     bool& lOk, bool lShowRisk = false);
void TRAZMEN_BUSQUEDACIFNIF(const std::string& cTaxId);
void TRAZMEN_BUSQUEDARAZONSOCIAL(const std::string& cName, const std::string& xCriterion);
// The service's contract page and start page through the management panel.
void TRAZMEN_LANZAREGISTRO();
void TRAZMEN_LANZABUSCADOR();
// TRAZMEN_SHOWRISKLEVEL: the risk box (dialog 20096) of the last rating; the rating text.
std::string TRAZMEN_SHOWRISKLEVEL(const std::string& cTaxId);

// The risk box's texts for a rating.
struct RiskLevel {
  std::string light;  // the bitmap resource
  std::string title;
  std::string level;
  std::string text;
};
RiskLevel RiskLevelOf(const std::string& cRating);

// Registers TRAZMEN_LOGIN, TRAZMEN_LOGOUT, TRAZMEN_GLOBAL_LOGOUT, TRAZMEN_LANZAREGISTRO and
// TRAZMEN_LANZABUSCADOR for calls by name (the exit routine logs out through it).
void RegisterTrazmenFunctions(xb::FunctionRegistry& registry);

}  // namespace services
