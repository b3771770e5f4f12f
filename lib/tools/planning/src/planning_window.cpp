/*
 * Runs the planning list: a child window with a button bar and a browse over two tables opened
 * together as one view. A function static holds the list that is open, and opening a list starts
 * by closing the earlier one. Buttons, access keys and mouse clicks lead to the same edit, find
 * and delete calls. Closing can start from the window itself or from ClosePlanningList; a view
 * number of 0 marks a view that is already restored.
 */
#include "tools/planning_window.h"

#include <windows.h>

#include <cstring>

#include "base/delete_record.h"
#include "base/process_state.h"
#include "base/views.h"
#include "controls/twbrowse.h"
#include "desktop/main_menu.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_frame.h"
#include "desktop/menu_rights.h"
#include "kit/font.h"
#include "menus/bar_menus.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "tools/planning_tables.h"
#include "users/user_look.h"
#include "users_ui/layout_wrappers.h"
#include "window/font_functions.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/work_area.h"

namespace tools {
namespace {

constexpr const char* kPlanningOption = "PlannWin";
constexpr const char* kFullAccess = "2";
// One letter per button, in button order: a letter's position here is used as the index into the
// list's buttons, so L, at 4, is find. Reordering this string without the labels and actions would
// make a key fire another button.
constexpr const char* kPlanningKeys = "AMEZLFS";

std::shared_ptr<PlanningList>& OpenList() {
  static std::shared_ptr<PlanningList> list;
  return list;
}

// Keeps this user's layout of the list window: where it stands, the list's columns and font.
void SaveListLayout(window::TWindow& wnd, const PlanningList* list = OpenList().get()) {
  // The default argument is evaluated at each call, so a caller that passes no list gets the one
  // open at that moment. A window that is not that list's saves nothing.
  if (list && list->browse && list->window.get() == &wnd) {
    users_ui::CONFBROWSE(wnd, {list->browse.get()});
  }
}

// The table's area; area 1 stands in when it is not open (callers hold a reference, never null).
xb::WorkArea& PlanningArea(const std::string& alias) {
  xb::WorkArea* area = xb::AreaOf(alias);
  return area != nullptr ? *area : xb::Areas().Area(1);
}

// The browse's font from the font dialog.
void ChoosePlanningFont(PlanningList& list) {
  COLORREF colour = 0;
  const window::ChooseFontResult chosen = window::CHOOSEFONT(std::nullopt, &colour);
  if (!chosen.lOk || !list.browse) return;
  // Only face, height and boldness are carried over. The weight becomes a flag at FW_BOLD (700),
  // so a semibold 600 comes out as normal.
  list.browse->SetFont(kit::TFont::New({.cFaceName = chosen.font.cFaceName,
                                        .nHeight = chosen.font.nHeight,
                                        .lBold = chosen.font.nWeight >= FW_BOLD}));
  list.browse->Refresh();
}

// Labels, actions and keys are matched by index. The actions keep a raw pointer to the list, so
// the list must outlive its buttons. A button left out keeps its null slot, and the later ones
// keep their index.
void AddPlanningButtons(PlanningList& list) {
  PlanningList* owner = &list;
  const std::array<std::function<void()>, 7> actions = {
      [owner] { EditPlanning(*owner, PlanningEditMode::kNew); },
      [owner] { EditPlanning(*owner, PlanningEditMode::kModify); },
      [owner] { DeletePlanning(*owner); },
      [owner] { EditPlanning(*owner, PlanningEditMode::kZoom); },
      [owner] { FindPlanning(*owner); },
      [owner] { ChoosePlanningFont(*owner); },
      [owner] { ClosePlanningList(); },
  };
  for (size_t i = 0; i < kPlanningButtons.size(); ++i) {
    if (i < 3 && !list.full_access) continue;  // add, modify and delete need full access
    std::function<void()> action = actions[i];
    list.buttons[i] = menus::TBtnBmp::NewBar({.cMsg = kPlanningButtons[i],
                                              .bAction = [action](menus::TBtnBmp&) { action(); },
                                              .lGroup = i == 3 || i == 6,
                                              .oBar = list.bar.get(),
                                              .cToolTip = kPlanningButtons[i],
                                              .cAction = std::string(1, kPlanningKeys[i])});
  }
}

bool OpenPlanningTables(PlanningList& list) {
  // A missing index counts as a missing file too. The result of the creation is dropped because
  // the view number below decides: 0 means the tables did not open.
  if (PlanningFilesMissing()) (void)CREAPLANNWIN();
  base::VIEWBEGIN();
  base::VIEWADD("PlannWin", list.plannings, {.folder = base::CPATHSTART()});
  base::VIEWADD("ConcPlan", list.concepts, {.indexes = {"PlanWCon"}, .folder = base::CPATHSTART()});
  list.view = base::NOPENVIEW();
  if (list.view == 0) return false;
  xb::OrderSetFocus(PlanningArea(list.plannings), "PlanWTit");
  xb::OrderSetFocus(PlanningArea(list.concepts), "PlanWCon");
  // Comes after the title order is set, so that the list starts on the first title in that order.
  PlanningArea(list.plannings).GoTop();
  return true;
}

}  // namespace

std::shared_ptr<window::TWindow> NewPlanningListWindow() {
  window::WindowArgs args{
      .nTop = 2, .nLeft = 2, .nBottom = 28, .nRight = 70, .cTitle = " Planning"};
  args.cIcon = "LIBRERIA_PLANNING";
  // A child of the main window's MDI frame (a plain window in a program without one), where
  // this user left it.
  return users_ui::CONFMDICHILDNEW(args);
}

// Returns null when the tables do not open, and by then the earlier list is already closed. The
// tables come first because the window's validation captures the view number and the browse needs
// the alias.
std::shared_ptr<PlanningList> OpenPlanningList(const std::string& access) {
  ClosePlanningList();
  auto list = std::make_shared<PlanningList>();
  if (!OpenPlanningTables(*list)) return nullptr;
  list->full_access = access == kFullAccess;
  list->window = NewPlanningListWindow();
  // Shown without a loop of its own: it lives in the program's (the main window's MDI client).
  list->window->bValid = [view = list->view](window::TWindow& wnd) {
    SaveListLayout(wnd);
    base::RESTOREVIEW(view);
    // Keeps a later ClosePlanningList from restoring the same view twice; the comparison leaves a
    // list with another view alone.
    if (OpenList() && OpenList()->view == view) OpenList()->view = 0;
    return true;
  };
  ShowWindow(list->window->hWnd, SW_SHOWNORMAL);
  UpdateWindow(list->window->hWnd);
  list->bar = menus::TBar::New({.oWnd = list->window.get(), .l3D = true});
  AddPlanningButtons(*list);
  // A raw pointer, because the list owns the browse: a shared pointer held in the browse's
  // callbacks would form a cycle and the list would never be freed.
  PlanningList* owner = list.get();
  const std::string alias = list->plannings;
  RECT client{};
  // The browse takes the client height less the 40 pixels above it, but at least 40: a height of
  // 300 gives 260, a height of 60 gives 40.
  GetClientRect(list->window->hWnd, &client);
  list->browse =
      users_ui::CONFBRWNEW({.nRow = 40,
                            .nCol = 0,
                            .nWidth = client.right,
                            .nHeight = std::max(40L, client.bottom - 40),
                            .bLine =
                                [alias] {
                                  xb::WorkArea& area = PlanningArea(alias);
                                  return controls::Cells{area.FieldGet(area.FieldPos("cTitulo")),
                                                         area.FieldGet(area.FieldPos("cAnio"))};
                                },
                            .aHeaders = {"Título", "Año"},
                            .aColSizes = {250, 60},
                            .oWnd = list->window.get(),
                            .bLDblClick =
                                [owner](int, int, WPARAM) {
                                  if (owner->full_access)
                                    EditPlanning(*owner, PlanningEditMode::kModify);
                                },
                            .bRClick =
                                [owner](int row, int col, WPARAM, window::TWindow*) {
                                  if (owner->bar)
                                    menus::POPUPMENU(row, col, owner->window.get(), *owner->bar);
                                },
                            .oFont = users::OUSERFONT(std::nullopt, true),
                            .nClrFore = static_cast<COLORREF>(users::NCLRTEXT()),
                            .nClrBack = static_cast<COLORREF>(users::NCLRPROW1()),
                            .cAlias = alias,
                            .lPixel = true,
                            .nHLine = users::NHLINE()});
  // The bar's access keys on the list.
  list->browse->bKeyChar = [owner](int key, LPARAM) -> kit::Answer {
    const char letter = xb::AsciiUpper(static_cast<char>(key));
    // A zero character is kept out of strchr, which would find the string's terminator and give
    // index 7, one past the last button. Lower case works too: 'l' becomes 'L'.
    const char* at = letter ? std::strchr(kPlanningKeys, letter) : nullptr;
    if (!at) return kit::Answer::Pass();
    const auto& button = owner->buttons[at - kPlanningKeys];
    // A letter whose button is absent or disabled does nothing, but it is still consumed and not
    // passed on to the browse.
    if (button && IsWindowEnabled(button->hWnd)) button->Click();
    return kit::Answer::Number(0);
  };
  OpenList() = list;
  return list;
}

std::shared_ptr<PlanningList> CurrentPlanningList() { return OpenList(); }

void ClosePlanningList() {
  // Empties the static before the window is destroyed, while the local pointer keeps the list
  // alive until the end.
  std::shared_ptr<PlanningList> list = std::exchange(OpenList(), nullptr);
  if (!list) return;
  if (list->window && list->window->hWnd) {
    SaveListLayout(*list->window, list.get());
    DestroyWindow(list->window->hWnd);
  }
  if (list->view != 0) base::RESTOREVIEW(list->view);
  // The position stays 0 unless PLANNWIN opened the list, and then there is no menu item to
  // uncheck.
  if (list->menu_position > 0) {
    if (const auto item = desktop::MenuItemAt(list->menu_position)) item->SetCheck(false);
  }
}

bool PLANNWIN() {
  int position = 0;
  if (!desktop::LCHKMENU(kPlanningOption, &position)) return true;
  const std::shared_ptr<PlanningList> list =
      OpenPlanningList(desktop::CACCESOMENU(kPlanningOption));
  if (list && position > 0) {
    if (const auto item = desktop::MenuItemAt(position)) item->SetCheck(true);
    list->menu_position = position;
  }
  return true;
}

}  // namespace tools
