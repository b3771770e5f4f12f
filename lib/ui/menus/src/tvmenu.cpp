/*
 * Runs a vertical menu: a title band with optional open/close and lock buttons above a stack of
 * items chosen by mouse or keyboard. SetItems takes the items over and ResizeItems turns their
 * heights into positions and into the menu's full height. Mouse and keys move nOption, a one-based
 * index where 0 means no item, and EvalAction then runs what hangs on that item. Switch, Collapse
 * and SetItems change the height first and then let AdjustAttach move the menu attached below.
 * Paint composes the picture from the cached background hFondo, the settings in look_ and the
 * items.
 */
#include "menus/tvmenu.h"

#include <algorithm>
#include <utility>

#include "controls/off_screen.h"
#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menus/tmenu.h"
#include "painted_class.h"
#include "stock/child_placement.h"
#include "window/drawing.h"
#include "window/lay_out_again.h"
#include "window/tdialog.h"
#include "xbase/collation.h"

namespace menus {

namespace {

constexpr std::pair<const char*, int> kVMenuTipos[] = {
    {"UNDERLINE", 1},      {"INSET", 2}, {"SOLID", 3},  {"XBOX", 4},
    {"SOLIDUNDERLINE", 5}, {"BUMP", 6},  {"ETCHED", 7}, {"RAISED", 8}};
// Code 1 is missing here because ModeSel returns it for a word that is not in the table.
constexpr std::pair<const char*, int> kVMenuModes[] = {
    {"NONE", 0}, {"LFILLED", 2}, {"RFILLED", 3}, {"FILLED", 4}, {"LFOLDER", 5}, {"RFOLDER", 6}};
constexpr std::pair<const char*, UINT> kVMenuAligns[] = {
    {"CENTER", controls::TVItem::kAlignCenter},
    {"RIGHT", controls::TVItem::kAlignRight},
    {"MULTILINE", controls::TVItem::kMultiLine}};

// Compares the whole word after upper-casing it, so table names must be in capitals. An empty or
// unknown word gives the fallback instead of an error.
template <typename T, size_t N>
T VMenuWord(const std::string& cWord, const std::pair<const char*, T> (&table)[N], T fallback) {
  const std::string word = xb::Upper(cWord);
  for (const auto& [name, value] : table) {
    if (word == name) return value;
  }
  return fallback;
}

// Runs the closure with lEvaluando set, so that an action cannot start another.
class VMenuEvaluating {
 public:
  explicit VMenuEvaluating(bool& flag) : flag_(flag) { flag_ = true; }
  // Runs on an exception too; a flag left set would make EvalAction refuse further actions.
  ~VMenuEvaluating() { flag_ = false; }
  // A copy would clear the flag when it died, while the first action was still running.
  VMenuEvaluating(const VMenuEvaluating&) = delete;
  VMenuEvaluating& operator=(const VMenuEvaluating&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Windows returns the same number for the same registered name, so an owner that registers this
// name can recognise the message SetItems sends.
UINT TVMenu::WM_RESETPOS() {
  static const UINT message = RegisterWindowMessageA("WM_RESETPOS");
  return message;
}

int TVMenu::TipoSel(const std::string& cWord) { return VMenuWord(cWord, kVMenuTipos, 0); }
int TVMenu::ModeSel(const std::string& cWord) { return VMenuWord(cWord, kVMenuModes, 1); }

bool TVMenu::IsKindOf(std::string_view cClass) const {
  return cClass == "TVMENU" || TControl::IsKindOf(cClass);
}

// Shared by New and Redefine, and run before the window exists. Into look_ go just the values that
// Look() does not refresh; the others are kept in the menu's own fields. Selection and hover
// colours that were not given fall back to the normal text and pane colours.
void TVMenu::Setup(const VMenuArgs& a) {
  WM_RESETPOS();
  bAction = a.bAction;
  bChange = a.bChange;
  SetColor(a.nClrText, a.nClrPane);  // with its brush: a dialog's colours do not replace them
  nClrPane2 = a.nClrPane2;
  oFont = a.oFont;
  lBorder = a.lBorder;
  nClrBorder = a.nClrBorder;
  nHItem = a.nHItem;
  nTipoSel = TipoSel(a.cTipoSel);
  nModeSel = ModeSel(a.cModeSel);
  nLeftMargen = a.nLeftMargen;
  // Given in hundredths: 50 becomes 0.5.
  nSpeed = a.nSpeed / 100.0;
  lVGradSel = a.lVGradSel;
  lMGradSel = a.lMGradSel;
  look_.nTextAlign = VMenuWord(a.cTextAlign, kVMenuAligns, controls::TVItem::kAlignLeft);
  look_.nClrSel1 = a.nClrPSel.value_or(a.nClrPane);
  look_.nClrSel2 = a.nClrPSel2;
  look_.nClrTSel = a.nClrTSel.value_or(a.nClrText);
  look_.nClrTOver = a.nClrTOver.value_or(a.nClrText);
  look_.nClrOver1 = a.nClrPOver.value_or(a.nClrPane);
  look_.nClrOver2 = a.nClrPOver2;
  cToolTip = [this] {  // the closure lives in the object
    const controls::TVItem* item = HoveredItem();
    return item ? item->cToolTip : std::string();
  };
  RegisterPaintedClass("TVMENU");
}

std::shared_ptr<TVMenu> TVMenu::New(const VMenuArgs& a) {
  auto o = std::make_shared<TVMenu>();
  // Setup registers the window class, so it has to come before CreateChild asks for a window of
  // that class.
  o->Setup(a);
  const DWORD style = WS_VISIBLE | WS_TABSTOP | (a.lNoClipChildren ? 0 : WS_CLIPCHILDREN);
  stock::CreateChild(
      *o, a.oWnd, "TVMENU", style,
      {.nRow = a.nTop, .nCol = a.nLeft, .nWidth = a.nWidth, .nHeight = a.nHeight, .lPixel = true});
  o->nHBig = o->nRealHeight = a.nHeight;
  return o;
}

// The heights are not known here; Initiate reads them once the dialog's child window is there.
std::shared_ptr<TVMenu> TVMenu::Redefine(int nId, window::TWindow* oWnd, const VMenuArgs& a) {
  auto o = std::make_shared<TVMenu>();
  o->Setup(a);
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TVMenu::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  CoorsUpdate();  // the dialog's child gives the place and the size
  nHBig = nRealHeight = static_cast<int>(GetRect().nHeight());
}

TVMenu::~TVMenu() {
  DropFondo();
  // The icon is a raw handle that the menu owns, so it has to be destroyed by hand here and in
  // SetTitle.
  if (hIconTitle) DestroyIcon(hIconTitle);
}

// Copies the menu's current fields into look_ at each call, so a value written straight into one
// of these look_ fields lasts until the next call. Without a window the width comes from the
// coordinates, whose right edge is inclusive: 10 to 109 is 100 wide.
controls::VMenuLook& TVMenu::Look() {
  look_.nWidth = hWnd ? static_cast<int>(GetCliRect().nWidth()) : nRight - nLeft + 1;
  look_.lBorder = lBorder;
  look_.nTitleHeight = nTitleHeight();
  look_.nLeftMargin = nLeftMargen;
  look_.nItemHeight = nHItem;
  look_.hFont = oFont ? oFont->hFont() : nullptr;
  look_.nSelType = nTipoSel;
  look_.nSelMode = nModeSel;
  look_.nClrPane = nClrPane;
  look_.nClrText = nClrText;
  look_.lSelVGrad = lVGradSel;
  look_.lSelMirGrad = lMGradSel;
  look_.nRoundCorner = lxRndSquare ? nRadSqr : 0;
  return look_;
}

int TVMenu::ImageIndex(const std::string& cName) {
  const int n = oImageList.Find(cName);
  // Turns a result of 0 or less from Find into -1, the one value callers need to test for.
  return n > 0 ? n : -1;
}

controls::VMenuImage TVMenu::AddImage(const std::string& cName, bool lIcon) {
  const TC5ImgList::Added added = oImageList.Add(cName, lIcon);
  return {added.nPos, added.hBmp, added.nWidth, added.nHeight};
}

SIZE TVMenu::ImageSize(int nIndex) {
  return {oImageList.nWidth(nIndex), oImageList.nHeight(nIndex)};
}

void TVMenu::DrawImage(HDC hDC, int nIndex, int nX, int nY) {
  oImageList.Draw(hDC, nIndex, nX, nY);
}

// nOption counts from one, so option 3 is aItems[2]. Zero or an index past the end gives null,
// which callers must check.
controls::TVItem* TVMenu::CurrentItem() {
  return nOption >= 1 && nOption <= nLenaItems() ? aItems[static_cast<size_t>(nOption - 1)].get()
                                                 : nullptr;
}

controls::TVItem* TVMenu::HoveredItem() {
  return nOverOption >= 1 && nOverOption <= nLenaItems()
             ? aItems[static_cast<size_t>(nOverOption - 1)].get()
             : nullptr;
}

// The measured height counts as well, so a band that holds nothing but buttons is still a title.
bool TVMenu::lTitle() const { return !cTitle.empty() || hIconTitle || hImageTitle || nHTitle > 0; }

// Replaces the whole title. The old icon and bitmap are released and the new ones loaded before
// MeasureTitle, since their height counts; the buttons and items are then placed from the new band
// height.
void TVMenu::SetTitle(const VMenuTitle& t) {
  cTitle = t.cTitle;
  nClrTextT = t.nClrTextT;
  nClrPaneT = t.nClrPaneT;
  nClrPT2 = t.nClrPT2;
  lOpenClose = t.lOpenClose;
  bLock = t.bLock;
  bUnLock = t.bUnLock;
  lBtnUnLock = bLock || bUnLock;
  if (hIconTitle) DestroyIcon(hIconTitle);
  hIconTitle = nullptr;
  if (!t.cIcon.empty()) {
    // A dot in the name means a file on disk; a name without one is looked up as a resource of the
    // program's module.
    const bool file = t.cIcon.find('.') != std::string::npos;
    hIconTitle =
        static_cast<HICON>(LoadImageA(file ? nullptr : GetModuleHandleA(nullptr), t.cIcon.c_str(),
                                      IMAGE_ICON, 16, 16, file ? LR_LOADFROMFILE : 0));
  }
  hImageTitle.reset();
  nImageTitleHeight_ = hIconTitle ? 16 : 0;
  if (!t.cImage.empty()) {
    const bool file = t.cImage.find('.') != std::string::npos;
    hImageTitle.reset(static_cast<HBITMAP>(LoadImageA(file ? nullptr : GetModuleHandleA(nullptr),
                                                      t.cImage.c_str(), IMAGE_BITMAP, 0, 0,
                                                      file ? LR_LOADFROMFILE : 0)));
    if (hImageTitle) {
      BITMAP info{};
      GetObjectA(hImageTitle, sizeof info, &info);
      nImageTitleHeight_ = info.bmHeight;
    }
  }
  nHTitleFixed_ = t.nHTitle;
  nHTitle = MeasureTitle();
  // The height of the closed menu: the title band and one more line.
  nHSmall = nHTitle + 1;
  if (hWnd) PlaceButtons(static_cast<int>(GetCliRect().nWidth()));
  // False moves the items below the new band but leaves the menu's height as it is.
  ResizeItems(false);
  Refresh(false);
}

// A fixed height wins; otherwise the tallest part with its margin decides. Text 13 high beside a
// 16-pixel icon and no buttons gives max(23, 20, 0) = 23. Before the window exists the text counts
// as 0, so a title set that early is measured without it.
int TVMenu::MeasureTitle() const {
  if (nHTitleFixed_ > 0) return nHTitleFixed_;
  const bool buttons = lOpenClose || lBtnUnLock;
  if (cTitle.empty() && !hIconTitle && !hImageTitle && !buttons) return 0;
  int textHeight = 0;
  if (!cTitle.empty() && hWnd) {
    const HFONT font =
        oFont ? oFont->hFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    textHeight = kit::TextExtent(hWnd, font, cTitle).cy;
  }
  return std::max({textHeight + 10, nImageTitleHeight_ + 4, buttons ? nHBtn + 6 : 0});
}

void TVMenu::SetText(const std::string& cText) {
  cTitle = cText;
  if (hWnd) SetWindowTextA(hWnd, cTitle.c_str());
  const int before = nHTitle;
  nHTitle = MeasureTitle();
  nHSmall = nHTitle + 1;
  if (hWnd) PlaceButtons(static_cast<int>(GetCliRect().nWidth()));
  // A band of another height moves the items and, with items, the menu's bottom.
  ResizeItems(nHTitle != before && !aItems.empty());
  // ResizeItems does not touch the height of a closed menu, so the new closed height is applied
  // here.
  if (!lOpened && lOpenClose) SetMenuHeight(nHSmall);
  Refresh(false);
}

void TVMenu::SetTitleAlign(const std::string& cAlign) {
  const std::string word = xb::Upper(cAlign);
  // A word other than CENTER or RIGHT, the empty one included, aligns left.
  nTAlign = word == "CENTER" ? DT_CENTER : word == "RIGHT" ? DT_RIGHT : DT_LEFT;
  Refresh(false);
}

void TVMenu::ResetColorsTxt(COLORREF nText, std::optional<COLORREF> nTSel,
                            std::optional<COLORREF> nTOver) {
  SetColor(nText, nClrPane);
  look_.nClrTSel = nTSel.value_or(nText);
  look_.nClrTOver = nTOver.value_or(nText);
  for (const auto& item : aItems) {
    // Items drop their own normal and selected text colours, so that none keeps one from before
    // the change.
    item->nClrText.reset();
    item->nClrTSel.reset();
  }
  Refresh(false);
}

void TVMenu::ResetColorsPane(COLORREF nPane, std::optional<COLORREF> nPane2,
                             std::optional<COLORREF> nPSel, std::optional<COLORREF> nPSel2) {
  SetColor(nClrText, nPane);
  nClrPane2 = nPane2;
  look_.nClrSel1 = nPSel.value_or(nPane);
  look_.nClrSel2 = nPSel2;
  for (const auto& item : aItems) {
    // The pane colour is written into the items, as SetItems does for those that come without one,
    // while the other three are cleared to leave the menu's values in force.
    item->nClrPane = nPane;
    item->nClrPane2.reset();
    item->nClrPSel.reset();
    item->nClrPSel2.reset();
  }
  // The cached background still shows the old colours, and Paint would reuse it as long as its
  // size fits.
  DropFondo();
  Refresh(false);
}

void TVMenu::DropFondo() { hFondo.reset(); }

// Builds the background once at the client's size so that Paint can copy it instead of filling a
// gradient each time. With no window or an empty client hFondo stays empty.
void TVMenu::MakeFondo() {
  DropFondo();
  if (!hWnd) return;
  RECT client;
  GetClientRect(hWnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  const kit::WindowDC screen(hWnd);
  kit::MemoryDC mem(screen.hdc(), client.right, client.bottom);
  const kit::TRect all{0, 0, client.bottom, client.right};
  if (nClrPane2) {
    window::VGRADIENTFILL(mem.hdc(), all, nClrPane, *nClrPane2, 50);
  } else {
    window::FILLSOLIDRECT(mem.hdc(), all, nClrPane);
  }
  hFondo.reset(mem.TakeBitmap());
}

// Returns the one-based index of the item under the point, or 0 for the title band and for empty
// space.
int TVMenu::GetOption(int nRow, int nCol) const {
  if (nRow < nTitleHeight()) return 0;
  for (size_t i = 0; i < aItems.size(); ++i) {
    const controls::TVItem& item = *aItems[i];
    // A hidden item has the same top as the visible one after it, because ResizeItems does not
    // advance past it; without this test it could take that item's clicks.
    if (!item.lVisible) continue;
    if (nRow >= item.nTop() && nRow < item.nBottom() && nCol >= 0 && nCol < item.nRight() + 1) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Hidden items, groups and separators are refused, and so is an item whose EvalWhen(true) returns
// true, which here means disabled. Index 0 fails as well, so the result of GetOption can be passed
// in unchecked.
bool TVMenu::lSelectable(int n) {
  if (n < 1 || n > nLenaItems()) return false;
  controls::TVItem& item = *aItems[static_cast<size_t>(n - 1)];
  return item.lVisible && !item.lGroup && item.nSeparator == controls::TVItem::kNoSeparator &&
         !item.EvalWhen(true);
}

// Does not check the index; callers go through lSelectable first. The new option is stored before
// bChange runs, so the closure sees it, and choosing the current option again does not call
// bChange.
void TVMenu::SetOption(int n) {
  const int previous = nOption;
  nOption = n;
  Refresh(false);  // RefreshSel: the previous and the new selection
  if (previous != n && bChange) bChange(*this);
}

// With no selection the search starts at the first item. It stops at the end without wrapping, and
// the option stays put if nothing further down can be selected.
void TVMenu::NextItem() {
  for (int n = nOption + 1; n <= nLenaItems(); ++n) {
    if (lSelectable(n)) return SetOption(n);
  }
}

void TVMenu::PrevItem() {
  // With no selection the search starts at the last item: for 5 items, (5 + 1) - 1 = 5. From
  // option 1 it starts at 0 and the loop does not run.
  for (int n = (nOption > 0 ? nOption : nLenaItems() + 1) - 1; n >= 1; --n) {
    if (lSelectable(n)) return SetOption(n);
  }
}

// Runs the first thing the current item offers, in this order: its popup, its child items, its own
// action, the menu's action. The popup comes before the lEvaluando test, so it can open even while
// an action is running.
void TVMenu::EvalAction() {
  if (!CurrentItem()) return;
  // Held: an action may give the menu other items.
  const std::shared_ptr<controls::TVItem> item = aItems[static_cast<size_t>(nOption - 1)];
  if (item->oPopup) {
    // The popup opens at the item's right edge, in the owner's client coordinates; it stays.
    POINT at{item->nRight(), item->nTop()};
    if (oWnd && oWnd->hWnd) MapWindowPoints(hWnd, oWnd->hWnd, &at, 1);
    if (auto menu = std::dynamic_pointer_cast<TMenu>(item->oPopup)) {
      menu->Activate(at.y, at.x, oWnd ? oWnd : this, false);
    }
    return;
  }
  if (lEvaluando) return;
  const VMenuEvaluating evaluating(lEvaluando);
  if (!item->aItems.empty()) {
    if (item->lOpen) {
      item->CloseItems();
    } else {
      item->OpenItems();
    }
    Refresh(false);
  } else if (item->bAction) {
    // A disabled item with an action of its own does nothing; it does not fall through to the
    // menu's action.
    if (!item->EvalWhen(true)) {
      // Runs a copy, because the action may replace or clear the item's closure while it is still
      // executing.
      const auto action = item->bAction;
      action(*item);
    }
  } else if (bAction) {
    const auto action = bAction;
    action(*this);
  }
}

int TVMenu::nGetLastBottom() const {
  int bottom = nTitleHeight();
  for (const auto& item : aItems) {
    if (item->lVisible) bottom = std::max(bottom, item->nBottom());
  }
  return bottom;
}

// Stacks the items from the top. With a title band of 23 and two items of 20 they start at 24 and
// 44, y ends at 64 and the full height is 65. Hidden items get a position but take no room.
void TVMenu::ResizeItems(bool lSize) {
  int y = lTitle() ? nTitleHeight() + 1 : 0;
  bool any = false;
  for (const auto& item : aItems) {
    item->aPos[0] = y;
    if (item->lVisible) {
      y += item->nHeight();
      any = true;
    }
  }
  if (!lSize) return;
  // The items and the frame's last line; the title band alone without items.
  nHBig = nRealHeight = (any ? y : nTitleHeight()) + 1;
  // A closed menu just remembers the new full height in nHBig; Switch applies it on opening.
  if (lOpened || !lOpenClose) SetMenuHeight(nHBig);
}

void TVMenu::SetMenuHeight(int nHeight) {
  if (hWnd) {
    SetWindowPos(hWnd, nullptr, 0, 0, static_cast<int>(GetRect().nWidth()), nHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The bottom is inclusive: top 10 and height 65 give 74. It is kept even without a window, so
  // the coordinates stay consistent.
  nBottom = nTop + nHeight - 1;
}

void TVMenu::ResizeOwner() { window::LayOutAgain(oWnd); }

void TVMenu::Switch() {
  if (!lOpenClose) return;
  lOpened = !lOpened;
  SetMenuHeight(lOpened ? nHBig : nHSmall);
  // Has to follow SetMenuHeight, because AdjustAttach reads the window's actual height.
  AdjustAttach();
  ResizeOwner();
  Refresh(false);
}

// Closes in four visible steps: from 124 to 24 the heights are 99, 74, 49 and 24. The last step
// uses the full difference, so rounding cannot miss nHSmall.
void TVMenu::Collapse() {
  if (!lOpenClose || !lOpened) return;
  const int difference = nHBig - nHSmall;
  for (int step = 1; step <= 4; ++step) {
    SetMenuHeight(nHBig - difference * step / 4);
    AdjustAttach();
    // Paints at once; otherwise the paint messages would wait until the loop was over and the
    // steps would not show.
    if (hWnd) UpdateWindow(hWnd);
  }
  lOpened = false;
  ResizeOwner();
  Refresh(false);
}

void TVMenu::SetAttach(TVMenu* oMenu, int nDif) {
  // A plain pointer that the menu does not own: the attached menu must outlive this one or be
  // detached by passing null.
  oAttach = oMenu;
  nDifH = nDif;
  AdjustAttach();
}

void TVMenu::AdjustAttach() {
  if (!oAttach || !oAttach->hWnd || !hWnd) return;
  // Top 10, height 65 and nDifH 5 put the attached menu at 80, with its left edge on this menu's.
  const int top = GetTop() + static_cast<int>(GetRect().nHeight()) + nDifH;
  SetWindowPos(oAttach->hWnd, nullptr, GetLeft(), top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Passes the move down the chain of attached menus. The chain must not lead back to a menu
  // already in it, or the recursion would not end.
  oAttach->AdjustAttach();
}

// Ends the popups and child dialogs while the items still hold them, then clears the items. The
// selection goes back to 0 without a call to bChange, and the height shrinks to the closed one, or
// to 1 if none was measured.
void TVMenu::Reset() {
  for (const auto& item : aItems) {
    if (item->oPopup) item->oPopup->End();
    if (item->oDlgChild) item->oDlgChild->End();
    item->oDlgChild.reset();
  }
  aItems.clear();  // the items' own bitmaps go with them
  nOption = nOverOption = 0;
  SetMenuHeight(nHSmall > 0 ? nHSmall : 1);
}

void TVMenu::SetItems(const controls::VItemList& aNewItems) {
  Reset();
  // The items and, after each, its child items (those the list does not hold itself).
  std::function<void(const std::shared_ptr<controls::TVItem>&)> adopt =
      [&](const std::shared_ptr<controls::TVItem>& item) {
        // Skips an item already taken over, so one that appears twice is shown once.
        if (std::find(aItems.begin(), aItems.end(), item) != aItems.end()) return;
        if (!item->nClrPane) item->nClrPane = nClrPane;
        item->oParent = this;
        if (!item->cImage.empty()) item->SetImage(item->cImage, item->lIcon);
        // Comes after the parent and the image are set, since an item's size may depend on both.
        item->nCalcSize();
        aItems.push_back(item);
        for (const auto& child : item->aItems) {
          // Children follow their parent unless the list names them itself. With C a child of A,
          // the list A, B gives A, C, B, while A, B, C keeps its own order.
          if (std::find(aNewItems.begin(), aNewItems.end(), child) == aNewItems.end()) {
            adopt(child);
          }
        }
      };
  for (const auto& item : aNewItems) adopt(item);
  ResizeItems(true);
  DropFondo();
  AdjustAttach();
  // Sent, not posted, so the owner handles it before SetItems goes on; the items and the height
  // are final by then.
  if (oWnd && oWnd->hWnd) SendMessageA(oWnd->hWnd, WM_RESETPOS(), 0, 0);
  Refresh(false);
}

void TVMenu::Lockear() {
  // Set before the closure runs, so that bLock already finds the menu locked. UnLockear keeps the
  // same order.
  lBloqueada = true;
  if (bLock) bLock(*this);
  Refresh(false);
}

void TVMenu::UnLockear() {
  lBloqueada = false;
  if (bUnLock) bUnLock(*this);
  Refresh(false);
}

// ---- Events ----

bool TVMenu::lOnSizeGrip(int nRow) const {
  // A closed menu has no size grip, because a drag sets the open height.
  if (!lSizeable || !hWnd || (lOpenClose && !lOpened)) return false;
  return nRow >= static_cast<int>(GetCliRect().nHeight()) - kSizeGrip;
}

window::Answer TVMenu::LButtonDown(int nRow, int, WPARAM) {
  // Takes the focus so that the arrow, Enter and Space keys reach KeyDown.
  if (hWnd && GetFocus() != hWnd) ::SetFocus(hWnd);
  if (lOnSizeGrip(nRow)) {
    // The drag keeps the grip's distance from the bottom under the mouse.
    lSizeando = true;
    // Pressing at row 197 of a menu 200 high stores 3; when the mouse is later at row 240,
    // MouseMove sets the height to 243.
    nMRow = static_cast<int>(GetCliRect().nHeight()) - nRow;
    SetCapture(hWnd);
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
  }
  return window::Answer::Number(0);
}

window::Answer TVMenu::LDblClick(int nRow, int nCol, WPARAM nKeyFlags) {
  const POINT at{nCol, nRow};
  // The buttons are left out because LButtonUp already switches on their clicks; a double click
  // there would otherwise toggle once more.
  if (lOpenClose && nRow < nTitleHeight() && !PtInRect(&aBtn, at) &&
      !(lBtnUnLock && PtInRect(&aBtnLock, at))) {
    Switch();
    return window::Answer::Number(0);
  }
  return TControl::LDblClick(nRow, nCol, nKeyFlags);
}

// The order of the tests matters: the end of a drag comes first, so that letting go over a button
// or an item does not trigger it, then the two buttons, then the items.
window::Answer TVMenu::LButtonUp(int nRow, int nCol, WPARAM) {
  const POINT at{nCol, nRow};
  if (lSizeando) {
    lSizeando = false;
    if (GetCapture() == hWnd) ReleaseCapture();
    ResizeOwner();
    return window::Answer::Number(0);
  }
  if (lOpenClose && PtInRect(&aBtn, at)) {
    Switch();
    return window::Answer::Number(0);
  }
  if (lBtnUnLock && PtInRect(&aBtnLock, at)) {
    lBloqueada ? UnLockear() : Lockear();
    return window::Answer::Number(0);
  }
  // A click in the leftmost 15 pixels selects nothing.
  if (nCol < 15) return window::Answer::Number(0);
  const int n = GetOption(nRow, nCol);
  if (!lSelectable(n)) return window::Answer::Number(0);
  // Has to come before EvalAction, which works on the current option. Clicking the selected item
  // again runs its action but does not call bChange.
  SetOption(n);
  EvalAction();
  return window::Answer::Number(0);
}

window::Answer TVMenu::MouseMove(int nRow, int nCol, WPARAM) {
  if (lSizeando && GetCapture() != hWnd) {
    // The capture went elsewhere: the drag ended where it was.
    lSizeando = false;
    ResizeOwner();
  }
  if (lSizeando) {
    // The dragged height becomes the full height, so it is also what Switch opens to later. It
    // cannot fall below the closed height or twice the grip.
    nHBig = std::max({nHSmall, 2 * kSizeGrip, nRow + nMRow});
    SetMenuHeight(nHBig);
    AdjustAttach();
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    return window::Answer::Number(0);
  }
  if (lOnSizeGrip(nRow)) {
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    return window::Answer::Number(0);
  }
  const int n = GetOption(nRow, nCol);
  const int over = lSelectable(n) ? n : 0;
  // Windows reports a leave once per request, so MouseLeave clears the flag and the next move asks
  // again. A failed request is retried in the same way.
  if (!lTracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hWnd, 0};
    lTracking_ = TrackMouseEvent(&track) != FALSE;
  }
  // Repaints when the hovered item changes, not on each mouse move.
  if (over != nOverOption) {
    nOverOption = over;
    CheckToolTip();
    Refresh(false);
  }
  const POINT at{nCol, nRow};
  if (over || (lOpenClose && PtInRect(&aBtn, at)) || (lBtnUnLock && PtInRect(&aBtnLock, at))) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
  }
  return window::Answer::Number(0);
}

window::Answer TVMenu::MouseLeave() {
  lTracking_ = false;
  if (nOverOption) {
    nOverOption = 0;
    Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TVMenu::MouseWheel(WPARAM nWParam, LPARAM nLParam) {
  // The menu does not scroll itself; the wheel goes to the owner with its parameters unchanged.
  if (oWnd && oWnd->hWnd) SendMessageA(oWnd->hWnd, WM_MOUSEWHEEL, nWParam, nLParam);
  return window::Answer::Number(0);
}

window::Answer TVMenu::KeyDown(int nKey, LPARAM nFlags) {
  switch (nKey) {
    case VK_DOWN:
      NextItem();
      return window::Answer::Number(0);
    case VK_UP:
      PrevItem();
      return window::Answer::Number(0);
    case VK_RETURN:
    case VK_SPACE:
      // The arrows only move the selection; the action waits for Enter or Space.
      EvalAction();
      return window::Answer::Number(0);
    default:
      return TControl::KeyDown(nKey, nFlags);
  }
}

// ---- Painting ----

window::Answer TVMenu::Display() { return controls::DisplayThroughPaint(*this); }

// Draws from back to front: background, watermark, title, items, border. Look() runs first so that
// look_ holds the current width and colours before the items are drawn.
window::Answer TVMenu::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  Look();
  controls::PaintOffScreen(hDC, client.right, client.bottom, [&](HDC hMem) {
    BITMAP fondo{};
    // The cached background is rebuilt when it was dropped or when its size no longer matches the
    // client area, as after a resize.
    if (!hFondo || !GetObjectA(hFondo, sizeof fondo, &fondo) || fondo.bmWidth != client.right ||
        fondo.bmHeight != client.bottom) {
      MakeFondo();
    }
    window::PALBMPDRAW(hMem, 0, 0, hFondo);
    // Loaded at the first paint that needs it and then kept; if loading fails, the next paint
    // tries again.
    if (!cWaterMark.empty() && !hWater) {
      hWater.reset(window::LoadBitmapByName(cWaterMark));  // a bitmap file, else a resource
    }
    if (hWater) {
      BITMAP info{};
      GetObjectA(hWater, sizeof info, &info);
      window::PALBMPDRAW(hMem, client.bottom - info.bmHeight, client.right - info.bmWidth, hWater,
                         nullptr, 0, 0, RGB(255, 0, 255));
    }
    if (lTitle()) PaintTitle(hMem, client.right);
    controls::TVItem* hovered = HoveredItem();
    for (size_t i = 0; i < aItems.size(); ++i) {
      controls::TVItem& item = *aItems[i];
      if (!item.lVisible || item.nTop() >= client.bottom) continue;
      item.Paint(hMem, &item == hovered);
      if (static_cast<int>(i) + 1 == nOption) {
        // The selection modes that mark the current option beside its caption.
        const RECT r = item.xGetRect();
        const COLORREF mark = item.nClrPSel.value_or(look_.nClrSel1);
        if (nModeSel == 2 || nModeSel == 3) {
          // Mode 2 puts a strip 4 pixels wide at the item's left edge, mode 3 at its right.
          const int x = nModeSel == 2 ? r.left : r.right - 4;
          window::FILLSOLIDRECT(hMem, {r.top, x, r.bottom, x + 4}, mark);
        } else if (nModeSel == 5 || nModeSel == 6) {
          // A folder tab's notch: a triangle from the edge into the item.
          const int half = (r.bottom - r.top) / 2;
          const int edge = nModeSel == 5 ? r.left : r.right - 1;
          const int tip = nModeSel == 5 ? r.left + half : r.right - 1 - half;
          // For mode 5 and an item from row 24 to 44 at left 0, half is 10 and the corners are (0,
          // 24), (10, 34) and (0, 43).
          const POINT notch[3] = {{edge, r.top}, {tip, r.top + half}, {edge, r.bottom - 1}};
          controls::TVItem::FillTriangle(hMem, notch, mark);
        }
      }
    }
    // Comes last so that the items and the watermark cannot cover the frame.
    if (lBorder) window::BOX(hMem, {0, 0, client.bottom - 1, client.right - 1}, nClrBorder);
  });
  return window::Answer::Number(0);
}

// Places the buttons from the right edge inwards, 3 pixels apart. With width 200, nHTitle 23 and
// nHBtn 15, the open/close button spans 182 to 197 and the lock 164 to 179, both from row 4.
// Without the first button the lock moves into its place.
void TVMenu::PlaceButtons(int nWidth) {
  // Emptied first, so that a button not in use has no area for the mouse to hit.
  aBtn = aBtnLock = RECT{0, 0, 0, 0};
  const int top = (nHTitle - nHBtn) / 2;
  int right = nWidth - 3;
  if (lOpenClose) {
    aBtn = {right - nHBtn, top, right, top + nHBtn};
    right = aBtn.left - 3;
  }
  if (lBtnUnLock) aBtnLock = {right - nHBtn, top, right, top + nHBtn};
}

void TVMenu::PaintTitle(HDC hDC, int nWidth) {
  const kit::TRect band{0, 0, nHTitle, nWidth};
  if (nClrPT2) {
    window::VGRADIENTFILL(hDC, band, nClrPaneT, *nClrPT2, 50);
  } else {
    window::FILLSOLIDRECT(hDC, band, nClrPaneT);
  }
  int left = 5;
  if (hIconTitle) {
    DrawIconEx(hDC, left, (nHTitle - 16) / 2, hIconTitle, 16, 16, 0, nullptr, DI_NORMAL);
    // The icon's 16 pixels and a gap of 5.
    left += 21;
  } else if (hImageTitle) {
    BITMAP info{};
    GetObjectA(hImageTitle, sizeof info, &info);
    window::PALBMPDRAW(hDC, (nHTitle - info.bmHeight) / 2, left, hImageTitle, nullptr, 0, 0,
                       RGB(255, 0, 255));
    left += info.bmWidth + 5;
  }
  // Repeated at each paint because the width may have changed; the areas the mouse handlers test
  // then match what is drawn.
  PlaceButtons(nWidth);
  int right = nWidth - 3;
  if (lOpenClose) {
    window::BOX(hDC, {aBtn.top, aBtn.left, aBtn.bottom - 1, aBtn.right - 1}, nClrTextT);
    // A chevron: up while open (the list closes), down while closed.
    const int cx = (aBtn.left + aBtn.right) / 2, cy = (aBtn.top + aBtn.bottom) / 2;
    for (int d = 0; d < 4; ++d) {
      // The rows widen by d, from 1 to 7 pixels. Open, they run downwards from cy - 2, so the tip
      // is on top; closed, they run upwards from cy + 1, so it is at the bottom.
      const int y = lOpened ? cy - 2 + d : cy + 1 - d;
      window::FILLSOLIDRECT(hDC, {y, cx - d, y + 1, cx + d + 1}, nClrTextT);
    }
    right = aBtn.left - 3;
  }
  if (lBtnUnLock) {
    window::BOX(hDC, {aBtnLock.top, aBtnLock.left, aBtnLock.bottom - 1, aBtnLock.right - 1},
                nClrTextT);
    // The padlock's body, its shackle closed while locked.
    const int cx = (aBtnLock.left + aBtnLock.right) / 2;
    window::FILLSOLIDRECT(hDC, {aBtnLock.top + 8, cx - 4, aBtnLock.bottom - 3, cx + 5}, nClrTextT);
    // Unlocked, the shackle is drawn 3 pixels further right, so it sits off the body's centre.
    window::BOX(hDC,
                {aBtnLock.top + 3, cx - 3 + (lBloqueada ? 0 : 3), aBtnLock.top + 8,
                 cx + 3 + (lBloqueada ? 0 : 3)},
                nClrTextT);
    right = aBtnLock.left - 3;
  }
  if (!cTitle.empty()) {
    LOGFONTA lf{};
    GetObjectA(oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    // Declared before the selection, so that the font is deselected before it is deleted.
    const kit::OwnedFont bold(CreateFontIndirectA(&lf));
    const kit::SelectedObject font(hDC, bold);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, nClrTextT);
    // The caption gets the room between the picture and the leftmost button; what does not fit is
    // cut with an ellipsis.
    RECT text{left, 0, right, nHTitle};
    DrawTextA(hDC, cTitle.c_str(), static_cast<int>(cTitle.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | nTAlign);
  }
}

}  // namespace menus
