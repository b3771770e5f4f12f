// Shared pieces of the browse tests: company tables built with the data core in a scratch
// folder, a memory canvas to paint rows on, a host window for browses, a message pump.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base_test_support.h"
#include "controls/tcolors.h"
#include "window/twindow.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace browse_test {

// Runs the messages that are waiting, and keeps doing so for `ms` milliseconds.
inline void Pump(DWORD ms = 0) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (ms > 0) Sleep(10);
  } while (GetTickCount() - start < ms);
}

// A memory DC over a top-down 32-bit DIB, filled at the start.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 0, 255)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    hDC = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    previous_ = SelectObject(hDC, bitmap_);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(hDC, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(hDC, previous_);
    DeleteObject(bitmap_);
    DeleteDC(hDC);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const {
    GdiFlush();
    const uint32_t bgra = bits_[static_cast<size_t>(y) * width_ + x];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
  }
  // How many pixels of the band [top, bottom) have the colour.
  int Count(int top, int bottom, COLORREF colour) const {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < width_; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  int width() const { return width_; }

  HDC hDC = nullptr;

 private:
  int width_, height_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Every browse test: the base's functions, policy and recorded boxes, no colour scheme, the
// classic painter (LLOOK07 false) unless a test says otherwise.
class BrowseTest : public base::testing::BaseTest {
 protected:
  BrowseTest() { controls::ResetColorScheme(); }
  ~BrowseTest() override { controls::ResetColorScheme(); }

  // The company list: CODEMP C(2), CNOMBRE C(40), one record per name (codes "01", "02" ...),
  // opened shared under the alias with the tag "CodEmp" on CODEMP current.
  void MakeCompanies(const std::vector<std::string>& names, const std::string& alias = "Empresa") {
    const std::string path = folder_ / "Empresa.dbf";
    MakeTable(path, {{"CODEMP", 'C', 2, 0}, {"CNOMBRE", 'C', 40, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.alias = alias}));
    xb::WorkArea& area = xb::Areas().Current();
    for (size_t i = 0; i < names.size(); ++i) {
      char code[8];
      std::snprintf(code, sizeof code, "%02d", static_cast<int>(i + 1));
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, xb::Value(std::string(code))));
      ASSERT_TRUE(area.FieldPut(2, xb::Value(names[i])));
    }
    ASSERT_TRUE(area.Unlock());
    ASSERT_TRUE(xb::OrderCreate(area, "CodEmp", "CODEMP"));
    area.GoTop();
  }

  // A table KEYS with a key field of the type given by the values (in table order) and the tag
  // "Key" on it, opened under the alias "Keys".
  void MakeKeys(char type, int length, const std::vector<xb::Value>& keys) {
    const std::string path = folder_ / "Keys.dbf";
    MakeTable(path, {{"KEY", type, length, 0}, {"NAME", 'C', 10, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.alias = "Keys"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const xb::Value& key : keys) {
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, key));
    }
    ASSERT_TRUE(area.Unlock());
    ASSERT_TRUE(xb::OrderCreate(area, "Key", "KEY"));
    area.GoTop();
  }

  static xb::WorkArea& Area(const std::string& alias) {
    return xb::Areas().Area(xb::Areas().AreaOfAlias(alias));
  }
  static std::string Field(const std::string& alias, int pos) {
    return std::string(Area(alias).FieldGet(pos).TextOr());
  }
};

// Numbered company names.
inline std::vector<std::string> CompanyNames(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back("Empresa " + std::to_string(i));
  return names;
}

}  // namespace browse_test
