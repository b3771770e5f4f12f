#include "migration/table_steps.h"

#include <utility>
#include <vector>

#include "base/call_frames.h"
#include "migration/cut_values.h"
#include "migration/field_types.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/origin_values.h"
#include "migration/progress.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"

namespace migration {
namespace {

// The destination tables skipped for a value they could not take, since the company began.
std::vector<std::string>& SkippedForValues() {
  static std::vector<std::string> tables;
  return tables;
}

bool IsRebuild(Pattern pattern) {
  return pattern == Pattern::ZA || pattern == Pattern::ZF || pattern == Pattern::ZM ||
         pattern == Pattern::Z;
}

bool Holds(const StepCondition& condition, const StepContext& context) {
  return !condition || condition(context);
}

std::string DbfIn(const std::string& folder, const std::string& name) {
  return xb::PathJoin(folder, name + ".dbf");
}

// T: the template's .dbf, with its .fpt and .cdx when it has them, replaces the company's files
// as one set; a company memo file or index the template lacks goes, so that neither is taken for
// the new table's, and a copy without an index has its production-index flag cleared, so that
// every engine opens it.
bool CopyTemplate(const TableStep& step, const StepFolders& folders) {
  return CopyTableOrReport(DbfIn(folders.templates, step.table),
                           DbfIn(folders.destination, step.table));
}

bool Fill(const TableStep& step, xb::WorkArea& destination, xb::WorkArea& origin) {
  switch (step.pattern) {
    case Pattern::ZA:
      return AppendByName(destination, origin);
    case Pattern::ZF:
      return FillByFieldMap(destination, origin, step.fields);
    case Pattern::ZM:
      return CopyByPosition(destination, origin, step.shifted, step.positions);
    default:
      return true;
  }
}

// The fields a fill by name reads from the origin: the destination's for A, the map's for F.
std::vector<std::string> FieldsReadByName(const TableStep& step, xb::WorkArea& destination) {
  std::vector<std::string> fields;
  if (step.pattern == Pattern::ZA) {
    for (int pos = 1; pos <= destination.FCount(); ++pos) {
      fields.push_back(destination.FieldName(pos));
    }
  } else if (step.pattern == Pattern::ZF) {
    for (const FieldMapEntry& entry : step.fields) {
      if (!entry.from.empty()) fields.push_back(entry.from);
    }
  }
  return fields;
}

// The origin a refilled step reads: no table when the pattern needs none; `opened` false when
// it did not open (recorded as skipped).
struct StepOrigin {
  bool opened = true;
  OpenedTable table;
};

std::string OriginFileOf(const TableStep& step, const StepFolders& folders) {
  return DbfIn(folders.origin, step.origin.empty() ? step.table : step.origin);
}

// The origin of a Z step whose fill condition holds, opened read-only under its alias (the
// current area is kept).
StepOrigin OpenStepOrigin(const TableStep& step, const StepFolders& folders) {
  if (step.pattern == Pattern::Z) return {};
  const std::string name = step.origin.empty() ? step.table : step.origin;
  const std::string file = OriginFileOf(step, folders);
  xb::AreaGuard keep;
  OpenedTable table =
      OriginTable(file, step.origin_alias.empty() ? name + "Ant" : step.origin_alias);
  if (!table) {
    RecordSkipped(file, "no se ha podido abrir la tabla de origen");
    return {.opened = false};
  }
  return {.table = std::move(table)};
}

// An origin table that lacks a field its fill reads and the origin's tables of its kind hold (a
// damaged structure) leaves as FieldOfOtherType.
void CheckOriginFields(const TableStep& step, const StepContext& context, xb::WorkArea& origin,
                       xb::WorkArea& destination) {
  const std::string missing =
      MissingFieldCause(context.run.origin_root, OriginFileOf(step, context.folders), origin,
                        FieldsReadByName(step, destination));
  if (!missing.empty()) throw FieldOfOtherType{.cause = missing};
}

// The work of a step on its opened destination table (current, context.destination); false
// when it was skipped. `origin` is the opened origin of a refilled step (nullptr: the table is
// not refilled). The table is emptied only once its origin is open, so that a skipped step
// leaves the template's rows.
bool FillOpenTable(const TableStep& step, const StepContext& context,
                   const std::string& destination_file, const StepOrigin* origin) {
  xb::WorkArea& destination = *context.destination;
  const auto make_tags = [&] {
    if (!CreateTags(destination, step.tags)) {
      RecordSkipped(destination_file, "no se han podido crear sus índices");
      return false;
    }
    if (!step.tags.empty()) xb::OrderSetFocus(destination, 1);
    return true;
  };
  // A table that is refilled gets its tags once it is full: built from its sorted keys at once,
  // rather than key by key as each record arrives (the tags come out the same).
  if (origin == nullptr && !make_tags()) return false;
  bool done = true;
  if (origin != nullptr) {
    done = origin->opened;
    if (done && !destination.Zap()) {
      RecordSkipped(destination_file, "no se ha podido vaciar");
      done = false;
    }
    if (done && origin->table && !Fill(step, destination, *origin->table)) {
      RecordSkipped(destination_file, "no se han podido añadir todos sus registros");
      done = false;
    }
    done = make_tags() && done;
  }
  if (done) {
    StepContext with_origin = context;
    if (origin != nullptr) with_origin.origin = origin->table.get();
    for (const PostStep& after : step.after) {
      xb::AreaGuard keep;
      after(with_origin);
    }
  }
  return done;
}

// FillOpenTable, where a field of another type than the step reads it as skips the table: said
// once, listed, and the table emptied, whatever its pattern, so that nothing half-converted stays
// (and noted, see EmptyTablesSkippedForValues). The origin the step opens is closed when the step
// ends.
bool ConvertOpenTable(const TableStep& step, const StepContext& company,
                      const std::string& destination_file, xb::WorkArea& destination) {
  StepContext context = company;
  context.destination = &destination;
  const StepFolders& folders = context.folders;
  // The areas in use before the step (AliasOf creates no area).
  std::vector<bool> in_use(xb::kMaxAreas + 1, false);
  for (int area = 1; area <= xb::kMaxAreas; ++area) {
    in_use[area] = !xb::Areas().AliasOf(area).empty();
  }
  StepOrigin origin;
  try {
    const FieldTypeStop stop;
    const bool refill = IsRebuild(step.pattern) && Holds(step.fill_if, context);
    if (refill) {
      origin = OpenStepOrigin(step, folders);
      if (origin.table) CheckOriginFields(step, context, *origin.table, destination);
    }
    return FillOpenTable(step, context, destination_file, refill ? &origin : nullptr);
  } catch (const FieldOfOtherType& fault) {
    ReportOtherType(destination_file, OtherTypeCause(origin.table.get(), destination, fault));
    // The tables the step and its post-steps opened and left open when the fault came.
    for (int area = 1; area <= xb::kMaxAreas; ++area) {
      if (in_use[area] || area == destination.number() || xb::Areas().AliasOf(area).empty()) {
        continue;
      }
      xb::Areas().Area(area).Close();
    }
    xb::Areas().Select(destination.number());
    (void)destination.Zap();
    SkippedForValues().push_back(destination_file);
    return false;
  }
}

}  // namespace

StepContext CompanyContext(const std::string& destination, const std::string& origin,
                           const RunFacts& run) {
  return {.folders = {.destination = destination,
                      .origin = origin,
                      .templates = xb::PathJoin(run.destination_root, "DBF")},
          .run = run};
}

StepCondition OriginHas(std::string name) {
  return [name = std::move(name)](const StepContext& context) {
    return FolderHolds(context.folders.origin, name);
  };
}

bool RunTableStep(const TableStep& step, const StepContext& context) {
  const StepFolders& folders = context.folders;
  const base::CallFrame frame("RUNTABLESTEP " + step.table);
  xb::AreaGuard keep;
  bool done = true;
  if (Holds(step.step_if, context)) {
    if (step.pattern == Pattern::T) {
      done = CopyTemplate(step, folders);
    } else {
      const std::string file = DbfIn(folders.destination, step.table);
      if (OpenedTable destination =
              DestinationTable(file, step.alias.empty() ? step.table : step.alias)) {
        done = ConvertOpenTable(step, context, file, *destination);
        // A table left out is listed as skipped, not among the values the run cut.
        if (!done) ForgetCutValuesOf(file);
      } else {
        RecordSkipped(file, "no se ha podido abrir en exclusiva");
        done = false;
      }
    }
  }
  if (step.meter) SETMTR();
  return done;
}

bool RunTableSteps(const std::vector<TableStep>& steps, const StepContext& context) {
  bool all = true;
  for (const TableStep& step : steps) all = RunTableStep(step, context) && all;
  return all;
}

void EmptyTablesSkippedForValues() {
  std::vector<std::string> tables;
  tables.swap(SkippedForValues());
  xb::AreaGuard keep;
  for (const std::string& file : tables) {
    // Already said and listed: a table that no longer opens is left as it is.
    if (const OpenedTable table = DestinationTable(file, "SinActualizar")) (void)table->Zap();
  }
}

}  // namespace migration
