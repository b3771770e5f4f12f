// What the document tables share: the header rule (the fill by level and the steps the origin's
// flags ask for), the line rule (fill, quantities, numbering, agents, barcodes, stock dates),
// the blank move of old document references, and small walks over a table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "migration/opened_table.h"
#include "migration/table_steps.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

enum class Side { kCustomer, kSupplier };

// Document numbers in keys: 9 on the customer side, 7 on the supplier side.
int NumberWidth(Side side);

// A document's key in its table's first order: the number alone (a number value) or the series
// followed by Str( number, width ) (a text value).
xb::Value DocumentKey(xb::WorkArea& area, const std::vector<std::string>& key_fields, Side side);

// A previous-generation table mapped onto a document table: the old table, the rows it keeps
// (unset: all) and the field map.
struct OldMap {
  std::string table;
  std::function<bool(xb::WorkArea& origin)> keep;
  std::vector<FieldMapEntry> fields;
};

// Fills the step from the old map (levels 4 to 6): a field map of every old row, or of the rows
// the map keeps.
void FillFromOldMap(TableStep& step, OldMap map);

// The header rule of a document table: level 7 or later A; levels 4 to 6 the previous
// generation's map (none: the template's rows stay); then the currency, payment, prompt-payment
// discount, carriage VAT and euro value the origin's flags ask for. `supplier_carriage`: supplier
// delivery notes and invoices take the supplier's carriage VAT.
void ApplyHeaderRule(TableStep& step, const RunFacts& run, Side side, OldMap previous = {},
                     bool supplier_carriage = false);

// The line rule of a document's lines.
struct LineRule {
  Side side = Side::kCustomer;
  std::string headers;                                // the header table ("PedCliT")
  std::vector<std::string> key_fields;                // {"NNUMPED"} or {"CSERIE", "NNUMFAC"}
  std::vector<std::string> till_fields;               // a point-of-sale origin's fields
  std::vector<std::string> quantities = {"NCANENT"};  // filled from the origin with the unit rule
  bool stock_dates = false;    // older than 2006: ACTDFECSTOCK with the headers
  std::string rectifications;  // ... and this rectification table ("" none)
};
void ApplyLineRule(TableStep& step, const RunFacts& run, const LineRule& rule,
                   OldMap previous = {});
// Adds a post-step right after the step's fill (after the old map's own fill when it has one).
void AddAfterFill(TableStep& step, PostStep post);
// After a fill from the origin open under the alias: the quantities from the origin with the
// unit rule of the origin's units (the second quantity NUNIDADES).
PostStep QuantitiesWithUnits(std::string origin_alias, std::vector<std::string> quantities);

// Every line takes the fields from its header (sought by the key fields).
PostStep FieldsFromHeader(std::string headers, std::vector<std::string> key_fields, Side side,
                          std::vector<std::string> fields);

// Parts of the line rule for the tables that take only them: every line's barcode from the
// article's barcodes (without MtrCa), and the stock dates from the headers (older than 2006); both
// on the lines of the step's table.
void BarcodesFromArticles(const StepContext& context);
PostStep StockDates(const LineRule& rule);

// The trailing blanks of the text moved to the position (from 1): "A123  " at 2 -> "A  123".
std::string MoveBlanks(std::string_view text, int position);
// The blank move on the fields of every record of the table (references written by origins
// before the web portals, whose numbers were one character narrower).
void MoveBlanksOnEveryRecord(xb::WorkArea& area, const std::vector<std::string>& fields,
                             int position = 2);

// Runs `body` on every record of the table in natural order (the pump runs per record); order 1
// is selected again at the end. A closed area is left alone.
void ForEachRow(xb::WorkArea& area, const std::function<void(xb::WorkArea&)>& body);

// A table of the folder (the destination company's converted tables, or the origin's) opened
// read-only under the alias for the length of a post-step (order 1 when it has tags); closed by
// its destructor. `open()` false when it did not open (reported and recorded).
class CompanyTable {
 public:
  CompanyTable(const std::string& folder, std::string_view table, std::string alias,
               bool write = false);
  bool open() const { return static_cast<bool>(table_); }
  xb::WorkArea& area() { return *table_; }
  // Seeks the key in order 1; false when closed or not found.
  bool Seek(const xb::Value& key);

 private:
  OpenedTable table_;
};

// The condition "the origin is of level 7 or later".
bool LaterOrigin(const StepContext& context);

// A plain step: the table's tags, filled from the origin by name (ZA) when the condition holds.
TableStep AppendStep(std::string table, std::vector<TagSpec> tags, StepCondition fill_if = {});
// A step that empties the table and, when `fill` holds and the origin holds the table, appends
// it by name.
TableStep EmptiedStep(std::string table, std::vector<TagSpec> tags, bool fill);
// An A of the origin's table into the step's table without emptying it first (the rows an
// earlier step wrote stay).
PostStep AppendKeeping(std::string origin_table);

}  // namespace migration
