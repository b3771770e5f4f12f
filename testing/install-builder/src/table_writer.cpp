// Tables written by field name, with their tags created through the data core's order API.
#include "table_writer.h"

#include <stdexcept>

#include "xbase/cdx_orders.h"
#include "xbase/codepage.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace install_builder {

TableWriter::TableWriter(std::string path, const schema::TableDef& table,
                         std::vector<schema::FieldDef> fields)
    : path_(xb::DbfPathOf(path)), table_(table) {
  std::vector<xb::DbfFieldSpec> specs;
  for (const schema::FieldDef& f : fields) specs.push_back({f.name, f.type, f.length, f.decimals});
  // A structural index left by an earlier build would be opened with the new table.
  const std::string cdx = path_.substr(0, path_.size() - 4) + ".cdx";
  if (xb::FileExists(cdx) && !xb::EraseFile(cdx).ok())
    throw std::runtime_error("cannot erase " + cdx);
  if (!xb::DbfTable::Create(path_, specs)) throw std::runtime_error("cannot create " + path_);
  dbf_ = xb::DbfTable::Open(path_, {.shared = false, .read_only = false});
  if (!dbf_) throw std::runtime_error("cannot open " + path_);
}

TableWriter::~TableWriter() {
  if (dbf_) dbf_->Close();
}

void TableWriter::Put(std::vector<uint8_t>& record, std::string_view field,
                      const xb::Value& value) {
  if (schema::FieldPosition(table_, field) == 0) {
    throw std::invalid_argument(table_.name + " has no field " + std::string(field));
  }
  int index = dbf_->FieldIndex(field);
  if (index < 0) return;  // a field this installation's variant does not have
  xb::Value stored = value;
  if (oem_ && value.IsMemo())
    stored = xb::Value::Memo(xb::AnsiToOem(value.AsText()));
  else if (oem_ && value.IsText())
    stored = xb::Value(xb::AnsiToOem(value.AsText()));
  if (!dbf_->PutValue(record, static_cast<size_t>(index), stored)) {
    throw std::runtime_error(path_ + ": value not stored whole in " + std::string(field));
  }
}

void TableWriter::Append(const std::function<void(std::vector<uint8_t>&)>& fill, bool deleted) {
  if (limit_ != 0 && count_ >= limit_) return;
  std::vector<uint8_t> record(dbf_->RecordLength());
  dbf_->BlankRecord(record);
  fill(record);
  if (deleted) record[0] = '*';
  if (dbf_->AppendRecord(record) == 0) throw std::runtime_error("cannot append to " + path_);
  ++count_;
}

void TableWriter::Add(Row row, bool deleted) {
  Append(
      [&](std::vector<uint8_t>& record) {
        for (const auto& [field, value] : row) Put(record, field, value);
      },
      deleted);
}

void TableWriter::Add(const std::vector<std::pair<std::string, xb::Value>>& row, bool deleted) {
  Append(
      [&](std::vector<uint8_t>& record) {
        for (const auto& [field, value] : row) Put(record, field, value);
      },
      deleted);
}

void TableWriter::Finish(bool tags) {
  if (dbf_) {
    if (!dbf_->Close()) throw std::runtime_error("cannot close " + path_);
    dbf_.reset();
  }
  if (tags) CreateTags(path_, table_);
}

void CreateTags(const std::string& path, const schema::TableDef& table) {
  if (table.tags.empty()) return;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "IBTAGS", .shared = false})) {
    throw std::runtime_error("cannot open " + path + " to index it");
  }
  xb::WorkArea& area = areas.Current();
  for (const schema::TagDef& tag : table.tags) {
    if (!xb::OrderCreate(area, tag.name, tag.key,
                         {.for_text = tag.for_text, .unique = tag.unique})) {
      area.Close();
      throw std::runtime_error(path + ": cannot create tag " + tag.name);
    }
  }
  area.Close();
}

}  // namespace install_builder
