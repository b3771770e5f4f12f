/*
 * Shows favourites and groups of them in a bar that scrolls sideways by one item, and runs the one
 * clicked. Changes to the list or to nFirst take effect once GetCoors has run, because painting,
 * hit testing and the arrows work from the rectangles it computes. The first two items are fixed:
 * deleting, sorting and aligning pass over them. A press remembers its item and the release runs
 * it if the mouse is still there. The hovered and pressed items are plain pointers, so they must
 * be cleared before their item is freed.
 */
#include "desktop/favourites_bar.h"

#include <algorithm>
#include <any>

#include "controls/message_box.h"
#include "desktop/boton.h"
#include "desktop/favourites_panel.h"
#include "desktop/favourites_panel_table.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "kit/gdi_object.h"
#include "kit/paint_scope.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"
#include "stock/tbutton.h"
#include "window/window_table.h"

namespace desktop {

bool TRbFav::IsKindOf(std::string_view cClass) const {
  return cClass == "TRBFAV" || TControl::IsKindOf(cClass);
}

// Without an owner window, or if the window can't be created, the bar comes back with its colours,
// font and fixed items but without drop handling, the button or the loaded favourites; callers
// must test hWnd. The fixed items go in before Load so that they hold the first two places.
std::shared_ptr<TRbFav> TRbFav::New(const RbFavArgs& a) {
  auto o = std::make_shared<TRbFav>();
  o->SetColor(a.nClrFore, a.nClrBack);
  o->oBarFont = kit::TFont::New({.cFaceName = "Segoe UI", .nHeight = -12});
  o->oFont = o->oBarFont;
  EnsureFavouritesWindowClass("TRBFAV");
  for (const TRbFavItem::Args& fixed : a.aFixed) o->AddItem(fixed);
  if (!a.oWnd || !a.oWnd->hWnd) return o;
  stock::CreateChild(
      *o, a.oWnd, "TRBFAV", WS_CHILD | WS_TABSTOP | (a.lVisible ? WS_VISIBLE : 0),
      {.nRow = a.nTop, .nCol = a.nLeft, .nWidth = a.nWidth, .nHeight = a.nHeight, .lPixel = true});
  if (!o->hWnd) return o;
  o->cToolTip = [] { return std::string("Favoritos"); };
  DragAcceptFiles(o->hWnd, TRUE);
  // The bar stores these callbacks itself, so a shared pointer captured in them would keep it
  // alive for ever.
  std::weak_ptr<TRbFav> weak = o;
  o->bDropFiles = [weak](int x, int y, const std::vector<std::string>& files) {
    if (auto bar = weak.lock()) bar->DropFilesAt(y, x, files);
  };
  o->bDropOver = [weak](int, int, WPARAM, std::any info) {
    // Payloads of another type are ignored, and so is a drag whose source panel has gone in the
    // meantime.
    const auto* drag = std::any_cast<FavouriteDrag>(&info);
    auto bar = weak.lock();
    auto panel = drag ? drag->oSource.lock() : nullptr;
    if (!bar || !panel) return;
    // The drop point is where the mouse is over the bar now.
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(bar->hWnd, &at);
    bar->AddDragItem(*panel, drag->nItem, at.y, at.x);
  };
  // With a height of 103 the button covers rows 81 to 102, below the 79 rows GetCoors leaves for
  // items.
  o->oCombo = stock::TButton::New({.nRow = a.nHeight - 22,
                                   .nCol = 2,
                                   .cCaption = "Escritorio",
                                   .oWnd = o.get(),
                                   .bAction =
                                       [weak](stock::TButton&) {
                                         if (auto bar = weak.lock()) bar->ShowPopup();
                                       },
                                   .nWidth = 76,
                                   .nHeight = 21,
                                   .lPixel = true});
  o->Load();
  return o;
}

TRbFav::~TRbFav() = default;

// Looks at the top level alone, so an item inside a fixed group is not fixed itself. The minimum
// covers a list with fewer than two items.
bool TRbFav::IsFixed(const TRbFavItem* oItem) const {
  for (size_t i = 0; i < std::min<size_t>(2, aItems.size()); ++i) {
    if (aItems[i].get() == oItem) return true;
  }
  return false;
}

std::shared_ptr<TRbFavItem> TRbFav::AddItem(const TRbFavItem::Args& args) {
  auto item = TRbFavItem::New(this, args);
  aItems.push_back(item);
  return item;
}

// nAt counts from 1 and is clamped: in a list of 5, 0 inserts at the front and 9 appends as sixth.
// As with AddItem, the caller has to run GetCoors before the item has its place.
std::shared_ptr<TRbFavItem> TRbFav::InsertItem(int nAt, const TRbFavItem::Args& args) {
  auto item = TRbFavItem::New(this, args);
  const int at = std::clamp(nAt, 1, static_cast<int>(aItems.size()) + 1);
  aItems.insert(aItems.begin() + (at - 1), item);
  return item;
}

std::shared_ptr<TRbFavItem> TRbFav::AddGroup(const std::string& cName) {
  return AddItem({.cText = cName, .lGroup = true});
}

void TRbFav::DeleteItem(TRbFavItem* oItem) {
  if (!oItem || IsFixed(oItem)) return;
  // Cleared before the erase, which may free the item and leave these pointers dangling. An item
  // in a group is erased from that group's list, not from the bar's.
  if (oItem == oPressed_) oPressed_ = nullptr;
  if (oItem == oOver_) oOver_ = nullptr;
  auto& list = oItem->oParent ? oItem->oParent->aItems : aItems;
  std::erase_if(list, [oItem](const auto& item) { return item.get() == oItem; });
  GetCoors();
  TControl::Refresh(true);
}

// n counts from 1, so 3 is the first item that can be deleted; other numbers are ignored.
void TRbFav::nDeleteItem(int n) {
  if (n > 2 && n <= static_cast<int>(aItems.size())) DeleteItem(aItems[n - 1].get());
}

bool TRbFav::DeleteAllItems() {
  if (!controls::MSGYESNO("¿Está seguro de borrar todos los elementos?", "Atención")) {
    return false;
  }
  // The mouse pointers go first, since the resize may free the items they refer to. nFirst returns
  // to 1 because its item may be gone.
  ForgetMouseItems();
  if (aItems.size() > 2) aItems.resize(2);
  nFirst = 1;
  GetCoors();
  TControl::Refresh(true);
  return true;
}

void TRbFav::AlignAll(bool lHorizontal) {
  // This flag is what lets GetCoors stack neighbours in one column; without it an item opens a
  // column of its own.
  for (size_t i = 2; i < aItems.size(); ++i) aItems[i]->lHorizontal = lHorizontal;
  GetCoors();
  TControl::Refresh(true);
}

void TRbFav::SetOrientacion(TRbFavItem* oItem, bool lHorizontal) {
  if (!oItem) return;
  oItem->lHorizontal = lHorizontal;
  GetCoors();
  TControl::Refresh(true);
}

void TRbFav::SortByName(bool lDescending) {
  if (aItems.size() <= 2) return;
  // Names compare byte by byte, so "Zeta" comes before "alfa". Items with equal names keep their
  // order.
  std::stable_sort(aItems.begin() + 2, aItems.end(), [lDescending](const auto& a, const auto& b) {
    return lDescending ? a->cText > b->cText : a->cText < b->cText;
  });
  GetCoors();
  TControl::Refresh(true);
}

void TRbFav::SortByAge(bool lOldestFirst) {
  if (aItems.size() <= 2) return;
  // A smaller nDateTime counts as older, and equal times keep their order.
  std::stable_sort(aItems.begin() + 2, aItems.end(), [lOldestFirst](const auto& a, const auto& b) {
    return lOldestFirst ? a->nDateTime < b->nDateTime : a->nDateTime > b->nDateTime;
  });
  GetCoors();
  TControl::Refresh(true);
}

void TRbFav::GoLeft() {
  if (nFirst > 1) --nFirst;
  GetCoors();
  TControl::Refresh(true);
}

void TRbFav::GoRight() {
  // Scrolling can go on until the last item is the leftmost one.
  if (nFirst < static_cast<int>(aItems.size())) ++nFirst;
  GetCoors();
  TControl::Refresh(true);
}

// A group is asked for the item under the point within it. The mouse handlers still test lGroup on
// the result before treating it as something to run.
TRbFavItem* TRbFav::oGetOver(int nRowAt, int nColAt) {
  for (const auto& item : aItems) {
    if (!item->IsOver(nRowAt, nColAt)) continue;
    return item->lGroup ? item->oGetOver(nRowAt, nColAt) : item.get();
  }
  return nullptr;
}

// Places the items in columns, shifts them so that item nFirst comes first, then lets the groups
// place their contents and works out the arrows. Before the window exists it assumes 103 by 1000.
void TRbFav::GetCoors() {
  int height = 103, width = 1000;
  if (hWnd) {
    RECT client{};
    GetClientRect(hWnd, &client);
    height = client.bottom;
    width = client.right;
  }
  const int room = height - 24;  // the footer row keeps the "Escritorio" button and the text
  const TRbFavItem* previous = nullptr;
  for (const auto& item : aItems) {
    const SIZE size = item->GetSize();
    int top = 1, left = nMargenLeft;
    if (previous) {
      const RECT& p = previous->aCoors;
      // Both neighbours must carry the flag and the lower one must fit. With room 79 and items 24
      // high, three stack at rows 1, 27 and 53; the fourth would end at 103 and starts a new
      // column.
      if (item->lHorizontal && previous->lHorizontal && p.bottom + 2 + size.cy <= room) {
        top = p.bottom + 2;
        left = p.left;
      } else {
        left = p.right + 2;
      }
    }
    item->aCoors = {left, top, left + size.cx, top + size.cy};
    previous = item.get();
  }
  if (!aItems.empty()) {
    nFirst = std::clamp(nFirst, 1, static_cast<int>(aItems.size()));
    // Items before nFirst end up left of the margin, which is how they scroll out of view. Groups
    // follow in a separate pass so that they start from their shifted rectangles.
    const int shift = aItems[nFirst - 1]->aCoors.left - nMargenLeft;
    for (const auto& item : aItems) OffsetRect(&item->aCoors, -shift, 0);
    for (const auto& item : aItems) {
      if (item->lGroup) item->GetCoors();
    }
    nLastRight = aItems.back()->aCoors.right + nMargenLeft;
  } else {
    nLastRight = nMargenLeft;
  }
  // An arrow that isn't needed goes to -10, where Paint skips it and no click can hit it. The
  // right one shows while the last item overhangs: with a width of 1000 and nLastRight 1200 it
  // spans columns 982 to 998.
  aBtnLeft = nFirst > 1 ? RECT{2, 1, 18, room} : RECT{-10, -10, -10, -10};
  aBtnRight = nLastRight > width && nFirst < static_cast<int>(aItems.size())
                  ? RECT{width - 18, 1, width - 2, room}
                  : RECT{-10, -10, -10, -10};
}

window::Answer TRbFav::Paint() {
  kit::PaintScope paint(hWnd);
  HDC dc = paint.hdc();
  RECT client{};
  GetClientRect(hWnd, &client);
  kit::FillSolid(dc, client, nClrPane);
  const kit::SelectedObject font(dc, oBarFont ? oBarFont->hFont() : nullptr);
  for (const auto& item : aItems) {
    if (item->aCoors.right < 0 || item->aCoors.left > client.right) continue;
    item->Paint(dc, item.get() == oOver_, lPressed && item.get() == oPressed_);
  }
  for (const RECT* arrow : {&aBtnLeft, &aBtnRight}) {
    if (arrow->left < 0) continue;
    BOTON(dc,
          {static_cast<int>(arrow->top), static_cast<int>(arrow->left),
           static_cast<int>(arrow->bottom), static_cast<int>(arrow->right)},
          false, true);
  }
  if (!cPie.empty()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, nClrText);
    // Starts at 82 to clear the button, which ends at column 78.
    RECT foot{82, client.bottom - 18, client.right, client.bottom - 1};
    DrawTextA(dc, cPie.c_str(), static_cast<int>(cPie.size()), &foot,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  return window::Answer::Number(0);
}

// The arrows are tested first because they are painted over the items. For an arrow oPressed_
// stays null, and LButtonUp tells the two cases apart by that.
window::Answer TRbFav::LButtonDown(int nRowAt, int nColAt, WPARAM) {
  const POINT at{nColAt, nRowAt};
  oPressed_ = nullptr;
  if (PtInRect(&aBtnLeft, at) && nFirst > 1) {
    lPressed = true;
  } else if (PtInRect(&aBtnRight, at) && nFirst < static_cast<int>(aItems.size())) {
    lPressed = true;
  } else if (TRbFavItem* item = oGetOver(nRowAt, nColAt); item && item->lEnable) {
    lPressed = true;
    oPressed_ = item;
  }
  if (lPressed) TControl::Refresh(false);
  return window::Answer::Number(0);
}

window::Answer TRbFav::LButtonUp(int nRowAt, int nColAt, WPARAM) {
  if (!lPressed) return window::Answer::Number(0);
  lPressed = false;
  const POINT at{nColAt, nRowAt};
  TRbFavItem* const pressed = oPressed_;
  oPressed_ = nullptr;
  if (!pressed && PtInRect(&aBtnLeft, at)) {
    GoLeft();
  } else if (!pressed && PtInRect(&aBtnRight, at)) {
    // Releasing somewhere other than on the pressed item runs nothing, so a click can be cancelled
    // by moving away.
    GoRight();
  } else if (pressed && oGetOver(nRowAt, nColAt) == pressed && pressed->lEnable &&
             !pressed->lGroup) {
    // The pressed look is gone before the action starts, and no member is touched after Run, which
    // may do anything, even close the bar.
    TControl::Refresh(false);
    pressed->Run();
    return window::Answer::Number(0);
  }
  TControl::Refresh(false);
  return window::Answer::Number(0);
}

window::Answer TRbFav::MouseMove(int nRowAt, int nColAt, WPARAM) {
  nRow = nRowAt;
  nCol = nColAt;
  // Windows reports one leave per request, so tracking is asked for again on the first move after
  // MouseLeave has cleared the flag.
  if (!lTracking_ && hWnd) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hWnd, 0};
    lTracking_ = TrackMouseEvent(&track) != FALSE;
  }
  TRbFavItem* const over = oGetOver(nRowAt, nColAt);
  if (over && over->lEnable && !over->lGroup) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    const std::string tip = over->cToolTip.empty() ? over->cText : over->cToolTip;
    // The text is copied into the callback, so the tip does not depend on the item staying alive.
    cToolTip = [tip] { return tip; };
    cToolTipEx = over->cToolTipEx;
    cFoot = over->cFoot;
    cBmpLeft = over->cBmpLeft;
    cBmpFoot = over->cBmpFoot;
  } else {
    cToolTip = [] { return std::string("Favoritos"); };
    cToolTipEx.clear();
    cFoot.clear();
    cBmpLeft.clear();
    cBmpFoot.clear();
  }
  if (over != oOver_) {
    oOver_ = over;
    TControl::Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TRbFav::MouseLeave() {
  lTracking_ = false;
  ReleaseCapture();
  // A row of -1 tells ShowToolTip that the mouse is outside the bar.
  nRow = nCol = -1;
  oOver_ = nullptr;
  TControl::Refresh(false);
  return window::Answer::Number(0);
}

window::Answer TRbFav::MouseWheel(WPARAM wParam, LPARAM) {
  // The wheel distance is signed but HIWORD is not: a turn of -120 arrives as 65416 and needs the
  // cast to count as negative. The bar moves one item per message, whatever the distance.
  if (static_cast<short>(HIWORD(wParam)) > 0) {
    GoLeft();
  } else {
    GoRight();
  }
  return window::Answer::Number(0);
}

void TRbFav::ShowToolTip() {
  const TRbFavItem* const over = nRow >= 0 ? oGetOver(nRow, nCol) : nullptr;
  if (over && over->lEnable && !over->lGroup) {
    TControl::ShowToolTip(over->aCoors.bottom + 7, over->aCoors.left + 7);
  } else {
    TControl::ShowToolTip();
  }
}

window::Answer TRbFav::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey == VK_LEFT) {
    GoLeft();
    return window::Answer::Number(0);
  }
  if (nKey == VK_RIGHT) {
    GoRight();
    return window::Answer::Number(0);
  }
  return TControl::KeyDown(nKey, nFlags);
}

window::Answer TRbFav::ReSize(int, int, int) {
  // The height decides how many items stack and the width whether the right arrow shows, so a new
  // size needs a new layout.
  GetCoors();
  TControl::Refresh(true);
  return window::Answer::Number(0);
}

bool TRbFav::End() {
  // The main window's (and the owner's, the same window in the program) favourites bar.
  for (window::TWindow* holder : {window::WNDMAIN().get(), oWnd}) {
    // The comparison leaves another bar held by the window alone. If both holders are one window
    // the second pass finds nothing to release.
    if (holder && holder->oFavorBar.get() == this) holder->oFavorBar.reset();
  }
  return TControl::End();
}

void TRbFav::Destroy() {
  // The flag lets the favourites be saved once even if Destroy is called again. Saving comes
  // before the base class takes the control down.
  if (!lDestroyed_) {
    lDestroyed_ = true;
    if (!window::LDIRECTMODE()) Save();
  }
  TControl::Destroy();
}

}  // namespace desktop
