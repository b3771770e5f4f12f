// The error report window as the user meets it: its title and texts, "No enviar" (then
// "Operación cancelada"), sending the log through the mail component, the link that shows the
// last log, and the label that opens its reference through the shell.
#include <gtest/gtest.h>

#include <chrono>

#include "base/error_report_link.h"
#include "controls/error_report.h"
#include "controls/tsayref.h"
#include "kit/dll_function.h"
#include "kit/processes.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/recording_launcher.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/testing/host_window.h"
#include "xbase/file_services.h"

namespace {

using kit::testing::Script;

// What the mail component was asked.
std::vector<std::string>& Sent() {
  // Static because the fake below is a plain function with no object to write to. It outlives each
  // test, so the fixture empties it.
  static std::vector<std::string> sent;
  return sent;
}

// The calling convention and parameter list are part of the contract, because the function is
// reached through an untyped FARPROC. Six of the nine arguments are recorded, joined by "|"; the
// three unnamed ones are dropped, so a change in them would not show in the tests.
int __stdcall FakeSendMail(const char* configuration, int confirm, int show, const char* to,
                           const char*, const char*, const char* subject, const char*,
                           const char* files) {
  Sent().push_back(std::string(configuration) + "|" + std::to_string(confirm) + "|" +
                   std::to_string(show) + "|" + to + "|" + subject + "|" + files);
  return 0;
}

// Stands in for the loader, so the report's search for its mail function ends at FakeSendMail and
// no real library is loaded. A request for another entry gets null.
class FakeMaltrune final : public kit::DllLoader {
 public:
  // The object's own address serves as a handle that is not null. Find and Free ignore it, so it
  // is never used as a real module.
  HMODULE Load(const std::string&, uint32_t&) override { return reinterpret_cast<HMODULE>(this); }
  FARPROC Find(HMODULE, const char* entry) override {
    // The step through `void (*)()` is the usual way to convert between unrelated function pointer
    // types without a compiler warning.
    return std::string(entry) == "SendMail"
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeSendMail))
               : nullptr;
  }
  void Free(HMODULE) override {}
};

// The child of a window whose text is `text`.
HWND ChildWithText(HWND parent, const std::string& text) {
  // Compares the whole text, case included, and returns the first match in Z order, or null when
  // no direct child has it.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (kit::testing::WindowText(child) == text) return child;
  }
  return nullptr;
}

// The fakes are declared before the overrides that use them, so they are destroyed after them.
// Tests here run the real report window, with message boxes and library loading replaced.
class ErrorReportTest : public ::testing::Test {
 protected:
  // Without this, a mail recorded by an earlier test would break the counts taken here.
  ErrorReportTest() { Sent().clear(); }
  // Removes the log from the program's folder so that one test's file is not the next one's last
  // log. The result is dropped because the file need not exist.
  ~ErrorReportTest() override { (void)xb::EraseFile(kit::RunningProgramFolder() + "error.log"); }

  // The window joins these fields as subsystem/sub_code, description and operation, which gives
  // "BASE/1001 Undefined function: NOEXISTE".
  const xb::Error error_{.subsystem = "BASE",
                         .sub_code = 1001,
                         .description = "Undefined function",
                         .operation = "NOEXISTE"};
  kit::testing::RecordingBoxes boxes_;
  kit::ScopedOverride<kit::MessageBoxes> useBoxes_{boxes_};
  FakeMaltrune maltrune_;
  kit::ScopedOverride<kit::DllLoader> useDlls_{maltrune_};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(ErrorReportTest, ClosingWithoutSendingSaysCancelled) {
  std::string description;
  Script script;
  script.WaitForDialog(controls::ErrorReportTitle())
      .Do("look",
          [&] {
            for (HWND child = GetWindow(script.Target(), GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
              const std::string text = kit::testing::WindowText(child);
              // `rfind` with position 0 tests for a prefix: it matches at the very start of the
              // text or not at all. The rest is compared in full after the window has closed.
              if (text.rfind(" Descripción del error: ", 0) == 0) description = text;
            }
          })
      .Do("no enviar",
          [&] { SendMessageA(ChildWithText(script.Target(), "No enviar"), BM_CLICK, 0, 0); });
  script.Start();
  // The call stack line brings its own leading space, so the expected text runs on from "NOEXISTE"
  // to "Llamado" with one space between them.
  controls::INFOERRNEW(error_, {" Llamado desde ACTUA(120)"});
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(description,
            " Descripción del error: Error BASE/1001 Undefined function: NOEXISTE Llamado desde "
            "ACTUA(120)");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Operación cancelada");
  EXPECT_TRUE(Sent().empty());
}

// The script has no step that closes the window after the click. INFOERRNEW must therefore return
// by itself once the log has been sent.
TEST_F(ErrorReportTest, SendingMailsTheLogThroughTheComponentsOwnDialog) {
  Script script;
  script.WaitForDialog(controls::ErrorReportTitle()).Do("enviar", [&] {
    SendMessageA(ChildWithText(script.Target(), "Enviar por correo electrónico"), BM_CLICK, 0, 0);
  });
  script.Start();
  controls::INFOERRNEW(error_, {});
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(Sent().size(), 1u);
  // Read by position: empty configuration, confirm 1, show 1, empty recipient, empty subject, then
  // the log's full path. Sender and addressee are left for the component's dialog to ask, which is
  // why confirm and show matter here.
  EXPECT_EQ(Sent()[0], "|1|1|||" + kit::RunningProgramFolder() + "Error.log");
  EXPECT_TRUE(boxes_.shown().empty());
}

// Two windows are driven in one script: the link in the report opens the log window, and closing
// that one leads back to the report, which still has to be dismissed before INFOERRNEW returns.
TEST_F(ErrorReportTest, TheLinkShowsTheLastLog) {
  // The blanks at both ends are there to be trimmed. The one before the "=" line is inside the
  // text and has to survive, as the final comparison shows.
  ASSERT_TRUE(xb::WriteWholeFile(kit::RunningProgramFolder() + "error.log",
                                 "  Aplicacion\r\n ==========\r\n Ruta y Nombre: x   "));
  std::string shown;
  Script script;
  script.WaitForDialog(controls::ErrorReportTitle())
      .Do("haga click",
          [&] {
            HWND link = ChildWithText(script.Target(), "haga click");
            // Posted and not sent, so this step ends at once. A sent message would hold the script
            // until the link's handler returned, while the log window it opens waits for the
            // script's next steps.
            PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
          })
      .WaitForDialog("Descripción del último error sucedido")
      .Do("read",
          [&] {
            for (HWND child = GetWindow(script.Target(), GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
              const std::string text = kit::testing::WindowText(child);
              if (text.find("Aplicacion") != std::string::npos) shown = text;
            }
          })
      .Do("cerrar", [&] { SendMessageA(ChildWithText(script.Target(), "Cerrar"), BM_CLICK, 0, 0); })
      .WaitForDialog(controls::ErrorReportTitle())
      .Do("no enviar",
          [&] { SendMessageA(ChildWithText(script.Target(), "No enviar"), BM_CLICK, 0, 0); });
  script.Start();
  controls::INFOERRNEW(error_, {});
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown, "Aplicacion\r\n ==========\r\n Ruta y Nombre: x");
}

// Installing null takes away the current link and hands it back. Get still returns an object then,
// one that reports itself as not installed, so the change made by InstallErrorReport can be seen.
TEST_F(ErrorReportTest, InstalledBehindTheBaseLink) {
  base::ErrorReportLink* previous = kit::Seam<base::ErrorReportLink>::Install(nullptr);
  EXPECT_FALSE(kit::Seam<base::ErrorReportLink>::Get().Installed());
  controls::InstallErrorReport();
  EXPECT_TRUE(kit::Seam<base::ErrorReportLink>::Get().Installed());
  // The seam is shared by the whole process, so the earlier link goes back in. The checks above
  // are EXPECT and not ASSERT, so a failed one does not skip this line.
  kit::Seam<base::ErrorReportLink>::Install(previous);
}

// With `lMailTo` the reference gets "mailto:" in front. Without it the text reaches the shell
// unchanged, and the blank in "a b" is neither encoded nor taken as the end of the address.
TEST(SayRef, TheReleaseOpensTheReferenceThroughTheShell) {
  window::testing::HostWindow host;
  kit::testing::RecordingLauncher launcher;
  kit::ScopedOverride<kit::ProcessLauncher> useLauncher(launcher);
  auto mail = controls::TSayRef::New({.nRow = 10,
                                      .nCol = 10,
                                      .bText = [] { return xb::Value("soporte"); },
                                      .oWnd = host.get(),
                                      .lPixel = true,
                                      .nWidth = 80,
                                      .nHeight = 16},
                                     {.cHRef = "soporte@qelb.example", .lMailTo = true});
  auto page = controls::TSayRef::New({.nRow = 40,
                                      .nCol = 10,
                                      .bText = [] { return xb::Value("web"); },
                                      .oWnd = host.get(),
                                      .lPixel = true,
                                      .nWidth = 80,
                                      .nHeight = 16},
                                     {.cHRef = "https://qelb.example/a b"});
  // A button release alone is enough, with no press before it. Sending it means the handler has
  // finished on return, so the launcher can be checked straight away.
  SendMessageA(mail->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  SendMessageA(page->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // An ASSERT, because the lines below index both entries. They come in the order of the clicks,
  // mail first.
  ASSERT_EQ(launcher.shell().size(), 2u);
  EXPECT_EQ(launcher.shell()[0].operation, "open");
  EXPECT_EQ(launcher.shell()[0].file, "mailto:soporte@qelb.example");
  EXPECT_EQ(launcher.shell()[1].file, "https://qelb.example/a b");
  EXPECT_TRUE(launcher.runs().empty()) << "nothing goes through a command line";
}

}  // namespace
