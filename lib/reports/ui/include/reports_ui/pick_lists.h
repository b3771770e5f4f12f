// The look-up lists of the report screens: the pick list of rows (dialog 20144), the look-up of
// an edit field on the "+" key, and the choice of a relation (dialog 20158).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/value.h"

namespace controls {
class TSay;
}
namespace window {
class TGet;
}

namespace reports_ui {

// The pick list titled `title`: one column "Descripción" 200 wide over the descriptions (an empty
// list shows one empty line). The position (from 0) of the row chosen by double click or accept;
// nothing when cancelled or when there is no row. The help button sends F1 to the dialog.
std::optional<size_t> ChooseRow(std::string_view title,
                                const std::vector<std::string>& descriptions);

// The pick list over {code, description} rows: the chosen row's code. It is the data layer's
// reports::ReportPickList (TI_UFINDINFORME passes " Seleccione informe").
std::optional<std::string> PickFromList(
    std::string_view title, const std::vector<std::pair<std::string, std::string>>& rows);

// TI_UDBLFINBIN: the pick list " Seleccione " + list title over reports::LookupRows of the alias;
// the chosen row's field value, or nothing.
std::optional<xb::Value> TI_UDBLFINBIN(std::string_view list_title, std::string_view alias,
                                       std::string_view field, std::string_view filter_field = "",
                                       const xb::Value& filter_value = {});

// The look-up of TI_UFIND (its ignored arguments left out).
struct UFindArgs {
  std::string list_title;
  std::string alias;
  std::string field;
  std::string filter_field;
  xb::Value filter_value;
  controls::TSay* label = nullptr;
  xb::Value order = xb::Value(1);  // a position or a tag name
};

// TI_UFIND: the key handler of an edit field. Sets the order on the alias; with a filter field
// and an empty filter value answers false and keeps the focus on the field. On "+" (43) opens
// TI_UDBLFINBIN: a chosen value goes into the field and the label shows the description of the
// row under it; "+" answers false (the key is consumed), any other key true.
bool TI_UFIND(int key, window::TGet* edit, const UFindArgs& args);

// TI_SELECTRELACION: the descriptions of the candidate relations (IDREL numbers, described by the
// relations alias) in a combo box titled " Seleccione campo de la relación"; accept answers the
// chosen position (from 1), cancel 0.
int TI_SELECTRELACION(std::string_view relations_alias, const std::vector<int>& candidates);

}  // namespace reports_ui
