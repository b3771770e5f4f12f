// The registry of table drivers. This engine provides one driver, DBF tables with FPT memos and
// compound CDX indexes, which answers to "DBFCDX" and "ADS" (the names the programs use for it).
// Other names ("DBFNTX", "SIX" ...) are not provided: asking for them fails with a clear error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xb {

// RDDLIST: the names the engine answers to.
std::vector<std::string> RddList();
// Whether a driver of this name (any case) is provided.
bool RddExists(std::string_view name);
// The name as the registry spells it ("ads" -> "ADS"); "" when not provided.
std::string RddCanonicalName(std::string_view name);
// The default driver of new areas ("DBFCDX" at start).
std::string RddDefault();
// Makes `name` the default and answers the previous one. A name not provided raises the
// unsupported error and changes nothing (the substitute, or the old name, is answered).
std::string RddSetDefault(std::string_view name);
// RDDNAME: the driver of the current area, or the default when it is not in use.
std::string RddName();

}  // namespace xb
