// Shared pieces of the menu tests: the three looks, a tracker that chooses as told (or cancels),
// synthetic owner-draw records, and a fixture that leaves no menu level or look behind.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "controls/tcolors.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "window/links.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace menus_test {

enum class Look { Classic, Y2007, Dark };

inline const char* LookName(Look look) {
  switch (look) {
    case Look::Classic:
      return "classic";
    case Look::Y2007:
      return "2007";
    case Look::Dark:
      return "dark";
  }
  return "";
}

// Remembers nothing: the dark look's switch stays in the test.
struct NoStore : window::DarkLookStore {
  bool Remember(bool) override { return true; }
};

// Puts a look in place for its lifetime: the LLOOK07 hook and the dark flag (switched on the
// window given, which must exist while the look does).
class ScopedLook {
 public:
  ScopedLook(Look look, window::TWindow& wnd)
      : wnd_(wnd), hook_("LLOOK07", [look](std::span<const xb::Value>) {
          return xb::Value(look != Look::Classic);
        }) {
    wnd_.SetBlackLook(look == Look::Dark, true);
  }
  ~ScopedLook() { wnd_.SetBlackLook(false, true); }
  ScopedLook(const ScopedLook&) = delete;
  ScopedLook& operator=(const ScopedLook&) = delete;

 private:
  NoStore store_;
  kit::ScopedOverride<window::DarkLookStore> keep_{store_};
  window::TWindow& wnd_;
  base::ScopedHook hook_;
};

// Chooses as told, as TrackPopupMenu would: WM_INITMENUPOPUP first, then the chosen id posted as
// WM_COMMAND to the owner. Records what it was shown.
class ScriptedTracker final : public menus::MenuTracker {
 public:
  // The id to choose for the menu shown, unset to cancel.
  std::function<std::optional<int>(HMENU)> choose = [](HMENU) { return std::nullopt; };
  // Run when Track returns (before the menu's Activate goes on).
  std::function<void()> onReturn;
  int calls = 0;
  HMENU hShown = nullptr;
  UINT nFlags = 0;
  POINT at{};

  void Track(HMENU hMenu, UINT flags, int x, int y, HWND hOwner) override {
    ++calls;
    hShown = hMenu;
    nFlags = flags;
    at = {x, y};
    SendMessageA(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    if (const auto id = choose(hMenu)) {
      PostMessageA(hOwner, WM_COMMAND, static_cast<WPARAM>(*id), 0);
    }
    if (onReturn) onReturn();
  }
};

// The Win32 entry at a position, read back.
struct Entry {
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  ULONG_PTR dwItemData = 0;
};
inline Entry ReadEntry(HMENU hMenu, int nPos) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
  GetMenuItemInfoA(hMenu, static_cast<UINT>(nPos), TRUE, &info);
  return {info.fType, info.fState, info.wID, info.hSubMenu, info.dwItemData};
}

// The draw record Windows would send for the item at a position of the menu.
inline DRAWITEMSTRUCT DrawRecord(const menus::TMenu& menu, int nPos, HDC hDC, RECT rect,
                                 UINT nState = 0, UINT nAction = ODA_DRAWENTIRE) {
  const Entry entry = ReadEntry(menu.hMenu(), nPos);
  DRAWITEMSTRUCT record{};
  record.CtlType = ODT_MENU;
  record.itemID = entry.wID;
  record.itemAction = nAction;
  record.itemState = nState;
  record.hwndItem = reinterpret_cast<HWND>(menu.hMenu());
  record.hDC = hDC;
  record.rcItem = rect;
  record.itemData = entry.dwItemData;
  return record;
}

inline MEASUREITEMSTRUCT MeasureRecord(const menus::TMenu& menu, int nPos) {
  const Entry entry = ReadEntry(menu.hMenu(), nPos);
  MEASUREITEMSTRUCT record{};
  record.CtlType = ODT_MENU;
  record.itemID = entry.wID;
  record.itemData = entry.dwItemData;
  return record;
}

// The width of a text in the menu font.
int MenuTextWidth(const std::string& cText);
// Twice the absolute height of the menu font.
int MenuUnit();

// Every menu test: the base's functions and boxes, the windows of the table ended (and the
// WM_QUIT of a main window that went dropped), no builder level left open, no colour scheme.
class MenusTest : public base::testing::BaseTest {
 protected:
  MenusTest() { controls::ResetColorScheme(); }
  ~MenusTest() override {
    while (menus::MenuLevels() > 0) menus::MENUEND();
    window::SETWNDAPP(nullptr);
    window::testing::DestroyTableWindows();
    // A test's window that became the program's main window posted WM_QUIT as it went: the
    // pump drops it, so that the next test's loops still run.
    kit::testing::Pump();
    controls::ResetColorScheme();
  }
};

}  // namespace menus_test
