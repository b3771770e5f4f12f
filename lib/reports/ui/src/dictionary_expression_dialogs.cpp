// The expression (20114), value column (20111), copy (20116) and environment (20113) dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include "dictionary_form.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/dictionary_lookups.h"
#include "reports_ui/dictionary_window.h"
#include "reports_ui/expression_builder.h"
#include "window/dialog_items.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Maintains expressions, their value columns and the environments that group tables.
// MngExpresiones is the centre: its buttons open ExprColumna for a column and ExpBuilder for the
// function text, and its environment combo decides whether the table can be typed. Each dialog
// reads the current row or starts empty, edits copies, and reports through its bool whether
// something was stored. A refused accept leaves the dialog open with the focus on the field
// concerned.
constexpr int kExprDialog = 20114;
constexpr int kExprCode = 101, kExprDescription = 102, kExprEnvironment = 103, kExprTable = 104,
              kExprFunction = 105, kExprDataFunction = 106, kExprColumnFunction = 107,
              kExprGroup = 108, kExprCondition = 109, kExprColumns = 110, kExprColumnAdd = 111,
              kExprColumnEdit = 112, kExprColumnDelete = 113, kExprBuilder = 114;

constexpr int kColumnDialog = 20111;
constexpr int kColParameter = 101, kColType = 102, kColLength = 103, kColDecimals = 104,
              kColMask = 105, kColDescription = 106, kColName = 107;

constexpr int kDupDialog = 20116;
constexpr int kDupFrom = 101, kDupTo = 102;

constexpr int kEnvDialog = 20113;
constexpr int kEnvCode = 101, kEnvDescription = 102, kEnvAvailable = 103, kEnvChosen = 104,
              kEnvAdd = 105, kEnvRemove = 106, kEnvUp = 107, kEnvDown = 108;

reports::DictAlias ExpressionDialogAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

// The value columns' lines: parameter, description, type, width and mask.
std::vector<std::string> ColumnLines(const std::vector<reports::ExpressionColumn>& columns) {
  std::vector<std::string> lines;
  for (const reports::ExpressionColumn& c : columns) {
    lines.push_back(FormLine(
        {std::to_string(c.parameter), c.description, c.type, std::to_string(c.length), c.mask}));
  }
  return lines;
}

}  // namespace

// A parameter of 0 asks for a new column; any other value edits the column with that number.
bool ExprColumna(reports::TDictQZ& dict, std::string_view code, int parameter) {
  const reports::DictAlias alias = ExpressionDialogAliases(dict);
  reports::ExpressionColumn column;
  column.code = xb::Upper(xb::AllTrim(code));
  const bool is_new = parameter == 0;
  if (!is_new) {
    for (const reports::ExpressionColumn& c : reports::ExpressionColumns(alias, code)) {
      if (c.parameter == parameter) column = c;
    }
  } else {
    // A new column gets the highest number plus one and does not fill gaps: 1, 2 and 5 lead to 6,
    // and an expression without columns starts at 1.
    int highest = 0;
    for (const reports::ExpressionColumn& c : reports::ExpressionColumns(alias, code))
      highest = std::max(highest, c.parameter);
    column.parameter = highest + 1;
  }
  bool saved = false;
  FormSetup form;
  form.resource = kColumnDialog;
  form.init = [&](HWND h) {
    FormSetNumber(h, kColParameter, column.parameter);
    FillTypeCombo(h, kColType, column.type);
    FormSetNumber(h, kColLength, column.length);
    FormSetNumber(h, kColDecimals, column.decimals);
    window::SetDialogItemText(h, kColMask, column.mask);
    window::SetDialogItemText(h, kColDescription, column.description);
    window::SetDialogItemText(h, kColName, column.name);
    // Runs after type, length and decimals have been filled, since it works on those three
    // controls; the combo block repeats it when the type changes.
    FitFieldSizes(h, kColType, kColLength, kColDecimals);
  };
  form.combo_changes.push_back(
      {kColType, [](HWND h) { FitFieldSizes(h, kColType, kColLength, kColDecimals); }});
  form.accept = [&](HWND h) {
    reports::ExpressionColumn edited = column;
    // FormNumber gives 0 for an empty field and nothing for unreadable text; both end as 0 here
    // and are refused below. The cast drops decimals, so "2,5" becomes 2.
    edited.parameter = static_cast<int>(FormNumber(h, kColParameter).value_or(0));
    edited.type = ChosenTypeCode(h, kColType);
    // For length and decimals unreadable text becomes -1, which keeps it apart from the 0 of an
    // empty field when ExpressionColumnValid judges them.
    edited.length = static_cast<int>(FormNumber(h, kColLength).value_or(-1));
    edited.decimals = static_cast<int>(FormNumber(h, kColDecimals).value_or(-1));
    edited.mask = FormTrimmed(h, kColMask);
    edited.description = FormTrimmed(h, kColDescription);
    edited.name = FormCode(h, kColName);
    if (edited.parameter <= 0) return FormRefuse(h, kColParameter, "");
    if (!reports::ExpressionColumnValid(edited)) return FormRefuse(h, kColLength, "");
    // The number may have been edited, so the original parameter goes along with the new one; a
    // refusal returns to the number field without a message.
    if (!reports::SaveExpressionColumn(alias, edited, !is_new, parameter))
      return FormRefuse(h, kColParameter, "");
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

bool MngExpresiones(reports::TDictQZ& dict, bool is_new) {
  xb::WorkArea* expressions = dict.SlotArea(reports::kVExpresio);
  // Editing needs a current row, whereas a new expression can be made in an empty table.
  if (expressions == nullptr || (!is_new && expressions->Eof())) return false;
  const reports::DictAlias alias = ExpressionDialogAliases(dict);
  reports::ExpressionEntry entry;
  if (!is_new) {
    entry.code = xb::AllTrim(RowText(expressions, "CODIGO"));
    entry.description = RowText(expressions, "DESCRIPC");
    entry.environment = xb::AllTrim(RowText(expressions, "ENTORNO"));
    entry.table = xb::AllTrim(RowText(expressions, "TABLA"));
    entry.function = RowText(expressions, "EXPRESION");
    entry.data_function = RowText(expressions, "FUNDATOS");
    entry.column_function = RowText(expressions, "FUNCOLUMNA");
    entry.group = RowFlag(expressions, "GRUPO");
    entry.condition = RowText(expressions, "PRODUCTOS");
  }
  const std::string company = DictCompanyFolder(dict);
  // The columns belong to the code in the dialog: a new expression's code must be given first.
  const auto show_columns = [&alias](HWND h) {
    FormSetItems(h, kExprColumns,
                 ColumnLines(reports::ExpressionColumns(alias, FormCode(h, kExprCode))), false);
  };
  // Asks for the columns again and picks by list row. Gives 0 when no row is chosen, which the
  // buttons must test, because ExprColumna would take 0 as a request for a new column.
  const auto chosen_parameter = [&alias](HWND h) {
    const auto columns = reports::ExpressionColumns(alias, FormCode(h, kExprCode));
    const int row = FormChosen(h, kExprColumns, false);
    return row >= 0 && row < static_cast<int>(columns.size()) ? columns[row].parameter : 0;
  };
  // The environments to choose from ("" none); a chosen one's first table is the expression's.
  std::vector<std::string> environments = reports::EnvironmentCodes(alias);
  // The blank goes first so that position 0 means no environment, and combo positions match the
  // positions in this vector.
  environments.insert(environments.begin(), std::string());
  // With an environment chosen, the table is set to its first one and locked; without one, the
  // table can be typed. For environments "", "A" and "B", position 2 gives "B", while 0 and the -1
  // of no choice give "".
  const auto follow_environment = [&alias, &environments](HWND h) {
    const int chosen = FormChosen(h, kExprEnvironment, true);
    const std::string code =
        chosen > 0 && chosen < static_cast<int>(environments.size()) ? environments[chosen] : "";
    const std::vector<std::string> tables = reports::EnvironmentTables(alias, code);
    if (!tables.empty()) window::SetDialogItemText(h, kExprTable, tables.front());
    FormEnable(h, kExprTable, code.empty());
  };
  bool saved = false;
  FormSetup form;
  form.resource = kExprDialog;
  form.combo_changes.push_back({kExprEnvironment, follow_environment});
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kExprCode, entry.code);
    // The code of an existing expression cannot be changed here, so its columns stay tied to the
    // same code.
    FormEnable(h, kExprCode, is_new);
    window::SetDialogItemText(h, kExprDescription, entry.description);
    FormSetItems(h, kExprEnvironment, environments, true);
    // The codes are searched in upper case. A code that is not in the list falls back to position
    // 0, the blank one.
    const auto at =
        std::find(environments.begin(), environments.end(), xb::Upper(entry.environment));
    FormChoose(h, kExprEnvironment,
               at == environments.end() ? 0 : static_cast<int>(at - environments.begin()), true);
    window::SetDialogItemText(h, kExprTable, entry.table);
    window::SetDialogItemText(h, kExprFunction, entry.function);
    window::SetDialogItemText(h, kExprDataFunction, entry.data_function);
    window::SetDialogItemText(h, kExprColumnFunction, entry.column_function);
    window::SetDialogItemChecked(h, kExprGroup, entry.group);
    window::SetDialogItemText(h, kExprCondition, entry.condition);
    show_columns(h);
    // Must come last: it reads the combo's choice and may replace the table text set above.
    // Choosing by message does not notify the combo's change block, so it is called directly.
    follow_environment(h);
  };
  // Columns are stored by ExprColumna itself, or deleted at once, without waiting for this
  // dialog's OK; cancelling here does not take them back. A code is asked for first because the
  // column is filed under it.
  form.buttons.push_back({kExprColumnAdd, [&](HWND h) {
                            if (FormCode(h, kExprCode).empty()) return FormFocus(h, kExprCode);
                            if (ExprColumna(dict, FormCode(h, kExprCode), 0)) show_columns(h);
                          }});
  form.buttons.push_back({kExprColumnEdit, [&](HWND h) {
                            const int parameter = chosen_parameter(h);
                            if (parameter > 0 &&
                                ExprColumna(dict, FormCode(h, kExprCode), parameter))
                              show_columns(h);
                          }});
  form.buttons.push_back({kExprColumnDelete, [&](HWND h) {
                            const int parameter = chosen_parameter(h);
                            if (parameter > 0 && reports::DeleteExpressionColumn(
                                                     alias, FormCode(h, kExprCode), parameter))
                              show_columns(h);
                          }});
  // The builder gets the table and the function as they stand in the dialog, not as stored. If it
  // gives no text, the function is left untouched.
  form.buttons.push_back({kExprBuilder, [&dict](HWND h) {
                            if (const auto text =
                                    ExpBuilder(dict, FormCode(h, kExprTable),
                                               window::DialogItemText(h, kExprFunction)))
                              window::SetDialogItemText(h, kExprFunction, *text);
                          }});
  form.accept = [&](HWND h) {
    reports::ExpressionEntry edited;
    edited.code = FormCode(h, kExprCode);
    edited.description = FormTrimmed(h, kExprDescription);
    const int environment = FormChosen(h, kExprEnvironment, true);
    // The same bounds as in follow_environment: the blank row and no choice both save an empty
    // environment.
    edited.environment = environment > 0 && environment < static_cast<int>(environments.size())
                             ? environments[environment]
                             : "";
    edited.table = FormCode(h, kExprTable);
    edited.function = FormTrimmed(h, kExprFunction);
    edited.data_function = FormTrimmed(h, kExprDataFunction);
    edited.column_function = FormTrimmed(h, kExprColumnFunction);
    edited.group = window::DialogItemChecked(h, kExprGroup);
    edited.condition = FormTrimmed(h, kExprCondition);
    if (edited.code.empty()) return FormRefuse(h, kExprCode, "");
    // The table is checked here only when it was typed by hand; with an environment it came from
    // follow_environment.
    if (edited.environment.empty() && TI_LNOEXISTE(dict, edited.table))
      return FormRefuse(h, kExprTable, "");
    const std::string refusal = reports::SaveExpression(alias, edited, !is_new, company);
    // This one refusal concerns the function and is told apart by its exact wording; the rest send
    // the user to the code. Changing the text on either side would move the focus to the wrong
    // field.
    if (refusal == "Expresión incorrecta") return FormRefuse(h, kExprFunction, refusal, "Atención");
    if (!refusal.empty()) return FormRefuse(h, kExprCode, refusal);
    window::SetDialogItemText(h, kExprTable, edited.table);
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

// Copies the expression of the current row under the code typed by the user. The source code is
// read once, before the dialog, and is only shown there.
bool DupExpresiones(reports::TDictQZ& dict) {
  xb::WorkArea* expressions = dict.SlotArea(reports::kVExpresio);
  if (expressions == nullptr || expressions->Eof()) return false;
  const std::string from = xb::AllTrim(RowText(expressions, "CODIGO"));
  bool copied = false;
  FormSetup form;
  form.resource = kDupDialog;
  form.init = [&from](HWND h) { window::SetDialogItemText(h, kDupFrom, from); };
  form.accept = [&](HWND h) {
    // An empty target is not tested here; it goes to DuplicateExpression like any other. A refusal
    // is shown and the dialog stays open for another code.
    const std::string refusal =
        reports::DuplicateExpression(ExpressionDialogAliases(dict), from, FormCode(h, kDupTo));
    if (!refusal.empty()) return FormRefuse(h, kDupTo, refusal);
    copied = true;
    return true;
  };
  RunDictionaryForm(form);
  return copied;
}

// Edits an environment as two lists: the tables chosen, in order, and the described tables still
// available. The buttons move names between the vectors and show redraws both; nothing is stored
// until accept.
bool MngEntornos(reports::TDictQZ& dict, bool is_new) {
  xb::WorkArea* environments = dict.SlotArea(reports::kVEntorno);
  if (environments == nullptr || (!is_new && environments->Eof())) return false;
  const reports::DictAlias alias = ExpressionDialogAliases(dict);
  const std::string code = is_new ? std::string() : xb::AllTrim(RowText(environments, "ENTORNO"));
  const std::string description = is_new ? std::string() : RowText(environments, "DESCRIPC");
  std::vector<std::string> chosen =
      is_new ? std::vector<std::string>{} : reports::EnvironmentTables(alias, code);
  std::vector<std::string> available;
  // A table is offered only if it is not chosen already, so one name does not stand in both lists.
  for (const std::string& table : reports::DescribedTableNames(alias)) {
    if (std::find(chosen.begin(), chosen.end(), table) == chosen.end()) available.push_back(table);
  }
  // Refilling a list box clears its selection, so a caller that wants a row to stay selected must
  // pass it.
  const auto show = [&](HWND h, int chosen_row = -1) {
    FormSetItems(h, kEnvAvailable, available, false);
    FormSetItems(h, kEnvChosen, chosen, false);
    if (chosen_row >= 0) FormChoose(h, kEnvChosen, chosen_row, false);
  };
  const auto move = [&](HWND h, int step) {
    const int row = FormChosen(h, kEnvChosen, false);
    const int other = row + step;
    // The test on row is needed by itself: with nothing chosen row is -1, and a step of 1 gives
    // other 0, which would pass the range test.
    if (row < 0 || other < 0 || other >= static_cast<int>(chosen.size())) return;
    // The order matters because MngExpresiones takes the first table of an environment as the
    // expression's. Moving row 2 of A, B, C up gives A, C, B, with row 1 selected.
    std::swap(chosen[row], chosen[other]);
    show(h, other);
  };
  bool saved = false;
  FormSetup form;
  form.resource = kEnvDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kEnvCode, code);
    FormEnable(h, kEnvCode, is_new);
    window::SetDialogItemText(h, kEnvDescription, description);
    show(h);
  };
  form.buttons.push_back({kEnvAdd, [&](HWND h) {
                            const int row = FormChosen(h, kEnvAvailable, false);
                            if (row < 0 || row >= static_cast<int>(available.size())) return;
                            // Appended at the end, so adding does not change which table comes
                            // first. The name is copied before the erase, which shifts the rows
                            // after it.
                            chosen.push_back(available[row]);
                            available.erase(available.begin() + row);
                            show(h);
                          }});
  form.buttons.push_back({kEnvRemove, [&](HWND h) {
                            const int row = FormChosen(h, kEnvChosen, false);
                            if (row < 0 || row >= static_cast<int>(chosen.size())) return;
                            available.push_back(chosen[row]);
                            // Sorted again so that a returned table takes its alphabetical place
                            // rather than the end; the chosen list is never sorted.
                            std::sort(available.begin(), available.end());
                            chosen.erase(chosen.begin() + row);
                            show(h);
                          }});
  form.buttons.push_back({kEnvUp, [&move](HWND h) { move(h, -1); }});
  form.buttons.push_back({kEnvDown, [&move](HWND h) { move(h, 1); }});
  form.accept = [&](HWND h) {
    const std::string new_code = FormCode(h, kEnvCode);
    if (new_code.empty()) return FormRefuse(h, kEnvCode, "");
    // A new environment may not take a code that already has tables, which would otherwise be
    // handed to SaveEnvironment as if it were free. An existing one skips the test, as it has
    // tables of its own.
    if (is_new && !reports::EnvironmentTables(alias, new_code).empty())
      return FormRefuse(h, kEnvCode, "");
    // At least one table is required, which is also what lets the test above recognise a code in
    // use.
    if (chosen.empty()) return FormRefuse(h, kEnvAvailable, "");
    if (!reports::SaveEnvironment(alias, new_code, FormTrimmed(h, kEnvDescription), chosen))
      return FormRefuse(h, kEnvCode, "");
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

}  // namespace reports_ui
