/*
 * Shows the modal about box of the running product and tells its other users which page it has
 * open. ACERCADE extracts an HTML page from the resources to a temporary file, binds the labels,
 * lines and buttons to the dialog resource, and creates the browser once the dialog's window
 * exists. The path of that file is shared through OpenAboutPage while the box is up, and the file
 * is deleted after the box has closed. SETEXEPATHS stands apart and fills the executable paths of
 * the product record.
 */
#include "services/about_box.h"

#include <windows.h>

#include <cctype>
#include <memory>
#include <span>
#include <vector>

#include "base/product_info.h"
#include "base/program_hooks.h"
#include "controls/resource_files.h"
#include "controls/small_controls.h"
#include "kit/activex.h"
#include "kit/font.h"
#include "kit/processes.h"
#include "resources/services_resource_ids.h"
#include "services/product_identity.h"
#include "services/product_record.h"
#include "services/web_links.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "xbase/registry.h"

namespace services {
namespace {

// A COLORREF keeps red in its lowest byte, then green, then blue: 126 + 139 * 256 + 122 * 65536 =
// 8031102.
constexpr COLORREF kAboutTextColour = 8031102;  // RGB(126, 139, 122)
constexpr COLORREF kAboutLineColour = 6915072;  // RGB(0, 132, 105)
// The product's colour when the users' colours give none.
constexpr COLORREF kAboutProductColour = RGB(0, 84, 147);
constexpr const char* kAboutMakerLine = "Grupo QZ, 2004-2012";

// Path of the page shown by the innermost open box, empty when none is open or nothing was
// extracted. Returning a reference lets ACERCADE set and restore it.
std::string& OpenAboutPage() {
  static std::string page;
  return page;
}

// The height is handed over negated, so 19 becomes -19; by the GDI convention a negative height
// measures the characters and not the whole cell.
std::shared_ptr<kit::TFont> AboutArial(int height, bool bold) {
  return kit::TFont::New({.cFaceName = "Arial", .nHeight = -height, .lBold = bold});
}

COLORREF AboutProductColour() {
  if (!base::HookSupplied("NCLRTEXTPRODUCT")) return kAboutProductColour;
  // The hook is called only when a program has supplied it, and an answer that is not a number
  // falls back to the constant.
  const xb::Value colour = base::CallHook("NCLRTEXTPRODUCT");
  return colour.IsNumber() ? static_cast<COLORREF>(colour.AsNumber()) : kAboutProductColour;
}

std::string UpperAboutText(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented characters have where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Opens the licence with the shell; a PDF without a program for it falls back to the RTF.
void OpenLicence() {
  const intptr_t answer =
      kit::SHELLEXECUTE(nullptr, "open", ".\\licencia.pdf", "", ".\\", SW_SHOWNORMAL);
  if (answer == SE_ERR_NOASSOC) {
    kit::SHELLEXECUTE(nullptr, "open", ".\\licencia.rtf", "", ".\\", SW_SHOWNORMAL);
  }
}

}  // namespace

void SETEXEPATHS() {
  std::optional<base::ProductRecord> record = _OPRODUCTINFO();
  if (!record) return;
  // The record is changed in a local copy and handed back at the end, so both paths arrive
  // together. The main path is derived from cFullExePath, which must therefore be set first.
  record->cFullExePath = kit::RunningProgramFile();
  record->cMainExePath = MainExePath(record->cFullExePath, base::APPMAINEXENAME());
  _OPRODUCTINFO(std::move(record));
}

// The match ignores case and accepts the word anywhere in the name: "Mi Tpv" becomes "MI TPV",
// contains "TPV" and gets the Wirda page.
int AboutPageResource(const std::string& cProductName) {
  const std::string upper = UpperAboutText(cProductName);
  return upper.find("WIRDA") != std::string::npos || upper.find("TPV") != std::string::npos
             ? IDR_ACERCADE_PAGINA_WIRDA
             : IDR_ACERCADE_PAGINA;
}

std::string AboutVersionText(const std::string& cProductName) {
  return cProductName + " " + base::CVERSIONEX() + ", Release " + ReleaseOfBuild();
}

void ACERCADE() {
  const std::string name = base::_AINFO().name;
  const std::string page = controls::CExtractFileTmp(AboutPageResource(name), "html");
  // Kept so that a box opened while another is up gives the outer box its page path back at the
  // end.
  const std::string previousPage = OpenAboutPage();
  OpenAboutPage() = page;

  const auto nameFont = AboutArial(19, false);
  const auto versionFont = AboutArial(16, true);
  auto dialog = window::TDialog::New({.cResName = std::string("ACERCADEEX"),
                                      .nClrText = kAboutTextColour,
                                      .nClrPane = RGB(255, 255, 255)});
  dialog->lHelpIcon = false;
  dialog->lResize16 = false;
  // The close action and the controls hold this raw pointer, so the dialog has to outlive them;
  // the resets at the end keep that order.
  window::TDialog* dlg = dialog.get();
  std::vector<std::shared_ptr<window::TControl>> parts;
  parts.push_back(controls::TSayTranspEx::Redefine(
      dlg, IDC_ACERCADE_PRODUCTO,
      {.cCaption = CPRODUCTOSINLINEA(name), .nClrText = AboutProductColour(), .oFont = nameFont}));
  parts.push_back(controls::TSayTranspEx::Redefine(
      dlg, IDC_ACERCADE_VERSION,
      {.cCaption = AboutVersionText(name), .nClrText = kAboutTextColour, .oFont = versionFont}));
  parts.push_back(
      controls::TSayTranspEx::Redefine(dlg, IDC_ACERCADE_VACIO, {.nClrText = kAboutTextColour}));
  parts.push_back(controls::TSayTranspEx::Redefine(
      dlg, IDC_ACERCADE_FABRICANTE, {.cCaption = kAboutMakerLine, .nClrText = kAboutTextColour}));
  for (int id :
       {IDC_ACERCADE_LINEA1, IDC_ACERCADE_LINEA2, IDC_ACERCADE_LINEA3, IDC_ACERCADE_LINEA4}) {
    parts.push_back(controls::THLine::Redefine(dlg, id, kAboutLineColour));
  }
  parts.push_back(stock::TButton::ReDefine(IDC_ACERCADE_LICENCIA, dlg,
                                           {.bAction = [](stock::TButton&) { OpenLicence(); }}));
  parts.push_back(stock::TButton::ReDefine(
      IDC_ACERCADE_CERRAR, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDOK); }}));

  std::unique_ptr<kit::TActiveX> browser;
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog& self) {
                      // The labels paint their captions; their window texts say the same (read
                      // by screen readers and tests).
                      for (const auto& control : parts) {
                        // The lines and buttons in the same list fail this cast and are passed
                        // over.
                        if (const auto* label =
                                dynamic_cast<const controls::TSayTranspEx*>(control.get())) {
                          if (label->hWnd) SetWindowTextA(label->hWnd, label->cCaption.c_str());
                        }
                      }
                      // The resource control only marks the place for the browser: its rectangle
                      // is read, then it is hidden. Without it the box opens with no browser.
                      HWND place = GetDlgItem(self.hWnd, IDC_ACERCADE_NAVEGADOR);
                      if (!place) return;
                      RECT area{};
                      GetWindowRect(place, &area);
                      // GetWindowRect answers in screen coordinates, while the browser needs the
                      // dialog's client ones. The RECT is passed as two points: with the client
                      // origin at (400, 250), a corner at (500, 300) becomes (100, 50).
                      MapWindowPoints(nullptr, self.hWnd, reinterpret_cast<POINT*>(&area), 2);
                      ShowWindow(place, SW_HIDE);
                      // The hidden control keeps its own id in the dialog, so the browser takes
                      // one 1000 higher.
                      browser = std::make_unique<kit::TActiveX>(
                          self.hWnd, IDC_ACERCADE_NAVEGADOR + 1000, area, "Shell.Explorer.2");
                      if (!page.empty()) browser->Do("Navigate", "file://" + page);
                      ADJUSTWEB(browser->hWnd());
                    }});
  // The browser goes before the page it showed is deleted, and the controls go before the dialog
  // they were bound to.
  browser.reset();
  parts.clear();
  dialog.reset();
  if (!page.empty()) DeleteFileA(page.c_str());
  OpenAboutPage() = previousPage;
}

std::string AboutPageFile() { return OpenAboutPage(); }

void RegisterAboutBoxFunctions(xb::FunctionRegistry& registry) {
  registry.Register("ACERCADE", [](std::span<const xb::Value>) {
    ACERCADE();
    return xb::Value();
  });
}

}  // namespace services
