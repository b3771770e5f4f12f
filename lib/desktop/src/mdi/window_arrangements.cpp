/*
 * Arranges the children of the MDI frame as a mosaic or a board, or closes them, and registers
 * these operations by name. Both arrangements pass through one helper, which stores three layout
 * flags in the frame and lets its Layout apply them.
 */
#include "desktop/window_arrangements.h"

#include <memory>
#include <span>

#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "xbase/registry.h"
#include "xbase/value.h"

namespace desktop {
namespace {

bool ArrangeChildren(bool lMosaico, bool lHorizontal, bool lTablero) {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient) return false;
  // Refuses before any flag is written, so the frame keeps its present arrangement.
  if (LHAYVENTANASINACTIVAS() || DesktopHost().CoverFlowShowing()) return false;
  frame->lMosaicoHorizontal = lHorizontal;
  frame->lMosaico = lMosaico;
  frame->lTablero = lTablero;
  frame->Layout();
  for (const auto& child : frame->oWndClient->aWnd) {
    child->Hide();
    child->Show();
  }
  return true;
}

bool ArrangementArg(std::span<const xb::Value> args, size_t i, bool fallback) {
  // A missing argument, or one that is not logical, takes the fallback.
  return i < args.size() && args[i].IsLogical() ? args[i].AsLogical() : fallback;
}

}  // namespace

bool MOSAICO07(bool lMosaico, bool lHorizontal) {
  return ArrangeChildren(lMosaico, lHorizontal, false);
}

bool TABLERO07() { return ArrangeChildren(false, false, true); }

bool CERRARTODASWND() {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient) return true;
  auto& children = frame->oWndClient->aWnd;
  const size_t rounds = children.size();
  size_t current = 0;
  for (size_t round = 0; round < rounds && current < children.size(); ++round) {
    const std::shared_ptr<TMdiChild> child = children[current];
    // A closed child leaves the list and the next one moves into its place, so the index advances
    // only past a child that stays. With A, B, C and B refusing, A closes at 0, B stays, C closes
    // at 1, and the result is false.
    if (!(child->lActive && child->End())) ++current;  // it stays: on to the next
  }
  return children.empty();
}

void RegisterWindowArrangements(xb::FunctionRegistry& registry) {
  registry.Register("MOSAICO07", [](std::span<const xb::Value> args) {
    MOSAICO07(ArrangementArg(args, 0, true), ArrangementArg(args, 1, true));
    return xb::Value(0.0);
  });
  registry.Register("TABLERO07", [](std::span<const xb::Value>) {
    TABLERO07();
    return xb::Value(0.0);
  });
  registry.Register("CERRARTODASWND",
                    [](std::span<const xb::Value>) { return xb::Value(CERRARTODASWND()); });
}

}  // namespace desktop
