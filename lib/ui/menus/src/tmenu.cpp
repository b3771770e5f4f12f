/*
 * Builds Win32 menus from TMenu and TMenuItem objects, tracks popups, runs the chosen item's
 * action, answers owner-draw messages and takes the menus down again. Inserting an item updates
 * aItems, the id table in Registry() and the Win32 menu together. Messages come back with an id,
 * item data or a menu handle, and the lookups search the registry or the tree of submenus to find
 * the object again. The registry is shared between menus and also holds one bitmap strip for small
 * item pictures. A menu needs its handle from Start before items go in, and End removes the items
 * before giving that handle up.
 */
#include "menus/tmenu.h"

#include <algorithm>
#include <cctype>

#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_loop.h"
#include "menu_registry.h"
#include "menus/menu_builder.h"
#include "menus/menu_paint.h"
#include "menus/menu_persistence.h"
#include "stock/tbutton.h"
#include "window/drawing.h"
#include "window/links.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace menus {
namespace {

constexpr int kStripWidth = 4000;
constexpr int kStripHeight = 16;
// Slots are numbered from 1 and lie at slot * 16, so the last one covers x = 3968 to 3983 and
// still fits in the 4000 pixels.
constexpr int kStripSlots = 248;

// The bitmap strip and the placeholder, made by the first menu.
void EnsureStrip() {
  MenuRegistry& r = Registry();
  if (r.hStrip) return;
  const kit::WindowDC screen(nullptr);
  // LoadBmp gives this one handle to many items. Code that frees an item's bitmap must compare
  // against it first, or the other items would lose theirs.
  r.hPlaceholder.reset(CreateCompatibleBitmap(screen.hdc(), 16, 1));
  r.hStrip.reset(CreateCompatibleBitmap(screen.hdc(), kStripWidth, kStripHeight));
  const kit::MemoryDC strip(screen.hdc(), r.hStrip);
  window::FillRectOpaque(strip.hdc(), RECT{0, 0, kStripWidth, kStripHeight}, 0xFFFFFF);
}

// lfHeight is negative when it states a character height, hence the absolute value: -12 gives 24.
// If the font cannot be read the result is 0, and New then makes no gradient. The temporary font
// lives until GetObjectA has returned.
int MenuFontUnit() {
  LOGFONTA lf{};
  GetObjectA(kit::OwnedFont(GETFONTMENU()).get(), sizeof lf, &lf);
  return 2 * std::abs(static_cast<int>(lf.lfHeight));
}

// The width of the prompt without "&" in the screen's default font.
int ScreenTextWidth(const std::string& cText) {
  return kit::TextExtent(nullptr, nullptr, cText).cx;
}

// TrackPopupMenu returns when the popup has closed. Activate passes no TPM_RETURNCMD, so the
// choice arrives as a WM_COMMAND message and not as a result here.
class SystemTracker final : public MenuTracker {
 public:
  void Track(HMENU hMenu, UINT nFlags, int nX, int nY, HWND hOwner) override {
    TrackPopupMenu(hMenu, nFlags, nX, nY, 0, hOwner, nullptr);
  }
};

}  // namespace

MenuTracker& MenuTracker::Production() {
  static SystemTracker tracker;
  return tracker;
}

// ---- Creation ----

void TMenu::Start(HMENU hNew, bool lNewPopup) {
  hMenu_ = hNew;
  lPopup = lNewPopup;
  nHItem_ = MenuFontUnit();
  // Destroy takes the menu off this list again, so Reset, which ends the menu first, can call
  // Start a second time.
  Enlist(Registry().live, this);
}

std::shared_ptr<TMenu> TMenu::New(bool lPopup, window::TWindow* oWnd) {
  RegisterMenuClassesForPersistence();
  std::shared_ptr<TMenu> menu(new TMenu);
  menu->Start(lPopup ? CreatePopupMenu() : CreateMenu(), lPopup);
  EnsureStrip();
  if (const auto scheme = controls::OCOLOR()) {
    menu->nClrD1 = scheme->nClrAccP1();
    menu->nClrD2 = scheme->nClrAccP2();
  }
  if (!menu->hDegrada && menu->nHItem_ > 0) {
    const int side = menu->nHItem_;
    const kit::WindowDC screen(nullptr);
    kit::MemoryDC gradient(screen.hdc(), side, side);
    window::HGRADIENTFILL(gradient.hdc(), {0, 0, side + 1, side}, menu->nClrD1, menu->nClrD2, 20);
    // The bitmap is taken out of the memory DC before the DC closes, and hDegrada owns it from
    // here on.
    menu->hDegrada.reset(gradient.TakeBitmap());
  }
  menu->nLevel = MenuLevels() + 1;
  if (lPopup) Enlist(Registry().popups, menu.get());
  // Refresh calls shared_from_this, which works only once a shared_ptr owns the menu. That is why
  // the window is attached here and not in the constructor.
  if (oWnd) {
    menu->oWnd = oWnd;
    menu->Refresh();
  }
  return menu;
}

// With a window, the handle is the system menu of that window, and lSysMenu makes End restore the
// default one instead of destroying it. The menu is not marked as a popup, so Command runs its
// actions at once.
std::shared_ptr<TMenu> TMenu::NewSys(window::TWindow* oWnd) {
  std::shared_ptr<TMenu> menu(new TMenu);
  menu->Start(oWnd && oWnd->hWnd ? GetSystemMenu(oWnd->hWnd, FALSE) : CreatePopupMenu(), false);
  EnsureStrip();
  menu->lSysMenu = true;
  menu->oWnd = oWnd;
  menu->nLevel = 1;
  return menu;
}

namespace {

// Reads the entries of a Win32 menu into items of the menu (submenus recursively).
void ReadEntries(HMENU hSource, TMenu& menu, bool lRoot) {
  const int count = GetMenuItemCount(hSource);
  for (int i = 0; i < count; ++i) {
    char text[256]{};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    if (!GetMenuItemInfoA(hSource, static_cast<UINT>(i), TRUE, &info)) continue;
    MenuItemArgs args;
    // A separator keeps an empty prompt, which is how AppendEntry recognises it later.
    if (!(info.fType & MFT_SEPARATOR)) args.cPrompt = text;
    args.lChecked = (info.fState & MFS_CHECKED) != 0;
    args.lActive = (info.fState & MFS_GRAYED) == 0;
    args.lBreak = (info.fType & MFT_MENUBREAK) != 0;
    auto item = TMenuItem::New(args);
    if (info.hSubMenu) {
      // The submenu has to be in place before menu.Add, because AppendEntry decides by oSubMenu
      // whether the entry opens a popup.
      item->oSubMenu = TMenu::New(true);
      item->oSubMenu->nLevel = menu.nLevel + 1;
      ReadEntries(info.hSubMenu, *item->oSubMenu, false);
    } else {
      // The item gives up its generated id before taking the one from the resource; Insert,
      // reached through menu.Add, then registers it under the new id.
      Registry().items.erase(item->nId);
      item->nId = static_cast<int>(info.wID);
    }
    menu.Add(item, lRoot);
  }
}

}  // namespace

// The resource menu serves only as a source: its entries are rebuilt as items of a new menu and
// the loaded handle is destroyed. Returns nullptr when the resource is not found.
std::shared_ptr<TMenu> TMenu::ReDefine(const std::string& cResName, bool lPopup) {
  HMENU loaded = LoadMenuA(GetModuleHandleA(nullptr), cResName.c_str());
  if (!loaded) return nullptr;
  auto menu = New(lPopup);
  ReadEntries(loaded, *menu, !lPopup);
  DestroyMenu(loaded);
  return menu;
}

// End does nothing without a handle, so Destroy is also called directly; otherwise the live list
// would keep the address of a dead menu.
TMenu::~TMenu() {
  if (hMenu_) End();
  Destroy();
}

// ---- Items ----

void TMenu::Add(const std::shared_ptr<TMenuItem>& oItem, bool lRoot) {
  if (!oItem) return;
  Insert(oItem, 0);
  oItem->nLevel = lRoot ? 1 : 2;
  // A menu-bar item with a prompt shows no bitmap there (the dark look uses cBitmap).
  if (oItem->nLevel == 1 && oItem->hBitmap && !oItem->cPrompt.empty() &&
      oItem->hBitmap != Registry().hPlaceholder) {
    DeleteObject(oItem->hBitmap);
    oItem->hBitmap = nullptr;
  }
}

void TMenu::Insert(const std::shared_ptr<TMenuItem>& oItem, int nAt) {
  if (!oItem) return;
  // nAt counts from 1, and 0 or a value past the end appends. With three items, nAt 2 inserts at
  // index 1 in both aItems and the Win32 menu. The test must come before aItems grows.
  const bool append = nAt < 1 || nAt > static_cast<int>(aItems.size());
  if (append) {
    aItems.push_back(oItem);
  } else {
    aItems.insert(aItems.begin() + (nAt - 1), oItem);
  }
  // An insertion in the middle shifts the items after it, so the positions are numbered afresh.
  for (size_t i = 0; i < aItems.size(); ++i) aItems[i]->nItem = static_cast<int>(i) + 1;
  oItem->oMenu = this;
  Registry().items[oItem->nId] = oItem;
  AppendEntry(*oItem, append ? -1 : nAt - 1);
}

void TMenu::AppendEntry(TMenuItem& oItem, int nAt) {
  UINT flags = 0;
  if (!oItem.lActive) flags |= MF_GRAYED | MF_DISABLED;
  if (oItem.lChecked) flags |= MF_CHECKED;
  if (oItem.lHelp) flags |= MF_HELP;
  if (oItem.lBreak) flags |= MF_MENUBREAK;
  UINT_PTR id = static_cast<UINT_PTR>(oItem.nId);
  // Owner-drawn entries carry the command id as item data: the painter finds the item by it.
  LPCSTR data = reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(oItem.nId));
  // The order of the cases matters: a submenu wins over a prompt, a prompt over a bitmap, and an
  // item with none of them becomes a separator. For an opener Windows takes the submenu handle in
  // place of the id, which leaves the item data as the way back to nId.
  if (oItem.oSubMenu) {
    flags |= MF_POPUP | MF_OWNERDRAW;
    id = reinterpret_cast<UINT_PTR>(oItem.oSubMenu->hMenu());
    if (oItem.cPrompt.empty()) {
      oItem.cPrompt = " ";
    } else {
      oItem.lPadre = true;
    }
    Enlist(Registry().popups, oItem.oSubMenu.get());
  } else if (!oItem.cPrompt.empty()) {
    flags |= MF_OWNERDRAW;
  } else if (oItem.hBitmap) {
    flags = MF_BITMAP | (oItem.lBreak ? MF_MENUBREAK : 0);
    data = reinterpret_cast<LPCSTR>(oItem.hBitmap);
    oItem.cPrompt = " ";
  } else {
    flags |= MF_SEPARATOR | MF_OWNERDRAW;
    oItem.cPrompt = " ";
    // The prompt is now a blank, so this flag is what tells MenuChar to skip the entry.
    oItem.lSeparator = true;
  }
  if (nAt < 0) {
    AppendMenuA(hMenu_, flags, id, data);
  } else {
    InsertMenuA(hMenu_, static_cast<UINT>(nAt), flags | MF_BYPOSITION, id, data);
  }
}

std::shared_ptr<TMenuItem> TMenu::AddEdit() {
  auto edit = New(true);
  const struct {
    const char* cPrompt;
    const char* cMsg;
    void (window::TWindow::*method)();
  } entries[] = {
      {"&Undo", "Undoes the last change", &window::TWindow::UnDo},
      {"", "", nullptr},
      {"Cu&t", "Cuts the selection to the clipboard", &window::TWindow::Cut},
      {"&Copy", "Copies the selection to the clipboard", &window::TWindow::Copy},
      {"&Paste", "Pastes the clipboard", &window::TWindow::Paste},
      {"&Delete", "Deletes the selection", &window::TWindow::Delete},
  };
  for (const auto& e : entries) {
    MenuItemArgs args{.cPrompt = e.cPrompt, .cMsg = e.cMsg};
    if (e.method) {
      args.bAction = [this, m = e.method](TMenuItem&) {
        // oWnd is read when the item is chosen, so a window attached after the menu was built is
        // used, and without one the command does nothing.
        if (oWnd) (oWnd->*m)();
      };
    }
    edit->Add(TMenuItem::New(args));
  }
  auto opener = TMenuItem::New({.cPrompt = "&Edit", .cMsg = "Editing commands"});
  opener->oSubMenu = edit;
  // The opener counts as a menu-bar item only when this menu is a first-level bar; in a popup or a
  // deeper menu it gets level 2.
  Add(opener, !lPopup && nLevel == 1);
  return opener;
}

std::shared_ptr<TMenuItem> TMenu::AddFile() {
  auto file = New(true);
  file->Add(TMenuItem::New(
      {.cPrompt = "E&xit", .cMsg = "Ends the program", .bAction = [this](TMenuItem&) {
         if (oWnd) oWnd->End();
       }}));
  auto opener = TMenuItem::New({.cPrompt = "&File", .cMsg = "File commands"});
  opener->oSubMenu = file;
  Add(opener, !lPopup && nLevel == 1);
  return opener;
}

// The action copies both texts, because the references are gone by the time the user picks the
// item.
std::shared_ptr<TMenuItem> TMenu::AddHelp(const std::string& cTitle, const std::string& cAbout) {
  auto help = New(true);
  help->Add(TMenuItem::New(
      {.cPrompt = "&Index", .cMsg = "Shows the help index", .bAction = [](TMenuItem&) {
         window::Linked<window::HelpLink>().HelpIndex();
       }}));
  help->Add(TMenuItem::New({}));
  help->Add(TMenuItem::New({.cPrompt = "&About...",
                            .cMsg = "About this program",
                            .bAction = [cTitle, cAbout](TMenuItem&) {
                              MessageBoxA(GetActiveWindow(), cAbout.c_str(), cTitle.c_str(),
                                          MB_OK | MB_ICONINFORMATION);
                            }}));
  auto opener = TMenuItem::New({.cPrompt = "&Help", .cMsg = "Help commands", .lHelp = true});
  opener->oSubMenu = help;
  Add(opener, !lPopup && nLevel == 1);
  return opener;
}

std::shared_ptr<TMenuItem> TMenu::AddMdi() {
  auto mdi = New(true);
  const struct {
    const char* cPrompt;
    const char* cMsg;
    UINT nMsg;
    WPARAM nWParam;
  } entries[] = {
      {"&Tile", "Tiles the windows", WM_MDITILE, MDITILE_VERTICAL},
      {"&Cascade", "Cascades the windows", WM_MDICASCADE, 0},
      {"&Arrange icons", "Arranges the icons", WM_MDIICONARRANGE, 0},
  };
  for (const auto& e : entries) {
    mdi->Add(TMenuItem::New(
        {.cPrompt = e.cPrompt, .cMsg = e.cMsg, .bAction = [this, e](TMenuItem&) {
           if (!oWnd || !oWnd->hWnd) return;
           // The MDI client is looked up at each choice, so it may be created after the menu; if
           // there is none, nothing is sent.
           if (HWND client = FindWindowExA(oWnd->hWnd, nullptr, "MDICLIENT", nullptr)) {
             SendMessageA(client, e.nMsg, e.nWParam, 0);
           }
         }}));
  }
  auto opener = TMenuItem::New({.cPrompt = "&Window", .cMsg = "Window commands"});
  opener->oSubMenu = mdi;
  Add(opener, !lPopup && nLevel == 1);
  return opener;
}

// ---- Lookups ----

std::shared_ptr<TMenuItem> TMenu::GetMenuItem(UINT_PTR nId) const {
  for (const auto& item : aItems) {
    // Openers are not matched by nId, since AppendEntry gave Windows their submenu handle as the
    // id. The search goes into each submenu before it moves on to the next item.
    if (!item->oSubMenu && static_cast<UINT_PTR>(item->nId) == nId) return item;
    if (item->oSubMenu) {
      const auto handle = reinterpret_cast<UINT_PTR>(item->oSubMenu->hMenu());
      // Windows hands a submenu opener's handle cut to 32 bits.
      if (static_cast<UINT>(handle) == static_cast<UINT>(nId)) return item;
      if (auto found = item->oSubMenu->GetMenuItem(nId)) return found;
    }
  }
  return nullptr;
}

// Searches the registered popups of the whole program, whereas GetSubMenu looks only at this menu
// and what hangs below it.
TMenu* TMenu::GetPopup(HMENU hMenu) {
  for (TMenu* menu : Registry().popups) {
    if (menu->hMenu_ == hMenu) return menu;
  }
  return nullptr;
}

TMenu* TMenu::GetSubMenu(HMENU hMenu) {
  // The first test keeps a menu that has ended, whose handle is null, from matching a null
  // argument.
  if (hMenu_ && hMenu_ == hMenu) return this;
  for (const auto& item : aItems) {
    if (item->oSubMenu) {
      if (TMenu* found = item->oSubMenu->GetSubMenu(hMenu)) return found;
    }
  }
  return nullptr;
}

// GetSubMenu changes nothing, so casting const away here has no effect on the menu.
bool TMenu::Owns(HMENU h) const { return const_cast<TMenu*>(this)->GetSubMenu(h) != nullptr; }

std::shared_ptr<TMenuItem> TMenu::FindDrawn(UINT nItemId, ULONG_PTR nItemData) const {
  auto item = RegisteredItem(nItemData, nItemId);
  // An item in no menu cannot be checked for ownership below, where oMenu is dereferenced.
  if (!item || !item->oMenu) return nullptr;
  // While a popup is tracked its window must not let it go: the window's other menus (a bar
  // repainted meanwhile) are drawn through it, from the same registry.
  if (lTracking_) return item;
  return Owns(item->oMenu->hMenu()) ? item : nullptr;
}

// Ids are handed out past 65535 in a long session, while WM_COMMAND and WM_MENUSELECT carry
// only their low word: an item with the id itself comes first, else the one whose id ends so.
std::shared_ptr<TMenuItem> TMenu::CommandItem(int nId) const {
  // The cast through UINT keeps a negative id from being sign-extended to 64 bits before it is
  // compared.
  if (auto exact = GetMenuItem(static_cast<UINT_PTR>(static_cast<UINT>(nId)))) return exact;
  // An item with id 65546 arrives as 10, because 65546 & 0xFFFF is 10. A value outside 0 to 65535
  // was not cut to its low word, so the exact search above has already settled it.
  if (nId < 0 || nId > 0xFFFF) return nullptr;
  for (const auto& item : aItems) {
    if (!item->oSubMenu && item->nId > 0xFFFF && (item->nId & 0xFFFF) == nId) return item;
    if (item->oSubMenu) {
      if (auto found = item->oSubMenu->CommandItem(nId)) return found;
    }
  }
  return nullptr;
}

std::string TMenu::ItemMessage(int nId) {
  const auto item = CommandItem(nId);
  return item ? item->cMsg : "";
}

// ---- Commands ----

bool TMenu::Command(int nId) {
  const auto item = CommandItem(nId);
  if (!item) return false;
  // The result tells whether the id belongs to this menu, not whether anything ran: openers, items
  // without an action and items refused by bWhen also give true.
  if (item->bAction && !item->oSubMenu) {
    if (item->bWhen && !item->bWhen()) return true;
    oLastItem = item;
    // A popup only notes the item, and Activate runs the action after tracking. This depends on
    // the menu that got the command, so items in the submenus of a bar run at once.
    if (lPopup) {
      oMenuItemPopup = item;
    } else {
      item->bAction(*item);
    }
  }
  return true;
}

// Items without bWhen keep their state. Submenus are not visited; the overload below updates
// whichever one a given handle names.
void TMenu::Initiate() {
  for (const auto& item : aItems) {
    if (!item->bWhen) continue;
    if (item->bWhen()) {
      item->Enable();
    } else {
      item->Disable();
    }
  }
}

bool TMenu::Initiate(HMENU hPopup) {
  TMenu* menu = GetSubMenu(hPopup);
  if (!menu) return false;
  menu->Initiate();
  return true;
}

void TMenu::Activate(int nRow, int nCol, window::TWindow* oOwner, bool lEnd) {
  if (!oOwner || !oOwner->hWnd || !hMenu_) return;
  const auto self = shared_from_this();  // the window's oPopup may hold the last reference
  // Rows and columns are client coordinates of the owner, with the column as x; tracking needs
  // screen coordinates.
  POINT point{nCol, nRow};
  ClientToScreen(oOwner->hWnd, &point);
  if (lEnd && oOwner->oPopup && oOwner->oPopup.get() != this) oOwner->oPopup->End();
  oOwner->oPopup = self;
  lTracking_ = true;
  kit::Seam<MenuTracker>::Get().Track(hMenu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y,
                                      oOwner->hWnd);
  // The chosen command is still to come (WM_COMMAND): it must find this popup, even when a
  // redraw of another menu while tracking let the window forget it.
  oOwner->oPopup = self;
  // Handling the waiting messages here lets the WM_COMMAND reach Command, which fills
  // oMenuItemPopup for the lines below.
  kit::SYSREFRESH();
  lTracking_ = false;
  if (const auto chosen = std::move(oMenuItemPopup)) {
    // The member is cleared before the action runs, so an action that opens this popup again does
    // not find the old choice.
    oMenuItemPopup.reset();
    if (chosen->bAction) chosen->bAction(*chosen);
  }
  if (lEnd) {
    End();
    if (oOwner->oPopup.get() == this) oOwner->oPopup.reset();
  }
}

// ---- Owner draw ----

kit::Answer TMenu::DrawItem(DRAWITEMSTRUCT* pDrawItem) {
  if (!pDrawItem) return kit::Answer::Pass();
  const auto item = FindDrawn(pDrawItem->itemID, pDrawItem->itemData);
  if (!item) return kit::Answer::Pass();
  return MENUDRAWITEMBLACK(pDrawItem, item->cPrompt, item->lPadre, item->hBitmap);
}

kit::Answer TMenu::MeasureItem(MEASUREITEMSTRUCT* pMeasureItem) {
  if (!pMeasureItem) return kit::Answer::Pass();
  const auto item = FindDrawn(pMeasureItem->itemID, pMeasureItem->itemData);
  if (!item) return kit::Answer::Pass();
  // The text gets 20 pixels of margin, and an item that runs an action 20 more: a prompt 80 wide
  // measures 120 with an action and 100 as an opener.
  const int width = ScreenTextWidth(StripAmpersands(item->cPrompt)) + 20 +
                    (item->bAction && !item->oSubMenu ? 20 : 0);
  MENUMEASUREITEM(pMeasureItem, width);
  return kit::Answer::Logical(true);
}

// Windows has no text to search in owner-drawn entries, so the letter is matched here. The reply
// carries the zero-based position in its low word, which is right only while aItems and the Win32
// entries have the same order. Pass is kept for a handle outside this menu; a letter without a
// match still gets an answer.
kit::Answer TMenu::MenuChar(int nChar, HMENU hMenu) {
  TMenu* menu = GetSubMenu(hMenu);
  if (!menu) return kit::Answer::Pass();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(nChar)));
  for (size_t i = 0; i < menu->aItems.size(); ++i) {
    const auto& item = menu->aItems[i];
    if (item->lSeparator || !item->lActive) continue;
    if (letter != 0 && stock::HotLetterOf(item->cPrompt) == letter) {
      return kit::Answer::Number(MAKELRESULT(i, MNC_EXECUTE));
    }
  }
  return kit::Answer::Number(MNC_IGNORE);
}

// ---- The menu bar ----

bool TMenu::SetBarHeight(int nHeight) {
  // -1 means the bar has no height entry yet. An existing one is removed before hBmpH is released,
  // since the menu would otherwise refer to a deleted bitmap.
  if (nHMenuBar != -1) {
    if (nHMenuBar == nHeight) return false;
    DeleteMenu(hMenu_, kHeightItemId, MF_BYCOMMAND);
  }
  hBmpH.reset();
  nHMenuBar = nHeight;
  const HWND main = oWnd && oWnd->hWnd ? oWnd->hWnd : window::GETWNDAPP();
  {
    const kit::WindowDC dc(main);
    hBmpH.reset(CreateCompatibleBitmap(dc.hdc(), 1, nHeight));
    const kit::MemoryDC memory(dc.hdc(), hBmpH);
    window::FillRectOpaque(memory.hdc(), RECT{0, 0, 1, nHeight}, nClrPane);
  }
  // A bitmap one pixel wide and nHeight high makes Windows raise the whole bar. The menu does not
  // take the bitmap over, so hBmpH has to keep it while the entry exists.
  AppendMenuA(hMenu_, MF_BITMAP | MF_HELP, kHeightItemId, reinterpret_cast<LPCSTR>(hBmpH.get()));
  if (oWnd && oWnd->hWnd) DrawMenuBar(oWnd->hWnd);
  return true;
}

void TMenu::DelMenuItem(int nId) {
  DeleteMenu(hMenu_, static_cast<UINT>(nId), MF_BYCOMMAND);
  nHMenuBar = -1;
}

void TMenu::SetColors(COLORREF nNewText, COLORREF nNewPane) {
  nClrText = nNewText;
  nClrPane = nNewPane;
}

HACCEL TMenu::hAccelerators() const { return oAccTable ? oAccTable->hAccel() : nullptr; }

void TMenu::Refresh() {
  if (oWnd) oWnd->SetMenuBar(shared_from_this());
}

// n counts from 1, while Windows counts positions from 0.
void TMenu::Hilite(int n) {
  if (oWnd && oWnd->hWnd) {
    HiliteMenuItem(oWnd->hWnd, hMenu_, static_cast<UINT>(n - 1), MF_BYPOSITION | MF_HILITE);
  }
}

void TMenu::UnHilite(int n) {
  if (oWnd && oWnd->hWnd) {
    HiliteMenuItem(oWnd->hWnd, hMenu_, static_cast<UINT>(n - 1), MF_BYPOSITION | MF_UNHILITE);
  }
}

void TMenu::Disable() {
  for (const auto& item : aItems) item->Disable();
}

void TMenu::Enable() {
  for (const auto& item : aItems) item->Enable();
  if (oWnd && oWnd->hWnd) DrawMenuBar(oWnd->hWnd);
}

// Takes the menu's own topic first, then that of its window, and the index when both are 0.
void TMenu::HelpTopic() {
  window::HelpLink& help = window::Linked<window::HelpLink>();
  if (nHelpId) {
    help.HelpTopic(nHelpId);
  } else if (oWnd && oWnd->nHelpId) {
    help.HelpTopic(oWnd->nHelpId);
  } else {
    help.HelpIndex();
  }
}

// Moves the item's picture into the shared strip and returns its slot, counted from 1. Items with
// the same cBitmap share a slot. When the strip is full the result is 0 and the item keeps its own
// bitmap.
int TMenu::LoadBmp(TMenuItem& oItem) {
  MenuRegistry& r = Registry();
  if (!oItem.hBitmap || oItem.hBitmap == r.hPlaceholder || oItem.cBitmap.empty()) {
    return oItem.nBitmap;
  }
  auto found = std::find_if(r.stripNames.begin(), r.stripNames.end(),
                            [&](const auto& entry) { return entry.first == oItem.cBitmap; });
  if (found == r.stripNames.end()) {
    if (static_cast<int>(r.stripNames.size()) >= kStripSlots) return 0;  // the strip is full
    r.stripNames.emplace_back(oItem.cBitmap, 0);
    found = r.stripNames.end() - 1;
    // The size is read after the name was added, so the first picture gets slot 1 and lies at x =
    // 16, matching the number stored in nBitmap.
    const int slot = static_cast<int>(r.stripNames.size());
    const kit::WindowDC screen(nullptr);
    const kit::MemoryDC target(screen.hdc(), r.hStrip);
    const kit::MemoryDC source(screen.hdc(), oItem.hBitmap);
    BitBlt(target.hdc(), slot * 16, 0, 16, 16, source.hdc(), 0, 0, SRCCOPY);
  }
  ++found->second;
  oItem.nBitmap = static_cast<int>(found - r.stripNames.begin()) + 1;
  // The DCs above are closed by now, so the bitmap can be deleted. The placeholder then marks the
  // item as loaded, and another call just returns nBitmap.
  DeleteObject(oItem.hBitmap);
  oItem.hBitmap = r.hPlaceholder;
  return oItem.nBitmap;
}

// ---- Teardown ----

void TMenu::DelItems() {
  while (!aItems.empty()) aItems.back()->Destroy();
}

void TMenu::Reset() {
  const bool wasPopup = lPopup;
  End();
  // End has reset the system menu, so its handle must be fetched anew.
  if (lSysMenu && oWnd && oWnd->hWnd) {
    Start(GetSystemMenu(oWnd->hWnd, FALSE), false);
  } else {
    Start(wasPopup ? CreatePopupMenu() : CreateMenu(), wasPopup);
    // End took the menu off the popup list and Start enters it only in the live list.
    if (wasPopup) Enlist(Registry().popups, this);
  }
}

// Lets go of the drawing bitmaps and ends the items, including those of submenus, but leaves the
// Win32 handle to End.
void TMenu::Destroy() {
  hBmpH.reset();
  for (const auto& item : aItems) {
    item->End();
    if (item->oSubMenu) item->oSubMenu->Destroy();
  }
  hDegrada.reset();
  Delist(Registry().live, this);
}

void TMenu::End() {
  if (!hMenu_) return;
  const HWND owner = oWnd ? oWnd->hWnd : nullptr;
  // The bar is detached first, or the window would be left with a destroyed menu. A different menu
  // set in the meantime stays where it is.
  if (owner && IsWindow(owner) && !lSysMenu && GetMenu(owner) == hMenu_) ::SetMenu(owner, nullptr);
  DelItems();
  if (lSysMenu) {
    // TRUE makes Windows drop the changed system menu and go back to the default one.
    if (owner && IsWindow(owner)) GetSystemMenu(owner, TRUE);
  } else {
    DestroyMenu(hMenu_);
  }
  // With the handle cleared, a further End, such as the one from the destructor, returns at once.
  hMenu_ = nullptr;
  Destroy();
  Delist(Registry().popups, this);
  if (oAccTable) oAccTable->End();
}

}  // namespace menus
