/*
 * Holds two dialogs about mail and error reports and one text builder. SHOWDATOSEMAIL lets the
 * user edit recipient, subject and body and hands them back without sending anything itself;
 * NOTIFICACION shows a read-only text; INFOVERSION turns the version pairs into a printable block.
 * Both dialogs bind their edit controls to local strings through TextSetGet, so the strings are
 * current when Activate returns and must not go away before then.
 */
#include "controls/error_report_mail.h"

#include <windows.h>

#include <memory>

#include "controls/tsay.h"
#include "kit/message_boxes.h"
#include "stock/tbutton.h"
#include "users/login_state.h"
#include "window/tdialog.h"
#include "window/tget.h"
#include "window/tmultiget.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

// Makes the block through which an edit control reads and writes a string: with a value it stores,
// without one it only returns. The string is held by reference, so the caller must keep it alive
// as long as the control can call back.
window::SetGetBlock TextSetGet(std::string& text) {
  return [&text](std::optional<xb::Value> v) -> xb::Value {
    if (v) text = std::string(v->TextOr());
    return text;
  };
}

// The block keeps the pointer and not a copy of the characters, so cText must outlive the dialog.
// The callers here pass string literals, which do.
void Label(window::TDialog& dialog, int nRow, const char* cText) {
  TSay::New({.nRow = nRow,
             .nCol = 10,
             .bText = [cText] { return xb::Value(cText); },
             .oWnd = &dialog,
             .lPixel = true,
             .nWidth = 120,
             .nHeight = 16});
}

}  // namespace

// The parameters are taken by value because they double as edit buffers: the user's changes go
// into these copies, and the caller's own strings stay untouched. The result is empty unless the
// send button was pressed.
std::optional<MailData> SHOWDATOSEMAIL(std::string cTo, std::string cSubject, std::string cBody) {
  auto dialog = window::TDialog::New(
      {.cCaption = "Datos de envío", .lPixels = true, .nWidth = 440, .nHeight = 330});
  Label(*dialog, 10, "Para");
  window::TGet::New({.nRow = 28,
                     .nCol = 10,
                     .bSetGet = TextSetGet(cTo),
                     .oWnd = dialog.get(),
                     .nWidth = 410,
                     .nHeight = 20,
                     .lPixel = true});
  Label(*dialog, 56, "Asunto");
  window::TGet::New({.nRow = 74,
                     .nCol = 10,
                     .bSetGet = TextSetGet(cSubject),
                     .oWnd = dialog.get(),
                     .nWidth = 410,
                     .nHeight = 20,
                     .lPixel = true});
  Label(*dialog, 102, "Cuerpo del mensaje");
  window::TMultiGet::New({.nRow = 120,
                          .nCol = 10,
                          .bSetGet = TextSetGet(cBody),
                          .oWnd = dialog.get(),
                          .nWidth = 410,
                          .nHeight = 140,
                          .lPixel = true});
  // Raised only by the send button, so the cancel button and other ways of closing the dialog all
  // end in the cancellation box and nullopt.
  bool send = false;
  stock::TButton::New({.nRow = 270,
                       .nCol = 256,
                       .cCaption = "&Enviar",
                       .oWnd = dialog.get(),
                       .bAction =
                           [&](stock::TButton&) {
                             send = true;
                             dialog->End(IDOK);
                           },
                       .nWidth = 76,
                       .nHeight = 24,
                       .lPixel = true});
  stock::TButton::New({.nRow = 270,
                       .nCol = 344,
                       .cCaption = "&Cancelar",
                       .oWnd = dialog.get(),
                       .bAction = [&](stock::TButton&) { dialog->End(IDCANCEL); },
                       .nWidth = 76,
                       .nHeight = 24,
                       .lPixel = true});
  dialog->Activate({.lCentered = true});
  if (!send) {
    kit::ShowBox(kit::BoxKind::Info, "Operación cancelada", "Atención");
    return std::nullopt;
  }
  // Built after Activate has returned, when the buffers hold what the edit controls stored in
  // them.
  return MailData{cTo, cSubject, cBody};
}

void NOTIFICACION(const std::string& cText) {
  auto dialog = window::TDialog::New({.cCaption = "Contenido de los informes de errores",
                                      .lPixels = true,
                                      .nWidth = 440,
                                      .nHeight = 300});
  TSay::New(
      {.nRow = 10,
       .nCol = 10,
       .bText =
           [] { return xb::Value("Se notificará la siguiente información sobre el proceso:"); },
       .oWnd = dialog.get(),
       .lPixel = true,
       .nWidth = 410,
       .nHeight = 16});
  // Semicolons in the caller's text stand for line ends: "a;b" is shown on two lines. The
  // multi-line edit control needs the full CR LF pair to break a line.
  std::string text = xb::StrTran(cText, ";", "\r\n");
  window::TMultiGet::New({.nRow = 32,
                          .nCol = 10,
                          .bSetGet = TextSetGet(text),
                          .oWnd = dialog.get(),
                          .nWidth = 410,
                          .nHeight = 190,
                          .lPixel = true,
                          .lReadOnly = true});
  stock::TButton::New({.nRow = 232,
                       .nCol = 344,
                       .cCaption = "Cerrar",
                       .oWnd = dialog.get(),
                       .bAction = [&dialog](stock::TButton&) { dialog->End(IDOK); },
                       .nWidth = 76,
                       .nHeight = 24,
                       .lPixel = true});
  dialog->Activate({.lCentered = true});
}

std::string INFOVERSION() {
  const std::string heading = "Información sobre la versión.";
  // The underline takes its length from the heading's size in bytes, so changing the heading
  // adjusts it.
  std::string text = "\r\n" + heading + "\r\n" + std::string(heading.size(), '=') + "\r\n";
  const xb::ArrayPtr pairs = users::AQZVERSION();
  for (const xb::Value& pair : *pairs) {
    // Entries that are not arrays, or that have fewer than two elements, are passed over, because
    // row[0] and row[1] are read below.
    if (!pair.IsArray() || pair.AsArray()->size() < 2) continue;
    const xb::Array& row = *pair.AsArray();
    const std::string name = xb::CValToChar(row[0]);
    // The first letter is raised and the rest lowered, so the pair {"SERVER", 5} gives a line "
    // Server: 5". The empty check returns the name untouched.
    const std::string capitalised =
        name.empty() ? name : xb::Upper(name.substr(0, 1)) + xb::Lower(name.substr(1));
    text += " " + capitalised + ": " + xb::CValToChar(row[1]) + "\r\n";
  }
  return text + "\r\n";
}

}  // namespace controls
