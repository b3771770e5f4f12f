/*
 * Gives the table steps their common tools: conditions built as closures, per-record walks that
 * also drive the progress pump, and lookups in the origin. The origin lookups meet in
 * WithOriginTable, which lends an opened table to a callback and reports failure through its
 * result, so no caller has to keep an origin area open. ReadOriginParameters copies one record
 * into memory, and the getters of OriginParameters answer from that copy once the table is closed.
 */
#include "tablas_support.h"

#include <cmath>

#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/origin_text.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {

StepCondition Level7And(StepCondition also) {
  return [also = std::move(also)](const StepContext& context) {
    return context.run.LaterLevel() && also(context);
  };
}

// Skip moves on from wherever the area stands after the body, so a body that changes this area's
// position must restore it.
void ForEachRecord(xb::WorkArea& area, const std::function<void()>& body) {
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    body();
    LCAMBIAICO();
  }
}

void PutFields(xb::WorkArea& area, const FieldValues& values) {
  for (const auto& [field, value] : values) FieldPut(area, field, value);
}

void SetOnEveryRecord(xb::WorkArea& area, const FieldValues& values) {
  ForEachRecord(area, [&] { PutFields(area, values); });
}

bool WithOriginTable(const std::string& folder, std::string_view table, std::string_view alias,
                     const std::function<void(xb::WorkArea&)>& body) {
  // Declared before the origin, so it is destroyed after it: the table closes first and then the
  // caller's area is selected again.
  xb::AreaGuard keep;
  const std::string file = xb::PathJoin(folder, std::string(table) + ".dbf");
  const OpenedTable origin = OriginTable(file, alias);
  if (!origin) {
    RecordSkipped(file, "no se ha podido abrir la tabla de origen");
    return false;
  }
  body(*origin);
  return true;
}

bool OriginTableHasField(const std::string& folder, std::string_view table,
                         std::string_view field) {
  // A step's own origin is open (exclusively) under its alias while its post-steps run.
  if (xb::WorkArea* open = AreaOf(std::string(table) + "Ant")) return open->FieldPos(field) != 0;
  // A missing table is an ordinary answer here; WithOriginTable would record it as skipped, so its
  // presence is checked first.
  if (!FolderHolds(folder, std::string(table) + ".dbf")) return false;
  bool has = false;
  WithOriginTable(folder, table, "ORIGENCAMPO",
                  [&](xb::WorkArea& origin) { has = origin.FieldPos(field) != 0; });
  return has;
}

bool OriginTableHasField(const StepContext& context, std::string_view table,
                         std::string_view field) {
  if (context.origin != nullptr) return context.origin->FieldPos(field) != 0;
  return OriginTableHasField(context.folders.origin, table, field);
}

xb::Value OriginParameters::Get(std::string_view field) const {
  const auto it = values.find(xb::Upper(field));
  return it == values.end() ? xb::Value() : it->second;
}

double OriginParameters::Number(std::string_view field) const { return Get(field).NumberOr(0); }

std::string OriginParameters::Text(std::string_view field) const {
  return std::string(Get(field).TextOr());
}

bool OriginParameters::Flag(std::string_view field) const {
  const xb::Value value = Get(field);
  return value.IsTrue();
}

OriginParameters ReadOriginParameters(const std::string& folder) {
  OriginParameters parameters;
  if (!FolderHolds(folder, "Claves.dbf")) return parameters;
  WithOriginTable(folder, "Claves", "CLAVESANT", [&](xb::WorkArea& origin) {
    parameters.field_count = origin.FCount();
    origin.GoTop();
    // A Claves without records still yields its field names, with their blank values, so a getter
    // then sees a blank instead of NIL.
    for (int pos = 1; pos <= origin.FCount(); ++pos) {
      parameters.values[xb::Upper(origin.FieldName(pos))] =
          origin.Eof() ? origin.BlankValue(pos) : FromOrigin(origin.FieldGet(pos), origin);
    }
  });
  return parameters;
}

std::string Zeros(double number, int width) {
  // Rounds before converting, so 25.6 with width 4 gives "26" and then "0026".
  std::string digits = std::to_string(static_cast<long long>(std::llround(number)));
  return xb::PadL(digits, width, '0');
}

}  // namespace migration
