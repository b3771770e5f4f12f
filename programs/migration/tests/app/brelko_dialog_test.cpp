// Brelko from its entry through the update dialog under wine: the refusals before the dialog, the
// chooser's missing library told in a box, a whole level-7 run whose dialog shows the companies
// and the meters move, a whole two-company run as a user sees it on the screen, and a "VACIO"
// run. The origin's files stay byte-identical.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "base/program_settings.h"
#include "brelko/brelko_main.h"
#include "brelko/conversion_catalogue.h"
#include "controls/alert.h"
#include "controls/message_box.h"
#include "brelko/update_dialog.h"
#include "controls/tmeter.h"
#include "controls/twbrowse.h"
#include "kit/dll_function.h"
#include "kit/ini_file.h"
#include "kit/testing/capture.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "migration/origin_chooser.h"
#include "migration/origin_grading.h"
#include "migration_test.h"
#include "resources/program_resource_ids.h"
#include "services/program_start.h"
#include "services/testing/update_dialog_seen.h"
#include "window/tdialog.h"
#include "xbase/file_services.h"

namespace brelko {
namespace {

class BrelkoTest : public migration::testing::InstallationTest {
 protected:
  static void SetUpTestSuite() {
    TableSettings();
    services::InstallLibraryLinks();  // the fixture's recorded boxes go over the system's
  }
  ~BrelkoTest() override { SetEnvironmentVariableA("KELSAMUND_ANSWER", nullptr); }
};

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST_F(BrelkoTest, EntryRefusesBeforeAnyDialog) {
  Install("");
  const std::string exe = dest_ + "\\EXE";
  // A root whose company documents' paths would pass 260 characters.
  const std::string long_root = folder_ / std::string(240 - folder_.path().size(), 'L');
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<int> answers;
    const char* chooser;  // nullptr: the user cancels
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"no to the backup question", {"", exe}, {2}, nullptr, {kBackupQuestion}},
      {"chooser cancelled", {"", exe}, {1}, nullptr, {kBackupQuestion, kOriginRequired}},
      {"chooser picks this installation",
       {"", exe},
       {1},
       "same",
       {kBackupQuestion, kSameInstallation}},
      {"same installation typed", {dest_ + "\\exe\\", dest_}, {}, nullptr, {kSameInstallation}},
      {"no destination", {dest_ + "\\Old\\EXE"}, {}, nullptr, {kNoDestination}},
      {"not the product", {folder_ / "nada", exe}, {}, nullptr, {migration::kRefusalNoPrevious}},
      {"origin path too long",
       {long_root + "\\EXE\\", exe},
       {},
       nullptr,
       {"Imposible actualizar. La ruta de la instalación es demasiado larga:\n\r" + long_root +
        "\n\rSus ficheros superarían los 260 caracteres que admite Windows en una ruta. Copie "
        "la instalación en una carpeta de ruta más corta.\n\rProceso cancelado"}},
  };
  const auto before = Fingerprint(dest_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::testing::RecordingBoxes boxes;
    for (int answer : c.answers) boxes.Answer(answer);
    const kit::ScopedOverride<kit::MessageBoxes> recorded(boxes);
    SetEnvironmentVariableA("KELSAMUND_ANSWER", c.chooser ? exe.c_str() : nullptr);
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    RunBrelko(c.arguments, {.start_up = false});
    std::vector<std::string> shown;
    for (const kit::BoxRequest& box : boxes.shown()) {
      shown.push_back(box.text);
      EXPECT_EQ(box.title, "Atención");
    }
    EXPECT_EQ(shown, c.boxes);
    EXPECT_FALSE(watchdog.Fired());
  }
  xb::Areas().CloseAll();
  EXPECT_EQ(Fingerprint(dest_), before);
}

struct BoxSearch {
  const std::string& text;
  HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND hWnd, LPARAM data) {
  auto& search = *reinterpret_cast<BoxSearch*>(data);
  const auto shown = controls::ShownAlert(hWnd);
  if (IsWindowVisible(hWnd) && shown && shown->cText == controls::AlertText(search.text)) {
    search.found = hWnd;
    return FALSE;
  }
  return TRUE;
}

// The program's box of this thread showing `text`, nullptr when none.
HWND BoxShowing(const std::string& text) {
  BoxSearch search{text};
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Started with no origin and without the chooser's library: after "Sí" to the question the user
// reads, in a box of the system's own (title, stop icon, text as the screen shows them), which
// file is missing and what to do; the run then refuses as without an origin and nothing changes.
TEST_F(BrelkoTest, MissingChooserLibraryIsToldInSpanishWithTheStopIcon) {
  Install("");
  const auto before = Fingerprint(dest_);
  kit::testing::NoDlls missing;  // the chooser's library missing beside the program
  const kit::ScopedOverride<kit::DllLoader> loader(missing);
  const kit::ScopedOverride<kit::MessageBoxes> real_boxes(controls::SystemBoxes());
  struct Seen {
    std::string title, text;
    int icon = 0;
    int red = 0;  // pixels of the stop icon's red
  } seen;
  kit::testing::Script script;
  const auto press_first = [&](const char* text) {
    script.WaitFor(text, [text] { return BoxShowing(text) != nullptr; }).Do("answer", [text] {
      const HWND box = BoxShowing(text);
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(controls::AlertButtonId(1), BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(box, controls::AlertButtonId(1))));
    });
  };
  press_first(kBackupQuestion);
  script
      .WaitFor("the missing library's box",
               [] { return BoxShowing(migration::kChooserMissing) != nullptr; })
      .Do("look", [&] {
        const HWND box = BoxShowing(migration::kChooserMissing);
        const kit::testing::ShotOnFailure shot(box, "chooser-missing-box");
        UpdateWindow(box);
        char title[128] = {};
        GetWindowTextA(box, title, sizeof title);
        seen.title = title;
        char text[1024] = {};
        GetDlgItemTextA(box, controls::kAlertTextId, text, sizeof text);
        seen.text = text;
        seen.icon = controls::ShownAlert(box)->nIcon;
        const kit::testing::Pixels p = kit::testing::CaptureClient(box);
        for (COLORREF c : p.colours) {
          seen.red += GetRValue(c) > 160 && GetGValue(c) < 90 && GetBValue(c) < 90 ? 1 : 0;
        }
        EXPECT_GT(seen.red, 30) << "the stop icon shows";
      });
  press_first(migration::kChooserMissing);
  press_first(kOriginRequired);
  script.Start();
  kit::testing::Watchdog watchdog(std::chrono::seconds(30));
  RunBrelko({"", dest_ + "\\EXE"}, {.start_up = false});
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(seen.title, "Atención");
  EXPECT_EQ(seen.icon, 1) << "the stop icon";
  EXPECT_EQ(seen.text, controls::AlertText(migration::kChooserMissing));
  EXPECT_NE(seen.text.find("Kelsamund.dll"), std::string::npos);
  EXPECT_EQ(seen.text.find("Error code"), std::string::npos);
  xb::Areas().CloseAll();
  EXPECT_EQ(Fingerprint(dest_), before);
}

// A whole migration of the builder's two-company origin with the program's own conversions, read
// from the screen as it goes (every tenth of a second) and when the closing box comes up: the
// meters never show a count past its end nor a picture left from an earlier count, both companies
// stay in view with no scroll bar, and at the box both meters show their end. A failing look
// leaves pictures of the dialog in the failures folder.
TEST_F(BrelkoTest, TwoCompanyRunReadsRightOnTheScreenToItsEnd) {
  Install("ORG-2012");
  InstallConversionCatalogue();
  constexpr int kCompanies = 2;
  services::testing::ScreenFaults faults("brelko-run");
  int samples = 0;
  const auto look = [&](bool at_end) {
    services::UpdateDialog* open = services::UpdateDialog::Open();
    if (!open || !open->dialog() || !IsWindowVisible(open->dialog()->hWnd)) return;
    const HWND dialog = open->dialog()->hWnd;
    ++samples;
    services::testing::LookAtMeters(*open, at_end, faults);
    const services::testing::ListSeen list = services::testing::SeeCompanyList(*open->browse());
    if (list.rows_shown != std::min(kCompanies, list.rows_fit)) {
      faults.Add(dialog, "companies in view: " + std::to_string(list.rows_shown));
    }
    if (list.vertical_bar != (kCompanies > list.rows_fit))
      faults.Add(dialog, "a scroll bar with every row in view");
    if (at_end && list.rows_pending != 0) faults.Add(dialog, "companies left without their tick");
  };
  kit::testing::Script script(std::chrono::milliseconds(100));
  script.WaitFor("the run's end", [&] {
    look(false);
    return false;
  });
  services::testing::LookingBoxes boxes([&](const std::string&) { look(true); });
  const kit::ScopedOverride<kit::MessageBoxes> looking(boxes);
  script.Start();
  kit::testing::Watchdog watchdog(std::chrono::seconds(240));
  RunBrelko({origin_ + "\\EXE", dest_ + "\\EXE"}, {.start_up = false});
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Actualización Completada"}));
  EXPECT_GT(samples, 5);
  EXPECT_TRUE(faults.empty()) << faults.Summary();
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
}

TEST_F(BrelkoTest, LevelSevenRunShowsItsProgressInTheDialog) {
  Install("ORG-L7");
  struct Seen {
    bool called = false, visible = false, browse_enabled = true, still_open = false;
    bool buttons_hidden = true;
    std::string title, product, destination, origin;
    double companies = -1, companies_total = -1, tables = -1, tables_total = -1;
    std::string companies_text, tables_text;
  } seen;
  migration::SetCatalogue(
      {.convert = [&](const migration::CompanyFolders&, const migration::RunFacts&) {
        UpdateDialog* open = UpdateDialog::Open();
        ASSERT_NE(open, nullptr);
        const HWND hWnd = open->dialog()->hWnd;
        seen.called = true;
        seen.visible = IsWindowVisible(hWnd);
        seen.browse_enabled = IsWindowEnabled(open->browse()->hWnd);
        for (int id :
             {IDC_INS_BOTON1, IDC_INS_BOTON2, IDC_INS_BOTON3, IDC_INS_BOTON4, IDC_INS_BOTON5}) {
          seen.buttons_hidden = seen.buttons_hidden && !IsWindowVisible(GetDlgItem(hWnd, id));
        }
        seen.title = ItemText(hWnd, IDC_INS_TITULO);
        seen.product = ItemText(hWnd, IDC_INS_PRODUCTO);
        seen.destination = ItemText(hWnd, IDC_INS_DESTINO);
        seen.origin = ItemText(hWnd, IDC_INS_ORIGEN);
        seen.companies = open->companies_meter()->nValue();
        seen.companies_total = open->companies_meter()->nTotal;
        seen.companies_text = open->companies_meter()->cText;
        seen.tables = open->tables_meter()->nValue();
        seen.tables_total = open->tables_meter()->nTotal;
        seen.tables_text = open->tables_meter()->cText;
        SendMessageA(hWnd, WM_CLOSE, 0, 0);  // the user tries to close it
        seen.still_open = IsWindow(hWnd) && UpdateDialog::Open() == open;
      }});

  kit::testing::Watchdog watchdog(std::chrono::seconds(60));
  RunBrelko({origin_ + "\\EXE", dest_ + "\\EXE"}, {.start_up = false});
  EXPECT_FALSE(watchdog.Fired());

  ASSERT_TRUE(seen.called);
  EXPECT_TRUE(seen.visible);
  EXPECT_FALSE(seen.browse_enabled) << "the company list is disabled while the run goes on";
  EXPECT_TRUE(seen.buttons_hidden);
  EXPECT_TRUE(seen.still_open) << "the dialog cannot be closed during the run";
  EXPECT_EQ(seen.title, "Proceso de actualización 2012");
  EXPECT_EQ(seen.product, "Wendric");
  EXPECT_EQ(seen.destination, dest_ + "\\EXE");
  EXPECT_EQ(seen.origin, origin_ + "\\EXE");
  EXPECT_EQ(seen.companies, 1);
  EXPECT_EQ(seen.companies_total, 1);
  EXPECT_EQ(seen.companies_text, "ACTUALIZANDO EMPRESAS");
  EXPECT_EQ(seen.tables_text, "01 - QZ INFORMÁTICA PROFESIONAL");
  // The company folder's files counted on the tables meter: every template, the 92 names of
  // the exclusion list, and 100 more for the conversions.
  EXPECT_GT(seen.tables, 92);
  EXPECT_EQ(seen.tables_total, seen.tables + 100);

  EXPECT_EQ(UpdateDialog::Open(), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_TRUE(xb::FolderExists(dest_ + "\\__DBF01")) << "the old company folder set aside";
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

// "VACIO": the company list is re-indexed while the dialog "RINDEX" shows it, and the run ends
// with its closing message, the dialog still on the screen behind it with the company ticked.
TEST_F(BrelkoTest, VacioReindexesWithItsDialogOnTheScreenAndChangesNoCompanyFolder) {
  Install("");
  const auto company_before = Fingerprint(dest_ + "\\DBF01");
  struct Seen {
    bool dialog_visible = false, index_there = false;
    int rows_shown = 0, rows_pending = -1;
  } seen;
  services::testing::LookingBoxes boxes([&](const std::string&) {
    UpdateDialog* open = UpdateDialog::Open();
    if (!open || !open->dialog()) return;
    seen.dialog_visible = IsWindowVisible(open->dialog()->hWnd) != FALSE;
    seen.index_there = xb::FileExists(dest_ + "\\DBF\\Empresa.cdx");
    const services::testing::ListSeen list = services::testing::SeeCompanyList(*open->browse());
    seen.rows_shown = list.rows_shown;
    seen.rows_pending = list.rows_pending;
  });
  const kit::ScopedOverride<kit::MessageBoxes> looking(boxes);
  kit::testing::Watchdog watchdog(std::chrono::seconds(30));
  RunBrelko({"VACIO", dest_ + "\\EXE"}, {.start_up = false});
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Actualización Completada"}))
      << "no chooser, no question; the closing message";
  EXPECT_TRUE(seen.dialog_visible);
  EXPECT_TRUE(seen.index_there) << "re-indexed before the box";
  EXPECT_EQ(seen.rows_shown, 1) << "the destination's one company in the list";
  EXPECT_EQ(seen.rows_pending, 0) << "re-indexed: ticked as done, as the meters at their end say";
  EXPECT_EQ(Fingerprint(dest_ + "\\DBF01"), company_before);
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF\\Empresa.cdx"));
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_FALSE(xb::FolderExists(dest_ + "\\__DBF01"));
}

TEST(BrelkoResources, ReindexDialogHasTheUpdateDialogsControls) {
  services::InstallLibraryLinks();
  for (const char* name : {"DLGINS", "RINDEX"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(FindResourceA(nullptr, name, MAKEINTRESOURCEA(5)), nullptr);
    const HWND hWnd = CreateDialogParamA(GetModuleHandleA(nullptr), name, nullptr, nullptr, 0);
    ASSERT_NE(hWnd, nullptr);
    for (int id : {IDC_INS_DESTINO, IDC_INS_ORIGEN, IDC_INS_EMPRESAS, IDC_INS_LBL_DESTINO,
                   IDC_INS_LBL_ORIGEN, IDC_INS_MTR_EMPRESAS, IDC_INS_MTR_TABLAS, IDC_INS_ESTADO,
                   IDC_INS_TITULO, IDC_INS_PRODUCTO, IDC_INS_BOTON1, IDC_INS_BOTON2, IDC_INS_BOTON3,
                   IDC_INS_BOTON4, IDC_INS_BOTON5}) {
      EXPECT_NE(GetDlgItem(hWnd, id), nullptr) << id;
    }
    DestroyWindow(hWnd);
  }
  EXPECT_NE(LoadImageA(GetModuleHandleA(nullptr), "Brelko", IMAGE_ICON, 0, 0, 0), nullptr);
}

}  // namespace
}  // namespace brelko
