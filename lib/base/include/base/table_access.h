// Opening tables and locking: LNETUSE opens one table with timed retries and the fixed failure
// messages (through the message-box seam) chosen by the open-error code; LNETRECLOCK, FILLOCK and
// LNETRECADD lock the current work area's record, file or a new record, retrying every half
// second for the given seconds (0: until they succeed). Needs the error policy (ERRORSYS)
// installed: it is what turns a failed open into NETERR and the open-error code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"

namespace base {

struct NetUseOptions {
  bool exclusive = false;
  double seconds = 1;  // 0: until it succeeds (at most ten tries)
  std::string alias;   // "" takes the file's name
  bool new_area = true;
  int order = 1;           // the index order selected when the compound index file exists
  bool read_only = false;  // never writes the table or its index (another installation's data)
};

// LNETUSE: opens the table (path and name, extension optional) shared unless exclusive; true
// when it is open (then the current work area). On failure one message by the open-error code
// (which is then 0 again) and false.
bool LNETUSE(std::string_view file, const NetUseOptions& options = {});

// A check LNETUSE makes before it opens a table (the path as given): false leaves LNETUSE false
// without a message of its own (the check has said why). Installed by a program for a while;
// answers the check it replaces.
using TableOpenCheck = std::function<bool(std::string_view file)>;
TableOpenCheck SetTableOpenCheck(TableOpenCheck check);

// _DBUSEAREA: opens the table with the current default driver; false (NETERR set by the error
// policy) when it failed.
bool _DBUSEAREA(bool new_area, std::string_view file, std::string_view alias, bool shared,
                bool read_only = false);

// SEGUNDOS: waits that long (fractions allowed) on the millisecond tick counter.
void SEGUNDOS(double seconds);

// The retry loop of the locks: tries once; then, while time is left (forever when seconds is 0),
// runs `between` (when given), waits half a second, counts it off and tries again. True as soon
// as a try succeeds.
bool RetryEveryHalfSecond(double seconds, const std::function<bool()>& attempt,
                          const std::function<void()>& between = {});

// LNETRECLOCK: locks the current record; lets window messages run between tries. False after
// "El registro que se intenta procesar está bloqueado" (title "Acceso denegado").
bool LNETRECLOCK(double seconds = 1);
// FILLOCK: locks the whole table; lets window messages run between tries. False after
// "El fichero que se intenta procesar está bloqueado" (title "Acceso denegado"). With seconds 0
// it asks after every failed retry the record lock's question (LGOQUESTION, kFileLockedQuestion)
// and answers false, without the alert, when the user stops trying.
bool FILLOCK(double seconds);
// The lines of that question.
extern const std::vector<std::string> kFileLockedQuestion;
// LNETRECADD: appends a blank record and locks it; false without a message.
bool LNETRECADD(double seconds = 1);

// LIB_INDEXDATA: creates the tag on the key text in the current work area's structural index,
// over every record, with the condition ".NOT. DELETED()" (the alias argument of the stored
// call is not used); true when it was created.
bool LIB_INDEXDATA(std::string_view tag, std::string_view key, bool unique = false);

// The message texts (shared with the views).
std::string CapitalisedName(std::string_view file);  // "CLIENTES" -> "Clientes"
std::string FolderOf(std::string_view file);         // "C:\D\Cli.dbf" -> "C:\D\"

void RegisterTableAccessFunctions(xb::FunctionRegistry& registry);

}  // namespace base
