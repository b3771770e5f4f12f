// The users table's upgrade to the current structure.
#include "users/users_upgrade.h"

#include <span>
#include <string>
#include <string_view>

#include "base/process_state.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "record_fields.h"
#include "table_messages.h"
#include "users/password_scrambler.h"
#include "users/user_tables.h"
#include "xbase/area_guard.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Rebuilds the users table when its structure differs from the current layout, or when forced. The
// old table is opened exclusively and packed, its records are copied into a temporary table with
// password and security answer reset, and the two files then change places by renaming. Both
// tables must be closed before the renaming, and the tags are made last, on the table under its
// final name. Until the renaming the old table keeps its name, so a failure up to there only
// discards the temporary one.
constexpr const char* kTemporary = "tmpuser";
constexpr const char* kStep = "Actualización de la tabla de usuarios";

// The fields carried over from the old table by name.
constexpr std::string_view kCopied[] = {
    "CCODIGO",  "CNOMBRE",    "LACTIVO",    "ACCESOS1",  "ACCESOS2",  "ACCESOS3",
    "ACCESOS4", "LLOGO",      "ULTEMPRESA", "GRUPO",     "ULTMATRIZ", "NOCOPIAS",
    "LOOK2010", "LVERESCQEL", "LPERESCQEL", "LEXCLIENT", "LQELBRESP"};

// Worked out once before the copy, so all the users get the same two values.
struct ResetValues {
  std::string no_password;
  std::string no_answer;
};

// The current record of `from` appended to `to` with the reset values; false when not written.
bool CopyUser(xb::WorkArea& from, xb::WorkArea& to, const ResetValues& reset) {
  if (!to.AppendBlank()) return false;
  bool written = true;
  // Writes first and combines afterwards, so that one failed field does not stop the others from
  // being written.
  auto put = [&](std::string_view name, const xb::Value& value) {
    written = RequiredFieldPut(to, name, value) && written;
  };
  for (std::string_view name : kCopied) {
    const int source = from.FieldPos(name);
    const int target = to.FieldPos(name);
    // A field the old table lacks, such as NOCOPIAS in an older one, is left as AppendBlank made
    // it, and so is one whose type has changed. Only the source position is checked, so each name
    // in kCopied must also be in UsersTable.
    if (source > 0 && from.FieldType(source) == to.FieldType(target)) {
      written = to.FieldPut(target, from.FieldGet(source)) && written;
    }
  }
  // The old password, question and answer are not carried over; from here on every copied user
  // gets the same values. LQELBSUGE is set here as well, since it is not among the copied names.
  put("CCLAVE", xb::Value(reset.no_password));
  put("ESTADO", xb::Value("1"));
  put("CHGPASS", xb::Value(true));
  put("CADUCAPAS", xb::Value(true));
  put("DIASVIGEN", xb::Value(30));
  put("PREAVISO", xb::Value(7));
  put("PREGUNTA", xb::Value(std::string(kAnswerWidth, ' ')));
  put("RESPUESTA", xb::Value(reset.no_answer));
  put("DFECHA", xb::Value(xb::Today()));
  put("TRY", xb::Value(0));
  put("LQELBSUGE", xb::Value(true));
  return written;
}

// The first free name "user" + n + ".bak" of the folder (n from 1).
std::string FreeBackupName(const std::string& folder) {
  // With user1.bak and user2.bak present the result is user3.bak. A folder of that name also
  // counts as taken, because the table could not be renamed to it.
  for (int n = 1;; ++n) {
    std::string name = folder + "user" + std::to_string(n) + ".bak";
    if (!xb::FileExists(name) && !xb::FolderExists(name)) return name;
  }
}

// The rebuilt table put in the place of the old one, which is kept under a backup name; on
// failure everything is as it was before (the new table erased).
bool PutInPlace(const std::string& folder) {
  const std::string current = folder + UsersTable().name + ".dbf";
  const std::string rebuilt = folder + kTemporary + ".dbf";
  const std::string backup = FreeBackupName(folder);
  // An old table with memos keeps them beside its backup.
  auto memosBesideBackup = [&] {
    const std::string memo = folder + UsersTable().name + ".fpt";
    // Cutting the four characters of ".bak" pairs the names: user3.bak gets user3.fpt.
    const std::string backup_memo = backup.substr(0, backup.size() - 4) + ".fpt";
    if (xb::FileExists(memo)) (void)xb::RenameFile(memo, backup_memo);
  };
  // The old table must leave its name before the new one can take it. Between the two renames no
  // table has the current name, which is why a failed second rename is undone at once.
  bool moved = xb::RenameFile(current, backup).ok();
  if (moved && !xb::RenameFile(rebuilt, current).ok()) {
    moved = false;
    if (!xb::RenameFile(backup, current).ok()) {
      // The old table cannot get its name back: it stays whole under the backup's name.
      memosBesideBackup();
      (void)xb::EraseFile(rebuilt);
      kit::ShowBox(kit::BoxKind::Stop,
                   "No se ha podido sustituir la tabla de usuarios " + current +
                       " ni devolverle su nombre. La tabla anterior queda guardada como " + backup +
                       ".",
                   "Atención");
      return false;
    }
  }
  if (moved) {
    // The memo file moves only once the exchange has succeeded. After an undone exchange it has
    // not been moved, so it still stands beside its table.
    memosBesideBackup();
  } else {
    (void)xb::EraseFile(rebuilt);
    kit::ShowBox(
        kit::BoxKind::Stop,
        "No se ha podido sustituir la tabla de usuarios " + current + ". Se conserva sin cambios.",
        "Atención");
  }
  return moved;
}

}  // namespace

// Returns kCurrent when nothing needed doing, kPasswordsReset once the new table is in place, and
// kNotDone otherwise. With force the table is rebuilt even if its structure is already current.
UsersUpdate UPDATEUSUARIOS(bool force) {
  const std::string folder = base::CPATHSTART();
  const xb::AreaGuard keep;
  if (!base::LNETUSE(folder + UsersTable().name,
                     {.exclusive = true, .seconds = 0, .alias = UsersTable().name})) {
    return UsersUpdate::kNotDone;
  }
  // LNETUSE leaves the table it opened as the current area. The reference is taken now because
  // opening the temporary table changes the current area.
  xb::WorkArea& old_users = xb::Areas().Current();
  if (!force && SameStructure(old_users, UsersTable())) {
    old_users.Close();
    return UsersUpdate::kCurrent;
  }
  // Has to come before NoPassword and NoAnswer, whose results are dereferenced below without a
  // check.
  if (!RequirePasswordKey(kStep)) {
    old_users.Close();
    return UsersUpdate::kNotDone;
  }
  const ResetValues reset{*NoPassword(), *NoAnswer()};
  const std::string temporary = folder + kTemporary;
  (void)xb::EraseFile(temporary + ".dbf");
  (void)xb::EraseFile(temporary + ".cdx");
  if (!xb::DbfTable::Create(temporary + ".dbf", UsersTable().fields)) {
    old_users.Close();
    SayNotCreated(temporary + ".dbf");
    return UsersUpdate::kNotDone;
  }
  if (!base::LNETUSE(temporary, {.exclusive = true, .seconds = 0, .alias = kTemporary})) {
    old_users.Close();
    (void)xb::EraseFile(temporary + ".dbf");
    return UsersUpdate::kNotDone;
  }
  xb::WorkArea& new_users = xb::Areas().Current();
  // The table kept as the backup holds only its live users.
  if (!old_users.Pack()) {
    // Both tables are closed before the temporary file is erased, as an open file may not be
    // erasable.
    new_users.Close();
    old_users.Close();
    (void)xb::EraseFile(temporary + ".dbf");
    kit::ShowBox(kit::BoxKind::Stop,
                 "No se ha podido empaquetar la tabla de usuarios. No se ha actualizado.",
                 "Atención");
    return UsersUpdate::kNotDone;
  }
  bool copied = true;
  for (old_users.GoTop(); !old_users.Eof(); old_users.Skip(1)) {
    // The loop goes on after a failed record, but a single failure is enough to discard the whole
    // new table later.
    copied = CopyUser(old_users, new_users, reset) && copied;
  }
  // Close comes first in the expression so that it runs in any case, and its failure counts as a
  // failed copy.
  copied = new_users.Close() && copied;
  old_users.Close();
  if (!copied) {
    (void)xb::EraseFile(temporary + ".dbf");
    kit::ShowBox(kit::BoxKind::Stop,
                 "No se han podido copiar los usuarios a la nueva tabla. La tabla de usuarios se "
                 "conserva sin cambios.",
                 "Atención");
    return UsersUpdate::kNotDone;
  }
  if (!PutInPlace(folder)) return UsersUpdate::kNotDone;
  (void)xb::EraseFile(folder + UsersTable().name + ".cdx");
  // The old index has just been erased, so the tags are built from nothing. The new table is
  // already in place, so the result stays kPasswordsReset even if it cannot be opened here;
  // QZW_CREAUSUARIOS indexes a users table that has no index.
  if (base::LNETUSE(folder + UsersTable().name,
                    {.exclusive = true, .seconds = 0, .alias = UsersTable().name})) {
    CreateTags(xb::Areas().Current(), UsersTable());
    xb::Areas().Current().Close();
  }
  return UsersUpdate::kPasswordsReset;
}

// True means only that the table was rebuilt. An already current table and a failed upgrade both
// give false.
void RegisterUsersUpgradeFunctions(xb::FunctionRegistry& registry) {
  registry.Register("UPDATEUSUARIOS", [](std::span<const xb::Value> args) {
    const bool force = !args.empty() && args[0].IsTrue();
    return xb::Value(UPDATEUSUARIOS(force) == UsersUpdate::kPasswordsReset);
  });
}

}  // namespace users
