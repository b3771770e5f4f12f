// The rows of the look-up lists.
#include "reports/report_lookups.h"

#include "area_fields.h"
#include "reports/report_family.h"
#include "xbase/conversions.h"

namespace reports {
namespace {

// The description field of a look-up table: "Descripc" when it has one, else "Descrip".
std::string LookupDescriptionOf(xb::WorkArea& area) {
  return FieldText(area, area.FieldPos("DESCRIPC") != 0 ? "DESCRIPC" : "DESCRIP");
}

// A value as the filter compares it: its text, trimmed and upper-cased.
std::string LookupFilterKey(const xb::Value& value) {
  return xb::Upper(
      xb::AllTrim(value.IsText() ? std::string(value.TextOr()) : xb::CValToChar(value)));
}

}  // namespace

// A blank `filter_field` lists the whole table, ordered by the tag named like `field` when there
// is one. With a filter, only rows whose filter field equals the value are listed, compared
// through LookupFilterKey. An alias that is not open gives an empty list.
std::vector<LookupRow> LookupRows(std::string_view alias, std::string_view field,
                                  std::string_view filter_field, const xb::Value& filter_value) {
  std::vector<LookupRow> rows;
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return rows;
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  const bool filtered = !xb::AllTrim(filter_field).empty();
  const std::string wanted = filtered ? LookupFilterKey(filter_value) : std::string();
  // For a filter this result chooses between two ways: with the tag, a seek and a stop at the
  // first differing row; without it, a scan of the whole table that skips the rows that differ.
  const bool on_tag = xb::OrderSetFocus(*area, filtered ? filter_field : field);
  if (filtered && on_tag) {
    area->Seek(xb::Value(wanted), true);
  } else {
    area->GoTop();
  }
  for (; !area->Eof(); area->Skip()) {
    if (filtered && LookupFilterKey(FieldValue(*area, filter_field)) != wanted) {
      if (on_tag) break;  // the range on the tag has ended
      continue;
    }
    // Full access is passed as false, so the PRODUCTOS condition of a row applies here to whoever
    // asks.
    if (!VisibleRow(FieldText(*area, "PRODUCTOS"), false)) continue;
    rows.push_back({FieldValue(*area, field), xb::AllTrim(LookupDescriptionOf(*area))});
  }
  return rows;
}

// Seeks in whatever order the area has at that moment, so the right one must be set beforehand,
// for instance with SetLookupOrder. A value that is not found gives empty text.
std::string DescriptionUnder(std::string_view alias, const xb::Value& value) {
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return {};
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  if (!area->Seek(value)) return {};
  if (area->FieldPos("DESCRIPC") != 0) return xb::AllTrim(FieldText(*area, "DESCRIPC"));
  // A table without DESCRIPC answers with its second field, converted to text, or with empty text
  // when it has fewer than two fields.
  return area->FCount() >= 2 ? xb::AllTrim(xb::CValToChar(area->FieldGet(2))) : std::string();
}

// The answer runs parallel to `candidates`: entry i describes candidate i and stays empty when no
// row has that number. One pass over the table serves the whole list.
std::vector<std::string> RelationDescriptions(std::string_view relations_alias,
                                              const std::vector<int>& candidates) {
  std::vector<std::string> descriptions(candidates.size());
  xb::WorkArea* area = AreaOf(relations_alias);
  if (area == nullptr) return descriptions;
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  for (area->GoTop(); !area->Eof(); area->Skip()) {
    const int idrel = FieldInt(*area, "IDREL");
    for (size_t i = 0; i < candidates.size(); ++i) {
      // There is no break, so a number listed twice is filled in both places. The test for empty
      // makes the first non-blank description win.
      if (candidates[i] == idrel && descriptions[i].empty())
        descriptions[i] = xb::AllTrim(FieldText(*area, "DESCRIPC"));
    }
  }
  return descriptions;
}

// Text selects an order by tag name and a number by position; a value that is neither selects
// order 1. The result is false when the alias is not open or the order cannot be set.
bool SetLookupOrder(std::string_view alias, const xb::Value& order) {
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return false;
  if (order.IsText()) return xb::OrderSetFocus(*area, xb::AllTrim(order.TextOr()));
  return xb::OrderSetFocus(*area, static_cast<int>(order.NumberOr(1)));
}

}  // namespace reports
