// The login's small helpers.
#include "users_ui/login_helpers.h"

#include <cctype>

#include "base/process_state.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "users/login_rules.h"
#include "window/twindow.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Gathers small, mostly independent helpers for the login: keyboard shortcuts, drive letters and
// font measures. ACTIDENTIF turns keys into dialog actions, through PressDialogButton for the
// buttons and GETFREE for releasing a user. QZCURDRIVE applies DriveLetterOf to the current
// folder.
constexpr int kIdentAccept = 500;
constexpr int kIdentCancel = 510;
constexpr int kIdentUsers = 100;
constexpr int kProductLine = 3;

// Runs the dialog's button as a click does (its action through WM_COMMAND).
void PressDialogButton(HWND dialog, int id) {
  // A missing or disabled button is ignored, as a real click would be. SendMessage waits, so the
  // action has finished on return.
  if (HWND button = GetDlgItem(dialog, id); button && IsWindowEnabled(button)) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
}

}  // namespace

void GETFREE(xb::WorkArea& users, window::TWindow& control) {
  // The release comes first so that the repaint follows the change.
  users::ReleaseUser(users);
  control.SetFocus();
  control.Refresh();
}

// Answers whether the key was handled. L and R count as handled even when users is null and
// nothing is released.
bool ACTIDENTIF(int key, HWND dialog, window::TWindow& control, xb::WorkArea* users) {
  if (key == VK_RETURN) {
    // Zero and FALSE ask for the next control in tab order, so Enter moves on like Tab.
    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    return true;
  }
  switch (std::toupper(key)) {
    case 'A':
      PressDialogButton(dialog, kIdentAccept);
      return true;
    case 'C':
      PressDialogButton(dialog, kIdentCancel);
      return true;
    case 'L':
    case 'R':
      if (users) GETFREE(*users, control);
      return true;
    case 'B':
      if (HWND list = GetDlgItem(dialog, kIdentUsers)) {
        ::SetFocus(list);
        SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
      }
      return true;
    default:
      return false;
  }
}

bool LPASSWORD(window::TWindow& control) {
  control.Refresh();
  return true;
}

std::string DriveLetterOf(std::string_view path) {
  // The length is tested before the characters are read. "c:\data" gives "C", while
  // "\\server\data" gives an empty string. The cast matters because isalpha is undefined for
  // negative char values.
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) {
    return "";
  }
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
}

std::string QZCURDRIVE() { return DriveLetterOf(xb::CurrentFolder()); }

std::shared_ptr<kit::TFont> OCREATEFONTUNDERLINE(const kit::TFont* font) {
  // Without a usable font the description starts from the default name and height. The font passed
  // in is left unchanged.
  kit::FontSpec spec = font && font->hFont() ? kit::DescribeFont(font->hFont())
                                             : kit::FontSpec{.cFaceName = base::CFONTNAME(),
                                                             .nHeight = base::NFONTHSIZE()};
  spec.lUnderline = true;
  return kit::TFont::New(spec);
}

// Returns height and descent: 16 and 3 put the baseline 13 units below the top of the text. A
// failed reading gives two zeros.
std::pair<int, int> BASETEXT(HDC hDC, HFONT hFont) {
  TEXTMETRICA metrics{};
  bool read = false;
  {
    const kit::SelectedObject font(hDC, hFont);
    read = GetTextMetricsA(hDC, &metrics) != 0;
  }
  if (!read) return {0, 0};
  return {static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmDescent)};
}

int NLINEAFROMDBF() { return kProductLine; }

void RegisterLoginHelperFunctions(xb::FunctionRegistry& registry) {
  registry.Add("QZCURDRIVE", &QZCURDRIVE);
  registry.Add("NLINEAFROMDBF", &NLINEAFROMDBF);
}

}  // namespace users_ui
