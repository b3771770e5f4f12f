/*
 * Turns each row into one text key over the columns both tables share, sorts the keys, and takes
 * the difference both ways to count missing and extra rows. Only when a count is above zero does
 * it compare the columns again one by one, to name those that differ. With no shared column every
 * key is empty, and just the numbers of rows are compared.
 */
#include "table_match.h"

#include <algorithm>
#include <map>

namespace end_to_end {
namespace {

using Column = std::pair<int, int>;  // position in the origin, in the destination

// The values of the columns of every row, one joined text per row, sorted.
std::vector<std::string> Keys(const TableValues& table, const std::vector<int>& positions,
                              const std::function<std::string(const std::string&)>& convert) {
  std::vector<std::string> keys;
  keys.reserve(table.rows.size());
  for (const std::vector<std::string>& row : table.rows) {
    std::string key;
    for (const int pos : positions) {
      const char type = table.fields[static_cast<size_t>(pos)].type;
      const std::string& value = row[static_cast<size_t>(pos)];
      // Only character and memo values are converted. An empty `convert` means none, which is how
      // the destination is read.
      key += convert && (type == 'C' || type == 'M') ? convert(value) : value;
      // The separator keeps neighbours apart: without it "1", "23" and "12", "3" would both give
      // "123".
      key += '\x1f';
    }
    keys.push_back(std::move(key));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// How many of `a` are not matched in `b` (both sorted; multisets).
int Unmatched(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Repeated keys count one by one: x, x, y against x, y leaves one x, so the answer is 1.
  std::vector<std::string> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return static_cast<int>(rest.size());
}

}  // namespace

TableMatch MatchTable(const TableValues& origin, const TableValues& destination,
                      const MatchOptions& options) {
  TableMatch match{.origin_rows = static_cast<int>(origin.rows.size()),
                   .destination_rows = static_cast<int>(destination.rows.size())};
  std::vector<Column> columns;
  for (size_t d = 0; d < destination.fields.size(); ++d) {
    const FieldShape& field = destination.fields[d];
    const int o = origin.Field(field.name);
    // Length and decimals may differ; only the name and type must agree.
    if (o < 0 || origin.fields[static_cast<size_t>(o)].type != field.type) continue;
    if (options.set_aside.contains(field.name)) continue;
    columns.emplace_back(o, static_cast<int>(d));
    match.compared.push_back(field.name);
  }
  std::vector<int> in_origin;
  std::vector<int> in_destination;
  for (const auto& [o, d] : columns) {
    in_origin.push_back(o);
    in_destination.push_back(d);
  }
  const std::vector<std::string> before = Keys(origin, in_origin, options.origin_text);
  const std::vector<std::string> after = Keys(destination, in_destination, nullptr);
  match.missing = Unmatched(before, after);
  match.extra = Unmatched(after, before);
  if (match.missing > 0 || match.extra > 0) {
    for (size_t i = 0; i < columns.size(); ++i) {
      // Each column is sorted on its own, so values swapped between rows go unnamed: (1, a), (2,
      // b) against (1, b), (2, a) gives 2 missing and 2 extra, but no differing field.
      if (Keys(origin, {columns[i].first}, options.origin_text) !=
          Keys(destination, {columns[i].second}, nullptr)) {
        match.differing.push_back(match.compared[i]);
      }
    }
  }
  return match;
}

std::string Describe(const TableMatch& match) {
  std::string text = std::to_string(match.origin_rows) + " rows before, " +
                     std::to_string(match.destination_rows) + " after; " +
                     std::to_string(match.missing) + " missing, " + std::to_string(match.extra) +
                     " extra";
  if (!match.differing.empty()) {
    text += "; differing:";
    for (const std::string& field : match.differing) text += " " + field;
  }
  return text;
}

}  // namespace end_to_end
