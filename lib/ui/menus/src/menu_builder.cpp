/*
 * Builds menus from nested begin, add and end calls. Each open menu sits on a stack and collects
 * its items, which it receives only when it is closed. Closing a nested menu hangs it on the
 * latest item of the menu around it; closing the outermost one hands over the accelerator keys
 * gathered at every depth. The stack and the pending key table are function-local statics shared
 * by all callers, so a begin without its end would turn the next menu into a submenu.
 */
#include "menus/menu_builder.h"

#include <vector>

#include "menu_registry.h"
#include "menus/tacctable.h"
#include "window/twindow.h"
#include "xbase/error.h"

namespace menus {
namespace {

struct Level {
  std::shared_ptr<TMenu> oMenu;
  std::vector<std::shared_ptr<TMenuItem>> aItems;
};

std::vector<Level>& Stack() {
  static std::vector<Level> stack;
  return stack;
}

std::shared_ptr<TAccTable>& PendingKeys() {
  static std::shared_ptr<TAccTable> pending;
  return pending;
}

// The builder used without an open level: the run-time error of an array access out of bounds.
void RaiseNoLevel(const char* cFunction) {
  xb::RaiseBaseError(xb::GenCode::Bound, 1132, cFunction);
}

}  // namespace

int MenuLevels() { return static_cast<int>(Stack().size()); }

std::shared_ptr<TMenu> MENUBEGIN(bool lPopup, bool lSystem, window::TWindow* oWnd) {
  std::shared_ptr<TMenu> menu;
  if (lSystem && oWnd) {
    menu = TMenu::NewSys(oWnd);
    oWnd->oSysMenu = menu;
  } else {
    // A nested level is a submenu: Windows takes only popup menus there.
    menu = TMenu::New(lPopup || !Stack().empty());
  }
  Stack().push_back({menu, {}});
  return menu;
}

std::shared_ptr<TMenuItem> MENUADDITEM(const MenuItemArgs& args) {
  if (Stack().empty()) {
    RaiseNoLevel("MENUADDITEM");
    return nullptr;
  }
  auto item = TMenuItem::New(args);
  Stack().back().aItems.push_back(item);
  if (args.nVirtKey) {
    if (!PendingKeys()) PendingKeys() = std::make_shared<TAccTable>();
    // Keys from every nesting depth go into one table, made when the first key arrives.
    PendingKeys()->Add(args.nVKState, *args.nVirtKey, item->nId);
  }
  return item;
}

std::shared_ptr<TMenu> MENUEND() {
  if (Stack().empty()) {
    RaiseNoLevel("MENUEND");
    return nullptr;
  }
  Level level = std::move(Stack().back());
  // The level is popped before lRoot is worked out, so an empty stack then means this menu was the
  // outermost.
  Stack().pop_back();
  // Only an outermost bar makes menu-bar items; a system menu's items drop down.
  const bool lRoot = Stack().empty() && !level.oMenu->lPopup && !level.oMenu->lSysMenu;
  for (const auto& item : level.aItems) level.oMenu->Add(item, lRoot);
  if (!Stack().empty()) {
    auto& outer = Stack().back().aItems;
    if (!outer.empty()) {
      // The submenu replaces the action of the item added just before the nested begin.
      outer.back()->oSubMenu = level.oMenu;
      outer.back()->bAction = nullptr;
    }
  } else {
    level.oMenu->oAccTable = std::move(PendingKeys());
    PendingKeys().reset();
  }
  return level.oMenu;
}

std::shared_ptr<TMenu> LASTMENU() { return Stack().empty() ? nullptr : Stack().back().oMenu; }

std::optional<int> LASTITEMPOS() {
  if (Stack().empty()) return std::nullopt;
  // The count doubles as the one-based position of the latest item, and is 0 while the open level
  // has none.
  return static_cast<int>(Stack().back().aItems.size());
}

std::shared_ptr<TMenuItem> BUSCAITEM(int nId) {
  for (TMenu* menu : LiveMenus()) {
    for (const auto& item : menu->aItems) {
      if (item->nId == nId) return item;
    }
  }
  return nullptr;
}

}  // namespace menus
