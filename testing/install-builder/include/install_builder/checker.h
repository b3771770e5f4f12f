// The checker: reads an installation back and lists every table with its record count, deleted
// records, structure and index tags, for tests that compare installations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"

namespace install_builder {

struct TagSummary {
  std::string name;
  std::string key;
  std::string for_text;
  uint32_t keys = 0;  // keys the tag holds (records it shows, deleted ones included)
};

struct TableSummary {
  std::string path;  // relative to the root, "\" between folders ("DBF01\Clientes.dbf")
  uint32_t records = 0;
  uint32_t deleted = 0;
  std::vector<xb::DbfFieldSpec> fields;
  std::vector<TagSummary> tags;
};

// Every .dbf below the root (EXE, DBF, DBF<nn>, INF and the root itself), sorted by path, read
// under the collation "ESWIN" as the programs read (the caller's settings are restored).
// A table that cannot be opened throws.
std::vector<TableSummary> ReadInstallation(std::string_view root);

// One line per table: "path records deleted fields", then one line per tag, indented.
std::string FormatSummary(const std::vector<TableSummary>& tables);

}  // namespace install_builder
