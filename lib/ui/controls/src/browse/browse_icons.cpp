// TWBrowse's icon view: one icon per record in cells of 50 x 50 pixels, labelled underneath.
#include <algorithm>
#include <string>

#include "controls/browse_range.h"
#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "xbase/area_guard.h"

namespace controls {
namespace {
// Draws the browse's records as a grid of icons and turns a point back into an icon number.
// DrawIcons walks the source with Skip from the current record, then steps back by as many rows as
// it moved. nAtIcon works by arithmetic on the cell size alone and does not touch the source.
constexpr int kCell = 50;
constexpr COLORREF kLabelPane = 8388608;  // RGB 0,0,128
}  // namespace

// Icons count from 1, and 0 means the point is outside the icon part of a cell. With a client
// width of 400 there are 8 per line, so nRow 70 and nCol 120 give 8 * 1 + 2 + 1 = 11.
int TWBrowse::nAtIcon(int nRow, int nCol) {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const int perLine = rc.right / kCell;
  const int row = nRow - 9, col = nCol - 1;
  const int offset = col % kCell;
  if (row < 0 || col < 0 || offset < 9 || offset > 41) return 0;
  return perLine * (row / kCell) + col / kCell + 1;
}

void TWBrowse::DrawIcons(HDC hGiven) {
  if (hWnd == nullptr) return;
  // An empty source (or range) has no record to show an icon for.
  nLen = bLogicLen ? bLogicLen() : 0;
  if (nLen < 1) return;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const kit::WindowDC dc(hWnd, hGiven);
  HDC hDraw = dc.hdc();
  // A negative height asks for the character height: 8 points at 96 dots per inch become -11.
  const kit::OwnedFont hFont(CreateFontA(-MulDiv(8, GetDeviceCaps(hDraw, LOGPIXELSY), 72), 0, 0, 0,
                                         FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                         "Ms Sans Serif"));
  {
    const kit::SelectedObject font(hDraw, hFont);
    const int fit = (rc.right / kCell) * (rc.bottom / kCell);
    xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
    int x = 10, y = 10, moved = 0;
    for (int i = 0; i < fit; ++i) {
      HICON hIcon = LoadIcon(nullptr, IDI_APPLICATION);
      if (bIconDraw && !aIcons.empty()) {
        // The block answers with an index counted from 1; one out of range or an empty entry
        // leaves the standard application icon.
        const int index = bIconDraw(*this);
        if (index >= 1 && index <= static_cast<int>(aIcons.size()) && aIcons[index - 1]) {
          hIcon = aIcons[index - 1]->hIcon();
        }
      }
      DrawIcon(hDraw, x + 9, y, hIcon);
      const std::string label =
          bIconText ? bIconText(*this) : std::to_string(area != nullptr ? area->RecNo() : nAt);
      SetTextColor(hDraw, 16777215);
      SetBkColor(hDraw, kLabelPane);
      SetBkMode(hDraw, OPAQUE);
      RECT text{x, y + 33, x + kCell, y + 46};
      DrawTextA(hDraw, label.c_str(), static_cast<int>(label.size()), &text,
                DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      // At the end of the source the last skip moves nothing and is not counted, which keeps the
      // way back exact.
      if (Skip(1) != 1) break;
      ++moved;
      x += kCell;
      if (x + kCell >= rc.right - 32) {
        x = 10;
        y += kCell;
      }
    }
    Skip(-moved);
  }
}

}  // namespace controls
