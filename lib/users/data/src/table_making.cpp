// Making the users subsystem's tables.
#include "table_making.h"

#include "base/process_state.h"
#include "base/table_access.h"
#include "record_fields.h"
#include "users/start_folder_view.h"
#include "table_messages.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace users {

std::string TableFile(const TableLayout& table) { return base::CPATHSTART() + table.name + ".dbf"; }
std::string IndexFile(const TableLayout& table) { return base::CPATHSTART() + table.name + ".cdx"; }
bool Exists(const TableLayout& table) { return xb::FileExists(TableFile(table)); }
bool Indexed(const TableLayout& table) { return xb::FileExists(IndexFile(table)); }

bool PutFields(xb::WorkArea& area, const Fields& fields) {
  bool written = true;
  for (const auto& [name, value] : fields) {
    written = RequiredFieldPut(area, name, value) && written;
  }
  return written;
}

// Creates the table (a leftover index file erased first) and, when given, appends its first
// record with the table opened exclusively under its own name.
bool CreateTable(const TableLayout& table, const Fields& first) {
  (void)xb::EraseFile(IndexFile(table));
  if (!xb::DbfTable::Create(TableFile(table), table.fields)) {
    SayNotCreated(TableFile(table));
    return false;
  }
  if (first.empty()) return true;
  if (!base::LNETUSE(base::CPATHSTART() + table.name,
                     {.exclusive = true, .seconds = 0, .alias = table.name})) {
    return false;
  }
  xb::WorkArea& area = xb::Areas().Current();
  const bool written = area.AppendBlank() && PutFields(area, first);
  area.Close();
  return written;
}

// A table given its tags, opened alone exclusively.
bool IndexAlone(const TableLayout& table) {
  StartFolderView view{{table.name, true}};
  return view.open() && CreateTags(view.area(0), table);
}

}  // namespace users
