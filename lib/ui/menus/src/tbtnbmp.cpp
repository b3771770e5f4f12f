/*
 * Runs the bitmap button: creates it on a bar, on a window or over an existing dialog control,
 * follows mouse and keys, runs its action and paints it. LButtonDown takes the capture; LButtonUp
 * gives it back and opens the popup or calls ClickButton, which the keys and Click reach too. The
 * handlers steer the painters through lPressed, lOver and lBtnDown, each change followed by a
 * repaint request. Paint picks one painter, which loads the picture from the names LoadBitmaps
 * stored. BtnBmpEntry answers for the button through a weak reference, so it may outlive it.
 */
#include "menus/tbtnbmp.h"

#include <algorithm>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "controls/tbitmap_paint.h"
#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/flag_scope.h"
#include "kit/sound.h"
#include "bar_paint_buffer.h"
#include "menus/bar_desktop.h"
#include "menus/button_images.h"
#include "menus/menu_paint.h"
#include "menus/tbar.h"
#include "menus/tmenu.h"
#include "window/drawing.h"
#include "window/window_table.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace menus {
namespace {

// Width of the strip at the right edge where a release opens the popup instead of running the
// action: columns 87 to 99 of a button 100 wide. PaintQZ draws its divider at the same distance,
// so the two must change together.
constexpr int kPopupZone = 13;

// Falls back to a new scheme when none is set, so the painters can use the result without a null
// test.
std::shared_ptr<controls::TColors> ButtonScheme() {
  auto scheme = controls::OCOLOR();
  return scheme ? scheme : controls::TColors::New();
}

// A bitmap resource by name, or by id for a name of digits; nullptr when missing.
HBITMAP LoadButtonResource(const std::string& cName) {
  // Must come first: an empty name would pass the digits test below and make stoi throw.
  if (cName.empty()) return nullptr;
  const bool digits =
      std::all_of(cName.begin(), cName.end(), [](char c) { return c >= '0' && c <= '9'; });
  // At most five digits are read as an id, which also keeps stoi from overflowing; "123456" is
  // looked up as a name.
  if (digits && cName.size() < 6) return LOADBMPOWN(std::stoi(cName));
  return static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), cName.c_str(), IMAGE_BITMAP, 0,
                                         0, LR_CREATEDIBSECTION));
}

// The resource wins, and the file is tried only when the resource gives nothing. The caller owns
// the bitmap; nullptr means that neither was found.
HBITMAP LoadButtonImage(const std::string& cRes, const std::string& cFile) {
  if (HBITMAP h = LoadButtonResource(cRes)) return h;
  if (!cFile.empty() && GetFileAttributesA(cFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return LOADBMPOWN(cFile);
  }
  return nullptr;
}

// The mouse coordinate of a message: above 32768 taken as negative.
int SignedCoordinate(int nValue) { return nValue > 32768 ? nValue - 65535 : nValue; }

void DrawButtonMasked(HDC hDC, HBITMAP hBmp, int nX, int nY, int nW, int nH) {
  if (!hBmp) return;
  const kit::MemoryDC mem(hDC, hBmp);
  // The top left pixel sets the transparent colour, so that colour disappears wherever it occurs
  // in the picture. The whole bitmap is stretched to the size asked for.
  const COLORREF key = GetPixel(mem.hdc(), 0, 0);
  const SIZE size = controls::BitmapSize(hBmp);
  GdiTransparentBlt(hDC, nX, nY, nW, nH, mem.hdc(), 0, 0, size.cx, size.cy, key);
}

std::shared_ptr<kit::TFont> DefaultButtonFont() {
  static const auto font = kit::TFont::Wrap(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return font;
}

}  // namespace

// The letter is the one CheckCaption marks with "&", not always the first: "Consulta" has N and
// becomes "Co&nsulta".
const std::vector<std::pair<std::string, char>>& PredefinedCaptions() {
  static const std::vector<std::pair<std::string, char>> predefs = {
      {"Añadir", 'A'},   {"Modificar", 'M'}, {"Eliminar", 'E'}, {"Zoom", 'Z'}, {"Localizar", 'L'},
      {"Consulta", 'N'}, {"Imprimir", 'I'},  {"Fuentes", 'F'},  {"Salir", 'S'}};
  return predefs;
}

namespace {

// What New and ReDefine take alike from their arguments.
void ApplyBtnBmpArgs(TBtnBmp& o, const BtnBmpArgs& a) {
  o.bAction = a.bAction;
  // The stored condition takes a window, the given one takes nothing, so it is wrapped. It is set
  // only when given, because callers read an empty bWhen as no condition.
  if (a.bWhen) o.bWhen = [when = a.bWhen](window::TWindow&) { return when(); };
  o.cMsg = a.cMsg;
  o.lAdjust = a.lAdjust;
  o.lUpdate = a.lUpdate;
  o.cCaption = a.cPrompt;
  o.cToolTipText = a.cToolTip;
  // The tooltip shown over the button (the closure lives and dies with the button).
  if (!a.cToolTip.empty()) o.cToolTip = [&o] { return o.cToolTipText; };
  o.cToolTipEx = a.cToolTipEx;
  o.oFont = a.oFont;
  o.lBorder = a.lBorder;
  o.aPredefs = PredefinedCaptions();
}

}  // namespace

bool TBtnBmp::IsKindOf(std::string_view cClass) const {
  return cClass == "TBTNBMP" || TControl::IsKindOf(cClass);
}

// Null when the owner is not a TBar, as for a button placed straight on a dialog, so callers must
// test it.
TBar* TBtnBmp::Bar() const { return dynamic_cast<TBar*>(oWnd); }

std::shared_ptr<TBtnBmp> TBtnBmp::NewBar(const BtnBarArgs& a) {
  if (GETHBMPBTN().empty()) CREABMPBTN();
  auto o = std::make_shared<TBtnBmp>();
  TBar* bar = a.oBar;
  o->lBorder = a.lBorder;
  o->nStyle = WS_CHILD | WS_VISIBLE | (a.lBorder ? WS_BORDER : 0);
  o->l97Look = !a.lBorder;
  o->oWnd = bar;
  o->lGroup = a.lGroup;
  o->lAdjust = a.lAdjust;
  o->lPressed = a.lPressed;
  o->bAction = a.bAction;
  if (a.bWhen) o->bWhen = [when = a.bWhen](window::TWindow&) { return when(); };
  o->bDrop = a.bDrop;
  o->cMsg = a.cMsg;
  o->cAction = a.cAction;
  o->cCaption = a.cPrompt;
  o->cToolTipText = a.cToolTip;
  o->cToolTipEx = a.cToolTipEx;
  o->oPopupMenu = a.oPopup;
  o->aPredefs = PredefinedCaptions();
  // Without a bar there is no place or owner to take values from, so the button goes back with its
  // arguments stored but no window.
  if (!bar) return o;
  o->nLineStyle = bar->nLineStyle;
  int top = bar->GetBtnTop(a.lGroup);
  // The entry is listed before the window exists, so the entry's methods test hWnd as well as the
  // button.
  bar->aBotones.push_back(std::make_shared<BtnBmpEntry>(o));
  // Below the header: the first button at header height + 2, the rest stacked under it.
  if (bar->nLineStyle == 0 && !base::LLOOK07()) top += bar->nHBmpHeader;
  const int left = bar->GetBtnLeft(a.lGroup, a.nPos);
  const bool l3D = bar->l3DBar;
  o->nTop = top;
  o->nLeft = left;
  // A 3D bar takes 6 pixels off the height and 2 off the width: a cell of 28 by 30 high and wide
  // gives a button 22 high and 28 wide.
  o->nBottom = top + bar->nBtnHeight - (l3D ? 6 : 0);
  o->nRight = left + bar->nBtnWidth - (l3D ? 2 : 0);
  const bool topBar07 = base::LLOOK07() && bar->lSuperior;
  o->nClrPane = topBar07 ? ButtonScheme()->nClrGroup() : bar->nClrPane;
  o->nClrText = bar->nLineStyle == 0 ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT);
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->oCursor = bar->oCursor;
  o->oFont = a.oFont ? a.oFont : DefaultButtonFont();
  // Needs cToolTipText and aPredefs, both set above.
  o->CheckCaption();
  // Held weakly because the button owns this closure; a shared pointer here would be a cycle that
  // keeps the button alive for good.
  o->cToolTip = [weak = std::weak_ptr<TBtnBmp>(o)] {
    const auto btn = weak.lock();
    return btn ? btn->cToolTipText : std::string();
  };
  o->nId = GetNewId();
  o->Register(CS_VREDRAW | CS_HREDRAW);
  o->Create();
  if (!o->hWnd) return o;
  if (o->oFont) SendMessageA(o->hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(o->oFont->hFont()), 0);
  bar->Add(o, a.nPos);
  if (base::LLOOK07() && bar->nMode == 1 && bar->lSuperior) o->nClrText = 0;
  // Only stores the names; the picture is read when the button is painted.
  o->LoadBitmaps(a.cResName1, a.cResName2, a.cBmpFile1, a.cBmpFile2, a.cResName3, a.cBmpFile3);
  if (bar->oWnd && window::IsKindOf(bar->oWnd, "TMDIFRAME") && bar->oWnd->oFavorBar) {
    kit::Seam<BarDesktop>::Get().ButtonJoined(*o, *bar->oWnd);
  }
  return o;
}

std::shared_ptr<TBtnBmp> TBtnBmp::New(const BtnBmpArgs& a) {
  if (GETHBMPBTN().empty()) CREABMPBTN();
  auto o = std::make_shared<TBtnBmp>();
  window::TWindow* owner = a.oWnd ? a.oWnd : window::GETWNDDEFAULT();
  // A button on a bar gets no tab stop. LButtonDown relies on this style: without it a press
  // counts even if the focus did not reach the button.
  const bool onBar = window::IsKindOf(owner, "TBAR");
  o->nTop = a.nTop;
  o->nLeft = a.nLeft;
  // The bottom and right edges are inclusive here: top 10 with height 20 gives bottom 29.
  o->nBottom = a.nTop + a.nHeight - 1;
  o->nRight = a.nLeft + a.nWidth - 1;
  o->nStyle = WS_CHILD | WS_VISIBLE | (onBar ? 0 : WS_TABSTOP) | (a.lBorder ? WS_BORDER : 0);
  ApplyBtnBmpArgs(*o, a);
  o->nLineStyle = a.nLineStyle;
  if (owner) {
    o->nClrPane = owner->nClrPane;
    o->oBrush = owner->oBrush ? owner->oBrush : kit::TBrush::Solid(owner->nClrPane);
  }
  // The names are stored before the window is made, so a first paint finds them.
  o->LoadBitmaps(a.cResName1, a.cResName2, a.cBmpFile1, a.cBmpFile2, a.cResName3, a.cBmpFile3);
  o->CreateOnOwner(owner);
  return o;
}

std::shared_ptr<TBtnBmp> TBtnBmp::ReDefine(int nId, const BtnBmpArgs& a) {
  if (GETHBMPBTN().empty()) CREABMPBTN();
  auto o = std::make_shared<TBtnBmp>();
  // An id above 40000 carries a flag: 40101 means control 101 with its bitmaps loaded at once and
  // owned by the button. The offset must be gone before the control is looked up.
  const bool own = nId > 40000;
  if (own) nId -= 40000;
  ApplyBtnBmpArgs(*o, a);
  o->nLineStyle = 1;
  if (own) {
    o->LoadBitmaps2(a.cResName1, a.cResName2, a.cBmpFile1, a.cBmpFile2, a.cResName3, a.cBmpFile3,
                    true);
  } else {
    o->LoadBitmaps(a.cResName1, a.cResName2, a.cBmpFile1, a.cBmpFile2, a.cResName3, a.cBmpFile3);
  }
  // Bound to the owner's child at once when the owner is open already (a dialog's bInit, a page
  // made later), as the stock controls are.
  window::RedefineChild(*o, nId, a.oWnd ? a.oWnd : window::GETWNDDEFAULT());
  return o;
}

// ---- Bitmaps ----

void TBtnBmp::LoadBitmaps(const std::string& cRes1, const std::string& cRes2,
                          const std::string& cFile1, const std::string& cFile2,
                          const std::string& cRes3, const std::string& cFile3) {
  cResName1 = cRes1;
  cResName2 = cRes2;
  cResName3 = cRes3;
  cBmpFile1 = cFile1;
  cBmpFile2 = cFile2;
  cBmpFile3 = cFile3;
}

void TBtnBmp::LoadBitmaps2(const std::string& cRes1, const std::string& cRes2,
                           const std::string& cFile1, const std::string& cFile2,
                           const std::string& cRes3, const std::string& cFile3, bool lOwn) {
  LoadBitmaps(cRes1, cRes2, cFile1, cFile2, cRes3, cFile3);
  const auto load = [lOwn](const std::string& cRes, const std::string& cFile) -> HBITMAP {
    if (!lOwn) {
      if (!cRes.empty()) {
        LOADBMP(cRes);
      } else if (!cFile.empty() && GetFileAttributesA(cFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        LOADBMP(cFile);
      }
      return nullptr;
    }
    return LoadButtonImage(cRes, cFile);
  };
  // Each reset frees the bitmap held before, so calling this again does not leak the old ones.
  hBmpPal1.reset(load(cRes1, cFile1));
  hBmpPal2.reset(load(cRes2, cFile2));
  hBmpPal3.reset(load(cRes3, cFile3));
  // PaintClassic draws the raised or sunken edge only while lBuffer is set, so a button with its
  // own bitmaps goes without it.
  if (lOwn) lBuffer = false;
  const auto sizeOf = [](HBITMAP h, int& w, int& hgt) {
    // A missing bitmap leaves the stored size as it was.
    if (!h) return;
    const SIZE size = controls::BitmapSize(h);
    w = size.cx;
    hgt = size.cy;
  };
  sizeOf(hBmpPal1, nWBmp1, nHBmp1);
  sizeOf(hBmpPal2, nWBmp2, nHBmp2);
  sizeOf(hBmpPal3, nWBmp3, nHBmp3);
}

void TBtnBmp::FreeBitmaps() {
  hBmpPal1.reset();
  hBmpPal2.reset();
  hBmpPal3.reset();
}

void TBtnBmp::SetFile(const std::string& cFile1, const std::string& cFile2) {
  FreeBitmaps();
  cBmpFile1 = cFile1;
  cBmpFile2 = cFile2;
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
}

// Loads a fresh copy for each paint, which the painter owns and drops when it ends. The painters
// do not use hBmpPal1, so new names take effect at the next paint.
kit::OwnedBitmap TBtnBmp::LoadPaintBitmap() const {
  return kit::OwnedBitmap(LoadButtonImage(cResName1, cBmpFile1));
}

// ---- Behaviour ----

void TBtnBmp::Toggle() {
  // lBtnDown is the resting state and lPressed the drawn one. LButtonUp sets lPressed back to
  // lBtnDown, which keeps a toggled button down after a click.
  lBtnDown = !lBtnDown;
  lPressed = lBtnDown;
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
}

void TBtnBmp::GoUp() {
  lPressed = false;
  lBtnDown = false;
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
}

void TBtnBmp::EnableButton() {
  Enable();
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
}

void TBtnBmp::DisableButton() {
  Disable();
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
}

// Adds an accelerator mark to a tooltip that equals a predefined caption, ignoring case and outer
// blanks: "modificar" becomes "&modificar". A text that already has "&" is left alone, so a second
// call changes nothing.
void TBtnBmp::CheckCaption() {
  if (xb::AllTrim(cToolTipText).empty() || cToolTipText.find('&') != std::string::npos) return;
  const std::string tip = xb::Upper(xb::AllTrim(cToolTipText));
  for (const auto& [caption, letter] : aPredefs) {
    if (tip != xb::Upper(caption)) continue;
    // Searched in the untrimmed text, so the position also fits cToolTipText when it starts with
    // blanks.
    const size_t at = xb::Upper(cToolTipText).find(letter);
    if (at == std::string::npos) return;
    cToolTipText = cToolTipText.substr(0, at) + "&" + cToolTipText.substr(at);
    return;
  }
}

std::string TBtnBmp::AdjText(const std::string& cText, HDC hDC) {
  // 32 pixels are kept for the picture and margins and 12 more for the popup arrow: a button 120
  // wide with a popup leaves 76 for text. The font must be selected into hDC before the call,
  // since the widths are measured with it.
  const int limit = nWidth() - 32 - (oPopupMenu ? 12 : 0);
  const auto width = [hDC](const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(hDC, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  };
  if (width(cText) <= limit) return cText;
  // Characters are dropped from the end until the text fits with its dots; if nothing fits, the
  // result is just "...".
  std::string text = cText;
  while (!text.empty() && width(text + "...") > limit) text.pop_back();
  return text + "...";
}

void TBtnBmp::CreateFondo() {
  // Built once and kept until Destroy; later calls return here. PaintLFF then only copies it.
  if (hFondo || !hWnd) return;
  const auto scheme = ButtonScheme();
  const int w = nWidth(), h = nHeight();
  const kit::WindowDC screen(nullptr);
  kit::MemoryDC mem(screen.hdc(), w, h);
  window::FILLSOLIDRECT(mem.hdc(), {0, 0, h, w}, scheme->nClrAccP1());
  BarGradient(mem.hdc(), {0, 0, h, w}, scheme->nClrAccP1(), scheme->nClrAccP2());
  hFondo.reset(mem.TakeBitmap());
}

// Every route that should respect the condition comes through here. A refusal sounds a tone and
// runs nothing.
Answer TBtnBmp::ClickButton() {
  if (bWhen && !bWhen(*this)) {
    kit::TONE(277, 1);
    return Answer::Number(0);
  }
  // An action that pumps messages, such as one opening a dialog, could be clicked again while it
  // runs; the second click is dropped.
  if (lProcessing) return Answer::Number(0);
  // Keeps the button alive if the action lets go of its last owner. It is declared before the flag
  // scope, so the flag is reset while the object still exists.
  auto self = std::static_pointer_cast<TBtnBmp>(shared_from_this());
  kit::FlagScope running(lProcessing);
  if (bAction) {
    // Runs from a copy, because the action may replace or clear bAction while it is running.
    const BtnAction action = bAction;
    action(*this);
  }
  TControl::Click();
  return Answer::Number(0);
}

Answer TBtnBmp::Click() { return ClickButton(); }

// Gives the entry the bar already lists for this button, so callers share one object; a button not
// listed gets a new entry.
std::shared_ptr<BarEntry> TBtnBmp::Entry() {
  if (auto* bar = Bar()) {
    for (const auto& entry : bar->aBotones) {
      if (entry && entry->IsEntryOf(*this)) return entry;
    }
  }
  return std::make_shared<BtnBmpEntry>(std::static_pointer_cast<TBtnBmp>(shared_from_this()));
}

// ---- Events ----

Answer TBtnBmp::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // Says the background is erased, so Windows does not paint it first and cause flicker. Each
  // painter must therefore fill the whole client area.
  if (nMsg == WM_ERASEBKGND) return Answer::Number(1);
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

Answer TBtnBmp::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN || nKey == VK_SPACE) return ClickButton();
  return TControl::KeyChar(nKey, nFlags);
}

Answer TBtnBmp::LButtonDown(int nRowIn, int nColIn, WPARAM nKeyFlags) {
  if (lDrag || bDragBegin) return TControl::LButtonDown(nRowIn, nColIn, nKeyFlags);
  lWorking = true;
  ::SetFocus(hWnd);
  // Messages pumped: the field that lost the focus may refuse it. A button-up of this button
  // that arrives meanwhile is kept and replayed once the button holds the mouse.
  MSG msg{};
  MSG upMsg{};
  bool upArrived = false;
  // The limit of 64 messages keeps a steady stream from holding the press here forever.
  for (int pumped = 0; pumped < 64 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++pumped) {
    if (msg.message == WM_QUIT) {
      // The quit message has been taken off the queue, so it is posted again for the main loop to
      // see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.hwnd == hWnd && msg.message == WM_LBUTTONUP) {
      upMsg = msg;
      upArrived = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  lWorking = false;
  // The messages handled above may have destroyed this window.
  if (!hWnd) return Answer::Number(0);
  // If a field kept the focus, a tab-stop button does not take the press: lCapturedBtn stays false
  // and the release does nothing.
  if (GetFocus() == hWnd || !(GetWindowLongA(hWnd, GWL_STYLE) & WS_TABSTOP)) {
    SetCapture(hWnd);
    lCapturedBtn = true;
    lPressed = true;
    lBtnUp = false;
    InvalidateRect(hWnd, nullptr, FALSE);
  }
  // Replayed only now, because LButtonUp ignores a release while lCapturedBtn is false and a quick
  // click would be lost.
  if (upArrived) DispatchMessageA(&upMsg);
  return Answer::Number(0);
}

Answer TBtnBmp::LButtonUp(int nRowIn, int nColIn, WPARAM nKeyFlags) {
  // A drag-and-drop started by this press ends (and drops) in TControl.
  if (lDrag || (bDragBegin && lMouseDown)) return TControl::LButtonUp(nRowIn, nColIn, nKeyFlags);
  const int row = SignedCoordinate(nRowIn), col = SignedCoordinate(nColIn);
  // Called before the capture test, so it also hears releases of a press that was not taken.
  if (bLButtonUp) bLButtonUp(row, col, nKeyFlags);
  if (!lCapturedBtn) return Answer::Number(0);
  lCapturedBtn = false;
  ReleaseCapture();
  // Returns to the resting state, up or toggled down, before the action runs.
  lPressed = lBtnDown;
  lBtnUp = true;
  InvalidateRect(hWnd, nullptr, FALSE);
  const int w = nWidth(), h = nHeight();
  // Letting go outside the button cancels the click.
  if (row < 0 || col < 0 || row >= h || col >= w) return Answer::Number(0);
  if (oPopupMenu && col >= w - kPopupZone) {
    // On a bar the menu is activated for the bar's owner, and for the bar itself when it has none.
    // It opens just under the button.
    window::TWindow* target = Bar() ? Bar()->oWnd : oWnd;
    if (!target) target = oWnd;
    oPopupMenu->Activate(GetTop() + h, GetLeft(), target, false);
    return Answer::Number(0);
  }
  return ClickButton();
}

Answer TBtnBmp::MouseMove(int nRowIn, int nColIn, WPARAM nKeyFlags) {
  if (lDrag || (bDragBegin && lMouseDown)) return TControl::MouseMove(nRowIn, nColIn, nKeyFlags);
  const int row = SignedCoordinate(nRowIn), col = SignedCoordinate(nColIn);
  nRow = row;
  nCol = col;
  const bool inside = row >= 0 && col >= 0 && row < nHeight() && col < nWidth();
  // During a press the button rises when the pointer leaves and sinks again when it returns,
  // showing whether a release would count.
  if (lCapturedBtn) {
    if (lPressed != inside) {
      lPressed = inside;
      InvalidateRect(hWnd, nullptr, FALSE);
    }
  } else if (inside != lOver) {
    lOver = inside;
    if (inside) {
      // Hovering takes the capture too; without it no move would arrive from outside and the
      // button would stay lit. It is given back only if this window still holds it.
      SetCapture(hWnd);
    } else if (GetCapture() == hWnd) {
      ReleaseCapture();
    }
    InvalidateRect(hWnd, nullptr, FALSE);
  }
  window::TWindow* owner = Bar() ? Bar()->oWnd : oWnd;
  if (owner && owner->oMsgBar) owner->oMsgBar->SetMsg(cMsg);
  if (oCursor) oCursor->Set();
  return Answer::Number(0);
}

Answer TBtnBmp::GotFocus(HWND hPrevious) {
  // Only these buttons show a focus rectangle in Paint, so the others need no repaint.
  if (hWnd && (GetWindowLongA(hWnd, GWL_STYLE) & WS_TABSTOP) && nWidth() > 25) {
    InvalidateRect(hWnd, nullptr, FALSE);
  }
  return TControl::GotFocus(hPrevious);
}

Answer TBtnBmp::LostFocus(HWND hNext) {
  // Ends the hover as well, or the capture it took would stay with a button that lost the focus.
  if (lOver) {
    lOver = false;
    if (GetCapture() == hWnd) ReleaseCapture();
  }
  if (hWnd) InvalidateRect(hWnd, nullptr, FALSE);
  return TControl::LostFocus(hNext);
}

void TBtnBmp::Destroy() {
  // The button lets go of its bitmaps, menu and cursor before the base class destroys the rest.
  FreeBitmaps();
  if (oPopupMenu) {
    oPopupMenu->End();
    oPopupMenu.reset();
  }
  hFondo.reset();
  oCursor.reset();
  TControl::Destroy();
}

Answer TBtnBmp::Display() { return controls::DisplayThroughPaint(*this); }

Answer TBtnBmp::Paint() {
  if (!hWnd) return Answer::Pass();
  const controls::ControlDC dc(*this);
  const BarPaintBuffer buffer(dc.get(), nWidth(), nHeight());
  TBar* bar = Bar();
  // The 2007 painters serve only buttons on a mode 1 bar. Elsewhere nLineStyle chooses, 0 for
  // PaintQZ and other values for PaintClassic.
  if (base::LLOOK07() && bar && bar->nMode == 1) {
    if (window::LBLACKLOOK()) {
      PaintBlackLook(buffer.get());
    } else {
      PaintLFF(buffer.get());
    }
  } else {
    // Only the two painters below use oFont, so it is borrowed here from the owner, or from the
    // owner's owner when that has none.
    if (!oFont && oWnd)
      oFont = oWnd->oFont ? oWnd->oFont : (oWnd->oWnd ? oWnd->oWnd->oFont : nullptr);
    if (nLineStyle == 0) {
      PaintQZ(buffer.get());
    } else {
      PaintClassic(buffer.get());
    }
  }
  // The focus rectangle of a tab-stop button wider than 25 pixels.
  const int w = FrameWidth(), h = FrameHeight();
  if (GetFocus() == hWnd && (GetWindowLongA(hWnd, GWL_STYLE) & WS_TABSTOP) && w > 25) {
    const int inset = OwnerDialog() ? 2 : 4;
    const RECT focus{2, 2, w - inset, h - inset};
    DrawFocusRect(buffer.get(), &focus);
  }
  return Answer::Number(0);
}

// ---- Painters ----

int TBtnBmp::FrameWidth() const {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  return rc.right;
}
int TBtnBmp::FrameHeight() const {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  return rc.bottom;
}

// Drawn as disabled when lActive is off, when its own window is disabled or when its owner's
// window is.
bool TBtnBmp::InactiveLook() const {
  if (!lActive || (hWnd && !IsWindowEnabled(hWnd))) return true;
  return oWnd && oWnd->hWnd && !IsWindowEnabled(oWnd->hWnd);
}

// The normal path stretches the picture and leaves out its key colour. DrawStateA does not
// stretch, so the disabled path first makes a copy at the wanted size.
void TBtnBmp::PaintBitmapAt(HDC hDC, HBITMAP hBmp, int nX, int nY, int nW, int nH, bool lDisabled) {
  if (!hBmp) return;
  if (lDisabled) {
    const SIZE size = controls::BitmapSize(hBmp);
    // A copy at the drawn size when it differs (the bitmap itself when no copy can be made).
    const kit::OwnedBitmap copy(size.cx != nW || size.cy != nH
                                    ? static_cast<HBITMAP>(CopyImage(hBmp, IMAGE_BITMAP, nW, nH, 0))
                                    : nullptr);
    const HBITMAP scaled = copy ? copy.get() : hBmp;
    HBRUSH brush = oWnd && oWnd->oBrush ? oWnd->oBrush->hBrush() : nullptr;
    DrawStateA(hDC, brush, nullptr, reinterpret_cast<LPARAM>(scaled), 0, nX, nY, nW, nH,
               DST_BITMAP | DSS_DISABLED);
  } else {
    DrawButtonMasked(hDC, hBmp, nX, nY, nW, nH);
  }
}

TBtnBmp::Look07 TBtnBmp::Look07Of(int w, int h) const {
  const TBar* bar = Bar();
  Look07 look;
  look.nWidth = w;
  look.nHeight = h;
  look.lTopBar = bar && bar->lSuperior;
  // Captions appear only on the top bar, and only if it asks for them. The text falls back from
  // caption to tooltip, then to a blank.
  look.lCaptions = look.lTopBar && bar->lCaptionBtns;
  look.cCaption = !cCaption.empty() ? cCaption : !cToolTipText.empty() ? cToolTipText : " ";
  return look;
}

POINT TBtnBmp::Look07::BitmapAt(SIZE size) const {
  int y = (nHeight - size.cy) / 2;
  // On wide screens the picture sits at row 8 instead of centred. It moves up to row 1 when a
  // caption, 2 pixels of gap and 18 of text, would not fit: a 32 pixel picture needs 8 + 32 + 20 =
  // 60, so it stays at 8 in a height of 60 but not in 50.
  if (lTopBar && BarScreenSize().cx > 1024) y = 8;
  if (lCaptions && y + size.cy + 2 + 18 > nHeight) y = 1;
  return {(nWidth - size.cx) / 2, std::max(y, 1)};
}

void TBtnBmp::PaintLFF(HDC hDC) {
  const auto scheme = ButtonScheme();
  const int w = FrameWidth(), h = FrameHeight();
  const Look07 look = Look07Of(w, h);
  const bool topBar = look.lTopBar, captions = look.lCaptions;
  const std::string& caption = look.cCaption;
  if (topBar) {
    window::FILLSOLIDRECT(hDC, {0, 0, h, w}, Bar()->nClrPane);
  } else {
    // Must run before hFondo is selected, as it makes the bitmap at the first paint.
    CreateFondo();
    const kit::MemoryDC mem(hDC, hFondo);
    BitBlt(hDC, 0, 0, w, h, mem.hdc(), 0, 0, SRCCOPY);
  }
  const kit::OwnedBitmap hBmp = LoadPaintBitmap();
  const SIZE size = controls::BitmapSize(hBmp);
  const POINT at = look.BitmapAt(size);
  int x = at.x, y = at.y;
  if (lOver && lBorder && !lPressed) {
    if (topBar) {
      window::BOXEX(hDC, {0, 0, h - 1, w - 1}, 12632256);
    } else {
      BarGradient(hDC, {1, 1, h - 1, w - 1}, 13629183, 8374015);
    }
  }
  const bool inactive = InactiveLook();
  if (lPressed) {
    window::DRAWEDGE(hDC, {1, 1, h - 1, w - 1}, BDR_SUNKENOUTER, BF_RECT);
    // A pressed button is filled with the mix of the two accent colours and its picture moves one
    // pixel down and right.
    window::FILLSOLIDRECT(hDC, {2, 2, h - 2, w - 2},
                          window::COLORPORCIENTO(scheme->nClrAccP1(), scheme->nClrAccP2(), 50));
    PaintBitmapAt(hDC, hBmp, x + 1, y + 1, size.cx, size.cy, inactive);
  } else {
    PaintBitmapAt(hDC, hBmp, x, y, size.cx, size.cy, inactive);
  }
  if (captions) {
    const kit::SelectedObject font(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, 0);
    SIZE text{};
    GetTextExtentPoint32A(hDC, caption.c_str(), static_cast<int>(caption.size()), &text);
    RECT area{4, h - 20, w - 2, h - 2};
    // Text that fits is centred; longer text starts at the left, so its beginning stays readable
    // before the dots. In a button 80 wide the limit is 74 pixels.
    const UINT format = text.cx < w - 6 ? DT_CENTER : DT_LEFT | DT_END_ELLIPSIS;
    DrawTextA(hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void TBtnBmp::PaintBlackLook(HDC hDC) {
  const auto scheme = ButtonScheme();
  const int w = FrameWidth(), h = FrameHeight();
  const Look07 look = Look07Of(w, h);
  const bool topBar = look.lTopBar, captions = look.lCaptions;
  const std::string& caption = look.cCaption;
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, 6118749);
  const kit::OwnedBitmap hBmp = LoadPaintBitmap();
  const SIZE size = controls::BitmapSize(hBmp);
  const POINT at = look.BitmapAt(size);
  int x = at.x, y = at.y;
  if (lPressed) {
    BOTON(hDC, {0, 0, h, w}, false, false);
    x += 1;
    y += 1;
  } else if (lOver && lBorder) {
    if (topBar) {
      BOTON(hDC, {0, 0, h, w}, true, false);
    } else {
      BarGradient(hDC, {1, 1, h - 1, w - 1}, scheme->nClrTPane1(), scheme->nClrTPane2());
    }
  }
  PaintBitmapAt(hDC, hBmp, x, y, size.cx, size.cy, InactiveLook());
  if (captions) {
    const kit::SelectedObject font(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, LLOOK10() ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // The caption starts right under the picture, so it moves down with it when pressed.
    RECT area{2, y + size.cy, w - 2, h - 2};
    DrawTextA(hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
              DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void TBtnBmp::PaintQZ(HDC hDC) {
  const int w = FrameWidth(), h = FrameHeight();
  const std::string caption = cCaption.empty() ? cToolTipText : cCaption;
  // The owner's brush comes first so that the button blends into it, then its own, then the system
  // face colour.
  HBRUSH brush =
      oWnd && oWnd->oBrush ? oWnd->oBrush->hBrush() : (oBrush ? oBrush->hBrush() : nullptr);
  const RECT all{0, 0, w, h};
  FillRect(hDC, &all, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const int shift = lPressed ? 1 : 0;
  if (lBorder) {
    window::BOXEX(hDC, {1 + shift, 1 + shift, h - 3 + shift, w - 3 + shift}, RGB(255, 255, 255));
    // The black frame follows the white one, so it stays on top where they cross.
    window::BOXEX(hDC, {shift, shift, h - 2 + shift, w - 2 + shift}, 0);
  }
  const kit::OwnedBitmap hBmp = LoadPaintBitmap();
  const bool disabled = InactiveLook();
  if (hBmp) {
    const SIZE size = controls::BitmapSize(hBmp);
    // The picture is fitted into a square at the left and may grow: at height 26 the square is 24,
    // so 16 by 16 becomes 24 by 24 and 48 by 32 becomes 24 by 16. The lower limits of 1 avoid a
    // division by zero.
    const int square = std::max(h - 2, 1);
    const double scale = std::min(static_cast<double>(square) / std::max<LONG>(size.cx, 1),
                                  static_cast<double>(square) / std::max<LONG>(size.cy, 1));
    const int bw = static_cast<int>(size.cx * scale), bh = static_cast<int>(size.cy * scale);
    PaintBitmapAt(hDC, hBmp, 1 + (square - bw) / 2 + shift, 1 + (square - bh) / 2 + shift, bw, bh,
                  disabled);
  }
  if (!caption.empty()) {
    const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(hDC, &tm);
    // Measured after the font is selected, or the shortened text would not match what is drawn.
    const std::string text = AdjText(caption, hDC);
    const int y = h / 2 - tm.tmHeight / 2 - 2;
    if (disabled) {
      SetTextColor(hDC, GetSysColor(COLOR_GRAYTEXT));
      DRAWSTATESTRING(hDC, nullptr, text, 28, y, w - 28, tm.tmHeight, DST_TEXT | DSS_DISABLED);
    } else {
      SetBkMode(hDC, TRANSPARENT);
      SetTextColor(hDC, nClrText);
      TextOutA(hDC, 28, y, text.c_str(), static_cast<int>(text.size()));
    }
  }
  if (oPopupMenu && lBorder) {
    // The divider marks the popup zone that LButtonUp tests with kPopupZone.
    window::FILLSOLIDRECT(hDC, {2, w - 13, h - 2, w - 12}, RGB(255, 255, 255));
    window::FILLSOLIDRECT(hDC, {2, w - 12, h - 2, w - 11}, 0);
    const POINT tri[3] = {{w - 10, h / 2 - 3}, {w - 6, h / 2 - 3}, {w - 8, h / 2 - 1}};
    const kit::SelectedObject brush(hDC, GetStockObject(BLACK_BRUSH));
    Polygon(hDC, tri, 3);
  }
}

void TBtnBmp::PaintClassic(HDC hDC) {
  const int w = FrameWidth(), h = FrameHeight();
  const RECT all{0, 0, w, h};
  FillRect(hDC, &all, oBrush ? oBrush->hBrush() : GetSysColorBrush(COLOR_BTNFACE));
  const int shift = lPressed ? 1 : 0;
  const kit::OwnedBitmap hBmp = LoadPaintBitmap();
  if (hBmp) {
    const SIZE size = controls::BitmapSize(hBmp);
    const int aw = std::max(w - 2, 1), ah = std::max(h - 2, 1);
    // The 1.0 means that the picture is only ever shrunk, unlike in PaintQZ: 100 by 50 in a button
    // of 52 by 52 is drawn at 50 by 25, while a small one keeps its size.
    const double scale = std::min({1.0, static_cast<double>(aw) / std::max<LONG>(size.cx, 1),
                                   static_cast<double>(ah) / std::max<LONG>(size.cy, 1)});
    const int bw = static_cast<int>(size.cx * scale), bh = static_cast<int>(size.cy * scale);
    PaintBitmapAt(hDC, hBmp, (w - bw) / 2 + shift, (h - bh) / 2 + shift, bw, bh, InactiveLook());
  }
  if (lBorder && lBuffer) {
    window::DRAWEDGE(hDC, {0, 0, h, w}, lPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  if (!cCaption.empty()) {
    const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, nClrText);
    RECT area{shift, shift, w + shift, h + shift};
    // DT_NOPREFIX is left out, so "&" underlines the next letter instead of being shown.
    DrawTextA(hDC, cCaption.c_str(), static_cast<int>(cCaption.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- BtnBmpEntry ----

bool BtnBmpEntry::IsVisible() const {
  // The button may be gone, so this and the other queries test it first and then answer false or
  // empty text.
  const auto b = Button();
  return b && b->hWnd && IsWindowVisible(b->hWnd);
}
bool BtnBmpEntry::IsHiddenForRoom() const {
  const auto b = Button();
  return b && b->lOcultado;
}
bool BtnBmpEntry::IsEnabled() const {
  const auto b = Button();
  return b && b->hWnd && IsWindowEnabled(b->hWnd);
}
std::function<bool()> BtnBmpEntry::When() const {
  const auto b = Button();
  if (!b || !b->bWhen) return {};
  // The condition is looked up again at each call, because the button may have gone or lost it
  // since; in both cases the answer is true.
  return [weak = oBtn_] {
    const auto btn = weak.lock();
    return !btn || !btn->bWhen || btn->bWhen(*btn);
  };
}
std::function<void()> BtnBmpEntry::Action() const {
  const auto b = Button();
  // A button with a popup gives no action, so the caller can tell the two kinds apart.
  if (!b || !b->bAction || b->oPopupMenu) return {};
  // Calls bAction directly, without the condition and the repeat guard of ClickButton; Click goes
  // through both.
  return [weak = oBtn_] {
    if (const auto btn = weak.lock(); btn && btn->bAction) btn->bAction(*btn);
  };
}
std::string BtnBmpEntry::Caption() const {
  const auto b = Button();
  // Gives the tooltip, not cCaption, and it may hold the "&" added by CheckCaption.
  return b ? b->cToolTipText : "";
}
std::string BtnBmpEntry::Message() const {
  const auto b = Button();
  return b ? b->cMsg : "";
}
std::string BtnBmpEntry::ResBitmap() const {
  const auto b = Button();
  return b ? b->cResName1 : "";
}
bool BtnBmpEntry::StartsGroup() const {
  const auto b = Button();
  return b && b->lGroup;
}
void BtnBmpEntry::Click() {
  if (const auto b = Button()) b->ClickButton();
}

// Compares addresses, so an entry whose button is gone matches nothing.
bool BtnBmpEntry::IsEntryOf(const window::TWindow& oCtrl) const { return Button().get() == &oCtrl; }

std::shared_ptr<BarEntry> NEWBAR2010(const BtnBarArgs& args) {
  if (args.lRPanel) {
    if (!args.oBar) return nullptr;
    auto entry = kit::Seam<BarDesktop>::Get().SidePanelButton(*args.oBar, args);
    // A side panel button is listed here, while NewBar lists its own, so neither kind is added
    // twice.
    if (entry) args.oBar->aBotones.push_back(entry);
    return entry;
  }
  const auto btn = TBtnBmp::NewBar(args);
  return btn->Entry();
}

}  // namespace menus
