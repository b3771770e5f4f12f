// The report generator's entry points that menu actions call: the report tree or list, a report
// (or the report of its family) by code, the graph tree and a direct report by code.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports_ui {

// The arguments of INFORMES, with their defaults.
struct InformesArgs {
  std::string folder;  // "": CPATHINFORME
  std::string code;    // "": the tree (or the list) of every report
  int view = 0;        // a view to share (the run opens its own tables)
  xb::ArrayPtr parameters;
  std::string prepared_alias;
  bool tree = true;  // false: the report list instead of the tree
  std::string condition_text;
  std::optional<bool> euros;
};

// INFORMES. Without a code: when the menu option "Informes" is allowed (LCHKMENU, by name) the
// report tree (or the designer's report list) opens, with the option's menu item checked while it
// is open. With a code: the visible reports whose INFMASTER is the code (TI_UFINDINFORME; several
// through the pick list); the chosen one runs (RunInforme). The dictionary's missing indexes are
// rebuilt first. True when a window was shown or a report reached the engine.
bool INFORMES(const InformesArgs& args = {});

// INFGRAFICOS: when the menu option "InfGraficos" is allowed, the graph tree, its menu item
// checked while it is open.
bool INFGRAFICOS(const std::string& folder = "");

// INFDIRECTO: the direct report of that code, when it exists (RunDirectInforme). True when it was
// printed.
bool INFDIRECTO(const std::string& folder, const std::string& code, int view = 0,
                const std::string& alias = "", const std::string& title = "");

// Registers INFORMES, INFGRAFICOS, INFDIRECTO, UFINDCABEZA and UFIND.
void RegisterReportEntryFunctions(xb::FunctionRegistry& registry);

}  // namespace reports_ui
