// _ALERT: the one message box of the system. A modal dialog built at run time: the text measured
// and the box sized to it, a system icon at the left, a system sound on opening, Spanish button
// captions; given a number of seconds instead of buttons it shows "&Aceptar" and closes itself.
// Every call keeps its own state, so a box may open while another waits (a lock retry that pumps
// messages inside a box's loop).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace controls {

// The second argument of _ALERT: nothing, the button captions (at most five; an ampersand marks
// the accelerator letter) or a number of seconds after which the box closes itself.
using AlertButtons = std::variant<std::monostate, std::vector<std::string>, int>;

// Shows the box; answers the 1-based number of the button pressed, 0 when the box was closed
// without one (Escape, the close box, the timer) and always 0 when no buttons were given.
// Defaults: text " ", one "&Aceptar", title "Atención", icon 2 with more than one button else 1
// (a value outside 1..4 becomes 1).
int _ALERT(const std::string& cText = " ", const AlertButtons& buttons = {},
           const std::optional<std::string>& cTitle = {}, std::optional<int> nIcon = {});
// _ALERT with the choice of whether a ";" of the text breaks its line (_ALERT: it does).
int ShowAlert(const std::string& cText, const AlertButtons& buttons,
              const std::optional<std::string>& cTitle, std::optional<int> nIcon,
              bool lSemicolonBreaks);

// Touch-screen mode of the boxes (taller rows); the touch-screen setting of the program sets it.
void SetAlertTouchMode(bool lTouch);
bool AlertTouchMode();

// What an open box shows, read from its dialog object: the text after the line-break conversion,
// the icon number and the seconds it waits before closing itself (0: it waits for a button).
// Unset for a window that is not one of these boxes.
struct AlertShown {
  std::string cText;
  int nIcon = 0;
  int nSeconds = 0;
};
std::optional<AlertShown> ShownAlert(HWND hDlg);

// The control id of the n-th button (1-based) of a box, as the tests press it.
constexpr int AlertButtonId(int n) { return 100 + n; }
// The control id of the box's hidden static holding its text, for screen readers and for the
// programs that answer a box from outside (the box itself paints the text).
constexpr int kAlertTextId = 99;

// The text as the box shows it: the pair LF CR becomes CR LF, and so does ";" unless
// `lSemicolonBreaks` is false.
std::string AlertText(const std::string& cText, bool lSemicolonBreaks = true);

// The icon number after the defaults: 1..4 as given, else 2 with more than one button, else 1.
int AlertIcon(std::optional<int> nIcon, int nButtons);
// The system icon (IDI_HAND ... IDI_ASTERISK, 32513 ... 32516) and the MessageBeep type of an
// icon number 1..4.
int AlertIconId(int nIcon);
unsigned AlertSound(int nIcon);

// The geometry of a box in pixels, from the measures of its text and captions.
struct AlertMeasures {
  int nFontHeight = 0;     // text height of the box's font
  int nWidestLine = 0;     // widest trimmed line of the text
  int nWidestCaption = 0;  // widest button caption
  int nButtons = 1;
  int nCaptionHeight = 0;  // height of a window caption (SM_CYCAPTION)
  bool lTouch = false;     // touch-screen mode: taller rows
};

struct AlertLayout {
  int nUnit = 0;          // row unit u
  int nTextWidth = 0;     // w
  int nTextHeight = 0;    // t
  int nButtonWidth = 0;   // b
  int nButtonHeight = 0;  // h_b
  int nClientWidth = 0;   // W
  int nClientHeight = 0;  // H
  int nWindowWidth = 0;
  int nWindowHeight = 0;
  RECT textRect{};            // where the text is drawn
  POINT iconAt{};             // top-left corner of the icon
  std::vector<RECT> buttons;  // in caption order
};

// The width the text wraps at: widest line + 10, at most 375.
int AlertTextWidth(int nWidestLine);
// The whole layout; nWrappedHeight is the height word-wrapped drawing of the text needs in a
// rectangle AlertTextWidth(widest line) wide.
AlertLayout LayoutAlert(const AlertMeasures& measures, int nWrappedHeight);

// Measures the text and captions in the font on the device context and lays the box out.
AlertLayout MeasureAlert(HDC hDC, HFONT hFont, const std::string& cText,
                         const std::vector<std::string>& captions, bool lTouch = false);

}  // namespace controls
