// The window tab strip: its tabs, selection, removal, arrangements and context menu. Painting
// and the mouse are in ttabex_paint.cpp.
#include "desktop/ttabex.h"

#include <algorithm>
#include <any>

#include "base/program_hooks.h"
#include "desktop_child.h"
#include "kit/flag_scope.h"
#include "kit/message_loop.h"
#include "kit/sys_wait.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

// Gives the key for matching prompts without regard to case or outer blanks. cSetOption,
// lSetOption and HideBtn compare through it, while MarkDisabled trims but stays case-sensitive.
std::string TabLowerTrim(std::string_view text) {
  return xb::CollationTable::Current().Lower(xb::AllTrim(text));
}

// Presses a window's close button: the control's own click.
void PressTabCloseButton(window::TWindow& oButton) {
  // A TControl is clicked through its own method. Any other window that has a handle gets BM_CLICK
  // by SendMessageA, which returns after the button has handled it.
  if (auto* control = dynamic_cast<window::TControl*>(&oButton)) {
    control->Click();
  } else if (oButton.hWnd) {
    SendMessageA(oButton.hWnd, BM_CLICK, 0, 0);
  }
}

// Calls an arrangement of the frame by name when a program registered it.
void CallTabArrangement(std::string_view cName, std::initializer_list<xb::Value> args) {
  if (base::HookSupplied(cName)) base::CallHook(cName, args);
}

}  // namespace

TabsFrameLink& TabsFrameLink::Production() {
  static TabsFrameLink absent;
  return absent;
}

bool TabWindowOpen(const window::TWindow& oWindow) {
  // The object can outlive its window, so a stored handle is not enough: IsWindow also rejects one
  // whose window has been destroyed.
  return oWindow.hWnd != nullptr && IsWindow(oWindow.hWnd);
}

std::string TabTitle(std::string_view cTitle) {
  std::string text = xb::AllTrim(cTitle);
  // Drops one leading digit from 1 to 9 and trims again, so "3 Clientes" gives "Clientes". A
  // leading 0 stays, and an empty title is returned empty.
  if (!text.empty() && text[0] >= '1' && text[0] <= '9') text = xb::AllTrim(text.substr(1));
  return text;
}

// ---- TTabItem ----

TTabItem::TTabItem(TTabEx* oStrip, std::weak_ptr<window::TWindow> oWindow, std::string cText)
    : oWnd(oStrip), oAsociada(std::move(oWindow)), cPrompt(std::move(cText)) {}

bool TTabItem::IsOver(int nRow, int nCol) const {
  // A tab that LayOut left out has an empty rectangle and cannot be hit. Both edges count as
  // inside, so neighbouring tabs share a column, and GetOver gives that column to the earlier tab.
  return aRect.nRight > aRect.nLeft && nRow >= aRect.nTop && nRow <= aRect.nBottom &&
         nCol >= aRect.nLeft && nCol <= aRect.nRight;
}

bool TTabItem::WindowEnabled() const {
  const auto window = oAsociada.lock();
  return window && TabWindowOpen(*window) && IsWindowEnabled(window->hWnd);
}

// ---- TTabEx: construction ----

TTabEx::TTabEx() {
  // The desk tab lives outside aItems, so it has no tab position; option 0 stands for it. It has
  // no window either, which makes WindowEnabled false and keeps the close box off it.
  oDash = std::make_shared<TTabItem>(this, std::weak_ptr<window::TWindow>(), kDeskPrompt);
}

bool TTabEx::IsKindOf(std::string_view cClass) const {
  return cClass == "TTABEX" || TControl::IsKindOf(cClass);
}

// Fills the fields before the control is placed. Without an owner in the arguments it takes the
// default window, and if that is null too, the text colour comes from the system's button text.
// The strip starts with the desk tab marked as selected.
std::shared_ptr<TTabEx> TTabEx::New(const TabExArgs& a) {
  auto o = std::make_shared<TTabEx>();
  window::TWindow* owner = a.oWnd ? a.oWnd : window::GETWNDDEFAULT();
  o->bAction = a.bAction;
  o->nOption = a.nOption;
  o->nClrText = a.nClrFore.value_or(owner ? owner->nClrText : GetSysColor(COLOR_BTNTEXT));
  o->nClrPane = a.nClrBack.value_or(GetSysColor(COLOR_BTNFACE));
  o->cMsg = a.cMsg;
  o->lDesign = a.lDesign;
  o->lSelDash = true;
  // A raw pointer is captured because a shared_ptr held in the object's own bRClicked would form a
  // cycle and keep the strip alive for good.
  TTabEx* self = o.get();  // the closure lives in the object
  o->bRClicked = [self](int nRow, int nCol, WPARAM, window::TWindow*) {
    self->MenuContextual(nRow, nCol);
  };
  const DWORD style = WS_VISIBLE | WS_TABSTOP | (a.lDesign ? WS_CLIPSIBLINGS : 0);
  PlaceDesktopControl(*o, owner, "TTABEX", style, a.nTop, a.nLeft, a.nWidth, a.nHeight);
  return o;
}

// ---- Tabs ----

void TTabEx::AddItem(const std::string& cPrompt, window::TWindow* oWindow) {
  std::weak_ptr<window::TWindow> link;
  // The tab does not own its window. For a window not held by a shared_ptr, weak_from_this gives
  // an empty link, and the tab then behaves as one whose window is gone.
  if (oWindow) link = oWindow->weak_from_this();
  aItems.push_back(std::make_shared<TTabItem>(this, std::move(link), cPrompt));
  lSelDash = false;
  Refresh();
}

// Returns the 1-based position, or 0 for a null window and for one that has no tab.
int TTabEx::FindWindowTab(const window::TWindow* oWindow) const {
  if (!oWindow) return 0;
  for (size_t i = 0; i < aItems.size(); ++i) {
    const auto window = aItems[i]->oAsociada.lock();
    // The handles are compared as well, so a different object for the same window finds its tab.
    // The test for a null handle stops two windows that are not yet created from matching each
    // other.
    if (window.get() == oWindow || (window && oWindow->hWnd && window->hWnd == oWindow->hWnd)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Removes tab n, or the selected one when n is absent. With lEnd the window is closed first,
// through its close button when lBtn is set and it has one. The result is false when a removal is
// already running, the position is out of range or the window stays open; the tab then remains.
bool TTabEx::DelItem(std::optional<int> n, bool lEnd, bool lBtn) {
  // Closing a window can run code that comes back to this strip, and a nested removal would work
  // on a list that is changing.
  if (lProcesando) return false;
  const int count = static_cast<int>(aItems.size());
  const int tab = n.value_or(nOption);
  // An empty strip passes this check whatever the position, so that the call still reaches the
  // branch that hides the strip.
  if (count > 0 && (tab < 1 || tab > count)) return false;
  const kit::FlagScope busy(lProcesando);
  if (count == 0) {
    aItems.clear();
    Hide();
  } else {
    // This copy keeps the item alive while its window closes, even if that takes the tab out of
    // aItems.
    const std::shared_ptr<TTabItem> item = aItems[tab - 1];
    if (lEnd) {
      if (const auto window = item->oAsociada.lock(); window && TabWindowOpen(*window)) {
        // A window that refuses to end keeps its tab.
        if (lBtn && window->oBtnClose) {
          PressTabCloseButton(*window->oBtnClose);
          // Pending messages run before the check, because the button's click may have only queued
          // the closing.
          kit::SYSREFRESH();
          if (TabWindowOpen(*window)) return false;
        } else if (!window->End()) {
          return false;
        }
      }
    }
    std::erase(aItems, item);  // by identity: the closing window may have moved the tabs
  }
  auto& frame = kit::Seam<TabsFrameLink>::Get();
  if (!aItems.empty()) {
    // Selection goes to the first tab that is not disabled, not to the neighbour of the removed
    // one. With A disabled, removing C from A, B, C selects B at position 2. If all are disabled,
    // the first is taken.
    const auto enabled = std::find_if(aItems.begin(), aItems.end(),
                                      [](const auto& item) { return !item->lDisable; });
    const int first = enabled == aItems.end() ? 1 : static_cast<int>(enabled - aItems.begin()) + 1;
    // Cleared before the selection, since SetOption activates a window and a DelItem called from
    // there would otherwise be refused.
    lProcesando = false;
    SetOption(first);
  } else if (frame.HasDashboard()) {
    nOption = 0;
    lSelDash = true;
    frame.GoDashboard();
    frame.ResizeFrame();
  } else {
    nOption = 0;
  }
  Refresh();
  return true;
}

std::string TTabEx::GetText(std::optional<int> n) const {
  // With the desk tab selected nOption is 0, so the default position falls out of range and the
  // text is empty.
  const int tab = n.value_or(nOption);
  if (tab < 1 || tab > static_cast<int>(aItems.size())) return {};
  return xb::AllTrim(aItems[tab - 1]->cPrompt);
}

std::vector<std::string> TTabEx::aPrompts() const {
  std::vector<std::string> prompts;
  for (const auto& item : aItems) prompts.push_back(item->cPrompt);
  return prompts;
}

window::TWindow* TTabEx::oWndAsociadaActive() const {
  if (nOption < 1 || nOption > static_cast<int>(aItems.size())) return nullptr;
  // The pointer carries no ownership: the locked reference ends with this statement, so the caller
  // may use it only while something else holds the window.
  return aItems[nOption - 1]->oAsociada.lock().get();
}

int TTabEx::GetOver(int nRow, int nCol) const {
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (aItems[i]->IsOver(nRow, nCol)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// ---- Selection ----

void TTabEx::ShowSelectedWindow(int n) {
  // Indexes aItems without a check, so n must lie between 1 and the number of tabs.
  if (const auto window = aItems[n - 1]->oAsociada.lock(); window && TabWindowOpen(*window)) {
    window->Show();
  }
}

// Selects tab n: marks it, shows its window, hides the dashboard, activates the MDI child and then
// sets the splitter. Option 0 goes to the dashboard if there is one; other positions out of range
// are ignored. lSelDash is left alone, so callers that change between desk and tabs set it
// themselves.
void TTabEx::SetOption(int n) {
  auto& frame = kit::Seam<TabsFrameLink>::Get();
  if (n == 0 && frame.HasDashboard()) {
    nOption = 0;
    frame.GoDashboard();
    return;
  }
  if (n < 1 || n > static_cast<int>(aItems.size())) return;
  nOption = n;
  Refresh();
  // With tiled windows they are all visible at once, so every tab's window is shown and not just
  // the chosen one.
  if (frame.Tiles()) {
    for (int i = 1; i <= static_cast<int>(aItems.size()); ++i) ShowSelectedWindow(i);
  } else {
    ShowSelectedWindow(n);
  }
  frame.HideDashboard();
  // bAction is not called here; its presence is what makes the strip activate the child through
  // the MDI client.
  if (bAction) {
    const auto window = aItems[n - 1]->oAsociada.lock();
    window::TWindow* client = frame.MdiClient();
    if (window && client && client->hWnd && TabWindowOpen(*window)) {
      // The child that activates marks its tab (SetActive) while this runs.
      const kit::FlagScope activating(lActivating_);
      SendMessageA(client->hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->hWnd), 0);
    }
  }
  const std::string text = GetText(n);
  // The whole text must equal an entry of the zoom list here, whereas SetActive also accepts an
  // entry that merely begins with it.
  if (std::find(aZooms.begin(), aZooms.end(), text) != aZooms.end()) {
    Zoom();
  } else {
    Restore();
  }
  frame.HideDashboard();
}

int TTabEx::cSetOption(const std::string& cPrompt) {
  // Cleared even when no prompt matches. lSetOption runs the same search but leaves lSelDash as it
  // was.
  lSelDash = false;
  const std::string wanted = TabLowerTrim(cPrompt);
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (TabLowerTrim(aItems[i]->cPrompt) == wanted) {
      SetOption(static_cast<int>(i) + 1);
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool TTabEx::lSetOption(const std::string& cPrompt) {
  const std::string wanted = TabLowerTrim(cPrompt);
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (TabLowerTrim(aItems[i]->cPrompt) == wanted) {
      SetOption(static_cast<int>(i) + 1);
      return true;
    }
  }
  return false;
}

// Called for a window that has become active, to bring the strip into line with it. A window
// without a tab changes nothing.
void TTabEx::SetActive(window::TWindow* oWindow) {
  const int tab = FindWindowTab(oWindow);
  if (tab == 0) return;
  nOption = tab;
  // The tab is already marked by now. Going on would reach SetOption again and send a second
  // activation from inside the first.
  if (lActivating_) return;  // the strip itself is activating that window
  const std::string text = GetText(tab);
  // The non-exact comparison of the zoom list: an entry that begins with the tab's text.
  const bool zoom = !text.empty() && std::any_of(aZooms.begin(), aZooms.end(), [&](const auto& z) {
    // For a tab "Clientes" the entry "Clientes VIP" matches; for a tab "Clientes VIP" the entry
    // "Clientes" does not.
    return z.compare(0, text.size(), text) == 0;
  });
  if (zoom) {
    Zoom();
  } else {
    Restore();
  }
  kit::Seam<TabsFrameLink>::Get().HideDashboard();
  SetOption(tab);
  Refresh();
}

void TTabEx::DisableItem(const std::string& cPrompt) { MarkDisabled(cPrompt, true); }

void TTabEx::EnableItem(const std::string& cPrompt) { MarkDisabled(cPrompt, false); }

// Only the first tab with this prompt is changed; an unknown prompt has no effect.
void TTabEx::MarkDisabled(const std::string& cPrompt, bool lDisabled) {
  const std::string wanted = xb::AllTrim(cPrompt);
  for (const auto& item : aItems) {
    if (xb::AllTrim(item->cPrompt) == wanted) {
      item->lDisable = lDisabled;
      return;
    }
  }
}

void TTabEx::HideBtn(const std::string& cPrompt) {
  const std::string wanted = TabLowerTrim(cPrompt);
  for (const auto& item : aItems) {
    if (TabLowerTrim(item->cPrompt) == wanted) {
      item->lShowBtn = false;
      return;
    }
  }
}

void TTabEx::AddToZoom(const std::string& cTitle) {
  // Titles are stored without their leading digit, and once each.
  const std::string text = TabTitle(cTitle);
  if (std::find(aZooms.begin(), aZooms.end(), text) == aZooms.end()) aZooms.push_back(text);
}

// ---- Arrangements ----

bool TTabEx::ArrangementRefused() const {
  if (kit::Seam<TabsFrameLink>::Get().CoverFlowShown()) return true;
  // A single open window that is inactive or disabled blocks the arrangement. Tabs whose window is
  // gone do not count.
  return std::any_of(aItems.begin(), aItems.end(), [](const auto& item) {
    const auto window = item->oAsociada.lock();
    return window && TabWindowOpen(*window) && (!window->lActive || !IsWindowEnabled(window->hWnd));
  });
}

int TTabEx::Mosaico(bool lMosaico, std::optional<bool> lHorizontal) {
  if (ArrangementRefused()) return 0;
  // An omitted lHorizontal travels as an empty value, not as false, so MOSAICO07 applies its own
  // default for it, which is true.
  CallTabArrangement("MOSAICO07",
                     {xb::Value(lMosaico), lHorizontal ? xb::Value(*lHorizontal) : xb::Value()});
  return 0;
}

int TTabEx::Tablero() {
  if (ArrangementRefused()) return 0;
  CallTabArrangement("TABLERO07", {});
  return 0;
}

void TTabEx::Zoom() {
  auto& frame = kit::Seam<TabsFrameLink>::Get();
  const std::optional<int> left = frame.SplitterLeft();
  if (!left) return;
  // Only the first zoom saves the splitter position. From 220, nAlmacen takes 220 and the splitter
  // moves to 15; a second Zoom must not save that 15, or Restore could not return to 220.
  if (nAlmacen == -1) nAlmacen = *left;
  frame.MoveSplitter(15);
  frame.ResizeFrame();
}

void TTabEx::Restore() {
  auto& frame = kit::Seam<TabsFrameLink>::Get();
  // The value -1 means that nothing is saved. Restore is then just a resize, which lets SetOption
  // call it for any tab outside the zoom list.
  if (nAlmacen != -1) {
    frame.MoveSplitter(nAlmacen);
    nAlmacen = -1;
  }
  frame.ResizeFrame();
}

// Closes the tool windows, then the tabs whose window has a close button, then the rest. True
// means that no tab is left; the strip is then hidden and the dashboard shown if there is one.
bool TTabEx::CerrarTodasWnd() {
  // The main window's tool windows close through their own close buttons.
  if (base::HookSupplied(base::kHookMainWindow)) {
    if (const auto main = window::WindowOf(base::OWND())) {
      // Works on a copy, since closing a tool window may change the main window's own list.
      const std::vector<std::any> tools = main->aTools;
      for (const std::any& tool : tools) {
        // The pointer form of any_cast gives null for an entry of another type instead of
        // throwing.
        const auto* held = std::any_cast<std::shared_ptr<window::TWindow>>(&tool);
        if (held && *held && (*held)->oBtnClose) PressTabCloseButton(*(*held)->oBtnClose);
      }
    }
  }
  kit::SYSWAIT(0.1);
  // Windows with a close button first, by their button.
  const std::vector<std::shared_ptr<TTabItem>> tabs = aItems;
  for (const auto& item : tabs) {
    const auto window = item->oAsociada.lock();
    if (!window || !window->oBtnClose) continue;
    // Positions shift after each removal, so the tab is looked up again by identity; one that has
    // already gone is skipped.
    const auto at = std::find(aItems.begin(), aItems.end(), item);
    if (at == aItems.end()) continue;
    DelItem(static_cast<int>(at - aItems.begin()) + 1);
    kit::SYSREFRESH();
  }
  // The others from the first; one that refuses stops here and keeps its tab and those after.
  while (!aItems.empty()) {
    // A refusal leaves the list unchanged, so without the break this loop would not end.
    if (!DelItem(1)) break;
  }
  Refresh();
  const bool lAll = aItems.empty();
  auto& frame = kit::Seam<TabsFrameLink>::Get();
  if (lAll) {
    Hide();
    if (frame.HasDashboard()) {
      lSelDash = true;
      frame.GoDashboard();
    }
  }
  return lAll;
}

void TTabEx::MenuContextual(int nRow, int nCol) {
  // One tab with an open window is enough for the menu to appear.
  const bool children = std::any_of(aItems.begin(), aItems.end(), [](const auto& item) {
    const auto window = item->oAsociada.lock();
    return window && TabWindowOpen(*window);
  });
  if (!children || !hWnd) return;
  // The items that follow go into this menu until MENUEND. Their actions capture the strip by
  // plain pointer, so it must still exist when one is chosen.
  const auto menu = menus::MENUBEGIN(true);
  menus::MENUADDITEM({.cPrompt = "Mosaico horizontal",
                      .bAction = [this](menus::TMenuItem&) { Mosaico(true, true); }});
  menus::MENUADDITEM({.cPrompt = "Mosaico vertical",
                      .bAction = [this](menus::TMenuItem&) { Mosaico(true, false); }});
  menus::MENUADDITEM(
      {.cPrompt = "Maximizar", .bAction = [this](menus::TMenuItem&) { Mosaico(false); }});
  menus::MENUADDITEM();
  menus::MENUADDITEM(
      {.cPrompt = "Cerrar todas", .bAction = [this](menus::TMenuItem&) { CerrarTodasWnd(); }});
  menus::MENUEND();
  menu->Activate(nRow, nCol, this);
}

}  // namespace desktop
