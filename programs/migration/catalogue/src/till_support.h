// Small pieces the till, journal and running-total groups share: conditions on the origin, the
// company's tables opened beside a step, post-steps that run only when their condition holds,
// and the agent an employee of a point-of-sale origin became.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "migration/table_steps.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// Level above 7 and the origin holds the table (name with extension).
StepCondition AboveLevel7Holding(std::string file);
// Level 7 or later on a point-of-sale origin.
bool PointOfSaleOrigin(const RunFacts& run);

// The post-step, run only when the condition holds (checked when it runs).
PostStep When(StepCondition condition, PostStep step);
// A post-step that sets the field on every record of the step's table.
PostStep SetEverywhere(std::string field, xb::Value value);
// A post-step appending, by field name, every record of the origin's table of that name (opened
// read-only under name + "Ant") to the step's table; the table is not emptied first. Reported,
// skipped and recorded when the origin does not open or a record cannot be added.
PostStep AppendOriginRows(std::string table);

// Opens the company's table (destination folder, name without extension) exclusively under the
// alias, read-only unless `write`, selecting order 1 when it has tags. The current area is kept.
// False after the report and the record of a skipped step.
bool OpenCompanyTable(const StepContext& context, std::string_view table, std::string_view alias,
                      bool write);

// The work area of an open alias (it must be open).
xb::WorkArea& Opened(std::string_view alias);

// The agent code a point-of-sale origin's employee became (the two parallel lists of the
// migration state; a code not listed counts as the first); "" when there are no agents.
std::string AgentOfEmployee(const xb::Value& employee);

// Whether no step has been recorded as skipped since the list had `before` entries.
bool NothingSkippedSince(size_t before);

}  // namespace migration

namespace migration {

// The company's tables a rebuild reads and writes, each opened exclusively under its name in
// order 1 (the first `written` ones for writing, the others read-only) and closed together when
// the set goes. `ok()` is false when one did not open (reported and recorded); the set has then
// closed what it had opened.
class CompanyTables {
 public:
  CompanyTables(const StepContext& context, const std::vector<std::string>& tables, size_t written);
  ~CompanyTables();
  CompanyTables(const CompanyTables&) = delete;
  CompanyTables& operator=(const CompanyTables&) = delete;
  bool ok() const { return ok_; }
  xb::WorkArea& operator[](std::string_view table) const { return Opened(table); }

 private:
  void CloseAll();
  std::vector<std::string> opened_;
  bool ok_ = true;
};

}  // namespace migration
