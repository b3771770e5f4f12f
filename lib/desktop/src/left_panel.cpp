/*
 * Builds the left side of the main frame once: a white child panel, a vertical splitter just right
 * of it, and then whatever CREADOWNTABS adds, all on the frame's client window. Both new pieces
 * are stored through their SET functions, and a splitter already stored makes a later call do
 * nothing.
 */
#include "desktop/left_panel.h"

#include "controls/tcolors.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "menus/tsplitterex.h"
#include "window/window_table.h"

namespace desktop {

void CREALEFT(const std::string& /*cTitle*/) {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient || OSPLIT()) return;
  const kit::TRect area = frame->GetCliRect();
  stock::SplitterArgs args;
  args.nRow = 0;
  args.nCol = kLeftPanelWidth + 1;
  args.lVertical = true;
  args.oWnd = frame->oWndClient.get();
  args.nWidth = 5;
  args.nHeight = 1500;
  args.bMargin1 = [] { return 1; };
  if (const auto colours = controls::OCOLOR()) args.nClrPane = colours->nClrSplitter();
  if (!OPANELLEFT()) {
    window::WindowArgs panel;
    panel.nTop = 0;
    panel.nLeft = 0;
    panel.nBottom = area.nBottom;
    panel.nRight = kLeftPanelWidth;
    panel.oWnd = frame->oWndClient.get();
    panel.lPixel = true;
    panel.nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    panel.nClrBack = 0xFFFFFF;
    SETPANELLEFT(window::TWindow::New(panel));
    window::SETWNDDEFAULT(frame);
  }
  // Asked for again after the block above, so a panel made a moment ago is the one given to the
  // splitter.
  args.aPrevCtrls.push_back(OPANELLEFT());
  auto split = menus::TSplitterEx::New(args);
  if (split) split->lPaintGrip = true;
  SETSPLIT(split);
  CREADOWNTABS(area, *frame->oWndClient);
}

}  // namespace desktop
