// TGet: construction, binding to a resource, the value and its showing, selection, clipboard,
// the spinner and the designer's texts. The keyboard and mouse are in tget_events.cpp.
#include "window/tget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/clipboard.h"
#include "kit/common_dialogs.h"
#include "kit/message_boxes.h"
#include "kit/sound.h"
#include "kit/visual_styles.h"
#include "window/edit_spin.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"
#include "xbase/date_functions.h"
#include "xbase/picture.h"
#include "xbase/settings.h"
#include "edit_window.h"

namespace window {
namespace {

// The variable of a field created without one: a private text.
SetGetBlock PrivateText(size_t nLength) {
  // The value is shared, so copies of the block read and write one and the same text.
  auto held = std::make_shared<xb::Value>(std::string(nLength, ' '));
  return [held](std::optional<xb::Value> uNew) {
    if (uNew) *held = *uNew;
    return *held;
  };
}

// Removes spaces alone, not tabs or line breaks: "  ab " becomes "ab", and a blank text becomes
// empty.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string TypeOfValue(const xb::Value& value) {
  switch (value.type()) {
    case xb::Value::Type::Number:
      return "N";
    case xb::Value::Type::Text:
    case xb::Value::Type::Memo:
      return "C";
    case xb::Value::Type::Date:
      return "D";
    default:
      return "";
  }
}

void ClipboardUnavailable() {
  kit::ShowBox(kit::BoxKind::Alert, "El portapapeles no está disponible", "Atención");
}

}  // namespace

TGet::TGet() = default;
TGet::~TGet() = default;

bool TGet::IsKindOf(std::string_view cClass) const {
  return cClass == "TGET" || TControl::IsKindOf(cClass);
}

// ---- Construction ----

template <typename Args>
void TGet::TakeArgs(const Args& args) {
  // Copies what creation and redefinition have in common; the template serves both argument types.
  cPicture = args.cPicture;
  bValid = args.bValid;
  oFont = args.oFont;
  oCursor = args.oCursor;
  cMsg = args.cMsg;
  lUpdate = args.lUpdate;
  bWhen = args.bWhen;
  bChange = args.bChange;
  lReadOnly = args.lReadOnly;
  nHelpId = args.nHelpId;
  bMin = args.bMin;
  bMax = args.bMax;
  // A read-only field gets no spinner, even when one is requested.
  lSpinner_ = args.lSpinner && !args.lReadOnly;
  bUp_ = args.bUp;
  bDown_ = args.bDown;
}

// Needs bSetGet and cPicture to be set already, since the buffer is built from both. nPos counts
// from 1, the buffer's own position from 0.
void TGet::MakeBuffer() {
  oGet = std::make_unique<EditField>(xb::EditBuffer(VarGet(), cPicture));
  nTipoTeclado = TypeOfValue(VarGet());
  nPos = 1;
}

void TGet::SetColors(std::optional<COLORREF> nClrFore, std::optional<COLORREF> nClrBack) {
  const COLORREF text = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
  const COLORREF pane = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
  SetColor(text, pane);
  nClrDef = pane;
}

std::shared_ptr<TGet> TGet::New(const GetArgs& args) {
  auto oNew = std::make_shared<TGet>();
  Place(oNew, args);
  return oNew;
}

// Builds the field on an object that already exists, so that a derived class can pass its own. It
// must come held by a shared_ptr, because the owner's list keeps it.
void TGet::Place(const std::shared_ptr<TGet>& oNew, const GetArgs& args) {
  TGet& self = *oNew;
  self.bSetGet = args.bSetGet ? args.bSetGet : PrivateText(50);
  self.oWnd = args.oWnd ? args.oWnd : GETWNDDEFAULT();
  self.TakeArgs(args);
  self.lDrag = args.lDesign;
  self.lPassword = args.lPassword;
  self.lNoBorder = args.lNoBorder;
  self.MakeBuffer();
  self.cCaption = self.ShownText();

  int nHeight = args.nHeight.value_or(0);
  if (!args.nHeight) {
    // Font heights may be negative in Windows, where -13 asks for 13-pixel characters, hence the
    // absolute value.
    nHeight = args.oFont && args.oFont->nHeight() ? std::abs(args.oFont->nHeight()) : 12;
  }
  if (self.lSpinner_) nHeight = std::max(nHeight, 15);
  // Without a width, a caption of 20 characters gives 21 * 3.5 = 73, and a spinner makes it 93. A
  // given width of 100 becomes 99.
  int nWidth = args.nWidth ? *args.nWidth - 1 : static_cast<int>((1 + self.cCaption.size()) * 3.5);
  if (self.lSpinner_) nWidth += 20;
  // Rows count 13 pixels and columns 8: row 2, column 10 lands at 26, 80. The bottom and right
  // edges are inclusive, so a height of 12 there ends at 37.
  self.nTop = args.lPixel ? args.nRow : args.nRow * 13;
  self.nLeft = args.lPixel ? args.nCol : args.nCol * 8;
  self.nBottom = self.nTop + nHeight - 1;
  self.nRight = self.nLeft + nWidth - 1;

  DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER;
  if (!args.lReadOnly) style |= WS_TABSTOP;
  if (args.lDesign) style |= WS_CLIPSIBLINGS;
  if (self.lSpinner_) style |= WS_VSCROLL;
  if (args.lReadOnly) style |= ES_READONLY;
  if (args.lCenter) {
    // Centring wins when both alignments are requested.
    style |= ES_CENTER;
  } else if (args.lRight) {
    style |= ES_RIGHT;
  }
  if (args.lNoBorder) style &= ~static_cast<DWORD>(WS_BORDER);
  self.nStyle = style;
  self.nId = GetNewId();
  self.SetColors(args.nClrFore, args.nClrBack);

  // If the owner's window exists, the edit window is created and completed here; otherwise the
  // control is only registered, and Initiate does the rest when the dialog opens.
  if (self.oWnd && self.oWnd->hWnd) {
    self.Create();
    if (self.hWnd) {
      // The field's own font comes first, then the owner's.
      if (auto font = self.oFont ? self.oFont : self.oWnd->oFont) {
        self.SetFont(font);
      } else {
        self.GetFont();
      }
      self.oWnd->AddControl(oNew);
      if (self.lSpinner_) self.Spinner(self.bUp_, self.bDown_, self.bMin, self.bMax);
      self.DispText();
    }
  } else if (self.oWnd) {
    self.Redefine(self.nId, self.oWnd);
  }
  if (self.lDrag && self.hWnd) self.CheckDots();
}

std::shared_ptr<TGet> TGet::ReDefine(int nId, const GetRedefineArgs& args) {
  auto oNew = std::make_shared<TGet>();
  TGet& self = *oNew;
  self.bSetGet = args.bSetGet ? args.bSetGet : PrivateText(30);
  // TControl's VarPut is called by name because TGet's also updates oGet, which MakeBuffer has not
  // created yet.
  if (self.VarGet().IsNil()) self.TControl::VarPut(xb::Value(std::string(30, ' ')));
  self.TakeArgs(args);
  self.MakeBuffer();
  self.cCaption = self.ShownText();
  self.SetColors(args.nClrFore, args.nClrBack);
  // Comes last: if the owner's window exists, this runs Initiate at once, which needs the buffer,
  // colours and spinner settings.
  RedefineChild(self, nId, args.oWnd ? args.oWnd : GETWNDDEFAULT());
  return oNew;
}

// The class argument is ignored; the window is always an edit control.
void TGet::Create(const std::string&) {
  detail::CreateEditWindow(*this, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY);
}

// Finishes a field that lives in a dialog's template. Styles found on the window can turn
// lPassword and lReadOnly on but do not turn them off.
void TGet::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  const LONG_PTR style = GetWindowLongPtrA(hWnd, GWL_STYLE);
  if (style & ES_PASSWORD) lPassword = true;
  if (style & ES_READONLY) lReadOnly = true;
  // The grey look applies only if both colours are still the system defaults, so colours chosen by
  // the caller are kept.
  if (lReadOnly && nClrText == GetSysColor(COLOR_WINDOWTEXT) &&
      nClrPane == GetSysColor(COLOR_WINDOW)) {
    SetColor(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE));
  }
  if (!kit::VisualStylesOn()) {
    // Without visual styles the sunken edge gives way to a flat one-pixel border.
    LONG_PTR newStyle = GetWindowLongPtrA(hWnd, GWL_STYLE);
    if (!lNoBorder) newStyle |= WS_BORDER;
    SetWindowLongPtrA(hWnd, GWL_STYLE, newStyle);
    SetWindowLongPtrA(hWnd, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY);
    // SWP_FRAMECHANGED makes Windows apply the new styles to the frame; with SWP_NOZORDER the -1
    // handle has no effect.
    SetWindowPos(hWnd, reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (lSpinner_) Spinner(bUp_, bDown_, bMin, bMax);
  DispText();
}

void TGet::Destroy() {
  hHeap = 0;
  TControl::Destroy();
}

// ---- Value ----

xb::Value TGet::Value() { return VarGet(); }

void TGet::VarPut(const xb::Value& uValue) {
  TControl::VarPut(uValue);
  // The variable is read back, not copied from uValue, so the buffer holds what the block really
  // stored.
  oGet->buffer().Assign(VarGet());
  if (hWnd) EditUpdate();
}

// The opposite direction of VarPut: typed text goes from the buffer to the variable. An unfinished
// date, an unchanged buffer or a read-only field leaves the variable alone.
void TGet::Assign() {
  xb::EditBuffer& buffer = oGet->buffer();
  if (lReadOnly || !buffer.Changed() || buffer.BadDate()) return;
  TControl::VarPut(buffer.GetValue());
}

std::string TGet::cText() { return hWnd ? GetText() : oGet->Text(); }

void TGet::cText(const xb::Value& uValue) {
  TControl::VarPut(uValue);
  Refresh();
}

// Reloads the buffer from the variable, discarding what was typed but not assigned, and puts the
// cursor back at the start. Callers that want to keep the position restore it afterwards.
void TGet::Refresh() {
  oGet->buffer().Assign(VarGet());
  nPos = 1;
  if (!hWnd) return;
  DispText();
  if (GetFocus() == hWnd) EditUpdate();
}

void TGet::UnDo() {
  if (lReadOnly) return;
  // uEntry_ is preferred; while it is empty, the buffer's original value serves.
  cText(uEntry_.IsNil() ? oGet->buffer().OriginalValue() : uEntry_);
}

// ---- Showing ----

std::string TGet::ShownText() const {
  const xb::EditBuffer& buffer = oGet->buffer();
  if (lPassword && buffer.kind() == xb::EditBuffer::Kind::Text) {
    // Trailing padding is not shown as characters: "abc" in a field of 10 gives three asterisks.
    return std::string(Trimmed(buffer.Text()).size(), '*');
  }
  return buffer.Text();
}

void TGet::DispText() {
  if (!hWnd) return;
  const std::string shown = ShownText();
  // Equal text is not written again, because setting it would reset the caret and send change
  // notifications.
  if (GetText() != shown) SetWindowTextA(hWnd, shown.c_str());
}

// Puts the caret of the focused field where the buffer's cursor is. DispText goes first, since
// replacing the text loses the caret.
void TGet::EditUpdate() {
  if (!hWnd || GetFocus() != hWnd) return;
  DispText();
  const size_t nAt = oGet->Position();
  nPos = static_cast<int>(nAt) + 1;
  SendMessageA(hWnd, EM_SETSEL, nAt, nAt);
}

// ---- Selection ----

EditSelection TGet::Selection() const {
  DWORD nStart = 0;
  DWORD nEnd = 0;
  if (hWnd) {
    SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart),
                 reinterpret_cast<LPARAM>(&nEnd));
  }
  return {nStart, nEnd};
}

// Takes positions counted from 1 and turns them into offsets from 0: SetPos(3, 5) selects offsets
// 2 up to 4.
void TGet::SetPos(int nStart, std::optional<int> nEnd) {
  SetSel(nStart - 1, nEnd.value_or(nStart) - 1);
}

void TGet::SetSel(int nStart, std::optional<int> nEnd) {
  const int nTo = nEnd.value_or(nStart);
  // A negative start is no position for the buffer, but it still goes to the window, where -1
  // removes the selection.
  if (nStart >= 0) MoveCursor(static_cast<size_t>(nStart));
  if (hWnd) SendMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(nStart), nTo);
}

void TGet::MoveCursor(size_t nAt) {
  xb::EditBuffer& buffer = oGet->buffer();
  // Moving an unfocused buffer would focus it, and the edit that the focus starts (a number
  // cleared by its first key) would never begin.
  if (!buffer.HasFocus()) {
    nPos = static_cast<int>(nAt) + 1;
    return;
  }
  buffer.SetPosition(nAt);
  // Read back from the buffer so that nPos agrees with where it actually stands.
  nPos = static_cast<int>(buffer.Position()) + 1;
}

void TGet::SelectAll() {
  // A range from 0 to -1 is the edit control's way of selecting everything.
  if (hWnd) SendMessageA(hWnd, EM_SETSEL, 0, -1);
}

void TGet::HideSel() {
  if (hWnd) SendMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

std::string TGet::GetSel() {
  const EditSelection sel = Selection();
  const std::string text = GetText();
  // The start is tested first because substr throws when it lies beyond the text. The end is
  // exclusive: offsets 1 and 3 of "ABCDE" give "BC".
  if (sel.nStart >= text.size() || sel.empty()) return "";
  return text.substr(sel.nStart, sel.nEnd - sel.nStart);
}

void TGet::GetSelPos(int& nStart, int& nEnd) {
  const EditSelection sel = Selection();
  nStart = static_cast<int>(sel.nStart);
  nEnd = static_cast<int>(sel.nEnd);
}

// Accepts the two ends in either order. The deletion is made in the buffer, stored in the variable
// and then shown, in that order.
void TGet::GetDelSel(int nStart, int nEnd) {
  if (nEnd < nStart) std::swap(nStart, nEnd);
  oGet->DeleteSelection({static_cast<size_t>(nStart), static_cast<size_t>(nEnd)});
  Assign();
  EditUpdate();
}

// ---- Clipboard ----

bool TGet::CopySelection() {
  // A password never leaves its field.
  const std::string cSel = lPassword ? std::string() : GetSel();
  // An empty selection counts as success; false means the clipboard refused the text, and Cut then
  // stops.
  if (cSel.empty() || kit::ClipboardSetText(cSel, hWnd)) return true;
  ClipboardUnavailable();
  return false;
}

void TGet::Copy() { CopySelection(); }

void TGet::Cut() {
  if (lReadOnly) {
    kit::ShowBox(kit::BoxKind::Alert, "Este campo es de sólo lectura", "No puede cortar");
    return;
  }
  // Taken before the copy, so what is deleted below is the range that was selected when Cut began.
  const EditSelection sel = Selection();
  // What the clipboard could not take stays in the field.
  if (!CopySelection()) return;
  if (!sel.empty()) {
    GetDelSel(static_cast<int>(sel.nStart), static_cast<int>(sel.nEnd));
  }
  Assign();
  Changed(std::nullopt, std::nullopt);
}

// Inserts the given text, or the clipboard's if none is given, from nPos on. Surrounding spaces
// are dropped, and a blank text changes nothing.
void TGet::Paste(std::optional<std::string> cText) {
  if (lReadOnly) return;
  if (!cText) {
    cText = kit::ClipboardGetText(hWnd);
    if (!cText) {
      ClipboardUnavailable();
      return;
    }
  }
  const std::string cTrimmed = Trimmed(*cText);
  if (cTrimmed.empty()) return;
  xb::EditBuffer& buffer = oGet->buffer();
  // The maximum keeps a position of 0 or less from wrapping round to a huge unsigned offset.
  buffer.SetPosition(static_cast<size_t>(std::max(nPos, 1) - 1));
  // Typed in as from the keyboard: the picture refuses what it does not take.
  for (const char c : cTrimmed) {
    buffer.Insert(c);
    // Stops once the field is full; the remaining characters are dropped.
    if (buffer.Full()) break;
  }
  EditUpdate();
  // EditUpdate does nothing without the focus, so this call shows the text in an unfocused field.
  DispText();
  Changed(0, std::nullopt);
}

void TGet::PasteOverSelection() {
  const std::optional<std::string> cClip = kit::ClipboardGetText(hWnd);
  if (!cClip) {
    ClipboardUnavailable();  // the selection stays
    return;
  }
  // Checked before the deletion, so a blank clipboard leaves the selection intact as well.
  if (Trimmed(*cClip).empty()) return;
  const EditSelection sel = Selection();
  if (!sel.empty()) oGet->DeleteSelection(sel);
  // Paste starts from nPos, which must follow the buffer to where the deletion left it.
  nPos = static_cast<int>(oGet->Position()) + 1;
  Paste(*cClip);
}

// ---- Validation ----

bool TGet::lValid() {
  // An impossible date is refused with a tone before bValid is asked, so that block does not see
  // it.
  if (oGet->buffer().BadDate()) {
    kit::TONE(100, 3);
    return false;
  }
  if (!bValid) return true;
  if (bValid(*this)) return true;
  // The key that led here is forgotten, so a later ForWhen does not move on because of it.
  if (oWnd) oWnd->nLastKey = 0;
  return false;
}

// ---- Spinner ----

void TGet::Spinner(std::function<void()> bUp, std::function<void()> bDown, BoundBlock bNewMin,
                   BoundBlock bNewMax) {
  if (lReadOnly) return;
  // The blocks arrive by value, so Initiate can pass this object's own members and they survive
  // the moves.
  bMin = std::move(bNewMin);
  bMax = std::move(bNewMax);
  bUp_ = std::move(bUp);
  bDown_ = std::move(bDown);
  lSpinner_ = true;
  // Without a window the blocks are just stored; the call made once the window exists attaches the
  // bar.
  if (!hWnd) return;
  // The range 0 to 2 with the thumb at 1 leaves room on both sides; each step puts it back to 1 so
  // that both arrows keep working.
  auto bar = std::make_shared<TWndScrollBar>(hWnd, SB_VERT, 0, 2);
  bar->SetPos(1);
  // The block holds a plain pointer to the bar; a shared one inside the bar's own block would keep
  // it alive for ever.
  bar->bGoUp = [this, bar = bar.get()] {
    ::SetFocus(hWnd);
    if (bUp_) {
      bUp_();
    } else {
      Inc();
    }
    bar->SetPos(1);
  };
  bar->bGoDown = [this, bar = bar.get()] {
    ::SetFocus(hWnd);
    if (bDown_) {
      bDown_();
    } else {
      Dec();
    }
    bar->SetPos(1);
  };
  oVScroll = bar;
}

TGet& TGet::Inc() { return Spin(+1); }
TGet& TGet::Dec() { return Spin(-1); }

TGet& TGet::Spin(int nStep) {
  // Text still being typed is stored first, so the step starts from what the field shows.
  Assign();
  const xb::Value before = VarGet();
  if (oGet->buffer().kind() == xb::EditBuffer::Kind::Date) {
    ScrollDate(nStep);
  } else if (oGet->buffer().kind() == xb::EditBuffer::Kind::Number) {
    ScrollNumber(nStep);
  }
  // The change block runs only if the variable really differs, not when a limit stopped the step.
  // Text fields take neither branch.
  if (!(VarGet() == before)) Changed(std::nullopt, std::nullopt);
  return *this;
}

// Passes the cursor and the decimal point along with the value, so the step can depend on the
// digit under the cursor. The limits are evaluated anew on each step, and one that is not a number
// is ignored.
void TGet::ScrollNumber(int nStep) {
  const xb::EditBuffer& buffer = oGet->buffer();
  const size_t nAt = buffer.Position();
  std::optional<size_t> nPoint;
  if (buffer.DecimalPosition() != xb::EditBuffer::kNoPosition) nPoint = buffer.DecimalPosition();
  std::optional<double> nMin;
  std::optional<double> nMax;
  if (bMin) {
    if (const xb::Value v = bMin(); v.IsNumber()) nMin = v.AsNumber();
  }
  if (bMax) {
    if (const xb::Value v = bMax(); v.IsNumber()) nMax = v.AsNumber();
  }
  const xb::Value current = buffer.GetValue();
  const std::optional<double> next =
      ScrollNumberValue(current.NumberOr(0.0), nStep, nAt, nPoint, nMin, nMax);
  if (!next) {
    kit::MESSAGEBEEP(0xFFFFFFFF);
    return;
  }
  // Width and decimals are carried over so that the number keeps its format.
  cText(xb::Value::Number(*next, current.IsNumber() ? current.NumberWidth() : 0,
                          current.IsNumber() ? current.NumberDecimals() : 0));
  // cText has moved the cursor to the start; this restores it, so repeated steps work from the
  // same place.
  SetSel(static_cast<int>(nAt));
}

void TGet::ScrollDate(int nStep) {
  const xb::EditBuffer& buffer = oGet->buffer();
  std::optional<xb::Date> dMin;
  std::optional<xb::Date> dMax;
  if (bMin) {
    if (const xb::Value v = bMin(); v.IsDate()) dMin = v.AsDate();
  }
  if (bMax) {
    if (const xb::Value v = bMax(); v.IsDate()) dMax = v.AsDate();
  }
  // The date format tells which part of the date the cursor is on. No resulting date means a beep
  // and an unchanged field.
  const DateStep step = ScrollDateValue(buffer.DateValue(), nStep, buffer.Position(),
                                        xb::settings::DateFormat(), dMin, dMax);
  if (!step.dDate) {
    kit::MESSAGEBEEP(0xFFFFFFFF);
    return;
  }
  cText(xb::Value(*step.dDate));
  // Follows cText, whose refresh resets the cursor and may rewrite the text.
  MoveCursor(step.nCursor);
  if (hWnd) {
    SendMessageA(hWnd, EM_SETSEL, step.nSelStart, static_cast<LPARAM>(step.nSelEnd));
  }
}

// ---- Others ----

void TGet::SelFile(std::optional<std::string> cMask, const std::string& cTitle) {
  if (!cMask) {
    // The field's present content serves as the mask; a blank one gives "*.*".
    const std::string current = Trimmed(VarGet().TextOr());
    cMask = current.empty() ? "*.*" : current;
  }
  kit::FileDialogRequest request;
  request.hOwner = hWnd;
  request.cFilter = *cMask;
  request.cTitle = cTitle;
  // Cancelling leaves the field unchanged.
  if (const std::optional<std::string> chosen = kit::AskFile(request)) cText(xb::Value(*chosen));
}

std::string TGet::cGenPrg() {
  char line[160];
  // The edges are inclusive, so 1 is added: left 80 and right 152 give a width of 73.
  std::snprintf(line, sizeof line, "\r\n @ %d, %d GET oGet SIZE %d, %d PIXEL OF oWnd \r\n", nTop,
                nLeft, nRight - nLeft + 1, nBottom - nTop + 1);
  return line;
}

kit::DialogTemplate TGet::cToChar(const std::string& cClass) {
  return TControl::cToChar(cClass.empty() ? "EDIT" : cClass);
}

bool TGet::Allows(std::optional<int> nKey, std::optional<LPARAM> nFlags) {
  if (!bChange) return true;
  const Answer answer = bChange(nKey, nFlags, this);
  // Only an explicit logical false refuses the key; another kind of answer, or no block at all,
  // allows it.
  return !(answer.IsLogical() && !answer.logical());
}

// Tells the block after the fact, so its answer is ignored, unlike in Allows.
void TGet::Changed(std::optional<int> nKey, std::optional<LPARAM> nFlags) {
  if (bChange) bChange(nKey, nFlags, this);
}

int LASTDAY(xb::Date dDate) { return xb::Day(xb::LastDay(dDate)); }

}  // namespace window
