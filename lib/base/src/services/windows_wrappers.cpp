// The Windows wrappers.
#include "base/windows_wrappers.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "process/call_args.h"
#include "kit/screen_metrics.h"
#include "xbase/registry.h"

namespace base {
namespace {

using PointConversion = BOOL(WINAPI*)(HDC, LPPOINT, int);

// Serves both directions, as DPtoLP and LPtoDP share one signature. The array needs two elements,
// x and y; a non-numeric one counts as 0 and fractions are cut, so 10.7 goes in as 10. The array
// is changed only after the conversion succeeds.
bool ConvertPoint(intptr_t hdc, xb::Array& point, PointConversion convert) {
  if (point.size() < 2) return false;
  POINT p{static_cast<LONG>(point[0].NumberOr(0)), static_cast<LONG>(point[1].NumberOr(0))};
  if (!convert(reinterpret_cast<HDC>(hdc), &p, 1)) return false;
  point[0] = xb::Value(static_cast<double>(p.x));
  point[1] = xb::Value(static_cast<double>(p.y));
  return true;
}

xb::Value ConvertArg(std::span<const xb::Value> args, PointConversion convert) {
  const xb::Value point = Arg(args, 1);
  // A call without an array as second argument answers false and never reaches Windows.
  if (!point.IsArray()) return xb::Value(false);
  const auto hdc = static_cast<intptr_t>(NumberArg(args, 0));
  return xb::Value(ConvertPoint(hdc, *point.AsArray(), convert));
}

}  // namespace

int NSYSSIZE(int index) { return kit::SystemMetric(index); }

void GETLOCALEINFO(uint32_t locale, uint32_t type, std::string& text, int size) {
  // Windows treats a size of 0 as a question about the needed length and writes no text, so it is
  // turned away here along with negative sizes.
  if (size <= 0) return;
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  const int written = GetLocaleInfoA(locale, type, buffer.data(), size);
  if (written <= 0) return;
  // `written` counts the terminating zero, which is written too; the text is changed in place
  // and never lengthened.
  const size_t characters = std::min(static_cast<size_t>(written), text.size());
  // The caller's text sets the limit: for "EUR" written is 4, so a text of 4 characters receives
  // the zero as well, while one of 2 receives "EU".
  std::copy_n(buffer.begin(), characters, text.begin());
}

bool DPTOLP(intptr_t hdc, xb::Array& point) { return ConvertPoint(hdc, point, &DPtoLP); }
bool LPTODP(intptr_t hdc, xb::Array& point) { return ConvertPoint(hdc, point, &LPtoDP); }

void RegisterWindowsWrapperFunctions(xb::FunctionRegistry& registry) {
  registry.Register("NSYSSIZE", [](std::span<const xb::Value> args) {
    return xb::Value(NSYSSIZE(static_cast<int>(NumberArg(args, 0))));
  });
  registry.Register("DPTOLP",
                    [](std::span<const xb::Value> args) { return ConvertArg(args, &DPtoLP); });
  registry.Register("LPTODP",
                    [](std::span<const xb::Value> args) { return ConvertArg(args, &LPtoDP); });
}

}  // namespace base
