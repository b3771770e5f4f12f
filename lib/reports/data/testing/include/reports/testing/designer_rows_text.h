// What the designer's tests read back: the live rows of an open table for one report, each as
// the texts of the fields asked joined by "|" (texts right-trimmed, logicals "T"/"F", numbers
// without blanks).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports::testing {

inline std::string DesignCellText(const xb::Value& v) {
  if (v.IsText()) return xb::RTrim(v.AsText());
  if (v.IsLogical()) return v.AsLogical() ? "T" : "F";
  return xb::AllTrim(xb::CValToChar(v));
}

// The rows of the alias in natural order whose INFORME is the code (every row for an empty code).
inline std::vector<std::string> DesignRows(const std::string& alias, std::string_view code,
                                           const std::vector<std::string>& fields) {
  std::vector<std::string> rows;
  xb::WorkArea& area = *xb::AreaOf(alias);
  const uint32_t count = area.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    if (area.Deleted()) continue;
    if (!code.empty() &&
        xb::Upper(xb::AllTrim(area.FieldGet(area.FieldPos("INFORME")).TextOr())) != xb::Upper(code))
      continue;
    std::string row;
    for (const std::string& f : fields)
      row += (row.empty() ? "" : "|") + DesignCellText(area.FieldGet(area.FieldPos(f)));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace reports::testing
