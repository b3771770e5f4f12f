// The column window's work on a report's columns.
#include "reports/designer_columns.h"

#include <algorithm>
#include <set>

#include "area_fields.h"
#include "dict_rows.h"
#include "kit/message_boxes.h"
#include "reports/designer_rows.h"
#include "reports/dictionary_codes.h"
#include "reports/report_family.h"
#include "reports/report_pictures.h"
#include "reports/report_restore.h"
#include "reports/work_tables.h"

namespace reports {
namespace {

// A path longer than this goes round in circles.
constexpr int kMostPathSteps = 32;

// TIPOCOL is stored as a plain number, so kinds are compared as ints here. A row whose number lies
// outside the enum then matches none of the tests below and is treated as an ordinary column.
int KindOf(ColumnKind kind) { return static_cast<int>(kind); }

// For these two kinds DATOS holds the formula text. ColumnDeleteRefusal searches that text for
// column names, and ReadColumnEdit and SaveColumnEdit touch DATOS only when this answers true.
bool IsFormulaKind(int kind) {
  return kind == KindOf(ColumnKind::kCalculated) || kind == KindOf(ColumnKind::kAccumulated);
}
// Columns of these kinds reach their field through a path of relations: DATOS keeps the key of the
// first step and the recol work table keeps the rest, both written by AddColumna.
bool IsRelatedKind(int kind) {
  return kind == KindOf(ColumnKind::kRelatedField) || kind == KindOf(ColumnKind::kRelatedCoded);
}
// FormulaColumns offers columns of these kinds to formulas whatever their TIPO says.
bool IsExpressionKind(int kind) {
  return kind == KindOf(ColumnKind::kExpression) || kind == KindOf(ColumnKind::kExpressionTitle) ||
         kind == KindOf(ColumnKind::kGroupExpression);
}

// The name AddColumna and NewCalculatedColumn store in CAMPO, and the one searched for in
// formulas, orders, groups and graphs before a delete. Id 7 gives "Colum7"; another pattern would
// no longer match the names in rows already saved.
std::string ColumnName(int idcol) { return "Colum" + std::to_string(idcol); }

// Writes to the row the area stands on and does not flush. The caller places the area first and
// calls Flush afterwards.
void PutValues(xb::WorkArea& area, const DictFieldValues& values) {
  for (const auto& [field, value] : values) FieldPut(area, field, value);
}

// A column that is not printed, or whose VISIBLE is not S, stays where it is: MoveSlot neither
// moves it nor takes it as a neighbour to swap with.
bool Movable(xb::WorkArea& row) {
  return FieldFlag(row, "IMPRIMIR") && SameCode(row, "VISIBLE", "S");
}

// Copies the layout of the rows into slots, lets MoveSlot work out the swap in memory, then writes
// back the two starts that changed. False means nothing could be moved or the flush failed.
bool MoveColumn(std::string_view columnas_work, int idcol, bool up) {
  xb::WorkArea* work = AreaOf(columnas_work);
  if (work == nullptr) return false;
  // slots and records run in parallel: slots[i] describes the row with record number records[i].
  // Rows that cannot move are stored too, so both lists have to grow together on every pass.
  std::vector<LayoutSlot> slots;
  std::vector<uint32_t> records;
  std::optional<size_t> index;
  // The walk goes on after the column is found, because its neighbour may come later in the table;
  // record order need not follow the position on the line.
  ForEachDictRow(*work, [&](xb::WorkArea& row) {
    if (FieldInt(row, "IDCOL") == idcol) index = slots.size();
    slots.push_back(
        {FieldInt(row, "LINEA"), FieldInt(row, "PINICIAL"), FieldInt(row, "ANCHO"), Movable(row)});
    records.push_back(row.RecNo());
    return true;
  });
  if (!index) return false;
  const std::optional<size_t> neighbour = MoveSlot(slots, *index, up);
  if (!neighbour) return false;
  // Writing waits until the walk is over, as it needs the area moved to each of the two records.
  // PINICIAL alone changes; line and width stay as they were.
  for (const size_t i : {*index, *neighbour}) {
    work->GoTo(records[i]);
    FieldPut(*work, "PINICIAL", xb::Value(slots[i].start));
  }
  return work->Flush();
}

// The Relacion row of the relation as a step.
std::optional<RelationStep> StepOf(std::string_view relacion_alias, int idrel) {
  xb::WorkArea* relations = AreaOf(relacion_alias);
  if (relations == nullptr) return std::nullopt;
  // The walk below moves the relation table's current row, so its place is noted before the walk
  // starts.
  const base::KeptPosition place(*relations);
  std::optional<RelationStep> step;
  ForEachDictRow(*relations, [&](xb::WorkArea& row) {
    // Returning true asks the walk for the next row and false ends it, so the first row with this
    // IDREL wins. When none matches, step stays empty and the caller has to handle it.
    if (FieldInt(row, "IDREL") != idrel) return true;
    step = RelationStep{idrel, DictName(row, "TABORIGEN"), xb::AllTrim(FieldText(row, "EXPBUSCAR")),
                        DictName(row, "TABDESTINO"), xb::AllTrim(FieldText(row, "INDDESTINO"))};
    return false;
  });
  return step;
}

// The candidate first relations from one table to another, in RelTab order, each once.
std::vector<int> Candidates(std::string_view reltab_alias, const std::string& from,
                            const std::string& to, bool full_access) {
  std::vector<int> candidates;
  xb::WorkArea* paths = AreaOf(reltab_alias);
  if (paths == nullptr) return candidates;
  const base::KeptPosition place(*paths);
  // The order of the list matters: the chooser in lCheckRelacion answers with a 1-based position
  // in it. Rows whose PRODUCTOS fail VisibleRow are left out before the choice is offered, so they
  // take up no position.
  ForEachDictRow(*paths, [&](xb::WorkArea& row) {
    const int idrel = FieldInt(row, "IDREL");
    if (DictName(row, "TABORIGEN") == from && DictName(row, "TABDESTINO") == to &&
        VisibleRow(FieldText(row, "PRODUCTOS"), full_access) &&
        std::find(candidates.begin(), candidates.end(), idrel) == candidates.end())
      candidates.push_back(idrel);
    return true;
  });
  return candidates;
}

// The description a title-taking expression gives its column: its FUNCOLUMNA called with the
// description; the description itself when that answers no text.
std::string TitleFromFunction(const std::string& function, const std::string& description) {
  // The description is placed inside a double-quoted literal, and a quote within it would end that
  // literal early. Quotes are therefore dropped: a function F and the description Total "A" give
  // F( "Total A" ).
  std::string quoted;
  for (const char c : description)
    if (c != '"') quoted += c;
  const std::string call = xb::AllTrim(function) + "( \"" + quoted + "\" )";
  // The type is asked for before anything is evaluated, so a call that is not of character type is
  // never run and the column keeps its plain description.
  if (xb::TypeOf(call, {.areas = &xb::Areas()}) != "C") return description;
  return xb::RTrim(CompileOnAreas(call)->Eval().TextOr());
}

// names and types are parallel lists handed to TI_EXPTON, whose result is what gets typed. Only
// the answers U and UE count as unknown; any other type passes, so this does not promise a numeric
// result.
bool FormulaTypeKnown(std::string_view text, const std::vector<ReportColumn>& columns) {
  std::vector<std::string> names;
  std::vector<char> types;
  for (const ReportColumn& c : columns) {
    names.push_back(c.campo);
    types.push_back(c.tipo);
  }
  const std::string type = xb::TypeOf(TI_EXPTON(text, names, types), {.areas = &xb::Areas()});
  return type != "U" && type != "UE";
}

}  // namespace

// Leaves the area standing on the row it found, and the callers read and write through the
// returned pointer. Another walk over the same work table moves it off that row, so keep the
// record number if one comes in between, as SaveColumnEdit does.
xb::WorkArea* ColumnRow(std::string_view columnas_work, int idcol) {
  xb::WorkArea* work = AreaOf(columnas_work);
  if (work == nullptr) return nullptr;
  bool found = false;
  ForEachDictRow(*work, [&](xb::WorkArea& row) {
    found = FieldInt(row, "IDCOL") == idcol;
    return !found;
  });
  return found ? work : nullptr;
}

// Gaps are not filled: ids 1, 2 and 5 give 6. An empty or unopened table gives 1, which leaves 0
// free for NewCalculatedColumn to report failure.
int NextIdCol(std::string_view columnas_work) {
  int highest = 0;
  if (xb::WorkArea* work = AreaOf(columnas_work))
    ForEachDictRow(*work, [&](xb::WorkArea& row) {
      highest = std::max(highest, FieldInt(row, "IDCOL"));
      return true;
    });
  return highest + 1;
}

// One blank is kept after the rightmost printed column of the line: a column at 1 with width 10
// gives 1 + 10 + 1 = 12. Gaps further left are not used, unprinted columns take no room, and a
// line without columns gives 1. The column in except is passed over, so that a column being placed
// is not pushed along by its own old position.
int FirstFreePosition(std::string_view columnas_work, int line, int except) {
  int free = 1;
  if (xb::WorkArea* work = AreaOf(columnas_work))
    ForEachDictRow(*work, [&](xb::WorkArea& row) {
      if (FieldInt(row, "LINEA") == line && FieldFlag(row, "IMPRIMIR") &&
          FieldInt(row, "IDCOL") != except)
        free = std::max(free, FieldInt(row, "PINICIAL") + FieldInt(row, "ANCHO") + 1);
      return true;
    });
  return free;
}

// Looks for the column's name in the places that refer to it by name: formulas of other columns,
// order and group rows, and graph functions. The first use found decides the text, and an empty
// answer means the column may go. It changes no data, so it can be asked before any question is
// shown.
std::string ColumnDeleteRefusal(const DesignTables& tables, const ColumnWork& work,
                                std::string_view code, int idcol) {
  const std::string name = ColumnName(idcol);
  bool named = false;
  if (xb::WorkArea* columns = AreaOf(work.columnas))
    ForEachDictRow(*columns, [&](xb::WorkArea& row) {
      // named is overwritten on each row, which is right only because the walk stops at the first
      // true. The two checks below work the same way.
      named = IsFormulaKind(FieldInt(row, "TIPOCOL")) && TI_LDELETE(FieldText(row, "DATOS"), name);
      return !named;
    });
  if (named) return std::string(kColumnInFormulaText);

  bool ordered = false;
  if (xb::WorkArea* conditions = AreaOf(tables.condicio)) {
    const base::KeptPosition place(*conditions);
    ForEachDictRow(*conditions, [&](xb::WorkArea& row) {
      // Type A rows are orders and type B rows are groups, as GenOrder and GenGroup write them. A
      // group can name the column among its keys in CAMPO or among its headers in IMPRIME, so both
      // fields are searched.
      ordered = SameCode(row, "INFORME", code) && SameCode(row, "INFDOC", "I") &&
                (SameCode(row, "TIPO", "A") || SameCode(row, "TIPO", "B")) &&
                (TI_LDELETE(FieldText(row, "CAMPO"), name) ||
                 TI_LDELETE(FieldText(row, "IMPRIME"), name));
      return !ordered;
    });
  }
  if (ordered) return std::string(kColumnInOrderText);

  bool drawn = false;
  if (xb::WorkArea* graphs = AreaOf(tables.graficos)) {
    const base::KeptPosition place(*graphs);
    const std::string report = xb::Upper(xb::AllTrim(code));
    ForEachDictRow(*graphs, [&](xb::WorkArea& row) {
      const std::string function = FieldText(row, "FUNCION");
      // A graph row is taken to concern this report when its function text contains the report
      // code, compared in upper case; the column name must then occur in that same text.
      drawn = xb::Upper(function).find(report) != std::string::npos && TI_LDELETE(function, name);
      return !drawn;
    });
  }
  if (drawn) return std::string(kColumnInGraphText);
  return {};
}

bool DelColumna(const DesignTables& tables, const ColumnWork& work, std::string_view code,
                int idcol) {
  // The refusal comes before the question, so the user is not asked to confirm a delete that
  // cannot happen. A false result covers both the refusal and the answer no.
  const std::string refusal = ColumnDeleteRefusal(tables, work, code, idcol);
  if (!refusal.empty()) {
    kit::ShowBox(kit::BoxKind::Alert, refusal, "Atención");
    return false;
  }
  if (!kit::AskBox(kit::BoxKind::YesNo, std::string(kDeleteColumnQuestion), "Atención, confirme"))
    return false;
  RemoveWorkColumn(work, idcol);
  return true;
}

// Removes the column's rows from the three work tables together, so that no relation steps or
// cnfcolum rows are left under an id without a column. It neither checks for uses nor asks;
// DelColumna does both first. A table that is not open is skipped.
void RemoveWorkColumn(const ColumnWork& work, int idcol) {
  for (const std::string* alias : {&work.columnas, &work.recol, &work.cnfcolum})
    if (xb::WorkArea* area = AreaOf(*alias))
      DeleteRows(*area, [&] { return FieldInt(*area, "IDCOL") == idcol; });
}

// Swaps a column with the nearest movable one before it (up) or after it on the same line, and
// returns that neighbour's index so the caller can save both. An index out of range, a fixed
// column, or one with nothing on that side gives nullopt and leaves the slots untouched.
std::optional<size_t> MoveSlot(std::vector<LayoutSlot>& slots, size_t index, bool up) {
  if (index >= slots.size() || !slots[index].movable) return std::nullopt;
  std::optional<size_t> neighbour;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i == index || !slots[i].movable || slots[i].line != slots[index].line) continue;
    // The comparison is strict, so a column with the same start lies on neither side and is never
    // the neighbour.
    const bool side =
        up ? slots[i].start < slots[index].start : slots[i].start > slots[index].start;
    if (!side) continue;
    // Keeps the closest candidate: the largest start when moving up, the smallest when moving
    // down. The slots therefore need not be sorted.
    if (!neighbour ||
        (up ? slots[i].start > slots[*neighbour].start : slots[i].start < slots[*neighbour].start))
      neighbour = i;
  }
  if (!neighbour) return std::nullopt;
  LayoutSlot& first = up ? slots[*neighbour] : slots[index];  // the earlier of the pair
  LayoutSlot& second = up ? slots[index] : slots[*neighbour];
  // The later column takes the earlier one's start, and the earlier one follows it after one
  // blank. With A at 1, width 10, and B at 12, width 5, B goes to 1 and A to 1 + 5 + 1 = 7. The
  // pair still ends at 17, so columns further right need not move.
  const int start = first.start;
  second.start = start;
  first.start = start + second.width + 1;
  return neighbour;
}

bool UpColumn(std::string_view columnas_work, int idcol) {
  return MoveColumn(columnas_work, idcol, true);
}
bool DownColumn(std::string_view columnas_work, int idcol) {
  return MoveColumn(columnas_work, idcol, false);
}

// Builds the chain of relations from one table to another, one step per round. RelTab is asked
// again from wherever the last step arrived: for A to C by way of B, the pair A, C names the
// relation A to B, and then the pair B, C names the relation B to C. Equal tables give an empty
// path, which is a success; nullopt means no path or no choice made.
std::optional<std::vector<RelationStep>> lCheckRelacion(const DesignTables& tables,
                                                        std::string_view from, std::string_view to,
                                                        const RelationChooser& chooser,
                                                        bool full_access) {
  std::vector<RelationStep> path;
  const std::string target = DictName(to);
  std::string origin = DictName(from);
  while (origin != target) {
    const std::vector<int> candidates = Candidates(tables.reltab, origin, target, full_access);
    // The path may hold 32 steps; needing one more counts as having no relation, which ends the
    // loop when the rows of RelTab lead back to a table already passed.
    if (candidates.empty() || path.size() >= static_cast<size_t>(kMostPathSteps)) {
      kit::ShowBox(kit::BoxKind::Alert, std::string(kNoRelationText));
      return std::nullopt;
    }
    size_t chosen = 1;
    if (candidates.size() > 1) {
      // Without a chooser, several candidates count as a cancelled choice rather than taking the
      // first. An answer below 1 or beyond the list also cancels, and no message is shown, unlike
      // the cases where no relation exists.
      const int answer = chooser ? chooser(tables.relacion, candidates) : 0;
      if (answer < 1 || static_cast<size_t>(answer) > candidates.size()) return std::nullopt;
      chosen = static_cast<size_t>(answer);
    }
    const std::optional<RelationStep> step = StepOf(tables.relacion, candidates[chosen - 1]);
    // The relation must start at the table the path has reached. Otherwise its key would be meant
    // for another table and the chain would be broken.
    if (!step || step->origin != origin) {
      kit::ShowBox(kit::BoxKind::Alert, std::string(kNoRelationText));
      return std::nullopt;
    }
    path.push_back(*step);
    origin = step->destination;
  }
  return path;
}

// The fields a Campos row and an ExprCol row share.
static ColumnSource DesignSourceFields(xb::WorkArea& row) {
  ColumnSource s;
  s.field = xb::AllTrim(FieldText(row, "CAMPO"));
  s.description = xb::RTrim(FieldText(row, "DESCRIPC"));
  const std::string type = xb::Upper(xb::AllTrim(FieldText(row, "TIPO")));
  // A blank type becomes C. The date-on-entry type is reduced to a plain date, so a column made
  // from this source never carries it.
  s.type = type.empty() ? 'C' : (type[0] == field_type::kDateOnEntry ? field_type::kDate : type[0]);
  s.length = FieldInt(row, "LONGITUD");
  s.decimals = FieldInt(row, "DECIMAL");
  s.anchomax = FieldInt(row, "ANCHOMAX");
  // A zero ANCHOMAX means no width of its own, and the field length stands in. AddColumna derives
  // the printed width from this value.
  if (s.anchomax == 0) s.anchomax = s.length;
  s.mascara = xb::RTrim(FieldText(row, "MASCARA"));
  s.divisa = xb::AllTrim(FieldText(row, "DIVISA"));
  s.visible = xb::AllTrim(FieldText(row, "VISIBLE"));
  return s;
}

// Leaves expression unset, and that is how AddColumna tells a table field from an expression.
ColumnSource FieldSource(xb::WorkArea& campos) {
  ColumnSource s = DesignSourceFields(campos);
  s.table = DictName(campos, "TABLA");
  s.functit = xb::AllTrim(FieldText(campos, "FUNCTIT"));
  s.coded = FieldFlag(campos, "VALORES");
  return s;
}

// Joins two rows: the ExprCol row gives the value's own format and parameter, and the Expresio row
// with the same CODIGO gives the table, the function and the group flag. When no such row is found
// those members keep their defaults, while expression is still set.
ColumnSource ExpressionValueSource(xb::WorkArea& exprcol, std::string_view expresio_alias) {
  ColumnSource s = DesignSourceFields(exprcol);
  s.expression = DictName(exprcol, "CODIGO");
  s.parametro = FieldInt(exprcol, "PARAMETRO");
  if (xb::WorkArea* expresio = AreaOf(expresio_alias)) {
    const base::KeptPosition place(*expresio);
    ForEachDictRow(*expresio, [&](xb::WorkArea& row) {
      if (DictName(row, "CODIGO") != s.expression) return true;
      s.table = DictName(row, "TABLA");
      s.function = xb::AllTrim(FieldText(row, "EXPRESION"));
      s.fundatos = xb::AllTrim(FieldText(row, "FUNDATOS"));
      s.funcolumna = xb::AllTrim(FieldText(row, "FUNCOLUMNA"));
      s.group = FieldFlag(row, "GRUPO");
      return false;
    });
  }
  return s;
}

// Settles everything that can fail or be cancelled, such as the relation path and the check for a
// duplicate, before the first row is appended. A refusal or a cancelled choice at that stage
// leaves the work tables as they were.
AddResult AddColumna(const DesignTables& tables, const ColumnWork& work, std::string_view code,
                     std::string_view master, const ColumnSource& source,
                     const RelationChooser& chooser, bool full_access) {
  const bool expression = !source.expression.empty();
  if (!expression && full_access && xb::Upper(source.visible) == "N") {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kHiddenFieldText));
    return AddResult::kRefused;
  }
  xb::WorkArea* columns = AreaOf(work.columnas);
  if (columns == nullptr) return AddResult::kRefused;
  const xb::AreaGuard selected;

  int kind = 0;
  std::vector<RelationStep> path;
  std::string datos = source.description;
  if (expression) {
    // A title function decides the kind even when the expression is also marked as a group; the
    // group flag counts only without one.
    kind = !source.funcolumna.empty() ? KindOf(ColumnKind::kExpressionTitle)
           : source.group             ? KindOf(ColumnKind::kGroupExpression)
                                      : KindOf(ColumnKind::kExpression);
    datos = source.function;
  } else if (DictName(source.table) == DictName(master)) {
    kind = KindOf(source.coded ? ColumnKind::kMasterCoded : ColumnKind::kMasterField);
  } else {
    kind = KindOf(source.coded ? ColumnKind::kRelatedCoded : ColumnKind::kRelatedField);
    const auto found = lCheckRelacion(tables, master, source.table, chooser, full_access);
    if (!found) return AddResult::kCancelled;
    path = *found;
    // The path has at least one step here, because this branch is reached only when the two tables
    // differ. DATOS takes the key of the first step, and the recol rows carry on from there.
    datos = path.front().key;
    bool exists = false;
    // Two related columns are the same when the first key, the table and the field agree. Whether
    // the field is coded does not matter, nor do the later steps of the path.
    ForEachDictRow(*columns, [&](xb::WorkArea& row) {
      exists = IsRelatedKind(FieldInt(row, "TIPOCOL")) &&
               xb::AllTrim(FieldText(row, "DATOS")) == datos &&
               DictName(row, "CODEXPR") == DictName(source.table) &&
               DictName(row, "CAMPOREL") == DictName(source.field);
      return !exists;
    });
    if (exists) {
      kit::ShowBox(kit::BoxKind::Alert, std::string(kColumnExistsText));
      return AddResult::kRefused;
    }
  }

  // Id and start are worked out before AppendBlank because both walk this same table and would
  // move it off the new row.
  const int idcol = NextIdCol(work.columnas);
  // A coded field is typed as text whatever its stored type is. ColInforme later recognises it by
  // TIPOCOL, since TIPO no longer shows it.
  const char type = source.coded ? field_type::kText : source.type;
  const bool number = type == field_type::kNumber;
  std::string description = source.description;
  if (kind == KindOf(ColumnKind::kExpressionTitle))
    description = TitleFromFunction(source.funcolumna, description);
  const std::string report = xb::Upper(xb::AllTrim(code));
  const int start = FirstFreePosition(work.columnas, 1);
  if (!columns->AppendBlank()) return AddResult::kRefused;
  // CODEXPR has two meanings: the expression's code for an expression, the table for a field. The
  // duplicate check above and ColInforme read it back that way. A group expression starts
  // unprinted and so takes no room on the line. The source's VISIBLE is used for expressions
  // alone; field columns get S.
  PutValues(
      *columns,
      {{"INFORME", xb::Value(report)},
       {"IDCOL", xb::Value(idcol)},
       {"TIPOCOL", xb::Value(kind)},
       {"TITULO", xb::Value(description)},
       {"DESCRIPC", xb::Value(description)},
       {"TIPO", xb::Value(std::string(1, type))},
       {"DATOS", xb::Value(datos)},
       {"ANCHO", xb::Value(number ? TI_LENCAMPO(source.anchomax, 3) : source.anchomax)},
       {"NUMDECIMAL", xb::Value(source.decimals)},
       {"DECIMAL", xb::Value(source.decimals)},
       {"ALINEACION", xb::Value(type == field_type::kText ? "I" : "D")},
       {"TOTAL", xb::Value(false)},
       {"PICTURE", xb::Value(number || !source.mascara.empty() || type == field_type::kHours)},
       {"MASCARA", xb::Value(source.mascara)},
       {"CAMPO", xb::Value(ColumnName(idcol))},
       {"LONGITUD", xb::Value(source.anchomax)},
       {"ANCHOMAX", xb::Value(source.anchomax)},
       {"CODEXPR", xb::Value(expression ? source.expression : DictName(source.table))},
       {"PARAMETRO", xb::Value(source.parametro)},
       {"CAMPOREL", xb::Value(source.field)},
       {"FUNDATOS", xb::Value(source.fundatos)},
       {"FUNCTIT", xb::Value(source.functit)},
       {"DIVISA", xb::Value(source.divisa)},
       {"LINEA", xb::Value(1)},
       {"PINICIAL", xb::Value(start)},
       {"IMPRIMIR", xb::Value(kind != KindOf(ColumnKind::kGroupExpression))},
       {"VISIBLE", xb::Value(expression && !source.visible.empty() ? source.visible : "S")}});
  columns->Flush();

  if (xb::WorkArea* recol = AreaOf(work.recol)) {
    // Each row names the table to search and its index, and EXPBUSCAR says what to take there: the
    // key of the next step, or the wanted field on the last row. For A to B to C, row 1 searches B
    // and holds the second key, and row 2 searches C and holds the field. Columns without a path
    // write no rows.
    for (size_t i = 0; i < path.size(); ++i) {
      if (!recol->AppendBlank()) break;
      PutValues(*recol,
                {{"INFORME", xb::Value(report)},
                 {"IDCOL", xb::Value(idcol)},
                 {"ORDEN", xb::Value(static_cast<int>(i) + 1)},
                 {"TABBUSCAR", xb::Value(path[i].destination)},
                 {"INDBUSCAR", xb::Value(path[i].tag)},
                 {"EXPBUSCAR", xb::Value(i + 1 < path.size() ? path[i + 1].key : source.field)},
                 {"INFDOC", xb::Value("I")},
                 {"IDCUERPO", xb::Value(0)}});
      recol->Flush();
    }
  }
  return AddResult::kAdded;
}

std::vector<ReportColumn> FormulaColumns(std::string_view columnas_work) {
  std::vector<ReportColumn> columns;
  if (xb::WorkArea* work = AreaOf(columnas_work))
    ForEachDictRow(*work, [&](xb::WorkArea& row) {
      ReportColumn c = ReadReportColumn(row);
      // Numbers and hours can be calculated with directly. Expression columns are let in whatever
      // their stored type.
      if (c.tipo == field_type::kNumber || c.tipo == field_type::kHours || IsExpressionKind(c.kind))
        columns.push_back(std::move(c));
      return true;
    });
  std::sort(columns.begin(), columns.end(),
            [](const ReportColumn& a, const ReportColumn& b) { return a.idcol < b.idcol; });
  return columns;
}

// Tests a formula against a temporary table that has the report's columns as fields, so the column
// names can be resolved without the report's data. A blank formula is refused at once, as is one
// whose table cannot be created.
bool TI_LCHECKEXPRESION(std::string_view formula, const std::vector<ReportColumn>& columns,
                        std::string_view folder) {
  if (xb::AllTrim(formula).empty()) return false;
  TTEmporal table;
  if (!table.Create({RowsStructure(columns)}, folder)) return false;
  // Declared after the table, so it is destroyed before it: the selection is given up while the
  // temporary area still exists.
  const xb::AreaGuard selected(xb::Areas().AreaOfAlias(table.acAlias.front()));
  if (FormulaTypeKnown(formula, columns)) return true;
  // A formula whose type is unknown as a whole is still accepted when every piece between slashes
  // has a known type: Colum1/Colum2 is tested as Colum1 and then Colum2. Without a slash the
  // single piece is the whole text, which fails again.
  size_t start = 0;
  const std::string text(formula);
  while (true) {
    const size_t slash = text.find('/', start);
    const std::string part =
        text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!FormulaTypeKnown(part, columns)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// TI_LDELETE serves here as the test for whether the formula names a column, just as it does
// before a delete. One hours column among those named is enough.
bool FormulaUsesHours(std::string_view formula, const std::vector<ReportColumn>& columns) {
  return std::any_of(columns.begin(), columns.end(), [&](const ReportColumn& c) {
    return c.tipo == field_type::kHours && TI_LDELETE(formula, c.campo);
  });
}

int NewCalculatedColumn(std::string_view columnas_work, std::string_view code, int kind,
                        std::string_view title, std::string_view formula, bool hours) {
  xb::WorkArea* work = AreaOf(columnas_work);
  if (work == nullptr) return 0;
  const int idcol = NextIdCol(columnas_work);
  const int start = FirstFreePosition(columnas_work, 1);
  if (!work->AppendBlank()) return 0;
  PutValues(*work, {{"INFORME", xb::Value(xb::Upper(xb::AllTrim(code)))},
                    {"IDCOL", xb::Value(idcol)},
                    {"TIPOCOL", xb::Value(kind)},
                    {"TITULO", xb::Value(std::string(title))},
                    {"DESCRIPC", xb::Value(std::string(title))},
                    {"DATOS", xb::Value(std::string(formula))},
                    {"ANCHO", xb::Value(30)},
                    {"LINEA", xb::Value(1)},
                    {"PINICIAL", xb::Value(start)},
                    {"LONGITUD", xb::Value(20)},
                    {"DECIMAL", xb::Value(6)},
                    {"ANCHOMAX", xb::Value(20)},
                    {"TIPO", xb::Value(hours ? "H" : "N")},
                    {"ALINEACION", xb::Value("D")},
                    {"CAMPO", xb::Value(ColumnName(idcol))},
                    {"IMPRIMIR", xb::Value(true)},
                    {"VISIBLE", xb::Value("S")}});
  work->Flush();
  return idcol;
}

// An unknown column gives a default ColumnEdit with no sign of failure. The type is not read, so
// saving the result unchanged leaves TIPO alone.
ColumnEdit ReadColumnEdit(std::string_view columnas_work, int idcol) {
  ColumnEdit e;
  xb::WorkArea* row = ColumnRow(columnas_work, idcol);
  if (row == nullptr) return e;
  e.title = xb::RTrim(FieldText(*row, "TITULO"));
  e.line = FieldInt(*row, "LINEA");
  e.start = FieldInt(*row, "PINICIAL");
  e.width = FieldInt(*row, "ANCHO");
  e.decimals = FieldInt(*row, "NUMDECIMAL");
  e.alignment = xb::AllTrim(FieldText(*row, "ALINEACION"));
  e.total = FieldFlag(*row, "TOTAL");
  e.picture = FieldFlag(*row, "PICTURE");
  e.printed = FieldFlag(*row, "IMPRIMIR");
  e.restart = FieldFlag(*row, "INIGRUPO");
  e.visible = xb::AllTrim(FieldText(*row, "VISIBLE"));
  // In other kinds DATOS holds a description, a relation key or an expression, which must not
  // appear as an editable formula.
  if (IsFormulaKind(FieldInt(*row, "TIPOCOL"))) e.formula = xb::AllTrim(FieldText(*row, "DATOS"));
  return e;
}

// Uses the same floor of 1 as the check in SaveColumnEdit, so the text names the limit that was
// applied.
std::string LineRangeText(int report_lines) {
  return "Los registros de este informe ocupan " + std::to_string(std::max(report_lines, 1)) +
         " líneas";
}

bool SaveColumnEdit(std::string_view columnas_work, int idcol, const ColumnEdit& edit,
                    int report_lines) {
  if (edit.line < 1 || edit.line > std::max(report_lines, 1)) {
    kit::ShowBox(kit::BoxKind::Alert, LineRangeText(report_lines), "Atención");
    return false;
  }
  xb::WorkArea* row = ColumnRow(columnas_work, idcol);
  if (row == nullptr) return false;
  // FirstFreePosition walks this same area, so the record number is kept and the area is put back
  // on the row before it is read or written again.
  const uint32_t recno = row->RecNo();
  // A column that changes line drops the start the user entered and goes after the last printed
  // column of the new line, where it overlaps nothing. On the same line the entered start is
  // stored as it is.
  const int start = FieldInt(*row, "LINEA") == edit.line
                        ? edit.start
                        : FirstFreePosition(columnas_work, edit.line, idcol);
  row->GoTo(recno);
  DictFieldValues values = {
      {"TITULO", xb::Value(edit.title)},        {"LINEA", xb::Value(edit.line)},
      {"PINICIAL", xb::Value(start)},           {"ANCHO", xb::Value(edit.width)},
      {"NUMDECIMAL", xb::Value(edit.decimals)}, {"ALINEACION", xb::Value(edit.alignment)},
      {"TOTAL", xb::Value(edit.total)},         {"PICTURE", xb::Value(edit.picture)},
      {"IMPRIMIR", xb::Value(edit.printed)},    {"INIGRUPO", xb::Value(edit.restart)},
      {"VISIBLE", xb::Value(edit.visible)}};
  // The same rule as in ReadColumnEdit: for other kinds edit.formula is ignored, as writing it
  // would wipe the key or expression held in DATOS.
  if (IsFormulaKind(FieldInt(*row, "TIPOCOL")))
    values.emplace_back("DATOS", xb::Value(edit.formula));
  // An empty type means no change, which is what ReadColumnEdit leaves.
  if (!edit.type.empty()) values.emplace_back("TIPO", xb::Value(edit.type));
  PutValues(*row, values);
  return row->Flush();
}

}  // namespace reports
