// CTEMPFILE, the per-user table erasers, XDBSETDRIVER and ADDUSRTIMESTAMPFIELDS.
#include "base/table_maintenance.h"

#include <vector>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/table_files.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace base {

// Names temporary tables, erases per-user ones, and adds two stamp columns to a table by
// rebuilding it. ADDUSRTIMESTAMPFIELDS copies the records into a new table named by CTEMPFILE in
// the same folder, recreates the tags there, and swaps the files once both tables are closed.
// CTEMPFILE builds its name from the clock, so 14:05:09 gives "__140509", and waits while that
// name is taken. It does not create the file, which is left to the caller.
std::string CTEMPFILE(std::string_view folder, std::string_view extension) {
  const std::string prefix = xb::WithTrailingSeparator(folder);
  for (;;) {
    const std::string name =
        prefix + "__" + xb::StrTran(xb::Time(), ":") + "." + std::string(extension);
    if (!xb::FileExists(name)) return name;
    SEGUNDOS(0.1);  // the clock moves on
  }
}

void DELVENDBF(std::string_view user) {
  (void)xb::EraseFile(CPATHSTART() + "GesVen" + std::string(user) + ".dbf");
}

void DELIMPRDBF(std::string_view user) {
  const std::string stem = CPATHSTART() + "GesPrn" + std::string(user);
  (void)xb::EraseFile(stem + ".dbf");
  (void)xb::EraseFile(stem + INDEXEXT());
}

std::string XDBSETDRIVER() { return "DBFCDX"; }

void CHECKMDX(std::string_view file) {
  const std::string dbf = xb::DbfPathOf(file);
  // The flag is cleared only when the index file is missing and the index type is not .NTX;
  // otherwise the table is not even opened.
  if (xb::Upper(INDEXEXT()) == ".NTX" || xb::FileExists(StemPath(dbf) + INDEXEXT())) return;
  if (auto table = xb::DbfTable::Open(dbf, {.shared = false})) {
    table->SetStructuralIndexFlag(false);
    table->Close();
  }
}

bool ADDUSRTIMESTAMPFIELDS(std::string_view file) {
  xb::AreaGuard selected;
  if (!LNETUSE(file, {.exclusive = true, .alias = "BASE"})) {
    selected.Dismiss();
    return false;
  }
  xb::WorkArea& base = xb::Areas().Current();
  // Path and structure are read while the table is open, because the swap and the new table need
  // them later.
  const std::string old_dbf = base.table()->path();
  std::vector<xb::DbfFieldSpec> fields = base.Struct();
  const bool has_stamp = base.FieldPos("CTIMESTAMP") > 0;
  const bool has_user = base.FieldPos("CUSRTMSTMP") > 0;
  // A table that already has both columns counts as done, so a repeated call succeeds without a
  // rebuild.
  if (has_stamp && has_user) {
    base.Close();
    return true;
  }
  // Missing columns go at the end, which leaves the numbers of the existing fields unchanged.
  if (!has_stamp) fields.push_back({"CTIMESTAMP", 'C', 19, 0});
  if (!has_user) fields.push_back({"CUSRTMSTMP", 'C', 2, 0});
  // Only the structural index opens with the table: these are its tags.
  const std::vector<xb::OrderInfo> tags = xb::OrderList(base);
  const std::string new_dbf = CTEMPFILE(FolderOf(old_dbf), "dbf");

  bool ok = xb::DbfTable::Create(new_dbf, fields) &&
            xb::Areas().Use(new_dbf, true, {.alias = "BASENEW", .shared = false});
  if (ok) {
    xb::WorkArea& copy = xb::Areas().Current();
    ok = CopyAllRecords(base, copy);
    for (const xb::OrderInfo& tag : tags) {
      // After a failed copy or tag no further tag is built, and ok stays false so that the swap is
      // skipped.
      if (!ok) break;
      ok = xb::OrderCreate(
          copy, tag.name, tag.key,
          {.for_text = tag.for_text, .unique = tag.unique, .descending = tag.descending});
    }
    // Close stands first in the expression so that it runs even when ok is already false; a failed
    // close also cancels the swap.
    ok = copy.Close() && ok;
  }
  base.Close();
  // Old files aside (name + "__", kept), then the new ones under the old names.
  if (ok && ReplaceTableFiles(old_dbf, new_dbf, {.backup_suffix = "__", .keep_backup = true}))
    return true;
  // Any failure in creating, copying, indexing, closing or swapping ends here, where the half-made
  // table is removed.
  for (const std::string& file : TableFiles(new_dbf)) (void)xb::EraseFile(file);
  return false;
}

void RegisterTableMaintenanceFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CTEMPFILE", [](std::span<const xb::Value> args) {
    return xb::Value(CTEMPFILE(args.size() > 0 ? args[0].TextOr() : "",
                               args.size() > 1 ? args[1].TextOr() : ""));
  });
  registry.Add("DELVENDBF", &DELVENDBF);
  registry.Add("DELIMPRDBF", &DELIMPRDBF);
  registry.Register("XDBSETDRIVER",
                    [](std::span<const xb::Value>) { return xb::Value(XDBSETDRIVER()); });
  registry.Add("ADDUSRTIMESTAMPFIELDS", &ADDUSRTIMESTAMPFIELDS);
  registry.Add("CHECKMDX", &CHECKMDX);
}

}  // namespace base
