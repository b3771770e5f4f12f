// The category (20115), subcategory (20121), graph (20123) and graph-category (20115) dialogs,
// the "Diferencias" list (20161) and the marked import of a folder's tables (20118).
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "printing/list_report.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "window/dialog_items.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace reports_ui {
namespace {

// Edits an entry of four catalogue tables through one shared form, shows two field lists side by
// side, and imports tables picked from a folder. MngCatalogue turns the kind into a table slot and
// a set of control ids, fills the form from the current row or from the caller's values, and
// leaves the storing to SaveCatalogueEntry. DifferenceLines builds tab-separated lines that feed
// the list of ShowDifferences and also PrintDifferences, which splits them again. The dialogs'
// blocks refer to locals of the calling function, so those must live until RunDictionaryForm
// returns.
constexpr int kCategoryDialog = 20115, kSubCategoryDialog = 20121, kGraphDialog = 20123;
constexpr int kDifferencesDialog = 20161;
constexpr int kDiffList = 101, kDiffPrint = 103;
constexpr int kImportDialog = 20118;
constexpr int kImportList = 101, kImportMeter = 102, kImportLabel = 103;

// The control ids of an entry's values in its dialog (0: the dialog has none).
struct CatalogueIds {
  // The same number changes meaning between dialogs: 102 is a subcategory's description but a
  // graph's parent, so the ids go by kind.
  int code, description, parent, condition, function;
};

CatalogueIds CatalogueIdsOf(reports::CatalogueKind kind) {
  switch (kind) {
    case reports::CatalogueKind::kSubCategory:
      return {101, 102, 103, 104, 0};
    case reports::CatalogueKind::kGraph:
      return {101, 103, 102, 0, 104};
    case reports::CatalogueKind::kGraphCategory:
      return {101, 102, 0, 0, 0};
    // The category breaks out to the return below the switch, which also gives a result for a
    // value that no case names.
    case reports::CatalogueKind::kCategory:
      break;
  }
  return {101, 102, 0, 103, 0};
}

// Must name the table whose fields CatalogueRowEntry reads for the same kind; a new kind needs a
// case in both, and in CatalogueIdsOf.
int CatalogueSlot(reports::CatalogueKind kind) {
  switch (kind) {
    case reports::CatalogueKind::kSubCategory:
      return reports::kVSubCat;
    case reports::CatalogueKind::kGraph:
      return reports::kVGraficos;
    case reports::CatalogueKind::kGraphCategory:
      return reports::kVGrafCat;
    case reports::CatalogueKind::kCategory:
      break;
  }
  return reports::kVCategor;
}

// The entry of the current row of the kind's table.
reports::CatalogueEntry CatalogueRowEntry(reports::CatalogueKind kind, xb::WorkArea* area) {
  // Codes and parents are trimmed on both sides, while RowText takes only the trailing blanks off
  // descriptions, conditions and functions. What a kind has no field for stays empty.
  reports::CatalogueEntry entry;
  switch (kind) {
    case reports::CatalogueKind::kCategory:
      entry.code = xb::AllTrim(RowText(area, "CATEGORIA"));
      entry.kind = xb::AllTrim(RowText(area, "INFDOC"));
      entry.condition = RowText(area, "PRODUCTOS");
      break;
    case reports::CatalogueKind::kSubCategory:
      entry.code = xb::AllTrim(RowText(area, "SUBCAT"));
      entry.parent = xb::AllTrim(RowText(area, "CATEGORIA"));
      entry.condition = RowText(area, "PRODUCTOS");
      break;
    case reports::CatalogueKind::kGraph:
      entry.code = xb::AllTrim(RowText(area, "CODIGO"));
      entry.parent = xb::AllTrim(RowText(area, "CATEGORIA"));
      entry.function = RowText(area, "FUNCION");
      break;
    case reports::CatalogueKind::kGraphCategory:
      entry.code = xb::AllTrim(RowText(area, "CODIGO"));
      break;
  }
  entry.description = RowText(area, "DESCRIPC");
  return entry;
}

// An order of 0 gives an empty cell and 7 gives "7"; lengths and decimals do not pass through
// here, so their 0 is shown.
std::string FieldCell(int number) { return number == 0 ? std::string() : std::to_string(number); }

}  // namespace

bool MngCatalogue(reports::TDictQZ& dict, reports::CatalogueKind kind, bool is_new,
                  std::string_view parent, std::string_view category_kind) {
  xb::WorkArea* area = dict.SlotArea(CatalogueSlot(kind));
  // A new entry needs just the table, even an empty one; an edit also needs a current row to read.
  if (area == nullptr || (!is_new && area->Eof())) return false;
  reports::CatalogueEntry entry;
  if (is_new) {
    // Upper-cased and trimmed as FormCode does with what is typed, so both ways of giving a parent
    // yield the same form of code.
    entry.parent = xb::Upper(xb::AllTrim(parent));
    entry.kind = xb::Upper(xb::AllTrim(category_kind));
  } else {
    entry = CatalogueRowEntry(kind, area);
  }
  // The code can be changed in the dialog, so the one the row had is passed on to
  // SaveCatalogueEntry beside the edited one; for a new entry it is empty.
  const std::string old_code = entry.code;
  const CatalogueIds ids = CatalogueIdsOf(kind);
  FormSetup form;
  form.resource = kind == reports::CatalogueKind::kSubCategory ? kSubCategoryDialog
                  : kind == reports::CatalogueKind::kGraph     ? kGraphDialog
                                                               : kCategoryDialog;
  // Graph categories borrow the category dialog, hence the caption of their own and the controls
  // hidden in init.
  if (kind == reports::CatalogueKind::kGraphCategory) form.caption = " Categorías de gráficos";
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, ids.code, entry.code);
    window::SetDialogItemText(h, ids.description, entry.description);
    if (ids.parent != 0) window::SetDialogItemText(h, ids.parent, entry.parent);
    if (ids.condition != 0) window::SetDialogItemText(h, ids.condition, entry.condition);
    if (ids.function != 0) window::SetDialogItemText(h, ids.function, entry.function);
    if (kind == reports::CatalogueKind::kGraphCategory) {
      // 103 is the category's condition, which a graph category lacks; its id is 0 in
      // CatalogueIdsOf, so accept does not read it either.
      ShowWindow(GetDlgItem(h, 103), SW_HIDE);
      ShowWindow(GetDlgItem(h, 104), SW_HIDE);
    }
  };
  bool saved = false;
  form.accept = [&](HWND h) {
    // Starting from entry keeps the values without a control: the category's kind is not in the
    // form and would otherwise be saved empty.
    reports::CatalogueEntry edited = entry;
    edited.code = FormCode(h, ids.code);
    edited.description = FormTrimmed(h, ids.description);
    if (ids.parent != 0) edited.parent = FormCode(h, ids.parent);
    if (ids.condition != 0) edited.condition = FormTrimmed(h, ids.condition);
    if (ids.function != 0) edited.function = FormTrimmed(h, ids.function);
    // With an empty text FormRefuse shows no box; it just moves the focus to the code and keeps
    // the dialog open.
    if (edited.code.empty()) return FormRefuse(h, ids.code, "");
    const std::string refusal = reports::SaveCatalogueEntry(
        [&dict](int slot) { return dict.Alias(slot); }, kind, edited, !is_new, old_code);
    if (!refusal.empty()) {
      // The field to return to is chosen by the exact wording, so this text has to stay equal to
      // the one SaveCatalogueEntry gives.
      return FormRefuse(h, refusal == "Categoria no existe" ? ids.parent : ids.code, refusal);
    }
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

// Pairs the lists by position, not by field name, and pads the shorter one. With 3 old fields and
// 5 new ones there are 5 lines, and the last two start with five empty cells, so the new side
// always begins at the sixth cell.
std::vector<std::string> DifferenceLines(const reports::RefreshResult& result) {
  std::vector<std::string> lines;
  const size_t count = std::max(result.old_fields.size(), result.new_fields.size());
  const auto cells = [](const std::vector<reports::FieldLine>& fields, size_t i) {
    if (i >= fields.size()) return std::vector<std::string>(5);
    const reports::FieldLine& f = fields[i];
    return std::vector<std::string>{FieldCell(f.order), f.name, f.type, std::to_string(f.length),
                                    std::to_string(f.decimals)};
  };
  for (size_t i = 0; i < count; ++i) {
    std::vector<std::string> line = cells(result.old_fields, i);
    const std::vector<std::string> right = cells(result.new_fields, i);
    line.insert(line.end(), right.begin(), right.end());
    lines.push_back(FormLine(line));
  }
  return lines;
}

namespace {

// The list's plain printing: the two sides' columns, one row per line, on the preview.
void PrintDifferences(const std::vector<std::string>& lines, const std::string& table) {
  printing::ListReportArgs args;
  args.aTitle = {[table] { return "Diferencias " + table; }};
  args.lScreen = true;
  auto listing = std::make_shared<printing::TDTReport>(args);
  // Without a created report there is nothing to add columns to, so the printing ends quietly.
  if (!listing->lCreated) return;
  static const char* const kHeaders[] = {"Orden", "Campo", "Tipo", "Long.", "Dec.",
                                         "Orden", "Campo", "Tipo", "Long.", "Dec."};
  size_t row = 0;
  std::vector<std::vector<std::string>> cells;
  for (const std::string& line : lines) {
    std::vector<std::string> split;
    size_t start = 0;
    // Undoes FormLine. The loop ends at the last piece, after pushing it, so empty cells keep
    // their place: "a", tab, tab, "b" gives "a", "" and "b".
    for (size_t tab = line.find('\t');; tab = line.find('\t', start)) {
      split.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    cells.push_back(split);
  }
  for (size_t column = 0; column < 10; ++column) {
    // The header text is copied into its block, but the data block refers to cells and to the
    // shared row, which bSkip advances; both belong to this call. Columns 1 and 6, the field
    // names, get width 15 and the others 6.
    listing->AddColumn({.aTitle = {[h = std::string(kHeaders[column])] { return h; }},
                        .aData = {[&cells, &row, column] {
                          return xb::Value(row < cells.size() && column < cells[row].size()
                                               ? cells[row][column]
                                               : std::string());
                        }},
                        .nSize = column % 5 == 1 ? 15 : 6});
  }
  listing->Activate(
      {.bWhile = [&row, &cells] { return row < cells.size(); }, .bSkip = [&row] { ++row; }});
}

}  // namespace

void ShowDifferences(const reports::RefreshResult& result, std::string_view table) {
  const std::vector<std::string> lines = DifferenceLines(result);
  FormSetup form;
  form.resource = kDifferencesDialog;
  form.init = [&lines](HWND h) { FormSetItems(h, kDiffList, lines, false); };
  // The table name is copied because a string_view does not own its text; the lines are referred
  // to and stay in this function until the form ends.
  form.buttons.push_back(
      {kDiffPrint, [&lines, name = std::string(table)](HWND) { PrintDifferences(lines, name); }});
  RunDictionaryForm(form);
}

// Gives the number of tables imported: 0 when the folder has none or the user cancels, and less
// than the number marked when some fail.
int ImportTablesFrom(reports::TDictQZ& dict, std::string_view folder, bool accounting_layout) {
  const std::string where = xb::WithTrailingSeparator(folder);
  const std::vector<std::string> files = reports::DbfFilesIn(where);
  if (files.empty()) {
    kit::ShowBox(kit::BoxKind::Alert, reports::NoTablesInFolderText(where));
    return 0;
  }
  int imported = 0;
  FormSetup form;
  form.resource = kImportDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kImportLabel,
                              "Seleccione ficheros a importar. Directorio" + where);
    FormSetItems(h, kImportList, files, false);
  };
  form.accept = [&](HWND h) {
    std::vector<std::string> marked;
    for (size_t i = 0; i < files.size(); ++i) {
      // Row i of the list is taken as files[i], so the list must keep the order it was filled in.
      // LB_GETSEL gives a negative value on error, hence the test for more than 0.
      if (SendDlgItemMessageA(h, kImportList, LB_GETSEL, i, 0) > 0) marked.push_back(files[i]);
    }
    if (marked.empty()) return FormRefuse(h, kImportList, "");
    HWND meter = GetDlgItem(h, kImportMeter);
    // The meter runs from 0 to the number of marked files and moves one step for each result
    // reported: with 4 marked, the second result sets it to 2.
    SendMessageA(meter, PBM_SETRANGE32, 0, static_cast<LPARAM>(marked.size()));
    int done = 0;
    const std::vector<reports::ImportResult> results = reports::ImportTables(
        [&dict](int slot) { return dict.Alias(slot); }, where, marked, accounting_layout,
        [&](const reports::ImportResult&) { SendMessageA(meter, PBM_SETPOS, ++done, 0); });
    // Failures are shown once ImportTables has returned, one box each, so a message does not stop
    // the remaining files.
    for (const reports::ImportResult& result : results) {
      if (result.kind == reports::ImportResult::kImported) {
        ++imported;
      } else {
        kit::ShowBox(kit::BoxKind::Alert, result.message);
      }
    }
    // The dialog closes even if some tables failed; what succeeded is told by the count.
    return true;
  };
  RunDictionaryForm(form);
  return imported;
}

}  // namespace reports_ui
