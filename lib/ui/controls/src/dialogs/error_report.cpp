/*
 * Builds the window a user sees when the program fails, with a link that shows the error log and a
 * button that mails it. InstallErrorReport registers a ReportWindow as the base library's error
 * link; from there an error goes through Show to INFOERRNEW, which builds the dialog and reads the
 * outcome once Activate returns. MOSTRARULTIMOERROR reads the log afresh whenever it opens.
 * Callbacks refer to locals of the function that builds the dialog, so those locals must outlive
 * the dialog.
 */
#include "controls/error_report.h"

#include <windows.h>

#include <memory>

#include "base/error_policy.h"
#include "base/error_report_link.h"
#include "base/mail_service.h"
#include "controls/tsay.h"
#include "controls/tsayref.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/message_boxes.h"
#include "kit/processes.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "window/tmultiget.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

// Counted in bytes of the std::string, before blanks are trimmed.
constexpr int kLastLogCharacters = 15000;

// Keeps what follows the last backslash: C:\Apps\demo.exe gives demo.exe. Without a backslash
// find_last_of returns npos, npos + 1 wraps to 0, and the whole string is kept.
std::string ProgramName() {
  const std::string file = kit::RunningProgramFile();
  return file.substr(file.find_last_of('\\') + 1);
}

// A log that cannot be read gives an empty string, so the viewer opens blank. The cut comes before
// the trim: a 20000-character file yields its first 15000 characters, which then lose their outer
// blanks.
std::string LastLog() {
  std::string log;
  if (!xb::ReadWholeFile(kit::RunningProgramFolder() + "error.log", &log)) return "";
  return xb::AllTrim(log.substr(0, kLastLogCharacters));
}

// The band at the top: white, the program's icon, and what happened.
void PaintBand(HDC hDC, const std::shared_ptr<kit::TFont>& bold, int width) {
  // The width comes from the caller so that the white fill and the line under it at y = 56 both
  // span the whole window.
  RECT band{0, 0, width, 56};
  FillRect(hDC, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const std::string icon_file = kit::RunningProgramFolder() + "zelmarw.ico";
  // The icon is optional: if the file does not load, the band is painted without it. Without
  // LR_SHARED the handle belongs to this function, so it must be destroyed here or each repaint
  // would leak one.
  if (HICON icon = static_cast<HICON>(
          LoadImageA(nullptr, icon_file.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE))) {
    DrawIconEx(hDC, 10, 10, icon, 32, 32, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  }
  const std::string text = ProgramName() + " ha detectado un problema y debe cerrarse. \r\n" +
                           "Se ha generado un informe del error que puede remitir a Qelb.";
  // The icon covers x = 10 to 42, so the words start ten pixels to its right.
  RECT words{52, 12, 412, 90};
  {
    const kit::SelectedObject font(hDC, bold->hFont());
    // In opaque mode the text would be drawn on boxes of the DC's background colour instead of on
    // the white band.
    SetBkMode(hDC, TRANSPARENT);
    DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &words, DT_WORDBREAK);
  }
  MoveToEx(hDC, 0, 56, nullptr);
  LineTo(hDC, width, 56);
}

}  // namespace

// Raises the first letter and lowers the rest, so DEMO.EXE becomes Demo.exe. An empty name goes
// back as it is.
std::string ErrorReportTitle() {
  const std::string name = ProgramName();
  if (name.empty()) return name;
  return xb::Upper(name.substr(0, 1)) + xb::Lower(name.substr(1));
}

void MOSTRARULTIMOERROR() {
  auto dialog = window::TDialog::New({.nTop = 254,
                                      .nLeft = 322,
                                      .nBottom = 681,
                                      .nRight = 851,
                                      .cCaption = "Descripción del último error sucedido",
                                      .lPixels = true});
  std::string text = LastLog();
  // The block is both getter and setter: called with a value it stores it in text, called without
  // one it only returns text. It holds a reference, so text must stay alive until the dialog is
  // done.
  window::TMultiGet::New({.nRow = 8,
                          .nCol = 8,
                          .bSetGet = [&text](std::optional<xb::Value> v) -> xb::Value {
                            if (v) text = std::string(v->TextOr());
                            return text;
                          },
                          .oWnd = dialog.get(),
                          .nWidth = 510,
                          .nHeight = 340,
                          .lPixel = true,
                          .lReadOnly = true});
  stock::TButton::New({.nRow = 358,
                       .nCol = 440,
                       .cCaption = "Cerrar",
                       .oWnd = dialog.get(),
                       .bAction = [&dialog](stock::TButton&) { dialog->End(IDOK); },
                       .nWidth = 76,
                       .nHeight = 24,
                       .lPixel = true});
  dialog->Activate({.lCentered = true});
}

void INFOERRNEW(const xb::Error& error, const std::vector<std::string>& call_lines) {
  // GetKeyState is negative while the key is down, so holding Shift opens the log before the
  // report itself.
  if (GetKeyState(VK_SHIFT) < 0) MOSTRARULTIMOERROR();
  const auto bold = kit::TFont::New({.cFaceName = "Ms Sans Serif", .nHeight = -12, .lBold = true});
  const auto underlined =
      kit::TFont::New({.cFaceName = "Ms Sans Serif", .nHeight = -12, .lUnderline = true});
  // Must equal nRight - nLeft of the dialog below (919 - 423 = 496), or the painted band no longer
  // fits the window.
  constexpr int kWidth = 496;
  // The window is 320 pixels high as built and loses 116 when it opens: the band, the
  // description, the link and the two buttons.
  auto dialog = window::TDialog::New({.nTop = 293,
                                      .nLeft = 423,
                                      .nBottom = 613 - 116,
                                      .nRight = 919,
                                      .cCaption = ErrorReportTitle(),
                                      .nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                      .lPixels = true});
  // Stays false unless the mail button is pressed, so closing the dialog in some other way counts
  // as a cancellation.
  bool sent = false;
  std::string description = " Descripción del error: " + xb::AllTrim(base::ERRORMESSAGE(error));
  // Only the first call line is shown, and an empty list simply leaves the description without
  // one.
  if (!call_lines.empty()) description += " " + xb::AllTrim(call_lines.front());
  TSay::New({.nRow = 76,
             .nCol = 42,
             .bText = [description] { return xb::Value(description); },
             .oWnd = dialog.get(),
             .lPixel = true,
             .nWidth = 432,
             .nHeight = 40});
  TSay::New(
      {.nRow = 140,
       .nCol = 42,
       .bText = [] { return xb::Value("Para ver los datos que contiene este informe de errores"); },
       .oWnd = dialog.get(),
       .lPixel = true,
       .nWidth = 266,
       .nHeight = 18});
  auto link = TSayRef::New({.nRow = 140,
                            .nCol = 310,
                            .bText = [] { return xb::Value("haga click"); },
                            .oWnd = dialog.get(),
                            .oFont = underlined,
                            .lPixel = true,
                            .nClrText = RGB(0, 0, 255),
                            .nWidth = 94,
                            .nHeight = 18});
  // The log opens on top of the report, which stays open behind it for the user to decide
  // afterwards.
  link->bLButtonUp = [](int, int, WPARAM) { MOSTRARULTIMOERROR(); };
  stock::TButton::New({.nRow = 168,
                       .nCol = 170,
                       .cCaption = "Enviar por correo electrónico",
                       .oWnd = dialog.get(),
                       .bAction =
                           [&](stock::TButton&) {
                             base::QELBMAILSENDMAIL("", 1, 1, "", "", "", "", "",
                                                    kit::RunningProgramFolder() + "Error.log");
                             // Set before End, so the flag is already true when Activate returns
                             // and the cancellation box is skipped.
                             sent = true;
                             dialog->End(IDOK);
                           },
                       .nWidth = 206,
                       .nHeight = 26,
                       .lPixel = true});
  stock::TButton::New({.nRow = 168,
                       .nCol = 392,
                       .cCaption = "No enviar",
                       .oWnd = dialog.get(),
                       .bAction = [&](stock::TButton&) { dialog->End(IDCANCEL); },
                       .nWidth = 72,
                       .nHeight = 26,
                       .lPixel = true});
  // The band is drawn from the paint callback, since anything painted once would be lost at the
  // next repaint. bold is captured by reference and must live as long as the dialog.
  dialog->Activate(
      {.bPainted = [&](HDC hDC, PAINTSTRUCT*, window::TWindow*) { PaintBand(hDC, bold, kWidth); },
       .lCentered = true});
  if (!sent) kit::ShowBox(kit::BoxKind::Info, "Operación cancelada");
}

namespace {

class ReportWindow final : public base::ErrorReportLink {
 public:
  void Show(const xb::Error& error, const std::vector<std::string>& call_lines) override {
    INFOERRNEW(error, call_lines);
  }
  bool Installed() const override { return true; }
};

}  // namespace

void InstallErrorReport() {
  // Static because the seam is given only a pointer: the object has to outlive this call.
  static ReportWindow window;
  kit::Seam<base::ErrorReportLink>::Install(&window);
}

}  // namespace controls
