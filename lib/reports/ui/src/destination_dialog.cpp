// The report's destination dialog.
#include "reports_ui/destination_dialog.h"

#include <windows.h>

#include <algorithm>

#include "base/config_paths.h"
#include "base/file_dialogs.h"
#include "base/process_state.h"
#include "controls/message_box.h"
#include "printing/printer.h"
#include "printing/selection.h"
#include "report_dialog_run.h"
#include "reports/text_file_check.h"
#include "stock/tbutton.h"
#include "window/dialog_items.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Runs a modal choice of where a report goes, printer, text file or HTML, and hands back a record
// with the answer. TI_SELDESTINO binds the buttons, fills the controls on opening and copies them
// into the record only when OK passes its checks. The click handlers rework the enabled controls
// through DestRefresh, which reads the radio buttons afresh, so the window itself holds the state
// until OK. SettleDestination then removes combinations of options that do not go together. A
// caller must look at lOk before using the other fields.
constexpr int kDestDialog = 20169;
constexpr int kDestCode = 101, kDestCategory = 102, kDestTitle = 103, kDestPrinterName = 104,
              kDestPrinterPort = 105, kDestSetup = 106;
constexpr int kDestPrinter = 110, kDestFile = 111, kDestHtml = 112;
constexpr int kDestNormal = 120, kDestDraft = 121, kDestCopies = 122, kDestPreview = 123,
              kDestShadow = 124;
constexpr int kDestFileName = 130, kDestFileBrowse = 131, kDestHelp = 540;
constexpr const char* kDestFolderKey = "tinforme.ti.seldestino";

void DestEnable(HWND dialog, int id, bool on) {
  EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// Falls back to 1, the printer, when neither of the other two buttons is checked, so there is no
// "nothing chosen" result to handle.
int DestChosen(HWND dialog) {
  if (window::DialogItemChecked(dialog, kDestFile)) return 2;
  if (window::DialogItemChecked(dialog, kDestHtml)) return 3;
  return 1;
}

// The controls active for the chosen destination and mode.
void DestRefresh(HWND dialog) {
  const int destination = DestChosen(dialog);
  const bool printer = destination == 1;
  const bool may_print = base::LDEST_IMPRESORA();
  const bool normal = !window::DialogItemChecked(dialog, kDestDraft);
  for (int id : {kDestNormal, kDestDraft, kDestCopies})
    DestEnable(dialog, id, printer && may_print);
  // Preview and shadow also need normal mode, so choosing draft greys them out. Their check marks
  // stay, which is why SettleDestination has to clear the values later.
  for (int id : {kDestPreview, kDestShadow}) DestEnable(dialog, id, printer && normal && may_print);
  DestEnable(dialog, kDestSetup, printer && may_print);
  const bool file = destination == 2 && base::LDEST_FICHERO();
  DestEnable(dialog, kDestFileName, file);
  DestEnable(dialog, kDestFileBrowse, file);
}

void DestShowPrinter(HWND dialog) {
  SetDlgItemTextA(dialog, kDestPrinterName, printing::PRNGETNAME().c_str());
  SetDlgItemTextA(dialog, kDestPrinterPort, printing::PRNGETPORT().c_str());
}

}  // namespace

// The preview line must run before the HTML one. With nDestino 3 and lPreview true, the first line
// gives false and the last sets it back to true, so HTML ends with preview on. With nDestino 1 and
// nModo 2, both flags end false, and a text file (2) also loses both.
void SettleDestination(reports::DestinationRecord& record) {
  record.lPreview = record.nDestino == 1 && record.lPreview && record.nModo == 1;
  record.lShadow = record.lShadow && record.nDestino == 1 && record.nModo == 1;
  if (!record.lPreview && record.nDestino == 3) record.lPreview = true;
}

reports::DestinationRecord TI_SELDESTINO(std::string_view code, std::string_view category,
                                         std::string_view title, std::string_view dialog_title) {
  const bool any_printer = printing::LISANYPRINTER();
  std::string folder = base::CGETCONFIGPATH(kDestFolderKey);
  if (folder.empty()) folder = base::kComputerFolder;
  reports::DestinationRecord record;
  record.nDestino = any_printer ? 1 : 2;
  record.cFileDst = std::string(100, ' ');
  // With no printer installed the dialog is not opened even for file or HTML output. The record
  // goes back with destination 2 and a file name of 100 blanks.
  if (!any_printer) {
    controls::MSGALERT(
        "Debe tener al menos una impresora instalada en Windows para poder ejecutar informes.",
        std::string(" Atención"));
    return record;
  }
  auto dialog = NewReportDialog(kDestDialog, std::string(dialog_title));
  window::TDialog* raw = dialog.get();
  // Holds the button objects until the function returns, so they outlive the dialog run in
  // Activate.
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  // The window handle is read from raw at the click, not at binding time, because the dialog is
  // only activated further down.
  auto bind = [&](int id, std::function<void(HWND)> action) {
    buttons.push_back(stock::TButton::ReDefine(
        id, raw, {.bAction = [raw, action](stock::TButton&) { action(raw->hWnd); }}));
  };
  for (int id : {kDestPrinter, kDestHtml, kDestNormal, kDestDraft}) bind(id, DestRefresh);
  bind(kDestFile, [](HWND h) {
    // The refresh comes first because a disabled edit control cannot take the focus.
    DestRefresh(h);
    SetFocus(GetDlgItem(h, kDestFileName));
  });
  bind(kDestSetup, [](HWND h) {
    printing::PRINTERSETUP(h);
    DestShowPrinter(h);
  });
  bind(kDestFileBrowse, [&folder](HWND h) {
    const std::string chosen = base::CGETFILEEX({.filter = "Ficheros de texto (*.txt) | *.txt",
                                                 .title = "Fichero de texto",
                                                 .initial_folder = folder});
    if (chosen.empty()) return;
    SetDlgItemTextA(h, kDestFileName, chosen.c_str());
    const size_t slash = chosen.find_last_of("\\/");
    if (slash != std::string::npos) {
      // The trailing separator is kept: for "C:\tmp\a.txt" slash is 6 and folder becomes
      // "C:\tmp\". As folder is captured by reference, the next browse in this dialog starts
      // there, and the saved setting serves later ones.
      folder = chosen.substr(0, slash + 1);
      base::SETCONFIGPATH(kDestFolderKey, folder);
    }
  });
  bind(kDestHelp, [](HWND h) { SendMessageA(h, WM_KEYDOWN, VK_F1, 0); });
  bool accepted = false;
  const auto init = [&](window::TDialog& d) {
    HWND h = d.hWnd;
    window::SetDialogItemText(h, kDestCode, code);
    window::SetDialogItemText(h, kDestCategory, category);
    window::SetDialogItemText(h, kDestTitle, title);
    DestShowPrinter(h);
    // CheckRadioButton clears every id in its range, so the ids of each group must stay
    // consecutive. It sends no click, hence the explicit DestRefresh at the end.
    CheckRadioButton(h, kDestPrinter, kDestHtml, kDestPrinter);
    CheckRadioButton(h, kDestNormal, kDestDraft, kDestNormal);
    SetDlgItemInt(h, kDestCopies, 1, FALSE);
    CheckDlgButton(h, kDestPreview, BST_CHECKED);
    SendDlgItemMessageA(h, kDestFileName, EM_LIMITTEXT, 100, 0);
    if (!base::LDEST_FICHERO()) ShowWindow(GetDlgItem(h, kDestFile), SW_HIDE);
    if (!base::LDEST_HTML()) ShowWindow(GetDlgItem(h, kDestHtml), SW_HIDE);
    DestRefresh(h);
  };
  const auto accept = [&](HWND h) {
    const int destination = DestChosen(h);
    BOOL number_ok = FALSE;
    const UINT copies = GetDlgItemInt(h, kDestCopies, &number_ok, FALSE);
    // Copies matter only for the printer, so a bad number does not block the other destinations.
    // An empty or non-numeric field leaves number_ok FALSE, and the accepted range is 1 to 99.
    if (destination == 1 && (!number_ok || copies < 1 || copies > 99)) {
      SetFocus(GetDlgItem(h, kDestCopies));
      return;
    }
    const std::string file = xb::AllTrim(window::DialogItemText(h, kDestFileName));
    if (destination == 2) {
      if (file.empty()) {
        SetFocus(GetDlgItem(h, kDestFileName));
        return;
      }
      if (!reports::LFICHERO(file)) {
        controls::MSGALERT("El fichero indicado no puede crearse.", std::string(" Atención"));
        SetFocus(GetDlgItem(h, kDestFileName));
        return;
      }
    }
    // Nothing is written to the record before this point, so a refused OK leaves it untouched and
    // the dialog open.
    record.nDestino = destination;
    record.nModo = window::DialogItemChecked(h, kDestDraft) ? 2 : 1;
    record.nCopias = destination == 1 ? static_cast<int>(copies) : 1;
    record.lPreview = window::DialogItemChecked(h, kDestPreview);
    record.lShadow = window::DialogItemChecked(h, kDestShadow);
    // Padding keeps cFileDst at the fixed width of 100 it starts with: "a.txt" is followed by 95
    // blanks, and readers must trim it.
    std::string padded = file.substr(0, 100);
    padded.resize(100, ' ');
    record.cFileDst = padded;
    accepted = true;
    raw->End(IDOK);
  };
  buttons.push_back(stock::TButton::ReDefine(
      IDOK, raw, {.bAction = [raw, accept](stock::TButton&) { accept(raw->hWnd); }}));
  buttons.push_back(stock::TButton::ReDefine(
      IDCANCEL, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true}));
  dialog->Activate({.lCentered = true, .bInit = init});
  record.lOk = accepted;
  // After a cancel the record keeps its starting values and lOk is false.
  if (accepted) SettleDestination(record);
  return record;
}

}  // namespace reports_ui
