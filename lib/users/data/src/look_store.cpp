// The dark-look choice in the current user's record of the users table in the start folder.
#include "users/look_store.h"

#include "base/process_state.h"
#include "base/table_access.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace users {
namespace {

constexpr double kOpenSeconds = 3;

}  // namespace

bool RememberDarkLook(bool lOn) {
  // The caller's area is current again at the end, also after a failed open (which leaves an
  // empty area selected).
  const xb::AreaGuard keep;
  if (!base::LNETUSE(base::CPATHSTART() + "Usuarios",
                     {.seconds = kOpenSeconds, .alias = "_Usuarios", .order = 1})) {
    return false;
  }
  xb::WorkArea& table = xb::Areas().Current();
  bool stored = false;
  // Without its index the user cannot be sought: nothing is written.
  if (table.order() && table.Seek(xb::Value(base::CCODUSER())) && base::LNETRECLOCK()) {
    stored = FieldPut(table, "LOOK2010", xb::Value(lOn));  // false for a table without it
    table.Unlock();
  }
  table.Close();
  return stored;
}

}  // namespace users
