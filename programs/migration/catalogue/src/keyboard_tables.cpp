// The till's tables of the company: ClavesC, IClaves, CodCaja, the keyboard configurations with
// the delivered touch keyboard "TAC" and the rows later versions added per keyboard, the
// remittance layouts and the departments.
#include <string>
#include <utility>
#include <vector>

#include "migration/origin_tables.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;
using Row = FieldValues;

// Stops at the first match and leaves the area wherever the walk ended, so callers must not count
// on the current row afterwards.
bool HasTouchRows(xb::WorkArea& area) {
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    if (xb::AllTrim(FieldValue(area, "CCODCONF").TextOr()) == "TAC") return true;
  }
  return false;
}

// The template's "TAC" rows (root\DBF) appended to the step's table when it has none.
void AppendTouchRows(const StepContext& context, const std::string& table) {
  xb::WorkArea& area = *context.destination;
  // This check makes the append repeatable: ConvertKeyboardTables can run it on ConfKey twice
  // without doubling the rows.
  if (HasTouchRows(area) || !FolderHolds(context.folders.templates, table + ".dbf")) return;
  WithOriginTable(context.folders.templates, table, "PLANTILLATAC", [&](xb::WorkArea& tmpl) {
    ForEachRecord(tmpl, [&] {
      // Codes are compared trimmed, since the field may come padded with blanks.
      if (xb::AllTrim(FieldValue(tmpl, "CCODCONF").TextOr()) != "TAC") return;
      if (area.AppendBlank()) area.CopyRecordFrom(tmpl, true);
    });
  });
}

// Each keyboard of the converted ConfKey: its code and whether it is a touch keyboard.
std::vector<std::pair<std::string, bool>> Keyboards(const StepContext& context) {
  // Reads the destination's ConfKey and not the origin's, so the ConfKey step must have run first;
  // the list then also holds a touch keyboard appended by that step. Without the file the list is
  // empty and the callers add no rows per keyboard.
  std::vector<std::pair<std::string, bool>> keyboards;
  if (!FolderHolds(context.folders.destination, "ConfKey.dbf")) return keyboards;
  WithOriginTable(context.folders.destination, "ConfKey", "CONFKEYCONV", [&](xb::WorkArea& keys) {
    ForEachRecord(keys, [&] {
      keyboards.emplace_back(std::string(FieldValue(keys, "CCODCONF").TextOr()),
                             FieldFlag(keys, "LTACTIL"));
    });
  });
  return keyboards;
}

// Leaves the appended row current, which KeyButtons relies on to set one more field. Fields
// missing from the given row keep their blank values.
void AddRow(xb::WorkArea& area, const std::string& code, const Row& row) {
  if (!area.AppendBlank()) return;
  FieldPut(area, "CCODCONF", Value(code));
  PutFields(area, row);
}

void KeyActions(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  if (!context.run.profile.lConConfTac) {
    for (const auto& [code, touch] : Keyboards(context)) {
      AddRow(area, code,
             {{"CLITERAL", Value("Moneda")},
              {"NKEY", Value(77)},
              {"NCONTROL", Value(17)},
              {"CBOTON", Value("CTRL + M")},
              {"NACTION", Value(4)},
              {"LVISIBLE", Value(true)}});
    }
    AppendTouchRows(context, "ConfKeyC");
  }
}

void KeyPositions(const StepContext& context) {
  if (!context.run.profile.lConConfTac) AppendTouchRows(context, "ConfKeyD");
}

// Three separate profile flags decide what is added, so an origin may get any combination. With
// two keyboards and neither lConMtrCa nor lDesde2003 set, six rows are added: actions 23, 24 and
// 25 for each keyboard.
void KeyButtons(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  const OriginProfile& p = context.run.profile;
  for (const auto& [code, touch] : Keyboards(context)) {
    if (!p.lConMtrCa) {
      AddRow(area, code, {{"NACTION", Value(23)}});
      AddRow(area, code, {{"NACTION", Value(24)}});
      // Works on the row AddRow left current, the one with NACTION 24. A row added between the two
      // calls would receive the flag instead.
      if (!p.lConInven && touch) FieldPut(area, "LCAPTURAR", FieldValue(area, "LVISIBLE"));
    }
    if (!p.lDesde2003) {
      AddRow(area, code,
             {{"CLITERAL", Value("Albar\xe1n")},
              {"NKEY", Value(66)},
              {"NCONTROL", Value(17)},
              {"CBOTON", Value("Ctrl + B")},
              {"NACTION", Value(25)},
              {"LVISIBLE", Value(true)},
              {"LCAPTURAR", Value(true)}});
    }
  }
  if (!p.lConConfTac) AppendTouchRows(context, "ConfKeyP");
}

// Departments: a point-of-sale origin's sections, otherwise the origin's departments.
void Departments(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  // A point-of-sale origin names these columns CCODSEC and CDESSEC, so copying by name would not
  // match them and a field map is used. Any other origin is copied by field name.
  if (context.run.lOrigenTpv) {
    WithOriginTable(context.folders.origin, "Depart", "DEPARTANT", [&](xb::WorkArea& origin) {
      xb::Areas().Select(area.number());
      FillByFieldMap(
          area, origin,
          {{.field = "CCODDEP", .from = "CCODSEC"}, {.field = "CDESDEP", .from = "CDESSEC"}});
    });
    return;
  }
  WithOriginTable(context.folders.origin, "Depart", "DEPARTANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    AppendByName(area, origin);
  });
}

// Z+A when the origin holds the table (and is of level 7 or 9 when asked); `only_then`: the
// destination is not touched otherwise (the step has nothing else to do).
TableStep WhenHeld(TableStep step, bool level7, bool only_then = false) {
  const std::string file = step.table + ".dbf";
  step.pattern = Pattern::ZA;
  step.fill_if = level7 ? Level7And(OriginHas(file)) : OriginHas(file);
  // ClavesC, for example, is skipped altogether when the origin lacks it. ConfKeyC leaves step_if
  // unset, because its after action may have rows to add even when there is nothing to copy.
  if (only_then) step.step_if = step.fill_if;
  return step;
}

}  // namespace

void ConvertKeyboardTables(const StepContext& context) {
  // ConfKey has to stay ahead of ConfKeyC and ConfKeyP: their after actions read the keyboards
  // from the converted ConfKey.
  const std::vector<TableStep> steps = {
      WhenHeld({.table = "ClavesC"}, true, true),
      WhenHeld({.table = "IClaves"}, true, true),
      WhenHeld({.table = "CodCaja",
                .tags = {{"cCodCaja1", "cCodCaja"}, {"cDesCaja2", "Upper( cDescrip )"}}},
               true, true),
      WhenHeld({.table = "ConfKey",
                .tags = {{"ConfKE", "cCodConf"}, {"ConfKED", "Upper( cDescrip )"}},
                .after = {[](const StepContext& c) { AppendTouchRows(c, "ConfKey"); }}},
               true),
      WhenHeld({.table = "ConfKeyC",
                .tags = {{"ConfKC", "cCodConf + Str( nAction, 2 )"}},
                .after = {KeyActions}},
               false),
      WhenHeld({.table = "ConfKeyD",
                .tags = {{"ConfKD", "cCodConf + Str( nPos, 2 )"}},
                .after = {KeyPositions}},
               false),
      WhenHeld({.table = "ConfKeyP",
                .tags = {{"ConfKP", "cCodConf + Str( nAction, 2 )"}},
                .after = {KeyButtons}},
               false),
      WhenHeld(
          {.table = "ConfTac", .tags = {{"cCodTac", "cCodTac"}, {"cDescrip", "Upper( cDescrip )"}}},
          false),
      WhenHeld({.table = "ConfRemL", .tags = {{"cCodRem", "cCodigo + Str( nOrden, 2 )"}}}, false),
      WhenHeld({.table = "ConfRemT", .tags = {{"cCodRem", "cCodigo"}}}, false),
  };
  RunTableSteps(steps, context);
  // The touch keyboard again at the end of the group, for origins without one.
  if (!context.run.profile.lConConfTac) {
    // Unlike the ConfKey step in the list, this one names no pattern and no fill condition; its
    // work is the after action, which adds nothing if the "TAC" rows are already there.
    RunTableStep({.table = "ConfKey",
                  .tags = {{"ConfKE", "cCodConf"}, {"ConfKED", "Upper( cDescrip )"}},
                  .after = {[](const StepContext& c) { AppendTouchRows(c, "ConfKey"); }},
                  .meter = false},
                 context);
  }
  RunTableStep({.table = "Depart",
                .tags = {{"cCodDep", "cCodDep"}, {"cDesDep", "Upper( cDesDep )"}},
                .pattern = Pattern::Z,
                .fill_if = Level7And(OriginHas("Depart.Dbf")),
                .after = {[](const StepContext& c) {
                  // Departments opens the origin's table itself, so the level and the file are
                  // tested again here and not left to fill_if alone.
                  if (c.run.LaterLevel() && FolderHolds(c.folders.origin, "Depart.Dbf"))
                    Departments(c);
                }}},
               context);
}

}  // namespace migration
