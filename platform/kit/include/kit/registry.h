// kit::TReg32: one registry key opened for reading under HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or
// HKEY_CLASSES_ROOT (the view of the running program: a 32-bit program on 64-bit Windows reads
// the 32-bit view, as the field programs do).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

class TReg32 {
 public:
  TReg32(HKEY hRoot, const std::string& cKey);
  ~TReg32();
  TReg32(const TReg32&) = delete;
  TReg32& operator=(const TReg32&) = delete;

  // False when the key could not be opened (missing or refused); every value then reads unset.
  bool IsOpen() const { return hKey_ != nullptr; }
  // A text value (REG_SZ, REG_EXPAND_SZ unexpanded); unset when missing or of another type.
  std::optional<std::string> Get(const std::string& cValue) const;
  // A 32-bit number value (REG_DWORD); unset when missing or of another type.
  std::optional<uint32_t> GetNumber(const std::string& cValue) const;

 private:
  HKEY hKey_ = nullptr;
};

}  // namespace kit
