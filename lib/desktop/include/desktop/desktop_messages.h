// The desktop program's registered messages and the global atoms that carry their text.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/dashboard_messages.h"

namespace desktop {

// REGISTERWINDOWMESSAGEU: the name (ANSI code page, not only ASCII as the desktop program's
// own names) registered in UTF-16; the message id, 0 on failure.
UINT REGISTERWINDOWMESSAGEU(const std::string& cName);
// GETGLOBALATOMNAME: the text of a global atom, at most nLen characters (and never more than
// an atom holds, kAtomTextMax); "" for an unknown atom or a length below 1.
std::string GETGLOBALATOMNAME(ATOM nAtom, long long nLen);
// GLOBALDELETEATOM.
void GLOBALDELETEATOM(ATOM nAtom);

}  // namespace desktop
