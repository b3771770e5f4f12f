// The users, groups, configuration and listing rights the first company carries over from the
// origin's DBF, every permission string rebuilt against the destination's menu table: a right
// follows its option (the menu row's NAME), not its row number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "migration/run_facts.h"
#include "xbase/work_area.h"

namespace migration {

// The menu tables an origin's DBF may hold, in the order the first one found is taken.
const std::vector<std::string>& OriginMenuTables();

// The options of a menu table in natural order, one per visible row: its NAME trimmed and in
// upper case, "" for a separator or heading.
std::vector<std::string> MenuOptions(xb::WorkArea& menu);

// Who the access string belongs to, as the rebuild needs it.
struct AccessHolder {
  bool full_group = false;   // a user of group "000", or the group "000" itself
  bool supervisor = false;   // user "00", or the group "000" (the dashboard set-up)
  bool before_2010 = false;  // the origin is older than 2010 (not lDesde2010)
};

// One permission string rebuilt (ACTUPERMISOS' step 1 and 2): one character per new menu row;
// a named option takes the old character of the same name (a name the old menu lacked, and a
// separator, gives "2" to a full group or a holder that had "2" for every old option, else
// "0"); before 2010 "GODASHBOARD" and "RELOADDSH" give "2" and "CONFIGDSH" "2" to the
// supervisor only.
std::string RebuiltAccess(const std::vector<std::string>& old_menu, std::string_view old_access,
                          const std::vector<std::string>& new_menu, const AccessHolder& holder);

// ACTUPERMISOS: empties `users` and appends every visible user of `old_users` (the record copied
// with CopyCurrentRecord, then ACCESOS1 rebuilt, ACCESOS2..4 255 times "2" and the flags of the
// newer versions set by the origin's age, `profile`). ACTUPEGRUPOS: the same for the groups.
void ACTUPERMISOS(xb::WorkArea& users, xb::WorkArea& new_menu, xb::WorkArea& old_users,
                  xb::WorkArea& old_menu, const OriginProfile& profile);
void ACTUPEGRUPOS(xb::WorkArea& groups, xb::WorkArea& new_menu, xb::WorkArea& old_groups,
                  xb::WorkArea& old_menu, const OriginProfile& profile);

// The carry-over with the first company (destination root\DBF `installation`, origin root\DBF
// `origin_dbf`): only when the origin's DBF holds Config.dbf and a menu table. Config is replaced
// by the origin's; the users and groups are rebuilt when the origin has the table (otherwise the
// destination's rows stay); Listados gets its tags and the origin's rights by CODIGO; an origin
// older than 2008 (`profile`) has its users brought to the current structure. Whatever happened,
// user "00" and group "000" exist afterwards (EnsureSupervisor). A users' or groups' table the
// origin lacks is kept for the closing box (TakeUsersNotice).
void CarryOverPermissions(const std::string& installation, const std::string& origin_dbf,
                          const OriginProfile& profile);

// What the run tells at its end of the carry-over: an origin with a configuration and a menu
// table but without its users' or groups' table keeps the destination's, which the closing box
// says. "" when there is nothing to say; the notice is forgotten once it is taken.
std::string TakeUsersNotice();

// Adds the Supervisor "00" to Usuarios and the group "000" to GrpUser of the folder when they
// are missing, so that nobody is ever locked out.
void EnsureSupervisor(const std::string& installation);

}  // namespace migration
