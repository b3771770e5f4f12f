// Where the HTML pages go: the destination dialog, the target folder check, the move of the
// pages, their mail or the browser; and the mail of every document in the document-based mode.
#include <direct.h>

#include "base/file_dialogs.h"
#include "base/mail_service.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "printing/html_export.h"
#include "printing/mail_texts.h"
#include "window/links.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace printing {
namespace {

enum WebDestinationIds {
  kWebFolderEdit = 101,
  kWebFolderButton = 102,
  kWebSubFolderEdit = 103,
  kWebPageEdit = 104,
  kWebDateTimeCheck = 105,
  kWebMailCheck = 106,
  kWebBrowserCheck = 107,
  kWebHelpButton = 108,
};

constexpr int kWebDestinationDialog = 20180;
constexpr char kWebMailNote[] =
    "Nota : Guarde todos los archivos adjuntos para una visualización correcta.";

struct WebDestinationState {
  std::string cTitle;
  WebDestination answer;
};

// Text beyond 511 characters is cut; the zeroed buffer makes a missing or blank control read as an
// empty string.
std::string WebDialogText(HWND hDlg, int nId) {
  char text[512] = {};
  GetDlgItemTextA(hDlg, nId, text, sizeof text);
  return text;
}

bool WebChecked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

// Mail and browser exclude each other: the browser box is greyed while mail is ticked. Its tick is
// not cleared, so IDOK tests the mail box again.
void WebEnableBrowser(HWND hDlg) {
  EnableWindow(GetDlgItem(hDlg, kWebBrowserCheck), !WebChecked(hDlg, kWebMailCheck));
}

// A name of a folder or file: "\", ":" and "/" as "_", and every other character a file name
// cannot hold as well, so that no move fails on it.
std::string WebSafeName(const std::string& cName) {
  return QuitaIlegal(WebCleanName(xb::AllTrim(cName)));
}

// The subfolder with the working date and the time when asked for, cleaned.
std::string WebSubFolder(HWND hDlg) {
  std::string name = WebDialogText(hDlg, kWebSubFolderEdit);
  if (WebChecked(hDlg, kWebDateTimeCheck)) {
    std::string time = xb::Time();
    for (char& c : time) {
      if (c == ':') c = '_';
    }
    // Slashes or colons that the date brings in are turned by WebSafeName below, so the date has
    // to be added before the cleaning.
    name += "_" + xb::DToC(base::DSETDATE()) + "_" + time;
  }
  return WebSafeName(name);
}

// Help (the button and F1): the dialog has no topic of its own, so it does what a window without
// a help id and without an owner does: the current topic when one is set, else the index.
void WebDestinationHelp() {
  window::HelpLink& help = window::Linked<window::HelpLink>();
  if (help.TopicIsCurrent())
    help.ShowCurrentTopic();
  else
    help.HelpIndex();
}

INT_PTR CALLBACK WebDestinationProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the pointer. Messages that arrive earlier, such as WM_SETFONT,
  // must not use it; they fall to the default branch.
  auto* state = reinterpret_cast<WebDestinationState*>(GetWindowLongPtrA(hDlg, DWLP_USER));
  switch (nMsg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
      state = reinterpret_cast<WebDestinationState*>(lParam);
      char current[MAX_PATH] = {};
      // The proposal is an HTML folder below the current one: from "C:\App" it is "C:\App\HTML\".
      // It need not exist yet, since LDIROK makes it on OK.
      const std::string folder =
          xb::WithTrailingSeparator(_getcwd(current, sizeof current) ? current : "") + "HTML\\";
      // The limit of 150 holds for typing only; text set by the program, such as the default
      // folder or a picked one, may be longer.
      SendDlgItemMessageA(hDlg, kWebFolderEdit, EM_LIMITTEXT, 150, 0);
      SetDlgItemTextA(hDlg, kWebFolderEdit, folder.c_str());
      const std::string name = WebSafeName(state->cTitle);
      SetDlgItemTextA(hDlg, kWebSubFolderEdit, name.c_str());
      SetDlgItemTextA(hDlg, kWebPageEdit, name.c_str());
      // The hook is asked only when supplied and must give the number 128 to tick the mail box;
      // another number or another type leaves it clear.
      const bool mail = base::HookSupplied("NDESTINOLISTADO") &&
                        base::CallHook("NDESTINOLISTADO").IsNumber() &&
                        base::CallHook("NDESTINOLISTADO").AsNumber() == 128;
      CheckDlgButton(hDlg, kWebMailCheck, mail ? BST_CHECKED : BST_UNCHECKED);
      // CheckDlgButton sends no click notification, so the browser box has to be brought in line
      // by hand here.
      WebEnableBrowser(hDlg);
      return TRUE;
    }
    case WM_HELP:
      WebDestinationHelp();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWebMailCheck:
          WebEnableBrowser(hDlg);
          return TRUE;
        case kWebHelpButton:
          WebDestinationHelp();
          return TRUE;
        case kWebFolderButton: {
          std::string chosen = base::CGETFOLDER("Seleccione directorio", "C:\\");
          // With no folder picked, the one in the edit is kept; only when that is blank too does
          // "C:\" stand in.
          if (chosen.empty()) {
            chosen = WebDialogText(hDlg, kWebFolderEdit);
            if (xb::AllTrim(chosen).empty()) chosen = "C:\\";
          }
          SetDlgItemTextA(hDlg, kWebFolderEdit, chosen.c_str());
          return TRUE;
        }
        case IDOK: {
          WebDestination answer;
          answer.cFolder =
              xb::WithTrailingSeparator(xb::AllTrim(WebDialogText(hDlg, kWebFolderEdit)));
          answer.cSubFolder = WebSubFolder(hDlg);
          answer.cPage = WebSafeName(WebDialogText(hDlg, kWebPageEdit));
          answer.lMail = WebChecked(hDlg, kWebMailCheck);
          // A greyed browser box can still hold its tick, so mail is given precedence here and at
          // most one of the two flags is true.
          answer.lBrowser = !answer.lMail && WebChecked(hDlg, kWebBrowserCheck);
          // Returning without EndDialog keeps the dialog open for another try. The page name is
          // tested first because LDIROK creates folders on disk, which must not happen for an
          // answer that is refused anyway.
          if (answer.cPage.empty() || !LDIROK(answer.cFolder, answer.cSubFolder)) return TRUE;
          // The caller's state is filled only after the checks have passed, and before EndDialog
          // lets AskWebDestination go on to read it.
          state->answer = answer;
          EndDialog(hDlg, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(hDlg, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// The mail service's answer shown: a MAPI error's text, or the missing service.
void SayWebMailResult(int nResult) {
  // An empty text means there is nothing to report, and no box is shown.
  const std::string failure = MailResultText(nResult);
  if (!failure.empty()) kit::ShowBox(kit::BoxKind::Alert, failure, "Atención");
}

// Moves the file into the folder; a failure is said.
bool MoveWebFile(const std::string& cFrom, const std::string& cTo) {
  // The copy flag lets a file go to another drive, where a plain rename fails; an existing file of
  // the same name is replaced.
  if (MoveFileExA(cFrom.c_str(), cTo.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  kit::ShowBox(kit::BoxKind::Stop, "No se pudo mover " + cFrom + " a " + cTo, "Atención");
  return false;
}

// Only the backslash separates here, as in the paths this class builds; a path without one comes
// back whole.
std::string WebFileName(const std::string& cPath) {
  const size_t slash = cPath.find_last_of('\\');
  return slash == std::string::npos ? cPath : cPath.substr(slash + 1);
}

}  // namespace

// Accepts only a subfolder that this call creates and can write to, and leaves it in place for
// SetUbication's move. An empty cSubFolder is refused: the first CreateDirectoryA has dealt with
// that same folder, so the second cannot make it.
bool LDIROK(const std::string& cFolder, const std::string& cSubFolder) {
  const std::string folder = cFolder + cSubFolder;
  // CreateDirectoryA makes one level at a time, so the parent folder comes first. Its result is
  // ignored because the folder may well exist already; the parent of cFolder itself must exist.
  CreateDirectoryA(cFolder.c_str(), nullptr);
  const bool made = CreateDirectoryA(folder.c_str(), nullptr) != FALSE;
  const std::string probe = xb::WithTrailingSeparator(folder) + "~TEST.TST";
  // CreateDirectoryA fails both for a folder that exists and for one that cannot be made. Writing
  // a probe file tells the two apart, so that the right message is shown.
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Only a subfolder made by this call is taken away again; one that was there before stays.
    if (made) RemoveDirectoryA(folder.c_str());
    kit::ShowBox(kit::BoxKind::Stop, "Directorio No válido, por favor seleccione otro", "Atención");
    return false;
  }
  CloseHandle(file);
  DeleteFileA(probe.c_str());
  if (!made) {
    kit::ShowBox(kit::BoxKind::Stop, "El directorio ya existe, por favor, seleccione otro",
                 "Atención");
    return false;
  }
  return true;
}

// The state lives on this stack frame, which is enough because the dialog is modal and the call
// returns only after it has closed. Cancelling and a dialog that could not be created (-1) both
// give no destination.
std::optional<WebDestination> AskWebDestination(const std::string& cTitle) {
  WebDestinationState state{cTitle, {}};
  const INT_PTR answer =
      DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kWebDestinationDialog),
                      GetActiveWindow(), WebDestinationProc, reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK) return std::nullopt;
  return state.answer;
}

// Tries the plain name, then numbers: when "Doc.htm" exists it tries "Doc1.htm", then "Doc2.htm".
// Should all tries be taken, the last name is returned although it exists, and MoveWebFile would
// replace that file.
std::string FreeDocumentPage(const std::string& cFolder, const std::string& cDocName) {
  std::string page = cFolder + cDocName + ".htm";
  for (int n = 1; n < 100000 && GetFileAttributesA(page.c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
    page = cFolder + cDocName + std::to_string(n) + ".htm";
  }
  return page;
}

// Runs once the pages are written and takes over cNavigator, aPages and aImages. With no
// navigation page nothing was written for this mode, and no dialog is shown.
void TQZWeb::SetUbication() {
  if (cNavigator.empty()) return;
  const std::optional<WebDestination> destination = AskWebDestination(cTitle);
  if (!destination) {
    EraseWork();
    return;
  }
  // The navigation page takes the page name, then everything moves to the destination.
  const std::string named = cHTMLDir + destination->cPage + ".htm";
  // When the rename fails the lists are still intact, so EraseWork, called from End, can delete
  // the work files.
  if (named != cNavigator && !MoveWebFile(cNavigator, named)) return;
  cNavigator = named;
  cHTMLDirDestino = destination->cFolder + destination->cSubFolder + "\\";
  xb::Array attachments;
  std::vector<std::string> files{cNavigator};
  files.insert(files.end(), aPages.begin(), aPages.end());
  files.insert(files.end(), aImages.begin(), aImages.end());
  bool moved = true;
  // The navigation page goes first and so becomes the first attachment. MoveWebFile stands left of
  // the && so that the remaining files are still moved after one has failed.
  for (const std::string& file : files) {
    const std::string target = cHTMLDirDestino + WebFileName(file);
    moved = MoveWebFile(file, target) && moved;
    attachments.push_back(xb::Value(target));
  }
  // The old paths are forgotten, so a later EraseWork does not try them; the files now belong to
  // the destination folder.
  cNavigator.clear();
  aPages.clear();
  aImages.clear();
  // An incomplete set of files is neither mailed nor opened; MoveWebFile has already told the user
  // which file failed.
  if (!moved) return;
  if (destination->lMail) {
    kit::SYSREFRESH();
    const int result = base::QELBSENDMAIL({.subject = cTitle,
                                           .body = std::string(kWebMailNote) + "\r\n" + cTitle,
                                           .show_user_interface = true,
                                           .attachments = attachments,
                                           .confirm = true});
    SayWebMailResult(result);
  } else if (destination->lBrowser) {
    Explore(cHTMLDirDestino + destination->cPage + ".htm");
  }
}

void TQZWeb::SendDocumentsViaEmail() {
  // DeleteThisDocument runs inside this loop over the same list, so it must leave the entry in
  // place; erasing it would break the iteration.
  for (WebDocument& document : aDocuments) {
    const std::string folder = cHTMLDir + document.cTempDir + "\\";
    if (document.cNavega.empty()) continue;  // a document without pages has nothing to send
    const std::string page = FreeDocumentPage(folder, QuitaIlegal(document.cDocName));
    if (!MoveWebFile(document.cNavega, page)) continue;
    // The new path must be stored, or DeleteThisDocument would look for the old name and leave the
    // renamed page behind.
    document.cNavega = page;
    xb::Array attachments{xb::Value(page)};
    // Page names are rebuilt from the document number and nPages, which WritePages has set; files
    // count from 1 without gaps.
    for (int n = 1; n <= document.nPages; ++n) {
      attachments.push_back(xb::Value(folder + WebPageFileName(document.nDocument, n)));
    }
    for (const std::string& image : document.aImages) attachments.push_back(xb::Value(image));
    xb::Array recipients;
    // Each recipient is a triple of address, empty text and kind. The kinds are those of MAPI: 1
    // for To, 2 for Cc, 3 for Bcc.
    const auto add = [&recipients](const std::vector<std::string>& addresses, int kind) {
      for (const std::string& address : addresses) {
        recipients.push_back(xb::Value::ArrayOf({xb::Value(address), xb::Value(""), kind}));
      }
    };
    add(document.aTo, 1);
    add(document.aCc, 2);
    add(document.aBcc, 3);
    kit::SYSREFRESH();
    const int result =
        base::QELBSENDMAIL({.subject = document.cTitle,
                            .body = std::string(kWebMailNote) + "\r\n" + document.cTexto,
                            .show_user_interface = document.lShowUserInterface,
                            .recipients = recipients,
                            .attachments = attachments,
                            .confirm = true});
    SayWebMailResult(result);
    // The mail component has finished with the files when it answers.
    DeleteThisDocument(document.nIdMail);
  }
}

}  // namespace printing
