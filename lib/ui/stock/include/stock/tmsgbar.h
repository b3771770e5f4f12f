// TMsgBar: the message bar along the bottom of a window: the message text on the left (or
// centred), and on the right, when asked for, the keyboard indicators (caps lock, num lock,
// insert), the date and the clock, each in its own sunken field. A timer refreshes the fields
// every second while any indicator is shown. It is the window's oMsgBar: SetMsg shows a text,
// Adjust keeps the bar along the bottom after the owner's size changed.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/font.h"
#include "stock/ttimer.h"
#include "window/twindow.h"
#include "window/window_parts.h"

namespace stock {

using window::Answer;

// The states the keyboard indicators show.
struct KeyboardState {
  bool lCaps = false, lNum = false, lInsert = false;
};

// The texts of the bar's right-hand fields, in order from left to right: the keyboard
// indicators ("MAY", "NUM", "INS", blank when off, as wide as when on), the date under the date
// format of the settings, the time as "hh:mm:ss" (from the process clock).
std::vector<std::string> MsgBarFields(bool lKbd, bool lDate, bool lClock,
                                      const KeyboardState& keys);
// The keyboard now: caps lock and num lock as Windows sees them, insert as the edit fields'
// process-wide insert mode (which the Insert key toggles in a field).
KeyboardState CurrentKeyboard();

struct MsgBarArgs {
  window::TWindow* oWnd = nullptr;
  std::string cMsg;
  bool lCentered = false, lClock = false, lDate = false, lKbd = false;
  std::optional<COLORREF> nClrFore, nClrBack;  // unset: button text and button face
  std::shared_ptr<kit::TFont> oFont;           // unset: the default GUI font
  bool lInset = true;                          // the message in a sunken field
};

class TMsgBar : public window::TWindow, public window::MessageBar {
 public:
  std::string ClassName() const override { return "TMSGBAR"; }

  // Creates the bar along the bottom of the owner and makes it the owner's oMsgBar.
  static std::shared_ptr<TMsgBar> New(const MsgBarArgs& args);
  ~TMsgBar() override;

  void SetMsg(const std::string& cText) override;
  void Adjust() override;
  window::TWindow* Window() override { return this; }
  Answer Paint() override;
  Answer EraseBkGnd(HDC hDC) override;
  void Destroy() override;

  // The shown fields (the message first); for painting and tests.
  std::vector<std::string> Fields() const;
  // Starts or stops the indicators.
  void ClockOn();
  void ClockOff();
  void DateOn();
  void DateOff();
  void KeybOn();
  void KeybOff();

  std::string cMsgDef;  // the text shown when SetMsg gets ""
  bool lCentered = false, lClock = false, lDate = false, lKbd = false, lInset = true;
  static constexpr int kHeight = 22;

 private:
  void UpdateTimer();
  void Switch(bool& indicator, bool on);
  std::shared_ptr<TTimer> oTimer_;
};

}  // namespace stock
