// The collection of a run: the table to read and direct mode, the euro question, the column
// lists, the destination, one result row per accepted master row, the calculated columns, the
// ordering and the hand-over to the engine.
#include <algorithm>
#include <cmath>

#include "area_fields.h"
#include "base/currencies.h"
#include "informe_run_state.h"
#include "reports/dictionary_tables.h"
#include "reports/report_options.h"
#include "reports/report_pictures.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Returns the first non-blank character in upper case, so " c" gives 'C'; a blank or empty field
// gives the fallback, which lets callers tell "not filled in" apart.
char FirstChar(const std::string& text, char fallback) {
  const std::string t = xb::AllTrim(text);
  return t.empty() ? fallback : xb::AsciiUpper(t[0]);
}

// The report's Condicio rows of kind "I", every kind.
void ReadDefinitionRows(std::string_view alias, const std::string& report,
                        std::vector<DefinitionRow>& definitions,
                        std::vector<ConditionRow>& conditions) {
  // The code key plus "I" is also what the condition below rebuilds from the row, so rows of
  // another report or of another INFDOC do not match.
  const std::string key = CodeKey(report) + "I";
  WalkKeyed(
      alias, "Informe", key,
      [&](xb::WorkArea& a) { return CodeOf(a, "INFORME") + FieldText(a, "INFDOC") == key; },
      [&](xb::WorkArea& a) {
        // ORDEN is kept untrimmed because InsGrupos and OrderInforme sort on it as plain text; the
        // other text fields are trimmed.
        DefinitionRow d;
        d.kind = FirstChar(FieldText(a, "TIPO"), ' ');
        d.orden = FieldText(a, "ORDEN");
        d.campo = xb::AllTrim(FieldText(a, "CAMPO"));
        d.fldtipo = xb::AllTrim(FieldText(a, "FLDTIPO"));
        d.valor = xb::AllTrim(FieldText(a, "VALOR"));
        d.imprime = xb::AllTrim(FieldText(a, "IMPRIME"));
        d.textotit = xb::AllTrim(FieldText(a, "TEXTOTIT"));
        d.textopie = xb::AllTrim(FieldText(a, "TEXTOPIE"));
        d.column = xb::AllTrim(FieldText(a, "COLUMNA"));
        d.table = xb::AllTrim(FieldText(a, "TABLA"));
        definitions.push_back(d);
        // Rows of the other kinds stay as definitions only: InsGrupos picks the 'B' rows and
        // OrderInforme the 'A' rows. Only 'C' and 'D' rows go on to become conditions.
        if (d.kind != 'C' && d.kind != 'D') return;
        ConditionRow c;
        c.kind = d.kind;
        c.link = FieldInt(a, "ENLACE");
        c.op = FieldInt(a, "OPERADOR");
        // Taken again from the field rather than from d.valor, so blanks at the ends of the
        // comparison value are kept.
        c.value = FieldText(a, "VALOR");
        c.type = FirstChar(d.fldtipo, 'C');
        c.table = d.table;
        c.field = d.campo;
        c.column = d.column;
        conditions.push_back(c);
      });
}

// True when the column's currency differs from the one being printed: a "P" column with euros on,
// or an "E" column with euros off. Any other divisa, or a rate of 1, needs no conversion.
bool NeedsConversion(const ReportColumn& column, bool euros, double rate) {
  if (rate == 1) return false;
  return (column.divisa == "P" && euros) || (column.divisa == "E" && !euros);
}

// An empty pair or a first element that is not a number gives 1, which NeedsConversion reads as
// "nothing to convert".
double PesetaRate() {
  const xb::ArrayPtr pair = base::PTS2EUROS();
  return pair->empty() ? 1 : (*pair)[0].NumberOr(1);
}

}  // namespace

// Runs after ApplyInitials, whose results it reads from the run: the prepared alias, the added
// conditions and whether there were initial functions. It returns false when the run is stopped or
// cancelled, when no destination is chosen or when the table to read is not open; otherwise it
// returns the engine's result.
bool TInforme::Collect(RunState& run) {
  ReportRunPorts& ports = CurrentReportRunPorts();
  ReadDefinitionRows(Alias(kVCondicio), cMainInforme, run.definition_rows, run.report_conditions);

  // The table to read, and direct mode.
  run.read_alias = aAliases.empty() ? std::string() : aAliases.front();
  // A table prepared by an initial function or given by the caller wins over the master copy.
  // Without either, the first alias is read and direct mode is not considered.
  if (!run.prepared_alias.empty() || lFueTemporal) {
    run.read_alias = !run.prepared_alias.empty() ? run.prepared_alias : run.master_copy_alias;
    const double rate = PesetaRate();
    // Direct mode prints from the read table without a result table, so nothing may need work per
    // row: no conditions of either origin, only columns of kind 1, and no currency conversion. One
    // column of another kind is enough to turn it off.
    bool direct = run.report_conditions.empty() && run.added_conditions.empty();
    for (const ReportColumn& c : aColumns)
      if (c.kind != 1 || NeedsConversion(c, lEuros, rate)) direct = false;
    run.direct = direct;
    lTemporal = direct;
    // OrderInforme and BuildColumna look up their table through cMasterAlias, so pointing it at
    // the read table makes the later steps use the source itself.
    if (direct) cMasterAlias = run.read_alias;
  }

  // The euro question, when nothing has chosen yet.
  const std::vector<size_t> layout = LayoutOrder(aColumns);
  // The question is put once, at the first "P" or "E" column in layout order; a report with
  // neither kind of column does not ask. Refusing only sets the stop flag, which is tested after
  // the preparation below.
  if (!run.has_initials && !ReportEuroChoice()) {
    for (size_t i : layout) {
      if (aColumns[i].divisa != "P" && aColumns[i].divisa != "E") continue;
      bool go_on = true;
      lEuros = ports.AskEuros(&go_on);
      if (!go_on) run.stopped = true;
      break;
    }
  }

  // Pictures, expressions and their parameters.
  std::vector<std::string> pictures(aColumns.size());
  // This list follows the order of aColumns, not the layout, because it is later indexed by column
  // position.
  for (size_t i = 0; i < aColumns.size(); ++i) {
    const ReportColumn& c = aColumns[i];
    pictures[i] = TI_MASCARA(c.mascara, c.picture_flag, c.divisa, lEuros, c.ancho, c.decimal,
                             std::string(1, c.tipo));
  }
  if (!run.direct) {
    for (size_t i : layout) {
      const ReportColumn& c = aColumns[i];
      if (c.kind == 4 || c.kind == 5) run.calculated = true;
      if (c.kind == 2 || c.kind == 8) PrepareRelation(run, i);
      if (c.kind != 3 && c.kind != 6 && c.kind != 9) continue;
      // Trimmed and upper-cased as BuildRow does for its lookup, so both reach the same entry.
      // Columns that share a code share one prepared expression.
      const std::string code = xb::Upper(xb::AllTrim(c.codexpr));
      if (run.expressions.count(code) != 0) continue;
      PrepareExpression(run, code);
    }
  }
  // Tested before the destination is requested, so a stopped run does not open that choice.
  if (run.stopped) return false;

  // The destination.
  std::string category;
  if (xb::WorkArea* informes = AreaOf(Alias(kVInformes))) {
    const std::string wanted = xb::Upper(xb::AllTrim(FieldText(*informes, "CATEGORIA")));
    WalkKeyed(
        Alias(kVCategor), "Categoria", wanted,
        [&](xb::WorkArea& a) {
          // The test on category ends the match once a description has been found, so the first
          // non-empty one is kept.
          return category.empty() && xb::Upper(xb::AllTrim(FieldText(a, "CATEGORIA"))) == wanted;
        },
        [&](xb::WorkArea& a) { category = xb::AllTrim(FieldText(a, "DESCRIPC")); });
  }
  oStDestino = ports.SelectDestination(cMainInforme, category, cSPTitulo);
  if (!oStDestino.lOk) return false;

  xb::WorkArea* read = AreaOf(run.read_alias);
  if (read == nullptr) return false;
  // From here on, the early exits for a stopped or cancelled run call ProgressEnd before they
  // return.
  ports.ProgressBegin(static_cast<int>(read->RecCount()));
  // With euros on, the picture of a calculated column also depends on the currencies of the
  // columns in its formula. The two arrays run parallel to aColumns, and the picture found above
  // is the starting point, so this has to come after that loop.
  if (lEuros && run.calculated) {
    xb::Array names, descriptors;
    for (const ReportColumn& c : aColumns) {
      names.emplace_back(c.campo);
      descriptors.push_back(xb::Value::ArrayOf({xb::Value(c.divisa), xb::Value(c.kind)}));
    }
    for (size_t i = 0; i < aColumns.size(); ++i)
      if (aColumns[i].kind == 4 || aColumns[i].kind == 5)
        pictures[i] = TI_CALMASCARA(aColumns[i].datos, pictures[i], names, descriptors);
  }
  // aMascaras is in layout order, since EngineColumns reads it by layout position, while
  // run.pictures keeps the column order that Calculate hands to TI_EXPTON.
  aMascaras.clear();
  for (size_t i : layout) aMascaras.push_back(pictures[i]);
  run.pictures = pictures;
  if (!run.direct) InsGrupos(run);

  // The read range.
  {
    xb::AreaGuard selected(read->number());
    // aDatosIni is the list EvalInicial builds: field, start, end, "C" and order number. The order
    // is set before the seek because a seek works on the order in force. An empty start value
    // reads from the top.
    if (aDatosIni.size() >= 2 && !xb::Empty(aDatosIni[1])) {
      if (aDatosIni.size() >= 5 && aDatosIni[4].IsNumber())
        xb::OrderSetFocus(*read, static_cast<int>(aDatosIni[4].AsNumber()));
      read->Seek(aDatosIni[1], true);
    } else {
      read->GoTop();
    }
  }
  ports.StageDone(RunStage::kOpening);

  if (!run.direct) {
    xb::WorkArea* rows = AreaOf(cMasterAlias);
    // Zero means no upper bound, either because no range was given or because the field is not in
    // the read table.
    const int range_field = aDatosIni.size() >= 3 && aDatosIni[0].IsText()
                                ? read->FieldPos(xb::AllTrim(aDatosIni[0].AsText()))
                                : 0;
    const int totals_field = lAgrupado ? read->FieldPos("LTOTALIZA") : 0;
    const int rows_totals = rows->FieldPos("LTOTALIZA");
    while (!read->Eof() && !run.stopped) {
      // The end value itself is included: with an end of 200, a row with 200 is read and one with
      // 201 ends the loop. This relies on the read order ascending by that field.
      if (range_field != 0 && xb::Compare(read->FieldGet(range_field), aDatosIni[2]) > 0) break;
      ports.MeterStep();
      if (ports.Cancelled()) {
        run.stopped = true;
        break;
      }
      // The row is built before the conditions are tested because CheckCondicion looks at the
      // values that BuildRow leaves in the run.
      BuildRow(run, *read);
      // A 'D' condition ends the reading as a whole, and the row that meets it is not added.
      // Either set is enough here, while the 'C' conditions below must hold in both.
      if (CheckCondicion(run, run.report_conditions, 'D').holds ||
          CheckCondicion(run, run.added_conditions, 'D').holds)
        break;
      if (CheckCondicion(run, run.report_conditions, 'C').holds &&
          CheckCondicion(run, run.added_conditions, 'C').holds) {
        // A failed append ends the loop without setting the stop flag, so the rows gathered so far
        // still go on to the calculation and the engine.
        if (!rows->AppendBlank()) break;
        for (size_t i = 0; i < aColumns.size(); ++i) {
          const xb::Value& value = run.values[i];
          // Field i + 1 of the result table belongs to aColumns[i]. A value whose type does not
          // match the field is not written, which leaves the field as the append created it.
          const char type = rows->FieldType(static_cast<int>(i) + 1);
          const bool fits = (type == 'C' && value.IsText()) || (type == 'N' && value.IsNumber()) ||
                            (type == 'L' && value.IsLogical()) || (type == 'D' && value.IsDate());
          if (fits) rows->FieldPut(static_cast<int>(i) + 1, value);
        }
        // Carried over to the result row because BuildColumna reads LTOTALIZA there to decide
        // whether the row counts in the totals.
        if (totals_field != 0 && rows_totals != 0)
          rows->FieldPut(rows_totals, read->FieldGet(totals_field));
      }
      xb::AreaGuard selected(read->number());
      read->Skip();
    }
    ports.StageDone(RunStage::kCollecting);
    // Comes before OrderInforme, so an index on a calculated column is built from its final
    // values.
    if (run.calculated && !run.stopped) Calculate(run);
    ports.StageDone(RunStage::kCalculating);
  }
  if (run.stopped) {
    ports.ProgressEnd();
    return false;
  }
  // OrderInforme fills these only while cDesde is empty, so values left by an earlier run have to
  // go first.
  cDesde.clear();
  cHasta.clear();
  if (!run.direct) OrderInforme(run);
  ports.StageDone(RunStage::kOrdering);
  if (ports.Cancelled()) {
    ports.ProgressEnd();
    return false;
  }

  return ports.RunEngine(*this, EngineColumns(layout, run.direct), aGroups);
}

// Turns the columns into the engine's form, in layout order. In direct mode the engine reads the
// source field camporel; otherwise it reads campo in the result table.
std::vector<EngineColumn> TInforme::EngineColumns(const std::vector<size_t>& layout,
                                                  bool direct) const {
  std::vector<EngineColumn> columns;
  for (size_t n = 0; n < layout.size(); ++n) {
    const ReportColumn& c = aColumns[layout[n]];
    EngineColumn e;
    e.idcol = c.idcol;
    e.field = direct ? c.camporel : c.campo;
    // The title is cut to the column width, so "Importe total" in a width of 7 becomes "Importe".
    // A negative width counts as 0, since the cast would otherwise turn it into a huge length.
    e.title = c.title.substr(0, static_cast<size_t>(std::max(c.ancho, 0)));
    e.width = c.ancho;
    e.total = c.total;
    // Text columns of kinds 3 and 6 go without a picture, and so does a position beyond the end of
    // aMascaras.
    e.picture = (c.tipo == 'C' && (c.kind == 3 || c.kind == 6)) || n >= aMascaras.size()
                    ? std::string()
                    : aMascaras[n];
    e.line = c.linea;
    e.start = c.pinicial;
    e.printed = c.imprimir;
    e.kind = c.kind;
    for (const EngineGroup& g : aGroups)
      for (const std::string& f : g.header_columns)
        if (xb::EqualIgnoringAsciiCase(f, c.campo)) e.group_column = true;
    columns.push_back(e);
  }
  return columns;
}

}  // namespace reports
