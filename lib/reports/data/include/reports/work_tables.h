// The report generator's work tables: free per-user names in a folder (TI_CTNAME) and a set of
// work tables created, opened exclusively as one view, indexed and erased together (TTEmporal).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/registry_fwd.h"

namespace reports {

// TI_CTNAME: "Tmp" + the user code + "G" (group flag) + the suffix + the first number from 0
// whose table file can be erased (or is not there): a file another user holds open survives the
// erasure and its number is skipped. The index file of the name taken is erased too. "" when no
// number up to a bound is free.
std::string TI_CTNAME(std::string_view folder = "", bool group = false,
                      std::string_view suffix = "");

// One work table to make: its fields, or the alias of an open table whose structure it copies.
using WorkTableSpec = std::variant<std::vector<xb::DbfFieldSpec>, std::string>;

// TTEmporal: the work tables of one task. Ending the object ends its tables (erased).
class TTEmporal {
 public:
  int nEntorno = 0;                  // the view of the tables opened
  std::vector<std::string> acAlias;  // their aliases
  std::vector<std::string> acFiles;  // their file names without extension
  std::string cPath;                 // their folder
  bool lExito = false;               // creation and opening succeeded

  TTEmporal() = default;
  ~TTEmporal() { End(); }
  TTEmporal(const TTEmporal&) = delete;
  TTEmporal& operator=(const TTEmporal&) = delete;

  // Makes one table per element (names from TI_CTNAME with suffix 1, 2, 3 ...), creates them in the
  // folder and opens them exclusively as one view without indexes. True (lExito) when all did; on
  // failure nothing stays open and the files made are erased.
  bool Create(const std::vector<WorkTableSpec>& tables, std::string_view folder = ".\\");
  // Creates each tag {name, key} in the alias's own index, FOR ".NOT. DELETED()"; then the first
  // tag is selected and the table goes to the top. False when a tag could not be made.
  bool CreateIndex(std::string_view alias,
                   const std::vector<std::pair<std::string, std::string>>& tags);
  // Closes the view; with `erase` each table's file and index file go; the lists empty. A second
  // End does nothing.
  void End(bool erase = true);
};

void RegisterWorkTableFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
