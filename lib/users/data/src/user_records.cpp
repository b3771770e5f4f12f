// The users window's writes to the users table.
#include "users/user_records.h"

#include <span>
#include <vector>

#include "base/error_policy.h"
#include "base/file_copies.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/table_maintenance.h"
#include "kit/message_boxes.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "users/login_rules.h"
#include "users/login_state.h"
#include "users/window_layouts.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

constexpr size_t kUserRecordsAccessWidth = 255;
// The order is fixed by UserValues::flags: entry i here is read from and written to flags[i], so
// moving a name would swap two permissions.
constexpr std::array<const char*, 5> kUserRecordsFlags{"LVERESCQEL", "LPERESCQEL", "LEXCLIENT",
                                                       "LQELBRESP", "LQELBSUGE"};
// Entry i holds the string of permission set i + 1. The users and groups tables use the same
// names, which lets the strings be copied across by name.
constexpr std::array<const char*, 4> kUserRecordsStrings{"ACCESOS1", "ACCESOS2", "ACCESOS3",
                                                         "ACCESOS4"};

bool IsUserCode(std::string_view code) {
  return code.size() == 2 && kUserCodeAlphabet.find(code[0]) != std::string_view::npos &&
         kUserCodeAlphabet.find(code[1]) != std::string_view::npos;
}

// The group's record when the code is not blank and the group exists.
bool SeekUserGroup(xb::WorkArea& groups, std::string_view group) {
  // On success the groups area stands on the group's record and the callers read their fields from
  // there. Neither its earlier position nor its order is put back.
  const std::string code = xb::Upper(xb::AllTrim(group));
  if (code.empty() || !groups.Used()) return false;
  xb::OrderSetFocus(groups, 1);
  return groups.Seek(xb::Value(code));
}

// State, password rules, question, answer, date, tries and flags; the expiry settings unless
// kept.
void PutUserRules(xb::WorkArea& users, const UserValues& values, bool expiry,
                  const std::string* answer) {
  // Any state other than 1 is stored as "2". The caller must already hold the lock on the record,
  // and commits and unlocks it afterwards.
  FieldPut(users, "ESTADO", xb::Value(values.state == 1 ? "1" : "2"));
  FieldPut(users, "CHGPASS", xb::Value(values.change_password));
  if (expiry) {
    FieldPut(users, "CADUCAPAS", xb::Value(values.password_expires));
    FieldPut(users, "DIASVIGEN", xb::Value(values.days_valid));
    FieldPut(users, "PREAVISO", xb::Value(values.days_warning));
  }
  FieldPut(users, "PREGUNTA", xb::Value(values.question));
  // Without an answer the stored one stays untouched.
  if (answer) FieldPut(users, "RESPUESTA", xb::Value(*answer));
  FieldPut(users, "DFECHA", xb::Value(xb::Today()));
  // Saving with state 1 puts the tries back to 3, whatever was left of them; any other state
  // stores 0.
  FieldPut(users, "TRY", xb::Value(values.state == 1 ? 3 : 0));
  for (size_t i = 0; i < kUserRecordsFlags.size(); ++i) {
    FieldPut(users, kUserRecordsFlags[i], xb::Value(values.flags[i]));
  }
}

// The scrambled password and answer the values define (nullopt inside: not given); false when
// one is given and no key is configured.
bool ScrambleUserSecrets(const UserValues& values, std::optional<std::string>* password,
                         std::optional<std::string>* answer) {
  // Both callers run this before they lock or append, so a missing key stops them with the table
  // unchanged.
  if (values.password) {
    *password = ScrambledPassword(*values.password);
    if (!*password) return false;
  }
  if (values.answer) {
    *answer = ScrambledAnswer(*values.answer);
    if (!*answer) return false;
  }
  return true;
}

// Opens the table anew under its own alias for each question, so a users table the caller has open
// does not move. A missing file, a failed open, an unknown user and a missing field all answer
// false.
bool ReadUserFlag(std::optional<std::string> user, const char* flag) {
  xb::AreaGuard keep;
  const std::string file = base::CPATHSTART() + "Usuarios.dbf";
  if (!xb::FileExists(file)) return false;
  if (!base::LNETUSE(file, {.seconds = 3, .alias = "_Usuarios"})) return false;
  xb::WorkArea& area = xb::Areas().Current();
  bool value = false;
  // The comma sets order 1 before the seek, which depends on it. Without a given user the current
  // one is looked up.
  if (xb::OrderSetFocus(area, 1), area.Seek(xb::Value(user ? *user : CCODUSUARIO()))) {
    value = FieldFlag(area, flag);
  }
  area.Close();
  return value;
}

// Re-indexes one map table (erasing its index first); missing tables are left.
bool ReindexMapTable(const std::string& table, bool with_name) {
  const std::string dbf = base::CPATHSTART() + table + ".dbf";
  // A missing table counts as done, so NTXMAPAS also succeeds for a user who has no maps.
  if (!xb::FileExists(dbf)) return true;
  base::CHECKMDX(dbf);
  (void)xb::EraseFile(base::CPATHSTART() + table + ".cdx");
  xb::AreaGuard keep;
  if (!base::LNETUSE(dbf, {.exclusive = true, .seconds = 0, .new_area = false})) return false;
  xb::WorkArea& area = xb::Areas().Current();
  // The first map table gets unique Cod and Nombre tags, the second a single Cod tag that admits
  // repeated codes.
  bool made = xb::OrderCreate(area, "Cod", "Cod", {.unique = with_name});
  // The call stands before "&& made" so that the second tag is tried even when the first one
  // failed.
  if (with_name) made = xb::OrderCreate(area, "Nombre", "Nombre", {.unique = true}) && made;
  area.Close();
  return made;
}

}  // namespace

// Anything that is not a two-character user code, including the "" of an empty table, starts the
// series at the supervisor's code.
std::string NextUserCode(std::string_view highest) {
  if (!IsUserCode(highest)) return std::string(kSupervisorCode);
  // The series ends here and answers the same code again. As that code is then taken, AddUser
  // refuses it.
  if (highest == "ZZ") return "ZZ";
  std::string code(highest);
  const size_t second = kUserCodeAlphabet.find(code[1]);
  if (second + 1 < kUserCodeAlphabet.size()) {
    code[1] = kUserCodeAlphabet[second + 1];
  } else {
    // The second character was the last of the alphabet: the first moves one on and the second
    // starts again at '0'.
    code[0] = kUserCodeAlphabet[kUserCodeAlphabet.find(code[0]) + 1];
    code[1] = '0';
  }
  return code;
}

// Takes the last code in order 1 and answers its successor. The record is put back afterwards, but
// order 1 stays selected.
std::string CNEWCODIGO(xb::WorkArea& users) {
  const uint32_t recno = users.RecNo();
  xb::OrderSetFocus(users, 1);
  users.GoBottom();
  const std::string highest = users.Eof() ? "" : xb::Upper(FieldText(users, "CCODIGO"));
  users.GoTo(recno);
  return NextUserCode(highest);
}

// A malformed code answers false just like a taken one, so false does not prove that the user
// exists. The record is put back; order 1 stays selected.
bool IsFreeUserCode(xb::WorkArea& users, std::string_view code) {
  if (!IsUserCode(code)) return false;
  const uint32_t recno = users.RecNo();
  xb::OrderSetFocus(users, 1);
  const bool exists = users.Seek(xb::Value(code));
  users.GoTo(recno);
  return !exists;
}

bool LNOUSER(xb::WorkArea& users, std::string_view code) {
  if (IsFreeUserCode(users, code)) return true;
  kit::ShowBox(kit::BoxKind::Stop, "Código de usuario no válido o ya existe", "Atención");
  return false;
}

UserValues ReadUserValues(xb::WorkArea& users) {
  UserValues values;
  values.code = xb::AllTrim(FieldText(users, "CCODIGO"));
  values.name = xb::RTrim(FieldText(users, "CNOMBRE"));
  // The stored password and answer are not read back. Left at nullopt they mean "not given", and
  // ModifyUser then keeps what the record holds.
  values.password.reset();
  values.group = xb::AllTrim(FieldText(users, "GRUPO"));
  const std::string state = xb::AllTrim(FieldText(users, "ESTADO"));
  // A blank state counts as 1; anything else but "1" reads as 2.
  values.state = state.empty() || state == "1" ? 1 : 2;
  values.change_password = FieldFlag(users, "CHGPASS");
  values.password_expires = FieldFlag(users, "CADUCAPAS");
  values.days_valid = static_cast<int>(FieldNumber(users, "DIASVIGEN"));
  values.days_warning = static_cast<int>(FieldNumber(users, "PREAVISO"));
  values.question = xb::RTrim(FieldText(users, "PREGUNTA"));
  values.answer.reset();
  for (size_t i = 0; i < kUserRecordsFlags.size(); ++i) {
    values.flags[i] = FieldFlag(users, kUserRecordsFlags[i]);
  }
  return values;
}

// Checks the code, scrambles the secrets and reads the group before appending, so that a refusal
// on any of these leaves no half-filled record behind.
bool AddUser(xb::WorkArea& users, xb::WorkArea& groups, const UserValues& values) {
  if (!IsFreeUserCode(users, values.code)) return false;
  std::optional<std::string> password, answer;
  if (!ScrambleUserSecrets(values, &password, &answer)) return false;
  // A new record needs a value in both fields, so what was not given becomes the scrambled blank.
  // Without a key that is nullopt too, and the next check gives up.
  if (!password) password = NoPassword();
  if (!answer) answer = NoAnswer();
  if (!password || !answer) return false;
  std::array<std::string, 4> strings;
  std::string group;
  if (SeekUserGroup(groups, values.group)) {
    group = FieldText(groups, "CODIGO");
    // A new user takes over all four strings of the group, not just one permission set.
    for (size_t i = 0; i < strings.size(); ++i)
      strings[i] = FieldText(groups, kUserRecordsStrings[i]);
  } else {
    // Without a valid group the user starts with '0' at all 255 positions of the four strings and
    // with a blank group code.
    strings.fill(std::string(kUserRecordsAccessWidth, '0'));
  }
  xb::AreaGuard keep;
  // LNETRECADD is given no area, so it needs users selected. The guard gives the caller's
  // selection back on return.
  xb::Areas().Select(users.number());
  if (!base::LNETRECADD(1)) return false;
  FieldPut(users, "CCODIGO", xb::Value(values.code));
  FieldPut(users, "CNOMBRE", xb::Value(values.name));
  FieldPut(users, "CCLAVE", xb::Value(*password));
  FieldPut(users, "LLOGO", xb::Value(true));
  FieldPut(users, "GRUPO", xb::Value(group));
  for (size_t i = 0; i < strings.size(); ++i)
    FieldPut(users, kUserRecordsStrings[i], xb::Value(strings[i]));
  PutUserRules(users, values, true, &*answer);
  FieldPut(users, "LOOK2010", xb::Value(false));
  // Committed while the record is still locked, so that nobody can lock it between the writes and
  // the commit.
  users.Commit();
  users.Unlock(users.RecNo());
  return true;
}

// Rewrites the current record of users; the user code itself is not changed. A move to another
// existing group also brings that group's access string and expiry settings, unless keep_current
// answers true.
bool ModifyUser(xb::WorkArea& users, xb::WorkArea& groups, const UserValues& values,
                int permission_set, const std::function<bool()>& keep_current) {
  std::optional<std::string> password, answer;
  if (!ScrambleUserSecrets(values, &password, &answer)) return false;
  {
    // The lock covers the record users stands on, so the area must not move before the unlock at
    // the end. The group search moves only the groups area.
    xb::AreaGuard keep;
    xb::Areas().Select(users.number());
    if (!base::LNETRECLOCK(1)) return false;
  }
  // Read before GRUPO is overwritten below, as the comparison needs the old group.
  const std::string stored_group = xb::Upper(xb::AllTrim(FieldText(users, "GRUPO")));
  const bool group_exists = SeekUserGroup(groups, values.group);
  bool expiry = true;
  UserValues written = values;
  if (group_exists && xb::Upper(xb::AllTrim(values.group)) != stored_group) {
    // The question is asked while the record is locked. An empty function counts as "do not keep".
    if (keep_current && keep_current()) {
      // Keeping means that the three expiry fields are not written at all, so values passed in for
      // them are dropped as well.
      expiry = false;
    } else {
      // Only the string of this permission set is taken from the group: 2 copies ACCESOS2, while 0
      // or 5 copies ACCESOS1. The other three stay as they were.
      const int set = permission_set >= 1 && permission_set <= 4 ? permission_set : 1;
      const char* field = kUserRecordsStrings[static_cast<size_t>(set - 1)];
      FieldPut(users, field, xb::Value(FieldText(groups, field)));
      // The group's expiry settings replace the ones passed in; PutUserRules stores them from
      // written.
      written.password_expires = FieldFlag(groups, "CADUCAPAS");
      written.days_valid = static_cast<int>(FieldNumber(groups, "DIASVIGEN"));
      written.days_warning = static_cast<int>(FieldNumber(groups, "PREAVISO"));
    }
  }
  FieldPut(users, "CNOMBRE", xb::Value(values.name));
  if (password) FieldPut(users, "CCLAVE", xb::Value(*password));
  // A group that does not exist blanks the field, and the user's access strings stay as they are.
  FieldPut(users, "GRUPO", xb::Value(group_exists ? FieldText(groups, "CODIGO") : std::string()));
  PutUserRules(users, written, expiry, answer ? &*answer : nullptr);
  users.Commit();
  users.Unlock(users.RecNo());
  return true;
}

std::optional<InheritedExpiry> InheritExpiry(xb::WorkArea& groups, std::string_view group,
                                             std::string_view last_seen, bool forced) {
  const std::string code = xb::Upper(xb::AllTrim(group));
  // Unless forced, a group equal to the last one seen, apart from case and outer blanks, gives
  // nothing, so that days already typed are not overwritten.
  if (!forced && code == xb::Upper(xb::AllTrim(last_seen))) return std::nullopt;
  if (!SeekUserGroup(groups, code)) {
    if (!forced) return std::nullopt;
    // Forced with an unknown or blank group, the answer is 30 days of validity and 7 of warning.
    return InheritedExpiry{std::nullopt, 30, 7};
  }
  InheritedExpiry inherited{std::nullopt, static_cast<int>(FieldNumber(groups, "DIASVIGEN")),
                            static_cast<int>(FieldNumber(groups, "PREAVISO"))};
  // A forced call leaves password_expires at nullopt, so the caller gets days but no word on
  // whether the password expires.
  if (!forced) inherited.password_expires = FieldFlag(groups, "CADUCAPAS");
  return inherited;
}

// In order 2 the typed text is sought in upper case, otherwise exactly as typed. A miss puts the
// record back, but the chosen order stays selected in both cases.
bool SeekUserTyped(xb::WorkArea& users, int order, std::string_view typed) {
  const uint32_t recno = users.RecNo();
  xb::OrderSetFocus(users, order == 2 ? 2 : 1);
  const std::string key = order == 2 ? xb::Upper(typed) : std::string(typed);
  if (users.Seek(xb::Value(key))) return true;
  users.GoTo(recno);
  return false;
}

std::optional<UserDeletionRefusal> RefuseUserDeletion(std::string_view acting,
                                                      std::string_view user) {
  // Tested first, so a supervisor trying to delete their own user gets the active-user message,
  // not the supervisor one.
  if (xb::AllTrim(acting) == xb::AllTrim(user)) return UserDeletionRefusal::kActiveUser;
  if (xb::AllTrim(user) == kSupervisorCode) return UserDeletionRefusal::kSupervisor;
  return std::nullopt;
}

std::pair<std::string, std::string> RefusalMessage(UserDeletionRefusal refusal) {
  if (refusal == UserDeletionRefusal::kActiveUser) {
    return {"No se puede eliminar el usuario activo", "Acceso denegado"};
  }
  return {"El Supervisor no puede ser eliminado", "Eliminación denegada"};
}

void EraseUserFiles(std::string_view user) {
  base::DELIMPRDBF(user);
  base::DELVENDBF(user);
  DELCONFBRW(std::string(user));
  DELMAPAS(user);
}

void DELMAPAS(std::string_view user) {
  const std::string folder = base::CPATHSTART();
  // The trimmed code is part of the file name: user "05" has MapaCF05.dbf, MapaCV05.cdx and so on.
  // Files that do not exist are passed over and a failed erase is not reported.
  const std::string code = xb::AllTrim(user);
  for (const char* table : {"MapaCF", "MapaCV", "MapnCF"}) {
    for (const char* extension : {".dbf", ".cdx", ".ntx", ".fpt"}) {
      const std::string file = folder + table + code + extension;
      if (xb::FileExists(file)) (void)xb::EraseFile(file);
    }
  }
}

bool NTXMAPAS() {
  const std::string user = xb::AllTrim(CCODUSUARIO());
  // Both results are taken before they are combined, so a failure on the first table does not skip
  // the second.
  const bool first = ReindexMapTable("MapaCF" + user, true);
  const bool second = ReindexMapTable("MapaCV" + user, false);
  return first && second;
}

bool IsAdministratorsGroup(std::string_view group) {
  return xb::AllTrim(group) == kAdministratorsGroup;
}

bool LISADMIN(xb::WorkArea& users, std::string_view user) {
  const base::KeptPosition kept(users);
  xb::OrderSetFocus(users, 1);
  // The group is read while users still stands on the found record, because kept is destroyed only
  // after the result is worked out. An unknown user is no administrator.
  return users.Seek(xb::Value(user)) && IsAdministratorsGroup(FieldText(users, "GRUPO"));
}

// Acts on the record users stands on. It refuses at end of file, on the acting user's own record
// and when the acting user is not in the administrators' group.
bool ReleaseOtherUser(xb::WorkArea& users, std::string_view acting) {
  if (users.Eof()) return false;
  const uint32_t recno = users.RecNo();
  const std::string user = xb::AllTrim(FieldText(users, "CCODIGO"));
  if (user == xb::AllTrim(acting) || !LISADMIN(users, acting)) return false;
  // LISADMIN looks up the acting user in this same area, so the record to release is selected
  // again by number before the release.
  users.GoTo(recno);
  return ReleaseUser(users);
}

// Appends a record with just the user's code. It does not look for one that is already there.
bool SAVECONFIG(xb::WorkArea& config, std::string_view user) {
  if (!config.Used()) return false;
  xb::AreaGuard keep;
  xb::Areas().Select(config.number());
  if (!base::LNETRECADD(1)) return false;
  FieldPut(config, "CCODIGO", xb::Value(xb::AllTrim(user)));
  config.Commit();
  config.Unlock(config.RecNo());
  return true;
}

bool DELCONFIG(xb::WorkArea& config, std::string_view user) {
  if (!config.Used()) return false;
  xb::OrderSetFocus(config, 1);
  const std::string code = xb::AllTrim(user);
  bool found = config.Seek(xb::Value(code));
  // The tag holds deleted records too: the user's live one is sought among equal keys.
  while (found && config.Deleted()) {
    config.Skip(1);
    // Skip may land on the next user's record, so the code is compared again: after a deleted "05"
    // a second "05" is taken, while "06" ends the search.
    found = !config.Eof() && xb::AllTrim(FieldText(config, "CCODIGO")) == code;
  }
  // The record is locked before it is marked as deleted. A user without a live record and a
  // refused lock both answer false.
  if (!found || !config.RLock(config.RecNo())) return false;
  const bool deleted = config.Delete();
  config.Commit();
  config.Unlock(config.RecNo());
  return deleted;
}

bool COPIAFINUSUARIOS() {
  const std::string folder = base::CPATHSTART();
  bool copied = base::QZCOPYFILE(folder + "Usuarios.dbf", folder + "Usuarios.seg");
  if (xb::FileExists(folder + "Usuarios.cdx")) {
    // The index is copied even when the table's copy failed, as the call comes before "&& copied".
    // A table without an index file is no failure.
    copied = base::QZCOPYFILE(folder + "Usuarios.cdx", folder + "Usuarios.sgx") && copied;
  }
  return copied;
}

// Like the four readers below, it answers for the current user when no code is given.
bool LPUEDEVERESCRITORIOQELB(std::optional<std::string> user) {
  return ReadUserFlag(std::move(user), "LVERESCQEL");
}
bool LPUEDEPERSONALIZARESCRITORIOQELB(std::optional<std::string> user) {
  return ReadUserFlag(std::move(user), "LPERESCQEL");
}
bool LPUEDEEXCLUSIVOCLIENTES(std::optional<std::string> user) {
  return ReadUserFlag(std::move(user), "LEXCLIENT");
}
bool LPUEDEQELBRESPONDE(std::optional<std::string> user) {
  return ReadUserFlag(std::move(user), "LQELBRESP");
}
bool LPUEDEQELBSUGERENCIAS(std::optional<std::string> user) {
  return ReadUserFlag(std::move(user), "LQELBSUGE");
}

void RegisterUserRecordsFunctions(xb::FunctionRegistry& registry) {
  using Reader = bool (*)(std::optional<std::string>);
  const std::vector<std::pair<const char*, Reader>> readers{
      {"LPUEDEVERESCRITORIOQELB", &LPUEDEVERESCRITORIOQELB},
      {"LPUEDEPERSONALIZARESCRITORIOQELB", &LPUEDEPERSONALIZARESCRITORIOQELB},
      {"LPUEDEEXCLUSIVOCLIENTES", &LPUEDEEXCLUSIVOCLIENTES},
      {"LPUEDEQELBRESPONDE", &LPUEDEQELBRESPONDE},
      {"LPUEDEQELBSUGERENCIAS", &LPUEDEQELBSUGERENCIAS}};
  for (const auto& [name, reader] : readers) {
    // The reader is captured by value, because the list is gone once this function returns and the
    // registry calls the lambda later.
    registry.Register(name, [reader](std::span<const xb::Value> args) {
      std::optional<std::string> user;
      // A missing or non-text argument leaves user unset, which ReadUserFlag takes as the current
      // user.
      if (!args.empty() && args[0].IsText()) user = std::string(args[0].AsText());
      return xb::Value(reader(user));
    });
  }
  registry.Add("COPIAFINUSUARIOS", &COPIAFINUSUARIOS);
  registry.Add("NTXMAPAS", &NTXMAPAS);
  registry.Register("DELMAPAS", [](std::span<const xb::Value> args) {
    // Without a text argument nothing is erased; there is no fallback to the current user as in
    // the readers above.
    if (!args.empty() && args[0].IsText()) DELMAPAS(args[0].AsText());
    return xb::Value();
  });
}

}  // namespace users
