// The wait window.
#include "reports_ui/wait_window.h"

#include <memory>

#include "base/program_hooks.h"
#include "controls/tsay.h"
#include "kit/message_loop.h"
#include "window/tdialog.h"
#include "window/window_persistence.h"

namespace reports_ui {
namespace {

// Shows a small box with one line of text while other work goes on. TheWait holds the one open
// box; opening closes an earlier one first, and closing without a box does nothing, so callers
// need not keep count.
constexpr int kWaitRows = 3;
constexpr int kWaitExtraColumns = 4;
constexpr int kWaitRowPixels = 15;  // a dialog row (15.1 pixels) as the label places it

struct OpenWait {
  std::shared_ptr<window::TDialog> dialog;
  std::shared_ptr<controls::TSay> message;
};

// The static is built on the first call and shared by opening, closing and the handle query.
OpenWait& TheWait() {
  static OpenWait wait;
  return wait;
}

}  // namespace

void TI_OPENDLGWAIT(const std::string& message, const std::string& title) {
  TI_CLOSEDLGWAIT();
  const DWORD style = WS_POPUP | WS_BORDER | (title.empty() ? 0 : WS_CAPTION);
  auto dialog =
      window::TDialog::New({.nTop = 0,
                            .nLeft = 0,
                            .nBottom = kWaitRows,
                            .nRight = static_cast<int>(message.size()) + kWaitExtraColumns,
                            .cCaption = title,
                            .nStyle = style});
  // The dialog's own width: its columns of 7.9 pixels, truncated.
  const int width = static_cast<int>((message.size() + kWaitExtraColumns) * 79 / 10);
  // Pixel units: the label fills the second of the three rows. A message of 20 bytes gives 24
  // columns, 24 * 79 / 10 = 189 pixels.
  auto label = controls::TSay::New({.nRow = kWaitRowPixels,
                                    .nCol = 0,
                                    .bText = [message] { return xb::Value(message); },
                                    .oWnd = dialog.get(),
                                    .lCentered = true,
                                    .lPixel = true,
                                    .nWidth = width,
                                    .nHeight = kWaitRowPixels});
  // The box is modeless and Activate returns while it is up, so this keeps dialog and label alive
  // afterwards.
  TheWait() = {dialog, label};
  dialog->Activate({.lCentered = true, .lModal = false});
}

void TI_CLOSEDLGWAIT() {
  OpenWait& wait = TheWait();
  if (!wait.dialog) return;
  if (base::HookSupplied(base::kHookMainWindow)) {
    if (auto main = window::WindowOf(base::OWND())) main->SetFocus();
  }
  // Taken out and the record cleared before the window ends, so a call arriving meanwhile finds no
  // box and cannot close it twice.
  const std::shared_ptr<window::TDialog> dialog = std::move(wait.dialog);
  wait = {};
  if (dialog->hWnd) {
    dialog->End(IDCANCEL);
    // Destroys the window directly if End has left it standing.
    if (dialog->hWnd) DestroyWindow(dialog->hWnd);
  }
  kit::SYSREFRESH();
}

HWND WaitWindowHandle() {
  const OpenWait& wait = TheWait();
  return wait.dialog ? wait.dialog->hWnd : nullptr;
}

}  // namespace reports_ui
