// The report options, the graph-origin flag and the row copy.
#include "reports/report_options.h"

#include "xbase/area_guard.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace reports {
namespace {

// The one options array of the program, shared by TI_ASTATIC and the euro choice. Returning the
// pointer by reference lets TI_ASTATIC put another array in its place.
xb::ArrayPtr& Options() {
  static xb::ArrayPtr options = std::make_shared<xb::Array>();
  return options;
}

xb::Value& GraphOrigin() {
  static xb::Value origin;
  return origin;
}

}  // namespace

// The steps run in a fixed sequence: replace, resize, clear. Three new elements with size 5 and
// `clear` thus leave five nil values. The returned pointer is the live array, so writing through
// it changes the options; with no arguments the call just reads them.
xb::ArrayPtr TI_ASTATIC(const xb::ArrayPtr& replace, std::optional<int> size, bool clear) {
  xb::ArrayPtr& options = Options();
  // The store gets an array of its own, so later resizing does not touch the caller's. Pointers
  // handed out earlier keep the old array and no longer follow the options.
  if (replace) options = std::make_shared<xb::Array>(*replace);
  if (size && *size >= 0) options->resize(static_cast<size_t>(*size));
  if (clear)
    for (xb::Value& element : *options) element = xb::Value();
  return options;
}

// The first option holds the choice. nullopt means that no choice was made, which is different
// from a choice of false.
std::optional<bool> ReportEuroChoice() {
  const xb::ArrayPtr& options = Options();
  if (options->empty() || !(*options)[0].IsLogical()) return std::nullopt;
  return (*options)[0].AsLogical();
}

void SetReportEuroChoice(bool euros) {
  xb::ArrayPtr& options = Options();
  // An empty array needs its first element before it can be assigned; a longer one keeps its other
  // options.
  if (options->empty()) options->resize(1);
  (*options)[0] = xb::Value(euros);
}

// The reset comes before the assignment, so a call with both leaves the new value. A nil value
// changes nothing, and clearing therefore needs `reset`.
xb::Value TI_LGRAFICOFROMDICT(bool reset, const xb::Value& value) {
  if (reset) GraphOrigin() = xb::Value();
  if (!value.IsNil()) GraphOrigin() = value;
  return GraphOrigin();
}

// Copies the current record of `alias` over the current record of the selected area. The answer is
// true on both paths, so it does not tell whether a copy took place.
bool TI_RECCOPY(std::string_view alias) {
  xb::WorkArea* source = xb::AreaOf(alias);
  if (source == nullptr) return true;
  (void)xb::Areas().Current().CopyRecordFrom(*source, false);
  return true;
}

void RegisterReportOptionFunctions(xb::FunctionRegistry& registry) {
  registry.Register("TI_ASTATIC", [](std::span<const xb::Value> a) {
    const xb::ArrayPtr replace = !a.empty() && a[0].IsArray() ? a[0].AsArray() : nullptr;
    std::optional<int> size;
    if (a.size() > 1 && a[1].IsNumber()) size = static_cast<int>(a[1].AsNumber());
    const bool clear = a.size() > 2 && a[2].IsTrue();
    return xb::Value(TI_ASTATIC(replace, size, clear));
  });
  registry.Register("TI_LGRAFICOFROMDICT", [](std::span<const xb::Value> a) {
    const bool reset = !a.empty() && a[0].IsTrue();
    // A missing second argument becomes nil, which makes the call a plain read of the flag.
    return TI_LGRAFICOFROMDICT(reset, a.size() > 1 ? a[1] : xb::Value());
  });
  registry.Register("TI_RECCOPY", [](std::span<const xb::Value> a) {
    return xb::Value(TI_RECCOPY(a.empty() ? std::string_view{} : a[0].TextOr()));
  });
}

}  // namespace reports
