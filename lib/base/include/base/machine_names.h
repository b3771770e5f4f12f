// Who and where: the Windows user name and the computer name, read through one seam so that
// tests fix them. The library's computer name is the registry's (GETCOMPUTERNAME).
#pragma once

#include <string>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

class MachineNames {
 public:
  virtual ~MachineNames() = default;
  // GetUserNameA (up to 256 characters); "" on failure.
  virtual std::string UserName() = 0;
  // The value "Computername" of HKEY_LOCAL_MACHINE
  // "SYSTEM\CurrentControlSet\Control\ComputerName\ComputerName"; "" when missing.
  virtual std::string ComputerName() = 0;
  static MachineNames& Production();
};

// GETCOMPUTERNAME: the computer name of the installed seam.
std::string GETCOMPUTERNAME();
// The Windows user name of the installed seam.
std::string WindowsUserName();

// Registers GETCOMPUTERNAME.
void RegisterMachineNameFunctions(xb::FunctionRegistry& registry);

}  // namespace base
