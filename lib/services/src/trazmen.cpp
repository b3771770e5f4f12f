/*
 * Looks up and buys company data through one shared EInforma client. TRAZMEN_LOGIN creates the
 * client, and the purchase and the searches do nothing without it. A purchase goes in a fixed
 * order: ask the cost, let the user confirm it, request the data, then copy the result out of the
 * client. After a request, E_CanContinue decides between going on and showing the client's own
 * error message. TRAZMEN_GLOBAL_LOGOUT ends and destroys the client.
 */
#include "services/trazmen.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <span>

#include "base/program_settings.h"
#include "controls/tsay.h"
#include "kit/font.h"
#include "kit/gdi_object.h"
#include "resources/services_resource_ids.h"
#include "services/einforma.h"
#include "services/panel_link.h"
#include "services/web_addresses.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "xbase/registry.h"

namespace services {
namespace {

// A COLORREF keeps blue in its third byte: 8388608 is 128 * 65536, so red 0, green 0, blue 128, a
// dark blue.
constexpr COLORREF kRiskLabelColour = 8388608;

// Null until the first login and again after a global logout.
std::unique_ptr<EInforma>& TrazmenHolder() {
  static std::unique_ptr<EInforma> client;
  return client;
}

// An answer with fewer values than expected leaves the field blank instead of reading past the
// end.
std::string TrazmenValue(const std::vector<std::string>& values, size_t index) {
  return index < values.size() ? values[index] : std::string();
}

std::string PaymentKind(const std::string& cNumber) {
  // The code is compared as a number, so "2" and "02" give the same text. Numbers outside 0 to 3
  // give no text.
  switch (std::atoi(cNumber.c_str())) {
    case 0:
      return "Domiliación bancaria";
    case 1:
      return "Consumo de Saldo Productos";
    case 2:
      return "Consumo de Saldo Euros";
    case 3:
      return "Producto ya consumido en un intervalo de 24h.";
    default:
      return "";
  }
}

// The confirmation box of a purchase; true when accepted.
bool ConfirmPurchase(const EInforma& client, int nKind) {
  auto dialog = window::TDialog::New({.cResName = IDD_TRAZMEN_CONFIRMAR, .nHelpId = 999000800});
  window::TDialog* dlg = dialog.get();
  // Set only by the first button, so leaving the dialog in another way counts as a refusal.
  bool accepted = false;
  // Shares ownership of the controls until the function returns, so they outlast the dialog's run.
  std::vector<std::shared_ptr<window::TControl>> keep;
  keep.push_back(stock::TButton::ReDefine(IDC_TRAZMEN_BOTON1, dlg,
                                          {.bAction = [dlg, &accepted](stock::TButton&) {
                                            accepted = true;
                                            dlg->End(IDOK);
                                          }}));
  keep.push_back(stock::TButton::ReDefine(
      IDC_TRAZMEN_BOTON2, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }}));
  // These are the values the cost request left in the client, so E_PeticionCoste has to run before
  // this box is shown. Positions 3 to 6 are used, and position 4 is the payment code that
  // PaymentKind turns into words.
  const std::vector<std::string> values = client.E_GetValores();
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog& self) {
                      const HWND h = self.hWnd;
                      SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO1, client.E_cGetLoginName().c_str());
                      SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO2, TrazmenValue(values, 5).c_str());
                      SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO3, TrazmenValue(values, 6).c_str());
                      SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO4, TrazmenValue(values, 3).c_str());
                      SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO5,
                                      PaymentKind(TrazmenValue(values, 4)).c_str());
                      SetDlgItemTextA(h, IDC_TRAZMEN_TIPO,
                                      nKind == 1 ? "Integración de datos" : "Evaluación de Riesgo");
                    }});
  return accepted;
}

void OpenTrazmenPage(const char* setting, const char* path) {
  const std::string address = PageAddress(base::ProgramSetting(setting), path);
  // The page is opened by way of the panel, so without a running panel nothing appears.
  if (!address.empty()) QZCCWEBBROWSE(address, false);  // no host set: nothing to open
}

}  // namespace

// The holder keeps ownership. The pointer goes stale at TRAZMEN_GLOBAL_LOGOUT, so fetch it anew
// for each use instead of storing it.
EInforma* TrazmenClient() { return TrazmenHolder().get(); }

// A later login reuses the existing client and sends the login request again. The result is the
// client's state after that request.
bool TRAZMEN_LOGIN(const std::string& cName) {
  std::unique_ptr<EInforma>& client = TrazmenHolder();
  if (!client) client = std::make_unique<EInforma>();
  client->E_PeticionInformacionLogin(cName);
  return client->E_IsLoggedIn();
}

// Leaves the client and its login in place, so the next purchase can go on using them;
// TRAZMEN_GLOBAL_LOGOUT is the call that ends them.
void TRAZMEN_LOGOUT() {}

void TRAZMEN_GLOBAL_LOGOUT() {
  // End needs the client alive, so it comes before the reset. Without a client both steps are
  // skipped or do nothing.
  if (TrazmenHolder()) TrazmenHolder()->End();
  TrazmenHolder().reset();
}

std::optional<TrazmenPurchase> TRAZMEN_PETICIONCOSTE(int nKind, const std::string& cTaxId,
                                                     bool& lOk, bool lShowRisk) {
  // Cleared first so that each early return below leaves it false. A refusal by the user and a
  // failed request look the same to the caller; the difference is that a failure has already shown
  // its message.
  lOk = false;
  EInforma* client = TrazmenClient();
  if (!client) return std::nullopt;  // no login yet: nothing to buy with
  client->E_PeticionCoste(nKind, cTaxId);
  if (!client->E_CanContinue()) {
    client->E_Generic_Error_Message();
    return std::nullopt;
  }
  // Up to here only the cost was asked. The request for the data itself goes out below, so it must
  // stay behind this confirmation.
  if (!ConfirmPurchase(*client, nKind)) return std::nullopt;
  if (nKind == 1) {
    client->E_PeticionDatosFiscales(cTaxId);
  } else if (nKind == 2) {
    client->E_PeticionRiesgo(cTaxId);
  }
  // Asked a second time because the first check spoke only for the cost request.
  if (!client->E_CanContinue()) {
    client->E_Generic_Error_Message();
    return std::nullopt;
  }
  lOk = true;
  TrazmenPurchase purchase;
  // Kind 1 fills labels and values and leaves rating at its default; kind 2 fills rating alone.
  if (nKind == 1) {
    purchase.labels = client->E_GetLabels();
    purchase.values = client->E_GetValores();
  } else if (nKind == 2) {
    purchase.rating = client->E_GetResultado();
  }
  // The risk window reads the rating from the client, not from purchase, so it has to come after
  // the data request.
  if (lShowRisk) TRAZMEN_SHOWRISKLEVEL(cTaxId);
  if (nKind != 1 && nKind != 2) return std::nullopt;
  return purchase;
}

// Returns nothing to the caller: only a failure is reported here, through the client's message.
void TRAZMEN_BUSQUEDACIFNIF(const std::string& cTaxId) {
  EInforma* client = TrazmenClient();
  if (!client) return;
  client->E_BusquedaNifCif(cTaxId);
  if (!client->E_CanContinue()) client->E_Generic_Error_Message();
}

void TRAZMEN_BUSQUEDARAZONSOCIAL(const std::string& cName, const std::string& xCriterion) {
  EInforma* client = TrazmenClient();
  if (!client) return;
  client->E_BusquedaRazonSocial(cName, xCriterion);
  if (!client->E_CanContinue()) client->E_Generic_Error_Message();
}

// The contract page has a host setting of its own, apart from the one TRAZMEN_LANZABUSCADOR uses,
// so either can be missing while the other works.
void TRAZMEN_LANZAREGISTRO() {
  OpenTrazmenPage(kSettingTrazmenContractHost,
                  "/servlet/app/portal/QZ/prod/ALTA_CONTRATO_SELECCION_CONTRATO");
}

void TRAZMEN_LANZABUSCADOR() { OpenTrazmenPage(kSettingTrazmenHost, "/trazmen"); }

// The rating is compared as exact text: "0" is low risk, but "00" or " 0" would end in the last
// case, which shows the red light, an unknown title and no explanation.
RiskLevel RiskLevelOf(const std::string& cRating) {
  if (cRating == "0") {
    return {"TRAZMEN_SEMAFORO_VERDE", "Evaluación de Riesgo", "RIESGO BAJO",
            "Empresas que presentan un riesgo comercial muy bajo y que, por tanto, atienden a sus "
            "compromisos de pago sin ninguna dificultad financiera. \n\rRepresentan una "
            "calificación de solvencia superior a 16 sobre 20."};
  }
  if (cRating == "1") {
    return {"TRAZMEN_SEMAFORO_AMARILLO", "Evaluación de Riesgo", "RIESGO MODERADO",
            "Empresas que presentan un riesgo comercial que puede representar una calificación "
            "de solvencia entre 4 y 15 sobre 20.\n\rRecomendable examinar el informe de "
            "evaluación de riesgo de esta empresa."};
  }
  if (cRating == "2") {
    return {"TRAZMEN_SEMAFORO_ROJO", "Evaluación de Riesgo", "RIESGO ELEVADO",
            "Empresas que presentan, según datos oficiales presentes en las bases de datos de "
            "solvencia e incidencias de Grupo Informa, un elevado riesgo Comercial.\n\rEs muy "
            "recomendable examinar el informe completo de evaluación de riesgo de esta empresa."};
  }
  return {"TRAZMEN_SEMAFORO_ROJO", "Evaluación de Riesgo : <desconocida>", "RIESGO NO COMPROBADO",
          ""};
}

std::string TRAZMEN_SHOWRISKLEVEL(const std::string& cTaxId) {
  // Without a client the rating is empty, and RiskLevelOf then gives its unknown level. The window
  // is shown all the same.
  const std::string rating = TrazmenClient() ? TrazmenClient()->E_GetResultado() : std::string();
  const RiskLevel level = RiskLevelOf(rating);
  auto dialog = window::TDialog::New({.cResName = IDD_TRAZMEN_RIESGO, .nHelpId = 999000700});
  window::TDialog* dlg = dialog.get();
  const auto bold = kit::TFont::New({.cFaceName = "MS Shell Dlg", .nHeight = -8, .lBold = true});
  std::vector<std::shared_ptr<window::TControl>> keep;
  keep.push_back(controls::TSay::ReDefine(IDC_TRAZMEN_TEXTO1, dlg,
                                          {.bText = [t = level.title] { return xb::Value(t); },
                                           .nClrText = kRiskLabelColour,
                                           .oFont = bold}));
  keep.push_back(controls::TSay::ReDefine(IDC_TRAZMEN_TEXTO2, dlg,
                                          {.bText = [t = level.level] { return xb::Value(t); },
                                           .nClrText = kRiskLabelColour,
                                           .oFont = bold}));
  keep.push_back(controls::TSay::ReDefine(IDC_TRAZMEN_TEXTO3, dlg,
                                          {.bText = [t = level.text] { return xb::Value(t); }}));
  // Starts a search for the same tax id and does not end the dialog, so the risk level stays on
  // screen.
  keep.push_back(stock::TButton::ReDefine(
      IDC_TRAZMEN_BOTON1, dlg,
      {.bAction = [cTaxId](stock::TButton&) { TRAZMEN_BUSQUEDACIFNIF(cTaxId); }}));
  keep.push_back(stock::TButton::ReDefine(
      IDC_TRAZMEN_BOTON2, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }}));
  // The static control only borrows the bitmap, so its owner is declared outside the init function
  // and lives until the dialog is done. If the resource cannot be loaded, the control's image is
  // left alone.
  const kit::OwnedBitmap light(LoadBitmapA(GetModuleHandleA(nullptr), level.light.c_str()));
  dialog->Activate({.lCentered = true, .bInit = [light = light.get()](window::TDialog& self) {
                      if (light) {
                        SendDlgItemMessageA(self.hWnd, IDC_TRAZMEN_SEMAFORO, STM_SETIMAGE,
                                            IMAGE_BITMAP, reinterpret_cast<LPARAM>(light));
                      }
                    }});
  return rating;
}

void RegisterTrazmenFunctions(xb::FunctionRegistry& registry) {
  registry.Register("TRAZMEN_LOGIN", [](std::span<const xb::Value> args) {
    // A missing name, or one that is not text, is passed on as an empty string.
    const std::string name = !args.empty() && args[0].IsText() ? args[0].AsText() : std::string();
    return xb::Value(TRAZMEN_LOGIN(name));
  });
  // Registered so that callers by name find it; like TRAZMEN_LOGOUT itself, it leaves the login
  // alone.
  registry.Register("TRAZMEN_LOGOUT", [](std::span<const xb::Value>) { return xb::Value(); });
  registry.Register("TRAZMEN_GLOBAL_LOGOUT", [](std::span<const xb::Value>) {
    TRAZMEN_GLOBAL_LOGOUT();
    return xb::Value();
  });
  registry.Register("TRAZMEN_LANZAREGISTRO", [](std::span<const xb::Value>) {
    TRAZMEN_LANZAREGISTRO();
    return xb::Value();
  });
  registry.Register("TRAZMEN_LANZABUSCADOR", [](std::span<const xb::Value>) {
    TRAZMEN_LANZABUSCADOR();
    return xb::Value();
  });
}

}  // namespace services
