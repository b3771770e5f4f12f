// The catalogue's lookup: every family's tables in one list, found by name without regard to case.
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "catalogue_source.h"

namespace schema {
bool SameName(std::string_view a, std::string_view b) {
  // The size test must come first, because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // toupper is undefined for negative char values, hence the casts.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

namespace {

std::vector<TableDef> BuildCatalogue() {
  std::vector<TableDef> tables;
  // The order matters if two families share a name, since FindIn returns the first match.
  AddInstallationTables(&tables);
  AddCompanyTables(&tables);
  AddMasterTables(&tables);
  AddDocumentTables(&tables);
  AddTillTables(&tables);
  AddReportTables(&tables);
  return tables;
}

}  // namespace

const std::vector<TableDef>& CurrentTables() {
  // Built on the first call and never changed afterwards, so pointers from FindTable stay valid.
  static const std::vector<TableDef> tables = BuildCatalogue();
  return tables;
}

const TableDef* FindIn(const std::vector<TableDef>& tables, std::string_view name) {
  for (const TableDef& t : tables) {
    // Points into the caller's vector, so growing that vector can leave it dangling.
    if (SameName(t.name, name)) return &t;
  }
  return nullptr;
}

const TableDef* FindTable(std::string_view name) { return FindIn(CurrentTables(), name); }

std::vector<xb::DbfFieldSpec> SpecsOf(const TableDef& table) {
  std::vector<xb::DbfFieldSpec> specs;
  specs.reserve(table.fields.size());
  // Keeps the field order, so FieldPosition also holds for the specs; the assumed mark is dropped.
  for (const FieldDef& f : table.fields) specs.push_back({f.name, f.type, f.length, f.decimals});
  return specs;
}

int FieldPosition(const TableDef& table, std::string_view field) {
  for (size_t i = 0; i < table.fields.size(); ++i) {
    // Index 0 gives 1, leaving 0 free to mean not found.
    if (SameName(table.fields[i].name, field)) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace schema
