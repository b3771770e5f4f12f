// The login's small helpers: the keyboard handler of the login dialog, the release of an active
// user, the password field's check, the current drive, the underlined font of a link label, a
// font's text metrics and the product line number.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "xbase/registry_fwd.h"

namespace kit {
class TFont;
}
namespace window {
class TWindow;
}
namespace xb {
class WorkArea;
}

namespace users_ui {

// GETFREE: releases the user on whom `users` stands (LACTIVO false under a lock obtained by
// waiting, the record kept), then gives the control the focus and a refresh.
void GETFREE(xb::WorkArea& users, window::TWindow& control);

// ACTIDENTIF: the login dialog's keys (letters in either case): "A" presses Accept (500), "C"
// Cancel (510), "L" and "R" release the chosen user (GETFREE, when `users` is given), "B" opens
// the users list (the combo box 100) to search a user, Enter moves to the next control. True when
// the key was one of them.
bool ACTIDENTIF(int key, HWND dialog, window::TWindow& control, xb::WorkArea* users = nullptr);

// LPASSWORD: the password field's check: refreshes the field and always passes.
bool LPASSWORD(window::TWindow& control);

// QZCURDRIVE: the drive letter of the current folder in upper case ("" for a network path);
// DriveLetterOf does it for any path.
std::string QZCURDRIVE();
std::string DriveLetterOf(std::string_view path);

// OCREATEFONTUNDERLINE: a new font like `font` (the default dialog font when none) underlined;
// nullptr when Windows cannot make it.
std::shared_ptr<kit::TFont> OCREATEFONTUNDERLINE(const kit::TFont* font = nullptr);

// BASETEXT: {text height, descent} of the font on the device context (GetTextMetricsA); {0, 0}
// when the metrics cannot be read. The device context keeps its own font.
std::pair<int, int> BASETEXT(HDC hDC, HFONT hFont);

// NLINEAFROMDBF: the product line number, 3.
int NLINEAFROMDBF();

void RegisterLoginHelperFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
