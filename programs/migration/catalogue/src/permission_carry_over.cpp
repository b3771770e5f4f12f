// ACTUPERMISOS, ACTUPEGRUPOS and the users, groups, configuration and listing rights carried over
// with the first company.
#include "migration/permission_carry_over.h"

#include <map>
#include <utility>

#include "base/call_frames.h"
#include "carry_over_support.h"
#include "base/process_state.h"
#include "base/support_hooks.h"
#include "migration/field_types.h"
#include "migration/master_conditions.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/origin_values.h"
#include "migration/progress.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "users/password_scrambler.h"
#include "users/user_tables_creation.h"
#include "users/users_upgrade.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// A right is one digit per menu row: '0' is none, '2' is full, and '1' lies between them and is
// carried over as it stands.
constexpr char kNone = '0';
constexpr char kFull = '2';
constexpr int kAccessWidth = 255;
const std::string kAllAccess(kAccessWidth, kFull);

// Copies the old user's or group's record into a new row of `target` (its values read exactly:
// `exact`) and rebuilds its rights; `finish` sets what the kind of holder needs besides.
template <typename Finish>
void AppendRebuilt(xb::WorkArea& target, xb::WorkArea& old, ExactRecord& exact,
                   const std::string& access, Finish finish) {
  // The exact values are read before the row is appended and stored after the plain copy, so they
  // replace whatever the copy left in those fields.
  exact.Read(old, target);
  if (!target.AppendBlank()) {
    RecordSkipped(target.alias(), "no se pudo añadir un registro");
    return;
  }
  base::CopyCurrentRecord(old, target);
  exact.Store(target);
  // Set after the copy, which would otherwise leave the old string in place. That string follows
  // the rows of the old menu, and its digits would fall on other options in the new one.
  FieldPut(target, "ACCESOS1", Value(access));
  // These three are not rebuilt from the old record: each holder gets 255 times '2' in them,
  // whatever ACCESOS1 says.
  for (const char* field : {"ACCESOS2", "ACCESOS3", "ACCESOS4"})
    FieldPut(target, field, Value(kAllAccess));
  // Runs before the unlock, so the extra fields are written while the new row is still held.
  finish();
  target.Unlock();
}

// The notice of the users' and groups' tables the origin lacked, for the closing box.
std::string& UsersNotice() {
  // One text for the whole process: NoteMissing sets it and TakeUsersNotice empties it.
  static std::string notice;
  return notice;
}

void NoteMissing(bool users, bool groups) {
  // Cleared first, so that a run whose origin has both tables does not show the notice of an
  // earlier one.
  UsersNotice().clear();
  if (!users && !groups) return;
  const std::string tables = users && groups ? "las tablas de usuarios (Usuarios.dbf) y de grupos "
                                               "(GrpUser.dbf)"
                             : users         ? "la tabla de usuarios (Usuarios.dbf)"
                                             : "la tabla de grupos (GrpUser.dbf)";
  const std::string kept = users && groups ? "los usuarios y grupos"
                           : users         ? "los usuarios"
                                           : "los grupos";
  UsersNotice() = "La instalación origen no tiene " + tables + ": se conservan " + kept +
                  " de la instalación destino.";
}

// Opens the table of the folder exclusively under the alias; no table (the user told, the step
// recorded) when it does not open.
OpenedTable OpenForCarryOver(const std::string& folder, std::string_view table,
                             std::string_view alias) {
  OpenedTable opened = DestinationTable(xb::PathJoin(folder, std::string(table) + ".dbf"), alias);
  if (!opened) RecordSkipped(std::string(table), "no se pudo abrir en exclusiva");
  return opened;
}

// Config: the origin's replaces the destination's.
void CarryOverConfig(const std::string& installation, const std::string& origin_dbf) {
  // Without an origin Config the destination's own is kept; the check must come before the Zap.
  if (!FolderHolds(origin_dbf, "Config.dbf")) return;
  const xb::AreaGuard keep;
  const OpenedTable config = OpenForCarryOver(installation, "Config", "Config");
  if (!config || !config->Zap()) return;
  if (const OpenedTable origin = OriginTable(xb::PathJoin(origin_dbf, "Config.dbf"), "ConfigAnt")) {
    xb::Areas().Select(config->number());
    AppendByName(*config, *origin);
  }
}

// Listados: its two tags, and every row found by CODIGO in the origin's takes its rights.
void CarryOverListingRights(const std::string& installation, const std::string& origin_dbf) {
  const xb::AreaGuard keep;
  if (!FolderHolds(installation, "Listados.dbf")) return;
  const OpenedTable opened = OpenForCarryOver(installation, "Listados", "Listados");
  if (!opened) return;
  xb::WorkArea& listados = *opened;
  xb::OrderCreate(listados, "Niveles", "Nivel1 + Nivel2 + Codigo", {.for_text = ".NOT. DELETED()"});
  xb::OrderCreate(listados, "Codigo", "Codigo", {.for_text = ".NOT. DELETED()"});
  std::map<std::string, Value> rights;
  if (FolderHolds(origin_dbf, "Listados.dbf")) {
    if (const OpenedTable origin =
            OriginTable(xb::PathJoin(origin_dbf, "Listados.dbf"), "ListadoAnt")) {
      ForEachVisible(*origin, [&] {
        // With a repeated CODIGO the first visible row wins, since emplace does not replace an
        // entry.
        rights.emplace(FieldTrimmed(*origin, "CODIGO"), FieldValue(*origin, "ACCESOS"));
      });
    }
  }
  // Only ACCESOS changes: no key moves while the rows are walked.
  ForEachVisible(listados, [&] {
    const auto found = rights.find(FieldTrimmed(listados, "CODIGO"));
    // A listing whose code the origin lacks, or whose row cannot be locked, keeps the rights it
    // has.
    if (found == rights.end() || !listados.RLock()) return;
    FieldPut(listados, "ACCESOS", found->second);
    listados.Unlock();
  });
}

// Whether the visible rows hold one whose field is the code.
bool Holds(xb::WorkArea& area, std::string_view field, std::string_view code) {
  bool found = false;
  ForEachVisible(area, [&] { found = found || FieldTrimmed(area, field) == code; });
  return found;
}

// Appends the record only when no visible row has the code, so an existing user or group is never
// overwritten and a second call adds nothing. A table that is absent from the folder is not
// created.
void AddIfMissing(const std::string& installation, std::string_view table, std::string_view field,
                  std::string_view code, const users::Fields& record) {
  const xb::AreaGuard keep;
  if (!FolderHolds(installation, std::string(table) + ".dbf")) return;
  const OpenedTable opened = OpenForCarryOver(installation, table, table);
  if (!opened) return;
  xb::WorkArea& area = *opened;
  if (!Holds(area, field, code) && area.AppendBlank()) {
    for (const auto& [name, value] : record) FieldPut(area, name, value);
    area.Unlock();
  }
}

// Config, then the users and groups with their rights rebuilt, their values read exactly as a
// table step reads them (checked before the run changed anything: InstallationValuesExact); a
// value that still does not convert is said and its table listed.
void CarryOverExactly(const std::string& installation, const std::string& origin_dbf,
                      const std::string& old_menu_table, const OriginProfile& profile) {
  // Follows the table in progress and lives outside the try, so that the handler can name the
  // table where a value failed.
  std::string at = "Config";
  try {
    const FieldTypeStop stop;
    CarryOverConfig(installation, origin_dbf);
    const xb::AreaGuard keep;
    // The menus stay open while the users and groups are rebuilt, and close before the rights.
    OpenedTable new_menu = OpenForCarryOver(installation, "Menu", "MenuProg");
    // The old menu is opened only when the new one is; rights can be matched only with both.
    OpenedTable old_menu =
        new_menu ? OriginTable(xb::PathJoin(origin_dbf, old_menu_table + ".dbf"), "MenuAnt")
                 : OpenedTable();
    // Called before the return below, so the notice is right even when a menu does not open.
    NoteMissing(!FolderHolds(origin_dbf, "Usuarios.dbf"), !FolderHolds(origin_dbf, "GrpUser.dbf"));
    // Leaves before either table is emptied, so the destination's users and groups stay as they
    // are.
    if (!new_menu || !old_menu) return;
    const struct {
      const char* table;
      const char* old_alias;
      void (*rebuild)(xb::WorkArea&, xb::WorkArea&, xb::WorkArea&, xb::WorkArea&,
                      const OriginProfile&);
    } kinds[] = {{"Usuarios", "UsuarioA", ACTUPERMISOS}, {"GrpUser", "GrpUserA", ACTUPEGRUPOS}};
    for (const auto& kind : kinds) {
      at = kind.table;
      // A table the origin lacks leaves the destination's rows as they are.
      if (!FolderHolds(origin_dbf, at + ".dbf")) continue;
      // The origin's table is opened before the destination's, because the rebuild starts by
      // emptying the destination; if the origin does not open, the existing rows survive.
      const OpenedTable old = OriginTable(xb::PathJoin(origin_dbf, at + ".dbf"), kind.old_alias);
      if (!old) continue;
      if (const OpenedTable table = OpenForCarryOver(installation, kind.table, kind.table))
        kind.rebuild(*table, *new_menu, *old, *old_menu, profile);
    }
  } catch (const FieldOfOtherType& fault) {
    // The loop is inside the try, so a fault in Usuarios also ends the run before GrpUser, and one
    // in Config ends it before both.
    ReportOtherType(xb::PathJoin(installation, at + ".dbf"),
                    fault.cause.empty() ? "un valor no se puede leer exactamente" : fault.cause);
  }
}

}  // namespace

// The order is the preference: CarryOverPermissions takes the first table the origin holds, so
// plain Menu counts only when none of the others is there.
const std::vector<std::string>& OriginMenuTables() {
  static const std::vector<std::string> tables = {"MenuWin",  "MenuWinP", "MenuWinE", "MenuWinB",
                                                  "MenuTpvP", "MenuTpvE", "Menu"};
  return tables;
}

// The index in the result is the row's place among the visible rows, which is also its place in an
// access string. A row with a blank NAME is therefore kept as an empty entry; dropping it would
// shift the rights after it. Names are upper-cased so that old and new menus compare alike.
std::vector<std::string> MenuOptions(xb::WorkArea& menu) {
  std::vector<std::string> options;
  ForEachVisible(menu, [&] { options.push_back(xb::Upper(FieldTrimmed(menu, "NAME"))); });
  return options;
}

// Moves rights by option name from the old row order to the new. With old options A, blank, B and
// the string "201", A has '2' and B has '1'; a new menu B, C, A gives "102", C being unknown and
// the holder not having had everything. The result has one digit for each new row.
std::string RebuiltAccess(const std::vector<std::string>& old_menu, std::string_view old_access,
                          const std::vector<std::string>& new_menu, const AccessHolder& holder) {
  std::map<std::string, char> old_rights;
  bool had_everything = true;
  for (size_t row = 0; row < old_menu.size(); ++row) {
    // A blank row is skipped but still uses up its digit, since the string is read by row number.
    if (old_menu[row].empty()) continue;
    // A right missing from the old string, or not one of "0", "1", "2", is no right.
    char right = row < old_access.size() ? old_access[row] : kNone;
    if (right != kFull && right != '1') right = kNone;
    old_rights.emplace(old_menu[row], right);
    had_everything = had_everything && right == kFull;
  }
  // An option the old menu did not have is granted only to the full group or to a holder whose
  // named options were all '2'; one lesser right is enough to make it '0'.
  const char unknown = holder.full_group || had_everything ? kFull : kNone;
  std::string access;
  for (const std::string& option : new_menu) {
    if (option.empty()) {
      access += unknown;
    } else if (holder.before_2010 && (option == "GODASHBOARD" || option == "RELOADDSH")) {
      // The dashboard options are decided before the lookup, so for an origin before 2010 any
      // right stored under these names is passed over.
      access += kFull;
    } else if (holder.before_2010 && option == "CONFIGDSH") {
      access += holder.supervisor ? kFull : kNone;
    } else if (const auto found = old_rights.find(option); found != old_rights.end()) {
      access += found->second;
    } else {
      access += unknown;
    }
  }
  return access;
}

// Empties the users' table and refills it from the old one, row by row. Both menus are read once
// beforehand, as they are the same for every user.
void ACTUPERMISOS(xb::WorkArea& users, xb::WorkArea& new_menu, xb::WorkArea& old_users,
                  xb::WorkArea& old_menu, const OriginProfile& p) {
  const base::CallFrame frame("ACTUPERMISOS");
  const std::vector<std::string> old_options = MenuOptions(old_menu);
  const std::vector<std::string> new_options = MenuOptions(new_menu);
  if (!users.Zap()) return;
  ExactRecord exact(ExactReads(old_users, users));
  ForEachVisible(old_users, [&] {
    const std::string code = FieldTrimmed(old_users, "CCODIGO");
    // The two tests are separate: a user of group "000" whose code is not "00" gets full rights on
    // unknown options, yet '0' on CONFIGDSH when the origin is before 2010.
    const AccessHolder holder{.full_group = FieldTrimmed(old_users, "GRUPO") == "000",
                              .supervisor = code == "00",
                              .before_2010 = !p.lDesde2010};
    const std::string access =
        RebuiltAccess(old_options, FieldValue(old_users, "ACCESOS1").TextOr(), new_options, holder);
    AppendRebuilt(users, old_users, exact, access, [&] {
      // The year flags add up: an origin without lDesde2011 gets these four set, and one without
      // lDesde2012 gets LQELBSUGE as well, whatever the old record held.
      if (!p.lDesde2011) {
        for (const char* flag : {"LVERESCQEL", "LPERESCQEL", "LEXCLIENT", "LQELBRESP"})
          FieldPut(users, flag, Value(true));
      }
      if (!p.lDesde2012) FieldPut(users, "LQELBSUGE", Value(true));
    });
  });
  users.Flush();
}

// Same path as for the users, except that group "000" counts as both full group and supervisor and
// no extra flags are set.
void ACTUPEGRUPOS(xb::WorkArea& groups, xb::WorkArea& new_menu, xb::WorkArea& old_groups,
                  xb::WorkArea& old_menu, const OriginProfile& profile) {
  const base::CallFrame frame("ACTUPEGRUPOS");
  const std::vector<std::string> old_options = MenuOptions(old_menu);
  const std::vector<std::string> new_options = MenuOptions(new_menu);
  if (!groups.Zap()) return;
  ExactRecord exact(ExactReads(old_groups, groups));
  ForEachVisible(old_groups, [&] {
    const bool administrators = FieldTrimmed(old_groups, "CODIGO") == "000";
    const AccessHolder holder{.full_group = administrators,
                              .supervisor = administrators,
                              .before_2010 = !profile.lDesde2010};
    const std::string access = RebuiltAccess(
        old_options, FieldValue(old_groups, "ACCESOS1").TextOr(), new_options, holder);
    AppendRebuilt(groups, old_groups, exact, access, [] {});
  });
  groups.Flush();
}

// Rights are carried over only when the origin has Config and one of the known menu tables;
// otherwise the destination's are left alone. The supervisor and the administrators' group are
// ensured in either case.
void CarryOverPermissions(const std::string& installation, const std::string& origin_dbf,
                          const OriginProfile& profile) {
  const base::CallFrame frame("ACTUPERMISOS");
  std::string old_menu_table;
  for (const std::string& table : OriginMenuTables()) {
    if (FolderHolds(origin_dbf, table + ".dbf")) {
      old_menu_table = table;
      break;
    }
  }
  if (FolderHolds(origin_dbf, "Config.dbf") && !old_menu_table.empty()) {
    CarryOverExactly(installation, origin_dbf, old_menu_table, profile);
    // Reached even when a value stopped the step before, because CarryOverExactly handles that
    // fault itself.
    CarryOverListingRights(installation, origin_dbf);
    if (!profile.lDesde2008 && FolderHolds(installation, "Usuarios.dbf")) {
      // UPDATEUSUARIOS is given no folder, so the process-wide start path is pointed at the
      // installation for the call and then put back.
      const std::string previous = base::CPATHSTART();
      base::CPATHSTART(xb::WithTrailingSeparator(installation));
      users::UPDATEUSUARIOS(true);
      base::CPATHSTART(previous);
    }
  }
  // Comes last, since the tables refilled from the origin may lack user "00" or group "000".
  EnsureSupervisor(installation);
}

// Hands the text over and empties it, so a second call returns an empty string.
std::string TakeUsersNotice() { return std::exchange(UsersNotice(), std::string()); }

void EnsureSupervisor(const std::string& installation) {
  // When no scrambled empty password can be had, the field is filled with blanks to its full
  // width.
  const std::string no_password =
      users::NoPassword().value_or(std::string(users::kPasswordWidth, ' '));
  AddIfMissing(installation, "Usuarios", "CCODIGO", "00", users::SupervisorRecord(no_password));
  AddIfMissing(installation, "GrpUser", "CODIGO", "000", users::AdministratorsRecord());
}

}  // namespace migration
