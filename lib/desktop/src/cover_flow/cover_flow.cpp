/*
 * Shows a row of pictures in a child window, the centre one facing the user and its neighbours
 * turned to the sides, and moves along them by mouse or arrow keys. TCover holds one bitmap and
 * caches its scaled and turned copies; TCoverFlow owns the covers, works out their positions and
 * paints them through an off-screen buffer. Covers are counted from 1, and nAt stays below 1 until
 * Initialize picks a centre, so that call has to follow the adding of covers. A move runs inside
 * GoTo, which handles messages between frames, so events can arrive, and the control can even be
 * destroyed, while it runs.
 */
#include "desktop/cover_flow.h"

#include <algorithm>
#include <cstdlib>

#include "base/process_state.h"
#include "desktop/cover_flow_bitmaps.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "kit/gdi_object.h"
#include "kit/message_loop.h"
#include "kit/paint_scope.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"

namespace desktop {
namespace {

int& CoverFlowsAlive() {
  static int count = 0;
  return count;
}

// A name with a dot in it is read as a file path; one without is looked up as a bitmap resource of
// the running executable.
HBITMAP CoverFlowLoadBitmap(const std::string& cImage) {
  const bool file = cImage.find('.') != std::string::npos;
  return static_cast<HBITMAP>(
      LoadImageA(file ? nullptr : GetModuleHandleA(nullptr), cImage.c_str(), IMAGE_BITMAP, 0, 0,
                 file ? LR_LOADFROMFILE | LR_CREATEDIBSECTION : LR_CREATEDIBSECTION));
}

}  // namespace

bool LHAYCOVERFLOW() { return CoverFlowsAlive() > 0; }

// ---- TCover ----

std::shared_ptr<TCover> TCover::New(const std::string& cImage, const std::string& cText) {
  return NewBmp(CoverFlowLoadBitmap(cImage), cText);
}

std::shared_ptr<TCover> TCover::NewBmp(HBITMAP hBmp, const std::string& cText) {
  // Ownership passes on entry, so the caller must not delete hBmp even when the answer is nullptr.
  kit::OwnedBitmap owned(hBmp);  // the cover's from here on; deleted when refused
  BITMAP info{};
  if (!owned || !GetObjectA(owned, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
    return nullptr;
  }
  std::shared_ptr<TCover> cover(new TCover());
  cover->cText = cText;
  cover->hBmp = std::move(owned);
  cover->nWidth = info.bmWidth;
  cover->nHeight = info.bmHeight;
  cover->nDrawWidth_ = info.bmWidth;
  cover->nDrawHeight_ = info.bmHeight;
  return cover;
}

TCover::~TCover() { End(); }

void TCover::Initialize(int nDrawWidth, int nDrawHeight) {
  // An unchanged size keeps both cached copies; a new one drops them, because the turned copy is
  // made from the scaled one.
  if (nDrawWidth == nDrawWidth_ && nDrawHeight == nDrawHeight_) return;
  nDrawWidth_ = nDrawWidth;
  nDrawHeight_ = nDrawHeight;
  hSized_.reset();
  CleanM();
}

HBITMAP TCover::Sized() {
  // Built on first use and kept until the size changes. A failed resize leaves the cache empty, so
  // the next paint tries again.
  if (!hSized_) hSized_.reset(RESIZEBMP(hBmp, nDrawWidth_, nDrawHeight_));
  return hSized_;
}

void TCover::CleanM() {
  hPersp_.reset();
  nPerspAngle_ = -1;
}

void TCover::End() {
  CleanM();
  hSized_.reset();
  hBmp.reset();
}

void TCover::Paint(HDC hDC, int nX, int nY, int nAngle, bool lNearLeft, COLORREF nClrBack) {
  HBITMAP sized = Sized();
  if (!sized) return;
  // A cover that faces the user needs no perspective copy: the scaled bitmap goes straight to the
  // target.
  if (nAngle <= 0) {
    {
      // The inner block ends before the reflection is drawn: DRAWREFLEX selects the same bitmap
      // into a DC of its own, and GDI allows a bitmap in one DC at a time.
      const kit::MemoryDC source(hDC, sized);
      BitBlt(hDC, nX, nY, nDrawWidth_, nDrawHeight_, source.hdc(), 0, 0, SRCCOPY);
    }
    DRAWREFLEX(hDC, sized, nX, nY, nDrawWidth_, nDrawHeight_);
    return;
  }
  const CoverPerspective view{nDrawWidth_, nDrawHeight_, nAngle, lNearLeft};
  // The turned copy is kept for one angle and one side. Resting side covers reuse it from paint to
  // paint, while a turning cover builds a new one whenever its angle changes.
  if (!hPersp_ || nPerspAngle_ != nAngle || lPerspLeft_ != lNearLeft) {
    CleanM();
    hPersp_.reset(BMPPER(sized, view, nClrBack));
    nPerspAngle_ = nAngle;
    lPerspLeft_ = lNearLeft;
  }
  DRAWPERSPECTIVE(hDC, hPersp_, view, nX, nY);
  // The width passed is the narrowed one, which is the size of the turned bitmap, so the
  // reflection needs no second scaling.
  DRAWREFLEX(hDC, hPersp_, nX, nY, view.nScreenWidth(), nDrawHeight_);
}

// ---- TCoverFlow ----

bool TCoverFlow::IsKindOf(std::string_view cClass) const {
  return cClass == "TCOVERFLOW" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TCoverFlow> TCoverFlow::New(const CoverFlowArgs& a) {
  auto o = std::make_shared<TCoverFlow>();
  o->SetColor(RGB(255, 255, 255), RGB(0, 0, 0));
  if (a.oWnd && a.oWnd->oBrush) o->oBrush = a.oWnd->oBrush;
  o->oCaptionFont = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                     .nWidth = base::NFONTVSIZE() - 6,
                                     .nHeight = base::NFONTHSIZE(),
                                     .lBold = true});
  kit::WindowClassSpec spec;
  spec.cClassName = "TCOVERFLOW";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = nullptr;
  kit::EnsureWindowClass(spec);
  int right = a.nRight;
  // A negative nRight means up to the right edge of the parent's client area; the size is then
  // held to at least one pixel each way.
  if (right < 0 && a.oWnd && a.oWnd->hWnd) {
    RECT client{};
    GetClientRect(a.oWnd->hWnd, &client);
    right = client.right;
  }
  stock::CreateChild(*o, a.oWnd, "TCOVERFLOW", WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP,
                     {.nRow = a.nTop,
                      .nCol = a.nLeft,
                      .nWidth = std::max(1, right - a.nLeft),
                      .nHeight = std::max(1, a.nBottom - a.nTop),
                      .lPixel = true});
  ++CoverFlowsAlive();
  // Marks this object as counted, so that Destroy and the destructor together take it off the
  // count once, whichever comes first.
  o->lCounted_ = true;
  return o;
}

TCoverFlow::~TCoverFlow() {
  *alive_ = false;
  if (lCounted_) --CoverFlowsAlive();
}

void TCoverFlow::Destroy() {
  // The flag is cleared right after the count drops; without that the destructor would subtract
  // the same control again.
  if (lCounted_) --CoverFlowsAlive();
  lCounted_ = false;
  TControl::Destroy();
}

int TCoverFlow::nClientWidth() const {
  // Before the window exists the size comes from the control's own coordinates.
  return hWnd ? static_cast<int>(GetCliRect().nWidth()) : nRight - nLeft;
}

int TCoverFlow::nClientHeight() const {
  return hWnd ? static_cast<int>(GetCliRect().nHeight()) : nBottom - nTop;
}

bool TCoverFlow::AddCover(const std::string& cImage, const std::string& cText) {
  return AddTheCover(TCover::New(cImage, cText));
}

bool TCoverFlow::AddCoverH(HBITMAP hBitmap, const std::string& cText) {
  return AddTheCover(TCover::NewBmp(hBitmap, cText));
}

bool TCoverFlow::AddTheCover(std::shared_ptr<TCover> cover) {
  if (!cover) return false;
  // The first cover supplies the cover size where none was set. The nOrg values remember the
  // unscaled measures, which Resize needs as its base; later covers are fitted to the size already
  // chosen.
  if (aCovers.empty()) {
    if (nCoverWidth <= 0) nCoverWidth = cover->nWidth;
    if (nCoverHeight <= 0) nCoverHeight = cover->nHeight;
    if (nOrgCWidth <= 0) nOrgCWidth = nCoverWidth;
    if (nOrgCHeight <= 0) nOrgCHeight = nCoverHeight;
    if (nOrgSep <= 0) nOrgSep = nSeparation;
    if (nOrgCSep <= 0) nOrgCSep = nCenterSeparation;
    nHorizon = nCoverTop() + nCoverHeight;
  }
  cover->Initialize(nCoverWidth, nCoverHeight);
  aCovers.push_back(std::move(cover));
  return true;
}

void TCoverFlow::SetDrawnRange() {
  // Up to nMaxCover covers are drawn on each side, cut at the ends of the list: with nMaxCover 3,
  // nAt 2 and 10 covers the range is 1 to 5.
  nCoversL = std::max(1, nAt - nMaxCover);
  nCoversR = std::min(nCovers(), nAt + nMaxCover);
}

void TCoverFlow::Initialize() {
  if (aCovers.empty()) return;
  // The first call chooses the centre. With nMaxCover 3, ten covers give nAt 4 and the range 1 to
  // 7, while five covers give nAt 3 and the range 1 to 5. A later call keeps the centre, lowered
  // if it lies past the last cover.
  if (nAt < 1) {
    if (nCovers() > 2 * nMaxCover) {
      nAt = nMaxCover + 1;
      nCoversL = 1;
      nCoversR = nAt + nMaxCover;
    } else {
      nAt = nCovers() / 2 + 1;
      nCoversL = 1;
      nCoversR = nCovers();
    }
  } else {
    nAt = std::min(nAt, nCovers());
    SetDrawnRange();
  }
  for (const auto& cover : aCovers) cover->Initialize(nCoverWidth, nCoverHeight);
  Refresh(false);
}

int TCoverFlow::nSideWidth() const {
  return CoverPerspective{nCoverWidth, nCoverHeight, nAngle, true}.nScreenWidth();
}

int TCoverFlow::CalcPosC() const {
  if (lAdjustCenter) return (nClientWidth() - nCoverWidth) / 2;
  // Without centring, the centre follows the left covers from the left margin.
  return nLeftMargin + std::max(0, nAt - 1 - nCoversL) * nSeparation + nCenterSeparation;
}

int TCoverFlow::CalcPosL(int n) const {
  // The direct neighbour's far edge is nCenterSeparation left of the centre; each further
  // cover nSeparation more.
  return CalcPosC() - nCenterSeparation - (nAt - 1 - n) * nSeparation;
}

int TCoverFlow::CalcPosR(int n) const {
  // Right covers are placed by their right edge, so the turned width is taken off at the end. With
  // the centre at 150, cover width 200, centre separation 60 and a turned width of 100, the direct
  // neighbour ends at 410 and starts at 310.
  return CalcPosC() + nCoverWidth + nCenterSeparation + (n - nAt - 1) * nSeparation - nSideWidth();
}

int TCoverFlow::AtCover(int, int nCol) const {
  // The answer is 0 just while no centre is chosen; a point beside the drawn covers counts as the
  // centre one. The row is ignored, so callers test the band of the covers themselves.
  if (nAt < 1) return 0;
  const int centre = CalcPosC();
  if (nCol >= centre && nCol < centre + nCoverWidth) return nAt;
  const int step = std::max(1, nSeparation);
  if (nCol < centre) {
    const int neighbour = centre - nCenterSeparation;
    if (nCol >= neighbour) return nAt > nCoversL ? nAt - 1 : nAt;
    // Cover nAt - 1 - j shows from its left edge to the next one's.
    const int j = (neighbour - nCol + step - 1) / step;
    // The division above rounds up so that a cover's left edge belongs to it: with neighbour 90
    // and step 40, columns 50 to 89 give j 1, cover nAt - 2, and column 49 gives j 2.
    const int n = nAt - 1 - j;
    return n >= nCoversL && nCol >= CalcPosL(nCoversL) ? n : nAt;
  }
  const int neighbour = centre + nCoverWidth + nCenterSeparation;
  if (nCol < neighbour) return nAt < nCoversR ? nAt + 1 : nAt;
  // On the right the visible strip lies at a cover's right edge: with neighbour 410 and step 40,
  // columns 410 to 449 give j 1, cover nAt + 2.
  const int j = (nCol - neighbour) / step + 1;
  const int n = nAt + 1 + j;
  return n <= nCoversR ? n : nAt;
}

bool TCoverFlow::Frame() {
  // The local copy keeps the flag readable after the control is gone. The destructor sets it to
  // false, and the messages handled below may lead there.
  const std::shared_ptr<bool> alive = alive_;
  if (hWnd) {
    InvalidateRect(hWnd, nullptr, FALSE);
    UpdateWindow(hWnd);
  }
  kit::SYSREFRESH();
  return *alive;
}

bool TCoverFlow::Step(int nDir, int nFrames) {
  const int next = nAt + nDir;
  // A step past either end changes nothing and still answers true, since false is kept for a
  // control that was destroyed.
  if (next < 1 || next > nCovers()) return true;
  const int frames = std::max(1, nFrames);
  // The old centre turns away, toward the side it goes to; the new one turns to face.
  nMoveType = nDir > 0 ? 3 : 1;
  nAnimCover_ = nAt;
  lAnimNearLeft_ = nDir < 0;
  for (int f = 1; f <= frames; ++f) {
    // With nAngle 60 and three frames the old centre is drawn at 20, 40 and 60 degrees, and the
    // second loop draws the new one at 40, 20 and 0.
    nAnimAngle_ = nAngle * f / frames;
    // After false no member may be touched, so the function leaves at once without resetting the
    // animation fields.
    if (lAnimated && !Frame()) return false;
  }
  // The centre changes between the halves, when the old cover has reached the full side angle.
  // From here it is drawn as an ordinary side cover, already at the right angle.
  nAt = next;
  SetDrawnRange();
  nAnimCover_ = nAt;
  lAnimNearLeft_ = nDir > 0;
  for (int f = frames - 1; f >= 0; --f) {
    nAnimAngle_ = nAngle * f / frames;
    if (lAnimated && !Frame()) return false;
  }
  nAnimCover_ = 0;
  nMoveType = 0;
  return true;
}

void TCoverFlow::GoTo(int n, int nFrames) {
  // lWork keeps a second move from starting inside the first, as the messages handled by Frame can
  // call back into this class.
  if (lWork || nAt < 1) return;
  n = std::clamp(n, 1, nCovers());
  EndResize();
  const std::shared_ptr<bool> alive = alive_;
  lWork = true;
  const int frames = nFrames > 0 ? nFrames : nMaxAnimaFrame;
  // Distant covers are reached one neighbour at a time, each step with its own full set of frames.
  while (nAt != n) {
    if (!Step(n > nAt ? 1 : -1, frames)) return;  // the control went meanwhile
  }
  lWork = false;
  Refresh(false);
  // Arrow keys pressed meanwhile: one jump.
  const int jump = nRepeatRight - nRepeatLeft;
  // Cleared before the jump so that keys pressed during it are gathered afresh. Three rights and
  // one left make a jump of 2, and GoTo limits the target to the existing covers.
  nRepeatRight = nRepeatLeft = 0;
  if (jump != 0 && *alive) GoTo(nAt + jump);
}

void TCoverFlow::GoLeft() { GoTo(nAt - 1); }

void TCoverFlow::GoRight() { GoTo(nAt + 1); }

void TCoverFlow::EndResize() {
  hBmpResize.reset();
  // Just the enlarged state is reset; a nMoveType set by a running step stays as it is.
  if (nMoveType == 5) nMoveType = 0;
}

void TCoverFlow::ResizeCenter() {
  if (nAt < 1 || nAt > nCovers() || lWork || nCoverHeight <= 0) return;
  const TCover& cover = *aCovers[static_cast<size_t>(nAt - 1)];
  // The enlarged cover takes nRatioResize percent of the client height but never less than its
  // normal height, and the width follows in proportion: client height 600 and ratio 80 give 480,
  // so a 200 x 240 cover becomes 400 x 480.
  const int height = std::max(nCoverHeight, nClientHeight() * nRatioResize / 100);
  const int width = nCoverWidth * height / nCoverHeight;
  EndResize();
  // Scaled from the original bitmap rather than the reduced copy, which keeps its detail.
  // nMoveType is set after EndResize, which would otherwise put it back to 0.
  hBmpResize.reset(RESIZEBMP(cover.hBmp, width, height));
  nMoveType = 5;
  Refresh(false);
}

void TCoverFlow::Resize() {
  if (!lAdjust || nOrgCHeight <= 0) return;
  // The height wanted is the top margin, half a cover width and one and a half cover heights. With
  // margin 20 and covers of 200 x 240 that is 480, so a client height of 240 gives 50 percent and
  // covers of 100 x 120.
  const int needed = nTopMargin + nOrgCWidth / 2 + nOrgCHeight * 3 / 2;
  const int client = nClientHeight();
  nPorcent = client > 0 && client < needed ? std::max(10, client * 100 / needed) : 100;
  // Scaling starts from the nOrg measures each time, so repeated resizing does not pile up
  // rounding and the covers regain their full size when there is room again.
  nCoverWidth = std::max(1, nOrgCWidth * nPorcent / 100);
  nCoverHeight = std::max(1, nOrgCHeight * nPorcent / 100);
  nSeparation = std::max(1, nOrgSep * nPorcent / 100);
  nCenterSeparation = std::max(1, nOrgCSep * nPorcent / 100);
  nHorizon = nCoverTop() + nCoverHeight;
  for (const auto& cover : aCovers) cover->Initialize(nCoverWidth, nCoverHeight);
  Refresh(false);
}

// ---- Events ----

window::Answer TCoverFlow::ReSize(int nSizeType, int nWidth, int nHeight) {
  const window::Answer answer = TControl::ReSize(nSizeType, nWidth, nHeight);
  if (!aCovers.empty()) Resize();
  return answer;
}

window::Answer TCoverFlow::KeyDown(int nKey, LPARAM nFlags) {
  if (lWork) {
    // A move runs: arrows are gathered for one jump when it ends.
    if (nKey == VK_RIGHT) ++nRepeatRight;
    if (nKey == VK_LEFT) ++nRepeatLeft;
    // Other keys, Return and Escape among them, are swallowed while a move runs.
    return window::Answer::Number(0);
  }
  switch (nKey) {
    case VK_RETURN:
      if (bAction && nAt > 0) bAction(*this, nAt, nAt);
      return window::Answer::Number(0);
    case VK_ESCAPE:
      if (bEscape) bEscape(*this);
      return window::Answer::Number(0);
    case VK_LEFT:
      GoLeft();
      return window::Answer::Number(0);
    case VK_RIGHT:
      GoRight();
      return window::Answer::Number(0);
    case VK_SPACE:
      if (lSpcAction) ResizeCenter();
      return window::Answer::Number(0);
    default:
      return TControl::KeyDown(nKey, nFlags);
  }
}

window::Answer TCoverFlow::LButtonDown(int nRow, int nCol, WPARAM) {
  if (hWnd && GetFocus() != hWnd) ::SetFocus(hWnd);
  const bool inBand = nRow >= nCoverTop() && nRow <= nCoverTop() + nCoverHeight;
  // Remembers the cover under the press; the release acts just when it falls on the same cover. A
  // press outside the band or during a move stores 0, which the release ignores.
  nOnClickCovers = inBand && !lWork ? AtCover(nRow, nCol) : 0;
  return window::Answer::Number(0);
}

window::Answer TCoverFlow::LButtonUp(int nRow, int nCol, WPARAM) {
  const int pressed = nOnClickCovers;
  nOnClickCovers = 0;
  const bool inBand = nRow >= nCoverTop() && nRow <= nCoverTop() + nCoverHeight;
  if (lWork || !inBand || pressed < 1) return window::Answer::Number(0);
  const int n = AtCover(nRow, nCol);
  if (n != pressed) return window::Answer::Number(0);
  if (n == nAt) {
    if (lAnimaOnClick) ResizeCenter();
    if (bAction) bAction(*this, nAt, nAt);
    return window::Answer::Number(0);
  }
  // Covers further away than the direct neighbour get three frames per step, since the steps
  // follow one another.
  GoTo(n, std::abs(n - nAt) > 1 ? 3 : nMaxAnimaFrame);
  return window::Answer::Number(0);
}

window::Answer TCoverFlow::MouseMove(int nRow, int nCol, WPARAM) {
  // MouseHover: the cover under the mouse.
  const bool inBand = nRow >= nCoverTop() && nRow <= nCoverTop() + nCoverHeight;
  nOnMoveCovers = inBand ? AtCover(nRow, nCol) : 0;
  // Windows reports the leaving mouse once per request, so tracking is asked for again on the
  // first move after MouseLeave clears the flag.
  if (!lTracking_ && hWnd) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hWnd, 0};
    lTracking_ = TrackMouseEvent(&track) != FALSE;
  }
  if (nOnMoveCovers > 0) SetCursor(LoadCursor(nullptr, IDC_HAND));
  return window::Answer::Number(0);
}

window::Answer TCoverFlow::MouseLeave() {
  lTracking_ = false;
  nOnMoveCovers = 0;
  return window::Answer::Number(0);
}

window::Answer TCoverFlow::Display() {
  {
    const kit::PaintScope paint(hWnd, &cPS);
    hDC = paint.hdc();
    // Paint draws on hDC, which is valid just inside this block; the member is cleared once the
    // paint scope has closed.
    Paint();
  }
  hDC = nullptr;
  return window::Answer::Number(0);
}

window::Answer TCoverFlow::Paint() {
  KitDisplayBuffer buffer(hWnd, hDC);
  const RECT all{0, 0, buffer.nWidth, buffer.nHeight};
  kit::FillSolid(buffer.hMem, all, nClrPane);
  if (nAt >= 1 && nAt <= nCovers()) {
    const int top = nCoverTop();
    const auto paint = [&](int n, int x, int angle, bool nearLeft) {
      TCover& cover = *aCovers[static_cast<size_t>(n - 1)];
      // The cover in motion takes the animated angle and side instead of those of its resting
      // place.
      if (n == nAnimCover_) {
        cover.Paint(buffer.hMem, x, top, nAnimAngle_, lAnimNearLeft_, nClrPane);
      } else {
        cover.Paint(buffer.hMem, x, top, angle, nearLeft, nClrPane);
      }
    };
    // The far covers first: the nearer ones lie over them.
    for (int n = nCoversL; n < nAt; ++n) paint(n, CalcPosL(n), nAngle, false);
    // Runs from the far right inwards, for the same overlap as on the left; the centre cover comes
    // last and lies on top.
    for (int n = nCoversR; n > nAt; --n) paint(n, CalcPosR(n), nAngle, true);
    const int centre = CalcPosC();
    // The enlarged picture replaces the centre cover and is centred in the whole client area, over
    // the side covers.
    if (nMoveType == 5 && hBmpResize) {
      BITMAP info{};
      GetObjectA(hBmpResize, sizeof info, &info);
      const int x = static_cast<int>(buffer.nWidth - info.bmWidth) / 2;
      const int y = std::max(0, static_cast<int>(buffer.nHeight - info.bmHeight) / 2);
      const kit::MemoryDC source(buffer.hMem, hBmpResize);
      BitBlt(buffer.hMem, x, y, info.bmWidth, info.bmHeight, source.hdc(), 0, 0, SRCCOPY);
    } else {
      paint(nAt, centre, 0, true);
    }
    // The centre cover's caption under its reflection.
    const std::string& text = aCovers[static_cast<size_t>(nAt - 1)]->cText;
    if (!text.empty()) {
      const kit::SelectedObject font(
          buffer.hMem, oCaptionFont ? oCaptionFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(buffer.hMem, TRANSPARENT);
      SetTextColor(buffer.hMem, nClrText);
      // The reflection is half a cover high, so the caption starts below it: horizon 260 and cover
      // height 240 put its top at 384.
      RECT band{0, nHorizon + nCoverHeight / 2 + 4, buffer.nWidth, buffer.nHeight};
      DrawTextA(buffer.hMem, text.c_str(), static_cast<int>(text.size()), &band,
                DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }
  // Copies the finished picture to the window in one go, which avoids flicker; the buffer's
  // destructor then has nothing left to do.
  buffer.End();
  return window::Answer::Number(0);
}

}  // namespace desktop
