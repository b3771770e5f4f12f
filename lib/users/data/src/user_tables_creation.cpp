// QZW_CREAUSUARIOS: the users subsystem's tables made and indexed.
#include "users/user_tables_creation.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/process_state.h"
#include "base/table_access.h"
#include "default_colours.h"
#include "table_making.h"
#include "users/start_folder_view.h"
#include "table_messages.h"
#include "users/password_scrambler.h"
#include "users/user_tables.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Makes the users, groups, configuration and colours tables when they are missing, gives them
// their indexes and writes their first records. QZW_CREAUSUARIOS drives it all in a fixed order:
// users and groups come first, because the configuration and colours tables then receive one
// record per user by walking the users table in code order. A step that fails usually does not
// stop the later ones; it only turns the final result false. Whether the configuration table
// exists is kept in a flag that LCONFIG sets and reads.
constexpr const char* kFullAccess = "2";
// Equals the width of the ACCESOS fields in UsersTable and GroupsTable, so that the text fills
// them completely; change them together.
constexpr int kAccessWidth = 255;

bool& ConfigFlag() {
  static bool exists = false;
  return exists;
}

// The users and groups tables packed and given their tags, opened together exclusively.
bool IndexUsersAndGroups() {
  // Both tables must open exclusively, or neither is touched. Each is packed before its tags are
  // made, so the tags are built over the records that remain.
  StartFolderView view{{UsersTable().name, true}, {GroupsTable().name, true}};
  if (!view.open()) return false;
  xb::WorkArea& users = view.area(0);
  xb::WorkArea& groups = view.area(1);
  return users.Pack() && groups.Pack() && CreateTags(users, UsersTable()) &&
         CreateTags(groups, GroupsTable());
}

// One record per live user of the users table (in code order), written by `add` into the
// per-user table opened exclusively beside it.
template <class Add>
bool OneRecordPerUser(const TableLayout& table, Add add) {
  StartFolderView view{{UsersTable().name, false}, {table.name, true}};
  if (!view.open()) return false;
  xb::WorkArea& users = view.area(0);
  xb::WorkArea& target = view.area(1);
  // Order 1 is the "Codigo" tag, the first in UsersTable, so the users' index has to exist before
  // this runs.
  xb::OrderSetFocus(users, 1);
  const int code = users.FieldPos("CCODIGO");
  bool written = true;
  for (users.GoTop(); !users.Eof(); users.Skip(1)) {
    if (users.Deleted()) continue;
    // The call to add stands before the && so that a failed record does not keep the remaining
    // users from getting theirs.
    written = add(target, users.FieldGet(code).TextOr()) && written;
  }
  return written;
}

// Field 1 is CCODIGO, which ConfigTable puts first; the other fields stay as AppendBlank left
// them. The area is unlocked even when the write failed.
bool AppendConfig(xb::WorkArea& config, std::string_view user) {
  const bool written = config.AppendBlank() && config.FieldPut(1, xb::Value(user));
  config.Unlock();
  return written;
}

}  // namespace

// The first user of a new table. GRUPO "000" is the CODIGO that AdministratorsRecord writes, so
// the two must change together. ULTEMPRESA, ULTMATRIZ, PREGUNTA and RESPUESTA are not given a
// value here.
Fields SupervisorRecord(const std::string& no_password) {
  const xb::Value all(std::string(kAccessWidth, *kFullAccess));
  return {{"CCODIGO", xb::Value("00")},
          {"CNOMBRE", xb::Value("Supervisor")},
          {"LACTIVO", xb::Value(false)},
          {"CCLAVE", xb::Value(no_password)},
          {"ACCESOS1", all},
          {"ACCESOS2", all},
          {"ACCESOS3", all},
          {"ACCESOS4", all},
          {"LLOGO", xb::Value(true)},
          {"GRUPO", xb::Value("000")},
          {"ESTADO", xb::Value("1")},
          {"CHGPASS", xb::Value(true)},
          {"CADUCAPAS", xb::Value(false)},
          {"DIASVIGEN", xb::Value(0)},
          {"PREAVISO", xb::Value(0)},
          {"DFECHA", xb::Value(xb::Today())},
          {"TRY", xb::Value(3)},
          {"NOCOPIAS", xb::Value(false)},
          {"LOOK2010", xb::Value(false)},
          {"LVERESCQEL", xb::Value(true)},
          {"LPERESCQEL", xb::Value(true)},
          {"LEXCLIENT", xb::Value(true)},
          {"LQELBRESP", xb::Value(true)},
          {"LQELBSUGE", xb::Value(true)}};
}

Fields AdministratorsRecord() {
  const xb::Value all(std::string(kAccessWidth, *kFullAccess));
  return {{"CODIGO", xb::Value("000")},
          {"DESCRIPC", xb::Value("Administradores")},
          {"ACCESOS1", all},
          {"ACCESOS2", all},
          {"ACCESOS3", all},
          {"ACCESOS4", all},
          {"CADUCAPAS", xb::Value(false)},
          {"DIASVIGEN", xb::Value(30)},
          {"PREAVISO", xb::Value(7)}};
}

// With a value it sets the flag and returns it; without one it only reads. The flag starts false
// and is shared by the whole process.
bool LCONFIG(std::optional<bool> on) {
  if (on) ConfigFlag() = *on;
  return ConfigFlag();
}

// Returns true only when all the steps that were needed succeeded. With both arguments false it
// still makes missing indexes and a missing colours table.
bool QZW_CREAUSUARIOS(bool create, bool reindex) {
  const TableLayout& usuarios = UsersTable();
  const TableLayout& groups = GroupsTable();
  const TableLayout& colours = ColoursTable();
  const TableLayout config = ConfigTable();
  std::optional<std::string> no_password;
  // The key is required before any file is touched, so a refusal leaves the folder as it was. From
  // here on, a filled no_password also means that the users table has to be created.
  if (create && !Exists(usuarios)) {
    if (!RequirePasswordKey("Creación de la tabla de usuarios")) return false;
    no_password = NoPassword();
  }
  // Reindexing only erases the index files; the tests for missing indexes further down then make
  // them again.
  if (reindex) {
    for (const TableLayout* table : {&usuarios, &groups, &colours, &config}) {
      if (Indexed(*table)) (void)xb::EraseFile(IndexFile(*table));
    }
  }
  bool done = true;
  if (no_password) done = CreateTable(usuarios, SupervisorRecord(*no_password)) && done;
  if (create && !Exists(groups)) done = CreateTable(groups, AdministratorsRecord()) && done;
  // Users and groups are indexed as a pair, so one missing index is enough to pack and tag both
  // tables.
  if ((Exists(usuarios) && !Indexed(usuarios)) || (Exists(groups) && !Indexed(groups))) {
    done = IndexUsersAndGroups() && done;
  }
  bool new_config = false;
  // CCODIGO is always in the layout, so more than one field means that QZ_ACONFIG supplied at
  // least one usable entry.
  if (create && !Exists(config) && config.fields.size() > 1) {
    new_config = CreateTable(config);
    done = new_config && done;
  }
  // Taken from the file and not from new_config, so that a table made in an earlier run counts
  // too.
  LCONFIG(Exists(config));
  if (LCONFIG() && !Indexed(config)) done = IndexAlone(config) && done;
  // Only a table created in this call is filled; an existing one keeps its records and gets none
  // for users added since.
  if (new_config) done = OneRecordPerUser(config, &AppendConfig) && done;

  bool new_colours = false;
  // Unlike the other tables, this one is made whenever it is missing, even if create is false.
  if (!Exists(colours)) {
    new_colours = CreateTable(colours);
    done = new_colours && done;
  }
  if (Exists(colours) && !Indexed(colours)) done = IndexAlone(colours) && done;
  if (new_colours) done = OneRecordPerUser(colours, &AppendDefaultColours) && done;
  return done;
}

// An argument that is missing or is not true counts as false, so QZW_CREAUSUARIOS can be called
// with none.
void RegisterUserTablesCreationFunctions(xb::FunctionRegistry& registry) {
  registry.Add("LCONFIG", &LCONFIG);
  registry.Register("QZW_CREAUSUARIOS", [](std::span<const xb::Value> args) {
    auto flag = [&](size_t i) { return i < args.size() && args[i].IsTrue(); };
    return xb::Value(QZW_CREAUSUARIOS(flag(0), flag(1)));
  });
}

}  // namespace users
