/*
 * Builds the closures that table steps run later, and opens the company's tables beside a step.
 * Builders such as When and AppendOriginRows own their captured arguments, since the closures run
 * after the builder has returned, and the tables come from the context given at that time.
 * OpenCompanyTable does the opening for CompanyTables as well; Opened then turns an alias into its
 * area, so a successful open must come before it.
 */
#include "till_support.h"

#include <utility>

#include "migration/agent_codes.h"
#include "migration/master_conditions.h"
#include "migration/migration_state.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {

StepCondition AboveLevel7Holding(std::string file) {
  return [file = std::move(file)](const StepContext& context) {
    // Strictly above 7, so a level 7 origin fails here without a look in the folder.
    return context.run.origin_level > 7 && FolderHolds(context.folders.origin, file);
  };
}

bool PointOfSaleOrigin(const RunFacts& run) { return run.LaterLevel() && run.lOrigenTpv; }

PostStep When(StepCondition condition, PostStep step) {
  return [condition = std::move(condition), step = std::move(step)](const StepContext& context) {
    if (condition(context)) step(context);
  };
}

PostStep SetEverywhere(std::string field, xb::Value value) {
  return [field = std::move(field), value = std::move(value)](const StepContext& context) {
    SetOnEveryRecord(*context.destination, {{field, value}});
  };
}

PostStep AppendOriginRows(std::string table) {
  return [table = std::move(table)](const StepContext& context) {
    xb::WorkArea& destination = *context.destination;
    const std::string alias = table + "Ant";
    if (!OpenUnder(xb::PathJoin(context.folders.origin, table + ".dbf"), alias, false)) return;
    xb::WorkArea& origin = Opened(alias);
    {
      xb::AreaGuard keep(destination.number());
      if (!AppendByName(destination, origin)) {
        RecordSkipped(xb::PathJoin(context.folders.destination, table + ".dbf"),
                      "no se han podido añadir todos sus registros");
      }
    }
    origin.Close();
  };
}

bool OpenCompanyTable(const StepContext& context, std::string_view table, std::string_view alias,
                      bool write) {
  if (!OpenUnder(xb::PathJoin(context.folders.destination, std::string(table) + ".dbf"), alias,
                 write))
    return false;
  xb::WorkArea& area = Opened(alias);
  if (!xb::OrderList(area).empty()) xb::OrderSetFocus(area, 1);
  return true;
}

xb::WorkArea& Opened(std::string_view alias) { return *AreaOf(alias); }

std::string AgentOfEmployee(const xb::Value& employee) {
  const auto& agents = State().employee_agent_codes;
  // NPOSEMP counts from 1, so position 2 reads agents[1]; zero, or a position past the list, gives
  // an empty code instead of a read outside it.
  const size_t position = static_cast<size_t>(NPOSEMP(xb::RTrim(employee.TextOr())));
  return position >= 1 && position <= agents.size() ? agents[position - 1] : std::string();
}

bool NothingSkippedSince(size_t before) { return SkippedSteps().size() == before; }

}  // namespace migration

namespace migration {

CompanyTables::CompanyTables(const StepContext& context, const std::vector<std::string>& tables,
                             size_t written) {
  for (size_t i = 0; i < tables.size(); ++i) {
    // With three tables and written = 1, index 0 opens for writing and 1 and 2 read-only, so the
    // tables to be written must come first in the list.
    if (!OpenCompanyTable(context, tables[i], tables[i], i < written)) {
      ok_ = false;
      CloseAll();
      return;
    }
    opened_.push_back(tables[i]);
  }
}

CompanyTables::~CompanyTables() { CloseAll(); }

void CompanyTables::CloseAll() {
  for (const std::string& table : opened_) {
    if (xb::WorkArea* area = AreaOf(table)) area->Close();
  }
  // The list is emptied because the destructor calls this again after a failed open and must find
  // nothing left to close.
  opened_.clear();
}

}  // namespace migration
