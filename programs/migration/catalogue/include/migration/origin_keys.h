// The origin's company keys (Claves) as the master-file rules read them.
#pragma once

#include <string>
#include <string_view>

#include "xbase/work_area.h"

namespace migration {

// The purchases sub-account the origin's Claves gives: its CSCTACOMPC when the table has 139
// fields or more, else "6000000     "; the default also when the table does not open.
std::string OriginPurchasesAccount(const std::string& origin_folder);

// The units the origin's Claves had: its flag LUNIDADES and its units key (NCLAVEUDS of a
// 72-field Claves, else 1).
struct OriginUnits {
  bool flag = false;
  int key = 1;
};
OriginUnits ReadOriginUnits(const std::string& origin_folder);

// The unit rule on the current record of the area, with the origin's two quantities: with the
// units flag, when the key is not 1 the quantity becomes (the quantity when the key is 3, else
// 1) x the second quantity, and the second quantity becomes the origin's second quantity when the
// key is 1, else the origin's quantity. Without the flag nothing changes.
void ApplyUnitRule(xb::WorkArea& area, const OriginUnits& units, std::string_view quantity_field,
                   std::string_view second_field, double quantity, double second);

}  // namespace migration
