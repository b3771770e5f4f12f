// What one run of a report keeps between its steps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reports/condition_rows.h"
#include "reports/informe.h"
#include "xbase/expression.h"

namespace reports {

// A programmed expression of the report (columns of kinds 3, 6 and 9).
struct TInforme::Expression {
  std::string code;                 // Expresio CODIGO, upper-cased and trimmed
  std::string function;             // Expresio EXPRESION: the function computing the values
  std::string description;          // Expresio DESCRIPC
  std::string table;                // Expresio TABLA
  std::string fundatos;             // Expresio FUNDATOS: supplies the parameters
  std::vector<std::string> tables;  // the environment's table names (Entorno order)
  xb::ArrayPtr aliases;             // their aliases ("" for a table not opened)
  xb::ArrayPtr params;              // its parameters
  xb::ArrayPtr result;              // the result of this row
  bool evaluated = false;           // evaluated for this row
};

// One step of a relation chain (Recol).
struct TInforme::Relation {
  std::string table;
  std::string tag;
  std::string field;  // EXPBUSCAR as stored (the field of the last step)
  xb::CompiledBlockPtr expression;
};

// A Condicio row as the run reads it (every kind).
struct DefinitionRow {
  char kind = ' ';
  std::string orden, campo, fldtipo, valor, imprime, textotit, textopie, column, table;
};

struct TInforme::RunState {
  std::string read_alias;      // the table the rows are read from
  std::string prepared_alias;  // a prepared table handed over
  int prepared_view = 0;       // its view, closed at the end
  std::string conditions_alias;
  std::string master_copy_alias;                      // the work copy of a work-table master
  std::vector<ConditionRow> report_conditions;        // the report's own "C" and "D" rows
  std::vector<ConditionRow> added_conditions;         // rows added by initial functions
  std::vector<DefinitionRow> definition_rows;         // the report's Condicio rows (all kinds)
  std::vector<DefinitionRow> added_orders;            // "A" rows added by initial functions
  std::map<std::string, Expression> expressions;      // by upper-cased code
  std::map<size_t, std::vector<Relation>> relations;  // by column position
  std::map<size_t, xb::CompiledBlockPtr> first_keys;  // DATOS of related columns
  std::map<std::string, std::vector<xb::Value>> ranges;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> coded;  // CampoRes
  std::vector<std::string> initials;   // initial function names, in ORDEN order
  std::vector<xb::Value> values, raw;  // the row being built
  std::vector<bool> has_raw;
  std::vector<std::string> pictures;             // per column, IDCOL order
  std::vector<std::string> environment_aliases;  // unused slot kept for DefEntorno
  std::string infmaster;
  std::string condition_text;
  bool stopped = false;
  bool calculated = false;  // kinds 4 or 5 present
  bool direct = false;
  bool has_initials = false;
};

}  // namespace reports
