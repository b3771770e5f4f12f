// The left panel's per-user shortcut table MenOpt<user> (made from the template table on first use)
// and the option-menu table whose rows a shortcut shows, both in the start folder. Failures show
// their fixed message and leave everything as it was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/shortcut_store.h"

namespace menus {
class TOutlookBar;
class TVMenu;
}  // namespace menus

namespace desktop {

// One shortcut row made ready for the bar.
struct ShortcutEntry {
  std::string cOption;  // caption as stored
  std::string cImgGreat, cImgSmall;
  std::function<void()> bAction;  // the row's ACTION compiled (".t." when empty)
  std::function<void()> bSelect;  // loads the shortcut's option menu and titles the panel
  bool lVisible = true;
  int nOrden = 0;
};

// The option-menu row types.
enum class OptionRowType { kGroup = 0, kOption = 1, kSeparator = 2, kSpacer = 3 };

// One option-menu row made ready for the vertical menu.
struct OptionRow {
  OptionRowType nType = OptionRowType::kOption;
  std::string cItem, cImage;
  std::function<void()> bAction;
  std::function<bool()> bEnabled;  // asked when the menu paints
};

// The shortcut and option-menu tables last used ("" before the first load).
std::string ShortcutTableName();
std::string OptionMenuTableName();

// The rows of the user's shortcut table (made from cTable when missing), aOrder written first
// ({caption, visible} in order: the later entry wins), sorted by ORDEN. nullopt (after its
// message) when the template or the user table cannot be had.
std::optional<std::vector<ShortcutEntry>> ReadShortcuts(
    const std::string& cTable, const std::string& cMenuTable,
    const std::vector<menus::Shortcut>* aOrder = nullptr);
// The rows of the option-menu table (cMenuTable, else "MenuAct") whose CODOPT begins with
// cCodOpt; empty when neither table opens.
std::vector<OptionRow> ReadOptionRows(const std::string& cCodOpt, const std::string& cMenuTable);

// LOADACCESOS: fills the shortcut bar (2007 look with a left panel only; false otherwise or when
// the tables cannot be had). Empty names: the tables last used.
bool LOADACCESOS(const std::string& cTable = "", const std::string& cMenuTable = "",
                 const std::vector<menus::Shortcut>* aOrder = nullptr);
// LOADVMENU: the option menu takes the rows of the shortcut cCodOpt.
void LOADVMENU(const std::string& cCodOpt, const std::string& cMenuTable);
// HIDESHOWACCESO: shows or hides the shortcut of that caption (record locked) and reloads the
// bar; false outside the 2007 look or without the table.
bool HIDESHOWACCESO(const std::string& cOption, bool lVisible);
// GETORIGINALORDEN: {OPTION, true, IMGSMALL, ORDEN} in record order; nullopt (after its
// message) without the table.
std::optional<std::vector<menus::Shortcut>> GETORIGINALORDEN();
// AGETMENUACCESOS: {OPTION, LVISIBLE, IMGSMALL, ORDEN} sorted by ORDEN; nullopt without the table.
std::optional<std::vector<menus::Shortcut>> AGETMENUACCESOS(const std::string& cTable = "");

// The panel's shortcut bar and option menu (nullptr until the panel makes them), and the panel
// title the selected shortcut gives.
menus::TOutlookBar* OACCESOS();
void SETACCESOS(std::shared_ptr<menus::TOutlookBar> oBar);
menus::TVMenu* OVMENU();
void SETVMENU(std::shared_ptr<menus::TVMenu> oMenu);
std::string LeftPanelTitle();
// The caption as the panel's title: its first letter kept, the rest trimmed and in lower case.
std::string PanelTitleOf(const std::string& cCaption);

// The ShortcutStore the shortcut bar asks (the tables above).
menus::ShortcutStore& TableShortcutStore();

// Forgets the tables used, the bar, the menu and the title (tests).
void ResetShortcutTables();

}  // namespace desktop
