// TDialog: the dialog of every screen. Built from a dialog resource or from an in-memory template
// (its controls' items), run modal (the dialog's own loop, until End) or modeless (registered
// with the loops so that Tab, Enter and Esc work in it). The kit's dialog procedure hands every
// message to the object; WM_INITDIALOG becomes Initiate (the controls bind to their children),
// WM_PAINT becomes Display, which runs bStart once after the first paint.
//
// A modal dialog is not entered in the window table (its object is reached through the dialog
// procedure, and its handle is cleared by End before Windows destroys it); a modeless one is,
// from Initiate to its destruction.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/dialog_template.h"
#include "kit/dialogs.h"
#include "window/twindow.h"

namespace window {

class TControl;
class TDialog;

// The arguments of TDialog::New, with their defaults.
struct DialogArgs {
  int nTop = 0, nLeft = 0, nBottom = 10, nRight = 40;  // text units unless lPixels
  std::optional<std::string> cCaption;                 // unset: the resource's own caption
  kit::ResourceName cResName = std::string();          // "" : an in-memory dialog
  HINSTANCE hResources = nullptr;                      // nullptr: GETRESOURCES()
  bool lVbx = false;
  DWORD nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  COLORREF nClrText = 0;
  std::optional<COLORREF> nClrPane;  // unset: by the look (see TDialog::Init)
  std::shared_ptr<kit::TBrush> oBrush;
  TWindow* oWnd = nullptr;
  bool lPixels = false;
  std::shared_ptr<kit::TIcon> oIcon;
  std::shared_ptr<kit::TFont> oFont;
  int nHelpId = 0;
  int nWidth = 0, nHeight = 0;  // not 0: pixel width and height (lPixels)
  std::string cBmpFondo;
};

// The arguments of TDialog::Activate (each closure is stored when given).
struct DialogActivateArgs {
  MouseBlock bLClicked;
  Block<int, int> bMoved;
  Block<HDC, PAINTSTRUCT*, TWindow*> bPainted;
  bool lCentered = false;
  std::function<bool(TWindow&)> bValid;
  bool lModal = true;
  // Run at the end of Initiate; a logical false answer means "no default focus".
  Block<TDialog&> bInit;
  Block<int, int, WPARAM, TWindow*> bRClicked;
  // False: the dialog is not shown and ends with nResult 2.
  std::function<bool(TWindow&)> bWhen;
};

class TDialog : public TWindow {
 public:
  TDialog();
  ~TDialog() override;

  std::string ClassName() const override { return "TDIALOG"; }

  // ---- Lifetime ----
  static std::shared_ptr<TDialog> New(const DialogArgs& args = {});
  void Init(const DialogArgs& args);  // the work of New on an existing object
  // Pixel coordinates, style and colours; neither registers the class nor sets the default
  // window.
  void Define(int nNewTop, int nNewLeft, int nNewBottom, int nNewRight, const std::string& cTitle,
              DWORD nNewStyle, bool lNewVbx = false, COLORREF nNewClrText = 0,
              COLORREF nNewClrPane = 0xC0C0C0, std::shared_ptr<kit::TBrush> oNewBrush = nullptr,
              const std::string& cNewBmpFondo = "");
  // Runs the dialog: modal returns when it has ended (nResult holds the end code as a number),
  // modeless returns once it is shown.
  void Activate(const DialogActivateArgs& args);
  void Activate() { Activate(DialogActivateArgs{}); }
  // Ends the dialog with nResult: false when bValid refuses. A modeless dialog is asked to close
  // (WM_CLOSE with the result).
  bool End(int nEndResult);
  bool End() override { return End(IDCANCEL); }
  // WM_CLOSE: a modeless dialog checks bValid, then is destroyed (answer true); a modal one
  // passes (the dialog manager turns it into IDCANCEL).
  Answer Close() override;
  // Modeless only: closes with that result unless bValid refuses.
  Answer Close(int nCloseResult);
  void Destroy() override;
  // Registers a control of the dialog (each control's Redefine calls it): a control without id
  // gets the next automatic one; a second control with an id already held raises the kit's
  // error 2.
  void DefControl(const std::shared_ptr<TControl>& oCtrl);

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer mdHandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam);
  // WM_INITDIALOG: binds the controls, sets font, size, position and caption, runs bInit. The
  // answer is true unless bInit answers false.
  virtual Answer Initiate(HWND hWndFocus, HWND hDlg);
  // WM_PAINT: paints (Paint), then runs bStart once; answers false so that the default
  // processing runs too.
  virtual Answer Display();
  Answer Paint() override;
  Answer EraseBkGnd(HDC hDC) override;
  Answer CtlColor(HWND hWndCtl, HDC hDC) override;
  Answer Command(WPARAM nWParam, LPARAM nLParam) override;
  Answer KeyChar(int nKey, LPARAM nFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer SysCommand(WPARAM nType, int nLoWord, int nHiWord) override;
  Answer Help(WPARAM nWParam, LPARAM nLParam) override;
  Answer GotFocus(HWND hPrevious) override;
  Answer LostFocus(HWND hNext) override;
  Answer QueryEndSession() override;
  void AdjTop() override;

  // ---- Helpers ----
  HWND GetItem(int nItemId) const { return GetDlgItem(hWnd, nItemId); }
  // Makes the control the dialog's client-aligned control and resizes.
  void SetControl(const std::shared_ptr<TWindow>& oCtrl);
  void ChangeFocus();
  // The first enabled child (other than hExcept) whose text has "&" + nChar; a label is
  // replaced by the window after it. nullptr when none.
  HWND GetHotPos(int nChar, HWND hExcept = nullptr) const;
  // Sets the font and hands it to every child.
  void SetFont(std::shared_ptr<kit::TFont> oNewFont);
  // The in-memory template of the dialog and its controls, placed relative to hWndOwner.
  kit::DialogTemplate cToChar(HWND hWndOwner);
  // The extended style WS_EX_CONTEXTHELP while lHelpIcon is true.
  void Help95();
  // A key the dialog manager is about to handle (or a mouse press on a control), noted by the
  // control: after Esc, the IDCANCEL that follows comes from Esc (and lValidEsc ignores it).
  void NoteDialogKey(int nKey) { lEscPending = nKey == VK_ESCAPE; }

  // ---- Data ----
  kit::ResourceName cResName = std::string();
  kit::DialogTemplate cResData;  // used instead of the template built from the controls
  HINSTANCE hResources = nullptr;
  bool lCentered = false, lModal = true, lModify = false;
  std::function<void()> bStart;
  std::optional<bool> lHelpIcon;
  int nLastID = 0;
  kit::ResourceName cOResName = std::string();
  bool lValidEsc = false;
  bool lResize16 = false;
  bool lVbx = false;
  std::optional<std::string> cTitleText;  // the caption given to New (unset: the resource's)
  // Hides TWindow::bInit: a dialog's bInit may answer false (no default focus).
  Block<TDialog&> bInit;

  // Class-wide: whether the window class is registered.
  inline static bool lRegistered = false;

 protected:
  bool IsDialog() const override { return true; }
  bool IsModal() const override { return lModal; }

 private:
  bool HasResource() const;
  void Widen16();
  bool lEscPending = false;
};

// ---- Module functions of the dialogs ----
// For a dialog not in the classic look: creates the shared hollow brush once.
void GETFONDO(const TDialog& oDlg);
// The shared hollow brush (transparent labels on folders use it); nullptr before GETFONDO.
HBRUSH GETTRANSP();
// The dialog background bitmap: always none.
inline HBITMAP HFONDO() { return nullptr; }
// No dialog background bitmap exists.
inline bool LFONDO() { return false; }
// Ends the shared hollow brush.
void RELEASEFONDO();
// Screen class from the screen width: 1 when wider than 1000 pixels, 2 when wider than 700,
// else 3.
int NRES();
// Frees the kit's registered resources and the bitmap caches the later layers registered.
void XRESALLFREE();
// A bitmap cache's freeing function, run by XRESALLFREE (button bars, browses, menus, combos).
void OnXResAllFree(std::function<void()> fFree);
// Raises the kit's error 3 for a dialog that could not be created.
void CREATEDLGERROR(const TDialog& oDlg);
// The resource renaming list: pairs {resource name, replacement}; empty by default (neither
// program supplies one). A product may install its own.
using DialogNames = std::vector<std::pair<std::string, std::string>>;
DialogNames GETDLGNAMES();
void SetDialogNames(DialogNames aNames);
// Number of TDialog::Activate calls in progress.
int DialogActivationDepth();
// The VBX support libraries: the dialogs' and the one the window module's VBXTERM names.
inline constexpr char kVbxDialogsDll[] = "BIVBX30.DLL";
inline constexpr char kVbxWindowsDll[] = "BIVBX10.DLL";
// VBX support through the dialogs' library (loaded and freed around each call); false on
// failure, the declared-DLL mechanism telling the user which library did not load.
bool VBXINIT(HINSTANCE hInstance, const std::string& cPath);
bool VBXINITDIALOG(HWND hWnd, HINSTANCE hResources, const std::string& cResName);
// VbxTerm of a VBX support library: the dialogs' unless another is named (kVbxWindowsDll).
bool VBXTERM(const std::string& cDll = kVbxDialogsDll);

}  // namespace window
