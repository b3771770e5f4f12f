// The maintenance dialogs' plumbing.
#include "dictionary_form.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <memory>

#include "base/named_fields.h"
#include "controls/tcombobox.h"
#include "controls/tmeter.h"
#include "kit/message_boxes.h"
#include "kit/procedure_guard.h"
#include "report_dialog_run.h"
#include "reports/dict_qz.h"
#include "stock/tbutton.h"
#include "stock/tlistbox.h"
#include "window/tdialog.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Runs the dictionary dialogs from a description, FormSetup, and gives their blocks small helpers
// to read, fill and refuse fields. RunDictionaryForm binds the controls, then on init builds the
// pages, calls the caller's init and attaches the watches, in that order. Notices the kit does not
// pass on are caught by subclassing the dialog: one watch for the tab, one for each edit. The Row
// functions at the end read table fields for these forms and tolerate a missing table or row.
constexpr UINT_PTR kFormPagesWatchId = 0x4446;  // 'DF'

// Watches the dialog's tab control's change of page (the kit's own procedure does not pass it
// on) and shows the page chosen.
LRESULT CALLBACK FormPagesWatchProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR, DWORD_PTR data) {
  // Points into the caller's FormSetup, which therefore has to outlive the dialog window.
  const FormPages& pages = *reinterpret_cast<const FormPages*>(data);
  if (message == WM_NOTIFY && lparam != 0) {
    const auto* notice = reinterpret_cast<const NMHDR*>(lparam);
    if (static_cast<int>(notice->idFrom) == pages.tab && notice->code == TCN_SELCHANGE) {
      const int page =
          static_cast<int>(SendDlgItemMessageA(dialog, pages.tab, TCM_GETCURSEL, 0, 0));
      // Selecting the tab again by message inside FormShowPage does not send TCN_SELCHANGE, so
      // this does not call itself.
      FormShowPage(dialog, pages, page);
      return 0;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, FormPagesWatchProc, kFormPagesWatchId);
  return DefSubclassProc(dialog, message, wparam, lparam);
}

// The edit control watched and what runs when its text changes; owned by its subclass, whose id
// is the watch's own address (an edit may be watched more than once).
struct FormEditWatch {
  int edit;
  std::function<void()> changed;
};

// The kit's own procedure does not pass EN_CHANGE on.
LRESULT CALLBACK FormEditWatchProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR data) {
  auto* watch = reinterpret_cast<FormEditWatch*>(data);
  // Sees the change but does not consume it: the message still goes on to DefSubclassProc below.
  if (message == WM_COMMAND && HIWORD(wparam) == EN_CHANGE && LOWORD(wparam) == watch->edit &&
      watch->changed) {
    kit::GuardProcedure(0, [watch] {
      watch->changed();
      return 0;
    });
  }
  if (message == WM_NCDESTROY) {
    // The last message of the window is where the watch is freed. The subclass goes first, so no
    // later call can arrive with the deleted pointer.
    RemoveWindowSubclass(dialog, FormEditWatchProc, id);
    delete watch;
  }
  return DefSubclassProc(dialog, message, wparam, lparam);
}

}  // namespace

bool RunDictionaryForm(const FormSetup& form) {
  if (form.pages) {
    // The tab control's window class, before the dialog that holds one is made.
    static const bool tab_class = [] {
      // A function-local static, so the registration is done once, on the first form with pages.
      INITCOMMONCONTROLSEX init{sizeof(init), ICC_TAB_CLASSES};
      return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)tab_class;
  }
  auto dialog = NewReportDialog(form.resource, form.caption);
  window::TDialog* raw = dialog.get();
  // Holds the control objects until the dialog has ended; without it each would lose its owner at
  // the end of its statement.
  std::vector<std::shared_ptr<window::TWindow>> kept;
  bool accepted = false;
  bool released = false;  // the cancel block has let the dialog go
  kept.push_back(stock::TButton::ReDefine(IDOK, raw, {.bAction = [&](stock::TButton&) {
                                            // A false from accept, usually through FormRefuse,
                                            // leaves the dialog open. Without an accept block, OK
                                            // simply closes.
                                            if (form.accept && !form.accept(raw->hWnd)) return;
                                            accepted = true;
                                            raw->End(IDOK);
                                          }}));
  kept.push_back(stock::TButton::ReDefine(IDCANCEL, raw,
                                          {.bAction =
                                               [&](stock::TButton&) {
                                                 if (form.cancel && !form.cancel(raw->hWnd)) return;
                                                 // Set before End so that bValid does not put the
                                                 // cancel question a second time.
                                                 released = true;
                                                 raw->End(IDCANCEL);
                                               },
                                           .lCancel = true}));
  for (const FormButton& button : form.buttons) {
    kept.push_back(stock::TButton::ReDefine(
        button.id, raw,
        {.bAction = [raw, action = button.action](stock::TButton&) { action(raw->hWnd); }}));
  }
  for (const FormButton& change : form.combo_changes) {
    kept.push_back(controls::TComboBox::ReDefine(
        change.id, controls::HeldValue(xb::Value(0)), raw,
        {.bChange = [raw, action = change.action](controls::TComboBox&, const xb::Value&) {
          action(raw->hWnd);
        }}));
  }
  for (const FormButton& change : form.list_changes) {
    kept.push_back(stock::TListBox::ReDefine(
        change.id, controls::HeldValue(xb::Value("")), raw,
        {.bChange = [raw, action = change.action](std::optional<int>, std::optional<LPARAM>,
                                                  window::TControl*) { action(raw->hWnd); }}));
  }
  window::DialogActivateArgs args;
  args.lCentered = true;
  args.bInit = [&form](window::TDialog& d) {
    if (form.pages) {
      // Each caption is added at the current item count, so the first gets position 0 and the
      // second 1, the page numbers FormShowPage expects. The cast is there because TCITEMA takes a
      // non-const pointer even for text it just reads.
      for (const std::string& caption : {form.pages->first, form.pages->second}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(caption.c_str());
        const LRESULT at = SendDlgItemMessageA(d.hWnd, form.pages->tab, TCM_GETITEMCOUNT, 0, 0);
        SendDlgItemMessageA(d.hWnd, form.pages->tab, TCM_INSERTITEMA, static_cast<WPARAM>(at),
                            reinterpret_cast<LPARAM>(&item));
      }
      FormShowPage(d.hWnd, *form.pages, 0);
    }
    // Init runs after the first page is shown, so it can hide controls, and before the edit
    // watches exist, so filling the fields does not trigger their blocks.
    if (form.init) form.init(d.hWnd);
    for (const FormButton& change : form.edit_changes) {
      FormEditChanges(d.hWnd, change.id,
                      [dialog = d.hWnd, action = change.action] { action(dialog); });
    }
    if (form.pages)
      SetWindowSubclass(d.hWnd, FormPagesWatchProc, kFormPagesWatchId,
                        reinterpret_cast<DWORD_PTR>(&*form.pages));
  };
  if (form.cancel)
    args.bValid = [&form, &accepted, &released, raw](window::TWindow&) {
      // OK and the cancel button have already decided. Any other way of closing asks form.cancel
      // here, and its false keeps the dialog open.
      if (accepted || released) return true;
      released = form.cancel(raw->hWnd);
      return released;
    };
  dialog->Activate(args);
  return accepted;
}

// Page 1 shows the controls listed in on_second; any other value shows the rest. The tab, OK and
// Cancel stay on both pages.
void FormShowPage(HWND dialog, const FormPages& pages, int page) {
  SendDlgItemMessageA(dialog, pages.tab, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id == pages.tab || id == IDOK || id == IDCANCEL) continue;
    const bool second =
        std::find(pages.on_second.begin(), pages.on_second.end(), id) != pages.on_second.end();
    // Shows or hides each control regardless of its earlier state, so one that init hid comes back
    // when its page is chosen again.
    ShowWindow(child, second == (page == 1) ? SW_SHOW : SW_HIDE);
  }
}

void FormEditChanges(HWND dialog, int edit, std::function<void()> changed) {
  if (dialog == nullptr) return;
  auto watch = std::make_unique<FormEditWatch>(FormEditWatch{edit, std::move(changed)});
  // Ownership passes to the subclass only if it was installed; on failure the unique_ptr frees the
  // watch.
  if (SetWindowSubclass(dialog, FormEditWatchProc, reinterpret_cast<UINT_PTR>(watch.get()),
                        reinterpret_cast<DWORD_PTR>(watch.get())))
    watch.release();
}

std::string FormTrimmed(HWND dialog, int id) {
  return xb::AllTrim(window::DialogItemText(dialog, id));
}

std::string FormCode(HWND dialog, int id) { return xb::Upper(FormTrimmed(dialog, id)); }

// Takes comma or point as the decimal mark: "12,5" gives 12.5 and an empty field 0. Text left over
// gives nothing, as in "12x" or "1.234,5", where the second point stops the reading; thousands
// separators are thus not accepted.
std::optional<double> FormNumber(HWND dialog, int id) {
  std::string text = FormTrimmed(dialog, id);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  if (text.empty()) return 0.0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

// The counterpart of FormNumber: 3.14159 with 2 decimals is shown as "3,14", which FormNumber
// reads back.
void FormSetNumber(HWND dialog, int id, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  for (char& c : shown) {
    if (c == '.') c = ',';
  }
  window::SetDialogItemText(dialog, id, shown);
}

void FormEnable(HWND dialog, int id, bool on) {
  EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void FormFocus(HWND dialog, int id) { SetFocus(GetDlgItem(dialog, id)); }

void FormSetItems(HWND dialog, int id, const std::vector<std::string>& items, bool combo) {
  // Empties the control first, which also drops the selection; callers restore it with FormChoose.
  SendDlgItemMessageA(dialog, id, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendDlgItemMessageA(dialog, id, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(item.c_str()));
  }
}

// Gives -1 when nothing is chosen, so callers test the range before indexing. In a
// multiple-selection list this is the row with the focus, not the marked ones, which is why
// ImportTablesFrom asks row by row.
int FormChosen(HWND dialog, int id, bool combo) {
  return static_cast<int>(
      SendDlgItemMessageA(dialog, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// Setting the choice by message sends no change notice, so a caller that depends on the change
// must run its block itself.
void FormChoose(HWND dialog, int id, int position, bool combo) {
  SendDlgItemMessageA(dialog, id, combo ? CB_SETCURSEL : LB_SETCURSEL,
                      static_cast<WPARAM>(position), 0);
}

// A null list gives an empty vector, and otherwise there is one text per value, so positions are
// kept.
std::vector<std::string> FormTexts(const xb::ArrayPtr& list) {
  std::vector<std::string> texts;
  if (list) {
    for (const xb::Value& value : *list) texts.emplace_back(value.TextOr());
  }
  return texts;
}

std::vector<std::string> FormItems(HWND dialog, int id, bool combo) {
  std::vector<std::string> items;
  const int count =
      static_cast<int>(SendDlgItemMessageA(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(
        SendDlgItemMessageA(dialog, id, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0));
    // One char more than the length leaves room for the terminating zero, cut off again below:
    // "AB" needs 3 and is resized to 2. A negative length, meaning an error, counts as empty.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendDlgItemMessageA(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, i,
                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    items.push_back(text);
  }
  return items;
}

// Joins without escaping, so a cell must not contain a tab; PrintDifferences would split it into
// two columns.
std::string FormLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += '\t';
    line += cells[i];
  }
  return line;
}

// The result is always false, so an accept block can return it directly to stay open. The box
// comes before the focus, so the field has the focus once the message is dismissed; an id of 0
// leaves the focus alone.
bool FormRefuse(HWND dialog, int id, const std::string& text, const std::string& title) {
  if (!text.empty()) {
    if (title.empty()) {
      kit::ShowBox(kit::BoxKind::Alert, text);
    } else {
      kit::ShowBox(kit::BoxKind::Alert, text, title);
    }
  }
  if (id != 0) FormFocus(dialog, id);
  return false;
}

}  // namespace reports_ui

namespace reports_ui {

namespace {
xb::Value FormRowValue(xb::WorkArea* area, std::string_view field) {
  // An empty value stands for no table or no row, so the readers below fall back to "", 0 or no
  // flag instead of reading past the end.
  if (area == nullptr || area->Eof()) return {};
  return base::FieldValue(*area, field);
}
}  // namespace

std::string RowText(xb::WorkArea* area, std::string_view field) {
  // Character fields are padded with blanks to their width, hence the trim on the right; leading
  // blanks are kept, and callers use AllTrim for codes.
  return xb::RTrim(std::string(FormRowValue(area, field).TextOr()));
}

double RowNumber(xb::WorkArea* area, std::string_view field) {
  return FormRowValue(area, field).NumberOr(0);
}

bool RowFlag(xb::WorkArea* area, std::string_view field) {
  const xb::Value value = FormRowValue(area, field);
  return value.IsTrue();
}

}  // namespace reports_ui
