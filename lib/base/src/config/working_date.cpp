// DGETDATE's logic.
#include "base/working_date.h"

#include <string>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "xbase/settings.h"

namespace base {
namespace {

class KeepDate final : public WorkingDateQuestion {
 public:
  std::optional<xb::Date> Ask(xb::Date, const xb::Value&) override { return std::nullopt; }
};

// The user's access character for a menu option, from the menu-rights module when it is linked
// (a program without menu rights gives full access).
std::string MenuAccess(const std::string& option) {
  if (!HookSupplied("CACCESOMENU")) return "2";
  return std::string(xb::Functions().Call("CACCESOMENU", {option}).TextOr("2"));
}

// The date format changed under the indicators that show a date: off before, on after.
void SetShownDateFormat(std::string_view format) {
  DateIndicators& indicators = kit::Seam<DateIndicators>::Get();
  indicators.Off();
  xb::settings::SetDateFormat(format);
  indicators.On();
}

}  // namespace

WorkingDateQuestion& WorkingDateQuestion::Production() {
  static KeepDate keep;
  return keep;
}

DateIndicators& DateIndicators::Production() {
  static DateIndicators none;
  return none;
}

xb::Value DGETDATE(const xb::Value& window) {
  if (MenuAccess("dGetDate") == "0") return false;
  // Owned by the main window unless one is given; without a main window, by none.
  const xb::Value owner = !window.IsNil()                 ? window
                          : HookSupplied(kHookMainWindow) ? OWND()
                                                          : xb::Value();
  SetShownDateFormat("dd-mm-yyyy");
  const std::optional<xb::Date> accepted =
      kit::Seam<WorkingDateQuestion>::Get().Ask(DSETDATE(), owner);
  if (accepted && !accepted->IsEmpty()) DSETDATE(*accepted);
  SetShownDateFormat("dd-mm-yy");
  return DSETDATE();
}

void RegisterWorkingDateFunctions(xb::FunctionRegistry& registry) {
  registry.Register("DGETDATE", [](std::span<const xb::Value> args) {
    return DGETDATE(args.empty() ? xb::Value() : args[0]);
  });
}

}  // namespace base
