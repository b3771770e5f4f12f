// The logout and the backup-copies choices.
#include "users/logout.h"

#include <span>

#include "base/error_policy.h"
#include "base/named_fields.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "table_making.h"
#include "users/login_state.h"
#include "users/user_tables.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Marks the user as no longer active at logout and keeps the choices about backup copies. Each
// operation on the stored record opens its own LogoutTable, finds the user named by the login
// state, and closes the table again on leaving its scope. The NOCOPIAS choice lives in that
// record, whereas the two LogoutFlags values last as long as the process.
constexpr const char* kLogoutAlias = "_Usuarios";

struct LogoutFlags {
  bool show_dialog = true;
  bool copies = false;
};
LogoutFlags& LogoutState() {
  static LogoutFlags flags;
  return flags;
}

// The users table of the start folder opened shared under "_Usuarios" (3 seconds) in code order,
// closed again and the caller's area selected when it goes.
class LogoutTable {
 public:
  // The caller's area is noted before opening, which changes the current one. Order 1 is needed by
  // the seek in User. If the table is missing or cannot be opened, area_ stays null and User finds
  // nobody.
  LogoutTable() : previous_(xb::Areas().CurrentArea()) {
    if (!Exists(UsersTable())) return;
    open_ = base::LNETUSE(base::CPATHSTART() + UsersTable().name,
                          {.seconds = 3, .alias = kLogoutAlias});
    if (open_) {
      area_ = &xb::Areas().Current();
      xb::OrderSetFocus(*area_, 1);
    }
  }
  ~LogoutTable() {
    // Closes the table only if it was opened here, but returns to the caller's area in either
    // case.
    if (area_) area_->Close();
    xb::Areas().Select(previous_);
  }
  LogoutTable(const LogoutTable&) = delete;
  LogoutTable& operator=(const LogoutTable&) = delete;

  // The logged-in user's record, or nullptr.
  xb::WorkArea* User() {
    if (!area_ || !area_->Seek(xb::Value(CCODUSUARIO()))) return nullptr;
    return area_;
  }

 private:
  int previous_;
  bool open_ = false;
  xb::WorkArea* area_ = nullptr;
};

}  // namespace

// Clears the active flag of the logged-in user; true means that the flag was really written. It
// does nothing unless logout is switched on and QZ_LPRIMERO is true.
bool LOGOUT() {
  if (!LHACERLOGOUT() || !base::QZ_LPRIMERO()) return false;
  // Held at false during the work, so a nested call returns at once; it is set back to true on
  // success and failure alike.
  base::QZ_LPRIMERO(false);
  bool done = false;
  {
    // The inner block closes the table before QZ_LPRIMERO is restored.
    LogoutTable table;
    if (xb::WorkArea* user = table.User()) {
      const uint32_t recno = user->RecNo();
      if (base::RetryEveryHalfSecond(1, [&] { return user->RLock(recno); })) {
        done = base::RequiredFieldPut(*user, "LACTIVO", xb::Value(false));
        user->Unlock();
      }
    }
  }
  base::QZ_LPRIMERO(true);
  return done;
}

// No value means that the table or the user was not found, which is distinct from a stored false.
std::optional<bool> StoredNoCopies() {
  LogoutTable table;
  xb::WorkArea* user = table.User();
  if (!user) return std::nullopt;
  const xb::Value value = base::RequiredFieldValue(*user, "NOCOPIAS");
  return value.IsTrue();
}

// Copies are shown unless the user's record says otherwise, so a missing user gives true.
bool LMOSTRARCOPIAS() { return !StoredNoCopies().value_or(false); }

bool CHEQUEAFILES(bool no_copies) {
  LogoutTable table;
  xb::WorkArea* user = table.User();
  if (!user) return false;
  const uint32_t recno = user->RecNo();
  base::RetryEveryHalfSecond(0, [&] { return user->RLock(recno); });
  const bool written = base::RequiredFieldPut(*user, "NOCOPIAS", xb::Value(no_copies));
  user->Unlock();
  return written;
}

bool MOSTRARDLGCOPIAS(std::optional<bool> on) {
  if (on) LogoutState().show_dialog = *on;
  return LogoutState().show_dialog;
}

bool CopiesRequested(std::optional<bool> on) {
  if (on) LogoutState().copies = *on;
  return LogoutState().copies;
}

void RegisterLogoutFunctions(xb::FunctionRegistry& registry) {
  registry.Add("LOGOUT", &LOGOUT);
  registry.Add("LMOSTRARCOPIAS", &LMOSTRARCOPIAS);
  registry.Register("CHEQUEAFILES", [](std::span<const xb::Value> args) {
    return xb::Value(CHEQUEAFILES(!args.empty() && args[0].IsTrue()));
  });
  registry.Register("MOSTRARDLGCOPIAS", [](std::span<const xb::Value> args) {
    std::optional<bool> on;
    // An argument that is not logical is ignored, and the call then just reads the setting.
    if (!args.empty() && args[0].IsLogical()) on = args[0].AsLogical();
    return xb::Value(MOSTRARDLGCOPIAS(on));
  });
}

}  // namespace users
