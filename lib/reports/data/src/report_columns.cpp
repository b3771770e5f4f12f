// Columns of a run: reading, the rows structure, coercion and formula rewriting.
#include "reports/report_columns.h"

#include <algorithm>
#include <cmath>

#include "area_fields.h"
#include "reports/dictionary_tables.h"
#include "reports/report_pictures.h"
#include "base/kept_position.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Blank type text counts as character; otherwise the first letter decides, in upper case, so " n"
// gives 'N'.
char TypeCode(std::string_view text) {
  const std::string t = xb::AllTrim(text);
  return t.empty() ? 'C' : xb::AsciiUpper(t[0]);
}

// Type 'H' accepts a value of whatever type, and so does a letter outside this list, so
// FitToColumn does not replace such values. 'F' shares the date test with 'D'.
bool TypeMatches(char tipo, const xb::Value& value) {
  switch (tipo) {
    case 'C':
      return value.IsText();
    case 'N':
      return value.IsNumber();
    case 'H':
      return true;
    case 'L':
      return value.IsLogical();
    case 'D':
    case 'F':
      return value.IsDate();
    default:
      return true;
  }
}

}  // namespace

// Builds the column from the record the area stands on, so the caller must have positioned the
// area first.
ReportColumn ReadReportColumn(xb::WorkArea& area) {
  ReportColumn c;
  c.idcol = FieldInt(area, "IDCOL");
  c.kind = FieldInt(area, "TIPOCOL");
  c.title = xb::RTrim(FieldText(area, "TITULO"));
  c.datos = xb::AllTrim(FieldText(area, "DATOS"));
  c.ancho = FieldInt(area, "ANCHO");
  c.total = FieldFlag(area, "TOTAL");
  c.picture_flag = FieldFlag(area, "PICTURE");
  c.mascara = xb::RTrim(FieldText(area, "MASCARA"));
  c.campo = xb::AllTrim(FieldText(area, "CAMPO"));
  // A column without a field name gets one from its number: IDCOL 7 becomes Colum7, the form of
  // name that TI_EXPTON looks for in formulas.
  if (c.campo.empty()) c.campo = "Colum" + std::to_string(c.idcol);
  c.tipo = TypeCode(FieldText(area, "TIPO"));
  // Folding 'F' into 'D' here matters to RowsStructure, whose switch has no case for 'F' and would
  // make it a character field.
  if (c.tipo == 'F') c.tipo = 'D';
  c.decimal = FieldInt(area, "DECIMAL");
  c.codexpr = xb::AllTrim(FieldText(area, "CODEXPR"));
  c.parametro = FieldInt(area, "PARAMETRO");
  c.camporel = xb::AllTrim(FieldText(area, "CAMPOREL"));
  c.linea = FieldInt(area, "LINEA");
  c.pinicial = FieldInt(area, "PINICIAL");
  c.descripc = xb::RTrim(FieldText(area, "DESCRIPC"));
  c.anchomax = FieldInt(area, "ANCHOMAX");
  c.imprimir = FieldFlag(area, "IMPRIMIR");
  c.divisa = xb::AllTrim(FieldText(area, "DIVISA"));
  c.inigrupo = FieldFlag(area, "INIGRUPO");
  return c;
}

// Returns the columns in the sequence of the Informe order. An alias that is not open gives an
// empty list, just as a report without columns does.
std::vector<ReportColumn> ReadReportColumns(std::string_view columnas_alias,
                                            std::string_view report) {
  std::vector<ReportColumn> columns;
  const int number = xb::Areas().AreaOfAlias(columnas_alias);
  if (number == 0) return columns;
  xb::AreaGuard selected(number);
  xb::WorkArea& area = xb::Areas().Area(number);
  base::KeptPosition place(area);
  xb::OrderSetFocus(area, "Informe");
  const std::string key = CodeKey(report);
  // The soft seek stops at the first row at or after the key, so the loop itself must test whether
  // that row belongs to the report. The loop ends at the first foreign row, which relies on the
  // order keeping a report's rows together.
  area.Seek(xb::Value(key), true);
  for (; !area.Eof() && xb::Upper(xb::PadR(FieldText(area, "INFORME"), kCodeWidth)) == key;
       area.Skip()) {
    columns.push_back(ReadReportColumn(area));
  }
  return columns;
}

std::vector<size_t> LayoutOrder(const std::vector<ReportColumn>& columns) {
  std::vector<size_t> order(columns.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& x = columns[a];
    const auto& y = columns[b];
    return x.linea != y.linea ? x.linea < y.linea : x.pinicial < y.pinicial;
  });
  return order;
}

// The fields follow the sequence of `columns`, with one extra logical field, LTOTALIZA, after
// them. An 'H' column is stored as a number.
std::vector<xb::DbfFieldSpec> RowsStructure(const std::vector<ReportColumn>& columns) {
  std::vector<xb::DbfFieldSpec> fields;
  for (const ReportColumn& c : columns) {
    xb::DbfFieldSpec f;
    f.name = c.campo;
    f.type = c.tipo == 'H' ? 'N' : c.tipo;
    switch (f.type) {
      case 'N':
        f.length = 20;
        // A "P" column with no decimals of its own gets 6. Other settings are held between 0 and
        // 15, which leaves room for the integer part and the point within the length of 20.
        f.decimals = c.decimal == 0 && c.divisa == "P" ? 6 : std::clamp(c.decimal, 0, 15);
        break;
      case 'D':
        f.length = 8;
        break;
      case 'L':
        f.length = 1;
        break;
      default:
        f.type = 'C';
        // A width of zero or less still gives a field of one character, and widths above 254 are
        // cut to 254.
        f.length = std::clamp(c.anchomax, 1, 254);
        break;
    }
    fields.push_back(f);
  }
  fields.push_back({"LTOTALIZA", 'L', 1, 0});
  return fields;
}

// The type is settled first, so the length and size checks below work on a value of the column's
// own type. A mismatch becomes the empty value from TI_UVALTIPO, for example 0 for 'N'.
xb::Value FitToColumn(const ReportColumn& column, xb::Value value) {
  if (!TypeMatches(column.tipo, value)) value = TI_UVALTIPO(std::string(1, column.tipo));
  // A negative width leaves the text whole; without that test the cast to size_t would turn it
  // into a huge number.
  if (column.tipo == 'C' && value.IsText() && column.ancho >= 0 &&
      value.AsText().size() > static_cast<size_t>(column.ancho))
    value = xb::Value(value.AsText().substr(0, static_cast<size_t>(column.ancho)));
  if (column.tipo == 'N' && value.IsNumber()) {
    // With decimals, the limit is what fits a field of 20: 2 decimals and the point leave 17
    // integer digits, so the limit is 10^17 - 1. Without decimals the column's maximum width
    // counts: with ANCHOMAX 5 the limit is 99999, and 100000 becomes 0.
    const double limit = column.decimal > 0 ? std::pow(10.0, 19 - column.decimal) - 1
                                            : std::pow(10.0, column.anchomax) - 1;
    if (value.AsNumber() > limit) value = xb::Value(0);
  }
  return value;
}

// Wraps the column references of a formula so that text columns are read as numbers. `names`,
// `types` and `pictures` are matched by position. With a text Colum1 and a numeric Colum2,
// "Colum1+Colum2" becomes "Val( _uS( Colum1 ) )+Colum2" when `numeric` is set, and "Val(
// Colum1)+Colum2" when it is not.
std::string TI_EXPTON(std::string_view formula, const std::vector<std::string>& names,
                      const std::vector<char>& types, bool numeric,
                      const std::vector<std::string>& pictures) {
  // The search runs on an upper-case copy while the output is cut from the original, so both must
  // keep the same offsets.
  const std::string upper = xb::AsciiUpperText(formula);
  std::string out;
  size_t copied = 0;
  for (size_t at = upper.find("COLUM"); at != std::string::npos; at = upper.find("COLUM", at + 1)) {
    size_t end = at + 5;
    while (end < upper.size() && xb::IsAsciiDigit(upper[end])) ++end;
    // The word without digits after it is no column reference and stays in the text as it is.
    if (end == at + 5) continue;
    const std::string name(formula.substr(at, end - at));
    size_t position = names.size();
    // The loop runs to the end of the list, so with duplicate names the last one counts.
    for (size_t i = 0; i < names.size(); ++i)
      if (xb::EqualIgnoringAsciiCase(xb::AllTrim(names[i]), name)) position = i;
    // One unknown column gives back the whole formula untouched, dropping the replacements already
    // made in `out`.
    if (position == names.size()) return std::string(formula);
    const char type = position < types.size() ? types[position] : 'C';
    const std::string picture = position < pictures.size() ? pictures[position] : std::string();
    std::string replaced = name;
    if (type == 'C') {
      replaced = numeric ? "Val( _uS( " + name + " ) )" : "Val( " + name + ")";
    } else if ((type == 'N' || type == 'H') && numeric && !picture.empty()) {
      // Formatting the number and reading it back makes the formula work with the figure as its
      // picture shows it, not with the stored precision.
      replaced = "Val( _uS( Transform( " + name + " , \"" + picture + "\" ) ) )";
    }
    out.append(formula.substr(copied, at - copied));
    out += replaced;
    copied = end;
    // The loop's `at + 1` then resumes right behind the digits, so a replaced name is not matched
    // again.
    at = end - 1;
  }
  out.append(formula.substr(copied));
  return out;
}

void RegisterReportColumnFunctions(xb::FunctionRegistry& registry) {
  registry.Register("TI_EXPTON", [](std::span<const xb::Value> a) {
    std::vector<std::string> names, pictures;
    std::vector<char> types;
    // A missing or non-array argument gives an empty list. Each element adds one entry, even when
    // it is not text, so that names, types and pictures stay aligned by position.
    auto texts = [&](size_t i, std::vector<std::string>& into) {
      if (i < a.size() && a[i].IsArray())
        for (const xb::Value& v : *a[i].AsArray()) into.emplace_back(v.TextOr());
    };
    texts(1, names);
    std::vector<std::string> type_texts;
    texts(2, type_texts);
    for (const std::string& t : type_texts) types.push_back(TypeCode(t));
    texts(4, pictures);
    const bool numeric = a.size() > 3 && a[3].IsTrue();
    return xb::Value(
        TI_EXPTON(a.empty() ? std::string_view{} : a[0].TextOr(), names, types, numeric, pictures));
  });
}

}  // namespace reports
