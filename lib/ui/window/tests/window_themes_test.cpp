// Visual styles through their seams (themed and plain, uxtheme present and missing) and the
// fonts derived from a font.
#include <gtest/gtest.h>

#include "kit/dll_function.h"
#include "kit/testing/fixed_screen.h"
#include "window/font_functions.h"
#include "window/testing/dib_canvas.h"
#include "window/themes.h"

namespace {

using namespace window;

// A DLL loader on which uxtheme.dll is missing; every other DLL loads as usual.
struct NoUxTheme final : kit::DllLoader {
  std::vector<std::string> asked;
  HMODULE Load(const std::string& name, uint32_t& error) override {
    asked.push_back(name);
    if (lstrcmpiA(name.c_str(), "uxtheme.dll") == 0) {
      error = ERROR_MOD_NOT_FOUND;
      return nullptr;
    }
    return kit::DllLoader::Production().Load(name, error);
  }
  FARPROC Find(HMODULE m, const char* e) override {
    return kit::DllLoader::Production().Find(m, e);
  }
  void Free(HMODULE m) override { kit::DllLoader::Production().Free(m); }
};

TEST(VisualStyles, TheLookIsOnOnlyWhenThemedAndActive) {
  const struct {
    bool themed, active, look;
  } cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    kit::testing::FixedVisualStyles styles(c.themed, c.active);
    kit::ScopedOverride<kit::VisualStyles> seam(styles);
    EXPECT_EQ(C5_ISAPPTHEMED(), c.themed);
    EXPECT_EQ(ISTHEMEACTIVE(), c.active);
    EXPECT_EQ(VisualStyleLook(), c.look);
  }
}

TEST(VisualStyles, WithoutUxThemeEveryCallAnswersAbsentAndDrawsNothing) {
  NoUxTheme loader;
  kit::ScopedOverride<kit::DllLoader> seam(loader);
  window::testing::DibCanvas canvas(20, 20, 0x123456);
  EXPECT_FALSE(C5_OPENTHEMEDATA(nullptr, "BUTTON"));
  EXPECT_EQ(C5_CLOSETHEMEDATA(reinterpret_cast<ThemeHandle>(1)), 0);
  EXPECT_EQ(
      C5_DRAWTHEMEBACKGROUND(reinterpret_cast<ThemeHandle>(1), canvas.hDC, 1, 1, {0, 0, 20, 20}),
      0);
  C5_DRAWTHEMETEXT(reinterpret_cast<ThemeHandle>(1), canvas.hDC, 1, 1, "Texto", 0, 0,
                   {0, 0, 20, 20});
  EXPECT_FALSE(GETTHEMECOLOR(reinterpret_cast<ThemeHandle>(1), 1, 1));
  EXPECT_EQ(canvas.At(10, 10), 0x123456u);
  EXPECT_GE(loader.asked.size(), 5u);  // each call loaded the library by name
}

TEST(VisualStyles, WithUxThemeTheCallsReachIt) {
  // uxtheme.dll is there (wine has it): a class list without a theme answers a handle value
  // (possibly none), and closing nothing is not a crash.
  const std::optional<ThemeHandle> theme = C5_OPENTHEMEDATA(nullptr, "NOSUCHCLASS");
  ASSERT_TRUE(theme.has_value());
  if (*theme) C5_CLOSETHEMEDATA(*theme);
}

// A uxtheme.dll whose DrawThemeText records what it was asked and paints the rectangle, so that
// the wrapper's conversion of text and rectangle shows.
struct DrawnText {
  HANDLE theme = nullptr;
  HDC dc = nullptr;
  int part = 0, state = 0, length = 0;
  std::wstring text;
  DWORD flags = 0, flags2 = 0;
  RECT rect{};
  int calls = 0;
};
DrawnText g_drawn;

int32_t __stdcall FakeDrawThemeText(HANDLE theme, HDC dc, int32_t part, int32_t state,
                                    const wchar_t* text, int32_t length, uint32_t flags,
                                    uint32_t flags2, const RECT* rect) {
  ++g_drawn.calls;
  g_drawn.theme = theme;
  g_drawn.dc = dc;
  g_drawn.part = part;
  g_drawn.state = state;
  g_drawn.text = text;
  g_drawn.length = length;
  g_drawn.flags = flags;
  g_drawn.flags2 = flags2;
  g_drawn.rect = *rect;
  HBRUSH black = CreateSolidBrush(0x000000);
  FillRect(dc, rect, black);
  DeleteObject(black);
  return 0;
}

struct FakeUxTheme final : kit::DllLoader {
  HMODULE Load(const std::string& name, uint32_t& error) override {
    if (lstrcmpiA(name.c_str(), "uxtheme.dll") == 0) return GetModuleHandleA(nullptr);
    return kit::DllLoader::Production().Load(name, error);
  }
  FARPROC Find(HMODULE m, const char* e) override {
    if (m == GetModuleHandleA(nullptr)) {
      if (lstrcmpA(e, "DrawThemeText") != 0) return nullptr;
      // Through a generic pointer, as GetProcAddress hands it out.
      return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeDrawThemeText));
    }
    return kit::DllLoader::Production().Find(m, e);
  }
  void Free(HMODULE m) override {
    if (m != GetModuleHandleA(nullptr)) kit::DllLoader::Production().Free(m);
  }
};

TEST(VisualStyles, ThemedTextGoesOverWholeAndWideInTheWin32Rectangle) {
  FakeUxTheme loader;
  kit::ScopedOverride<kit::DllLoader> seam(loader);
  window::testing::DibCanvas canvas(40, 30, 0xFFFFFF);
  g_drawn = {};
  const auto theme = reinterpret_cast<ThemeHandle>(static_cast<intptr_t>(77));
  C5_DRAWTHEMETEXT(theme, canvas.hDC, 3, 2, "Atención", DT_CENTER, 1, {4, 6, 20, 30});
  ASSERT_EQ(g_drawn.calls, 1);
  EXPECT_EQ(g_drawn.theme, theme);
  EXPECT_EQ(g_drawn.dc, canvas.hDC);
  EXPECT_EQ(g_drawn.part, 3);
  EXPECT_EQ(g_drawn.state, 2);
  EXPECT_EQ(g_drawn.text, L"Atenci\u00F3n");  // the accent as its own character
  EXPECT_EQ(g_drawn.length, -1);              // the whole text
  EXPECT_EQ(g_drawn.flags, static_cast<DWORD>(DT_CENTER));
  EXPECT_EQ(g_drawn.flags2, 1u);
  // {top, left, bottom, right} became the RECT {left, top, right, bottom}.
  EXPECT_EQ(g_drawn.rect.left, 6);
  EXPECT_EQ(g_drawn.rect.top, 4);
  EXPECT_EQ(g_drawn.rect.right, 30);
  EXPECT_EQ(g_drawn.rect.bottom, 20);
  EXPECT_EQ(canvas.At(6, 4), 0x000000u);
  EXPECT_EQ(canvas.At(29, 19), 0x000000u);
  EXPECT_EQ(canvas.At(30, 19), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(6, 20), 0xFFFFFFu);
  // Without the entry nothing is called and nothing drawn.
  g_drawn = {};
  NoUxTheme missing;
  kit::ScopedOverride<kit::DllLoader> none(missing);
  window::testing::DibCanvas plain(10, 10, 0xFFFFFF);
  C5_DRAWTHEMETEXT(theme, plain.hDC, 3, 2, "Texto", 0, 0, {0, 0, 10, 10});
  EXPECT_EQ(g_drawn.calls, 0);
  EXPECT_EQ(plain.At(5, 5), 0xFFFFFFu);
}

TEST(TextConversion, CodePageTextRoundTripsThroughWideCharacters) {
  const std::string text = "Año Ñandú";
  const std::wstring wide = ToWide(text);
  EXPECT_EQ(wide.size(), text.size());
  EXPECT_EQ(wide[4], L'\u00D1');
  EXPECT_EQ(FromWide(wide), text);
  EXPECT_EQ(ToWide(""), L"");
}

TEST(DerivedFonts, BoldAndUnderlinedCopiesKeepTheFace) {
  HFONT base = CreateFontA(-14, 0, 0, 0, 400, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  // The face the system gave the font (a substitute where Arial is missing).
  char face[LF_FACESIZE]{};
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, base);
  GetTextFaceA(screen, sizeof face, face);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  struct Case {
    const char* what;
    HFONT font;
    LONG weight;
    bool underline;
  };
  const Case cases[] = {
      {"bold", CREATEFONTBOLD(base), 700, false},
      {"bold underlined", CREATEFONTBOLD(base, true), 700, true},
      {"underlined", CREATEFONTUNDERLINE(base), 400, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.font, nullptr) << c.what;
    LOGFONTA lf{};
    GetObjectA(c.font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, c.weight) << c.what;
    EXPECT_EQ(lf.lfUnderline != 0, c.underline) << c.what;
    EXPECT_NE(lf.lfItalic, 0) << c.what;
    EXPECT_STREQ(lf.lfFaceName, face) << c.what;
    EXPECT_GT(lf.lfHeight, 0) << c.what;  // the cell height of the metrics
    DeleteObject(c.font);
  }
  DeleteObject(base);
}

TEST(ByteCompare, ComparesAsZeroTerminatedBytes) {
  EXPECT_EQ(FSTR("abc", "abc"), 0);
  EXPECT_EQ(FSTR("abc", "abd"), -1);
  EXPECT_EQ(FSTR("b", "abc"), 1);
  EXPECT_EQ(FSTR("á", "b"), 1);  // bytes compare unsigned: á (0xE1) after b
  EXPECT_EQ(FSTR(std::string("ab\0c", 4), "ab"), 0);
}

}  // namespace
