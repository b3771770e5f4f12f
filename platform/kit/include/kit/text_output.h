// WQOUT: the kit's text output window, a plain top-level window that lists every line written
// to it (made on the first line, made again when it was closed).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kit {

// Writes one line (the items joined by blanks) and shows the window.
void WQOUT(const std::vector<std::string>& aItems);
inline void WQOUT(const std::string& cLine) { WQOUT(std::vector<std::string>{cLine}); }
// The output window (nullptr before the first line or after it was closed) and its lines.
HWND WQOUTWINDOW();
std::vector<std::string> WQOUTLINES();

}  // namespace kit
