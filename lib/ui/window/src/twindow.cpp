// TWindow: construction, class registration, creation, the window-table link, activation,
// the close path and destruction.
#include "window/twindow.h"

#include <shellapi.h>

#include "kit/message_loop.h"
#include "kit/messages.h"
#include "kit/modeless_dialogs.h"
#include "kit/timers.h"
#include "kit/window_glue.h"
#include "window/colour_maths.h"
#include "window/links.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"

namespace window {
namespace {

bool g_activating = false;

constexpr int kNoBottom = 32768;  // CW_USEDEFAULT: width and height passed as given

}  // namespace

DWORD StyleFromFlags(const WindowArgs& a) {
  DWORD style = WS_CLIPCHILDREN;
  if (a.cBorder == "NONE") style |= WS_POPUP;
  if (a.cBorder == "SINGLE") style |= WS_THICKFRAME;
  if (a.lCaption) {
    style |= WS_CAPTION;
    if (a.lSysMenu) style |= WS_SYSMENU;
    if (a.lMin) style |= WS_MINIMIZEBOX;
    if (a.lMax) style |= WS_MAXIMIZEBOX;
  }
  if (a.lVScroll) style |= WS_VSCROLL;
  if (a.lHScroll) style |= WS_HSCROLL;
  return style;
}

bool IsActivating() { return g_activating; }

kit::TRect TextToPixels(int nTop, int nLeft, int nBottom, int nRight) {
  return {nTop * 16, nLeft * 8, nBottom * 16, nRight * 8};
}

TWindow::TWindow() = default;

TWindow::~TWindow() {
  if (hWnd && IsWindow(hWnd)) kit::Unsubclass(hWnd);
}

std::shared_ptr<TWindow> TWindow::New(const WindowArgs& args) {
  auto oWnd = std::make_shared<TWindow>();
  oWnd->Init(args);
  return oWnd;
}

void TWindow::Init(const WindowArgs& a) {
  const kit::TRect r = a.lPixel ? kit::TRect{a.nTop, a.nLeft, a.nBottom, a.nRight}
                                : TextToPixels(a.nTop, a.nLeft, a.nBottom, a.nRight);
  nTop = r.nTop;
  nLeft = r.nLeft;
  nBottom = r.nBottom;
  nRight = r.nRight;
  cCaption = a.cTitle;
  nStyle = a.nStyle ? a.nStyle : StyleFromFlags(a);
  oWnd = a.oWnd;
  oCursor = a.oCursor;
  oIcon = a.oIcon ? a.oIcon : (a.cIcon.empty() ? nullptr : kit::TIcon::New(a.cIcon, a.cIcon));
  if (!a.cClrPair.empty()) {
    SetColor(a.cClrPair, a.oBrush);
  } else {
    SetColor(a.nClrFore.value_or(0xFFFFFF), a.nClrBack.value_or(GetSysColor(COLOR_WINDOW)),
             a.oBrush);
  }
  Register();
  Create();
  if (a.oMenu) SetMenuBar(a.oMenu);
  if (a.lVScroll) oVScroll = std::make_shared<TWndScrollBar>(hWnd, SB_VERT);
  if (a.lHScroll) oHScroll = std::make_shared<TWndScrollBar>(hWnd, SB_HORZ);
  GetFont();
  SETWNDDEFAULT(this);
}

void TWindow::Register(UINT nClassStyle) {
  if (!oBrush) oBrush = kit::TBrush::Solid(nClrPane = GetSysColor(COLOR_WINDOW));
  kit::WindowClassSpec spec;
  spec.cClassName = ClassName();
  spec.nStyle = nClassStyle | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hIcon = oIcon ? oIcon->hIcon() : nullptr;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  kit::EnsureWindowClass(spec);
}

void TWindow::Create(const std::string& cClassName) {
  const std::string cls = cClassName.empty() ? ClassName() : cClassName;
  DWORD style = nStyle ? nStyle : WS_OVERLAPPEDWINDOW;
  if (oWnd) style |= WS_CHILD;
  int x = nLeft, y = nTop, w = nRight, h = nBottom;
  if (nBottom != kNoBottom) {
    w = nRight - nLeft + 1;
    h = nBottom - nTop + 1;
  } else {
    x = y = static_cast<int>(CW_USEDEFAULT);
  }
  hWnd = CreateWindowExA(
      0, cls.c_str(), cCaption.c_str(), style, x, y, w, h, oWnd ? oWnd->hWnd : nullptr,
      (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)) : nullptr,
      GetModuleHandleA(nullptr), nullptr);
  if (!hWnd) {
    WNDCREATEERROR(cls, cCaption);
    return;
  }
  Link();
}

int TWindow::Slot() const {
  const auto& table = GETALLWIN();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].get() == this) return static_cast<int>(i) + 1;
  }
  return 0;
}

void TWindow::Link(bool lSubclass) {
  if (hWnd) {
    const int slot = TableStore(shared_from_this());
    if (lSubclass) nOldProc = kit::Subclass(hWnd, slot);
    if (!nOldProc) kit::NoteSlot(hWnd, slot);  // found by its handle all the same
  }
  bMButtonDown = [this](int, int, WPARAM) {
    if (GetKeyState(VK_CONTROL) < 0) Linked<InspectorLink>().Open(*this);
  };
  nMsgScript = kit::REGISTERWINDOWMESSAGE("WM_SCRIP_TESTPARNER");
}

void TWindow::UnLink() {
  const int slot = Slot();
  if (nOldProc && hWnd) {
    kit::Unsubclass(hWnd);
    nOldProc = false;
  } else if (hWnd) {
    kit::ForgetSlot(hWnd);
  }
  TableFree(slot);
}

void TWindow::AddControl(const std::shared_ptr<TWindow>& oCtrl) {
  aControls.push_back(oCtrl);
  lValidating = false;
}

void TWindow::AEvalWhen() {
  for (const auto& ctrl : aControls) {
    if (!ctrl->bWhen) continue;
    if (ctrl->bWhen(*ctrl)) {
      ctrl->Enable();
    } else {
      ctrl->Disable();
    }
  }
}

void TWindow::Activate(const ActivateArgs& a) {
  g_activating = true;
  nResult.reset();
  lValidating = false;
  if (a.bValid) bValid = a.bValid;
  if (a.bDropFiles) {
    bDropFiles = a.bDropFiles;
    DragAcceptFiles(hWnd, TRUE);
  }
  if (a.bLClicked) bLClicked = a.bLClicked;
  if (a.bInit) bInit = a.bInit;
  if (a.bMoved) bMoved = a.bMoved;
  if (a.bResized) bResized = a.bResized;
  if (a.bKeyDown) bKeyDown = a.bKeyDown;
  if (a.bLButtonUp) bLButtonUp = a.bLButtonUp;
  // An MDI frame hands painting, the right click and its bars to its client window.
  DesktopLink& desktop = Linked<DesktopLink>();
  TWindow* const client = desktop.MdiClient(*this);
  TWindow& painted = client ? *client : *this;
  if (a.bPainted) painted.bPainted = a.bPainted;
  if (a.bRClicked) painted.bRClicked = a.bRClicked;
  auto give = [](const std::shared_ptr<WindowScrollBar>& bar, const auto& up, const auto& down,
                 const auto& pageUp, const auto& pageDown) {
    auto* own = dynamic_cast<TWndScrollBar*>(bar.get());
    if (!own) return;
    if (up) own->bGoUp = up;
    if (down) own->bGoDown = down;
    if (pageUp) own->bPageUp = pageUp;
    if (pageDown) own->bPageDown = pageDown;
  };
  give(painted.oVScroll, a.bUp, a.bDown, a.bPgUp, a.bPgDn);
  give(painted.oHScroll, a.bLeft, a.bRight, a.bPgLeft, a.bPgRight);
  if (bLog) bLog(*this);

  AEvalWhen();
  const char* shows[] = {"NORMAL", "ICONIZED", "MAXIMIZED"};
  int show = SW_HIDE;
  for (int i = 0; i < 3; ++i) {
    if (a.cShow == shows[i]) show = i + 1;
  }
  ShowWindow(hWnd, show);
  UpdateWindow(hWnd);
  lVisible = true;
  const bool loopRunning = kit::IsLoopRunning();
  if (!loopRunning && !GETWNDAPP()) SETWNDAPP(hWnd);
  if (bInit) bInit(*this);
  if (lDashBoard) desktop.ShowDashBoard(*this);
  const kit::TRect area = GetCliRect();
  ReSize(SIZE_RESTORED, area.nWidth(), area.nHeight());
  if (oFavorBar && oBarSec && oBar) {
    oBar->TakeButtonsFrom(*oBarSec);
    oBar->GetCoors();
    oBar->Refresh();
  }
  g_activating = false;
  if (!oWnd && !loopRunning) kit::WINRUN();
  lVisible = false;
}

bool TWindow::lValid() { return !bValid || bValid(*this); }
bool TWindow::lWhen() { return !bWhen || bWhen(*this); }

bool TWindow::End() {
  if (!lValid()) return false;
  // Without a window there is nothing to close (a null handle would post to the thread).
  if (hWnd) PostMessageA(hWnd, WM_CLOSE, 0, 0);
  return true;
}

Answer TWindow::Close() { return Answer::Pass(); }

Answer TWindow::QueryEndSession() { return Answer::Number(End() ? 1 : 0); }

void TWindow::Destroy() {
  if (!hWnd) return;
  const std::shared_ptr<TWindow> keep = shared_from_this();  // the table lets go below
  // Brush, font and icon may be shared with other windows (a child takes its owner's font):
  // letting them go ends each when its last user goes.
  oBrush.reset();
  oFont.reset();
  oIcon.reset();
  oCursor.reset();
  oDragCursor.reset();
  if (oMenu) oMenu->End();
  if (oSysMenu) oSysMenu->End();
  if (hDrop) DragFinish(hDrop);  // the last dropped-files package (a drop is ours to finish)
  hDrop = nullptr;
  oVScroll.reset();
  oHScroll.reset();
  EndToolTipsOf(hWnd);
  kit::StopTimers(hWnd);
  UnLink();
  if (hWnd == GETWNDAPP()) {
    SETWNDAPP(nullptr);
    PostQuitMessage(0);
  }
  if (IsDialog() && !IsModal()) kit::DEREGDIALOG(hWnd);
  if (GETWNDDEFAULT() == this) SETWNDDEFAULT(nullptr);
  hWnd = nullptr;
}

}  // namespace window
