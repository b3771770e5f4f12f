// TWindow: the root of every window, dialog and control of the system. The object exists before
// its handle and survives it: the constructor sets the defaults, New (or a subclass's own
// constructor function) registers the class, creates the window and links it into the window
// table, through which every message reaches HandleEvent and, from there, the dispatcher
// mHandleEvent and the virtual event methods. Objects live under std::shared_ptr.
#pragma once

#include <windows.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/answer.h"
#include "kit/event_target.h"
#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/rect.h"
#include "window/child_view.h"
#include "window/saved_object.h"
#include "window/window_parts.h"

namespace window {

using kit::Answer;

// A closure whose value becomes an event answer: it accepts callables answering nothing (Pass),
// a bool (Logical), an integer (Number) or an Answer.
template <typename... Args>
class Block {
 public:
  Block() = default;
  template <typename F>
  requires(std::invocable<F&, Args...> && !std::same_as<std::decay_t<F>, Block>)
      Block(F f)  // NOLINT: converting on purpose, so that lambdas assign directly
      : fn_([f = std::move(f)](Args... args) mutable { return kit::AnswerOf(f, args...); }) {}
  explicit operator bool() const { return static_cast<bool>(fn_); }
  Answer operator()(Args... args) const { return fn_(args...); }

 private:
  std::function<Answer(Args...)> fn_;
};

using MouseBlock = Block<int, int, WPARAM>;  // (row, column, key flags)
using KeyBlock = Block<int, LPARAM>;         // (key, flags)

// The arguments of TWindow::New, with their defaults.
struct WindowArgs {
  int nTop = 2, nLeft = 2, nBottom = 20, nRight = 70;
  std::string cTitle;
  DWORD nStyle = 0;
  std::shared_ptr<WindowMenu> oMenu;
  std::shared_ptr<kit::TBrush> oBrush;
  std::shared_ptr<kit::TIcon> oIcon;
  std::string cIcon;  // an icon file, else resource, by name (when oIcon is not given)
  class TWindow* oWnd = nullptr;
  bool lVScroll = false, lHScroll = false;
  std::optional<COLORREF> nClrFore = 0xFFFFFF;  // text colour
  std::optional<COLORREF> nClrBack;             // unset: the system window colour
  std::string cClrPair;                         // a colour pair such as "N/W" instead
  std::shared_ptr<kit::TCursor> oCursor;
  std::string cBorder = "SINGLE";
  bool lSysMenu = true, lCaption = true, lMin = true, lMax = true, lPixel = false;
};

// The closures Activate assigns (each only when given).
struct ActivateArgs {
  std::string cShow = "NORMAL";
  std::function<bool(class TWindow&)> bValid;
  std::function<void(int, int, const std::vector<std::string>&)> bDropFiles;
  Block<HDC, PAINTSTRUCT*, class TWindow*> bPainted;
  Block<int, int, WPARAM, class TWindow*> bRClicked;
  MouseBlock bLClicked;
  std::function<void(class TWindow&)> bInit;
  // Assigned to the window when given (callers may also set the members themselves).
  Block<int, int> bMoved;
  std::function<void(int, int, int)> bResized;
  Block<int, LPARAM> bKeyDown;
  MouseBlock bLButtonUp;
  // The closures of the window's own scroll bars.
  std::function<void()> bUp, bDown, bPgUp, bPgDn, bLeft, bRight, bPgLeft, bPgRight;
};

// The optional arguments of TWindow::Say.
struct SayArgs {
  std::optional<COLORREF> nClrFore, nClrBack;  // unset: the window's text and pane colours
  std::string cClrPair;                        // a pair such as "W/N" instead
  std::shared_ptr<kit::TFont> oFont;           // unset: the window's font
  bool lPixel = false, lTransparent = false;
  std::optional<UINT> nAlign;  // unset: the DC's text alignment
};

class TWindow : public kit::EventTarget,
                public SavedObject,
                public std::enable_shared_from_this<TWindow> {
 public:
  TWindow();
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // The upper-case class name: the Windows class name too.
  std::string ClassName() const override { return "TWINDOW"; }

  // ---- Lifetime ----
  static std::shared_ptr<TWindow> New(const WindowArgs& args = {});
  void Init(const WindowArgs& args);  // the work of New on an existing object
  virtual void Register(UINT nClassStyle = CS_VREDRAW | CS_HREDRAW);
  virtual void Create(const std::string& cClassName = "");
  void Link(bool lSubclass = true);
  void UnLink();
  virtual void Activate(const ActivateArgs& args = {});
  virtual bool End();
  virtual Answer Close();
  virtual void Destroy();
  void AddControl(const std::shared_ptr<TWindow>& oCtrl);
  // The controls that are a T, in order, as T&, from the one at nFrom (0-based) on: a view of
  // aControls (see child_view.h).
  template <typename T>
  ChildView<T> Controls(size_t nFrom = 0) const {
    return ChildView<T>(aControls, nFrom);
  }
  // The control at n (0-based) when it is a T; nullptr when it is not, or there is none.
  template <typename T>
  T* ControlAt(size_t n) const {
    return ChildAt<T>(aControls, n);
  }
  void AEvalWhen();
  // Refreshes every control whose lUpdate is set and has folders update their pages.
  void Update();

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer mHandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam);

  virtual Answer Moved(int nRow, int nCol);
  virtual Answer ReSize(int nSizeType, int nWidth, int nHeight);
  virtual Answer GotFocus(HWND hPrevious);
  virtual Answer LostFocus(HWND hNext);
  virtual Answer Paint();
  virtual Answer QueryEndSession();
  virtual Answer EraseBkGnd(HDC hDC);
  virtual Answer CtlColor(HWND hWndCtl, HDC hDC);
  virtual Answer GetMinMaxInfo(MINMAXINFO* pInfo);
  virtual Answer DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem);
  virtual Answer MeasureItem(int nIdCtl, MEASUREITEMSTRUCT* pMeasureItem);
  virtual Answer QueryDragIcon();
  // A control's answer to the measuring of one of its owner-drawn items (Pass here).
  virtual Answer FillMeasure(MEASUREITEMSTRUCT* /*pMeasureItem*/) { return Answer::Pass(); }
  virtual Answer Notify(int nIdCtrl, NMHDR* pNMHdr);
  virtual Answer Help(WPARAM nWParam, LPARAM nLParam);
  virtual Answer NcPaint() { return Answer::Pass(); }
  virtual Answer NcActivate(WPARAM) { return Answer::Pass(); }
  virtual Answer GetDlgCode(int /*nKey*/) { return Answer::Pass(); }
  virtual Answer NcMouseMove(int nHitTest, int nX, int nY);
  virtual Answer KeyDown(int nKey, LPARAM nFlags);
  virtual Answer KeyUp(int nKey, LPARAM nFlags);
  virtual Answer KeyChar(int nKey, LPARAM nFlags);
  virtual Answer Command(WPARAM nWParam, LPARAM nLParam);
  virtual Answer SysCommand(WPARAM nType, int nLoWord, int nHiWord);
  virtual Answer Timer(UINT_PTR nId, LPARAM nLParam);
  virtual Answer HScroll(WPARAM nWParam, LPARAM nLParam);
  virtual Answer VScroll(WPARAM nWParam, LPARAM nLParam);
  virtual Answer InitMenuPopup(HMENU hMenu, int nPos, bool lSysMenu);
  virtual Answer MenuSelect(int nId, int nFlags, HMENU hMenu);
  virtual Answer MenuChar(int nChar, int nFlags, HMENU hMenu);
  virtual Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer RButtonUp(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer MButtonDown(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer MButtonUp(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer MouseWheel(WPARAM, LPARAM) { return Answer::Pass(); }
  virtual Answer MouseLeave() { return Answer::Pass(); }
  virtual Answer DropFiles(HDROP hDrop);
  virtual Answer DropOver(int nRow, int nCol, WPARAM nKeyFlags);
  virtual Answer QueryNewPalette() { return Answer::Pass(); }
  virtual Answer PaletteChanged(HWND) { return Answer::Pass(); }
  virtual Answer DdeInitiate(HWND hWndClient, int nApp, int nTopic);
  virtual Answer DdeTerminate(HWND) { return Answer::Pass(); }
  virtual Answer DdeAck(WPARAM, LPARAM) { return Answer::Pass(); }
  virtual Answer DdeExecute(WPARAM nWParam, LPARAM nLParam);
  // The kit's private messages 2048-2066 for a window that is not a control: Pass.
  virtual Answer KitMessage(UINT nMsg, WPARAM nWParam, LPARAM nLParam);

  // The adjustment of a window held in an alignment slot of its owner (no action here).
  virtual void AdjTop() {}
  virtual void AdjBottom() {}
  virtual void AdjLeft() {}
  virtual void AdjRight() {}
  virtual void AdjClient() {}

  // ---- Focus and navigation ----
  virtual void SetFocus();
  void GoNextCtrl(HWND hCtrl);
  void GoPrevCtrl(HWND hCtrl);
  std::shared_ptr<TWindow> FirstActiveCtrl();
  std::shared_ptr<TWindow> LastActiveCtrl();
  bool lWhen();
  virtual bool lValid();
  void HelpTopic();

  // ---- Geometry ----
  int nWidth();
  int nHeight();
  void SetWidth(int nNewWidth);
  void SetHeight(int nNewHeight);
  void CoorsUpdate();
  void SetCoors(const kit::TRect& oRect);
  void Move(int nNewTop, int nNewLeft, std::optional<int> nNewWidth = {},
            std::optional<int> nNewHeight = {}, bool lRepaint = false);
  kit::TRect GetCliRect() const { return kit::ClientRect(hWnd); }
  kit::TRect GetRect() const { return kit::WindowRect(hWnd); }

  // ---- Looks, text, fonts ----
  // Text and pane colours; a colour pair such as "N/W" gives both. The brush becomes oBrush or
  // a new solid brush of the pane.
  void SetColor(COLORREF nText, COLORREF nPane, std::shared_ptr<kit::TBrush> oNewBrush = nullptr);
  void SetColor(const std::string& cPair, std::shared_ptr<kit::TBrush> oNewBrush = nullptr);
  void SetFont(std::shared_ptr<kit::TFont> oNewFont);
  std::shared_ptr<kit::TFont> GetFont();
  void SetText(const std::string& cText);
  std::string GetText() const;
  void SetMsg(const std::string& cText);
  // Repaints the window (erasing first by default). Controls that show a value override it to
  // show the value again: Update calls it on the controls whose lUpdate is set.
  virtual void Refresh(bool lErase = true);
  void Show();
  void Hide();
  void Maximize() { ShowWindow(hWnd, SW_MAXIMIZE); }
  void Minimize() { ShowWindow(hWnd, SW_MINIMIZE); }
  void Iconize() { ShowWindow(hWnd, SW_MINIMIZE); }
  void Normal() { ShowWindow(hWnd, SW_SHOWNORMAL); }
  void Restore() { ShowWindow(hWnd, SW_RESTORE); }
  void GoTop() { BringWindowToTop(hWnd); }
  void Capture() { SetCapture(hWnd); }
  // Centres the window over its owner's window, else over the screen.
  void Center();
  void SetSize(int nNewWidth, int nNewHeight);
  void SetBrush(std::shared_ptr<kit::TBrush> oNewBrush);
  void SetIcon(std::shared_ptr<kit::TIcon> oNewIcon);
  // The caption: read, or set (window text and cCaption).
  std::string cTitle() const { return GetText(); }
  void cTitle(const std::string& cText) { SetText(cText); }
  // The edit commands: each runs its closure when there is one.
  void Copy() {
    if (bCopy) bCopy(*this);
  }
  void Cut() {
    if (bCut) bCut(*this);
  }
  void Paste() {
    if (bPaste) bPaste(*this);
  }
  void Delete() {
    if (bDelete) bDelete(*this);
  }
  void SelectAll() {
    if (bSelectAll) bSelectAll(*this);
  }
  void UnDo() {
    if (bUnDo) bUnDo(*this);
  }
  void ReDo() {
    if (bReDo) bReDo(*this);
  }
  void Find() {
    if (bFind) bFind(*this);
  }
  void FindNext() {
    if (bFindNext) bFindNext(*this);
  }
  void Replace() {
    if (bReplace) bReplace(*this);
  }
  void Properties() {
    if (bProperties) bProperties(*this);
  }
  void Zip(LPARAM nLParam) {
    if (bZip) bZip(nLParam);
  }
  void UnZip(LPARAM nLParam) {
    if (bUnZip) bUnZip(nLParam);
  }
  // The screen's vertical and horizontal resolution in pixels.
  int nVertRes() const { return GetSystemMetrics(SM_CYSCREEN); }
  int nHorzRes() const { return GetSystemMetrics(SM_CXSCREEN); }
  // The width of a text in the window's font (the given font when there is one).
  int GetWidth(const std::string& cText, std::shared_ptr<kit::TFont> oOtherFont = nullptr);
  int nGetChrHeight() {
    GetFont();
    return nChrHeight;
  }
  void Enable();
  void Disable();
  LRESULT SendMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0);
  bool PostMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0);
  HDC GetDC();
  void ReleaseDC();
  void ToolWindow();
  void ClientEdge();

  // ---- Looks: the dark look, the menu bar, tooltips, drawing and printing ----
  // Switches the main window between the dark and the normal look; the new flag, or unset when
  // nothing changed.
  std::optional<bool> SetBlackLook(bool lOn = true, bool lForce = false);
  void SetMenuBarInfo(COLORREF nColor = 0x353535, std::optional<int> nHeight = {});
  // Makes the menu the window's bar: kept in oMenu and, once the window exists, set on it with
  // its accelerators and the bar drawn again.
  void SetMenuBar(std::shared_ptr<WindowMenu> oNewMenu);
  void CheckToolTip();
  void ShowToolTip(std::optional<int> nRow = {}, std::optional<int> nCol = {},
                   std::optional<std::string> cText = {});
  // The plain tooltip: a bordered popup with the text in lines, black on pale yellow.
  void ShowToolTip2(std::optional<int> nRow = {}, std::optional<int> nCol = {},
                    std::optional<std::string> cText = {});
  void DestroyToolTip();
  void Print(HDC hPrinter = nullptr, int nRow = 0, int nCol = 0, int nScale = 4);
  void HardCopy(int nScale = 4, bool lUser = true);
  // Writes the text at (row, column): text rows and columns of the window font (rows x
  // nChrHeight, columns x nChrWidth) unless lPixel. Colours default to the window's; a colour
  // pair such as "W/N" in cClrPair gives both.
  void Say(int nRow, int nCol, const std::string& cText, const SayArgs& args = {});
  // Draws a bitmap at (row, column) in pixels, nWidth x nHeight (0: its own size), with the
  // window's pane colour transparent. A name is loaded (file, else resource) for the drawing
  // only; a handle stays the caller's.
  void SayBitmap(int nRow, int nCol, HBITMAP hBitmap, int nWidth = 0, int nHeight = 0);
  void SayBitmap(int nRow, int nCol, const std::string& cBitmap, int nWidth = 0, int nHeight = 0);
  // The text in a framed box nWidth pixels wide at (row, column) in pixels (WSAYRECT).
  void SayRect(int nRow, int nCol, int nWidth, COLORREF nClrFore = 0, COLORREF nClrBack = 0xFFFFFF,
               const std::string& cText = "");
  void Line(int nTop, int nLeft, int nBottom, int nRight);
  void Box(int nTop, int nLeft, int nBottom, int nRight);
  // The ellipse in the square nSize wide whose top-left corner is (row, column).
  void Circle(int nRow, int nCol, int nSize);
  void SetPixel(int nX, int nY, COLORREF nColor);
  // ExtFloodFill from (row, column) with the colour: FLOODFILLBORDER or FLOODFILLSURFACE.
  void FloodFill(int nRow, int nCol, COLORREF nColor, UINT nMode = FLOODFILLSURFACE);

  // ---- Data ----
  HWND hWnd = nullptr;
  bool nOldProc = false;  // subclassed by the kit

  Block<int, int> bMoved;
  MouseBlock bLClicked, bLButtonUp, bMButtonDown, bMButtonUp, bRButtonUp, bLDblClick, bMMoved;
  Block<int, int, WPARAM, TWindow*> bRClicked;
  KeyBlock bKeyDown, bKeyChar;
  Block<HDC, PAINTSTRUCT*, TWindow*> bPainted;
  std::function<void(int, int, int)> bResized;  // (size type, width, height)
  std::function<bool(TWindow&)> bWhen, bValid;
  std::function<void(TWindow&)> bInit;
  Block<HWND> bGotFocus, bLostFocus;
  std::function<void(int, int, const std::vector<std::string>&)> bDropFiles;
  std::function<std::optional<bool>(HWND, int, int)> bDdeInit;
  Block<WPARAM, LPARAM> bDdeExecute;
  std::function<void(WindowMenu*, int, int, HMENU)> bMenuSelect;
  Block<int, int, WPARAM, std::any> bDropOver;
  Block<int, NMHDR*> bNotify;
  std::function<void(TWindow&)> bPrint;
  std::function<void(TWindow&)> bCopy, bCut, bPaste, bDelete, bSelectAll, bUnDo, bReDo;
  std::function<void(TWindow&)> bFind, bFindNext, bReplace, bProperties;
  std::function<void(WPARAM, LPARAM)> bCommNotify, bSocket, bTaskBar;
  std::function<void(LPARAM)> bZip, bUnZip;  // WM_COMMAND 15001 and 15000
  std::function<void(TWindow&, void*)> bToolTip;

  std::function<void(TWindow&, int, int)> OnClick;
  std::function<void(TWindow&, int, int, WPARAM)> OnMouseMove;
  std::function<void(TWindow&, int, LPARAM)> OnKeyDown;
  std::function<void(TWindow&)> OnMove, OnPaint, OnResize;

  HDROP hDrop = nullptr;
  std::string cCaption;
  PAINTSTRUCT cPS{};
  int nPaintCount = 0;
  std::string cMsg, cToolTipEx, cBmpLeft, cBmpFoot, cFoot;
  std::function<std::string()> cToolTip;  // the tooltip text (a closure, or a fixed text)
  std::any Cargo;
  HDC hDC = nullptr;
  int nId = 0;
  bool lActive = true, lCancel = false, lFocused = false, lVisible = false, lDesign = false,
       lValidating = false, lVbx = false;
  int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
  DWORD nStyle = 0;
  int nChrHeight = 0, nChrWidth = 0, nLastKey = 0;
  COLORREF nClrPane = 0, nClrText = 0;
  std::any nResult;  // a number, or the control that last had focus
  int nHelpId = 0;
  HWND hCtlFocus = nullptr;
  std::vector<std::shared_ptr<TWindow>> aControls;
  std::optional<MINMAXINFO> aMinMaxInfo;
  std::shared_ptr<kit::TBrush> oBrush;
  std::shared_ptr<kit::TCursor> oCursor, oDragCursor;
  std::shared_ptr<kit::TFont> oFont;
  std::shared_ptr<kit::TIcon> oIcon;
  std::shared_ptr<WindowMenu> oMenu, oSysMenu, oPopup;
  std::shared_ptr<MessageBar> oMsgBar;
  // The button bar; in the dark look the normal bar waits in oBarSec while the main window's
  // favourites bar (oFavorBar) stands in its place.
  std::shared_ptr<ButtonBar> oBar, oBarSec, oFavorBar;
  // The controls aligned to the edges and to the client area (a control's SetAlign fills them).
  std::weak_ptr<TWindow> oTop, oLeft, oBottom, oRight, oClient;
  std::shared_ptr<WindowScrollBar> oVScroll, oHScroll;
  TWindow* oWnd = nullptr;  // the owner (not owned)
  std::weak_ptr<TWindow> oCtlFocus;
  bool lFondo = false, lClassic = false, lBmpFondo = true, lLog = true, lDashBoard = true,
       lFullScreen = false;
  std::string cBmpFondo, cMsgInfo;
  UINT nMsgScript = 0;
  // What the desktop asks of any window: the main window's tool windows, and a window's own close
  // button (pressed to close it from the window tabs).
  std::vector<std::any> aTools;
  std::shared_ptr<TWindow> oBtnClose;

  // Class-wide: the tooltip delay in milliseconds.
  inline static UINT nToolTip = 900;
  // Class-wide: evaluated with the window at every Activate when set.
  inline static std::function<void(TWindow&)> bLog;
  // Class-wide: the persisted properties and the events with their argument names.
  static const std::vector<std::string> aProperties;
  static const std::vector<std::vector<std::string>> aEvents;

  // ---- Persistence (Save, Load, SaveToText: see saved_object.h) ----
  bool HasSavedOwner() const override { return oWnd != nullptr; }
  void EndSavedDefault() override;
  // Writes Save() to the file (default: cVarName without its first letter + ".ffm"); true when
  // written.
  bool SaveFile(const std::string& cFile = "");
  // Loads a file written by SaveFile; a missing file shows "File not found: " + name.
  bool LoadFile(const std::string& cFile = "");
  // The object the file holds, made anew (ULOADOBJECT); this window is left as it is.
  std::shared_ptr<SavedObject> ReadFile(const std::string& cFile);

 protected:
  // The window's own brush handle for painting (nullptr without one).
  HBRUSH BrushHandle() const { return oBrush ? oBrush->hBrush() : nullptr; }
  virtual bool IsDialog() const { return false; }
  virtual bool IsModal() const { return false; }

 private:
  int Slot() const;
  std::shared_ptr<TWindow> ControlById(int nIdCtl) const;
  std::shared_ptr<TWindow> ControlByHandle(HWND hCtl) const;
};

// The window module's functions.
bool LBLACKLOOK();
bool LDIRECTMODE(std::optional<bool> lOn = {});
// Menu action of the look switch: the main window's SetBlackLook(nLook == 2) unless a window is
// being activated; answers 0.
int _SETLOOK(int nLook);
// Ends the tooltip window (focus lost, menu selected).
void EndToolTip();
// A window going takes the tooltip shown or pending for it or one of its controls with it (else
// it would show over, or take the activation from, the window that comes next).
void EndToolTipsOf(HWND hWnd);
// The tooltip window shown now; nullptr when none.
HWND GETTOOLTIP();
// True when the owner-draw structure is a menu item's.
bool ISMENUITEM(const DRAWITEMSTRUCT* pDrawItem);
// True from the start of TWindow::Activate until its set-up ends.
bool IsActivating();
// The style the window arguments' flags give (border, caption and its boxes, scroll bars).
DWORD StyleFromFlags(const WindowArgs& a);
// The rectangle of text rows and columns in pixels (rows x 16, columns x 8).
kit::TRect TextToPixels(int nTop, int nLeft, int nBottom, int nRight);

}  // namespace window
