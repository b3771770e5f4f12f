// The users window.
#include "users_ui/users_window.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "administration_parts.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "base/views.h"
#include "controls/browse_bitmaps.h"
#include "controls/ttabs.h"
#include "controls/twbrowse.h"
#include "desktop/main_menu.h"
#include "desktop/menu_rights.h"
#include "kit/font.h"
#include "menus/bar_menus.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "stock/tbutton.h"
#include "users/incident_log.h"
#include "users/user_look.h"
#include "users/user_records.h"
#include "users/user_tables_creation.h"
#include "users/users_backup.h"
#include "users_ui/access_map_dialogs.h"
#include "users_ui/incident_report_dialog.h"
#include "users_ui/layout_wrappers.h"
#include "users_ui/user_dialogs.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Opens the users tables as one view and shows them in a child window with a button bar, a list
// and order tabs. USUARIOS checks rights, opens the view and hands it to BRWUSERS, which builds
// the window. Bar clicks, hot letters and the double click all go through RunUsersBarAction, which
// checks the button's right, runs the step and refreshes the list. Closing the window runs
// LCLSWNDUSER, which gives the view back once. A single shared pointer records the open window, so
// a second call brings it forward.
constexpr const char* kUsersOption = "Usuarios";
constexpr int kUsersInset = 30;
constexpr int kUsersTabsHeight = 22;

// This pointer keeps the window's state alive once USUARIOS has dropped the result of BRWUSERS;
// the handlers' plain owner pointers depend on it.
std::shared_ptr<UsersWindow>& UsersWindowOpen() {
  static std::shared_ptr<UsersWindow> open;
  return open;
}

// The list's row: the state and situation pictures, the code, the name and the group's name.
controls::Cells UsersRow(const UsersWindow& wnd) {
  if (!wnd.view.users) return {};
  xb::WorkArea& users = *wnd.view.users;
  const std::string state = xb::AllTrim(base::FieldText(users, "ESTADO"));
  const int active = users.FieldPos("LACTIVO");
  // A table without the LACTIVO field gives position 0, and the user then shows as not in use.
  const bool in_use = active && users.FieldGet(active).IsTrue();
  std::string group_name;
  const std::string group = xb::AllTrim(base::FieldText(users, "GRUPO"));
  if (wnd.view.groups && !group.empty()) {
    xb::WorkArea& groups = *wnd.view.groups;
    // The groups area is shared with the rest of the view, so the lookup made for every drawn row
    // must not leave it on another record.
    const base::KeptPosition kept(groups);
    xb::OrderSetFocus(groups, 1);
    if (groups.Seek(xb::Value(group))) group_name = base::FieldText(groups, "DESCRIPC");
  }
  // The two pictures read in opposite ways: state "1" is green, while a user in use is red. An
  // active user who is not logged in therefore shows two greens.
  return {controls::LOADBMPBRW(xb::Value(state == "1" ? "BMPVERDE" : "BMPROJO")),
          controls::LOADBMPBRW(xb::Value(in_use ? "BMPROJO" : "BMPVERDE")),
          xb::Value(base::FieldText(users, "CCODIGO")),
          xb::Value(base::FieldText(users, "CNOMBRE")), xb::Value(group_name)};
}

// These actions need a record under the cursor, so RunUsersBarAction drops them at the end of the
// table. Adding, locating, groups, font, incidents and closing still work on an empty list.
bool OnCurrentUser(UsersBarAction action) {
  using A = UsersBarAction;
  return action == A::kModify || action == A::kDelete || action == A::kZoom ||
         action == A::kRelease || action == A::kConfigure || action == A::kMaps ||
         action == A::kReportMap || action == A::kListingMap;
}

// The list and the tabs over the client area, beside the bar.
void PlaceUsersList(UsersWindow& wnd) {
  // A resize can arrive before the list or the tabs exist, so each part is placed only once it is
  // there.
  if (!wnd.window || !wnd.window->hWnd || !wnd.browse) return;
  SETBROWSE(*wnd.window, *wnd.browse, wnd.bar.get(), {.bottom = kUsersTabsHeight});
  if (!wnd.tabs || !wnd.tabs->hWnd) return;
  RECT client{};
  GetClientRect(wnd.window->hWnd, &client);
  // The tabs fill the 22 pixels kept free under the list: in a client area 400 high they start at
  // 378.
  wnd.tabs->Move(client.bottom - kUsersTabsHeight, 0, client.right, kUsersTabsHeight, true);
}

void AddUsersBar(UsersWindow& wnd, bool config_exists) {
  wnd.bar = menus::TBar::New({.oWnd = wnd.window.get(), .l3D = true});
  UsersWindow* owner = &wnd;
  for (const UsersBarButton& design : UsersBarButtons(wnd.full_access, config_exists)) {
    // Action and right are copied for the handlers, since the design is only a reference into the
    // list being walked.
    const UsersBarAction action = design.action;
    const bool enabled = design.enabled;
    auto button = menus::TBtnBmp::NewBar(
        {.cResName1 = design.bitmap,
         .cMsg = design.tooltip,
         .bAction = [owner, action](menus::TBtnBmp&) { RunUsersBarAction(*owner, action); },
         .lGroup = design.starts_group,
         .oBar = wnd.bar.get(),
         .bWhen = [enabled] { return enabled; },
         .cToolTip = design.tooltip,
         .cAction = design.caption,
         .cPrompt = design.caption});
    if (button && !enabled) button->DisableButton();
    // The design is stored even if no button was made, because ButtonEnabled and the hot letters
    // read the design and not the control.
    wnd.buttons.emplace_back(design, button);
  }
}

bool ButtonEnabled(const UsersWindow& wnd, UsersBarAction action) {
  return std::any_of(wnd.buttons.begin(), wnd.buttons.end(), [action](const auto& b) {
    return b.first.action == action && b.first.enabled;
  });
}

}  // namespace

std::shared_ptr<UsersWindow> OpenUsersWindow() { return UsersWindowOpen(); }

void RunUsersBarAction(UsersWindow& wnd, UsersBarAction action) {
  using A = UsersBarAction;
  // The right is tested here and not only on the button, because keys and double clicks arrive
  // without passing through the bar.
  if (wnd.closed || !wnd.view.users || !ButtonEnabled(wnd, action)) return;
  xb::WorkArea& users = *wnd.view.users;
  if (OnCurrentUser(action) && users.Eof()) return;
  const std::string acting = xb::AllTrim(base::CCODUSER());
  bool changed = false;
  switch (action) {
    case A::kAdd:
      changed = LINSMODUSER(wnd.view, 1, wnd.window.get(), wnd.permission_set);
      break;
    case A::kModify:
      changed = LINSMODUSER(wnd.view, 2, wnd.window.get(), wnd.permission_set);
      break;
    case A::kZoom:
      // Zoom leaves its result unused, so the list is redrawn without UpStable.
      LINSMODUSER(wnd.view, 3, wnd.window.get(), wnd.permission_set);
      break;
    case A::kDelete:
      changed = DELUSER(wnd.view, acting);
      break;
    case A::kRelease:
      changed = users::ReleaseOtherUser(users, acting);
      break;
    case A::kLocate:
      UDBLUSER(wnd.view, wnd.browse.get());
      break;
    case A::kConfigure:
      CONFIGUSER(wnd.view);
      break;
    case A::kIncidentReport:
      // The report needs both areas; if either alias has no open area the action does nothing but
      // refresh the list.
      if (xb::WorkArea* log = xb::AreaOf(wnd.incidents_alias)) {
        if (xb::WorkArea* report = xb::AreaOf(wnd.report_alias))
          REPORTINCACCESO(users, *log, *report);
      }
      break;
    case A::kMaps:
      changed = MAPUSER(wnd.view, 1, wnd.permission_set);
      break;
    case A::kReportMap:
      USRINFORMES(wnd.browse.get(), users.alias());
      break;
    case A::kListingMap:
      USRLISTADOS(wnd.browse.get(), users.alias(), "Listados", "Listados");
      break;
    case A::kGroups:
      changed = true;  // group names may have changed
      GRPUSER(wnd.view, wnd.window.get(), nullptr, wnd.permission_set);
      break;
    case A::kFont:
      if (wnd.browse) SELFON(*wnd.browse);
      break;
    case A::kClose:
      if (wnd.window && wnd.window->hWnd) wnd.window->End();  // its valid clause closes the view
      // Returns at once: closing has emptied the view and may have released the last reference to
      // wnd, so nothing of it may be touched afterwards.
      return;
  }
  // The step may have run a dialog during which the list's window went away.
  if (!wnd.browse || !wnd.browse->hWnd) return;
  // The steps may seek in the code order: the list keeps the order of its tab.
  if (wnd.view.users && wnd.tabs) xb::OrderSetFocus(*wnd.view.users, wnd.tabs->nOption());
  if (changed) wnd.browse->UpStable();
  wnd.browse->Refresh();
  wnd.browse->SetFocus();
}

// Builds the window over an already open view; view.users must not be null. It returns null when
// the window cannot be created, and the caller must then restore the view. Otherwise the view
// belongs to the window until LCLSWNDUSER gives it back.
std::shared_ptr<UsersWindow> BRWUSERS(int menu_position, int view_number, const UsersView& view,
                                      const UsersWindowAliases& aliases) {
  auto wnd = std::make_shared<UsersWindow>();
  wnd->view = view;
  wnd->view_number = view_number;
  wnd->menu_position = menu_position;
  wnd->menu_alias = aliases.menu;
  wnd->incidents_alias = aliases.incidents;
  wnd->report_alias = aliases.report;
  wnd->users_alias = view.users->alias();
  // Only the right "2" counts as full access; it decides, with the presence of Config.dbf, which
  // buttons are enabled.
  wnd->full_access = desktop::CACCESOMENU(kUsersOption) == "2";
  wnd->permission_set = desktop::QZ_NACCESO();
  const bool config_exists = xb::FileExists(base::CPATHSTART() + "Config.dbf");

  // 30 pixels inside the MDI client; inside the screen in a program without one.
  RECT area{NMDILEFT(), NMDITOP(), NMDIRIGHT(), NMDIBOTTOM()};
  // An area of 120 pixels or less in either direction is too small for the inset and is replaced
  // by the screen. On a 1920 by 1080 screen the window then runs from 30, 30 to 1890, 1050.
  if (area.right - area.left <= 4 * kUsersInset || area.bottom - area.top <= 4 * kUsersInset) {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  wnd->window = CONFMDICHILDNEW({.nTop = static_cast<int>(area.top) + kUsersInset,
                                 .nLeft = static_cast<int>(area.left) + kUsersInset,
                                 .nBottom = static_cast<int>(area.bottom) - kUsersInset,
                                 .nRight = static_cast<int>(area.right) - kUsersInset,
                                 .cTitle = " Usuarios",
                                 .cIcon = "LIBRERIA_USUARIOS",
                                 .lPixel = true});
  if (!wnd->window) return nullptr;
  wnd->window->nHelpId = 999000007;
  AddUsersBar(*wnd, config_exists);

  UsersWindow* owner = wnd.get();
  controls::BrowseArgs list;
  list.lPixel = true;
  list.nWidth = 200, list.nHeight = 100;
  list.oWnd = wnd->window.get();
  list.aHeaders = {"Estado", "Situación", "Cód.", "Nombre", "Grupo"};
  list.aColSizes = {30, 30, 30, 300, 100};
  // The list works by alias, while the row and the actions use the area pointer; both name the
  // same users table.
  list.cAlias = wnd->users_alias;
  list.bLine = [owner] { return UsersRow(*owner); };
  list.bLDblClick = [owner](int, int, WPARAM) {
    if (ButtonEnabled(*owner, UsersBarAction::kModify))
      RunUsersBarAction(*owner, UsersBarAction::kModify);
  };
  list.bRClick = [owner](int row, int col, WPARAM, window::TWindow*) {
    if (owner->bar) menus::POPUPMENU(row, col, owner->window.get(), *owner->bar);
  };
  list.oFont = users::OUSERFONT(std::nullopt, true);
  list.nClrFore = static_cast<COLORREF>(users::NCLRTEXT());
  list.nClrBack = static_cast<COLORREF>(users::NCLRPROW1());
  list.nHLine = users::NHLINE();
  wnd->browse = CONFBRWNEW(list);
  wnd->browse->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  wnd->browse->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // The bar's hot letters (the letter after "&" of each caption) as keys of the list.
  wnd->browse->bKeyChar = [owner](int key, LPARAM) -> window::Answer {
    const char letter = xb::AsciiUpper(static_cast<char>(key));
    for (const auto& [design, button] : owner->buttons) {
      // The first button with the letter wins. The key counts as handled even if that button is
      // disabled, in which case RunUsersBarAction does nothing.
      if (letter == '\0' || stock::HotLetterOf(design.caption) != letter) continue;
      RunUsersBarAction(*owner, design.action);
      return window::Answer::Number(0);
    }
    return window::Answer::Pass();
  };
  wnd->tabs = controls::TTabs::New({.aPrompts = {"Código", "Nombre", "Grupo"},
                                    .bAction =
                                        [owner](int option) {
                                          // The tab number is used directly as the order number,
                                          // so the prompts must follow the table's orders: 1 code,
                                          // 2 name, 3 group.
                                          xb::OrderSetFocus(*owner->view.users, option);
                                          // The tabs' action may only touch the list once it
                                          // exists; the order is set in either case.
                                          if (!owner->browse) return;
                                          owner->browse->GoTop();
                                          owner->browse->Refresh();
                                        },
                                    .oWnd = wnd->window.get(),
                                    .lPixel = true,
                                    .nWidth = 300,
                                    .nHeight = kUsersTabsHeight});
  wnd->window->bResized = [owner](int, int, int) { PlaceUsersList(*owner); };
  PlaceUsersList(*wnd);
  // Recorded before activation, so that a call made while the window starts already finds it.
  UsersWindowOpen() = wnd;
  if (menu_position > 0) {
    if (const auto item = desktop::MenuItemAt(menu_position)) item->SetCheck(true);
  }
  // The window is owned by the state and stores this handler, so a shared pointer here would form
  // a cycle and neither would be freed. Locking it also keeps the state alive while LCLSWNDUSER
  // drops the recorded pointer.
  const std::weak_ptr<UsersWindow> weak = wnd;
  CONFACTIVMDICHILD(*wnd->window, {.bValid =
                                       [weak](window::TWindow&) {
                                         if (const auto closing = weak.lock())
                                           LCLSWNDUSER(*closing);
                                         return true;
                                       },
                                   .bInit =
                                       [owner](window::TWindow&) {
                                         PlaceUsersList(*owner);
                                         if (owner->browse) owner->browse->SetFocus();
                                       }});
  return wnd;
}

// Undoes what BRWUSERS and USUARIOS set up, in order: first what needs the live window and list,
// then the view, then the menu mark.
void LCLSWNDUSER(UsersWindow& wnd) {
  if (wnd.closed) return;
  // Set before any other step, so that a nested or second close does nothing and RunUsersBarAction
  // refuses further actions.
  wnd.closed = true;
  if (wnd.window && wnd.window->hWnd) CONFBROWSE(*wnd.window, {wnd.browse.get()});
  if (wnd.browse && wnd.browse->oFont) wnd.browse->oFont->End();
  if (wnd.view_number != 0) base::RESTOREVIEW(wnd.view_number);
  wnd.view_number = 0;
  // The area pointers are cleared because the view they came from has been given back; UsersRow
  // then returns an empty row if the list is still painted.
  wnd.view = {};
  if (wnd.menu_position > 0) {
    if (const auto item = desktop::MenuItemAt(wnd.menu_position)) item->SetCheck(false);
  }
  users::COPIAFINUSUARIOS();
  // The record is cleared only if it still points to this window, so a later one is not forgotten
  // by mistake.
  if (UsersWindowOpen().get() == &wnd) UsersWindowOpen().reset();
}

// Returns true on every path, including refused access and a view that does not open, so the
// result says nothing about whether a window appeared.
bool USUARIOS(const std::string& menu_table) {
  if (desktop::CACCESOMENU(kUsersOption) == "0") return true;
  // The tables are opened exclusively, so an open window is brought to the front and not built
  // again.
  if (const auto open = OpenUsersWindow(); open && open->window && open->window->hWnd) {
    BringWindowToTop(open->window->hWnd);
    return true;
  }
  // The checks on the users and incident tables come before the view, which takes those tables for
  // exclusive use.
  users::COMPRUEBAFICHEROUSUARIOS();
  int position = 0;
  if (!desktop::LCHKMENU(kUsersOption, &position)) return true;
  users::LCHECKINCACCTABLES();
  const std::string start = base::CPATHSTART();
  // A menu table that does not exist in the start folder is replaced by "Menu".
  const std::string menu = xb::FileExists(start + menu_table + ".Dbf") ? menu_table : "Menu";
  std::string users_alias, colours, menu_alias, groups, fonts, incidents, report, config;
  // The calls from here only list the tables; NOPENVIEW opens them together. The alias strings are
  // output arguments and are read afterwards to find the areas.
  base::VIEWBEGIN();
  base::VIEWADD("Usuarios", users_alias, {.mode = "EXCLUSIVE", .folder = start});
  base::VIEWADD("ColorW", colours, {.mode = "EXCLUSIVE", .folder = start});
  base::VIEWADD(menu, menu_alias, {.folder = start});
  base::VIEWADD("GrpUser", groups, {.mode = "EXCLUSIVE", .folder = start});
  base::VIEWADD("Fonts", fonts, {.folder = base::CPATHINFORME()});
  base::VIEWADD("IncAcc", incidents, {.mode = "EXCLUSIVE", .folder = start});
  base::VIEWADDTEMP("TUsr", report, {.source = 6, .keep = true});
  const bool with_config = users::LCONFIG();
  if (with_config) {
    base::VIEWADD("Config", config, {.mode = "EXCLUSIVE", .folder = start});
  }
  const int view_number = base::NOPENVIEW();
  // With 0 there is no view to restore, so this is the one failure after VIEWBEGIN that returns
  // without RESTOREVIEW.
  if (view_number == 0) return true;
  UsersView view;
  view.users = xb::AreaOf(users_alias);
  view.colours = xb::AreaOf(colours);
  view.menu = xb::AreaOf(menu_alias);
  view.groups = xb::AreaOf(groups);
  view.fonts = xb::AreaOf(fonts);
  // Without the options table this stays null, and CONFIGUSER then returns false.
  view.config = with_config ? xb::AreaOf(config) : nullptr;
  for (xb::WorkArea* area : {view.users, view.colours, view.fonts, xb::AreaOf(incidents)}) {
    if (area) xb::OrderSetFocus(*area, 1);
  }
  if (view.groups) xb::OrderSetFocus(*view.groups, 1);
  // Users and groups are required; the other areas may be null. From here on each failure must
  // restore the view, since no window has taken it over yet.
  if (!view.users || !view.groups) {
    base::RESTOREVIEW(view_number);
    return true;
  }
  view.users->GoTop();
  if (!BRWUSERS(position, view_number, view, {menu_alias, incidents, report}))
    base::RESTOREVIEW(view_number);
  return true;
}

void RegisterUsersWindowFunctions(xb::FunctionRegistry& registry) {
  registry.Register("USUARIOS", [](std::span<const xb::Value> args) {
    // A missing, non-text or empty first argument all lead to the table "Menu".
    const std::string table =
        !args.empty() && args[0].IsText() ? std::string(args[0].AsText()) : "Menu";
    return xb::Value(USUARIOS(table.empty() ? "Menu" : table));
  });
}

}  // namespace users_ui
