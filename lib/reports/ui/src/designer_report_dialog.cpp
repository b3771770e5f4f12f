// The report dialog (MngInformes) with its five pages.
#include <windows.h>

#include <array>

#include "base/process_state.h"
#include "controls/message_box.h"
#include "controls/tfolder.h"
#include "controls/twbrowse.h"
#include "designer_builders.h"
#include "designer_dialog_support.h"
#include "reports/designer_conditions.h"
#include "reports/designer_report.h"
#include "reports/designer_rows.h"
#include "reports/designer_work.h"
#include "reports/informe.h"
#include "reports/report_access.h"
#include "reports/report_fonts.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/font_labels.h"
#include "reports_ui/pick_lists.h"
#include "window/tcontrol.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Edits one report, new or existing, in a tabbed dialog and saves it on accept. Run loads the
// record and opens work tables, Init fills the pages from the record, and the builders change the
// conditions in the work tables while flags note what changed. Accept reads the pages back into
// the record, validates them and hands record, work tables and flags to GuardaInforme; the dialog
// ends with IDOK only if that succeeds. The work tables must stay open until the controls that use
// them are gone.
constexpr int kReportDialog = 20150, kReportFolder = 101;
// These values index folder_->aDialogs and must follow the order of the pages listed in Run. The
// folder's own SetOption and SetEnable count from 1, hence the + 1 where they are called.
enum ReportPage { kPageDatos, kPageImpresion, kPagePresentacion, kPageFiltros, kPageFunciones };
// Datos iniciales.
constexpr int kCode = 201, kCategory = 202, kCategoryName = 203, kSubcat = 204, kDescription = 205,
              kMaster = 206, kTitle = 207, kVisibility = 208, kHead = 209, kDirect = 210,
              kCategoryList = 211, kVisibilityLabel = 212;
// Datos de impresión.
constexpr int kHeader = 301, kDesde = 302, kHasta = 303, kMargin = 304, kLines = 305,
              kFontButton = 306, kFontLabel = 310, kApplyFonts = 314;
// Presentación and filters: summary, builder, delete.
constexpr int kOrderSay = 401, kOrderBuild = 402, kOrderDelete = 403, kGroupSay = 404,
              kGroupBuild = 405, kGroupDelete = 406, kJump = 407, kDetail = 408;
constexpr int kFilterSay = 501, kFilterBuild = 502, kFilterDelete = 503, kStopSay = 504,
              kStopBuild = 505, kStopDelete = 506;
constexpr int kInitialList = 601;

// The fields checked when the user leaves them and again on accept, in the order of that check.
struct CheckedField {
  int page, id;
};
// The category precedes the subcategory, so a wrong category is reported before the subcategory
// that is compared with it.
constexpr std::array<CheckedField, 6> kCheckedFields{{{kPageDatos, kCode},
                                                      {kPageDatos, kCategory},
                                                      {kPageDatos, kSubcat},
                                                      {kPageDatos, kMaster},
                                                      {kPageImpresion, kHeader},
                                                      {kPageImpresion, kLines}}};
constexpr std::string_view kBuilderTip = "Constructor de expresiones",
                           kDeleteTip = "Eliminar expresion";

constexpr std::string_view kNoEditAccessText = "No dispone de acceso para modificar este informe.";
constexpr std::string_view kFontsQuestion =
    "¿Desea aplicar las fuentes seleccionadas a todas las columnas del informe ? \n\r( Si "
    "personalizó las fuentes "
    "de alguna columna, deberá volver a hacerlo )";

// Holds the state of one run. Field values travel from record_ to the controls and back, while
// conditions and initial functions are edited in work_; both reach the report's tables through
// GuardaInforme in Accept.
class ReportDialog {
 public:
  ReportDialog(reports::TInforme& informe, bool edit) : informe_(informe), edit_(edit) {}

  bool Run(std::string_view category, std::string_view subcategory);

 private:
  // Null when the folder does not exist yet or the page was not added, as with the functions page
  // when full_ is false.
  HWND Page(int page) const {
    return folder_ && static_cast<size_t>(page) < folder_->aDialogs.size()
               ? folder_->aDialogs[page]->hWnd
               : nullptr;
  }
  // Reads the check box and not record_, so a click counts at once. It also works while the box is
  // hidden, because Init sets its state in both cases.
  bool Direct() const { return window::DialogItemChecked(Page(kPageDatos), kDirect); }
  void Init(HWND dialog);
  void BindPages();
  void BindFields();
  void BindInitials();
  void Initial(int action);
  void Refresh();
  void EnableAccept();
  void EnablePages();
  void ReadPages();
  // The refusal of the field's value as the page shows it ("" when it is right).
  std::string Refusal(int id) const;
  // The check of a field as the user leaves it: its refusal shown, the focus kept there.
  bool CheckOnLeaving(const CheckedField& field);
  void Refuse(const CheckedField& field, const std::string& text);
  bool Validate();
  void Accept();
  void ChooseFont(int slot);
  void Build(char kind);
  void Clear(char kind);

  reports::TInforme& informe_;
  bool edit_;
  // Copied from lDebug at the start of Run. It adds the functions page, shows the extra fields of
  // the first page and lets ReadPages write them.
  bool full_ = false;
  reports::DesignTables tables_;
  reports::ReportFields record_;
  reports::ReportDialogWork work_;
  reports::ReportColumnLists columns_;
  // Condition kinds touched in this run, each letter once: changing the order and then a filter
  // twice gives "AC".
  std::string changed_;
  bool initials_changed_ = false;
  // The code the record had when the dialog opened. Builders and work tables use this one; a code
  // typed in the field goes only into record_.
  std::string code_;
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TFolder> folder_;
  // Keeps the redefined buttons alive while the pages are shown; fields_ does the same for the
  // checked fields.
  std::vector<std::shared_ptr<stock::TButton>> page_buttons_;
  std::vector<std::shared_ptr<window::TControl>> fields_;
  std::shared_ptr<TBrwDataQZ> initials_;
  // True while a refusal is being shown, so that the focus changes it causes do not start another
  // check.
  bool refusing_ = false;
  // Font numbers by slot, in the order of reports::kFontFields; a chosen font stays here until
  // ReadPages.
  std::array<int, 4> fonts_{};
};

std::string FieldOf(const reports::ReportFields& record, const char* name) {
  return reports::ReportText(record, name);
}
// A field absent from the record, or without a number, counts as 0; decimals are cut off.
int NumberOf(const reports::ReportFields& record, const char* name) {
  const auto found = record.find(name);
  return found == record.end() ? 0 : static_cast<int>(found->second.NumberOr(0));
}
bool FlagOf(const reports::ReportFields& record, const char* name) {
  const auto found = record.find(name);
  return found != record.end() && found->second.IsTrue();
}

// The access test and the opening of the work tables come before the dialog is created, so a
// refusal at either point returns false with no window shown.
bool ReportDialog::Run(std::string_view category, std::string_view subcategory) {
  tables_ = reports::DesignTables::Of(informe_);
  full_ = reports::TDictQZ::lDebug;
  if (edit_ && reports::CACCESOINFORME(tables_.informes) != "2") {
    controls::MSGALERT(std::string(kNoEditAccessText), std::string(" Acceso denegado"));
    return false;
  }
  record_ = edit_ ? reports::ReadReportFields(tables_.informes)
                  : reports::NewReportFields(tables_.informes, tables_.cabeh);
  // The given category and subcategory serve only a new report; an existing one keeps those of its
  // record.
  if (!edit_) {
    record_["CATEGORIA"] = xb::Value(std::string(category));
    record_["SUBCAT"] = xb::Value(std::string(subcategory));
  }
  code_ = FieldOf(record_, "INFORME");
  for (size_t i = 0; i < fonts_.size(); ++i)
    fonts_[i] = NumberOf(record_, reports::kFontFields[i].data());
  if (!work_.Open(tables_, code_, informe_.cTempPath, full_)) return false;
  columns_ = reports::ColInforme(tables_.columnas, code_);

  dialog_ = window::TDialog::New({.cCaption = edit_ ? " Informe: " + FieldOf(record_, "DESCRIPC")
                                                    : std::string(" Constructor de informes"),
                                  .cResName = kReportDialog});
  // Prompts and pages run in parallel and in the order of ReportPage. The functions page has to be
  // last, so that leaving it out does not shift the others.
  std::vector<std::string> prompts = {"Datos iniciales", "Datos de impresión", "Presentación",
                                      "Establecer filtros"};
  std::vector<kit::ResourceName> pages = {
      std::string("DESIGNER_DATOS"), std::string("DESIGNER_IMPRESION"),
      std::string("DESIGNER_PRESENTACION"), std::string("DESIGNER_FILTROS")};
  if (full_) {
    prompts.push_back("Funciones de Filtro");
    pages.push_back(std::string("DESIGNER_FUNCIONES"));
  }
  folder_ = controls::TFolder::ReDefine(kReportFolder, prompts, dialog_.get(), {.aDialogs = pages});
  DesignButtons buttons(dialog_.get());
  buttons.BindEnd([this] { Accept(); });
  const bool saved = RunDesignDialog(*dialog_, [this](HWND h) { Init(h); });
  // Only a list this dialog built leaves the open lists (the dictionary's own list of the
  // initial functions, when open, kept the page's from being built).
  if (initials_ && initials_->oBrw) initials_->End();
  // The list reads the table work_.inicial, so it and the other controls are dropped before work_
  // is closed.
  initials_.reset();
  fields_.clear();
  page_buttons_.clear();
  work_.Close();
  return saved;
}

// Binding comes first, then the values, and Refresh last, because enabling the pages and the
// accept button reads the direct box and the master table from the controls.
void ReportDialog::Init(HWND) {
  BindPages();
  HWND datos = Page(kPageDatos);
  window::SetDialogItemText(datos, kCode, code_);
  window::SetDialogItemText(datos, kCategory, FieldOf(record_, "CATEGORIA"));
  window::SetDialogItemText(datos, kSubcat, FieldOf(record_, "SUBCAT"));
  window::SetDialogItemText(datos, kDescription, FieldOf(record_, "DESCRIPC"));
  window::SetDialogItemText(datos, kMaster, FieldOf(record_, "TABLAMAST"));
  window::SetDialogItemText(datos, kTitle, FieldOf(record_, "TITULO"));
  window::SetDialogItemText(datos, kVisibility, FieldOf(record_, "PRODUCTOS"));
  window::SetDialogItemChecked(datos, kHead, FlagOf(record_, "MAESTRO"));
  window::SetDialogItemChecked(datos, kDirect, FlagOf(record_, "DIRECTO"));
  // The code can be typed only for a new report.
  FormEnable(datos, kCode, !edit_);
  for (const int id : {kVisibility, kVisibilityLabel, kHead, kDirect})
    ShowWindow(GetDlgItem(datos, id), full_ ? SW_SHOW : SW_HIDE);
  HWND print = Page(kPageImpresion);
  window::SetDialogItemText(print, kHeader, FieldOf(record_, "CABECERA"));
  window::SetDialogItemText(print, kDesde, FieldOf(record_, "DESDE"));
  window::SetDialogItemText(print, kHasta, FieldOf(record_, "HASTA"));
  window::SetDialogItemText(print, kMargin, std::to_string(NumberOf(record_, "MARGEN")));
  window::SetDialogItemText(print, kLines, std::to_string(NumberOf(record_, "LINEASR")));
  for (size_t i = 0; i < fonts_.size(); ++i) {
    // A number with no matching font leaves the label blank.
    const auto font = reports::FontOfNumber(tables_.fonts, fonts_[i]);
    window::SetDialogItemText(print, kFontLabel + static_cast<int>(i),
                              font ? reports::FontDescription(*font, 96) : "");
  }
  HWND presentation = Page(kPagePresentacion);
  window::SetDialogItemChecked(presentation, kJump, FlagOf(record_, "LJUMP"));
  window::SetDialogItemChecked(presentation, kDetail, FlagOf(record_, "DESGLOSE"));
  Refresh();
}

void ReportDialog::BindPages() {
  BindFields();
  const auto bind = [this](int page, int id, std::function<void()> action,
                           std::string_view tip = {}) {
    // A page that was not added is skipped, so a binding for it has no effect.
    if (static_cast<size_t>(page) >= folder_->aDialogs.size()) return;
    window::TDialog* owner = folder_->aDialogs[page].get();
    auto button =
        stock::TButton::ReDefine(id, owner, {.bAction = [action](stock::TButton&) { action(); }});
    if (!tip.empty()) button->cToolTip = [tip] { return std::string(tip); };
    page_buttons_.push_back(button);
  };
  bind(kPageDatos, kCategoryList, [this] {
    const auto chosen = TI_UDBLFINBIN("Categorías", tables_.categor, "CATEGORIA");
    // Nothing chosen in the look-up leaves the typed category as it was.
    if (chosen)
      window::SetDialogItemText(Page(kPageDatos), kCategory, xb::AllTrim(chosen->TextOr()));
  });
  if (HWND datos = Page(kPageDatos)) DesignKeyPresses(datos, kCategory, '+', kCategoryList);
  // Direct reports need no master table and have no design pages, so each click recomputes both.
  bind(kPageDatos, kDirect, [this] {
    EnablePages();
    EnableAccept();
  });
  // Buttons and labels run in step with the slot: slot 2 is button 308 and label 312. That is why
  // the four numbers after each base must stay free for them.
  for (int slot = 0; slot < 4; ++slot)
    bind(kPageImpresion, kFontButton + slot, [this, slot] { ChooseFont(slot); });
  // Runs as soon as the question is answered yes, without waiting for accept, so cancelling the
  // dialog afterwards does not hold it back.
  bind(kPageImpresion, kApplyFonts, [this] {
    if (controls::MSGYESNO(std::string(kFontsQuestion), std::string(" Atención")))
      reports::TI_CNFCOLUMN(tables_.cnfcolum, code_);
  });
  struct BuilderButton {
    int page, id;
    char kind;
    bool build;
  };
  // The letters are the condition kinds used throughout: A order, B group, C filter, D stop. Each
  // kind has a button that builds and one that deletes.
  for (const BuilderButton& b :
       std::initializer_list<BuilderButton>{{kPagePresentacion, kOrderBuild, 'A', true},
                                            {kPagePresentacion, kOrderDelete, 'A', false},
                                            {kPagePresentacion, kGroupBuild, 'B', true},
                                            {kPagePresentacion, kGroupDelete, 'B', false},
                                            {kPageFiltros, kFilterBuild, 'C', true},
                                            {kPageFiltros, kFilterDelete, 'C', false},
                                            {kPageFiltros, kStopBuild, 'D', true},
                                            {kPageFiltros, kStopDelete, 'D', false}})
    bind(
        b.page, b.id, [this, b] { b.build ? Build(b.kind) : Clear(b.kind); },
        b.build ? kBuilderTip : kDeleteTip);
  if (full_) BindInitials();
}

// Each checked field gets the window layer's valid clause, which runs as the focus leaves it.
void ReportDialog::BindFields() {
  for (const CheckedField& checked : kCheckedFields) {
    window::TDialog* owner = static_cast<size_t>(checked.page) < folder_->aDialogs.size()
                                 ? folder_->aDialogs[checked.page].get()
                                 : nullptr;
    // Only a page whose window exists can have its fields redefined; others are passed over.
    if (owner == nullptr || owner->hWnd == nullptr) continue;
    auto field = std::make_shared<window::TControl>();
    field->SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    // A false answer keeps the focus in the field, which is how CheckOnLeaving holds the user
    // there.
    field->bValid = [this, checked](window::TWindow&) { return CheckOnLeaving(checked); };
    if (checked.id == kMaster)
      field->cToolTip = [] { return std::string("Búsqueda de tablas maestras"); };
    window::RedefineChild(*field, checked.id, owner);
    fields_.push_back(field);
  }
  // Each change of the master table's text recomputes the accept button, so it follows the typing
  // and does not wait for the focus to leave.
  FormEditChanges(Page(kPageDatos), kMaster, [this] { EnableAccept(); });
}

// The initial functions in a list of the dictionary's kind over the work table, inside the page.
void ReportDialog::BindInitials() {
  window::TDialog* page = static_cast<size_t>(kPageFunciones) < folder_->aDialogs.size()
                              ? folder_->aDialogs[kPageFunciones].get()
                              : nullptr;
  if (page == nullptr || page->hWnd == nullptr) return;
  // Works on the temporary table, so the functions added, edited or deleted here wait for the
  // accept.
  initials_ =
      TBrwDataQZ::New("Iniciales", work_.inicial, "Funciones iniciales", false, kInitialList);
  initials_->oWnd = page;
  initials_->lSearch = initials_->lPrint = initials_->lFont = initials_->lExit = false;
  // The numbers are the actions passed on to MngInicial: 1 adds, 2 edits, 3 deletes. Handlers and
  // switches are set before Activate builds the list.
  initials_->bAdd = [this] { Initial(1); };
  initials_->bEdit = [this] { Initial(2); };
  initials_->bDel = [this] { Initial(3); };
  initials_->Activate();
}

void ReportDialog::Initial(int action) {
  // Once set, the flag stays set for the run, so a later cancelled edit does not lose an earlier
  // change.
  if (MngInicial(work_.inicial, code_, action)) initials_changed_ = true;
  if (initials_) initials_->Refresh();
}

// Rebuilds the four summaries from the work table, then the enabling. Build and Clear end here so
// the pages show the conditions as they now stand.
void ReportDialog::Refresh() {
  window::SetDialogItemText(Page(kPagePresentacion), kOrderSay,
                            reports::OrderSummary(work_.condicio, columns_));
  window::SetDialogItemText(Page(kPagePresentacion), kGroupSay,
                            reports::GroupSummary(work_.condicio, columns_));
  window::SetDialogItemText(
      Page(kPageFiltros), kFilterSay,
      reports::ConditionSummary(work_.condicio, 'C', columns_, tables_.camposres));
  window::SetDialogItemText(
      Page(kPageFiltros), kStopSay,
      reports::ConditionSummary(work_.condicio, 'D', columns_, tables_.camposres));
  EnablePages();
  EnableAccept();
}

// A new report that is not direct can be accepted once its master table is valid.
void ReportDialog::EnableAccept() {
  // Nothing to enable until the dialog has a window.
  if (!dialog_ || dialog_->hWnd == nullptr) return;
  const std::string master =
      xb::Upper(xb::AllTrim(window::DialogItemText(Page(kPageDatos), kMaster)));
  // The table is looked up only for a new report that is not direct; the first two conditions
  // settle the other cases.
  const bool ready = edit_ || Direct() || reports::DesignTableExists(work_.tablas, master);
  FormEnable(dialog_->hWnd, IDOK, ready);
}

void ReportDialog::EnablePages() {
  const bool direct = Direct();
  // Order, group and filters need a saved report with at least one column, so a new report cannot
  // reach those pages until it is saved and opened again.
  const bool designable = edit_ && !direct && !columns_.acColumnas.empty();
  // Page 2 of the enum is option 3 of the folder.
  folder_->SetEnable(kPagePresentacion + 1, designable);
  folder_->SetEnable(kPageFiltros + 1, designable);
  // A direct report has no use for these three fields; clearing the box enables them again.
  for (const int id : {kDesde, kHasta, kLines}) FormEnable(Page(kPageImpresion), id, !direct);
  FormEnable(Page(kPageDatos), kMaster, !edit_ && !direct);
}

void ReportDialog::ChooseFont(int slot) {
  DialogFontChooser chooser;
  std::string description;
  // The current number goes in as the starting choice and the returned one replaces it. Only
  // fonts_ and the label change here; the record follows on accept.
  fonts_[slot] = reports::TI_SELECFONT(tables_.fonts, fonts_[slot], &chooser, 96, &description);
  window::SetDialogItemText(Page(kPageImpresion), kFontLabel + slot, description);
}

// Order and group get a freshly read column list, the filters the one loaded in Run. A kind is
// noted only when its builder reports a change, and only once.
void ReportDialog::Build(char kind) {
  bool changed = false;
  if (kind == 'A')
    changed = OrderBuilder(kind, work_.condicio, code_,
                           reports::ColInforme(tables_.columnas, code_, true));
  else if (kind == 'B')
    changed =
        GroupBuilder(work_.condicio, code_, reports::ColInforme(tables_.columnas, code_, true));
  else
    changed = FilterBuilder(kind, work_.condicio, code_, columns_, tables_);
  if (changed && changed_.find(kind) == std::string::npos) changed_ += kind;
  Refresh();
}

void ReportDialog::Clear(char kind) {
  // Deleting where there were no conditions does not mark the kind, so accept does not treat it as
  // changed.
  if (reports::DeleteAllConditions(work_.condicio, kind) > 0 &&
      changed_.find(kind) == std::string::npos)
    changed_ += kind;
  Refresh();
}

// Codes are trimmed and put in upper case, because the look-ups compare them that way;
// descriptions, titles and print texts are kept as typed.
void ReportDialog::ReadPages() {
  HWND datos = Page(kPageDatos);
  const auto upper = [](const std::string& text) { return xb::Upper(xb::AllTrim(text)); };
  record_["INFORME"] = xb::Value(upper(window::DialogItemText(datos, kCode)));
  record_["CATEGORIA"] = xb::Value(upper(window::DialogItemText(datos, kCategory)));
  record_["SUBCAT"] = xb::Value(upper(window::DialogItemText(datos, kSubcat)));
  record_["DESCRIPC"] = xb::Value(window::DialogItemText(datos, kDescription));
  record_["TABLAMAST"] = xb::Value(upper(window::DialogItemText(datos, kMaster)));
  record_["TITULO"] = xb::Value(window::DialogItemText(datos, kTitle));
  // Without full access these fields are hidden, so the values already in the record are left
  // alone.
  if (full_) {
    record_["PRODUCTOS"] = xb::Value(window::DialogItemText(datos, kVisibility));
    record_["MAESTRO"] = xb::Value(window::DialogItemChecked(datos, kHead));
    record_["DIRECTO"] = xb::Value(window::DialogItemChecked(datos, kDirect));
  }
  HWND print = Page(kPageImpresion);
  record_["CABECERA"] = xb::Value(window::DialogItemText(print, kHeader));
  record_["DESDE"] = xb::Value(window::DialogItemText(print, kDesde));
  record_["HASTA"] = xb::Value(window::DialogItemText(print, kHasta));
  record_["MARGEN"] = xb::Value(DesignNumber(print, kMargin));
  record_["LINEASR"] = xb::Value(DesignNumber(print, kLines));
  // The test on edit_ makes the loop skip new reports, which keep the fonts NewReportFields gave
  // them.
  for (size_t i = 0; i < fonts_.size() && edit_; ++i)
    record_[std::string(reports::kFontFields[i])] = xb::Value(fonts_[i]);
  record_["LJUMP"] = xb::Value(window::DialogItemChecked(Page(kPagePresentacion), kJump));
  record_["DESGLOSE"] = xb::Value(window::DialogItemChecked(Page(kPagePresentacion), kDetail));
}

// Reads the controls and changes nothing, so leaving a field and accepting share the same rules.
// Empty codes pass; the number of lines is the one value that must be filled, and only when the
// report is not direct.
std::string ReportDialog::Refusal(int id) const {
  HWND datos = Page(kPageDatos);
  HWND print = Page(kPageImpresion);
  const auto code_in = [](HWND page, int field) {
    return xb::Upper(xb::AllTrim(window::DialogItemText(page, field)));
  };
  switch (id) {
    case kCode: {
      const std::string code = code_in(datos, kCode);
      // An existing report would find its own code here, so only a new one is tested.
      if (!edit_ && !code.empty() && reports::DesignReportExists(tables_.informes, code))
        return std::string(reports::kDuplicateCodeText);
      break;
    }
    case kCategory: {
      const std::string category = code_in(datos, kCategory);
      if (!category.empty() && !reports::LVALIDCATEGORIA(tables_.categor, category))
        return "Categoría no existe, o no es válida";
      break;
    }
    case kSubcat: {
      const std::string subcat = code_in(datos, kSubcat);
      if (subcat.empty()) break;
      // Existence is tested first, then the owner: subcategory S1 of category VENTAS is refused
      // while the page shows STOCK, even though both exist.
      const std::optional<std::string> owner = reports::SubcategoryCategory(tables_.subcat, subcat);
      if (!owner) return "Subcategoría no existe";
      if (xb::Upper(xb::AllTrim(*owner)) != code_in(datos, kCategory))
        return "La subcategoria seleccionada no pertenece a la categoria de este informe";
      break;
    }
    case kMaster: {
      const std::string master = code_in(datos, kMaster);
      // The master table can be changed only in a new report that is not direct, so it is checked
      // only there.
      if (!edit_ && !Direct() && !master.empty() &&
          !reports::DesignTableExists(work_.tablas, master))
        return "Tabla no existe";
      break;
    }
    case kHeader: {
      const std::string header = xb::AllTrim(window::DialogItemText(print, kHeader));
      if (!header.empty() && !reports::DesignHeaderExists(tables_.cabeh, header))
        return " Cabecera no existe";
      break;
    }
    // An empty or non-numeric text reads as 0 and is refused like a typed 0; 1 is the lowest value
    // accepted.
    case kLines:
      if (!Direct() && DesignNumber(print, kLines) < 1)
        return "Número de líneas que ocupará un registro del informe";
      break;
  }
  return "";
}

void ReportDialog::Refuse(const CheckedField& field, const std::string& text) {
  // Raised before the page changes and the box opens, since both take the focus away and would run
  // the field's check again.
  refusing_ = true;
  // A refusal on accept may concern a page that is not in front, so that page is shown before the
  // message.
  if (folder_->nOption != field.page + 1) folder_->SetOption(field.page + 1);
  controls::MSGALERT(text, std::string("Atención"));
  refusing_ = false;
}

// True lets the focus go. It runs when the focus has already moved, which is why GetFocus can tell
// where the user went.
bool ReportDialog::CheckOnLeaving(const CheckedField& field) {
  // Back in the field already (the check on accept put it there), or that check showing its box.
  HWND control = GetDlgItem(Page(field.page), field.id);
  if (refusing_ || GetFocus() == control) return true;
  // Gone to the category look-up, which fills the field: the check waits for the accept.
  if (field.id == kCategory && GetFocus() == GetDlgItem(Page(kPageDatos), kCategoryList))
    return true;
  const std::string refusal = Refusal(field.id);
  if (refusal.empty()) return true;
  Refuse(field, refusal);
  return false;
}

// Stops at the first refusal, so one message is shown for each accept. The focus is set after
// Refuse, when the field's page is in front and the box is closed.
bool ReportDialog::Validate() {
  for (const CheckedField& field : kCheckedFields) {
    const std::string refusal = Refusal(field.id);
    if (refusal.empty()) continue;
    Refuse(field, refusal);
    SetFocus(GetDlgItem(Page(field.page), field.id));
    return false;
  }
  return true;
}

// Filling record_ before validating does no harm: it is only in memory, and the next accept reads
// the pages again.
void ReportDialog::Accept() {
  ReadPages();
  if (!Validate()) return;
  reports::ReportSave save{.edit = edit_,
                           .changed_kinds = changed_,
                           .initials_changed = initials_changed_,
                           .default_font = 1,
                           .condicio_work = work_.condicio,
                           .inicial_work = work_.inicial,
                           .user = base::CCODUSER()};
  // A failed save leaves the dialog open with record_, the work tables and the change flags as
  // they were, so accept can be tried again.
  if (!reports::GuardaInforme(tables_, record_, save)) return;
  dialog_->End(IDOK);
}

}  // namespace

// One ReportDialog serves one run, so change flags and work tables do not pass from one report to
// the next. True means the report was saved; a refused access or a cancel gives false.
bool MngInformes(reports::TInforme& informe, bool edit, std::string_view category,
                 std::string_view subcategory) {
  ReportDialog dialog(informe, edit);
  return dialog.Run(category, subcategory);
}

}  // namespace reports_ui
