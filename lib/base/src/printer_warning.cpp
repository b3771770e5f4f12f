// INITPRNMSG and its dialog.
#include "base/printer_warning.h"

#include <windows.h>

#include <memory>
#include <string>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/gdi_handle.h"
#include "kit/ini_file.h"
#include "resource_dialog.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

constexpr char kWarningFile[] = ".\\InitPrn.QZ";
constexpr char kSection[] = "INFO";
constexpr char kWarningText[] =
    "El driver de su impresora ha provocado un comportamiento inesperado en la aplicación. "
    "Asegúrese de que el driver que utiliza es compatible. En caso de no serlo, consulte con el "
    "servicio técnico o emule otro del mismo fabricante.";

// Calls a function of the printing layer by name; false when it is not linked.
bool CallPrinting(std::string_view name) {
  // Tested first, so a program without the printing layer gets false here instead of a call to a
  // name nobody registered.
  if (!HookSupplied(name)) return false;
  const xb::Value answer = CallHook(name);
  return answer.IsLogical() && answer.AsLogical();
}

// Shows the warning; true when its check box was ticked when it closed.
bool ShowWarning() {
  auto dialog = std::make_shared<ResourceDialog>();
  bool ticked = false;
  HBITMAP logo = nullptr;
  dialog->on_init = [&logo](HWND hDlg) {
    SetDlgItemTextA(hDlg, kPrinterWarningText, kWarningText);
    SetTicked(hDlg, kPrinterWarningCheck, false);
    logo = static_cast<HBITMAP>(
        LoadImageA(kit::GETRESOURCES(), "BMP_LOGO_QZ_INIT_PRN", IMAGE_BITMAP, 0, 0, 0));
    if (logo) {
      SendDlgItemMessageA(hDlg, kPrinterWarningLogo, STM_SETIMAGE, IMAGE_BITMAP,
                          reinterpret_cast<LPARAM>(logo));
    }
  };
  dialog->on_command = [&ticked](HWND hDlg, int id) {
    // Other controls stay unhandled; leaving by Cancel reads the check box just as the close
    // button does.
    if (id != kPrinterWarningClose && id != IDCANCEL) return false;
    ticked = IsTicked(hDlg, kPrinterWarningCheck);
    EndDialog(hDlg, id == kPrinterWarningClose ? 1 : 0);
    return true;
  };
  RunResourceDialog(kPrinterWarningDialog, dialog);
  // Loaded without LR_SHARED, the bitmap belongs to this function, and the dialog's static control
  // needs it until the dialog has ended.
  if (logo) DeleteObject(logo);
  return ticked;
}

}  // namespace

// The warning appears when FLAGFILE answers true or when the user's INI entry holds SI; for user
// 00 that entry is SHOW00. The result is true on each path, so it does not tell whether the dialog
// was shown.
bool INITPRNMSG() {
  const bool flag_file = CallPrinting("FLAGFILE");
  CallPrinting("QZFLAGC");
  const kit::TIni ini(kWarningFile);
  const std::string entry = "SHOW" + CCODUSER();
  const bool show = xb::AllTrim(ini.Get(kSection, entry, "NO")) == "SI";
  if (!flag_file && !show) return true;
  const bool ticked = ShowWarning();
  // The entry keeps the warning coming back on later calls, even when FLAGFILE no longer answers
  // true.
  if (flag_file) ini.Set(kSection, entry, "SI");
  // Must follow the write of SI, so that a ticked box wins when both apply.
  if (ticked) ini.Set(kSection, entry, "NO");
  return true;
}

void RegisterPrinterWarningFunctions(xb::FunctionRegistry& registry) {
  registry.Register("INITPRNMSG",
                    [](std::span<const xb::Value>) { return xb::Value(INITPRNMSG()); });
}

}  // namespace base
