/*
 * Draws a one-line bar along the bottom edge of its owner's client area, with a message at the
 * left and optional keyboard, date and clock fields at the right. The fields are not stored: Paint
 * collects them anew through Fields, so asking for a repaint is enough to show a new time or key
 * state. A one-second timer asks for it, and runs while at least one of lClock, lDate and lKbd is
 * set. The On and Off methods go through Switch, which keeps the timer in step with those flags.
 */
#include "stock/tmsgbar.h"

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/edit_field.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace stock {

namespace {

constexpr int kFieldGap = 4;
constexpr int kFieldPadding = 6;

// An indicator that is off keeps its length in spaces, so "MAY" becomes three spaces and its field
// stays in the list.
std::string Indicator(bool lOn, const std::string& cText) {
  return lOn ? cText : std::string(cText.size(), ' ');
}

}  // namespace

// The order matters to Paint, which fills the bar from the right: the last entry, the clock, ends
// up at the right edge.
std::vector<std::string> MsgBarFields(bool lKbd, bool lDate, bool lClock,
                                      const KeyboardState& keys) {
  std::vector<std::string> fields;
  if (lKbd) {
    fields.push_back(Indicator(keys.lCaps, "MAY"));
    fields.push_back(Indicator(keys.lNum, "NUM"));
    fields.push_back(Indicator(keys.lInsert, "INS"));
  }
  if (lDate) fields.push_back(xb::DToC(xb::Today()));
  if (lClock) fields.push_back(xb::Time());
  return fields;
}

KeyboardState CurrentKeyboard() {
  // The low bit of GetKeyState is the toggle state of the key; the high bit would tell whether it
  // is held down.
  return {.lCaps = (GetKeyState(VK_CAPITAL) & 1) != 0,
          .lNum = (GetKeyState(VK_NUMLOCK) & 1) != 0,
          .lInsert = window::GetInsertMode()};
}

std::shared_ptr<TMsgBar> TMsgBar::New(const MsgBarArgs& a) {
  auto o = std::make_shared<TMsgBar>();
  o->oWnd = a.oWnd;
  o->cMsg = o->cMsgDef = a.cMsg;
  o->lCentered = a.lCentered;
  o->lClock = a.lClock;
  o->lDate = a.lDate;
  o->lKbd = a.lKbd;
  o->lInset = a.lInset;
  o->nClrText = a.nClrFore.value_or(GetSysColor(COLOR_BTNTEXT));
  o->nClrPane = a.nClrBack.value_or(GetSysColor(COLOR_BTNFACE));
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->oFont =
      a.oFont ? a.oFont : kit::TFont::Wrap(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  const kit::TRect client = a.oWnd ? a.oWnd->GetCliRect() : kit::TRect{};
  // The edges are inclusive: with a client bottom of 400 the bar ends at row 399 and covers
  // kHeight rows.
  o->nTop = client.nBottom - kHeight;
  o->nLeft = 0;
  o->nBottom = client.nBottom - 1;
  o->nRight = client.nRight - 1;
  o->nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  o->Register(CS_VREDRAW | CS_HREDRAW);
  o->Create();
  // Without a window the object is still returned, but it is not attached to the owner and gets no
  // timer.
  if (!o->hWnd) return o;
  if (a.oWnd) a.oWnd->oMsgBar = o;
  o->UpdateTimer();
  return o;
}

TMsgBar::~TMsgBar() {
  if (oTimer_) oTimer_->End();
}

void TMsgBar::Destroy() {
  // The tick calls Refresh through a bare this, so the timer ends before the window does.
  if (oTimer_) oTimer_->End();
  TWindow::Destroy();
}

// Call this after a change to any of the three flags. Switching the clock off while the date is
// shown keeps the timer running.
void TMsgBar::UpdateTimer() {
  const bool needed = lClock || lDate || lKbd;
  if (needed && !oTimer_) {
    oTimer_ = TTimer::New(
        1000, [this] { Refresh(false); }, this);
    oTimer_->Activate();
  } else if (!needed && oTimer_) {
    oTimer_->End();
    oTimer_.reset();
  }
}

void TMsgBar::Switch(bool& indicator, bool on) {
  indicator = on;
  UpdateTimer();
  Refresh(false);
}

void TMsgBar::ClockOn() { Switch(lClock, true); }
void TMsgBar::ClockOff() { Switch(lClock, false); }
void TMsgBar::DateOn() { Switch(lDate, true); }
void TMsgBar::DateOff() { Switch(lDate, false); }
void TMsgBar::KeybOn() { Switch(lKbd, true); }
void TMsgBar::KeybOff() { Switch(lKbd, false); }

void TMsgBar::SetMsg(const std::string& cText) {
  // An empty text brings back the default message given to New.
  cMsg = cText.empty() ? cMsgDef : cText;
  if (hWnd) Refresh(false);
}

void TMsgBar::Adjust() {
  if (!hWnd || !oWnd || !oWnd->hWnd) return;
  const kit::TRect client = oWnd->GetCliRect();
  MoveWindow(hWnd, 0, client.nBottom - kHeight, client.nRight, kHeight, TRUE);
  CoorsUpdate();
}

std::vector<std::string> TMsgBar::Fields() const {
  // Entry 0 is the message, even when it is empty; Paint relies on this and treats the entries
  // from 1 on as indicators.
  std::vector<std::string> fields{cMsg};
  for (std::string& field : MsgBarFields(lKbd, lDate, lClock, CurrentKeyboard())) {
    fields.push_back(std::move(field));
  }
  return fields;
}

// Answering 1 tells Windows the background is done. Paint fills the whole client area itself, so
// erasing first would only add flicker.
Answer TMsgBar::EraseBkGnd(HDC) { return Answer::Number(1); }

Answer TMsgBar::Paint() {
  // The dispatcher has begun the paint: hDC is its device context.
  HDC hdc = hDC;
  RECT client;
  GetClientRect(hWnd, &client);
  kit::FillSolid(hdc, client, nClrPane);
  const kit::SelectedObject font(hdc, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, nClrText);

  const std::vector<std::string> fields = Fields();
  // The indicator fields from the right edge leftwards, each as wide as its text.
  int right = client.right - kFieldGap;
  // With three entries this visits 2 and then 1, and leaves out the message at 0.
  for (size_t i = fields.size(); i-- > 1;) {
    SIZE size{};
    GetTextExtentPoint32A(hdc, fields[i].c_str(), static_cast<int>(fields[i].size()), &size);
    // A text 30 pixels wide gets a field of 42, with 6 of padding on each side; the next field
    // ends 4 pixels to its left.
    RECT field{right - size.cx - 2 * kFieldPadding, client.top + 2, right, client.bottom - 2};
    DrawEdge(hdc, &field, BDR_SUNKENOUTER, BF_RECT);
    DrawTextA(hdc, fields[i].c_str(), static_cast<int>(fields[i].size()), &field,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    right = field.left - kFieldGap;
  }
  // The message takes what the indicators left over, so it can be placed only after the loop has
  // settled right.
  RECT message{client.left + kFieldGap, client.top + 2, right, client.bottom - 2};
  if (lInset) DrawEdge(hdc, &message, BDR_SUNKENOUTER, BF_RECT);
  RECT text = message;
  InflateRect(&text, -kFieldPadding, 0);
  DrawTextA(hdc, cMsg.c_str(), static_cast<int>(cMsg.size()), &text,
            (lCentered ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                DT_END_ELLIPSIS);
  return Answer::Number(0);
}

}  // namespace stock
