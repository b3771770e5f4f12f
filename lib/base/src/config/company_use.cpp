// CEMPCODIGO and EMPRESET.
#include "base/company_use.h"

#include "base/error_policy.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "tables/task_table.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Gives back one use of a company by lowering the USO counter on its record in the Empresa table.
// CEMPCODIGO remembers a code, and EMPRESET falls back on it when called without one. The
// QZ_LPRIMERO flag is lowered during the release, so a nested call returns at once.
std::string& Remembered() {
  static std::string code;
  return code;
}

// Positions on the company's record: by the table's first order when it has one, else by reading.
bool FindCompany(xb::WorkArea& area, const std::string& code) {
  if (xb::OrderNumber(area) != 0) return area.Seek(xb::Value(code));
  const int field = area.FieldPos("CODEMP");
  if (field == 0) return false;
  for (area.GoTop(); !area.Eof(); area.Skip(1)) {
    if (xb::AllTrim(area.FieldGet(field).TextOr()) == xb::AllTrim(code)) return true;
  }
  return false;
}

}  // namespace

std::string CEMPCODIGO(std::optional<std::string> code) {
  if (code) Remembered() = *code;
  return Remembered();
}

bool EMPRESET(std::optional<std::string> code) {
  const std::string table = CPATHSTART() + "Empresa.dbf";
  const std::string saved = CPATHSTART() + "Empresa.seg";
  // When only the Empresa.seg copy exists the table is restored from it; a failed copy shows up
  // below as a missing table.
  if (!xb::FileExists(table) && xb::FileExists(saved)) {
    (void)xb::CopyFileTo(saved, table, false);
  }
  // This test must stay ahead of the guard object: a nested call that created the guard would
  // raise the flag while the outer release is still running.
  if (!QZ_LPRIMERO()) return false;
  // The re-entrancy flag is set back however the release ends.
  struct FlagBack {
    ~FlagBack() { QZ_LPRIMERO(true); }
  } flag_back;
  QZ_LPRIMERO(false);
  bool released = false;
  if (xb::FileExists(table)) {
    TaskTable companies([&table] { return LNETUSE(table, {.seconds = 0, .alias = "FEmpresa"}); });
    const std::string wanted = code.value_or(Remembered());
    // The lock comes last, so it is tried only once the wanted record is the current one.
    if (companies.open() && !wanted.empty() && FindCompany(companies.area(), wanted) &&
        LNETRECLOCK()) {
      // True means the record was found and locked, even when the counter is missing or already 0.
      released = true;
      xb::WorkArea& area = companies.area();
      const int uses = area.FieldPos("USO");
      // Keeps the counter from going below zero: 1 becomes 0 and 0 stays 0.
      if (uses != 0 && area.FieldGet(uses).NumberOr(0) > 0) {
        area.FieldPut(uses, area.FieldGet(uses).NumberOr(0) - 1);
      }
      area.Unlock();
    }
  }
  return released;
}

void RegisterCompanyUseFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CEMPCODIGO", &CEMPCODIGO);
  registry.Add("EMPRESET", &EMPRESET);
}

}  // namespace base
