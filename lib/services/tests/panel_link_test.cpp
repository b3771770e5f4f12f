// The link with the management panel against its double (QZPanel.exe): each sender's payload as
// the double logged it, the panel's look-up, answers reaching the spools and closing the wait box,
// and the paths without a panel.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/program_settings.h"
#include "base/testing/base_test.h"
#include "kit/dll_function.h"
#include "kit/message_loop.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "panel_double.h"
#include "services/exec_spool.h"
#include "services/mail_spool.h"
#include "services/panel_link.h"
#include "services/product_record.h"
#include "window/links.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"
#include "xbase/clock.h"

namespace {

using services_test::Number;
using services_test::PanelDouble;
using std::chrono::seconds;

using Calls = std::vector<std::pair<int32_t, int32_t>>;

// A waiting run of "prog.exe", sent at once, whose answers are recorded in `calls`.
int32_t WaitingRun(Calls& calls) {
  // With lWaitRun and lAutoExec together the call sends the request and comes back when the wait
  // is over, so the tests look at `calls` straight after it. The callback holds a reference, so
  // `calls` must live as long as an answer may still come.
  return services::OEXECSPOOL()->NewExe32(
      {.cFullPath = "prog.exe",
       .lWaitRun = true,
       .bCallBack = [&calls](int32_t n, int32_t r) { calls.emplace_back(n, r); },
       .lAutoExec = true});
}

// What every test of the link starts from: the production link installed, no product record,
// the answer window a host window, the panel handle forgotten, no spools.
class PanelLinkTest : public base::testing::BaseTest {
 protected:
  // The link, the product record, the two window handles and the spools are shared by the whole
  // process, so they are set here and put back in the destructor; otherwise one test's state would
  // reach the next.
  PanelLinkTest() : previous_link_(kit::Seam<window::PanelLink>::Install(nullptr)) {
    services::InstallPanelLink();
    services::RegisterPanelFunctions(xb::Functions());
    services::_OPRODUCTINFO(std::nullopt);
    services::QZCCHWND(nullptr);
    services::APPHWND(host_->hWnd);
  }
  ~PanelLinkTest() override {
    // The spools end first, and the handles are forgotten before host_ is destroyed, so no later
    // call finds the handle of a dead window.
    services::ENDEXECSYSTEM();
    services::ENDMAILSYSTEM();
    services::_OPRODUCTINFO(std::nullopt);
    services::ClearAppHwnd();
    services::QZCCHWND(nullptr);
    kit::Seam<window::PanelLink>::Install(previous_link_);
  }

  // The double's log once it holds `lines` lines (answers come a little after the sends).
  std::vector<std::string> LogOf(const PanelDouble& panel, size_t lines) {
    // Waits at most 100 rounds of 20 ms, about two seconds, and then returns whatever is there.
    // The list may be shorter than asked, which is why the callers check its size before they
    // index it.
    for (int i = 0; i < 100 && panel.Log().size() < lines; ++i) kit::testing::Pump(20);
    return panel.Log();
  }

  window::PanelLink* previous_link_;
  window::testing::HostWindow host_;
};

// With no page given and no home page set there is nothing to open: the panel is not asked.
TEST_F(PanelLinkTest, NoPageAndNoHomePageAsksThePanelNothing) {
  PanelDouble panel(folder_.path());
  const std::string ini = folder_ / "Actualiza.ini";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the settings are read from it.
  std::ofstream(ini) << "[Ajustes]\r\nPaginaFabricante=\r\n";
  base::UseProgramSettingsFile(ini);
  services::QZCCWEBBROWSE();
  services::QZCCREGTYPE("C:\\Datos\\Factura 1.pdf");  // sent after it: the log shows the order
  // The settings file is reset before the checks, because a failed ASSERT leaves the test at once
  // and would keep it set for later tests.
  base::UseProgramSettingsFile(std::nullopt);

  const std::vector<std::string> log = LogOf(panel, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("1004 516 id=")) << log[0];
}

TEST_F(PanelLinkTest, EverySenderReachesThePanelWithItsPayload) {
  PanelDouble panel(folder_.path());
  const std::string ini = folder_ / "Actualiza.ini";
  std::ofstream(ini) << "[Ajustes]\r\nPaginaFabricante=https://www.fabricante.test/inicio\r\n";
  base::UseProgramSettingsFile(ini);
  // This number differs from the test's own process, so the log shows which of the two each
  // message carries: 1011 the record's, 1013 the running process's.
  services::_OPRODUCTINFO(base::ProductRecord{.nProcessID = 4321});

  services::QZCCWEBBROWSE("https://ejemplo.test/página", true);
  // Without arguments the page comes from PaginaFabricante and the flag is 0.
  services::QZCCWEBBROWSE();
  services::QZCCREGTYPE("C:\\Datos\\Factura 1.pdf");
  EXPECT_TRUE(services::QZCC_SENDHWND());
  services::QZCC_APPCLOSED();
  services::INITEXECSYSTEM();
  const int32_t run = services::OEXECSPOOL()->NewExe32({.cFullPath = "  C:\\QZ\\copias.exe ",
                                                        .cParams = " /a=1 x ",
                                                        .lAutoExec = true,
                                                        .lShowProgress = false});
  base::UseProgramSettingsFile(std::nullopt);

  const std::vector<std::string> log = LogOf(panel, 6);
  const std::string from = " from=" + Number(host_->hWnd);
  const std::string pid = std::to_string(GetCurrentProcessId());
  // The message carries the window handle as 32 bits, so the expected number is cut the same way;
  // Windows handles have no more significant bits than that, even in a 64-bit program.
  const uint32_t host32 = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host_->hWnd));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "1002 516 url=https://ejemplo.test/página flag=1" + from);
  EXPECT_EQ(log[1], "1002 516 url=https://www.fabricante.test/inicio flag=0" + from);
  // The id is not known here, so the line is checked from both ends around it.
  EXPECT_TRUE(log[2].starts_with("1004 516 id=")) << log[2];
  EXPECT_TRUE(log[2].ends_with(" path=C:\\Datos\\Factura 1.pdf" + from)) << log[2];
  EXPECT_EQ(log[3], "1011 8 pid=4321 hwnd=" + std::to_string(host32) + from);
  EXPECT_EQ(log[4], "1013 4 pid=" + pid + from);
  // Path and parameters lose their outer spaces. " /a=1 x " becomes "/a=1 x" and then
  // "%2Fa%3D%31%20x": slash, equals sign, digit and space are written as hex codes, while the
  // letters stay. A request without a folder goes out with ".\".
  EXPECT_EQ(log[5], "1003 1036 id=" + std::to_string(run) +
                        " path=C:\\QZ\\copias.exe params=%2Fa%3D%31%20x dir=.\\ wait=0 progress=0" +
                        from);
}

TEST_F(PanelLinkTest, WithoutAProductRecordTheWindowIsNotAnnounced) {
  PanelDouble panel(folder_.path());
  EXPECT_FALSE(services::QZCC_SENDHWND());
  EXPECT_FALSE(services::QZCC_SENDHWND(true));
  services::QZCC_APPCLOSED();  // something the double logs, so that the log is known complete
  const std::vector<std::string> log = LogOf(panel, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("1013 4 ")) << log[0];
}

TEST_F(PanelLinkTest, AStaleOrMissingPanelHandleIsLookedUpAgain) {
  EXPECT_EQ(services::QZCCHWND(), nullptr);  // no panel yet
  // A stored handle is checked before it is given out: this window exists but is not the panel's,
  // so the answer is still null.
  services::QZCCHWND(host_->hWnd);           // a window that is not the panel's
  EXPECT_EQ(services::QZCCHWND(), nullptr);
  HWND first = nullptr;
  {
    PanelDouble panel(folder_.path());  // started later: found
    first = panel.hWnd();
    EXPECT_EQ(services::QZCCHWND(), first);
  }
  // The first double ended with its scope, so the handle remembered from it is stale; the look-up
  // has to drop it and find the new window.
  PanelDouble restarted(folder_.path());
  EXPECT_EQ(services::QZCCHWND(), restarted.hWnd());
  EXPECT_TRUE(services::IsPanelWindow(restarted.hWnd()));
  EXPECT_FALSE(services::IsPanelWindow(host_->hWnd));
  EXPECT_FALSE(services::IsPanelWindow(first));
}

TEST_F(PanelLinkTest, TheLookUpGoesThroughUser32LoadedByName) {
  kit::testing::NoDlls no_dlls;
  // While the override stands no DLL loads. The look-up then answers null after a single attempt
  // and shows one box; 126 is the Windows code for a module that was not found.
  kit::ScopedOverride<kit::DllLoader> loader(no_dlls);
  EXPECT_EQ(services::QZFINDWINDOW(services::kPanelClass, services::kPanelTitle), nullptr);
  EXPECT_EQ(no_dlls.loads, 1);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Error code: 126 loading User32.dll");
}

TEST_F(PanelLinkTest, TheAnswerWindowIsTheMainWindowUntilSet) {
  services::ClearAppHwnd();
  {
    base::ScopedHook main(base::kHookMainWindow,
                          [](std::span<const xb::Value>) { return xb::Value(); });
    // The first question settles the answer, even when it is null. That is why the next hook,
    // which does supply a window, changes nothing until ClearAppHwnd makes the function ask again.
    EXPECT_EQ(services::APPHWND(), nullptr);  // no main window: 0, kept
  }
  const double handle = static_cast<double>(reinterpret_cast<intptr_t>(host_->hWnd));
  base::ScopedHook main(base::kHookMainWindow,
                        [handle](std::span<const xb::Value>) { return xb::Value(handle); });
  EXPECT_EQ(services::APPHWND(), nullptr);
  services::ClearAppHwnd();
  EXPECT_EQ(services::APPHWND(), host_->hWnd);
  // The same function is reached by the name that the fixture registered, and it gives the handle
  // as a number.
  const xb::Value by_name = xb::Functions().Call("APPHWND", {});
  EXPECT_EQ(by_name.AsNumber(), handle);
  // In 64 bits the fields take 8 + 4 bytes, 4 of padding and 8 for the pointer, 24 in all; in 32
  // bits they take 4 + 4 + 4 = 12.
  EXPECT_EQ(sizeof(services::QZCC_COPYDATASTRUCT()), sizeof(void*) == 8 ? 24u : 12u);
}

TEST_F(PanelLinkTest, ARunAnswerCallsBackAndClosesTheWaitBox) {
  PanelDouble panel(folder_.path(), "run=7");
  services::INITEXECSYSTEM();
  Calls calls;
  kit::testing::Watchdog watchdog(seconds(10));
  // The double was started with "run=7" and answers with 7. That answer closes the wait box and
  // lets the call return, so the callback has already run by the next line.
  const int32_t id = WaitingRun(calls);
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(calls, (Calls{{id, 7}}));
  EXPECT_EQ(services::OEXECSPOOL()->aInstances.size(), 1u);  // answers do not remove requests
  EXPECT_EQ(services::OEXECSPOOL()->WaitBox(id), nullptr);
  const std::vector<std::string> log = LogOf(panel, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("1003 1036 id=" + std::to_string(id) + " path=prog.exe"))
      << log[0];
  EXPECT_TRUE(log[0].find(" wait=1 progress=1") != std::string::npos) << log[0];
}

TEST_F(PanelLinkTest, AnAnswerOfAWrongSizeServesNoRequestAndCancelFreesTheUser) {
  PanelDouble panel(folder_.path(), "run=7 short");
  services::INITEXECSYSTEM();
  Calls calls;
  kit::testing::Script script;
  bool seen_box = false;
  // The box is looked up afresh at every step, as it may have closed in between. The newest
  // request is taken because WaitingRun has not yet returned its id while the script runs.
  const auto wait_box = [] {
    services::TQZExec32* spool = services::OEXECSPOOL();
    return spool->aInstances.empty() ? nullptr
                                     : spool->WaitBox(spool->aInstances.back().nIdInstance);
  };
  // Both conditions are needed: the logged line shows that the request reached the double, and the
  // box shows that the caller is waiting.
  script.WaitFor("the answer sent", [&] { return panel.Log().size() == 1 && wait_box(); })
      .Do("let the short answer arrive", [] { kit::testing::Pump(200); })
      .Do("the box still waits: cancel it", [&] {
        window::TDialog* box = wait_box();
        // The button is found by its raw window text, which includes the ampersand of its shortcut
        // key.
        HWND cancel = box ? FindWindowExA(box->hWnd, nullptr, "Button", "&Cancelar") : nullptr;
        seen_box = cancel != nullptr;
        EXPECT_TRUE(calls.empty());
        // The click is what ends the wait: the short answer did not, and WaitingRun returns after
        // the box closes.
        if (cancel) SendMessageA(cancel, BM_CLICK, 0, 0);
      });
  script.Start();
  kit::testing::Watchdog watchdog(seconds(10));
  WaitingRun(calls);
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(seen_box);
  EXPECT_TRUE(calls.empty());
}

// No double is started here. The call must come back by itself, with kRunFailed given to the
// callback and one message shown to the user.
TEST_F(PanelLinkTest, AWaitingRunWithoutAPanelIsNotSentAndTheCallerIsTold) {
  services::INITEXECSYSTEM();
  Calls calls;
  kit::testing::Watchdog watchdog(seconds(10));
  const int32_t id = WaitingRun(calls);
  EXPECT_EQ(calls, (Calls{{id, services::kRunFailed}}));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "No se puede realizar el proceso: el Panel de Gestión no está en marcha.");
}

TEST_F(PanelLinkTest, RequestsAreKeptUntilRunAndIdsAreUnique) {
  PanelDouble panel(folder_.path());
  services::INITEXECSYSTEM();
  services::TQZExec32& spool = *services::OEXECSPOOL();
  const int32_t first = spool.NewExe32({.cFullPath = "uno.exe"});
  const int32_t second = spool.NewExe32({.cFullPath = "dos.exe"});
  EXPECT_NE(first, second);
  EXPECT_TRUE(panel.Log().empty());  // not sent until run
  // The older request is run first by its id; the call without an id then takes the newest, so the
  // log shows uno.exe before dos.exe.
  spool.RunInstance(first);
  spool.RunInstance();  // the last one
  const std::vector<std::string> log = LogOf(panel, 2);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("1003 1036 id=" + std::to_string(first) + " path=uno.exe"));
  EXPECT_TRUE(log[1].starts_with("1003 1036 id=" + std::to_string(second) + " path=dos.exe"));
  EXPECT_TRUE(spool.DelInstance(first));
  EXPECT_EQ(spool.GetInstanceFromID(first), nullptr);
  EXPECT_NE(spool.GetInstanceFromID(second), nullptr);
  // An unknown id also answers true, so the result does not tell whether something was removed;
  // the size, still 1, does.
  EXPECT_TRUE(spool.DelInstance(12345));  // unknown: nothing removed
  EXPECT_EQ(spool.aInstances.size(), 1u);
}

// The mail component as a function the loader hands out: it records its nine values.
std::vector<std::string>& MailCalls() {
  // RecordedSendMail is called through a plain function pointer and can hold no state of its own,
  // so its calls go to this shared list. A test must clear the list before using it.
  static std::vector<std::string> calls;
  return calls;
}

// The calling convention and the nine parameters must match the call made through the loaded
// pointer; in 32 bits a __stdcall function removes its own arguments, and a mismatch would upset
// the stack. With the answer 0, SendMsg reports success.
int32_t __stdcall RecordedSendMail(const char* config, int32_t confirm, int32_t show,
                                   const char* to, const char* cc, const char* cco,
                                   const char* subject, const char* body, const char* files) {
  MailCalls().push_back(std::string(config) + "|" + std::to_string(confirm) + "|" +
                        std::to_string(show) + "|" + to + "|" + cc + "|" + cco + "|" + subject +
                        "|" + body + "|" + files);
  return 0;
}

// Stands in for the DLL loader: it counts the loads, keeps the last name asked for and hands out
// RecordedSendMail as "SendMail". Other entries are answered with null.
class MailComponent final : public kit::DllLoader {
 public:
  HMODULE Load(const std::string& name, uint32_t&) override {
    ++loads;
    loaded = name;
    // The handle just has to be non-null. Find and Free are replaced too, so this one does not
    // reach Windows.
    return reinterpret_cast<HMODULE>(this);
  }
  FARPROC Find(HMODULE, const char* entry) override {
    return std::string(entry) == "SendMail"
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordedSendMail))
               : nullptr;
  }
  void Free(HMODULE) override {}
  int loads = 0;
  std::string loaded;
};

TEST_F(PanelLinkTest, MailIsSentThroughTheComponentAndItsAnswerCallsBack) {
  PanelDouble panel(folder_.path());
  MailCalls().clear();
  MailComponent component;
  kit::ScopedOverride<kit::DllLoader> loader(component);
  int reads = 0;
  // Every reading moves the clock on by one second, from 10:00:00 to 10:00:59 and round again, so
  // it advances without real time passing.
  xb::ScopedClock clock([&reads] {
    xb::LocalTime now = xb::RealLocalTime();
    now.hour = 10, now.minute = 0, now.second = reads++ % 60;
    return now;
  });
  services::INITMAILSYSTEM();
  services::TQZSpoolMsg& spool = *services::OMAILSPOOL();
  Calls calls;
  const int32_t id =
      spool.NewMsg({.aDest = {"ana@x.es,luis@y.es"},
                    .aCC = {"Pepe Pérez <p@z.es>", "q@z.es"},
                    .cSubject = "Factura",
                    .cMsgText = "Adjunta.",
                    .aFiles = {"C:\\F\\uno.pdf", "C:\\F\\dos.pdf"},
                    .bCallBack = [&](int32_t n, int32_t r) { calls.emplace_back(n, r); },
                    .lShowDialog = false});
  EXPECT_TRUE(MailCalls().empty());  // not sent until asked
  EXPECT_TRUE(spool.SendMsg());
  ASSERT_EQ(MailCalls().size(), 1u);
  EXPECT_EQ(component.loaded, "Maltrune.dll");
  const auto padded = [](const std::string& text) {
    return text + std::string(256 - text.size(), ' ');
  };
  // The line opens with an empty configuration and two zeros. The empty CCO list is passed as it
  // is, without padding, and the two files are joined with a semicolon.
  EXPECT_EQ(MailCalls()[0], "|0|0|" + padded("ana@x.es;luis@y.es") + "|" +
                                padded("\"Pepe Pérez <p@z.es>\";q@z.es") + "||Factura|Adjunta.|" +
                                "C:\\F\\uno.pdf;C:\\F\\dos.pdf");
  EXPECT_EQ(spool.aMsgs.size(), 1u);  // until the panel answers

  // Order 9002 makes the double send an answer: its kind, the window it goes to, the request's id
  // and the result. Kind 1001 goes to the mail spool, which calls back with the id and 3 and then
  // removes the message, unlike the run spool.
  panel.Order(9002, "1001 " + Number(host_->hWnd) + " " + std::to_string(id) + " 3");
  for (int i = 0; i < 100 && calls.empty(); ++i) kit::testing::Pump(20);
  EXPECT_EQ(calls, (Calls{{id, 3}}));
  EXPECT_TRUE(spool.aMsgs.empty());
}

TEST_F(PanelLinkTest, ARecipientListTooLongIsNotCutAndTheUserIsTold) {
  MailCalls().clear();
  MailComponent component;
  kit::ScopedOverride<kit::DllLoader> loader(component);
  services::INITMAILSYSTEM();
  services::TQZSpoolMsg& spool = *services::OMAILSPOOL();
  const std::vector<std::string> many(30, "destinatario@empresa.es");  // 30 x 24 - 1 characters
  // Each case makes one list too long, 30 x 24 - 1 = 719 characters against the limit of 256, and
  // the list's name must appear in the box.
  const struct {
    services::MailMessage msg;
    std::string list;
  } cases[] = {
      {{.aDest = many}, "Para"},
      {{.aDest = {"a@b.es"}, .aCC = many}, "CC"},
      {{.aDest = {"a@b.es"}, .aCCO = many}, "CCO"},
  };
  for (const auto& c : cases) {
    const int32_t id = spool.NewMsg(c.msg);
    EXPECT_FALSE(spool.SendMsg(id)) << c.list;
    // A refused message is removed from the spool as well, so it cannot be sent later by mistake.
    EXPECT_EQ(spool.GetMsgFromId(id), nullptr) << c.list;
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().text,
              "El mensaje no se ha enviado: la lista de destinatarios \"" + c.list +
                  "\" es demasiado larga (más de 256 caracteres).");
  }
  // The length is checked before the component is loaded, so the loader was not called at all.
  EXPECT_EQ(component.loads, 0);
  EXPECT_TRUE(MailCalls().empty());
}

TEST_F(PanelLinkTest, AnswersForMissingSpoolsOrUnknownIdsAreDropped) {
  PanelDouble panel(folder_.path());
  const std::string to = Number(host_->hWnd);
  panel.Order(9002, "1001 " + to + " 5 1");  // no spools: dropped
  panel.Order(9002, "1003 " + to + " 5 1");
  kit::testing::Pump(200);
  services::INITEXECSYSTEM();
  services::INITMAILSYSTEM();
  std::vector<int32_t> called;
  const int32_t run = services::OEXECSPOOL()->NewExe32(
      {.bCallBack = [&](int32_t n, int32_t) { called.push_back(n); }});
  // The spool holds one request, so the next number belongs to none.
  panel.Order(9002, "1003 " + to + " " + std::to_string(run + 1) + " 1");  // unknown id
  panel.Order(9002, "1005 " + to + " " + std::to_string(run) + " 1");      // 1005: ignored
  kit::testing::Pump(200);
  EXPECT_TRUE(called.empty());
  // The same id with kind 1003 does reach the callback, which shows that the silence before came
  // from the id and the kind and not from a broken path.
  panel.Order(9002, "1003 " + to + " " + std::to_string(run) + " 1");
  for (int i = 0; i < 100 && called.empty(); ++i) kit::testing::Pump(20);
  EXPECT_EQ(called, std::vector<int32_t>{run});
}

}  // namespace
