// The table (20122), field (20124) and tag (20117) dialogs.
#include <string>
#include <utility>
#include <vector>

#include "base/process_state.h"
#include "dictionary_form.h"
#include "reports/dictionary_tables.h"
#include "reports/generator_vocabularies.h"
#include "reports_ui/dictionary_actions.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/dictionary_lookups.h"
#include "reports_ui/dictionary_window.h"
#include "window/dialog_items.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Runs three modal forms over the dictionary's work areas: one for a table row, one for a field
// row with its coded values, one for an index tag. Each editor reads the current row into local
// state, fills the dialog from its init step, checks the typed data in its accept step and hands
// an entry to the reports library for saving. The result is true only when that save went through.
// The caller must have placed the area on the wanted row first, unless it asks for a new field or
// tag.
constexpr int kTableDialog = 20122;
constexpr int kTableName = 101, kTableDescription = 102, kTableFile = 103, kTableFolder = 104,
              kTableExact = 105, kTableVisible = 106, kTableTemporary = 107, kTableCondition = 108,
              kTableRelative = 109;

// The ids from 120 to 127 are the controls of the coded values page; a control added to that page
// must also join the on_second list in MngCampo.
constexpr int kFieldDialog = 20124;
constexpr int kFieldTable = 101, kFieldName = 102, kFieldDescription = 103, kFieldType = 104,
              kFieldLength = 105, kFieldDecimals = 106, kFieldVisible = 107, kFieldMask = 108,
              kFieldWidth = 109, kFieldCurrency = 110, kFieldTitle = 111, kFieldCondition = 112,
              kFieldValues = 120, kFieldValue = 121, kFieldResult = 122, kFieldValueAdd = 123,
              kFieldValueChange = 124, kFieldValueDelete = 125, kFieldValueLabel = 126,
              kFieldResultLabel = 127, kFieldPages = 130;

constexpr int kTagDialog = 20117;
constexpr int kTagTable = 101, kTagName = 102, kTagKey = 103, kTagDescription = 104,
              kTagCheck = 105;

// The returned function keeps a reference to the dictionary, so it must not outlive it. The
// callers here use it within one accept step.
reports::DictAlias TableDialogAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

// The position (from 0) of a type code in TI_ACTIPOS ("F" is a date); 0 when unknown.
int TypePosition(std::string code) {
  // Both codes share one combo entry, so a field stored as "F" is read back from the dialog as
  // "D".
  if (code == "F") code = "D";
  const std::vector<std::string> codes = FormTexts(reports::TI_ACTIPOS());
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code) return static_cast<int>(i);
  }
  return 0;
}

// Reverse of TypePosition. A position outside the list, such as -1 for no selection, gives "C", so
// callers get a usable code in every case.
std::string TypeCodeAt(int position) {
  const std::vector<std::string> codes = FormTexts(reports::TI_ACTIPOS());
  return position >= 0 && position < static_cast<int>(codes.size()) ? codes[position] : "C";
}

// The folder applies only to a table whose file lives in a fixed folder.
void TableFolderFollowsExact(HWND dialog) {
  // Runs at init and again on each click of the check box, so the two controls match its state
  // from the start.
  const bool exact = window::DialogItemChecked(dialog, kTableExact);
  FormEnable(dialog, kTableFolder, exact);
  FormEnable(dialog, kTableRelative, exact);
}

}  // namespace

// The field dialog's sizes follow the type chosen: the length only for texts and numbers,
// decimals only for numbers, fixed lengths for dates and logicals.
void FitFieldSizes(HWND dialog, int type_id, int length_id, int decimals_id) {
  const std::string type = TypeCodeAt(FormChosen(dialog, type_id, true));
  // A box without a readable number counts as 0 here, while the accept step of MngCampo turns it
  // into -1.
  int length = static_cast<int>(FormNumber(dialog, length_id).value_or(0));
  int decimals = static_cast<int>(FormNumber(dialog, decimals_id).value_or(0));
  // Length and decimals are passed as variables and written back to the boxes below, so the
  // adjusted sizes replace what the user had typed.
  reports::FitFieldSizeToType(type, length, decimals);
  FormSetNumber(dialog, length_id, length);
  FormSetNumber(dialog, decimals_id, decimals);
  // Enabling comes after the sizes are written: with "D" chosen both boxes are locked and show the
  // fitted values, with "C" only the length stays open, with "N" both do.
  FormEnable(dialog, length_id, type == "C" || type == "N");
  FormEnable(dialog, decimals_id, type == "N");
}

// The texts shown come from TI_ATIPOS but the position comes from TI_ACTIPOS, so the two lists
// must keep the same order and length. An unknown code selects the first entry.
void FillTypeCombo(HWND dialog, int id, const std::string& code) {
  FormSetItems(dialog, id, FormTexts(reports::TI_ATIPOS()), true);
  FormChoose(dialog, id, TypePosition(code), true);
}

std::string ChosenTypeCode(HWND dialog, int id) { return TypeCodeAt(FormChosen(dialog, id, true)); }

// Edits the row on which the tables area stands; without an area, or at its end, it returns false
// and opens no dialog. The lambdas capture locals by reference, which works because the form is
// run before this method returns.
bool EditTable(reports::TDictQZ& dict) {
  xb::WorkArea* tablas = dict.SlotArea(reports::kVTablas);
  if (tablas == nullptr || tablas->Eof()) return false;
  // The name is kept as it was before editing and goes to SaveTableEntry beside the new one, so a
  // renamed table can still be matched to its old name.
  const std::string old_name = xb::Upper(xb::AllTrim(RowText(tablas, "TABLA")));
  bool saved = false;
  FormSetup form;
  form.resource = kTableDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kTableName, old_name);
    window::SetDialogItemText(h, kTableDescription, RowText(tablas, "DESCRIPC"));
    window::SetDialogItemText(h, kTableFile, RowText(tablas, "FICHERO"));
    window::SetDialogItemText(h, kTableFolder, RowText(tablas, "RUTA"));
    window::SetDialogItemChecked(h, kTableExact, RowFlag(tablas, "EXACTA"));
    // Anything but "N" counts as visible, so a row with a blank VISIBLE opens with the box
    // checked.
    window::SetDialogItemChecked(h, kTableVisible, xb::AllTrim(RowText(tablas, "VISIBLE")) != "N");
    window::SetDialogItemChecked(h, kTableTemporary, RowFlag(tablas, "TEMPORAL"));
    window::SetDialogItemText(h, kTableCondition, RowText(tablas, "PRODUCTOS"));
    // Must follow the setting of the exact check box above, because it reads that box to decide
    // which controls are enabled.
    TableFolderFollowsExact(h);
  };
  form.buttons.push_back({kTableExact, TableFolderFollowsExact});
  // Replaces the typed folder with a route worked out against the program's folder. When no route
  // can be made, the text stays as typed and the reason is passed to FormRefuse.
  form.buttons.push_back({kTableRelative, [](HWND h) {
                            std::string refusal;
                            const auto route = reports::RelativeRoute(
                                base::CPATHEXE(), FormTrimmed(h, kTableFolder), &refusal);
                            if (!route) {
                              FormRefuse(h, kTableFolder, refusal);
                              return;
                            }
                            window::SetDialogItemText(h, kTableFolder, *route);
                          }});
  // The checks run in a fixed order and the first failure ends the attempt, before anything is
  // written. Only a save that returns an empty refusal sets saved.
  form.accept = [&](HWND h) {
    reports::TableEntry entry;
    entry.table = FormCode(h, kTableName);
    entry.description = FormTrimmed(h, kTableDescription);
    entry.file = FormTrimmed(h, kTableFile);
    entry.exact = window::DialogItemChecked(h, kTableExact);
    entry.folder = FormTrimmed(h, kTableFolder);
    entry.visible = window::DialogItemChecked(h, kTableVisible);
    entry.temporary = window::DialogItemChecked(h, kTableTemporary);
    entry.condition = FormTrimmed(h, kTableCondition);
    if (entry.table.empty()) return FormRefuse(h, kTableName, "");
    if (entry.description.empty()) return FormRefuse(h, kTableDescription, "");
    // A folder is demanded only when the exact box is checked; otherwise it may stay empty.
    if (entry.exact && entry.folder.empty()) return FormRefuse(h, kTableFolder, "");
    const std::string refusal = reports::SaveTableEntry(TableDialogAliases(dict), entry, old_name);
    // SaveTableEntry reports failure as text, and whatever the cause, the refusal is placed on the
    // name box.
    if (!refusal.empty()) return FormRefuse(h, kTableName, refusal);
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

// Adds or edits one field. For a new one the table argument gives the starting table; for an
// existing one the argument is ignored and the current row supplies it. Nothing is stored until
// accept calls SaveField, so the coded values are edited in a local copy and a cancelled dialog
// leaves them untouched.
bool MngCampo(reports::TDictQZ& dict, std::string_view table, bool is_new) {
  xb::WorkArea* campos = dict.SlotArea(reports::kVCampos);
  // A new field needs only the open area, so it can be added while the area is at its end, as with
  // an empty list.
  if (campos == nullptr || (!is_new && campos->Eof())) return false;
  xb::WorkArea* values_area = dict.SlotArea(reports::kVCampoRes);
  reports::FieldEntry entry;
  if (is_new) {
    // A new field starts as a text of length 10; its order stays at the default of FieldEntry.
    entry.table = xb::Upper(xb::AllTrim(table));
    entry.type = "C";
    entry.length = 10;
  } else {
    entry.table = xb::Upper(xb::AllTrim(RowText(campos, "TABLA")));
    entry.order = static_cast<int>(RowNumber(campos, "ORDEN"));
    entry.name = xb::AllTrim(RowText(campos, "CAMPO"));
    entry.type = xb::AllTrim(RowText(campos, "TIPO"));
    entry.length = static_cast<int>(RowNumber(campos, "LONGITUD"));
    entry.decimals = static_cast<int>(RowNumber(campos, "DECIMAL"));
    entry.description = RowText(campos, "DESCRIPC");
    entry.visible = xb::AllTrim(RowText(campos, "VISIBLE")) != "N";
    entry.mask = RowText(campos, "MASCARA");
    entry.max_width = static_cast<int>(RowNumber(campos, "ANCHOMAX"));
    entry.currency = RowText(campos, "DIVISA");
    entry.title_function = RowText(campos, "FUNCTIT");
    entry.condition = RowText(campos, "PRODUCTOS");
    // The coded values area is optional: without it the dialog opens with an empty list. The scan
    // goes through the whole area and leaves it at its end.
    if (values_area != nullptr) {
      for (values_area->GoTop(); !values_area->Eof(); values_area->Skip()) {
        if (values_area->Deleted()) continue;
        // Table and field names are compared trimmed and in capitals, so "Codigo " in one area
        // matches "CODIGO" in the other.
        if (xb::Upper(xb::AllTrim(RowText(values_area, "TABLA"))) == entry.table &&
            xb::Upper(xb::AllTrim(RowText(values_area, "CAMPO"))) == xb::Upper(entry.name))
          entry.values.emplace_back(xb::AllTrim(RowText(values_area, "VALOR")),
                                    RowText(values_area, "RESULTA"));
      }
    }
  }
  // Working copy changed by the add, change and delete buttons; entry.values keeps what was
  // loaded.
  std::vector<std::pair<std::string, std::string>> values = entry.values;
  // Rebuilds the list in the order of the vector. The handlers below use the chosen line as an
  // index into values, so each change to the vector must be followed by this call.
  const auto show_values = [&values](HWND h) {
    std::vector<std::string> lines;
    for (const auto& [value, result] : values) lines.push_back(FormLine({value, result}));
    FormSetItems(h, kFieldValues, lines, false);
  };
  bool saved = false;
  FormSetup form;
  form.resource = kFieldDialog;
  // The coded values have a page of their own.
  form.pages = FormPages{
      .tab = kFieldPages,
      .first = "Campo",
      .second = "Valores",
      .on_second = {kFieldValues, kFieldValue, kFieldResult, kFieldValueAdd, kFieldValueChange,
                    kFieldValueDelete, kFieldValueLabel, kFieldResultLabel}};
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kFieldTable, entry.table);
    window::SetDialogItemText(h, kFieldName, entry.name);
    window::SetDialogItemText(h, kFieldDescription, entry.description);
    FillTypeCombo(h, kFieldType, entry.type);
    FormSetNumber(h, kFieldLength, entry.length);
    FormSetNumber(h, kFieldDecimals, entry.decimals);
    window::SetDialogItemChecked(h, kFieldVisible, entry.visible);
    window::SetDialogItemText(h, kFieldMask, entry.mask);
    FormSetNumber(h, kFieldWidth, entry.max_width);
    window::SetDialogItemText(h, kFieldCurrency, entry.currency);
    window::SetDialogItemText(h, kFieldTitle, entry.title_function);
    window::SetDialogItemText(h, kFieldCondition, entry.condition);
    show_values(h);
    // Comes last because it reads the type, length and decimals already placed in the dialog, and
    // locks the boxes that the type does not use.
    FitFieldSizes(h, kFieldType, kFieldLength, kFieldDecimals);
  };
  form.combo_changes.push_back(
      {kFieldType, [](HWND h) { FitFieldSizes(h, kFieldType, kFieldLength, kFieldDecimals); }});
  // Copies the chosen pair into the two edit boxes, from where the change button takes it back.
  form.list_changes.push_back({kFieldValues, [&values](HWND h) {
                                 const int chosen = FormChosen(h, kFieldValues, false);
                                 // With nothing chosen the index is negative, so this check has to
                                 // come before values is indexed; the change and delete buttons
                                 // repeat it.
                                 if (chosen < 0 || chosen >= static_cast<int>(values.size()))
                                   return;
                                 window::SetDialogItemText(h, kFieldValue, values[chosen].first);
                                 window::SetDialogItemText(h, kFieldResult, values[chosen].second);
                               }});
  form.buttons.push_back({kFieldValueAdd, [&](HWND h) {
                            const std::string value = FormTrimmed(h, kFieldValue);
                            // An empty value is not added; the focus goes back to its box. The
                            // result may be empty.
                            if (value.empty()) return FormFocus(h, kFieldValue);
                            values.emplace_back(value, FormTrimmed(h, kFieldResult));
                            show_values(h);
                          }});
  form.buttons.push_back(
      {kFieldValueChange, [&](HWND h) {
         const int chosen = FormChosen(h, kFieldValues, false);
         if (chosen < 0 || chosen >= static_cast<int>(values.size())) return;
         values[chosen] = {FormTrimmed(h, kFieldValue), FormTrimmed(h, kFieldResult)};
         show_values(h);
       }});
  form.buttons.push_back({kFieldValueDelete, [&](HWND h) {
                            const int chosen = FormChosen(h, kFieldValues, false);
                            if (chosen < 0 || chosen >= static_cast<int>(values.size())) return;
                            values.erase(values.begin() + chosen);
                            show_values(h);
                          }});
  // A refused value is on the first page: it is shown before the focus goes there.
  const auto refuse_on_first = [&form](HWND h, int id, const std::string& text) {
    FormShowPage(h, *form.pages, 0);
    return FormRefuse(h, id, text);
  };
  // Collects the whole form first, then checks table, name, name clash and sizes in that order,
  // and saves last. Each refusal leaves saved at false.
  form.accept = [&](HWND h) {
    const reports::DictAlias alias = TableDialogAliases(dict);
    // Starting from entry keeps what the dialog has no control for, such as the order number that
    // identifies an existing field.
    reports::FieldEntry edited = entry;
    edited.table = FormCode(h, kFieldTable);
    edited.name = FormCode(h, kFieldName);
    edited.description = FormTrimmed(h, kFieldDescription);
    edited.type = ChosenTypeCode(h, kFieldType);
    // Length and decimals become -1 when no number can be read, which keeps a blank box distinct
    // from a typed 0 in the size check. The width below treats a blank as 0.
    edited.length = static_cast<int>(FormNumber(h, kFieldLength).value_or(-1));
    edited.decimals = static_cast<int>(FormNumber(h, kFieldDecimals).value_or(-1));
    edited.visible = window::DialogItemChecked(h, kFieldVisible);
    edited.mask = FormTrimmed(h, kFieldMask);
    edited.max_width = static_cast<int>(FormNumber(h, kFieldWidth).value_or(0));
    edited.currency = FormCode(h, kFieldCurrency);
    edited.title_function = FormTrimmed(h, kFieldTitle);
    edited.condition = FormTrimmed(h, kFieldCondition);
    edited.values = values;
    // The table box is checked for existing fields too, since its text is read back as the table
    // of the saved entry.
    if (TI_LNOEXISTE(dict, edited.table)) return refuse_on_first(h, kFieldTable, "");
    if (edited.name.empty()) return refuse_on_first(h, kFieldName, "");
    // An existing field passes its own order so that its unchanged name does not count as taken; a
    // new one passes 0.
    if (reports::FieldNameTaken(alias, edited.table, edited.name, is_new ? 0 : entry.order))
      return refuse_on_first(h, kFieldName, "");
    if (!reports::FieldSizeValid(edited.type, edited.length, edited.decimals))
      return refuse_on_first(h, kFieldLength, "");
    if (!reports::SaveField(alias, edited, !is_new)) return refuse_on_first(h, kFieldName, "");
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

// Adds or edits one index tag, with the same starting rules as MngCampo. The difference is in
// accept: the key expression is checked against the table before the tag is saved.
bool MngIndice(reports::TDictQZ& dict, std::string_view table, bool is_new) {
  xb::WorkArea* indices = dict.SlotArea(reports::kVIndices);
  if (indices == nullptr || (!is_new && indices->Eof())) return false;
  reports::TagEntry entry;
  if (is_new) {
    entry.table = xb::Upper(xb::AllTrim(table));
  } else {
    entry.table = xb::Upper(xb::AllTrim(RowText(indices, "TABLA")));
    entry.order = static_cast<int>(RowNumber(indices, "ORDEN"));
    entry.tag = xb::AllTrim(RowText(indices, "TAG"));
    entry.key = xb::AllTrim(RowText(indices, "EXPRESION"));
    entry.description = RowText(indices, "DESCRIPC");
  }
  // Read once, so the check button and the accept step test the expression against the same
  // company folder.
  const std::string company = DictCompanyFolder(dict);
  bool saved = false;
  FormSetup form;
  form.resource = kTagDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kTagTable, entry.table);
    // The table of an existing tag is fixed; only a new tag may choose it, which is why accept
    // looks for the table only in that case.
    FormEnable(h, kTagTable, is_new);
    window::SetDialogItemText(h, kTagName, entry.tag);
    window::SetDialogItemText(h, kTagKey, entry.key);
    window::SetDialogItemText(h, kTagDescription, entry.description);
  };
  // Lets the user try the key as typed, without saving. Accept does its own check, so pressing
  // this button first is not required.
  form.buttons.push_back({kTagCheck, [&](HWND h) {
                            CheckExpressionAction(dict, FormCode(h, kTagTable),
                                                  FormTrimmed(h, kTagKey), company);
                          }});
  form.accept = [&](HWND h) {
    const reports::DictAlias alias = TableDialogAliases(dict);
    // The copy carries over the order read from the row, which the dialog does not show.
    reports::TagEntry edited = entry;
    edited.table = FormCode(h, kTagTable);
    edited.tag = FormCode(h, kTagName);
    edited.key = FormTrimmed(h, kTagKey);
    edited.description = FormTrimmed(h, kTagDescription);
    if (is_new && TI_LNOEXISTE(dict, edited.table)) return FormRefuse(h, kTagTable, "");
    if (edited.tag.empty()) return FormRefuse(h, kTagName, "");
    if (edited.key.empty()) return FormRefuse(h, kTagKey, "");
    // Runs after the empty tests, so the checker gets a key with some text. Any result but
    // kCorrect stops the save and its text is shown on the key box.
    const auto check = reports::CheckExpression(alias, edited.table, edited.key, company);
    if (check != reports::ExpressionCheck::kCorrect)
      return FormRefuse(h, kTagKey, std::string(reports::ExpressionCheckText(check)));
    const std::string refusal = reports::SaveTag(alias, edited, !is_new);
    if (!refusal.empty()) return FormRefuse(h, kTagName, refusal);
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

}  // namespace reports_ui
