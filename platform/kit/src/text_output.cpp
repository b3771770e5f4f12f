/*
 * Shows lines of text in a list box that fills a window of its own. WQOUT creates the window on
 * first use, joins its items with spaces into one line and appends it; WQOUTLINES reads the lines
 * back out of the list box, which is their only store. The functions share one static pair of
 * handles, which the window procedure clears when the window is destroyed.
 */
#include "kit/text_output.h"

#include "kit/window_glue.h"

namespace kit {
namespace {

constexpr char kTextOutputClass[] = "KITTEXTOUTPUT";
constexpr int kTextOutputList = 1;

struct TextOutput {
  HWND hWnd = nullptr;
  HWND hList = nullptr;
};

TextOutput& Output() {
  static TextOutput output;
  return output;
}

LRESULT CALLBACK TextOutputProc(HWND hWnd, UINT nMsg, WPARAM w, LPARAM l) {
  switch (nMsg) {
    case WM_SIZE:
      // The list handle stays null until MakeTextOutput has created the list, and sizing can
      // happen before that.
      if (Output().hList) MoveWindow(Output().hList, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      return 0;
    case WM_DESTROY:
      // Clearing both handles lets the next WQOUT build a new window; the lines of the old one are
      // gone.
      if (Output().hWnd == hWnd) Output() = TextOutput{};
      return 0;
    default:
      return DefWindowProcA(hWnd, nMsg, w, l);
  }
}

bool MakeTextOutput() {
  TextOutput& out = Output();
  if (out.hWnd && IsWindow(out.hWnd)) return true;
  WindowClassSpec spec;
  spec.cClassName = kTextOutputClass;
  spec.pWndProc = TextOutputProc;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (!EnsureWindowClass(spec)) return false;
  out.hWnd = CreateWindowExA(0, kTextOutputClass, "Output", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 480, 240, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
  if (!out.hWnd) return false;
  RECT client{};
  GetClientRect(out.hWnd, &client);
  out.hList =
      CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                      0, 0, client.right, client.bottom, out.hWnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextOutputList)),
                      GetModuleHandleA(nullptr), nullptr);
  SendMessageA(out.hList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               0);
  return true;
}

}  // namespace

void WQOUT(const std::vector<std::string>& aItems) {
  if (!MakeTextOutput()) return;
  std::string line;
  for (size_t i = 0; i < aItems.size(); ++i) line += (i ? " " : "") + aItems[i];
  const TextOutput& out = Output();
  const LRESULT at =
      SendMessageA(out.hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // A negative result means the line was not added. Otherwise the list scrolls so that the newest
  // line is in view.
  if (at >= 0) SendMessageA(out.hList, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
  // SW_SHOWNA shows the window without activating it, so the user's focus stays where it was.
  ShowWindow(out.hWnd, SW_SHOWNA);
}

HWND WQOUTWINDOW() { return Output().hWnd; }

std::vector<std::string> WQOUTLINES() {
  std::vector<std::string> lines;
  const HWND list = Output().hList;
  if (!list) return lines;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // LB_GETTEXT also writes a terminating null: "abc" needs 4 characters, and the resize below
    // cuts it back to 3.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace kit
