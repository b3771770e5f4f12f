// TBar: building the bar (New, NewAt) with its mode, look and header by owner and title, its
// controls (adding, grouping, deleting), its end, and rebuilding the main window's bar.
#include "menus/tbar.h"

#include <algorithm>
#include <array>

#include "base/program_hooks.h"
#include "menus/bar_desktop.h"
#include "menus/button_images.h"
#include "menus/tbtnbmp.h"
#include "tbar_support.h"
#include "users/user_look.h"
#include "window/drawing.h"
#include "window/lay_out_again.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace menus {
namespace {

// A COLORREF holds blue in its high byte and red in its low one: 3292412 is 0x323CFC, so red is
// 0xFC, green 0x3C and blue 0x32.
constexpr COLORREF kBarQzPane = 3292412;  // RGB 252,60,50

// The positions matter. IsSpecialTitle looks for the first and last entries anywhere inside a
// title, and IsLedgerTitle takes the first three as the ledger titles. A new entry belongs between
// the third and the last.
const std::array<const char*, 8> kSpecialTitles = {
    "Gestión de asientos",           "Gestión de movimientos NIC/NIIF",
    "Gestión de apuntes periódicos", "Plan general contable",
    "PROVEEDORES por provincias",    "CLIENTES por provincias",
    "CLIENTES por comunidades",      "Gráficos"};

bool OwnerIsPanelHost(const window::TWindow* oWnd) {
  return window::IsKindOf(oWnd, "TMDICHILD") || window::IsKindOf(oWnd, "TSHELL") ||
         window::IsKindOf(oWnd, "TPANELC");
}

// Gives the position counted from 1, the numbering that nMode uses: "left " is trimmed and raised
// to "LEFT" and gives 2. An empty or unknown text gives 1, the top bar.
int ModeOfText(const std::string& cMode) {
  static const std::array<const char*, 5> kModes = {"TOP", "LEFT", "RIGHT", "BOTTOM", "FLOAT"};
  const std::string mode = xb::Upper(xb::AllTrim(cMode));
  for (size_t i = 0; i < kModes.size(); ++i) {
    if (mode == kModes[i]) return static_cast<int>(i) + 1;
  }
  return 1;
}

// The header bitmap and pane of a mode-2 bar by product: these programs' row, else the fallback.
struct ProductHeader {
  COLORREF nPane;
  std::string cBmpHeader;
};
// The product name comes from a program hook. With no hook, or an answer that is not text, product
// stays empty and the fallback bitmap is used; the caller's own bitmap counts only in the first
// case.
ProductHeader HeaderOfProduct(const std::string& cBmpHeader) {
  std::string product;
  if (base::HookSupplied(base::kHookProduct)) {
    const xb::Value value = base::CallHook(base::kHookProduct);
    if (value.IsText()) product = xb::Upper(xb::AllTrim(value.AsText()));
  }
  if (product == "ZELMAR") return {kBarQzPane, cBmpHeader};
  return {kBarQzPane, "25001"};
}

// A name with a dot is passed on as text, and one made only of digits as a number, so "25001" is
// loaded by the number 25001. An empty name must be caught first, because all_of is true for an
// empty range and stoi would throw.
HBITMAP LoadHeaderBitmap(const std::string& cName) {
  if (cName.empty()) return nullptr;
  if (cName.find('.') != std::string::npos) return LOADBMPOWN(cName);
  const bool digits =
      std::all_of(cName.begin(), cName.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? LOADBMPOWN(std::stoi(cName)) : LOADBMPOWN(cName);
}

}  // namespace

// The first and last titles match as part of a longer text; the ones between must be equal to the
// whole trimmed title.
bool IsSpecialTitle(const std::string& cTitle) {
  const std::string title = xb::AllTrim(cTitle);
  if (title.find(kSpecialTitles.front()) != std::string::npos ||
      title.find(kSpecialTitles.back()) != std::string::npos) {
    return true;
  }
  return std::any_of(kSpecialTitles.begin(), kSpecialTitles.end(),
                     [&](const char* special) { return title == special; });
}

bool IsLedgerTitle(const std::string& cTitle) {
  const std::string title = xb::AllTrim(cTitle);
  if (title.find(kSpecialTitles[0]) != std::string::npos) return true;
  return title == kSpecialTitles[1] || title == kSpecialTitles[2];
}

// Takes off one leading digit at most: "1Caja" gives "Caja", but "12Caja" gives "2Caja".
std::string BarTitleText(const std::string& cTitle) {
  if (!cTitle.empty() && cTitle[0] >= '0' && cTitle[0] <= '9') return cTitle.substr(1);
  return cTitle;
}

bool TBar::IsKindOf(std::string_view cClass) const {
  return cClass == "TBAR" || TControl::IsKindOf(cClass);
}

// The mode is settled in steps, each able to overrule the one before: the mode text, the kind of
// owner, the classic setting, the special titles, and last an explicit nMode from the caller. Only
// then are the colours, the header and the sizes chosen, and the window is created at the end,
// when all of them are known.
std::shared_ptr<TBar> TBar::New(const BarArgs& a) {
  auto o = std::make_shared<TBar>();
  window::TWindow* owner = a.oWnd;
  o->oWnd = owner;
  o->nBtnWidth = a.nBtnWidth;
  o->nBtnHeight = a.nBtnHeight;
  o->l3DBar = a.l3D;
  o->oCursor = a.oCursor;
  const bool look07 = base::LLOOK07();
  const std::string mode = xb::Upper(xb::AllTrim(a.cMode));
  const kit::TRect client = owner && owner->hWnd ? owner->GetCliRect() : kit::TRect{};
  // The -1 and +1 put the outer edges just outside the owner's client area. With a client bottom
  // of 600 and buttons 30 high, a "BOTTOM" bar runs from 570 to 601.
  o->nTop = mode == "BOTTOM" ? client.nBottom - a.nBtnHeight : -1;
  o->nLeft = mode == "RIGHT" ? client.nRight - a.nBtnWidth - (a.l3D ? 3 : 0) : -1;
  o->nBottom = mode == "TOP" ? a.nBtnHeight : client.nBottom + 1;
  o->nRight = (mode == "TOP" || mode == "BOTTOM") ? client.nRight
              : mode == "LEFT"                    ? a.nBtnWidth + (a.l3D ? 3 : 0)
                                                  : client.nRight + 1;

  o->nMode = ModeOfText(mode);
  // Only a top bar is turned into a left one in these owners; a bar asked for at another edge
  // stays there.
  if (o->nMode == 1 && OwnerIsPanelHost(owner)) o->nMode = 2;
  if (users::LCLASSIC()) {
    o->nMode = 1;
    o->l3DBar = true;
  }
  const std::string title = owner ? owner->GetText() : "";
  if (IsSpecialTitle(title)) {
    o->lSpecial = true;
    // A ledger title in the 2007 look is the exception: it keeps the mode found so far and can
    // still become the 2007 top bar below.
    if (!(IsLedgerTitle(title) && look07)) {
      o->nMode = 1;
      o->l3DBar = true;
    }
  }
  if (a.nMode) o->nMode = *a.nMode;
  o->l3DLook = o->l3DBar;

  // Zero exactly when the mode is 2 at this point. Adjust later uses that zero to tell a panel
  // that fills the owner's height from other left bars.
  o->nLineStyle = o->nMode - 2;
  o->nClrText = GetSysColor(COLOR_BTNTEXT);
  o->nClrPane = GetSysColor(COLOR_BTNFACE);
  o->nStyle = WS_CHILD | WS_CLIPCHILDREN | (a.lHidden ? 0 : WS_VISIBLE) | (look07 ? 0 : WS_BORDER);
  o->aResScreen = BarScreenSize();

  // Mode 2 has two outcomes: in the 2007 look it becomes a horizontal top bar with a title band,
  // otherwise it stays a vertical panel under its header bitmap.
  if (o->nMode == 2) {
    o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
    const ProductHeader header = HeaderOfProduct(a.cBmpHeader);
    o->nClrPane = header.nPane;
    o->cBmpHeader = header.cBmpHeader;
    o->hBmpHeader.reset(LoadHeaderBitmap(o->cBmpHeader));
    if (look07) {
      const auto scheme = BarScheme();
      const bool ledger = IsLedgerTitle(title);
      o->nHBmpHeader = 0;
      o->nTop = -1;
      o->nLeft = -1;
      o->nRight = client.nRight;
      // The ledger height goes with the small buttons set below; 80 and 50 are the heights that
      // ShowTitle and HideTitle set later.
      o->nBottom = ledger ? 68 : o->lTitle ? 80 : 50;
      o->lCaptionBtns = true;
      o->nBtnWidth = 48;
      o->nBtnHeight = 45;
      // Screens up to 1024 wide, and ledger windows on every screen, get 25 by 25 buttons without
      // captions. HandleEvent repeats the screen part of this choice when the resolution changes.
      if (BarScreenSize().cx <= 1024 || ledger) {
        o->lCaptionBtns = false;
        o->nBtnWidth = o->nBtnHeight = 25;
      }
      // From here on the bar counts as a top bar for all layout code, and lSuperior is what still
      // tells it from a plain one. This has to come after the tests for mode 2 above.
      o->nMode = 1;
      o->lSuperior = true;
      o->nClrBar1 = scheme->nClrTPane1();
      o->nClrBar2 = scheme->nClrTPane2();
      o->nClrPane = scheme->nClrGroup();
      o->nClrBorder = scheme->nClrBorde();
      o->oFontLast = kit::TFont::Wrap(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
      // The bar owns this closure, so a shared pointer in it would keep the bar alive for ever.
      // The weak one lets it go, and a late resize then does nothing.
      o->bResized = [self = std::weak_ptr<TBar>(o)](int, int, int) {
        if (auto bar = self.lock()) bar->ResizeLFF2();
      };
    } else {
      // Without a bitmap the header has no height and the panel is 130 wide, which gives buttons
      // of 125.
      o->nHBmpHeader = o->hBmpHeader ? window::BMPHEIGHT(o->hBmpHeader) : 0;
      const int width = o->hBmpHeader ? window::BMPWIDTH(o->hBmpHeader) : 130;
      o->nRight = o->nLeft + width;
      o->nBtnWidth = o->nMode == 1 ? 31 : width - 5;
      o->nBtnHeight = 29;
    }
  }
  // The brush is made only now because both mode-2 branches may have changed nClrPane.
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
  o->bLClicked = [](int, int, WPARAM) { return true; };
  o->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  o->Create();
  // When the window can't be created the bar is still returned, but the owner's oBar is left
  // alone. Callers have to look at hWnd, not only at the pointer.
  if (!o->hWnd) return o;
  if (owner) owner->oBar = o;

  if (owner && window::IsKindOf(owner, "TMDIFRAME") && !window::LDIRECTMODE()) {
    kit::Seam<BarDesktop>::Get().FrameBarCreated(*o, *owner);
  }
  return o;
}

// Takes the place and size as given, without looking at the owner's kind or title or at the
// classic setting. Right and bottom are inclusive: nLeft 10 with nWidth 100 gives nRight 109.
std::shared_ptr<TBar> TBar::NewAt(const BarAtArgs& a) {
  auto o = std::make_shared<TBar>();
  o->oWnd = a.oWnd;
  o->nTop = a.nTop;
  o->nLeft = a.nLeft;
  o->nBottom = a.nTop + a.nHeight - 1;
  o->nRight = a.nLeft + a.nWidth - 1;
  o->nBtnWidth = a.nBtnWidth;
  o->nBtnHeight = a.nBtnHeight;
  o->l3DBar = o->l3DLook = a.l3D;
  o->oCursor = a.oCursor;
  o->nMode = ModeOfText(a.cMode);
  o->nLineStyle = a.nLineStyle;
  o->nClrText = GetSysColor(COLOR_BTNTEXT);
  o->nClrPane = a.l3D ? GetSysColor(COLOR_BTNFACE) : 8421504;
  // Line style 0 overrides both the mode text and the button size of the caller.
  if (a.nLineStyle == 0) {
    o->nMode = 2;
    o->nBtnWidth = o->nBtnHeight = 80;
    o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
  }
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->nStyle = WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | (base::LLOOK07() ? 0 : WS_BORDER);
  o->aResScreen = BarScreenSize();
  o->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  o->Create();
  if (o->hWnd && a.oWnd) a.oWnd->oBar = o;
  return o;
}

// ---- Controls ----

void TBar::Add(const std::shared_ptr<window::TWindow>& oCtrl, std::optional<int> nAt) {
  if (!oCtrl) return;
  // nAt counts from 1: 1 puts the control first. Without nAt, or with one outside the list, the
  // control goes to the end.
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aControls.size())) {
    aControls.insert(aControls.begin() + (*nAt - 1), oCtrl);
  } else {
    aControls.push_back(oCtrl);
  }
  // The range is tested again because this list may differ in length from aControls.
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aOrgControls.size())) {
    aOrgControls.insert(aOrgControls.begin() + (*nAt - 1), oCtrl);
  } else {
    aOrgControls.push_back(oCtrl);
  }
  if (window::IsKindOf(oCtrl.get(), "TCOMBOBOX")) {
    oCombo = oCtrl;
    lTieneCombo = true;
  }
}

void TBar::AddGroup(int nAt) { SetGroupStart(nAt, true); }

void TBar::DelGroup(int nAt) { SetGroupStart(nAt, false); }

// Changes the flag, the group count and the positions together. Asking for the state the button
// already has returns early; otherwise the count and the 8 pixel shift would be applied twice.
void TBar::SetGroupStart(int nAt, bool lOn) {
  if (nAt < 1 || nAt > static_cast<int>(aControls.size())) return;
  auto* btn = ControlAt<TBtnBmp>(nAt - 1);
  if (!btn || btn->lGroup == lOn) return;
  btn->lGroup = lOn;
  nGroups += lOn ? 1 : -1;
  const int shift = lOn ? 8 : -8;
  // Starts at the button itself, so the gap opens or closes in front of it, and everything after
  // it moves along: down or up in a vertical bar, sideways in the other modes.
  for (auto& ctrl : Controls<window::TControl>(nAt - 1)) {
    if (nMode == 2 || nMode == 3) {
      ctrl.SetTop(ctrl.GetTop() + shift);
    } else {
      ctrl.SetLeft(ctrl.GetLeft() + shift);
    }
  }
}

void TBar::Del(int nAt) {
  if (nAt < 1 || nAt > static_cast<int>(aControls.size())) return;
  // This shared pointer keeps the control alive after it leaves both lists. btn is a bare pointer
  // to the same object and is still used below.
  const auto gone = aControls[nAt - 1];
  auto* btn = ControlAt<TBtnBmp>(nAt - 1);
  // When a group loses its first button, the next button starts the group instead and the count
  // stays. If the next one already starts a group of its own, the removed group had one button
  // only, and the count drops by one.
  if (btn && btn->lGroup && nAt < static_cast<int>(aControls.size())) {
    if (auto* next = ControlAt<TBtnBmp>(nAt)) {
      if (!next->lGroup) {
        next->lGroup = true;
      } else {
        --nGroups;
      }
    }
  } else if (btn && btn->lGroup) {
    --nGroups;
  }
  aControls.erase(aControls.begin() + (nAt - 1));
  std::erase(aOrgControls, gone);
  if (btn) {
    // Entries that refer to the button must go while btn can still be compared with them.
    std::erase_if(aBotones, [btn](const std::shared_ptr<BarEntry>& entry) {
      return entry && entry->IsEntryOf(*btn);
    });
  }
  if (gone == oCombo) {
    oCombo.reset();
    lTieneCombo = false;
  }
  // The window is destroyed after the lists have let go of the control, and BtnAdjust then closes
  // the gap among those that remain.
  if (gone->hWnd) DestroyWindow(gone->hWnd);
  BtnAdjust();
}

std::vector<std::shared_ptr<TBtnBmp>> TBar::Buttons() const { return Controls<TBtnBmp>().Shared(); }

// The pointers are borrowed from aBotones and hold only until that list changes.
std::vector<BarEntry*> TBar::Entries() {
  std::vector<BarEntry*> out;
  for (const auto& entry : aBotones) out.push_back(entry.get());
  return out;
}

bool TBar::End() {
  if (oWnd && window::IsKindOf(oWnd, "TMDIFRAME") && oWnd->oFavorBar) {
    // Forgotten first: the favourites bar may be a bar of the frame too.
    const auto favourites = std::move(oWnd->oFavorBar);
    oWnd->oFavorBar.reset();
    // A bar that is itself the favourites bar must not end itself again from here.
    if (auto* fav = favourites->Window(); fav && fav != this) fav->End();
  }
  EndFloatingWindow();
  hBmpHeader.reset();
  return TControl::End();
}

// Ends the present bar or bars, builds a new one, lets the program fill it through a hook, and
// only then shows it and lays the window out again. Without a main window it does nothing. The
// result is 0 either way.
int RELOADMAINBUTTONBAR() {
  const auto main = window::WNDMAIN();
  if (!main) return 0;
  const auto endBar = [](const std::shared_ptr<window::ButtonBar>& bar) {
    if (!bar) return;
    if (auto* wnd = bar->Window()) {
      // Takes the shared hand cursor off the buttons before their bar ends.
      OCURSORHAND(wnd->aControls, true);
      wnd->End();
    }
  };
  // With the favourites bar in oBar, the ordinary bar sits in oBarSec, so both have to be ended
  // and forgotten. Otherwise oBar is the only one to end.
  if (main->oBar && main->oBar->Window() &&
      xb::Upper(main->oBar->Window()->ClassName()) == "FAVOREX") {
    endBar(main->oBarSec);
    endBar(main->oBar);
    main->oBarSec.reset();
    main->oFavorBar.reset();
  } else {
    endBar(main->oBar);
  }
  main->oBar.reset();
  const bool dark = window::LBLACKLOOK();
  // In the dark look the bar is born hidden, because the favourites bar may take over its buttons
  // below. TBar::New has already put it in the window's oBar when the hook runs.
  auto bar = TBar::New(
      {.oWnd = main.get(), .nBtnWidth = 25, .nBtnHeight = 27, .l3D = true, .lHidden = dark});
  base::CallHook("CARGARBOTONERA", {window::WindowValue(bar)});
  OCURSORHAND(bar->aControls);
  // The favourites bar is looked up after the hook has run. It takes the buttons and the place in
  // oBar, while the new bar stays hidden in oBarSec. Without one, the new bar is shown in the dark
  // look too.
  if (dark && main->oFavorBar) {
    main->oFavorBar->TakeButtonsFrom(*bar);
    main->oFavorBar->GetCoors();
    main->oBar = main->oFavorBar;
    main->oBarSec = bar;
    main->oBar->Show();
  } else {
    main->oBar = bar;
    bar->Show();
  }
  window::LayOutAgain(main.get());
  return 0;
}

// The cursor is created once and shared by all buttons. Controls of other classes keep their own,
// and lRemove sets null instead of an earlier cursor.
bool OCURSORHAND(const std::vector<std::shared_ptr<window::TWindow>>& aControls, bool lRemove) {
  static const auto hand = kit::TCursor::New("HAND");
  for (const auto& ctrl : aControls) {
    if (!ctrl) continue;
    const std::string cls = xb::Upper(ctrl->ClassName());
    if (cls != "TBTNBMP" && cls != "TBUTTON") continue;
    ctrl->oCursor = lRemove ? nullptr : hand;
  }
  return true;
}

// Reads the setting when called without a value and changes it when given one; either way it
// returns the setting now in force. It starts as true.
bool LLOOK10(std::optional<bool> lOn) {
  static bool look10 = true;
  if (lOn) look10 = *lOn;
  return look10;
}

BarDesktop& BarDesktop::Production() {
  static BarDesktop desktop;
  return desktop;
}

}  // namespace menus
