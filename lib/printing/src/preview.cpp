// The print preview window.
#include "printing/preview.h"

#include <direct.h>

#include <algorithm>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "controls/tcolors.h"
#include "controls/tcombobox.h"
#include "controls/tsay.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "kit/sound.h"
#include "menus/menu_builder.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "printing/documents.h"
#include "printing/metafiles.h"
#include "printing/preview_export.h"
#include "printing/preview_print_dialog.h"
#include "stock/tmsgbar.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"

namespace printing {
namespace {

// The preview's texts (resource strings of the program).
std::string PreviewText(int nId) {
  char text[512] = {};
  // An unknown id gives length 0 and so an empty text; longer texts are cut to fit the buffer.
  const int length =
      LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(nId), text, sizeof text);
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string PreviewToolTip(int nId) {
  std::string text = PreviewText(nId);
  // The tool tips reuse the menu prompts, whose ampersands only mark the shortcut letter.
  std::erase(text, '&');
  return text;
}

void PreviewBeep() { kit::MESSAGEBEEP(0); }

class PreviewWindow;
// Holds the one preview that may be open. An empty slot means none is, which is what RunModal's
// loop and QZ_RPREVIEW test.
std::unique_ptr<PreviewWindow>& OpenPreviewSlot() {
  static std::unique_ptr<PreviewWindow> open;
  return open;
}

// The preview's frame: its closing ends the preview.
class PreviewFrame final : public window::TWindow {
 public:
  std::function<void()> onDestroy;
  void Destroy() override {
    if (onDestroy) {
      // Moved out and cleared before the call, so that a second Destroy cannot run it again. It
      // runs ahead of the base's Destroy, while the frame still stands.
      auto run = std::move(onDestroy);
      onDestroy = nullptr;
      run();
    }
    TWindow::Destroy();
  }
};

// The open preview. It refers to the printer without owning it, so the printer must live until
// Finish has ended it. Pages count from 1, and the zoomed and two-page states exclude each other.
class PreviewWindow final : public Preview {
 public:
  PreviewWindow(TPrinter& printer, window::TWindow* report) : printer_(printer), report_(report) {}

  void Build();
  void RunModal();

  // ---- Preview ----
  void TopPage() override { GoToPage(1); }
  void PrevPage() override { GoToPage(page_ - 1); }
  void NextPage() override { GoToPage(page_ + 1); }
  void BottomPage() override { GoToPage(PageCount()); }
  void Zoom() override;
  void TwoPages() override;
  void SetFactor(int nFactor) override;
  void PrintPage() override;
  void ExportPdf() override { EXPORTPDF(printer_); }
  void ZoomAt(int nView, int nX, int nY) override;
  void ViewKey(int nKey) override;
  void Close() override {
    // Sent, not posted, so the frame has handled the close by the time this returns; the menu, the
    // Exit button and a quit in RunModal all take this way.
    if (frame_ && frame_->hWnd) SendMessageA(frame_->hWnd, WM_CLOSE, 0, 0);
  }
  window::TWindow& Window() override { return *frame_; }
  TMetaFile& View(int nView) override { return nView == 2 ? *view2_ : *view1_; }
  std::string PageLabel() const override {
    return PreviewText(22219) + std::to_string(page_) + " / " + std::to_string(PageCount());
  }
  int nPage() const override { return page_; }
  int nFactor() const override { return factor_; }
  bool lZoom() const override { return zoom_; }
  bool lTwoPages() const override { return two_pages_; }

 private:
  int PageCount() const { return static_cast<int>(printer_.aMeta.size()); }
  // Equal sides count as landscape.
  bool Landscape() const { return printer_.nHorzSize() >= printer_.nVertSize(); }
  // A number outside the pages gives an empty name, which a view shows as a blank page; the second
  // view relies on this when the current page is the last.
  std::string PageFile(int nPage) const {
    return nPage >= 1 && nPage <= PageCount() ? printer_.aMeta[static_cast<size_t>(nPage - 1)]
                                              : std::string();
  }
  void GoToPage(int nPage);
  void LayOut();
  void SetScrollRanges(int nMax);
  void Scroll(bool lVertical, int nDirection, std::optional<int> nPos, bool lPage);
  void SetButton(menus::TBtnBmp* button, const std::string& cBitmap, int nMsg, int nTip);
  void Finish();
  // Null when the frame has no such bar, so callers test the result.
  window::TWndScrollBar* Bar(bool lVertical) const {
    return dynamic_cast<window::TWndScrollBar*>(
        (lVertical ? frame_->oVScroll : frame_->oHScroll).get());
  }

  TPrinter& printer_;
  window::TWindow* report_;
  std::shared_ptr<PreviewFrame> frame_;
  std::shared_ptr<TMetaFile> view1_, view2_;
  std::shared_ptr<controls::TSay> label_;
  std::shared_ptr<controls::TComboBox> combo_;
  std::vector<std::shared_ptr<menus::TMenuItem>> factor_items_;
  std::shared_ptr<menus::TMenuItem> zoom_item_, unzoom_item_, two_item_, one_item_;
  menus::TBtnBmp* zoom_button_ = nullptr;
  menus::TBtnBmp* two_button_ = nullptr;
  menus::TBtnBmp* pdf_button_ = nullptr;
  std::shared_ptr<kit::TCursor> magnifier_;
  std::shared_ptr<kit::TFont> font_;  // the default face and sizes: the window's and its labels'
  int page_ = 1, factor_ = 1;
  // factor_set_ stays false until Build has made its first SetFactor call, which would otherwise
  // zoom the page at once.
  bool two_pages_ = false, zoom_ = false, factor_set_ = false;
  bool closed_ = false;
  // The frame's activation runs the program's loop (no loop was running and there is no main
  // window) while another window is the application's: that loop is the preview's to end.
  bool ends_own_loop_ = false;
};

// Builds the menu first, because the frame takes it at creation, then the bar, the views and the
// controls that refer to them. The activation comes last and may run a message loop of its own
// before it returns.
void PreviewWindow::Build() {
  magnifier_ = kit::TCursor::New("Lupa");
  font_ = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                           .nWidth = base::NFONTVSIZE(),
                           .nHeight = base::NFONTHSIZE()});
  // The window menu.
  const auto item = [](int nPrompt, int nMsg, const std::string& cBmp, menus::MenuAction action,
                       bool lActive = true) {
    return menus::MENUADDITEM({.cPrompt = PreviewText(nPrompt),
                               .cMsg = PreviewText(nMsg),
                               .lActive = lActive,
                               .bAction = std::move(action),
                               .cResName = cBmp});
  };
  auto menu = menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = PreviewText(22217)});
  menus::MENUBEGIN();
  item(22215, 22229, "Printer", [this](menus::TMenuItem&) { PrintPage(); });
  if (printer_.lFactura) {
    item(22232, 22232, "PDF", [this](menus::TMenuItem&) { ExportPdf(); });
  }
  menus::MENUADDITEM();
  item(22216, 22230, "Exit", [this](menus::TMenuItem&) { Close(); });
  menus::MENUEND();
  menus::MENUADDITEM({.cPrompt = PreviewText(22218)});
  menus::MENUBEGIN();
  item(22207, 22221, "Top", [this](menus::TMenuItem&) { TopPage(); });
  item(22208, 22222, "Previous", [this](menus::TMenuItem&) { PrevPage(); });
  item(22209, 22223, "Next", [this](menus::TMenuItem&) { NextPage(); });
  item(22210, 22224, "Bottom", [this](menus::TMenuItem&) { BottomPage(); });
  menus::MENUADDITEM();
  zoom_item_ = item(22211, 22225, "Zoom", [this](menus::TMenuItem&) { Zoom(); });
  // Zoom and UnZoom call the same toggle; only one of the two entries is enabled at a time. The
  // pair for one and two pages works alike.
  unzoom_item_ = item(
      22212, 22226, "UnZoom", [this](menus::TMenuItem&) { Zoom(); }, false);
  menus::MENUADDITEM({.cPrompt = "&Factor", .cMsg = PreviewText(22231)});
  menus::MENUBEGIN();
  for (int n = 1; n <= 9; ++n) {
    // Entry n goes to index n - 1, which SetFactor counts on when it sets the check marks.
    factor_items_.push_back(
        menus::MENUADDITEM({.cPrompt = "&" + std::to_string(n),
                            .cMsg = "Factor " + std::to_string(n),
                            .bAction = [this, n](menus::TMenuItem&) { SetFactor(n); }}));
  }
  menus::MENUEND();
  menus::MENUADDITEM();
  two_item_ = item(22213, 22227, "Two_Pages", [this](menus::TMenuItem&) { TwoPages(); });
  one_item_ = item(
      22214, 22228, "One_Page", [this](menus::TMenuItem&) { TwoPages(); }, false);
  menus::MENUEND();
  menus::MENUEND();

  // The window.
  frame_ = std::make_shared<PreviewFrame>();
  std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  frame_->Init({.cTitle = printer_.cDocument,
                .nStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                .oMenu = menu,
                .oIcon = main ? main->oIcon : nullptr,
                .lVScroll = true,
                .lHScroll = true});
  // A top-level window of its own (an owner given at creation would make it a child), run by
  // the main window's message loop.
  frame_->oWnd = main.get();
  if (font_) frame_->SetFont(font_);
  frame_->Cargo = &printer_;
  // The bars start with an empty range, as there is nothing to scroll until the page is zoomed.
  if (auto* bar = Bar(true)) bar->SetRange(0, 0);
  if (auto* bar = Bar(false)) bar->SetRange(0, 0);

  // The button bar.
  auto tbar =
      menus::TBar::New({.oWnd = frame_.get(), .nBtnWidth = 26, .nBtnHeight = 27, .l3D = true});
  tbar->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
  const auto button = [&](const std::string& cBmp, std::function<void()> action,
                          const std::string& cAction, bool lGroup, int nMsg, int nTip) {
    menus::NEWBAR2010({.cResName1 = cBmp,
                       .cMsg = PreviewText(nMsg),
                       .bAction = [action](menus::TBtnBmp&) { action(); },
                       .lGroup = lGroup,
                       .oBar = tbar.get(),
                       .cToolTip = PreviewToolTip(nTip),
                       .cAction = cAction});
  };
  button(
      "Top", [this] { TopPage(); }, "TopPage()", false, 22221, 22207);
  button(
      "Previous", [this] { PrevPage(); }, "PrevPage()", false, 22222, 22208);
  button(
      "Next", [this] { NextPage(); }, "NextPage()", false, 22223, 22209);
  button(
      "Bottom", [this] { BottomPage(); }, "BottomPage()", false, 22224, 22210);
  button(
      "Zoom", [this] { Zoom(); }, "Zoom()", true, 22225, 22211);
  button(
      "Two_Pages", [this] { TwoPages(); }, "TwoPages()", false, 22227, 22213);
  button(
      "Printer", [this] { PrintPage(); }, "PrintPage()", true, 22229, 22215);
  button(
      "PDF", [this] { ExportPdf(); }, "ExportPDF(oDevice )", false, 22232, 22232);
  button(
      "Exit", [this] { Close(); }, "oWnd:End()", true, 22230, 22216);
  const std::vector<std::shared_ptr<menus::TBtnBmp>> buttons = tbar->Buttons();
  // Buttons are picked by position: 4 is Zoom, 5 is Two_Pages and 7 is PDF, counted from 0. Adding
  // or removing one needs new numbers here; with any other count the pointers stay null, so
  // pictures no longer change and the PDF button is not hidden.
  if (buttons.size() == 9) {
    zoom_button_ = buttons[4].get();
    two_button_ = buttons[5].get();
    pdf_button_ = buttons[7].get();
  }
  menus::OCURSORHAND(tbar->aControls);

  stock::TMsgBar::New({.oWnd = frame_.get(),
                       .cMsg = PreviewText(22203),
                       .lCentered = true,
                       .lClock = true,
                       .lDate = true,
                       .lKbd = true});

  // The page views.
  const int horz = printer_.nHorzRes(), vert = printer_.nVertRes();
  // Only the first view starts with a page; LayOut gives the second its file when two pages are
  // shown.
  view1_ = TMetaFile::New(
      {.cFile = PageFile(1), .oWnd = frame_.get(), .nHorzRes = horz, .nVertRes = vert});
  view2_ = TMetaFile::New({.oWnd = frame_.get(), .nHorzRes = horz, .nVertRes = vert});
  for (auto* view : {view1_.get(), view2_.get()}) view->oCursor = magnifier_;
  // The event brings row and column while ZoomAt takes x and y, hence the swapped arguments.
  view1_->bLDblClick = [this](int nRow, int nCol, WPARAM) { ZoomAt(1, nCol, nRow); };
  view2_->bLDblClick = [this](int nRow, int nCol, WPARAM) { ZoomAt(2, nCol, nRow); };
  view1_->bKeyDown = [this](int nKey, LPARAM) { ViewKey(nKey); };
  view2_->Hide();

  // The factor and the page counter on the bar, after its last button (at 275, 315 and 370
  // when the buttons end before that; never over a button).
  int left = 275;
  if (!buttons.empty() && buttons.back()->hWnd) {
    RECT last{};
    GetWindowRect(buttons.back()->hWnd, &last);
    MapWindowPoints(nullptr, tbar->hWnd, reinterpret_cast<POINT*>(&last), 2);
    // If the last button ends at 300, the label starts at 308, the combo box at 348 and the page
    // counter at 403.
    left = std::max(left, static_cast<int>(last.right) + 8);
  }
  // The labels' colour: the scheme's accent in the 2007 look, else the window's pane.
  COLORREF label_colour = frame_->nClrPane;
  // Taken from the scheme only if there is one; otherwise the pane colour stays.
  if (base::LLOOK07()) {
    if (const auto scheme = controls::OCOLOR()) label_colour = scheme->nClrAccP2();
  }
  controls::TSay::New({.nRow = 7,
                       .nCol = left,
                       .bText = [] { return xb::Value("Factor:"); },
                       .oWnd = tbar.get(),
                       .oFont = font_,
                       .lPixel = true,
                       .nClrBack = label_colour,
                       .nWidth = 60,
                       .nHeight = 15});
  // The clamp keeps the factor valid even when the combo reports no selected item as 0.
  combo_ = controls::TComboBox::New(
      {.nRow = 3,
       .nCol = left + 40,
       .aItems = {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       .nWidth = 35,
       .nHeight = 200,
       .oWnd = tbar.get(),
       .bChange = [this](controls::TComboBox& combo,
                         const xb::Value&) { SetFactor(std::clamp(combo.nAt, 1, 9)); },
       .lPixel = true,
       .oFont = font_});
  // The text is a closure, so a Refresh after page_ has changed is enough to show the new number.
  label_ = controls::TSay::New({.nRow = 7,
                                .nCol = left + 95,
                                .bText = [this] { return xb::Value(PageLabel()); },
                                .oWnd = tbar.get(),
                                .oFont = font_,
                                .lPixel = true,
                                .nClrBack = label_colour,
                                .nWidth = 180,
                                .nHeight = 15});

  // Connected only now that both views exist, since Finish ends them without testing for null.
  frame_->onDestroy = [this] { Finish(); };
  if (auto* bar = Bar(true)) {
    // A position from the bar comes with direction 0 and is used as given. Tracking shares the
    // block, so the page follows the thumb while it is dragged.
    bar->bPos = [this](int nPos) { Scroll(true, 0, nPos, false); };
    bar->bTrack = bar->bPos;
  }
  if (auto* bar = Bar(false)) {
    bar->bPos = [this](int nPos) { Scroll(false, 0, nPos, false); };
    bar->bTrack = bar->bPos;
  }
  // Marks factor 1 in the menu and the combo box and passes it to the view; it needs all three, so
  // it cannot run earlier.
  SetFactor(1);
  factor_set_ = true;
  frame_->Center();
  // Without a loop and a main window the activation below runs the program's loop, which ends
  // when the application's window closes: the preview's own when there is none yet; when another
  // window is the application's, the preview ends the loop as it closes (else it would run on).
  ends_own_loop_ = !frame_->oWnd && !kit::IsLoopRunning() && window::GETWNDAPP() != nullptr;
  frame_->Activate({.cShow = "MAXIMIZED",
                    .bInit =
                        [this](window::TWindow&) {
                          if (!printer_.lFactura && pdf_button_) pdf_button_->Hide();
                        },
                    .bResized =
                        [this](int nType, int, int) {
                          // A minimised frame has no client area worth laying out.
                          if (nType != SIZE_MINIMIZED) LayOut();
                        },
                    .bUp = [this] { Scroll(true, 1, std::nullopt, false); },
                    .bDown = [this] { Scroll(true, 2, std::nullopt, false); },
                    .bPgUp = [this] { Scroll(true, 1, std::nullopt, true); },
                    .bPgDn = [this] { Scroll(true, 2, std::nullopt, true); },
                    .bLeft = [this] { Scroll(false, 1, std::nullopt, false); },
                    .bRight = [this] { Scroll(false, 2, std::nullopt, false); },
                    .bPgLeft = [this] { Scroll(false, 1, std::nullopt, true); },
                    .bPgRight = [this] { Scroll(false, 2, std::nullopt, true); }});
  // The bar lays its buttons out again as the window opens: the PDF button stays hidden.
  if (!printer_.lFactura && pdf_button_) pdf_button_->Hide();
  LayOut();
}

// Every page command ends here. A page past either end only beeps, so the callers can pass page_ -
// 1 or page_ + 1 without checking.
void PreviewWindow::GoToPage(int nPage) {
  if (nPage < 1 || nPage > PageCount()) {  // past either end
    PreviewBeep();
    return;
  }
  if (nPage == page_) return;
  page_ = nPage;
  view1_->SetFile(PageFile(page_));
  if (label_) label_->Refresh();
  // On the last page the next name is empty and the second view goes blank.
  if (two_pages_) view2_->SetFile(PageFile(page_ + 1));
}

// Places the views for the present size, zoom and page mode. It has to run after each change of
// these, and returns at once when the frame has no window or is an icon.
void PreviewWindow::LayOut() {
  if (!frame_ || !frame_->hWnd || IsIconic(frame_->hWnd)) return;
  RECT client{}, whole{};
  GetClientRect(frame_->hWnd, &client);
  GetWindowRect(frame_->hWnd, &whole);
  const PreviewLayout layout = LayPreviewPages(
      client.right, client.bottom, whole.right - whole.left, zoom_, two_pages_, Landscape());
  const auto place = [](TMetaFile& view, const PreviewRect& r) {
    view.Move(r.top, r.left, r.right - r.left, r.bottom - r.top, true);
  };
  place(*view1_, layout.page1);
  if (layout.page2) {
    place(*view2_, *layout.page2);
    // Loaded again on every layout, as the second view may have been hidden while the current page
    // changed.
    view2_->SetFile(PageFile(page_ + 1));
    view2_->Show();
  } else {
    view2_->Hide();
  }
  InvalidateRect(frame_->hWnd, nullptr, TRUE);
  // The key handler hangs on the view, so the focus goes back there after a menu or button was
  // used.
  view1_->SetFocus();
}

void PreviewWindow::SetButton(menus::TBtnBmp* button, const std::string& cBitmap, int nMsg,
                              int nTip) {
  // Null when Build did not recognise the bar's buttons; the menu entries then still change.
  if (!button) return;
  button->cResName1 = cBitmap;
  button->LoadBitmaps(cBitmap, "", "", "");
  button->cMsg = PreviewText(nMsg);
  button->cToolTipText = PreviewToolTip(nTip);
  button->Refresh();
}

void PreviewWindow::TwoPages() {
  // The refusal applies only to entering the mode: it needs a second page and a portrait format.
  // Leaving it is always allowed.
  if (!two_pages_ && (PageCount() <= 1 || Landscape())) {
    PreviewBeep();
    return;
  }
  // Zoom calls TwoPages and TwoPages calls Zoom, but each only when the other mode is on. Here
  // zoom_ is still true, so Zoom skips its own call back and the two cannot go round in a circle.
  if (zoom_) Zoom();
  two_pages_ = !two_pages_;
  if (two_pages_) {
    SetButton(two_button_, "One_Page", 22228, 22214);
    two_item_->Disable();
    one_item_->Enable();
  } else {
    SetButton(two_button_, "Two_Pages", 22227, 22213);
    two_item_->Enable();
    one_item_->Disable();
  }
  LayOut();
}

void PreviewWindow::SetScrollRanges(int nMax) {
  for (bool vertical : {true, false}) {
    if (auto* bar = Bar(vertical)) {
      // Both bars get the same range: 1 to nMax with the thumb at 1, or 0 to 0 when there is
      // nothing to scroll.
      bar->SetRange(nMax > 0 ? 1 : 0, nMax);
      bar->SetPos(nMax > 0 ? 1 : 0);
    }
  }
}

void PreviewWindow::Zoom() {
  // The zoomed state uses the first view alone, so the two-page mode is left first.
  if (two_pages_ && !zoom_) TwoPages();
  zoom_ = !zoom_;
  if (zoom_) {
    SetButton(zoom_button_, "Unzoom", 22226, 22212);
    zoom_item_->Disable();
    unzoom_item_->Enable();
    // Twenty steps for each factor: factor 3 gives a range from 1 to 60.
    SetScrollRanges(20 * factor_);
    // The magnifier is shown only while a double click would zoom in.
    view1_->oCursor = nullptr;
    view1_->ZoomIn();
  } else {
    SetButton(zoom_button_, "Zoom", 22225, 22211);
    zoom_item_->Enable();
    unzoom_item_->Disable();
    SetScrollRanges(0);
    view1_->oCursor = magnifier_;
    view1_->ZoomOut();
  }
  LayOut();
}

void PreviewWindow::SetFactor(int nFactor) {
  // Values outside 1 to 9 are drawn to the nearest end, so 0 becomes 1 and 12 becomes 9.
  factor_ = std::clamp(nFactor, 1, 9);
  // Skipped when the combo already shows this factor, as when the change came from the combo
  // itself.
  if (combo_ && combo_->nAt != factor_) combo_->Select(factor_);
  for (size_t n = 0; n < factor_items_.size(); ++n) {
    factor_items_[n]->SetCheck(static_cast<int>(n) + 1 == factor_);
  }
  // The vertical factor is twice the horizontal one: 3 gives 3 across and 6 down. The view learns
  // the factors before Zoom below, so ZoomIn already uses the new ones.
  view1_->SetZoomFactor(factor_, 2 * factor_);
  if (!factor_set_) return;  // the set-up run
  if (!zoom_) {
    // Choosing a factor on an unzoomed page also zooms it; on a zoomed page only the scroll ranges
    // need to follow.
    Zoom();
  } else {
    SetScrollRanges(20 * factor_);
  }
}

// Brings the thumb to its place, then derives the view's origin from it. Direction 1 is back and 2
// is forward; without a zoom the call does nothing.
void PreviewWindow::Scroll(bool lVertical, int nDirection, std::optional<int> nPos, bool lPage) {
  window::TWndScrollBar* bar = Bar(lVertical);
  if (!bar || !zoom_) return;
  // The kit's bar has moved its thumb by one already (arrows and page areas alike): a page move
  // goes on to a tenth of the range; a thumb position is taken as it is.
  if (nPos) {
    bar->SetPos(*nPos);
  } else if (lPage && nDirection != 0) {
    // With factor 5 the range ends at 100, so the rest is 100 / 10 - 1 = 9, which with the step
    // already made gives 10. With factor 1 it is 20 / 10 - 1 = 1, two steps in all.
    const int rest = std::max(bar->nMax() / 10 - 1, 0);
    bar->SetPos(
        std::clamp(bar->GetPos() + (nDirection == 1 ? -rest : rest), bar->nMin(), bar->nMax()));
  }
  const int thumb = bar->GetPos();
  // The origin is counted on the whole page, so the original size is used and not the zoomed
  // extent.
  const int size = lVertical ? view1_->nHeightOrig : view1_->nWidthOrig;
  const int origin = PreviewScrollOrigin(size, bar->nMax(), thumb, 0, thumb, false);
  if (lVertical) {
    // Only the scrolled axis is passed; the other keeps its origin.
    view1_->SetOrg(std::nullopt, origin);
  } else {
    view1_->SetOrg(origin, std::nullopt);
  }
  view1_->Refresh();
}

// On a zoomed page a double click only zooms out. Otherwise it zooms in and scrolls towards the
// point that was clicked.
void PreviewWindow::ZoomAt(int nView, int nX, int nY) {
  if (zoom_) {
    Zoom();
    return;
  }
  TMetaFile* view = view1_.get();
  if (nView == 2) {
    // An empty second view has no page behind it to zoom.
    if (view2_->cCaption.empty()) return;
    // The zoom shows the first view, so the page clicked on the right becomes the current one and
    // is loaded there.
    page_ = std::min(page_ + 1, PageCount());
    view1_->SetFile(PageFile(page_));
    if (label_) label_->Refresh();
  }
  RECT r{};
  GetClientRect(view->hWnd, &r);
  // Both thumbs are worked out before the zoom, because Zoom lays the views out again and the
  // click belongs to the old size.
  const int h_thumb = PreviewZoomThumb(nX, r.right + 1, factor_);
  const int v_thumb = PreviewZoomThumb(nY, r.bottom + 1, factor_);
  Zoom();
  // Comes after Zoom, since Scroll ignores calls on an unzoomed page and Zoom puts the thumbs back
  // to the start. A result of 0 leaves that axis where it is.
  if (h_thumb) Scroll(false, 0, h_thumb, false);
  if (v_thumb) Scroll(true, 0, v_thumb, false);
}

// The same keys have two meanings: on a whole page Home, End and the page keys change the page, on
// a zoomed one they move within it.
void PreviewWindow::ViewKey(int nKey) {
  if (!zoom_) {
    switch (nKey) {
      case VK_HOME:
        TopPage();
        break;
      case VK_END:
        BottomPage();
        break;
      case VK_PRIOR:
        PrevPage();
        break;
      case VK_NEXT:
        NextPage();
        break;
      default:
        break;
    }
    return;
  }
  // The keys work the scroll bars as their arrows and page areas do.
  window::TWndScrollBar* vertical = Bar(true);
  window::TWndScrollBar* horizontal = Bar(false);
  switch (nKey) {
    case VK_UP:
      if (vertical) vertical->GoUp();
      break;
    case VK_DOWN:
      if (vertical) vertical->GoDown();
      break;
    case VK_PRIOR:
      if (vertical) vertical->PageUp();
      break;
    case VK_NEXT:
      if (vertical) vertical->PageDown();
      break;
    case VK_LEFT:
      if (horizontal) horizontal->GoUp();
      break;
    case VK_RIGHT:
      if (horizontal) horizontal->GoDown();
      break;
    case VK_HOME:
      view1_->SetOrg(0, 0);
      view1_->Refresh();
      break;
    case VK_END:
      // Puts the origin at four fifths of the page: 4000 on a side of 5000 units, so the last part
      // stays in sight.
      view1_->SetOrg(static_cast<int>(view1_->nWidthOrig * 0.8),
                     static_cast<int>(view1_->nHeightOrig * 0.8));
      view1_->Refresh();
      break;
    default:
      break;
  }
}

void PreviewWindow::PrintPage() {
  // A single page leaves no range to ask for.
  if (PageCount() == 1) {
    PrintPreviewPages(printer_, 1, 1);
    return;
  }
  const std::optional<PreviewPrintChoice> choice =
      AskPreviewPrintRange(frame_.get(), page_, PageCount());
  // An empty choice means that nothing is printed.
  if (choice) PrintPreviewPages(printer_, choice->nFrom, choice->nTo);
}

// Ends the preview from the frame's Destroy: brings back the hidden windows, releases the views,
// ends the printer and empties the slot. The order matters, as the later steps take away what the
// earlier ones use.
void PreviewWindow::Finish() {
  if (closed_) return;
  closed_ = true;
  if (printer_.lPrvModal) {
    // Shown and enabled while the preview's frame still exists, so that Windows has a window of
    // this program to activate once the frame goes.
    if (auto main = window::WNDMAIN()) {
      main->Show();
      main->Enable();
      main->SetFocus();
    }
    if (report_ && report_->hWnd) {
      ShowWindow(report_->hWnd, SW_SHOWNORMAL);
      report_->Refresh();
      report_->Enable();
      report_->SetFocus();
      // Puts the focus on the browse rather than on the dialog itself, so the keyboard works there
      // again.
      for (const auto& control : report_->aControls) {
        if (control && control->ClassName() == "TWBROWSE") control->SetFocus();
      }
    }
  }
  frame_->oIcon.reset();
  // The views give up their metafile handles before the printer whose pages they show is ended.
  view1_->End();
  view2_->End();
  // Copied first, because the folder is still needed after the printer has ended.
  const std::string folder = printer_.cCurDir;
  printer_.End();
  if (printer_.lPrvModal && !folder.empty()) _chdir(folder.c_str());
  if (ends_own_loop_) PostQuitMessage(0);
  // Forgotten as the open preview; the object itself stays until the next one closes (its
  // window's last messages still reach it). The print-command layer lets go of the printer it
  // left to this preview (nothing reads it any more).
  static std::unique_ptr<PreviewWindow> closed;
  // From here Open() returns null, which ends RunModal's loop and lets a new preview in. The
  // assignment also destroys the preview kept from the time before.
  closed = std::move(OpenPreviewSlot());
  ReleaseLayerPrinter(&printer_);
}

// Hides and disables the report's dialog and the main window, then pumps messages until the slot
// is empty. Finish undoes this on closing, so both must treat the same windows.
void PreviewWindow::RunModal() {
  if (report_ && report_->hWnd) {
    report_->Minimize();
    report_->Hide();
    report_->Disable();
  }
  if (auto main = window::WNDMAIN()) {
    main->Disable();
    main->Hide();
  }
  while (Open()) {
    // A quit posted meanwhile (the program is ending) ends the preview; it stays posted, once,
    // for the loop that waits for it (posted again on every round, it would starve the paints
    // and timers of the preview's own windows).
    if (kit::SYSREFRESH()) {
      // The messages just handled may have closed the preview already, so it is closed only if it
      // is still the open one.
      if (Open() == this) Close();
      break;
    }
    // Rests between rounds so that waiting does not take up the processor; skipped after closing,
    // so the caller goes on at once.
    if (Open()) Sleep(100);
  }
}

}  // namespace

Preview* Preview::Open() { return OpenPreviewSlot().get(); }

void QZ_RPREVIEW(TPrinter& oPrinter, window::TWindow* oReportDialog) {
  // One preview at a time: a second request gets a message and leaves its printer untouched.
  if (Preview::Open()) {
    kit::ShowBox(kit::BoxKind::Stop, PreviewText(22220));
    return;
  }
  // The slot is filled before Build, because the frame may already close during the activation and
  // Finish then moves the preview out of it.
  OpenPreviewSlot() = std::make_unique<PreviewWindow>(oPrinter, oReportDialog);
  PreviewWindow* preview = OpenPreviewSlot().get();
  preview->Build();
  // Build may return with the preview closed, so the slot is compared before the modal loop
  // starts.
  if (oPrinter.lPrvModal && Preview::Open() == preview) preview->RunModal();
}

// Plays the stored pages to the printer as one document. The range is cut to the pages there are:
// 0 to 99 with five pages prints 1 to 5, and a range that is empty after that returns before a
// document is begun.
void PrintPreviewPages(TPrinter& oPrinter, int nFrom, int nTo) {
  if (!oPrinter.hDC) return;
  const int count = static_cast<int>(oPrinter.aMeta.size());
  nFrom = std::max(nFrom, 1);
  nTo = std::min(nTo, count);
  if (nFrom > nTo) return;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  PrnStartDoc(oPrinter.hDC, oPrinter.cDocument);
  for (int page = nFrom; page <= nTo; ++page) {
    PrnStartPage(oPrinter.hDC);
    // A page whose file cannot be read still gets its start and end, so it comes out blank and the
    // following pages keep their places.
    if (HENHMETAFILE emf = GETENHMETAFILE(oPrinter.aMeta[static_cast<size_t>(page - 1)])) {
      PLAYENHMETAFILE(oPrinter.hDC, emf, nullptr, true);
      // Frees the handle only; the page file stays for the preview and for further printing.
      DeleteEnhMetaFile(emf);
    }
    PrnEndPage(oPrinter.hDC);
  }
  PrnEndDoc(oPrinter.hDC);
  SetCursor(previous);
}

}  // namespace printing
