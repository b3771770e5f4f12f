/*
 * Holds the conditions and row walks that the conversion steps share. Conditions are evaluated
 * against a StepContext when a step asks for them, while the open helpers record a failure as
 * skipped and return false, so callers need not report it again. The walks hand each row to a
 * callback, either from an origin table opened just for that purpose or as pairs of a filled
 * record and its origin record.
 */
#include "migration/master_conditions.h"

#include <cmath>
#include <string>
#include <utility>

#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {

// The file name is moved into the returned condition, which can therefore outlive the caller's
// string.
StepCondition LaterLevelHolding(std::string file) {
  return [file = std::move(file)](const StepContext& context) {
    return context.run.LaterLevel() && FolderHolds(context.folders.origin, file);
  };
}

bool VersionedLevel(const RunFacts& run) { return run.LaterLevel() && run.profile.lConVersion; }

bool NeverFill(const StepContext&) { return false; }

// Rounds to the nearest whole number and turns negatives into zero: with width 4, 7.6 gives "0008"
// and -3 gives "0000".
std::string ZeroPadded(double number, int width) {
  const long long whole = std::llround(number);
  return xb::PadL(std::to_string(whole < 0 ? 0 : whole), width, '0');
}

bool OpenUnder(const std::string& file, std::string_view alias, bool write) {
  xb::AreaGuard keep;
  if (write ? OpenDestination(file, alias) : OpenOrigin(file, alias)) return true;
  RecordSkipped(file, write ? "no se ha podido abrir en exclusiva" : "no se ha podido abrir");
  return false;
}

bool OpenProvinces(const StepContext& context) {
  return OpenUnder(xb::PathJoin(context.folders.destination, "Provinc.dbf"), "Provincias", false);
}

bool ForEachOriginRow(const StepContext& context, const std::string& file, std::string_view alias,
                      const std::function<void(xb::WorkArea&)>& row) {
  if (!OpenUnder(xb::PathJoin(context.folders.origin, file), alias, false)) return false;
  xb::WorkArea& origin = *AreaOf(alias);
  xb::OrderSetFocus(origin, 0);
  // The callback must leave the origin open and on the same row, since the loop skips on from
  // wherever it stands.
  for (origin.GoTop(); !origin.Eof(); origin.Skip()) row(origin);
  origin.Close();
  return true;
}

namespace {

// Pairs by position: the first filled record with the origin's first row, and so on until either
// runs out, so 5 filled records and 3 origin rows give 3 pairs. This holds only if the fill left
// out no row and the origin is walked in the order it was filled from. A null origin gives no
// pairs.
void PairFilledRecords(xb::WorkArea& filled, xb::WorkArea* origin,
                       const std::function<void(xb::WorkArea&, xb::WorkArea&)>& row) {
  if (!origin) return;
  origin->GoTop();
  for (uint32_t recno = 1; recno <= filled.RecCount() && !origin->Eof(); ++recno, origin->Skip()) {
    filled.GoTo(recno);
    row(filled, *origin);
  }
}

}  // namespace

void ForEachFilledRecord(
    const StepContext& context,
    const std::function<void(xb::WorkArea& filled, xb::WorkArea& origin)>& row) {
  PairFilledRecords(*context.destination, context.origin, row);
}

void ForEachFilledRecord(
    const StepContext& context, std::string_view origin_alias,
    const std::function<void(xb::WorkArea& filled, xb::WorkArea& origin)>& row) {
  PairFilledRecords(*context.destination, AreaOf(origin_alias), row);
}

void CloseAlias(std::string_view alias) {
  if (xb::WorkArea* area = AreaOf(alias)) area->Close();
}

}  // namespace migration
