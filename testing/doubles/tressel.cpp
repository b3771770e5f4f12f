// Stands for the maker's desktop program: records its command line, shows the handshake window
// after a scripted delay (or never), sends scripted messages to the MDI client with atoms, logs
// what it receives (deleting the atoms that carry texts) and ends on WM_QUIT.
//
// It reads "Tressel.answer" beside it, one order a line:
//   delay MS         show the window MS milliseconds after starting (default at once)
//   never            never show the window
//   event MS TEXT    MS milliseconds after showing it, post "EventNotificationMessage" to the
//                    MDI client (the handle of "/h=") with TEXT in a new global atom
//   f11 MS           the same with "F11PressedNotificationMessage"
// and appends to "Tressel.record" beside it: "start <command line>", then one line a message
// received ("<message name> <text>"), and "quit" when WM_QUIT ends it.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "double_files.h"

namespace {

constexpr const char* kName = "Tressel";
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kFirstOrderTimer = 100;

struct Order {
  std::string kind;  // "event" or "f11"
  int after_ms = 0;
  std::string text;
};

struct Script {
  int delay_ms = 0;
  bool never = false;
  std::vector<Order> orders;
};

Script g_script;
HWND g_client = nullptr;
std::string g_title;

const wchar_t* const kIncoming[] = {
    L"LoadDashboardNotificationMessage",     L"AddFavouriteNotificationMessage",
    L"QelbRespondeNotificationMessage",      L"QelbSugerenciasNotificationMessage",
    L"ExclusivoClientesNotificationMessage", L"SetDataPathNotificationMessage"};
const char* const kIncomingNames[] = {
    "LoadDashboardNotificationMessage",     "AddFavouriteNotificationMessage",
    "QelbRespondeNotificationMessage",      "QelbSugerenciasNotificationMessage",
    "ExclusivoClientesNotificationMessage", "SetDataPathNotificationMessage"};
UINT g_incoming[6] = {};

void Record(const std::string& line) { doubles::Record(nullptr, kName, line); }

Script ReadScript() {
  Script script;
  std::string text;
  if (!doubles::ReadAnswer(nullptr, kName, &text)) return script;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "delay") {
      words >> script.delay_ms;
    } else if (kind == "never") {
      script.never = true;
    } else if (kind == "event" || kind == "f11") {
      Order order{.kind = kind};
      words >> order.after_ms;
      std::getline(words, order.text);
      if (!order.text.empty() && order.text.front() == ' ') order.text.erase(0, 1);
      script.orders.push_back(order);
    }
  }
  return script;
}

// The MDI client's handle: the decimal number after the last "/h=".
HWND ClientFrom(const std::string& command) {
  const size_t at = command.rfind("/h=");
  if (at == std::string::npos) return nullptr;
  const long long value = std::strtoll(command.c_str() + at + 3, nullptr, 10);
  return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
}

void CarryOut(const Order& order) {
  if (order.kind == "f11") {
    PostMessageW(g_client, RegisterWindowMessageW(L"F11PressedNotificationMessage"), 0, 0);
    return;
  }
  const ATOM atom = GlobalAddAtomA(order.text.c_str());
  PostMessageW(g_client, RegisterWindowMessageW(L"EventNotificationMessage"), atom,
               static_cast<LPARAM>(order.text.size()));
}

std::string AtomText(WPARAM atom) {
  char text[256] = {};
  const UINT length = GlobalGetAtomNameA(static_cast<ATOM>(atom), text, sizeof text);
  return std::string(text, length);
}

LRESULT CALLBACK DesktopProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    KillTimer(hWnd, wParam);
    if (wParam == kShowTimer) {
      SetWindowTextA(hWnd, g_title.c_str());
      ShowWindow(hWnd, SW_SHOWNORMAL);
      for (size_t i = 0; i < g_script.orders.size(); ++i) {
        SetTimer(hWnd, kFirstOrderTimer + i, static_cast<UINT>(g_script.orders[i].after_ms),
                 nullptr);
      }
    } else if (wParam >= kFirstOrderTimer && wParam - kFirstOrderTimer < g_script.orders.size()) {
      CarryOut(g_script.orders[wParam - kFirstOrderTimer]);
    }
    return 0;
  }
  for (int i = 0; i < 6; ++i) {
    if (message != g_incoming[i]) continue;
    std::string line = kIncomingNames[i];
    if (wParam != 0) {
      line += " " + AtomText(wParam);
      GlobalDeleteAtom(static_cast<ATOM>(wParam));
    }
    Record(line);
    return 0;
  }
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string command = GetCommandLineA();
  Record("start " + command);
  g_script = ReadScript();
  g_client = ClientFrom(command);
  g_title = std::to_string(reinterpret_cast<intptr_t>(g_client)) + " - Qelb TresselForm";
  for (int i = 0; i < 6; ++i) g_incoming[i] = RegisterWindowMessageW(kIncoming[i]);

  WNDCLASSA wc{};
  wc.lpfnWndProc = DesktopProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "TresselForm";
  RegisterClassA(&wc);
  // Untitled until shown, so that the host finds it only after the scripted delay.
  HWND window =
      CreateWindowExA(WS_EX_APPWINDOW, "TresselForm", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 400, 300, nullptr, nullptr, instance, nullptr);
  if (!g_script.never) SetTimer(window, kShowTimer, static_cast<UINT>(g_script.delay_ms), nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  Record("quit");
  return 0;
}
