// What the parts of the builder share while one installation is written: the description, the
// root, the origin year and the structure each table has in this installation.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "install_builder/description.h"
#include "schema/catalogue.h"
#include "table_writer.h"
#include "xbase/date.h"

namespace install_builder {

class BuildContext {
 public:
  BuildContext(const Description& description, std::string root);

  const Description& description() const { return d_; }
  bool destination() const { return d_.level == 0; }
  bool origin() const { return d_.level != 0; }
  int year() const { return year_; }
  bool point_of_sale() const { return d_.edition == Edition::kPointOfSale; }

  // Folders, each with a trailing separator.
  std::string Root() const { return root_; }
  std::string Exe() const { return root_ + "EXE\\"; }
  std::string Dbf() const { return root_ + "DBF\\"; }
  std::string Inf() const { return root_ + "INF\\"; }
  // Where a company's tables live at this level: DBF<nn> (0 and 9), DBF (7), the root (4-6).
  std::string CompanyFolder(const Company& company) const;

  // Whether an installation-wide table (or a company template in DBF) is written at all.
  bool WritesTable(const schema::TableDef& table) const;
  // The structure of the table in this installation (the catalogue's, narrowed for an older
  // origin, widened for the revisions' templates).
  std::vector<schema::FieldDef> Structure(const schema::TableDef& table, bool in_template) const;

  // Opens a writer for the catalogue table `name` in `folder` under the file name `file`
  // ("" the table's name).
  std::unique_ptr<TableWriter> Writer(const std::string& folder, std::string_view name,
                                      bool in_template, std::string_view file = {}) const;
  // The same for a table definition of any of the catalogue's lists.
  std::unique_ptr<TableWriter> Writer(const std::string& folder, const schema::TableDef& table,
                                      bool in_template, std::string_view file = {}) const;
  // Writes a stand-in file (a program or library the programs only look for).
  void StandIn(const std::string& path) const;
  // Writes a small file of the given text.
  void TextFile(const std::string& path, std::string_view text) const;

 private:
  const Description& d_;
  std::string root_;
  int year_;
};

// The rows of each family, written by the builder in this order.
void WriteInstallationTables(const BuildContext& context);
void WriteCompany(const BuildContext& context, const Company& company, size_t index);
void WriteReportTables(const BuildContext& context);
void WritePreviousGeneration(const BuildContext& context);

// Whether `name` is among `names` (without regard to case).
bool Listed(const std::vector<std::string>& names, std::string_view name);

// A date of the data sets.
xb::Date Day(int year, int month, int day);

}  // namespace install_builder
