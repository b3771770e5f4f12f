/*
 * Registers a window message by name; programs that register the same name get the same number.
 */
#include "kit/messages.h"

namespace kit {

UINT REGISTERWINDOWMESSAGE(const std::string& name) { return RegisterWindowMessageA(name.c_str()); }

}  // namespace kit
