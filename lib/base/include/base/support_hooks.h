// What the update programs answer when the library calls them by name (record copy, the
// accounting product's version file, the program folder), and two file checks they share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/registry_fwd.h"
#include "xbase/work_area.h"

namespace base {

// Whether `source` is a prefix of `target` by field name (any case) and type: only then may a
// record be copied field by field in field order.
bool IsStructurePrefix(const std::vector<xb::DbfFieldSpec>& source,
                       const std::vector<xb::DbfFieldSpec>& target);
// Copies the current record of `source` into the current record of `target` (the caller holds
// its lock), stamped: field by field through the record arrays when the source's structure is a
// prefix of the target's, otherwise by field name. The selected work area is kept. A caller that
// copies many records decides once with IsStructurePrefix and passes the answer as `positional`.
void CopyCurrentRecord(xb::WorkArea& source, xb::WorkArea& target,
                       std::optional<bool> positional = {});

// RECCOPY: copies the current record of `alias` into the current record of the selected area
// (CopyCurrentRecord); true.
bool RECCOPY(std::string_view alias);
// FILEVERCONT: the update programs have no version file of the accounting product: "".
std::string FILEVERCONT();
// CURDIRS: the running program's folder, without a trailing backslash.
std::string CURDIRS();

// True when the DBF header's record count equals the records the file's size holds
// ((size - header length) / record length, whole part); false when it cannot be read.
bool LCHKRECCOUNTFILE(const std::string& file);
// The folder "DBF" + the company code left-padded with "0" to 2 + "\IMAGES\" beside the current
// folder (the current folder less its last three characters), created when missing.
std::string CPATHIMAGES(std::optional<std::string> company = {});

// Registers RECCOPY, FILEVERCONT and CURDIRS as the program's hooks, and the two checks.
void RegisterSupportHooks(xb::FunctionRegistry& registry);

}  // namespace base
