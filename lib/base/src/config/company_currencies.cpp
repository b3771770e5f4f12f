// The company-currency list.
#include "base/company_currencies.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "base/views.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Keeps the currency settings of all companies in one in-memory list, so that asking for them
// opens no table. CARGADIVEMP empties the list, walks the company table in one view and, for each
// record, opens that company's own Claves table in a second view to read three fields. ADIVEMP
// answers from the list alone: before the first load it gives nil values, and later changes to the
// tables show only after another load.
struct CompanyCurrency {
  std::string company;
  xb::Value currency, dual, double_conversion;
};

std::vector<CompanyCurrency>& List() {
  static std::vector<CompanyCurrency> list;
  return list;
}

// Nil covers both an alias without an open area and a table without that column, so older table
// structures need no special case.
xb::Value FieldOf(std::string_view alias, std::string_view name) {
  xb::WorkArea* const found = xb::AreaOf(alias);
  if (found == nullptr) return {};
  xb::WorkArea& area = *found;
  const int pos = area.FieldPos(name);
  return pos == 0 ? xb::Value() : area.FieldGet(pos);
}

// Adds the company's entry when its Claves opens (silently: a missing one gives no entry).
void AddCompany(const std::string& code) {
  // Blanks in the code become zeros only for the folder name: code "  7" is read from
  // "..\DBF007\", while the list keeps "  7".
  std::string folder_code = code;
  std::replace(folder_code.begin(), folder_code.end(), ' ', '0');
  VIEWBEGIN(true);
  std::string alias;
  VIEWADD("Claves", alias, {.folder = "..\\DBF" + folder_code + "\\"});
  const int view = NOPENVIEW();
  if (view == 0) return;
  // The fields are copied before RESTOREVIEW, because the alias has no open table afterwards.
  List().push_back({code, FieldOf(alias, "CCODDIVEMP"), FieldOf(alias, "LDUALEMP"),
                    FieldOf(alias, "LDOBLECONV")});
  RESTOREVIEW(view);
}

}  // namespace

void CARGADIVEMP() {
  List().clear();
  VIEWBEGIN();
  std::string alias;
  VIEWADD("EMPRESA", alias, {.folder = CPATHSTART()});
  const int view = NOPENVIEW();
  if (view == 0) return;
  const int number = xb::Areas().AreaOfAlias(alias);
  xb::WorkArea& companies = xb::Areas().Area(number);
  xb::OrderSetFocus(companies, 0);
  for (companies.GoTop(); !companies.Eof(); companies.Skip(1)) {
    AddCompany(std::string(FieldOf(alias, "CODEMP").TextOr()));
    // AddCompany opens and closes tables of its own, so the company table is selected again before
    // the loop skips to its next record.
    xb::Areas().Select(number);
  }
  RESTOREVIEW(view);
}

xb::ArrayPtr ADIVEMP(std::string_view company) {
  // An unknown company still gets a list of three elements, all nil, so callers can index it
  // without a length test.
  auto answer = std::make_shared<xb::Array>(3);
  const std::string wanted = xb::AllTrim(company);
  for (const CompanyCurrency& entry : List()) {
    if (xb::AllTrim(entry.company) != wanted) continue;
    (*answer)[0] = entry.currency;
    (*answer)[1] = entry.dual;
    (*answer)[2] = entry.double_conversion;
    break;
  }
  return answer;
}

void RegisterCompanyCurrencyFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CARGADIVEMP", &CARGADIVEMP);
  registry.Add("ADIVEMP", &ADIVEMP);
}

}  // namespace base
