// The hosted desktop program: its command line, the action texts it sends, and the host against
// the desktop program's double (Tressel.exe beside this test program): the window adopted into a
// client, a restart adopting only the new process's window, a missing program, messages with
// atoms, the page rights and the loading marks table.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "base/testing/stepping_ticks.h"
#include "controls/tbitmap.h"
#include "desktop/dashboard_action.h"
#include "desktop/dashboard_command.h"
#include "desktop/dashboard_host.h"
#include "desktop/dashboard_messages.h"
#include "desktop/tdashbord.h"
#include "desktop_double.h"
#include "kit/activex.h"
#include "kit/processes.h"
#include "kit/testing/pump.h"
#include "kit/text_output.h"
#include "window/testing/host_window.h"
#include "xbase/area_guard.h"
#include "xbase/registry.h"

namespace {

// Compares complete command lines, so the order of the switches, the quotes and the closing blank
// all count. A context that names no product gives /pc=-1, and each right left out gives 0 in its
// switch.
TEST(DashboardCommandTest, SwitchesQuotingRightsAndTheProductNumber) {
  struct Case {
    desktop::DashboardContext context;
    std::string expected;
  };
  const Case cases[] = {
      {{.program_folder = "C:\\Q\\",
        .name = "WENDRIC",
        .user = "01",
        .company = "01",
        .start_folder = "C:\\Q\\DBF\\",
        .caption = "Ventas"},
       "C:\\Q\\Tressel.exe /p=WENDRIC /u=01 /c=01 /d=C:\\Q\\DBF01\\ /a=Ventas /ec=0 /s=0 /sr=0 "
       "/ve=0 /pc=-1 /ss=0 "},
      {{.program_folder = "C:\\Mis programas\\",
        .name = "WENDRIC",
        .user = "07",
        .company = "12",
        .start_folder = "C:\\Mis datos\\DBF\\",
        .caption = "Mis ventas",
        .customer_area = true,
        .customise = true,
        .answers = true,
        .see_desktop = true,
        .suggestions = true,
        .product = 31},
       "\"C:\\Mis programas\\Tressel.exe\" /p=WENDRIC /u=07 /c=12 /d=\"C:\\Mis datos\\DBF12\\\" "
       "/a=\"Mis ventas\" /ec=1 /s=1 /sr=1 /ve=1 /pc=31 /ss=1 "},
      // Only the right asked: each flag in its own switch.
      {{.program_folder = "C:\\Q\\", .start_folder = "C:\\Q\\DBF\\", .answers = true},
       "C:\\Q\\Tressel.exe /p= /u= /c= /d=C:\\Q\\DBF\\ /a= /ec=0 /s=0 /sr=1 /ve=0 /pc=-1 /ss=0 "},
      // A quote in a caption cannot end the value and add switches of its own.
      {{.program_folder = "C:\\Q\\", .start_folder = "C:\\Q\\", .caption = "Ventas\" /ve=1"},
       "C:\\Q\\Tressel.exe /p= /u= /c= /d=C:\\Q\\ /a=\"Ventas /ve=1\" /ec=0 /s=0 /sr=0 /ve=0 "
       "/pc=-1 /ss=0 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::DashboardCommandLine(c.context), c.expected);
  }
  // The client window's number is appended as it is. The first case's text already ends in a
  // blank, so /h=4242 becomes a switch of its own and stands last.
  EXPECT_EQ(desktop::DashboardCommandLineFor(cases[0].context, 4242),
            cases[0].expected + "/h=4242");
  EXPECT_EQ(desktop::DashboardWindowTitle(4242, "Qelb TresselForm"), "4242 - Qelb TresselForm");
}

// The data folder is the start folder's text with the code glued on, not a path joined: only the
// final backslash goes, a drive root's too.
TEST(DashboardCommandTest, DataFolderGluesTheCodeToTheStartFolder) {
  struct Case {
    const char* start;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\Q\\DBF\\", "C:\\Q\\DBF01\\"},
      {"C:\\Q\\DBF", "C:\\Q\\DBF01\\"},
      {"\\\\SERVIDOR\\Datos\\DBF\\", "\\\\SERVIDOR\\Datos\\DBF01\\"},
      {"C:\\", "C:01\\"},
      {"", "01\\"},
      {"C:\\Q\\DBF\\\\", "C:\\Q\\DBF\\01\\"},
      {"C:/Q/DBF/", "C:/Q/DBF/01\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::DashboardDataFolder(c.start, "01"), c.folder) << c.start;
  }
}

// The mark #@# separates the fields: the second names the function and the third holds its
// arguments. When the second is empty, the third gives both, split at the colon. No value means
// that there is nothing to run.
TEST(DashboardActionTest, ExpressionsFromActionTexts) {
  struct Case {
    const char* text;
    std::optional<std::string> expression;
  };
  // "1#@##@#Abrir:Clientes" has an empty second field, so Abrir and Clientes come out of the third
  // and give "Abrir( Clientes)". A second field that already has its parentheses is used as it
  // stands and the third is ignored. "Empresa" alone has too few fields even with the mark
  // appended, and an argument starting with WorkingArea. gives no expression.
  const Case cases[] = {
      {"1#@#Empresa#@#", "Empresa( )"},
      {"1#@#Empresa", "Empresa( )"},  // the mark appended makes the third field
      {"1#@#Empresa()#@#Clientes", "Empresa()"},
      {"1#@##@#Abrir:Clientes", "Abrir( Clientes)"},
      {"1#@#Otra#@# Abrir : Clientes ", "Abrir( Clientes)"},
      {"1#@#  Listar  #@#  'A'  ", "Listar( 'A')"},
      {"1#@#Abrir#@#WorkingArea.Ventas", std::nullopt},
      {"Empresa", std::nullopt},
      {"1#@# #@# ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::DashboardActionExpression(c.text), c.expression) << c.text;
  }
}

TEST(DashboardActionTest, OnlyPlainCallsOfRegisteredFunctionsAreRun) {
  // A registry of the test's own, holding just ABRIR: "Cerrar( )" has the same form as "Abrir( )"
  // and is refused because its name is not registered.
  xb::FunctionRegistry functions;
  functions.Register("ABRIR", [](std::span<const xb::Value>) { return xb::Value(); });
  struct Case {
    const char* expression;
    bool plain;
  };
  // Names, literals and omitted arguments are accepted, and the function's name is matched without
  // regard to case. Anything that could do more than the one call is refused: a nested call, an
  // assignment, a second expression, an operator, a macro or a message to an object.
  const Case cases[] = {
      {"Abrir( Clientes)", true},
      {"Abrir( )", true},
      {"Abrir('A', 2, .T., NIL)", true},
      {"abrir(,1)", true},
      {"Cerrar( )", false},
      {"Abrir(Borrar())", false},
      {"Abrir(x := 1)", false},
      {"Abrir(1), Abrir(2)", false},
      {"Abrir(1) + 1", false},
      {"Abrir(&cMacro)", false},
      {"Abrir(", false},
      {"Abrir(a:b)", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::IsPlainRegisteredCall(c.expression, functions), c.plain) << c.expression;
  }
}

class DashboardRunTest : public base::testing::BaseTest {};

TEST_F(DashboardRunTest, ActionsRunOnceAndFailuresAreDroppedNotRaised) {
  std::vector<std::string> calls;
  // The hook makes ABRIR callable while it is in scope. An argument that is not text is noted as
  // "?", so a wrong type shows up in the comparison instead of failing inside the handler.
  base::ScopedHook abrir("ABRIR", [&calls](std::span<const xb::Value> args) {
    std::string line = "ABRIR";
    for (const xb::Value& arg : args)
      line += " " + (arg.IsText() ? arg.AsText() : std::string("?"));
    calls.push_back(line);
    return xb::Value();
  });
  // This function is registered and its call is plain, so it passes the check and fails only while
  // running. That reaches the path where the raised error has to be caught.
  base::ScopedHook falla("FALLA", [](std::span<const xb::Value>) -> xb::Value {
    return xb::RaiseBaseError(xb::GenCode::Argument, 1234, "FALLA");
  });
  // The output window's lines are counted from here on, since the test looks at what its own
  // actions add and not at what was there before.
  const size_t lines = kit::WQOUTLINES().size();
  EXPECT_TRUE(desktop::RunDashboardAction("1#@#Abrir#@#'Clientes'"));
  EXPECT_TRUE(desktop::RunDashboardAction("1#@#Abrir('Proveedores')#@#"));
  // This text yields no expression, so it returns false without a line in the output window. That
  // is why three refusals below add two lines.
  EXPECT_FALSE(desktop::RunDashboardAction("1#@#Abrir#@#WorkingArea.Ventas"));
  EXPECT_FALSE(desktop::RunDashboardAction("1#@#FErase('C:\\x')#@#"));  // not a plain call
  EXPECT_FALSE(desktop::RunDashboardAction("1#@#Falla#@#"));            // raises: dropped
  EXPECT_EQ(calls, (std::vector<std::string>{"ABRIR Clientes", "ABRIR Proveedores"}));
  const std::vector<std::string> out = kit::WQOUTLINES();
  ASSERT_EQ(out.size(), lines + 2);
  EXPECT_NE(out[lines].find("FErase"), std::string::npos);
  EXPECT_NE(out[lines + 1].find("Falla"), std::string::npos);
  EXPECT_TRUE(boxes_.shown().empty());
}

using desktop_tests::DesktopDouble;

class DashboardHostTest : public base::testing::BaseTest {
 protected:
  DashboardHostTest() : client_(window::testing::HostArgs{.cTitle = "Cliente"}) {}
  // The body runs before the members are destroyed, so the program is told to end and its "quit"
  // line is awaited while double_ still exists. Otherwise double_ could delete the record while
  // the program is still writing to it.
  ~DashboardHostTest() override {
    if (host_ && host_->hWndDsh && IsWindow(host_->hWndDsh)) {
      PostMessageA(host_->hWndDsh, WM_QUIT, 0, 0);
      double_.LinesAtQuit();
    }
  }
  long long Client() const { return reinterpret_cast<intptr_t>(client_->hWnd); }
  // The numbers are top, left, bottom and right: 10, 20, 210, 320 place the window at row 10,
  // column 20, 300 wide. The command must end in a blank because the host appends /h= to it. The
  // tests read the window's handle as soon as this returns, so the wait for the window happens
  // inside New.
  void Start(const std::string& command = DesktopDouble::Program() + " /p=X ") {
    host_ = desktop::TDashbord::New(10, 20, 210, 320, *client_.get(), "Qelb TresselForm", command);
  }

  DesktopDouble double_;
  window::testing::HostWindow client_;
  std::shared_ptr<desktop::TDashbord> host_;
};

TEST_F(DashboardHostTest, TheProgramsWindowIsAdoptedIntoTheClient) {
  // The script has to be written before Start, because the program reads it when it starts.
  double_.Script("delay 200\n");
  Start();
  ASSERT_NE(host_->hWndDsh, nullptr);
  EXPECT_EQ(host_->hWnd, host_->hWndDsh);
  EXPECT_EQ(GetParent(host_->hWndDsh), client_->hWnd);
  const LONG_PTR style = GetWindowLongPtrA(host_->hWndDsh, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  RECT rect{};
  GetWindowRect(host_->hWndDsh, &rect);
  // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points turns it into
  // the client's coordinates, in which the place given to New can be compared.
  MapWindowPoints(nullptr, client_->hWnd, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right - rect.left, 300);
  const std::vector<std::string> lines = double_.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "start " + DesktopDouble::Program() + " /p=X /h=" + std::to_string(Client()));
  EXPECT_EQ(host_->StartedCommand(),
            DesktopDouble::Program() + " /p=X /h=" + std::to_string(Client()));
}

TEST_F(DashboardHostTest, AMissingProgramOrAProgramThatEndsReturnsAtOnce) {
  for (const std::string& command :
       {std::string("C:\\no existe\\Tressel.exe "), DesktopDouble::Program() + " "}) {
    double_.Script("never\n");
    // The stepping clock keeps the test short, and its elapsed time tells the two ways out apart:
    // below kDashboardWaitMs the host stopped because the program was not there or had ended, not
    // because the wait ran out.
    const base::testing::SteppingTicks ticks(1);  // a real wait would take two minutes
    const size_t lines = kit::WQOUTLINES().size();
    if (command.starts_with("C:")) {
      Start(command);
    } else {
      // The program is ended as soon as it shows its record: the host stops polling.
      std::thread([] {
        // Start does not return while the host is polling, so another thread has to end the
        // program. It looks for the window for up to 200 x 10 ms; FindWindowA also finds a window
        // that is not visible. The thread captures nothing, so it may outlive this pass.
        for (int i = 0; i < 200 && !FindWindowA("TresselForm", nullptr); ++i) Sleep(10);
        if (HWND found = FindWindowA("TresselForm", nullptr)) PostMessageA(found, WM_QUIT, 0, 0);
      }).detach();
      Start(command);
    }
    EXPECT_EQ(host_->hWndDsh, nullptr);
    EXPECT_EQ(host_->hWnd, nullptr);
    EXPECT_LT(ticks.Elapsed(), desktop::kDashboardWaitMs) << command;
    ASSERT_EQ(kit::WQOUTLINES().size(), lines + 1);
    EXPECT_EQ(kit::WQOUTLINES().back(), "No se encontró Qelb TresselForm");
  }
}

TEST_F(DashboardHostTest, AWindowThatNeverShowsIsGivenUpAfterTwoMinutes) {
  double_.Script("never\n");
  // With steps of 5000 ms the two minutes are over after 24 steps of the clock, without really
  // waiting.
  const base::testing::SteppingTicks ticks(5000);
  Start();
  EXPECT_EQ(host_->hWndDsh, nullptr);
  EXPECT_GE(ticks.Elapsed(), desktop::kDashboardWaitMs);
  EXPECT_EQ(kit::WQOUTLINES().back(), "No se encontró Qelb TresselForm");
  // The host may give up before the program has even made its window: wait for it to end it.
  HWND left = nullptr;
  for (int i = 0; i < 200 && !(left = FindWindowA("TresselForm", nullptr)); ++i) Sleep(10);
  ASSERT_NE(left, nullptr);
  // The host holds no handle here, so the fixture's destructor would not end this program. The
  // test has to do it, or it would go on running into the next one.
  PostMessageA(left, WM_QUIT, 0, 0);
  EXPECT_EQ(double_.LinesAtQuit().back(), "quit");
}

TEST_F(DashboardHostTest, ReloadEndsTheOldProgramAndAdoptsOnlyTheNewOne) {
  Start();
  ASSERT_NE(host_->hWndDsh, nullptr);
  // The handle and its process are noted before Reload, since afterwards the window is gone and
  // its process can no longer be asked for.
  const HWND old = host_->hWndDsh;
  DWORD old_process = 0;
  GetWindowThreadProcessId(old, &old_process);
  host_->Reload();
  ASSERT_NE(host_->hWndDsh, nullptr);
  EXPECT_NE(host_->hWndDsh, old);
  DWORD new_process = 0;
  GetWindowThreadProcessId(host_->hWndDsh, &new_process);
  EXPECT_NE(new_process, old_process);
  // Both programs write to the same record. The order start, quit, start shows that the old one
  // had ended before the new one began.
  const std::vector<std::string> lines = double_.Lines(3);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "quit");
  EXPECT_TRUE(lines[2].starts_with("start ")) << lines[2];
}

TEST_F(DashboardHostTest, TextsTravelInAtomsThatTheProgramDeletes) {
  Start();
  ASSERT_NE(host_->hWndDsh, nullptr);
  host_->SetDashboardNotificationMessage("Mis ventas");
  host_->AddFavouriteNotificationMessage("Clientes|C:\\Iconos\\c.ico|Clientes()");
  // Longer than an atom holds: not sent, said in the output window.
  host_->AddFavouriteNotificationMessage(std::string(300, 'x'));
  // Three lines are the start and the two texts sent; the text of 300 characters adds none.
  // Waiting for them also makes sure that the program has handled both messages before the atom is
  // looked up.
  const std::vector<std::string> lines = double_.Lines(3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "LoadDashboardNotificationMessage Mis ventas");
  EXPECT_EQ(lines[2], "AddFavouriteNotificationMessage Clientes|C:\\Iconos\\c.ico|Clientes()");
  EXPECT_EQ(GlobalFindAtomA("Mis ventas"), 0);  // deleted by the program
  EXPECT_NE(kit::WQOUTLINES().back().find("más de 255"), std::string::npos);
}

TEST_F(DashboardHostTest, PagesOpenOnlyWithTheirRights) {
  Start();
  ASSERT_NE(host_->hWndDsh, nullptr);
  host_->SendGoToQelbRespondeNotification();  // no right: the refusal
  {
    // The right is granted just inside this block, so one page opens between two that are refused.
    base::ScopedHook right(desktop::kRightSuggestions,
                           [](std::span<const xb::Value>) { return xb::Value(true); });
    host_->SendGoToQelbSugerenciasNotification();
  }
  host_->SendGoToExclusivoClientesNotification();
  const std::vector<std::string> lines = double_.Lines(2);
  // The start and one message: a refused page shows its box and sends nothing to the program.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "QelbSugerenciasNotificationMessage");
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "No tiene permiso para acceder a la opción 'Qelb Responde'.\r\n"
            "Por favor, póngase en contacto con el usuario Supervisor.");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_NE(boxes_.shown()[1].text.find("'Exclusivo Clientes'"), std::string::npos);
}

// The start folder and the user code belong to the whole process. The constructor saves the folder
// before pointing it at the test's own, and the destructor puts it back and sets the user to "00",
// so later tests do not read this test's tables.
class DashboardFunctionsTest : public base::testing::BaseTest {
 protected:
  DashboardFunctionsTest() : start_(base::CPATHSTART()) { base::CPATHSTART(folder_.Folder()); }
  ~DashboardFunctionsTest() override {
    base::CPATHSTART(start_);
    base::CCODUSER("00");
  }
  std::string start_;
};

TEST_F(DashboardFunctionsTest, TheLoadingMarksOfTheUser) {
  EXPECT_FALSE(desktop::LLOADINGDSH());  // no table: the loading flag
  MakeTable(folder_ / "MARCADHB.DBF", {{"USUARIO", 'C', 3}, {"ENCARGA", 'L', 1}});
  // Appends one user's mark and closes the table again, so that LLOADINGDSH opens it by itself.
  // The lambda returns nothing because a failed ASSERT leaves by a plain return.
  const auto mark = [](const std::string& user, bool load) {
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(base::CPATHSTART() + "MARCADHB", {.alias = "Marca"}));
    auto& table = xb::Areas().Current();
    ASSERT_TRUE(table.AppendBlank());
    table.FieldPut(table.FieldPos("USUARIO"), xb::Value(user));
    table.FieldPut(table.FieldPos("ENCARGA"), xb::Value(load));
    table.Close();
  };
  mark("01", false);
  mark("02", true);
  base::CCODUSER("01");
  EXPECT_FALSE(desktop::LLOADINGDSH());
  base::CCODUSER("02");
  EXPECT_TRUE(desktop::LLOADINGDSH());
  // User 03 has no row, which gives the same answer as a missing table.
  base::CCODUSER("03");
  EXPECT_FALSE(desktop::LLOADINGDSH());
}

TEST_F(DashboardFunctionsTest, NameAndProductNumber) {
  base::ScopedHook product(base::kHookProduct,
                           [](std::span<const xb::Value>) { return xb::Value("WENDRIC"); });
  EXPECT_EQ(desktop::DASHBOARDNAME(), "WENDRIC");
  // A name passed in is kept: the next call without an argument answers it again, until an empty
  // one brings back the product's name. The four calls depend on this order.
  EXPECT_EQ(desktop::DASHBOARDNAME("Escritorio"), "Escritorio");
  EXPECT_EQ(desktop::DASHBOARDNAME(), "Escritorio");
  EXPECT_EQ(desktop::DASHBOARDNAME(""), "WENDRIC");
  EXPECT_EQ(desktop::CGETCODEPANEL(), "-1");  // the update programs have no product record
}

TEST_F(DashboardFunctionsTest, AWebPageIsAnEmbeddedBrowserWindowOverThePicture) {
  window::testing::HostWindow host;
  const auto page = desktop::WEBPAGE(10, 20, 110, 220, *host.get(), "http://localhost/escritorio");
  ASSERT_TRUE(kit::ActiveXHostReady()) << "atl.dll's host class";
  ASSERT_NE(page->hWnd, nullptr);
  char name[64] = {};
  GetClassNameA(page->hWnd, name, sizeof name);
  EXPECT_STREQ(name, "AtlAxWin");
  char text[128] = {};
  GetWindowTextA(page->hWnd, text, sizeof text);
  // An AtlAxWin window takes its text as the page to host, so the address is found in the window's
  // title.
  EXPECT_STREQ(text, "http://localhost/escritorio");
  EXPECT_EQ(GetParent(page->hWnd), host->hWnd);
  RECT rect{};
  GetWindowRect(page->hWnd, &rect);
  MapWindowPoints(nullptr, host->hWnd, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 100);
  // The picture's own window is gone: the browser is the only child.
  EXPECT_EQ(GetWindow(host->hWnd, GW_CHILD), page->hWnd);
  // With the browser first among the children and nothing after it, it is the only one.
  EXPECT_EQ(GetWindow(page->hWnd, GW_HWNDNEXT), nullptr);
}

}  // namespace
