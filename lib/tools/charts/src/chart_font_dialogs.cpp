// GRAPHFUENTES, GRAPHFUENTESTX, GRAPHFUENTESTY: the fonts (and colours) of the chart's title and
// axis titles through the font dialog.
#include "kit/common_dialogs.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_window.h"

namespace tools {
namespace {

// Index into aFont, matching the fonts PaintChart draws with: 0 for the title, 5 for cTitX and 6
// for cTitY. A value outside the cases falls back to the title.
size_t ChartFontSlot(ChartTextFont which) {
  switch (which) {
    case ChartTextFont::kTitX:
      return 5;
    case ChartTextFont::kTitY:
      return 6;
    case ChartTextFont::kTitle:
      break;
  }
  return 0;
}

// Answers a pointer to member, so one choice of field serves both for reading the colour in
// ChartFontOf and for writing it in SetChartFont.
ChartColour ChartLook::*ChartFontColour(ChartTextFont which) {
  switch (which) {
    case ChartTextFont::kTitX:
      return &ChartLook::nClrXT;
    case ChartTextFont::kTitY:
      return &ChartLook::nClrYT;
    case ChartTextFont::kTitle:
      break;
  }
  return &ChartLook::nClrT;
}

// False when there is no current chart or the dialog was cancelled; the chart is then left
// untouched and not redrawn.
bool AskCurrentChartFont(ChartTextFont which) {
  const std::shared_ptr<TGraph> graph = OVBX();
  if (!graph) return false;
  const std::optional<ChartFontChoice> choice =
      AskChartFont(graph->hWnd, ChartFontOf(*graph, which));
  if (!choice) return false;
  SetChartFont(*graph, which, *choice);
  graph->Refresh();
  return true;
}

}  // namespace

ChartFontChoice ChartFontOf(const TGraph& oGraph, ChartTextFont which) {
  const size_t slot = ChartFontSlot(which);
  // The slot may hold no font yet; the default specification for the same slot then stands in.
  const std::shared_ptr<kit::TFont>& font = oGraph.aFont[slot];
  return {font ? font->spec() : TGraph::FontSpecs()[slot], oGraph.look.*ChartFontColour(which)};
}

std::optional<ChartFontChoice> AskChartFont(HWND hOwner, const ChartFontChoice& from) {
  kit::FontDialogRequest request;
  request.hOwner = hOwner;
  request.logFont = kit::LogFontOf(from.font);
  request.nColor = from.nColor;
  // CF_EFFECTS makes the dialog offer the colour, which is returned along with the font.
  request.nFlags = CF_SCREENFONTS | CF_EFFECTS;
  const std::optional<kit::FontChoice> chosen = kit::AskFont(request);
  if (!chosen) return std::nullopt;
  ChartFontChoice choice{kit::SpecOfLogFont(chosen->logFont), chosen->nColor};
  // The dialog knows nothing of the turn: the value-axis title stays written upwards.
  choice.font.nEscapement = from.font.nEscapement;
  return choice;
}

void SetChartFont(TGraph& oGraph, ChartTextFont which, const ChartFontChoice& choice) {
  // When the font can't be created the slot keeps its old one, but the colour below still changes.
  if (std::shared_ptr<kit::TFont> font = kit::TFont::New(choice.font)) {
    oGraph.aFont[ChartFontSlot(which)] = std::move(font);
  }
  oGraph.look.*ChartFontColour(which) = choice.nColor;
}

bool GRAPHFUENTES() { return AskCurrentChartFont(ChartTextFont::kTitle); }
bool GRAPHFUENTESTX() { return AskCurrentChartFont(ChartTextFont::kTitX); }
bool GRAPHFUENTESTY() { return AskCurrentChartFont(ChartTextFont::kTitY); }

}  // namespace tools
