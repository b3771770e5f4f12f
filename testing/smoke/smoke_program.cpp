// Smoke program: opens a window, paints it, runs the message loop for a moment and says on
// standard output what it saw. It closes itself; nothing waits for a person.
#include <kit/dc_scopes.h>
#include <kit/gdi_object.h>
#include <kit/no_error_boxes.h>
#include <kit/paint_scope.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Shows one window, proves that it was painted and ends by itself with an exit code. UpdateWindow
// triggers the first WM_PAINT, which sets g_painted; the timer then reports a pixel and destroys
// the window, WM_DESTROY posts the quit message, and the loop ends. WinMain turns g_painted into
// the exit code.
constexpr UINT_PTR kCloseTimer = 1;
constexpr COLORREF kBackground = RGB(0, 90, 160);
const char* const kGreeting = "Actualización de Wendric: la plataforma está lista";

bool g_painted = false;

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      const kit::PaintScope paint(hwnd);
      const HDC dc = paint.hdc();
      RECT rc;
      GetClientRect(hwnd, &rc);
      kit::FillSolid(dc, rc, kBackground);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      DrawTextA(dc, kGreeting, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      g_painted = true;
      return 0;
    }
    case WM_TIMER:
      if (wp == kCloseTimer) {
        // COLORREF keeps red in the lowest byte, so the hexadecimal text reads blue, green, red:
        // kBackground prints as a05a00. The pixel is read before DestroyWindow, while the window
        // still exists.
        const COLORREF corner = GetPixel(kit::WindowDC(hwnd).hdc(), 2, 2);
        std::printf("pintada: %s, color de la esquina: %06lx\n", g_painted ? "sí" : "no",
                    static_cast<unsigned long>(corner));
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  kit::NoErrorBoxes();

  std::printf("%s\n", kGreeting);
  std::printf("página de códigos ANSI: %u\n", GetACP());

  WNDCLASSA wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "SmokeProgram";
  if (!RegisterClassA(&wc)) return EXIT_FAILURE;

  HWND hwnd =
      CreateWindowExA(0, wc.lpszClassName, "Prueba de la plataforma", WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 480, 160, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return EXIT_FAILURE;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  SetTimer(hwnd, kCloseTimer, 1500, nullptr);

  MSG msg;
  // GetMessageA gives 0 for the quit message and -1 on error; comparing with 0 ends the loop on
  // both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::printf("bucle de mensajes terminado\n");
  std::fflush(stdout);
  // Only the paint flag decides the result; the corner colour is printed but not checked.
  return g_painted ? EXIT_SUCCESS : EXIT_FAILURE;
}
