// Loading, resolving and freeing for the declared DLL functions.
#include "kit/dll_function.h"

#include "kit/message_boxes.h"

namespace kit {
namespace {

struct Win32Loader final : DllLoader {
  HMODULE Load(const std::string& name, uint32_t& error) override {
    // Clears an older error, so that a failed load does not report it.
    SetLastError(0);
    HMODULE module = LoadLibraryA(name.c_str());
    error = module ? 0 : static_cast<uint32_t>(GetLastError());
    return module;
  }
  FARPROC Find(HMODULE module, const char* entry) override { return GetProcAddress(module, entry); }
  void Free(HMODULE module) override { FreeLibrary(module); }
};

// "_Name@n": the leading underscore, the name, "@" and decimal digits only.
bool IsDecorated(const std::string& entry) {
  // At least one character must stand between the underscore and the last "@": "_A@0" passes,
  // "_@12" does not.
  const size_t at = entry.rfind('@');
  if (entry.size() < 4 || entry[0] != '_' || at == std::string::npos || at < 2 ||
      at + 1 == entry.size()) {
    return false;
  }
  return entry.find_first_not_of("0123456789", at + 1) == std::string::npos;
}

}  // namespace

DllLoader& DllLoader::Production() {
  static Win32Loader loader;
  return loader;
}

std::string DllLoadFailureText(uint32_t error, const std::string& dll) {
  return "Error code: " + std::to_string(error) + " loading " + dll;
}

namespace dll_detail {

// Gives the names to try, the entry as written first. "_Foo@8" is followed by "Foo". A plain "Foo"
// with 8 bytes of arguments is followed by "_Foo@8" if it is a standard call, and otherwise stands
// alone.
std::vector<std::string> EntryNames(const std::string& entry, size_t stack_bytes, bool standard) {
  std::vector<std::string> names{entry};
  if (IsDecorated(entry)) {
    names.push_back(entry.substr(1, entry.rfind('@') - 1));
  } else if (standard) {
    names.push_back("_" + entry + "@" + std::to_string(stack_bytes));
  }
  return names;
}

// Loads the DLL and looks for the entry. A failed load may show a box, depending on failure, but
// an entry that is not found is passed over silently.
BoundEntry::BoundEntry(const std::string& dll, const std::string& entry,
                       std::optional<Ordinal> ordinal, size_t stack_bytes, bool standard,
                       DllFailure failure)
    : loader_(Seam<DllLoader>::Get()) {
  uint32_t error = 0;
  module_ = loader_.Load(dll, error);
  if (!module_) {
    if (failure == DllFailure::Report) ShowBox(BoxKind::Alert, DllLoadFailureText(error, dll));
    return;
  }
  if (ordinal) {
    // An ordinal takes the place of the name pointer. With an ordinal the names are not tried,
    // even when it is not found.
    proc_ = loader_.Find(module_, MAKEINTRESOURCEA(ordinal->value));
    return;
  }
  for (const std::string& name : EntryNames(entry, stack_bytes, standard)) {
    proc_ = loader_.Find(module_, name.c_str());
    if (proc_) return;
  }
}

BoundEntry::~BoundEntry() {
  // Balances this object's own load, through the same loader.
  if (module_) loader_.Free(module_);
}

}  // namespace dll_detail
}  // namespace kit
