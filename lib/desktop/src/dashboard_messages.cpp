/*
 * Registers window messages by name and posts short texts to another window as global atoms, with
 * the text's length in lParam.
 */
#include "desktop/dashboard_messages.h"

#include "kit/text_output.h"

namespace desktop {

UINT DashboardMessage(std::string_view name) {
  // The names are plain ASCII: each character widens as it is.
  const std::wstring wide(name.begin(), name.end());
  return RegisterWindowMessageW(wide.c_str());
}

bool PostTextInAtom(HWND hTo, UINT nMessage, const std::string& cText) {
  if (!hTo) return false;
  if (cText.size() > kAtomTextMax) {
    kit::WQOUT("Texto no enviado al escritorio (más de 255 caracteres): " + cText.substr(0, 60));
    return false;
  }
  const ATOM atom = GlobalAddAtomA(cText.c_str());
  if (atom == 0 && !cText.empty()) return false;
  if (PostMessageA(hTo, nMessage, atom, static_cast<LPARAM>(cText.size()))) return true;
  // After a successful post the atom must stay alive for the receiver to read.
  if (atom) GlobalDeleteAtom(atom);
  return false;
}

}  // namespace desktop
