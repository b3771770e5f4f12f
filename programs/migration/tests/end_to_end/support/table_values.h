// The live rows of a table read whole, each field's value in one comparable text, so that a
// destination table can be checked against the origin table it was made from: counts, and the
// values of the fields that reach it unchanged.
#pragma once

#include <string>
#include <vector>

namespace end_to_end {

struct FieldShape {
  std::string name;  // upper-case
  char type = 'C';
  int len = 0;
  int dec = 0;
};

struct TableValues {
  bool opened = false;  // false: missing, or it does not open
  std::vector<FieldShape> fields;
  // One entry per live record, in natural order; one text per field, in field order: texts and
  // memos without trailing blanks, numbers without trailing decimal zeros, dates as yyyymmdd,
  // logicals as T or F.
  std::vector<std::vector<std::string>> rows;

  // The position of a field in `fields` (upper-case name), or -1.
  int Field(const std::string& name) const;
};

// A number with `decimals` decimals, then without trailing zeros: 12.50 in N(10,2) and 12.5000
// in N(12,4) read alike; a rounded value does not.
std::string NumberText(double value, int decimals);

// Reads every live record of the table (read-only, shared, without its index).
TableValues ReadTableValues(const std::string& dbf_path);

}  // namespace end_to_end
