/*
 * Hands a text to another window as a global atom in wParam and its byte length in lParam; this
 * side deletes the atom only when posting fails.
 */
#include "desktop/dashboard_messages.h"

#include "kit/text_output.h"

namespace desktop {

bool PostTextInAtom(HWND hTo, UINT nMessage, const std::string& cText) {
  if (!hTo) return false;
  if (cText.size() > kAtomTextMax) {
    kit::WQOUT("Texto no enviado al escritorio (más de 255 caracteres): " + cText.substr(0, 60));
    return false;
  }
  const ATOM atom = GlobalAddAtomA(cText.c_str());
  // Empty text is let through: atom 0 with length 0, which GETGLOBALATOMNAME reads back as empty.
  if (atom == 0 && !cText.empty()) return false;
  if (PostMessageA(hTo, nMessage, atom, static_cast<LPARAM>(cText.size()))) return true;
  if (atom) GlobalDeleteAtom(atom);
  return false;
}

}  // namespace desktop
