/*
 * Opens web pages and documents for the running product through the Windows shell, and reads the
 * customer's identity from a DLL loaded on demand. Addresses are put together from program
 * settings, the product record and that identity. An empty address means there is nothing to open,
 * and most callers then return quietly. The last function exposes four of these operations to the
 * xbase registry.
 */
#include "services/web_links.h"

#include <shellapi.h>

#include <fstream>
#include <optional>
#include <span>

#include "base/product_info.h"
#include "base/program_hooks.h"
#include "base/program_settings.h"
#include "controls/message_box.h"
#include "desktop/menu_rights.h"
#include "kit/dll_function.h"
#include "kit/ini_file.h"
#include "kit/processes.h"
#include "kit/registry.h"
#include "services/buffer_text.h"
#include "services/close_order.h"
#include "services/panel_link.h"
#include "services/panel_messages.h"
#include "services/product_record.h"
#include "services/web_addresses.h"
#include "users/incident_log.h"
#include "xbase/registry.h"
#include "xbase/file_path.h"

namespace services {
namespace {

constexpr const char* kIdentityDll = "Tresvik.dll";
constexpr const char* kPanelKey = "SOFTWARE\\Grupo QZ";
constexpr const char* kSidekickKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QZSidekick.exe";

// Only spaces are cut, so tabs and line ends stay. For "  a b " the first kept index is 2 and the
// last is 4, giving 4 - 2 + 1 = 3 characters, "a b". Text of spaces alone must return early, since
// there is no first index to cut from.
std::string TrimmedLinkText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A folder of that name counts as not found, because the result is meant to be opened as a
// document.
bool LinkFileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The identity DLL's text getters: a buffer of `size` bytes, read up to its first zero byte.
template <size_t Size>
std::string IdentityText(const char* entry) {
  // The DLL receives no length, so Size must cover everything the entry writes. Zeroing the buffer
  // first leaves empty text if the entry writes nothing.
  char buffer[Size] = {};
  const kit::DllFunction<void(char*)> get(kIdentityDll, entry, kit::DllFailure::Silent);
  if (!get(buffer)) return {};
  return TextOfBuffer(buffer);
}

// The hook is optional, so it is checked before the call. An answer that is not text is treated
// like a missing hook and gives "".
std::string ProductName() {
  if (!base::HookSupplied(base::kHookProduct)) return {};
  const xb::Value product = base::CallHook(base::kHookProduct);
  return product.IsText() ? product.AsText() : std::string();
}

// The panel's page of the running product, "" when none is listed.
std::string SolutionsPage(const std::string& cClave) {
  const kit::TReg32 key(HKEY_LOCAL_MACHINE, kPanelKey);
  const std::optional<std::string> folder = key.Get("QZPG_FULLPATH");
  if (!folder || folder->empty()) return {};
  const std::string file = xb::WithTrailingSeparator(*folder);
  const kit::TIni ini(file + "ICONOS.INI");
  // A count beyond the sections the file holds cannot match anything more.
  const int listed = static_cast<int>(ini.Sections().size());
  // The file's own count is capped by the number of sections really present. With SECCIONES=500 in
  // a file of 4 sections the loop ends at 4, and a zero or negative count skips it.
  const int count = std::min(ini.GetNumber("PANEL", "SECCIONES", 0), listed);
  for (int n = 1; n <= count; ++n) {
    const std::string section = "PRINCIPAL_" + std::to_string(n);
    // The first matching section wins, even if its URL is empty; later sections with the same name
    // are not tried.
    if (SolutionsEntryMatches(ini.Get(section, "NOMBRE"), cClave)) return ini.Get(section, "URL");
  }
  return {};
}

}  // namespace

// Returns true when nothing was opened and false once the address has gone to the shell, whatever
// the shell answered. Without lForce it runs only while the start-up flag is set.
bool PUESTAENMARCHA(bool lForce) {
  if (!lForce) {
    if (!users::ACTIVADAPUESTAENMARCHA()) return true;
    // The flag is cleared before the address is known, so a start without a host still uses it up.
    // A forced call leaves the flag as it was.
    users::DESACTIVAPUESTAENMARCHA();
  }
  // Either the release or the version text is passed on, not both: with a product record the
  // version argument is empty, and without one the release is unset.
  std::optional<ProductRelease> release;
  if (const std::optional<base::ProductRecord>& record = _OPRODUCTINFO()) {
    release = ProductRelease{record->nAnno, record->nRelease};
  }
  const std::string address =
      StartupPageAddress(base::ProgramSetting(kSettingStartupHost), ProductName(), release,
                         release ? std::string() : base::CVERSIONEX());
  if (address.empty()) return true;  // no host set: nothing to open
  kit::SHELLEXECUTE(MainWindowHandle(), "open", address);
  return false;
}

void CENTRODESOLUCIONES() {
  const std::optional<base::ProductRecord>& record = _OPRODUCTINFO();
  if (!record) return;
  const std::string url = TrimmedLinkText(SolutionsPage(record->cClave));
  if (url.empty()) return;
  QZCCWEBBROWSE(url, false);
  // Runs after the page has been requested, so the panel is raised last. The two flags make
  // Windows ignore the zero position and size, and only the stacking order changes.
  if (HWND panel = FindWindowA(nullptr, kPanelTitle)) {
    SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void DOCADICIONAL() {
  const std::string name = desktop::DOCADICNAME();
  const std::string path = kit::RunningProgramFolder() + TrimmedLinkText(name);
  if (LinkFileExists(path)) {
    QZCCREGTYPE(path);
    return;
  }
  std::string text = "No se ha localizado el fichero de documentación adicional ( %% )";
  // The placeholder must stay in the message above: if find returned npos, replace would throw
  // std::out_of_range.
  text.replace(text.find("%%"), 2, TrimmedLinkText(name));
  controls::MSGSTOP(text, "Atención");
}

void CURLVISITAR() {
  const std::string address =
      CustomerLoginAddress(base::ProgramSetting(kSettingCustomerAreaHost), GETCUSTOMERID());
  if (address.empty()) return;
  kit::SHELLEXECUTE(MainWindowHandle(), "open", address);
}

std::string IDENTIFICACLIENTEACCESOSERVICIOSQELB() {
  return CustomerServicesQuery(GETCUSTOMERID(), GETCUSTOMERPASSWORD());
}

// With lTest it only reports whether a browser is associated with HTM files, and nPage is ignored.
// Otherwise page 1 is the home page from the settings and every other number is the company page.
void DONAVIGATE(int nPage, bool lTest) {
  if (lTest) {
    // The lookup needs an existing file, so an empty one is made in the current folder. The inner
    // braces close the stream at once, so it is not held open during the lookup and the delete.
    // The later spelling ".htm" names the same file, as Windows ignores case here.
    const std::string probe = ".\\~TEST.HTM";
    { std::ofstream(probe, std::ios::binary); }
    std::string program;
    if (FINDEXECUTABLE(".\\~TEST.htm", "", program) < 32) {
      controls::MSGSTOP(
          "No se ha localizado ningún navegador de Internet instalado en su ordenador \n\rSi "
          "desea tener acceso a las páginas del Grupo QZ en Internet, deberá tener instalado un "
          "navegador predeterminado.",
          "Atención");
    } else {
      controls::MSGINFO(
          "Se ha localicado con éxito la ubicación de su navegador predeterminado de Internet."
          "\n\rAhora podrá acceder al sitio Web del Grupo QZ en Internet.",
          "Atención");
    }
    // Reached after either message, so the probe file goes away whether or not a browser was
    // found.
    DeleteFileA(probe.c_str());
    return;
  }
  const std::string home = TrimmedLinkText(base::ProgramSetting("PaginaFabricante"));
  const std::string company = CompanyPageAddress(base::ProgramSetting(kSettingCompanyHost));
  const std::string address = nPage == 1 ? home : company;
  // Only the shell's "open": no command line is ever built from an address.
  if (!address.empty() && SHELLEXE16(nullptr, "open", address, "", "", SW_SHOW) >= 32) return;
  // Reached both when the chosen address is empty and when the shell returns less than 32. The
  // message lists both pages, whichever was asked for, and leaves out the blank ones.
  std::string text =
      "No se ha podido abrir su navegador de Internet.\n\rPuede visitar a mano las páginas del "
      "Grupo QZ en Internet:";
  for (const std::string& page : {home, company}) {
    if (!page.empty()) text += "\n\r" + page;
  }
  controls::MSGINFO(text, "Atención");
}

std::string CSIDEKICK() {
  const kit::TReg32 key(HKEY_LOCAL_MACHINE, kSidekickKey);
  // A missing value and an empty one both come back as "", so callers cannot tell them apart.
  return key.Get("").value_or("");
}

bool SHOWDATADIALOG() {
  const kit::DllFunction<bool()> show(kIdentityDll, "ShowDataDialog", kit::DllFailure::Silent);
  // False also covers a DLL or entry that could not be called.
  return show().value_or(false);
}

std::string GETCUSTOMERID() { return IdentityText<12>("GetCustomerId"); }

std::string GETCUSTOMERPASSWORD() { return IdentityText<6>("GetCustomerPassword"); }

intptr_t SHELLEXE16(HWND hWnd, const std::string& cOperation, const std::string& cFile,
                    const std::string& cParams, const std::string& cDir, int nShow) {
  return kit::SHELLEXECUTE(hWnd, cOperation, cFile, cParams, cDir, nShow);
}

// cResult is overwritten on failure too, so callers must judge by the return value. An empty cDir
// is passed as null.
intptr_t FINDEXECUTABLE(const std::string& cFile, const std::string& cDir, std::string& cResult) {
  // FindExecutableA writes up to MAX_PATH bytes.
  char buffer[MAX_PATH + 1] = {};
  const auto result = reinterpret_cast<intptr_t>(
      FindExecutableA(cFile.c_str(), cDir.empty() ? nullptr : cDir.c_str(), buffer));
  cResult = TextOfBuffer(buffer);
  return result;
}

int ADJUSTWEB(HWND hCtrl) {
  if (!hCtrl) return 0;
  HWND embedding = FindWindowExA(hCtrl, nullptr, "Shell Embedding", nullptr);
  if (!embedding) return 0;
  RECT area{};
  GetClientRect(hCtrl, &area);
  // The browser is made 4 pixels larger than the client area and moved 2 up and left, so its own
  // border falls outside and is clipped. A client area of 300 x 200 gives a window of 304 x 204 at
  // (-2, -2).
  SetWindowPos(embedding, nullptr, -2, -2, area.right - area.left + 4, area.bottom - area.top + 4,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void RegisterWebLinkFunctions(xb::FunctionRegistry& registry) {
  registry.Register("PUESTAENMARCHA", [](std::span<const xb::Value> args) {
    const bool force = !args.empty() && args[0].IsTrue();
    // The false result goes back as the number 0 and not as a logical, so calling code sees two
    // different types.
    return PUESTAENMARCHA(force) ? xb::Value(true) : xb::Value(0.0);
  });
  registry.Register("DOCADICIONAL", [](std::span<const xb::Value>) {
    DOCADICIONAL();
    return xb::Value();
  });
  registry.Register("SHOWDATADIALOG",
                    [](std::span<const xb::Value>) { return xb::Value(SHOWDATADIALOG()); });
  registry.Register("CENTRODESOLUCIONES", [](std::span<const xb::Value>) {
    CENTRODESOLUCIONES();
    return xb::Value();
  });
}

}  // namespace services
