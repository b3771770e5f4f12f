// TBtnBmp: the bitmap button. It lives on a TBar (NewBar: the bar tells it where it goes and may
// hide it for lack of room) or in a window or dialog (New, ReDefine). Its bitmaps come from the
// button image cache unless they are its own; it paints in the bar's look (mode-2 bar, classic,
// 2007, dark), runs its action once at a time (a click during a running action is ignored, a
// refusing bWhen gives a tone), opens its popup when clicked within 13 pixels of its right edge,
// and marks the hot letter of a predefined caption in its tooltip.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/font.h"
#include "kit/gdi_object.h"
#include "menus/bar_menus.h"
#include "window/tcontrol.h"

namespace menus {

using window::Answer;

class TBar;
class TBtnBmp;
class TMenu;

using BtnAction = std::function<void(TBtnBmp&)>;

// The arguments of NewBar and NEWBAR2010, with their defaults.
struct BtnBarArgs {
  std::string cResName1, cResName2, cBmpFile1, cBmpFile2, cMsg;
  BtnAction bAction;
  bool lGroup = false;
  TBar* oBar = nullptr;
  bool lAdjust = false;
  std::function<bool()> bWhen;
  std::string cToolTip;
  bool lPressed = false;
  std::function<void()> bDrop;
  std::string cAction;
  std::optional<int> nPos;  // 1-based place among the bar's controls; unset: appended
  std::string cPrompt;
  std::shared_ptr<kit::TFont> oFont;
  std::string cResName3, cBmpFile3;
  bool lBorder = true;
  std::shared_ptr<TMenu> oPopup;
  bool lRPanel = false;     // NEWBAR2010: a button of the bar's side panel
  std::string cComentario;  // the side panel's comment line
  std::string cToolTipEx;
};

// The arguments of New (a free button) and ReDefine (a button of a dialog resource).
struct BtnBmpArgs {
  int nTop = 0, nLeft = 0, nWidth = 20, nHeight = 20;
  std::string cResName1, cResName2, cBmpFile1, cBmpFile2;
  BtnAction bAction;
  window::TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  std::string cMsg = " ";
  std::function<bool()> bWhen;
  bool lAdjust = false, lUpdate = false;
  std::string cPrompt, cToolTip;
  std::shared_ptr<kit::TFont> oFont;
  std::string cResName3, cBmpFile3;
  bool lBorder = true;
  int nLineStyle = 1;
  std::string cToolTipEx;
};

// The predefined captions and their hot letters, in order.
const std::vector<std::pair<std::string, char>>& PredefinedCaptions();

class TBtnBmp : public window::TControl {
 public:
  std::string ClassName() const override { return "TBTNBMP"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TBtnBmp> NewBar(const BtnBarArgs& args);
  static std::shared_ptr<TBtnBmp> New(const BtnBmpArgs& args);
  // An id above 40000 is reduced by 40000 and makes the bitmaps the button's own.
  static std::shared_ptr<TBtnBmp> ReDefine(int nId, const BtnBmpArgs& args);

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer Click() override;
  Answer KeyChar(int nKey, LPARAM nFlags) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer Display() override;
  Answer Paint() override;
  Answer GotFocus(HWND hPrevious) override;
  Answer LostFocus(HWND hNext) override;
  void Destroy() override;

  // ---- Painters (each paints the whole button into hDC, w x h) ----
  void PaintLFF(HDC hDC);
  void PaintBlackLook(HDC hDC);
  void PaintQZ(HDC hDC);
  void PaintClassic(HDC hDC);

  // ---- Bitmaps ----
  void LoadBitmaps(const std::string& cRes1, const std::string& cRes2, const std::string& cFile1,
                   const std::string& cFile2, const std::string& cRes3 = "",
                   const std::string& cFile3 = "");
  void LoadBitmaps2(const std::string& cRes1, const std::string& cRes2, const std::string& cFile1,
                    const std::string& cFile2, const std::string& cRes3 = "",
                    const std::string& cFile3 = "", bool lOwn = false);
  void FreeBitmaps();
  void SetFile(const std::string& cFile1, const std::string& cFile2);
  // The first bitmap for one paint (resource, else file), the caller's.
  kit::OwnedBitmap LoadPaintBitmap() const;

  // ---- Other ----
  // The button in the kit's command syntax: a DEFINE BUTTON of oBar on a bar, else a BTNBMP of
  // oWnd at its place (the designer's source listing).
  std::string cGenPrg() override;
  void Toggle();
  void GoUp();
  void EnableButton();
  void DisableButton();
  // Marks the hot letter of a predefined caption in the tooltip (see PredefinedCaptions).
  void CheckCaption();
  // The caption shortened with "..." until it fits the button width - 32 (- 12 with a popup).
  std::string AdjText(const std::string& cText, HDC hDC);
  // The button-sized vertical gradient of the 2007 look.
  void CreateFondo();
  TBar* Bar() const;

  // Click as the menus and keys ask it: bWhen (a tone when it refuses), then the action.
  Answer ClickButton();
  // The button as its bar's menus and keys see it.
  std::shared_ptr<BarEntry> Entry();

  // ---- Data ----
  BtnAction bAction;
  std::function<void()> bDrop;
  std::string cAction;
  std::string cToolTipText;  // the tooltip (TWindow::cToolTip answers it); cCaption the caption
  bool lPressed = false, lCapturedBtn = false, lAdjust = false, lGroup = false;
  bool lWorking = false, lBtnDown = false, lBtnUp = true;
  // The button's own bitmaps (LoadBitmaps2 with lOwn); none while it paints from the cache.
  kit::OwnedBitmap hBmpPal1, hBmpPal2, hBmpPal3;
  std::string cResName1, cResName2, cResName3, cBmpFile1, cBmpFile2, cBmpFile3;
  bool lProcessing = false, lBorder = true;
  std::shared_ptr<TMenu> oPopupMenu;
  int nLineStyle = 1;
  int nRow = -1, nCol = -1;
  int nWBmp1 = 16, nHBmp1 = 16, nWBmp2 = 16, nHBmp2 = 16, nWBmp3 = 16, nHBmp3 = 16;
  bool lBuffer = true;
  kit::OwnedBitmap hFondo;  // the 2007 look's background, made by CreateFondo
  std::vector<std::pair<std::string, char>> aPredefs;
  bool lOcultado = false;
  bool lOver = false;  // the mouse is over a flat button (its frame shows)

 private:
  // What the 2007 and dark painters share: the bar's kind, the caption and the bitmap's place.
  struct Look07 {
    int nWidth = 0, nHeight = 0;
    bool lTopBar = false, lCaptions = false;
    std::string cCaption;
    POINT BitmapAt(SIZE size) const;
  };
  Look07 Look07Of(int w, int h) const;
  void PaintBitmapAt(HDC hDC, HBITMAP hBmp, int nX, int nY, int nW, int nH, bool lDisabled);
  bool InactiveLook() const;
  int FrameWidth() const;
  int FrameHeight() const;
};

// A bar button as a BarEntry (the bar's aBotones hold these).
class BtnBmpEntry final : public BarEntry {
 public:
  explicit BtnBmpEntry(std::weak_ptr<TBtnBmp> oBtn) : oBtn_(std::move(oBtn)) {}
  std::shared_ptr<TBtnBmp> Button() const { return oBtn_.lock(); }
  bool HasWindow() const override { return true; }
  bool IsVisible() const override;
  bool IsHiddenForRoom() const override;
  bool IsEnabled() const override;
  std::function<bool()> When() const override;
  std::function<void()> Action() const override;
  std::string Caption() const override;
  std::string Message() const override;
  std::string ResBitmap() const override;
  bool StartsGroup() const override;
  void Click() override;
  bool IsEntryOf(const window::TWindow& oCtrl) const override;

 private:
  std::weak_ptr<TBtnBmp> oBtn_;
};

// Adds a button to a bar: with lRPanel a button of the bar's side panel (nothing until the
// panels exist: nullptr), else TBtnBmp::NewBar.
std::shared_ptr<BarEntry> NEWBAR2010(const BtnBarArgs& args);

}  // namespace menus
