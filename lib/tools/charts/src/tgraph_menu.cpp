// The chart's context menu, in Spanish (language 2) or English.
#include "base/config_paths.h"
#include "kit/common_dialogs.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "tools/tgraph.h"

namespace tools {
namespace {

// Both tables below fill these fields by position. Since the fields share one type, swapping two
// of them or adding one in the middle compiles but puts prompts on the wrong items, so change the
// struct and both tables together.
struct GraphMenuTexts {
  const char *type, *bars, *lines, *points, *pie;
  const char *view, *titles, *legends, *values, *labels, *xLines, *yLines, *threeD, *borders,
      *viewValues;
  const char *series, *edit, *copy, *background, *select, *remove;
};

// The letter after & is the item's access key, which is why it moves between languages along with
// the words.
constexpr GraphMenuTexts kGraphSpanish{"Tipo de gráfico",
                                       "&Barras",
                                       "&Líneas",
                                       "&Puntos",
                                       "T&arta",
                                       "&Ver",
                                       "&Títulos",
                                       "&Leyendas",
                                       "Valores en &Y",
                                       "Etiquetas en &X",
                                       "&Líneas en X",
                                       "Lí&neas en Y",
                                       "&3D",
                                       "&Bordes",
                                       "&Valores",
                                       "Mostrar/Ocultar series",
                                       "Editar valores",
                                       "&Copiar",
                                       "Imagen de &fondo",
                                       "&Seleccionar",
                                       "&Remover"};

constexpr GraphMenuTexts kGraphEnglish{"Chart type",
                                       "&Bars",
                                       "&Lines",
                                       "&Points",
                                       "P&ie",
                                       "&View",
                                       "&Titles",
                                       "&Legends",
                                       "Values on &Y",
                                       "Labels on &X",
                                       "&Lines on X",
                                       "L&ines on Y",
                                       "&3D",
                                       "&Borders",
                                       "&Values",
                                       "Show/Hide series",
                                       "Edit values",
                                       "&Copy",
                                       "Background &picture",
                                       "&Select",
                                       "&Remove"};

// A shell folder name rather than a disk path; SelectBackground starts there when the
// configuration names no folder.
constexpr char kGraphComputerFolder[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

}  // namespace

// Builds the menu through calls that depend on their order: MENUBEGIN right after an item opens
// that item's submenu, and each MENUBEGIN needs its MENUEND. Check marks and series names are read
// while building, so a menu kept for later would show old states.
std::shared_ptr<menus::TMenu> TGraph::BuildPopMenu() {
  const GraphMenuTexts& t = nLanguage == 2 ? kGraphSpanish : kGraphEnglish;
  // The actions hold the chart weakly: the menu may outlive a chart that is closed meanwhile.
  std::weak_ptr<TGraph> weak = std::static_pointer_cast<TGraph>(shared_from_this());
  // Wraps a change to the chart as a menu action: it locks the weak pointer, applies the change
  // and repaints. If the chart is gone the click does nothing. The changes passed in therefore
  // need no Refresh of their own.
  const auto act = [weak](std::function<void(TGraph&)> change) {
    return [weak, change](menus::TMenuItem&) {
      if (auto graph = weak.lock()) {
        change(*graph);
        graph->Refresh();
      }
    };
  };
  // Adds one on/off item for a flag of the look, given as a pointer to member. The check mark
  // shows the flag at build time, while the action flips the value it finds when clicked. The
  // pointer is captured by value because the action runs after this lambda has returned.
  const auto toggle = [&](const char* prompt, bool ChartLook::*flag) {
    menus::MENUADDITEM({.cPrompt = prompt,
                        .lChecked = look.*flag,
                        .bAction = act([flag](TGraph& g) { g.look.*flag = !(g.look.*flag); })});
  };
  auto menu = menus::MENUBEGIN(true);
  menus::MENUADDITEM({.cPrompt = t.type});
  menus::MENUBEGIN();
  const std::pair<const char*, int> types[] = {
      {t.bars, kChartBars}, {t.lines, kChartLines}, {t.points, kChartPoints}, {t.pie, kChartPie}};
  // Choosing a type here changes nType alone, so the 3D setting stays as it was; TIPOGRAFICO may
  // change both.
  for (const auto& [prompt, type] : types) {
    menus::MENUADDITEM({.cPrompt = prompt,
                        .lChecked = look.nType == type,
                        .bAction = act([type](TGraph& g) { g.look.nType = type; })});
  }
  menus::MENUEND();
  menus::MENUADDITEM({.cPrompt = t.view});
  menus::MENUBEGIN();
  toggle(t.titles, &ChartLook::lTitle);
  toggle(t.legends, &ChartLook::lLegends);
  toggle(t.values, &ChartLook::lxVal);
  toggle(t.labels, &ChartLook::lyVal);
  toggle(t.xLines, &ChartLook::lxGrid);
  toggle(t.yLines, &ChartLook::lyGrid);
  toggle(t.threeD, &ChartLook::l3D);
  toggle(t.borders, &ChartLook::lBorders);
  toggle(t.viewValues, &ChartLook::lViewVal);
  menus::MENUEND();
  // The series submenu needs lSelView and at least one series, so an empty submenu is not opened.
  if (lSelView && !data.aSeries.empty()) {
    menus::MENUADDITEM({.cPrompt = t.series});
    menus::MENUBEGIN();
    for (size_t i = 0; i < data.aSeries.size(); ++i) {
      menus::MENUADDITEM({.cPrompt = data.aSeries[i].cName,
                          .lChecked = data.aSeries[i].lShow,
                          .bAction = act([i](TGraph& g) {
                            // The index was taken when the menu was built; the series may have
                            // been reset or reduced since, so it is checked again before use.
                            if (i < g.data.aSeries.size()) {
                              g.data.aSeries[i].lShow = !g.data.aSeries[i].lShow;
                            }
                          })});
    }
    menus::MENUEND();
  }
  menus::MENUADDITEM({.cPrompt = t.edit, .bAction = act([](TGraph& g) { g.EditValues(); })});
  menus::MENUADDITEM({.cPrompt = t.copy, .bAction = act([](TGraph& g) { g.Copy2ClipBoard(); })});
  // With lSelBack off, neither choosing nor removing the picture is offered.
  if (lSelBack) {
    menus::MENUADDITEM({.cPrompt = t.background});
    menus::MENUBEGIN();
    // SelectBackground merely stores the file name; the repaint that shows the picture comes from
    // act, and also happens after a cancel.
    menus::MENUADDITEM(
        {.cPrompt = t.select, .bAction = act([](TGraph& g) { g.SelectBackground(); })});
    menus::MENUADDITEM(
        {.cPrompt = t.remove, .bAction = act([](TGraph& g) { g.look.cBitmap.clear(); })});
    menus::MENUEND();
  }
  // Closes the outermost level, the one opened by MENUBEGIN(true), whose result is returned.
  menus::MENUEND();
  return menu;
}

// Builds a new menu at each opening, so the check marks and the list of series match the chart as
// it is now.
void TGraph::PopMenu(int nRow, int nCol) {
  auto menu = BuildPopMenu();
  menu->Activate(nRow, nCol, this);
}

Answer TGraph::RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  // With lPopUp off the click goes to the base control. Otherwise the menu takes it, and the
  // answer 0 reports the message as handled.
  if (!lPopUp) return TControl::RButtonDown(nRow, nCol, nKeyFlags);
  PopMenu(nRow, nCol);
  return Answer::Number(0);
}

// Returns the chosen file, or an empty string on cancel, in which case the present picture stays.
// It does not repaint, so a caller outside the menu must call Refresh itself.
std::string TGraph::SelectBackground() {
  std::string folder = base::CGETCONFIGPATH("graficos.saveto.bmp");
  if (folder.empty()) folder = kGraphComputerFolder;
  kit::FileDialogRequest request;
  request.hOwner = hWnd;
  // Description and pattern are separated by a bar.
  request.cFilter = "Bitmaps|*.bmp";
  request.cTitle = "Seleccione imagen de fondo";
  request.cInitialDir = folder;
  const std::optional<std::string> file = kit::AskFile(request);
  if (!file) return {};
  look.cBitmap = *file;
  return *file;
}

}  // namespace tools
