// The working-date dialog.
#include "menus/working_date_dialog.h"

#include "base/program_hooks.h"
#include "kit/seam.h"
#include "menus/date_picker.h"
#include "menus/tbtnbmp.h"
#include "stock/tmsgbar.h"
#include "window/window_persistence.h"

namespace menus {
namespace {

// Asks the user for a date in a dialog, and switches the indicators of the main window's message
// bar off and on. Ask builds the controls, runs the dialog through Activate and reads the answer
// from two locals, edited and accepted, that the control blocks fill in meanwhile. This pointer is
// set just around Activate, so Active() gives the dialog only while it runs.
// InstallWorkingDateDialog registers both services with their seams.
WorkingDateDialog* activeWorkingDateDialog = nullptr;

// The clock, date and keyboard indicators of the main window's message bar.
class MainBarIndicators final : public base::DateIndicators {
 public:
  void Off() override {
    if (stock::TMsgBar* bar = MainBar()) {
      bar->ClockOff();
      bar->DateOff();
      bar->KeybOff();
    }
  }
  void On() override {
    if (stock::TMsgBar* bar = MainBar()) {
      bar->ClockOn();
      bar->DateOn();
      bar->KeybOn();
      bar->Refresh();
    }
  }

 private:
  static stock::TMsgBar* MainBar() {
    // Without a supplied main-window hook there is no bar to look for, and Off and On do nothing.
    if (!base::HookSupplied(base::kHookMainWindow)) return nullptr;
    const auto main = window::WindowOf(base::OWND());
    // The cast gives null when oMsgBar is empty or holds another class, so callers test the result
    // before using it.
    return main ? dynamic_cast<stock::TMsgBar*>(main->oMsgBar.get()) : nullptr;
  }
};

}  // namespace

WorkingDateDialog* WorkingDateDialog::Active() { return activeWorkingDateDialog; }

std::optional<xb::Date> WorkingDateDialog::Ask(xb::Date current, const xb::Value& window) {
  // Starts as the current date, so accepting an untouched field returns that same date. The
  // field's block holds it by reference.
  xb::Value edited(current);
  const auto owner = window::WindowOf(window);
  oDlg = window::TDialog::New({.cCaption = " Cambio fecha de trabajo",
                               .oWnd = owner.get(),
                               .lPixels = true,
                               .nWidth = 230,
                               .nHeight = 120});
  window::TDialog* dlg = oDlg.get();
  oSay = controls::TSay::New({.nRow = 12,
                              .nCol = 12,
                              .bText = [] { return xb::Value("Nueva fecha"); },
                              .oWnd = dlg,
                              .lPixel = true,
                              .nWidth = 80,
                              .nHeight = 16});
  oGet = window::TGet::New({.nRow = 10,
                            .nCol = 96,
                            .bSetGet =
                                [&edited](std::optional<xb::Value> v) {
                                  // Called with a value the block stores it, called without one it
                                  // only reads; either way it returns the present content.
                                  if (v) edited = *v;
                                  return edited;
                                },
                            .oWnd = dlg,
                            .nWidth = 90,
                            .nHeight = 20,
                            .cPicture = "99-99-9999",
                            .lPixel = true});
  oCalendar = TBtnBmp::New({.nTop = 10,
                            .nLeft = 192,
                            .nWidth = 22,
                            .nHeight = 20,
                            .cResName1 = "lupaDate",
                            .bAction =
                                [this](TBtnBmp&) {
                                  // Assign comes before VarGet so that the picker opens on what
                                  // the field holds now.
                                  oGet->Assign();
                                  const xb::Value shown = oGet->VarGet();
                                  QZ_MSGDATE(shown.DateOr(), "Seleccione fecha", oGet.get());
                                },
                            .oWnd = dlg,
                            .cToolTip = "Calendario"});
  bool accepted = false;
  oOk = stock::TButton::New({.nRow = 50,
                             .nCol = 24,
                             .cCaption = "&Aceptar",
                             .oWnd = dlg,
                             .bAction =
                                 [&](stock::TButton&) {
                                   // The field is assigned before the dialog ends. Only this
                                   // button sets accepted, so any other way out yields nullopt.
                                   oGet->Assign();
                                   accepted = true;
                                   oDlg->End(IDOK);
                                 },
                             .nWidth = 80,
                             .nHeight = 24,
                             .lDefault = true,
                             .lPixel = true});
  oCancel = stock::TButton::New({.nRow = 50,
                                 .nCol = 120,
                                 .cCaption = "&Cancelar",
                                 .oWnd = dlg,
                                 .bAction = [&](stock::TButton&) { oDlg->End(IDCANCEL); },
                                 .nWidth = 80,
                                 .nHeight = 24,
                                 .lPixel = true,
                                 .lCancel = true});
  // The earlier pointer is put back rather than null, so an Ask run inside another object's Ask
  // leaves the outer one active again.
  WorkingDateDialog* previous = activeWorkingDateDialog;
  activeWorkingDateDialog = this;
  oDlg->Activate({.lCentered = true});
  activeWorkingDateDialog = previous;
  // The blocks refer to locals of this call, so the members must not keep them after it returns.
  // The dialog goes last because the controls were given its raw pointer.
  oSay.reset();
  oCalendar.reset();
  oGet.reset();
  oOk.reset();
  oCancel.reset();
  oDlg.reset();
  if (!accepted) return std::nullopt;
  return edited.DateOr();
}

void InstallWorkingDateDialog() {
  // Static, because the seams receive only addresses and use the objects after this function has
  // returned.
  static WorkingDateDialog dialog;
  kit::Seam<base::WorkingDateQuestion>::Install(&dialog);
  static MainBarIndicators indicators;
  kit::Seam<base::DateIndicators>::Install(&indicators);
}

}  // namespace menus
