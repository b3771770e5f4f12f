// The public functions of index orders (cdx_orders.h) over a work area's CdxOrders.
#include "xbase/cdx_orders.h"

#include <memory>

#include "cdx_area_orders.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// The cast gives null both when the area has no order object and when its order is of another
// type. Functions that only read take null as "no index orders".
CdxOrders* OrdersOf(WorkArea& area) { return dynamic_cast<CdxOrders*>(area.order()); }

// Ownership of a new object passes to the area, so it is looked up again there. An order of
// another type already on the area is replaced.
CdxOrders& EnsureOrders(WorkArea& area) {
  if (CdxOrders* o = OrdersOf(area)) return *o;
  area.SetOrder(std::make_unique<CdxOrders>(area));
  return *OrdersOf(area);
}

// Callers test this before `area.Flush()` or `area.table()`, so `||` and the early returns keep
// those from running on an area without a table.
bool NeedTable(WorkArea& area, std::string_view operation) {
  if (area.Used()) return true;
  RaiseTableError(GenCode::NoTable, "", {}, 0, operation);
  return false;
}

}  // namespace

// ---- The public functions ----

void OpenStructuralIndex(WorkArea& area) {
  if (!area.Used()) return;
  // Only an index the table announces (byte 28): a file left beside it is not its index.
  if ((area.table()->header().table_flags & kDbfFlagStructuralIndex) == 0) return;
  const std::string path = StructuralIndexPathOf(area.table()->path());
  // A flag without its file is not an error: nothing is raised, and no order object is made.
  if (!FileExists(path)) return;
  CdxOrders& orders = EnsureOrders(area);
  orders.OpenBag(path, true, false, false);
}

bool OrderBagStandIn(WorkArea& area, std::string_view model,
                     const std::function<void(uint32_t, uint32_t)>& progress) {
  if (!area.Used() || !area.table()->read_only() || !OrderList(area).empty()) return false;
  if (!EnsureOrders(area).StandIn(std::string(model), progress)) return false;
  area.GoTop();
  return true;
}

bool OrderBagStandIn(WorkArea& area, const std::vector<OrderInfo>& tags,
                     const std::function<void(uint32_t, uint32_t)>& progress) {
  if (!area.Used() || !area.table()->read_only() || !OrderList(area).empty()) return false;
  if (!EnsureOrders(area).StandIn(tags, progress)) return false;
  area.GoTop();
  return true;
}

bool OrderCreate(WorkArea& area, std::string_view tag, std::string_view key,
                 const OrderCreateOptions& options) {
  // The flush comes before any key is built, and its failure stops the creation with the orders
  // untouched.
  if (!NeedTable(area, "ORDCREATE") || !area.Flush()) return false;
  if (!EnsureOrders(area).Create(tag, key, options)) return false;
  area.GoTop();
  return true;
}

bool OrderDestroy(WorkArea& area, std::string_view tag) {
  if (!NeedTable(area, "ORDDESTROY")) return false;
  return EnsureOrders(area).Destroy(tag);
}

bool OrderBagAdd(WorkArea& area, std::string_view bag) {
  if (!NeedTable(area, "ORDLISTADD")) return false;
  const std::string path = BagPathFor(area, bag);
  // The extension tested is that of the resolved path, not of the text given. A refusal here comes
  // before `EnsureOrders`, so it attaches nothing.
  if (SameFileName(ExtensionOf(path), ".ntx")) {
    RaiseTableError(GenCode::Unsupported, path, "NTX index files are not provided", 0,
                    "ORDLISTADD");
    return false;
  }
  return EnsureOrders(area).OpenBag(path, false, false, true);
}

// Numbers count from 1 in the sequence of `tags()`, as `focus()` and `SetFocus` do, leaving 0 for
// "no order". `origin` is the tag's place in `bags()`.
std::vector<OrderInfo> OrderList(WorkArea& area) {
  std::vector<OrderInfo> out;
  CdxOrders* o = OrdersOf(area);
  if (!o) return out;
  for (size_t i = 0; i < o->tags().size(); ++i) {
    const Tag& t = o->tags()[i];
    out.push_back({static_cast<int>(i + 1), t.info.name, t.info.header.key_text,
                   t.info.header.for_text, o->bags()[t.origin].file->path(),
                   (t.info.header.options & kCdxUnique) != 0, t.info.header.descending, t.fault});
  }
  return out;
}

std::vector<OrderInfo> OrderDamaged(WorkArea& area) {
  CdxOrders* o = OrdersOf(area);
  return o ? o->Damaged() : std::vector<OrderInfo>{};
}

bool OrderRebuild(WorkArea& area, std::string_view tag) {
  CdxOrders* o = OrdersOf(area);
  // A missing order object and an unknown tag both end as 0, so `o` is not null past the check
  // below.
  const int n = o ? o->Find(tag) : 0;
  if (n == 0) {
    RaiseTableError(GenCode::Argument, area.Used() ? area.table()->path() : "",
                    "no tag " + std::string(tag), 0, "ORDREBUILD");
    return false;
  }
  const OrderInfo info = OrderList(area)[static_cast<size_t>(n - 1)];
  if (info.key.empty()) {
    RaiseTableError(GenCode::Corruption, info.bag,
                    "tag " + info.name + ": its key is unknown and must be created again", 0,
                    "ORDREBUILD");
    return false;
  }
  OrderCreateOptions options;
  options.bag = info.bag;
  options.for_text = info.for_text;
  options.unique = info.unique;
  options.descending = info.descending;
  // `EnsureOrders` inside `OrderCreate` finds this same object, so `o` still serves to set the
  // focus back afterwards.
  const int focus = o->focus();
  if (!OrderCreate(area, info.name, info.key, options)) return false;
  return o->SetFocus(focus);
}

bool OrderSetFocus(WorkArea& area, int number) {
  CdxOrders* o = OrdersOf(area);
  // Without orders, 0 is already the state asked for and succeeds; any other number fails.
  if (!o) return number == 0;
  if (!area.Flush()) return false;
  return o->SetFocus(number);
}

bool OrderSetFocus(WorkArea& area, std::string_view name) {
  CdxOrders* o = OrdersOf(area);
  const int n = o ? o->Find(name) : 0;
  // An unknown name must not go on as 0, which would turn the current order off instead of
  // failing.
  return n > 0 && OrderSetFocus(area, n);
}

int OrderNumber(WorkArea& area) {
  CdxOrders* o = OrdersOf(area);
  return o ? o->focus() : 0;
}

std::string OrderName(WorkArea& area) {
  CdxOrders* o = OrdersOf(area);
  return o && o->focus() > 0 ? o->tags()[static_cast<size_t>(o->focus() - 1)].info.name : "";
}

bool OrderReindex(WorkArea& area, const std::function<void(uint32_t, uint32_t)>& progress) {
  if (!NeedTable(area, "ORDLISTREBUILD") || !area.Flush()) return false;
  CdxOrders* o = OrdersOf(area);
  // Having no orders counts as success. The move to the top follows even when `Reindex` fails.
  const bool ok = !o || o->Reindex(progress);
  area.GoTop();
  return ok;
}

bool OrderBagErase(WorkArea& area) {
  if (!NeedTable(area, "ORDBAGCLEAR") || !area.Flush()) return false;
  CdxOrders* o = OrdersOf(area);
  if (o) return o->EraseStructural();
  const std::string path = StructuralIndexPathOf(area.table()->path());
  // A file already gone is no failure. The table's flag is cleared only after the erasing, so a
  // file that cannot be erased stays announced.
  if (FileExists(path) && !EraseFile(path).ok()) {
    RaiseTableError(GenCode::Write, path, "cannot be erased", 0, "ORDBAGCLEAR");
    return false;
  }
  return area.table()->SetStructuralIndexFlag(false);
}

uint32_t OrderKeyCount(WorkArea& area) {
  if (!area.Used() || !area.Flush()) return 0;
  CdxOrders* o = OrdersOf(area);
  // The index can count alone only when no filter is set and `Deleted()` is off; otherwise the
  // records are walked and counted one by one.
  if (area.FilterText().empty() && !settings::Deleted() && o) return o->CountInScope();
  const uint32_t here = area.RecNo();
  const bool eof = area.Eof();
  uint32_t n = 0;
  for (area.GoTop(); !area.Eof(); area.Skip(1)) ++n;
  // The walk ends at Eof, so the starting state was saved before it. With 10 records, a start at
  // Eof is restored by `GoTo(11)`.
  if (eof) {
    area.GoTo(area.RecCount() + 1);
  } else {
    area.GoTo(here);
  }
  return n;
}

// Counts the steps back to the first record: from the third, `Skip(-1)` returns -1 twice, giving
// 3. The cost grows with the position.
uint32_t OrderKeyNo(WorkArea& area) {
  if (!area.Used() || area.Eof()) return 0;
  const uint32_t here = area.RecNo();
  uint32_t n = 1;
  while (area.Skip(-1) == -1) ++n;
  area.GoTo(here);
  return n;
}

bool OrderKeyGoto(WorkArea& area, uint32_t position) {
  if (!area.Used() || position == 0) return false;
  area.GoTop();
  // Position 5 is four steps from the top. A position past the last record leaves the area at Eof
  // and gives false.
  if (position > 1) area.Skip(static_cast<int64_t>(position) - 1);
  return !area.Eof();
}

bool OrderScope(WorkArea& area, std::optional<Value> top, std::optional<Value> bottom) {
  CdxOrders* o = OrdersOf(area);
  // Scope values apply to the order in focus, so without one nothing is set.
  if (!o || o->focus() == 0) return false;
  return o->SetScope(std::move(top), std::move(bottom));
}

std::vector<uint32_t> OrderRecords(WorkArea& area) {
  std::vector<uint32_t> out;
  CdxOrders* o = OrdersOf(area);
  if (!area.Used() || !area.Flush()) return out;
  if (!o) {
    // Without an order object the records come in table order, with neither filter nor `Deleted()`
    // consulted.
    for (uint32_t r = 1; r <= area.RecCount(); ++r) out.push_back(r);
    return out;
  }
  // Record numbers start at 1, which leaves 0 to mark the end of the order.
  for (uint32_t r = o->First(); r != 0; r = o->Next(r)) out.push_back(r);
  return out;
}

}  // namespace xb
