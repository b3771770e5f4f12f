// Widths of document numbers in the keys of the converted tables.
#pragma once

namespace migration {

// Supplier documents: numbers of width 7.
inline constexpr int kSupplierNumberWidth = 7;

// NLENNUMFACCLI: customer invoice numbers: 9 for kinds 0 and 2, 8 for kind 1 (any other kind 9).
int NLENNUMFACCLI(int kind = 0);

// NLENNUMTICKETS: ticket numbers: 9 for kinds 0 and 1, else 0.
int NLENNUMTICKETS(int kind = 0);

}  // namespace migration
