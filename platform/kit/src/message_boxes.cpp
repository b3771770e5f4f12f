// Stand-in boxes (Win32 MessageBoxA) until the application installs its own.
#include "kit/message_boxes.h"

#include <windows.h>

namespace kit {
namespace {

// Translates the button pressed into its position: 1 for the first answer, 2 for the second, 0 for
// none.
struct Win32Boxes final : MessageBoxes {
  int Show(const BoxRequest& request) override {
    UINT style = MB_OK;
    switch (request.kind) {
      case BoxKind::Stop:
        style = MB_OK | MB_ICONHAND;
        break;
      case BoxKind::Alert:
        style = MB_OK | MB_ICONEXCLAMATION;
        break;
      case BoxKind::Info:
        style = MB_OK | MB_ICONINFORMATION;
        break;
      case BoxKind::YesNo:
        style = MB_YESNO | MB_ICONQUESTION;
        break;
      case BoxKind::RetryCancel:
        style = MB_RETRYCANCEL | MB_ICONQUESTION;
        break;
      case BoxKind::NoYes:
        style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
        break;
    }
    // Only a missing title gets the default; a title given as empty text stays empty.
    const std::string title = request.title.value_or(DefaultBoxTitle(request.kind));
    // The active window is null when this thread has none; MB_TASKMODAL then still blocks the
    // thread's other top-level windows.
    const int pressed =
        MessageBoxA(GetActiveWindow(), request.text.c_str(), title.c_str(), style | MB_TASKMODAL);
    switch (pressed) {
      case IDOK:
        return 1;
      case IDYES:
        // NoYes counts No as the first answer, so Yes gives 2 and No gives 1, the reverse of
        // YesNo.
        return request.kind == BoxKind::NoYes ? 2 : 1;
      case IDNO:
        return request.kind == BoxKind::NoYes ? 1 : 2;
      case IDRETRY:
        return 1;
      case IDCANCEL:
        return request.kind == BoxKind::RetryCancel ? 2 : 0;
      default:
        // MessageBoxA returns 0 when it could not show the box, which ends up here.
        return 0;
    }
  }
};

}  // namespace

MessageBoxes& MessageBoxes::Production() {
  static Win32Boxes boxes;
  return boxes;
}

std::string DefaultBoxTitle(BoxKind kind) {
  return kind == BoxKind::RetryCancel || kind == BoxKind::NoYes ? "Atención" : "Información";
}

int ShowBox(BoxKind kind, const std::string& text, std::optional<std::string> title) {
  return Seam<MessageBoxes>::Get().Show(BoxRequest{kind, text, std::move(title)});
}

// True means the first answer: Yes for YesNo, Retry for RetryCancel, but No for NoYes.
bool AskBox(BoxKind kind, const std::string& text, std::optional<std::string> title) {
  return ShowBox(kind, text, std::move(title)) == 1;
}

}  // namespace kit
