// Saving relations and deriving the indirect paths between tables (RelTab).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Stores relations between tables and maintains the path rows that tell how one table is reached
// from another. SaveRelation writes a relation and can then call DerivePaths, which adds the
// relation's own path and joins it to known paths through PathWriter. DeleteRelation removes a
// relation with the paths naming it, while RebuildRelationPaths empties the paths and repeats
// DerivePaths over all relations until nothing new appears. In a path row idrel is the relation
// that leaves the origin, and iddirecta is a later one on the route, or 0 when the path is the
// relation itself.
struct PathRow {
  std::string origin, destination;
  int idrel = 0, iddirecta = 0;
  std::string condition;
};

std::vector<PathRow> ReadPathRows(xb::WorkArea& paths) {
  std::vector<PathRow> rows;
  ForEachDictRow(paths, [&](xb::WorkArea& row) {
    rows.push_back({DictName(row, "TABORIGEN"), DictName(row, "TABDESTINO"), FieldInt(row, "IDREL"),
                    FieldInt(row, "IDDIRECTA"), xb::AllTrim(FieldText(row, "PRODUCTOS"))});
    return true;
  });
  return rows;
}

// IDREL -> DIRECTA of every live relation.
std::map<int, bool> ReadRelationKinds(xb::WorkArea& relations) {
  std::map<int, bool> kinds;
  ForEachDictRow(relations, [&](xb::WorkArea& row) {
    kinds[FieldInt(row, "IDREL")] = FieldFlag(row, "DIRECTA");
    return true;
  });
  return kinds;
}

// The row's condition joined with the relation's by " .and. " (the relation's left out when the
// row's already holds it; an empty side leaves the other alone).
std::string JoinPathConditions(const std::string& row, const std::string& relation) {
  // For example, "A=1" and "B=2" give "A=1 .and. B=2", and joining "B=2" to that result again
  // leaves it unchanged.
  if (relation.empty() || row.find(relation) != std::string::npos) return row;
  if (row.empty()) return relation;
  return row + " .and. " + relation;
}

// Keeps the paths table and an in-memory copy of its rows in step. The copy is read once on
// construction and grows with each successful append, so duplicates are also caught among rows
// added by the same writer.
class PathWriter {
 public:
  PathWriter(xb::WorkArea& paths) : paths_(paths), rows_(ReadPathRows(paths)) {}
  const std::vector<PathRow>& rows() const { return rows_; }
  int added() const { return added_; }
  bool failed() const { return failed_; }

  void Add(PathRow row) {
    // The condition and iddirecta are not part of the key, so the first route found stays. With A
    // to C stored as relation 1 then 2, a route from A to C by 1 then 3 is not added.
    for (const PathRow& have : rows_) {
      if (have.origin == row.origin && have.destination == row.destination &&
          have.idrel == row.idrel)
        return;
    }
    if (!AppendDictRow(paths_, {{"TABORIGEN", row.origin},
                                {"TABDESTINO", row.destination},
                                {"IDREL", row.idrel},
                                {"IDDIRECTA", row.iddirecta},
                                {"PRODUCTOS", row.condition}})) {
      // The failure is remembered rather than returned, and the row stays out of the copy;
      // DerivePaths turns it into -1 at the end.
      failed_ = true;
      return;
    }
    rows_.push_back(std::move(row));
    ++added_;
  }

 private:
  xb::WorkArea& paths_;
  std::vector<PathRow> rows_;
  int added_ = 0;
  bool failed_ = false;
};

// Returns the number of rows added, or -1 if an append failed. With A to B stored as relation 1,
// deriving relation 2 from B to C adds B to C (2, 0) and A to C (1, 2), provided neither relation
// is DIRECTA.
int DerivePaths(xb::WorkArea& relations, xb::WorkArea& paths, const RelationRow& relation) {
  const std::string origin = DictName(relation.origin);
  const std::string destination = DictName(relation.destination);
  const std::string condition = xb::AllTrim(relation.condition);
  PathWriter writer(paths);
  writer.Add({origin, destination, relation.idrel, 0, condition});
  if (!relation.direct) {
    const std::map<int, bool> kinds = ReadRelationKinds(relations);
    // A path is extended only if its first relation still exists and is not DIRECTA; a number
    // absent from the map counts as not chainable.
    const auto chainable = [&](int idrel) {
      const auto found = kinds.find(idrel);
      return found != kinds.end() && !found->second;
    };
    // This must be a copy: Add appends to the vector behind rows(), which would invalidate a loop
    // running over it. Paths added during the loop are therefore not extended in this call.
    const std::vector<PathRow> known = writer.rows();
    for (const PathRow& row : known) {
      if (!chainable(row.idrel)) continue;
      // The second test drops routes that come back to their start, such as A to B joined with B
      // to A.
      if (row.origin == destination && row.destination != origin)
        writer.Add({origin, row.destination, relation.idrel, row.idrel,
                    JoinPathConditions(row.condition, condition)});
      if (row.destination == origin && row.origin != destination)
        writer.Add({row.origin, destination, row.idrel, relation.idrel,
                    JoinPathConditions(row.condition, condition)});
    }
  }
  return writer.failed() ? -1 : writer.added();
}

// Stopping at the match matters twice: a later row would reset found, and SaveRelation and
// DeleteRelation go on to change the row the area then stands on.
bool FindRelation(xb::WorkArea& relations, int idrel) {
  bool found = false;
  ForEachDictRow(relations, [&](xb::WorkArea& row) {
    found = FieldInt(row, "IDREL") == idrel;
    return !found;
  });
  return found;
}

RelationRow ReadRelation(xb::WorkArea& row) {
  // The values are matched to RelationRow by position, so their order must follow the order of its
  // fields.
  return {xb::AllTrim(FieldText(row, "TABORIGEN")),
          xb::AllTrim(FieldText(row, "EXPBUSCAR")),
          xb::AllTrim(FieldText(row, "TABDESTINO")),
          xb::AllTrim(FieldText(row, "INDDESTINO")),
          xb::AllTrim(FieldText(row, "DESCRIPC")),
          xb::AllTrim(FieldText(row, "PRODUCTOS")),
          FieldInt(row, "IDREL"),
          FieldFlag(row, "DIRECTA")};
}

}  // namespace

// Returns the number of path rows added, 0 when derive is off, or -1 on failure. The paths table
// may be absent only when derive is off. A failure while deriving comes after the relation row has
// been written.
int SaveRelation(std::string_view relations_alias, std::string_view paths_alias, RelationRow& row,
                 bool editing, bool derive) {
  xb::WorkArea* relations = AreaOf(relations_alias);
  xb::WorkArea* paths = AreaOf(paths_alias);
  if (relations == nullptr || (derive && paths == nullptr)) return -1;
  DictFieldValues values = {{"TABORIGEN", xb::Upper(xb::AllTrim(row.origin))},
                            {"EXPBUSCAR", row.key},
                            {"TABDESTINO", xb::Upper(xb::AllTrim(row.destination))},
                            {"INDDESTINO", row.tag},
                            {"DESCRIPC", row.description},
                            {"PRODUCTOS", row.condition},
                            {"DIRECTA", row.direct}};
  if (editing) {
    if (!FindRelation(*relations, row.idrel) || !RewriteDictRow(*relations, values)) return -1;
  } else {
    int highest = 0;
    ForEachDictRow(*relations, [&](xb::WorkArea& r) {
      highest = std::max(highest, FieldInt(r, "IDREL"));
      return true;
    });
    // An empty table gives number 1. The number goes back into the caller's row, and DerivePaths
    // reads it from there.
    row.idrel = highest + 1;
    values.emplace_back("IDREL", row.idrel);
    if (!AppendDictRow(*relations, values)) return -1;
  }
  return derive ? DerivePaths(*relations, *paths, row) : 0;
}

bool DeleteRelation(std::string_view relations_alias, std::string_view paths_alias, int idrel) {
  xb::WorkArea* relations = AreaOf(relations_alias);
  xb::WorkArea* paths = AreaOf(paths_alias);
  if (relations == nullptr || paths == nullptr) return false;
  bool ok = true;
  ForEachDictRow(*paths, [&](xb::WorkArea& r) {
    // A path is useless without either of the relations it names, so both columns are tested. The
    // delete stands before "&& ok" so that one failure does not keep the remaining rows from being
    // deleted.
    if (FieldInt(r, "IDREL") == idrel || FieldInt(r, "IDDIRECTA") == idrel)
      ok = DeleteDictRow(r) && ok;
    return true;
  });
  // A relation that is already gone does not count as a failure.
  if (FindRelation(*relations, idrel)) ok = DeleteDictRow(*relations) && ok;
  return ok;
}

bool RebuildRelationPaths(std::string_view relations_alias, std::string_view paths_alias,
                          const std::function<void(const std::string&)>& line) {
  xb::WorkArea* relations = AreaOf(relations_alias);
  xb::WorkArea* paths = AreaOf(paths_alias);
  if (relations == nullptr || paths == nullptr) return false;
  // Emptying needs the paths table to itself: opened shared, the user is told and nothing is
  // touched.
  if (paths->table() == nullptr || paths->table()->shared()) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kExclusiveOpenFailed), "Atención");
    return false;
  }
  {
    xb::AreaGuard selected(paths->number());
    if (!base::RetryEveryHalfSecond(0, [&] { return paths->FLock(); })) return false;
    const bool emptied = paths->Zap();
    // The lock is released before the result is tested, so a failed Zap does not leave the table
    // locked.
    paths->Unlock();
    if (!emptied) return false;
  }
  std::vector<RelationRow> all;
  ForEachDictRow(*relations, [&](xb::WorkArea& r) {
    all.push_back(ReadRelation(r));
    return true;
  });
  // Add keeps the first route for a key, so the processing order decides which one is stored;
  // sorting by number makes that independent of the row order in the table.
  std::stable_sort(all.begin(), all.end(),
                   [](const RelationRow& a, const RelationRow& b) { return a.idrel < b.idrel; });
  // Each pass that goes on adds a row, and the rows are unique by origin, destination and first
  // relation, so the passes end; the bound (every such row possible, plus the last pass) guards
  // against a table that does not keep what is written.
  std::set<std::string> tables;
  for (const RelationRow& relation : all) {
    tables.insert(DictName(relation.origin));
    tables.insert(DictName(relation.destination));
  }
  // Three tables and two relations give 3 * 3 * 2 + 2 = 20 passes at most.
  const size_t bound = tables.size() * tables.size() * all.size() + 2;
  // One pass may not be enough. With 1: A to B, 2: C to D and 3: B to C, the first pass finds B to
  // D only after relation 1 has been handled, the second adds A to D, and the third adds nothing
  // and ends the loop.
  for (size_t pass = 0; pass < bound; ++pass) {
    int added = 0;
    for (const RelationRow& relation : all) {
      if (line) line("   Relación nº : " + xb::Str(relation.idrel, 5));
      const int rows = DerivePaths(*relations, *paths, relation);
      if (rows < 0) return false;
      added += rows;
    }
    if (added == 0) return true;
  }
  return false;
}

}  // namespace reports
