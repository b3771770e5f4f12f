// The report dialog's builders.
#include "designer_builders.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "base/named_fields.h"
#include "controls/tcombobox.h"
#include "controls/tmeter.h"
#include "designer_dialog_support.h"
#include "reports/coded_values.h"
#include "reports/dictionary_codes.h"
#include "reports/generator_vocabularies.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Runs the modal dialogs that edit a report's order, groups, conditions and initial functions,
// kept as rows of a work table named by alias. Each dialog binds its buttons first, is filled from
// the current rows in the RunDesignDialog callback, and is read back in the BindEnd handler, which
// stores the choices and ends the dialog. A handler that returns before End leaves the dialog
// open, which is how incomplete input is refused. Results leave through locals captured by
// reference, so a cancelled dialog reports no change.
constexpr int kOrderKey1 = 101, kOrderHeader1 = 104, kOrderLine1 = 107, kOrderTitle = 110,
              kOrderLabel1 = 111, kOrderFooter = 114, kOrderClear = 115;
// Control numbers start again at 101 in each dialog: 101 is the list here and the column combo in
// 20140. An id therefore has meaning only with the handle of its own dialog.
constexpr int kBuilderDialog = 20143, kBuilderList = 101, kBuilderAdd = 102, kBuilderChange = 103,
              kBuilderDelete = 104, kBuilderDeleteAll = 105;
constexpr int kConditionDialog = 20140, kConditionColumn = 101, kConditionOperator = 102,
              kConditionLink = 103, kConditionText = 104, kConditionLogical = 105,
              kConditionCoded = 106;
constexpr int kInitialDialog = 20131, kInitialOrder = 101, kInitialFunction = 102,
              kInitialDescription = 103;

// The value control of the column's type shown, the others hidden; coded values filled.
void ShowValueControl(HWND h, const reports::ReportColumnLists& columns, int column,
                      const reports::DesignTables& tables) {
  // Only the first letter of the type counts. A position outside the list, such as -1 for no
  // choice, or an empty type falls back to 'C', so the text box is shown.
  const char type = column >= 0 && static_cast<size_t>(column) < columns.acTipColum.size() &&
                            !columns.acTipColum[column].empty()
                        ? columns.acTipColum[column][0]
                        : 'C';
  // The three tests exclude each other, so exactly one control is visible; numbers and every other
  // type besides 'L' and 'V' are typed in the text box.
  ShowWindow(GetDlgItem(h, kConditionText), type != 'L' && type != 'V' ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(h, kConditionLogical), type == 'L' ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(h, kConditionCoded), type == 'V' ? SW_SHOW : SW_HIDE);
  // The list is refilled on each column change because the texts depend on the column's table and
  // field. Only the texts are kept: MngCondicion stores the chosen position plus one, not the
  // coded value.
  if (type == 'V') {
    std::vector<std::string> texts;
    for (const auto& [value, result] :
         reports::CodedValues(tables.camposres, columns.acTablas[column], columns.acCampos[column]))
      texts.push_back(result);
    FormSetItems(h, kConditionCoded, texts, true);
    FormChoose(h, kConditionCoded, 0, true);
  }
}

// MngCondicion for add (no row) or change (the row).
bool MngCondicion(char kind, const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns, const reports::DesignTables& tables,
                  const reports::ConditionEntry* row) {
  // The end handler indexes the column lists by the chosen position, so without columns no dialog
  // is opened.
  if (columns.acColumnas.empty()) return false;
  auto dialog = window::TDialog::New({.cResName = kConditionDialog});
  window::TDialog* raw = dialog.get();
  // A row whose column is no longer in the lists opens on position 0.
  const int first = row != nullptr ? static_cast<int>(columns.Find(row->column).value_or(0)) : 0;
  // The held value counts from 1 while FormChoose and FormChosen count from 0, hence first + 1.
  // The change handler swaps the value control, and the local keeps the combo object alive while
  // the modal dialog runs.
  auto combo = controls::TComboBox::ReDefine(
      kConditionColumn, controls::HeldValue(xb::Value(first + 1)), raw,
      {.aItems = columns.acDesColum, .bChange = [&](controls::TComboBox&, const xb::Value&) {
         ShowValueControl(raw->hWnd, columns, FormChosen(raw->hWnd, kConditionColumn, true),
                          tables);
       }});
  bool saved = false;
  DesignButtons buttons(raw);
  buttons.BindEnd([&] {
    HWND h = raw->hWnd;
    const int column = FormChosen(h, kConditionColumn, true);
    if (column < 0) return;
    const char type = columns.acTipColum[column].empty() ? 'C' : columns.acTipColum[column][0];
    // The text is the default and is replaced according to the column's type: a logical for 'L', a
    // position for 'V', a number for 'N'. Other types keep it as typed.
    xb::Value value(window::DialogItemText(h, kConditionText));
    if (type == 'L') value = xb::Value(window::DialogItemChecked(h, kConditionLogical));
    // Coded values are stored counting from 1: the third text, at position 2, is stored as 3 and
    // opens again at 3 - 1 = 2.
    if (type == 'V') value = xb::Value(FormChosen(h, kConditionCoded, true) + 1);
    // Text that does not begin with a number becomes 0, because atof reports no error.
    if (type == 'N')
      value = xb::Value(std::atof(window::DialogItemText(h, kConditionText).c_str()));
    // Operator and link are also stored from 1. With nothing chosen, a position of -1 gives 0,
    // which max raises to 1, so the first entry is taken.
    const reports::ConditionChoice choice{
        .column = static_cast<size_t>(column),
        .op = std::max(1, FormChosen(h, kConditionOperator, true) + 1),
        .link = std::max(1, FormChosen(h, kConditionLink, true) + 1),
        .value = value};
    // Record number 0 asks for a new row; a change passes the number of the row being edited.
    saved = reports::GuardaCondicion(work_alias, code, kind, choice, columns,
                                     row != nullptr ? row->recno : 0);
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog, [&](HWND h) {
    FormSetItems(h, kConditionOperator, FormTexts((*reports::TI_AOPERA())[0].AsArray()), true);
    FormSetItems(h, kConditionLink, FormTexts((*reports::TI_ALOGICO())[0].AsArray()), true);
    // A new condition starts on the second operator, position 1. A stored operator 3 selects
    // position 2.
    FormChoose(h, kConditionOperator, row != nullptr ? row->op - 1 : 1, true);
    // The inner max keeps a stored link of 0 from becoming position -1; both 0 and 1 select the
    // first link.
    FormChoose(h, kConditionLink, row != nullptr ? std::max(row->link, 1) - 1 : 0, true);
    FormChoose(h, kConditionColumn, first, true);
    // Must come before the stored value is put in: for a coded column it fills the list and
    // selects its first text, which would undo the selection made below.
    ShowValueControl(h, columns, first, tables);
    if (row != nullptr) {
      if (row->type == 'L')
        window::SetDialogItemChecked(h, kConditionLogical, xb::Upper(row->value) == ".T.");
      else if (row->type == 'V')
        FormChoose(h, kConditionCoded, std::atoi(row->value.c_str()) - 1, true);
      else
        window::SetDialogItemText(h, kConditionText, row->value);
    }
  });
  (void)combo;
  return saved;
}

// The initial functions in ORDEN order.
std::vector<std::pair<uint32_t, std::vector<std::string>>> Initials(const std::string& work_alias) {
  std::vector<std::pair<uint32_t, std::vector<std::string>>> rows;
  // An alias with no open area gives an empty list instead of an error.
  xb::WorkArea* const found = xb::AreaOf(work_alias);
  if (found == nullptr) return rows;
  xb::WorkArea& work = *found;
  // The walk uses the area's active order and leaves it at the end, so a caller that needs its row
  // must note the record number first and go back afterwards.
  for (work.GoTop(); !work.Eof(); work.Skip()) {
    if (work.Deleted()) continue;
    // ORDEN is kept as text whether the field holds text or a number (3 becomes "3"), because
    // MngInicial compares it with what the user typed.
    rows.push_back({work.RecNo(),
                    {xb::AllTrim(base::RequiredFieldValue(work, "ORDEN")
                                     .TextOr(std::to_string(static_cast<int>(
                                         base::RequiredFieldValue(work, "ORDEN").NumberOr(0))))),
                     base::RequiredFieldTrimmed(work, "FUNCION"),
                     base::RequiredFieldTrimmed(work, "DESCRIPC")}});
  }
  return rows;
}

// The list dialog (20143) of the work rows of the kind, each in words, with add and change
// (`edit` with no row or the selected one), delete and delete all. True when the rows changed.
bool RunConditionList(char kind, const std::string& work_alias, std::optional<std::string> caption,
                      const std::function<std::string(const reports::ConditionEntry&)>& line,
                      const std::function<bool(const reports::ConditionEntry*)>& edit) {
  auto dialog = window::TDialog::New({.cCaption = std::move(caption), .cResName = kBuilderDialog});
  window::TDialog* raw = dialog.get();
  bool changed = false;
  // Rows are read again from the work table after each action, so the list follows additions,
  // changes and deletions without a second copy to maintain.
  const auto show = [&] {
    std::vector<std::string> lines;
    for (const auto& e : reports::ConditionEntries(work_alias, kind)) lines.push_back(line(e));
    FormSetItems(raw->hWnd, kBuilderList, lines, false);
  };
  // Reads the rows in the same way as `show`, so the list position picks the matching entry. The
  // entry is returned by value and outlives the local vector; no selection gives nullopt.
  const auto selected = [&]() -> std::optional<reports::ConditionEntry> {
    const auto rows = reports::ConditionEntries(work_alias, kind);
    const int at = FormChosen(raw->hWnd, kBuilderList, false);
    if (at < 0 || static_cast<size_t>(at) >= rows.size()) return std::nullopt;
    return rows[at];
  };
  DesignButtons buttons(raw);
  buttons.Bind(kBuilderAdd, [&] {
    // The call stands left of || on purpose: with `changed` first, short-circuiting would skip the
    // dialog after the first change. The handlers below keep the same order.
    changed = edit(nullptr) || changed;
    show();
  });
  buttons.Bind(kBuilderChange, [&] {
    // The pointer refers to the optional held by this if statement, so it is valid only during the
    // call to `edit`.
    if (const auto row = selected()) changed = edit(&*row) || changed;
    show();
  });
  buttons.Bind(kBuilderDelete, [&] {
    if (const auto row = selected())
      changed = reports::DeleteCondition(work_alias, row->recno) || changed;
    show();
  });
  buttons.Bind(kBuilderDeleteAll, [&] {
    changed = reports::DeleteAllConditions(work_alias, kind) > 0 || changed;
    show();
  });
  // Ending only closes the list; each action has already written its own rows, and `changed` keeps
  // that result however the dialog is left.
  buttons.BindEnd([raw] { raw->End(IDOK); });
  RunDesignDialog(*dialog, [&](HWND) { show(); });
  return changed;
}

}  // namespace

bool OrderBuilder(char kind, const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns, const reports::ConditionEntry* group) {
  const bool order = kind == reports::condition_kind::kOrder;
  auto dialog = window::TDialog::New({.cCaption = order ? std::string(" Ordenar informe por ...")
                                                        : std::string(" Agrupar cuando cambie..."),
                                      .cResName = std::string("DESIGNER_ORDEN")});
  window::TDialog* raw = dialog.get();
  bool changed = false;
  DesignButtons buttons(raw);
  buttons.Bind(kOrderClear, [raw] {
    // Depends on the three key ids and three header ids being consecutive, 101 to 106. Position 0
    // is the empty entry; title, footer and line numbers stay as they are.
    for (int id = kOrderKey1; id <= kOrderHeader1 + 2; ++id) FormChoose(raw->hWnd, id, 0, true);
  });
  // Position 0 is the empty entry and gives an empty name, as does no choice or a position past
  // the lists.
  const auto field_at = [&](HWND h, int id) {
    const int at = FormChosen(h, id, true);
    return at > 0 && static_cast<size_t>(at) < columns.acColumnas.size() ? columns.acColumnas[at]
                                                                         : std::string();
  };
  buttons.BindEnd([&] {
    HWND h = raw->hWnd;
    if (order) {
      // Blank keys are dropped and the gaps close: nothing, B and C chosen gives an order by B and
      // then C.
      std::vector<std::string> fields;
      for (int id = kOrderKey1; id < kOrderKey1 + 3; ++id)
        if (const std::string f = field_at(h, id); !f.empty()) fields.push_back(f);
      changed = reports::GenOrder(work_alias, code, fields, columns);
    } else {
      // Unlike the order, a group keeps all three key and header places, blank ones included, so
      // each stays in its own position. A header line below 1 is raised to 1.
      reports::GroupEntry chosen;
      for (int id = kOrderKey1; id < kOrderKey1 + 3; ++id) chosen.keys.push_back(field_at(h, id));
      for (int i = 0; i < 3; ++i)
        chosen.headers.emplace_back(field_at(h, kOrderHeader1 + i),
                                    std::max(1, DesignNumber(h, kOrderLine1 + i)));
      chosen.title = window::DialogItemText(h, kOrderTitle);
      chosen.footer = window::DialogItemText(h, kOrderFooter);
      // The first key is required: when it is blank, && skips GenGroup and the dialog ends with no
      // change. Record number 0 adds a group, any other rewrites that one.
      changed = !xb::AllTrim(chosen.keys.front()).empty() &&
                reports::GenGroup(work_alias, code, chosen, group != nullptr ? group->recno : 0);
    }
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog, [&](HWND h) {
    const char* labels_order[] = {" Ordenar por ", "Luego por", "Luego por"};
    const char* labels_group[] = {" Agrupar por ", "más ", "más "};
    for (int i = 0; i < 3; ++i) {
      window::SetDialogItemText(h, kOrderLabel1 + i, order ? labels_order[i] : labels_group[i]);
      FormSetItems(h, kOrderKey1 + i, columns.acDesColum, true);
      FormSetItems(h, kOrderHeader1 + i, columns.acDesColum, true);
      FormChoose(h, kOrderKey1 + i, 0, true);
      FormChoose(h, kOrderHeader1 + i, 0, true);
    }
    if (order) {
      // Prefills at most the three key combos; a field missing from the lists shows the empty
      // entry.
      const std::vector<std::string> current = reports::InitOrder(work_alias);
      for (size_t i = 0; i < current.size() && i < 3; ++i)
        FormChoose(h, kOrderKey1 + static_cast<int>(i),
                   static_cast<int>(columns.Find(current[i]).value_or(0)), true);
      // An order uses only the keys 101 to 103, their labels 111 to 113 and the clear button 115,
      // so the rest of 104 to 114 is hidden.
      for (int id = kOrderHeader1; id <= kOrderFooter; ++id)
        if (id != kOrderLabel1 && id != kOrderLabel1 + 1 && id != kOrderLabel1 + 2)
          ShowWindow(GetDlgItem(h, id), SW_HIDE);
    } else if (group != nullptr) {
      const reports::GroupEntry current = reports::InitGroup(*group);
      const auto choose = [&](int id, const std::string& field) {
        FormChoose(h, id, static_cast<int>(columns.Find(field).value_or(0)), true);
      };
      for (size_t i = 0; i < current.keys.size() && i < 3; ++i)
        choose(kOrderKey1 + static_cast<int>(i), current.keys[i]);
      for (size_t i = 0; i < current.headers.size() && i < 3; ++i) {
        choose(kOrderHeader1 + static_cast<int>(i), current.headers[i].first);
        window::SetDialogItemText(h, kOrderLine1 + static_cast<int>(i),
                                  std::to_string(current.headers[i].second));
      }
      window::SetDialogItemText(h, kOrderTitle, current.title);
      window::SetDialogItemText(h, kOrderFooter, current.footer);
    }
  });
  return changed;
}

bool GroupBuilder(const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns) {
  const char kind = reports::condition_kind::kGroup;
  // With no group to list, the list step is skipped and the builder opens directly for a new one,
  // its `group` left at null.
  if (reports::ConditionEntries(work_alias, kind).empty())
    return OrderBuilder(kind, work_alias, code, columns);
  return RunConditionList(
      kind, work_alias, std::string(" Agrupar cuando cambie..."),
      [&](const reports::ConditionEntry& e) { return reports::GroupLine(e, columns); },
      [&](const reports::ConditionEntry* row) {
        // A null row from the add button and a chosen one from the change button fit the `group`
        // parameter as they are.
        return OrderBuilder(kind, work_alias, code, columns, row);
      });
}

bool FilterBuilder(char kind, const std::string& work_alias, const std::string& code,
                   const reports::ReportColumnLists& columns, const reports::DesignTables& tables) {
  // The kind both selects the rows listed and marks those MngCondicion stores, so an added
  // condition appears in this same list.
  return RunConditionList(
      kind, work_alias, std::nullopt,
      [&](const reports::ConditionEntry& e) {
        return reports::GenLine(e, columns, tables.camposres);
      },
      [&](const reports::ConditionEntry* row) {
        return MngCondicion(kind, work_alias, code, columns, tables, row);
      });
}

bool MngInicial(const std::string& work_alias, const std::string& code, int action) {
  xb::WorkArea* const found = xb::AreaOf(work_alias);
  if (found == nullptr) return false;
  xb::WorkArea& work = *found;
  // Noted before Initials moves the area to its end. Record numbers start at 1, so 0 can stand for
  // no current row.
  const uint32_t current = work.Eof() || work.Deleted() ? 0 : work.RecNo();
  const auto rows = Initials(work_alias);
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [current](const auto& row) { return row.first == current; });
  const bool has_row = at != rows.end();
  // Goes back to the row Initials moved away from; the delete below acts on the current row and
  // depends on this.
  if (current != 0) work.GoTo(current);
  // Change and delete need a current row; add also works on an empty table.
  if (action != 1 && !has_row) return false;
  if (action == 3) return work.Delete() && work.Flush();
  auto dialog = window::TDialog::New({.cResName = kInitialDialog});
  window::TDialog* raw = dialog.get();
  bool saved = false;
  DesignButtons buttons(raw);
  buttons.BindEnd([&] {
    HWND h = raw->hWnd;
    const std::string orden = xb::AllTrim(window::DialogItemText(h, kInitialOrder));
    const std::string function = xb::AllTrim(window::DialogItemText(h, kInitialFunction));
    if (orden.empty() || function.empty()) return;
    for (auto other = rows.begin(); other != rows.end(); ++other) {
      // The row being changed is left out of the comparison, otherwise saving it with the same
      // ORDEN or FUNCION would be refused as a duplicate of itself.
      if (action == 2 && other == at) continue;
      if (other->second[0] == orden || xb::Upper(other->second[1]) == xb::Upper(function))
        return;  // unique
    }
    if (action == 1) {
      // The appended row becomes the current one, so the puts below fill it. If appending fails,
      // nothing is written and the dialog stays open.
      if (!work.AppendBlank()) return;
    } else {
      // Positions the area again just before writing, so the puts land on the edited row even if
      // something moved the area while the dialog was open.
      work.GoTo(current);
    }
    base::RequiredFieldPut(work, "INFORME", xb::Value(xb::Upper(code)));
    base::RequiredFieldPut(work, "ORDEN", xb::Value(std::atoi(orden.c_str())));
    base::RequiredFieldPut(work, "FUNCION", xb::Value(function));
    base::RequiredFieldPut(work, "DESCRIPC",
                           xb::Value(window::DialogItemText(h, kInitialDescription)));
    base::RequiredFieldPut(work, "INFDOC", xb::Value("I"));
    saved = work.Flush();
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog, [&](HWND h) {
    // `at` can be dereferenced here because a change without a current row has already returned.
    if (action == 2) {
      window::SetDialogItemText(h, kInitialOrder, at->second[0]);
      window::SetDialogItemText(h, kInitialFunction, at->second[1]);
      window::SetDialogItemText(h, kInitialDescription, at->second[2]);
    }
  });
  return saved;
}

}  // namespace reports_ui
