// The maintenance dialogs' plumbing: a resource dialog run with its accept, cancel and own
// buttons bound by id, and the reading and filling of its edit fields, check boxes, combo boxes
// and list boxes by control id.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/dialog_items.h"
#include "xbase/value.h"

namespace reports_ui {

struct FormButton {
  int id;
  std::function<void(HWND)> action;
};

// A tab control of two pages: the second holds the controls listed, the first every other
// control of the dialog but the tab control, accept and cancel.
struct FormPages {
  int tab = 0;
  std::string first, second;  // the tabs' captions
  std::vector<int> on_second;
};

struct FormSetup {
  int resource = 0;
  std::optional<std::string> caption;
  std::function<void(HWND)> init;
  // Runs on IDOK: true ends the dialog accepted; false keeps it open with its values.
  std::function<bool(HWND)> accept;
  // Runs on IDCANCEL (and the close box): false keeps the dialog open.
  std::function<bool(HWND)> cancel;
  std::vector<FormButton> buttons;
  // Run when the choice of that combo box or list box changes.
  std::vector<FormButton> combo_changes, list_changes;
  // Run whenever the text of that edit field changes (typed, pasted, cut or set), after init.
  std::vector<FormButton> edit_changes;
  std::optional<FormPages> pages;
};

// Shows the page (0 the first, 1 the second) of the dialog's pages and selects its tab.
void FormShowPage(HWND dialog, const FormPages& pages, int page);
// `changed` runs whenever the text of the edit control `edit` of the dialog changes (typed,
// pasted or set), until the dialog goes.
void FormEditChanges(HWND dialog, int edit, std::function<void()> changed);

// Runs the dialog; true when it ended accepted.
bool RunDictionaryForm(const FormSetup& form);

// The control's text trimmed (window::DialogItemText reads it whole).
std::string FormTrimmed(HWND dialog, int id);
// The trimmed text upper-cased.
std::string FormCode(HWND dialog, int id);
// A number typed with "," or "." as the decimal mark; nothing when the text is not a number.
std::optional<double> FormNumber(HWND dialog, int id);
void FormSetNumber(HWND dialog, int id, double value, int decimals = 0);
void FormEnable(HWND dialog, int id, bool on);
void FormFocus(HWND dialog, int id);

// Combo boxes (combo = true) and list boxes alike: the items, the chosen position (from 0, -1
// none), the choice.
void FormSetItems(HWND dialog, int id, const std::vector<std::string>& items, bool combo);
int FormChosen(HWND dialog, int id, bool combo);
void FormChoose(HWND dialog, int id, int position, bool combo);
std::vector<std::string> FormItems(HWND dialog, int id, bool combo);
// The texts of a vocabulary list (TI_AAJUSTES and the like) as items; none without a list.
std::vector<std::string> FormTexts(const xb::ArrayPtr& list);

// The lines of a list box laid out in columns (LBS_USETABSTOPS): the cells joined by tabs.
std::string FormLine(const std::vector<std::string>& cells);

// A refusal (message box) then the focus on the control; answers false for the accept blocks.
bool FormRefuse(HWND dialog, int id, const std::string& text, const std::string& title = "");

}  // namespace reports_ui

namespace reports {
class TDictQZ;
}
namespace xb {
class WorkArea;
}

namespace reports_ui {

// The fields of a dictionary table's current row (the area of TDictQZ::SlotArea, nullptr when it
// is not open): text trimmed on the right, number, logical.
std::string RowText(xb::WorkArea* area, std::string_view field);
double RowNumber(xb::WorkArea* area, std::string_view field);
bool RowFlag(xb::WorkArea* area, std::string_view field);

// The type combo of the field and column dialogs: filled with the type names (TI_ATIPOS) on the
// code's position; the code chosen; the length and decimals fitted to the type chosen and
// enabled as it allows.
void FillTypeCombo(HWND dialog, int id, const std::string& code);
std::string ChosenTypeCode(HWND dialog, int id);
void FitFieldSizes(HWND dialog, int type_id, int length_id, int decimals_id);

}  // namespace reports_ui
