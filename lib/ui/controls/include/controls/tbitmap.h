// TBitmap: the picture control. A bitmap from the resources or from a file, drawn plain,
// stretched, zoomed, scrolled or transparent over its dialog. Every picture it loads by name goes
// through the process-wide bitmap cache, so that controls showing the same picture share one
// handle, freed when the last of them lets it go; a picture taken from the clipboard is a copy the
// control owns.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/bitmap_cache.h"
#include "window/tcontrol.h"

namespace controls {

using kit::Answer;

// The arguments of TBitmap::New, with their defaults.
struct BitmapArgs {
  int nRow = 0, nCol = 0;               // text cells of 14 x 8 pixels unless lPixel
  std::optional<int> nWidth, nHeight;   // unset: the picture's size (within the owner), else 100
  BitmapName cResName = std::string();  // a resource name or id
  std::string cBmpFile;
  bool lNoBorder = false;
  window::TWindow* oWnd = nullptr;
  window::MouseBlock bLClicked;
  window::Block<int, int, WPARAM, window::TWindow*> bRClicked;
  bool lScroll = false, lStretch = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
  bool lPixel = false, lDesign = false;
};

// The optional arguments of TBitmap::ReDefine.
struct BitmapRedefineArgs {
  BitmapName cResName = std::string();
  std::string cBmpFile;
  window::MouseBlock bLClicked;
  window::Block<int, int, WPARAM, window::TWindow*> bRClicked;
  bool lScroll = false, lStretch = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
  bool lTransparent = false;
};

class TBitmap : public window::TControl {
 public:
  std::string ClassName() const override { return "TBITMAP"; }
  bool IsKindOf(std::string_view cClass) const override;
  ~TBitmap() override;

  static std::shared_ptr<TBitmap> New(const BitmapArgs& args = {});
  // The picture control nId of the owner's dialog resource.
  static std::shared_ptr<TBitmap> ReDefine(int nId, window::TWindow* oWnd,
                                           const BitmapRedefineArgs& args = {});
  // A picture without a window, loaded directly (resource or existing file), outside the cache.
  static std::shared_ptr<TBitmap> Define(const BitmapName& cResName, const std::string& cBmpFile,
                                         window::TWindow* oWnd = nullptr);

  // ---- Loading ----
  // Releases the current picture, then registers the resource name when it is not empty (the
  // file name is forgotten), else the file when it exists (the resource name is forgotten).
  // True when one loaded.
  bool LoadImage(std::optional<BitmapName> cNewResName = {},
                 std::optional<std::string> cNewBmpFile = {});
  // LoadImage, and when it loaded and the window exists: scroll bars adjusted, offsets 0,
  // repainted. True when it loaded.
  bool ReLoad(const BitmapName& cNewResName, const std::string& cNewBmpFile = "");
  bool SetBMP(const BitmapName& cNewResName) { return ReLoad(cNewResName); }
  bool LoadBMP(const std::string& cFile);
  // One holder more of the named picture in the cache; nullptr when none.
  HBITMAP RegBmp(const BitmapName& name);
  // One holder less of the handle; answers it.
  HBITMAP DelBmp(HBITMAP hOld);
  // Puts a copy of the picture on the clipboard; false when the clipboard is not available.
  bool CopyToClipboard();
  // Takes a copy of the clipboard's bitmap as the picture (outside the cache, owned by the
  // control); false when the clipboard holds none.
  bool LoadFromClipboard();

  // ---- Size and placement ----
  int Zoom(std::optional<int> n = {});
  // The picture's size times the zoom; 0 without a picture.
  int nWidth();
  int nHeight();
  int nXExtra();  // picture height - control height + 1
  int nYExtra();  // picture width - control width + 1
  // Centres the control in the owner's client area (never above or left of 0).
  void Center();

  // ---- Scrolling (with lScroll) ----
  void ScrollAdjust();
  void ScrollUp();
  void ScrollDown();
  void ScrollLeft();
  void ScrollRight();
  void PageUp();
  void PageDown();
  void PageLeft();
  void PageRight();
  // The controls placed on the picture follow its last vertical move (nX - nOldX); each
  // horizontal line move shifts them 10 pixels its way.
  void AdjControls();

  // ---- Events and painting ----
  void Initiate(HWND hDlg) override;
  Answer Display() override;
  Answer Paint() override;
  // Fills the client area outside the picture's rectangle with the owner's brush (the
  // control's own when the owner has none).
  void PaintSpareArea(HDC hPaint, const kit::TRect& client, const RECT& picture);
  Answer KeyDown(int nKey, LPARAM nFlags) override;
  // A command of a control placed on the picture: that control gets the kit's click message.
  Answer Command(WPARAM nWParam, LPARAM nLParam) override;
  Answer VScroll(WPARAM nWParam, LPARAM nLParam) override;
  Answer HScroll(WPARAM nWParam, LPARAM nLParam) override;
  // Releases the picture, then the window when there is one.
  void Destroy() override;
  // A windowless picture releases its bitmap directly.
  void EndPicture();

  // ---- Data ----
  int nX = 0, nY = 0;        // vertical and horizontal offset of the picture (0 or negative)
  int nOldX = 0, nOldY = 0;  // the offsets before the last move
  HBITMAP hBitmap = nullptr;
  std::string cBmpFile;
  BitmapName cResName = std::string();
  bool lScroll = false, lStretch = false;
  int nVStep = 1, nHStep = 1;
  int nZoom = 1;
  bool lTransparent = false;
  inline static bool lRegistered = false;

 private:
  void ReleasePicture();
  // Moves the offsets (clamped to 0..-extra) and repaints.
  void ScrollTo(int nNewX, int nNewY);
  // Moves every child control on the picture down and right by those pixels.
  void ShiftControls(int nDown, int nRight);
  bool ShowsVBar() const;
  bool ShowsHBar() const;
  bool lOwned_ = false;  // the bitmap is the control's own (clipboard copy, Define), not cached
};

// The bitmap's height and width in pixels.
int PBMPHEIGHT(HBITMAP hBitmap);
int PBMPWIDTH(HBITMAP hBitmap);

// Registers the window class "TBITMAP" (the pictures of the resource dialogs need it before the
// dialog is created); true when the class is known afterwards.
bool RegisterBitmapClass();

}  // namespace controls
