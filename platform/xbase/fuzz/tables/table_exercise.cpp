// Reading a table whole, then through each of its tags; or changing it and appending from it.
// Every walk is bounded so that the harness itself never loops: a walk longer than twice the
// table's record count is a cycle in the engine (see WalkBound).
#include "table_exercise.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/error.h"
#include "xbase/error_layer.h"
#include "xbase/work_area.h"

namespace xb::fuzz {
namespace {

size_t Measure(const Value& v) {
  if (v.IsText()) return v.AsText().size();
  if (v.IsNumber()) return static_cast<size_t>(v.AsNumber() != 0);
  if (v.IsDate()) return static_cast<size_t>(v.AsDate().DayNumber() & 1);
  if (v.IsLogical()) return v.AsLogical() ? 1 : 0;
  return 0;
}

size_t ReadWhole(const std::string& path, bool shared) {
  std::unique_ptr<DbfTable> table = DbfTable::Open(path, {.shared = shared, .read_only = true});
  if (!table) return 0;
  size_t sink = table->FieldCount();
  std::vector<uint8_t> record(table->RecordLength());
  const uint32_t count = table->RecordCount();
  for (uint32_t r = 1; r <= count; ++r) {
    if (!table->ReadRecord(r, record)) continue;
    for (size_t f = 0; f < table->FieldCount(); ++f) sink += Measure(table->GetValue(record, f));
  }
  table->Close();
  return sink;
}

// A walk longer than its bound aborts: the order cycles, which is a fault of the engine.
void CheckBound(uint32_t steps, uint32_t bound) {
  if (steps > bound) {
    std::fprintf(stderr, "a walk passed %u steps: the order cycles\n", bound);
    std::abort();
  }
}

// A walk through a whole order. A tag found damaged in the middle of a walk is rebuilt from the
// records and the walk goes on from the current record's place in the rebuilt order, so it may
// pass again, once, records the damaged order had already given. A cycle never ends: twice the
// count still catches it.
uint32_t WalkBound(WorkArea& area) { return 2 * area.RecCount() + 2; }

// A walk both ways, at most `bound` steps each.
size_t Walk(WorkArea& area, uint32_t bound) {
  size_t sink = 0;
  uint32_t steps = 0;
  for (area.GoTop(); !area.Eof() && steps <= bound; area.Skip(), ++steps) sink += area.RecNo();
  CheckBound(steps, bound);
  steps = 0;
  for (area.GoBottom(); !area.Bof() && !area.Eof() && steps <= bound; area.Skip(-1), ++steps) {
    sink += area.RecNo();
  }
  CheckBound(steps, bound);
  return sink;
}

size_t Seeks(WorkArea& area) {
  size_t sink = 0;
  // Keys of each type; a key of the wrong type for the tag is an error the handler answers.
  const Value keys[] = {Value("C"),    Value("R1000"), Value(""),
                        Value(12.5),   Value(-3),      Value(MakeDate(2010, 6, 25)),
                        Value(Date()), Value(true)};
  for (const Value& key : keys) {
    for (const bool soft : {false, true}) {
      for (const bool last : {false, true}) {
        sink += area.Seek(key, soft, last) ? 1 : 0;
        sink += area.RecNo();
        if (!area.Eof()) sink += static_cast<size_t>(area.Skip(1));
      }
    }
  }
  sink += OrderKeyCount(area);
  area.GoTop();
  sink += OrderKeyNo(area);
  sink += OrderKeyGoto(area, 2) ? area.RecNo() : 0;
  if (OrderScope(area, Value("B"), Value("D"))) {
    sink += Walk(area, 64);
    OrderScope(area, std::nullopt, std::nullopt);
  }
  return sink;
}

size_t ThroughTags(const std::string& path, bool shared) {
  AreaSet& areas = Areas();
  if (!areas.Use(path, true, {.alias = "FUZZED", .shared = shared, .read_only = true})) return 0;
  WorkArea& area = areas.Current();
  size_t sink = 0;
  const uint32_t bound = WalkBound(area);
  sink += Walk(area, bound);
  for (const OrderInfo& damaged : OrderDamaged(area)) sink += damaged.fault.size();
  const std::vector<OrderInfo> orders = OrderList(area);
  for (const OrderInfo& order : orders) {
    if (!OrderSetFocus(area, order.number)) continue;
    sink += Walk(area, bound);
    sink += Seeks(area);
  }
  area.Close();
  return sink;
}

// A value of the field's type for a write.
Value SampleFor(WorkArea& area, int pos) {
  switch (area.FieldType(pos)) {
    case 'N':
    case 'F':
    case 'I':
    case 'B':
    case 'Y':
      return Value(7.25);
    case 'D':
    case 'T':
      return Value(MakeDate(2012, 6, 15));
    case 'L':
      return Value(true);
    case 'M':
    case 'G':
    case 'P':
      return Value::Memo(std::string(90, 'm'));
    default:
      return Value("Cambio");
  }
}

size_t Change(const std::string& path) {
  AreaSet& areas = Areas();
  if (!areas.Use(path, true, {.alias = "FUZZED", .shared = false})) return 0;
  WorkArea& area = areas.Current();
  size_t sink = 0;
  area.GoTop();
  if (!area.Eof()) {
    for (int pos = 1; pos <= area.FCount(); ++pos) sink += area.FieldPut(pos, SampleFor(area, pos));
    sink += area.Delete();
  }
  if (area.AppendBlank() && area.FCount() > 0) sink += area.FieldPut(1, SampleFor(area, 1));
  sink += area.Flush();
  const uint32_t bound = WalkBound(area);
  for (const OrderInfo& order : OrderList(area)) {
    if (OrderSetFocus(area, order.number)) sink += Walk(area, bound);
  }
  area.Close();
  return sink;
}

size_t AppendInto(const std::string& into, const std::string& from) {
  AreaSet& areas = Areas();
  if (!areas.Use(into, true, {.alias = "INTO", .shared = false})) return 0;
  WorkArea& area = areas.Current();
  size_t sink = area.AppendFrom(from);
  const uint32_t bound = WalkBound(area);
  for (const OrderInfo& order : OrderList(area)) {
    if (OrderSetFocus(area, order.number)) sink += Walk(area, bound);
  }
  area.Close();
  return sink;
}

// The programs' handler: a failed operation answers false and the program goes on.
class SubstitutingHandler {
 public:
  ~SubstitutingHandler() { Areas().CloseAll(); }  // under the handler; the layer goes after

 private:
  ErrorLayer layer_{[](Error&) { return ErrorAnswer::Substitute(Value(false)); }};
};

}  // namespace

size_t ExerciseTable(const std::string& path, bool shared) {
  SubstitutingHandler handler;
  return ReadWhole(path, shared) + ThroughTags(path, shared);
}

size_t ChangeTable(const std::string& path, const std::string& into) {
  SubstitutingHandler handler;
  return AppendInto(into, path) + Change(path);
}

}  // namespace xb::fuzz
