// TMultiGet: the memo of the system (the error report's text, notes, expressions, free texts). A
// multi-line "EDIT" window whose text is held in a variable through its get/set closure: the
// window edits on its own, and the variable takes the text on every command that changes it
// and when the focus leaves. Line queries, clipboard commands with Spanish messages, a Spanish
// context menu (through EditPopupMenu), text search (the find dialog) and a plain print of the
// lines (through MemoPrinter).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/edit_menu.h"
#include "window/tcontrol.h"
#include "xbase/value.h"

namespace window {

// The arguments of TMultiGet::New, with their defaults.
struct MultiGetArgs {
  int nRow = 0, nCol = 0;  // text rows (x 13) and columns (x 8) unless lPixel
  SetGetBlock bSetGet;
  TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  std::optional<int> nWidth, nHeight;
  std::shared_ptr<kit::TFont> oFont;
  bool lHScroll = false;
  std::optional<COLORREF> nClrFore, nClrBack;  // unset: the system window text and window colours
  std::shared_ptr<kit::TCursor> oCursor;
  bool lPixel = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(TWindow&)> bWhen;
  bool lCenter = false, lRight = false, lReadOnly = false;
  std::function<bool(TWindow&)> bValid;
  ChangeBlock bChange;
  bool lDesign = false, lNoBorder = false, lNoVScroll = false;
};

// The arguments of TMultiGet::ReDefine (the control nId of a dialog resource).
struct MultiGetRedefineArgs {
  SetGetBlock bSetGet;
  TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  int nHelpId = 0;
  std::optional<COLORREF> nClrFore, nClrBack;
  std::shared_ptr<kit::TFont> oFont;
  std::shared_ptr<kit::TCursor> oCursor;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(TWindow&)> bWhen;
  bool lReadOnly = false;
  std::function<bool(TWindow&)> bValid;
  ChangeBlock bChange;
};

class TMultiGet : public TControl {
 public:
  TMultiGet();
  ~TMultiGet() override;

  std::string ClassName() const override { return "TMULTIGET"; }
  bool IsKindOf(std::string_view cClass) const override;

  // ---- Construction ----
  static std::shared_ptr<TMultiGet> New(const MultiGetArgs& args);
  static std::shared_ptr<TMultiGet> ReDefine(int nId, const MultiGetRedefineArgs& args);
  void Initiate(HWND hDlg) override;
  // Creates the multi-line "EDIT" window on the owner's window.
  void Create(const std::string& cClassName = "") override;
  void Destroy() override;
  // The control's item of an in-memory dialog template: an "EDIT" window.
  kit::DialogTemplate cToChar(const std::string& cClass = "") override;

  // ---- Text ----
  // The window text; with a text: the window and the variable take it.
  std::string cText();
  void cText(const std::string& cNewText);
  // Shows the variable's text.
  void Refresh();
  // Replaces the selection and stores the text.
  void Replace(const std::string& cNewText);
  // Adds the text at the end.
  void Append(const std::string& cNewText);
  size_t Len();
  // Undoes the last edit and stores the text.
  void UnDo();

  // ---- Lines and positions ----
  int GetLineCount();
  // The text of line nLine (1-based, as GetRow; default the cursor's line); "" beyond the end.
  std::string GetLine(std::optional<int> nLine = {});
  // The character index of the start of line nLine counted from 0 (-1: the cursor's line);
  // -1 beyond the last line.
  int LineIndex(int nLine = -1);
  int GetRow();  // the line of the selection start, 1-based
  int GetCol();  // the column of the selection start in its line, 1-based
  // The cursor at the start of line nLine counted from 0.
  void GoTo(int nLine);
  // The cursor after the text without its trailing blanks.
  void GoBottom();
  void SetPos(int nStart, std::optional<int> nEnd = {});      // 1-based
  void SetSel(int nStart = 1, std::optional<int> nEnd = {});  // 0-based
  void SelectAll();
  void HideSel();
  std::string GetSel();

  // ---- Clipboard and deletion ----
  void Copy();
  void Cut();
  // A given text goes on the clipboard first; then the clipboard's text is pasted.
  void Paste(std::optional<std::string> cNewText = {});
  void Del();
  // Cuts line nLine (1-based; default the cursor's line) with its line end.
  void DelLine(std::optional<int> nLine = {});

  // ---- Search and print ----
  // Opens the find dialog on the memo; its requests select the next match.
  void Find(const std::string& cWhat = "");
  // Selects the next occurrence of cWhat from the selection (forwards or backwards); false
  // (and a beep) when there is none.
  bool FindNext(const std::string& cWhat, bool lDown = true, bool lMatchCase = false);
  // Prints every line, 60 lines a page, through the installed MemoPrinter.
  void Print();

  // ---- Events ----
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer GotFocus(HWND hPrevious) override;
  Answer LostFocus(HWND hNext) override;
  Answer KeyDown(int nKey, LPARAM nFlags) override;
  Answer KeyChar(int nKey, LPARAM nFlags) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  // The window scrolls itself.
  Answer VScroll(WPARAM, LPARAM) override { return Answer::Pass(); }
  Answer HScroll(WPARAM, LPARAM) override { return Answer::Pass(); }

  // ---- Data ----
  bool lReadOnly = false;
  int nPos = 0;  // the selection start when last known, 0-based
  intptr_t hHeap = 0;

 protected:
  // The work of New on a new object of this class or a subclass.
  static void Build(const std::shared_ptr<TMultiGet>& oMemo, const MultiGetArgs& args);

 private:
  void SetColors(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack);
  void Store();  // the window text goes to the variable
  // The text as a value for the variable: a memo when the variable holds one.
  xb::Value AsVariable(std::string cNewText);
  void Changed(std::optional<int> nKey = {}, std::optional<LPARAM> nFlags = {});
  DWORD SelStart() const;
  // The selection to the clipboard and out of the text; false (the text as it was) when there
  // is none or the clipboard cannot take it, which the user is told.
  bool CutSelection();
  void RunCommand(EditCommand nCommand);
};

}  // namespace window
