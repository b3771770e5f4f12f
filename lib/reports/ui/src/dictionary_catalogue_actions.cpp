// The report tree's categories, subcategories and page-header models.
#include "reports_ui/dictionary_catalogue_actions.h"

#include <string>

#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports_ui/dictionary_actions.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/page_header_models.h"
#include "xbase/collation.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Puts the slot's table on the live row whose fields hold the codes; false when none does.
bool CatalogueActionsSeek(reports::TDictQZ& dict, int slot,
                          std::initializer_list<std::pair<const char*, std::string_view>> codes) {
  // The scan goes by record number and leaves the area on the match, which callers then read or
  // edit. After a failed search the area stays on the last record visited, so its position must
  // not be used.
  xb::WorkArea* area = dict.SlotArea(slot);
  if (area == nullptr) return false;
  const uint32_t last = area->RecCount();
  for (uint32_t recno = 1; recno <= last; ++recno) {
    area->GoTo(recno);
    // Skipping deleted rows keeps a code that was deleted and entered again from matching its old
    // row.
    if (area->Eof() || area->Deleted()) continue;
    bool match = true;
    for (const auto& [field, code] : codes) {
      // Case and outer blanks are ignored, so " ab " finds "AB". Each pair given must agree on the
      // same row.
      match = match && xb::Upper(xb::AllTrim(RowText(area, field))) == xb::Upper(xb::AllTrim(code));
    }
    if (match) return true;
  }
  return false;
}

// The returned callback refers to dict, so it is meant for use within the call that receives it.
reports::DictAlias CatalogueActionsAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

}  // namespace

bool DictionaryCatalogueActions::AddCategory(reports::TInforme& informe) {
  return MngCatalogue(informe, reports::CatalogueKind::kCategory, true, "", "I");
}

// The search has to come first: MngCatalogue gets no code here, so the row left current is what
// identifies the category. If none is found, the dialog is not opened.
bool DictionaryCatalogueActions::ModifyCategory(reports::TInforme& informe,
                                                std::string_view category) {
  return CatalogueActionsSeek(informe, reports::kVCategor, {{"CATEGORIA", category}}) &&
         MngCatalogue(informe, reports::CatalogueKind::kCategory, false);
}

bool DictionaryCatalogueActions::DeleteCategory(reports::TInforme& informe,
                                                std::string_view category) {
  if (!CatalogueActionsSeek(informe, reports::kVCategor, {{"CATEGORIA", category}})) return false;
  // INFDOC is read while the area still stands on the category's row, before the check and the
  // question can move it. It is needed later to tell DeleteCatalogueEntry which entry is meant.
  const std::string kind = xb::AllTrim(RowText(informe.SlotArea(reports::kVCategor), "INFDOC"));
  // The refusal check precedes the question, so the user is not asked to confirm a deletion that
  // would be turned down.
  if (!CategoryMayBeDeleted(informe, category)) return false;
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar esta categoría ?")) return false;
  return reports::DeleteCatalogueEntry(CatalogueActionsAliases(informe),
                                       reports::CatalogueKind::kCategory, category, kind);
}

// The category is passed along as the parent of the new entry.
bool DictionaryCatalogueActions::AddSubcategory(reports::TInforme& informe,
                                                std::string_view category) {
  return MngCatalogue(informe, reports::CatalogueKind::kSubCategory, true, category);
}

// Both codes are searched, since a subcategory is identified within its category: "01" under "A"
// is a different row from "01" under "B".
bool DictionaryCatalogueActions::ModifySubcategory(reports::TInforme& informe,
                                                   std::string_view category,
                                                   std::string_view subcategory) {
  return CatalogueActionsSeek(informe, reports::kVSubCat,
                              {{"CATEGORIA", category}, {"SUBCAT", subcategory}}) &&
         MngCatalogue(informe, reports::CatalogueKind::kSubCategory, false);
}

bool DictionaryCatalogueActions::DeleteSubcategory(reports::TInforme& informe,
                                                   std::string_view category,
                                                   std::string_view subcategory) {
  if (!CatalogueActionsSeek(informe, reports::kVSubCat,
                            {{"CATEGORIA", category}, {"SUBCAT", subcategory}}))
    return false;
  if (!SubCategoryMayBeDeleted(informe, category, subcategory)) return false;
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar esta subcategoría ?")) return false;
  // The entry's own code goes first and its parent second. The parent place holds the category
  // here, where DeleteCategory passes INFDOC.
  return reports::DeleteCatalogueEntry(CatalogueActionsAliases(informe),
                                       reports::CatalogueKind::kSubCategory, subcategory, category);
}

void DictionaryCatalogueActions::PageHeaders(reports::TInforme& informe) { MngCabLis(informe); }

void InstallDictionaryCatalogueActions() {
  // Static because the seam is given only the address, so the object must stay alive after this
  // function returns.
  static DictionaryCatalogueActions actions;
  kit::Seam<ReportCatalogueActions>::Install(&actions);
  // The menu entry "Cabecera" calls it by name: CABECERA(from menu = true, option name = "").
  xb::Functions().Register("CABECERA", [](std::span<const xb::Value> args) {
    // Only an explicit logical false turns this off. No arguments, or a first argument of another
    // type, count as a call from the menu.
    const bool from_menu = args.empty() || !args[0].IsLogical() || args[0].AsLogical();
    // A missing or non-text second argument becomes an empty option name.
    const std::string option =
        args.size() > 1 && args[1].IsText() ? args[1].AsText() : std::string();
    return xb::Value(CABECERA(from_menu, option));
  });
}

}  // namespace reports_ui
