/*
 * Keeps a table open exclusively for the lifetime of an OpenTable and reaches its fields by name.
 * When the table is held or does not open, the constructor returns before setting area_, so
 * callers test the object before using it.
 */
#include "revision/open_table.h"

#include "base/table_access.h"
#include "revision/held_tables.h"
#include "xbase/cdx_orders.h"

namespace revision {

OpenTable::OpenTable(const std::string& path, const std::string& alias, int order) {
  if (!HeldTables::Free(path)) return;  // held by another program: said once
  if (!base::LNETUSE(path, {.exclusive = true, .seconds = 2, .alias = alias, .order = order})) {
    return;
  }
  area_ = &xb::Areas().Current();
  if (order == 0) xb::OrderSetFocus(*area_, 0);
  area_->GoTop();
}

OpenTable::~OpenTable() {
  if (area_) area_->Close();
}

// A field the table lacks reads as a default Value, and Put ignores it.
xb::Value OpenTable::Get(std::string_view field) const {
  const int pos = area_->FieldPos(field);
  return pos > 0 ? area_->FieldGet(pos) : xb::Value();
}

void OpenTable::Put(std::string_view field, const xb::Value& value) const {
  if (const int pos = area_->FieldPos(field); pos > 0) area_->FieldPut(pos, value);
}

}  // namespace revision
