// Stands for the maker's management panel: a main window of the panel's class and title that
// logs every WM_COPYDATA it receives and answers as scripted.
//
//   QZPanel.exe LOG [run=N] [short]
//
// LOG gets one line per message: the id, the size, the decoded fields and "from=" the answer
// window (wParam), as decimal numbers. With run=N every run request (1003, 1005, 1006) is answered
// {id, N} with the same message id, after the request's send has returned; with "short" too, the
// answer is 4 bytes long instead of 8. A test orders the double through WM_COPYDATA with texts:
//   9001 "close HWND [FROM]"        sends the close order 1012 to HWND (wParam FROM, default the
//                                   panel's own window)
//   9002 "answer ID HWND REQ RES"   sends the answer {REQ, RES} with message ID to HWND
// each carried out after the test's send has returned.
#include <windows.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "services/panel_messages.h"

namespace {

using services::Payload;
using services::PayloadInt;
using services::PayloadText;

constexpr UINT kCarryOut = WM_APP + 1;

std::string g_log;
bool g_answer_runs = false;
int g_run_result = 0;
bool g_short = false;
HWND g_self = nullptr;

struct Pending {
  int id = 0;
  HWND to = nullptr;
  WPARAM from = 0;
  Payload payload;
};
std::deque<Pending> g_pending;

void Log(const std::string& line) {
  std::ofstream out(g_log, std::ios::binary | std::ios::app);
  out << line << "\r\n";
}

std::string Decode(int id, const Payload& p) {
  std::ostringstream s;
  switch (id) {
    case services::kPanelWebPage:
      s << " url=" << PayloadText(p, 0, 512) << " flag=" << PayloadInt(p, 512);
      break;
    case services::kPanelOpenFile:
      s << " id=" << PayloadInt(p, 0) << " path=" << PayloadText(p, 4, 512);
      break;
    case services::kPanelRun:
    case services::kPanelRun2:
    case services::kPanelRun3:
      s << " id=" << PayloadInt(p, 0) << " path=" << PayloadText(p, 4, 256)
        << " params=" << PayloadText(p, 260, 512) << " dir=" << PayloadText(p, 772, 256)
        << " wait=" << PayloadInt(p, 1028) << " progress=" << PayloadInt(p, 1032);
      break;
    case services::kPanelAppWindow:
      s << " pid=" << PayloadInt(p, 0) << " hwnd=" << static_cast<uint32_t>(PayloadInt(p, 4));
      break;
    case services::kPanelAppClosed:
      s << " pid=" << PayloadInt(p, 0);
      break;
    default:
      break;
  }
  return s.str();
}

HWND HandleOf(const std::string& text) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(std::strtoll(text.c_str(), nullptr, 10)));
}

void Queue(int id, HWND to, WPARAM from, Payload payload) {
  g_pending.push_back({id, to, from, std::move(payload)});
  PostMessageA(g_self, kCarryOut, 0, 0);
}

// A test's order (9001, 9002).
void Order(int id, const std::string& text) {
  std::istringstream words(text);
  if (id == 9001) {
    std::string to, from;
    words >> to >> from;
    Queue(
        services::kPanelCloseOrder, HandleOf(to),
        from.empty() ? reinterpret_cast<WPARAM>(g_self) : reinterpret_cast<WPARAM>(HandleOf(from)),
        Payload{});
  } else if (id == 9002) {
    int message = 0, request = 0, result = 0;
    std::string to;
    words >> message >> to >> request >> result;
    Queue(message, HandleOf(to), reinterpret_cast<WPARAM>(g_self),
          services::AnswerPayload(request, result));
  }
}

void Received(WPARAM from, const COPYDATASTRUCT& data) {
  const int id = static_cast<int>(data.dwData);
  const auto* bytes = static_cast<const uint8_t*>(data.lpData);
  const Payload payload(bytes, bytes + (bytes ? data.cbData : 0));
  if (id >= 9000) {
    Order(id, std::string(payload.begin(), payload.end()));
    return;
  }
  Log(std::to_string(id) + " " + std::to_string(data.cbData) + Decode(id, payload) +
      " from=" + std::to_string(static_cast<unsigned long long>(from)));
  const bool run =
      id == services::kPanelRun || id == services::kPanelRun2 || id == services::kPanelRun3;
  if (run && g_answer_runs) {
    Payload answer = services::AnswerPayload(PayloadInt(payload, 0), g_run_result);
    if (g_short) answer.resize(4);
    Queue(id, reinterpret_cast<HWND>(from), reinterpret_cast<WPARAM>(g_self), answer);
  }
}

void CarryOut() {
  while (!g_pending.empty()) {
    Pending next = g_pending.front();
    g_pending.pop_front();
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(next.id), static_cast<DWORD>(next.payload.size()),
                        next.payload.empty() ? nullptr : next.payload.data()};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(next.to, WM_COPYDATA, next.from, reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL, 30000, &ignored);
  }
}

LRESULT CALLBACK PanelProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COPYDATA:
      Received(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return TRUE;
    case kCarryOut:
      CarryOut();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  for (int i = 1; i < __argc; ++i) {
    const std::string arg = __argv[i];
    if (i == 1) {
      g_log = arg;
    } else if (arg.rfind("run=", 0) == 0) {
      g_answer_runs = true;
      g_run_result = std::atoi(arg.c_str() + 4);
    } else if (arg == "short") {
      g_short = true;
    }
  }
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PanelProc;
  wc.hInstance = instance;
  wc.lpszClassName = services::kPanelClass;
  RegisterClassExA(&wc);
  g_self = CreateWindowExA(0, services::kPanelClass, services::kPanelTitle, WS_OVERLAPPEDWINDOW, 0,
                           0, 200, 100, nullptr, nullptr, instance, nullptr);
  if (!g_self) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
