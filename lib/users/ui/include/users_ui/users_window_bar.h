// The button bar of the users window: its buttons in order with bitmap, tooltip, caption and
// action, which are shown (configure only with Config.dbf, the incident report only with full
// access) and which are enabled (full access: the acting user's character for "Usuarios" is
// "2").
#pragma once

#include <string>
#include <vector>

namespace users_ui {

enum class UsersBarAction {
  kAdd,
  kModify,
  kDelete,
  kZoom,
  kRelease,
  kLocate,
  kConfigure,
  kIncidentReport,
  kMaps,
  kReportMap,
  kListingMap,
  kGroups,
  kFont,
  kClose
};

struct UsersBarButton {
  int number;  // the button's number in the bar's design
  std::string bitmap;
  std::string tooltip;
  std::string caption;
  UsersBarAction action;
  bool enabled;
  bool starts_group;
};

// The buttons shown, in order, for the acting user's access to "Usuarios" and whether
// Config.dbf exists.
std::vector<UsersBarButton> UsersBarButtons(bool full_access, bool config_exists);

}  // namespace users_ui
