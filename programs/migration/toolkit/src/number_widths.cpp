/*
 * Gives number widths by kind: kinds other than 0 and 1 get 9 from the first function but 0 from
 * the second.
 */
#include "migration/number_widths.h"

namespace migration {

int NLENNUMFACCLI(int kind) { return kind == 1 ? 8 : 9; }

int NLENNUMTICKETS(int kind) { return kind == 0 || kind == 1 ? 9 : 0; }

}  // namespace migration
