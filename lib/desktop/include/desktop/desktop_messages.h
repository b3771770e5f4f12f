// The desktop program's registered messages and the global atoms that carry their text.
#pragma once

#include <windows.h>

#include <string>

namespace desktop {

// REGISTERWINDOWMESSAGEU: the name (ANSI code page) registered in UTF-16; the message id, 0 on
// failure.
UINT REGISTERWINDOWMESSAGEU(const std::string& cName);
// The longest atom text read, whatever length a message claims.
inline constexpr int kAtomTextMax = 255;
// GETGLOBALATOMNAME: the text of a global atom, at most nLen characters (and never more than
// kAtomTextMax); "" for an unknown atom or a length below 1.
std::string GETGLOBALATOMNAME(ATOM nAtom, long long nLen);
// GLOBALDELETEATOM.
void GLOBALDELETEATOM(ATOM nAtom);

}  // namespace desktop
