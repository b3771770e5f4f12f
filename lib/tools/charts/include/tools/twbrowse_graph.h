// TWBrowseGraph: the browse in which a chart's values are edited, one row per shown series: its
// name, then its value of each period.
#pragma once

#include <memory>
#include <string>

#include "controls/twbrowse.h"
#include "tools/tgraph.h"

namespace tools {

class TWBrowseGraph : public controls::TWBrowse {
 public:
  std::string ClassName() const override { return "TWBROWSEGRAPH"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A browse of the chart's series in oWnd at the pixel rectangle.
  static std::shared_ptr<TWBrowseGraph> New(const std::shared_ptr<TGraph>& oGraph,
                                            window::TWindow* oWnd, int nTop, int nLeft, int nWidth,
                                            int nHeight);
  // Reads the rows from the chart again.
  void Default() override;
  // Edits column nColumn of the current row in the cell: column 1 the series name (trimmed),
  // column n its value n - 1. The browse and the chart repaint.
  void Edit(int nColumn, bool lKey = false);
  // What a confirmed edit stores: the text into row nRow, column nColumn. A name is trimmed; a
  // value must read as a number (a decimal point or comma) or nothing changes. True when stored.
  bool PutCell(int nRow, int nColumn, const std::string& cText);

  std::weak_ptr<TGraph> oGraph;
  inline static bool lRegistered = false;

 private:
  void LoadRows();
  xb::ArrayPtr aRows_;
};

}  // namespace tools
