#include "tamblor/tamblor_main.h"

#include <windows.h>

#include <optional>

#include "base/process_state.h"
#include "base/named_fields.h"
#include "base/product_info.h"
#include "base/skipped_steps.h"
#include "kit/message_boxes.h"
#include "reports/report_restore.h"
#include "revision/command_line.h"
#include "revision/company_loop.h"
#include "revision/progress.h"
#include "revision/report_restore.h"
#include "revision/run_steps.h"
#include "revision/version_text.h"
#include "services/program_start.h"
#include "services/update_dialog.h"
#include "services/update_program_hooks.h"
#include "resources/program_resource_ids.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace tamblor {

const char* const kNoInstallation =
    "Imposible actualizar. Directorio de la instalación incorrecto.\n\rProceso cancelado";
const char* const kNoVersion =
    "Imposible actualizar. No se puede leer la versión de la instalación.\n\rProceso cancelado";
const char* const kCompleted = "Actualización Completada";

namespace {

void Stop(const char* text) { kit::ShowBox(kit::BoxKind::Stop, text, "Atención"); }

// The dialog as the company loop's progress. The loop refreshes the list as each company
// begins: that company, the list's current record then, becomes the current company code.
class DialogProgress final : public revision::Progress {
 public:
  DialogProgress(services::UpdateDialog& dialog, int list_area, std::string& current)
      : dialog_(dialog), list_area_(list_area), current_(current) {}
  void Pump() override { dialog_.Pump(); }
  void ShowMeters(const revision::Meter& companies, const revision::Meter& tables) override {
    dialog_.SetCompanies(companies.position, companies.total, companies.text);
    dialog_.SetTables(tables.position, tables.total, tables.text);
  }
  void RefreshBrowse() override {
    xb::WorkArea& list = xb::Areas().Area(list_area_);
    if (list.Used() && !list.Eof()) current_ = base::FieldText(list, "CODEMP");
    dialog_.RefreshBrowse();
  }
  void EnableBrowse(bool enabled) override {
    if (enabled) {
      dialog_.EnableBrowse();
    } else {
      dialog_.DisableBrowse();
    }
  }
  void Hourglass() override { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

 private:
  services::UpdateDialog& dialog_;
  int list_area_;
  std::string& current_;
};

// The trimmed VERSION of the installation's version table ("" when it cannot be read).
std::string ProductVersion(const std::string& root) {
  std::string version;
  revision::ChangeVersionRecord(root, [&version](xb::WorkArea& table) {
    version = base::FieldText(table, "VERSION");
    return false;  // read only
  });
  const size_t first = version.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return version.substr(first, version.find_last_not_of(' ') - first + 1);
}

}  // namespace

void RegisterTamblorHooks() {
  services::RegisterUpdateProgramHooks(
      xb::Functions(), {.main_window = []() -> xb::Value {
                          const intptr_t handle = services::UpdateDialog::OpenWindowHandle();
                          return handle == 0 ? xb::Value() : xb::Value(static_cast<double>(handle));
                        },
                        .look07 = false,
                        .empty_lists = false});
}

std::function<void(const std::string& code)> DeliveredReportRestore(const std::string& root) {
  return [folder = root + "\\INF\\"](const std::string& code) {
    reports::RECUPERAINF(folder, {code});
  };
}

void MAIN(const std::vector<std::string>& arguments) {
  services::UpdateProgramTableSettings();
  services::InstallLibraryLinks();
  EntryOptions options;
  if (const auto line = revision::ParseArguments(arguments)) {
    options.restore_report = DeliveredReportRestore(line->root);
  }
  RunTamblor(arguments, options);
}

void RunTamblor(const std::vector<std::string>& arguments, const EntryOptions& options) {
  RegisterTamblorHooks();
  const std::optional<revision::RevisionArguments> line = revision::ParseArguments(arguments);
  if (!line) {
    Stop(kNoInstallation);
    return;
  }
  if (options.start_up) base::ARRANQUE(std::nullopt, false);
  const std::string& root = line->root;
  const std::optional<std::string> version_text =
      revision::CCARGARVERSION(root, line->after_migration);
  if (!version_text) {
    Stop(kNoVersion);
    return;
  }
  // What a run stopped in the middle of a copy left in the folders it writes whole files into
  // (the file layer's own names; the company folders' in the company loop).
  for (const char* folder : {"\\INF", "\\DBF"})
    (void)xb::EraseLeftoverTemporaryFiles(root + folder);
  // And the work indexes a stopped run left in the user's folder for temporary files.
  (void)xb::EraseLeftoverWorkFiles(xb::TempFolder(), xb::ProcessStartTime());
  if (options.restore_report) revision::RestoreReports(*version_text, options.restore_report);
  revision::StepDone(revision::RunStep::kReportsRestored);

  base::ClearSkippedSteps();
  xb::WorkArea* companies = revision::OpenCompanyList(root);
  if (!companies) return;
  const int list_area = companies->number();
  std::string current = " ";  // the company being updated: none yet
  services::UpdateDialog* shown = nullptr;
  bool completed = false;  // every company rebuilt and the revision recorded
  services::UpdateDialog dialog(
      {.title = "Proceso de actualización " + ProductVersion(root),
       .product = base::PRODUCTNAME(root, "\\DBF\\Version.Dbf"),
       .destination = root,
       .origin = "",
       .hidden = {IDC_INS_LBL_ORIGEN, IDC_INS_ORIGEN},
       .company_alias = companies->alias(),
       // Ticked as in Brelko's list: every company up to the one being updated.
       .company_done = [&current](const std::string& code) { return code <= current; },
       .on_init =
           [&] {
             xb::WorkArea& list = xb::Areas().Area(list_area);
             shown->SetCompanies(0, list.RecCount(), "ACTUALIZANDO EMPRESAS");
             shown->SetTables(
                 0, 100,
                 base::FieldText(list, "CODEMP") + " - " + base::FieldText(list, "CNOMBRE"));
           },
       .on_start =
           [&] {
             DialogProgress progress(*shown, list_area, current);
             revision::Meters meters(&progress);
             completed = revision::ACTUA(root, xb::Areas().Area(list_area), *version_text,
                                         line->after_migration, meters)
                             .complete;
             shown->EndMeters();
             shown->Close();
           },
       // Closing (once the run is over): the list at its top and the closing message; when a
       // step was left out, the box lists them instead and says the revision was not completed.
       // The list stays open until the dialog is gone: the browse paints it until then.
       .on_close =
           [&] {
             shown->GoTopBrowse();
             shown->RefreshBrowse();
             if (completed && base::SkippedSteps().empty()) {
               kit::ShowBox(kit::BoxKind::Info, kCompleted);
             } else {
               kit::ShowBox(kit::BoxKind::Alert, base::SkippedStepsMessage(), "Atención");
             }
             return true;
           }});
  shown = &dialog;
  dialog.Run();
  if (xb::Areas().Area(list_area).Used()) xb::Areas().Area(list_area).Close();
}

}  // namespace tamblor
