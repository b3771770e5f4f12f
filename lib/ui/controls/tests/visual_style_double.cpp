/*
 * Poses as uxtheme.dll at the loader seam. Load answers the double's own address as the module
 * handle, Find gives out the fakes for that handle, and other modules go to the production loader.
 * FakeOpenThemeData files the class list under a new handle, by which FakeDrawThemeBackground
 * names each drawing it records. The open handles and the drawings are static, shared by all
 * doubles and not locked.
 */
#include "visual_style_double.h"

#include <map>

namespace controls_test {
namespace {

std::map<HANDLE, std::wstring>& OpenThemes() {
  static std::map<HANDLE, std::wstring> themes;
  return themes;
}

HANDLE __stdcall FakeOpenThemeData(HWND, const wchar_t* classes) {
  static int next = 0x100;
  // Handles start at 0x101, so they are not null, and a closed one is not given out again.
  HANDLE handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(++next));
  OpenThemes()[handle] = classes ? classes : L"";
  return handle;
}

int32_t __stdcall FakeCloseThemeData(HANDLE theme) {
  OpenThemes().erase(theme);
  return 0;
}

int32_t __stdcall FakeDrawThemeBackground(HANDLE theme, HDC, int32_t part, int32_t state,
                                          const RECT* rect, const RECT*) {
  ThemeDrawing drawing{OpenThemes()[theme], part, state, rect ? *rect : RECT{}};
  VisualStyleDouble::Drawings().push_back(drawing);
  return 0;
}

int32_t __stdcall FakeDrawThemeText(HANDLE, HDC, int32_t, int32_t, const wchar_t*, int32_t,
                                    uint32_t, uint32_t, const RECT*) {
  return 0;
}

// Failing leaves the colour unwritten, so callers must use their own.
int32_t __stdcall FakeGetThemeColor(HANDLE, int32_t, int32_t, int32_t, COLORREF*) { return E_FAIL; }

template <typename F>
FARPROC AsProc(F* f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

}  // namespace

VisualStyleDouble::VisualStyleDouble() {
  // Drops what an earlier double recorded before the fakes can be reached.
  Drawings().clear();
  useLoader_ = std::make_unique<kit::ScopedOverride<kit::DllLoader>>(*this);
}

VisualStyleDouble::~VisualStyleDouble() = default;

std::vector<ThemeDrawing>& VisualStyleDouble::Drawings() {
  static std::vector<ThemeDrawing> drawings;
  return drawings;
}

HMODULE VisualStyleDouble::Load(const std::string& name, uint32_t& error) {
  // The comparison ignores case, as Windows does for module names.
  if (lstrcmpiA(name.c_str(), "uxtheme.dll") == 0) return reinterpret_cast<HMODULE>(this);
  return kit::DllLoader::Production().Load(name, error);
}

FARPROC VisualStyleDouble::Find(HMODULE module, const char* entry) {
  if (module != reinterpret_cast<HMODULE>(this)) {
    return kit::DllLoader::Production().Find(module, entry);
  }
  const std::string name = entry;
  if (name == "OpenThemeData") return AsProc(&FakeOpenThemeData);
  if (name == "CloseThemeData") return AsProc(&FakeCloseThemeData);
  if (name == "DrawThemeBackground") return AsProc(&FakeDrawThemeBackground);
  if (name == "DrawThemeText") return AsProc(&FakeDrawThemeText);
  if (name == "GetThemeColor") return AsProc(&FakeGetThemeColor);
  return nullptr;
}

void VisualStyleDouble::Free(HMODULE module) {
  if (module != reinterpret_cast<HMODULE>(this)) kit::DllLoader::Production().Free(module);
}

}  // namespace controls_test
