// Tamblor through its update dialog under wine, on the builder's revision installations: the
// dialog shows the installation and the companies, the meters reach the end, the run cannot be
// closed half-way, "Actualización Completada" comes once at the end (with the meters at their end
// and every company in view on the screen), and the hooks it answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include "base/program_hooks.h"
#include "base/skipped_steps.h"
#include "base/testing/base_test.h"
#include "controls/tmeter.h"
#include "install_builder/builder.h"
#include "controls/twbrowse.h"
#include "kit/testing/capture.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "resources/program_resource_ids.h"
#include "revision/report_restore.h"
#include "revision/version_text.h"
#include "services/program_start.h"
#include "services/testing/update_dialog_seen.h"
#include "services/update_dialog.h"
#include "tamblor/tamblor_main.h"
#include "window/tdialog.h"
#include "xbase/file_services.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace tamblor {
namespace {

class TamblorTest : public base::testing::BaseTest {
 protected:
  static void SetUpTestSuite() {
    services::UpdateProgramTableSettings();
    services::InstallLibraryLinks();  // the fixture's recorded boxes go over the system's
  }
  std::string Rev() const { return folder_.path() + "\\REV"; }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_.shown()) texts.push_back(box.text);
    return texts;
  }
  kit::testing::Watchdog watchdog_{std::chrono::seconds(90)};
};

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST_F(TamblorTest, ARunThroughTheDialogRebuildsTheCompaniesAndSaysSoAtTheEnd) {
  install_builder::Build(install_builder::NamedInstallation("REV-R04"), Rev());
  struct Seen {
    std::string title, product, destination;
    bool origin_visible = true;
    bool closed_half_way = false;
    double companies = -1, companies_total = -1;
    std::string companies_text;
  } seen;
  std::vector<std::string> restored;
  kit::testing::Script script;
  script.WaitForDialog()
      .Do("look",
          [&] {
            HWND dialog = script.Target();
            seen.title = ItemText(dialog, IDC_INS_TITULO);
            seen.product = ItemText(dialog, IDC_INS_PRODUCTO);
            seen.destination = ItemText(dialog, IDC_INS_DESTINO);
            seen.origin_visible = IsWindowVisible(GetDlgItem(dialog, IDC_INS_ORIGEN)) != FALSE;
          })
      .Do("try to close",
          [&] {
            // While the run goes on the dialog refuses to close.
            services::UpdateDialog* open = services::UpdateDialog::Open();
            if (open && open->running()) {
              SendMessageA(open->dialog()->hWnd, WM_CLOSE, 0, 0);
              seen.closed_half_way = !IsWindow(open->dialog()->hWnd);
            }
          })
      .WaitFor("the companies meter at its end", [&] {
        // The loop's last step sets the meter to the number of companies and lets messages run.
        services::UpdateDialog* open = services::UpdateDialog::Open();
        if (!open || !open->companies_meter()) return false;
        controls::TMeter& meter = *open->companies_meter();
        if (meter.nTotal <= 0 || meter.nValue() < meter.nTotal) return false;
        seen.companies = open->companies_meter()->nValue();
        seen.companies_total = open->companies_meter()->nTotal;
        seen.companies_text = open->companies_meter()->cText;
        return true;
      });
  script.Start();
  RunTamblor({Rev() + "\\EXE"},
             {.start_up = false, .restore_report = [&restored](const std::string& code) {
                restored.push_back(code);
              }});
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(seen.title.rfind("Proceso de actualización 2012", 0), 0u) << seen.title;
  EXPECT_EQ(seen.product, "Wendric") << "the product's name, as Brelko shows it";
  EXPECT_EQ(seen.destination, Rev());
  EXPECT_FALSE(seen.origin_visible);
  EXPECT_FALSE(seen.closed_half_way);
  EXPECT_EQ(seen.companies_text, "ACTUALIZANDO EMPRESAS");
  EXPECT_GT(seen.companies_total, 0);
  EXPECT_EQ(seen.companies, seen.companies_total);
  EXPECT_EQ(restored, revision::ReportsToRestore(revision::VersionText("2012", "04", false)));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), kCompleted);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), kCompleted), 1);
  EXPECT_EQ(services::UpdateDialog::Open(), nullptr);
}

// The run as a user reads it on the screen: while it runs the companies after the current one
// still show "to do"; the meters never show a picture left from an earlier count (nor
// at the box of the company whose table is missing); when "Actualización Completada" comes up
// both meters show their end and the list shows its companies from the first, each ticked, with a
// scroll bar only when some are hidden.
TEST_F(TamblorTest, TheScreenReadsRightThroughTheRunAndAtItsBox) {
  install_builder::Build(install_builder::NamedInstallation("REV-R04"), Rev());
  services::testing::ScreenFaults faults("tamblor-run");
  int pending_while_running = 0;
  const auto look = [&](bool at_end) {
    services::UpdateDialog* open = services::UpdateDialog::Open();
    if (!open || !open->dialog() || !IsWindowVisible(open->dialog()->hWnd)) return;
    const HWND dialog = open->dialog()->hWnd;
    services::testing::LookAtMeters(*open, at_end, faults);
    const services::testing::ListSeen list = services::testing::SeeCompanyList(*open->browse());
    if (!at_end) {
      controls::TMeter& companies = *open->companies_meter();
      if (companies.nValue() < companies.nTotal) {  // a company after the current one is in view
        pending_while_running = std::max(pending_while_running, list.rows_pending);
      }
      return;
    }
    const int rows = static_cast<int>(open->browse()->nLen);  // the list's rows, as it counts them
    if (list.rows_shown != std::min(rows, list.rows_fit)) {
      faults.Add(dialog, "companies in view at the box: " + std::to_string(list.rows_shown));
    }
    if (list.rows_pending != 0) faults.Add(dialog, "companies left without their tick");
    if (list.vertical_bar != (rows > list.rows_fit))
      faults.Add(dialog, "a scroll bar that does not follow the rows hidden");
  };
  kit::testing::Script script(std::chrono::milliseconds(50));
  script.WaitFor("the run's end", [&] {
    look(false);
    return false;
  });
  services::testing::LookingBoxes boxes([&](const std::string& text) { look(text == kCompleted); });
  const kit::ScopedOverride<kit::MessageBoxes> looking(boxes);
  script.Start();
  RunTamblor({Rev() + "\\EXE"}, {.start_up = false});
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back(), kCompleted);
  EXPECT_GT(pending_while_running, 0) << "companies still to do read as such";
  EXPECT_TRUE(faults.empty()) << faults.Summary();
}

// The company list stays open while its dialog is on the screen: closing it first would let the
// browse repaint an empty, highlighted first row as the dialog goes.
TEST_F(TamblorTest, TheCompanyListOutlivesItsDialog) {
  install_builder::Build(install_builder::NamedInstallation("REV-R06"), Rev());
  static std::string alias;
  static HWND dialog = nullptr;
  static int destroyed = 0, destroyed_with_list = 0;
  alias.clear();
  dialog = nullptr;
  destroyed = destroyed_with_list = 0;
  const HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == dialog) {
          ++destroyed;
          if (xb::AreaOf(alias) != nullptr) ++destroyed_with_list;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  services::testing::LookingBoxes boxes([](const std::string&) {
    if (services::UpdateDialog* open = services::UpdateDialog::Open()) {
      alias = open->browse()->cAlias;
      dialog = open->dialog()->hWnd;
    }
  });
  const kit::ScopedOverride<kit::MessageBoxes> looking(boxes);
  RunTamblor({Rev() + "\\EXE"}, {.start_up = false});
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{kCompleted}));
  ASSERT_FALSE(alias.empty());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(destroyed_with_list, 1) << "the list was closed before its dialog";
  EXPECT_EQ(xb::AreaOf(alias), nullptr) << "closed once the dialog is gone";
}

// A company table with its memo file lost (three corrections read it): said once, and the run
// ends with the list of what was left out and that the revision was not completed, never with
// the words of success.
TEST_F(TamblorTest, ADamagedTableIsSaidOnceAndTheClosingBoxListsIt) {
  install_builder::Build(install_builder::NamedInstallation("REV-R03"), Rev());
  ASSERT_TRUE(xb::EraseFile(Rev() + "\\DBF01\\Articulo.fpt").ok());
  RunTamblor({Rev() + "\\EXE"}, {.start_up = false});
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [](const std::string& text) {
                            return text.find("Articulo.dbf") != std::string::npos;
                          }),
            2)
      << "its own box and the closing list";
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), std::string(kCompleted)), 0);
  const std::string& closing = boxes.back();
  EXPECT_EQ(closing, base::SkippedStepsMessage());
  EXPECT_TRUE(closing.starts_with("El proceso de actualización ha terminado, pero no se han"))
      << closing;
  EXPECT_NE(closing.find("\n\rEmpresa 01: "), std::string::npos) << closing;
  EXPECT_NE(closing.find("Articulo.dbf (tabla dañada: no se encuentra su fichero de memos"),
            std::string::npos)
      << closing;
  EXPECT_NE(closing.find("Empresa 01: correcciones de la revisión (no se han completado)"),
            std::string::npos)
      << closing;
  EXPECT_NE(closing.find("No se ha marcado la instalación como actualizada."), std::string::npos);
}

// A company index holding, beside its own tags, one keyed on a function this program lacks (as
// another program of the product may leave one): the run completes, and afterwards a shared open
// uses every other tag of that index and refuses only that one.
TEST_F(TamblorTest, ATagOnAnUnknownFunctionLeavesTheOtherTagsOfItsIndexInUse) {
  install_builder::Build(install_builder::NamedInstallation("REV-R04"), Rev());
  const std::string recibos = Rev() + "\\DBF01\\Recibos.dbf";
  std::string field;
  {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(recibos, {.alias = "EXTRA", .shared = false}));
    for (int i = 1; i <= area.FCount() && field.empty(); ++i) {
      if (area.FieldType(i) == 'C') field = area.FieldName(i);
    }
    ASSERT_FALSE(field.empty());
    ASSERT_TRUE(xb::OrderCreate(area, "EXTRA", "LOWER(" + field + ")"));
    ASSERT_TRUE(area.Close());
  }
  // The key's function renamed to one nobody has (same length: the header keeps its layout).
  const std::string cdx = Rev() + "\\DBF01\\Recibos.cdx";
  std::string bytes;
  ASSERT_TRUE(xb::ReadWholeFile(cdx, &bytes).ok());
  const size_t at = bytes.rfind("LOWER(" + field + ")");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 5, "LOWEX");
  ASSERT_TRUE(xb::WriteWholeFile(cdx, bytes).ok());

  RunTamblor({Rev() + "\\EXE"}, {.start_up = false});
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), kCompleted);

  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(recibos, {.alias = "LEIDOS", .shared = true}));
  const std::vector<xb::OrderInfo> damaged = xb::OrderDamaged(area);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "EXTRA");
  const std::vector<xb::OrderInfo> tags = xb::OrderList(area);
  EXPECT_GE(tags.size(), 3u);
  for (const xb::OrderInfo& tag : tags) {
    if (tag.name == "EXTRA") continue;
    EXPECT_TRUE(xb::OrderSetFocus(area, tag.name)) << tag.name;
    area.GoTop();
    EXPECT_EQ(area.Eof(), area.RecCount() == 0) << tag.name;
  }
  area.Close();
}

// The descriptions of the live reports of the installation's report folder, by code.
std::map<std::string, std::string> ReportDescriptions(const std::string& root) {
  std::map<std::string, std::string> descriptions;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(root + "\\INF\\Informes.dbf",
                       {.alias = "LEIDOS", .shared = true, .read_only = true}));
  if (!area.Used()) return descriptions;
  for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
    area.GoTo(recno);
    if (area.Deleted()) continue;
    descriptions[xb::AllTrim(area.FieldGet(area.FieldPos("INFORME")).AsText())] =
        xb::AllTrim(area.FieldGet(area.FieldPos("DESCRIPC")).AsText());
  }
  area.Close();
  return descriptions;
}

// The program's own restore (RECUPERAINF on root\INF): the reports of the passed gate back to
// their delivered rows, the others and the user's own report as they were.
TEST_F(TamblorTest, TheReportsOfThePassedRevisionsComeFromTheDeliveredCopies) {
  install_builder::Build(install_builder::NamedInstallation("REV-R05"), Rev());
  const auto before = ReportDescriptions(Rev());
  ASSERT_EQ(before.at("LSTCOBANTI"), "Listado modificado: LSTCOBANTI");
  ASSERT_FALSE(before.contains("LSTPAGANTI"));
  RunTamblor({Rev() + "\\EXE"},
             {.start_up = false, .restore_report = DeliveredReportRestore(Rev())});
  const auto after = ReportDescriptions(Rev());
  EXPECT_EQ(after.at("LSTCOBANTI"), "Listado de LSTCOBANTI");
  EXPECT_EQ(after.at("ESTPARTC"), "Listado de ESTPARTC");
  EXPECT_EQ(after.at("LSTPAGANTI"), "Listado de LSTPAGANTI")
      << "a delivered report the folder lacked is added";
  EXPECT_EQ(after.at("LSTCOBC"), before.at("LSTCOBC")) << "its gate (2012R05) does not fire";
  EXPECT_EQ(after.at("USR001"), before.at("USR001"));
  EXPECT_FALSE(after.contains("LSTFACPAG"));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), kCompleted);
}

TEST_F(TamblorTest, WithoutAnInstallationOrItsVersionNothingRuns) {
  RunTamblor({}, {.start_up = false});
  RunTamblor({folder_.path() + "\\NADA\\EXE"}, {.start_up = false});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kNoInstallation, kNoVersion}));
}

TEST_F(TamblorTest, HooksAnswerAsTamblor) {
  RegisterTamblorHooks();
  EXPECT_FALSE(xb::Functions().Call(base::kHookLook07, {}).AsLogical());
  EXPECT_EQ(xb::Functions().Call(base::kHookProduct, {}).AsText(), "ZELMAR");
  EXPECT_TRUE(xb::Functions().Call(base::kHookMainWindow, {}).IsNil()) << "no dialog yet";
}

}  // namespace
}  // namespace tamblor
