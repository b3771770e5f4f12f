// TMenu and TMenuItem: the system's menus. A menu owns a Win32 menu handle and its items; every
// item with a prompt, every separator and every submenu opener is appended owner-drawn, with the
// item's command id as its item data, so that the painter and the measurer of menu_paint.h find
// it again. TMenu is the window layer's WindowMenu: menu bars, system menus and context menus all
// reach their items through it. Both are saved objects (TMENU: its items and name; TMENUITEM:
// prompt, message, name, enabling, break, check mark and id). Menus and items live under
// std::shared_ptr; GUI thread only.
#pragma once

#include <windows.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gdi_object.h"
#include "kit/seam.h"
#include "menus/tacctable.h"
#include "window/saved_object.h"
#include "window/window_parts.h"

namespace window {
class TWindow;
}

namespace menus {

class TMenu;
class TMenuItem;

using MenuAction = std::function<void(TMenuItem&)>;
using MenuWhen = std::function<bool()>;

// The arguments of TMenuItem::New, with their defaults. No prompt and no bitmap: a separator.
struct MenuItemArgs {
  std::string cPrompt;
  std::string cMsg;
  bool lChecked = false;
  bool lActive = true;
  MenuAction bAction;
  std::string cBmpFile;  // a bitmap file, read when it exists
  std::string cResName;  // a bitmap resource (wins over the file)
  int nVKState = 0;      // accelerator modifiers: 4 Shift, 8 Ctrl, 16 Alt
  std::optional<int> nVirtKey;
  bool lHelp = false;
  int nHelpId = 0;
  MenuWhen bWhen;
  bool lBreak = false;
};

// What TMenuItem::ReDefine changes in an existing item; whatever is unset stays as it is.
struct MenuItemChanges {
  std::optional<std::string> cPrompt, cMsg;
  std::optional<bool> lChecked, lActive;
  std::optional<MenuAction> bAction;
  std::optional<MenuWhen> bWhen;
  std::string cBmpFile;  // a bitmap file, read when it exists
  std::string cResName;  // a bitmap resource (wins over the file)
  std::optional<int> nHelpId;
};

class TMenuItem : public window::SavedObject, public std::enable_shared_from_this<TMenuItem> {
 public:
  // A new item with the next command id; the bitmap loaded from cResName, else cBmpFile.
  static std::shared_ptr<TMenuItem> New(const MenuItemArgs& args = {});
  // The item with that command id in the menu (its submenus too): its prompt, check mark and
  // enabling read back from the Win32 entry, the changes applied and written to the entry.
  // nullptr when the menu has no such item.
  static std::shared_ptr<TMenuItem> ReDefine(TMenu& oMenu, int nId,
                                             const MenuItemChanges& changes = {});
  ~TMenuItem() override;
  std::string ClassName() const override { return "TMENUITEM"; }
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& cCaption() const { return cPrompt; }
  void cCaption(const std::string& cText) { SetPrompt(cText); }
  // Changes the prompt and the Win32 entry (its flags kept); redraws the owner's menu bar.
  void SetPrompt(const std::string& cText);
  void SetCheck(bool lOn);
  void Enable();
  void Disable();
  void HelpTopic();
  // Deletes the item's own bitmap.
  void End();
  // Ends the submenu, leaves the menu's items and removes the Win32 entry.
  void Destroy();
  bool IsSubMenuOpener() const { return static_cast<bool>(oSubMenu); }

  std::string cPrompt;  // "&" before the hot letter; a shortcut text may follow "ALT-"
  std::string cMsg, cWebAction;
  int nId = 0, nHelpId = 0, nItem = 0;
  MenuAction bAction;
  std::shared_ptr<TMenu> oSubMenu;  // the submenu the item opens (in place of an action)
  MenuWhen bWhen;
  bool lActive = true, lBreak = false, lChecked = false, lHelp = false, lSeparator = false,
       lPadre = false;
  TMenu* oMenu = nullptr;  // the menu that holds the item (not owned)
  HBITMAP hBitmap = nullptr;
  int nVKState = 0, nVirtKey = 0, nBitmap = 0;
  std::string cBitmap;
  std::any Cargo;
  int nLevel = 2;  // 1: an item of a menu bar

  // Class-wide: the last command id handed out.
  inline static int nInitId = 20000;
  // Class-wide: the persisted properties and the events.
  static const std::vector<std::string> aProperties;
  static const std::vector<std::vector<std::string>> aEvents;

 private:
  TMenuItem() = default;
  // The position of the item in its menu (0-based), -1 when it has none.
  int Position() const;
  // Loads the item's bitmap from the file when it exists, then from the resource (which wins);
  // cBitmap keeps the name used.
  void LoadItemBitmap(const std::string& cBmpFile, const std::string& cResName);
  void SetActive(bool lOn);
};

// The next command id: nInitId + 1, skipping every value that is a menu handle now.
int NextMenuItemId();

// Shows a popup menu and hands the chosen command to the owner as WM_COMMAND, as
// TrackPopupMenu does (the tests script it).
class MenuTracker {
 public:
  virtual ~MenuTracker() = default;
  virtual void Track(HMENU hMenu, UINT nFlags, int nX, int nY, HWND hOwner) = 0;
  static MenuTracker& Production();
};

class TMenu : public window::WindowMenu,
              public window::SavedObject,
              public std::enable_shared_from_this<TMenu> {
 public:
  // A popup or bar menu; with oWnd it becomes that window's menu.
  static std::shared_ptr<TMenu> New(bool lPopup = false, window::TWindow* oWnd = nullptr);
  // The menu resource of that name (cloned into a popup when lPopup), its entries read into
  // items and submenus and made owner-drawn; nullptr when the resource is missing.
  static std::shared_ptr<TMenu> ReDefine(const std::string& cResName, bool lPopup = false);
  // The system menu of the window.
  static std::shared_ptr<TMenu> NewSys(window::TWindow* oWnd);
  ~TMenu() override;
  std::string ClassName() const override { return "TMENU"; }
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  void Add(const std::shared_ptr<TMenuItem>& oItem, bool lRoot = false);
  // Inserts before the item at nAt (1-based); appends when there is none.
  void Insert(const std::shared_ptr<TMenuItem>& oItem, int nAt);
  // The kit's prebuilt submenus with their English prompts; each answers its opener item.
  std::shared_ptr<TMenuItem> AddEdit();
  std::shared_ptr<TMenuItem> AddFile();
  std::shared_ptr<TMenuItem> AddHelp(const std::string& cTitle = "",
                                     const std::string& cAbout = "");
  std::shared_ptr<TMenuItem> AddMdi();

  // ---- WindowMenu ----
  HMENU hMenu() const override { return hMenu_; }
  // Runs the item with that id: its bWhen first; in a popup the item waits for Activate.
  bool Command(int nId) override;
  // Enables or disables by its bWhen each item of the menu with that handle (this one or a
  // submenu); false when the handle is not of this menu.
  bool Initiate(HMENU hPopup) override;
  kit::Answer DrawItem(DRAWITEMSTRUCT* pDrawItem) override;
  kit::Answer MeasureItem(MEASUREITEMSTRUCT* pMeasureItem) override;
  // The entry whose hot letter is nChar, to execute (MNC_EXECUTE); 0 when none.
  kit::Answer MenuChar(int nChar, HMENU hMenu) override;
  std::string ItemMessage(int nId) override;
  void SetHeightMenuBar(int nHeight) override { SetBarHeight(nHeight); }
  void DelMenuItem(int nId) override;
  void SetColors(COLORREF nClrText, COLORREF nClrPane) override;
  HACCEL hAccelerators() const override;
  void End() override;
  void Attached(window::TWindow& oOwner) override { oWnd = &oOwner; }

  // ---- SavedObject ----
  void EndSavedDefault() override { End(); }

  // Initiate of this menu's own items.
  void Initiate();
  // Forces the menu-bar height with the 1-pixel entry 99999; false when that height is set.
  bool SetBarHeight(int nHeight);
  // Shows the popup at the client point of oWnd; the chosen action runs after tracking ends.
  void Activate(int nRow, int nCol, window::TWindow* oWnd, bool lEnd = true);
  // Makes it the window's menu (bar, accelerators) and redraws the bar.
  void Refresh();
  // The item with that command id, or whose submenu handle is nId, depth-first.
  std::shared_ptr<TMenuItem> GetMenuItem(UINT_PTR nId) const;
  // The popup with that handle from the popup list.
  static TMenu* GetPopup(HMENU hMenu);
  // The submenu with that handle among the items' submenus (this menu too).
  TMenu* GetSubMenu(HMENU hMenu);
  std::shared_ptr<TMenuItem> LastItem() const { return oLastItem; }
  void DelItems();
  void Reset();
  void Destroy();
  void Hilite(int n);
  void UnHilite(int n);
  void Disable();
  void Enable();
  void HelpTopic();
  // Copies the item's bitmap into the bitmap strip; answers the slot (0: none).
  int LoadBmp(TMenuItem& oItem);
  // Twice the absolute height of the menu font.
  int nHItem() const { return nHItem_; }
  void nHItem(int nNew) { nHItem_ = nNew; }
  void ResetLevel() { nLevel = 0; }

  std::vector<std::shared_ptr<TMenuItem>> aItems;
  window::TWindow* oWnd = nullptr;  // the owner of a bar or system menu (not owned)
  bool lSysMenu = false, lPopup = false;
  int nHelpId = 0;
  std::shared_ptr<TAccTable> oAccTable;
  std::shared_ptr<TMenuItem> oMenuItemPopup;
  kit::OwnedBitmap hDegrada;
  COLORREF nClrD1 = 0xFFFFFF, nClrD2 = 0xFFFFFF;
  int nLevel = 1;
  COLORREF nClrPane = GetSysColor(COLOR_MENU), nClrText = 0;
  bool lShowAllBtns = false;
  int nHMenuBar = -1;
  kit::OwnedBitmap hBmpH;

  // Class-wide: the last item whose action was run.
  inline static std::shared_ptr<TMenuItem> oLastItem;
  // Class-wide: the persisted properties.
  static const std::vector<std::string> aProperties;

  // The id of the entry that forces the menu-bar height.
  static constexpr int kHeightItemId = 99999;

 private:
  TMenu() = default;
  void Start(HMENU hNew, bool lNewPopup);
  void AppendEntry(TMenuItem& oItem, int nAt);
  bool Owns(HMENU h) const;
  std::shared_ptr<TMenuItem> FindDrawn(UINT nItemId, ULONG_PTR nItemData) const;
  // The item a WM_COMMAND or WM_MENUSELECT names by the low 16 bits of its id.
  std::shared_ptr<TMenuItem> CommandItem(int nId) const;

  HMENU hMenu_ = nullptr;
  int nHItem_ = 0;
  bool lTracking_ = false;  // Activate is tracking the popup
};

// The live menus in creation order (the painter finds the menu of an item here).
const std::vector<TMenu*>& LiveMenus();
// The item registry: the item with that command id (or item data), else the one whose
// submenu's handle has these low 32 bits; nullptr when none.
std::shared_ptr<TMenuItem> RegisteredItem(ULONG_PTR nItemData, UINT nItemId);
// The live menu with that handle; nullptr when none.
TMenu* LiveMenu(HMENU hMenu);

}  // namespace menus
