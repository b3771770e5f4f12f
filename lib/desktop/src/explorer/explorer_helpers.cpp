// The explorer bar's small helpers: on-line state through WinINet, the system font and the
// Windows version name, the empty panel, the gradient and alpha-blended bitmap painters, region
// wrappers and the dashboard settings beside the executables.
#include <wininet.h>

#include <algorithm>
#include <cstdint>

#include "base/program_settings.h"
#include "controls/tbitmap.h"
#include "desktop/dashboard_host.h"
#include "desktop/explorer_bar.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_boxes.h"
#include "window/drawing.h"
#include "window/twindow.h"

namespace desktop {
namespace {

// A DLL loaded for one call and freed afterwards.
class ExplorerLibrary {
 public:
  // A failed load leaves a null module and makes Entry return null, so callers need to test only
  // the entries they use.
  explicit ExplorerLibrary(const char* cName) : hModule_(LoadLibraryA(cName)) {}
  ~ExplorerLibrary() {
    if (hModule_) FreeLibrary(hModule_);
  }
  ExplorerLibrary(const ExplorerLibrary&) = delete;
  ExplorerLibrary& operator=(const ExplorerLibrary&) = delete;
  template <typename F>
  F Entry(const char* cEntry) const {
    // The pointer is valid only while this object lives, so the library object must outlast the
    // call. The step through void* avoids a compiler warning about differing function types.
    return hModule_ ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(hModule_, cEntry)))
                    : nullptr;
  }

 private:
  HMODULE hModule_;
};

// How long an address may take to answer before it counts as off line.
constexpr DWORD kExplorerUrlTimeoutMs = 5000;

class ExplorerProductionWebLink final : public ExplorerWebLink {};

}  // namespace

// ---- On-line state ----

std::optional<DWORD> ExplorerWebLink::ConnectionFlags() {
  DWORD flags = 0;
  // nullopt means not connected; a connection that reports no flags still returns 0.
  if (!INTERNETSTATUS(flags)) return std::nullopt;
  return flags;
}

bool ExplorerWebLink::OpenUrl(const std::string& cUrl) { return INTERNETOPENURL(cUrl); }

std::shared_ptr<window::TWindow> ExplorerWebLink::ShowPage(TExplorerBar& oBar,
                                                           const std::string& cUrl) {
  // The page starts without size outside the client area; LoadPanel's Move then puts it in its
  // panel.
  return WEBPAGE(-10, -10, -10, -10, oBar, cUrl);
}

ExplorerWebLink& ExplorerWebLink::Production() {
  static ExplorerProductionWebLink link;
  return link;
}

bool INTERNETSTATUS(DWORD& nFlags) {
  using GetState = BOOL(WINAPI*)(LPDWORD, DWORD);
  const ExplorerLibrary wininet("Wininet.dll");
  const auto state = wininet.Entry<GetState>("InternetGetConnectedState");
  if (!state) return false;
  DWORD flags = 0;
  const bool connected = state(&flags, 0) != FALSE;
  // The flags are handed over even when the state is not connected; without the library or its
  // entry nFlags is left untouched.
  nFlags = flags;
  return connected;
}

bool INTERNETOPENURL(const std::string& cUrl) {
  using Open = HINTERNET(WINAPI*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
  using OpenUrl = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, LPCSTR, DWORD, DWORD, DWORD_PTR);
  using SetOption = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, DWORD);
  using Close = BOOL(WINAPI*)(HINTERNET);
  const ExplorerLibrary wininet("Wininet.dll");
  const auto open = wininet.Entry<Open>("InternetOpenA");
  const auto openUrl = wininet.Entry<OpenUrl>("InternetOpenUrlA");
  const auto setOption = wininet.Entry<SetOption>("InternetSetOptionA");
  const auto close = wininet.Entry<Close>("InternetCloseHandle");
  // Only the option call may be missing: the request then runs with the default timeouts.
  if (!open || !openUrl || !close) return false;
  // PRECONFIG takes the proxy settings from the system's own configuration.
  HINTERNET session = open("Wendric", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) return false;
  if (setOption) {
    DWORD timeout = kExplorerUrlTimeoutMs;
    for (const DWORD option :
         {DWORD{INTERNET_OPTION_CONNECT_TIMEOUT}, DWORD{INTERNET_OPTION_RECEIVE_TIMEOUT},
          DWORD{INTERNET_OPTION_SEND_TIMEOUT}}) {
      // The limit applies to connecting, sending and receiving separately, so the whole attempt
      // can take longer than five seconds.
      setOption(session, option, &timeout, sizeof timeout);
    }
  }
  // The flags force a fetch from the server and keep the answer out of the cache, so that a stored
  // copy does not pass for a live connection.
  HINTERNET url = openUrl(session, cUrl.c_str(), nullptr, 0,
                          INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD, 0);
  // Getting a handle is what counts; the server's status code is not read, so an error page also
  // counts as opened.
  const bool opened = url != nullptr;
  // The address handle belongs to the session and is closed before it.
  if (url) close(url);
  close(session);
  return opened;
}

std::string ConnectionFlagsText(DWORD nFlags) {
  static const std::pair<DWORD, const char*> kTexts[] = {
      {1, "El sistema usa un módem para conectar a Internet"},
      {2, "El sistema usa una red de área local para conectar a Internet"},
      {4, "El sistema local usa un servidor proxy para conectar a Internet"},
      {8, "Modem ocupado."},
      {16, "El sistema local tiene RAS instalado"},
      {32, "El sistema local está en modo \"offline\""},
      {64, "El sistema usa un módem para conectar a Internet"},
  };
  std::string text;
  for (const auto& [flag, line] : kTexts) {
    // The flags are bits, so several lines can result: 18 is 2 + 16 and gives the local network
    // line followed by the RAS line.
    if (nFlags & flag) text += std::string(line) + "\r\n";
  }
  return text;
}

bool LINTERNETCONNECTION(std::string& cText) {
  const std::optional<DWORD> flags = kit::Seam<ExplorerWebLink>::Get().ConnectionFlags();
  if (!flags) return false;
  // The text is appended to what the caller already has, and stays unchanged when there is no
  // connection.
  cText += ConnectionFlagsText(*flags);
  return true;
}

// ---- System ----

std::string WinVersionName(DWORD nPlatform, DWORD nMajor, DWORD nMinor) {
  // Major and minor are compared as separate numbers: NT 5.1 is XP, and 4.10 on the older platform
  // is 98. A pair without an entry, such as NT 6.1, gives an empty name.
  if (nPlatform == VER_PLATFORM_WIN32_NT) {
    if (nMajor == 6 && nMinor == 0) return "Vista";
    if (nMajor == 5 && nMinor == 2) return "Server 2003";
    if (nMajor == 5 && nMinor == 1) return "XP";
    if (nMajor == 5 && nMinor == 0) return "2000";
    if (nMajor <= 4) return "NT";
  } else if (nPlatform == VER_PLATFORM_WIN32_WINDOWS && nMajor == 4) {
    if (nMinor == 90) return "ME";
    if (nMinor == 10) return "98";
    if (nMinor == 0) return "95";
  }
  return "";
}

std::string CWINVERSIONEX() {
  OSVERSIONINFOA info{};
  // GetVersionExA checks this size and fails when it is not set.
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // From Windows 8.1 on, the version reported depends on the program's manifest, so it need not be
  // that of the running system.
  if (!GetVersionExA(&info)) return "";
#pragma GCC diagnostic pop
  return WinVersionName(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

HFONT OSYSTEMFONTEX() {
  const std::string version = CWINVERSIONEX();
  // Unnamed versions, newer ones included, take the second face.
  const char* face = (version == "XP" || version == "Vista") ? "Segoe UI" : "Ms Sans Serif";
  // The negative height asks for characters of 12 units rather than cells of 12. A new font is
  // made at each call, and the caller has to delete it.
  return CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

int DUMMY() { return 0; }

// ---- The empty panel ----

void CLIENTEVACIO(window::TWindow& oWnd) {
  if (!oWnd.hWnd) return;
  // The client is fixed at about 4000 pixels each way, so it covers a panel up to that size
  // without being resized.
  auto client = window::TWindow::New({.nTop = 0,
                                      .nLeft = 0,
                                      .nBottom = 3999,
                                      .nRight = 3999,
                                      .nStyle = WS_CHILD | WS_VISIBLE,
                                      .oWnd = &oWnd,
                                      .nClrBack = RGB(255, 255, 255),
                                      .lPixel = true});
  // aControls keeps the client alive: oClient is a weak reference and would expire when this
  // function returns.
  oWnd.aControls.push_back(client);
  oWnd.oClient = client;
}

std::shared_ptr<window::TWindow> PANELVACIO() {
  // A hidden popup without an owner; LoadPanel later turns it into a child of the bar.
  auto panel = window::TWindow::New({.nTop = 0,
                                     .nLeft = 0,
                                     .nBottom = 99,
                                     .nRight = 99,
                                     .nStyle = WS_POPUP,
                                     .nClrBack = RGB(255, 255, 255),
                                     .lPixel = true});
  CLIENTEVACIO(*panel);
  return panel;
}

// ---- Painting ----

void HORIZONTALGRADIENT(HDC hDC, const kit::TRect& aRect, window::Colour nClrFrom,
                        window::Colour nClrTo) {
  const int width = aRect.nRight - aRect.nLeft;
  for (int x = 0; x < width; ++x) {
    const auto mix = [&](int from, int to) {
      // The first column gets the start colour and the last the end colour: over 101 columns from
      // 0 to 200, column 50 gets 100. The maximum avoids a division by zero when there is one
      // column.
      return from + (to - from) * x / std::max(width - 1, 1);
    };
    const COLORREF colour = RGB(mix(window::RedOf(nClrFrom), window::RedOf(nClrTo)),
                                mix(window::GreenOf(nClrFrom), window::GreenOf(nClrTo)),
                                mix(window::BlueOf(nClrFrom), window::BlueOf(nClrTo)));
    const RECT band{aRect.nLeft + x, aRect.nTop, aRect.nLeft + x + 1, aRect.nBottom};
    window::FillRectOpaque(hDC, band, colour);
  }
}

bool DRAWALPHATRANSPARENTBITMAP(HDC hDC, HBITMAP hBmp, const kit::TRect& aRect, int nAlpha,
                                COLORREF nClrTransparent) {
  using Blend = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
  // The library must stay loaded until the blend call at the end, so this object lives for the
  // whole function.
  const ExplorerLibrary msimg("msimg32.dll");
  // Each failure says which step it was, in the box the painter has always shown.
  const auto failed = [](const char* cStep) {
    kit::ShowBox(kit::BoxKind::Alert, cStep, "Atencion");
    return false;
  };
  const auto blend = msimg.Entry<Blend>("AlphaBlend");
  if (!blend) return failed("no cargo la lib");
  BITMAP info{};
  if (!hBmp || !GetObjectA(hBmp, sizeof info, &info)) return failed("GetDibs");
  const int width = info.bmWidth, height = info.bmHeight;
  if (width <= 0 || height <= 0) return failed("GetDibs");
  // A 32-bit copy: the transparent colour fully transparent, every other pixel opaque.
  uint32_t* bits = nullptr;
  const kit::OwnedBitmap dib(window::CreateDib32(width, height, &bits));
  if (!dib || !bits) return failed("CreateDIBSection");
  bool copied = false;
  {
    // The inner block releases both device contexts, because a bitmap can be selected into only
    // one at a time and dib is selected again below.
    const kit::MemoryDC source(hDC, hBmp);
    const kit::MemoryDC target(hDC, dib);
    copied = BitBlt(target.hdc(), 0, 0, width, height, source.hdc(), 0, 0, SRCCOPY) != FALSE;
  }
  if (!copied) return failed("GetDibs2");
  // GDI may still hold the copy in its batch; it must be finished before the pixels are read
  // directly.
  GdiFlush();
  // COLORREF keeps red in the low byte, the 32-bit pixels keep blue there, so the channels are
  // swapped: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
  const uint32_t transparent = (GetRValue(nClrTransparent) << 16) |
                               (GetGValue(nClrTransparent) << 8) | GetBValue(nClrTransparent);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // The top byte is masked off because the copy does not give it a meaningful alpha value.
    const uint32_t rgb = bits[i] & 0x00FFFFFF;
    // AlphaBlend expects colours already multiplied by their alpha. With alpha at 0 or 255 alone
    // that needs no arithmetic: a transparent pixel is all zero and an opaque one keeps its
    // colour.
    bits[i] = rgb == transparent ? 0 : (0xFF000000 | rgb);
  }
  bool drawn = false;
  {
    const kit::MemoryDC memory(hDC, dib);
    // The overall alpha is limited to a byte, so 300 becomes 255 instead of wrapping to 44. It
    // multiplies each pixel's own alpha: 80 shows opaque pixels at about 31 percent.
    const BLENDFUNCTION function{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(nAlpha, 0, 255)),
                                 AC_SRC_ALPHA};
    // The bitmap is stretched to aRect when their sizes differ.
    drawn = blend(hDC, aRect.nLeft, aRect.nTop, aRect.nRight - aRect.nLeft,
                  aRect.nBottom - aRect.nTop, memory.hdc(), 0, 0, width, height, function) != FALSE;
  }
  return drawn;
}

kit::TRect GETRGNBOX(HRGN hRgn) {
  RECT box{};
  // The box starts at zero, so a region that cannot be read gives an empty rectangle.
  GetRgnBox(hRgn, &box);
  return kit::TRect::FromRECT(box);
}

HRGN C5CREATERECTRGN(int nTop, int nLeft, int nBottom, int nRight) {
  // The arguments change from top, left order to the left, top order of Windows. The caller owns
  // the region.
  return CreateRectRgn(nLeft, nTop, nRight, nBottom);
}

// ---- Settings ----

std::string DashboardHost() { return base::ProgramSetting("ServidorDashboard"); }

std::string DashboardProductName(const std::string& cProductCode) {
  // An empty code has no setting to look up; otherwise code 7 would be read from
  // ProductoDashboard.7.
  if (cProductCode.empty()) return "";
  return base::ProgramSetting("ProductoDashboard." + cProductCode);
}

}  // namespace desktop
