// LNETUSE, the lock helpers and their waits.
#include "base/table_access.h"

#include <windows.h>

#include <utility>

#include "base/error_policy.h"
#include "base/lock_question.h"
#include "base/program_hooks.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "process/wait_cursor.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

constexpr int kOpenTries = 10;
constexpr double kLockStep = 0.5;

const char* const kTitleWarning = "Atención";
const char* const kTitleDenied = "Acceso denegado";

std::string StemOf(std::string_view file) {
  std::string name(file);
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// The message of a failed open for its code; false when the code has none (try again).
bool ShowOpenFailure(int code, std::string_view file) {
  const std::string name = CapitalisedName(StemOf(file));
  const std::string folder = FolderOf(file);
  switch (code) {
    case 2: {
      // With the table there, the file missing is its memo file.
      const char* extension = xb::FileExists(xb::DbfPathOf(file)) ? ".fpt." : ".dbf.";
      kit::ShowBox(kit::BoxKind::Stop,
                   "No se ha encontrado el fichero que se intentaba abrir :" + name + extension +
                       "\n\rCompruebe que este fichero exista en el directorio :\n\r" + folder,
                   kTitleWarning);
      return true;
    }
    case 3:
      kit::ShowBox(kit::BoxKind::Stop,
                   "El directorio :" + folder + " no existe o no es accesible.\n\r" +
                       "Compruebe los directorios de la aplicación",
                   kTitleWarning);
      return true;
    case 4:
      kit::ShowBox(kit::BoxKind::Stop,
                   "Ha superado el máximo número de ficheros abiertos.\n\rDebe cerrar algún "
                   "proceso activo\n\r o reconfigurar el parámetro FILES del CONFIG.SYS",
                   kTitleWarning);
      return true;
    case 5:
    case 32:
      kit::ShowBox(kit::BoxKind::Alert,
                   "Es necesario tener acceso exclusivo al fichero " + name +
                       ".dbf. Revise los procesos abiertos",
                   kTitleDenied);
      return true;
    default:
      return false;
  }
}

// Selects the order when the table's compound index opened with it (a table without orders keeps
// its natural order). The area is asked rather than the folder: the index file's name probed in
// another case than the folder holds makes the system read the whole folder, at every open.
void SelectOrder(int order) { (void)xb::OrderSetFocus(xb::Areas().Current(), order); }

bool CurrentAreaUsed() { return xb::Areas().Current().Used(); }

TableOpenCheck& OpenCheck() {
  static TableOpenCheck check;
  return check;
}

}  // namespace

TableOpenCheck SetTableOpenCheck(TableOpenCheck check) {
  return std::exchange(OpenCheck(), std::move(check));
}

std::string CapitalisedName(std::string_view file) { return xb::StrCapFirst(file); }

std::string FolderOf(std::string_view file) {
  const size_t slash = file.find_last_of("\\/:");
  return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

bool _DBUSEAREA(bool new_area, std::string_view file, std::string_view alias, bool shared,
                bool read_only) {
  return xb::Areas().Use(file, new_area,
                         {.alias = std::string(alias), .shared = shared, .read_only = read_only});
}

void SEGUNDOS(double seconds) {
  if (!(seconds > 0)) return;
  const auto wait = static_cast<uint32_t>(seconds * 1000.0);
  const uint32_t start = xb::TickCount();
  while (xb::TicksBetween(start, xb::TickCount()) < wait) Sleep(1);
}

bool LNETUSE(std::string_view file, const NetUseOptions& options) {
  if (OpenCheck() && !OpenCheck()(file)) return false;
  const bool forever = options.seconds == 0;
  double seconds = options.seconds;
  for (int tries = 0; (forever || seconds > 0) && tries < kOpenTries;) {
    const bool opened =
        _DBUSEAREA(options.new_area, file, options.alias, !options.exclusive, options.read_only) &&
        !xb::NetErr();
    if (opened) {
      SelectOrder(options.order);
      return true;
    }
    const bool reported = ShowOpenFailure(NERRORCODE(), file);
    NERRORCODE(0);
    if (reported) break;
    ++tries;
    SEGUNDOS(1);
    seconds -= 1;
  }
  return false;
}

bool RetryEveryHalfSecond(double seconds, const std::function<bool()>& attempt,
                          const std::function<void()>& between) {
  if (attempt()) return true;
  const bool forever = seconds == 0;
  while (forever || seconds > 0) {
    if (between) between();
    SEGUNDOS(kLockStep);
    seconds -= kLockStep;
    if (attempt()) return true;
  }
  return false;
}

namespace {

// The record and file locks: retries letting window messages run between tries (the file lock
// too, so that waiting never freezes the windows), then the alert.
bool LockOrAlert(double seconds, const std::function<bool()>& attempt, const char* alert) {
  if (RetryEveryHalfSecond(seconds, attempt, [] { kit::SYSREFRESH(); })) return true;
  kit::ShowBox(kit::BoxKind::Alert, alert, kTitleDenied);
  return false;
}

}  // namespace

const std::vector<std::string> kFileLockedQuestion = {
    "El fichero que se intenta procesar está bloqueado", "por otro usuario.",
    "¿ Desea seguir intentándolo ?"};

bool LNETRECLOCK(double seconds) {
  return LockOrAlert(
      seconds, [] { return CurrentAreaUsed() && xb::Areas().Current().RLock(); },
      "El registro que se intenta procesar está bloqueado");
}

bool FILLOCK(double seconds) {
  auto attempt = [] { return CurrentAreaUsed() && xb::Areas().Current().FLock(); };
  if (seconds != 0) {
    return LockOrAlert(seconds, attempt, "El fichero que se intenta procesar está bloqueado");
  }
  // Waiting without end: after every failed retry the user is asked whether to go on, the
  // question of the record lock (LNETQSTLOCK), so that a file nobody lets go never holds the
  // program.
  if (attempt()) return true;
  for (;;) {
    kit::SYSREFRESH();
    SEGUNDOS(kLockStep);
    if (attempt()) return true;
    if (LGOQUESTION(kFileLockedQuestion)) return false;
  }
}

bool LNETRECADD(double seconds) {
  auto attempt = [] {
    return CurrentAreaUsed() && xb::Areas().Current().AppendBlank() && !xb::NetErr();
  };
  return RetryEveryHalfSecond(seconds, attempt);
}

bool LIB_INDEXDATA(std::string_view tag, std::string_view key, bool unique) {
  xb::WorkArea& area = xb::Areas().Current();
  if (!area.Used()) return false;
  WaitCursor waiting;
  return xb::OrderCreate(area, tag, key, {.for_text = ".NOT. DELETED()", .unique = unique});
}

namespace {

xb::Value NetUseCall(std::span<const xb::Value> args) {
  auto arg = [&args](size_t i) { return i < args.size() ? args[i] : xb::Value(); };
  if (!arg(0).IsText()) return xb::RaiseArgumentError("LNETUSE", args);
  NetUseOptions options;
  if (arg(1).IsLogical()) options.exclusive = arg(1).AsLogical();
  if (arg(2).IsNumber()) options.seconds = arg(2).AsNumber();
  if (arg(3).IsText()) options.alias = arg(3).AsText();
  if (arg(6).IsLogical()) options.new_area = arg(6).AsLogical();
  if (arg(7).IsNumber()) options.order = static_cast<int>(arg(7).AsNumber());
  return LNETUSE(arg(0).AsText(), options);
}

double SecondsArg(std::span<const xb::Value> args, double fallback) {
  return !args.empty() && args[0].IsNumber() ? args[0].AsNumber() : fallback;
}

}  // namespace

void RegisterTableAccessFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LNETUSE", &NetUseCall);
  registry.Register("LNETRECLOCK", [](std::span<const xb::Value> args) {
    return xb::Value(LNETRECLOCK(SecondsArg(args, 1)));
  });
  registry.Add("FILLOCK", &FILLOCK);
  registry.Register("LNETRECADD", [](std::span<const xb::Value> args) {
    return xb::Value(LNETRECADD(SecondsArg(args, 1)));
  });
  registry.Add("SEGUNDOS", &SEGUNDOS);
  // _DBUSEAREA(new area, driver, file, alias, shared, read-only): the driver is the default one.
  registry.Register("_DBUSEAREA", [](std::span<const xb::Value> args) {
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : xb::Value(); };
    if (!arg(2).IsText()) return xb::RaiseArgumentError("_DBUSEAREA", args);
    auto flag = [&arg](size_t i) { return arg(i).IsTrue(); };
    return xb::Value(_DBUSEAREA(flag(0), arg(2).AsText(), arg(3).TextOr(), flag(4), flag(5)));
  });
  registry.Register("LIB_INDEXDATA", [](std::span<const xb::Value> args) {
    if (args.size() < 3 || !args[0].IsText() || !args[2].IsText()) {
      return xb::RaiseArgumentError("LIB_INDEXDATA", args);
    }
    const bool unique = args.size() > 3 && args[3].IsTrue();
    return xb::Value(LIB_INDEXDATA(args[0].AsText(), args[2].AsText(), unique));
  });
}

}  // namespace base
