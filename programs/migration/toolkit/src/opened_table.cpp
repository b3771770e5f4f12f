/*
 * Ties a table to the work area and alias it was opened under, so that closing the handle touches
 * the area only while it still holds that table. The two factories open an origin or destination
 * table and wrap the current area, or return an empty handle when the open fails. Moving a handle
 * empties its source.
 */
#include "migration/opened_table.h"

#include <utility>

#include "migration/origin_tables.h"
#include "xbase/collation.h"

namespace migration {

OpenedTable::OpenedTable(xb::WorkArea& area)
    : area_(&area), alias_(xb::Areas().AliasOf(area.number())) {}

OpenedTable::OpenedTable(OpenedTable&& other) noexcept
    : area_(std::exchange(other.area_, nullptr)), alias_(std::move(other.alias_)) {}

OpenedTable& OpenedTable::operator=(OpenedTable&& other) noexcept {
  if (this != &other) {
    // The table held so far is closed first; otherwise its area would stay open with no handle to
    // it.
    Close();
    area_ = std::exchange(other.area_, nullptr);
    alias_ = std::move(other.alias_);
  }
  return *this;
}

void OpenedTable::Close() {
  // Clearing the pointer first makes a second Close do nothing.
  xb::WorkArea* area = std::exchange(area_, nullptr);
  if (area == nullptr || !area->Used()) return;
  // The area may have been reused since for another table, which must stay open; the aliases are
  // compared without regard to case.
  if (xb::Upper(xb::Areas().AliasOf(area->number())) != xb::Upper(alias_)) return;
  area->Close();
}

OpenedTable OriginTable(std::string_view file, std::string_view alias) {
  if (!OpenOrigin(file, alias)) return {};
  return OpenedTable(xb::Areas().Current());
}

OpenedTable DestinationTable(std::string_view file, std::string_view alias) {
  if (!OpenDestination(file, alias)) return {};
  return OpenedTable(xb::Areas().Current());
}

}  // namespace migration
