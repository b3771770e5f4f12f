#include "desktop/desktop_messages.h"

#include <algorithm>
#include <vector>

namespace desktop {

UINT REGISTERWINDOWMESSAGEU(const std::string& cName) {
  const int n = MultiByteToWideChar(CP_ACP, 0, cName.c_str(), -1, nullptr, 0);
  if (n <= 0) return 0;
  std::vector<wchar_t> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, cName.c_str(), -1, wide.data(), n);
  return RegisterWindowMessageW(wide.data());
}

std::string GETGLOBALATOMNAME(ATOM nAtom, long long nLen) {
  if (nLen < 1) return {};
  // The whole name is read (an atom holds at most 255 characters; a shorter buffer fails on
  // some systems), then cut to the claimed length.
  const auto len = static_cast<UINT>(std::min<long long>(nLen, kAtomTextMax));
  static_assert(kAtomTextMax == 255);
  char buffer[kAtomTextMax + 1] = {};
  const UINT got = GlobalGetAtomNameA(nAtom, buffer, sizeof buffer);
  return std::string(buffer, std::min(got, len));
}

void GLOBALDELETEATOM(ATOM nAtom) { GlobalDeleteAtom(nAtom); }

}  // namespace desktop
