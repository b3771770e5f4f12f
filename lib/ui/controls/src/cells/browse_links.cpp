// The production links of the browse: nothing until their subsystems install their own.
#include "controls/browse_links.h"

namespace controls {

ButtonBarLink& ButtonBarLink::Production() {
  static ButtonBarLink link;
  return link;
}

DesktopTabsLink& DesktopTabsLink::Production() {
  static DesktopTabsLink link;
  return link;
}

ReportLink& ReportLink::Production() {
  static ReportLink link;
  return link;
}

}  // namespace controls
