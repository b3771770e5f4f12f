// EInforma: the session with the online company-information service (Trazmen) over its client
// library: login, purchases of fiscal data and risk ratings, searches, the service's result codes
// turned into messages and retry/continue decisions, and the service's dialogs. GUI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/einforma_client.h"
#include "services/einforma_results.h"

namespace window {
class TDialog;
}

namespace services {

class EInformaProgress;

class EInforma {
 public:
  explicit EInforma(std::string cLoginName = "<Usuario>",
                    std::string cLoginPassword = "<Password>");
  ~EInforma();
  EInforma(const EInforma&) = delete;
  EInforma& operator=(const EInforma&) = delete;

  void End() {}
  void UpdateLoginInformation(std::optional<std::string> cName = {},
                              std::optional<std::string> cPassword = {});
  // The non-modal progress box (dialog 20092) with its ten-step meter, until HideProgress.
  void ShowProgress(const std::string& cText = "INICIANDO SESION");
  void HideProgress();
  // The open progress box and its meter's position; nullptr and 0 without one.
  HWND ProgressWindow() const;
  double ProgressPosition() const;
  // Takes the last answer's result code and text (see EInformaResult).
  void E_ProcessExceptions(EInformaOperation nOperation);
  // The error box (dialog 20095): the result message and the two texts; true when the user asked
  // to try the login again.
  bool E_Generic_Error_Message(const std::string& cText1 = "", const std::string& cText2 = "");
  // The login (dialog 20091 unless the session is valid); whether the dialog was accepted.
  bool E_PeticionInformacionLogin(const std::string& cName);
  void E_PeticionConexion();
  void E_LanzaRegistro();
  // nKind 1: fiscal data, 2: risk rating.
  void E_PeticionCoste(int nKind, const std::string& cTaxId);
  void E_PeticionDatosFiscales(const std::string& cTaxId);
  void E_PeticionRiesgo(const std::string& cTaxId);
  void E_BusquedaNifCif(const std::string& cTaxId);
  void E_BusquedaRazonSocial(const std::string& cName, const std::string& xCriterion);

  const std::string& E_cGetLoginName() const { return cLoginName_; }
  const std::string& E_cGetLoginPassword() const { return cLoginPassword_; }
  bool E_IsLoggedIn() const { return lLoggedIn_; }
  bool E_CanContinue() const { return lCanContinue_; }
  bool E_CanRetry() const { return lCanRetry_; }
  bool E_ValidSession() const { return lValidSession_; }
  const std::string& E_GetResultMsg() const { return cMsgResultado_; }
  const std::string& E_GetResultado() const { return cResultado_; }
  std::vector<std::string> E_GetValores() const { return aResValores_; }
  std::vector<std::string> E_GetLabels() const { return aResDescValores_; }
  // The session-expired box (dialog 20094).
  void E_SessionExpired();

 private:
  void TakeAnswer(const EInformaAnswer& answer);

  std::string cLoginName_;
  std::string cLoginPassword_;
  std::string cSession_ = std::string(32, ' ');
  bool lLoggedIn_ = false;
  bool lCanContinue_ = false;
  bool lCanRetry_ = false;
  bool lValidSession_ = false;
  std::string cResultado_;
  std::vector<std::string> aResDescValores_;
  std::vector<std::string> aResValores_;
  int nResultado_ = -1;
  std::string cMsgResultado_;
  std::unique_ptr<EInformaProgress> oDlgProgress_;
};

// The progress meter's next position: one step on, back to 1 after the tenth.
double NextProgressStep(double nPosition);

// The dialogs' titles and the texts the service's boxes show.
inline constexpr const char* kTrazmenTitle = "Trazmen";

}  // namespace services
