/*
 * Reads a table through a work area into plain texts, one per field of each live record.
 * ReadTableValues collects the field shapes first, because Comparable needs a field's decimals to
 * write its numbers. Trailing blanks and zeros are dropped on the way, so equal values in fields
 * of different widths give equal texts.
 */
#include "table_values.h"

#include <cstdio>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace end_to_end {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

std::string Comparable(const xb::Value& value, const FieldShape& field) {
  if (value.IsText()) return TrimRight(value.AsText());
  if (value.IsNumber()) return NumberText(value.AsNumber(), field.dec);
  if (value.IsDate()) return xb::DToS(value.AsDate());
  if (value.IsLogical()) return value.AsLogical() ? "T" : "F";
  return {};
}

}  // namespace

std::string NumberText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Zeros are cut only after a decimal point: 100 with no decimals must stay 100.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // A small negative can round to zero: -0.001 with 2 decimals prints "-0.00", is cut to "-0", and
  // must equal "0".
  if (out == "-0") out = "0";
  return out;
}

int TableValues::Field(const std::string& name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

TableValues ReadTableValues(const std::string& dbf_path) {
  TableValues table;
  if (!xb::FileExists(dbf_path)) return table;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(dbf_path, true, {.alias = "E2ECENSUS", .shared = true, .read_only = true}))
    return table;
  xb::WorkArea& area = areas.Current();
  table.opened = true;
  for (int pos = 1; pos <= area.FCount(); ++pos) {
    table.fields.push_back({xb::Upper(area.FieldName(pos)), area.FieldType(pos), area.FieldLen(pos),
                            area.FieldDec(pos)});
  }
  for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
    area.GoTo(recno);
    if (area.Deleted()) continue;
    std::vector<std::string>& row = table.rows.emplace_back();
    for (size_t i = 0; i < table.fields.size(); ++i) {
      // FieldGet counts fields from 1, `table.fields` from 0.
      row.push_back(Comparable(area.FieldGet(static_cast<int>(i) + 1), table.fields[i]));
    }
  }
  area.Close();
  return table;
}

}  // namespace end_to_end
