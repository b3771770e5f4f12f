/*
 * Starts the external update program and, once Windows has accepted the launch, ends the running
 * program's main window. The parameters combine the current directory with a product line number
 * from an installable link. If the launch fails, a message is shown and the program keeps running.
 */
#include "desktop/update_launcher.h"

#include <windows.h>

#include <span>
#include <utility>

#include "base/program_hooks.h"
#include "base/support_hooks.h"
#include "kit/message_boxes.h"
#include "kit/processes.h"
#include "window/twindow.h"
#include "window/window_persistence.h"
#include "xbase/registry.h"
#include "xbase/value.h"

namespace desktop {
namespace {

ProductLineLink& InstalledProductLine() {
  static ProductLineLink link;
  return link;
}

// Ends the main window without asking: through the exit's LTERMINAR(.F.) and TERMINAR when the
// program has them, else by hand; without a main window the program quits.
void EndMainWindowForUpdate() {
  const xb::Value main = base::HookSupplied(base::kHookMainWindow) ? base::OWND() : xb::Value();
  if (main.IsNil()) {
    PostQuitMessage(0);
    return;
  }
  // Both hooks are needed; with only one supplied the window is ended by hand below.
  if (base::HookSupplied("LTERMINAR") && base::HookSupplied("TERMINAR")) {
    base::CallHook("LTERMINAR", {xb::Value(false)});
    base::CallHook("TERMINAR");
    return;
  }
  if (auto wnd = window::WindowOf(main)) {
    // Cleared before End() so that no validation block can hold the window open.
    wnd->bValid = nullptr;
    wnd->End();
  }
}

}  // namespace

// Hands back the previous link, so a caller can put it back later.
ProductLineLink InstallProductLineLink(ProductLineLink link) {
  return std::exchange(InstalledProductLine(), std::move(link));
}

std::string UpdateLaunchParameters() {
  std::optional<int> line;
  if (InstalledProductLine()) line = InstalledProductLine()();
  // Without a link, or when the link gives no number, the line is 2: for the directory D:\App the
  // result is ` "" "D:\App" 2`.
  return " \"\" \"" + base::CURDIRS() + "\" " + std::to_string(line.value_or(2));
}

bool LANZAACTUALIZACION() {
  const intptr_t answer =
      kit::SHELLEXECUTE(nullptr, "open", "Brelko.exe", UpdateLaunchParameters(), "", SW_SHOWNORMAL);
  // ShellExecute reports success with values above 32; anything lower is an error code.
  if (answer <= 32) {
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo iniciar el proceso de actualización.", "Atención");
    return false;
  }
  EndMainWindowForUpdate();
  return true;
}

void RegisterUpdateLauncherFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LANZAACTUALIZACION",
                    [](std::span<const xb::Value>) { return xb::Value(LANZAACTUALIZACION()); });
}

}  // namespace desktop
