// The hook calls and the library's default hooks.
#include "base/program_hooks.h"

#include <windows.h>

#include <set>
#include <utility>

#include "base/index_chain.h"
#include "kit/dll_function.h"

namespace base {
namespace {

// Lets callers walk the answer without a type test; an array from the hook is handed on as the
// same object.
xb::ArrayPtr ArrayOrEmpty(const xb::Value& value) {
  return value.IsArray() ? value.AsArray() : std::make_shared<xb::Array>();
}

// The configuration table's extra fields of the library: LPRIORITY L 1, RUTAAEB C 70,
// LMODTICKC L 1.
xb::Value LibraryConfigFields() {
  auto field = [](const char* name, const char* type, int width) {
    return xb::Value::ArrayOf({name, type, width, 0});
  };
  return xb::Value::ArrayOf(
      {field("LPRIORITY", "L", 1), field("RUTAAEB", "C", 70), field("LMODTICKC", "L", 1)});
}

// MOVEFILE: MoveFileA of Kernel32.dll, bound at each call.
bool LibraryMoveFile(const std::string& from, const std::string& to) {
  // The static object is set up once and reused. A call that yields no value counts as a move that
  // failed.
  static kit::DllFunction<bool(std::string, std::string)> move_file("Kernel32.dll", "MoveFileA");
  return move_file(from, to).value_or(false);
}

// Names a ScopedHook took back (the registry keeps a name once registered: these answer the
// undefined-function error).
std::set<std::string>& Withdrawn() {
  static std::set<std::string> names;
  return names;
}

// Withdrawn names are kept in capitals so that spelling does not matter. Only a to z change, by
// subtracting 32 (a is 97, A is 65), whatever the locale.
std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  return upper;
}

}  // namespace

// The registry alone is not enough, because a withdrawn name is still in it with a function that
// raises an error.
bool HookSupplied(std::string_view name) {
  return xb::Functions().Contains(name) && !Withdrawn().contains(UpperName(name));
}

bool HookSaysYes(std::string_view name) {
  if (!HookSupplied(name)) return false;
  const xb::Value answer = CallHook(name);
  return answer.IsTrue();
}

xb::Value CallHook(std::string_view name, std::initializer_list<xb::Value> args) {
  return xb::Functions().Call(name, args);
}

// An answer that is not a text falls back to .CDX.
std::string INDEXEXT() { return std::string(CallHook(kHookIndexExt).TextOr(".CDX")); }

bool LLOOK07() {
  const xb::Value look = CallHook(kHookLook07);
  return look.IsTrue();
}

std::string APPMAINEXENAME() { return std::string(CallHook(kHookMainExeName).TextOr()); }

xb::Value OWND() { return CallHook(kHookMainWindow); }

xb::ArrayPtr AINDEXCHAIN() { return ArrayOrEmpty(CallHook(kHookIndexChain)); }

xb::ArrayPtr QZ_ACONFIG() { return ArrayOrEmpty(CallHook(kHookConfigFields)); }

bool MOVEFILE(const std::string& from, const std::string& to) {
  const xb::Value moved = CallHook(kHookMoveFile, {from, to});
  return moved.IsTrue();
}

void RegisterLibraryHooks(xb::FunctionRegistry& registry) {
  registry.Register(kHookIndexChain,
                    [](std::span<const xb::Value>) { return LibraryIndexChain(); });
  registry.Register(kHookConfigFields,
                    [](std::span<const xb::Value>) { return LibraryConfigFields(); });
  registry.Add(kHookMoveFile, &LibraryMoveFile);
}

ScopedHook::ScopedHook(std::string_view name, xb::Function function) : name_(name) {
  // Must come before Register, which replaces the function to be saved. A withdrawn name counts as
  // not supplied, so its error function is not taken for a previous hook.
  if (HookSupplied(name)) previous_ = *xb::Functions().Find(name);
  xb::Functions().Register(name, std::move(function));
  // Without this, HookSupplied would keep denying a name that has just been given a function
  // again.
  Withdrawn().erase(UpperName(name));
}

// Puts back what the constructor found. Nested scopes on one name must therefore end in reverse
// order, or an older function would replace a newer one.
ScopedHook::~ScopedHook() {
  if (previous_) {
    xb::Functions().Register(name_, std::move(previous_));
  } else {
    // The registered function outlives this object, so it needs a copy of the name rather than
    // access to the member.
    const std::string name = name_;
    xb::Functions().Register(
        name_, [name](std::span<const xb::Value> args) { return xb::RaiseNoFunction(name, args); });
    Withdrawn().insert(UpperName(name_));
  }
}

}  // namespace base
