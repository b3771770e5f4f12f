// The temporary accounting journals of a company: TempDia (by field name, then rebuilt by
// position from the origin with the 340 mark), TDiaNew (rebuilt by position) and TDiaNic (a copy
// of the TempDia template filled by field name).
#include <string>

#include "migration/master_conditions.h"
#include "migration/origin_tables.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/record_copy.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

std::string DbfOf(const std::string& folder, const std::string& table) {
  return xb::PathJoin(folder, table + ".dbf");
}

// Whether a copied journal row carries the 340 mark: an origin without it, a counterpart that is
// not a regularisation, an invoice or ticket number, a document and a series of "ABCRZ".
bool Marks340(const RunFacts& run, xb::WorkArea& row) {
  if (run.profile.l340_2010 || row.FieldPos("L340") == 0) return false;
  const std::string counterpart = FieldTrimmed(row, "CONTRA");
  const std::string series = FieldTrimmed(row, "SERIE");
  return !counterpart.empty() && !counterpart.starts_with("REGULARIZACI") &&
         (FieldNumber(row, "FACTURA") != 0 || FieldNumber(row, "NFACTICK") != 0) &&
         !FieldTrimmed(row, "DOCUMENTO").empty() && series.size() == 1 &&
         std::string_view("ABCRZ").find(series) != std::string_view::npos;
}

// Empties the journal open under `alias` and copies every row of the origin's table of that name
// into it by position, each with its 340 mark. False when something was skipped (recorded).
bool CopyJournal(const StepContext& context, const std::string& table, xb::WorkArea& journal) {
  // The step's own origin may be open already (exclusively) under its alias.
  xb::WorkArea* own = AreaOf(table + "Ant");
  const std::string origin_alias = own ? own->alias() : table + "Old";
  if (!own && !OpenUnder(DbfOf(context.folders.origin, table), origin_alias, false)) return false;
  xb::WorkArea& origin = Opened(origin_alias);
  xb::OrderSetFocus(origin, 0);
  bool done = journal.Zap();
  if (!done) RecordSkipped(DbfOf(context.folders.destination, table), "no se ha podido vaciar");
  CopyPlan plan;
  for (origin.GoTop(); done && !origin.Eof(); origin.Skip()) {
    bool added = journal.AppendBlank();
    if (added) {
      xb::AreaGuard in(journal.number());
      added = COPIAREG(origin, plan);
    }
    if (!added) {
      RecordSkipped(DbfOf(context.folders.destination, table),
                    "no se han podido añadir todos sus registros");
      done = false;
      break;
    }
    if (Marks340(context.run, journal)) FieldPut(journal, "L340", xb::Value(true));
    LCAMBIAICO();
  }
  if (!own) origin.Close();
  return done;
}

// The rebuild of the journals by position (origins that do not keep the journal's own fiscal
// year): TDiaNew, then TempDia (the step's table, current).
void RebuildJournals(const StepContext& context) {
  if (context.run.profile.lMetalEje2010) return;
  xb::WorkArea& journal = *context.destination;
  if (FolderHolds(context.folders.origin, "TDiaNew.dbf") &&
      OpenCompanyTable(context, "TDiaNew", "TDiaNew", true)) {
    CopyJournal(context, "TDiaNew", Opened("TDiaNew"));
    Opened("TDiaNew").Close();
  }
  if (FolderHolds(context.folders.origin, "TempDia.dbf")) CopyJournal(context, "TempDia", journal);
}

// TDiaNic: the TempDia template copied under its name with its memo file, without the
// template's index (the production-index flag cleared), as one set.
bool CopyNicTemplate(const StepContext& context) {
  return CopyTableOrReport(DbfOf(context.folders.templates, "TempDia"),
                           DbfOf(context.folders.destination, "TDiaNic"), {.with_index = false});
}

}  // namespace

bool ConvertJournals(const StepContext& context) {
  const size_t before = SkippedSteps().size();
  const bool journal = RunTableStep(
      {.table = "TempDia",
       .tags = {{"cTempDi1", "Asien"}, {"nTempDi2", "Fecha"}},
       .pattern = Pattern::ZA,
       .fill_if = LaterLevelHolding("TempDia.dbf"),
       .after = {When([](const StepContext& c) { return c.run.LaterLevel(); }, RebuildJournals),
                 [](const StepContext& c) {
                   // Set after the rebuild, so that the series stays the one given
                   // here.
                   if (LaterLevelHolding("TempDia.dbf")(c) && !c.run.profile.lConMtrCa) {
                     SetEverywhere("SERIE", xb::Value("Z"))(c);
                   }
                 }},
       .meter = false},
      context);
  const bool holds_nic = FolderHolds(context.folders.origin, "TDiaNic.dbf");
  if (holds_nic && !CopyNicTemplate(context)) {
    SETMTR();
    return false;
  }
  const bool nic = RunTableStep(
      {.table = "TDiaNic", .pattern = Pattern::ZA, .step_if = OriginHas("TDiaNic.dbf")}, context);
  return journal && nic && NothingSkippedSince(before);
}

}  // namespace migration
