// The links to the maker's web pages and documents: the product start-up page, the management
// panel's page of the running product, the additional documentation, the customer area with the
// customer's identity (from the maker's Tresvik.dll, loaded for each call), the browser launch
// and test, and the shell's helpers. Hosts of the maker's pages are settings of the settings file
// ("Actualiza.ini"); an empty host opens nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "xbase/registry_fwd.h"

namespace services {

// The settings holding the hosts of the maker's pages (home page: "PaginaFabricante").
inline constexpr const char* kSettingStartupHost = "WebPuestaEnMarcha";
inline constexpr const char* kSettingCustomerAreaHost = "WebAreaClientes";
inline constexpr const char* kSettingCompanyHost = "WebEmpresaFabricante";

// PUESTAENMARCHA: opens the product start-up page with the shell's "open" (once: the user's
// start-up-page flag is cleared, unless forced); true when it opened nothing.
bool PUESTAENMARCHA(bool lForce = false);
// CENTRODESOLUCIONES: asks the panel for the running product's page listed in the panel's
// "ICONOS.INI" and brings the panel to the top; nothing without a product record.
void CENTRODESOLUCIONES();
// DOCADICIONAL: asks the panel to open the documentation file beside the program, or says that it
// is missing.
void DOCADICIONAL();
// CURLVISITAR: opens the customer-area login page with the customer id (never the password).
void CURLVISITAR();
// IDENTIFICACLIENTEACCESOSERVICIOSQELB: "&CLIENTE=" id "&CLAVE=" password, URL-encoded.
std::string IDENTIFICACLIENTEACCESOSERVICIOSQELB();
// DONAVIGATE: with lTest, checks that a browser is registered and says so; otherwise opens the
// maker's home page (1) or company page (other) with the shell's "open" only, telling the user
// when no browser started.
void DONAVIGATE(int nPage = 1, bool lTest = false);
// CSIDEKICK: the registered path of the maker's side program, "" when absent.
std::string CSIDEKICK();
// The customer identity through Tresvik.dll: the dialog's answer (false without the DLL), the id
// (12-byte buffer) and the password (6-byte buffer), "" without the DLL.
bool SHOWDATADIALOG();
std::string GETCUSTOMERID();
std::string GETCUSTOMERPASSWORD();
// SHELLEXE16: ShellExecuteA through the kit's process seam; its result.
intptr_t SHELLEXE16(HWND hWnd, const std::string& cOperation, const std::string& cFile,
                    const std::string& cParams, const std::string& cDir, int nShow);
// FINDEXECUTABLE: FindExecutableA; its result (above 32: found) and the program in cResult.
intptr_t FINDEXECUTABLE(const std::string& cFile, const std::string& cDir, std::string& cResult);
// ADJUSTWEB: sizes the control's "Shell Embedding" child to its client area grown by 2 pixels on
// every side, keeping the z-order; returns 0.
int ADJUSTWEB(HWND hCtrl);

// Registers PUESTAENMARCHA, DOCADICIONAL, SHOWDATADIALOG and CENTRODESOLUCIONES (the help menu's
// and the menu's actions) for calls by name.
void RegisterWebLinkFunctions(xb::FunctionRegistry& registry);

}  // namespace services
