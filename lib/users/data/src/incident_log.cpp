// The access-incident log.
#include "users/incident_log.h"

#include <span>

#include "base/machine_names.h"
#include "base/named_fields.h"
#include "base/process_state.h"
#include "users/start_folder_view.h"
#include "table_making.h"
#include "users/user_tables.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Keeps a table of login incidents and answers questions from it. REGINCACCESO is the way in for
// writing: it makes sure the log table and its index exist, opens the log together with the users
// table, turns the kind of incident into a text and a flag, and appends the record. ALASTLOGINUSER
// reads the same table back to find who last logged in on this computer. The two meet in the FLAG
// field, so the number written for a correct access must stay the number sought. A process-wide
// switch remembers that a first access was met during this run, until it is cleared.
constexpr int kAccessFlag = 1;
constexpr int kFailureFlag = 2;
constexpr int kCancelFlag = 3;
constexpr int kFirstAccessFlag = 4;

bool& FirstAccess() {
  static bool set = false;
  return set;
}

// Appends one record of the log; the append lock is let go at once.
bool AppendIncident(xb::WorkArea& log, std::string_view code, std::string_view name,
                    const std::string& motivo, int flag, const std::string& company) {
  // Without a new record there is nothing to fill or unlock, so the failure is returned at once.
  if (!log.AppendBlank()) return false;
  const bool written = PutFields(log, {{"CODIGO", xb::Value(code)},
                                       {"NOMBRE", xb::Value(name)},
                                       {"USERNAME", xb::Value(GETUSERNAME())},
                                       {"MACHNAME", xb::Value(base::GETCOMPUTERNAME())},
                                       {"HORA", xb::Value(xb::Time())},
                                       {"FECHA", xb::Value(xb::Today())},
                                       {"MOTIVO", xb::Value(motivo)},
                                       {"FLAG", xb::Value(flag)},
                                       {"CCODEMP", xb::Value(company)}});
  // The unlock runs whether or not the fields were written, so a failed write does not leave the
  // record locked.
  log.Unlock();
  return written;
}

// Whether the user already has the first-access marker (the log in code order).
bool HasFirstAccessMark(xb::WorkArea& log, std::string_view code) {
  const int codigo = log.FieldPos("CODIGO");
  const int motivo = log.FieldPos("MOTIVO");
  // The seek lands on the first record of the code, and in code order the others follow it
  // directly, so the first different code ends the search. In another order the loop could stop
  // before reaching the marker.
  for (log.Seek(xb::Value(code)); !log.Eof(); log.Skip(1)) {
    if (log.FieldGet(codigo).TextOr() != code) break;
    if (log.FieldGet(motivo).TextOr().starts_with(kFirstAccessMark)) return true;
  }
  return false;
}

}  // namespace

std::string GETUSERNAME() { return base::WindowsUserName(); }

// The attempt number splits kIncAttempts in two: attempt 2 gives a text ending in "Intento nº 2",
// no attempt gives the one for too many tries, both with flag 2. An unknown kind yields an empty
// text and flag 0, and REGINCACCESO appends that too.
std::pair<std::string, int> IncidentText(std::string_view kind, std::optional<int> attempt) {
  if (kind == kIncAccess) return {"Acceso correcto.", kAccessFlag};
  if (kind == kIncAttempts) {
    if (attempt) {
      return {"Acc. incorrecto. Clave errónea, Intento nº " + std::to_string(*attempt),
              kFailureFlag};
    }
    return {"Acc. incorrecto. Superado nº máximo de intentos.", kFailureFlag};
  }
  if (kind == kIncCancel) return {"Acceso cancelado por el usuario..", kCancelFlag};
  if (kind == kIncDisable) {
    return {"Acc. incorrecto. Usuario deshabilitado temporalmente", kFailureFlag};
  }
  if (kind == kIncWrongAnswer) {
    return {"Acc. incorrecto. Respuesta incorrecta a pregunta de control", kFailureFlag};
  }
  if (kind == kIncExpired) return {"Acc. incorrecto. Contraseña caducada", kFailureFlag};
  return {"", 0};
}

bool LCHECKINCACCTABLES() {
  const TableLayout& log = IncidentsTable();
  if (!Exists(log) && !CreateTable(log)) return false;
  // The index is checked even after the table has just been created, because the first-access
  // search depends on the code order.
  if (!Indexed(log)) return IndexAlone(log);
  return true;
}

bool REGINCACCESO(std::string_view code, std::string_view name, std::string_view kind,
                  std::optional<int> attempt) {
  if (!LCHECKINCACCTABLES()) return false;
  StartFolderView view{{IncidentsTable().name, false}, {UsersTable().name, false}};
  if (!view.open()) return false;
  xb::WorkArea& log = view.area(0);
  xb::WorkArea& users = view.area(1);
  xb::OrderSetFocus(log, "INC_CODIGO");
  xb::OrderSetFocus(users, 1);

  // A code that is not among the users is still logged, with a single blank as its company.
  std::string company = " ";
  if (users.Seek(xb::Value(code))) company = base::RequiredFieldValue(users, "ULTEMPRESA").TextOr();

  bool written = true;
  // The marker goes in ahead of the access record itself, so a first access appends two records,
  // flag 4 and then flag 1. Later accesses of the same code find the marker and append one.
  if (kind == kIncAccess && !HasFirstAccessMark(log, code)) {
    written =
        AppendIncident(log, code, name, std::string(kFirstAccessMark), kFirstAccessFlag, company);
    FirstAccess() = true;
  }
  const auto [motivo, flag] = IncidentText(kind, attempt);
  // The append stands to the left of && so that the incident is attempted even when the marker
  // could not be written.
  return AppendIncident(log, code, name, motivo, flag, company) && written;
}

std::pair<std::string, std::string> ALASTLOGINUSER() {
  std::pair<std::string, std::string> last{"00", "Supervisor"};
  if (!Exists(IncidentsTable())) return last;
  StartFolderView view{{IncidentsTable().name, false}};
  if (!view.open()) return last;
  xb::WorkArea& log = view.area(0);
  // Order 0 leaves the index aside, so that record numbers follow the order of appending.
  xb::OrderSetFocus(log, 0);
  const std::string computer = xb::AllTrim(base::GETCOMPUTERNAME());
  const int flag = log.FieldPos("FLAG");
  const int machine = log.FieldPos("MACHNAME");
  // Walks from the newest record to the oldest, so the first match is the latest login: with three
  // records it visits 3, 2, 1. An empty log has a count of 0 and goes straight to the default
  // pair.
  for (uint32_t recno = log.RecCount(); recno >= 1; --recno) {
    log.GoTo(recno);
    if (log.Deleted()) continue;
    // Failures (2), cancellations (3) and first-access markers (4) do not count as logins.
    if (log.FieldGet(flag).NumberOr(0) == kAccessFlag &&
        xb::AllTrim(log.FieldGet(machine).TextOr()) == computer) {
      return {xb::RTrim(base::RequiredFieldValue(log, "CODIGO").TextOr()),
              xb::RTrim(base::RequiredFieldValue(log, "NOMBRE").TextOr())};
    }
  }
  return last;
}

bool ACTIVADAPUESTAENMARCHA() { return FirstAccess(); }
int DESACTIVAPUESTAENMARCHA() {
  FirstAccess() = false;
  return 0;
}

void RegisterIncidentLogFunctions(xb::FunctionRegistry& registry) {
  registry.Add("GETUSERNAME", &GETUSERNAME);
  registry.Add("LCHECKINCACCTABLES", &LCHECKINCACCTABLES);
  registry.Add("ACTIVADAPUESTAENMARCHA", &ACTIVADAPUESTAENMARCHA);
  registry.Add("DESACTIVAPUESTAENMARCHA", &DESACTIVAPUESTAENMARCHA);
  registry.Register("REGINCACCESO", [](std::span<const xb::Value> args) {
    auto text = [&](size_t i) { return i < args.size() ? args[i].TextOr() : std::string(); };
    std::optional<int> attempt;
    // A missing or non-numeric fourth argument means no attempt number, which selects the other
    // text for kIncAttempts.
    if (args.size() > 3 && args[3].IsNumber()) attempt = static_cast<int>(args[3].AsNumber());
    return xb::Value(REGINCACCESO(text(0), text(1), text(2), attempt));
  });
  registry.Register("ALASTLOGINUSER", [](std::span<const xb::Value>) {
    const auto [code, name] = ALASTLOGINUSER();
    return xb::Value(std::make_shared<xb::Array>(xb::Array{xb::Value(code), xb::Value(name)}));
  });
}

}  // namespace users
