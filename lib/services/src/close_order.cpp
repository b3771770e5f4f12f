#include "services/close_order.h"

#include <memory>
#include <string>

#include "base/program_hooks.h"
#include "controls/tsay.h"
#include "kit/dialogs.h"
#include "kit/font.h"
#include "kit/message_loop.h"
#include "stock/tbutton.h"
#include "stock/ttimer.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "wait_boxes.h"

namespace services {
namespace {

constexpr UINT kCloseOrderMessage = WM_APP + 12;  // carry out (or hold) the close order
constexpr UINT kEndMainMessage = WM_APP + 13;     // end the main window
constexpr const char* kOrderWindowClass = "WendricPanelCloseOrder";
constexpr UINT kTickMs = 999;
constexpr int kFirstCount = 10;

struct CloseOrderStateData {
  int work_depth = 0;
  bool order_held = false;  // a close order waits for the work to end
  bool end_held = false;    // a finished countdown waits for the work to end
  HWND hOrders = nullptr;   // the message window the orders are posted to
};

CloseOrderStateData& CloseOrderFlags() {
  static CloseOrderStateData state;
  return state;
}

CloseCountdown*& RunningCloseCountdown() {
  static CloseCountdown* running = nullptr;
  return running;
}

// Ends the main window without its exit questions: its bValid becomes true.
void EndMainWindow() {
  const HWND hMain = MainWindowHandle();
  if (!hMain || !IsWindow(hMain)) return;
  std::shared_ptr<window::TWindow> main = window::OWNDFROMHWND(hMain);
  if (!main) main = std::dynamic_pointer_cast<window::TWindow>(kit::DialogObject(hMain));
  if (!main) {
    PostMessageA(hMain, WM_CLOSE, 0, 0);
    return;
  }
  main->bValid = [](window::TWindow&) { return true; };
  main->End();
}

// lReleased: an order held during the work; it is dropped when the work closed the main window
// itself (the program is ending already).
void CarryOutOrder(bool lReleased) {
  if (RunningCloseCountdown()) return;  // the countdown of an earlier order is on
  if (lReleased && !IsWindow(MainWindowHandle())) return;
  if (MainWorkRunning()) {
    CloseOrderFlags().order_held = true;
    return;
  }
  QZCC_CLOSEAPP();
}

LRESULT CALLBACK CloseOrderWindowProc(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == kCloseOrderMessage) {
    CarryOutOrder(nWParam != 0);
    return 0;
  }
  if (nMsg == kEndMainMessage) {
    EndMainWindow();
    return 0;
  }
  return DefWindowProcA(hWnd, nMsg, nWParam, nLParam);
}

HWND CloseOrderWindow() {
  CloseOrderStateData& state = CloseOrderFlags();
  if (state.hOrders && IsWindow(state.hOrders)) return state.hOrders;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CloseOrderWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kOrderWindowClass;
  RegisterClassExA(&wc);  // fails harmlessly when registered already
  state.hOrders = CreateWindowExA(0, kOrderWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
  return state.hOrders;
}

void PostCloseOrderMessage(UINT nMsg, WPARAM nWParam = 0) {
  if (HWND hOrders = CloseOrderWindow()) PostMessageA(hOrders, nMsg, nWParam, 0);
}

// The countdown box of QZCC_CLOSEAPP.
class CloseCountdownBox final : public CloseCountdown {
 public:
  CloseCountdownBox() {
    font_ = ProgramDefaultFont();
    dialog_ = window::TDialog::New({.nTop = 0,
                                    .nLeft = 0,
                                    .nBottom = 6,
                                    .nRight = 50,
                                    .cCaption = "Atención",
                                    .nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                    .oFont = font_});
  }

  void Run() {
    dialog_->Activate({.lCentered = true,
                       // Only the button or the countdown close it.
                       .bValid = [this](window::TWindow&) { return closing_; },
                       .bInit = [this](window::TDialog& dlg) { Initiate(dlg); }});
    if (timer_) timer_->End();
  }

  void Tick() override {
    if (closing_) return;
    count_ = count_ < 0 ? kFirstCount : count_ - 1;
    if (count_ > 0) {
      if (button_) button_->SetText("Cerrando en " + std::to_string(count_) + " s.");
      kit::SYSREFRESH();
    } else {
      Close();
    }
  }
  int nCount() const override { return count_; }
  HWND hDlg() const override { return dialog_->hWnd; }
  HWND hButton() const override { return button_ ? button_->hWnd : nullptr; }

 private:
  void Initiate(window::TDialog& dlg) {
    // The label and the button are placed in the dialog's own units (the button 60 x 10 at row
    // 30, column 135), mapped to pixels by its font.
    RECT text{4, 4, 246, 26};
    MapDialogRect(dlg.hWnd, &text);
    label_ = controls::TSay::New(
        {.nRow = static_cast<int>(text.top),
         .nCol = static_cast<int>(text.left),
         .bText =
             [] {
               return xb::Value(
                   "Se ha detectado un Error Grave y la aplicación se cerrará en 10 Seg.");
             },
         .oWnd = &dlg,
         .oFont = font_,
         .lPixel = true,
         .nWidth = static_cast<int>(text.right - text.left),
         .nHeight = static_cast<int>(text.bottom - text.top)});
    RECT place{135, 30, 195, 40};
    MapDialogRect(dlg.hWnd, &place);
    button_ = stock::TButton::New({.nRow = static_cast<int>(place.top),
                                   .nCol = static_cast<int>(place.left),
                                   .cCaption = "Cerrar en ...",
                                   .oWnd = &dlg,
                                   .bAction = [this](stock::TButton&) { Close(); },
                                   .nWidth = static_cast<int>(place.right - place.left),
                                   .nHeight = static_cast<int>(place.bottom - place.top),
                                   .oFont = font_,
                                   .lPixel = true});
    timer_ = stock::TTimer::New(
        kTickMs, [this] { Tick(); }, &dlg);
    timer_->Activate();
  }

  void Close() {
    closing_ = true;
    if (timer_) timer_->End();
    dialog_->End(IDOK);
  }

  std::shared_ptr<kit::TFont> font_;
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TSay> label_;
  std::shared_ptr<stock::TButton> button_;
  std::shared_ptr<stock::TTimer> timer_;
  int count_ = -1;
  bool closing_ = false;
};

}  // namespace

HWND MainWindowHandle() {
  if (!base::HookSupplied(base::kHookMainWindow)) return nullptr;
  const xb::Value main = base::OWND();
  return main.IsNumber() ? reinterpret_cast<HWND>(static_cast<intptr_t>(main.AsNumber())) : nullptr;
}

void QZCC_CLOSEAPP() {
  CloseCountdownBox box;
  RunningCloseCountdown() = &box;
  box.Run();
  RunningCloseCountdown() = nullptr;
  if (MainWorkRunning()) {
    CloseOrderFlags().end_held = true;  // the work began meanwhile: the end waits for it
    return;
  }
  EndMainWindow();
}

CloseCountdown* RunningCountdown() { return RunningCloseCountdown(); }

void ReceiveCloseOrder() { PostCloseOrderMessage(kCloseOrderMessage); }

bool CloseOrderHeld() { return CloseOrderFlags().order_held; }

MainWorkScope::MainWorkScope() { ++CloseOrderFlags().work_depth; }

MainWorkScope::~MainWorkScope() {
  CloseOrderStateData& state = CloseOrderFlags();
  if (--state.work_depth > 0) return;
  if (state.order_held) {
    state.order_held = false;
    PostCloseOrderMessage(kCloseOrderMessage, 1);
  }
  if (state.end_held) {
    state.end_held = false;
    PostCloseOrderMessage(kEndMainMessage);
  }
}

bool MainWorkRunning() { return CloseOrderFlags().work_depth > 0; }

}  // namespace services
