// The expression builder and the function picker.
#include "reports_ui/expression_builder.h"

#include <windows.h>

#include "dictionary_form.h"
#include "reports/dictionary_catalogue.h"
#include "reports/generator_vocabularies.h"
#include "window/dialog_items.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Lets the user put together an expression in an edit field, either by typing or with buttons that
// insert operators, field names and functions at the caret. The fields come from the dictionary's
// description of one table, and the functions from a second form opened above the first. Both
// forms yield their text through a variable that the accept step fills, and an unaccepted form
// yields nullopt.
constexpr int kExpBuilderDialog = 20112;
constexpr int kBuilderText = 101, kBuilderFields = 102, kBuilderFirstOperator = 110,
              kBuilderField = 125, kBuilderFunctions = 126;

constexpr int kPickerDialog = 20119;
constexpr int kPickerList = 101, kPickerHeader = 102;

// Puts the text in at the caret of the builder's edit field (replacing a selection).
void BuilderInsert(HWND dialog, const std::string& text) {
  HWND edit = GetDlgItem(dialog, kBuilderText);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  // The click moved the focus to a button; giving it back lets typing go on after the inserted
  // text.
  SetFocus(edit);
}

struct PickerFunction {
  std::string name, description, type;
};

std::vector<PickerFunction> PickerFunctions() {
  std::vector<PickerFunction> functions;
  const xb::ArrayPtr list = reports::TI_AFUNCIONES();
  if (!list) return functions;
  for (const xb::Value& row : *list) {
    // Cell index 3 is read below, so a row with fewer than four cells is left out.
    if (!row.IsArray() || !row.AsArray() || row.AsArray()->size() < 4) continue;
    const xb::Array& cells = *row.AsArray();
    functions.push_back({std::string(cells[0].TextOr()), std::string(cells[1].TextOr()),
                         std::string(cells[3].TextOr())});
  }
  return functions;
}

}  // namespace

const std::vector<std::string>& BuilderOperators() {
  // The position sets the button: entry i belongs to control 110 + i. The fifteen entries take 110
  // to 124, and a sixteenth would collide with kBuilderField at 125.
  static const std::vector<std::string> operators{
      " = ",  " <> ", " .and. ", " + ", " < ", " > ", " .or. ", " - ",
      " <= ", " >= ", " .not. ", " * ", " ( ", " ) ", " $ "};
  return operators;
}

std::string FunctionInsertText(std::string_view name) {
  std::string text = xb::AllTrim(name);
  // Drops one closing bracket so that the argument can be typed straight after the insertion:
  // "STR()" goes in as "STR(".
  if (!text.empty() && text.back() == ')') text.pop_back();
  return text;
}

std::optional<std::string> SelectFunction() {
  const std::vector<PickerFunction> functions = PickerFunctions();
  std::optional<std::string> chosen;
  FormSetup form;
  form.resource = kPickerDialog;
  form.init = [&functions](HWND h) {
    window::SetDialogItemText(h, kPickerHeader, FormLine({"Nombre", "Descripción", "Tipo"}));
    std::vector<std::string> lines;
    for (const PickerFunction& f : functions)
      lines.push_back(FormLine({f.name, f.description, f.type}));
    FormSetItems(h, kPickerList, lines, false);
    FormChoose(h, kPickerList, 0, false);
  };
  form.accept = [&](HWND h) {
    const int row = FormChosen(h, kPickerList, false);
    // Rows and functions share one order, so the row is the index; one outside the vector is
    // refused before it is used.
    if (row < 0 || row >= static_cast<int>(functions.size())) return FormRefuse(h, kPickerList, "");
    chosen = FunctionInsertText(functions[row].name);
    return true;
  };
  if (!RunDictionaryForm(form)) return std::nullopt;
  return chosen;
}

std::optional<std::string> ExpBuilder(reports::TDictQZ& dict, std::string_view table,
                                      std::string_view text) {
  const std::vector<reports::FieldLine> fields =
      reports::DescribedFields([&dict](int slot) { return dict.Alias(slot); }, table);
  std::string result;
  FormSetup form;
  form.resource = kExpBuilderDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kBuilderText, text);
    std::vector<std::string> names;
    for (const reports::FieldLine& field : fields) names.push_back(field.name);
    FormSetItems(h, kBuilderFields, names, false);
    HWND edit = GetDlgItem(h, kBuilderText);
    const int end = GetWindowTextLengthA(edit);
    // Equal start and end mean no selection, so the first insertion is appended instead of
    // replacing the text passed in.
    SendMessageA(edit, EM_SETSEL, end, end);
  };
  const std::vector<std::string>& operators = BuilderOperators();
  for (size_t i = 0; i < operators.size(); ++i) {
    form.buttons.push_back({kBuilderFirstOperator + static_cast<int>(i),
                            [op = operators[i]](HWND h) { BuilderInsert(h, op); }});
  }
  const auto insert_field = [&fields](HWND h) {
    const int chosen = FormChosen(h, kBuilderFields, false);
    if (chosen >= 0 && chosen < static_cast<int>(fields.size()))
      BuilderInsert(h, fields[chosen].name);
  };
  form.buttons.push_back({kBuilderField, insert_field});
  form.buttons.push_back({kBuilderFunctions, [](HWND h) {
                            // Leaving the picker without a choice inserts nothing and the
                            // builder's text stays unchanged.
                            if (const auto function = SelectFunction()) BuilderInsert(h, *function);
                          }});
  form.accept = [&result](HWND h) {
    result = window::DialogItemText(h, kBuilderText);
    return true;
  };
  if (!RunDictionaryForm(form)) return std::nullopt;
  // May be an empty string, which is an accepted empty expression and differs from nullopt.
  return result;
}

}  // namespace reports_ui
