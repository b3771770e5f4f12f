// The report dialog's orders, groups, filters and stop conditions as the designer edits them in
// its work table of Condicio rows: the report's columns offered by the builders, a condition in
// words, saving one condition with its link rule, deleting them all, the rows of the order and
// group builder and the summaries the dialog shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/value.h"

namespace reports {

// ColInforme's lists: the report's columns (kind 5 left out) in IDCOL order; with the empty
// entry every list starts with "Ninguna" / "Ninguno" / "" / false / 0.
struct ReportColumnLists {
  std::vector<std::string> acColumnas;  // CAMPO
  std::vector<std::string> acDesColum;  // TITULO
  std::vector<std::string> acTipColum;  // TIPO, "V" for kinds 7 and 8
  std::vector<std::string> acTablas;    // CODEXPR
  std::vector<std::string> acCampos;    // CAMPOREL
  std::vector<bool> aImpColum;          // IMPRIMIR
  std::vector<int> aCndAncho;           // LONGITUD
  std::vector<int> aCndDecimal;         // DECIMAL
  // The position of the column field (CAMPO, case ignored) in the lists.
  std::optional<size_t> Find(std::string_view campo) const;
  // Its title ("" when not found).
  std::string TitleOf(std::string_view campo) const;
};
ReportColumnLists ColInforme(std::string_view columnas_alias, std::string_view code,
                             bool with_empty = false);

// One Condicio row as the builders read it.
struct ConditionEntry {
  char kind = 'C';
  std::string orden;
  int link = 1;
  int op = 1;
  std::string column;  // COLUMNA
  std::string table;   // TABLA
  std::string field;   // CAMPO
  char type = 'C';     // FLDTIPO
  std::string value;   // VALOR
  std::string imprime, textotit, textopie;
  uint32_t recno = 0;  // its row in the work table
};
// The work rows of the kind in the work table's order (its first tag: kind + ORDEN).
std::vector<ConditionEntry> ConditionEntries(std::string_view work_alias, char kind);

// GenLine: the condition in words ("El contenido de la columna ..."); coded values read from
// the CampoRes alias.
std::string GenLine(const ConditionEntry& entry, const ReportColumnLists& columns,
                    std::string_view camposres_alias);

// VALOR as stored for a value of the type: logicals ".T."/".F.", "V" the chosen position, hours
// as minutes ("H": the value given as hhmm, "@R 99:99"), dates in the date format in force,
// numbers without blanks, texts as they are.
std::string ConditionValueText(char type, const xb::Value& value);

// What MngCondicion hands over: the column's position in the lists (with their empty entry
// left out), the operator and link codes and the value as the field shows it.
struct ConditionChoice {
  size_t column = 0;
  int op = 1;
  int link = 1;
  xb::Value value;
};
// GuardaCondicion: a new row (ORDEN the next letter of the kind) or the row `recno` rewritten with
// INFORME, TIPO, ORDEN, ENLACE, OPERADOR, TABLA, CAMPO, FLDTIPO, COLUMNA, INFDOC "I" and VALOR. A
// new row turns the link of the kind's previous last row into 2 when it was below 2. False when
// the row could not be written.
bool GuardaCondicion(std::string_view work_alias, std::string_view code, char kind,
                     const ConditionChoice& choice, const ReportColumnLists& columns,
                     uint32_t recno = 0);

// The builder's delete-all: after "¿ Desea borrar todas las " + (" agrupaciones ?" for groups,
// " condiciones ?" otherwise), titled "Atención, confirme", every work row of the kind goes. The
// number removed (0 when the user says no).
int DeleteAllConditions(std::string_view work_alias, char kind);
// The row `recno` of the work table removed.
bool DeleteCondition(std::string_view work_alias, uint32_t recno);

// GenOrder for the order ("A"): every "A" row replaced by one row per chosen column field
// (ORDEN "A", "B", "C"; CAMPO the field; FLDTIPO its type; INFDOC "I"). Up to three are kept.
bool GenOrder(std::string_view work_alias, std::string_view code,
              const std::vector<std::string>& fields, const ReportColumnLists& columns);
// InitOrder for the order: the column fields of the "A" rows in order.
std::vector<std::string> InitOrder(std::string_view work_alias);

// One group as the group builder edits it.
struct GroupEntry {
  std::vector<std::string> keys;                     // up to three column fields
  std::vector<std::pair<std::string, int>> headers;  // up to three header columns with their line
  std::string title, footer;
};
// GenOrder for a group ("B"): a new row (ORDEN the next letter) or the row `recno` with CAMPO the
// keys joined by " + ", IMPRIME the headers joined by " + ", VALOR their lines joined by " + ",
// TEXTOTIT, TEXTOPIE and FLDTIPO "C".
bool GenGroup(std::string_view work_alias, std::string_view code, const GroupEntry& group,
              uint32_t recno = 0);
// InitOrder for a group: the group of the row.
GroupEntry InitGroup(const ConditionEntry& row);
// One group in words as the summary shows it: its key titles joined by " más ".
std::string GroupLine(const ConditionEntry& row, const ReportColumnLists& columns);

// FillSay's summaries: "Ordenar por " + titles joined by " + "; "Agrupar cuando cambie " + the
// key titles joined by " más ", later groups joined by " y además "; the conditions of the kind
// in words, one per line. "" when there are no rows.
std::string OrderSummary(std::string_view work_alias, const ReportColumnLists& columns);
std::string GroupSummary(std::string_view work_alias, const ReportColumnLists& columns);
std::string ConditionSummary(std::string_view work_alias, char kind,
                             const ReportColumnLists& columns, std::string_view camposres_alias);

}  // namespace reports
