// _ALERT: the box's dialog. Each call builds its own dialog object, which holds the text, the
// layout, the icon, the timer and the number of the button pressed.
#include <algorithm>
#include <memory>
#include <utility>

#include "base/process_state.h"
#include "controls/alert.h"
#include "kit/dialog_template.h"
#include "kit/dialogs.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/paint_scope.h"
#include "kit/sound.h"
#include "kit/timers.h"

namespace controls {
namespace {

using kit::Answer;

// Shows a modal message box with up to five buttons and answers the number of the one pressed.
// ShowAlert turns its arguments into captions, a time limit and an icon, then runs the dialog with
// an AlertBox as its event target. The box measures and builds itself on WM_INITDIALOG, and a
// click, Enter, Escape or the timer ends it. The answer stays in nPressed_, which ShowAlert reads
// after the dialog has closed.
constexpr size_t kMaxButtons = 5;

// ShowAlert holds a shared pointer to the box until the dialog is over, so the object outlives its
// window and its answer can still be read. The timer callback captures `this` and relies on the
// same lifetime.
class AlertBox final : public kit::EventTarget {
 public:
  AlertBox(std::string cText, std::vector<std::string> captions, int nSeconds, int nIcon,
           std::shared_ptr<kit::TFont> oFont)
      : cText_(std::move(cText)),
        captions_(std::move(captions)),
        nSeconds_(nSeconds),
        nIcon_(nIcon),
        oFont_(std::move(oFont)),
        oIcon_(kit::TIcon::System(MAKEINTRESOURCEA(AlertIconId(nIcon)))) {}

  int nPressed() const { return nPressed_; }
  AlertShown Shown() const { return AlertShown{cText_, nIcon_, nSeconds_}; }

  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    switch (nMsg) {
      case WM_INITDIALOG:
        // The dialog's handle is taken from nLParam here and kept in hDlg_, which the handling of
        // later messages depends on.
        return Answer::Logical(Initiate(reinterpret_cast<HWND>(nLParam)));
      case WM_PAINT:
        Paint();
        return Answer::Number(0);
      case WM_COMMAND:
        return Command(LOWORD(nWParam), HIWORD(nWParam));
      case WM_TIMER:
        kit::RunTimer(hDlg_, nWParam);
        return Answer::Number(0);
      case WM_DESTROY:
        // Catches a timer still running when the window goes by some way other than Close.
        kit::StopTimers(hDlg_);
        return Answer::Pass();
      default:
        return Answer::Pass();
    }
  }

 private:
  HFONT hFont() const { return oFont_ ? oFont_->hFont() : nullptr; }

  // Sound, layout, buttons and timer; answers whether Windows should set the default focus.
  bool Initiate(HWND hDlg) {
    // Must come first: the measuring, the buttons and the timer below all use hDlg_.
    hDlg_ = hDlg;
    kit::MESSAGEBEEP(AlertSound(nIcon_));
    const kit::WindowDC dc(hDlg_);
    layout_ = MeasureAlert(dc.hdc(), hFont(), cText_, captions_, AlertTouchMode());
    // Centred on the primary screen: a 400 pixel wide box on a 1920 pixel screen starts at 760.
    // The 0 floor below keeps the top left corner visible for an oversized box.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - layout_.nWindowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - layout_.nWindowHeight) / 2;
    SetWindowPos(hDlg_, nullptr, std::max(x, 0), std::max(y, 0), layout_.nWindowWidth,
                 layout_.nWindowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (hFont()) SendMessageA(hDlg_, WM_SETFONT, reinterpret_cast<WPARAM>(hFont()), FALSE);
    // This child is created without WS_VISIBLE and with no size, so it is not seen; it carries the
    // text as a window under kAlertTextId, while Paint draws the visible text.
    CreateWindowExA(0, "STATIC", cText_.c_str(), WS_CHILD | SS_LEFT, 0, 0, 0, 0, hDlg_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kAlertTextId)),
                    GetModuleHandleA(nullptr), nullptr);
    HWND hFirst = nullptr;
    for (size_t i = 0; i < captions_.size(); ++i) {
      // The layout was measured from the same captions, so there is a rectangle for each index.
      const RECT& r = layout_.buttons[i];
      HWND hButton = CreateWindowExA(
          0, "BUTTON", captions_[i].c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
          r.left, r.top, r.right - r.left, r.bottom - r.top, hDlg_,
          reinterpret_cast<HMENU>(static_cast<intptr_t>(AlertButtonId(static_cast<int>(i) + 1))),
          GetModuleHandleA(nullptr), nullptr);
      if (hButton && hFont()) {
        SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont()), FALSE);
      }
      if (!hFirst) hFirst = hButton;
    }
    if (nSeconds_ > 0) {
      // Seconds become milliseconds, 5 giving 5000. The callback stops its own timer so that it
      // fires once, and nPressed_ stays 0 to report that no button was pressed.
      timer_ = kit::StartTimer(hDlg_, static_cast<UINT>(nSeconds_) * 1000, [this] {
        StopTimer();
        EndDialog(hDlg_, 0);
      });
    }
    // A dialog that sets the focus itself has to answer false, or Windows would move it again.
    // With several buttons the choice is left to Windows.
    if (captions_.size() == 1 && hFirst) {
      ::SetFocus(hFirst);
      return false;
    }
    return true;
  }

  void StopTimer() {
    if (timer_) kit::StopTimer(hDlg_, timer_);
    // Clearing the id makes a repeated call harmless.
    timer_ = 0;
  }

  // The number of the box's button `hWnd` (1-based); 0 for any other window.
  int ButtonNumber(HWND hWnd) const {
    // The parent check keeps out windows of other dialogs whose control ids might fall in the same
    // range.
    if (!hWnd || GetParent(hWnd) != hDlg_) return 0;
    const int n = GetDlgCtrlID(hWnd) - AlertButtonId(0);
    return n >= 1 && n <= static_cast<int>(captions_.size()) ? n : 0;
  }

  // Ends the box answering button n (0: closed without a button).
  void Close(int n) {
    // Recorded before the dialog ends, because ShowAlert takes its answer from here and not from
    // the value given to EndDialog.
    nPressed_ = n;
    StopTimer();
    EndDialog(hDlg_, n);
  }

  Answer Command(int nId, int nCode) {
    // Undoes the numbering used when the buttons were created: the id AlertButtonId(2) becomes 2.
    const int n = nId - AlertButtonId(0);
    if (nCode == BN_CLICKED && n >= 1 && n <= static_cast<int>(captions_.size())) {
      Close(n);
      return Answer::Number(0);
    }
    if (nId == IDOK) {
      // Enter while no button is the default one (the focus was set, not tabbed, onto a button):
      // the button with the focus is pressed.
      if (const int focused = ButtonNumber(GetFocus())) Close(focused);
      // Answered as handled even if no button has the focus, so Enter alone does not close the box
      // then.
      return Answer::Number(0);
    }
    if (nId == IDCANCEL) {  // Escape or the close box: no button
      Close(0);
      return Answer::Number(0);
    }
    return Answer::Pass();
  }

  void Paint() {
    const kit::PaintScope paint(hDlg_);
    const HDC hDC = paint.hdc();
    const kit::SelectedObject font(hDC, hFont());
    SetBkMode(hDC, TRANSPARENT);
    // DrawTextA takes a modifiable rectangle, so it gets a copy. Font, width and word breaking
    // match those in MeasureAlert; if they differed, the text could wrap into more lines than the
    // box has room for.
    RECT r = layout_.textRect;
    DrawTextA(hDC, cText_.c_str(), static_cast<int>(cText_.size()), &r, DT_WORDBREAK);
    if (oIcon_) DrawIcon(hDC, layout_.iconAt.x, layout_.iconAt.y, oIcon_->hIcon());
  }

  std::string cText_;
  std::vector<std::string> captions_;
  int nSeconds_;
  int nIcon_;
  std::shared_ptr<kit::TFont> oFont_;
  std::shared_ptr<kit::TIcon> oIcon_;
  // Empty until Initiate has measured the text; Paint and the buttons take their places from it.
  AlertLayout layout_;
  HWND hDlg_ = nullptr;
  UINT_PTR timer_ = 0;
  int nPressed_ = 0;
};

}  // namespace

// Gives nothing for a window that has no dialog object or whose object is not an AlertBox.
std::optional<AlertShown> ShownAlert(HWND hDlg) {
  const std::shared_ptr<kit::EventTarget> object = kit::DialogObject(hDlg);
  const auto* box = dynamic_cast<const AlertBox*>(object.get());
  if (!box) return std::nullopt;
  return box->Shown();
}

int _ALERT(const std::string& cText, const AlertButtons& buttons,
           const std::optional<std::string>& cTitle, std::optional<int> nIcon) {
  return ShowAlert(cText, buttons, cTitle, nIcon, true);
}

int ShowAlert(const std::string& cText, const AlertButtons& buttons,
              const std::optional<std::string>& cTitle, std::optional<int> nIcon,
              bool lSemicolonBreaks) {
  std::vector<std::string> captions;
  int nSeconds = 0;
  if (const auto* given = std::get_if<std::vector<std::string>>(&buttons)) {
    // Captions beyond the fifth are dropped.
    captions.assign(given->begin(), given->begin() + std::min(given->size(), kMaxButtons));
  } else if (const auto* seconds = std::get_if<int>(&buttons)) {
    // A number in place of captions is a time limit in seconds; a negative one means no limit.
    nSeconds = std::max(*seconds, 0);
  }
  // Has to be worked out before the default caption is added, which would otherwise look like a
  // button the caller asked for.
  const bool lButtons = !captions.empty() || nSeconds > 0;
  if (captions.empty()) captions = {"&Aceptar"};

  // The captions are counted here because the next statement but one moves them into the box.
  const int icon = AlertIcon(nIcon, static_cast<int>(captions.size()));
  auto oFont = kit::TFont::New(kit::FontSpec{
      .cFaceName = "Ms Sans Serif", .nWidth = base::NFONTVSIZE(), .nHeight = base::NFONTHSIZE()});
  auto box = std::make_shared<AlertBox>(AlertText(cText.empty() ? " " : cText, lSemicolonBreaks),
                                        std::move(captions), nSeconds, icon, oFont);
  kit::DialogHeader header;
  header.cCaption = cTitle.value_or("Atención");
  header.rect = kit::TRect{0, 0, 100, 200};  // sized to the text when it opens
  kit::DIALOGBOXINDIRECT(GetModuleHandleA(nullptr), kit::CDLG2CHR(header), GetActiveWindow(), box);
  // The font may go only now, as the buttons and Paint use it while the dialog is open.
  if (oFont) oFont->End();
  // With a 5 second limit, pressing the default button answers 1 and running out of time answers
  // 0. With neither captions nor a limit the answer is 0 even though the default button was
  // pressed.
  return lButtons ? box->nPressed() : 0;
}

}  // namespace controls
