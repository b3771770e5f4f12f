// Reading an installation back: every table below the root with its counts, structure and tags.
#include "install_builder/checker.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace install_builder {
namespace {

bool IsDbf(const std::string& name) {
  // The length test comes first because size() - 4 is unsigned: for a name such as "A" it would
  // wrap round, and substr would throw.
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dbf";
}

// Recurses into each folder and appends the tables it finds to one shared list. Both prefixes must
// be empty or end in a separator, since names are simply joined on. `folder` is used for listing,
// while `relative` builds the path that is reported. The order is the directory's own;
// ReadInstallation sorts afterwards.
void Walk(const std::string& folder, const std::string& relative, std::vector<std::string>* out) {
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(folder + "*", &entries, {.files = true, .folders = true}).ok()) {
    throw std::runtime_error("cannot list " + folder);
  }
  for (const xb::DirEntry& e : entries) {
    if (e.folder) {
      Walk(folder + e.name + "\\", relative + e.name + "\\", out);
    } else if (IsDbf(e.name)) {
      out->push_back(relative + e.name);
    }
  }
}

TableSummary Summarise(const std::string& root, const std::string& relative) {
  TableSummary s;
  s.path = relative;
  const std::string path = root + relative;
  {
    // This first pass reads the raw records without the index, to count the deleted ones. It asks
    // for exclusive use, so the table must be closed again before the work area below opens the
    // same file.
    auto table = xb::DbfTable::Open(path, {.shared = false, .read_only = true});
    if (!table) throw std::runtime_error("cannot open " + path);
    s.records = table->RecordCount();
    std::vector<uint8_t> record(table->RecordLength());
    for (uint32_t r = 1; r <= s.records; ++r) {
      if (!table->ReadRecord(r, record)) throw std::runtime_error("cannot read " + path);
      // The first byte of a DBF record is its deletion flag, "*" when deleted. Deleted records
      // still count in `records`.
      if (record[0] == '*') ++s.deleted;
    }
    s.fields = xb::DbfStructureOf(table->header());
    table->Close();
  }
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "IBCHECK", .shared = false, .read_only = true})) {
    throw std::runtime_error("cannot open " + path + " with its index");
  }
  xb::WorkArea& area = areas.Current();
  for (const xb::OrderInfo& o : xb::OrderList(area)) {
    TagSummary t{o.name, o.key, o.for_text, 0};
    // When the tag can't be selected its count stays 0, and the loop goes on to the damage check
    // below.
    if (xb::OrderSetFocus(area, o.number)) t.keys = xb::OrderKeyCount(area);
    s.tags.push_back(std::move(t));
  }
  if (!xb::OrderDamaged(area).empty()) {
    area.Close();
    throw std::runtime_error(path + ": an index tag cannot be read");
  }
  area.Close();
  return s;
}

}  // namespace

std::vector<TableSummary> ReadInstallation(std::string_view root) {
  std::string base(root);
  if (base.empty()) base = ".";
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  std::vector<std::string> paths;
  Walk(base, "", &paths);
  // Ignoring case keeps the report's order independent of how the directory lists the files.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
  // Read as the programs read: under "ESWIN" (unique tags on Upper( ... ) count its keys).
  xb::settings::Restorer settings;
  xb::settings::SetCollationName("ESWIN");
  std::vector<TableSummary> tables;
  for (const std::string& p : paths) tables.push_back(Summarise(base, p));
  return tables;
}

std::string FormatSummary(const std::vector<TableSummary>& tables) {
  std::string out;
  for (const TableSummary& t : tables) {
    out += t.path + " records=" + std::to_string(t.records) +
           " deleted=" + std::to_string(t.deleted) + " fields=" + std::to_string(t.fields.size()) +
           "\n";
    for (const TagSummary& tag : t.tags) {
      out += "  " + tag.name + " [" + tag.key + "]" +
             (tag.for_text.empty() ? "" : " FOR " + tag.for_text) +
             " keys=" + std::to_string(tag.keys) + "\n";
    }
  }
  return out;
}

}  // namespace install_builder
