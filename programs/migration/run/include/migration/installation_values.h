// The values of the origin's installation tables that the run copies outside its table steps
// (the company list, the users, groups and configuration the first company carries over, and
// the printer definitions GESPRN* that every company re-creates),
// checked before anything in the destination changes: each must reach the destination's table
// of the same name exactly, as a company table's values must (origin_values.h). A value that does
// not (a day that does not exist, a number its field could not hold) refuses the run with one box
// naming the table, the field, the record and what it holds.
#pragma once

namespace migration {

// Whether every value of those tables converts exactly; false after the refusal's box. Only a
// level-9 origin has the installation tables; the printer definitions are checked at any level.
bool InstallationValuesExact();

}  // namespace migration
