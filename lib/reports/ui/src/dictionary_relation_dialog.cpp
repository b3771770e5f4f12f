// The relation dialog (20120), the relation's deletion and the list of a table's paths.
#include <string>
#include <vector>

#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_tables.h"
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

constexpr int kRelDialog = 20120;
constexpr int kRelOrigin = 101, kRelDestination = 102, kRelTag = 103, kRelTagKey = 104,
              kRelKey = 105, kRelDescription = 106, kRelDirect = 107, kRelCondition = 108,
              kRelCheck = 109;

reports::DictAlias RelationDialogAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

}  // namespace

// Returns true when a relation was saved, which makes the list refresh. A new relation starts from
// an empty row; an edit needs a current record, so it is turned down at the end of the table.
// Closing the dialog without saving leaves false.
bool MngRelaciones(reports::TDictQZ& dict, bool is_new) {
  xb::WorkArea* relations = dict.SlotArea(reports::kVRelacion);
  if (relations == nullptr || (!is_new && relations->Eof())) return false;
  reports::RelationRow row;
  if (!is_new) {
    row.origin = xb::AllTrim(RowText(relations, "TABORIGEN"));
    row.key = xb::AllTrim(RowText(relations, "EXPBUSCAR"));
    row.destination = xb::AllTrim(RowText(relations, "TABDESTINO"));
    row.tag = xb::AllTrim(RowText(relations, "INDDESTINO"));
    row.description = RowText(relations, "DESCRIPC");
    row.condition = RowText(relations, "PRODUCTOS");
    // The identifier has no control in the dialog. It travels in `row`, is copied into `edited`
    // and so reaches the save unchanged.
    row.idrel = static_cast<int>(RowNumber(relations, "IDREL"));
    row.direct = RowFlag(relations, "DIRECTA");
  }
  const std::string company = DictCompanyFolder(dict);
  // Looks up the typed tag within the typed destination table. While either is half typed there is
  // no such tag, and the key is shown blank.
  const auto show_tag_key = [&dict](HWND h) {
    const auto key = reports::TagKeyOf(RelationDialogAliases(dict), FormCode(h, kRelDestination),
                                       FormCode(h, kRelTag));
    window::SetDialogItemText(h, kRelTagKey, key.value_or(""));
  };
  bool saved = false;
  FormSetup form;
  form.resource = kRelDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kRelOrigin, row.origin);
    window::SetDialogItemText(h, kRelDestination, row.destination);
    window::SetDialogItemText(h, kRelTag, row.tag);
    window::SetDialogItemText(h, kRelKey, row.key);
    window::SetDialogItemText(h, kRelDescription, row.description);
    window::SetDialogItemChecked(h, kRelDirect, row.direct);
    window::SetDialogItemText(h, kRelCondition, row.condition);
    // Called by hand because edit changes are reported after init, so filling the fields above
    // does not trigger it. It reads the destination and tag controls and must therefore follow
    // their filling.
    show_tag_key(h);
  };
  // The tag's key follows the destination and the tag as they are typed.
  form.edit_changes = {{kRelDestination, show_tag_key}, {kRelTag, show_tag_key}};
  // Checks the expression as it stands in the dialog, against the origin typed, without saving
  // anything.
  form.buttons.push_back({kRelCheck, [&dict, company](HWND h) {
                            CheckExpressionAction(dict, FormCode(h, kRelOrigin),
                                                  FormTrimmed(h, kRelKey), company);
                          }});
  // The checks run in order and the first that fails keeps the dialog open with the focus on its
  // field. The destination is checked before the tag because the tag is looked up within that
  // table.
  form.accept = [&](HWND h) {
    const reports::DictAlias alias = RelationDialogAliases(dict);
    // A fresh copy on each attempt: it carries over what the dialog does not show, and a refused
    // attempt leaves `row` untouched.
    reports::RelationRow edited = row;
    edited.origin = FormCode(h, kRelOrigin);
    edited.destination = FormCode(h, kRelDestination);
    edited.tag = FormCode(h, kRelTag);
    edited.key = FormTrimmed(h, kRelKey);
    edited.description = FormTrimmed(h, kRelDescription);
    edited.direct = window::DialogItemChecked(h, kRelDirect);
    edited.condition = FormTrimmed(h, kRelCondition);
    // The text is empty because TI_LNOEXISTE has already shown its message; what remains is the
    // focus and the false that keeps the dialog open.
    if (TI_LNOEXISTE(dict, edited.origin)) return FormRefuse(h, kRelOrigin, "");
    if (TI_LNOEXISTE(dict, edited.destination)) return FormRefuse(h, kRelDestination, "");
    // TI_LNOINDICE is silent, so the box is shown here. A blank tag passes.
    if (TI_LNOINDICE(dict, edited.destination, edited.tag)) {
      kit::ShowBox(kit::BoxKind::Alert, "Relación no válida", "Atención");
      return FormRefuse(h, kRelTag, "");
    }
    if (!SaveRelationAction(dict, edited, !is_new, company)) return FormRefuse(h, kRelKey, "");
    saved = true;
    return true;
  };
  RunDictionaryForm(form);
  return saved;
}

// The relation is identified by the IDREL of the current row, and the aliases of both the
// relations and their paths are handed over for the deletion. False covers a closed table, no
// current record, a "no" and a failed deletion.
bool DelRelacion(reports::TDictQZ& dict) {
  xb::WorkArea* relations = dict.SlotArea(reports::kVRelacion);
  if (relations == nullptr || relations->Eof()) return false;
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar esta relación ?")) return false;
  return reports::DeleteRelation(dict.Alias(reports::kVRelacion), dict.Alias(reports::kVRelTab),
                                 static_cast<int>(RowNumber(relations, "IDREL")));
}

// Lists the origin and destination of each path starting at the table; an empty name lists the
// paths of all tables.
void CheckInd(reports::TDictQZ& dict, std::string_view table) {
  xb::WorkArea* paths = dict.SlotArea(reports::kVRelTab);
  if (paths == nullptr) return;
  const std::string name = xb::Upper(xb::AllTrim(table));
  std::vector<std::pair<std::string, std::string>> rows;
  const uint32_t last = paths->RecCount();
  const uint32_t kept = paths->RecNo();
  // Goes by record number from 1 to the count, so the area's index order plays no part. This moves
  // the current record, which is put back after the loop.
  for (uint32_t recno = 1; recno <= last; ++recno) {
    paths->GoTo(recno);
    if (paths->Eof() || paths->Deleted()) continue;
    const std::string origin = xb::Upper(xb::AllTrim(RowText(paths, "TABORIGEN")));
    const std::string destination = xb::Upper(xb::AllTrim(RowText(paths, "TABDESTINO")));
    // Both sides are trimmed and upper-cased, so "clientes" finds paths stored as "CLIENTES ".
    if (!name.empty() && origin != name) continue;
    rows.emplace_back(origin, destination);
  }
  paths->GoTo(kept);
  std::vector<std::string> lines;
  for (const auto& [origin, destination] : rows) lines.push_back(FormLine({origin, destination}));
  FormSetup form;
  form.resource = 20119;
  form.caption = " Relaciones indirectas";
  form.init = [&lines](HWND h) {
    window::SetDialogItemText(h, 102, FormLine({"Origen", "Destino"}));
    FormSetItems(h, 101, lines, false);
  };
  RunDictionaryForm(form);
}

}  // namespace reports_ui
