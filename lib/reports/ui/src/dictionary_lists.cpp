// The dictionary's maintenance lists and the actions of their rows.
#include <algorithm>
#include <string>

#include "controls/twbrowse.h"
#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/dictionary_actions.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/dictionary_import.h"
#include "reports_ui/dictionary_window.h"
#include "reports_ui/page_header_models.h"
#include "window/twindow.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// The current row's field of the slot's table, trimmed.
std::string ListRowCode(const reports::TDictQZ& dict, int slot, std::string_view field) {
  // RowText trims on the right alone, so AllTrim is what removes leading blanks. The row is the
  // one current at the moment of the call, which is why the actions call this when they run and
  // not when they are bound.
  return xb::AllTrim(RowText(dict.SlotArea(slot), field));
}

// Runs an edit and refreshes the list when it changed the dictionary.
std::function<void()> ListRefreshing(const std::weak_ptr<TBrwDataQZ>& list,
                                     std::function<bool()> edit) {
  // The returned action is stored in the list itself, so it holds the list weakly: a shared
  // pointer here would make the list own itself and never be freed. The lock is taken after the
  // edit, because the list may have gone while the edit's dialog was up.
  return [list, edit = std::move(edit)] {
    if (!edit()) return;
    if (auto open = list.lock()) open->Refresh();
  };
}

// A deletion with its question: the row goes when the answer is yes and `remove` succeeds.
bool ListDeleteAsked(const char* question, const std::function<bool()>& remove) {
  if (!kit::AskBox(kit::BoxKind::YesNo, question)) return false;
  return remove();
}

// A click on a row's cell of the list's mark column runs `toggle` on that row (the browse has
// already moved to it) and repaints the list; only with full access, as the list's own actions.
void ListMarkToggles(const std::shared_ptr<TBrwDataQZ>& list, std::function<bool()> toggle) {
  // Without a browse nothing is bound, so this has to run once the list has one; Campos calls it
  // after Activate.
  if (!list || !list->oBrw) return;
  const auto mark = std::find_if(list->aFields.begin(), list->aFields.end(),
                                 [](const BrwColumn& column) { return bool(column.mark); });
  if (mark == list->aFields.end()) return;
  // Columns are compared with nAtCol counting from 1, hence the added one: a mark column found at
  // index 2 of aFields is column 3. Just the first column with a mark is considered.
  const int mark_column = static_cast<int>(mark - list->aFields.begin()) + 1;
  std::weak_ptr<TBrwDataQZ> weak = list;
  // The handler belongs to the browse, which the list holds, so it too keeps a weak pointer and
  // checks on each click that the list and its browse are still there.
  list->oBrw->bLClicked = [weak, mark_column, toggle = std::move(toggle)](int y, int x, WPARAM) {
    auto open = weak.lock();
    if (!open || !open->oBrw || !open->FullAccess()) return;
    controls::TWBrowse& brw = *open->oBrw;
    // With a header, the header fills band 0 and the first data row is band 1; without one the
    // bands start at the data, so one is added. For rows 20 high, y = 45 gives 45 / 20 = 2, which
    // is row 2 with a header and row 3 without. The max keeps a zero row height from dividing by
    // zero.
    const int row = y / std::max(brw.nHRow(), 1) + (brw.lNoHead ? 1 : 0);
    // Row 0 is a click on the header, and a row past nRowCount is the empty space below the data;
    // neither may toggle the current row.
    if (row < 1 || row > brw.nRowCount() || brw.nAtCol(x) != mark_column) return;
    if (toggle()) brw.Refresh(false);
  };
}

}  // namespace

// Returns nullptr when a list with this title's number is already open: that one is brought up,
// and the callers stop there without binding actions again. Otherwise the new list comes back not
// yet activated, so the caller can bind its actions and then call Activate.
std::shared_ptr<TBrwDataQZ> TDictWindow::OpenList(const std::string& title, int slot,
                                                  const std::string& caption,
                                                  std::string_view filter_field,
                                                  std::string_view filter_value) {
  // Entries whose browse has gone are dropped first, so lists_ does not grow with each list opened
  // and closed.
  std::erase_if(lists_,
                [](const std::shared_ptr<TBrwDataQZ>& list) { return !list || !list->oBrw; });
  if (auto open = TBrwDataQZ::OpenList(BrwListNumber(title))) {
    open->Show();
    return nullptr;
  }
  auto list = TBrwDataQZ::New(title, Alias(slot), caption, true);
  // The filter needs both a field and a value. Campos and Indices pass their field each time, so
  // an empty table name is what opens them over all the tables.
  if (!filter_field.empty() && !filter_value.empty()) {
    list->cField = std::string(filter_field);
    list->uValue1 = xb::Value(reports::CodeKey(filter_value));
    list->nOrdenFiltro = 1;
  }
  // lists_ holds a strong reference, which the actions do not: they have weak pointers, so they
  // cannot keep the list alive by themselves.
  lists_.push_back(list);
  return list;
}

// Like the other lists of this window, it binds actions that capture `this`, so the window must
// outlive the lists it opens. The actions are set before Activate.
std::shared_ptr<TBrwDataQZ> TDictWindow::Tablas() {
  auto list = OpenList("Tablas", reports::kVTablas, "Tablas auxiliares");
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  // A function rather than a value: each button asks it when pressed, and so works on the row
  // current then, not on the one current when the list was opened.
  const auto table = [this] { return ListRowCode(*this, reports::kVTablas, "TABLA"); };
  list->bAdd = ListRefreshing(weak, [this] { return Import1Table(*this, lAccounting); });
  list->bEdit = ListRefreshing(weak, [this] { return EditTable(*this); });
  list->bDel = ListRefreshing(weak, [this, table] { return DeleteTableAction(*this, table()); });
  list->aExtraButtons = {
      {"", "Campos de esta tabla", "Campos", [this, table] { Campos(table()); }},
      {"", "Indices de esta tabla", "Indices", [this, table] { Indices(table()); }},
      {"", "Actualizar tabla", "Actualizar",
       [this, table] {
         // The name is read once, before the refresh, so the differences are shown for the table
         // that was refreshed even if the current row has changed meanwhile.
         const std::string name = table();
         if (const auto done = RefreshTableAction(*this, name, false)) ShowDifferences(*done, name);
       }},
      {"", "Importar múltiples tablas", "Importar", [this] { ImportTables(); }},
  };
  list->Activate();
  return list;
}

// With a table name the list is narrowed to its fields and new fields go to that table; with an
// empty one it shows the fields of all tables.
std::shared_ptr<TBrwDataQZ> TDictWindow::Campos(std::string_view table) {
  const std::string caption =
      table.empty() ? std::string("Campos") : "Campos de la tabla " + std::string(table);
  auto list = OpenList("Campos", reports::kVCampos, caption, "UPPER(TABLA)", table);
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  // `table` is a view that may end with this call, while the add action lives as long as the list,
  // so the name is copied into a string that the action captures.
  const std::string fixed = xb::Upper(xb::AllTrim(table));
  list->bAdd = ListRefreshing(weak, [this, fixed] {
    // In the unfiltered list a new field goes to the table of the current row. Opened for
    // "clientes", the list gives "CLIENTES" whichever row is current.
    const std::string name = fixed.empty() ? ListRowCode(*this, reports::kVCampos, "TABLA") : fixed;
    return MngCampo(*this, name, true);
  });
  list->bEdit = ListRefreshing(weak, [this] { return MngCampo(*this, "", false); });
  // The table, the field and its ORDEN are all taken from the current row when the button is
  // pressed, so the three describe the same field.
  list->bDel = ListRefreshing(weak, [this] {
    return DeleteFieldAction(*this, ListRowCode(*this, reports::kVCampos, "TABLA"),
                             ListRowCode(*this, reports::kVCampos, "CAMPO"),
                             static_cast<int>(RowNumber(SlotArea(reports::kVCampos), "ORDEN")));
  });
  list->Activate();
  // SelCampo: the "Selec." mark toggles where it is clicked.
  ListMarkToggles(list, [this] {
    return reports::ToggleFieldVisible([this](int slot) { return Alias(slot); });
  });
  return list;
}

// Works as Campos does: an empty name lists the tags of all tables, and the name is copied for the
// add action because the view may not outlast this call.
std::shared_ptr<TBrwDataQZ> TDictWindow::Indices(std::string_view table) {
  const std::string caption =
      table.empty() ? std::string("Indices") : "Indices de la tabla " + std::string(table);
  auto list = OpenList("Indices", reports::kVIndices, caption, "UPPER(TABLA)", table);
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  const std::string fixed = xb::Upper(xb::AllTrim(table));
  list->bAdd = ListRefreshing(weak, [this, fixed] {
    const std::string name =
        fixed.empty() ? ListRowCode(*this, reports::kVIndices, "TABLA") : fixed;
    return MngIndice(*this, name, true);
  });
  list->bEdit = ListRefreshing(weak, [this] { return MngIndice(*this, "", false); });
  // The table and the ORDEN are read inside the inner function, after the answer is yes, so a "no"
  // reads nothing and returns false, which also skips the refresh.
  list->bDel = ListRefreshing(weak, [this] {
    return ListDeleteAsked("¿ Desea eliminar este índice ?", [this] {
      return reports::DeleteDescribedTag(
          [this](int slot) { return Alias(slot); }, ListRowCode(*this, reports::kVIndices, "TABLA"),
          static_cast<int>(RowNumber(SlotArea(reports::kVIndices), "ORDEN")));
    });
  });
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::Relaciones() {
  auto list = OpenList("Relaciones", reports::kVRelacion, "Relaciones");
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  list->bAdd = ListRefreshing(weak, [this] { return MngRelaciones(*this, true); });
  list->bEdit = ListRefreshing(weak, [this] { return MngRelaciones(*this, false); });
  list->bDel = ListRefreshing(weak, [this] { return DelRelacion(*this); });
  // The button passes the current relation's origin table to CheckInd, which shows the paths
  // starting there. It changes no data, so it goes without the refreshing wrapper.
  list->aExtraButtons = {{"", "Relaciones indirectas", "Indirectas", [this] {
                            CheckInd(*this, ListRowCode(*this, reports::kVRelacion, "TABORIGEN"));
                          }}};
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::Expresiones() {
  auto list = OpenList("Expresiones", reports::kVExpresio, "Expresiones");
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  list->bAdd = ListRefreshing(weak, [this] { return MngExpresiones(*this, true); });
  list->bEdit = ListRefreshing(weak, [this] { return MngExpresiones(*this, false); });
  list->bDel = ListRefreshing(weak, [this] {
    return DeleteExpressionAction(*this, ListRowCode(*this, reports::kVExpresio, "CODIGO"));
  });
  // Duplicating changes the table, so unlike the buttons that just show something this one is
  // wrapped to refresh the list when DupExpresiones returns true.
  list->aExtraButtons = {{"", "Duplicar expresión", "Duplicar",
                          ListRefreshing(weak, [this] { return DupExpresiones(*this); })}};
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::Entornos() {
  auto list = OpenList("Entornos", reports::kVEntorno, "Entornos para expresiones");
  if (!list) return nullptr;
  std::weak_ptr<TBrwDataQZ> weak = list;
  list->bAdd = ListRefreshing(weak, [this] { return MngEntornos(*this, true); });
  list->bEdit = ListRefreshing(weak, [this] { return MngEntornos(*this, false); });
  list->bDel = ListRefreshing(weak, [this] {
    return DeleteEnvironmentAction(*this, ListRowCode(*this, reports::kVEntorno, "ENTORNO"));
  });
  list->Activate();
  return list;
}

namespace {

// How a list over one kind of catalogue entry acts: its table, the field of its code, the field
// a new entry takes its parent from and the one its deletion is looked up within, the question
// before a deletion and the refusals before it (nothing when empty).
struct CatalogueListKind {
  reports::CatalogueKind kind;
  int slot;
  const char* code_field;
  const char* add_parent_field;     // "" none
  const char* delete_parent_field;  // "" none
  const char* question;
  // Asked before the question; a false ends the deletion there. An empty function means there is
  // nothing to check.
  std::function<bool(reports::TDictQZ&, const std::string& code, const std::string& parent)>
      may_delete;
};

void SetCatalogueListActions(reports::TDictQZ& dict, TBrwDataQZ& list,
                             const CatalogueListKind& how) {
  // weak_from_this works because OpenList hands the list out in a shared pointer. For a list not
  // owned by one, the weak pointer would be empty and the refresh after an edit would not happen.
  std::weak_ptr<TBrwDataQZ> weak = list.weak_from_this();
  // An empty field name stands for "no parent" and gives an empty string without a read of the
  // table.
  const auto row = [&dict](int slot, const char* field) {
    return *field == '\0' ? std::string() : ListRowCode(dict, slot, field);
  };
  // `how` is captured by copy: the callers pass a temporary that ends with the call, while these
  // actions run much later. `dict` is held by reference and must outlive the list.
  list.bAdd = ListRefreshing(weak, [&dict, how, row] {
    return MngCatalogue(dict, how.kind, true, row(how.slot, how.add_parent_field), "I");
  });
  list.bEdit = ListRefreshing(weak, [&dict, how] { return MngCatalogue(dict, how.kind, false); });
  // The code and parent are read once and kept by value, so the check, the question and the
  // deletion all refer to the same entry. The refusal comes before the question, so the user is
  // not asked about an entry that cannot go.
  list.bDel = ListRefreshing(weak, [&dict, how, row] {
    const std::string code = row(how.slot, how.code_field);
    const std::string parent = row(how.slot, how.delete_parent_field);
    if (how.may_delete && !how.may_delete(dict, code, parent)) return false;
    return ListDeleteAsked(how.question, [&dict, how, code, parent] {
      return reports::DeleteCatalogueEntry([&dict](int slot) { return dict.Alias(slot); }, how.kind,
                                           code, parent);
    });
  });
}

}  // namespace

std::shared_ptr<TBrwDataQZ> TDictWindow::Categorias() {
  auto list = OpenList("Categorias", reports::kVCategor, "Categorías de informes");
  if (!list) return nullptr;
  // A new category has no parent field, while a deletion reads one from INFDOC. For a row's
  // deletion, CATEGORIA becomes the code and INFDOC the parent; the check looks at the code alone,
  // but DeleteCatalogueEntry receives both.
  SetCatalogueListActions(*this, *list,
                          {reports::CatalogueKind::kCategory, reports::kVCategor, "CATEGORIA", "",
                           "INFDOC", "¿ Desea eliminar esta categoría ?",
                           [](reports::TDictQZ& dict, const std::string& code, const std::string&) {
                             return CategoryMayBeDeleted(dict, code);
                           }});
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::SubCat() {
  auto list = OpenList("Subcategorias", reports::kVSubCat, "Subcategorías de informes");
  if (!list) return nullptr;
  // A new subcategory takes its category from the current row, and a deletion looks its code up
  // within that row's category.
  SetCatalogueListActions(
      *this, *list,
      {reports::CatalogueKind::kSubCategory, reports::kVSubCat, "SUBCAT", "CATEGORIA", "CATEGORIA",
       "¿ Desea eliminar esta subcategoría ?",
       [](reports::TDictQZ& dict, const std::string& code, const std::string& category) {
         // The arguments change places: the check receives the code first, but
         // SubCategoryMayBeDeleted takes the category first. Both are strings, so the compiler
         // would not notice a swap.
         return SubCategoryMayBeDeleted(dict, category, code);
       }});
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::Graficos() {
  auto list = OpenList("Graficos", reports::kVGraficos, "Gráficos");
  if (!list) return nullptr;
  // A new graph starts from the current row's category, but its deletion goes by code alone, with
  // an empty parent. The empty last member means the question comes at once.
  SetCatalogueListActions(*this, *list,
                          {reports::CatalogueKind::kGraph,
                           reports::kVGraficos,
                           "CODIGO",
                           "CATEGORIA",
                           "",
                           "¿ Desea eliminar este gráfico ?",
                           {}});
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::GrafCate() {
  auto list = OpenList("GrafCat", reports::kVGrafCat, "Categorías de gráficos");
  if (!list) return nullptr;
  // These categories have no parent either way and no check before the question, so the deletion
  // needs just the code.
  SetCatalogueListActions(*this, *list,
                          {reports::CatalogueKind::kGraphCategory,
                           reports::kVGrafCat,
                           "CODIGO",
                           "",
                           "",
                           "¿ Desea eliminar esta categoría ?",
                           {}});
  list->Activate();
  return list;
}

std::shared_ptr<TBrwDataQZ> TDictWindow::CabInformes() {
  auto list = OpenList("Cabeceras", reports::kVCabeH, "Cabeceras de informes");
  if (!list) return nullptr;
  // The header models do not go through SetCatalogueListActions; their own function binds the
  // actions, still before Activate.
  SetHeaderModelActions(*this, *list);
  list->Activate();
  return list;
}

}  // namespace reports_ui
