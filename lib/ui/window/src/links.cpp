/*
 * Supplies the default object behind each link: the Production methods return a static built on
 * the first call, one per type, so callers share it for the whole run. The look store is the one
 * given a derived type, which passes the choice on to the users subsystem.
 */
#include "window/links.h"

#include "users/look_store.h"

namespace window {
namespace {

template <typename Link>
Link& Absent() {
  static Link link;
  return link;
}

// The users subsystem keeps the choice in the current user's record.
struct UsersLookStore final : DarkLookStore {
  bool Remember(bool lOn) override { return users::RememberDarkLook(lOn); }
};

}  // namespace

// Searches top-level windows by exact title, whatever their class; the window is hidden, not
// closed.
void DesktopLink::HideExtendedInfo() {
  if (HWND info = FindWindowA(nullptr, "INFORMACIONEXTENDIDA")) ShowWindow(info, SW_HIDE);
}

PanelLink& PanelLink::Production() { return Absent<PanelLink>(); }
HelpLink& HelpLink::Production() { return Absent<HelpLink>(); }
TooltipLink& TooltipLink::Production() { return Absent<TooltipLink>(); }
DesktopLink& DesktopLink::Production() { return Absent<DesktopLink>(); }
PrintLink& PrintLink::Production() { return Absent<PrintLink>(); }
InspectorLink& InspectorLink::Production() { return Absent<InspectorLink>(); }
DarkLookStore& DarkLookStore::Production() { return Absent<UsersLookStore>(); }

}  // namespace window
