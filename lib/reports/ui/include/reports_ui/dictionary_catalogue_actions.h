// The dictionary maintenance's side of the report tree: the categories, subcategories and
// page-header models ("Cabeceras") the tree offers, over the report object's open dictionary.
#pragma once

#include "reports_ui/report_tree_links.h"

namespace reports_ui {

class DictionaryCatalogueActions : public ReportCatalogueActions {
 public:
  bool AddCategory(reports::TInforme& informe) override;
  bool ModifyCategory(reports::TInforme& informe, std::string_view category) override;
  bool DeleteCategory(reports::TInforme& informe, std::string_view category) override;
  bool AddSubcategory(reports::TInforme& informe, std::string_view category) override;
  bool ModifySubcategory(reports::TInforme& informe, std::string_view category,
                         std::string_view subcategory) override;
  bool DeleteSubcategory(reports::TInforme& informe, std::string_view category,
                         std::string_view subcategory) override;
  void PageHeaders(reports::TInforme& informe) override;
};

// Installs them for the whole process (at the report screens' start-up), with CABECERA
// registered for the menu's call by name.
void InstallDictionaryCatalogueActions();

}  // namespace reports_ui
