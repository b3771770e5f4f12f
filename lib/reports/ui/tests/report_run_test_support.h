// What the report runs' tests share: the dictionary of a report folder open on one report's row.
#pragma once

#include <string_view>

#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace reports_ui::testing {

// Opens the object's dictionary and makes the report's Informes row current; false when the
// report is not there.
inline bool OpenOnReport(reports::TInforme& informe, std::string_view code) {
  informe.Activate();
  xb::WorkArea* const found = xb::AreaOf(informe.Alias(reports::kVInformes));
  if (found == nullptr) return false;
  xb::WorkArea& informes = *found;
  return xb::OrderSetFocus(informes, "Informe") && informes.Seek(xb::Value(reports::CodeKey(code)));
}

}  // namespace reports_ui::testing
