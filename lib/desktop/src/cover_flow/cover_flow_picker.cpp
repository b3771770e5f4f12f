/*
 * Photographs the desk's windows, shows the pictures as covers in a picker window and goes to the
 * tab whose caption belongs to the chosen cover. WNDPHOTO does this in a fixed order: pictures
 * first, while the tabs still show, then the picker window, then the covers. The open picker and
 * its flow sit in one static state, which ENDWINDOWPICKER reads and the picker's close callback
 * clears.
 */
#include "desktop/cover_flow_picker.h"

#include <algorithm>

#include "desktop/cover_flow.h"
#include "desktop/cover_flow_bitmaps.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_loop.h"

namespace desktop {
namespace {

// The picker's window and its cover flow while it is open.
struct PickerState {
  window::TWindow* oWnd = nullptr;
  std::shared_ptr<TCoverFlow> oFlow;
};

PickerState& OpenPicker() {
  static PickerState state;
  return state;
}

// A picture for a window PrintWindow could not draw: black of the cover size.
HBITMAP PickerBlankPicture(SIZE size) {
  HBITMAP picture = CreateCompatibleBitmap(kit::WindowDC(nullptr).hdc(), size.cx, size.cy);
  const kit::MemoryDC mem(nullptr, picture);
  const RECT all{0, 0, size.cx, size.cy};
  FillRect(mem.hdc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  return picture;
}

}  // namespace

SIZE PickerCoverSize(int nScreenWidth, int nScreenHeight) {
  // Whole-number division rounds down at every step, so the order of the factors matters: 1920 x
  // 1080 gives 1920 * 200 / 1024 = 375, then 675 wide, and 281, then 505 high.
  return {nScreenWidth * 200 / 1024 * 18 / 10, nScreenHeight * 200 / 768 * 18 / 10};
}

void ENDWINDOWPICKER() {
  PickerState& state = OpenPicker();
  // The state is not cleared here; that is left to the callback given to OpenPickerWindow.
  if (state.oWnd) state.oWnd->End();
}

std::shared_ptr<TCoverFlow> WNDPHOTO(PickerDesk& desk) {
  const SIZE cover = PickerCoverSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  desk.EnablePickerItem(false);
  // Read before the captures move the focus from window to window, so that Escape can return to
  // this tab.
  const int previousTab = desk.SelectedTab();
  if (desk.lTiling()) {
    desk.StopTiling();
    Sleep(100);
    kit::SYSREFRESH();
  }
  const std::vector<window::TWindow*> windows = desk.Windows();
  if (windows.empty()) return nullptr;

  // Each window drawn by itself, given the focus in turn.
  struct Shot {
    kit::OwnedBitmap hBmp;
    std::string cTitle;
  };
  std::vector<Shot> shots;
  for (window::TWindow* child : windows) {
    if (!child || !child->hWnd) continue;
    child->SetFocus();
    HBITMAP picture = WNDCAPTURE(child->hWnd);
    // The shot owns its bitmap until AddCoverH takes it, so leaving early because no picker opened
    // does not leak the pictures.
    shots.push_back(
        {kit::OwnedBitmap(picture ? picture : PickerBlankPicture(cover)), child->GetText()});
  }
  desk.ShowTabs(false);
  PickerState& state = OpenPicker();
  window::TWindow* picker = desk.OpenPickerWindow("Seleccione una ventana", [&desk] {
    PickerState& open = OpenPicker();
    open.oWnd = nullptr;
    open.oFlow.reset();
    desk.EnablePickerItem(true);
  });
  if (!picker || !picker->hWnd) {
    desk.ShowTabs(true);
    desk.EnablePickerItem(true);
    return nullptr;
  }
  state.oWnd = picker;
  RECT client{};
  GetClientRect(picker->hWnd, &client);
  // Black over the window while the covers are made.
  HWND curtain = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 0, 0, 3000,
                                 3000, picker->hWnd, nullptr, nullptr, nullptr);
  auto flow = TCoverFlow::New(
      {.nTop = 0, .nLeft = 0, .nBottom = client.bottom, .nRight = client.right, .oWnd = picker});
  flow->nCenterSeparation = 300;
  flow->nCoverWidth = cover.cx;
  flow->nCoverHeight = cover.cy;
  flow->nMaxAnimaFrame = 2;
  flow->nMaxCover = 4;
  flow->nSeparation = 40;
  flow->SetColor(RGB(255, 255, 255), RGB(0, 0, 0));
  picker->oClient = flow;
  state.oFlow = flow;
  flow->bAction = [&desk](TCoverFlow& self, int nChosen, int) {
    // nChosen counts from 1. The caption is copied before the picker closes, because closing drops
    // the state's hold on the flow.
    const std::string caption = self.aCovers[static_cast<size_t>(nChosen - 1)]->cText;
    ENDWINDOWPICKER();
    desk.SelectTabByCaption(caption);
  };
  flow->bEscape = [&desk, previousTab](TCoverFlow&) {
    ENDWINDOWPICKER();
    // The tab count may have shrunk meanwhile: with previous tab 5 and 3 tabs left, tab 3 is
    // selected.
    desk.SelectTab(std::min(previousTab, desk.TabCount()));
  };
  // Each cover takes its picture over.
  for (Shot& shot : shots) flow->AddCoverH(shot.hBmp.release(), shot.cTitle);
  flow->Initialize();
  flow->Resize();
  if (curtain) DestroyWindow(curtain);
  desk.ShowTabs(true);
  flow->Show();
  flow->SetFocus();
  return flow;
}

}  // namespace desktop
