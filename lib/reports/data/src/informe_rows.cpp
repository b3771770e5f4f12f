// One result row: the value of each column by its kind, coded values, relation chains,
// programmed expressions, the euro conversion and the fit to the column; the conditions over the
// row; and the calculated columns over the collected rows.
#include <algorithm>
#include <cmath>

#include "area_fields.h"
#include "base/currencies.h"
#include "informe_run_state.h"
#include "reports/coded_values.h"
#include "reports/dictionary_tables.h"
#include "reports/report_pictures.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Nil becomes empty text here, and a logical becomes ".T." or ".F.", the form ChangeValues looks
// for.
std::string AsText(const xb::Value& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsNil()) return {};
  return xb::CValToChar(value);
}

// Evaluates the block with the area current.
xb::Value EvalIn(xb::WorkArea& area, const xb::CompiledBlockPtr& block) {
  xb::AreaGuard selected(area.number());
  return block->Eval();
}

// An empty pair, or a first element that is zero or not a number, turns off the conversion for the
// whole row.
bool RateDefined() {
  const xb::ArrayPtr pair = base::PTS2EUROS();
  return !pair->empty() && (*pair)[0].NumberOr(0) != 0;
}

}  // namespace

// Called once per column of kind 2 or 8 before the rows are read. It compiles the starting key and
// the steps of the chain, so that EvalRelacion only has to evaluate and seek for each row.
void TInforme::PrepareRelation(RunState& run, size_t position) {
  const ReportColumn& column = aColumns[position];
  // A blank expression is compiled as an empty text literal, so there is a block to evaluate in
  // any case.
  run.first_keys[position] = CompileOnAreas(column.datos.empty() ? "\"\"" : column.datos);
  std::vector<std::pair<int, Relation>> steps;
  // The numbers are padded to three places, so column 7 ends the key with "  0  7". The condition
  // below builds the same form from the row, which also limits the walk to rows with IDCUERPO 0.
  const std::string key =
      xb::Upper(CodeKey(cMainInforme) + "I" + xb::Str(0, 3) + xb::Str(column.idcol, 3));
  WalkKeyed(
      Alias(kVRecol), "InCoOrd", key,
      [&](xb::WorkArea& a) {
        return xb::Upper(xb::PadR(FieldText(a, "INFORME"), kCodeWidth) + FieldText(a, "INFDOC") +
                         xb::Str(FieldInt(a, "IDCUERPO"), 3) + xb::Str(FieldInt(a, "IDCOL"), 3)) ==
               key;
      },
      [&](xb::WorkArea& a) {
        Relation r;
        r.table = xb::AllTrim(FieldText(a, "TABBUSCAR"));
        r.tag = xb::AllTrim(FieldText(a, "INDBUSCAR"));
        const std::string expression = xb::AllTrim(FieldText(a, "EXPBUSCAR"));
        // The expression's text is kept too, because EvalRelacion reports it as the field name
        // when coded values are looked up.
        r.field = expression;
        r.expression = CompileOnAreas(expression.empty() ? "\"\"" : expression);
        steps.emplace_back(FieldInt(a, "ORDEN"), std::move(r));
      });
  // The order matters because each step seeks with the value the step before it produced.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& step : steps) run.relations[position].push_back(std::move(step.second));
}

// Loads one programmed expression, with its function, tables, aliases and parameters, and stores
// it under its code. The code must come trimmed and in upper case, as BuildRow and aParams use it.
void TInforme::PrepareExpression(RunState& run, const std::string& code) {
  Expression e;
  e.code = code;
  std::string environment;
  // The match ends as soon as a row has supplied a function, so later rows with the same code do
  // not replace it.
  WalkKeyed(
      Alias(kVExpresio), "Codigo", CodeKey(code),
      [&](xb::WorkArea& a) { return e.function.empty() && CodeOf(a, "CODIGO") == CodeKey(code); },
      [&](xb::WorkArea& a) {
        e.function = xb::AllTrim(FieldText(a, "EXPRESION"));
        e.description = xb::AllTrim(FieldText(a, "DESCRIPC"));
        e.table = xb::AllTrim(FieldText(a, "TABLA"));
        e.fundatos = xb::AllTrim(FieldText(a, "FUNDATOS"));
        environment = xb::AllTrim(FieldText(a, "ENTORNO"));
      });
  // DefEntorno: the environment's tables and their aliases, in environment order.
  e.aliases = std::make_shared<xb::Array>();
  if (!environment.empty()) {
    WalkKeyed(
        Alias(kVEntorno), "Entorno", CodeKey(environment),
        [&](xb::WorkArea& a) { return CodeOf(a, "ENTORNO") == CodeKey(environment); },
        [&](xb::WorkArea& a) {
          const std::string table = xb::AllTrim(FieldText(a, "TABLA"));
          e.tables.push_back(table);
          e.aliases->emplace_back(AliasOfTable(table));
        });
  }
  // Without an environment the expression's own table is the only one, and the alias list stays
  // empty.
  if (e.tables.empty()) e.tables.push_back(e.table);
  // Parameters set by an initial function come first. Otherwise the fundatos function is asked for
  // them, and if there is none, or it returns no array, the list is empty.
  const auto named = aParams.find(code);
  if (named != aParams.end() && named->second) {
    e.params = named->second;
  } else if (!e.fundatos.empty()) {
    const xb::Value given = xb::Functions().Call(e.fundatos, {xb::Value(e.description)});
    e.params = given.IsArray() ? given.AsArray() : std::make_shared<xb::Array>();
  } else {
    e.params = std::make_shared<xb::Array>();
  }
  run.expressions[code] = std::move(e);
}

// Follows the chain for one row: the first key comes from the read table, each step seeks it and
// evaluates its expression there, and that value is the key of the next step. The last value is
// the result; with no steps, that is the first key itself.
xb::Value TInforme::EvalRelacion(RunState& run, size_t position, xb::WorkArea& read,
                                 std::string* last_table, std::string* last_field) {
  xb::Value key = EvalIn(read, run.first_keys[position]);
  for (const Relation& step : run.relations[position]) {
    xb::WorkArea* area = AreaOf(AliasOfTable(step.table));
    if (area == nullptr) return xb::Value("");
    // The step's expression is evaluated against the current area, so the looked-up table has to
    // be selected before the seek and the evaluation.
    xb::AreaGuard selected(area->number());
    // An unknown tag or a key that is not found ends the chain with an empty text, as does a table
    // that is not open.
    if (!xb::OrderSetFocus(*area, step.tag) || !area->Seek(key)) return xb::Value("");
    key = step.expression->Eval();
    *last_table = step.table;
    *last_field = step.field;
  }
  return key;
}

// Replaces a stored code with the text shown for it. A value without a match is returned
// unchanged.
xb::Value TInforme::ChangeValues(RunState& run, std::string_view table, std::string_view field,
                                 const xb::Value& value) {
  const std::vector<std::pair<std::string, std::string>>& pairs = CodedOf(run, table, field);
  std::string text = xb::AllTrim(AsText(value));
  // Logical values are compared in upper case, so a code stored as ".t." still matches true; other
  // codes must match exactly.
  const bool logical = xb::AsciiUpperText(text) == ".T." || xb::AsciiUpperText(text) == ".F.";
  if (logical) text = xb::AsciiUpperText(text);
  for (const auto& [stored, shown] : pairs) {
    if ((logical ? xb::AsciiUpperText(stored) : stored) == text) return xb::Value(shown);
  }
  return value;
}

const std::vector<std::pair<std::string, std::string>>& TInforme::CodedOf(RunState& run,
                                                                          std::string_view table,
                                                                          std::string_view field) {
  // The pairs are loaded once for each table and field and then kept in the run, since this is
  // called for every row. The bar keeps the two names apart.
  const std::string key = xb::Upper(xb::AllTrim(table)) + "|" + xb::Upper(xb::AllTrim(field));
  auto cached = run.coded.find(key);
  if (cached == run.coded.end())
    cached = run.coded.emplace(key, CodedValues(Alias(kVCampoRes), table, field)).first;
  return cached->second;
}

// Fills the run's values, raw values and flags for one source row, all indexed by the position in
// aColumns. CheckCondicion and the copy into the result table read them, so they hold only until
// the next call.
void TInforme::BuildRow(RunState& run, xb::WorkArea& read) {
  const size_t count = aColumns.size();
  run.values.assign(count, xb::Value());
  run.raw.assign(count, xb::Value());
  run.has_raw.assign(count, false);
  // The results depend on the source row, so those of the row before must not be reused.
  for (auto& [code, e] : run.expressions) e.evaluated = false;
  const bool convert = RateDefined();
  for (size_t i = 0; i < count; ++i) {
    const ReportColumn& c = aColumns[i];
    xb::Value value;
    switch (c.kind) {
      case 1:
      case 7:
        value = FieldValue(read, c.camporel);
        if (c.kind == 7 && c.anchomax > 0) {
          // The stored value is kept before it is replaced by its description, so that conditions
          // compare the code and not the text shown.
          run.raw[i] = value;
          run.has_raw[i] = true;
          value = ChangeValues(run, cTablaMaestra, c.camporel, value);
        }
        break;
      case 2:
      case 8: {
        // Defaults for a column without relation steps; otherwise EvalRelacion sets them to the
        // last step it completed, whose coded values then apply.
        std::string table = cTablaMaestra, field = c.camporel;
        value = EvalRelacion(run, i, read, &table, &field);
        if (c.kind == 8 && c.anchomax > 0) {
          run.raw[i] = value;
          run.has_raw[i] = true;
          value = ChangeValues(run, table, field, value);
        }
        break;
      }
      case 3:
      case 6: {
        Expression& e = run.expressions[xb::Upper(xb::AllTrim(c.codexpr))];
        // Columns of kind 3 with the same code share one call per row. Kind 6 calls again for each
        // column because its own description is passed as an extra parameter.
        if (!e.evaluated || c.kind == 6) {
          // Works on a copy, so the description added for kind 6 does not pile up in the shared
          // parameter list from row to row.
          auto params = std::make_shared<xb::Array>(e.params ? *e.params : xb::Array{});
          if (c.kind == 6) params->emplace_back(c.descripc);
          auto tables = std::make_shared<xb::Array>();
          for (const std::string& t : e.tables) tables->emplace_back(t);
          const xb::Value result = xb::Functions().Call(
              e.function, {xb::Value(read.alias()), xb::Value(e.aliases), xb::Value(tables),
                           xb::Value(params), xb::Value(run.infmaster)});
          // A single value is wrapped in an array, so that parametro 1 picks it like the first
          // element of a list.
          e.result =
              result.IsArray() ? result.AsArray() : std::make_shared<xb::Array>(xb::Array{result});
          // Left unset after a kind 6 call, so a later kind 3 column with the same code does not
          // take a result made with the extra parameter.
          e.evaluated = c.kind != 6;
        }
        // parametro counts from 1; a number outside the result leaves the value nil.
        if (c.parametro >= 1 && static_cast<size_t>(c.parametro) <= e.result->size())
          value = (*e.result)[c.parametro - 1];
        // With a picture of its own, the text loses its blanks before it is fitted to the column.
        if (c.tipo == 'C' && value.IsText() && !xb::AllTrim(c.mascara).empty())
          value = xb::Value(xb::StrTran(value.AsText(), " "));
        break;
      }
      case 4:
      case 5:
        // Calculate fills these in once the rows are collected, so a condition on a calculated
        // column sees zero at this point.
        value = xb::Value(0);
        break;
      default:
        value = TI_UVALTIPO(std::string(1, c.tipo));
        break;
    }
    // Done before the conditions are tested, so they compare amounts in the currency being
    // printed, except where a raw value was kept.
    if (convert) value = TI_NEUROS(value, lEuros, c.divisa);
    run.values[i] = FitToColumn(c, value);
  }
}

// Tests the conditions of one kind against the row BuildRow has just made. CombineConditions does
// the logic and asks for column values, function results, coded values and lists through this
// context.
ConditionResult TInforme::CheckCondicion(RunState& run, const std::vector<ConditionRow>& rows,
                                         char kind) {
  ConditionContext context;
  // Finds the column by its result name and prefers the raw value where one was kept; an unknown
  // name gives no value at all.
  context.column_value = [&](std::string_view column) -> std::optional<xb::Value> {
    for (size_t i = 0; i < aColumns.size(); ++i)
      if (xb::EqualIgnoringAsciiCase(aColumns[i].campo, xb::AllTrim(column)))
        return run.has_raw[i] ? run.raw[i] : run.values[i];
    return std::nullopt;
  };
  context.call = [](std::string_view function, const xb::Value& value) {
    return xb::Functions().Call(function, {value});
  };
  context.coded = [&](std::string_view table, std::string_view field) {
    std::vector<std::string> values;
    // Only the stored codes are passed on, not the texts shown for them.
    for (const auto& pair : CodedOf(run, table, field)) values.push_back(pair.first);
    return values;
  };
  context.ranges = &run.ranges;
  return CombineConditions(rows, kind, context);
}

// Fills the columns of kinds 4 and 5 in a pass over the collected rows. The formulas are prepared
// once before the loop, so each row only evaluates them.
void TInforme::Calculate(RunState& run) {
  xb::WorkArea* rows = AreaOf(cMasterAlias);
  if (rows == nullptr) return;
  std::vector<std::string> names;
  std::vector<char> types;
  for (const ReportColumn& c : aColumns) {
    names.push_back(c.campo);
    types.push_back(c.tipo);
  }
  struct Formula {
    size_t column;
    xb::CompiledBlockPtr block;
    bool evaluate;
  };
  // The result table is made current first, because the formulas are checked and evaluated against
  // its fields.
  xb::AreaGuard selected(rows->number());
  rows->GoTop();
  std::vector<Formula> formulas;
  for (size_t i = 0; i < aColumns.size(); ++i) {
    const ReportColumn& c = aColumns[i];
    if (c.kind != 4 && c.kind != 5) continue;
    const std::string formula = TI_EXPTON(c.datos, names, types, true, run.pictures);
    const std::string type = xb::TypeOf(formula, {.areas = &xb::Areas()});
    const std::string upper = xb::AsciiUpperText(formula);
    // A formula is evaluated when its type is "N" or "UE", or when it contains STRTRAN or _US; any
    // other one puts zero in its column.
    const bool evaluate = type == "N" || type == "UE" ||
                          upper.find("STRTRAN") != std::string::npos ||
                          upper.find("_US") != std::string::npos;
    // The block is null when the formula is not evaluated, so the flag has to be tested before the
    // block is used.
    formulas.push_back({i, evaluate ? CompileOnAreas(formula) : nullptr, evaluate});
  }
  for (; !rows->Eof(); rows->Skip()) {
    for (const Formula& f : formulas) {
      const ReportColumn& c = aColumns[f.column];
      if (c.tipo != 'N' && c.tipo != 'H') continue;  // a formula gives numbers only
      xb::Value value = f.evaluate ? f.block->Eval() : xb::Value(0);
      // A result that is not a number is stored as zero, because the field is numeric.
      if (!value.IsNumber()) value = xb::Value(0);
      // The largest whole part that fits, with one place taken by the decimal point: a width of 10
      // with 2 decimals gives 10^7 - 1, or 9999999. A larger result is stored as zero.
      const double limit = std::pow(10.0, c.anchomax - c.decimal - 1) - 1;
      if (value.AsNumber() > limit) value = xb::Value(0);
      rows->FieldPut(static_cast<int>(f.column) + 1, value);
    }
  }
}

}  // namespace reports
