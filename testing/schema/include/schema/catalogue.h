// The schema catalogue: the structure and index tags of every table of an installation of the
// current version (the empty templates a destination ships), for the installation builder and
// the tests that compare installations. Widths the product's documents do not fix are our own
// choice and carry `assumed`; field order matters where the programs read fields by position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"

namespace schema {

struct FieldDef {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';   // C, N, D, L or M
  int length = 0;
  int decimals = 0;
  bool assumed = false;  // width (or type) chosen by us, not fixed by the product
};

struct TagDef {
  std::string name;
  std::string key;       // the key expression exactly as the programs create it
  std::string for_text;  // "" when the tag has no FOR condition
  bool unique = false;
};

// Where the table lives in an installation.
enum class Home {
  kInstallation,  // root\DBF, installation-wide (first company only)
  kCompany,       // root\DBF<nn>, one per company; its empty template in root\DBF
  kReport,        // root\INF, with the delivered copies DInfo1..DInfo8
};

struct TableDef {
  std::string name;  // file name without extension, in the programs' spelling
  Home home = Home::kCompany;
  std::vector<FieldDef> fields;
  std::vector<TagDef> tags;
  bool optional = false;  // opened only when present: not every installation has it
};

// Field-list notation of the catalogue sources: fields separated by blanks or commas, each
// NAME (type from the first letter, width by the naming rules, marked assumed) or NAME:TLEN or
// NAME:TLEN.DEC (given), with a trailing "?" marking a written width as assumed
// ("CCODDIV:C3 CDETDIV NVALDIV:N16.6?"). Throws std::invalid_argument on a malformed entry.
std::vector<FieldDef> ParseFields(std::string_view list);

// Every table of the current version, installation-wide, company and report tables.
const std::vector<TableDef>& CurrentTables();
// Whether two table or field names are the same without regard to case.
bool SameName(std::string_view a, std::string_view b);

// The table of that name (any case), nullptr when the catalogue has none.
const TableDef* FindTable(std::string_view name);
// A table of the report folder (root\INF) by name (any case), nullptr when none. The report fonts
// share the name, structure and keys of the installation's Fonts table, but as every tag of the
// report dictionary theirs show live rows only (FOR ".NOT. DELETED()").
const TableDef* FindReportFolderTable(std::string_view name);
// The structure to create the table with.
std::vector<xb::DbfFieldSpec> SpecsOf(const TableDef& table);
// The 1-based position of the field (any case), 0 when the table has none.
int FieldPosition(const TableDef& table, std::string_view field);

// The "D" (second currency) name of a totals field: the name + "D", or with 10 characters the
// 10th replaced by "D" (NTOTRECFIN -> NTOTRECFID), or, before a trailing slot digit, the letter
// before it (NBASEBRUT1 -> NBASEBRUD1, so the three slots stay distinct).
std::string SecondCurrencyName(std::string_view name);

// The previous generation's tables (levels 4 to 6, in the installation's root folder): fields
// named by position (CL1.., PR1.., AR1..). The table names and every width are assumed.
const std::vector<TableDef>& PreviousGenerationTables();
const TableDef* FindPreviousGenerationTable(std::string_view name);

// A point-of-sale origin's own tables (its company folder): those only it has, and its versions
// of tables whose current structure differs (ticket headers and lines, closes, departments,
// promotions, articles). No widths are fixed by the product: all assumed.
const std::vector<TableDef>& PointOfSaleOriginTables();
const TableDef* FindPointOfSaleOriginTable(std::string_view name);

// Catalogue sources, one per family of tables (each appends its tables).
void AddInstallationTables(std::vector<TableDef>* tables);
void AddCompanyTables(std::vector<TableDef>* tables);
void AddMasterTables(std::vector<TableDef>* tables);
void AddDocumentTables(std::vector<TableDef>* tables);
void AddTillTables(std::vector<TableDef>* tables);
void AddReportTables(std::vector<TableDef>* tables);

}  // namespace schema
