// The cover flow: pictures (covers) in a row on black, the centre one flat, the others turned in
// perspective to its left and right, each with its reflection; arrows, clicks and keys move
// through them with an animation that lets messages run, and the centre cover is chosen with
// Enter or a click. TCover is one picture with its caption. GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/tcontrol.h"
#include "kit/gdi_object.h"

namespace kit {
class TFont;
}

namespace desktop {

class TCover {
 public:
  // A cover from a bitmap file (a name with ".") or resource; nullptr when it cannot be loaded.
  static std::shared_ptr<TCover> New(const std::string& cImage, const std::string& cText);
  // A cover over a bitmap handle, which it owns from now on; nullptr for none.
  static std::shared_ptr<TCover> NewBmp(HBITMAP hBmp, const std::string& cText);
  ~TCover();
  TCover(const TCover&) = delete;
  TCover& operator=(const TCover&) = delete;

  // The size the cover is drawn at; drops the pictures made for another.
  void Initialize(int nDrawWidth, int nDrawHeight);
  // Draws the cover at nX, nY (top-left of its rectangle), turned by nAngle degrees about its
  // near edge (the left one with lNearLeft; 0: flat), and its reflection below.
  void Paint(HDC hDC, int nX, int nY, int nAngle, bool lNearLeft, COLORREF nClrBack);
  // Drops the perspective picture kept for the current angle.
  void CleanM();
  void End();

  std::string cText;
  kit::OwnedBitmap hBmp;
  int nWidth = 0, nHeight = 0;  // the bitmap's own size

 private:
  TCover() = default;
  HBITMAP Sized();
  int nDrawWidth_ = 0, nDrawHeight_ = 0;
  kit::OwnedBitmap hSized_, hPersp_;
  int nPerspAngle_ = -1;
  bool lPerspLeft_ = false;
};

struct CoverFlowArgs {
  int nTop = 0, nLeft = 0, nBottom = 550;
  int nRight = -1;  // -1: the parent's right
  window::TWindow* oWnd = nullptr;
};

class TCoverFlow : public window::TControl {
 public:
  // Called with the control, the chosen cover's index and the previous one.
  using CoverAction = std::function<void(TCoverFlow&, int, int)>;

  std::string ClassName() const override { return "TCOVERFLOW"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TCoverFlow> New(const CoverFlowArgs& args);
  ~TCoverFlow() override;

  // Appends a cover; the first fixes the cover size, the horizon and the initial separations
  // when they were not set. False when the picture cannot be had.
  bool AddCover(const std::string& cImage, const std::string& cText);
  bool AddCoverH(HBITMAP hBitmap, const std::string& cText);
  // Picks the centre and the covers drawn (see the class comment of the picker).
  void Initialize();
  // The cover under a client point: 1 and up (the centre outside every cover).
  int AtCover(int nRow, int nCol) const;
  // Left edges of the centre cover and of a side cover n (left or right of the centre).
  int CalcPosC() const;
  int CalcPosL(int n) const;
  int CalcPosR(int n) const;
  // The covers' top row and the width a side cover takes on screen.
  int nCoverTop() const { return nTopMargin + nCoverWidth / 2; }
  int nSideWidth() const;
  // One cover to the left or right, animated; GoTo moves step by step (nFrames per step;
  // 0: nMaxAnimaFrame).
  void GoLeft();
  void GoRight();
  void GoTo(int n, int nFrames = 0);
  // Enlarges the centre cover (nRatioResize % of the client's height) until the next move.
  void ResizeCenter();
  // Scales the covers and separations down to the client's height (lAdjust).
  void Resize();
  int nCovers() const { return static_cast<int>(aCovers.size()); }

  // ---- Events ----
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(0); }
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseLeave() override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  window::Answer GetDlgCode(int) override { return window::Answer::Number(DLGC_WANTALLKEYS); }
  void Destroy() override;

  std::vector<std::shared_ptr<TCover>> aCovers;
  CoverAction bAction;
  std::function<void(TCoverFlow&)> bEscape;  // Esc (the picker ends its window)
  kit::OwnedBitmap hBmpResize;
  // lSpcAction: the space bar enlarges the centre cover.
  bool lWork = false, lAnimated = true, lAdjust = true, lSpcAction = true, lAnimaOnClick = true,
       lAdjustCenter = true;
  int nAt = -1;
  int nLeftMargin = 50, nTopMargin = 30, nSeparation = 20, nCenterSeparation = 110;
  int nCoverHeight = 0, nCoverWidth = 0;
  int nCoversL = 0, nCoversR = 0, nMaxCover = 6, nAngle = 45, nMaxAnimaFrame = 5;
  int nHorizon = 0, nMoveType = 0, nOnClickCovers = 0, nOnMoveCovers = 0;
  int nRatioResize = 80, nPorcent = 100;
  int nOrgCWidth = 0, nOrgCHeight = 0, nOrgSep = 0, nOrgCSep = 0;
  // Arrow keys pressed while a move runs, applied as one jump when it ends.
  int nRepeatLeft = 0, nRepeatRight = 0;
  std::shared_ptr<kit::TFont> oCaptionFont;

 private:
  bool AddTheCover(std::shared_ptr<TCover> cover);
  // One step of the centre (dir -1 or +1) in nFrames frames; false when the control went.
  bool Step(int nDir, int nFrames);
  void SetDrawnRange();
  void EndResize();
  // Repaints now and lets messages run; false when the control went meanwhile.
  bool Frame();
  int nClientWidth() const;
  int nClientHeight() const;

  int nAnimCover_ = 0, nAnimAngle_ = 0;
  bool lAnimNearLeft_ = false;
  bool lCounted_ = false;
  bool lTracking_ = false;  // the mouse's leaving is asked for
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether a cover flow exists (the picker is showing).
bool LHAYCOVERFLOW();

}  // namespace desktop
