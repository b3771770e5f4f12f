// TGet: the single-line edit field of every screen. An "EDIT" window that shows the picture
// buffer (EditField over xb::EditBuffer) of a value reached through its get/set closure: the
// field takes the keys itself (the window never edits on its own), mirrors the buffer into the
// window text and caret, moves to the next field when full, writes the value back when the
// focus leaves, validates it, offers spinner arrows for numbers and dates, and handles the
// clipboard keys with Spanish messages.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/edit_field.h"
#include "window/tcontrol.h"
#include "xbase/value.h"

namespace window {

// A bound of the spinner (none: no bound).
using BoundBlock = std::function<xb::Value()>;

// The arguments of TGet::New, with their defaults.
struct GetArgs {
  int nRow = 0, nCol = 0;   // text rows (x 13) and columns (x 8) unless lPixel
  SetGetBlock bSetGet;      // none: a private text of 50 blanks
  TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  std::optional<int> nWidth, nHeight;
  std::string cPicture;
  std::function<bool(TWindow&)> bValid;
  std::optional<COLORREF> nClrFore, nClrBack;  // unset: the system window text and window colours
  std::shared_ptr<kit::TFont> oFont;
  bool lDesign = false;
  std::shared_ptr<kit::TCursor> oCursor;
  bool lPixel = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(TWindow&)> bWhen;
  bool lCenter = false, lRight = false;
  ChangeBlock bChange;
  bool lReadOnly = false, lPassword = false, lNoBorder = false;
  int nHelpId = 0;
  bool lSpinner = false;
  std::function<void()> bUp, bDown;
  BoundBlock bMin, bMax;
};

// The arguments of TGet::ReDefine (the control nId of a dialog resource).
struct GetRedefineArgs {
  SetGetBlock bSetGet;
  TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  int nHelpId = 0;
  std::string cPicture;
  std::function<bool(TWindow&)> bValid;
  std::optional<COLORREF> nClrFore, nClrBack;
  std::shared_ptr<kit::TFont> oFont;
  std::shared_ptr<kit::TCursor> oCursor;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(TWindow&)> bWhen;
  ChangeBlock bChange;
  bool lReadOnly = false, lSpinner = false;
  std::function<void()> bUp, bDown;
  BoundBlock bMin, bMax;
};

class TGet : public TControl {
 public:
  TGet();
  ~TGet() override;

  std::string ClassName() const override { return "TGET"; }
  bool IsKindOf(std::string_view cClass) const override;

  // ---- Construction ----
  static std::shared_ptr<TGet> New(const GetArgs& args);
  // New's work on an object made by the caller (a derived class's New).
  static void Place(const std::shared_ptr<TGet>& oNew, const GetArgs& args);
  static std::shared_ptr<TGet> ReDefine(int nId, const GetRedefineArgs& args);
  void Initiate(HWND hDlg) override;
  // Creates the "EDIT" window on the owner's window (extended style: sunken edge, no parent
  // notify).
  void Create(const std::string& cClassName = "") override;
  void Destroy() override;

  // ---- Value ----
  // The variable's value.
  xb::Value Value();
  // Writes the variable and shows the new value.
  void VarPut(const xb::Value& uValue);
  // The buffer's value goes to the variable (when the buffer changed).
  void Assign();
  // The window text; with a value: the variable takes it and the field shows it.
  std::string cText();
  void cText(const xb::Value& uValue);
  // Reloads the buffer from the variable and shows it, the cursor at 1.
  void Refresh();
  // Back to the value the field had when it took the focus.
  void UnDo();

  // ---- Showing ----
  // The buffer in the window ("*" per character of the trimmed text for a password text).
  void DispText();
  // While focused: DispText and the caret at the buffer's cursor.
  void EditUpdate();

  // ---- Selection (positions of the window text) ----
  void SetPos(int nStart, std::optional<int> nEnd = {});      // 1-based
  void SetSel(int nStart = 1, std::optional<int> nEnd = {});  // 0-based
  void SelectAll();
  void HideSel();
  std::string GetSel();
  void GetSelPos(int& nStart, int& nEnd);  // 0-based
  // Removes that part of the text (0-based, end exclusive) and writes the value back.
  void GetDelSel(int nStart, int nEnd);

  // ---- Clipboard ----
  void Copy();
  void Cut();
  // The text (default: the clipboard's), trimmed, typed into the field at the cursor.
  void Paste(std::optional<std::string> cText = {});

  // ---- Validation ----
  bool lValid() override;

  // ---- Spinner ----
  void Spinner(std::function<void()> bUp = {}, std::function<void()> bDown = {},
               BoundBlock bNewMin = {}, BoundBlock bNewMax = {});
  TGet& Inc();
  TGet& Dec();
  TGet& operator++() { return Inc(); }
  TGet& operator--() { return Dec(); }
  void ScrollNumber(int nStep);
  void ScrollDate(int nStep);

  // ---- Others ----
  // Asks for a file (cMask: default the current value or "*.*") and stores the chosen name.
  void SelFile(std::optional<std::string> cMask = {},
               const std::string& cTitle = "Por favor, seleccione un fichero");
  std::string cGenPrg() override;
  // The control's item of an in-memory dialog template: an "EDIT" window.
  kit::DialogTemplate cToChar(const std::string& cClass = "") override;
  void GetHBuffer() {}

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer GetDlgCode(int nKey) override;
  Answer GotFocus(HWND hPrevious) override;
  Answer LostFocus(HWND hNext) override;
  Answer KeyDown(int nKey, LPARAM nFlags) override;
  Answer KeyChar(int nKey, LPARAM nFlags) override;
  Answer KeyUp(int nKey, LPARAM nFlags) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;

  // ---- Data ----
  std::unique_ptr<EditField> oGet;
  BoundBlock bMin, bMax;
  std::optional<COLORREF> nClrFocusText, nClrFocusPane;
  COLORREF nClrDef = 0;
  int nPos = 1;
  bool lReadOnly = false, lPassword = false;
  std::string cError;
  intptr_t hHeap = 0;
  std::string cPicture;
  bool lNoBorder = false;
  std::string nTipoTeclado;  // "N", "C", "D" or "" : the value's type at creation

 private:
  // The arguments New and ReDefine share.
  template <typename Args>
  void TakeArgs(const Args& args);
  void MakeBuffer();
  // The buffer as the window shows it ("*" per character of a password's trimmed text).
  std::string ShownText() const;
  // Inc and Dec: the value written back, one step, bChange when the value changed.
  TGet& Spin(int nStep);
  void SetColors(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack);
  // Copy's work: true when the selection is on the clipboard (or there was nothing to put
  // there); false, after telling the user, when the clipboard cannot be had.
  bool CopySelection();
  // The window's paste: the clipboard's text typed in where the selection was; a clipboard
  // that cannot be had (or holds only blanks) leaves the selection as it is.
  void PasteOverSelection();
  // The buffer's cursor at that position (0-based) while the field is being edited; a field
  // without the focus only notes it in nPos (taking the focus starts its edit afresh).
  void MoveCursor(size_t nAt);
  // The window's selection.
  EditSelection Selection() const;
  // The edit window's own processing of a message.
  LRESULT EditDefault(UINT nMsg, WPARAM nWParam, LPARAM nLParam);
  void ShowCaretShape();
  // bChange's answer: false only when it answers a logical false.
  bool Allows(std::optional<int> nKey, std::optional<LPARAM> nFlags);
  void Changed(std::optional<int> nKey, std::optional<LPARAM> nFlags);
  bool Writable() const { return !lReadOnly; }
  void NextField();

  bool lSpinner_ = false;
  std::function<void()> bUp_, bDown_;
  xb::Value uEntry_;  // the value when the field took the focus (UnDo)
};

// The day number of the last day of the date's month (0 for the empty date).
int LASTDAY(xb::Date dDate);

}  // namespace window
