// CREAINDICE2.
#include "base/index_creation.h"

#include "process/call_args.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// The folder goes first, so a dot inside a folder name is not taken for the extension:
// "C:\dat.v1\cRef.cdx" gives "cRef.cdx", then "cRef".
std::string_view WithoutFolderAndExtension(std::string_view tag) {
  const size_t slash = tag.find_last_of("\\/:");
  if (slash != std::string_view::npos) tag.remove_prefix(slash + 1);
  const size_t dot = tag.find_last_of('.');
  return dot == std::string_view::npos ? tag : tag.substr(0, dot);
}

}  // namespace

bool CREAINDICE2(std::string_view alias, std::string_view key, std::string_view tag,
                 const IndexCreation& options) {
  // An empty alias means the current area; an unknown one gives 0 and the call answers false.
  const int number = alias.empty() ? xb::Areas().CurrentArea() : xb::Areas().AreaOfAlias(alias);
  if (number == 0) return false;
  xb::WorkArea& area = xb::Areas().Area(number);
  if (!area.Used()) return false;
  if (options.clear_first) xb::OrderSetFocus(area, 0);
  xb::OrderCreateOptions create{.unique = options.unique};
  // The bag takes the tag text as given, folder and extension included, while the tag inside it
  // gets the bare name.
  if (options.into_bag) create.bag = std::string(tag);
  return xb::OrderCreate(area, WithoutFolderAndExtension(tag), key, create);
}

void RegisterIndexCreationFunctions(xb::FunctionRegistry& registry) {
  // CREAINDICE2(alias, key, tag, unique, clear first, <not read>, into bag)
  registry.Register("CREAINDICE2", [](std::span<const xb::Value> a) {
    // Key and tag must both be text, which also makes a[1] and a[2] valid to index below; the
    // alias may be left out.
    if (!Arg(a, 1).IsText() || !Arg(a, 2).IsText()) {
      return xb::RaiseArgumentError("CREAINDICE2", a);
    }
    const IndexCreation options{
        .unique = FlagArg(a, 3), .clear_first = FlagArg(a, 4), .into_bag = FlagArg(a, 6)};
    return xb::Value(CREAINDICE2(TextArg(a, 0, ""), a[1].AsText(), a[2].AsText(), options));
  });
}

}  // namespace base
