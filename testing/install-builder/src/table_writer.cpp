// Tables written by field name, with their tags created through the data core's order API.
#include "table_writer.h"

#include <stdexcept>

#include "xbase/cdx_orders.h"
#include "xbase/codepage.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/work_area.h"

namespace install_builder {

namespace {

// The catalogue's tags on a variant's fields: a tag keyed on a text code that the variant keeps
// as a number of the same name after its first letter is keyed on that number as text.
std::vector<schema::TagDef> VariantTags(const schema::TableDef& table,
                                        const std::vector<schema::FieldDef>& fields) {
  std::vector<schema::TagDef> tags = table.tags;
  for (const schema::FieldDef& f : fields) {
    if (f.type != 'N' || schema::FieldPosition(table, f.name) != 0) continue;
    const std::string text = "C" + f.name.substr(1);
    for (schema::TagDef& tag : tags) {
      if (xb::Upper(tag.key) == text) {
        tag.key = "Str( " + f.name + ", " + std::to_string(f.length) + " )";
      }
    }
  }
  return tags;
}

}  // namespace

TableWriter::TableWriter(std::string path, const schema::TableDef& table,
                         std::vector<schema::FieldDef> fields)
    : path_(xb::DbfPathOf(path)), table_(table), tags_(VariantTags(table, fields)) {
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
  int index = dbf_->FieldIndex(field);
  if (index < 0 && schema::FieldPosition(table_, field) == 0) {
    throw std::invalid_argument(table_.name + " has no field " + std::string(field));
  }
  xb::Value stored = value;
  if (index < 0) {
    // A text code this variant keeps as a number of the same name after its first letter
    // ("CCODPROV" "0026" is NCODPROV 26); any other field it does not have is left out.
    const std::string twin = "N" + std::string(field.substr(1));
    index = field.starts_with('C') && value.IsText() ? dbf_->FieldIndex(twin) : -1;
    if (index < 0) return;
    stored = xb::Value(xb::Val(value.AsText()));
  }
  if (oem_ && stored.IsMemo())
    stored = xb::Value::Memo(xb::AnsiToOem(stored.AsText()));
  else if (oem_ && stored.IsText())
    stored = xb::Value(xb::AnsiToOem(stored.AsText()));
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
  if (tags) CreateTags(path_, tags_);
}

void CreateTags(const std::string& path, const std::vector<schema::TagDef>& tags) {
  if (tags.empty()) return;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "IBTAGS", .shared = false})) {
    throw std::runtime_error("cannot open " + path + " to index it");
  }
  xb::WorkArea& area = areas.Current();
  for (const schema::TagDef& tag : tags) {
    if (!xb::OrderCreate(area, tag.name, tag.key,
                         {.for_text = tag.for_text, .unique = tag.unique})) {
      area.Close();
      throw std::runtime_error(path + ": cannot create tag " + tag.name);
    }
  }
  area.Close();
}

}  // namespace install_builder
