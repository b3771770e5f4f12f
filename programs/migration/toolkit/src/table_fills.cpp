#include "migration/table_fills.h"

#include <optional>
#include <utility>
#include <vector>

#include "migration/cut_values.h"
#include "migration/field_types.h"
#include "migration/migration_state.h"
#include "migration/origin_text.h"
#include "migration/origin_values.h"
#include "migration/progress.h"
#include "migration/record_copy.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/collation.h"

namespace migration {
namespace {

bool IsText(char type) { return type == 'C' || type == 'M'; }

// The fields of the destination that the origin holds by name: (destination, origin) positions.
std::vector<std::pair<int, int>> PairsByName(xb::WorkArea& destination, xb::WorkArea& origin) {
  std::vector<std::pair<int, int>> pairs;
  for (int pos = 1; pos <= destination.FCount(); ++pos) {
    if (const int from = origin.FieldPos(destination.FieldName(pos)); from != 0) {
      pairs.emplace_back(pos, from);
    }
  }
  return pairs;
}

// Walks the origin's visible records in natural order, appending one destination record for
// each and handing both to `fill`.
bool EachOriginRecord(xb::WorkArea& destination, xb::WorkArea& origin,
                      const std::function<bool()>& fill) {
  WalkPump pump;
  for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
    if (!destination.AppendBlank()) return false;
    if (!fill()) return false;
    if (origin.Deleted()) destination.Delete();
    pump();
  }
  return destination.Flush();
}

}  // namespace

FieldMapEntry From(std::string field, std::string from) {
  return {.field = std::move(field), .from = std::move(from)};
}

std::function<xb::Value(xb::WorkArea&)> Fixed(xb::Value value) {
  return [value = std::move(value)](xb::WorkArea&) { return value; };
}

xb::Value OriginField(xb::WorkArea& origin, std::string_view name) {
  const int pos = origin.FieldPos(name);
  if (pos != 0) return FromOrigin(OwnValue(origin, pos), origin);
  if (FieldTypesChecked() && origin.table() != nullptr) {
    // Missing where the origin's own table of its kind has it: a damaged structure, said.
    const std::string key = "missing|" + origin.table()->path() + "|" + xb::Upper(name);
    auto [answer, first] = StepAnswers().try_emplace(key);
    if (first) {
      answer->second = MissingFieldCause(State().origin_root, origin.table()->path(), origin,
                                         {std::string(name)});
    }
    if (!answer->second.empty()) throw FieldOfOtherType{.cause = answer->second};
  }
  return xb::Value();
}

xb::Value OptionalOriginField(xb::WorkArea& origin, std::string_view name) {
  return origin.FieldPos(name) == 0 ? xb::Value() : OriginField(origin, name);
}

bool AppendByName(xb::WorkArea& destination, xb::WorkArea& origin) {
  // The text fields of both tables (destination position, origin position), read again through
  // the code page conversion when the origin's texts are OEM.
  std::vector<std::pair<int, int>> texts;
  if (TextsAreOem(origin)) {
    for (int pos = 1; pos <= destination.FCount(); ++pos) {
      const int from = origin.FieldPos(destination.FieldName(pos));
      if (from != 0 && IsText(destination.FieldType(pos)) && IsText(origin.FieldType(from))) {
        texts.emplace_back(pos, from);
      }
    }
  }
  // The fields of another type, and those whose bytes may be damaged, read exactly
  // (origin_values.h): checked, and their values read, before the copy, which cannot store a
  // number too wide for its field.
  ExactRecord exact(ExactReads(origin, destination));
  CutWatch cuts(origin, destination, PairsByName(destination, origin));
  return EachOriginRecord(destination, origin, [&] {
    exact.Read(origin, destination);
    if (!destination.CopyRecordFrom(origin, true) || !exact.Store(destination)) return false;
    cuts();
    for (const auto& [pos, from] : texts) {
      if (!destination.FieldPut(pos, FromOrigin(origin.FieldGet(from), origin))) return false;
    }
    return true;
  });
}

bool FillByFieldMap(xb::WorkArea& destination, xb::WorkArea& origin,
                    const std::vector<FieldMapEntry>& fields) {
  // The entries that copy an origin field of another type, or one whose bytes may be damaged,
  // read it exactly (origin_values.h); by entry, unset for the others.
  std::vector<std::optional<OriginRead>> exact(fields.size());
  std::vector<std::pair<int, int>> copied;  // the entries that copy an origin field
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].from.empty()) continue;
    const int from = origin.FieldPos(fields[i].from);
    const int to = destination.FieldPos(fields[i].field);
    if (from != 0 && to != 0) copied.emplace_back(to, from);
    OriginRead read;
    if (ExactRead(origin, from, destination, to, &read)) exact[i] = read;
  }
  CutWatch cuts(origin, destination, copied);
  return EachOriginRecord(destination, origin, [&] {
    cuts();
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldMapEntry& entry = fields[i];
      const int pos = destination.FieldPos(entry.field);
      if (pos == 0) continue;
      xb::Value value;
      if (exact[i]) {
        value = FromOrigin(ExactValue(origin, destination, *exact[i]), origin);
      } else if (!entry.from.empty()) {
        value = OriginField(origin, entry.from);
      } else if (entry.value) {
        xb::AreaGuard keep;
        value = entry.value(origin);
      }
      if (value.IsNil()) continue;
      if (!destination.FieldPut(pos, FieldValueFor(destination, pos, value))) return false;
    }
    return true;
  });
}

bool CopyByPosition(xb::WorkArea& destination, xb::WorkArea& origin, bool shifted, int positions) {
  CopyPlan plan;
  plan.positions = positions;
  std::optional<CutWatch> cuts;
  return EachOriginRecord(destination, origin, [&] {
    if (!CopyRecord(destination, origin, plan, shifted)) return false;
    if (!cuts) cuts.emplace(origin, destination, plan.Copied());
    (*cuts)();
    return true;
  });
}

}  // namespace migration
