// Writing one table of an installation: created with the structure it has in this installation,
// filled with rows given by field name, its catalogue tags created over the rows at the end.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/catalogue.h"
#include "xbase/dbf_table.h"
#include "xbase/value.h"

namespace install_builder {

using Row = std::initializer_list<std::pair<std::string_view, xb::Value>>;

class TableWriter {
 public:
  // Creates the table at `path` (extension added) with `fields`, a variant of the catalogue's
  // `table`; rows may name any catalogue field or field of the variant: a text code the variant
  // keeps as a number ("CCODPROV" as NCODPROV) is stored as that number, and the other fields it
  // lacks are left out.
  TableWriter(std::string path, const schema::TableDef& table,
              std::vector<schema::FieldDef> fields);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // Appends a row: the named fields, the others blank. A field the catalogue does not know
  // throws (a fault of the builder's data).
  void Add(Row row, bool deleted = false);
  void Add(const std::vector<std::pair<std::string, xb::Value>>& row, bool deleted = false);
  uint32_t Count() const { return count_; }
  // Rows beyond the first `limit` are left out (0: no limit), for partial copies.
  void SetLimit(uint32_t limit) { limit_ = limit; }
  // Texts and memos are stored in the OEM code page (an old origin's bytes).
  void SetOem(bool oem) { oem_ = oem; }
  // Closes the table and, with `tags`, creates the catalogue's tags in its structural index.
  void Finish(bool tags);

 private:
  void Append(const std::function<void(std::vector<uint8_t>&)>& fill, bool deleted);
  void Put(std::vector<uint8_t>& record, std::string_view field, const xb::Value& value);

  std::string path_;
  const schema::TableDef& table_;
  std::vector<schema::TagDef> tags_;  // the catalogue's, on the variant's fields
  std::unique_ptr<xb::DbfTable> dbf_;
  uint32_t count_ = 0;
  uint32_t limit_ = 0;
  bool oem_ = false;
};

// Creates the tags on the closed table at `path`.
void CreateTags(const std::string& path, const std::vector<schema::TagDef>& tags);

}  // namespace install_builder
