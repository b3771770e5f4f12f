/*
 * Holds a session with the information service: it asks for the login, sends the requests and
 * turns each answer into a message and a set of flags. A request stores its answer with TakeAnswer
 * and then calls E_ProcessExceptions, which reads the stored fields, so that order must be kept.
 * The session text received on connecting is passed to the later requests. Requests that show the
 * progress box hide it before the answer is processed, because processing may open a modal box.
 * TrazmenBox serves the modal dialogs, EInformaProgress the modeless one.
 */
#include "services/einforma.h"

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "base/program_settings.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "kit/font.h"
#include "kit/message_loop.h"
#include "resources/services_resource_ids.h"
#include "services/panel_link.h"
#include "services/trazmen.h"
#include "services/web_addresses.h"
#include "stock/tbutton.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"

namespace services {
namespace {

constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressStepMs = 1000;

// A dialog of the service's: its buttons end it with their id (answered by Run), after an
// optional check of the button's own.
class TrazmenBox {
 public:
  explicit TrazmenBox(int nResource, int nHelpId = 0)
      : dialog_(window::TDialog::New({.cResName = nResource, .nHelpId = nHelpId})) {}

  window::TDialog* dlg() const { return dialog_.get(); }
  // The action keeps raw pointers to the dialog and to pressed_, so the TrazmenBox must stay where
  // it is while Run is active. When bBefore answers false the box stays open and no id is
  // recorded.
  void Button(int nId, std::function<bool()> bBefore = {}) {
    window::TDialog* dlg = dialog_.get();
    int* pressed = &pressed_;
    keep_.push_back(stock::TButton::ReDefine(
        nId, dlg, {.bAction = [dlg, pressed, nId, bBefore](stock::TButton&) {
          if (bBefore && !bBefore()) return;
          *pressed = nId;
          dlg->End(nId);
        }}));
  }
  void Label(int nId, std::string cText, COLORREF nColour = 0,
             std::shared_ptr<kit::TFont> oFont = nullptr) {
    // The text is captured by value because the control may ask for it after the caller's string
    // is gone. The font is copied into the arguments here, before the next statement moves it into
    // fonts_.
    keep_.push_back(controls::TSay::ReDefine(
        nId, dialog_.get(),
        {.bText = [cText] { return xb::Value(cText); }, .nClrText = nColour, .oFont = oFont}));
    if (oFont) fonts_.push_back(std::move(oFont));
  }
  // Runs the box modally, centred; `bInit` runs once its window exists. The id of the button
  // that ended it, 0 when it was closed otherwise.
  int Run(std::function<void(HWND)> bInit = {}) {
    dialog_->Activate({.lCentered = true, .bInit = [bInit](window::TDialog& self) {
                         if (bInit) bInit(self.hWnd);
                       }});
    return pressed_;
  }

 private:
  // Declared first so that it is destroyed last, after the controls in keep_ that were bound to
  // it.
  std::shared_ptr<window::TDialog> dialog_;
  std::vector<std::shared_ptr<window::TControl>> keep_;
  std::vector<std::shared_ptr<kit::TFont>> fonts_;
  int pressed_ = 0;
};

// An answer may carry fewer values than asked for; a missing one reads as empty text.
std::string ValueAt(const std::vector<std::string>& values, size_t index) {
  return index < values.size() ? values[index] : std::string();
}

// The argument is taken off a base height of 13: SmallerBold(4) asks for -9, and a larger argument
// gives a smaller font.
std::shared_ptr<kit::TFont> SmallerBold(int nPoints) {
  return kit::TFont::New({.cFaceName = "MS Shell Dlg", .nHeight = -(13 - nPoints), .lBold = true});
}

}  // namespace

// The progress box: its meter steps every second, wrapping to 1 after 10.
class EInformaProgress {
 public:
  // The controls are bound before the dialog is activated. As the box is not modal, Activate
  // returns at once, and the final SYSREFRESH handles waiting messages so that the box can appear
  // before the caller starts its request.
  explicit EInformaProgress(const std::string& cText)
      : dialog_(window::TDialog::New({.cResName = IDD_TRAZMEN_PROGRESO})) {
    label_ = controls::TSay::ReDefine(IDC_TRAZMEN_TEXTO1, dialog_.get(),
                                      {.bText = [cText] { return xb::Value(cText); }});
    meter_ = controls::TMeter::ReDefine(IDC_TRAZMEN_METRO, controls::HeldValue(xb::Value(0)),
                                        dialog_.get(), {.nTotal = 10});
    dialog_->Activate({.lCentered = true, .lModal = false});
    Running() = this;
    if (dialog_->hWnd) SetTimer(dialog_->hWnd, kProgressTimer, kProgressStepMs, &OnStep);
    kit::SYSREFRESH();
  }
  ~EInformaProgress() {
    // Cleared only when it still points here, so that destroying one box does not cut another one
    // off from its timer.
    if (Running() == this) Running() = nullptr;
    if (dialog_->hWnd) {
      // The timer is stopped while the window still exists, since it is identified by that window
      // and its id.
      KillTimer(dialog_->hWnd, kProgressTimer);
      dialog_->End(IDOK);
    }
    kit::SYSREFRESH();
  }
  HWND hWnd() const { return dialog_->hWnd; }
  double Position() const { return meter_->nValue(); }

  // A timer procedure receives no pointer of the caller's, so OnStep finds its box through this
  // one slot. It therefore serves one progress box at a time.
  static EInformaProgress*& Running() {
    static EInformaProgress* running = nullptr;
    return running;
  }

 private:
  // Windows calls this when the timer message is dispatched, so the meter stands still while the
  // thread is not handling messages.
  static void CALLBACK OnStep(HWND, UINT, UINT_PTR, DWORD) {
    EInformaProgress* progress = Running();
    if (!progress) return;
    progress->meter_->Set(NextProgressStep(progress->meter_->nValue()));
  }

  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TSay> label_;
  std::shared_ptr<controls::TMeter> meter_;
};

EInforma::EInforma(std::string cLoginName, std::string cLoginPassword)
    : cLoginName_(std::move(cLoginName)), cLoginPassword_(std::move(cLoginPassword)) {}

// Defined here because the unique_ptr to EInformaProgress needs the complete class to delete it,
// and that class is defined in this source.
EInforma::~EInforma() = default;

// A missing argument leaves the stored value alone, while an empty string replaces it: passing
// only a name keeps the password.
void EInforma::UpdateLoginInformation(std::optional<std::string> cName,
                                      std::optional<std::string> cPassword) {
  if (cName) cLoginName_ = std::move(*cName);
  if (cPassword) cLoginPassword_ = std::move(*cPassword);
}

void EInforma::ShowProgress(const std::string& cText) {
  // The old box is closed first; the assignment alone would build the new box while the old one
  // was still open.
  oDlgProgress_.reset();
  oDlgProgress_ = std::make_unique<EInformaProgress>(cText);
}

void EInforma::HideProgress() { oDlgProgress_.reset(); }

HWND EInforma::ProgressWindow() const { return oDlgProgress_ ? oDlgProgress_->hWnd() : nullptr; }

double EInforma::ProgressPosition() const { return oDlgProgress_ ? oDlgProgress_->Position() : 0; }

// From 9 the step gives 10, as 10 is not above 10; from 10 it gives 1. A meter that started at 0
// does not come back to 0.
double NextProgressStep(double nPosition) { return nPosition + 1 > 10 ? 1 : nPosition + 1; }

// Replaces all four fields, so values and labels of an earlier request vanish when the new answer
// has none. The session text is not taken here; E_PeticionConexion stores it itself.
void EInforma::TakeAnswer(const EInformaAnswer& answer) {
  nResultado_ = answer.code;
  cResultado_ = answer.result;
  aResValores_ = answer.values;
  aResDescValores_ = answer.labels;
}

void EInforma::E_ProcessExceptions(EInformaOperation nOperation) {
  // Cost and fiscal data are judged by their first returned value, the other operations by the
  // result text.
  const bool values =
      nOperation == EInformaOperation::kCost || nOperation == EInformaOperation::kFiscalData;
  const std::string text = values ? ValueAt(aResValores_, 0) : cResultado_;
  const EInformaOutcome outcome = EInformaResult(nOperation, nResultado_, text);
  cMsgResultado_ = outcome.message;
  // An outcome without loggedIn says nothing about the login, so the flag keeps its earlier state.
  if (outcome.loggedIn) lLoggedIn_ = *outcome.loggedIn;
  lCanContinue_ = outcome.canContinue;
  lCanRetry_ = outcome.canRetry;
  if (outcome.endsSession) lValidSession_ = false;
  // This tests the flag and not only the present outcome: a non-zero code shows the box whenever
  // no session is valid, even if an earlier answer ended it.
  if (nResultado_ != 0 && !lValidSession_) E_SessionExpired();
}

// The first line shown is cMsgResultado_, so E_ProcessExceptions must have run for the answer
// being reported.
bool EInforma::E_Generic_Error_Message(const std::string& cText1, const std::string& cText2) {
  TrazmenBox box(IDD_TRAZMEN_ERROR);
  // Colour 128 is RGB(128, 0, 0), a dark red, because red is the lowest byte.
  box.Label(IDC_TRAZMEN_TEXTO1, cMsgResultado_, 128, SmallerBold(4));
  box.Label(IDC_TRAZMEN_TEXTO2, cText1, 128, SmallerBold(4));
  box.Label(IDC_TRAZMEN_TEXTO3, cText2, 128, SmallerBold(4));
  box.Button(IDC_TRAZMEN_BOTON2);
  box.Button(IDC_TRAZMEN_BOTON3);
  const int pressed = box.Run([](HWND hDlg) {
    SetDlgItemTextA(hDlg, IDC_TRAZMEN_BOTON2, "&Salir");
    ShowWindow(GetDlgItem(hDlg, IDC_TRAZMEN_BOTON3), SW_HIDE);
  });
  return pressed == IDC_TRAZMEN_BOTON3;
}

// True means that a session was already valid or that a connection was tried, not that it
// succeeded; the flags tell that. False means the user left the box by another way than the first
// button.
bool EInforma::E_PeticionInformacionLogin(const std::string& cName) {
  if (lValidSession_) return true;
  TrazmenBox box(IDD_TRAZMEN_LOGIN, 999000600);
  // Filled by the init block before a button can be pressed. The check captures it by reference,
  // which holds because Run returns before this function does.
  HWND shown = nullptr;
  box.Button(IDC_TRAZMEN_BOTON1, [this, &shown] {
    const std::string name = window::DialogItemText(shown, IDC_TRAZMEN_CAMPO1);
    // An empty name and one made only of spaces both give npos. Returning false keeps the box open
    // with the focus on the name; the password is not checked.
    if (name.find_first_not_of(' ') == std::string::npos) {
      SetFocus(GetDlgItem(shown, IDC_TRAZMEN_CAMPO1));
      return false;  // a name is needed
    }
    UpdateLoginInformation(name, window::DialogItemText(shown, IDC_TRAZMEN_CAMPO2));
    return true;
  });
  box.Button(IDC_TRAZMEN_BOTON2);
  box.Button(IDC_TRAZMEN_BOTON3);
  const int pressed = box.Run([&](HWND h) {
    shown = h;
    SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO1, cName.c_str());
    SetDlgItemTextA(h, IDC_TRAZMEN_CAMPO2, "");
  });
  if (pressed == IDC_TRAZMEN_BOTON3) E_LanzaRegistro();
  if (pressed != IDC_TRAZMEN_BOTON1) return false;

  // Sets lLoggedIn_ and lCanRetry_ through E_ProcessExceptions, and the lines below depend on
  // both.
  E_PeticionConexion();
  if (!lLoggedIn_) {
    E_Generic_Error_Message(lCanRetry_ ? "Pulse &Reintentar para introducir de nuevo los datos"
                                       : "No se ha podido realizar la conexión.");
  } else {
    lValidSession_ = true;
  }
  return true;
}

void EInforma::E_PeticionConexion() {
  ShowProgress();
  const EInformaAnswer answer = EINFORMA_PETICIONCONEXION(cLoginName_, cLoginPassword_);
  HideProgress();
  TakeAnswer(answer);
  cSession_ = answer.session;
  E_ProcessExceptions(EInformaOperation::kConnect);
}

void EInforma::E_LanzaRegistro() { TRAZMEN_LANZAREGISTRO(); }

void EInforma::E_PeticionCoste(int nKind, const std::string& cTaxId) {
  ShowProgress("Obteniendo información, espere...");
  // Kind 1 asks for the cost of the fiscal data; every other number asks for that of the risk
  // report.
  TakeAnswer(EINFORMA_PETICIONCOSTE(cSession_, nKind == 1 ? kEInformaFiscalTag : kEInformaRiskTag,
                                    cTaxId));
  HideProgress();
  E_ProcessExceptions(EInformaOperation::kCost);
}

void EInforma::E_PeticionDatosFiscales(const std::string& cTaxId) {
  ShowProgress("Obteniendo información, espere...");
  TakeAnswer(EINFORMA_PETICIONDATOSFISCALES(cSession_, cTaxId));
  HideProgress();
  E_ProcessExceptions(EInformaOperation::kFiscalData);
}

void EInforma::E_PeticionRiesgo(const std::string& cTaxId) {
  ShowProgress("Obteniendo información, espere...");
  // This answer is a single text, so the value and label lists are empty afterwards.
  TakeAnswer(EINFORMA_PETICIONRIESGO(cSession_, cTaxId));
  HideProgress();
  E_ProcessExceptions(EInformaOperation::kRisk);
}

void EInforma::E_BusquedaNifCif(const std::string& cTaxId) {
  // The searches show no progress box and leave their findings in cResultado_.
  TakeAnswer(EINFORMA_BUSQUEDACIFNIF(cSession_, cTaxId));
  E_ProcessExceptions(EInformaOperation::kSearchTaxId);
}

void EInforma::E_BusquedaRazonSocial(const std::string& cName, const std::string& xCriterion) {
  TakeAnswer(EINFORMA_BUSQUEDARAZONSOCIAL(cSession_, cName, xCriterion));
  E_ProcessExceptions(EInformaOperation::kSearchName);
}

// Only informs the user: the box has one button, its answer is ignored and no flag changes here.
void EInforma::E_SessionExpired() {
  TrazmenBox box(IDD_TRAZMEN_SESION);
  box.Button(IDC_TRAZMEN_BOTON1);
  box.Run();
}

}  // namespace services
