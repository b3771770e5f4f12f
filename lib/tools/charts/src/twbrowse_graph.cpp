/*
 * Shows a chart's series in an editable grid, one row per series and one column per period after
 * the name. LoadRows copies the chart's data into rows, Edit takes the user's text for a cell, and
 * PutCell writes it to the chart and reloads the grid. The chart's data stays the master copy and
 * the rows are rebuilt from it after each accepted change. The grid holds the chart weakly, so it
 * must cope with the chart being gone.
 */
#include "tools/twbrowse_graph.h"

#include <cmath>
#include <cstdlib>

#include "window/tdialog.h"
#include "xbase/picture.h"

namespace tools {
namespace {

// Text made up solely of blanks gives an empty string; past that test the last non-blank is sure
// to exist.
std::string GraphCellTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number typed in a cell: blanks around it, a decimal point or comma; unset for anything else.
std::optional<double> GraphCellNumber(const std::string& text) {
  std::string number = GraphCellTrim(text);
  // "3,5" becomes 3.5, while "1.234,5" becomes "1.234.5", which the end check below refuses.
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  if (number.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The whole text has to be consumed, so "12abc" is refused. The finite test refuses "inf", "nan"
  // and numbers too large for a double.
  if (end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

bool TWBrowseGraph::IsKindOf(std::string_view cClass) const {
  return cClass == "TWBROWSEGRAPH" || TWBrowse::IsKindOf(cClass);
}

std::shared_ptr<TWBrowseGraph> TWBrowseGraph::New(const std::shared_ptr<TGraph>& oGraph,
                                                  window::TWindow* oWnd, int nTop, int nLeft,
                                                  int nWidth, int nHeight) {
  auto o = std::make_shared<TWBrowseGraph>();
  o->oGraph = oGraph;
  o->nTop = nTop;
  o->nLeft = nLeft;
  // Bottom and right are inclusive: top 4 with height 100 ends at 103.
  o->nBottom = nTop + nHeight - 1;
  o->nRight = nLeft + nWidth - 1;
  o->LoadRows();
  o->CreateOnOwner(oWnd);
  if (o->hWnd) o->Default();
  return o;
}

// Column 1 holds the series name and column p + 1 holds period p; PutCell relies on that offset.
// If the chart is gone, the grid keeps its first header and has no rows.
void TWBrowseGraph::LoadRows() {
  aRows_ = std::make_shared<xb::Array>();
  std::vector<std::string> headers{"Serie"};
  std::vector<int> sizes{120};
  auto graph = oGraph.lock();
  if (graph) {
    const int periods = graph->data.nMax();
    for (int p = 1; p <= periods; ++p) {
      // Periods beyond the labels given are headed by their number.
      headers.push_back(p <= static_cast<int>(graph->data.aYVals.size()) ? graph->data.aYVals[p - 1]
                                                                         : std::to_string(p));
      sizes.push_back(70);
    }
    for (size_t s = 0; s < graph->data.aSeries.size(); ++s) {
      auto row = std::make_shared<xb::Array>();
      row->emplace_back(graph->data.aSeries[s].cName);
      for (int p = 1; p <= periods; ++p) {
        // A missing value is shown as 0.
        row->push_back(xb::Value(graph->data.Value(static_cast<int>(s) + 1, p).value_or(0)));
      }
      aRows_->push_back(xb::Value(row));
    }
  }
  aHeaders = headers;
  aColSizes = sizes;
  SetArray(aRows_);
}

void TWBrowseGraph::Default() {
  LoadRows();
  TWBrowse::Default();
}

// Returns false, leaving grid and chart unpainted, when the chart is gone, the text is no valid
// number or the chart's data refuses the change.
bool TWBrowseGraph::PutCell(int nRow, int nColumn, const std::string& cText) {
  auto graph = oGraph.lock();
  if (!graph || nRow < 1 || nColumn < 1) return false;
  bool stored = false;
  if (nColumn == 1) {
    stored = graph->data.SetSerieName(nRow, GraphCellTrim(cText));
  } else if (const std::optional<double> value = GraphCellNumber(cText)) {
    // Grid column 2 is period 1, so one is taken off for the name column.
    stored = graph->data.SetValue(nRow, nColumn - 1, *value);
  }
  if (!stored) return false;
  LoadRows();
  if (hWnd) Refresh();
  graph->Refresh();
  return true;
}

void TWBrowseGraph::Edit(int nColumn, bool /*lKey*/) {
  if (!aRows_ || nAt < 1 || nAt > static_cast<int64_t>(aRows_->size())) return;
  // nAt counts rows from 1, so the check above comes before this index.
  const xb::Array& row = *(*aRows_)[static_cast<size_t>(nAt - 1)].AsArray();
  if (nColumn < 1 || nColumn > static_cast<int>(row.size())) return;
  const xb::Value& cell = row[static_cast<size_t>(nColumn - 1)];
  std::string text = nColumn == 1 ? cell.AsText() : xb::Transform(cell.NumberOr(0), "");
  const int nRow = static_cast<int>(nAt);
  // PutCell replaces aRows_, so row and cell must not be used after this call.
  if (lEditCol(nColumn, text)) PutCell(nRow, nColumn, text);
}

void TGraph::EditValues() {
  const bool spanish = nLanguage == 2;
  auto dialog = window::TDialog::New({.nTop = 0,
                                      .nLeft = 0,
                                      .nBottom = 260,
                                      .nRight = 480,
                                      .cCaption = spanish ? "Editar valores" : "Edit values",
                                      .oWnd = this,
                                      .lPixels = true});
  // Declared outside the lambda so that the grid lives on after bInit returns.
  std::shared_ptr<TWBrowseGraph> browse;
  auto self = std::static_pointer_cast<TGraph>(shared_from_this());
  window::DialogActivateArgs args;
  args.lCentered = true;
  args.bInit = [&](window::TDialog& dlg) {
    const kit::TRect client = dlg.GetCliRect();
    // Leaves 4 pixels free on each side: a client of 400 by 200 gives a grid of 392 by 192.
    browse = TWBrowseGraph::New(self, &dlg, 4, 4, client.nWidth() - 8, client.nHeight() - 8);
  };
  dialog->Activate(args);
  Refresh();
}

}  // namespace tools
