// The listing launcher: a tree of the fixed listings the current user may see, from which one is
// run; the test of listings or graphs open on screen, and the information box M.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/seam.h"
#include "users_ui/option_mark.h"
#include "xbase/registry_fwd.h"

namespace controls {
class TQZTreeView;
}
namespace xb {
class WorkArea;
}

namespace users_ui {

struct LauncherArgs {
  bool lPreview = false;  // not modal; open listings on screen may be checked first
  std::string cTable = "Listados";
  std::string cOption = "ArbolDeListados";
  std::string cTitle = "Listados";
  bool lEndObjects = false;
  bool lCheckOpen = false;
};

// ARBOLDELISTADOS: when the option is allowed and free (LCHKMENU, by name), opens the listing
// table of the start folder and shows the launcher; true.
bool ARBOLDELISTADOS(const LauncherArgs& args = {});

// The launcher's tree over the table in order "Niveles" (rows whose VISIBLE holds): category
// nodes (TENGOACCESOACATEGORIALISTADO), subcategory nodes (TENGOACCESOASUBCATEGORIALISTADO) and
// listing leaves (TENGOACCESOALISTADO) carrying the listing code; every added item appends its
// row's code to `codes`. False when the table has no rows.
bool BuildLauncherTree(controls::TQZTreeView& view, xb::WorkArea& listings,
                       std::vector<std::string>& codes);

// EXECLISTADO: runs the selected listing (its FUNCION) when the current user may; true when a
// listing was selected, false when open listings must be closed first or no listing is selected.
bool EXECLISTADO(controls::TQZTreeView& view, const std::vector<std::string>& codes,
                 xb::WorkArea& listings, bool preview, bool check_open = false);

// LHAYLISTADOSENPANTALLA: with the 2010 look, whether the main window holds tool windows or an MDI
// child holds a window of class "TWINOWN" or "TGRAPH"; false without that look.
bool LHAYLISTADOSENPANTALLA();

// M: an information box.
void M(const std::string& text, const std::string& title = "");

// Registers the layout and launcher functions menu actions call by name: ENTORNO,
// ARBOLDELISTADOS (preview, table, option, title, end objects, check open listings),
// LHAYLISTADOSENPANTALLA, M, NMDITOP, NMDILEFT, NMDIBOTTOM and NMDIRIGHT.
void RegisterLayoutFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
