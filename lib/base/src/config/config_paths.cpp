// The configuration-path store of the start folder.
#include "base/config_paths.h"

#include <vector>

#include "base/company_parameters.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "process/call_args.h"
#include "tables/task_table.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Stores texts in a table of the start folder, one for each combination of mode, company, user and
// key. Callers' arguments are first completed with the current company and user, then turned into
// a Scope of fixed-width strings, which OpenStore::Find looks up by index or by reading.
// SETCONFIGPATH creates the table and index when needed; reading, deleting and duplicating do
// nothing without the table. Each operation opens the store for itself through a local OpenStore.
constexpr const char* kTable = "cnfpaths.dbf";
constexpr const char* kIndex = "cnfpaths.cdx";
constexpr const char* kAlias = "cnfpaths";
constexpr const char* kTag = "EMPUSCLA";
// The order of the parts must stay equal to that in Scope::SeekKey and OpenStore::CurrentKey, or
// searches miss stored records. It differs from the column order, where USER stands before EMPRE.
constexpr const char* kTagKey = "MODE + EMPRE + USER + CLAVE";
constexpr int kUserWidth = 2;
constexpr int kCompanyWidth = 3;
constexpr int kKeyWidth = 150;
constexpr double kOpenSeconds = 3;

std::string TablePath() { return CPATHSTART() + kTable; }
std::string IndexPath() { return CPATHSTART() + kIndex; }

const std::vector<xb::DbfFieldSpec>& Structure() {
  static const std::vector<xb::DbfFieldSpec> fields = {{"MODE", 'C', 2},
                                                       {"USER", 'C', kUserWidth},
                                                       {"EMPRE", 'C', kCompanyWidth},
                                                       {"CLAVE", 'C', kKeyWidth},
                                                       {"RUTA", 'C', 255}};
  return fields;
}

// Together with HasUser this decides which parts of the scope count in a mode; a part that doesn't
// count is stored as blanks.
bool HasCompany(ConfigPathMode mode) {
  return mode == ConfigPathMode::ClaveEmpresaUsuario || mode == ConfigPathMode::EmpresaClave;
}
bool HasUser(ConfigPathMode mode) {
  return mode == ConfigPathMode::ClaveUsuario || mode == ConfigPathMode::ClaveEmpresaUsuario;
}

// The scope fields of one record, as stored.
struct Scope {
  // ScopeOf fills these by position, so a change of order here must be made there too.
  std::string mode, company, user, key;
  std::string SeekKey() const { return mode + company + user + key; }
};

// Every part is brought to its column width, because the key is a plain concatenation and a
// shorter part would shift those after it. Mode 2 gives "02", company "7" gives "007" and user "A"
// gives "A ". A part the mode ignores becomes blanks, so the same record is found whatever company
// or user the caller passes.
Scope ScopeOf(std::string_view key, ConfigPathMode mode, std::string_view company,
              std::string_view user) {
  return {xb::StrZero(static_cast<int>(mode), 2),
          HasCompany(mode) ? ConfigPathCompany(company) : std::string(kCompanyWidth, ' '),
          HasUser(mode) ? xb::PadR(user, kUserWidth) : std::string(kUserWidth, ' '),
          xb::PadR(key, kKeyWidth)};
}

// A company that was given wins even when empty; an empty one ends up as "000" if the mode uses
// it.
std::string DefaultCompany(const std::optional<std::string>& company) {
  if (company) return *company;
  const xb::Value current = CCODEMPRESA();
  return current.IsText() ? current.AsText() : std::string();
}

Scope ScopeWithDefaults(std::string_view key, ConfigPathMode mode,
                        const std::optional<std::string>& company,
                        const std::optional<std::string>& user) {
  return ScopeOf(key, mode, DefaultCompany(company), user ? *user : CCODUSER());
}

// The store opened shared (3 seconds of retries) in a new work area under the alias "cnfpaths".
class OpenStore : public TaskTable {
 public:
  OpenStore()
      : TaskTable([] { return LNETUSE(TablePath(), {.seconds = kOpenSeconds, .alias = kAlias}); }) {
  }

  // Positions on the live record of the scope; false (at some other record) when there is none.
  // Without its index (it could not be built) the store is read in record order, so that a
  // stored text is still found and updated rather than stored again.
  bool Find(const Scope& scope) {
    xb::WorkArea& store = area();
    const std::string key = scope.SeekKey();
    // Selecting the tag fails when the index is absent; order 0 then gives plain record order for
    // the walk.
    if (!xb::OrderSetFocus(store, kTag)) {
      xb::OrderSetFocus(store, 0);
      for (store.GoTop(); !store.Eof(); store.Skip(1)) {
        if (!store.Deleted() && CurrentKey() == key) return true;
      }
      return false;
    }
    bool found = store.Seek(xb::Value(key));
    // Deleted records can still be in the index. Records with the same key stand next to each
    // other there, so skipping forward until the key changes reaches a live one if it exists.
    while (found && store.Deleted()) {
      store.Skip(1);
      found = !store.Eof() && CurrentKey() == key;
    }
    return found;
  }

  // The text is left untrimmed, because CurrentKey needs the fields at full width to compare with
  // a SeekKey.
  std::string Text(std::string_view field) {
    const xb::Value value = area().FieldGet(area().FieldPos(field));
    return value.IsText() ? value.AsText() : std::string();
  }
  bool Put(std::string_view field, const std::string& text) {
    return area().FieldPut(area().FieldPos(field), xb::Value(text));
  }
  std::string CurrentKey() { return Text("MODE") + Text("EMPRE") + Text("USER") + Text("CLAVE"); }
};

}  // namespace

// Trims before padding, so "7", " 7 " and "007" all mean the same stored company "007".
std::string ConfigPathCompany(std::string_view company) {
  return xb::PadL(xb::AllTrim(company), kCompanyWidth, '0');
}

std::string ConfigPathKey(std::string_view key, ConfigPathMode mode, std::string_view company,
                          std::string_view user) {
  return ScopeOf(key, mode, company, user).SeekKey();
}

// The table comes first because building the index needs it open. True means that both files are
// there; an existing table that lacks its index gets one here.
bool LCREATECONFIGPATH() {
  if (!xb::FileExists(TablePath()) && !xb::DbfTable::Create(TablePath(), Structure())) {
    return false;
  }
  if (xb::FileExists(IndexPath())) return true;
  OpenStore store;
  if (!store.open()) return false;
  return xb::OrderCreate(store.area(), kTag, kTagKey);
}

void SETCONFIGPATH(std::string_view key, std::string_view text, ConfigPathMode mode,
                   std::optional<std::string> company, std::optional<std::string> user) {
  const Scope scope = ScopeWithDefaults(key, mode, company, user);
  // The answer is ignored on purpose: without an index Find still works by reading, and without a
  // table the open below fails.
  LCREATECONFIGPATH();
  OpenStore store;
  if (!store.open()) return;
  if (store.Find(scope)) {
    // An existing record needs only its lock, as its scope fields already match; a new one gets
    // all four before the text. If the lock or the append fails nothing is stored, and the caller
    // isn't told.
    if (!LNETRECLOCK()) return;
  } else {
    if (!LNETRECADD()) return;
    store.Put("MODE", scope.mode);
    store.Put("USER", scope.user);
    store.Put("EMPRE", scope.company);
    store.Put("CLAVE", scope.key);
  }
  store.Put("RUTA", std::string(text));
  store.area().Unlock();
}

// An empty answer can mean no table, a failed open, no record or a blank text; callers can't tell
// these apart.
std::string CGETCONFIGPATH(std::string_view key, ConfigPathMode mode,
                           std::optional<std::string> company, std::optional<std::string> user) {
  const Scope scope = ScopeWithDefaults(key, mode, company, user);
  if (!xb::FileExists(TablePath())) return "";
  OpenStore store;
  if (!store.open() || !store.Find(scope)) return "";
  return xb::AllTrim(store.Text("RUTA"));
}

std::string CRUTAAEB(std::optional<std::string> folder) {
  constexpr const char* kKey = "ruta.enlaceBancario";
  // The new folder is stored first and then read back, so the answer is what the store holds,
  // which after a failed write is the earlier folder.
  if (folder) SETCONFIGPATH(kKey, *folder, ConfigPathMode::EmpresaClave);
  return CGETCONFIGPATH(kKey, ConfigPathMode::EmpresaClave);
}

namespace {

// The live records of one company, by record number.
std::vector<uint32_t> RecordsOfCompany(OpenStore& store, const std::string& company) {
  // The numbers are collected before anything is changed, because DUPCONFIGEMP appends to the same
  // table: a walk that appended as it went could reach its own copies.
  std::vector<uint32_t> records;
  xb::WorkArea& area = store.area();
  xb::OrderSetFocus(area, 0);
  for (area.GoTop(); !area.Eof(); area.Skip(1)) {
    if (!area.Deleted() && store.Text("EMPRE") == company) records.push_back(area.RecNo());
  }
  return records;
}

}  // namespace

int DELCONFIGEMP(std::string_view company) {
  if (!xb::FileExists(TablePath())) return 0;
  OpenStore store;
  if (!store.open()) return 0;
  // Records of modes without a company hold blanks in EMPRE, and a normalised code has at least
  // zeros there, so those shared records are left alone.
  for (const uint32_t record : RecordsOfCompany(store, ConfigPathCompany(company))) {
    store.area().GoTo(record);
    // A record that can't be locked is passed over and the rest are still deleted; the function
    // answers 0 either way.
    if (!LNETRECLOCK()) continue;
    store.area().Delete();
    store.area().Unlock();
  }
  return 0;
}

int DUPCONFIGEMP(std::string_view from_company, std::string_view to_company) {
  if (!xb::FileExists(TablePath())) return 0;
  OpenStore store;
  if (!store.open()) return 0;
  const std::string target = ConfigPathCompany(to_company);
  for (const uint32_t record : RecordsOfCompany(store, ConfigPathCompany(from_company))) {
    xb::WorkArea& area = store.area();
    area.GoTo(record);
    // The values are held in memory because appending moves the area to the new record, from which
    // the old ones can't be read.
    std::vector<xb::Value> fields;
    for (int pos = 1; pos <= static_cast<int>(Structure().size()); ++pos) {
      fields.push_back(area.FieldGet(pos));
    }
    if (!LNETRECADD()) continue;
    for (int pos = 1; pos <= static_cast<int>(fields.size()); ++pos) {
      area.FieldPut(pos, fields[static_cast<size_t>(pos - 1)]);
    }
    // Must follow the copy loop, which has just written the source company into this field.
    store.Put("EMPRE", target);
    area.Unlock();
  }
  return 0;
}

namespace {

// TModoBusquedaPath: the four modes as read-only members.
class SearchModes final : public xb::Object {
 public:
  std::string ClassName() const override { return "TMODOBUSQUEDAPATH"; }
  xb::Value GetMember(std::string_view name) override {
    // Names are matched without regard to case and answered as numbers, the form ModeArg takes
    // back; any other name goes to the base class.
    static const std::pair<const char*, ConfigPathMode> members[] = {
        {"CLAVEUSUARIO", ConfigPathMode::ClaveUsuario},
        {"CLAVEEMPRESAUSUARIO", ConfigPathMode::ClaveEmpresaUsuario},
        {"EMPRESACLAVE", ConfigPathMode::EmpresaClave},
        {"CLAVE", ConfigPathMode::Clave}};
    for (const auto& [member, mode] : members) {
      if (xb::EqualIgnoringAsciiCase(name, member)) return static_cast<double>(mode);
    }
    return xb::Object::GetMember(name);
  }
};

// Fractions are cut, so 2.9 counts as 2; a missing, non-numeric or out-of-range mode such as 7
// falls back to ClaveUsuario.
ConfigPathMode ModeArg(const xb::Value& value) {
  if (!value.IsNumber()) return ConfigPathMode::ClaveUsuario;
  const int mode = static_cast<int>(value.AsNumber());
  return mode >= 0 && mode <= 3 ? static_cast<ConfigPathMode>(mode) : ConfigPathMode::ClaveUsuario;
}

// A missing or non-text argument gives nothing, which later selects the current company or user;
// an empty text counts as given.
std::optional<std::string> OptionalText(std::span<const xb::Value> args, size_t i) {
  if (i < args.size() && args[i].IsText()) return args[i].AsText();
  return std::nullopt;
}

}  // namespace

xb::ObjectPtr MODOBUSQUEDAPATH() {
  static const xb::ObjectPtr modes = std::make_shared<SearchModes>();
  return modes;
}

void RegisterConfigPathFunctions(xb::FunctionRegistry& registry) {
  registry.Register("SETCONFIGPATH", [](std::span<const xb::Value> args) {
    if (!Arg(args, 0).IsText() || !Arg(args, 1).IsText()) {
      return xb::RaiseArgumentError("SETCONFIGPATH", args);
    }
    SETCONFIGPATH(args[0].AsText(), args[1].AsText(), ModeArg(Arg(args, 2)), OptionalText(args, 3),
                  OptionalText(args, 4));
    return xb::Value();
  });
  registry.Register("CGETCONFIGPATH", [](std::span<const xb::Value> args) {
    if (!Arg(args, 0).IsText()) return xb::RaiseArgumentError("CGETCONFIGPATH", args);
    return xb::Value(CGETCONFIGPATH(args[0].AsText(), ModeArg(Arg(args, 1)), OptionalText(args, 2),
                                    OptionalText(args, 3)));
  });
  registry.Add("LCREATECONFIGPATH", &LCREATECONFIGPATH);
  registry.Add("DELCONFIGEMP", &DELCONFIGEMP);
  registry.Add("DUPCONFIGEMP", &DUPCONFIGEMP);
  registry.Add("MODOBUSQUEDAPATH", &MODOBUSQUEDAPATH);
  registry.Add("CRUTAAEB", &CRUTAAEB);
}

}  // namespace base
