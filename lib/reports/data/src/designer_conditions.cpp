// The designer's condition, order and group rows.
#include "reports/designer_conditions.h"

#include <algorithm>
#include <cctype>

#include "area_fields.h"
#include "dict_rows.h"
#include "kit/message_boxes.h"
#include "reports/coded_values.h"
#include "reports/dictionary_codes.h"
#include "reports/dictionary_tables.h"
#include "reports/generator_vocabularies.h"
#include "reports/report_restore.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"

namespace reports {
namespace {

// Limits the order rows GenOrder writes, and also the keys and the headers of one group in
// GenGroup.
constexpr size_t kMostOrderColumns = 3;

bool SameKind(xb::WorkArea& area, char kind) {
  return SameCode(area, "TIPO", std::string(1, kind));
}

// Type and kind are single letters kept in text fields, and a blank field has no first character
// to take. The fallback covers that case.
char FirstOf(const std::string& text, char fallback) {
  return text.empty() ? fallback : text.front();
}

// Copies the row into plain values, so the entry stays usable after the area moves on. recno leads
// back to the row for a later edit or delete; a blank FLDTIPO is read as C.
ConditionEntry ReadEntry(xb::WorkArea& a) {
  ConditionEntry e;
  e.kind = FirstOf(xb::AllTrim(FieldText(a, "TIPO")), ' ');
  e.orden = xb::AllTrim(FieldText(a, "ORDEN"));
  e.link = FieldInt(a, "ENLACE");
  e.op = FieldInt(a, "OPERADOR");
  e.column = xb::AllTrim(FieldText(a, "COLUMNA"));
  e.table = xb::AllTrim(FieldText(a, "TABLA"));
  e.field = xb::AllTrim(FieldText(a, "CAMPO"));
  e.type = FirstOf(xb::AllTrim(FieldText(a, "FLDTIPO")), 'C');
  e.value = xb::AllTrim(FieldText(a, "VALOR"));
  e.imprime = xb::AllTrim(FieldText(a, "IMPRIME"));
  e.textotit = xb::AllTrim(FieldText(a, "TEXTOTIT"));
  e.textopie = xb::AllTrim(FieldText(a, "TEXTOPIE"));
  e.recno = a.RecNo();
  return e;
}

// The letter after the highest ORDEN of the kind ("A" when none).
std::string NextOrden(std::string_view work_alias, char kind) {
  // Works on the first character of ORDEN, with 0 standing for no rows. Letters A, B and D give E,
  // so the gap left by a deleted row is not filled.
  char highest = 0;
  for (const ConditionEntry& e : ConditionEntries(work_alias, kind))
    highest = std::max(highest, FirstOf(e.orden, 0));
  return std::string(1, highest == 0 ? 'A' : static_cast<char>(highest + 1));
}

// Takes apart the lists that GenGroup joins: "Colum1 + Colum3" gives two names without blanks.
// Empty parts are dropped, so a trailing plus adds nothing and an empty text gives an empty list.
std::vector<std::string> SplitPlus(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t plus = text.find('+', start);
    const std::string part = xb::AllTrim(
        text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (!part.empty()) parts.push_back(part);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return parts;
}

// The separator goes in only once there is text before it, so empty parts at the front leave no
// stray separator.
std::string JoinedParts(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
  return text;
}

std::string HoursText(int minutes) {
  // Takes minutes: 95 gives 95 / 60 = 1 and 95 % 60 = 35, shown as 01:35.
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(minutes / 60) + ":" + two(minutes % 60);
}

// The area of a work alias placed on the row, or a new blank row; nullptr when neither.
xb::WorkArea* RowToWrite(std::string_view work_alias, uint32_t recno) {
  xb::WorkArea* work = AreaOf(work_alias);
  if (work == nullptr) return nullptr;
  // Record number 0 asks for a new row. For any other number, reaching the end of the table means
  // there is no such record, and nullptr keeps the caller from writing.
  if (recno != 0) {
    work->GoTo(recno);
    return work->Eof() ? nullptr : work;
  }
  return work->AppendBlank() ? work : nullptr;
}

}  // namespace

// Ignores case and outer blanks and returns the first match. A blank name never matches, even if a
// column in the list has a blank name too.
std::optional<size_t> ReportColumnLists::Find(std::string_view campo) const {
  const std::string wanted = xb::Upper(xb::AllTrim(campo));
  for (size_t i = 0; i < acColumnas.size(); ++i)
    if (!wanted.empty() && xb::Upper(xb::AllTrim(acColumnas[i])) == wanted) return i;
  return std::nullopt;
}

// An unknown column gives an empty title, so the sentences built from it simply lack the name.
std::string ReportColumnLists::TitleOf(std::string_view campo) const {
  const auto at = Find(campo);
  return at ? acDesColum[*at] : std::string();
}

// The lists run in parallel, with one index describing one column across all of them, so an entry
// must be added to every list or to none. With with_empty the entry for no column takes index 0
// and the real columns start at 1.
ReportColumnLists ColInforme(std::string_view columnas_alias, std::string_view code,
                             bool with_empty) {
  ReportColumnLists l;
  if (with_empty) {
    l.acColumnas.push_back("Ninguna");
    l.acDesColum.push_back("Ninguno");
    l.acTipColum.push_back("");
    l.acTablas.push_back("");
    l.acCampos.push_back("");
    l.aImpColum.push_back(false);
    l.aCndAncho.push_back(0);
    l.aCndDecimal.push_back(0);
  }
  const std::string key = CodeKey(code);
  WalkKeyed(
      columnas_alias, "Informe", key, [&](xb::WorkArea& a) { return CodeOf(a, "INFORME") == key; },
      [&](xb::WorkArea& a) {
        const int kind = FieldInt(a, "TIPOCOL");
        // Accumulated columns are left out, so they cannot be picked from these lists for a
        // condition, order or group. The return comes before the first push, which keeps the lists
        // equally long.
        if (kind == static_cast<int>(ColumnKind::kAccumulated)) return;
        // Coded columns are told by their kind because AddColumna stores them with a text TIPO.
        // They get type V here, together with the table and field through which their values are
        // looked up.
        const bool coded = kind == static_cast<int>(ColumnKind::kMasterCoded) ||
                           kind == static_cast<int>(ColumnKind::kRelatedCoded);
        l.acColumnas.push_back(xb::AllTrim(FieldText(a, "CAMPO")));
        l.acDesColum.push_back(xb::AllTrim(FieldText(a, "TITULO")));
        l.acTipColum.push_back(coded ? "V" : xb::AllTrim(FieldText(a, "TIPO")));
        l.acTablas.push_back(xb::AllTrim(FieldText(a, "CODEXPR")));
        l.acCampos.push_back(xb::AllTrim(FieldText(a, "CAMPOREL")));
        l.aImpColum.push_back(FieldFlag(a, "IMPRIMIR"));
        l.aCndAncho.push_back(FieldInt(a, "LONGITUD"));
        l.aCndDecimal.push_back(FieldInt(a, "DECIMAL"));
      });
  return l;
}

// Returns copies in the area's own order, leaving out rows marked deleted. Callers can therefore
// delete or rewrite rows by recno while they loop over the result.
std::vector<ConditionEntry> ConditionEntries(std::string_view work_alias, char kind) {
  std::vector<ConditionEntry> rows;
  xb::WorkArea* work = AreaOf(work_alias);
  if (work == nullptr) return rows;
  const base::KeptPosition place(*work);
  for (work->GoTop(); !work->Eof(); work->Skip())
    if (!work->Deleted() && SameKind(*work, kind)) rows.push_back(ReadEntry(*work));
  return rows;
}

// Builds the Spanish sentence shown for one condition from the column title, a verb with the
// operator, the value in readable form and the link to the next condition.
std::string GenLine(const ConditionEntry& e, const ReportColumnLists& columns,
                    std::string_view camposres_alias) {
  // texts refers into the array this pointer holds, so the pointer has to stay alive as long as
  // texts is used; the link texts below need the same. The operator is a 1-based position, and one
  // outside the list gives an empty text.
  const xb::ArrayPtr operators = TI_AOPERA();
  const xb::Array& texts = *(*operators)[0].AsArray();
  const std::string op_text = e.op >= 1 && static_cast<size_t>(e.op) <= texts.size()
                                  ? std::string(texts[e.op - 1].TextOr())
                                  : "";
  std::string verb;
  // The verb depends on the operator: empty and not empty take esté, contains brings its own verb,
  // and the others take sea.
  if (e.op == static_cast<int>(Operator::kEmpty) || e.op == static_cast<int>(Operator::kNotEmpty))
    verb = "esté " + op_text;
  else if (e.op == static_cast<int>(Operator::kContains))
    verb = op_text;
  else
    verb = "sea " + op_text;

  std::string value = e.value;
  // Turns the stored text back into what a reader expects, the counterpart of ConditionValueText.
  // Types without a case here are shown as stored.
  switch (e.type) {
    case field_type::kLogical:
      value = xb::Upper(e.value) == ".T." ? "cierto " : "falso ";
      break;
    case field_type::kCodedValue: {
      const auto coded = CodedValues(camposres_alias, e.table, e.field);
      // The stored value is a 1-based position in the list of coded values: "2" shows the second
      // text. Text that is not a number becomes 0, and a position outside the list shows nothing.
      const int position = std::atoi(e.value.c_str());
      value = position >= 1 && static_cast<size_t>(position) <= coded.size()
                  ? coded[position - 1].second
                  : "";
      break;
    }
    case field_type::kHours:
      value = HoursText(std::atoi(e.value.c_str()));
      break;
    default:
      break;
  }
  const xb::ArrayPtr links = TI_ALOGICO();
  const xb::Array& link_texts = *(*links)[0].AsArray();
  // A link below 1, as on a row never joined to another, is read as the first entry of the list.
  const int link = e.link < 1 ? 1 : e.link;
  const std::string link_text = static_cast<size_t>(link) <= link_texts.size()
                                    ? std::string(link_texts[link - 1].TextOr())
                                    : "";
  return "El contenido de la columna " + columns.TitleOf(e.column) + " " + verb + " " + value +
         link_text;
}

// Gives the text kept in VALOR for a value of the column's type. GenLine depends on these forms,
// so a change here needs the matching change there.
std::string ConditionValueText(char type, const xb::Value& value) {
  switch (type) {
    case field_type::kLogical:
      return value.IsTrue() ? ".T." : ".F.";
    case field_type::kCodedValue:
      return std::to_string(static_cast<int>(value.NumberOr(0)));
    case field_type::kHours: {
      // A number is taken as minutes already. Text is read by its digits as hours and minutes:
      // "01:35" becomes 135, then 135 / 100 * 60 + 135 % 100 = 95 minutes. Text without digits
      // gives 0.
      if (value.IsNumber()) return std::to_string(static_cast<int>(value.AsNumber()));
      std::string digits;
      for (const char c : value.TextOr())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
      const int hhmm = digits.empty() ? 0 : std::atoi(digits.c_str());
      return std::to_string(hhmm / 100 * 60 + hhmm % 100);
    }
    case field_type::kDate:
    case field_type::kDateOnEntry:
      return value.IsDate() ? xb::DToC(value.AsDate()) : xb::AllTrim(value.TextOr());
    case field_type::kNumber:
      return value.IsNumber() ? xb::AllTrim(xb::CValToChar(value)) : xb::AllTrim(value.TextOr());
    default:
      return xb::RTrim(value.TextOr());
  }
}

// Adds a condition when recno is 0 and rewrites that row otherwise. choice.column is an index into
// the parallel lists, so it must come from the same ColInforme result that is passed in.
bool GuardaCondicion(std::string_view work_alias, std::string_view code, char kind,
                     const ConditionChoice& choice, const ReportColumnLists& columns,
                     uint32_t recno) {
  if (choice.column >= columns.acColumnas.size()) return false;
  xb::WorkArea* work = AreaOf(work_alias);
  if (work == nullptr) return false;
  const xb::AreaGuard selected;
  std::string orden;
  if (recno == 0) {
    orden = NextOrden(work_alias, kind);
    const std::vector<ConditionEntry> rows = ConditionEntries(work_alias, kind);
    // The row that was last until now is about to be followed by another, so it needs a link. A
    // link already chosen is kept; a missing one becomes And.
    if (!rows.empty() && rows.back().link < static_cast<int>(Link::kAnd)) {
      work->GoTo(rows.back().recno);
      FieldPut(*work, "ENLACE", xb::Value(static_cast<int>(Link::kAnd)));
    }
  }
  // Must come after the previous row has been updated, because both use the same area and the
  // fields below go to the row it stands on.
  xb::WorkArea* row = RowToWrite(work_alias, recno);
  if (row == nullptr) return false;
  const size_t i = choice.column;
  const char type = FirstOf(columns.acTipColum[i], field_type::kText);
  DictFieldValues values = {{"INFORME", xb::Value(xb::Upper(xb::AllTrim(code)))},
                            {"TIPO", xb::Value(std::string(1, kind))},
                            {"ENLACE", xb::Value(choice.link)},
                            {"OPERADOR", xb::Value(choice.op)},
                            {"TABLA", xb::Value(columns.acTablas[i])},
                            {"CAMPO", xb::Value(columns.acCampos[i])},
                            {"FLDTIPO", xb::Value(std::string(1, type))},
                            {"COLUMNA", xb::Value(columns.acColumnas[i])},
                            {"INFDOC", xb::Value("I")},
                            {"VALOR", xb::Value(ConditionValueText(type, choice.value))}};
  // Only a new row receives a letter; an edited condition keeps the one it has, and with it its
  // place.
  if (!orden.empty()) values.emplace_back("ORDEN", xb::Value(orden));
  for (const auto& [field, value] : values) FieldPut(*row, field, value);
  return row->Flush();
}

int DeleteAllConditions(std::string_view work_alias, char kind) {
  const std::string what = kind == condition_kind::kGroup ? " agrupaciones ?" : " condiciones ?";
  // Answering no returns 0, the same result as having nothing to delete.
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea borrar todas las " + what, "Atención, confirme"))
    return 0;
  int removed = 0;
  for (const ConditionEntry& e : ConditionEntries(work_alias, kind))
    removed += DeleteCondition(work_alias, e.recno);
  return removed;
}

// Record number 0 stands for a row not yet saved and is refused. The row is marked as deleted, and
// ConditionEntries passes over it from then on.
bool DeleteCondition(std::string_view work_alias, uint32_t recno) {
  xb::WorkArea* work = AreaOf(work_alias);
  if (work == nullptr || recno == 0) return false;
  work->GoTo(recno);
  return !work->Eof() && work->Delete() && work->Flush();
}

// Replaces the whole order: the old order rows go first, then one row is written per field. An
// empty field list therefore clears the order.
bool GenOrder(std::string_view work_alias, std::string_view code,
              const std::vector<std::string>& fields, const ReportColumnLists& columns) {
  for (const ConditionEntry& e : ConditionEntries(work_alias, condition_kind::kOrder))
    DeleteCondition(work_alias, e.recno);
  bool ok = true;
  char orden = 'A';
  for (const std::string& field : fields) {
    // Letters A, B and C are used; once the letter reaches D the remaining fields are ignored.
    if (orden >= 'A' + static_cast<char>(kMostOrderColumns)) break;
    const auto at = columns.Find(field);
    // A field missing from the lists is skipped without using up a letter, so the rows written
    // stay lettered without gaps.
    if (!at) continue;
    xb::WorkArea* row = RowToWrite(work_alias, 0);
    if (row == nullptr) return false;
    for (const auto& [name, value] :
         DictFieldValues{{"INFORME", xb::Value(xb::Upper(xb::AllTrim(code)))},
                         {"TIPO", xb::Value("A")},
                         {"ORDEN", xb::Value(std::string(1, orden++))},
                         {"CAMPO", xb::Value(columns.acColumnas[*at])},
                         {"FLDTIPO", xb::Value(columns.acTipColum[*at])},
                         {"INFDOC", xb::Value("I")}})
      FieldPut(*row, name, value);
    // The flush stands first so that it still runs after an earlier row has failed; the other way
    // round, && would skip it.
    ok = row->Flush() && ok;
  }
  return ok;
}

// Reads back what GenOrder stored, in the table's own order, ready to be edited and passed to
// GenOrder again.
std::vector<std::string> InitOrder(std::string_view work_alias) {
  std::vector<std::string> fields;
  for (const ConditionEntry& e : ConditionEntries(work_alias, condition_kind::kOrder))
    fields.push_back(e.field);
  return fields;
}

// Stores one group in a single row: keys in CAMPO, headers in IMPRIME and the headers' lines in
// VALOR, each as a list joined by plus signs. InitGroup reverses this.
bool GenGroup(std::string_view work_alias, std::string_view code, const GroupEntry& group,
              uint32_t recno) {
  std::vector<std::string> keys, headers, lines;
  for (const std::string& key : group.keys)
    if (!key.empty() && keys.size() < kMostOrderColumns) keys.push_back(key);
  // A header and its line are added or skipped together, since InitGroup pairs the two lists by
  // position. One digit of the line is kept: 3 is stored as "3" and 12 as "2".
  for (const auto& [field, line] : group.headers) {
    if (field.empty() || headers.size() >= kMostOrderColumns) continue;
    headers.push_back(field);
    lines.push_back(std::to_string(line % 10));
  }
  const std::string orden = recno == 0 ? NextOrden(work_alias, condition_kind::kGroup) : "";
  xb::WorkArea* row = RowToWrite(work_alias, recno);
  if (row == nullptr) return false;
  DictFieldValues values = {{"INFORME", xb::Value(xb::Upper(xb::AllTrim(code)))},
                            {"TIPO", xb::Value("B")},
                            {"CAMPO", xb::Value(JoinedParts(keys, " + "))},
                            {"IMPRIME", xb::Value(JoinedParts(headers, " + "))},
                            {"VALOR", xb::Value(JoinedParts(lines, " + "))},
                            {"TEXTOTIT", xb::Value(group.title)},
                            {"TEXTOPIE", xb::Value(group.footer)},
                            {"FLDTIPO", xb::Value("C")},
                            {"INFDOC", xb::Value("I")}};
  if (!orden.empty()) values.emplace_back("ORDEN", xb::Value(orden));
  for (const auto& [name, value] : values) FieldPut(*row, name, value);
  return row->Flush();
}

GroupEntry InitGroup(const ConditionEntry& row) {
  GroupEntry group;
  group.keys = SplitPlus(row.field);
  const std::vector<std::string> headers = SplitPlus(row.imprime);
  const std::vector<std::string> lines = SplitPlus(row.value);
  for (size_t i = 0; i < headers.size(); ++i)
    group.headers.emplace_back(headers[i], i < lines.size() ? std::atoi(lines[i].c_str()) : 1);
  group.title = row.textotit;
  group.footer = row.textopie;
  return group;
}

// Names the keys by their column titles: two keys titled Cliente and Fecha give "Cliente más
// Fecha".
std::string GroupLine(const ConditionEntry& row, const ReportColumnLists& columns) {
  std::vector<std::string> titles;
  for (const std::string& key : SplitPlus(row.field)) titles.push_back(columns.TitleOf(key));
  return JoinedParts(titles, " más ");
}

std::string OrderSummary(std::string_view work_alias, const ReportColumnLists& columns) {
  std::vector<std::string> titles;
  for (const ConditionEntry& e : ConditionEntries(work_alias, condition_kind::kOrder))
    titles.push_back(columns.TitleOf(e.field));
  // Without order rows the answer is empty, not the opening words alone.
  return titles.empty() ? "" : "Ordenar por " + JoinedParts(titles, " + ");
}

std::string GroupSummary(std::string_view work_alias, const ReportColumnLists& columns) {
  // Keys within a group are joined by "más" in GroupLine and whole groups by "y además", which
  // keeps the two levels apart in the sentence.
  std::vector<std::string> groups;
  for (const ConditionEntry& e : ConditionEntries(work_alias, condition_kind::kGroup))
    groups.push_back(GroupLine(e, columns));
  return groups.empty() ? "" : "Agrupar cuando cambie " + JoinedParts(groups, " y además ");
}

// Puts one sentence per condition, with line breaks between them and none at the end. Each
// sentence already carries the link to the next, so the table order has to be kept.
std::string ConditionSummary(std::string_view work_alias, char kind,
                             const ReportColumnLists& columns, std::string_view camposres_alias) {
  std::vector<std::string> lines;
  for (const ConditionEntry& e : ConditionEntries(work_alias, kind))
    lines.push_back(GenLine(e, columns, camposres_alias));
  return JoinedParts(lines, "\r\n");
}

}  // namespace reports
