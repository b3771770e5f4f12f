// The rights functions for calls by name.
#include <optional>
#include <span>
#include <string>

#include "desktop/favourites_panel.h"
#include "desktop/main_menu.h"
#include "desktop/menu_rights.h"
#include "desktop/users_permissions.h"
#include "xbase/registry.h"
#include "xbase/value.h"

namespace desktop {
namespace {

// A missing argument, or one that is not text, becomes an empty string, so a call by name with too
// few arguments still reaches its function.
std::string MenuArgText(std::span<const xb::Value> args, size_t i) {
  return i < args.size() && args[i].IsText() ? args[i].AsText() : std::string();
}

// A missing argument counts as 0, and a fraction is cut towards zero: 2.9 becomes 2.
int MenuArgNumber(std::span<const xb::Value> args, size_t i) {
  return i < args.size() ? static_cast<int>(args[i].NumberOr(0)) : 0;
}

// Keeps "not given" apart from a given 0, which MenuArgNumber cannot do.
std::optional<int> MenuArgOptionalNumber(std::span<const xb::Value> args, size_t i) {
  if (i < args.size() && args[i].IsNumber()) return static_cast<int>(args[i].NumberOr(0));
  return std::nullopt;
}

}  // namespace

// Sets the permission reader and the favourites functions first, then registers the menu
// functions. The wrappers turn the argument list into C++ parameters and the result into an
// xb::Value; integer results are passed as double.
void RegisterMainMenuFunctions(xb::FunctionRegistry& registry) {
  SetPermissionReader(&ReadUserPermissions);
  RegisterFavouritesFunctions(registry);
  registry.Register("CACCESOMENU", [](std::span<const xb::Value> args) {
    return xb::Value(CACCESOMENU(MenuArgText(args, 0)));
  });
  // Makes the same call as CACCESOMENU above, so both names give the same answer.
  registry.Register("CACCESOOPTION", [](std::span<const xb::Value> args) {
    return xb::Value(CACCESOMENU(MenuArgText(args, 0)));
  });
  registry.Register("CHECKACCESOACCION", [](std::span<const xb::Value> args) {
    // The function answers through two pointers, but a call by name returns one value: access goes
    // back and kept is dropped. Both start as true, so access stays true unless the function
    // changes it.
    bool kept = true;
    bool access = true;
    CHECKACCESOACCION(MenuArgText(args, 0), &kept, &access);
    return xb::Value(access);
  });
  registry.Register("LCHKMENU", [](std::span<const xb::Value> args) {
    return xb::Value(LCHKMENU(MenuArgText(args, 0)));
  });
  registry.Register("NACCESOMENU", [](std::span<const xb::Value> args) {
    return xb::Value(static_cast<double>(NACCESOMENU(MenuArgText(args, 0))));
  });
  registry.Register("CGETMNUNAME", [](std::span<const xb::Value> args) {
    return xb::Value(CGETMNUNAME(MenuArgNumber(args, 0)));
  });
  registry.Register("CGETMNUACTION", [](std::span<const xb::Value> args) {
    return xb::Value(CGETMNUACTION(MenuArgNumber(args, 0)));
  });
  registry.Register("CGETMNUIMAGE", [](std::span<const xb::Value> args) {
    return xb::Value(CGETMNUIMAGE(MenuArgNumber(args, 0)));
  });
  registry.Register("CGETMNUACTIONBYNAME", [](std::span<const xb::Value> args) {
    return xb::Value(CGETMNUACTIONBYNAME(MenuArgText(args, 0)));
  });
  registry.Register("NGETCURRENTMNUOPTION", [](std::span<const xb::Value>) {
    return xb::Value(static_cast<double>(NGETCURRENTMNUOPTION()));
  });
  registry.Register("NRESETCURRENTMNUOPTION", [](std::span<const xb::Value>) {
    return xb::Value(static_cast<double>(NRESETCURRENTMNUOPTION()));
  });
  registry.Register("QZ_NACCESO", [](std::span<const xb::Value> args) {
    return xb::Value(static_cast<double>(QZ_NACCESO(MenuArgOptionalNumber(args, 0))));
  });
  registry.Register("DOCADICNAME", [](std::span<const xb::Value> args) {
    std::optional<std::string> file;
    // An absent or non-text argument is passed on as no value, which DOCADICNAME can tell from an
    // empty string.
    if (!args.empty() && args[0].IsText()) file = args[0].AsText();
    return xb::Value(DOCADICNAME(file));
  });
  registry.Register("LFREEMENU", [](std::span<const xb::Value>) { return xb::Value(LFREEMENU()); });
  registry.Register("___CHECKACCESOITEMMENU", [](std::span<const xb::Value> args) {
    // Of the arguments, just the second (a number) and the seventh (the active flag) are used. The
    // flag is false only when a logical false is given; with six arguments, or text in seventh
    // place, the row counts as active. The one-character access code is returned as a string of
    // length one.
    const bool active = !(args.size() > 6 && args[6].IsLogical()) || args[6].AsLogical();
    return xb::Value(std::string(1, RowAccess(MenuArgNumber(args, 1), active).access));
  });
}

}  // namespace desktop
