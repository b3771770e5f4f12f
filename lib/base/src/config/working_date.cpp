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

// Restores the date format when it ends.
class DateFormatScope {
 public:
  explicit DateFormatScope(std::string_view format)
      : previous_(xb::settings::SetDateFormat(format)) {}
  ~DateFormatScope() { xb::settings::SetDateFormat(previous_); }
  DateFormatScope(const DateFormatScope&) = delete;
  DateFormatScope& operator=(const DateFormatScope&) = delete;

 private:
  std::string previous_;
};

}  // namespace

WorkingDateQuestion& WorkingDateQuestion::Production() {
  static KeepDate keep;
  return keep;
}

xb::Value DGETDATE(const xb::Value& window) {
  if (MenuAccess("dGetDate") == "0") return false;
  // Owned by the main window unless one is given; without a main window, by none.
  const xb::Value owner = !window.IsNil()                 ? window
                          : HookSupplied(kHookMainWindow) ? OWND()
                                                          : xb::Value();
  std::optional<xb::Date> accepted;
  {
    DateFormatScope format("dd-mm-yyyy");
    accepted = kit::Seam<WorkingDateQuestion>::Get().Ask(DSETDATE(), owner);
  }
  if (accepted && !accepted->IsEmpty()) DSETDATE(*accepted);
  return DSETDATE();
}

void RegisterWorkingDateFunctions(xb::FunctionRegistry& registry) {
  registry.Register("DGETDATE", [](std::span<const xb::Value> args) {
    return DGETDATE(args.empty() ? xb::Value() : args[0]);
  });
}

}  // namespace base
