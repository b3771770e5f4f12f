// TControl: the base of every control. It binds a control object to a child of a dialog
// (Redefine registers it with the dialog, Initiate finds the child and links it), takes the kit's
// private control messages before TWindow does, runs the focus and validation chain that moves
// the user from field to field (the check of a field runs from the posted KM_LOSTFOCUS, after
// Windows has finished moving the focus), answers Alt+letter hot keys on folder pages, aligns
// itself to the edges of its owner, starts drag-and-drop, and offers a design mode in which the
// control is moved and sized with the mouse on a snapping grid.
//
// Subclasses (TButton, TGet, TSay, TWBrowse ...) live in later layers; this layer knows them only
// by class name through IsKindOf, which each subclass answers for its own name and its parent's.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/dialog_template.h"
#include "window/twindow.h"
#include "xbase/value.h"

namespace window {

class TControl;
class TDialog;

// The get/set closure of an edited value: called without a value it reads, with one it writes
// (and answers the value written).
using SetGetBlock = std::function<xb::Value(std::optional<xb::Value>)>;
// The closure run when the value changes: (key, flags, control); key and flags are unset when
// the change does not come from a key.
using ChangeBlock = Block<std::optional<int>, std::optional<LPARAM>, TControl*>;
// The closure run when a drag starts: (row, column, key flags, control).
using DragBlock = std::function<void(int, int, WPARAM, TControl&)>;

// The alignment of a control inside its owner.
enum ControlAlign : int {
  kAlignNone = 1,
  kAlignTop = 2,
  kAlignLeft = 3,
  kAlignBottom = 4,
  kAlignRight = 5,
  kAlignClient = 6,
};

// The owner's nLastKey after a mouse press.
inline constexpr int kLastKeyMouse = 1002;

// What a folder of tabs (TFolder) answers for the hot letters of its tabs; the Alt+letter search
// of a control on one of its pages asks it first.
class FolderHotKeys {
 public:
  virtual ~FolderHotKeys() = default;
  // The tab (1-based) whose caption has that hot letter; 0 when none.
  virtual int TabHotPos(int nChar) = 0;
  virtual void SetOption(int nOption) = 0;
};

class TControl : public TWindow {
 public:
  TControl();
  ~TControl() override;

  std::string ClassName() const override { return "TCONTROL"; }
  // True when the object is of that class (upper case) or derives from it. Subclasses answer
  // their own name and then ask their parent class.
  virtual bool IsKindOf(std::string_view cClass) const;

  // ---- Binding to a dialog ----
  // Binds the object to the child nId of its dialog's resource: stores both, clears lValidating,
  // registers the window class (our own controls inside resource dialogs need it) and hands the
  // control to the owner (TDialog::DefControl; a plain window appends it to aControls).
  void Redefine(int nNewId, TWindow* oOwner);
  // The work of a subclass's New on an owner: on a window that exists the control is created
  // now over the Windows class cWinClass ("BUTTON", "EDIT" ...; "" : ClassName()) and linked;
  // on a dialog not created yet it is registered with it (DefControl) and comes with the
  // dialog, as its item of the in-memory template. An unset id takes the next automatic one.
  void CreateOnOwner(TWindow* oOwner, const std::string& cWinClass = "");
  // The Windows class given to CreateOnOwner: the class of the control's template item too.
  std::string cWinClass;
  // Called by the dialog's Initiate: finds the child, enables it by lActive, links it and sets
  // its font. A child missing from the dialog raises the kit's error 1 ("No: " + id).
  virtual void Initiate(HWND hDlg);
  // No action: a subclass's own set-up after creation.
  virtual void Init() {}

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  virtual Answer Click();
  virtual Answer Change() { return Answer::Pass(); }
  // The colours of the control on hDC; answers the brush handle.
  virtual Answer Colors(HDC hDC);
  virtual Answer Display() { return Answer::Pass(); }
  virtual Answer KillFocus(HWND hNext);
  virtual Answer KitLostFocus(HWND hNext);
  Answer GotFocus(HWND hPrevious) override;
  Answer LostFocus(HWND hNext) override;
  Answer EraseBkGnd(HDC hDC) override;
  Answer GetDlgCode(int nKey) override;
  Answer KeyChar(int nKey, LPARAM nFlags) override;
  Answer KeyDown(int nKey, LPARAM nFlags) override;
  Answer KeyUp(int, LPARAM) override { return Answer::Pass(); }
  Answer SysCommand(WPARAM nType, int nLoWord, int nHiWord) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;

  // ---- Focus and validation ----
  // After a successful validation: re-evaluate the owner's bWhen closures and move the focus by
  // the navigation key the owner saw (or to oJump).
  void ForWhen();
  // Focuses the control when lWhen allows; otherwise the next window after it (or the owner's
  // first child when that window belongs to another parent).
  void SetFocus() override;
  // Posts KM_CHANGEFOCUS to the control.
  void ChangeFocus();

  // ---- Value ----
  xb::Value VarGet();
  xb::Value VarPut(const xb::Value& uValue);

  // ---- Lifetime ----
  // Leaves the owner's aControls (and its oCtlFocus), then TWindow::End.
  bool End() override;
  // Leaves design capture.
  void Default();

  // ---- Geometry and alignment ----
  // Position inside the parent (the stored value while there is no handle); the setters move
  // the window there.
  int GetTop();
  void SetTop(int nNewTop);
  int GetLeft();
  void SetLeft(int nNewLeft);
  void SetWidth(int nNewWidth);
  void SetHeight(int nNewHeight);
  void Move(int nNewTop, int nNewLeft, std::optional<int> nNewWidth = {},
            std::optional<int> nNewHeight = {}, bool lRepaint = false);
  // The alignment (ControlAlign) read from the owner's slots: 0 without owner, 1 when no slot
  // holds the control. Setting it moves the control between the slots and resizes the owner.
  int nAlign();
  void SetAlign(int nNewAlign);
  void AdjTop() override;
  void AdjBottom() override;
  void AdjLeft() override;
  void AdjRight() override;
  void AdjClient() override;

  // ---- Looks ----
  bool l3D() const { return l3DLook; }
  void Set3D(bool lOn);
  void Set3DLook() { Set3D(true); }
  // The names of a property's choices ({"None", "Top" ...} for "nAlign"); empty for others.
  std::vector<std::string> Inspect(const std::string& cProperty) const;

  // ---- Design mode ----
  void CheckDots();
  void ShowDots();
  void HideDots();
  // Starts a resize from handle nMode (1 top-left ... 8 left) clicked at (row, column) in the
  // handle's coordinates.
  void MResize(int nMode, int nRow, int nCol, HWND hHandle);
  virtual Answer DragBegin(int nRow, int nCol, WPARAM nKeyFlags);

  // ---- In-memory templates ----
  // The control's item of an in-memory dialog template (class defaults to ClassName()). A
  // subclass over a Windows control passes its class ("EDIT", "BUTTON" ...).
  virtual kit::DialogTemplate cToChar(const std::string& cClass = "");
  // The control's lines of the designer's source listing ("" for controls without them).
  virtual std::string cGenPrg() { return {}; }
  // The next automatic control id (the first is 101).
  static int GetNewId();

  // ---- Data ----
  SetGetBlock bSetGet;
  ChangeBlock bChange;
  DragBlock bDragBegin;
  bool lCaptured = false, lDrag = false, lMouseDown = false, lUpdate = false;
  bool l3DLook = false;
  int nLastRow = 0, nLastCol = 0;
  int nMResize = 0;
  std::optional<int> nDlgCode;  // unset: the window's own answer to WM_GETDLGCODE
  std::weak_ptr<TWindow> oJump;
  bool l97Look = false, lIsActive = false;
  int nClientBevel = 0;
  bool lTransparente = false;
  bool lBackColor = false;

  // Class-wide values.
  inline static int nInitID = 100;
  inline static int nPoint = 0;           // row in the low word, column in the high word
  inline static std::vector<HWND> aDots;  // the eight sizing handles
  static const std::vector<std::string> aProperties;

 protected:
  // The owner as a dialog; nullptr when it is not one.
  TDialog* OwnerDialog() const;
  // True when the owner's owner is a folder (TFolder) or a page container (TPages).
  bool OnFolderPage() const;
  bool OnFolder() const;

 private:
  bool lKeepFocusAway_ = false;  // ForWhen must not take the focus back
};

// True when the window object is a TControl of that class (or derives from it), or, for a plain
// window, when its ClassName() is that name.
bool IsKindOf(const TWindow* oWnd, std::string_view cClass);
// The window object of a handle that IsKindOf the class; nullptr otherwise.
std::shared_ptr<TWindow> ObjectOfKind(HWND hWnd, std::string_view cClass);

// The design grid: horizontal and vertical step in pixels (8 and 8 at start).
void SETGRIDSIZE(int nWidth, int nHeight);
std::pair<int, int> GETGRIDSIZE();

// Binds the control to the child nId of a resource dialog (TControl::Redefine) and, when the
// dialog's window already exists (a control redefined in the dialog's bInit or later), links it
// at once, as the dialog's Initiate would have done.
void RedefineChild(TControl& oCtrl, int nId, TWindow* oWnd);

}  // namespace window
