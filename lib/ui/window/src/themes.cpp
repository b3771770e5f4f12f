/*
 * Wraps the Windows visual style functions that draw themed control parts, and converts text
 * between the ANSI code page and UTF-16 for them. The theme calls go through a kit::DllFunction
 * made by name for uxtheme.dll, and a call that gives no value ends as an empty optional or as 0
 * instead of an error. A handle from C5_OPENTHEMEDATA is passed to the drawing and colour calls,
 * then given back through C5_CLOSETHEMEDATA.
 */
#include "window/themes.h"

#include "kit/dll_function.h"
#include "kit/visual_styles.h"

namespace window {
namespace {

constexpr const char* kUxTheme = "uxtheme.dll";

template <typename Signature>
kit::DllFunction<Signature> UxTheme(const char* entry) {
  return kit::DllFunction<Signature>(kUxTheme, entry, kit::DllFailure::Silent);
}

}  // namespace

bool C5_ISAPPTHEMED() { return kit::Seam<kit::VisualStyles>::Get().IsAppThemed(); }
bool C5_ISTHEMEACTIVE() { return kit::Seam<kit::VisualStyles>::Get().IsThemeActive(); }
bool VisualStyleLook() { return kit::VisualStylesOn(); }

std::optional<ThemeHandle> C5_OPENTHEMEDATA(HWND hWnd, const std::string& cClassList) {
  const std::wstring wide = ToWide(cClassList);
  return UxTheme<HANDLE(HWND, const wchar_t*)>("OpenThemeData")(hWnd, wide.c_str());
}

int32_t C5_CLOSETHEMEDATA(ThemeHandle hTheme) {
  return UxTheme<int32_t(HANDLE)>("CloseThemeData")(hTheme).value_or(0);
}

int32_t C5_DRAWTHEMEBACKGROUND(ThemeHandle hTheme, HDC hDC, int nPart, int nState,
                               const kit::TRect& aRect) {
  const RECT r = aRect.ToRECT();
  const RECT* noClip = nullptr;
  return UxTheme<int32_t(HANDLE, HDC, int32_t, int32_t, const RECT*, const RECT*)>(
             "DrawThemeBackground")(hTheme, hDC, nPart, nState, &r, noClip)
      .value_or(0);
}

void C5_DRAWTHEMETEXT(ThemeHandle hTheme, HDC hDC, int nPart, int nState, const std::string& cText,
                      uint32_t nFlags, uint32_t nFlags2, const kit::TRect& aRect) {
  // The -1 passed below as the text length means null-terminated, so drawing stops at the first
  // null character in the text.
  const std::wstring wide = ToWide(cText);
  const RECT r = aRect.ToRECT();
  UxTheme<int32_t(HANDLE, HDC, int32_t, int32_t, const wchar_t*, int32_t, uint32_t, uint32_t,
                  const RECT*)>("DrawThemeText")(hTheme, hDC, nPart, nState, wide.c_str(), -1,
                                                 nFlags, nFlags2, &r);
}

std::optional<COLORREF> GETTHEMECOLOR(ThemeHandle hTheme, int nPart, int nState, int nProp) {
  COLORREF colour = 0;
  const auto result = UxTheme<int32_t(HANDLE, int32_t, int32_t, int32_t, COLORREF*)>(
      "GetThemeColor")(hTheme, nPart, nState, nProp, &colour);
  // Two failures end here: a call that gave no value and a failing HRESULT. Without the test, the
  // initial 0 would pass for a real colour, black.
  if (!result || *result != 0) return std::nullopt;  // 0 is S_OK
  return colour;
}

std::wstring ToWide(const std::string& cText) {
  if (cText.empty()) return {};
  const int size = static_cast<int>(cText.size());
  // The first call only measures. As the size is given, no terminator is counted and embedded
  // nulls survive. Empty text has left already, because Windows treats a size of 0 as an error.
  const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, cText.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, cText.data(), size, wide.data(), length);
  return wide;
}

std::string FromWide(const std::wstring& cText) {
  if (cText.empty()) return {};
  const int size = static_cast<int>(cText.size());
  // Measured rather than taken from size, since one wide character can need more than one byte in
  // a double-byte code page.
  const int length =
      WideCharToMultiByte(CP_ACP, 0, cText.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, cText.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace window
