// The machine names from Win32 and the registry.
#include "base/machine_names.h"

#include <windows.h>

#include "kit/registry.h"
#include "xbase/registry.h"

namespace base {
namespace {

struct Win32Names final : MachineNames {
  std::string UserName() override {
    char buffer[257] = {};
    // On entry the size of the buffer, which has room for the 256 characters Windows allows in a
    // user name and the terminator.
    DWORD size = sizeof buffer;
    if (!GetUserNameA(buffer, &size)) return {};
    return std::string(buffer);
  }
  std::string ComputerName() override {
    // Reads the name stored in the registry; a missing value gives "".
    const kit::TReg32 key(HKEY_LOCAL_MACHINE,
                          "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName");
    return key.Get("Computername").value_or("");
  }
};

}  // namespace

MachineNames& MachineNames::Production() {
  // One instance for the whole run, so the returned reference stays valid for callers.
  static Win32Names names;
  return names;
}

// This function and the next take the instance from kit::Seam and do not name Win32Names, so they
// depend only on the MachineNames interface.
std::string GETCOMPUTERNAME() { return kit::Seam<MachineNames>::Get().ComputerName(); }
std::string WindowsUserName() { return kit::Seam<MachineNames>::Get().UserName(); }

void RegisterMachineNameFunctions(xb::FunctionRegistry& registry) {
  registry.Add("GETCOMPUTERNAME", &GETCOMPUTERNAME);
}

}  // namespace base
