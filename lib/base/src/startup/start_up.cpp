// ARRANQUE: the start-up of every program.
#include <windows.h>

#include "base/migration_marker.h"
#include "base/process_state.h"
#include "base/views.h"
#include "kit/gdi_objects.h"
#include "kit/processes.h"
#include "process/process_state_internal.h"
#include "xbase/clock.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/file_path.h"

namespace base {
namespace {

// The handle count the process asks for (the system gives every process what it needs).
constexpr int kHandleCount = 2000;

void SetEngineSettings() {
  namespace s = xb::settings;
  s::SetConfirm(false);
  s::SetDateFormat(s::Century() ? "dd-mm-yyyy" : "dd-mm-yy");
  s::SetDeleted(true);
  s::SetEscape(true);
  s::SetExclusive(true);
  s::SetIntensity(true);
  s::SetScoreboard(false);
  s::SetWrap(true);
  s::SetEpoch(1920);
}

}  // namespace

std::string StartFolderFrom(std::string_view current_folder) {
  if (current_folder.empty()) return ".\\";
  return xb::WithTrailingSeparator(current_folder);
}

std::string SingleTrailingBackslash(std::string folder) {
  // Not a strip: the start folder keeps one "\"; only a doubled one loses its second.
  if (folder.size() >= 2 && folder.ends_with("\\\\")) folder.pop_back();
  return folder;
}

bool ARRANQUE(std::optional<std::string> start_folder, bool offer) {
  CPATHSTART("");
  CPATHEXE("");
  CPATHINFORME("");
  LNETWORK(true);
  // The start folder is taken before the executable's folder becomes current, with its drive.
  const std::string start = start_folder ? *start_folder : StartFolderFrom(xb::CurrentFolder());
  ResetMenuModes();
  const std::string exe_folder = kit::RunningProgramFolder();
  if (!exe_folder.empty()) (void)xb::SetCurrentFolder(exe_folder);
  NHANDLERS(kHandleCount);
  CPATHSTART(SingleTrailingBackslash(start));
  CPATHDBFDELEGACION("");
  DSETDATE(xb::Today());
  SetEngineSettings();
  SetHandCursor(kit::TCursor::New("HAND"));
  UPDATEPRINTINGOPTIONS();
  if (offer) OfferMigration();
  return false;
}

}  // namespace base
