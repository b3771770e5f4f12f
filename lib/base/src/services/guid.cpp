/*
 * Creates a new GUID and returns it as lowercase hexadecimal text without braces, or "" when the
 * system cannot supply one.
 */
#include "base/guid.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>

#include "xbase/registry.h"

namespace base {

std::string CREATEGUID() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return "";
  // Holds the 36 characters of the 8-4-4-4-12 form and the terminator; the last two groups come
  // from Data4.
  char text[40];
  std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

void RegisterGuidFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CREATEGUID",
                    [](std::span<const xb::Value>) -> xb::Value { return CREATEGUID(); });
}

}  // namespace base
