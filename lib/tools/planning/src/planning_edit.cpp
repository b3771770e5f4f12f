// The planning's edit dialog (the year grid), the find dialog and the deletion.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "base/delete_record.h"
#include "kit/gdi_object.h"
#include "base/help_service.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "controls/message_box.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "menus/date_picker.h"
#include "stock/tbutton.h"
#include "stock/tlistbox.h"
#include "tools/planning_grid.h"
#include "tools/planning_tables.h"
#include "tools/planning_window.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace tools {
namespace {

constexpr UINT_PTR kPlanningBlinkTimer = 1;
constexpr UINT kPlanningBlinkMs = 750;
constexpr int kPlanningTitleLength = 35;
constexpr int kPlanningConceptLength = 20;
// Concepts with keys below this can't be renamed in RenameConcept. The default table has A to E
// and then goes on from H.
constexpr char kFirstUserConcept = 'H';

// One ConcPlan record held in memory. Its position in the vector is also its index in the list
// box, and recno leads RenameConcept back to the record.
struct PlanningConceptRow {
  char key = ' ';
  std::string name;
  COLORREF colour = 0;
  uint32_t recno = 0;
};

// The table's area; area 1 stands in when it is not open (callers hold a reference, never null).
xb::WorkArea& PlanningTable(const std::string& alias) {
  xb::WorkArea* area = xb::AreaOf(alias);
  return area != nullptr ? *area : xb::Areas().Area(1);
}

// Reads in the table's current order and leaves it at the end. An empty key becomes a space, which
// the grid refuses as a mark because it is below 'A'.
std::vector<PlanningConceptRow> ReadConcepts(xb::WorkArea& concepts) {
  std::vector<PlanningConceptRow> rows;
  for (concepts.GoTop(); !concepts.Eof(); concepts.Skip(1)) {
    const std::string key(concepts.FieldGet(concepts.FieldPos("cClave")).TextOr());
    rows.push_back(
        {key.empty() ? ' ' : key[0],
         xb::RTrim(concepts.FieldGet(concepts.FieldPos("cConcep")).TextOr()),
         static_cast<COLORREF>(concepts.FieldGet(concepts.FieldPos("nColor")).NumberOr(0)),
         concepts.RecNo()});
  }
  return rows;
}

std::string ConceptLine(const PlanningConceptRow& row) {
  return std::string(1, row.key) + "  " + row.name;
}

// The year of the text, 0 when it is not a year the calendar can be built for.
int PlanningYearOf(const std::string& text) {
  const std::string year = xb::AllTrim(text);
  // At most four characters, all digits, means stoi below can neither throw nor overflow. "0000"
  // passes these tests but gives 0, which the calendar refuses.
  if (year.empty() || year.size() > 4) return 0;
  for (char c : year) {
    if (!xb::IsAsciiDigit(c)) return 0;
  }
  const int number = std::stoi(year);
  return PlanningYearCalendar(number) ? number : 0;
}

// The edit dialog: paints the concept list's items (swatch and name).
class PlanningEditDialog final : public window::TDialog {
 public:
  std::function<void(const DRAWITEMSTRUCT&)> draw_concept;
  kit::Answer DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem) override {
    // Returning 1 tells Windows the item has been drawn; other controls, or a dialog without the
    // callback, go to the base class.
    if (nIdCtl == kPlanningConcepts && draw_concept && pDrawItem) {
      draw_concept(*pDrawItem);
      return kit::Answer::Number(1);
    }
    return window::TDialog::DrawItem(nIdCtl, pDrawItem);
  }
};

// One run of the edit dialog.
class PlanningEditor {
 public:
  // The grid starts with an empty rectangle, since its real place can be worked out only in Init,
  // once the dialog has a window to convert dialog units with.
  PlanningEditor(PlanningList& list, PlanningEditMode mode)
      : list_(list), mode_(mode), grid_(RECT{}) {}

  // Loads the record, ties the controls to this object, runs the dialog and then cleans up. Saving
  // happens inside the dialog through Save, which sets the result returned here.
  bool Run() {
    xb::WorkArea& plannings = PlanningTable(list_.plannings);
    if (mode_ != PlanningEditMode::kNew) {
      if (plannings.Eof()) return false;
      if (mode_ == PlanningEditMode::kModify) {
        // The lock call names no table, so plannings has to be the current area while it runs.
        xb::AreaGuard in(plannings.number());
        if (!base::LNETRECLOCK()) return false;  // no dialog without the lock
      }
      title_ = xb::RTrim(plannings.FieldGet(plannings.FieldPos("cTitulo")).TextOr());
      year_text_ = xb::RTrim(plannings.FieldGet(plannings.FieldPos("cAnio")).TextOr());
      for (int month = 1; month <= 12; ++month) {
        // Padding to 31 gives each month one character per day, so day d is at index d - 1 even
        // when the stored text comes back shorter.
        months_[month - 1] = xb::PadR(
            plannings.FieldGet(plannings.FieldPos("Mes" + std::to_string(month))).TextOr(), 31);
      }
      // A stored year that can't be used gives 0, and then the grid is neither painted nor
      // clickable.
      year_ = PlanningYearOf(year_text_);
    }
    concepts_ = ReadConcepts(PlanningTable(list_.concepts));
    // The grid looks up its fill colours here by key. Renaming changes only names, so the map
    // stays right while the dialog is open.
    for (const PlanningConceptRow& row : concepts_) colours_[row.key] = row.colour;

    auto dialog = std::make_shared<PlanningEditDialog>();
    dialog->Init({.cResName = kPlanningEditDialog, .nHelpId = kPlanningHelpTopic});
    dialog->draw_concept = [this](const DRAWITEMSTRUCT& item) { DrawConcept(item); };
    dialog_ = dialog;
    window::TDialog* dlg = dialog_.get();
    std::vector<std::string> lines;
    for (const PlanningConceptRow& row : concepts_) lines.push_back(ConceptLine(row));
    // The bound value is a constant 1; the real choice is read from the control with LB_GETCURSEL.
    // The strings must go in the order of concepts_, because the selected index is used on that
    // vector.
    concept_list_ = stock::TListBox::ReDefine(
        kPlanningConcepts, [](std::optional<xb::Value>) { return xb::Value(1); }, dlg,
        {.aItems = lines, .bLDblClicked = [this](int, int, WPARAM) { RenameConcept(); }});
    // The fixed concepts' labels in their colours.
    for (const PlanningConceptRow& row : concepts_) {
      // Only A to E have label controls: 'C' gives 201 + 2 = 203. Other keys would point at ids
      // outside that block.
      if (row.key < 'A' || row.key > 'E') continue;
      const std::string name = row.name;
      labels_.push_back(controls::TSay::ReDefine(kPlanningFixedLabels + (row.key - 'A'), dlg,
                                                 {.bText = [name] { return xb::Value(name); },
                                                  .nClrText = PlanningTextColour(row.colour),
                                                  .nClrBack = row.colour}));
    }
    buttons_.push_back(stock::TButton::ReDefine(kPlanningOk, dlg,
                                                {.bAction = [this](stock::TButton&) { Save(); }}));
    buttons_.push_back(stock::TButton::ReDefine(
        kPlanningCancel, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }}));
    buttons_.push_back(stock::TButton::ReDefine(
        kPlanningHelp, dlg,
        {.bAction = [](stock::TButton&) { base::HELPTOPIC(xb::Value(kPlanningHelpTopic)); }}));
    // Must be set before Activate, because Init starts the timer and its callback finds the editor
    // only through this pointer. It is cleared afterwards so that a late tick does nothing.
    Current() = this;
    // The click handler gets row before column, while Clicked takes x before y, hence the swap.
    dialog_->Activate(
        {.bLClicked = [this](int row, int col, WPARAM flags) { Clicked(col, row, flags); },
         .bPainted = [this](HDC hDC, PAINTSTRUCT*, window::TWindow*) { Paint(hDC); },
         .lCentered = true,
         .bInit = [this](window::TDialog& self) { Init(self.hWnd); }});
    Current() = nullptr;
    // Releases the lock taken at the start of Run, whether the user saved or cancelled. A new
    // record is unlocked in Save instead.
    if (mode_ == PlanningEditMode::kModify) PlanningTable(list_.plannings).Unlock();
    if (list_.browse) list_.browse->Refresh();
    return saved_;
  }

 private:
  // The slot has room for one running editor; a second one started inside the first would replace
  // it and then clear it.
  static PlanningEditor*& Current() {
    static PlanningEditor* current = nullptr;
    return current;
  }
  static void CALLBACK OnBlink(HWND, UINT, UINT_PTR, DWORD) {
    if (Current()) Current()->Tick();
  }

  void Init(HWND hDlg) {
    hDlg_ = hDlg;
    // In dialog units the grid is 31 * 12 = 372 wide and 12 * 10 = 120 high, so it runs from (40,
    // 60) to (412, 180). MapDialogRect turns this into pixels for the dialog's font.
    RECT area{kPlanningGridLeft, kPlanningGridTop, kPlanningGridLeft + 31 * kPlanningGridCellWidth,
              kPlanningGridTop + 12 * kPlanningGridCellHeight};
    MapDialogRect(hDlg, &area);
    grid_ = PlanningYearGrid(area);
    if (year_) grid_.SetYear(year_, months_);
    // The limits match the widths of cTitulo (35) and cAnio (4), so what is typed fits the fields.
    SendDlgItemMessageA(hDlg, kPlanningTitle, EM_LIMITTEXT, kPlanningTitleLength, 0);
    SendDlgItemMessageA(hDlg, kPlanningYear, EM_LIMITTEXT, 4, 0);
    SetDlgItemTextA(hDlg, kPlanningTitle, title_.c_str());
    SetDlgItemTextA(hDlg, kPlanningYear, year_text_.c_str());
    const bool is_new = mode_ == PlanningEditMode::kNew;
    // Title and year can be typed only for a new planning. This is why Save looks for duplicates
    // only in that mode.
    EnableWindow(GetDlgItem(hDlg, kPlanningTitle), is_new);
    EnableWindow(GetDlgItem(hDlg, kPlanningYear), is_new);
    const HWND list = GetDlgItem(hDlg, kPlanningConcepts);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    if (mode_ == PlanningEditMode::kZoom) {
      EnableWindow(GetDlgItem(hDlg, kPlanningOk), FALSE);
      EnableWindow(list, FALSE);
    }
    // The timer also polls the year box, as no change notification is handled. Windows drops it
    // together with the dialog's window.
    SetTimer(hDlg, kPlanningBlinkTimer, kPlanningBlinkMs, &OnBlink);
  }

  // Every 750 ms: the year typed builds the calendar; the range's first cell blinks.
  void Tick() {
    if (!hDlg_) return;
    if (mode_ == PlanningEditMode::kNew) SyncYear();
    if (grid_.RangeStart()) {
      grid_.Blink();
      InvalidateGrid();
    }
  }

  void SyncYear() {
    const int year = PlanningYearOf(window::DialogItemText(hDlg_, kPlanningYear));
    // Leaving early for an unchanged year matters: SetYear gets a fresh calendar, so running it at
    // each tick would wipe the days already marked. Typing 2025 slowly may build the years 2, 20
    // and 202 on the way, each replacing the one before.
    if (year == 0 || year == year_) return;
    year_ = year;
    grid_.SetYear(year_, *PlanningYearCalendar(year_));
    InvalidateGrid();
  }

  void InvalidateGrid() {
    const RECT area = grid_.area();
    // No background erase is asked for, since Paint covers the whole rectangle from a buffer;
    // erasing first would make the blinking flicker.
    InvalidateRect(hDlg_, &area, FALSE);
  }

  char SelectedKey() const {
    const LRESULT index = SendDlgItemMessageA(hDlg_, kPlanningConcepts, LB_GETCURSEL, 0, 0);
    // With nothing selected the list box answers LB_ERR, which is negative. The space returned
    // then makes the grid ignore the click.
    if (index < 0 || static_cast<size_t>(index) >= concepts_.size()) return ' ';
    return concepts_[index].key;
  }

  void Clicked(int x, int y, WPARAM flags) {
    if (mode_ == PlanningEditMode::kZoom || !hDlg_) return;
    // A click can come before the next tick, so the year just typed is taken now; otherwise the
    // mark would go to the previous calendar.
    if (mode_ == PlanningEditMode::kNew) SyncYear();
    if (year_ == 0) return;
    if (grid_.Click({x, y}, (flags & MK_SHIFT) != 0, SelectedKey())) InvalidateGrid();
  }

  void Paint(HDC hDC) {
    if (year_ != 0) grid_.Paint(hDC, colours_);
  }

  // The swatch in the concept's colour, then its name.
  void DrawConcept(const DRAWITEMSTRUCT& item) {
    // For an empty list Windows sends itemID as -1, which is a huge unsigned number and is stopped
    // here too.
    if (item.itemID >= concepts_.size()) return;
    const PlanningConceptRow& row = concepts_[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The swatch is 16 pixels wide, from 2 to 18, and the name starts at 22, leaving a gap of 4.
    RECT swatch{item.rcItem.left + 2, item.rcItem.top + 1, item.rcItem.left + 18,
                item.rcItem.bottom - 1};
    kit::FillSolid(item.hDC, swatch, row.colour);
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT text = item.rcItem;
    text.left += 22;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(item.hDC, row.name.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }

  // A double click names a user concept (keys from "H"), under the record's lock; the fixed
  // concepts keep their names.
  void RenameConcept() {
    if (mode_ == PlanningEditMode::kZoom || !hDlg_) return;
    const LRESULT index = SendDlgItemMessageA(hDlg_, kPlanningConcepts, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= concepts_.size()) return;
    PlanningConceptRow& row = concepts_[index];
    if (row.key < kFirstUserConcept) return;
    xb::WorkArea& table = PlanningTable(list_.concepts);
    xb::AreaGuard in(table.number());
    // The record has to be current before the lock is asked for. The name is written at once, so
    // cancelling the planning afterwards does not undo it.
    table.GoTo(row.recno);
    if (!base::LNETRECLOCK()) return;
    xb::Value name(xb::PadR(row.name, kPlanningConceptLength));
    if (menus::MSGGET("Concepto", "Nombre del concepto", name)) {
      // DrawConcept paints from this row, so changing it and invalidating the list is enough to
      // show the new name.
      row.name = xb::RTrim(name.TextOr());
      table.FieldPut(table.FieldPos("cConcep"), xb::Value(row.name));
      table.Commit();
      InvalidateRect(GetDlgItem(hDlg_, kPlanningConcepts), nullptr, TRUE);
    }
    // Reached both when the name is accepted and when it is cancelled, so the lock never outlives
    // the question.
    table.Unlock(row.recno);
  }

  void Save() {
    const std::string title = xb::AllTrim(window::DialogItemText(hDlg_, kPlanningTitle));
    // OK may be pressed before the next tick has read the year box.
    if (mode_ == PlanningEditMode::kNew) SyncYear();
    if (title.empty()) {
      SetFocus(GetDlgItem(hDlg_, kPlanningTitle));
      return;
    }
    if (year_ == 0) {
      SetFocus(GetDlgItem(hDlg_, kPlanningYear));
      return;
    }
    xb::WorkArea& plannings = PlanningTable(list_.plannings);
    xb::AreaGuard in(plannings.number());
    if (mode_ == PlanningEditMode::kNew) {
      const uint32_t position = plannings.RecNo();
      xb::OrderSetFocus(plannings, "PlanWTit");
      // The key is built like the index, in upper case and padded to 35, so the whole title is
      // compared: "Plan" does not clash with "Plan 2025", while "PLAN" and "plan" do. The year
      // plays no part.
      const bool taken =
          plannings.Seek(xb::Value(xb::Upper(xb::PadR(title, kPlanningTitleLength))));
      // Seek has moved the record pointer, so it is put back whatever the answer.
      plannings.GoTo(position);
      if (taken) {
        controls::MSGSTOP("Planning Duplicado");
        SetFocus(GetDlgItem(hDlg_, kPlanningTitle));
        return;
      }
      if (!base::LNETRECADD()) return;
    }
    // The values follow the field order of PlanningFields: title, year, then Mes1 to Mes12, 14 in
    // all. A change in either place needs the same change in the other.
    xb::Array values{xb::Value(title), xb::Value(std::to_string(year_))};
    for (const std::string& month : grid_.months()) values.push_back(xb::Value(month));
    base::ACAMPOSGRABA(values);
    plannings.Commit();
    if (mode_ == PlanningEditMode::kNew) plannings.Unlock();
    saved_ = true;
    dialog_->End(IDOK);
  }

  PlanningList& list_;
  PlanningEditMode mode_;
  // Holds the working marks once SetYear has run, and Save writes from here; months_ is only what
  // was loaded from the record.
  PlanningYearGrid grid_;
  std::shared_ptr<window::TDialog> dialog_;
  // The control objects are kept here, with the list and the labels below, so that they last as
  // long as the dialog that uses them.
  std::vector<std::shared_ptr<stock::TButton>> buttons_;
  std::shared_ptr<stock::TListBox> concept_list_;
  std::vector<std::shared_ptr<controls::TSay>> labels_;
  std::vector<PlanningConceptRow> concepts_;
  std::map<char, COLORREF> colours_;
  PlanningMonths months_;
  std::string title_;
  std::string year_text_;
  // 0 means no calendar yet; painting, clicking and saving all check for it.
  int year_ = 0;
  HWND hDlg_ = nullptr;
  bool saved_ = false;
};

}  // namespace

bool EditPlanning(PlanningList& list, PlanningEditMode mode) {
  // The dialog's callbacks hold this object's address, so it has to live until Run returns.
  PlanningEditor editor(list, mode);
  return editor.Run();
}

bool FindPlanning(PlanningList& list) {
  std::string text;
  bool by_year = false;
  const std::shared_ptr<window::TDialog> dialog =
      window::TDialog::New({.cResName = kPlanningFindDialog});
  window::TDialog* dlg = dialog.get();
  bool confirmed = false;
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  buttons.push_back(stock::TButton::ReDefine(
      IDOK, dlg, {.bAction = [&](stock::TButton&) {
        // The controls are read while the window still exists; the search after the dialog works
        // on these copies.
        text = window::DialogItemText(dlg->hWnd, kPlanningFindText);
        by_year = window::DialogItemChecked(dlg->hWnd, kPlanningFindByYear);
        confirmed = true;
        dlg->End(IDOK);
      }}));
  buttons.push_back(stock::TButton::ReDefine(
      IDCANCEL, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }}));
  dialog->Activate({.lCentered = true, .bInit = [](window::TDialog& self) {
                      CheckRadioButton(self.hWnd, kPlanningFindByTitle, kPlanningFindByYear,
                                       kPlanningFindByTitle);
                      SendDlgItemMessageA(self.hWnd, kPlanningFindText, EM_LIMITTEXT,
                                          kPlanningTitleLength, 0);
                    }});
  if (!confirmed) return false;

  xb::WorkArea& plannings = PlanningTable(list.plannings);
  const uint32_t position = plannings.RecNo();
  // The search may switch the order, so both record and order are remembered for restoring.
  const std::string order = xb::OrderName(plannings);
  bool found = false;
  if (by_year) {
    xb::OrderSetFocus(plannings, "PlanWAni");
    found = plannings.Seek(xb::Value(xb::AllTrim(text).substr(0, 4)));
  } else {
    xb::OrderSetFocus(plannings, "PlanWTit");
    // Upper case matches the PlanWTit key. Unlike in Save, the text is not padded to the full
    // width of the title.
    found = plannings.Seek(xb::Value(xb::Upper(xb::RTrim(text.substr(0, kPlanningTitleLength)))));
  }
  // The record number is taken before the order is restored and used after it, so the browse gets
  // its own order back with the found record current.
  const uint32_t at = plannings.RecNo();
  xb::OrderSetFocus(plannings, order);
  if (!found) {
    plannings.GoTo(position);
    controls::MSGINFO("Registro no localizado", "Información");
  } else {
    plannings.GoTo(at);
  }
  if (list.browse) list.browse->Refresh();
  return found;
}

bool DeletePlanning(PlanningList& list) {
  xb::WorkArea& plannings = PlanningTable(list.plannings);
  if (plannings.Eof()) return false;
  xb::AreaGuard in(plannings.number());
  // Locking before the question keeps the record from being changed by others while the user
  // decides.
  if (!base::LNETRECLOCK()) return false;
  bool deleted = false;
  if (base::LDELRECORD(nullptr, false)) {
    deleted = plannings.Delete();
    // Moves off the deleted record to its neighbour; when there is none after it, the last record
    // becomes current.
    plannings.Skip(1);
    if (plannings.Eof()) plannings.GoBottom();
  }
  plannings.Unlock();
  if (list.browse) list.browse->Refresh();
  return deleted;
}

}  // namespace tools
