// TMultiGet: construction, text, lines, clipboard, search and print. The keyboard, focus and
// mouse are in tmultiget_events.cpp.
#include "window/tmultiget.h"

#include <algorithm>
#include <vector>

#include "kit/clipboard.h"
#include "kit/common_dialogs.h"
#include "kit/message_boxes.h"
#include "kit/sound.h"
#include "window/edit_lines.h"
#include "window/edit_print.h"
#include "window/window_table.h"
#include "xbase/collation.h"
#include "edit_window.h"

namespace window {
namespace {

// Strips trailing spaces only; tabs and line breaks stay. Text made only of spaces becomes empty.
std::string RightTrimmed(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

// FindNext uses offsets found in the uppercased copy as positions in the window's text, so this
// has to keep the length unchanged.
std::string Upper(std::string text) {
  xb::CollationTable::Current().UpperInPlace(text);
  return text;
}

}  // namespace

TMultiGet::TMultiGet() = default;
TMultiGet::~TMultiGet() = default;

bool TMultiGet::IsKindOf(std::string_view cClass) const {
  return cClass == "TMULTIGET" || TControl::IsKindOf(cClass);
}

// ---- Construction ----

void TMultiGet::SetColors(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack) {
  SetColor(nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT)),
           nClrBack.value_or(GetSysColor(COLOR_WINDOW)));
}

std::shared_ptr<TMultiGet> TMultiGet::New(const MultiGetArgs& args) {
  auto oMemo = std::make_shared<TMultiGet>();
  Build(oMemo, args);
  return oMemo;
}

// Takes the shared pointer rather than a reference because AddControl is handed the same pointer
// to register the memo with its owner.
void TMultiGet::Build(const std::shared_ptr<TMultiGet>& oMemo, const MultiGetArgs& args) {
  TMultiGet& self = *oMemo;
  self.bSetGet = args.bSetGet;
  self.oWnd = args.oWnd ? args.oWnd : GETWNDDEFAULT();
  self.oFont = args.oFont;
  self.oCursor = args.oCursor;
  self.cMsg = args.cMsg;
  self.lUpdate = args.lUpdate;
  self.bWhen = args.bWhen;
  self.bValid = args.bValid;
  self.bChange = args.bChange;
  self.lReadOnly = args.lReadOnly;
  self.lDrag = args.lDesign;
  self.cCaption = RightTrimmed(self.VarGet().TextOr());

  // Without lPixel, rows are 13 pixels high and columns 8 wide: row 2, column 10 gives top 26 and
  // left 80.
  self.nTop = args.lPixel ? args.nRow : args.nRow * 13;
  self.nLeft = args.lPixel ? args.nCol : args.nCol * 8;
  const int nHeight = args.nHeight.value_or(11);
  // The default width allows 3.5 pixels per character of the trimmed text, cut to a whole number:
  // 25 characters give 87.
  const int nWidth = args.nWidth.value_or(static_cast<int>(self.cCaption.size() * 3.5));
  // The bottom and right edges are inclusive, hence the -1: top 26 with height 11 ends at 36.
  self.nBottom = self.nTop + nHeight - 1;
  self.nRight = self.nLeft + nWidth - 1;

  // The window grows its text beyond what it shows (auto scroll); a read-only memo is read-only
  // for the window too, so that nothing reaches its text behind the memo's back.
  DWORD style = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_MULTILINE | ES_AUTOVSCROLL;
  if (!args.lReadOnly) style |= WS_TABSTOP;
  if (args.lReadOnly) style |= ES_READONLY;
  if (!args.lNoBorder) style |= WS_BORDER;
  if (!args.lNoVScroll) style |= WS_VSCROLL;
  if (args.lDesign) style |= WS_CLIPSIBLINGS;
  // Without ES_AUTOHSCROLL a multiline edit wraps at its width, and the wrapped pieces count as
  // lines for GetRow, GetLine and DelLine. With it, only real line breaks end a line.
  if (args.lHScroll) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (args.lCenter) {
    style |= ES_CENTER;
  } else if (args.lRight) {
    style |= ES_RIGHT;
  }
  self.nStyle = style;
  self.nId = GetNewId();
  self.nPos = 0;
  self.SetColors(args.nClrFore, args.nClrBack);

  // An owner that already has its window gets the memo created at once, with the owner's font when
  // none was given. An owner still without one is given the id through Redefine. With no owner at
  // all, only the fields are filled in.
  if (self.oWnd && self.oWnd->hWnd) {
    self.Create();
    if (self.hWnd) {
      if (auto font = self.oFont ? self.oFont : self.oWnd->oFont) self.SetFont(font);
      self.oWnd->AddControl(oMemo);
    }
  } else if (self.oWnd) {
    self.Redefine(self.nId, self.oWnd);
  }
  if (self.hWnd) {
    self.GetFont();
    if (self.lDrag) self.CheckDots();
  }
}

// Creates no window: it fills in the fields and registers the id with the owner. The text and the
// read-only state reach the window in Initiate.
std::shared_ptr<TMultiGet> TMultiGet::ReDefine(int nId, const MultiGetRedefineArgs& args) {
  auto oMemo = std::make_shared<TMultiGet>();
  TMultiGet& self = *oMemo;
  self.bSetGet = args.bSetGet;
  self.nHelpId = args.nHelpId;
  self.oFont = args.oFont;
  self.oCursor = args.oCursor;
  self.cMsg = args.cMsg;
  self.lUpdate = args.lUpdate;
  self.bWhen = args.bWhen;
  self.lReadOnly = args.lReadOnly;
  self.bValid = args.bValid;
  self.bChange = args.bChange;
  self.SetColors(args.nClrFore, args.nClrBack);
  RedefineChild(self, nId, args.oWnd ? args.oWnd : GETWNDDEFAULT());
  return oMemo;
}

void TMultiGet::Create(const std::string&) { detail::CreateEditWindow(*this, WS_EX_CLIENTEDGE); }

void TMultiGet::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  // The base call comes first because everything below needs hWnd; if it is still null, there is
  // nothing to set up.
  if (!hWnd) return;
  if (lReadOnly) SendMessageA(hWnd, EM_SETREADONLY, TRUE, 0);
  SetWindowTextA(hWnd, std::string(VarGet().TextOr()).c_str());
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  // A changed frame style shows only after SWP_FRAMECHANGED; the other flags keep size, place,
  // order and activation as they are.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMultiGet::Destroy() {
  hHeap = 0;
  TControl::Destroy();
}

kit::DialogTemplate TMultiGet::cToChar(const std::string& cClass) {
  return TControl::cToChar(cClass.empty() ? "EDIT" : cClass);
}

// ---- Text ----

void TMultiGet::Store() {
  // Copies the window's text to the variable. Replace, UnDo, Cut, Paste and Del call it after
  // their edit, and those that also run bChange do so afterwards, so that the block finds the
  // variable up to date.
  if (bSetGet && hWnd) VarPut(AsVariable(GetText()));
}

xb::Value TMultiGet::AsVariable(std::string cNewText) {
  // A memo stays a memo (a memo field's value), any other variable takes a text.
  return VarGet().IsMemo() ? xb::Value::Memo(std::move(cNewText)) : xb::Value(std::move(cNewText));
}

void TMultiGet::Changed(std::optional<int> nKey, std::optional<LPARAM> nFlags) {
  if (bChange) bChange(nKey, nFlags, this);
}

std::string TMultiGet::cText() { return GetText(); }

void TMultiGet::cText(const std::string& cNewText) {
  SetText(cNewText);
  // Written from the argument and not read back from the window as Store does, so the variable is
  // set even while no window exists.
  if (bSetGet) VarPut(AsVariable(cNewText));
}

// Goes the opposite way to Store: the variable overwrites the window, and an edit not yet stored
// is lost.
void TMultiGet::Refresh() {
  if (hWnd) SetWindowTextA(hWnd, std::string(VarGet().TextOr()).c_str());
}

void TMultiGet::Replace(const std::string& cNewText) {
  if (!hWnd) return;
  // Replaces the selection, or inserts at the caret when nothing is selected; TRUE lets the user
  // undo it.
  SendMessageA(hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(cNewText.c_str()));
  Store();
}

void TMultiGet::Append(const std::string& cNewText) {
  // An empty selection at the end makes Replace insert there and overwrite nothing.
  const int nEnd = static_cast<int>(Len());
  SetSel(nEnd, nEnd);
  Replace(cNewText);
}

size_t TMultiGet::Len() { return hWnd ? static_cast<size_t>(GetWindowTextLengthA(hWnd)) : 0; }

void TMultiGet::UnDo() {
  if (!hWnd) return;
  SendMessageA(hWnd, EM_UNDO, 0, 0);
  Store();
}

// ---- Lines and positions ----

DWORD TMultiGet::SelStart() const {
  // Read through the pointer because the message's return value has only 16 bits for each
  // position.
  DWORD nStart = 0;
  if (hWnd) SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), 0);
  return nStart;
}

int TMultiGet::GetLineCount() {
  return hWnd ? static_cast<int>(SendMessageA(hWnd, EM_GETLINECOUNT, 0, 0)) : 0;
}

std::string TMultiGet::GetLine(std::optional<int> nLine) {
  if (!hWnd) return "";
  // Callers count lines from 1 and the window from 0. With no nLine, the line where the selection
  // starts is used.
  const int nIndex = nLine.value_or(GetRow()) - 1;
  if (nIndex < 0 || nIndex >= GetLineCount()) return "";
  const int nStart = static_cast<int>(SendMessageA(hWnd, EM_LINEINDEX, nIndex, 0));
  // EM_LINELENGTH takes a character position, not a line number, which is why the line's start is
  // looked up first.
  const int nLength = static_cast<int>(SendMessageA(hWnd, EM_LINELENGTH, nStart, 0));
  if (nLength <= 0) return "";
  // EM_GETLINE: the buffer's first word holds its size; the line is not terminated.
  std::vector<char> buffer(static_cast<size_t>(nLength) + sizeof(WORD) + 1, '\0');
  *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(nLength + 1);
  const LRESULT nCopied =
      SendMessageA(hWnd, EM_GETLINE, nIndex, reinterpret_cast<LPARAM>(buffer.data()));
  // The clamp keeps the copied count within the measured length, so a failed or odd answer cannot
  // read outside the buffer.
  return std::string(buffer.data(), static_cast<size_t>(std::clamp<LRESULT>(nCopied, 0, nLength)));
}

// Counts lines from 0, where GetRow and GetLine count from 1. A line past the last gives -1, as
// does a missing window; GoTo and DelLine test for that.
int TMultiGet::LineIndex(int nLine) {
  return hWnd ? static_cast<int>(SendMessageA(hWnd, EM_LINEINDEX, nLine, 0)) : -1;
}

int TMultiGet::GetRow() {
  if (!hWnd) return 0;
  return static_cast<int>(SendMessageA(hWnd, EM_LINEFROMCHAR, SelStart(), 0)) + 1;
}

int TMultiGet::GetCol() {
  if (!hWnd) return 0;
  // With the selection starting at 25 on a line that starts at 20, the column is 25 - 20 + 1 = 6.
  return static_cast<int>(SelStart()) - LineIndex(GetRow() - 1) + 1;
}

void TMultiGet::GoTo(int nLine) {
  const int nIndex = LineIndex(nLine);
  if (nIndex >= 0) SetSel(nIndex, nIndex);
}

void TMultiGet::GoBottom() {
  // Trailing spaces are skipped, so the caret lands after the last character that is not a space;
  // a final line break counts as such a character.
  const int nEnd = static_cast<int>(RightTrimmed(GetText()).size());
  SetSel(nEnd, nEnd);
}

void TMultiGet::SetPos(int nStart, std::optional<int> nEnd) {
  // Turns positions counted from 1 into offsets: SetPos(3, 6) selects from 2 to 5, three
  // characters. The max stops 0 or less from becoming -1, which has a special meaning to
  // EM_SETSEL.
  SetSel(std::max(nStart - 1, 0), std::max(nEnd.value_or(nStart) - 1, 0));
}

void TMultiGet::SetSel(int nStart, std::optional<int> nEnd) {
  if (!hWnd) return;
  // Without nEnd both ends are equal, which only places the caret. EM_SETSEL does not scroll, so
  // the next message brings the caret into view.
  SendMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(nStart), nEnd.value_or(nStart));
  SendMessageA(hWnd, EM_SCROLLCARET, 0, 0);
}

// An end of -1 stands for the end of the text.
void TMultiGet::SelectAll() { SetSel(0, -1); }

void TMultiGet::HideSel() {
  // A start of -1 removes the selection.
  if (hWnd) SendMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

std::string TMultiGet::GetSel() {
  if (!hWnd) return "";
  DWORD nStart = 0;
  DWORD nEnd = 0;
  SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  const std::string text = GetText();
  // substr throws when the start lies beyond the text, so that case leaves here; an end beyond the
  // text is simply cut short.
  if (nEnd <= nStart || nStart >= text.size()) return "";
  return text.substr(nStart, nEnd - nStart);
}

// ---- Clipboard and deletion ----

void TMultiGet::Copy() {
  const std::string cSel = GetSel();
  if (cSel.empty()) return;
  if (!kit::ClipboardSetText(cSel, hWnd)) {
    kit::ShowBox(kit::BoxKind::Alert, "El portapapeles no está disponible");
  }
}

void TMultiGet::Cut() {
  if (lReadOnly) {
    kit::ShowBox(kit::BoxKind::Alert, "Este campo es de sólo lectura", "No se puede cortar");
    return;
  }
  // False means that nothing was removed, so the variable stays as it is and bChange does not run.
  if (!CutSelection()) return;
  Store();
  Changed();
}

// Changes only the window and the clipboard. The caller checks lReadOnly beforehand and, on true,
// stores the text and reports the change.
bool TMultiGet::CutSelection() {
  const std::string cSel = GetSel();
  if (cSel.empty()) return false;
  // Copied first: when the clipboard cannot take it, the text stays where it is.
  if (!kit::ClipboardSetText(cSel, hWnd)) {
    kit::ShowBox(kit::BoxKind::Alert, "El portapapeles no está disponible");
    return false;
  }
  SendMessageA(hWnd, WM_CLEAR, 0, 0);
  return true;
}

void TMultiGet::Paste(std::optional<std::string> cNewText) {
  if (lReadOnly || !hWnd) return;
  // Text passed in travels through the clipboard too, replacing what was there, because WM_PASTE
  // reads only from it.
  if (cNewText && !kit::ClipboardSetText(*cNewText, hWnd)) {
    kit::ShowBox(kit::BoxKind::Alert, "El portapapeles no está disponible");
    return;
  }
  SendMessageA(hWnd, WM_PASTE, 0, 0);
  Store();
  Changed();
}

void TMultiGet::Del() {
  if (lReadOnly) {
    kit::ShowBox(kit::BoxKind::Alert, "Este campo es de sólo lectura", "No se puede borrar");
    return;
  }
  // Unlike Cut, this leaves the clipboard alone.
  SendMessageA(hWnd, WM_CLEAR, 0, 0);
  Store();
  Changed();
}

void TMultiGet::DelLine(std::optional<int> nLine) {
  if (!hWnd) return;
  const int nIndex = nLine.value_or(GetRow()) - 1;
  const int nStart = LineIndex(nIndex);
  if (nStart < 0) return;
  // The cut runs to the start of the next line, so the line break goes too. The last line has no
  // next one, gets -1 and ends at the text's length instead.
  int nEnd = LineIndex(nIndex + 1);
  if (nEnd < 0) nEnd = static_cast<int>(Len());
  SetSel(nStart, nEnd);
  // Through Cut the deleted line lands on the clipboard, and a read-only memo refuses with its
  // alert, leaving the line selected.
  Cut();
}

// ---- Search and print ----

void TMultiGet::Find(const std::string& cWhat) {
  kit::FindDialogRequest request;
  request.hOwner = hWnd;
  // An empty cWhat offers the selected text as the search text. This only opens the dialog;
  // FindNext does the searching.
  request.cFindWhat = cWhat.empty() ? GetSel() : cWhat;
  kit::OpenFind(request);
}

bool TMultiGet::FindNext(const std::string& cWhat, bool lDown, bool lMatchCase) {
  if (!hWnd || cWhat.empty()) return false;
  const std::string text = lMatchCase ? GetText() : Upper(GetText());
  const std::string what = lMatchCase ? cWhat : Upper(cWhat);
  DWORD nStart = 0;
  DWORD nEnd = 0;
  SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  size_t nFound = std::string::npos;
  // Searching down starts at the selection's end, so the match just selected is not found again.
  // Searching up accepts matches that start before the selection. In "abcabc" with 0 to 3
  // selected, "abc" is found next at 3; from there, going up finds 0.
  if (lDown) {
    nFound = text.find(what, nEnd);
  } else if (nStart > 0) {
    nFound = text.rfind(what, nStart - 1);
  }
  // A failed search beeps and leaves the selection where it was.
  if (nFound == std::string::npos) {
    kit::MESSAGEBEEP(0xFFFFFFFF);
    return false;
  }
  SetSel(static_cast<int>(nFound), static_cast<int>(nFound + what.size()));
  return true;
}

void TMultiGet::Print() {
  MemoPrinter& printer = kit::Seam<MemoPrinter>::Get();
  if (!printer.Installed()) return;
  if (!printer.PrintBegin("Notes")) {
    kit::ShowBox(kit::BoxKind::Stop, "Impresora no preparada");
    return;
  }
  const HCURSOR hOld = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int nRowHeight = printer.RowHeight();
  const int nLines = GetLineCount();
  int nLine = 1;
  // Each entry is the number of lines on one page. nLine runs on across pages, counting from 1 as
  // GetLine expects, while i restarts and sets the height: with a row height of 40, the third line
  // of a page goes at 80.
  for (const size_t nOnPage : PrintPages(static_cast<size_t>(nLines))) {
    printer.PageBegin();
    for (size_t i = 0; i < nOnPage; ++i, ++nLine) {
      printer.Say(static_cast<int>(i) * nRowHeight, 0, GetLine(nLine));
    }
    printer.PageEnd();
  }
  printer.PrintEnd();
  // SetCursor gives null when no cursor was shown before, and the arrow then takes its place.
  SetCursor(hOld ? hOld : LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace window
