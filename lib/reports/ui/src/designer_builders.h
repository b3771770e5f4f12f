// The report dialog's builders: the order and group builder, the condition builder with one
// condition's dialog, and the initial functions of the last page.
#pragma once

#include <string>
#include <string_view>

#include "reports/designer_conditions.h"
#include "reports/designer_tables.h"

namespace reports_ui {

// OrderBuilder: kind "A" (the order: every "A" row replaced) or "B" (one group: a new one, or
// the row `group` rewritten in place with its ORDEN kept) over the lists with their empty entry.
// True when the work rows changed.
bool OrderBuilder(char kind, const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns,
                  const reports::ConditionEntry* group = nullptr);
// The group button of the presentation page: with groups, their list in words (20143 titled
// " Agrupar cuando cambie...") to add, change or delete one, or delete them all; without any,
// the group builder to add the first. True when the work rows changed.
bool GroupBuilder(const std::string& work_alias, const std::string& code,
                  const reports::ReportColumnLists& columns);
// FilterBuilder: the condition builder (20143) of kind "C" or "D". True when the work rows
// changed.
bool FilterBuilder(char kind, const std::string& work_alias, const std::string& code,
                   const reports::ReportColumnLists& columns, const reports::DesignTables& tables);
// MngInicial: add (1) an initial function, or change (2) or delete (3) the current row of the work
// table (dialog 20131 for add and change: ORDEN and FUNCION filled and unique). True when the
// work rows changed; an added row becomes the current one.
bool MngInicial(const std::string& work_alias, const std::string& code, int action);

}  // namespace reports_ui
