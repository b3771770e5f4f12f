// The initial functions of a report: called by name before the rows are collected, their result
// adds conditions, orders, a read range, expression parameters, a prepared table, the euro
// choice, the condition text, the totals flag and the first page.
#include <algorithm>

#include "area_fields.h"
#include "informe_run_state.h"
#include "reports/dictionary_tables.h"
#include "reports/generator_vocabularies.h"
#include "reports/report_options.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Positions start at 1, as in the lists the initial functions return. Anything outside the list
// gives a shared nil value, so callers can test optional elements by type without checking the
// length first.
const xb::Value& At(const xb::Array& list, size_t position) {
  static const xb::Value nil;
  return position >= 1 && position <= list.size() ? list[position - 1] : nil;
}

// Gives condition values as text: text passes unchanged, nil becomes empty and other types go
// through CValToChar.
std::string ValueText(const xb::Value& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsNil()) return {};
  return xb::CValToChar(value);
}

// The operator of an initial condition from its operator text and whether it has an end value.
int OperatorOf(const xb::Value& text, bool has_end) {
  // Blank text takes its operator from the end value: 7 with one, 2 without.
  const std::string given = xb::AllTrim(text.TextOr());
  if (given.empty()) return has_end ? 7 : 2;
  // The given text is searched for inside ".not.", not the other way round, so "NOT" and ".not."
  // both give 9. The next test works the same way for "Empty" and gives 8.
  if (std::string_view(".not.").find(xb::Lower(given)) != std::string_view::npos) return 9;
  if (std::string_view("Empty").find(given) != std::string_view::npos ||
      std::string_view("empty").find(xb::Lower(given)) != std::string_view::npos)
    return 8;
  // Tested before the symbols, because with an end value "<>" needs code 4 for the first of the
  // two rows that InsCondicion adds.
  if (given == "<>" && has_end) return 4;
  // The first code from 2 to 10 with this symbol is taken; a text that matches none of them falls
  // back to 2.
  for (int code = 2; code <= 10; ++code)
    if (xb::AllTrim(OperatorSymbol(code)) == given) return code;
  return 2;
}

}  // namespace

// Resets the run's choices, then calls the report's initial functions one after another and
// applies what each returns, so a later function can replace what an earlier one set. Returns
// false as soon as one of them has stopped the run.
bool TInforme::ApplyInitials(RunState& run, const xb::ArrayPtr& positional,
                             std::string_view prepared_alias, std::optional<bool> euros) {
  std::vector<std::pair<int, std::string>> initials;
  const std::string key = xb::Upper(CodeKey(cMainInforme) + "I");
  WalkKeyed(
      Alias(kVInicial), "Informe", key,
      [&](xb::WorkArea& a) {
        // Upper-cased like the key, so the comparison ignores the case in which the codes were
        // stored.
        return xb::Upper(xb::PadR(FieldText(a, "INFORME"), kCodeWidth) + FieldText(a, "INFDOC")) ==
               key;
      },
      [&](xb::WorkArea& a) {
        initials.emplace_back(FieldInt(a, "ORDEN"), xb::AllTrim(FieldText(a, "FUNCION")));
      });
  // Functions run by ascending ORDEN; the stable sort leaves rows with an equal ORDEN in the order
  // they were read.
  std::stable_sort(initials.begin(), initials.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Collect does not ask the euro question when this is set, even if none of the functions returns
  // a euro choice.
  run.has_initials = !initials.empty();
  cCondLis = run.condition_text;
  aDatosIni.clear();
  lAgrupado = false;
  nPage = 0;
  run.prepared_alias = std::string(prepared_alias);
  // A choice from the caller comes first and is stored for the reports; without one the stored
  // choice applies, and false when there is none.
  if (euros) {
    lEuros = *euros;
    SetReportEuroChoice(*euros);
  } else {
    lEuros = ReportEuroChoice().value_or(false);
  }
  for (size_t i = 0; i < initials.size() && !run.stopped; ++i) {
    // Worked out again in each pass, because the function before may have named a prepared table
    // that the next one has to work on.
    const std::string alias = !run.prepared_alias.empty() ? run.prepared_alias
                              : lFueTemporal              ? run.master_copy_alias
                                                          : cMasterAlias;
    // The positional elements are pairs of function number and parameter, counted from 1 in the
    // sorted order: {2, x} gives x to the second function. Without a matching pair the function
    // receives an empty array.
    xb::Value param = xb::Value::NewArray();
    for (const xb::Value& element : *positional) {
      const xb::Array& pair = *element.AsArray();
      if (pair[0].IsNumber() && static_cast<size_t>(pair[0].AsNumber()) == i + 1 && pair.size() > 1)
        param = pair[1];
    }
    const xb::Value result = xb::Functions().Call(
        initials[i].second,
        {xb::Value(nMasterEntorno), xb::Value(alias), param, xb::Value(run.infmaster)});
    // A function that returns no array, or an empty one, changes nothing and the next one is
    // called.
    if (!result.IsArray() || result.AsArray()->empty()) continue;
    const xb::Array& list = *result.AsArray();
    // Elements 1 to 3 (go on, conditions, orders and range) are handled there and 4 to 9 below.
    // Each of those below is applied only if it has the expected type, so a nil or absent element
    // leaves the earlier setting in place.
    EvalInicial(run, list);
    if (At(list, 4).IsArray()) {
      for (const xb::Value& entry : *At(list, 4).AsArray()) {
        if (!entry.IsArray() || entry.AsArray()->size() < 2) continue;
        const xb::Array& pair = *entry.AsArray();
        // The name is trimmed and upper-cased because PrepareExpression looks the parameters up by
        // the expression's upper-case code.
        if (pair[0].IsText() && pair[1].IsArray())
          aParams[xb::Upper(xb::AllTrim(pair[0].AsText()))] = pair[1].AsArray();
      }
    }
    if (At(list, 5).IsArray() && At(list, 5).AsArray()->size() >= 2) {
      const xb::Array& prepared = *At(list, 5).AsArray();
      // Replaces an alias given by the caller as well as one named by an earlier function.
      if (prepared[0].IsText()) run.prepared_alias = prepared[0].AsText();
      if (prepared[1].IsNumber()) run.prepared_view = static_cast<int>(prepared[1].AsNumber());
    }
    if (At(list, 6).IsLogical()) {
      lEuros = At(list, 6).AsLogical();
      SetReportEuroChoice(lEuros);
    }
    if (At(list, 7).IsText()) cCondLis = At(list, 7).AsText();
    if (At(list, 8).IsLogical()) lAgrupado = At(list, 8).AsLogical();
    if (At(list, 9).IsNumber()) nPage = static_cast<int>(At(list, 9).AsNumber());
  }
  return !run.stopped;
}

// Only an explicit false in element 1 stops the run; nil or any other type lets it go on. The rest
// of the result is still applied, and the caller's loop then ends.
void TInforme::EvalInicial(RunState& run, const xb::Array& result) {
  if (At(result, 1).IsLogical() && !At(result, 1).AsLogical()) run.stopped = true;
  if (At(result, 2).IsArray()) {
    for (const xb::Value& condition : *At(result, 2).AsArray())
      if (condition.IsArray() && condition.AsArray()->size() >= 3)
        InsCondicion(run, *condition.AsArray());
  }
  if (!At(result, 3).IsArray()) return;
  for (const xb::Value& entry : *At(result, 3).AsArray()) {
    if (!entry.IsArray()) continue;
    const xb::Array& e = *entry.AsArray();
    // A "C" in the fourth place marks a read range and not an ordering. An empty end takes the
    // start value, so start 5 with no end reads just the rows with 5. A further range entry
    // replaces this one.
    if (e.size() >= 4 && xb::AllTrim(At(e, 4).TextOr()) == "C") {
      const xb::Value& start = At(e, 2);
      const xb::Value& end = At(e, 3);
      aDatosIni = {At(e, 1), start, xb::Empty(end) ? start : end, xb::Value("C"), At(e, 5)};
      continue;
    }
    // An ordering entry names the column by its codexpr and its source field, with an optional
    // mark in third place. Entries that do not fit this form, or that match no column, are
    // skipped.
    if (e.size() < 2 || !At(e, 1).IsText() || !At(e, 2).IsText()) continue;
    const ReportColumn* column = nullptr;
    for (const ReportColumn& c : aColumns)
      if (xb::EqualIgnoringAsciiCase(c.codexpr, xb::AllTrim(At(e, 1).AsText())) &&
          xb::EqualIgnoringAsciiCase(c.camporel, xb::AllTrim(At(e, 2).AsText())))
        column = &c;
    if (column == nullptr) continue;
    const std::string mark = xb::AsciiUpperText(xb::AllTrim(At(e, 3).TextOr()));
    DefinitionRow order;
    order.kind = 'A';
    // Mark "A" gives successive letters: with two orders already added, the next one gets 'C'.
    // Without that mark the letter is 'A'.
    order.orden =
        mark == "A" ? std::string(1, static_cast<char>('A' + run.added_orders.size())) : "A";
    // The result column's name is stored, not the source field, because the index is built on the
    // result table.
    order.campo = column->campo;
    order.fldtipo = std::string(1, column->tipo);
    run.added_orders.push_back(order);
    // Mark "B" leaves out the report's own orders, so that OrderInforme uses only the added ones.
    if (mark == "B") lOrden = false;
  }
}

// Turns one condition of an initial function into one or two rows. The list holds the code, the
// field or parameter number, the value, the end value, the operator, the link and the bracket; the
// last four may be missing.
void TInforme::InsCondicion(RunState& run, const xb::Array& condition) {
  const std::string code = xb::AllTrim(At(condition, 1).TextOr());
  std::string name;
  std::string function;
  int position = 0;
  const xb::Value& which = At(condition, 2);
  if (which.IsText()) {
    name = xb::AllTrim(which.AsText());
    // The field may be wrapped in a function: "Upper(NOMBRE)" gives the function Upper and the
    // field NOMBRE. Without a closing bracket, all that follows the opening one is the field.
    const size_t open = name.find('(');
    if (open != std::string::npos) {
      function = xb::AllTrim(name.substr(0, open));
      const size_t close = name.find(')', open);
      name = xb::AllTrim(
          name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    }
  } else {
    // A column can also be named by its parameter number; a number below 1, or a value that is
    // neither text nor number, counts as 1.
    position = which.IsNumber() && which.AsNumber() >= 1 ? static_cast<int>(which.AsNumber()) : 1;
  }
  const ReportColumn* column = nullptr;
  for (const ReportColumn& c : aColumns) {
    if (!xb::EqualIgnoringAsciiCase(c.codexpr, code)) continue;
    if (which.IsText() ? xb::EqualIgnoringAsciiCase(c.camporel, name) : c.parametro == position) {
      column = &c;
      break;
    }
  }
  // A condition on a column that is not in the report is dropped.
  if (column == nullptr) return;
  const xb::Value& value = At(condition, 3);
  const xb::Value& end = At(condition, 4);
  const bool has_end = !xb::Empty(end);
  const xb::Value& link_text = At(condition, 6);
  // A missing or blank link and "AND" both give 2; any other text gives 1.
  const int link = !link_text.IsText() || xb::AllTrim(link_text.AsText()).empty() ? 2
                   : xb::AsciiUpperText(xb::AllTrim(link_text.AsText())) == "AND" ? 2
                                                                                  : 1;
  const bool scalar = !value.IsArray();
  ConditionRow row;
  row.kind = 'C';
  // With an end value the condition becomes two rows, so the first carries link 2 and the caller's
  // link moves to the second.
  row.link = scalar && has_end ? 2 : link;
  row.op = OperatorOf(At(condition, 5), scalar && has_end);
  row.table = code;
  row.field = column->camporel;
  row.column = column->campo;
  row.bracket = At(condition, 7).IsText() && !At(condition, 7).AsText().empty()
                    ? At(condition, 7).AsText()[0]
                    : ' ';
  row.function = function;
  if (scalar) {
    row.value = ValueText(value);
    row.type = column->tipo;
  } else {
    row.type = 'A';
    // The list is stored under the code plus the field name, or plus the number in three places:
    // "VEN" with field "tipo" gives "VENTIPO", and with position 2 gives "VEN  2". The row's field
    // is set to that same second part, so table and field together lead back to the list.
    const std::string list_name =
        xb::Upper(code) + (which.IsText() ? xb::Upper(name) : xb::Str(position, 3));
    // aNomRangos and aRangos are parallel: a name and its list share the same index, so both must
    // grow together.
    aNomRangos.push_back(list_name);
    aRangos.push_back(value.AsArray());
    run.ranges[list_name] = *value.AsArray();
    row.field = which.IsText() ? name : xb::Str(position, 3);
  }
  AddCondition(run, row);
  if (scalar && has_end) {
    ConditionRow upper = row;
    upper.link = link;
    // Completes the operator of the first row: blank operator text gives 7 and then 6, while "<>"
    // gives 4 and then 5. The bracket stays on the first row only.
    upper.op = At(condition, 5).IsText() && !xb::AllTrim(At(condition, 5).AsText()).empty() ? 5 : 6;
    upper.value = ValueText(end);
    upper.bracket = ' ';
    AddCondition(run, upper);
  }
}

// The row is added to the run in any case; the copy in the conditions table is written only if
// that table is open and accepts a new record.
void TInforme::AddCondition(RunState& run, const ConditionRow& row) {
  run.added_conditions.push_back(row);
  xb::WorkArea* area = AreaOf(run.conditions_alias);
  if (area == nullptr || !area->AppendBlank()) return;
  // The row is already in the list, so the first one gets 'A'. From the 26th on, the letter stays
  // at 'Z'.
  const std::string orden(
      1, static_cast<char>('A' + std::min<size_t>(run.added_conditions.size() - 1, 25)));
  auto put = [&](std::string_view field, const xb::Value& value) { FieldPut(*area, field, value); };
  put("INFORME", xb::Value(cMainInforme));
  put("TIPO", xb::Value(std::string(1, row.kind)));
  put("ORDEN", xb::Value(orden));
  put("ENLACE", xb::Value(row.link));
  put("TABLA", xb::Value(row.table));
  put("CAMPO", xb::Value(row.field));
  put("OPERADOR", xb::Value(row.op));
  put("VALOR", xb::Value(row.value));
  put("FLDTIPO", xb::Value(std::string(1, row.type)));
  // The same mark that ReadDefinitionRows puts in its key for the report's own rows.
  put("INFDOC", xb::Value("I"));
  put("COLUMNA", xb::Value(row.column));
  put("CPARENT1", xb::Value(std::string(1, row.bracket)));
  put("CFUNCION", xb::Value(row.function));
}

}  // namespace reports
