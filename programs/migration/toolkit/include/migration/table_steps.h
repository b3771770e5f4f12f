// The table steps of the conversion catalogues: one TableStep row per converted table, run by
// RunTableStep with one policy for every table.
//
//   RunTableStep({.table = "Zonas",
//                 .tags = {{"cCodZona", "cCodZona"}, {"cNomZona", "Upper( cNomZona )"}},
//                 .pattern = Pattern::ZA,
//                 .fill_if = [](const StepContext& c) { return c.run.origin_level >= 7; }},
//                context);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "migration/index_data.h"
#include "migration/run_facts.h"
#include "migration/table_fills.h"
#include "xbase/work_area.h"

namespace migration {

// The conversion patterns.
enum class Pattern {
  ZA,  // rebuild (tags, order 1, emptied), then every origin record appended by field name
  ZF,  // rebuild, then one record per origin record from the field map
  ZM,  // rebuild, then every origin record copied by position (COPIAREG)
  Z,   // rebuild only: the post-steps fill the emptied table
  K,   // keep: the template's rows stay, the tags are (re)created
  T,   // template copy: the template of the installation's DBF replaces the company's table
};

// Where a step works: the destination folder of the table (the company folder, or the
// installation's DBF for installation-wide tables), the origin data folder, and the
// destination installation's DBF with the empty templates.
struct StepFolders {
  std::string destination;
  std::string origin;
  std::string templates;
};

// What a step works with: its folders, the run's facts, and while it runs its tables. A group of
// steps gets it without tables; RunTableStep hands its conditions and post-steps a copy holding
// the destination table it opened (from the fill condition on) and the origin table its pattern
// opened (nullptr when it opened none).
struct StepContext {
  StepFolders folders;
  const RunFacts& run;
  xb::WorkArea* destination = nullptr;
  xb::WorkArea* origin = nullptr;
};

// The context of a company's steps: its destination folder, its origin data folder, and the
// destination installation's DBF (root\DBF) for the templates.
StepContext CompanyContext(const std::string& destination, const std::string& origin,
                           const RunFacts& run);

using StepCondition = std::function<bool(const StepContext&)>;
// Runs with the destination table selected (context.destination), and the origin open under its
// alias when the pattern opened it (context.origin).
using PostStep = std::function<void(const StepContext&)>;

struct TableStep {
  std::string table;         // file name in the destination folder, without ".dbf"
  std::string alias;         // "": the table's name
  std::string origin;        // origin file name without ".dbf"; "": the table's name
  std::string origin_alias;  // "": the origin's name followed by "Ant"
  std::vector<TagSpec> tags;
  Pattern pattern = Pattern::K;
  StepCondition step_if;  // unset: always. False: the table is not touched (the meter advances)
  StepCondition fill_if;  // unset: always. False: the template's rows stay, the tags are made
  std::vector<FieldMapEntry> fields;  // ZF
  bool shifted = false;               // ZM: COPIAREG's shifted flag
  int positions = 0;                  // ZM: fields copied by position, the later by name (0: all)
  std::vector<PostStep> after;
  bool meter = true;  // advance the tables meter (SETMTR) when the step ends
};

// The condition "the origin folder holds this table" (name with extension).
StepCondition OriginHas(std::string name);

// Runs the step: T copies the template files; the other patterns open the destination
// exclusively under its own name (2 seconds), create its tags, select order 1, and for Z
// patterns whose fill condition holds open the origin (read-only, 2 seconds) before the table
// is emptied and filled; then the post-steps; everything it opened is closed and the tables
// meter advances. A table or origin that does not open, or a copy that fails, has been reported
// to the user; the step is then recorded as skipped (RecordSkipped), the destination keeps its
// template rows, and the answer is false. The selected work area is kept.
bool RunTableStep(const TableStep& step, const StepContext& context);

// Runs the steps in order (each as RunTableStep); false when any was skipped.
bool RunTableSteps(const std::vector<TableStep>& steps, const StepContext& context);

// A table skipped for a value its step could not convert is emptied at once (whatever its
// pattern: nothing half-converted stays, and the steps after it read it empty) and noted; this
// empties the noted tables again, once every other step of the company has run, so that what
// later steps wrote into them goes too, and forgets them. The company loop calls it at the end
// of each company.
void EmptyTablesSkippedForValues();

}  // namespace migration
