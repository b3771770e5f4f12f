// NoDlls: a DLL loader that loads nothing (the system's "module not found", 126), as on a machine
// without the maker's components.
#pragma once

#include "kit/dll_function.h"

namespace kit::testing {

class NoDlls final : public DllLoader {
 public:
  HMODULE Load(const std::string&, uint32_t& error) override {
    error = 126;
    ++loads;
    return nullptr;
  }
  FARPROC Find(HMODULE, const char*) override { return nullptr; }
  void Free(HMODULE) override {}

  int loads = 0;
};

}  // namespace kit::testing
