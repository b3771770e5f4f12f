// INITPRNMSG and its dialog.
#include "base/printer_warning.h"

#include <windows.h>

#include <memory>
#include <string>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/ini_file.h"
#include "resource_dialog.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Relative to the current folder of the process, which need not be the program's own folder.
constexpr char kWarningFile[] = ".\\InitPrn.QZ";
constexpr char kSection[] = "INFO";
constexpr char kWarningText[] =
    "El driver de su impresora ha provocado un comportamiento inesperado en la aplicación. "
    "Asegúrese de que el driver que utiliza es compatible. En caso de no serlo, consulte con el "
    "servicio técnico o emule otro del mismo fabricante.";

// Shows the warning; true when its check box was ticked when it closed.
bool ShowWarning() {
  auto dialog = std::make_shared<ResourceDialog>();
  // Stays false when the dialog cannot be opened, since on_command then does not run.
  bool ticked = false;
  dialog->picture_control = kPrinterWarningLogo;
  dialog->picture = "BMP_LOGO_QZ_INIT_PRN";
  dialog->on_init = [](HWND hDlg) {
    SetDlgItemTextA(hDlg, kPrinterWarningText, kWarningText);
    SetTicked(hDlg, kPrinterWarningCheck, false);
  };
  dialog->on_command = [&ticked](HWND hDlg, int id) {
    // The close button and Escape are treated alike: both read the check box before ending the
    // dialog, and the end code is not used by ShowWarning.
    if (id != kPrinterWarningClose && id != IDCANCEL) return false;
    ticked = IsTicked(hDlg, kPrinterWarningCheck);
    EndDialog(hDlg, id == kPrinterWarningClose ? 1 : 0);
    return true;
  };
  RunResourceDialog(kPrinterWarningDialog, dialog);
  return ticked;
}

}  // namespace

// Shows the warning when FLAGFILE says yes or when the user's entry in the file is "SI", and
// answers true in every case.
bool INITPRNMSG() {
  // Functions of the printing layer, called by name (nothing when it is not linked).
  const bool flag_file = HookSaysYes("FLAGFILE");
  // Called for its effect; the answer is dropped. It comes after FLAGFILE, whose answer has been
  // kept by then.
  HookSaysYes("QZFLAGC");
  const kit::TIni ini(kWarningFile);
  // Each user has an entry of their own: code "07" would use "SHOW07". A missing entry reads as
  // "NO".
  const std::string entry = "SHOW" + CCODUSER();
  const bool show = xb::AllTrim(ini.Get(kSection, entry, "NO")) == "SI";
  if (!flag_file && !show) return true;
  const bool ticked = ShowWarning();
  // The order matters, because a tick must win over the flag. Flagged and unticked leaves "SI", so
  // the warning returns on later calls even without the flag; flagged and ticked writes "SI" and
  // then "NO", so it returns only with a new flag.
  if (flag_file) ini.Set(kSection, entry, "SI");
  if (ticked) ini.Set(kSection, entry, "NO");
  return true;
}

void RegisterPrinterWarningFunctions(xb::FunctionRegistry& registry) {
  registry.Register("INITPRNMSG",
                    [](std::span<const xb::Value>) { return xb::Value(INITPRNMSG()); });
}

}  // namespace base
