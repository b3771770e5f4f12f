// Thin wrappers of a few Windows calls that stored code and the reports use.
#pragma once

#include <cstdint>
#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// NSYSSIZE: GetSystemMetrics (through the kit's screen-metrics seam).
int NSYSSIZE(int index);

// GETLOCALEINFO: GetLocaleInfoA writes at most `size` characters (terminating zero included)
// into `text` in place (the zero too, when it fits); the text keeps its length and a shorter
// answer leaves the rest as it was.
void GETLOCALEINFO(uint32_t locale, uint32_t type, std::string& text, int size);

// DPTOLP / LPTODP: converts the point {x, y} from device to logical coordinates of the device
// context (or back); on success the list's two elements become the converted x and y.
bool DPTOLP(intptr_t hdc, xb::Array& point);
bool LPTODP(intptr_t hdc, xb::Array& point);

void RegisterWindowsWrapperFunctions(xb::FunctionRegistry& registry);

}  // namespace base
