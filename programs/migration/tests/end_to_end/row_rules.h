// The rules that make a migrated company table differ from the table it was made from (the
// origin's table of the same name, or the destination's template when the origin has none): the
// rows a conversion adds or takes away, and the fields it rewrites. Every table without a rule
// holds exactly the rows it was made from, every field of the same name and type unchanged.
#pragma once

#include <string>
#include <vector>

#include "install_builder/description.h"
#include "support/table_values.h"

namespace end_to_end {

// What a rule may read.
struct RuleSources {
  const install_builder::Description& origin;
  const std::string& origin_folder;       // the origin's company data folder
  const std::string& destination_folder;  // the company folder
  const TableValues& before;              // the rows the destination table is compared with
  const TableValues& after;               // the destination table
  const TableValues& blank;               // the destination's template of the table
};

struct RowRule {
  const char* table;  // destination table, upper-case name without extension
  bool (*applies)(const install_builder::Description&);
  const char* reason;
  // Rows of `before` the destination does not hold, and rows it holds beyond them.
  int (*missing)(const RuleSources&) = nullptr;
  int (*extra)(const RuleSources&) = nullptr;
  // Fields whose values must not repeat among the destination's rows (a table the run rebuilds).
  std::vector<std::string> unique = {};
};

struct FieldRule {
  const char* table;
  std::vector<std::string> fields;  // upper-case
  const char* reason;
};

// A field whose value the conversion computes from the row it is made from: the row is compared
// as holding that value (the field added to it, or its own field of that name replaced).
struct DerivedField {
  const char* table;
  bool (*applies)(const install_builder::Description&);
  FieldShape field;  // the destination's field
  std::string (*value)(const TableValues& before, const std::vector<std::string>& row);
  const char* reason;
};

// The row rules and the rewritten fields of one table of a company migrated from the origin.
std::vector<const RowRule*> RowRulesFor(const std::string& table,
                                        const install_builder::Description& origin);
std::vector<std::string> RewrittenFields(const std::string& table);
// The derived fields of one table migrated from the origin; a derived field is compared even
// when it is among the rewritten ones.
std::vector<const DerivedField*> DerivedFieldsFor(const std::string& table,
                                                  const install_builder::Description& origin);
// `before` as the derived fields make it.
TableValues WithDerivedFields(TableValues before, const std::vector<const DerivedField*>& derived);

}  // namespace end_to_end
