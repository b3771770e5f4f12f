/*
 * Keeps an ordered list of favourites in a scrolling child window, each with a caption, a picture
 * name and an action text compiled when the entry is added. Item numbers count from 1, and 0
 * stands for no item. GetCoors derives the last visible item from nFirst and the window's height,
 * and painting, hit testing and the popup rely on it, so it has to run after either of them or the
 * item count changes. Releasing the button over an entry runs its action, unless a drag has begun,
 * which hands the entry on as a FavouriteDrag.
 */
#include "desktop/favourites_panel.h"

#include <algorithm>
#include <any>
#include <optional>

#include "base/process_state.h"
#include "desktop/favourites_panel_table.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/gdi_objects.h"
#include "kit/paint_scope.h"
#include "kit/window_glue.h"
#include "menus/menu_builder.h"
#include "stock/child_placement.h"
#include "window/window_table.h"
#include "xbase/clock.h"
#include "xbase/expression.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

// Stamps are counted from this day; moving it would put new stamps out of order with those already
// saved.
constexpr int32_t kFavouritesEpochDay = 2451545;  // 1 January 2000

}  // namespace

// Gives seconds of local time since the epoch day, plus nItems to separate entries added within
// the same second. For 2 January 2000 at 01:00:05 with 3 items the result is 86400 + 3600 + 5 + 3
// = 90008.
int64_t FavouriteAgeStamp(int nItems) {
  const xb::LocalTime now = xb::Now();
  // Kept in 64 bits because the product with 86400 would pass the 32-bit limit after 24855 days,
  // about 68 years.
  const int64_t days = now.date.DayNumber() - kFavouritesEpochDay;
  return days * 86400 + now.hour * 3600 + now.minute * 60 + now.second + nItems;
}

// Makes the text the body of a block, so "Foo()" becomes "{ |self|Foo()}". Blank text or a compile
// error gives an empty function, which callers must test before calling; the error itself is
// dropped.
std::function<void()> FavouriteActionOf(const std::string& cAction) {
  const std::string text = xb::AllTrim(cAction);
  if (text.empty()) return {};
  std::optional<xb::CompileError> fault;
  const xb::CompiledBlockPtr block = xb::TryCompile("{ |self|" + text + "}", {}, fault);
  if (!block) return {};
  // The capture keeps the compiled block alive as long as the function. No argument is passed for
  // self, and the block's result is discarded.
  return [block] { block->Eval(); };
}

// ---- TFavItem ----

void TFavItem::Paint(HDC hDC, int nTop, int nWidth, bool lOver) const {
  // The panel supplies the top, since an item does not know its own row; scrolling therefore
  // changes nothing in the items.
  RECT row{0, nTop, nWidth, nTop + TFavoritos::kRowHeight};
  if (lOver) FillRect(hDC, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, lOver ? GetSysColor(COLOR_HIGHLIGHTTEXT) : (oWnd ? oWnd->nClrText : 0));
  row.left = oWnd ? oWnd->nMargenLeft : 30;
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &row,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

int TFavItem::GetSize() const { return TFavoritos::kRowHeight; }

// The bottom edge belongs to the next row, so two neighbouring rows cannot both match.
bool TFavItem::IsOver(int nRow, int nTop) const { return nRow >= nTop && nRow < nTop + GetSize(); }

// ---- TFavoritos ----

bool TFavoritos::IsKindOf(std::string_view cClass) const {
  return cClass == "TFAVORITOS" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TFavoritos> TFavoritos::New(const FavoritosArgs& a) {
  auto o = std::make_shared<TFavoritos>();
  o->SetColor(a.nClrFore, a.nClrBack);
  o->cPathStart = base::CPATHSTART();
  // The window class has to be registered before CreateChild names it.
  EnsureFavouritesWindowClass("TFAVORITOS");
  stock::CreateChild(
      *o, a.oWnd, "TFAVORITOS", WS_VISIBLE | WS_HSCROLL,
      {.nRow = a.nTop, .nCol = a.nLeft, .nWidth = a.nWidth, .nHeight = a.nHeight, .lPixel = true});
  // An item dragged out of the panel travels as a FavouriteDrag (the favourites bar takes it).
  o->oDragCursor = kit::TCursor::New("HAND");
  // The panel stores this callback itself, so a shared pointer in it would keep the panel alive
  // for ever.
  std::weak_ptr<TFavoritos> weak = o;
  o->bDragBegin = [weak](int, int, WPARAM, window::TControl&) {
    auto panel = weak.lock();
    // Tells LButtonUp that this press became a drag, so the entry's action must not run.
    if (panel) panel->lDragging_ = true;
    window::SETDROPINFO(std::any(FavouriteDrag{weak, panel ? panel->nDragItem_ : 0}));
  };
  o->Load();
  // Equal limits hide the scroll bar; ShowFrom sets a real range when it is called.
  if (o->hWnd) SetScrollRange(o->hWnd, SB_HORZ, 0, 0, TRUE);
  return o;
}

void TFavoritos::AddItem(const std::string& cText, const std::string& cImage,
                         const std::string& cAction, int64_t nDateTime) {
  auto item = std::make_shared<TFavItem>();
  item->cText = cText;
  item->cImage = cImage;
  item->cAction = cAction;
  item->bAction = FavouriteActionOf(cAction);
  item->oWnd = this;
  // Zero means no stamp was given, and the entry counts as added now.
  item->nDateTime = nDateTime ? nDateTime : FavouriteAgeStamp(static_cast<int>(aItems.size()));
  aItems.push_back(std::move(item));
  // The last visible item depends on the count. Nothing is repainted here, which lets Load add
  // many rows and refresh once.
  GetCoors();
}

// Changes only the list in memory; the table keeps the entry until Save.
void TFavoritos::DeleteItem(int n) {
  if (n < 1 || n > static_cast<int>(aItems.size())) return;
  aItems.erase(aItems.begin() + (n - 1));
  GetCoors();
  Refresh();
}

// The first item has nothing above it, so n starts at 2: n = 3 swaps aItems[2] with aItems[1].
void TFavoritos::GoUp(int n) {
  if (n < 2 || n > static_cast<int>(aItems.size())) return;
  std::swap(aItems[n - 1], aItems[n - 2]);
  Refresh();
}

void TFavoritos::GoDown(int n) {
  if (n < 1 || n >= static_cast<int>(aItems.size())) return;
  std::swap(aItems[n - 1], aItems[n]);
  Refresh();
}

// Makes item n the top row, limited so that the last page stays full. With 20 items and 8 rows the
// highest top is 20 - 8 + 1 = 13, which shows 13 to 20; a list that fits stays at 1.
void TFavoritos::ShowFrom(int n) {
  const int count = static_cast<int>(aItems.size());
  const auto lastFirst = [this, count] {
    GetCoors();
    return std::max(1, count - std::max(nLinesScr, 1) + 1);
  };
  // Showing or hiding the scroll bar changes the rows that fit: measured again after it.
  for (int pass = 0; pass < 2; ++pass) {
    if (hWnd) SetScrollRange(hWnd, SB_HORZ, 0, lastFirst() - 1, FALSE);
  }
  nFirst = std::clamp(n, 1, lastFirst());
  // nFirst has changed, so the last visible item must be worked out again before the repaint.
  GetCoors();
  if (hWnd) SetScrollPos(hWnd, SB_HORZ, nFirst - 1, TRUE);
  Refresh();
}

// These four may pass a number off either end, such as 0 from the first item; ShowFrom brings it
// back into range.
void TFavoritos::GoLeft() { ShowFrom(nFirst - 1); }
void TFavoritos::GoRight() { ShowFrom(nFirst + 1); }
// A page is at least one row, so paging still moves in a window lower than a row.
void TFavoritos::GoPageLeft() { ShowFrom(nFirst - std::max(nLinesScr, 1)); }
void TFavoritos::GoPageRight() { ShowFrom(nFirst + std::max(nLinesScr, 1)); }

window::Answer TFavoritos::HScroll(WPARAM nWParam, LPARAM) {
  switch (LOWORD(nWParam)) {
    case SB_LINELEFT:
      GoLeft();
      break;
    case SB_LINERIGHT:
      GoRight();
      break;
    case SB_PAGELEFT:
      GoPageLeft();
      break;
    case SB_PAGERIGHT:
      GoPageRight();
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The scroll bar counts from 0 and items from 1, hence the added 1 here and the subtracted 1
      // in ShowFrom.
      ShowFrom(static_cast<int>(HIWORD(nWParam)) + 1);
      break;
    default:
      break;
  }
  return window::Answer::Number(0);
}

window::Answer TFavoritos::MouseWheel(WPARAM wParam, LPARAM) {
  // The wheel's delta is signed: without the cast a turn of -120 would read as 65416 and scroll
  // the wrong way. Each message moves one row, whatever the size of the delta.
  if (static_cast<short>(HIWORD(wParam)) > 0) {
    GoLeft();
  } else {
    GoRight();
  }
  return window::Answer::Number(0);
}

// Uses the same row positions as Paint, so the two must change together. The column is ignored and
// 0 means no item.
int TFavoritos::nGetOver(int nRowAt, int /*nColAt*/) const {
  // Guards the index in case the list has become shorter than nLastInScr.
  const int last = std::min(nLastInScr, static_cast<int>(aItems.size()));
  for (int n = nFirst; n <= last; ++n) {
    if (aItems[n - 1]->IsOver(nRowAt, (n - nFirst) * kRowHeight)) return n;
  }
  return 0;
}

void TFavoritos::GetCoors() {
  int height = 0;
  if (hWnd) {
    RECT client{};
    GetClientRect(hWnd, &client);
    height = client.bottom;
  }
  // The division counts only rows that fit completely. With nFirst at 5 and 8 rows, the last
  // visible item is 12 of 20, or 10 when there are only 10. Without a window there are no rows.
  nLinesScr = height / kRowHeight;
  nLastInScr = std::min(static_cast<int>(aItems.size()), nFirst - 1 + nLinesScr);
}

void TFavoritos::SortByName(bool lDescending) {
  // Entries with equal captions keep their order. The comparison goes by character code, so "Z"
  // comes before "a".
  std::stable_sort(aItems.begin(), aItems.end(), [lDescending](const auto& a, const auto& b) {
    return lDescending ? a->cText > b->cText : a->cText < b->cText;
  });
  Refresh();
}

void TFavoritos::SortByAge(bool lOldestFirst) {
  std::stable_sort(aItems.begin(), aItems.end(), [lOldestFirst](const auto& a, const auto& b) {
    // A larger stamp is newer, so the descending order puts the newest first.
    return lOldestFirst ? a->nDateTime < b->nDateTime : a->nDateTime > b->nDateTime;
  });
  Refresh();
}

// Over an entry the menu moves or deletes it; elsewhere it sorts the list and offers entries below
// the visible part.
std::shared_ptr<menus::TMenu> TFavoritos::BuildPopup(int nRowAt, int nColAt) {
  const int over = nGetOver(nRowAt, nColAt);
  nItemEnPopup = over;
  const std::weak_ptr<TFavoritos> weak = std::static_pointer_cast<TFavoritos>(shared_from_this());
  auto run = [weak](auto what) {
    return [weak, what](menus::TMenuItem&) {
      if (auto panel = weak.lock()) what(*panel);
    };
  };
  menus::MENUBEGIN(true);
  if (over) {
    const int count = static_cast<int>(aItems.size());
    menus::MENUADDITEM({.cPrompt = "Subir",
                        .lActive = over > 1,
                        .bAction = run([over](TFavoritos& p) { p.GoUp(over); })});
    menus::MENUADDITEM({.cPrompt = "Bajar",
                        .lActive = over < count,
                        .bAction = run([over](TFavoritos& p) { p.GoDown(over); })});
    menus::MENUADDITEM(
        {.cPrompt = "Eliminar", .bAction = run([over](TFavoritos& p) { p.DeleteItem(over); })});
  } else {
    menus::MENUADDITEM(
        {.cPrompt = "Ordenar A-Z", .bAction = run([](TFavoritos& p) { p.SortByName(false); })});
    menus::MENUADDITEM(
        {.cPrompt = "Ordenar Z-A", .bAction = run([](TFavoritos& p) { p.SortByName(true); })});
    menus::MENUADDITEM({.cPrompt = "Mas nuevo primero",
                        .bAction = run([](TFavoritos& p) { p.SortByAge(false); })});
    menus::MENUADDITEM({.cPrompt = "Mas antiguo primero",
                        .bAction = run([](TFavoritos& p) { p.SortByAge(true); })});
    const int count = static_cast<int>(aItems.size());
    if (nLastInScr < count) {
      menus::MENUADDITEM();
      // Lists at most 10 of the entries that do not fit: with 8 as the last visible of 25, it
      // offers 9 to 18.
      for (int n = nLastInScr + 1; n <= std::min(count, nLastInScr + 10); ++n) {
        // The menu entry holds the item itself rather than its number, so it still runs the right
        // action if the list changes meanwhile.
        const std::shared_ptr<TFavItem> item = aItems[n - 1];
        menus::MENUADDITEM({.cPrompt = item->cText,
                            .bAction =
                                [item](menus::TMenuItem&) {
                                  if (item->bAction) item->bAction();
                                },
                            .cResName = item->cImage});
      }
    }
  }
  return menus::MENUEND();
}

window::Answer TFavoritos::Paint() {
  kit::PaintScope paint(hWnd);
  RECT client{};
  GetClientRect(hWnd, &client);
  kit::FillSolid(paint.hdc(), client, nClrPane);
  // Declared after the paint scope and so released before it, while the device context is still
  // valid.
  const kit::SelectedObject font(paint.hdc(), oFont ? oFont->hFont() : nullptr);
  const int last = std::min(nLastInScr, static_cast<int>(aItems.size()));
  for (int n = nFirst; n <= last; ++n) {
    aItems[n - 1]->Paint(paint.hdc(), (n - nFirst) * kRowHeight, client.right, n == nOldOver);
  }
  return window::Answer::Number(0);
}

window::Answer TFavoritos::LButtonDown(int nRowAt, int nColAt, WPARAM nKeyFlags) {
  // Noted before the control's own handling, because bDragBegin reads it when a drag starts from
  // this press.
  nDragItem_ = nGetOver(nRowAt, nColAt);
  return TControl::LButtonDown(nRowAt, nColAt, nKeyFlags);
}

window::Answer TFavoritos::LButtonUp(int nRowAt, int nColAt, WPARAM nKeyFlags) {
  // After a drag the control's handler finishes the release, and no action runs.
  if (lDragging_) {
    lDragging_ = false;
    nDragItem_ = 0;
    return TControl::LButtonUp(nRowAt, nColAt, nKeyFlags);
  }
  TControl::LButtonUp(nRowAt, nColAt, nKeyFlags);
  nDragItem_ = 0;
  if (const int over = nGetOver(nRowAt, nColAt)) {
    // The local pointer keeps the entry alive while its action runs, even if the action removes it
    // from the list. The entry under the release point is the one that runs.
    const std::shared_ptr<TFavItem> item = aItems[over - 1];
    if (item->bAction) item->bAction();
  }
  return window::Answer::Number(0);
}

window::Answer TFavoritos::MouseMove(int nRowAt, int nColAt, WPARAM nKeyFlags) {
  // While the button is held on an entry, the control follows the mouse for a possible drag, and
  // the highlight stays where it is.
  if (nDragItem_ && lMouseDown) return TControl::MouseMove(nRowAt, nColAt, nKeyFlags);
  nRow = nRowAt;
  nCol = nColAt;
  const int over = nGetOver(nRowAt, nColAt);
  // Repaints only when the pointer reaches another entry, not at every movement.
  if (over != nOldOver) {
    nOldOver = over;
    Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TFavoritos::RButtonDown(int nRowAt, int nColAt, WPARAM) {
  if (const auto menu = BuildPopup(nRowAt, nColAt)) menu->Activate(nRowAt, nColAt, this);
  return window::Answer::Number(0);
}

window::Answer TFavoritos::ReSize(int, int, int) {
  GetCoors();
  Refresh();
  return window::Answer::Number(0);
}

std::shared_ptr<window::TWindow> FAVORITOS() {
  auto wnd = window::TWindow::New({.cTitle = "Favoritos"});
  auto panel = TFavoritos::New({.nWidth = 100,
                                .nHeight = 100,
                                .oWnd = wnd.get(),
                                .nClrFore = 0,
                                .nClrBack = RGB(255, 255, 255)});
  wnd->oClient = panel;
  return wnd;
}

void RegisterFavouritesFunctions(xb::FunctionRegistry& registry) {
  registry.Register("FAVORITOS", [](std::span<const xb::Value>) {
    FAVORITOS();
    return xb::Value(true);
  });
}

}  // namespace desktop
