// The data grid's tree mode: a linked tree's visible nodes as the rows.
#include <algorithm>

#include "controls/twbrowse.h"

namespace controls {
namespace {

constexpr int kTreeIndent = 16;
constexpr int kTreePicture = 20;
constexpr int kTreePrompt = 400;

}  // namespace

void TWBrowse::SetTree(std::shared_ptr<TLinkList> oTree) {
  oTreeList = std::move(oTree);
  // The current row is a plain pointer into the list that oTreeList keeps alive. Cargo has to
  // follow it, so each block that moves the row sets both.
  oTreeItem = oTreeList ? oTreeList->oFirst.get() : nullptr;
  Cargo = oTreeItem;
  lTree = true;
  if (oTreeList) oTreeList->Draw();
  lMChange = false;
  nHLine = 0;
  cAlias.clear();
  bLine = [this]() -> Cells {
    if (!oTreeItem) return {};
    return {xb::Value(""), oTreeItem->Bitmap(), xb::Value(oTreeItem->cPrompt)};
  };
  // Worked out per row, because the first column is the node's indent: level 3 gives 32, level 1
  // the minimum of 1. The three widths match the three cells of bLine.
  bColSizes = [this]() -> std::vector<int> {
    const int level = oTreeItem ? std::max(oTreeItem->nLevel, 1) : 1;
    return {std::max((level - 1) * kTreeIndent, 1), kTreePicture, kTreePrompt};
  };
  bGoTop = [this] {
    oTreeItem = oTreeList ? oTreeList->oFirst.get() : nullptr;
    Cargo = oTreeItem;
  };
  bGoBottom = [this] {
    oTreeItem = oTreeList ? oTreeList->GetLast() : nullptr;
    Cargo = oTreeItem;
  };
  bSkip = [this](int64_t n) -> int64_t {
    if (!oTreeItem) return 0;
    int skipped = 0;
    // The painting and line moves rely on the number of nodes really passed, not on n.
    oTreeItem = oTreeItem->Skip(static_cast<int>(n), &skipped);
    Cargo = oTreeItem;
    return skipped;
  };
  bLogicLen = [this]() -> int64_t { return oTreeList ? oTreeList->nCount() : 0; };
  if (hWnd) {
    ShowScrollBar(hWnd, SB_HORZ, FALSE);
    // Without the bar object HBar answers null and FitHRange does nothing.
    oHScroll.reset();
  }
  nLen = bLogicLen();
  nRowPos = 1;
  Refresh();
}

}  // namespace controls
