// The links to the maker's pages and documents: openings recorded through the process seam, the
// panel's pages through its double, the customer identity through Tresvik.dll's double, and the
// browser's frame fitted to its control.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "desktop/menu_rights.h"
#include "kit/dll_function.h"
#include "kit/processes.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_launcher.h"
#include "panel_double.h"
#include "services/panel_link.h"
#include "services/product_record.h"
#include "services/web_links.h"
#include "services/web_page.h"
#include "users/incident_log.h"
#include "users/testing/users_tables_test.h"
#include "window/testing/host_window.h"

namespace {

using services_test::PanelDouble;

// The settings file holds the hosts; the shell is recorded; the product is these programs'.
class WebLinksTest : public users::testing::UsersTablesTest {
 protected:
  // The hosts go into the settings file of the test's own folder. The startup host ends in a slash
  // while the customer-area and company hosts do not, yet the addresses the tests expect have
  // exactly one slash after each host.
  WebLinksTest() {
    services::RegisterWebLinkFunctions(xb::Functions());
    services::APPHWND(host_->hWnd);
    services::QZCCHWND(nullptr);
    services::_OPRODUCTINFO(std::nullopt);
    users::DESACTIVAPUESTAENMARCHA();
    const kit::TIni ini(folder_ / "Actualiza.ini");
    ini.Set("Ajustes", services::kSettingStartupHost, "https://arranque.test/");
    ini.Set("Ajustes", services::kSettingCustomerAreaHost, "https://clientes.test");
    ini.Set("Ajustes", services::kSettingCompanyHost, "https://empresa.test");
    ini.Set("Ajustes", "PaginaFabricante", "https://www.fabricante.test/inicio");
  }
  // The flag, the record and the two window handles are held by the libraries, not by the test, so
  // they are reset here too. This runs before the members go, while host_ still has its window.
  ~WebLinksTest() override {
    users::DESACTIVAPUESTAENMARCHA();
    services::_OPRODUCTINFO(std::nullopt);
    services::ClearAppHwnd();
    services::QZCCHWND(nullptr);
  }

  // Gives every opening since the test began, in order, so later checks count the earlier ones
  // too. Each is also checked to use the operation "open".
  std::vector<std::string> ShellFiles() const {
    std::vector<std::string> files;
    for (const auto& call : launcher_.shell()) {
      EXPECT_EQ(call.operation, "open") << call.file;
      files.push_back(call.file);
    }
    return files;
  }

  // Waits about one second at most, 50 rounds of 20 ms, and returns whatever has arrived. Too few
  // lines are not reported here, so the caller checks the size before indexing.
  static std::vector<std::string> PanelLog(const PanelDouble& panel, size_t lines) {
    for (int i = 0; i < 50 && panel.Log().size() < lines; ++i) kit::testing::Pump(20);
    return panel.Log();
  }

  window::testing::HostWindow host_;
  kit::testing::RecordingLauncher launcher_;
  // Declared after launcher_ because it refers to it: members are destroyed in reverse order, so
  // the override ends before the recorder does.
  kit::ScopedOverride<kit::ProcessLauncher> launcher_scope_{launcher_};
  base::ScopedHook product_{base::kHookProduct,
                            [](std::span<const xb::Value>) { return xb::Value("ZELMAR"); }};
};

// Once per first access unless forced; the address from the record, or without one from the
// version text and release "01"; an empty host opens nothing.
TEST_F(WebLinksTest, StartupPageOnceAfterTheFirstAccessAndWhenForced) {
  services::_OPRODUCTINFO(base::ProductRecord{.nAnno = 8, .nRelease = 6});
  const std::string page =
      "https://arranque.test/productos/startup.asp?prd=0&lin=2&ver=2012&rev=06&tec=Vexo";

  // PUESTAENMARCHA returns true when it opened nothing and false when it opened the page.
  EXPECT_TRUE(services::PUESTAENMARCHA());  // no first access yet: nothing
  EXPECT_TRUE(launcher_.shell().empty());

  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  ASSERT_TRUE(users::REGINCACCESO("00", "Supervisor", users::kIncAccess));
  ASSERT_TRUE(users::ACTIVADAPUESTAENMARCHA());
  EXPECT_EQ(xb::Functions().Call("PUESTAENMARCHA", {}), xb::Value(0.0));
  EXPECT_FALSE(users::ACTIVADAPUESTAENMARCHA());
  EXPECT_TRUE(services::PUESTAENMARCHA());  // the flag is cleared: the second run does nothing
  EXPECT_EQ(ShellFiles(), std::vector<std::string>{page});

  EXPECT_FALSE(services::PUESTAENMARCHA(true));
  services::_OPRODUCTINFO(std::nullopt);
  EXPECT_FALSE(services::PUESTAENMARCHA(true));
  const std::vector<std::string> files = ShellFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1], page);
  EXPECT_TRUE(files[2].starts_with("https://arranque.test/productos/startup.asp?prd=0&lin=2&ver="))
      << files[2];
  EXPECT_TRUE(files[2].ends_with("&rev=01&tec=Vexo")) << files[2];

  kit::TIni(folder_ / "Actualiza.ini").Set("Ajustes", services::kSettingStartupHost, "");
  EXPECT_TRUE(services::PUESTAENMARCHA(true));
  EXPECT_EQ(launcher_.shell().size(), 3u);
}

// The panel's page of the product listed in ICONOS.INI of the folder the registry names.
TEST_F(WebLinksTest, SolutionsCentreAsksThePanelForTheProductsPage) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Grupo QZ", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string folder = folder_.Folder();
  RegSetValueExA(key, "QZPG_FULLPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
  const std::string clave = "WENDRIC FACTURACION PLUS  2012";
  // Rewrites the file with the same three products and another count, so the calls below differ
  // only in how many sections are looked at. Section 2 matches in spite of the "Grupo QZ " before
  // the name and the blanks after it. Section 3 holds the exact name and would match too, so the
  // address opened tells which one was taken.
  const auto iconos = [&](int count) {
    std::ofstream(folder_ / "ICONOS.INI")
        << "[PANEL]\r\nSECCIONES=" << count << "\r\n"
        << "[PRINCIPAL_1]\r\nNOMBRE=Otro producto\r\nURL=https://panel.test/otro\r\n"
        << "[PRINCIPAL_2]\r\nNOMBRE=Grupo QZ " << clave
        << "  \r\nURL=https://panel.test/wendric\r\n"
        << "[PRINCIPAL_3]\r\nNOMBRE=" << clave << "\r\nURL=https://panel.test/tercero\r\n";
  };
  PanelDouble panel(folder_.path());

  iconos(3);
  services::CENTRODESOLUCIONES();  // no product record: nothing
  services::_OPRODUCTINFO(base::ProductRecord{.cClave = clave});
  iconos(0);
  services::CENTRODESOLUCIONES();  // no section counted: nothing
  iconos(1);
  services::CENTRODESOLUCIONES();  // only the first section looked at: no match
  iconos(99);
  services::CENTRODESOLUCIONES();  // the first match, the count beyond the file's sections
  // Four calls were made and one line is expected. After the first line arrives, another 100 ms
  // let any late one in, which is why the log is read again for the count.
  const std::vector<std::string> log = PanelLog(panel, 1);
  kit::testing::Pump(100);
  // Deleted before the checks, because a failing ASSERT returns at once and would leave the key in
  // the registry.
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Grupo QZ");

  ASSERT_EQ(panel.Log().size(), 1u);
  EXPECT_TRUE(log[0].starts_with("1002 516 url=https://panel.test/wendric flag=0 ")) << log[0];
  EXPECT_TRUE(launcher_.shell().empty());
}

TEST_F(WebLinksTest, AdditionalDocumentationThroughThePanelOrAStopMessage) {
  const std::string name = "DocPruebaEnlaces.pdf";
  const std::string previous = desktop::DOCADICNAME();
  desktop::DOCADICNAME(name);
  const std::string path = kit::RunningProgramFolder() + name;
  // A copy left by an earlier run would turn the first call into a success, so it is removed
  // first.
  DeleteFileA(path.c_str());
  PanelDouble panel(folder_.path());

  xb::Functions().Call("DOCADICIONAL", {});
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text,
            "No se ha localizado el fichero de documentación adicional ( " + name + " )");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");

  std::ofstream(path) << "%PDF";
  services::DOCADICIONAL();
  const std::vector<std::string> log = PanelLog(panel, 1);
  DeleteFileA(path.c_str());
  desktop::DOCADICNAME(previous);

  EXPECT_EQ(boxes_.shown().size(), 1u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("1004 516 id=")) << log[0];
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
}

// Tresvik.dll's double beside the test program answers from "Tresvik.answer".
class CustomerIdentityTest : public WebLinksTest {
 protected:
  CustomerIdentityTest() : answer_(kit::RunningProgramFolder() + "Tresvik.answer") {}
  ~CustomerIdentityTest() override {
    DeleteFileA(answer_.c_str());
    DeleteFileA((kit::RunningProgramFolder() + "Tresvik.record").c_str());
  }
  // The double reads three lines: the identity, the password and the dialog's result, where "1"
  // comes back as true and "0" as false. The file is complete when the statement ends, before the
  // next call into the library.
  void Answer(const std::string& id, const std::string& password, const std::string& dialog) {
    std::ofstream(answer_, std::ios::binary) << id << "\n" << password << "\n" << dialog << "\n";
  }
  std::string answer_;
};

TEST_F(CustomerIdentityTest, IdentityFromTheDllReadToTheFirstZeroOrTheBufferEnd) {
  Answer("0001234", "ab&c", "1");
  EXPECT_EQ(services::GETCUSTOMERID(), "0001234");
  EXPECT_EQ(services::GETCUSTOMERPASSWORD(), "ab&c");
  EXPECT_EQ(xb::Functions().Call("SHOWDATADIALOG", {}), xb::Value(true));
  // The & of the password is written as %26, since a bare one would begin another parameter in the
  // address. The leading zeros of the identity stay, as it is handled as text.
  EXPECT_EQ(services::IDENTIFICACLIENTEACCESOSERVICIOSQELB(), "&CLIENTE=0001234&CLAVE=ab%26c");
  services::CURLVISITAR();
  EXPECT_EQ(ShellFiles(),
            std::vector<std::string>{"https://clientes.test/exclusivoclientes/login.asp?"
                                     "op=validarUsuario&userid=0001234"});

  // Texts that fill the buffers leave no zero byte: read to the buffers' ends.
  Answer("ABCDEFGHIJKLMNOP", "1234567890", "0");
  // Sixteen characters are answered and twelve come back; of the password's ten, six. The reading
  // must stop at the end of the buffer because no zero marks the end of the text.
  EXPECT_EQ(services::GETCUSTOMERID(), "ABCDEFGHIJKL");
  EXPECT_EQ(services::GETCUSTOMERPASSWORD(), "123456");
  EXPECT_FALSE(services::SHOWDATADIALOG());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(CustomerIdentityTest, WithoutTheDllNothingHappensAndTheTextsAreEmpty) {
  Answer("0001234", "ab&c", "1");
  kit::testing::NoDlls none;
  const kit::ScopedOverride<kit::DllLoader> scope(none);
  EXPECT_FALSE(services::SHOWDATADIALOG());
  EXPECT_EQ(services::GETCUSTOMERID(), "");
  EXPECT_EQ(services::GETCUSTOMERPASSWORD(), "");
  EXPECT_EQ(services::IDENTIFICACLIENTEACCESOSERVICIOSQELB(), "&CLIENTE=&CLAVE=");
  services::CURLVISITAR();
  EXPECT_EQ(ShellFiles(),
            std::vector<std::string>{"https://clientes.test/exclusivoclientes/login.asp?"
                                     "op=validarUsuario&userid="});
  // One load each for SHOWDATADIALOG, GETCUSTOMERID, GETCUSTOMERPASSWORD and CURLVISITAR, and two
  // for the identification text, which needs both the identity and the password: 1 + 1 + 1 + 1 + 2
  // = 6.
  EXPECT_EQ(none.loads, 6);             // loaded for each call
  EXPECT_TRUE(boxes_.shown().empty());  // a missing identity DLL is not reported
}

// Only the shell's "open", never a command line; when it fails the user gets the addresses.
TEST_F(WebLinksTest, NavigationOpensThroughTheShellOnlyAndSaysWhenItFails) {
  services::DONAVIGATE();
  services::DONAVIGATE(2);
  EXPECT_EQ(ShellFiles(), (std::vector<std::string>{
                              "https://www.fabricante.test/inicio",
                              "https://empresa.test/plant/velmora2/empresa.asp?CCODEMP=1041&CID=E&"
                              "CCODFAM=serv"}));
  EXPECT_TRUE(boxes_.shown().empty());

  // ShellExecute reports failure with values of 32 or less, so 2 makes the next opening a failed
  // one.
  launcher_.shellResult = 2;
  services::DONAVIGATE(1);
  // The failed opening is recorded as well, which makes three. No program is started in its place,
  // and the message names both addresses though only page 1 was asked for.
  EXPECT_EQ(launcher_.shell().size(), 3u);
  EXPECT_TRUE(launcher_.runs().empty());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Info);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_NE(boxes_.shown()[0].text.find("https://www.fabricante.test/inicio"), std::string::npos);
  EXPECT_NE(boxes_.shown()[0].text.find("https://empresa.test/plant/"), std::string::npos);
}

TEST_F(WebLinksTest, AdjustWebFitsTheShellEmbeddingAroundTheControl) {
  WNDCLASSA shell{};
  shell.lpfnWndProc = DefWindowProcA;
  shell.hInstance = GetModuleHandleA(nullptr);
  shell.lpszClassName = "Shell Embedding";
  RegisterClassA(&shell);
  HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 200, 120,
                                 host_->hWnd, nullptr, nullptr, nullptr);
  // Placed at 7,7 with a size of 30 by 30, away from the fitted position, so the checks cannot
  // pass without a move. The plain STATIC beside it must stay as it is.
  HWND embedding = CreateWindowExA(0, "Shell Embedding", "", WS_CHILD | WS_VISIBLE, 7, 7, 30, 30,
                                   control, nullptr, nullptr, nullptr);
  HWND other =
      CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, control, nullptr, nullptr, nullptr);
  ASSERT_TRUE(control && embedding && other);

  // Walks the children from the top of the z-order down, to compare the order before and after the
  // fitting.
  const auto childOrder = [control] {
    std::vector<HWND> order;
    for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      order.push_back(child);
    }
    return order;
  };
  const std::vector<HWND> before = childOrder();
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(services::ADJUSTWEB(control), 0);
  RECT client{};
  GetClientRect(control, &client);
  RECT placed{};
  GetWindowRect(embedding, &placed);
  // GetWindowRect gives screen coordinates; mapping the rectangle as two points turns them into
  // the control's own. The frame reaches 2 pixels beyond the client area on each side: for a
  // client area of 200 by 120 it lies at -2,-2 and measures 204 by 124.
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, -2);
  EXPECT_EQ(placed.top, -2);
  EXPECT_EQ(placed.right - placed.left, client.right + 4);
  EXPECT_EQ(placed.bottom - placed.top, client.bottom + 4);
  EXPECT_EQ(childOrder(), before);  // the z-order is kept
  RECT untouched{};
  GetWindowRect(other, &untouched);
  EXPECT_EQ(untouched.right - untouched.left, 5);
  EXPECT_EQ(services::ADJUSTWEB(other), 0);  // no browser frame: nothing
  DestroyWindow(control);
}

// The side program's registered path, "" when it is not registered.
TEST_F(WebLinksTest, SidekickPathFromTheRegistry) {
  const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QZSidekick.exe";
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
  EXPECT_EQ(services::CSIDEKICK(), "");
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &opened, nullptr),
            ERROR_SUCCESS);
  const std::string path = "C:\\QZ\\Sidekick\\QZSidekick.exe";
  // The null name writes the key's default value, where App Paths entries keep the program's path.
  RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>(path.size() + 1));
  RegCloseKey(opened);
  EXPECT_EQ(services::CSIDEKICK(), path);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
}

// The browser test: one box, by what the shell finds for a page, and the probe file erased.
TEST_F(WebLinksTest, BrowserTestSaysWhetherABrowserIsRegistered) {
  { std::ofstream(".\\~TEST.HTM"); }
  std::string program;
  // The result depends on the machine, so the test asks the same question first and expects the
  // box that goes with the answer: Info when a program is found, Stop when not.
  const bool found = services::FINDEXECUTABLE(".\\~TEST.htm", "", program) >= 32;
  // Removed before the call under test, so a file found afterwards could only be one that
  // DONAVIGATE left.
  DeleteFileA(".\\~TEST.HTM");

  services::DONAVIGATE(1, true);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, found ? kit::BoxKind::Info : kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_TRUE(boxes_.shown()[0].text.find(found ? "Se ha localicado con éxito"
                                                : "No se ha localizado ningún navegador") == 0)
      << boxes_.shown()[0].text;
  EXPECT_EQ(GetFileAttributesA(".\\~TEST.HTM"), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(launcher_.shell().empty());
  EXPECT_TRUE(launcher_.runs().empty());
}

// The browser's host made on a window: in its place; the page itself is not waited for (no
// HTML engine runs here), and without the ATL host there is no window at all.
TEST_F(WebLinksTest, WebPageHostsTheBrowserOnItsOwner) {
  // The arguments run top, left, width, height: 10 and 20 come back below as top 10 and left 20.
  const auto page = services::TWebPage::New(10, 20, 200, 100, host_.get(), "about:blank");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->cUrl, "about:blank");
  // Without the ATL host the object is still made and keeps its address, but has no window, so the
  // rest cannot be checked.
  if (!kit::ActiveXHostReady()) {
    EXPECT_EQ(page->hWnd, nullptr);
    return;
  }
  ASSERT_NE(page->hWnd, nullptr);
  EXPECT_EQ(page->hBrowser(), page->hWnd);
  EXPECT_EQ(GetParent(page->hWnd), host_->hWnd);
  EXPECT_EQ(lstrcmpiA(kit::testing::WindowClass(page->hWnd).c_str(), kit::kActiveXHostClass), 0)
      << kit::testing::WindowClass(page->hWnd);
  // The ATL host window reads from its text which control to create, hence the browser's ProgID as
  // window text.
  EXPECT_EQ(kit::testing::WindowText(page->hWnd), services::kWebBrowserProgId);
  RECT placed{};
  GetWindowRect(page->hWnd, &placed);
  MapWindowPoints(nullptr, host_->hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 20);
  EXPECT_EQ(placed.top, 10);
  EXPECT_EQ(placed.right - placed.left, 200);
  EXPECT_EQ(placed.bottom - placed.top, 100);
}

}  // namespace
