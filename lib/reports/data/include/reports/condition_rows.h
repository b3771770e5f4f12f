// The filters and stop conditions of a report: how one condition row compares a row value with
// its stored value (each type prepared to a text the operators compare), and how the rows of one
// kind combine through their links and bracketed groups into one result.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace reports {

// One Condicio row (or a row of the run's conditions work table).
struct ConditionRow {
  char kind = 'C';       // TIPO: 'C' filter, 'D' stop (orders and groups are not tested)
  int link = 0;          // ENLACE: 2 joins the next row with "and", anything else with "or"
  int op = 1;            // OPERADOR 1..10
  std::string value;     // VALOR as stored
  char type = 'C';       // FLDTIPO
  std::string table;     // TABLA (the expression code of a value-list condition)
  std::string field;     // CAMPO (the value name of a value-list condition)
  std::string column;    // COLUMNA: the report column tested
  char bracket = ' ';    // CPARENT1: '(' opens a group, ')' closes it
  std::string function;  // CFUNCION: applied to the row value before comparing
};

// The two sides of a comparison after their preparation.
struct PreparedSides {
  std::string row;
  std::string stored;
};

// The prepared sides: "C" trimmed, '"' as "'", the shorter padded to the longer; "N"/"H"
// rounded to 6 decimals, shifted so that neither is negative, right-aligned in 20; "L" "2"/"1"
// (a stored ".T."/".F." too); "D"/"F" yyyymmdd (the stored value read with the date format in
// force); "V" the stored position picks the coded value (outside the list both sides are equal);
// "A" the row value as text. A side reading ".T." or ".F." makes both trimmed and upper-cased.
PreparedSides PrepareSides(char type, const xb::Value& row_value, std::string_view stored,
                           const std::vector<std::string>& coded_values = {});

// The operator on prepared sides: 1-7 compare (1 as equal), 8 empty, 9 not empty, 10 the trimmed
// stored text is contained in the trimmed row text. `row_value` tells empty: a false logical is
// empty, a number never is.
bool ApplyOperator(int op, const PreparedSides& sides, const xb::Value& row_value);

// What the combination needs from the run for each row.
struct ConditionContext {
  // The value a column shows (the raw value for coded columns); nullopt when the column is not
  // a field of the rows table: the row is skipped.
  std::function<std::optional<xb::Value>(std::string_view column)> column_value;
  // Applies a CFUNCION by name to the value.
  std::function<xb::Value(std::string_view function, const xb::Value& value)> call;
  // The coded values (CampoRes VALOR, in table order) of a table's field.
  std::function<std::vector<std::string>(std::string_view table, std::string_view field)> coded;
  // The value lists handed over by initial functions, by upper-cased code + value name.
  const std::map<std::string, std::vector<xb::Value>>* ranges = nullptr;
};

struct ConditionResult {
  bool holds = true;
  bool evaluated = false;  // at least one row was evaluated
};

// Combines the rows of `kind`, in order: the first evaluated row sets the result, the next joins
// with "and" after a link of 2 and with "or" otherwise; a group from '(' to ')' joins as one
// value; a value-list row sets the result outright; a false result after a link of 2 stops.
ConditionResult CombineConditions(const std::vector<ConditionRow>& rows, char kind,
                                  const ConditionContext& context);

}  // namespace reports
