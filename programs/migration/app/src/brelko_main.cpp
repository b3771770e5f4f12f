/*
 * Turns the program's arguments into one migration run. MAIN wires the process-wide pieces and
 * passes on to RunBrelko, which settles the origin and destination, fills the shared
 * MigrationState and ends in a modal dialog. The folder checks come first, then the state, the
 * start-up and the grading, since the later steps work on what the earlier ones settled. A refusal
 * simply returns, so callers cannot tell a refused run from a finished one. The migration itself
 * is started by the dialog's start callback, not from here.
 */
#include "brelko/brelko_main.h"

#include <windows.h>

#include "base/process_state.h"
#include "brelko/conversion_catalogue.h"
#include "brelko/hooks.h"
#include "brelko/update_dialog.h"
#include "kit/message_boxes.h"
#include "migration/command_line.h"
#include "migration/migration_state.h"
#include "migration/origin_chooser.h"
#include "migration/origin_grading.h"
#include "migration/progress.h"
#include "migration/run_steps.h"
#include "services/program_start.h"
#include "services/update_dialog.h"
#include "window/tdialog.h"
#include "xbase/registry.h"

namespace brelko {

// Asked only when the origin is missing; any answer but yes ends the run without a further
// message.
const char* const kBackupQuestion =
    " Qelb QZ no se responsabiliza de la posible pérdida de información que pudiera ocurrir por "
    "cualquier causa durante el proceso,  por lo que le recomienda realizar copia de seguridad de "
    "sus datos antes de proceder a actualizar su versión del programa.\n\r\n\r¿ Desea continuar "
    "con el proceso ?";
const char* const kOriginRequired =
    "Origen de actualización obligatorio\n\rPara realizar el proceso de actualización debe "
    "seleccionar una aplicación origen válida.\n\r\n\rProceso cancelado";
const char* const kSameInstallation =
    "Imposible actualizar. Directorio origen incorrecto.\n\rProceso cancelado";
const char* const kNoDestination =
    "Imposible actualizar. Directorio destino incorrecto.\n\rProceso cancelado";

namespace {

void Stop(const std::string& text) { kit::ShowBox(kit::BoxKind::Stop, text, "Atención"); }

// An installation whose files' paths would pass what the file system takes.
std::string PathTooLong(const std::string& root) {
  // Names the one root that failed: the loop in RunBrelko stops at the first, and tests the origin
  // before the destination.
  return "Imposible actualizar. La ruta de la instalación es demasiado larga:\n\r" + root +
         "\n\rSus ficheros superarían los " + std::to_string(migration::kLongestPath) +
         " caracteres que admite Windows en una ruta. Copie la instalación en una carpeta de "
         "ruta más corta.\n\rProceso cancelado";
}

}  // namespace

void TableSettings() { services::UpdateProgramTableSettings(); }

// The catalogue has to be installed before RunBrelko, because the whole run takes place inside
// that call.
void MAIN(const std::vector<std::string>& arguments) {
  migration::WatchFileChanges();  // a test seam: unset in production
  TableSettings();
  services::InstallLibraryLinks();
  InstallConversionCatalogue();
  RunBrelko(arguments);
}

void RunBrelko(const std::vector<std::string>& arguments, const EntryOptions& options) {
  migration::CommandLine line = migration::ParseCommandLine(arguments);
  // The handle is looked up at each call of the hook, so registering it before the dialog is built
  // is fine.
  RegisterBrelkoHooks(xb::Functions(), []() -> xb::Value {
    const intptr_t handle = services::UpdateDialog::OpenWindowHandle();
    return handle == 0 ? xb::Value() : xb::Value(static_cast<double>(handle));
  });

  if (migration::OriginMissing(line)) {
    if (!kit::AskBox(kit::BoxKind::YesNo, kBackupQuestion, "Atención")) return;
    line.origin = migration::GETKELSAMUND(3, 7, 1, migration::ProductLineNumber(line.product_line));
    if (line.origin.empty()) {
      Stop(kOriginRequired);
      return;
    }
  }
  if (line.destination.empty()) {
    Stop(kNoDestination);
    return;
  }
  // The origin can still be empty here when OriginMissing did not ask for one; there is then
  // nothing to compare.
  if (!line.origin.empty() && migration::SameInstallation(line.origin, line.destination)) {
    Stop(kSameInstallation);
    return;
  }

  // The reset comes before the assignments below, which would otherwise be lost.
  migration::ResetState();
  migration::ClearSkippedSteps();
  migration::MigrationState& state = migration::State();
  state.origin_root =
      line.origin.empty() ? std::string() : migration::InstallationRoot(line.origin);
  state.destination_root = migration::InstallationRoot(line.destination);
  state.lBorrarDestino = line.lBorrarDestino;
  // One length serves for both roots: it is measured in the origin when there is one, and is a
  // fixed constant when there is none.
  const size_t below = state.origin_root.empty()
                           ? migration::kLongestPathBelowRoot
                           : migration::LongestPathBelowRoot(state.origin_root);
  for (const std::string& root : {state.origin_root, state.destination_root}) {
    if (migration::RootTooLong(root, below)) {
      Stop(PathTooLong(root));
      return;
    }
  }
  // Without the start-up the current folder stays as the caller left it; the benchmark sets it to
  // the destination's EXE first.
  if (options.start_up) base::ARRANQUE(std::nullopt, false);
  if (!migration::LCHECKVER()) return;

  // With no version table the title ends after "actualización ", and PRODUCTNAME receives the
  // empty table name.
  const std::string version_table = migration::FirstVersionTable(state.destination_root);
  const std::string version =
      version_table.empty() ? std::string()
                            : migration::PRODUCTVERSION(state.destination_root, version_table);
  UpdateDialog dialog(
      UpdateDialogTexts{.title = "Proceso de actualización " + version,
                        .product = migration::PRODUCTNAME(state.destination_root, version_table),
                        .destination = line.destination,
                        .origin = line.vacio ? std::string("VACIO") : line.origin},
      line.vacio, line.lBorrarDestino);
  dialog.Run();
}

}  // namespace brelko
