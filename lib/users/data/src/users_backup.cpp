// The users table's backup copy.
#include "users/users_backup.h"

#include <string>

#include "base/file_copies.h"
#include "base/process_state.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace users {
namespace {

// Copies the table and, when it exists, its index; false when a copy failed.
bool CopyPair(const std::string& table, const std::string& index, const std::string& table_to,
              const std::string& index_to) {
  bool copied = base::QZCOPYFILE(table, table_to);
  // The index is copied even if the table's copy failed, because the call stands before the &&. A
  // missing index is not a failure.
  if (xb::FileExists(index)) copied = base::QZCOPYFILE(index, index_to) && copied;
  return copied;
}

}  // namespace

// Acts only when exactly one of the two tables exists: the backup restores a lost table, and a
// table without a backup gets one. With both present nothing is copied, so an older backup is not
// refreshed; with neither the answer is also true.
bool COMPRUEBAFICHEROUSUARIOS() {
  const std::string folder = base::CPATHSTART();
  const std::string dbf = folder + "Usuarios.dbf", cdx = folder + "Usuarios.cdx";
  const std::string seg = folder + "Usuarios.seg", sgx = folder + "Usuarios.sgx";
  const bool table = xb::FileExists(dbf);
  const bool backup = xb::FileExists(seg);
  if (!table && backup) return CopyPair(seg, sgx, dbf, cdx);
  if (table && !backup) return CopyPair(dbf, cdx, seg, sgx);
  return true;
}

void RegisterUsersBackupFunctions(xb::FunctionRegistry& registry) {
  registry.Add("COMPRUEBAFICHEROUSUARIOS", &COMPRUEBAFICHEROUSUARIOS);
}

}  // namespace users
