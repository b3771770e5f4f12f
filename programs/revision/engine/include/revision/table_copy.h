// Moving rows from a kept old table into its rebuilt template, and the tags the rebuild creates.
#pragma once

#include <cstdint>
#include <vector>

#include "base/index_tags.h"
#include "revision/progress.h"
#include "xbase/dbf_structure.h"
#include "xbase/work_area.h"

namespace revision {

// Whether `source` is a prefix of `target` by field name (any case) and type: then a row can be
// copied field by field in field order.
bool IsStructurePrefix(const std::vector<xb::DbfFieldSpec>& source,
                       const std::vector<xb::DbfFieldSpec>& target);

struct CopiedRows {
  uint32_t read = 0;      // rows of the source walked (deleted rows are not taken)
  uint32_t appended = 0;  // rows added to the target
  bool Complete() const { return read == appended; }
};

// Appends every row of `source` not deleted (natural order, whatever SET DELETED says) to
// `target`: in field order (ACAMPOSGRABA of ACAMPOSLEE, stamped) when the source's structure is a
// prefix of the target's, else by field name; `each` runs on the target's new row (the target then
// current). The pump runs for every row. The selected area is kept.
template <typename Each>
CopiedRows CopyRows(xb::WorkArea& source, xb::WorkArea& target, const Meters& meters, Each each);

// INDEXDATA with the descending flag: creates the tags in order in the current work area's
// structural index as the migration creates its own (base/index_tags.h: over every record, no
// condition unless the tag has one), the pump running while each is built. False at the first
// that failed.
bool CreateTags(const std::vector<base::IndexTag>& tags, const Meters& meters);

// ---- template definition ----

// Copies the current record of `source` into the current (new) record of `target` (positional
// or by name), stamping it.
void CopyOneRow(xb::WorkArea& source, xb::WorkArea& target, bool positional);

template <typename Each>
CopiedRows CopyRows(xb::WorkArea& source, xb::WorkArea& target, const Meters& meters, Each each) {
  CopiedRows rows;
  const bool positional = IsStructurePrefix(source.Struct(), target.Struct());
  const uint32_t before = target.RecCount();
  for (source.GoTop(); !source.Eof(); source.Skip()) {
    if (source.Deleted()) continue;
    ++rows.read;
    if (!target.AppendBlank()) break;
    CopyOneRow(source, target, positional);
    each();
    meters.Pump();
  }
  target.Flush();
  rows.appended = target.RecCount() - before;
  return rows;
}

}  // namespace revision
