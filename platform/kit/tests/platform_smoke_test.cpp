// The platform under wine, end to end: windows, subclassing, resource dialogs, the message loop,
// GDI on a memory bitmap and the code page the program runs under.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "smoke_ids.h"

namespace {

// Checks with plain Windows calls that the platform does what the rest relies on. Small owner
// structs register a class and destroy a window when a test ends, and SubclassProc shares its
// state with the tests through globals, so it serves one subclassed window at a time and each test
// that uses it sets that state first. Messages are both sent directly and posted through a loop; a
// dialog from the resources and a bitmap in memory complete the round.
constexpr UINT kSmokePing = WM_APP + 1;

// Registers a class for the life of the object; `atom` is 0 when that fails. Declare it before any
// Window of the class: objects are destroyed in reverse order, and Windows refuses to unregister a
// class that still has windows.
struct WindowClass {
  explicit WindowClass(const char* name) : name(name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    atom = RegisterClassA(&wc);
  }
  ~WindowClass() { UnregisterClassA(name, GetModuleHandleA(nullptr)); }
  const char* name;
  ATOM atom = 0;
};

// Owns the handle and destroys the window at the end of the scope. Copying is barred because two
// owners would destroy the same window twice.
struct Window {
  explicit Window(HWND h) : hwnd(h) {}
  ~Window() {
    if (hwnd) DestroyWindow(hwnd);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  HWND hwnd;
};

// Subclass state: the previous procedure and what the subclass saw.
WNDPROC g_previous = nullptr;
int g_pings_seen = 0;
// When set, a ping also ends the message loop. The loop test clears it again, as the flag outlives
// the test.
bool g_quit_on_ping = false;

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kSmokePing) {
    ++g_pings_seen;
    // The ping's wParam becomes the exit code, which lets the loop test follow one number all the
    // way through.
    if (g_quit_on_ping) PostQuitMessage(static_cast<int>(wp));
    return 42;
  }
  // The former procedure must be called through CallWindowProcA, since SetWindowLongPtrA may
  // return a special handle and not a plain function address.
  return CallWindowProcA(g_previous, hwnd, msg, wp, lp);
}

INT_PTR CALLBACK SmokeDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  // TRUE for WM_INITDIALOG lets Windows set the first focus; FALSE leaves the other messages to
  // the default dialog handling.
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

HWND CreatePlainWindow(const char* class_name) {
  return CreateWindowExA(0, class_name, "Ventana", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST(PlatformSmoke, RunsUnderCodePage1252) {
  EXPECT_EQ(GetACP(), 1252u);
  // Sources are UTF-8, compiled to the product's code page: "ó" is one byte, 0xF3.
  const std::string text = "Atención";
  // Eight letters, eight bytes. In UTF-8 the "ó" would take two and the size would be 9.
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(static_cast<unsigned char>(text[6]), 0xF3);
}

TEST(PlatformSmoke, SubclassedWindowReceivesMessagesAndForwardsTheRest) {
  WindowClass wc("SmokeSubclassed");
  ASSERT_NE(wc.atom, 0);
  Window w(CreatePlainWindow(wc.name));
  ASSERT_NE(w.hwnd, nullptr);

  g_pings_seen = 0;
  // The procedure stays in place to the end of the test, so destroying the window still runs
  // through SubclassProc and needs g_previous.
  g_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  ASSERT_NE(g_previous, nullptr);

  EXPECT_EQ(SendMessageA(w.hwnd, kSmokePing, 0, 0), 42);
  EXPECT_EQ(g_pings_seen, 1);
  // Everything else still reaches the original procedure.
  SendMessageA(w.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Título"));
  char title[32]{};
  GetWindowTextA(w.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Título");
}

TEST(PlatformSmoke, PostedMessageArrivesThroughTheMessageLoop) {
  WindowClass wc("SmokeLoop");
  Window w(CreatePlainWindow(wc.name));
  ASSERT_NE(w.hwnd, nullptr);
  g_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  g_pings_seen = 0;
  g_quit_on_ping = true;

  // The 7 goes out as wParam, into PostQuitMessage, and comes back in WM_QUIT as `quit_code`.
  ASSERT_TRUE(PostMessageA(w.hwnd, kSmokePing, 7, 0));
  EXPECT_EQ(g_pings_seen, 0) << "a posted message waits for the loop";

  // A timer guards the loop so that a lost message fails the test instead of hanging it.
  const UINT_PTR guard = SetTimer(nullptr, 0, 5000, nullptr);
  MSG msg{};
  int quit_code = -1;
  // GetMessageA gives 0 for WM_QUIT and -1 on an error, so testing for more than 0 ends the loop
  // in both cases.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // A timer set without a window posts its message with a null hwnd. Leaving here keeps WM_TIMER
    // in `msg`, so `quit_code` stays -1 and the check below fails.
    if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == guard) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (msg.message == WM_QUIT) quit_code = static_cast<int>(msg.wParam);
  KillTimer(nullptr, guard);
  g_quit_on_ping = false;

  EXPECT_EQ(g_pings_seen, 1);
  EXPECT_EQ(quit_code, 7);
}

TEST(PlatformSmoke, DialogFromCompiledResourceFindsItsControls) {
  HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), "SMOKEDLG", nullptr, SmokeDialogProc, 0);
  ASSERT_NE(dlg, nullptr) << "GetLastError " << GetLastError();
  // Takes over the dialog only after the check, so that it is destroyed even if a later ASSERT
  // leaves the test.
  Window owner(dlg);

  HWND label = GetDlgItem(dlg, IDC_SMOKE_LABEL);
  ASSERT_NE(label, nullptr);
  char text[32]{};
  GetWindowTextA(label, text, sizeof text);
  EXPECT_STREQ(text, "Atención") << "resource texts reach the program in code page 1252";

  char caption[64]{};
  GetWindowTextA(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "Prueba de diálogo");

  HWND edit = GetDlgItem(dlg, IDC_SMOKE_EDIT);
  ASSERT_NE(edit, nullptr);
  // Written through the dialog and the id, read back through the control's own handle, so both
  // ways must lead to the same control.
  SetDlgItemTextA(dlg, IDC_SMOKE_EDIT, "Ñandú");
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "Ñandú");
  EXPECT_NE(GetDlgItem(dlg, IDOK), nullptr);
}

TEST(PlatformSmoke, PixelReadBackFromPaintedMemoryBitmap) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // Made from the screen DC and not from `mem`: a new memory DC holds a one-colour bitmap, and a
  // bitmap compatible with it would have no colours either.
  HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(mem, nullptr);
  ASSERT_NE(bmp, nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);

  const COLORREF colour = RGB(10, 200, 30);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, 16, 16};
  // FillRect leaves out the right and bottom edge, so 0 to 16 paints exactly the pixels 0 to 15.
  FillRect(mem, &all, brush);
  SetPixel(mem, 3, 4, RGB(255, 0, 0));

  // An exact match needs a display with full colour depth; with fewer colours the stored value
  // would be rounded.
  EXPECT_EQ(GetPixel(mem, 8, 8), colour);
  EXPECT_EQ(GetPixel(mem, 3, 4), RGB(255, 0, 0));

  // The old bitmap goes back first, because a bitmap should not be deleted while it is selected
  // into a DC.
  SelectObject(mem, old);
  DeleteObject(brush);
  DeleteObject(bmp);
  DeleteDC(mem);
}

}  // namespace
