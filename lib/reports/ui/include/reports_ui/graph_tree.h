// The graph tree: the graphs of the report folder grouped by graph category, from which one is
// drawn (ArbolGraficos, DoGrafico).
#pragma once

#include <string_view>

namespace reports {
class TInforme;
}

namespace reports_ui {

// ArbolGraficos: the graph tree (resource 20147, title "Gráficos") over the object's dictionary,
// opened when it is not: the graph categories by description that TENGOACCESOACATEGORIAGRAFICO
// allows, each with its graphs (tag Categor) that TENGOACCESOAGRAFICO allows; "No existen
// categorías de gráficos" when there is none. J, Enter or a double click on a graph draws it and
// closes the tree. The main window is disabled while it is open; TI_LGRAFICOFROMDICT holds true
// meanwhile and is cleared when it closes. Returns when the tree closes; the object is ended.
void ArbolGraficos(reports::TInforme& informe);

// DoGrafico: the graph's FUNCION compiled as an expression and evaluated; true when it was run
// (false for a graph that is not there or has an empty FUNCION).
bool DoGrafico(reports::TInforme& informe, std::string_view code);

}  // namespace reports_ui
