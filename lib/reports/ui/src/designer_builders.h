// The report dialog's builders: the order and group builder, the condition builder with one
// condition's dialog, and the initial functions of the last page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "reports/designer_conditions.h"
#include "reports/designer_tables.h"

namespace reports_ui {

// OrderBuilder: kind "A" (order) or "B" (a new group) over the lists with their empty entry.
// True when the work rows changed.
bool OrderBuilder(char kind, const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns);
// FilterBuilder: the condition builder (20143) of kind "C" or "D". True when the work rows
// changed.
bool FilterBuilder(char kind, const std::string& work_alias, const std::string& code,
                   const reports::ReportColumnLists& columns, const reports::DesignTables& tables);
// MngInicial: add (1), change (2) or delete (3) the initial function selected in the list box of
// the page (dialog 20131 for add and change). True when the work rows changed.
bool MngInicial(HWND page, int list, const std::string& work_alias, const std::string& code,
                int action);
// The initial functions of the work table shown in the list box, in ORDEN order.
void ShowInitials(HWND page, int list, const std::string& work_alias);

}  // namespace reports_ui
