// The menu wrappers (the product's screens called by name with a fixed argument) and the
// catalogue for calls by name.
#include <span>
#include <string>
#include <vector>

#include "desktop/action_catalogue.h"
#include "xbase/registry.h"
#include "xbase/value.h"

namespace desktop {
namespace {

// The call's arguments 0..count-1 (NIL where missing).
std::vector<xb::Value> WrapperArgs(std::span<const xb::Value> args, size_t count) {
  // Sizing the result up front keeps later positions fixed however many arguments the caller gave:
  // with count 4, a call with 7 alone yields 7, NIL, NIL, NIL. Arguments beyond count are dropped.
  std::vector<xb::Value> out(count);
  for (size_t i = 0; i < count && i < args.size(); ++i) out[i] = args[i];
  return out;
}

// The screen's name goes to the function registry only when a wrapper runs, not when the wrapper
// is registered.
xb::Value CallScreen(const char* screen, const std::vector<xb::Value>& args) {
  return xb::Functions().Call(screen, std::span<const xb::Value>(args));
}

// A wrapper that puts `fixed` before the call's first `count` arguments.
xb::Function FixedFirst(const char* screen, xb::Value fixed, size_t count) {
  // The lambda outlives this call, so it captures by value. For screen that copies only the
  // pointer, so the name must stay alive as long as the wrapper, as the string literals passed
  // below do.
  return [screen, fixed, count](std::span<const xb::Value> args) {
    std::vector<xb::Value> call{fixed};
    // FACPROV_MENU_1 called with 7 therefore ends up as FACPROV(1, 7, NIL, NIL, NIL).
    for (auto& value : WrapperArgs(args, count)) call.push_back(value);
    return CallScreen(screen, call);
  };
}

// A wrapper that passes the call's first `count` arguments and then `.T.`.
xb::Function TrueLast(const char* screen, size_t count) {
  return [screen, count](std::span<const xb::Value> args) {
    auto call = WrapperArgs(args, count);
    // Lands at index count even in a short call: GRPVENTA_MENU_0 without arguments calls
    // GRPVENTA(NIL, NIL, .T.).
    call.emplace_back(true);
    return CallScreen(screen, call);
  };
}

}  // namespace

void RegisterActionCatalogueFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CARGATODASACCIONES", [](std::span<const xb::Value> args) {
    // A missing argument, a non-object or a null object returns NIL before the catalogue is
    // walked.
    if (args.empty() || !args[0].IsObject() || !args[0].AsObject()) return xb::Value();
    const xb::ObjectPtr collection = args[0].AsObject();
    // Calls the C++ function of the same name, which hands over option and action pairs. The
    // callback holds collection by reference, so it must not be kept beyond this call.
    CARGATODASACCIONES([&collection](const std::string& option, const std::string& action) {
      const xb::Value pair[] = {xb::Value(option), xb::Value(action)};
      collection->CallMethod("Add", pair);
    });
    return xb::Value();
  });
  registry.Register("GRPVENTA_MENU_0", TrueLast("GRPVENTA", 2));
  registry.Register("FACPROV_MENU_1", FixedFirst("FACPROV", xb::Value(1), 4));
  registry.Register("FACPROV_MENU_3", FixedFirst("FACPROV", xb::Value(3), 4));
  registry.Register("RECIBOS_MENU_0", [](std::span<const xb::Value> args) {
    auto call = WrapperArgs(args, 6);
    // The fixed .T. goes in before the sixth argument, which neither helper can do: a, b, c, d, e,
    // f becomes a, b, c, d, e, .T., f.
    call.insert(call.begin() + 5, xb::Value(true));
    return CallScreen("RECIBOS", call);
  });
  registry.Register("PAGDEV_MENU_0", TrueLast("PAGDEV", 2));
  registry.Register("FACCLI_MENU_1", FixedFirst("FACCLI", xb::Value(1), 5));
  registry.Register("FACCLI_MENU_2", FixedFirst("FACCLI", xb::Value(2), 5));
  registry.Register("FACCLI_MENU_3", FixedFirst("FACCLI", xb::Value(3), 5));
  // A count of 0 drops whatever the caller passes, so the screen receives the letter alone.
  registry.Register("LISTADOS_MENU_A", FixedFirst("LISTADOS", xb::Value("A"), 0));
  registry.Register("LISTADOS_MENU_B", FixedFirst("LISTADOS", xb::Value("B"), 0));
  registry.Register("LISTADOS_MENU_C", FixedFirst("LISTADOS", xb::Value("C"), 0));
  registry.Register("EXPDATCON_MENU_1", FixedFirst("EXPDATCON", xb::Value(1), 1));
  registry.Register("EXPDATCON_MENU_2", FixedFirst("EXPDATCON", xb::Value(2), 1));
  registry.Register("EXPDATCON_MENU_3", FixedFirst("EXPDATCON", xb::Value(3), 1));
  registry.Register("COPIAFT_MENU_2", FixedFirst("COPIAFT", xb::Value(2), 0));
  registry.Register("_SETLOOK_MENU_1", FixedFirst("_SETLOOK", xb::Value(1), 0));
  registry.Register("_SETLOOK_MENU_2", FixedFirst("_SETLOOK", xb::Value(2), 0));
  registry.Register("GESCONO_MENU_0_WIRDAMEN", [](std::span<const xb::Value> args) {
    // Two fixed values come first here, while FixedFirst takes one; the call becomes GESCONO(0,
    // "WirdaMen", a, b).
    std::vector<xb::Value> call{xb::Value(0), xb::Value("WirdaMen")};
    for (auto& value : WrapperArgs(args, 2)) call.push_back(value);
    return CallScreen("GESCONO", call);
  });
  for (const char* submenu : {"FABRICAMENU", "CAJAMENU", "UTILIDADESMENU"}) {
    // These names do nothing but return NIL, so a call by name still finds a registered function.
    registry.Register(submenu, [](std::span<const xb::Value>) { return xb::Value(); });
  }
}

}  // namespace desktop
