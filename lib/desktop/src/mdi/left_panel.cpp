/*
 * Builds the frame's left side: a panel with a title band on top, a scrolling inner panel that
 * holds the option menu, a shortcut bar at the bottom, and a splitter beside it. CREALEFT makes
 * the panel and the splitter, and BuildLeftPieces fills the panel and stores title, menu and bar
 * through SET functions, where ADDITEMS later finds the menu. Folding and unfolding run through
 * callbacks between title band and panel, which also move the splitter or lay out the frame again.
 */
#include "desktop/left_panel.h"

#include <memory>

#include "base/process_state.h"
#include "controls/tvitem.h"
#include "controls/tcolors.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "desktop/shortcut_tables.h"
#include "desktop/tpanelc.h"
#include "menus/toutlookbar.h"
#include "menus/tsplitterex.h"
#include "menus/tvmenu.h"
#include "window/window_table.h"

namespace desktop {
namespace {

constexpr int kTitleHeight = 29;
constexpr int kCollapsedSplit = 32;

void RelayFrame() {
  if (TMdiFrame* frame = GETWNDFRAME()) frame->Layout();
}

// Sends the panel its own present size, so that it arranges its children again although nothing
// was resized.
void RelayPanel(window::TWindow& panel) {
  const kit::TRect area = panel.GetCliRect();
  panel.ReSize(SIZE_RESTORED, area.nWidth(), area.nHeight());
}

// The panel's pieces: the title, the option menu's scrolling panel and the shortcut bar.
void BuildLeftPieces(TPanelC& panel, const std::string& cTitle) {
  const auto colours = controls::OCOLOR();
  const auto bold = kit::TFont::New({.cFaceName = "Tahoma", .nHeight = -16, .lBold = true});
  const kit::FontSpec plainSpec{
      .cFaceName = base::CFONTNAME(), .nWidth = base::NFONTVSIZE(), .nHeight = base::NFONTHSIZE()};
  kit::FontSpec boldSpec = plainSpec;
  boldSpec.lBold = true;
  menus::VMenuArgs titleArgs{
      .nTop = 0, .nLeft = 0, .nWidth = kLeftPanelWidth, .nHeight = kTitleHeight, .oWnd = &panel};
  if (colours) titleArgs.nClrBorder = colours->nClrBorde();
  titleArgs.oFont = bold;
  auto title = menus::TVMenu::New(titleArgs);
  // The height of 100 is provisional: the client alignment set below decides the real size.
  auto inner = TPanelC::New({.nTop = kTitleHeight,
                             .nLeft = 0,
                             .nBottom = kTitleHeight + 100,
                             .nRight = kLeftPanelWidth - 1,
                             .oWnd = &panel,
                             .lVScroll = true});
  auto vmenu = menus::TVMenu::New({.nTop = 0,
                                   .nLeft = 0,
                                   .nWidth = 190,
                                   .nHeight = 33,
                                   .oWnd = inner.get(),
                                   .nClrText = 0,
                                   .nClrPane = 0xFFFFFF,
                                   .oFont = kit::TFont::New(plainSpec),
                                   .nHItem = 20,
                                   .cTipoSel = "UNDERLINE"});
  // The callbacks are stored in the very pieces they refer to, so they hold weak pointers; shared
  // ones could form a cycle and keep the panel alive. shared_from_this needs a panel that a
  // shared_ptr already owns, as CREALEFT provides.
  std::weak_ptr<TPanelC> weakPanel = std::dynamic_pointer_cast<TPanelC>(panel.shared_from_this());
  std::weak_ptr<TPanelC> weakInner = inner;
  std::weak_ptr<menus::TVMenu> weakTitle = title, weakMenu = vmenu;
  menus::VMenuTitle band{
      .cTitle = cTitle, .nHTitle = kTitleHeight, .nClrTextT = RGB(255, 255, 255)};
  if (colours) {
    band.nClrPaneT = colours->nClrTPane1();
    band.nClrPT2 = colours->nClrTPane2();
  }
  // Folds the panel away: the inner panel and the title are hidden first, then the panel folds and
  // the splitter moves to 32, and the frame is laid out last so that it sees the final positions.
  band.bUnLock = [weakPanel, weakInner](menus::TVMenu& t) {
    if (const auto in = weakInner.lock()) in->Hide();
    t.Hide();
    if (const auto p = weakPanel.lock()) p->Plegar();
    if (menus::TSplitterEx* split = OSPLIT()) split->MoveTo(kCollapsedSplit);
    RelayFrame();
  };
  // Brings the pieces back. lClosed is cleared before the panel is arranged, so that the arranging
  // finds it open. The splitter is not moved here; the panel's own bLock below does that.
  band.bLock = [weakPanel, weakInner, weakMenu](menus::TVMenu& t) {
    if (const auto in = weakInner.lock()) in->Show();
    if (const auto m = weakMenu.lock()) m->Show();
    t.Show();
    if (const auto p = weakPanel.lock()) {
      p->lClosed = false;
      RelayPanel(*p);
    }
    RelayFrame();
  };
  title->SetTitle(band);
  // The title takes the top and the bar, further down, the bottom; the inner panel fills what is
  // left between them.
  title->SetAlign(window::kAlignTop);
  inner->SetAlign(window::kAlignClient);
  inner->bResized = [weakInner, weakMenu](int, int, int) {
    const auto in = weakInner.lock();
    const auto m = weakMenu.lock();
    // Keeps the menu as wide as the space inside the scrolling panel. The handle is tested because
    // a resize can come before the menu has a window.
    if (in && m && m->hWnd) m->SetWidth(in->GetCliRect().nWidth());
  };
  // The splitter goes back to the column where CREALEFT put it, and only then is the title told to
  // lock.
  panel.bLock = [weakTitle](TPanelC&) {
    if (menus::TSplitterEx* split = OSPLIT()) split->MoveTo(kLeftPanelWidth + 1);
    if (const auto t = weakTitle.lock()) t->Lockear();
  };
  // While the panel floats, the menu is told so and the title loses its unlock button; both are
  // undone when floating ends.
  panel.bFloating = [weakTitle, weakMenu](bool lFloating) {
    if (const auto m = weakMenu.lock()) m->lFlotando = lFloating;
    if (const auto t = weakTitle.lock()) {
      t->lBtnUnLock = !lFloating;
      t->Refresh(false);
    }
  };
  if (colours) {
    panel.nClrVPane = colours->nClrAccP1();
    panel.nClrVPane2 = colours->nClrAccP2();
  }
  menus::OutlookArgs barArgs{.nTop = 10,
                             .nLeft = 10,
                             .nWidth = 163,
                             .nHeight = 229,
                             .oWnd = &panel,
                             .oFont = kit::TFont::New(boldSpec)};
  if (colours) {
    barArgs.nClrPane = colours->nClrAccP1();
    barArgs.nClrPane2 = colours->nClrAccP2();
    barArgs.nClrGrip = colours->nClrGrip1();
    barArgs.nClrGrip2 = colours->nClrGrip2();
  }
  auto bar = menus::TOutlookBar::New(barArgs);
  bar->SetAlign(window::kAlignBottom);
  bar->bChange = [](const std::string& cCaption) {
    TMdiFrame* frame = GETWNDFRAME();
    // The frame is looked up at the time of the change, and without a hosted desktop the choice is
    // not passed on.
    if (frame && DesktopHost().Hosted(*frame)) DesktopHost().SelectedShortcut(cCaption);
  };
  SETLEFTTITLE(title);
  SETVMENU(vmenu);
  SETACCESOS(bar);
  // Done after the alignments are set and the pieces stored, so that this one pass puts them all
  // in place before the repaint.
  RelayPanel(panel);
  panel.Refresh();
}

constexpr COLORREF kSampleGroupPane = 16118256;

void AddSampleGroup(controls::VItemList& items, const std::string& cCaption) {
  controls::TVItem::New(&items, {.cCaption = cCaption,
                                 .lGroup = true,
                                 .nClrPane = kSampleGroupPane,
                                 .nHeight = 22,
                                 .nLString = 10,
                                 .lNoHilite = true});
}

void AddSampleSpacers(controls::VItemList& items, int n) {
  // A spacer is an item 5 high without a caption.
  for (int i = 0; i < n; ++i) controls::TVItem::New(&items, {.nHeight = 5, .nLString = 20});
}

void AddSampleItems(controls::VItemList& items) {
  for (int i = 1; i <= 10; ++i) {
    controls::TVItem::New(
        &items, {.cCaption = "[Item" + std::to_string(i) + "]", .cImage = "bmp\\sm2.bmp"});
  }
}

}  // namespace

// Builds the whole item list anew. "Empresa" gives two sample groups, 27 items in all: 13 for each
// group with its two spacers and ten entries, plus one spacer between them. Other text hands the
// menu an empty list. Does nothing until the menu has been stored.
void ADDITEMS(const std::string& cWhich) {
  menus::TVMenu* vmenu = OVMENU();
  if (!vmenu) return;
  controls::VItemList items;
  if (cWhich == "Empresa") {
    AddSampleGroup(items, "Tareas");
    AddSampleSpacers(items, 2);
    AddSampleItems(items);
    AddSampleSpacers(items, 1);
    AddSampleGroup(items, "Buscar");
    AddSampleSpacers(items, 2);
    AddSampleItems(items);
  }
  vmenu->SetItems(items);
}

void CREALEFT(const std::string& cTitle) {
  TMdiFrame* frame = GETWNDFRAME();
  // A stored splitter means the left side already exists, so a second call does nothing.
  if (!frame || !frame->oWndClient || OSPLIT()) return;
  const kit::TRect area = frame->GetCliRect();
  // Stays null when a panel was already stored, so that BuildLeftPieces below fills only a panel
  // made by this call.
  std::shared_ptr<TPanelC> panel;
  if (!OPANELLEFT()) {
    panel = TPanelC::New({.nTop = 0,
                          .nLeft = 0,
                          .nBottom = area.nBottom,
                          .nRight = kLeftPanelWidth,
                          .oWnd = frame->oWndClient.get()});
    SETPANELLEFT(panel);
  }
  stock::SplitterArgs args;
  args.nRow = 0;
  args.nCol = kLeftPanelWidth + 1;
  args.lVertical = true;
  args.oWnd = frame->oWndClient.get();
  args.nWidth = 5;
  args.nHeight = 1500;
  args.bMargin1 = [] { return 1; };
  if (const auto colours = controls::OCOLOR()) args.nClrPane = colours->nClrSplitter();
  args.aPrevCtrls.push_back(OPANELLEFT());
  auto split = menus::TSplitterEx::New(args);
  if (split) split->lPaintGrip = true;
  SETSPLIT(split);
  // Comes after SETSPLIT, so the folding callbacks can find the splitter through OSPLIT from the
  // start.
  if (panel) BuildLeftPieces(*panel, cTitle);
  window::SETWNDDEFAULT(frame);
  CREADOWNTABS(area, *frame->oWndClient);
}

}  // namespace desktop
