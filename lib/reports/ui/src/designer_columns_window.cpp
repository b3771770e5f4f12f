// The column window (Columnas) with its column dialog (EditColumna), calculated and accumulated
// columns (CalcColumna, CalcExpresion) and the layout preview (DoPreview).
#include <windows.h>

#include <iterator>

#include "base/kept_position.h"
#include "controls/browse_bitmaps.h"
#include "controls/message_box.h"
#include "controls/twbrowse.h"
#include "designer_dialog_support.h"
#include "printing/printer.h"
#include "report_tree_parts.h"
#include "reports/designer_columns.h"
#include "reports/designer_report.h"
#include "reports/designer_rows.h"
#include "reports/designer_work.h"
#include "reports/dictionary_codes.h"
#include "reports/generator_vocabularies.h"
#include "reports/informe.h"
#include "reports/report_access.h"
#include "reports/report_fonts.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/font_labels.h"
#include "reports_ui/pick_lists.h"
#include "reports_ui/report_run_engine.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Lets the user design a report's columns on work tables that are accepted only when the end
// button is pressed. Run checks access, opens the work tables and fills three lists: tables, the
// fields of the selected table, and the report's columns. The actions change work rows and then
// call ShowColumns to rebuild the last list. Calculated chains the formula dialog, a new row and
// the column dialog, and removes the row if the latter is cancelled. Vectors parallel to the lists
// turn a row position into a table, source or column id, so each list and its vector must be
// refilled together.
constexpr int kColumnsDialog = 20165, kTablesList = 101, kFieldsList = 102, kColumnsList = 103,
              kAddButton = 110, kDeleteButton = 111, kEditButton = 112, kCalculatedButton = 113,
              kAccumulatedButton = 114, kUpButton = 115, kDownButton = 116, kPreviewButton = 117,
              kHelpButton = 540;
// The four font buttons take 114 to 117 and their labels 118 to 121. Both are reached as base plus
// slot, so each run must stay consecutive and in the same order.
constexpr int kEditDialog = 20148, kEditNature = 101, kEditSource = 102, kEditTitle = 103,
              kEditLine = 104, kEditStart = 105, kEditWidth = 106, kEditDecimals = 107,
              kEditAlignment = 108, kEditTotal = 109, kEditPicture = 110, kEditPrinted = 111,
              kEditRestart = 112, kEditVisible = 113, kEditFont = 114, kEditFontLabel = 118,
              kEditFormulaLabel = 122, kEditFormula = 123, kEditFormulaButton = 124;
// The operator buttons take 102 to 107, one for each entry of kFormulaOperators. The column list
// follows at 108, so a seventh operator would need the ids moved.
constexpr int kFormulaDialog = 20142, kFormulaText = 101, kFormulaPlus = 102, kFormulaColumns = 108,
              kFormulaInsert = 109, kFormulaCheck = 110;

// The formula's operator buttons from kFormulaPlus on: the text each inserts and its tooltip.
struct FormulaOperator {
  // Inserted with its surrounding spaces, so an operator stays apart from the names next to it.
  const char* text;
  const char* tooltip;
};
// The position in this table decides the button: entry 0 belongs to id 102 and entry 5 to id 107.
// Reordering entries without the dialog resource would change what a button inserts.
constexpr FormulaOperator kFormulaOperators[] = {{" + ", "Más"},
                                                 {" - ", "Menos"},
                                                 {" * ", "Multiplicado por"},
                                                 {" / ", "Dividido por"},
                                                 {" ( ", "Comienzo de expresión"},
                                                 {" ) ", "Fin de expresión"}};

constexpr std::string_view kNoColumnsAccessText =
    "No dispone de acceso para modificar las columnas de este informe.";
constexpr std::string_view kNotConfigurableText =
    "Las columnas de este informe no son configurables";
constexpr std::string_view kNoPrinterText =
    "Imposible previsualizar, el sistema no tiene instalada ninguna impresora";
constexpr std::string_view kNoColumnToPreviewText = "Debe definir alguna columna";

// Builds one browse row; callers must give as many cells as the list has headers.
xb::Value Row(std::vector<xb::Value> cells) {
  return xb::Value(std::make_shared<xb::Array>(std::move(cells)));
}

std::string NatureOf(int kind) {
  using reports::ColumnKind;
  // Field and expression kinds share one wording per family. Any other number, even one with no
  // enumerator, takes its text from TI_TIPOCOL.
  switch (static_cast<ColumnKind>(kind)) {
    case ColumnKind::kMasterField:
    case ColumnKind::kMasterCoded:
      return "Columna directa. Campo de la tabla maestra";
    case ColumnKind::kRelatedField:
    case ColumnKind::kRelatedCoded:
      return "Columna relacionada. Dato de una tabla auxiliar";
    case ColumnKind::kExpression:
    case ColumnKind::kExpressionTitle:
    case ColumnKind::kGroupExpression:
      return "Columna de expresión. Expresión de la tabla maestra";
    default:
      return std::string(reports::TI_TIPOCOL(kind));
  }
}

class ColumnWindow {
 public:
  // Only a reference to the report is kept, so it must outlive the window; the code is owned.
  ColumnWindow(reports::TInforme& informe, std::string code)
      : informe_(informe), code_(std::move(code)) {}
  bool Run();

 private:
  // What a row of the fields list stands for: the text shown and the source AddColumna needs.
  struct Offered {
    std::string description;
    reports::ColumnSource source;
  };
  // Usable only once Run has created the dialog.
  HWND Handle() const { return dialog_->hWnd; }
  void ShowTables();
  void ShowFields();
  void ShowColumns();
  // The IDCOL of the selected row, or nullopt when the list holds only its blank row.
  std::optional<int> SelectedColumn() const;
  void Add();
  void Delete();
  // The column dialog; true when accepted.
  bool Edit(std::optional<int> idcol = {}, std::string_view caption = " Editar Columna");
  void Calculated(int kind);
  bool Formula(std::string& formula);
  // After a formula naming an hours column, the question whether the result prints as hours:
  // its answer as the column's type ("H" or "N"); "" when not asked.
  std::string FormulaType(const std::string& formula);
  void Preview();
  bool UsedInGroupHeader(int idcol);
  // The context menu of the report's columns: add and delete only in full-access mode or for a
  // report that is not a family head.
  void ColumnsMenu();
  void Move(bool up);

  reports::TInforme& informe_;
  std::string code_;
  // Full-access mode, set once in Run. It shows hidden fields and columns, makes the visible flag
  // editable and lifts the family head's limit in the context menu.
  bool full_ = false;
  reports::DesignTables tables_;
  // The report's fields as read at the start of Run; later methods use this copy and not the
  // table.
  reports::ReportFields record_;
  reports::ColumnWindowWork work_;
  std::vector<std::pair<std::string, std::string>> tables_shown_;  // {table, description}
  // Entry i belongs to row i + 1 of the fields list.
  std::vector<Offered> offered_;
  std::vector<int> shown_columns_;  // IDCOL of each row of the columns list
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TWBrowse> tables_list_, fields_list_, columns_list_;
};

bool ColumnWindow::Run() {
  tables_ = reports::DesignTables::Of(informe_);
  full_ = reports::TDictQZ::lDebug;
  // Only the answer "2" lets the user go on; any other ends here, before a work table is opened.
  if (reports::CACCESOINFORME(tables_.informes, code_, true) != "2") {
    controls::MSGALERT(std::string(kNoColumnsAccessText), std::string(" Acceso denegado"));
    return false;
  }
  if (!reports::DesignReportExists(tables_.informes, code_)) return false;
  {
    // ReadReportFields takes the current row, so the report must be found first. The order is set
    // before the search because Seek looks in the active one.
    xb::WorkArea& informes = xb::OpenAreaOf(tables_.informes);
    xb::OrderSetFocus(informes, 1);
    informes.Seek(xb::Value(reports::CodeKey(code_)));
    record_ = reports::ReadReportFields(tables_.informes);
  }
  // The flag is accepted either as the text "T" or as a true logical.
  if (reports::ReportText(record_, "DIRECTO") == "T" || (record_["DIRECTO"].IsTrue())) {
    controls::MSGALERT(std::string(kNotConfigurableText));
    return false;
  }
  const std::string master = reports::ReportText(record_, "TABLAMAST");
  // The returns above need no clean-up; from here on the way out passes through Close at the end.
  if (!work_.Open(tables_, code_, master, informe_.cTempPath, full_)) return false;
  std::string master_description;
  {
    xb::WorkArea& reachable = xb::OpenAreaOf(work_.reachable);
    // The master table is put in front whatever its place in the work table, so it becomes the
    // first row. Names are compared without regard to case, and a table without a description is
    // shown by its name.
    for (reachable.GoTop(); !reachable.Eof(); reachable.Skip()) {
      const std::string table = base::RequiredFieldTrimmed(reachable, "TABLA");
      const std::string description = base::RequiredFieldTrimmed(reachable, "DESCRIPC");
      if (xb::Upper(table) == xb::Upper(master)) {
        master_description = description;
        tables_shown_.insert(tables_shown_.begin(),
                             {table, description.empty() ? table : description});
      } else {
        tables_shown_.emplace_back(table, description.empty() ? table : description);
      }
    }
  }
  // Created only after the loop because the caption needs the master table's description.
  dialog_ =
      window::TDialog::New({.cCaption = " Informe : " + reports::ReportText(record_, "DESCRIPC") +
                                        ". Tabla maestra : " + master_description,
                            .cResName = kColumnsDialog});
  window::TDialog* raw = dialog_.get();
  controls::BrowseArgs tables_args{.aHeaders = {"Tablas"}, .aColSizes = {200}, .oWnd = raw};
  // Moving to another table refills the fields, so the offered sources match the selected table.
  tables_args.bChange = [this](controls::TWBrowse&) { ShowFields(); };
  tables_list_ = controls::TWBrowse::ReDefine(kTablesList, raw, tables_args);
  controls::BrowseArgs fields_args{.aHeaders = {"Campos"}, .aColSizes = {200}, .oWnd = raw};
  fields_args.bLDblClick = [this](int, int, WPARAM) { Add(); };
  fields_list_ = controls::TWBrowse::ReDefine(kFieldsList, raw, fields_args);
  controls::BrowseArgs columns_args{
      .aHeaders = {"I.", "Lín", "P. Ini.", "Título", "Anc.", "Alin", "Tipo columna"},
      .aColSizes = {20, 28, 40, 150, 32, 32, 150},
      .oWnd = raw};
  columns_args.bLDblClick = [this](int, int, WPARAM) { Edit(); };
  columns_args.bRClick = [this](int, int, WPARAM, window::TWindow*) { ColumnsMenu(); };
  columns_list_ = controls::TWBrowse::ReDefine(kColumnsList, raw, columns_args);
  // Runs after all three lists exist, because ShowTables goes on to ShowFields, which writes to
  // the fields list.
  ShowTables();
  ShowColumns();

  DesignButtons buttons(raw);
  // The context menu uses the same ids for its commands, but dispatches them itself in
  // ColumnsMenu.
  buttons.Bind(kAddButton, [this] { Add(); });
  buttons.Bind(kDeleteButton, [this] { Delete(); });
  buttons.Bind(kEditButton, [this] { Edit(); });
  buttons.Bind(kCalculatedButton,
               [this] { Calculated(static_cast<int>(reports::ColumnKind::kCalculated)); });
  buttons.Bind(kAccumulatedButton,
               [this] { Calculated(static_cast<int>(reports::ColumnKind::kAccumulated)); });
  buttons.Bind(kUpButton, [this] { Move(true); });
  buttons.Bind(kDownButton, [this] { Move(false); });
  buttons.Bind(kPreviewButton, [this] { Preview(); });
  // Sends the dialog the F1 key, so the button and the key share one help path.
  buttons.Bind(kHelpButton, [this] { SendMessageA(Handle(), WM_KEYDOWN, VK_F1, 0); });
  bool accepted = false;
  // The only place where the work is accepted. Leaving the dialog in another way keeps `accepted`
  // false and the changes go no further than the work tables.
  buttons.BindEnd([&] {
    accepted = work_.Accept(tables_, code_);
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog_, {});
  // Runs for accepted and cancelled dialogs alike, and after Accept, which still needs the work
  // tables.
  work_.Close();
  return accepted;
}

void ColumnWindow::ShowTables() {
  auto rows = std::make_shared<xb::Array>();
  for (const auto& [table, description] : tables_shown_)
    rows->push_back(Row({xb::Value(description)}));
  // An empty list gets one blank row. ShowFields checks the position against tables_shown_ and not
  // against the rows, so the blank one names no table.
  if (rows->empty()) rows->push_back(Row({xb::Value("")}));
  tables_list_->SetArray(rows);
  ShowFields();
}

void ColumnWindow::ShowFields() {
  offered_.clear();
  // Browse positions count from 1: position 2 reads tables_shown_[1]. The range check covers both
  // an unset position and the blank row.
  const int64_t at = tables_list_->nAt;
  if (at >= 1 && static_cast<size_t>(at) <= tables_shown_.size()) {
    const std::string table = tables_shown_[at - 1].first;
    xb::WorkArea& campos = xb::OpenAreaOf(tables_.campos);
    // Puts the area back on its earlier row when the block ends, since the loop below moves it.
    const base::KeptPosition place(campos);
    // Goes by record number, so the fields come in stored order whatever index is active; deleted
    // rows must then be skipped by hand.
    const uint32_t count = campos.RecCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
      campos.GoTo(recno);
      if (campos.Deleted()) continue;
      reports::ColumnSource source = reports::FieldSource(campos);
      if (xb::Upper(source.table) != xb::Upper(table)) continue;
      // A field is offered when it is marked "S" and its PRODUCTOS value passes DesignRowVisible.
      // Full-access mode offers the others as well.
      const bool visible =
          xb::Upper(source.visible) == "S" &&
          reports::DesignRowVisible(base::RequiredFieldValue(campos, "PRODUCTOS").TextOr(), false);
      if (!full_ && !visible) continue;
      offered_.push_back({source.description, source});
    }
    // Loads the table's expressions into the work table read just below, so it has to come first.
    // They follow the fields in the list, without the visibility test used above.
    work_.CargaExpresiones(tables_, table, reports::ReportText(record_, "INFMASTER"));
    xb::WorkArea& values = xb::OpenAreaOf(work_.values);
    for (values.GoTop(); !values.Eof(); values.Skip()) {
      if (values.Deleted()) continue;
      reports::ColumnSource source = reports::ExpressionValueSource(values, tables_.expresio);
      offered_.push_back({source.description, source});
    }
  }
  auto rows = std::make_shared<xb::Array>();
  for (const Offered& o : offered_) rows->push_back(Row({xb::Value(o.description)}));
  // As with the tables, the blank row has no entry in offered_, and Add refuses it.
  if (rows->empty()) rows->push_back(Row({xb::Value("")}));
  fields_list_->SetArray(rows);
  // Run calls this before the dialog is on screen, when the control may have no window to refresh
  // yet.
  if (fields_list_->hWnd) fields_list_->Refresh();
}

void ColumnWindow::ShowColumns() {
  shown_columns_.clear();
  // Line, start and IDCOL travel with the cells, so the rows can be sorted first and the ids taken
  // in the same order.
  std::vector<std::tuple<int, int, int, std::vector<xb::Value>>> rows;
  xb::WorkArea& work = xb::OpenAreaOf(work_.columnas);
  const xb::Array alignments = *reports::TI_AAJUSTES();
  for (work.GoTop(); !work.Eof(); work.Skip()) {
    if (work.Deleted()) continue;
    const auto text = [&](const char* f) { return base::RequiredFieldTrimmed(work, f); };
    const auto number = [&](const char* f) {
      return static_cast<int>(base::RequiredFieldValue(work, f).NumberOr(0));
    };
    // Outside full-access mode hidden columns are left out of the list and so cannot be selected,
    // edited or moved.
    if (!full_ && xb::Upper(text("VISIBLE")) != "S") continue;
    const xb::Value printed = base::RequiredFieldValue(work, "IMPRIMIR");
    const bool on = printed.IsTrue();
    const std::string align = text("ALINEACION");
    std::string align_name = align;
    // Codes and names are parallel arrays: the name at the index of the matching code is shown. An
    // unknown code is shown as it is.
    const xb::Array codes = *reports::TI_ACAJUSTES();
    for (size_t i = 0; i < codes.size() && i < alignments.size(); ++i)
      if (xb::AllTrim(codes[i].TextOr()) == align) align_name = std::string(alignments[i].TextOr());
    rows.emplace_back(
        number("LINEA"), number("PINICIAL"), number("IDCOL"),
        std::vector<xb::Value>{
            controls::XLOADBITMAP(nullptr, xb::Value(on ? "Activo" : "NoActivo")),
            xb::Value(number("LINEA")), xb::Value(number("PINICIAL")), xb::Value(text("TITULO")),
            xb::Value(number("ANCHO")), xb::Value(align_name),
            xb::Value(std::string(reports::TI_TIPOCOL(number("TIPOCOL"))))});
  }
  // Follows the printed layout, by line and then by start: (1, 40), (2, 1), (1, 5) becomes (1, 5),
  // (1, 40), (2, 1).
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  auto array = std::make_shared<xb::Array>();
  for (auto& [line, start, idcol, cells] : rows) {
    // Filled in the same pass as the rows, so position n of the list and entry n - 1 here are the
    // same column.
    shown_columns_.push_back(idcol);
    array->push_back(Row(std::move(cells)));
  }
  // The blank row needs a cell for each of the seven headers. shown_columns_ stays empty, so
  // SelectedColumn returns nothing for it.
  if (array->empty())
    array->push_back(Row({xb::Value(""), xb::Value(""), xb::Value(""), xb::Value(""), xb::Value(""),
                          xb::Value(""), xb::Value("")}));
  // The position is saved before the new array goes in and then limited to it: after deleting the
  // last of five columns, position 5 becomes 4.
  const int64_t at = columns_list_->nAt;
  columns_list_->SetArray(array);
  columns_list_->nAt = std::clamp<int64_t>(at, 1, static_cast<int64_t>(array->size()));
  if (columns_list_->hWnd) columns_list_->Refresh();
}

std::optional<int> ColumnWindow::SelectedColumn() const {
  const int64_t at = columns_list_->nAt;
  // Compared with shown_columns_ and not with the browse's rows, so the blank row counts as no
  // selection.
  if (at < 1 || static_cast<size_t>(at) > shown_columns_.size()) return std::nullopt;
  return shown_columns_[at - 1];
}

void ColumnWindow::Add() {
  const int64_t at = fields_list_->nAt;
  if (at < 1 || static_cast<size_t>(at) > offered_.size()) return;
  // Passed as a callback, so AddColumna can have the user choose a relation through a dialog of
  // this layer.
  const reports::RelationChooser chooser = [](std::string_view relations,
                                              const std::vector<int>& candidates) {
    return TI_SELECTRELACION(relations, candidates);
  };
  // The list is rebuilt only when a column was really added; any other result leaves it and its
  // selection alone.
  if (reports::AddColumna(tables_, work_.Work(), code_, reports::ReportText(record_, "TABLAMAST"),
                          offered_[at - 1].source, chooser, full_) == reports::AddResult::kAdded)
    ShowColumns();
}

void ColumnWindow::Delete() {
  // The id is tested before it is dereferenced, and the list is rebuilt only when DelColumna
  // reports success.
  if (const auto idcol = SelectedColumn();
      idcol && reports::DelColumna(tables_, work_.Work(), code_, *idcol))
    ShowColumns();
}

void ColumnWindow::Move(bool up) {
  const auto idcol = SelectedColumn();
  // A move that reports no change, or no selection, leaves the list as it is.
  if (idcol && (up ? reports::UpColumn(work_.columnas, *idcol)
                   : reports::DownColumn(work_.columnas, *idcol)))
    ShowColumns();
}

void ColumnWindow::ColumnsMenu() {
  const bool may_change = full_ || !(record_["MAESTRO"].IsTrue());
  HMENU menu = CreatePopupMenu();
  if (may_change) {
    AppendMenuA(menu, MF_STRING, kAddButton, "Añadir");
    AppendMenuA(menu, MF_STRING, kDeleteButton, "Eliminar");
  }
  AppendMenuA(menu, MF_STRING, kEditButton, "Editar");
  AppendMenuA(menu, MF_STRING, kUpButton, "Subir");
  AppendMenuA(menu, MF_STRING, kDownButton, "Bajar");
  POINT at{};
  // TrackPopupMenu expects screen coordinates, which is what GetCursorPos gives.
  GetCursorPos(&at);
  // TPM_RETURNCMD makes the call return the chosen id instead of posting a command, so the switch
  // below has to run the action. Dismissing the menu returns 0, which falls to the default.
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
  // The menu belongs to no window, so it must be destroyed here; the id is already held in
  // `chosen`.
  DestroyMenu(menu);
  switch (chosen) {
    case kAddButton:
      Add();
      break;
    case kDeleteButton:
      Delete();
      break;
    case kEditButton:
      Edit();
      break;
    case kUpButton:
    case kDownButton:
      Move(chosen == kUpButton);
      break;
    default:
      break;
  }
}

bool ColumnWindow::UsedInGroupHeader(int idcol) {
  bool used = false;
  xb::WorkArea& conditions = xb::OpenAreaOf(tables_.condicio);
  // Restores the position in the conditions table, which the search moves.
  const base::KeptPosition place(conditions);
  const uint32_t count = conditions.RecCount();
  for (uint32_t recno = 1; recno <= count && !used; ++recno) {
    conditions.GoTo(recno);
    const auto text = [&](const char* f) { return base::RequiredFieldTrimmed(conditions, f); };
    // Looks for a live group row ("B") of this report whose IMPRIME names the column: for id 7 the
    // name sought is "Colum7". The loop ends at the first match.
    used = !conditions.Deleted() && xb::Upper(text("INFORME")) == xb::Upper(code_) &&
           text("TIPO") == "B" &&
           reports::TI_LDELETE(text("IMPRIME"), "Colum" + std::to_string(idcol));
  }
  return used;
}

bool ColumnWindow::Edit(std::optional<int> chosen, std::string_view caption) {
  // Calculated passes the id of its new column; the button, the menu and the double click leave it
  // out and take the selection.
  const std::optional<int> idcol = chosen ? chosen : SelectedColumn();
  if (!idcol) return false;
  xb::WorkArea* row = reports::ColumnRow(work_.columnas, *idcol);
  if (row == nullptr) return false;
  const auto text = [&](const char* f) { return base::RequiredFieldTrimmed(*row, f); };
  const int kind = static_cast<int>(base::RequiredFieldValue(*row, "TIPOCOL").NumberOr(0));
  const std::string type = text("TIPO");
  // A numeric column without a mask is the only one whose decimals can be edited, and the only one
  // whose decimals are checked against the width.
  const bool numeric_free = type == "N" && text("MASCARA").empty();
  const bool functit = !text("FUNCTIT").empty();
  const std::string source = text("DESCRIPC");
  // These two kinds show the formula controls and write the formula back; for the others the
  // controls are hidden and the stored formula is left untouched.
  const bool formula_kind = kind == 4 || kind == 5;
  reports::ColumnEdit edit = reports::ReadColumnEdit(work_.columnas, *idcol);
  reports::ReportFontSet report_fonts{};
  // The report's own fonts are passed along with the column's, both when reading and when saving
  // them.
  for (size_t i = 0; i < report_fonts.size(); ++i)
    report_fonts[i] = static_cast<int>(record_[std::string(reports::kFontFields[i])].NumberOr(0));
  reports::ReportFontSet fonts = reports::ColumnFonts(work_.cnfcolum, code_, *idcol, report_fonts);
  // A report with no line count, or 0, counts as one line; SaveColumnEdit receives this as its
  // limit argument.
  const int lines = std::max(1, static_cast<int>(record_["LINEASR"].NumberOr(1)));
  const bool group_header = UsedInGroupHeader(*idcol);

  auto dialog = window::TDialog::New({.cCaption = std::string(caption), .cResName = kEditDialog});
  window::TDialog* raw = dialog.get();
  DesignButtons buttons(raw);
  // The slot is captured by value because the loop variable is gone when a button is pressed; the
  // other locals outlive the modal dialog and go by reference.
  for (int slot = 0; slot < 4; ++slot)
    buttons.Bind(kEditFont + slot, [&, slot] {
      DialogFontChooser chooser;
      std::string description;
      // Changes only the local set; the choice is stored by the end button, so cancelling drops
      // it.
      fonts[slot] = reports::TI_SELECFONT(tables_.fonts, fonts[slot], &chooser, 96, &description);
      window::SetDialogItemText(raw->hWnd, kEditFontLabel + slot, description);
    });
  std::string formula_type;
  // The text in the box is the formula dialog's starting point, and it is replaced only when that
  // dialog is accepted.
  buttons.Bind(kEditFormulaButton, [&] {
    std::string formula = window::DialogItemText(raw->hWnd, kEditFormula);
    if (!Formula(formula)) return;
    window::SetDialogItemText(raw->hWnd, kEditFormula, formula);
    if (std::string asked = FormulaType(formula); !asked.empty()) formula_type = asked;
  });
  buttons.BindEnd([&] {
    HWND h = raw->hWnd;
    // Starts from the values read on opening, so whatever has no control or is not editable here
    // keeps its value. A refused save leaves `edit` as it was.
    reports::ColumnEdit e = edit;
    e.title = window::DialogItemText(h, kEditTitle);
    e.line = DesignNumber(h, kEditLine);
    e.start = DesignNumber(h, kEditStart);
    e.width = DesignNumber(h, kEditWidth);
    e.decimals = DesignNumber(h, kEditDecimals);
    // Refuses a width of 0 or less and, for free numeric columns, decimals that fill the width:
    // width 6 with 6 decimals keeps the dialog open, 5 passes.
    if (e.width <= 0 || (numeric_free && e.decimals >= e.width)) return;
    const xb::Array codes = *reports::TI_ACAJUSTES();
    const int align = FormChosen(h, kEditAlignment, true);
    // With no alignment chosen the stored code is kept.
    if (align >= 0 && static_cast<size_t>(align) < codes.size())
      e.alignment = xb::AllTrim(codes[align].TextOr());
    e.total = window::DialogItemChecked(h, kEditTotal);
    e.picture = window::DialogItemChecked(h, kEditPicture);
    e.printed = window::DialogItemChecked(h, kEditPrinted);
    e.restart = window::DialogItemChecked(h, kEditRestart);
    // Outside full-access mode the box is hidden, so the flag is left as read.
    if (full_) e.visible = window::DialogItemChecked(h, kEditVisible) ? "S" : "N";
    if (formula_kind) {
      e.formula = window::DialogItemText(h, kEditFormula);
      e.type = formula_type;
    }
    // A refused save returns before the fonts are written and before End, so the dialog stays open
    // with the user's input.
    if (!reports::SaveColumnEdit(work_.columnas, *idcol, e, lines)) return;
    reports::SaveColumnFonts(work_.cnfcolum, code_, *idcol, fonts, report_fonts);
    raw->End(IDOK);
  });
  const bool accepted = RunDesignDialog(*dialog, [&](HWND h) {
    window::SetDialogItemText(h, kEditNature, NatureOf(kind));
    window::SetDialogItemText(h, kEditSource, source);
    window::SetDialogItemText(h, kEditTitle, edit.title);
    // A column with FUNCTIT filled has its title locked.
    FormEnable(h, kEditTitle, !functit);
    window::SetDialogItemText(h, kEditLine, std::to_string(edit.line));
    window::SetDialogItemText(h, kEditStart, std::to_string(edit.start));
    window::SetDialogItemText(h, kEditWidth, std::to_string(edit.width));
    window::SetDialogItemText(h, kEditDecimals, std::to_string(edit.decimals));
    FormEnable(h, kEditDecimals, numeric_free);
    const xb::Array codes = *reports::TI_ACAJUSTES();
    FormSetItems(h, kEditAlignment, FormTexts(reports::TI_AAJUSTES()), true);
    for (size_t i = 0; i < codes.size(); ++i)
      if (xb::AllTrim(codes[i].TextOr()) == edit.alignment)
        FormChoose(h, kEditAlignment, static_cast<int>(i), true);
    window::SetDialogItemChecked(h, kEditTotal, edit.total);
    // Totals are open to types N and H, and to type C only for kinds 3, 6 and 9; a C column of
    // kind 4, for example, has the box disabled.
    FormEnable(
        h, kEditTotal,
        type == "N" || type == "H" || (type == "C" && (kind == 3 || kind == 6 || kind == 9)));
    window::SetDialogItemChecked(h, kEditPicture, edit.picture);
    window::SetDialogItemChecked(h, kEditPrinted, edit.printed);
    // While a group header names this column, its printed flag cannot be changed.
    FormEnable(h, kEditPrinted, !group_header);
    window::SetDialogItemChecked(h, kEditRestart, edit.restart);
    FormEnable(h, kEditRestart, kind == 5);
    window::SetDialogItemChecked(h, kEditVisible, xb::Upper(edit.visible) == "S");
    ShowWindow(GetDlgItem(h, kEditVisible), full_ ? SW_SHOW : SW_HIDE);
    for (const int id : {kEditFormulaLabel, kEditFormula, kEditFormulaButton})
      ShowWindow(GetDlgItem(h, id), formula_kind ? SW_SHOW : SW_HIDE);
    window::SetDialogItemText(h, kEditFormula, edit.formula);
    // Shows the description of each slot's font under label 118 plus slot; a number with no font
    // found gives an empty label.
    for (size_t i = 0; i < fonts.size(); ++i) {
      const auto font = reports::FontOfNumber(tables_.fonts, fonts[i]);
      window::SetDialogItemText(h, kEditFontLabel + static_cast<int>(i),
                                font ? reports::FontDescription(*font, 96) : "");
    }
  });
  // Runs after a cancel as well, so the list is rebuilt from the work rows in either case.
  ShowColumns();
  return accepted;
}

// `formula` is both the starting text and the result; it is written only on acceptance, so a
// cancelled dialog leaves the caller's string unchanged.
bool ColumnWindow::Formula(std::string& formula) {
  const std::vector<reports::ReportColumn> columns = reports::FormulaColumns(work_.columnas);
  auto dialog = window::TDialog::New({.cResName = kFormulaDialog});
  window::TDialog* raw = dialog.get();
  const auto insert = [raw](const std::string& text) {
    // EM_REPLACESEL puts the text at the caret or over the selection, and TRUE lets the user undo
    // it.
    SendDlgItemMessageA(raw->hWnd, kFormulaText, EM_REPLACESEL, TRUE,
                        reinterpret_cast<LPARAM>(text.c_str()));
  };
  DesignButtons buttons(raw);
  // Holds the button objects for as long as the dialog runs.
  std::vector<std::shared_ptr<stock::TButton>> operator_buttons;
  for (int i = 0; i < static_cast<int>(std::size(kFormulaOperators)); ++i) {
    const std::string text = kFormulaOperators[i].text;
    operator_buttons.push_back(tree_parts::TreeButton(
        *raw, kFormulaPlus + i, kFormulaOperators[i].tooltip, [insert, text] { insert(text); }));
  }
  buttons.Bind(kFormulaInsert, [&] {
    const int at = FormChosen(raw->hWnd, kFormulaColumns, false);
    // Inserts the column's field name, not the title shown beside it. The list is filled in the
    // order of `columns`, so positions match.
    if (at >= 0 && static_cast<size_t>(at) < columns.size()) insert(columns[at].campo);
  });
  // Shared by the check button and the end button. A wrong formula gets a message in both cases, a
  // right one only from the check button, so accepting stays silent.
  const auto check = [&](bool tell_right) {
    const bool right = reports::TI_LCHECKEXPRESION(window::DialogItemText(raw->hWnd, kFormulaText),
                                                   columns, informe_.cTempPath);
    if (!right)
      controls::MSGALERT(std::string(reports::kWrongExpressionText), std::string("Atención"));
    else if (tell_right)
      controls::MSGINFO(std::string(reports::kRightExpressionText), std::string("Información"));
    return right;
  };
  buttons.Bind(kFormulaCheck, [check] { check(true); });
  bool accepted = false;
  buttons.BindEnd([&] {
    // A formula that fails the check cannot be accepted: the handler returns and the dialog stays
    // open for correction.
    if (!check(false)) return;
    formula = xb::AllTrim(window::DialogItemText(raw->hWnd, kFormulaText));
    accepted = true;
    raw->CheckToolTip();  // an operator's tooltip, shown or pending, goes with the dialog
    raw->End(IDOK);
  });
  RunDesignDialog(*dialog, [&](HWND h) {
    std::vector<std::string> names;
    for (const reports::ReportColumn& c : columns)
      names.push_back(c.campo + "  " + xb::AllTrim(c.title));
    FormSetItems(h, kFormulaColumns, names, false);
    window::SetDialogItemText(h, kFormulaText, formula);
  });
  return accepted;
}

void ColumnWindow::Calculated(int kind) {
  const std::vector<reports::ReportColumn> columns = reports::FormulaColumns(work_.columnas);
  // Without a column to name there is nothing to build a formula from, so the user is told and no
  // dialog opens.
  if (columns.empty()) {
    controls::MSGALERT(std::string(reports::kNoFormulaColumnsText));
    return;
  }
  std::string formula;
  if (!Formula(formula)) return;
  // Both "N" and the empty answer, given when no hours column is named, count as not hours.
  const bool hours = FormulaType(formula) == "H";
  const std::string name =
      kind == static_cast<int>(reports::ColumnKind::kAccumulated) ? "acumulada" : "calculada";
  const int idcol =
      reports::NewCalculatedColumn(work_.columnas, code_, kind, "Columna " + name, formula, hours);
  // An id of 0 means no row was created, so there is nothing to edit or remove.
  if (idcol == 0) return;
  ShowColumns();
  // A new column whose dialog is cancelled is not added.
  if (!Edit(idcol, " Columna " + name)) {
    // Removes the row by its id, so the result does not depend on what is selected in the list.
    reports::RemoveWorkColumn(work_.Work(), idcol);
    ShowColumns();
  }
}

std::string ColumnWindow::FormulaType(const std::string& formula) {
  if (!reports::FormulaUsesHours(formula, reports::FormulaColumns(work_.columnas))) return {};
  return controls::MSGYESNO(std::string(reports::kHoursResultQuestion), std::string(" Atención"))
             ? "H"
             : "N";
}

void ColumnWindow::Preview() {
  // Tests the columns shown in the list, so a list with only its blank row stops here.
  if (shown_columns_.empty()) {
    controls::MSGALERT(std::string(kNoColumnToPreviewText));
    return;
  }
  if (!printing::LISANYPRINTER()) {
    controls::MSGALERT(std::string(kNoPrinterText));
    return;
  }
  // The Informes row the look is read from, then the engine's modal preview of the titles under
  // the page header; the engine's end ends the empty rows table.
  xb::WorkArea& informes = xb::OpenAreaOf(tables_.informes);
  // Leaves the table on this report's row, which must be current before the preview is prepared.
  xb::OrderSetFocus(informes, 1);
  informes.Seek(xb::Value(reports::CodeKey(code_)));
  // Takes the columns from the work table, so changes not yet accepted appear in the preview.
  const std::vector<reports::EngineColumn> columns = informe_.PreparePreview(work_.columnas, code_);
  // Either the engine runs and ends the rows table itself, or there are no columns or it returns
  // false, and then the table is ended here. The empty test comes first, so the engine is not
  // started without columns.
  if (columns.empty() || !ReportInforme(informe_, columns, {}, nullptr)) informe_.oTmp.End();
}

}  // namespace

bool Columnas(reports::TInforme& informe, std::string_view code) {
  // The window lives on the stack for the whole modal run and takes its lists and work tables with
  // it when the function returns.
  ColumnWindow window(informe, xb::AllTrim(code));
  return window.Run();
}

}  // namespace reports_ui
