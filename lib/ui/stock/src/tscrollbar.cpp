/*
 * Wraps a Windows scroll bar control and leaves its position and range to a window::TWndScrollBar
 * held in bar_. Scroll requests reach HandleEvent as KM_ messages and pass on to bar_, whose
 * closures lead back to the ones set on this object. Bind makes bar_ once a window exists. Before
 * that, the stepping methods do nothing.
 */
#include "stock/tscrollbar.h"

#include "kit/gdi_objects.h"
#include "kit/messages.h"
#include "stock/child_placement.h"

namespace stock {

namespace {

// The members New and ReDefine both take from their arguments.
template <typename Args>
void TakeArgs(TScrollBar& o, const Args& a) {
  o.nMin = a.nMin;
  o.nMax = a.nMax;
  o.nPgStep = a.nPgStep;
  o.bGoUp = a.bGoUp;
  o.bGoDown = a.bGoDown;
  o.bPageUp = a.bPageUp;
  o.bPageDown = a.bPageDown;
  o.bPos = a.bPos;
  o.cMsg = a.cMsg;
  o.lUpdate = a.lUpdate;
  o.bWhen = a.bWhen;
  o.bValid = a.bValid;
}

}  // namespace

bool TScrollBar::IsKindOf(std::string_view cClass) const {
  return cClass == "TSCROLLBAR" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TScrollBar> TScrollBar::New(const ScrollBarArgs& a) {
  auto o = std::make_shared<TScrollBar>();
  TakeArgs(*o, a);
  o->lVertical = a.lVertical;
  o->lDesign = a.lDesign;
  // Either colour alone is enough to get a brush, and the missing one comes from the system
  // colours. With neither given, oBrush is left unset.
  if (a.nClrFore || a.nClrBack) {
    o->nClrText = a.nClrFore.value_or(GetSysColor(COLOR_WINDOW));
    o->nClrPane = a.nClrBack.value_or(GetSysColor(COLOR_SCROLLBAR));
    o->oBrush = kit::TBrush::Solid(o->nClrPane);
  }
  DWORD style = WS_VISIBLE | (a.lVertical ? SBS_VERT : SBS_HORZ);
  if (a.lTabStop) style |= WS_TABSTOP;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  // An omitted size depends on the direction: 16 by 100 pixels for a vertical bar, 100 by 17 for a
  // horizontal one.
  const int width = a.nWidth.value_or(a.lVertical ? 16 : 100);
  const int height = a.nHeight.value_or(a.lVertical ? 100 : 17);
  CreateChild(*o, a.oWnd, "SCROLLBAR", style,
              {.nRow = a.nRow,
               .nCol = a.nCol,
               .nWidth = width,
               .nHeight = height,
               .lPixel = a.lPixel,
               .nCellHeight = kStockCellHeight,
               .nCellWidth = kStockCellWidth});
  o->Bind();
  return o;
}

std::shared_ptr<TScrollBar> TScrollBar::ReDefine(int nId, window::TWindow* oWnd,
                                                 const ScrollBarRedefineArgs& a) {
  auto o = std::make_shared<TScrollBar>();
  TakeArgs(*o, a);
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TScrollBar::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  // For a bar taken over from a dialog the window's own style decides the direction, as ReDefine
  // has no argument for it.
  if (hWnd) lVertical = (GetWindowLongPtrA(hWnd, GWL_STYLE) & SBS_VERT) != 0;
  Bind();
}

void TScrollBar::Bind() {
  if (!hWnd) return;
  // Binding again replaces the earlier bar_ with one built from the present nMin, nMax and
  // nPgStep.
  bar_ = std::make_unique<window::TWndScrollBar>(hWnd, SB_CTL, nMin, nMax, nPgStep);
  // Each forwarder looks up the member when it is called, so a closure assigned or replaced after
  // Bind still takes effect. The captured this stays valid because bar_ belongs to this object.
  bar_->bGoUp = [this] {
    if (bGoUp) bGoUp();
  };
  bar_->bGoDown = [this] {
    if (bGoDown) bGoDown();
  };
  bar_->bPageUp = [this] {
    if (bPageUp) bPageUp();
  };
  bar_->bPageDown = [this] {
    if (bPageDown) bPageDown();
  };
  bar_->bPos = [this](int n) {
    if (bPos) bPos(n);
  };
  // bTrack is not among the arguments TakeArgs copies, so it has to be set on the object itself.
  bar_->bTrack = [this](int n) {
    if (bTrack) bTrack(n);
  };
}

Answer TScrollBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit::KM_LINEUP:
      GoUp();
      return Answer::Number(0);
    case kit::KM_LINEDOWN:
      GoDown();
      return Answer::Number(0);
    case kit::KM_PAGEUP:
      PageUp();
      return Answer::Number(0);
    case kit::KM_PAGEDOWN:
      PageDown();
      return Answer::Number(0);
    case kit::KM_THUMBPOS:
      // For the two thumb messages nWParam carries the position.
      ThumbPos(static_cast<int>(nWParam));
      return Answer::Number(0);
    case kit::KM_THUMBTRACK:
      if (bar_) bar_->ThumbTrack(static_cast<int>(nWParam));
      return Answer::Number(0);
    default:
      return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
}

void TScrollBar::SetRange(int nNewMin, int nNewMax) {
  // The limits are stored even without bar_, so that a later Bind starts with them.
  nMin = nNewMin;
  nMax = nNewMax;
  if (bar_) bar_->SetRange(nMin, nMax);
}

void TScrollBar::SetPos(int nPos) {
  // Unlike the range, a position set before Bind is not kept.
  if (bar_) bar_->SetPos(nPos);
}

int TScrollBar::GetPos() const { return bar_ ? bar_->GetPos() : nMin; }

void TScrollBar::GoUp() {
  if (bar_) bar_->GoUp();
}
void TScrollBar::GoDown() {
  if (bar_) bar_->GoDown();
}
void TScrollBar::PageUp() {
  if (bar_) bar_->PageUp();
}
void TScrollBar::PageDown() {
  if (bar_) bar_->PageDown();
}
void TScrollBar::ThumbPos(int nPos) {
  if (bar_) bar_->ThumbPos(nPos);
}

}  // namespace stock
