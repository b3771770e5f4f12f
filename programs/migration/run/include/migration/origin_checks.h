// The origin's tables the run reads, checked before anything in the destination changes: for a
// level-9 origin its version table (the year every conversion rule tests), its company list and
// the installation-wide tables of its DBF folder. Each must be there, whole, free of other
// programs, and the version table must hold a version; a table the origin's own evidence says its
// version has must not be missing. Otherwise the run is refused with one box, as a destination
// that cannot take the run's writes is.
#pragma once

#include <string>
#include <vector>

namespace migration {

// Whether the origin's tables read by the run can be read whole; false after the refusal's box.
// Level 7 is refused when its DBF lacks only its menu table (the companies keep folders of their
// own, as only the installations with a menu table keep them); other origins of level 7 and below
// have no installation tables of their own: true.
bool OriginReadable();

// The installation-wide tables of the origin's DBF that a run reads, by name without extension.
const std::vector<std::string>& OriginInstallationTables();

}  // namespace migration
