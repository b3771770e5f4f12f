/*
 * Opens one registry key for reading and fetches text or DWORD values from it. The constructor
 * does not report a key that fails to open; the getters return no value then, just as for a
 * missing value or one of another type.
 */
#include "kit/registry.h"

#include <algorithm>

namespace kit {

TReg32::TReg32(HKEY hRoot, const std::string& cKey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(hRoot, cKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) hKey_ = key;
}

TReg32::~TReg32() {
  if (hKey_) RegCloseKey(hKey_);
}

std::optional<std::string> TReg32::Get(const std::string& cValue) const {
  if (!hKey_) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer and only learns the type and size in bytes.
  if (RegQueryValueExA(hKey_, cValue.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  std::string text(size, '\0');
  if (RegQueryValueExA(hKey_, cValue.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The stored text may or may not carry its terminating zero.
  text.resize(std::min<size_t>(size, text.size()));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  // REG_EXPAND_SZ text is returned as stored, with names such as %TEMP% unexpanded.
  return text;
}

std::optional<uint32_t> TReg32::GetNumber(const std::string& cValue) const {
  if (!hKey_) return std::nullopt;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // The size passed in limits the write to four bytes; a longer value makes the query fail.
  if (RegQueryValueExA(hKey_, cValue.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

}  // namespace kit
