// The destination's old company folders before a run: set aside under "_" names, or removed
// ("/D").
#pragma once

#include <string>
#include <string_view>

namespace migration {

// Whether an entry of the destination root is set aside: its trimmed, upper-cased name begins
// with "DBF" and is longer than 4 characters (files too; the folder DBF itself never).
bool SetAsideEntry(std::string_view name);
// Whether a folder of the destination root is removed by "/D": named "DBF" followed by exactly
// two characters.
bool RemovedCompanyFolder(std::string_view name);

// Whether the folder is the origin's root or holds it (full paths compared without regard to
// case). The origin is only ever read: the run never moves, removes or writes into such a folder,
// also when the origin is kept inside the destination root.
bool HoldsOrigin(std::string_view folder);

// RENOMBRADIRECTORIOSDESTINO: renames every entry SetAsideEntry selects to "_" + its name, with
// one more "_" in front while that name is taken (MOVEFILE), but for the one that HoldsOrigin. A
// rename that fails is reported.
void RENOMBRADIRECTORIOSDESTINO();
// BORRAREMPRESASDESTINO: removes every company folder RemovedCompanyFolder selects (but for the
// one that HoldsOrigin), through the file API, with everything in it.
void BORRAREMPRESASDESTINO();
// BORRAREMPRESADESTINO: removes destination root\name with everything in it; true when gone.
bool BORRAREMPRESADESTINO(const std::string& name);

}  // namespace migration
