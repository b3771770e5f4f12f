// The production store of the dark-look choice: the current user's record of the users table
// in the start folder.
#include "base/process_state.h"
#include "base/table_access.h"
#include "window/links.h"
#include "xbase/work_area.h"

namespace window {
namespace {

constexpr double kOpenSeconds = 3;

struct UsersTableStore final : DarkLookStore {
  bool Remember(bool lOn) override {
    xb::AreaSet& areas = xb::Areas();
    const int previous = areas.CurrentArea();
    if (!base::LNETUSE(base::CPATHSTART() + "Usuarios",
                       {.seconds = kOpenSeconds, .alias = "_Usuarios", .order = 1})) {
      areas.Select(previous);  // the failed open left an empty area selected
      return false;
    }
    xb::WorkArea& users = areas.Current();
    bool stored = false;
    // Without its index the user cannot be sought: nothing is written.
    if (users.order() && users.Seek(xb::Value(base::CCODUSER())) && base::LNETRECLOCK()) {
      if (const int pos = users.FieldPos("LOOK2010"); pos > 0) {
        stored = users.FieldPut(pos, xb::Value(lOn));
      }
      users.Unlock();
    }
    users.Close();
    areas.Select(previous);
    return stored;
  }
};

}  // namespace

DarkLookStore& DarkLookStore::Production() {
  static UsersTableStore store;
  return store;
}

}  // namespace window
