// What the look-up lists of the report screens show: the rows of a table offered for a field,
// the description of the row under a value, and the descriptions of candidate relations. The
// lists themselves are the window layer's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace reports {

// One row of a look-up list: the field's value and the row's description.
struct LookupRow {
  xb::Value value;
  std::string description;
};

// The rows offered for `field` of the alias, with their description field "Descripc" (else
// "Descrip"). Without a filter field: every row on the tag named as the field, from the top. With
// one: from the row found on the filter field's tag by the upper-cased filter value up to the
// first row whose filter field differs from it. Rows whose visibility condition (PRODUCTOS) fails
// are left out. The alias's order and record are put back; nothing when it is not open.
std::vector<LookupRow> LookupRows(std::string_view alias, std::string_view field,
                                  std::string_view filter_field = "",
                                  const xb::Value& filter_value = {});

// The description of the row found under `value` in the alias's current order: its DESCRIPC
// field, else its second field; "" when no row is found. The record is put back.
std::string DescriptionUnder(std::string_view alias, const xb::Value& value);

// The descriptions (DESCRIPC of the Relacion rows by IDREL) of the candidate relations, in the
// candidates' order; "" for a number that has no row. The record is put back.
std::vector<std::string> RelationDescriptions(std::string_view relations_alias,
                                              const std::vector<int>& candidates);

// Sets the alias's order: a number by position, a text by tag name. False when the alias is not
// open or has no such order.
bool SetLookupOrder(std::string_view alias, const xb::Value& order);

}  // namespace reports
