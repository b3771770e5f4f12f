// One destination table set against the table it was made from (the origin's table of the same
// name, or the destination's template): which rows of the origin are missing from it and which
// rows it has that the origin has not, over every field that both have with the same name and
// type, less the fields a conversion is known to rewrite.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/table_values.h"

namespace end_to_end {

struct TableMatch {
  int origin_rows = 0;
  int destination_rows = 0;
  // Rows (over the compared fields) of the origin that the destination lacks, and rows of the
  // destination beyond the origin's: a row copied twice is one extra row.
  int missing = 0;
  int extra = 0;
  std::vector<std::string> compared;   // the fields compared, in the destination's order
  std::vector<std::string> differing;  // compared fields whose values differ (as sets of values)
};

struct MatchOptions {
  std::set<std::string> set_aside;  // upper-case names of fields left out of the comparison
  // Applied to the origin's texts and memos first (the conversion of DOS-era texts).
  std::function<std::string(const std::string&)> origin_text;
};

TableMatch MatchTable(const TableValues& origin, const TableValues& destination,
                      const MatchOptions& options = {});

// A line for a failure message: counts, the rows missing and extra, the fields that differ.
std::string Describe(const TableMatch& match);

}  // namespace end_to_end
