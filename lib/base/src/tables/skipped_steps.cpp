/*
 * Checks the files of tables before an update uses them and keeps the list of what had to be
 * skipped. TableSound examines a table; a damaged one goes to SkipTable, which tells the user and
 * records it, and SkippedStepsMessage later turns the list into the closing text. While a
 * TableOpenChecks lives, its callback is what LNETUSE consults before opening a file. The list,
 * the tables found sound and the count of live checks are shared by the whole process.
 */
#include "base/skipped_steps.h"

#include <set>
#include <utility>

#include "base/table_access.h"
#include "xbase/dbf_table.h"
#include "kit/message_boxes.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/table_check.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

std::vector<SkippedStep>& Skipped() {
  static std::vector<SkippedStep> steps;
  return steps;
}

// Whether the table is already listed as skipped for the company (under any spelling of its path
// the callers use).
bool AlreadyListed(std::string_view file, const std::string& company) {
  const std::string table = xb::Upper(xb::DbfPathOf(file));
  for (const SkippedStep& skipped : Skipped()) {
    if (skipped.company == company && xb::Upper(xb::DbfPathOf(skipped.step)) == table) return true;
  }
  return false;
}

// The tables found sound while a TableOpenChecks lives, by full path: not read again. A run only
// writes whole tables, and opens a table once it has put it in place.
std::set<std::string>& FoundSound() {
  static std::set<std::string> found;
  return found;
}
int open_checks = 0;  // TableOpenChecks alive

}  // namespace

// One entry per company and step, with the step compared without regard to case. A repeat is
// dropped, so the first reason recorded is the one reported.
void RecordSkipped(std::string company, std::string step, std::string reason) {
  for (const SkippedStep& skipped : Skipped()) {
    if (skipped.company == company && xb::Upper(skipped.step) == xb::Upper(step)) return;
  }
  Skipped().push_back({std::move(company), std::move(step), std::move(reason)});
}

// A reference to the live list, not a copy: ClearSkippedSteps empties it under whoever still holds
// it.
const std::vector<SkippedStep>& SkippedSteps() { return Skipped(); }

void ClearSkippedSteps() { Skipped().clear(); }

// The opening and closing texts are there even with an empty list, so it makes sense only when
// SkippedSteps has entries. A blank company leaves out the "Empresa" prefix.
std::string SkippedStepsMessage() {
  std::string text =
      "El proceso de actualización ha terminado, pero no se han podido completar estos "
      "pasos:\n\r";
  for (const SkippedStep& step : Skipped()) {
    text += "\n\r";
    if (const std::string company = xb::AllTrim(step.company); !company.empty()) {
      text += "Empresa " + company + ": ";
    }
    text += step.step + " (" + step.reason + ")";
  }
  text +=
      "\n\r\n\rNo se ha marcado la instalación como actualizada. Revise los pasos indicados y "
      "repita el proceso.";
  return text;
}

// Returns a fragment without capital or full stop, because TableSound sets it after a colon in
// both the box and the list. With 90 records present and 100 counted it reads "tiene menos
// registros (90) de los que indica su cabecera (100)".
std::string TableDamage(const xb::TableCheck& check) {
  const std::string file = xb::NameOf(check.file);
  const auto count = [](int64_t n) { return std::to_string(n); };
  switch (check.fault) {
    case xb::TableFault::kNone:
      return {};
    case xb::TableFault::kNotATable:
      return "su cabecera no es la de una tabla";
    case xb::TableFault::kFewerRecords:
      return "tiene menos registros (" + count(check.present) +
             ") de los que indica su cabecera (" + count(check.counted) + ")";
    case xb::TableFault::kMoreRecords:
      return "tiene más registros (" + count(check.present) + ") de los que indica su cabecera (" +
             count(check.counted) + ")";
    case xb::TableFault::kMemoMissing:
      return "no se encuentra su fichero de memos " + file;
    case xb::TableFault::kMemoNotAMemo:
      return "su fichero de memos " + file + " no tiene la cabecera de un fichero de memos";
    case xb::TableFault::kMemoCutShort:
      return "su fichero de memos " + file + " termina antes que el memo del campo " + check.field +
             " del registro " + count(check.record);
    case xb::TableFault::kFieldTwice:
      return "tiene dos campos con el nombre " + check.field;
  }
  return {};
}

// False means the caller must leave the table alone, and by then the user has been told and the
// skip recorded. The order matters: tables already found sound come first, to spare reading their
// files again.
bool TableSound(std::string_view file, TableSide side, const std::string& company) {
  const std::string dbf = xb::DbfPathOf(file);
  const std::string key = xb::Upper(xb::FullPath(dbf));
  if (FoundSound().contains(key)) return true;
  if (!xb::FileExists(dbf)) return true;  // the open says it is missing
  const xb::TableCheck check = xb::CheckTableFiles(dbf);
  if (check.sound()) {
    // Remembered only while a TableOpenChecks lives; outside one, each call reads the files
    // afresh, as they may have changed.
    if (open_checks > 0) FoundSound().insert(key);
    return true;
  }
  // Tested after the check, so a table listed for some other reason still passes if its files are
  // sound. A damaged one still returns false, just without a second box.
  if (AlreadyListed(file, company)) return false;  // said once
  const std::string damage = TableDamage(check);
  const char* where = side == TableSide::kOrigin        ? " en el origen"
                      : side == TableSide::kDestination ? " en el destino"
                                                        : "";
  const char* whose = side == TableSide::kOrigin        ? "tabla de origen dañada: "
                      : side == TableSide::kDestination ? "tabla de destino dañada: "
                                                        : "tabla dañada: ";
  SkipTable(file, company, std::string("está dañada") + where + ":\n\r" + damage, whose + damage);
  return false;
}

// Shows the box at every call, although RecordSkipped keeps a single entry; callers that may
// repeat must test first, as TableSound does.
void SkipTable(std::string_view file, const std::string& company, const std::string& what,
               const std::string& reason) {
  const std::string code = xb::AllTrim(company);
  const std::string of_company = code.empty() ? std::string() : " de la empresa " + code;
  kit::ShowBox(kit::BoxKind::Alert,
               "La tabla " + xb::NameOf(xb::DbfPathOf(file)) + of_company + " " + what +
                   ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.",
               "Atención");
  // Listed under the file as the caller names it, so that its own record is the same entry.
  RecordSkipped(company, std::string(file), reason);
}

// Installs the callback and keeps the one it replaces, so these objects can nest if destroyed in
// reverse order. Only the outermost clears the remembered tables; an inner one goes on using them.
TableOpenChecks::TableOpenChecks(std::function<bool(std::string_view file)> sound)
    : previous_(SetTableOpenCheck(std::move(sound))) {
  if (open_checks++ == 0) FoundSound().clear();
}

TableOpenChecks::~TableOpenChecks() {
  // The last one out forgets the tables found sound, so a later run examines them again.
  if (--open_checks == 0) FoundSound().clear();
  SetTableOpenCheck(std::move(previous_));
}

}  // namespace base
