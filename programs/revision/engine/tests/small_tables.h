// Small tables for the revision tests: a table written from a field list, rows given by field
// name, and its tags; and reading a table's rows back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/value.h"

namespace revision::testing {

using Row = std::map<std::string, xb::Value>;
struct Tag {
  std::string name, key;
};

// Creates the table (replacing a file of that name) with the rows and the tags (in its
// structural index). Fails the test on any error.
void WriteTable(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                const std::vector<Row>& rows = {}, const std::vector<Tag>& tags = {});

// Puts the delete mark on the record.
void DeleteRecord(const std::string& path, uint32_t recno);
// The value of a field in every row not deleted, in natural order.
std::vector<xb::Value> Column(const std::string& path, const std::string& field);
// The number of rows not deleted, and of all records.
int Rows(const std::string& path);
uint32_t AllRecords(const std::string& path);
// The tag names of the table's structural index with whether each is descending.
std::vector<std::pair<std::string, bool>> Tags(const std::string& path);

}  // namespace revision::testing
