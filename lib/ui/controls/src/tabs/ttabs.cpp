// TTabs: creation, layout and scrolling, choosing a tab, and the 2007 look's combo box.
#include "controls/ttabs.h"

#include <algorithm>

#include "base/program_hooks.h"
#include "controls/tabs_persistence.h"
#include "controls/small_controls.h"
#include "controls/tfolder.h"
#include "kit/dc_scopes.h"
#include "stock/child_placement.h"
#include "users/user_look.h"
#include "window/window_persistence.h"
#include "window/window_table.h"

namespace controls {
namespace {

// Keeps a strip of tabs: measures the prompts, scrolls them when they do not fit and turns clicks
// and accelerator letters into a choice passed to bAction. aSizes runs parallel to aPrompts and is
// read by the hit test and the painters, so a change of prompts must be followed by Default before
// the next paint. nFirst is the first tab shown when scrolled, and lBottom, set while painting,
// tells the scroll buttons that the last tab is in view. In the 2007 look NewTab may put a combo
// box on the owner's button bar, and oCombo then takes over from the strip.
constexpr int kTabsCellHeight = 15;
constexpr int kTabsCellWidth = 6;
constexpr COLORREF kTabsBack = 13292503;  // RGB 215,211,202
constexpr int kTabsButtonsWidth = 32, kTabsButtonsHeight = 16;
constexpr int kTabsHeight = 22;
// Clicks below this row are ignored; it equals the bottom row of the rounded tabs.
constexpr int kTabsRowLimit = 18;
// The distance from one tab's left edge to the next is its size plus this. Both painters add the
// same 10, and the three must change together or clicks land on the wrong tab.
constexpr int kTabsStep = 10;

// Falls back to the stock font when there is none, as the painting does, so that widths match the
// drawn text.
int TabsTextWidth(HWND hWnd, HFONT hFont, const std::string& prompt) {
  const std::string text = FolderPromptText(prompt);
  const HFONT hUsed = hFont ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return kit::TextExtent(hWnd, hUsed, text).cx;
}

// The "TABS" brush of the programs' pictures (the bitmap lives as long as the program); nullptr
// when the program has no such picture.
std::shared_ptr<kit::TBrush> TabsBrush() {
  static const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), "TABS");
  return bitmap ? kit::TBrush::Pattern(bitmap) : nullptr;
}

std::shared_ptr<kit::TFont> TabsFont(bool lBold) {
  return kit::TFont::New({.cFaceName = kit::GETDEFAULTFONTNAME(),
                          .nHeight = kit::GETDEFAULTFONTHEIGHT(),
                          .lBold = lBold});
}

}  // namespace

const std::vector<std::string> TTabs::aProperties = {"aPrompts", "nAlign", "nClrText", "nClrPane",
                                                     "nOption",  "nTop",   "nLeft",    "nWidth",
                                                     "nHeight",  "Cargo"};

// args is taken by value, so clearing lTabStop leaves the caller's copy alone. The Tab key then
// does not stop at the bar.
std::shared_ptr<stock::TScrollBar> TQZScrllBar(stock::ScrollBarArgs args) {
  args.lTabStop = false;
  return stock::TScrollBar::New(args);
}

bool RegisterTabsClass() { return TTabs::lRegistered = RegisterSmallControlClass("TTABS"); }

bool TTabs::IsKindOf(std::string_view cClass) const {
  return cClass == "TTABS" || TControl::IsKindOf(cClass);
}

// Prompts, option, line style and fonts are set before the window is created, because Default
// measures with them and a paint may follow at once. NewTab comes last since it shrinks the
// finished strip.
std::shared_ptr<TTabs> TTabs::New(const TabsArgs& a) {
  RegisterTabClassesForPersistence();
  auto o = std::make_shared<TTabs>();
  o->aPrompts = a.aPrompts;
  o->bAction = a.bAction;
  o->nxOption = a.nOption;
  o->lDesign = a.lDesign;
  o->cMsg = a.cMsg;
  o->nLineStyle = users::LCLASSIC() ? 1 : 0;
  o->oFont = TabsFont(true);
  o->oFont2 = TabsFont(false);
  o->SetColor(a.nClrFore.value_or(a.oWnd ? a.oWnd->nClrText : 0), kTabsBack, TabsBrush());
  o->Register(CS_VREDRAW | CS_HREDRAW);
  DWORD style = WS_VISIBLE | WS_CLIPCHILDREN;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  stock::CreateChild(*o, a.oWnd, o->ClassName(), style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = kTabsCellHeight,
                      .nCellWidth = kTabsCellWidth});
  // Without a window there is nothing to measure in or to hold the scroll buttons, so a failed
  // creation skips the layout but still returns the object.
  if (o->hWnd) {
    o->Default();
    if (o->nLineStyle == 0) o->SetHeight(kTabsHeight);
  }
  if (base::LLOOK07()) o->NewTab(a);
  return o;
}

// Attaches to a control of a dialog by its id. No layout is done here: Initiate calls Default once
// the window exists.
std::shared_ptr<TTabs> TTabs::ReDefine(int nId, const std::vector<std::string>& aPrompts,
                                       TabsAction bAction, window::TWindow* oWnd, int nOption) {
  RegisterTabClassesForPersistence();
  auto o = std::make_shared<TTabs>();
  o->aPrompts = aPrompts;
  o->bAction = std::move(bAction);
  o->nxOption = nOption;
  o->nLineStyle = users::LCLASSIC() ? 1 : 0;
  o->oFont = TabsFont(false);
  o->oFont2 = TabsFont(true);
  o->SetColor(oWnd ? oWnd->nClrText : 0, kTabsBack, o->nLineStyle == 0 ? nullptr : TabsBrush());
  o->Register(CS_VREDRAW | CS_HREDRAW);
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TTabs::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  // The dialog may have no control with this id; the strip then stays without a layout.
  if (!hWnd) return;
  Default();
  if (nLineStyle == 0) SetHeight(kTabsHeight);
}

// Rebuilds the layout from aPrompts and may be called again at any time: sizes are measured
// afresh, while the scroll buttons are made only once, on the first call that has a window.
void TTabs::Default() {
  if (nFirst < 1) nFirst = 1;
  lBottom = false;
  aSizes.clear();
  for (const std::string& prompt : aPrompts) {
    // Widths use oFont, which PaintQZ gives to the current tab, and do not depend on the choice.
    // Selecting another tab therefore never shifts the layout.
    aSizes.push_back(TabsTextWidth(hWnd, oFont ? oFont->hFont() : nullptr, prompt) +
                     (nLineStyle == 0 ? 7 * nMargen : 0));
  }
  if (!oBtns && hWnd) {
    TTabs* self = this;
    // The bar is created outside the visible area, and PlaceButtons then moves it into view or
    // hides it.
    oBtns = TQZScrllBar({.nRow = -100,
                         .nCol = -100,
                         .nMin = 1,
                         .nMax = std::max(Len(), 1),
                         .lVertical = false,
                         .oWnd = this,
                         .nWidth = kTabsButtonsWidth,
                         .nHeight = kTabsButtonsHeight,
                         .bGoUp =
                             [self] {
                               self->nFirst = std::max(self->nFirst - 1, 1);
                               self->RepaintNow();
                             },
                         .bGoDown =
                             [self] {
                               // PaintQZ sets lBottom once the last tab has fitted. Stopping here
                               // keeps the strip from scrolling on until only that tab is left.
                               if (self->lBottom) return;
                               self->nFirst = std::min(self->nFirst + 1, self->Len());
                               self->RepaintNow();
                             },
                         .lPixel = true});
  }
  if (hWnd) PlaceButtons(GetCliRect().nWidth(), GetCliRect().nWidth() - kTabsButtonsWidth);
}

// Shows the scroll buttons when the tabs need more than nWidth, and otherwise hides them and goes
// back to the first tab. With nMargen 5 and sizes 60, 80 and 70 the need is 5 + 70 + 90 + 80 =
// 245, so a strip of 240 gets buttons and one of 245 does not.
void TTabs::PlaceButtons(int nWidth, int nButtonLeft) {
  int needed = 5;
  for (int size : aSizes) needed += size + 2 * nMargen;
  if (!oBtns || !oBtns->hWnd) return;
  if (needed > nWidth) {
    SetWindowPos(oBtns->hWnd, HWND_TOP, nButtonLeft, 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(oBtns->hWnd, SW_SHOWNA);
  } else {
    if (IsWindowVisible(oBtns->hWnd) || nFirst > 1) RepaintNow();
    nFirst = 1;
    ShowWindow(oBtns->hWnd, SW_HIDE);
  }
}

window::Answer TTabs::ReSize(int nSizeType, int nWidth, int nHeight) {
  // The buttons are the strip's own children: at its new right edge.
  PlaceButtons(nWidth, nWidth - kTabsButtonsWidth);
  return TControl::ReSize(nSizeType, nWidth, nHeight);
}

// Nothing is erased first, because Paint covers the whole client area. UpdateWindow paints before
// returning, so callers may rely on the new picture and on a fresh lBottom.
void TTabs::RepaintNow() {
  if (!hWnd) return;
  InvalidateRect(hWnd, nullptr, FALSE);
  UpdateWindow(hWnd);
}

// Finds the tab by walking from the first one shown. With nFirst 1 and sizes 60 and 80, columns up
// to 74 give tab 1, and column 75 reaches 5 + 60 + 10 and gives tab 2.
window::Answer TTabs::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDesign) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
  // The test for empty sizes also protects the clamp below, whose upper bound must not be less
  // than 1.
  if (nRow > kTabsRowLimit || aSizes.empty()) return window::Answer::Pass();
  const int width = GetCliRect().nWidth();
  int x = 5;
  int n = std::clamp(nFirst, 1, Len());
  // The tab under the column; the last one takes the rest of the strip.
  while (n < Len() && nCol >= x + aSizes[static_cast<size_t>(n) - 1] + kTabsStep) {
    x += aSizes[static_cast<size_t>(n) - 1] + kTabsStep;
    ++n;
  }
  // The same test by which PaintQZ stops drawing, so a tab left out for lack of room cannot be
  // chosen by a click.
  if (x + aSizes[static_cast<size_t>(n) - 1] + 2 * nMargen > width) return window::Answer::Pass();
  SetOption(n);
  return window::Answer::Pass();
}

// Choosing the current tab again does nothing, so bAction runs only on a change. n is not checked
// against the number of tabs.
void TTabs::SetOption(int n) {
  if (n == nxOption) return;
  if (base::LLOOK07() && oCombo) {
    nxOption = n;
    return;
  }
  nxOption = n;
  // The repaint comes before the action, so the strip already shows the new tab while the action
  // runs.
  RepaintNow();
  if (bAction) bAction(n);
}

int TTabs::nOption() const {
  if (base::LLOOK07() && oCombo && oCombo->hWnd) {
    // The list box counts from 0 and tabs from 1. With nothing selected the message gives CB_ERR,
    // and the stored number is returned.
    const LRESULT at = SendMessageA(oCombo->hWnd, CB_GETCURSEL, 0, 0);
    if (at != CB_ERR) return static_cast<int>(at) + 1;
  }
  return nxOption;
}

// Sets the number quietly: no action and no repaint. CB_SETCURSEL sends no change notice to the
// parent, and an n of 0 becomes -1, which clears the combo's selection.
void TTabs::nOption(int n) {
  nxOption = n;
  if (base::LLOOK07() && oCombo && oCombo->hWnd) {
    SendMessageA(oCombo->hWnd, CB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
  }
}

// Returns the number of the first tab whose letter after its first "&" matches, or 0. The prompt's
// letter is lowered but nChar is not, so "Sa&ve" answers to 118, the small v.
int TTabs::GetHotPos(int nChar) const {
  for (size_t i = 0; i < aPrompts.size(); ++i) {
    const size_t at = aPrompts[i].find('&');
    if (at == std::string::npos || at + 1 >= aPrompts[i].size()) continue;
    char letter = aPrompts[i][at + 1];
    CharLowerBuffA(&letter, 1);
    // The cast matters for letters above 127, which would be negative in a signed char and never
    // equal nChar.
    if (static_cast<unsigned char>(letter) == nChar) return static_cast<int>(i) + 1;
  }
  return 0;
}

window::Answer TTabs::SysCommand(WPARAM nType, int nLoWord, int nHiWord) {
  // The system uses the low four bits of the command itself, so they are masked off. For
  // SC_KEYMENU the low word carries the typed character.
  if ((nType & 0xFFF0) == SC_KEYMENU) {
    if (const int n = GetHotPos(nLoWord)) {
      SetOption(n);
      return window::Answer::Number(0);
    }
  }
  return TControl::SysCommand(nType, nLoWord, nHiWord);
}

void TTabs::AddItem(const std::string& cPrompt) {
  aPrompts.push_back(cPrompt);
  if (oBtns) oBtns->SetRange(1, Len());
  Default();
  RepaintNow();
}

void TTabs::DelItem(int n) {
  // 0 stands for the current tab; other numbers outside the list are ignored.
  if (n == 0) n = nxOption;
  if (n < 1 || n > Len()) return;
  aPrompts.erase(aPrompts.begin() + (n - 1));
  // The tab before the deleted one becomes current, whichever was current before: deleting 3 picks
  // 2 and deleting 1 picks 1. bAction is not run.
  nxOption = std::max(n - 1, 1);
  if (oBtns) oBtns->SetRange(1, std::max(Len(), 1));
  Default();
  RepaintNow();
}

void TTabs::SetTabs(const std::vector<std::string>& aNewPrompts, int nNewOption) {
  aPrompts = aNewPrompts;
  nxOption = nNewOption;
  // An empty list is allowed, and the lower limit of 1 keeps the scroll range from ending before
  // it starts.
  if (oBtns) oBtns->SetRange(1, std::max(Len(), 1));
  Default();
  RepaintNow();
}

// Replaces the strip by a combo box on the owner's first button bar. Without an owner window or
// such a bar it returns early, oCombo stays empty and the strip works as usual.
void TTabs::NewTab(const TabsArgs& a) {
  window::TWindow* owner = a.oWnd;
  if (!owner || !owner->hWnd) return;
  window::ButtonBar* bar = nullptr;
  for (HWND child = GetWindow(owner->hWnd, GW_CHILD); child && !bar;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // A child that is no button bar gives nullptr from the cast, and the search goes on to the
    // next one.
    bar = dynamic_cast<window::ButtonBar*>(window::OWNDFROMHWND(child).get());
  }
  if (!bar || !bar->Window()) return;
  window::TWindow* barWindow = bar->Window();
  // The option is forced into the list before it is used as an index. An empty list gives option
  // 1, and the value is then an empty string.
  const int option =
      std::clamp(a.nOption, 1, std::max<int>(static_cast<int>(a.aPrompts.size()), 1));
  const std::string value =
      a.aPrompts.empty() ? std::string() : a.aPrompts[static_cast<size_t>(option) - 1];
  // The value is shared because the combo's get and set block outlives this call.
  auto variable = std::make_shared<xb::Value>(value);
  TabsAction action = a.bAction;
  auto combo = TComboBox::New(
      {.nRow = 5,
       .nCol = owner->GetCliRect().nWidth() - 170,
       .bSetGet =
           [variable](std::optional<xb::Value> v) {
             if (v) *variable = *v;
             return *variable;
           },
       .aItems = a.aPrompts,
       .nWidth = 160,
       .nHeight = 300,
       .oWnd = barWindow,
       .bChange =
           [action](TComboBox&, const xb::Value& position) {
             if (action && position.IsNumber()) action(static_cast<int>(position.AsNumber()));
           },
       .nClrFore = 0,
       .nClrBack = 0xFFFFFF,
       .lPixel = true,
       .oFont = kit::TFont::Wrap(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))});
  combo->Cargo = std::string("tab");
  combo->SetBrush(kit::TBrush::New("NULL"));
  // The combo lives on the bar's window but is not one of its buttons.
  auto& controls = barWindow->aControls;
  controls.erase(std::remove(controls.begin(), controls.end(),
                             std::static_pointer_cast<window::TWindow>(combo)),
                 controls.end());
  if (hWnd) SetWindowPos(hWnd, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The owner must let go of the strip as its bottom control before the layout is run again, or
  // room would still be kept for it.
  if (owner->oBottom.lock().get() == this) {
    owner->oBottom.reset();
    // The main window lays itself out again; a program without one has nothing to lay out.
    const xb::Value ownd = base::HookSupplied(base::kHookMainWindow) ? base::OWND() : xb::Value();
    if (auto main = window::WindowOf(ownd)) {
      main->ReSize(SIZE_RESTORED, main->GetCliRect().nWidth(), main->GetCliRect().nHeight());
    }
  }
  // From here on Paint hides the strip, and nOption asks the combo box.
  oCombo = combo;
  bar->SetCombo(combo);
}

void TTabs::Destroy() {
  // The second font is an addition of this class, so it is released here before the base class
  // takes the control down.
  if (oFont2) oFont2->End();
  TControl::Destroy();
}

}  // namespace controls
