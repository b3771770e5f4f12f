// Program hooks: functions that each program supplies by name and the library calls, and library
// functions a program may replace. Both live in the process-wide function registry
// (xb::Functions()): the library registers its defaults with RegisterLibraryHooks, a program
// registers its own under the same names afterwards, and every caller reaches the program's
// version through CallHook. A hook that the running program does not supply raises the
// undefined-function error of the error handler, as any other call by name does.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "xbase/registry.h"
#include "xbase/value.h"

namespace base {

// The hooks every program supplies.
inline constexpr std::string_view kHookMainWindow = "OWND";
inline constexpr std::string_view kHookProduct = "__PRODUCT";
inline constexpr std::string_view kHookMainExeName = "APPMAINEXENAME";
inline constexpr std::string_view kHookIndexExt = "INDEXEXT";
inline constexpr std::string_view kHookCompare = "TI_COMPARE";
inline constexpr std::string_view kHookLook07 = "LLOOK07";
inline constexpr std::string_view kHookLogo = "LSWLOGO";
inline constexpr std::string_view kHookListWindows = "WL_AWLIST";
inline constexpr std::string_view kHookRecCopy = "RECCOPY";
inline constexpr std::string_view kHookFileVerCont = "FILEVERCONT";
// The library functions a program may replace.
inline constexpr std::string_view kHookIndexChain = "AINDEXCHAIN";
inline constexpr std::string_view kHookConfigFields = "QZ_ACONFIG";
inline constexpr std::string_view kHookMoveFile = "MOVEFILE";

// Calls the hook (the program's version when it supplied one) with the arguments.
xb::Value CallHook(std::string_view name, std::initializer_list<xb::Value> args = {});

// Whether the running program (or library) supplies the hook.
bool HookSupplied(std::string_view name);
// True when the hook is supplied and answers true (a function of another layer called by name).
bool HookSaysYes(std::string_view name);

// Typed calls of the hooks the library reads.
std::string INDEXEXT();        // the index file extension (".CDX")
bool LLOOK07();                // the 2007-style look
std::string APPMAINEXENAME();  // the product's main executable file name
xb::Value OWND();              // the program's main window object (NIL when none)
xb::ArrayPtr AINDEXCHAIN();    // the index-chain table: "Table, Index1, Index2 ..." texts
xb::ArrayPtr QZ_ACONFIG();     // extra configuration fields: {name, type, width, decimals}
bool MOVEFILE(const std::string& from, const std::string& to);

// Registers the library's own versions of AINDEXCHAIN, QZ_ACONFIG and MOVEFILE (a program that
// replaces one registers its own afterwards).
void RegisterLibraryHooks(xb::FunctionRegistry& registry);

// Replaces a hook for its lifetime (tests, or a program part that supplies one for a while) and
// puts back what was there; when nothing was, the name answers the undefined-function error again.
class ScopedHook {
 public:
  ScopedHook(std::string_view name, xb::Function function);
  ~ScopedHook();
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  std::string name_;
  xb::Function previous_;
};

}  // namespace base
