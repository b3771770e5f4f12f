// TControl's geometry: position inside the parent, size, alignment to the owner's edges and
// client area, and the control's item of an in-memory dialog template.
#include <windows.h>

#include "window/tcontrol.h"
#include "control_support.h"

namespace window {
namespace {

// The free band of the owner between its top and bottom neighbours (client coordinates).
struct Band {
  int top = 0, bottom = 0, left = 0, right = 0;
};

int HeightOf(const TWindow* w, const TControl* except) {
  if (!w || w == except || !w->hWnd || !IsWindowVisible(w->hWnd)) return 0;
  const RECT r = detail::RectInParent(w->hWnd);
  return r.bottom - r.top;
}

// The owner's button bar when it stands at that edge of the owner (1 top, 2 left, 3 right, 4
// bottom); a bar floating in a window of its own takes none of its owner's room.
const TWindow* BarAt(TWindow& owner, int nMode) {
  if (!owner.oBar || owner.oBar->BarMode() != nMode) return nullptr;
  const TWindow* bar = owner.oBar->Window();
  if (bar && bar->hWnd && GetParent(bar->hWnd) != owner.hWnd) return nullptr;
  return bar;
}

// The window above the free band: the owner's button bar when it has one at the top, else its
// top control.
int TopNeighbourHeight(TWindow& owner, const TControl* except) {
  if (owner.oBar && owner.oBar->BarMode() == 1) return HeightOf(BarAt(owner, 1), except);
  return HeightOf(owner.oTop.lock().get(), except);
}

int BarWidthAt(TWindow& owner, int nMode, const TControl* except) {
  const TWindow* bar = BarAt(owner, nMode);
  if (!bar || bar == except || !bar->hWnd || !IsWindowVisible(bar->hWnd)) return 0;
  const RECT r = detail::RectInParent(bar->hWnd);
  return r.right - r.left;
}

// The window below the free band: the owner's message bar when it has one, else its bottom
// control.
int BottomNeighbourHeight(TWindow& owner, const TControl* except) {
  if (owner.oMsgBar) return HeightOf(owner.oMsgBar->Window(), except);
  return HeightOf(owner.oBottom.lock().get(), except);
}

int WidthOf(const std::weak_ptr<TWindow>& slot, const TControl* except) {
  const auto w = slot.lock();
  if (!w || w.get() == except || !w->hWnd || !IsWindowVisible(w->hWnd)) return 0;
  const RECT r = detail::RectInParent(w->hWnd);
  return r.right - r.left;
}

Band FreeBand(TWindow& owner, const TControl* self) {
  RECT client{};
  GetClientRect(owner.hWnd, &client);
  Band b{client.top, client.bottom, client.left, client.right};
  b.top += TopNeighbourHeight(owner, self);
  b.bottom -= BottomNeighbourHeight(owner, self);
  b.left += BarWidthAt(owner, 2, self);
  b.right -= BarWidthAt(owner, 3, self);
  return b;
}

std::weak_ptr<TWindow>* SlotOf(TWindow& owner, int nAlign) {
  switch (nAlign) {
    case kAlignTop:
      return &owner.oTop;
    case kAlignLeft:
      return &owner.oLeft;
    case kAlignBottom:
      return &owner.oBottom;
    case kAlignRight:
      return &owner.oRight;
    case kAlignClient:
      return &owner.oClient;
    default:
      return nullptr;
  }
}

}  // namespace

int TControl::GetTop() {
  if (!hWnd) return nTop;
  return detail::RectInParent(hWnd).top;
}

void TControl::SetTop(int nNewTop) {
  nTop = nNewTop;
  if (hWnd) SetWindowPos(hWnd, nullptr, GetLeft(), nNewTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int TControl::GetLeft() {
  if (!hWnd) return nLeft;
  return detail::RectInParent(hWnd).left;
}

void TControl::SetLeft(int nNewLeft) {
  nLeft = nNewLeft;
  if (hWnd) SetWindowPos(hWnd, nullptr, nNewLeft, GetTop(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void TControl::SetWidth(int nNewWidth) {
  TWindow::SetWidth(nNewWidth);
  if (lDrag && lFocused) ShowDots();
}

void TControl::SetHeight(int nNewHeight) {
  TWindow::SetHeight(nNewHeight);
  if (lDrag && lFocused) ShowDots();
}

void TControl::Move(int nNewTop, int nNewLeft, std::optional<int> nNewWidth,
                    std::optional<int> nNewHeight, bool lRepaint) {
  TWindow::Move(nNewTop, nNewLeft, nNewWidth, nNewHeight, lRepaint);
  if (lDrag && lFocused) ShowDots();
}

int TControl::nAlign() {
  if (!oWnd) return 0;
  for (int align = kAlignTop; align <= kAlignClient; ++align) {
    if (SlotOf(*oWnd, align)->lock().get() == this) return align;
  }
  return kAlignNone;
}

void TControl::SetAlign(int nNewAlign) {
  if (!oWnd) return;
  const int current = nAlign();
  if (current == nNewAlign) return;
  if (auto* slot = SlotOf(*oWnd, current)) slot->reset();
  if (auto* slot = SlotOf(*oWnd, nNewAlign)) *slot = weak_from_this();
  const kit::TRect client = oWnd->GetCliRect();
  oWnd->ReSize(SIZE_RESTORED, client.nWidth(), client.nHeight());
}

void TControl::AdjTop() {
  if (!oWnd || !hWnd) return;
  RECT client{};
  GetClientRect(oWnd->hWnd, &client);
  const RECT r = detail::RectInParent(hWnd);
  Move(0, 0, client.right, r.bottom - r.top, true);
}

void TControl::AdjBottom() {
  if (!oWnd || !hWnd) return;
  RECT client{};
  GetClientRect(oWnd->hWnd, &client);
  const RECT r = detail::RectInParent(hWnd);
  const int height = r.bottom - r.top;
  Move(client.bottom - height, 0, client.right, height, true);
}

void TControl::AdjLeft() {
  if (!oWnd || !hWnd) return;
  const Band b = FreeBand(*oWnd, this);
  const RECT r = detail::RectInParent(hWnd);
  Move(b.top, b.left, r.right - r.left, b.bottom - b.top, true);
}

void TControl::AdjRight() {
  if (!oWnd || !hWnd) return;
  const Band b = FreeBand(*oWnd, this);
  const RECT r = detail::RectInParent(hWnd);
  const int width = r.right - r.left;
  Move(b.top, b.right - width, width, b.bottom - b.top, true);
}

void TControl::AdjClient() {
  if (!oWnd || !hWnd) return;
  Band b = FreeBand(*oWnd, this);
  b.left += WidthOf(oWnd->oLeft, this);
  b.right -= WidthOf(oWnd->oRight, this);
  Move(b.top + nClientBevel, b.left + nClientBevel, b.right - b.left - 2 * nClientBevel,
       b.bottom - b.top - 2 * nClientBevel, true);
}

kit::DialogTemplate TControl::cToChar(const std::string& cClass) {
  if (nId == 0) nId = GetNewId();
  kit::DialogItem item;
  item.cClass = !cClass.empty() ? cClass : !cWinClass.empty() ? cWinClass : ClassName();
  item.cCaption = cCaption;
  item.nId = nId;
  if (nStyle) item.nStyle = nStyle;
  item.rect = kit::TRect{nTop, nLeft, nBottom, nRight};
  return kit::CCTRL2CHR(item);
}

}  // namespace window
