// Groups and ordering of the collected rows, and the value supplier the engine calls.
#include <algorithm>
#include <cmath>

#include "area_fields.h"
#include "informe_run_state.h"
#include "reports/report_pictures.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// The parts of a text joined by "+", trimmed, empty parts dropped.
std::vector<std::string> PlusParts(std::string_view text) {
  // "A + B" gives A and B, and "A++B" gives the same. A text ending in "+" leaves start equal to
  // the size, which is still a valid substring position and yields an empty part that is dropped.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t plus = text.find('+', start);
    const std::string part = xb::AllTrim(
        text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (!part.empty()) parts.push_back(part);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return parts;
}

// The result is itself an expression, with the parts joined by " + "; an empty list gives an empty
// text.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " + ") + p;
  return out;
}

}  // namespace

// Builds aGroups from the 'B' definition rows in ORDEN order, with the key expression, the header
// lines and the footer of each. The keys are nested: each one contains those of the groups before
// it.
void TInforme::InsGrupos(RunState& run) {
  std::vector<const DefinitionRow*> groups;
  for (const DefinitionRow& d : run.definition_rows)
    if (d.kind == 'B') groups.push_back(&d);
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const DefinitionRow* a, const DefinitionRow* b) { return a->orden < b->orden; });
  auto column_of = [&](std::string_view field) -> const ReportColumn* {
    for (const ReportColumn& c : aColumns)
      if (xb::EqualIgnoringAsciiCase(c.campo, field)) return &c;
    return nullptr;
  };
  // Lives outside the loop on purpose: with groups on ZONA and then CLIENTE, the second key joins
  // both columns, so a change of zone also changes the key of the inner group.
  std::vector<std::string> accumulated;
  // Once a key column is not found, this group and all later ones get an empty key, since their
  // keys would lack that part. OrderInforme then builds no index.
  bool broken = false;
  aGroups.clear();
  for (const DefinitionRow* d : groups) {
    EngineGroup g;
    g.footer = !d->textopie.empty() ? d->textopie : cPieGrupo;
    g.title = !d->textotit.empty() ? d->textotit + " " : "";
    for (const std::string& line : PlusParts(d->valor))
      g.lines.push_back(static_cast<int>(xb::Val(line)));
    for (const std::string& f : PlusParts(d->campo)) {
      const ReportColumn* c = column_of(f);
      if (c == nullptr) {
        broken = true;
        continue;
      }
      g.key_columns.push_back(c->campo);
      // Each type is turned into text so that the parts can be joined into a single character key.
      switch (c->tipo) {
        case 'C':
          accumulated.push_back("Upper( " + c->campo + " ) ");
          break;
        case 'D':
          accumulated.push_back("DToS( " + c->campo + " )");
          break;
        case 'L':
          accumulated.push_back("IIf( " + c->campo + ", 'T', 'F' )");
          break;
        default:
          accumulated.push_back("Str( " + c->campo + " )");
          break;
      }
    }
    g.key = broken ? std::string() : Joined(accumulated);
    const std::vector<std::string> printed = PlusParts(d->imprime);
    for (size_t k = 0; k < printed.size(); ++k) {
      const ReportColumn* c = column_of(printed[k]);
      if (c == nullptr) continue;
      g.header_columns.push_back(c->campo);
      const int line = k < g.lines.size() ? g.lines[k] : 1;
      std::string expression;
      // A kind 9 column prints the result of calling the function named in datos with cGrupo; the
      // others print their own field as text.
      if (c->kind == 9) {
        expression = c->datos + "(cGrupo)";
      } else if (c->tipo == 'C') {
        expression = "AllTrim( " + c->campo + ")";
      } else if (c->tipo == 'D') {
        expression = "DToC( " + c->campo + " )";
      } else {
        expression = "Str( " + c->campo + " )";
      }
      auto same_line = std::find_if(g.header.begin(), g.header.end(),
                                    [&](const auto& h) { return h.first == line; });
      if (same_line != g.header.end()) {
        // Columns on the same header line are joined with a blank between them, in the order in
        // which they were listed.
        same_line->second += " + ' ' + " + expression;
      } else {
        g.header.emplace_back(line, expression);
      }
    }
    aGroups.push_back(std::move(g));
  }
}

// Builds the index key from the groups, the added orders and then the report's own orders, creates
// the index and notes the first and last value of the leading key in cDesde and cHasta.
void TInforme::OrderInforme(RunState& run) {
  std::vector<std::string> parts;
  std::string first;
  bool empty_group = false;
  for (const EngineGroup& g : aGroups) empty_group = empty_group || g.key.empty();
  if (!aGroups.empty()) {
    // The last group's key already holds those of the outer groups, so it is the only one needed.
    parts.push_back(aGroups.back().key);
    // The first ordering key: the first group's own key.
    first = aGroups.front().key;
  }
  std::vector<std::string> fields;
  auto append = [&](const DefinitionRow& d) {
    // The field names are collected as well, so they can be checked against the result table
    // before the index is created.
    const std::string f = xb::AllTrim(d.campo);
    fields.push_back(f);
    const char type = d.fldtipo.empty() ? 'C' : xb::AsciiUpper(d.fldtipo[0]);
    std::string part = type == 'C'   ? "Upper(" + f + ")"
                       : type == 'D' ? "DToS( " + f + ")"
                                     : "Str( " + f + ")";
    // Without groups, the first order supplies the leading key for cDesde and cHasta.
    if (first.empty()) first = part;
    parts.push_back(part);
  };
  for (const DefinitionRow& d : run.added_orders) append(d);
  if (lOrden) {
    std::vector<const DefinitionRow*> orders;
    for (const DefinitionRow& d : run.definition_rows)
      if (d.kind == 'A') orders.push_back(&d);
    std::stable_sort(
        orders.begin(), orders.end(),
        [](const DefinitionRow* a, const DefinitionRow* b) { return a->orden < b->orden; });
    for (const DefinitionRow* d : orders) append(*d);
  }
  cIndexKey = Joined(parts);
  xb::WorkArea* rows = AreaOf(cMasterAlias);
  if (rows == nullptr) return;
  bool known = true;
  // A field missing from the table, like an empty group key, leaves the rows in their present
  // order and clears cIndexKey.
  for (const std::string& f : fields) known = known && rows->FieldPos(f) != 0;
  if (!cIndexKey.empty() && known && !empty_group) {
    oTmp.CreateIndex(cMasterAlias, {{"Indice", cIndexKey}});
  } else {
    cIndexKey.clear();
  }
  // With the index in force, the leading key has its lowest value in the first row and its highest
  // in the last, so two evaluations are enough. An empty table leaves both texts empty.
  if (cDesde.empty() && !first.empty() && !cIndexKey.empty()) {
    xb::AreaGuard selected(rows->number());
    const xb::CompiledBlockPtr key = CompileOnAreas(first);
    rows->GoTop();
    if (!rows->Eof()) {
      cDesde = xb::CValToChar(key->Eval());
      rows->GoBottom();
      cHasta = xb::CValToChar(key->Eval());
    }
    rows->GoTop();
  }
}

// Gives the engine a column's value from the current row, either as it is to be printed or, with
// for_totals, as the number to add.
xb::Value TInforme::BuildColumna(const ColumnDescriptor& column, bool for_totals) {
  xb::WorkArea* area = AreaOf(cMasterAlias);
  if (area == nullptr) return {};
  xb::Value value = FieldValue(*area, column.field);
  const size_t width = static_cast<size_t>(std::max(column.width, 0));
  if (value.IsText()) {
    const std::string& text = value.AsText();
    if (xb::Val(_US(value)) == 0) {
      value = xb::Value(text.substr(0, std::min(width, text.size())));
    } else if (text.size() > width && !xb::AllTrim(text.substr(width)).empty()) {
      // A number stored as text that does not fit is formatted again with nines instead of being
      // cut, since cutting "12345678" to 5 places would show the wrong figure 12345. Transform
      // fills the width with asterisks when the number does not fit.
      value = xb::Value(xb::Transform(xb::Val(_US(value)), std::string(width, '9')));
    }
  }
  if (!for_totals) return value;
  if (lAgrupado) {
    // In a grouped run, a row whose LTOTALIZA is false still prints but adds zero, given in the
    // same type as the column.
    const xb::Value counts = FieldValue(*area, "LTOTALIZA");
    if (counts.IsLogical() && !counts.AsLogical())
      return value.IsText() ? xb::Value("0") : xb::Value(0);
  }
  if (value.IsText()) {
    // Asterisks mean the figure did not fit, so a power of ten too large for the column is
    // returned: with a width of 5 it is 100000, and the overflow is not lost from the total.
    if (value.AsText().find('*') != std::string::npos)
      return xb::Value(std::pow(10.0, column.width));
    return xb::Value(xb::Val(_US(value)));
  }
  // The number goes through its picture and back, so totals add the figures as printed: with two
  // decimals, 10.126 counts as 10.13.
  if (value.IsNumber() && !column.picture.empty())
    return xb::Value(xb::Val(_US(xb::Value(xb::Transform(value.AsNumber(), column.picture)))));
  return value;
}

}  // namespace reports
