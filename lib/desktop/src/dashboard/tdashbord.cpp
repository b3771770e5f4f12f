#include "desktop/tdashbord.h"

#include <utility>

#include "desktop/dashboard_action.h"
#include "desktop/dashboard_command.h"
#include "desktop/dashboard_host.h"
#include "desktop/dashboard_messages.h"
#include "desktop/desktop_messages.h"
#include "kit/message_boxes.h"
#include "kit/text_output.h"
#include "xbase/clock.h"

namespace desktop {
namespace {

// Extended-style bits the adopted window loses: its caption, frame and sizing border (its style
// is replaced whole afterwards).
constexpr LONG_PTR kDashExStyleOff = 12582912 | 8388608 | 262144;

struct DashWindowSearch {
  std::string title;
  DWORD process = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindDashWindow(HWND hWnd, LPARAM lParam) {
  auto& search = *reinterpret_cast<DashWindowSearch*>(lParam);
  char text[256] = {};
  GetWindowTextA(hWnd, text, sizeof text);
  if (search.title != text) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(hWnd, &process);
  if (process != search.process) return TRUE;
  search.found = hWnd;
  return FALSE;
}

void PumpDashMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // left for the program's own loop
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

TDashbord::~TDashbord() {
  // The window is the desktop program's: it is not ours to unsubclass or destroy.
  hWnd = nullptr;
}

std::shared_ptr<TDashbord> TDashbord::New(int nTop, int nLeft, int nBottom, int nRight,
                                          window::TWindow& oClient, const std::string& cTitle,
                                          const std::string& cCommand) {
  auto o = std::make_shared<TDashbord>();
  o->oWnd = &oClient;
  o->oClient_ = &oClient;
  o->cTitle_ = cTitle;
  o->cCommand_ = cCommand;
  o->a = REGISTERWINDOWMESSAGEU(std::string(kSetDataPathMessage));
  o->b = REGISTERWINDOWMESSAGEU(std::string(kLoadDashboardMessage));
  o->c = REGISTERWINDOWMESSAGEU(std::string(kQelbRespondeMessage));
  o->d = REGISTERWINDOWMESSAGEU(std::string(kExclusivoClientesMessage));
  o->e = REGISTERWINDOWMESSAGEU(std::string(kAddFavouriteMessage));
  o->f = REGISTERWINDOWMESSAGEU(std::string(kQelbSugerenciasMessage));
  o->EventNotificationMessage = REGISTERWINDOWMESSAGEU(std::string(kEventMessage));
  o->nTop = nTop;
  o->nLeft = nLeft;
  o->nBottom = nBottom;
  o->nRight = nRight;
  o->StartAndAdopt();
  if (o->hWnd) MoveWindow(o->hWnd, nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
  return o;
}

void TDashbord::StartAndAdopt() {
  hWnd = nullptr;
  hWndDsh = nullptr;
  const long long client = reinterpret_cast<intptr_t>(oClient_ ? oClient_->hWnd : nullptr);
  cStarted_ = cCommand_ + "/h=" + std::to_string(client);
  process_ =
      kit::Seam<kit::ProcessLauncher>::Get().Launch(cStarted_, SW_SHOWNA, kDashboardStartFlags);
  DashWindowSearch search{.title = DashboardWindowTitle(client, cTitle_), .process = process_.Id()};
  // No wait at all when the program did not start, and none once it has ended.
  const uint32_t start = xb::TickCount();
  while (process_.Started()) {
    EnumWindows(FindDashWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found || !process_.Running()) break;
    if (xb::TicksBetween(start, xb::TickCount()) >= kDashboardWaitMs) break;
    PumpDashMessages();
    Sleep(20);
  }
  if (!search.found) {
    kit::WQOUT("No se encontró " + cTitle_);
    return;
  }
  HWND found = search.found;
  // Its caption, frame and sizing border go; then it becomes a plain visible child.
  QUITARESTILO2(found, kDashExStyleOff);
  SetWindowLongPtrA(found, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE);
  if (oClient_ && oClient_->hWnd) SetParent(found, oClient_->hWnd);
  hWndDsh = found;
  hWnd = found;
}

void TDashbord::Reload() {
  hWnd = nullptr;
  if (hWndDsh) PostMessageA(hWndDsh, WM_QUIT, 0, 0);
  const uint32_t start = xb::TickCount();
  while (process_.Running() && xb::TicksBetween(start, xb::TickCount()) < 1000) {
    PumpDashMessages();
    Sleep(20);
  }
  cCommand_ = DashboardCommandLine(CurrentDashboardContext());
  StartAndAdopt();
  if (hWnd) MoveWindow(hWnd, nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
  ResizeDashboardFrame();
}

void TDashbord::SetDataPathNotificationMessage(const std::string& /*cPath*/) {
  // The program reads the company and user only from its command line: whatever the path (an
  // empty one stands for the current company's data folder), it is started again.
  Reload();
}

void TDashbord::SetDashboardNotificationMessage(const std::string& cCaption) {
  PostTextInAtom(hWndDsh, b, cCaption);
  SelectDashboardTab();
}

bool TDashbord::MayOpen(bool lRight, const char* cPage) const {
  if (lRight) return true;
  kit::ShowBox(kit::BoxKind::Info,
               std::string("No tiene permiso para acceder a la opción '") + cPage + "'.\r\n" +
                   "Por favor, póngase en contacto con el usuario Supervisor.",
               "Atención");
  return false;
}

void TDashbord::SendPlain(UINT nMessage) {
  if (hWndDsh) PostMessageA(hWndDsh, nMessage, 0, 0);
}

void TDashbord::SendGoToQelbRespondeNotification() {
  if (MayOpen(DashboardRight(kRightAnswers), "Qelb Responde")) SendPlain(c);
}

void TDashbord::SendGoToQelbSugerenciasNotification() {
  if (MayOpen(DashboardRight(kRightSuggestions), "Qelb Sugerencias")) SendPlain(f);
}

void TDashbord::SendGoToExclusivoClientesNotification() {
  if (MayOpen(DashboardRight(kRightCustomerArea), "Exclusivo Clientes")) SendPlain(d);
}

void TDashbord::AddFavouriteNotificationMessage(const std::string& cText) {
  PostTextInAtom(hWndDsh, e, cText);
}

bool TDashbord::Action(std::string_view cText) {
  // Actions come only from a desktop that is there.
  if (!hWndDsh) return false;
  return RunDashboardAction(cText);
}

}  // namespace desktop
