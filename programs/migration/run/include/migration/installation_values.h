// The values of the origin's installation tables that the run copies outside its table steps
// (the company list, and the users, groups and configuration the first company carries over),
// checked before anything in the destination changes: each must reach the destination's table
// of the same name exactly, as a company table's values must (origin_values.h). A value that does
// not (a day that does not exist, a number its field could not hold) refuses the run with one box
// naming the table, the field, the record and what it holds.
#pragma once

namespace migration {

// Whether every value of those tables of a level-9 origin converts exactly; false after the
// refusal's box. Other levels: true.
bool InstallationValuesExact();

}  // namespace migration
